// Float 9/7 row transforms and their plain forms (every middle step in
// single samples, the same operations in the same order).
#pragma once

#include "zyrjp/types.h"

namespace zyr::plain {
void forwardRow97(const float* pSrc, int srcStep, float* pDstLow, int dstLowStep, float* pDstHigh, int dstHighStep,
                  RegionSize bandSize, int phase);
void inverseRow97(const float* pSrcLow, int srcLowStep, const float* pSrcHigh, int srcHighStep, RegionSize bandSize,
                  float* pDst, int dstStep, int phase);
}  // namespace zyr::plain
