// The 5/3 row transforms of caller-extended rows (T.800 F.3.8, F.4.8 by
// lifting) and their plain forms, which compute every stretch of a row in
// scalar code, the 16-bit blocks in emulated 16-bit wrapping arithmetic.
#pragma once

#include <cstdint>

#include "zyrjp/types.h"

namespace zyr::plain {

// The same contracts as the exported functions; arguments already checked.
void forwardRow53(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep, int16_t* pDstHigh,
                  int dstHighStep, RegionSize bandSize, int phase);
void forwardRow53(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep, int32_t* pDstHigh,
                  int dstHighStep, RegionSize bandSize, int phase);
void inverseRow53(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh, int srcHighStep,
                  RegionSize bandSize, int16_t* pDst, int dstStep, int phase);
void inverseRow53(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh, int srcHighStep,
                  RegionSize bandSize, int32_t* pDst, int dstStep, int phase);

}  // namespace zyr::plain
