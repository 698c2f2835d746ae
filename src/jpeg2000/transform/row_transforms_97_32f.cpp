// The float 9/7 row transform exports: their checks, then the kernels of
// row_transforms_97_32f_forms.h.
#include "jpeg2000/transform/row_transforms_97_32f.h"

#include "frame/implementations.h"
#include "jpeg2000/transform/line_lanes.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/row_taps.h"
#include "jpeg2000/transform/row_transforms_97_32f_forms.h"

namespace zyr {
namespace j2k {
using namespace row97f;
}  // namespace j2k

// Float rows are split into two bands or rebuilt from them, each call passing the shared checks
// before its region kernel runs.
zyrStatusCode zyriWTFwdRow_D97_JPEG2K_32f_C1R(const float* pSrc, int srcStep, float* pDstLow, int dstLowStep,
                                              float* pDstHigh, int dstHighStep, RegionSize bandSize, int phase) {
  if (const auto failure = j2k::rowChecks(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize))
    return failure;
  // With n > 1 samples per band, a row needs valid samples from x[-4] to x[2n+2] at phase 0, and
  // from x[-3] to x[2n+3] at phase 1.
  j2k::forwardRegion<false>(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase);
  return zyrStatusOk;
}

zyrStatusCode zyriWTInvRow_D97_JPEG2K_32f_C1R(const float* pSrcLow, int srcLowStep, const float* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, float* pDst, int dstStep,
                                              int phase) {
  if (const auto failure = j2k::rowChecks(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, pDst, dstStep, bandSize))
    return failure;
  // For n > 1 the highs are needed from -2 to n+1, the lows from -1 to n+1 at phase 0 and from -2
  // to n at phase 1.
  j2k::inverseRegion<false>(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase);
  return zyrStatusOk;
}

}  // namespace zyr
