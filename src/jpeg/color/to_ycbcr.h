// RGB and BGR to YCbCr at full resolution: row and image kernels, and the
// plain forms the tests hold them against.
//
// Three-byte rows: columns below 8 * floor(w / 8) take the Q15 form, the rest
// the Q14 form.  Planar rows: columns below w - w mod 4 take the Q16 form, the
// rest the tables.  Four-byte images: columns below 8 * floor(w / 8) take the
// block form, the rest the Q14 sum form of one pixel.
#pragma once

#include <cstdint>

#include "jpeg/color/forward_forms.h"
#include "jpeg/color/rgb_to_ycbcr_tables.h"
#include "jpeg/pixel_format.h"
#include "zyrjp/types.h"

namespace zyr {

void ownzj_RGBToYCbCr_JPEG_8u_C3P3(const uint8_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width);
void ownzj_BGRToYCbCr_JPEG_8u_C3P3(const uint8_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width);
// count, a multiple of 4 of at least 4, pixels in Q16.
void ownzj_RGBToYCbCr_JPEG_8u_P3(const uint8_t* pR, const uint8_t* pG, const uint8_t* pB, uint8_t* pY,
                                 uint8_t* pCb, uint8_t* pCr, int count);
void ownzj_RGBToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                    RegionSize roiSize);
void ownzj_BGRToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                    RegionSize roiSize);

namespace jpeg {

// Q16 planar form: Y first, then the chroma from that 8-bit Y.
constexpr uint8_t q16Luma(int32_t r, int32_t g, int32_t b) {
  return static_cast<uint8_t>((19595 * r + 38470 * g + 7471 * b + 32768) >> 16);
}
constexpr uint8_t q16Chroma(int32_t colour, int32_t luma, int32_t coefficient) {
  return saturateU8(((colour - luma) * coefficient + chromaOffset(15)) >> 15);
}
inline constexpr int32_t kQ16CbFromBMinusY = 18491, kQ16CrFromRMinusY = 23373;

}  // namespace jpeg

namespace jpeg::vec {

// The Q16 form on Lanes(D16) pixels given in 16-bit lanes.
template <class D16>
HWY_INLINE void q16Step(D16 d16, hn::Vec<D16> r, hn::Vec<D16> g, hn::Vec<D16> b, uint8_t* pY, uint8_t* pCb,
                      uint8_t* pCr) {
  const hn::Repartition<int32_t, D16> d32;
  // 38470 G does not fit one signed 16-bit coefficient: split it as
  // 2 * 19235 over the pairs (R, G) and (G, B).
  const auto cRG = pairConstant(d16, 19595, 19235), cGB = pairConstant(d16, 19235, 7471);
  const auto half = hn::Set(d32, 1 << 15);
  const auto lumaOf = [&](auto rg, auto gb) {
    return hn::ShiftRight<16>(hn::Add(hn::Add(simd::mulAddPairs(rg, cRG), simd::mulAddPairs(gb, cGB)), half));
  };
  const auto luma = demoteInOrder(d16, lumaOf(hn::InterleaveLower(d16, r, g), hn::InterleaveLower(d16, g, b)),
                                         lumaOf(hn::InterleaveUpper(d16, r, g), hn::InterleaveUpper(d16, g, b)));
  // ((c - Y) * k + 128.5 * 2^15) >> 15 as the pair (c - Y, 257) times (k, 2^14).
  const auto chromaOf = [&](auto colour, int32_t k) {
    const auto diff = hn::Sub(colour, luma);
    const auto offsetPair = hn::Set(d16, 257);
    const auto coefficients = pairConstant(d16, k, 1 << 14);
    return demoteInOrder(
        d16, hn::ShiftRight<15>(simd::mulAddPairs(hn::InterleaveLower(d16, diff, offsetPair), coefficients)),
        hn::ShiftRight<15>(simd::mulAddPairs(hn::InterleaveUpper(d16, diff, offsetPair), coefficients)));
  };
  storeBytes(d16, luma, pY);
  storeBytes(d16, chromaOf(b, kQ16CbFromBMinusY), pCb);
  storeBytes(d16, chromaOf(r, kQ16CrFromRMinusY), pCr);
}

}  // namespace jpeg::vec

namespace scalar {

template <class Format>
void toYCbCrRow(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, int width) {
  const int blocks = 8 * (width / 8);
  for (int x = 0; x < width; ++x) {
    const jpeg::Rgb p = Format::load(src, x);
    const jpeg::Form& f = x < blocks ? jpeg::kQ15Form : jpeg::kQ14Form;
    y[x] = jpeg::apply(f.y, p.r, p.g, p.b);
    cb[x] = jpeg::apply(f.cb, p.r, p.g, p.b);
    cr[x] = jpeg::apply(f.cr, p.r, p.g, p.b);
  }
}

inline void planarToYCbCrRow(const uint8_t* r, const uint8_t* g, const uint8_t* b, uint8_t* y, uint8_t* cb,
                             uint8_t* cr, int width) {
  const int bulk = width - width % 4;
  for (int x = 0; x < width; ++x) {
    if (x < bulk) {
      y[x] = jpeg::q16Luma(r[x], g[x], b[x]);
      cb[x] = jpeg::q16Chroma(b[x], y[x], jpeg::kQ16CbFromBMinusY);
      cr[x] = jpeg::q16Chroma(r[x], y[x], jpeg::kQ16CrFromRMinusY);
    } else {
      const TableYCbCr t = tableYCbCr(r[x], g[x], b[x]);
      y[x] = t.y;
      cb[x] = t.cb;
      cr[x] = t.cr;
    }
  }
}

template <class Format>
void fourByteToYCbCrRow(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, int width) {
  const int blocks = 8 * (width / 8);
  constexpr jpeg::Form kRowEnd = jpeg::kQ14SumForm<0>;
  for (int x = 0; x < width; ++x) {
    const jpeg::Rgb p = Format::load(src, x);
    if (x < blocks) {
      y[x] = jpeg::blockLuma(p.r, p.g, p.b);
      cb[x] = jpeg::blockCb<0>(p.r, p.g, p.b);
      cr[x] = jpeg::blockCr<0>(p.r, p.g, p.b);
    } else {
      y[x] = jpeg::apply(kRowEnd.y, p.r, p.g, p.b);
      cb[x] = jpeg::apply(kRowEnd.cb, p.r, p.g, p.b);
      cr[x] = jpeg::apply(kRowEnd.cr, p.r, p.g, p.b);
    }
  }
}

}  // namespace scalar
}  // namespace zyr
