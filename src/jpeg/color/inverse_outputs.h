// Where the inverse 4:4:4 row conversions put R, G and B: small policy types
// over the pixel formats.  Each names its Q14 constant set, its destination
// (one row pointer, or three plane rows), how one pixel is stored and how a
// full vector of pixels is stored.  The inks of YCCK images are 255 minus
// the colours.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/scalar.h"
#include "common/simd.h"
#include "jpeg/color/ycbcr_to_rgb_arithmetic.h"
#include "jpeg/pixel_format.h"

namespace zyr::ycc {

inline constexpr uint8_t kFullInk = 255;

// ---- Vectors of 128-bit blocks that lie apart in memory --------------------
// Block b of the vector from (to) p + b * stride: the kernels below keep every
// pixel inside its 128-bit block, so a wider vector simply does several
// blocks' work side by side, wherever those blocks lie.
template <class D>
HWY_INLINE hn::Vec<D> loadBlocksApart(D d, const hn::TFromD<D>* p, std::ptrdiff_t stride) {
  if constexpr (hn::MaxLanes(D()) * sizeof(hn::TFromD<D>) <= 16) {
    return hn::LoadU(d, p);
  } else {
    const hn::Half<D> dh;
    const std::ptrdiff_t halfBlocks = static_cast<std::ptrdiff_t>(hn::Lanes(dh) * sizeof(hn::TFromD<D>) / 16);
    return hn::Combine(d, loadBlocksApart(dh, p + halfBlocks * stride, stride), loadBlocksApart(dh, p, stride));
  }
}
template <class D>
HWY_INLINE void storeBlocksApart(D d, hn::Vec<D> v, hn::TFromD<D>* p, std::ptrdiff_t stride) {
  if constexpr (hn::MaxLanes(D()) * sizeof(hn::TFromD<D>) <= 16) {
    hn::StoreU(v, d, p);
  } else {
    const hn::Half<D> dh;
    const std::ptrdiff_t halfBlocks = static_cast<std::ptrdiff_t>(hn::Lanes(dh) * sizeof(hn::TFromD<D>) / 16);
    storeBlocksApart(dh, hn::LowerHalf(dh, v), p, stride);
    storeBlocksApart(dh, hn::UpperHalf(dh, v), p + halfBlocks * stride, stride);
  }
}

// ---- Three-byte pixels from pixel pairs split even / odd -------------------
// The fast three-byte kernels hold the 16 pixels of a block as 8 pairs in
// 16-bit lanes, even pixels in the low bytes and odd ones in the high bytes
// (luma by a mask and a shift, no shuffle), so the pack to bytes leaves each
// block as pixels 0, 2, .., 14, 1, 3, .., 15.  One byte shuffle per channel
// then moves every pixel to where it lies in the 48 bytes of the block: byte
// 3p + k of the output is byte (3p + k) mod 16 of output vector (3p + k) / 16,
// and as 3 is prime to 16 the 16 pixels of one channel fall on 16 distinct
// positions, one shuffle serving all three output vectors.  Masks then pick
// each output byte from its channel.
namespace detail {
inline constexpr int kSplitBlockPixels = 16, kSplitChannels = 3;
// Byte j of output vector q is byte 16 q + j of the block's pixels, of
// channel (j + q) mod 3 since 16 is 1 mod 3.
struct SplitPairTables {
  alignas(16) uint8_t spread[kSplitChannels][kSplitBlockPixels];  // [k][j]: lane of the pixel whose byte k lands at j
  alignas(16) uint8_t pick[kSplitChannels][kSplitBlockPixels];    // [m][j]: 0xFF where j mod 3 is m
  // [q][k][j]: spread[k][j] where byte j of output q is of channel k, else
  // kZeroLane, so that a shuffle leaves only channel k's bytes of output q.
  alignas(16) uint8_t spreadOr0[kSplitChannels][kSplitChannels][kSplitBlockPixels];
};
inline constexpr uint8_t kZeroLane = 0x80;  // a shuffle index that yields 0
// Lane of pixel p in a block after the pack of the even and odd halves.
constexpr int laneOfSplitPixel(int p) { return p % 2 == 0 ? p / 2 : kSplitBlockPixels / 2 + p / 2; }
constexpr SplitPairTables splitPairTables() {
  SplitPairTables t{};
  for (int k = 0; k < kSplitChannels; ++k)
    for (int p = 0; p < kSplitBlockPixels; ++p)
      t.spread[k][(3 * p + k) % kSplitBlockPixels] = static_cast<uint8_t>(laneOfSplitPixel(p));
  for (int m = 0; m < kSplitChannels; ++m)
    for (int j = 0; j < kSplitBlockPixels; ++j) t.pick[m][j] = j % kSplitChannels == m ? 0xFF : 0;
  for (int q = 0; q < kSplitChannels; ++q)
    for (int k = 0; k < kSplitChannels; ++k)
      for (int j = 0; j < kSplitBlockPixels; ++j)
        t.spreadOr0[q][k][j] = (j + q) % kSplitChannels == k ? t.spread[k][j] : kZeroLane;
  return t;
}
inline constexpr SplitPairTables kSplitPairTables = splitPairTables();
}  // namespace detail

struct SplitPairsToThreeBytes {
  static constexpr int kBlockPixels = detail::kSplitBlockPixels, kChannels = detail::kSplitChannels;
  static constexpr const detail::SplitPairTables& kTables = detail::kSplitPairTables;
  using Spread = uint8_t[kChannels][kBlockPixels];

  // c0, c1, c2: the channels stored at bytes 0, 1, 2 of each pixel.  Block b
  // of out[q] is bytes 16 q .. 16 q + 15 of block b's 48 output bytes.
  template <class D8>
  static HWY_INLINE void interleave(D8 d8, hn::Vec<D8> c0, hn::Vec<D8> c1, hn::Vec<D8> c2, hn::Vec<D8> out[3]) {
    if constexpr (!simd::kHasByteBlend) {
      // A select costs three operations here, so each output is three
      // zeroing shuffles ORed, 5 operations against 7.
      for (int q = 0; q < kChannels; ++q) {
        const auto part = [&](int k, hn::Vec<D8> c) {
          return hn::TableLookupBytesOr0(c, hn::LoadDup128(d8, kTables.spreadOr0[q][k]));
        };
        out[q] = hn::Or(hn::Or(part(0, c0), part(1, c1)), part(2, c2));
      }
      return;
    }
    blend(d8, c0, c1, c2, kTables.spread, out);
  }
  // spread[k][j]: the lane of c_k whose byte lands at byte j of the output
  // that takes channel k there.
  template <class D8>
  static HWY_INLINE void blend(D8 d8, hn::Vec<D8> c0, hn::Vec<D8> c1, hn::Vec<D8> c2, const Spread& spread,
                               hn::Vec<D8> out[3]) {
    const auto s0 = hn::TableLookupBytes(c0, hn::LoadDup128(d8, spread[0]));
    const auto s1 = hn::TableLookupBytes(c1, hn::LoadDup128(d8, spread[1]));
    const auto s2 = hn::TableLookupBytes(c2, hn::LoadDup128(d8, spread[2]));
    // Byte j of output q takes channel (j + q) mod 3: two blends by j mod 3.
    const auto m0 = simd::maskFromLanes(d8, hn::LoadDup128(d8, kTables.pick[0]));
    const auto m1 = simd::maskFromLanes(d8, hn::LoadDup128(d8, kTables.pick[1]));
    const auto pick = [&](hn::Mask<D8> m, hn::Vec<D8> a, hn::Vec<D8> b) { return hn::IfThenElse(m, a, b); };
    out[0] = pick(m0, s0, pick(m1, s1, s2));
    out[1] = pick(m0, s1, pick(m1, s2, s0));
    out[2] = pick(m0, s2, pick(m1, s0, s1));
  }
  // The three outputs of each block, block b to p + b * stride.
  template <class D8>
  static HWY_INLINE void storeOutputs(D8 d8, const hn::Vec<D8> out[3], uint8_t* p, std::ptrdiff_t stride) {
    if constexpr (hn::MaxLanes(D8()) == 2 * kBlockPixels) {
      if (stride == kChannels * kBlockPixels) {
        // Two blocks side by side: whole vectors, blocks a and b to a0 a1, a2 b0, b1 b2.
        hn::StoreU(hn::ConcatLowerLower(d8, out[1], out[0]), d8, p);
        hn::StoreU(hn::ConcatUpperLower(d8, out[0], out[2]), d8, p + 2 * kBlockPixels);
        hn::StoreU(hn::ConcatUpperUpper(d8, out[2], out[1]), d8, p + 4 * kBlockPixels);
        return;
      }
    }
    for (int q = 0; q < kChannels; ++q) storeBlocksApart(d8, out[q], p + q * kBlockPixels, stride);
  }
  // R, G, B in split-pair order to 16 pixels a block of Format, block b of the
  // vector to p + b * stride.
  template <class Format, class D8>
  static HWY_INLINE void store(D8 d8, hn::Vec<D8> r, hn::Vec<D8> g, hn::Vec<D8> b, uint8_t* p, std::ptrdiff_t stride) {
    static_assert(Format::kBytes == kChannels);
    hn::Vec<D8> c[3];
    c[Format::kR] = r;
    c[Format::kG] = g;
    c[Format::kB] = b;
    hn::Vec<D8> out[3];
    interleave(d8, c[0], c[1], c[2], out);
    storeOutputs(d8, out, p, stride);
  }
};

// ---- Three-byte pixels from 16-bit lanes in pixel order ---------------------
// Block b of lo and hi holds the channel's values of pixels 0..7 and 8..15 of
// block b's 16 pixels.  Without a byte blend, the packs group the channels so
// that each 16-byte output draws on two packed vectors, or three for the
// middle one: P0 = (c0, c1) of pixels 0..7, P1 = c2 of all 16, P2 = (c0, c1)
// of pixels 8..15.  Pixels 0..5 lie in P0 and P1, 10..15 in P1 and P2: seven
// zeroing shuffles ORed, against nine for one packed vector per channel.
// With mask registers each channel is packed whole and blended as above.
namespace detail {
inline constexpr int kWordsPacked = 3;
struct WordsTables {
  // [q][s][j]: the lane of packed vector s that byte j of output q takes, or
  // kZeroLane.
  alignas(16) uint8_t take[kSplitChannels][kWordsPacked][kSplitBlockPixels];
  alignas(16) uint8_t spread[kSplitChannels][kSplitBlockPixels];  // as SplitPairTables, pixels in order
};
constexpr WordsTables wordsTables() {
  WordsTables t{};
  constexpr int kHalf = kSplitBlockPixels / 2;
  for (int q = 0; q < kSplitChannels; ++q)
    for (int s = 0; s < kWordsPacked; ++s)
      for (int j = 0; j < kSplitBlockPixels; ++j) {
        const int o = q * kSplitBlockPixels + j, p = o / kSplitChannels, k = o % kSplitChannels;
        const int source = k == 2 ? 1 : p < kHalf ? 0 : 2;
        const int lane = k == 2 ? p : p % kHalf + kHalf * k;
        t.take[q][s][j] = source == s ? static_cast<uint8_t>(lane) : kZeroLane;
      }
  for (int k = 0; k < kSplitChannels; ++k)
    for (int p = 0; p < kSplitBlockPixels; ++p)
      t.spread[k][(3 * p + k) % kSplitBlockPixels] = static_cast<uint8_t>(p);
  return t;
}
inline constexpr WordsTables kWordsTables = wordsTables();
// Whether packed vector s has bytes in output q.
constexpr bool takesFrom(int q, int s) {
  for (int j = 0; j < kSplitBlockPixels; ++j)
    if (kWordsTables.take[q][s][j] != kZeroLane) return true;
  return false;
}
}  // namespace detail

struct WordsToThreeBytes {
  static constexpr int kBlockPixels = detail::kSplitBlockPixels, kChannels = detail::kSplitChannels;

  // R, G, B of 16 pixels a block (lo, hi as above) to Format, block b to
  // p + b * stride.
  template <class Format, class D16>
  static HWY_INLINE void store(D16, const RgbWords<hn::Vec<D16>>& lo, const RgbWords<hn::Vec<D16>>& hi,
                               uint8_t* p, std::ptrdiff_t stride) {
    static_assert(Format::kBytes == kChannels);
    const hn::Repartition<uint8_t, D16> d8;
    hn::Vec<D16> cLo[3], cHi[3];
    cLo[Format::kR] = lo.r, cLo[Format::kG] = lo.g, cLo[Format::kB] = lo.b;
    cHi[Format::kR] = hi.r, cHi[Format::kG] = hi.g, cHi[Format::kB] = hi.b;
    // AVX2's byte blends (pblendvb) cost more here than the zeroing shuffles
    // they replace (the 4:4:4 row: 12 % more instructions, 6 % more time);
    // the AVX-512 build keeps them.
    if constexpr (simd::kHasMaskRegisters) {
      hn::Vec<decltype(d8)> out[kChannels];
      SplitPairsToThreeBytes::blend(d8, simd::packU8InBlocks(cLo[0], cHi[0]), simd::packU8InBlocks(cLo[1], cHi[1]),
                                    simd::packU8InBlocks(cLo[2], cHi[2]), detail::kWordsTables.spread, out);
      SplitPairsToThreeBytes::storeOutputs(d8, out, p, stride);
    } else {
      const hn::Vec<decltype(d8)> packed[detail::kWordsPacked] = {simd::packU8InBlocks(cLo[0], cLo[1]),
                                                                  simd::packU8InBlocks(cLo[2], cHi[2]),
                                                                  simd::packU8InBlocks(cHi[0], cHi[1])};
      const auto part = [&](int q, int s) {
        return hn::TableLookupBytesOr0(packed[s], hn::LoadDup128(d8, detail::kWordsTables.take[q][s]));
      };
      static_assert(!detail::takesFrom(0, 2) && !detail::takesFrom(2, 0));
      const hn::Vec<decltype(d8)> out[kChannels] = {hn::Or(part(0, 0), part(0, 1)),
                                                    hn::Or(hn::Or(part(1, 0), part(1, 2)), part(1, 1)),
                                                    hn::Or(part(2, 2), part(2, 1))};
      SplitPairsToThreeBytes::storeOutputs(d8, out, p, stride);
    }
  }
};

struct PlaneRows {
  uint8_t* p[3];
};

// Three planes R, G, B.
struct RgbPlanesOut {
  using Set = PlanarSet;
  using Dest = PlaneRows;
  static void storePixel(Dest d, std::ptrdiff_t x, Rgb c) {
    d.p[0][x] = static_cast<uint8_t>(c.r);
    d.p[1][x] = static_cast<uint8_t>(c.g);
    d.p[2][x] = static_cast<uint8_t>(c.b);
  }
  template <class D8>
  static HWY_INLINE void storeVectors(D8 d8, Dest d, std::ptrdiff_t x, hn::Vec<D8> r, hn::Vec<D8> g, hn::Vec<D8> b) {
    hn::StoreU(r, d8, d.p[0] + x);
    hn::StoreU(g, d8, d.p[1] + x);
    hn::StoreU(b, d8, d.p[2] + x);
  }
};

// Three planes C, M, Y of a CMYK image.
struct InkPlanesOut {
  using Set = PlanarSet;
  using Dest = PlaneRows;
  static void storePixel(Dest d, std::ptrdiff_t x, Rgb c) {
    RgbPlanesOut::storePixel(d, x, {kFullInk - c.r, kFullInk - c.g, kFullInk - c.b});
  }
  template <class D8>
  static HWY_INLINE void storeVectors(D8 d8, Dest d, std::ptrdiff_t x, hn::Vec<D8> r, hn::Vec<D8> g, hn::Vec<D8> b) {
    const auto full = hn::Set(d8, kFullInk);
    RgbPlanesOut::storeVectors(d8, d, x, hn::Sub(full, r), hn::Sub(full, g), hn::Sub(full, b));
  }
};

// Interleaved three-byte pixels (Rgb24, Bgr24), with the pixel constant set.
template <class Format>
struct PixelsOut {
  using PixelFormat = Format;
  using Set = PixelSet;
  using Dest = uint8_t*;
  static void storePixel(Dest d, std::ptrdiff_t x, Rgb c) {
    Format::store(d, x, static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
  }
  template <class D8>
  static HWY_INLINE void storeVectors(D8 d8, Dest d, std::ptrdiff_t x, hn::Vec<D8> r, hn::Vec<D8> g, hn::Vec<D8> b) {
    Format::storeVectors(d8, r, g, b, b, d + x * Format::kBytes);
  }
};

// Four-byte CMYK pixels: C, M, Y and, until the caller stores K there, a
// copy of Y.
struct InkPixelsOut {
  using Set = PlanarSet;
  using Dest = uint8_t*;
  static void storePixel(Dest d, std::ptrdiff_t x, Rgb c) {
    uint8_t* p = d + x * jpeg::Cmyk32::kBytes;
    p[jpeg::Cmyk32::kC] = static_cast<uint8_t>(kFullInk - c.r);
    p[jpeg::Cmyk32::kM] = static_cast<uint8_t>(kFullInk - c.g);
    p[jpeg::Cmyk32::kY] = static_cast<uint8_t>(kFullInk - c.b);
    p[jpeg::Cmyk32::kK] = p[jpeg::Cmyk32::kY];
  }
  template <class D8>
  static HWY_INLINE void storeVectors(D8 d8, Dest d, std::ptrdiff_t x, hn::Vec<D8> r, hn::Vec<D8> g, hn::Vec<D8> b) {
    const auto full = hn::Set(d8, kFullInk);
    const auto yellow = hn::Sub(full, b);
    hn::StoreInterleaved4(hn::Sub(full, r), hn::Sub(full, g), yellow, yellow, d8, d + x * jpeg::Cmyk32::kBytes);
  }
};

// Packed 16-bit pixels (Rgb555, Bgr555, Rgb565, Bgr565): the clamped colours
// lose their low bits.
template <class Format>
struct PackedOut {
  using Set = PlanarSet;
  using Dest = uint16_t*;
  static void storePixel(Dest d, std::ptrdiff_t x, Rgb c) {
    Format::store(d, x, static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
  }
  template <class D16, class V8>
  static HWY_INLINE hn::Vec<D16> packHalf(D16 d16, V8 r, V8 g, V8 b) {
    const auto field = [d16](V8 v, int bits, int shift) {
      return simd::shiftLeftSame(simd::shiftRightSame(hn::PromoteTo(d16, v), 8 - bits), shift);
    };
    return hn::Or(hn::Or(field(r, Format::kRBits, Format::kRShift), field(g, Format::kGBits, Format::kGShift)),
                  field(b, Format::kBBits, Format::kBShift));
  }
  template <class D8>
  static HWY_INLINE void storeVectors(D8, Dest d, std::ptrdiff_t x, hn::Vec<D8> r, hn::Vec<D8> g, hn::Vec<D8> b) {
    const hn::Repartition<uint16_t, D8> d16;
    const hn::Half<D8> dh;
    uint8_t* p = reinterpret_cast<uint8_t*>(d) + x * Format::kBytes;
    const auto lo = packHalf(d16, hn::LowerHalf(dh, r), hn::LowerHalf(dh, g), hn::LowerHalf(dh, b));
    const auto hi = packHalf(d16, hn::UpperHalf(dh, r), hn::UpperHalf(dh, g), hn::UpperHalf(dh, b));
    const hn::Repartition<uint8_t, decltype(d16)> dBytes;
    hn::StoreU(hn::BitCast(dBytes, lo), dBytes, p);
    hn::StoreU(hn::BitCast(dBytes, hi), dBytes, p + hn::Lanes(dBytes));
  }
};

}  // namespace zyr::ycc
