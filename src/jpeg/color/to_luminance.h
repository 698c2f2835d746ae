// RGB and BGR to luminance: row kernels and their plain forms.
#pragma once

#include <cmath>
#include <cstdint>

#include "jpeg/color/forward_forms.h"
#include "jpeg/color/rgb_to_ycbcr_tables.h"
#include "jpeg/pixel_format.h"

namespace zyr {

void ownzj_RGBToY_JPEG_8u_C3C1(const uint8_t* pSrc, uint8_t* pDst, int width);
void ownzj_BGRToY_JPEG_8u_C3C1(const uint8_t* pSrc, uint8_t* pDst, int width);
// count, a multiple of 4 of at least 4, pixels in single precision.
void ownzj_RGBToY_JPEG_8u_P3C1(const uint8_t* pR, const uint8_t* pG, const uint8_t* pB, uint8_t* pDst, int count);

namespace jpeg {
// The single-precision values nearest to the JFIF luma weights.
inline constexpr float kLumaR = 0.299f, kLumaG = 0.587f, kLumaB = 0.114f;

// (R * 0.299f + G * 0.587f) + B * 0.114f, each step rounded to float, then
// to an integer in the thread's rounding mode and limited to 0..255.
inline uint8_t floatLuma(int r, int g, int b) {
  const float sum = (static_cast<float>(r) * kLumaR + static_cast<float>(g) * kLumaG) + static_cast<float>(b) * kLumaB;
  return saturateU8(static_cast<int32_t>(std::nearbyint(sum)));
}
}  // namespace jpeg

namespace scalar {

template <class Format>
void toLumaRow(const uint8_t* src, uint8_t* y, int width) {
  for (int x = 0; x < width; ++x) {
    const jpeg::Rgb p = Format::load(src, x);
    y[x] = jpeg::apply(jpeg::kQ15Form.y, p.r, p.g, p.b);
  }
}

inline void planarToLumaRow(const uint8_t* r, const uint8_t* g, const uint8_t* b, uint8_t* y, int width) {
  const int bulk = width - width % 4;
  for (int x = 0; x < width; ++x) y[x] = x < bulk ? jpeg::floatLuma(r[x], g[x], b[x]) : tableLuma(r[x], g[x], b[x]);
}

}  // namespace scalar
}  // namespace zyr
