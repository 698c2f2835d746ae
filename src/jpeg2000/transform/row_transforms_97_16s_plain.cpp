// The plain forms of row_transforms_97_16s_forms.h: each value in turn, for
// the vector kernels to be held against.
#include "jpeg2000/transform/row_transforms_97_16s.h"
#include "jpeg2000/transform/row_transforms_97_16s_forms.h"

namespace zyr {
namespace j2k {
using namespace row97s16;
}  // namespace j2k

void plain::forwardRow97(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep, int16_t* pDstHigh,
                         int dstHighStep, RegionSize bandSize, int phase) {
  j2k::forwardRegion<true>(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase);
}

void plain::inverseRow97(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh, int srcHighStep,
                         RegionSize bandSize, int16_t* pDst, int dstStep, int phase) {
  j2k::inverseRegion<true>(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase);
}

}  // namespace zyr
