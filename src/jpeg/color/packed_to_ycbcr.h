// Packed 555 and 565 pixels to YCbCr: row kernels and their plain form.
#pragma once

#include <cstdint>

#include "jpeg/color/forward_forms.h"
#include "jpeg/pixel_format.h"

namespace zyr {

void ownzj_RGB555ToYCbCr_JPEG_16u8u_C3P3(const uint16_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width);
void ownzj_BGR555ToYCbCr_JPEG_16u8u_C3P3(const uint16_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width);
void ownzj_RGB565ToYCbCr_JPEG_16u8u_C3P3(const uint16_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width);
void ownzj_BGR565ToYCbCr_JPEG_16u8u_C3P3(const uint16_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width);

namespace scalar {

// Every pixel in Q14 after widening its fields by a plain shift.
template <class Format>
void packedToYCbCrRow(const uint16_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, int width) {
  for (int x = 0; x < width; ++x) {
    const jpeg::Rgb p = Format::load(src, x);
    y[x] = jpeg::apply(jpeg::kQ14Form.y, p.r, p.g, p.b);
    cb[x] = jpeg::apply(jpeg::kQ14Form.cb, p.r, p.g, p.b);
    cr[x] = jpeg::apply(jpeg::kQ14Form.cr, p.r, p.g, p.b);
  }
}

}  // namespace scalar
}  // namespace zyr
