// 16-bit 9/7 row transforms and their plain forms, which compute every value
// along the row in single samples in the number form the split names.
#pragma once

#include <cstdint>

#include "zyrjp/types.h"

namespace zyr::plain {
void forwardRow97(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep, int16_t* pDstHigh,
                  int dstHighStep, RegionSize bandSize, int phase);
void inverseRow97(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh, int srcHighStep,
                  RegionSize bandSize, int16_t* pDst, int dstStep, int phase);
}  // namespace zyr::plain
