// CMYK to YCCK: row kernels and their plain forms.  The inks are complemented
// (R = 255 - C, G = 255 - M, B = 255 - Y) and converted; K is carried over.
#pragma once

#include <cstdint>

#include "jpeg/color/to_ycbcr.h"

namespace zyr {

// Yo, Cb, Cr of width pixels in Q14 (the K plane is the caller's).
void ownzj_CMYKToYCCK_JPEG_8u_C4P4(const uint8_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width);
// Yo, Cb, Cr of count (a multiple of 4 of at least 4) pixels in Q16.
void ownzj_CMYKToYCCK_JPEG_8u_P4(const uint8_t* pC, const uint8_t* pM, const uint8_t* pY, uint8_t* pDstY,
                                 uint8_t* pCb, uint8_t* pCr, int count);

namespace scalar {

// Both rows in full, K included; src a C, M, Y, K pixel row.
inline void cmykToYccRow(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, uint8_t* k, int width) {
  for (int x = 0; x < width; ++x) {
    const uint8_t* p = src + 4 * x;
    const int r = 255 - p[0], g = 255 - p[1], b = 255 - p[2];
    y[x] = jpeg::apply(jpeg::kQ14Form.y, r, g, b);
    cb[x] = jpeg::apply(jpeg::kQ14Form.cb, r, g, b);
    cr[x] = jpeg::apply(jpeg::kQ14Form.cr, r, g, b);
    k[x] = p[3];
  }
}

inline void planarCmykToYccRow(const uint8_t* const src[4], uint8_t* const dst[4], int width) {
  const int bulk = width - width % 4;
  for (int x = 0; x < width; ++x) {
    const int r = 255 - src[0][x], g = 255 - src[1][x], b = 255 - src[2][x];
    if (x < bulk) {
      dst[0][x] = jpeg::q16Luma(r, g, b);
      dst[1][x] = jpeg::q16Chroma(b, dst[0][x], jpeg::kQ16CbFromBMinusY);
      dst[2][x] = jpeg::q16Chroma(r, dst[0][x], jpeg::kQ16CrFromRMinusY);
    } else {
      const TableYCbCr t = tableYCbCr(r, g, b);
      dst[0][x] = t.y;
      dst[1][x] = t.cb;
      dst[2][x] = t.cr;
    }
    dst[3][x] = src[3][x];
  }
}

}  // namespace scalar
}  // namespace zyr
