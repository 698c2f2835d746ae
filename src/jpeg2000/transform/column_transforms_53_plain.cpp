// The plain forms of column_transforms_53_forms.h: each value in turn, for
// the vector kernels to be held against.
#include "jpeg2000/transform/column_transforms_53.h"
#include "jpeg2000/transform/column_transforms_53_forms.h"

namespace zyr {
namespace j2k {
using namespace col53;
}  // namespace j2k

// Makes no argument checks, and the edge stage writes band row 0 whatever the height, so sizes
// must be at least 1. The vector and scalar columns are still split by the address of pSrc, so a
// comparison with the export needs source rows at the same address modulo 16.
void plain::forwardColumn53(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep, int16_t* pDstHigh,
                            int dstHighStep, RegionSize bandSize, int phase) {
  j2k::forwardRegion<int16_t, true>(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase);
}

// At 32 bits the address plays no part, as one wrapping step serves all columns.
void plain::forwardColumn53(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep, int32_t* pDstHigh,
                            int dstHighStep, RegionSize bandSize, int phase) {
  j2k::forwardRegion<int32_t, true>(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase);
}

// Inverse row pairs wrap in 16 bits in each column, so unlike the forward form the result does not
// depend on alignment.
void plain::inverseColumn53(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh, int srcHighStep,
                            RegionSize bandSize, int16_t* pDst, int dstStep, int phase) {
  j2k::inverseRegion<int16_t, true>(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase);
}

void plain::inverseColumn53(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh, int srcHighStep,
                            RegionSize bandSize, int32_t* pDst, int dstStep, int phase) {
  j2k::inverseRegion<int32_t, true>(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase);
}

}  // namespace zyr
