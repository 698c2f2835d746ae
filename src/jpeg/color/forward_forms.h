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

#include <array>
#include <cstdint>
#include <tuple>
#include <type_traits>
#include <utility>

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
    return hn::DemoteTo(d16, hn::Combine(hn::Full128<int32_t>(), hi, lo));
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
  const auto lo = hn::ShiftRight<L.shift>(hn::Add(hn::Add(simd::mulAddPairs(p.rgLo, cRG), simd::mulAddPairs(p.bLo, cB)), offset));
  const auto hi = hn::ShiftRight<L.shift>(hn::Add(hn::Add(simd::mulAddPairs(p.rgHi, cRG), simd::mulAddPairs(p.bHi, cB)), offset));
  return demoteInOrder(d16, lo, hi);
}

// Block luma of samples times 256 (each floor(c * v / 256) is the high half
// of the unsigned 16-bit product c * 256v).
template <class DU16>
HWY_INLINE hn::Vec<DU16> blockLumaOfScaled(DU16 du16, hn::Vec<DU16> r, hn::Vec<DU16> g, hn::Vec<DU16> b) {
  const auto sum = hn::Add(hn::Add(hn::MulHigh(r, hn::Set(du16, 4899)), hn::MulHigh(g, hn::Set(du16, 9617))),
                           hn::Add(hn::MulHigh(b, hn::Set(du16, 1868)), hn::Set(du16, 32)));
  return hn::ShiftRight<6>(sum);
}
template <class DU16>
HWY_INLINE hn::Vec<DU16> blockLuma(DU16 du16, hn::Vec<DU16> r, hn::Vec<DU16> g, hn::Vec<DU16> b) {
  return blockLumaOfScaled(du16, hn::ShiftLeft<8>(r), hn::ShiftLeft<8>(g), hn::ShiftLeft<8>(b));
}

// Block chroma of pixel sums already scaled by 2^(7 - Log2Pixels), which
// every 8-bit sum of 2^Log2Pixels pixels allows below 32768; 16 >> Log2Pixels
// times a sum is then the scaled sum over 8.
template <int Log2Pixels, class DU16>
HWY_INLINE hn::Vec<DU16> blockCbOfScaled(DU16 du16, hn::Vec<DU16> sr, hn::Vec<DU16> sg, hn::Vec<DU16> sb) {
  const auto plus = hn::Add(hn::ShiftRight<3>(sb), hn::Set(du16, kBlockChromaOffset));
  const auto minus = hn::Add(hn::MulHigh(sr, hn::Set(du16, 2765)), hn::MulHigh(sg, hn::Set(du16, 5427)));
  return hn::ShiftRight<5>(hn::Sub(plus, minus));
}
template <int Log2Pixels, class DU16>
HWY_INLINE hn::Vec<DU16> blockCrOfScaled(DU16 du16, hn::Vec<DU16> sr, hn::Vec<DU16> sg, hn::Vec<DU16> sb) {
  const auto plus = hn::Add(hn::ShiftRight<3>(sr), hn::Set(du16, kBlockChromaOffset));
  const auto minus = hn::Add(hn::MulHigh(sg, hn::Set(du16, 6860)), hn::MulHigh(sb, hn::Set(du16, 1332)));
  return hn::ShiftRight<5>(hn::Sub(plus, minus));
}

// Sums of adjacent byte pairs times 2^K, exact in 16-bit lanes for K <= 6.
template <int K, class D8>
HWY_INLINE hn::Vec<hn::Repartition<uint16_t, D8>> scaledPairSums(D8, hn::Vec<D8> v) {
  static_assert(K >= 0 && K <= 6, "2 * 255 * 2^K must stay below 32768");
  const hn::Repartition<int8_t, D8> di8;
  const hn::Repartition<uint16_t, D8> du16;
  return hn::BitCast(du16, simd::mulAddBytePairs(v, hn::Set(di8, static_cast<int8_t>(1 << K))));
}

// Block luma of the byte vectors r, g, b, as bytes in pixel order: each
// 16-bit lane v * 256 is the byte unpacked against zero, and the in-block
// pack of the lower and upper unpacks restores the order.
template <class D8>
HWY_INLINE hn::Vec<D8> blockLumaBytes(D8 d8, hn::Vec<D8> r, hn::Vec<D8> g, hn::Vec<D8> b) {
  const hn::Repartition<uint16_t, D8> du16;
  const hn::Repartition<int16_t, D8> di16;
  const auto zero = hn::Zero(d8);
  const auto lumaOf = [&](auto r256, auto g256, auto b256) {
    return hn::BitCast(di16, blockLumaOfScaled(du16, r256, g256, b256));
  };
  const auto lo = [&](auto v) { return hn::BitCast(du16, hn::InterleaveLower(d8, zero, v)); };
  const auto hi = [&](auto v) { return hn::BitCast(du16, hn::InterleaveUpper(d8, zero, v)); };
  return simd::packU8InBlocks(lumaOf(lo(r), lo(g), lo(b)), lumaOf(hi(r), hi(g), hi(b)));
}

// A linear form whose offset rides on the pair (B, 1): a chroma form is
// computed less 128 (centred, -128..128 before the byte limit), since the
// floor of (x + 128 * 2^shift) / 2^shift is 128 more than that of x.
template <Linear L>
struct PairForm {
  static constexpr bool kCentred = L.offset >= (128 << L.shift);
  static constexpr int32_t kOneTerm = L.offset - (kCentred ? (128 << L.shift) : 0);
  static_assert(kOneTerm >= 0 && kOneTerm < 32768, "the offset must fit a signed 16-bit coefficient");
};

// Byte shuffle of four three-byte pixels starting Skip bytes into a 16-byte
// block into the 16-bit pairs (R, G) (WantB false) or (B, 0) (WantB true).
template <class Format, int Skip, bool WantB>
struct QuadPairIndices {
  static constexpr std::array<uint8_t, 16> make() {
    constexpr uint8_t kZero = 0x80;  // a shuffle index that yields 0
    std::array<uint8_t, 16> idx{};
    for (int j = 0; j < 4; ++j) {
      const int pixel = Skip + 3 * j;
      idx[4 * j + 0] = static_cast<uint8_t>(pixel + (WantB ? Format::kB : Format::kR));
      idx[4 * j + 1] = kZero;
      idx[4 * j + 2] = WantB ? kZero : static_cast<uint8_t>(pixel + Format::kG);
      idx[4 * j + 3] = kZero;
    }
    return idx;
  }
  alignas(16) static constexpr std::array<uint8_t, 16> kBytes = make();
};

// Every 128-bit block of a Lanes(d8)-byte vector loaded from p + i * stride
// for block i.
template <class D8>
HWY_INLINE hn::Vec<D8> loadBlocks(D8 d8, const uint8_t* p, size_t stride) {
  if constexpr (hn::MaxLanes(d8) <= 16) {
    return hn::LoadU(d8, p);
  } else {
    const hn::Half<D8> dh;
    return hn::Combine(d8, loadBlocks(dh, p + stride * (hn::Lanes(dh) / 16), stride), loadBlocks(dh, p, stride));
  }
}

// Q15 blocks of three-byte pixels: Quads groups of four pixels per 128-bit
// block (4 Quads pixels, 12 Quads bytes); block i of the vectors covers the
// pixels from 4 Quads i on.  Each group is shuffled straight from the source
// into the pairs (R, G) and (B, 1), and every form is two pair multiply-adds
// and a shift.  The last group of a block is read 4 bytes early so that no
// load reaches past the block's own bytes.
template <class Format, size_t Quads>
struct Q15Pairs {
  static_assert(Format::kBytes == 3 && (Quads == 2 || Quads == 4));
  static constexpr size_t kBlockBytes = 12 * Quads;

  template <class D8, class V16 = hn::Vec<hn::Repartition<int16_t, D8>>>
  static HWY_INLINE void load(D8 d8, const uint8_t* src, V16 (&rg)[Quads], V16 (&b1)[Quads]) {
    const hn::Repartition<int16_t, D8> d16;
    const hn::Repartition<int32_t, D8> d32;
    const auto one = hn::BitCast(d16, hn::Set(d32, 1 << 16));
    const auto group = [&](auto skip, size_t at) {
      constexpr int kSkip = decltype(skip)::value;
      const auto bytes = loadBlocks(d8, src + at, kBlockBytes);
      const auto rgIdx = hn::LoadDup128(d8, QuadPairIndices<Format, kSkip, false>::kBytes.data());
      const auto bIdx = hn::LoadDup128(d8, QuadPairIndices<Format, kSkip, true>::kBytes.data());
      return std::pair{hn::BitCast(d16, hn::TableLookupBytesOr0(bytes, rgIdx)),
                       hn::Or(hn::BitCast(d16, hn::TableLookupBytesOr0(bytes, bIdx)), one)};
    };
    for (size_t k = 0; k + 1 < Quads; ++k) std::tie(rg[k], b1[k]) = group(std::integral_constant<int, 0>{}, 12 * k);
    std::tie(rg[Quads - 1], b1[Quads - 1]) = group(std::integral_constant<int, 4>{}, 12 * (Quads - 1) - 4);
  }

  // One form of all the pixels, 4 Quads bytes per block in pixel order
  // (Quads 2: the lower 8 bytes of a single block).
  template <Linear L, class D8, class V16 = hn::Vec<hn::Repartition<int16_t, D8>>>
  static HWY_INLINE hn::Vec<D8> form(D8 d8, const V16 (&rg)[Quads], const V16 (&b1)[Quads]) {
    using F = PairForm<L>;
    const hn::Repartition<int16_t, D8> d16;
    const auto cRG = pairConstant(d16, L.r, L.g), cB1 = pairConstant(d16, L.b, F::kOneTerm);
    const auto sum = [&](size_t k) {
      return hn::ShiftRight<L.shift>(hn::Add(simd::mulAddPairs(rg[k], cRG), simd::mulAddPairs(b1[k], cB1)));
    };
    const auto words = [&](size_t k) { return simd::packI16InBlocks(sum(k), sum(k + 1)); };
    const auto lo = words(0);
    auto hi = lo;
    if constexpr (Quads == 4) hi = words(2);
    if constexpr (F::kCentred) {
      return hn::Xor(hn::BitCast(d8, simd::packI8InBlocks(lo, hi)), hn::Set(d8, 0x80));
    } else {
      return hn::BitCast(d8, simd::packU8InBlocks(lo, hi));
    }
  }
};

// Block chroma of pixel sums (results 1..256, limited to 255 when packed).
template <int Log2Pixels, class DU16>
HWY_INLINE hn::Vec<DU16> blockCb(DU16 du16, hn::Vec<DU16> sr, hn::Vec<DU16> sg, hn::Vec<DU16> sb) {
  constexpr int k = 7 - Log2Pixels;
  return blockCbOfScaled<Log2Pixels>(du16, hn::ShiftLeft<k>(sr), hn::ShiftLeft<k>(sg), hn::ShiftLeft<k>(sb));
}
template <int Log2Pixels, class DU16>
HWY_INLINE hn::Vec<DU16> blockCr(DU16 du16, hn::Vec<DU16> sr, hn::Vec<DU16> sg, hn::Vec<DU16> sb) {
  constexpr int k = 7 - Log2Pixels;
  return blockCrOfScaled<Log2Pixels>(du16, hn::ShiftLeft<k>(sr), hn::ShiftLeft<k>(sg), hn::ShiftLeft<k>(sb));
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

// Calls step(quads, d8, x) over [0, count), a multiple of 8 pixels: the
// widest byte vectors of 16 pixels per 128-bit block (quads 4), then one
// block of 16 pixels, then one block of 8 pixels in its lower half (quads 2);
// quads is a std::integral_constant.
template <class Step>
HWY_INLINE void forPixelBlockSteps(size_t count, Step&& step) {
  const hn::ScalableTag<uint8_t> dFull;
  const hn::Full128<uint8_t> dBlock;
  size_t x = 0;
  for (; x + hn::Lanes(dFull) <= count; x += hn::Lanes(dFull)) step(std::integral_constant<size_t, 4>{}, dFull, x);
  if constexpr (hn::MaxLanes(dFull) > 16) {
    for (; x + 16 <= count; x += 16) step(std::integral_constant<size_t, 4>{}, dBlock, x);
  }
  for (; x + 8 <= count; x += 8) step(std::integral_constant<size_t, 2>{}, dBlock, x);
}

// Stores the 4 Quads bytes per block that a step of forPixelBlockSteps made.
template <size_t Quads, class D8>
HWY_INLINE void storePixelBytes(D8 d8, hn::Vec<D8> bytes, uint8_t* out) {
  if constexpr (Quads == 4) {
    hn::StoreU(bytes, d8, out);
  } else {
    const hn::Half<D8> dh;
    hn::StoreU(hn::LowerHalf(dh, bytes), dh, out);
  }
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
