// 32-bit 9/7 row transforms and their plain forms, which compute every value
// along the row in scalar 64-bit arithmetic.
#pragma once

#include <cstdint>

#include "zyrjp/types.h"

namespace zyr::plain {
void forwardRow97(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep, int32_t* pDstHigh,
                  int dstHighStep, RegionSize bandSize, int phase);
void inverseRow97(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh, int srcHighStep,
                  RegionSize bandSize, int32_t* pDst, int dstStep, int phase);
}  // namespace zyr::plain
