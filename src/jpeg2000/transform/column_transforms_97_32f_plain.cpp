// The plain forms of column_transforms_97_32f_forms.h: each value in turn, for
// the vector kernels to be held against.
#include "jpeg2000/transform/column_transforms_97_32f.h"
#include "jpeg2000/transform/column_transforms_97_32f_forms.h"

namespace zyr {
namespace j2k {
using namespace col97f;
}  // namespace j2k

void plain::forwardColumn97(const float* pSrc, int srcStep, float* pDstLow, int dstLowStep, float* pDstHigh,
                            int dstHighStep, RegionSize bandSize, int phase) {
  j2k::forwardRegion<true>(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase);
}

void plain::inverseColumn97(const float* pSrcLow, int srcLowStep, const float* pSrcHigh, int srcHighStep,
                            RegionSize bandSize, float* pDst, int dstStep, int phase) {
  j2k::inverseRegion<true>(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase);
}

}  // namespace zyr
