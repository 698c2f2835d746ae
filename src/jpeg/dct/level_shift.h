// Row kernels of the JPEG level shift, and their plain forms.
#pragma once

#include <cstdint>

#include "zyrjp/types.h"

namespace zyr {

// count values of a row, count >= 1; pointers need no alignment.
void ownzj_Add128_JPEG_16s8u_C1(const int16_t* pSrc, uint8_t* pDst, uint32_t count);
void ownzj_Sub128_JPEG_8u16s_C1(const uint8_t* pSrc, int16_t* pDst, uint32_t count);

// Region kernels: arguments already checked; always return zyrStatusOk.
zyrStatusCode ownzj_Add128_JPEG_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst,
                                          int dstStep, RegionSize roiSize);
zyrStatusCode ownzj_Sub128_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst,
                                          int dstStep, RegionSize roiSize);

// One 8x8 block plus 128, saturated, to samples at a step.
void ownzj_Add128_8x8_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep);

namespace scalar {
void add128Row(const int16_t* pSrc, uint8_t* pDst, uint32_t count);
void sub128Row(const uint8_t* pSrc, int16_t* pDst, uint32_t count);
}  // namespace scalar

}  // namespace zyr
