// Stand-alone quantisation and dequantisation of one block; kernels and their
// plain forms.
#pragma once

#include <cstdint>

namespace zyr {

// pDst[k] = (hi(pSrc[k] << 3, t >> 1) + 1) >> 1 with t = pQuantFwdTable[k];
// pDst may equal pSrc.
void ownzj_QuantFwd8x8_JPEG_16s_C1I(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable);

// pDst[k] = low 16 bits of pSrc[k] * pQuantInvTable[k]; reads all 64 values
// before writing, so pDst may equal pSrc.
void ownzj_QuantInv8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable);
void ownzj_QuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable);

namespace scalar {
void quantFwd8x8(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable);
void quantInv8x8(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable);
}  // namespace scalar

}  // namespace zyr
