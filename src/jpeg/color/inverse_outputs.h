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
#include "jpeg/three_byte_interleave.h"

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

// ---- Three-byte pixels -------------------------------------------------------
// 16 pixels a 128-bit block, as three 16-byte pieces (three_byte_interleave.h),
// stored to blocks that may lie apart.
struct ThreeBytePieces {
  static constexpr int kBlockPixels = interleave3::kBlockPixels, kChannels = interleave3::kChannels;

  // The three pieces of each block, block b to p + b * stride.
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
};

// From pixel pairs split even / odd: the fast three-byte kernels hold the 16
// pixels of a block as 8 pairs in 16-bit lanes, even pixels in the low bytes
// and odd ones in the high bytes (luma by a mask and a shift, no shuffle), so
// the pack to bytes leaves each block as pixels 0, 2, .., 14, 1, 3, .., 15,
// which the spread puts in place.
struct SplitPairsToThreeBytes : ThreeBytePieces {
  // R, G, B in split-pair order to 16 pixels a block of Format, block b of the
  // vector to p + b * stride.
  template <class Format, class D8>
  static HWY_INLINE void store(D8 d8, hn::Vec<D8> r, hn::Vec<D8> g, hn::Vec<D8> b, uint8_t* p, std::ptrdiff_t stride) {
    static_assert(Format::kBytes == kChannels);
    hn::Vec<D8> c[3];
    c[Format::kR] = r;
    c[Format::kG] = g;
    c[Format::kB] = b;
    storeOutputs(d8, pieces(d8, c[0], c[1], c[2]).at, p, stride);
  }
  template <class D8>
  static HWY_INLINE interleave3::Pieces<hn::Vec<D8>> pieces(D8 d8, hn::Vec<D8> c0, hn::Vec<D8> c1, hn::Vec<D8> c2) {
    using Order = interleave3::PixelsEvenOdd;
    if constexpr (simd::kHasByteBlend) {
      return interleave3::blended<Order>(d8, c0, c1, c2);
    } else {
      // A select costs three operations here, so each piece is three
      // zeroing shuffles ORed, 5 operations against 7.
      return interleave3::zeroingSpreads<Order>(d8, c0, c1, c2);
    }
  }
};

// From 16-bit lanes in pixel order: block b of lo and hi holds the channel's
// values of pixels 0..7 and 8..15 of block b's 16 pixels.
struct WordsToThreeBytes : ThreeBytePieces {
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
    storeOutputs(d8, pieces(cLo, cHi).at, p, stride);
  }
  template <class V16s>
  static HWY_INLINE auto pieces(const V16s lo[3], const V16s hi[3]) {
    // AVX2's byte blends (pblendvb) cost more here than the zeroing shuffles
    // of the paired packs (the 4:4:4 row: 12 % more instructions, 6 % more
    // time); the AVX-512 build keeps them.
    if constexpr (simd::kHasMaskRegisters) {
      return interleave3::blendedWords(lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]);
    } else {
      return interleave3::pairedWords(lo[0], hi[0], lo[1], hi[1], lo[2], hi[2]);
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
