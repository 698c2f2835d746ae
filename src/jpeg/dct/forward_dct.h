// The 8-bit forward DCT of T.81 A.3.3 in 16-bit fixed point, and the
// quantiser that follows it; kernels and their plain forms.
#pragma once

#include <cstdint>

namespace zyr {

// Samples of an 8x8 block at a row step, minus 128, into a Block8x8.
void ownzj_Sub128_8x8_JPEG_8u16s_C1R(const uint8_t* pSrc, uint32_t srcStep, int16_t* pDst);

// The forward transform of a Block8x8; pDst may equal pSrc.
void ownzj_DCTFwd8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst);
// The same transform of 8 rows read at a step: 16-bit values, or 8-bit
// samples widened without level shift.
void ownzj_DCTFwd8x8_JPEG_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst);
void ownzj_DCTFwd8x8_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst);

// pDst[i] = pSrc[i] * pMul[i] / 2^shift rounded half to even, limited to 16
// bits; n >= 1, 2 <= shift <= 16.
void ownzj_QuantFwdMul_JPEG_16s_C1(const uint16_t* pMul, const int16_t* pSrc, int16_t* pDst, int n, int shift);
void ownzj_QuantFwdMul_JPEG_16s_C1I(const uint16_t* pMul, int16_t* pSrcDst, int n, int shift);

// The fused kernel of the three exports: optional level shift, transform and
// quantisation with shift 15, the block held in registers throughout.
void ownzj_DCTQuantFwd8x8LS_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst,
                                           const uint16_t* pQuantFwdTable);
void ownzj_DCTQuantFwd8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable);

namespace scalar {
void dctFwd8x8(const int16_t* pSrc, int16_t* pDst);
void quantFwdMul(const uint16_t* pMul, const int16_t* pSrc, int16_t* pDst, int n, int shift);
}  // namespace scalar

}  // namespace zyr
