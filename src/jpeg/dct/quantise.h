// Stand-alone quantisation and dequantisation of one block; kernels and their
// plain forms.
#pragma once

#include <cstdint>

namespace zyr {

namespace jpeg::dct {
// Pre-scaling by 8 and halving the reciprocal keep the multiplier signed:
// hi(8c, t / 2) = floor(c t' / 2^14) with t' = t & ~1; adding 1 and halving
// rounds c t' / 2^15 with halves upward.
inline constexpr int kQuantPreShift = 3;
}  // namespace jpeg::dct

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
