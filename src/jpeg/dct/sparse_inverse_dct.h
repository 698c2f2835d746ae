// Sparse inverses (blocks whose coefficients lie in a top-left corner) and
// reduced inverses (4x4 and 2x2 output); kernels and their plain forms.
#pragma once

#include <cstdint>

namespace zyr {

namespace jpeg::dct {
inline constexpr int kHalfSide = 4;     // side of the 4x4 reduced output
inline constexpr int kQuarterSide = 2;  // side of the 2x2 reduced output
}  // namespace jpeg::dct

// Block operations of the five exports: arguments already checked.
void ownzj_DCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                               const uint16_t* pQuantInvTable);
void ownzj_DCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                               const uint16_t* pQuantInvTable);
void ownzj_DCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                               const uint16_t* pQuantInvTable);
void ownzj_DCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                const uint16_t* pQuantInvTable);
void ownzj_DCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                const uint16_t* pQuantInvTable);

// Transforms of dequantised blocks (pDst may equal pSrc): the 2x2 and 4x4
// forms write a Block8x8 of z, the reduced forms 16 values (4 rows of 4) and
// 4 values (top left, top right, bottom left, bottom right).
void ownzj_DCTInv8x8_2x2_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst);
void ownzj_DCTInv8x8_4x4_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst);
void ownzj_DCTInv8x8To4x4_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst);
void ownzj_DCTInv8x8To2x2_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst);

namespace scalar {
// The reduced transforms of dequantised coefficients, as their plain formulas.
void dctInv8x8To4x4(const int16_t* pSrc, int16_t* pDst);
void dctInv8x8To2x2(const int16_t* pSrc, int16_t* pDst);
}  // namespace scalar

}  // namespace zyr
