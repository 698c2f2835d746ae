// The plain forms of row_transforms_97_32s_forms.h: each value in turn, for
// the vector kernels to be held against.
#include "jpeg2000/transform/row_transforms_97_32s.h"
#include "jpeg2000/transform/row_transforms_97_32s_forms.h"

namespace zyr {
namespace j2k {
using namespace row97s32;
}  // namespace j2k

void plain::forwardRow97(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep, int32_t* pDstHigh,
                         int dstHighStep, RegionSize bandSize, int phase) {
  j2k::eachForwardRow(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase, j2k::forwardRow<true>);
}

void plain::inverseRow97(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh, int srcHighStep,
                         RegionSize bandSize, int32_t* pDst, int dstStep, int phase) {
  j2k::eachInverseRow(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase, j2k::inverseRow<true>);
}

}  // namespace zyr
