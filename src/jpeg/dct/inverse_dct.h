// The 8-bit inverse DCT of T.81 A.3.3 in 16-bit fixed point, with
// dequantisation; kernels and their plain forms.
#pragma once

#include <cstdint>

namespace zyr {

// Row pass, column pass and final shift of a Block8x8 of dequantised values
// into a Block8x8 of z; pDst may equal pSrc.
void ownzj_DCTInv8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst);
// The same with the 8 rows of z stored at a step, as 16-bit values or limited
// to 0..255 (no level shift) as bytes.
void ownzj_DCTInv8x8_JPEG_16s_C1R(const int16_t* pSrc, int16_t* pDst, int dstStep);
void ownzj_DCTInv8x8_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep);

// Dequantisation, inverse DCT and level shift to 8 rows of 8 samples.
void ownzj_DCTQuantInv8x8LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                           const uint16_t* pQuantInvTable);

namespace scalar {
// z of the full inverse from quantised coefficients and an inverse table.
void dctQuantInv8x8(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable);
}  // namespace scalar

}  // namespace zyr
