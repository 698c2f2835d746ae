// The single-precision 8x8 DCTs of 12-bit samples (scaled flow graph, five
// multiplications per 1-D transform); kernels and their plain forms.
#pragma once

#include <cstdint>

namespace zyr {

// S(v, u) of T.81 A.3.3 of a block of 64 floats in natural order; pDst may
// equal pSrc.
void ownzj_DCTFwd8x8_JPEG_32f_C1I(const float* pSrc, float* pDst);
// s(y, x), the inverse; pDst may equal pSrc.
void ownzj_DCTInv8x8_JPEG_32f_C1I(const float* pSrc, float* pDst);

// The block kernels of the two exports: arguments already checked.
void ownzj_DCTQuantFwd8x8LS_JPEG_16u16s_C1R(const uint16_t* pSrc, int srcStep, int16_t* pDst,
                                            const float* pQuantFwdTable);
void ownzj_DCTQuantInv8x8LS_JPEG_16s16u_C1R(const int16_t* pSrc, uint16_t* pDst, int dstStep,
                                            const float* pQuantInvTable);

namespace scalar {
void dctFwd8x8f(const float* pSrc, float* pDst);
void dctInv8x8f(const float* pSrc, float* pDst);
// A float converted in the current rounding mode (nearest) or by truncation;
// 2^31 or more in magnitude, and NaN, give -2^31, as cvtps2dq does.
int32_t roundToInt32(float x);
int32_t truncateToInt32(float x);
void dctQuantFwd8x8f(const uint16_t* pSrc, int srcStep, int16_t* pDst, const float* pQuantFwdTable);
void dctQuantInv8x8f(const int16_t* pSrc, uint16_t* pDst, int dstStep, const float* pQuantInvTable);
}  // namespace scalar

}  // namespace zyr
