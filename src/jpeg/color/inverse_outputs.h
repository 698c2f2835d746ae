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
      return hn::ShiftLeftSame(hn::ShiftRightSame(hn::PromoteTo(d16, v), 8 - bits), shift);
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
