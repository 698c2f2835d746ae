// The 5/3 column transforms of caller-extended regions and their plain
// forms, which compute every column in scalar code (the 16-bit vector columns
// of the forward transform in emulated 16-bit wrapping arithmetic).
#pragma once

#include <cstddef>
#include <cstdint>

#include "zyrjp/types.h"

namespace zyr {
namespace j2k {

// The first column of a 16-bit forward row-pair step computed in 16-bit
// vector arithmetic, from the address of the pair's low-position source row:
// the first column whose address is 0 or 1 modulo 16.  Groups of 8 columns
// from there are vector while 8 remain.
size_t firstVectorColumn53(const int16_t* lowPositionRow, size_t width);

}  // namespace j2k

namespace plain {
void forwardColumn53(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep, int16_t* pDstHigh,
                     int dstHighStep, RegionSize bandSize, int phase);
void forwardColumn53(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep, int32_t* pDstHigh,
                     int dstHighStep, RegionSize bandSize, int phase);
void inverseColumn53(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh, int srcHighStep,
                     RegionSize bandSize, int16_t* pDst, int dstStep, int phase);
void inverseColumn53(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh, int srcHighStep,
                     RegionSize bandSize, int32_t* pDst, int dstStep, int phase);
}  // namespace plain

}  // namespace zyr
