// Common array functions: checked and unchecked zero, fill and copy, the
// reversed division of a constant by 16-bit elements, and the bitwise AND of a
// 32-bit region with a constant.  Internal services of every family.
//
// Every function writes exactly the bytes its count names, for any alignment.
#pragma once

#include <cstdint>

#include "zyrjp/types.h"

namespace zyr {

// Checked: the first failing check is returned before anything is written.
//   -8 zyrStatusNullPointer for a NULL pointer, then -6 zyrStatusBadSize for len < 1.
zyrStatusCode zyrsZero_8u(uint8_t* pDst, int len);
zyrStatusCode zyrsZero_16s(int16_t* pDst, int len);
zyrStatusCode zyrsZero_32f(float* pDst, int len);
zyrStatusCode zyrsCopy_8u(const uint8_t* pSrc, uint8_t* pDst, int len);
zyrStatusCode zyrsSet_8u(uint8_t val, uint8_t* pDst, int len);

// Unchecked; each returns pDst.  len >= 1, except that the copy takes 0.
// Source and destination of a copy must not overlap.
uint8_t* ownzyrsZero_8u(uint8_t* pDst, int len);
uint8_t* ownzyrsCopy_8u(const uint8_t* pSrc, uint8_t* pDst, uint32_t len);
uint8_t* ownzyrsSet_8u(uint8_t val, uint8_t* pDst, int len);
int32_t* ownzyrsSet_32s(int32_t val, int32_t* pDst, uint32_t len);

// Reversed division pDst[i] = val / pSrc[i], rounded to nearest; a zero
// divisor gives 65535 (0 when val is 0) and the warning 6.
zyrStatusCode zyrsDivCRev_16u(const uint16_t* pSrc, uint16_t val, uint16_t* pDst, int len);
zyrStatusCode zyrsDivCRev_16u_I(uint16_t val, uint16_t* pSrcDst, int len);
int32_t ownzyrsDivCRev_16u(const uint16_t* pSrc, uint16_t val, uint16_t* pDst, int len);
int32_t ownzyrsDivCRev_16u_omp(const uint16_t* pSrc, uint16_t val, uint16_t* pDst, int len);

// Bitwise AND of a 32-bit region with a constant: -8, -14, -6 checks, then 0.
zyrStatusCode ownzj_AndC_32u_C1R(const uint32_t* pSrc, int srcStep, uint32_t value, uint32_t* pDst,
                                 int dstStep, RegionSize roiSize);
zyrStatusCode ownzj_AndC_32u_C1IR(uint32_t value, uint32_t* pSrcDst, int srcDstStep, RegionSize roiSize);

}  // namespace zyr
