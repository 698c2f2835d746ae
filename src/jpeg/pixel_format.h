// Pixel formats of the JPEG colour and MCU conversions, as small policy types.
//
// A conversion is written once as a template over one of these; the policy
// says where each channel lives and how a pixel is read and written, nothing
// more.  Every access goes through loadAt/storeAt or unaligned vector loads,
// so rows may start at any address.
//
//   RgbOrder,        the pixel orders R, G, B and B, G, R: Format<3> and
//   BgrOrder         Format<4> are the interleaved formats below
//   Rgb24, Bgr24     three bytes a pixel, R, G, B or B, G, R
//   Rgba32, Bgra32   four bytes a pixel, the same three and a fourth byte that
//                    a reader ignores (and a writer sets as it is told)
//   Cmyk32           four bytes a pixel, C, M, Y, K
//   Rgb555, Bgr555   16-bit little-endian words, 5 bits a colour, the colour
//   Rgb565, Bgr565   named first in the lowest bits; bit 15 of a 555 word is
//                    ignored, the 6-bit field of 565 is green
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/scalar.h"
#include "common/simd.h"

namespace zyr::jpeg {

// One pixel's colour as 8-bit values (or the expansion of packed fields).
struct Rgb {
  int32_t r, g, b;
};

// Interleaved 8-bit pixels of kBytes bytes with R, G and B at the given byte
// offsets.
template <int ROffset, int GOffset, int BOffset, int Bytes>
struct InterleavedRgb {
  static constexpr int kBytes = Bytes;
  static constexpr int kR = ROffset, kG = GOffset, kB = BOffset;
  static constexpr bool kHasFourthByte = Bytes == 4;

  static Rgb load(const uint8_t* row, std::ptrdiff_t x) {
    const uint8_t* p = row + x * kBytes;
    return {p[kR], p[kG], p[kB]};
  }
  // Writes the three colour bytes of pixel x; a fourth byte is left alone.
  static void store(uint8_t* row, std::ptrdiff_t x, uint8_t r, uint8_t g, uint8_t b) {
    uint8_t* p = row + x * kBytes;
    p[kR] = r;
    p[kG] = g;
    p[kB] = b;
  }

  // Lanes(d) whole pixels from p (kBytes * Lanes(d) bytes, no more), split by
  // channel.
  template <class D>
  static HWY_INLINE void loadVectors(D d, const uint8_t* p, hn::Vec<D>& r, hn::Vec<D>& g, hn::Vec<D>& b) {
    hn::Vec<D> c[4];
    if constexpr (kBytes == 3) {
      hn::LoadInterleaved3(d, p, c[0], c[1], c[2]);
    } else {
      hn::LoadInterleaved4(d, p, c[0], c[1], c[2], c[3]);
    }
    r = c[kR];
    g = c[kG];
    b = c[kB];
  }
  // Lanes(d) whole pixels to p; `fourth` fills the fourth byte of four-byte
  // formats and is unused otherwise.
  template <class D>
  static HWY_INLINE void storeVectors(D d, hn::Vec<D> r, hn::Vec<D> g, hn::Vec<D> b, hn::Vec<D> fourth,
                                      uint8_t* p) {
    hn::Vec<D> c[4];
    c[kR] = r;
    c[kG] = g;
    c[kB] = b;
    if constexpr (kBytes == 3) {
      hn::StoreInterleaved3(c[0], c[1], c[2], d, p);
    } else {
      c[3] = fourth;
      hn::StoreInterleaved4(c[0], c[1], c[2], c[3], d, p);
    }
  }
};

// Pixel orders: R, G, B or B, G, R, in three or four bytes a pixel.
struct RgbOrder {
  template <int Bytes>
  using Format = InterleavedRgb<0, 1, 2, Bytes>;
};
struct BgrOrder {
  template <int Bytes>
  using Format = InterleavedRgb<2, 1, 0, Bytes>;
};

using Rgb24 = RgbOrder::Format<3>;
using Bgr24 = BgrOrder::Format<3>;
using Rgba32 = RgbOrder::Format<4>;
using Bgra32 = BgrOrder::Format<4>;

// CMYK ink bytes, four a pixel.
struct Cmyk32 {
  static constexpr int kBytes = 4;
  static constexpr int kC = 0, kM = 1, kY = 2, kK = 3;
};

// Packed 16-bit little-endian pixels: the low field holds the colour named
// first, green sits at bit 5, the top field follows green.  Bits above the
// three fields (bit 15 of 555) are ignored on reading and written as zero.
template <int GreenBits, bool RedLow>
struct PackedRgb {
  using Word = uint16_t;
  static constexpr int kBytes = 2;
  static constexpr int kLowBits = 5, kGBits = GreenBits, kTopBits = 5;
  static constexpr int kGShift = kLowBits, kTopShift = kLowBits + GreenBits;
  static constexpr int kRShift = RedLow ? 0 : kTopShift;
  static constexpr int kBShift = RedLow ? kTopShift : 0;
  static constexpr int kRBits = 5, kBBits = 5;
  static constexpr uint16_t kFiveBitMask = 0x1F;
  static constexpr uint16_t kGMask = static_cast<uint16_t>((1u << GreenBits) - 1);

  // The three fields as they stand (0..31, 0..31 or 0..63, 0..31).
  static constexpr Rgb fields(uint16_t v) {
    return {(v >> kRShift) & kFiveBitMask, (v >> kGShift) & kGMask, (v >> kBShift) & kFiveBitMask};
  }
  // Expansion to 8 bits by a plain left shift, low bits left zero: a 5-bit
  // field becomes 8f (0..248), a 6-bit one 4g (0..252).
  static constexpr Rgb expand(uint16_t v) {
    const Rgb f = fields(v);
    return {f.r << (8 - kRBits), f.g << (8 - kGBits), f.b << (8 - kBBits)};
  }
  // Packs 8-bit values by dropping their low bits.
  static constexpr uint16_t pack(uint8_t r, uint8_t g, uint8_t b) {
    return static_cast<uint16_t>((r >> (8 - kRBits)) << kRShift | (g >> (8 - kGBits)) << kGShift |
                                 (b >> (8 - kBBits)) << kBShift);
  }

  static uint16_t loadWord(const void* row, std::ptrdiff_t x) { return loadAt<uint16_t>(row, x); }
  static void storeWord(void* row, std::ptrdiff_t x, uint16_t v) { storeAt<uint16_t>(row, x, v); }
  static Rgb load(const void* row, std::ptrdiff_t x) { return expand(loadWord(row, x)); }
  static void store(void* row, std::ptrdiff_t x, uint8_t r, uint8_t g, uint8_t b) {
    storeWord(row, x, pack(r, g, b));
  }
};

using Rgb555 = PackedRgb<5, true>;
using Bgr555 = PackedRgb<5, false>;
using Rgb565 = PackedRgb<6, true>;
using Bgr565 = PackedRgb<6, false>;

}  // namespace zyr::jpeg
