// The fixed-point forms of the forward JFIF transform (ITU-T T.871) that the
// whole-image conversions use, each in a plain scalar spelling and a vector
// spelling that computes the same integers.
//
// Linear forms: a component is (cR*R + cG*G + cB*B + offset) >> shift in 32
// bits, saturated to a byte.  The vector spelling pairs 16-bit lanes (R, G)
// and (B, 0) and sums each pair's products exactly into 32 bits (pmaddwd).
//
// Block forms: a component is a sum of floored 16-bit high products, exact
// in 16-bit lanes for 8-bit samples; they serve the four-byte conversions and
// the one-pass 4:2:2 and 4:2:0 conversions, whose chroma comes from the sum
// of 1, 2 or 4 pixels (2^Log2Pixels).
#pragma once

#include <cstdint>

#include "common/scalar.h"
#include "common/simd.h"

namespace zyr::jpeg {

struct Linear {
  int32_t r, g, b, offset;
  int shift;
};

struct Form {
  Linear y, cb, cr;
};

// 128.5 in units of 2^-shift: the chroma offset and the rounding half.
constexpr int32_t chromaOffset(int shift) { return (257 << shift) >> 1; }

// Blocks of eight of the three-byte conversions: the luma coefficients add up
// to 32769 and its rounding term is 16266; the Cr term carries 16 extra units.
inline constexpr Form kQ15Form = {{9798, 19235, 3736, 16266, 15},
                                  {-5529, -10855, 16384, chromaOffset(15), 15},
                                  {16384, -13720, -2664, chromaOffset(15) + 16, 15}};

// Row ends of the three-byte conversions, every pixel of the packed and
// interleaved CMYK conversions.
inline constexpr Form kQ14Form = {{4899, 9617, 1868, 1 << 13, 14},
                                  {-2764, -5428, 8192, chromaOffset(14), 14},
                                  {8192, -6860, -1332, chromaOffset(14), 14}};

// Row ends of the four-byte and the one-pass subsampled conversions: Q14 luma
// of one pixel, chroma of the sums of 2^Log2Pixels pixels with 2765 and 5427.
template <int Log2Pixels>
inline constexpr Form kQ14SumForm = {kQ14Form.y,
                                     {-2765, -5427, 8192, chromaOffset(14 + Log2Pixels), 14 + Log2Pixels},
                                     {8192, -6860, -1332, chromaOffset(14 + Log2Pixels), 14 + Log2Pixels}};

constexpr uint8_t apply(const Linear& l, int32_t r, int32_t g, int32_t b) {
  return saturateU8((l.r * r + l.g * g + l.b * b + l.offset) >> l.shift);
}

// Block forms, plain spelling.  floor(c * v / 2^n) for non-negative v.
constexpr int32_t floorScaled(int32_t c, int32_t v, int n) { return (c * v) >> n; }

constexpr uint8_t blockLuma(int32_t r, int32_t g, int32_t b) {
  return static_cast<uint8_t>(
      (floorScaled(4899, r, 8) + floorScaled(9617, g, 8) + floorScaled(1868, b, 8) + 32) >> 6);
}

inline constexpr int32_t kBlockChromaOffset = 4112;  // 128.5 in units of 1/32

// Chroma of the sums of 2^Log2Pixels pixels; values before the shift lie in
// 33..8192, and 8192 (pure blue for Cb, pure red for Cr) is limited to 255.
template <int Log2Pixels>
constexpr uint8_t blockCb(int32_t sr, int32_t sg, int32_t sb) {
  constexpr int n = 9 + Log2Pixels;
  return saturateU8(((16 >> Log2Pixels) * sb - floorScaled(2765, sr, n) - floorScaled(5427, sg, n) +
                     kBlockChromaOffset) >> 5);
}
template <int Log2Pixels>
constexpr uint8_t blockCr(int32_t sr, int32_t sg, int32_t sb) {
  constexpr int n = 9 + Log2Pixels;
  return saturateU8(((16 >> Log2Pixels) * sr - floorScaled(6860, sg, n) - floorScaled(1332, sb, n) +
                     kBlockChromaOffset) >> 5);
}

namespace vec {

// An i16 vector holding (first, second) in every pair of lanes.
template <class D16>
HWY_INLINE hn::Vec<D16> pairConstant(D16 d16, int32_t first, int32_t second) {
  const hn::Repartition<int32_t, D16> d32;
  const uint32_t packed = static_cast<uint32_t>(second) << 16 | (static_cast<uint32_t>(first) & 0xFFFFu);
  return hn::BitCast(d16, hn::Set(d32, static_cast<int32_t>(packed)));
}

// Exact 32-bit sums of the products of each pair of 16-bit lanes (pmaddwd).
template <class D16>
HWY_INLINE hn::Vec<hn::Repartition<int32_t, D16>> mulPairs(D16, hn::Vec<D16> a, hn::Vec<D16> b) {
  const hn::Repartition<int32_t, D16> d32;
  auto unused = hn::Zero(d32);
  return hn::ReorderWidenMulAccumulate(d32, a, b, hn::Zero(d32), unused);
}

// R, G, B of Lanes(D16) pixels in 16-bit lanes, regrouped as the pairs
// (R, G) and (B, 0) of the lower and upper pixels of each 128-bit block.
template <class D16>
struct Pairs {
  hn::Vec<D16> rgLo, rgHi, bLo, bHi;
};

template <class D16>
HWY_INLINE Pairs<D16> pairs(D16 d16, hn::Vec<D16> r, hn::Vec<D16> g, hn::Vec<D16> b) {
  const auto zero = hn::Zero(d16);
  return {hn::InterleaveLower(d16, r, g), hn::InterleaveUpper(d16, r, g), hn::InterleaveLower(d16, b, zero),
          hn::InterleaveUpper(d16, b, zero)};
}

// 32-bit lanes of the lower and upper pixels (as pairs() splits them) to 16
// bits with signed saturation, in pixel order.  Whole vectors pack within
// each 128-bit block, which undoes the in-block interleave; the half vector
// of four lanes is joined first, since its partial pack interleaves.
template <class D16>
HWY_INLINE hn::Vec<D16> demoteInOrder(D16 d16, hn::Vec<hn::Repartition<int32_t, D16>> lo,
                                      hn::Vec<hn::Repartition<int32_t, D16>> hi) {
  if constexpr (hn::MaxLanes(d16) == 4) {
    const hn::Vec128<int32_t> both{_mm_unpacklo_epi64(lo.raw, hi.raw)};
    return hn::DemoteTo(d16, both);
  } else {
    return hn::ReorderDemote2To(d16, lo, hi);
  }
}

// One linear form on Lanes(D16) pixels; 16-bit results (saturated from 32
// bits), in pixel order: the in-block pack undoes the in-block interleave.
template <Linear L, class D16>
HWY_INLINE hn::Vec<D16> apply(D16 d16, const Pairs<D16>& p) {
  const hn::Repartition<int32_t, D16> d32;
  const auto cRG = pairConstant(d16, L.r, L.g);
  const auto cB = pairConstant(d16, L.b, 0);
  const auto offset = hn::Set(d32, L.offset);
  const auto lo = hn::ShiftRight<L.shift>(hn::Add(hn::Add(mulPairs(d16, p.rgLo, cRG), mulPairs(d16, p.bLo, cB)), offset));
  const auto hi = hn::ShiftRight<L.shift>(hn::Add(hn::Add(mulPairs(d16, p.rgHi, cRG), mulPairs(d16, p.bHi, cB)), offset));
  return demoteInOrder(d16, lo, hi);
}

// floor(c * v / 2^(16 - k)) for 16-bit v << k below 65536: the high half of
// an unsigned 16-bit product.
template <int K, class DU16>
HWY_INLINE hn::Vec<DU16> scaledHigh(DU16 du16, hn::Vec<DU16> v, uint16_t c) {
  return hn::MulHigh(hn::ShiftLeft<K>(v), hn::Set(du16, c));
}

template <class DU16>
HWY_INLINE hn::Vec<DU16> blockLuma(DU16 du16, hn::Vec<DU16> r, hn::Vec<DU16> g, hn::Vec<DU16> b) {
  const auto sum = hn::Add(hn::Add(scaledHigh<8>(du16, r, 4899), scaledHigh<8>(du16, g, 9617)),
                           hn::Add(scaledHigh<8>(du16, b, 1868), hn::Set(du16, 32)));
  return hn::ShiftRight<6>(sum);
}

// Block chroma of pixel sums (results 1..256, limited to 255 when packed).
template <int Log2Pixels, class DU16>
HWY_INLINE hn::Vec<DU16> blockCb(DU16 du16, hn::Vec<DU16> sr, hn::Vec<DU16> sg, hn::Vec<DU16> sb) {
  constexpr int k = 7 - Log2Pixels;
  const auto plus = hn::Add(hn::ShiftLeft<4 - Log2Pixels>(sb), hn::Set(du16, kBlockChromaOffset));
  const auto minus = hn::Add(scaledHigh<k>(du16, sr, 2765), scaledHigh<k>(du16, sg, 5427));
  return hn::ShiftRight<5>(hn::Sub(plus, minus));
}
template <int Log2Pixels, class DU16>
HWY_INLINE hn::Vec<DU16> blockCr(DU16 du16, hn::Vec<DU16> sr, hn::Vec<DU16> sg, hn::Vec<DU16> sb) {
  constexpr int k = 7 - Log2Pixels;
  const auto plus = hn::Add(hn::ShiftLeft<4 - Log2Pixels>(sr), hn::Set(du16, kBlockChromaOffset));
  const auto minus = hn::Add(scaledHigh<k>(du16, sg, 6860), scaledHigh<k>(du16, sb, 1332));
  return hn::ShiftRight<5>(hn::Sub(plus, minus));
}

// 16-bit lanes holding 0..256 to bytes, 256 limited to 255.
template <class D16>
HWY_INLINE void storeBytes(D16, hn::Vec<D16> v, uint8_t* p) {
  const hn::RebindToSigned<D16> di16;
  const hn::Rebind<uint8_t, D16> d8;
  hn::StoreU(hn::DemoteTo(d8, hn::BitCast(di16, v)), d8, p);
}

}  // namespace vec
}  // namespace zyr::jpeg

namespace zyr::jpeg::vec {

// Calls step(d16, x) over [0, count) with the widest 16-bit vectors first,
// then 8 and (MinLanes 4) 4 lanes; returns the pixels done, the largest
// multiple of MinLanes in count.  Which formula a column takes never depends
// on the width used here.
template <size_t MinLanes, class Step>
HWY_INLINE size_t forVectorSteps(size_t count, Step&& step) {
  static_assert(MinLanes == 4 || MinLanes == 8);
  const hn::ScalableTag<int16_t> dFull;
  size_t x = 0;
  for (; x + hn::Lanes(dFull) <= count; x += hn::Lanes(dFull)) step(dFull, x);
  if constexpr (hn::MaxLanes(dFull) > 8) {
    const hn::Full128<int16_t> d8;
    for (; x + 8 <= count; x += 8) step(d8, x);
  }
  if constexpr (MinLanes == 4) {
    const hn::Simd<int16_t, 4, 0> d4;
    for (; x + 4 <= count; x += 4) step(d4, x);
  }
  return x;
}

// Calls step(d8, x) over [0, count) (a multiple of 8 pixels) with the widest
// byte vectors first, then 16 and 8 lanes.
template <class Step>
HWY_INLINE void forByteSteps(size_t count, Step&& step) {
  const hn::ScalableTag<uint8_t> dFull;
  size_t x = 0;
  for (; x + hn::Lanes(dFull) <= count; x += hn::Lanes(dFull)) step(dFull, x);
  if constexpr (hn::MaxLanes(dFull) > 16) {
    const hn::Full128<uint8_t> d16;
    for (; x + 16 <= count; x += 16) step(d16, x);
  }
  const hn::Simd<uint8_t, 8, 0> d8;
  for (; x + 8 <= count; x += 8) step(d8, x);
}

// Lanes(D16) interleaved pixels of Format widened to 16-bit lanes.
template <class Format, class D16>
HWY_INLINE void loadWidened(D16 d16, const uint8_t* p, hn::Vec<D16>& r, hn::Vec<D16>& g, hn::Vec<D16>& b) {
  const hn::Rebind<uint8_t, D16> d8;
  const hn::RebindToUnsigned<D16> du16;
  hn::Vec<decltype(d8)> r8, g8, b8;
  Format::loadVectors(d8, p, r8, g8, b8);
  r = hn::BitCast(d16, hn::PromoteTo(du16, r8));
  g = hn::BitCast(d16, hn::PromoteTo(du16, g8));
  b = hn::BitCast(d16, hn::PromoteTo(du16, b8));
}

// Lanes(D16) bytes of a plane widened to 16-bit lanes.
template <class D16>
HWY_INLINE hn::Vec<D16> loadPlane(D16 d16, const uint8_t* p) {
  const hn::Rebind<uint8_t, D16> d8;
  return hn::BitCast(d16, hn::PromoteTo(hn::RebindToUnsigned<D16>(), hn::LoadU(d8, p)));
}

}  // namespace zyr::jpeg::vec
