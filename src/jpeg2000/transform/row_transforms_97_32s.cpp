// The 32-bit 9/7 row transform exports: their checks, then the kernels of
// row_transforms_97_32s_forms.h.
#include "jpeg2000/transform/row_transforms_97_32s.h"

#include "common/simd.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/number_forms.h"
#include "jpeg2000/transform/row_97_integer.h"
#include "jpeg2000/transform/row_97_parts.h"
#include "jpeg2000/transform/row_taps.h"
#include "jpeg2000/transform/row_transforms_97_32s_forms.h"

namespace zyr {
namespace j2k {
using namespace row97s32;
}  // namespace j2k

zyrStatusCode zyriWTFwdRow_D97_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep,
                                              int32_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase) {
  // A nonzero status returns before the row loop starts; the row kernels test only for a band
  // width of 1 and report no errors.
  if (const auto failure = j2k::rowChecks(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize))
    return failure;
  // The false argument picks the vector middle. With a band width of 8, its first pass computes
  // highs 2 to 5 as one block of four, then 6 and 7 in scalar code.
  j2k::eachForwardRow(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase, j2k::forwardRow<false>);
  return zyrStatusOk;
}

// Phase must be 0 or 1, since a band of one sample writes pDst[phase] and pDst[1 - phase].
zyrStatusCode zyriWTInvRow_D97_JPEG2K_32s_C1R(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int32_t* pDst, int dstStep,
                                              int phase) {
  if (const auto failure = j2k::rowChecks(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, pDst, dstStep, bandSize))
    return failure;
  // The middle takes width - 2 steps in chunks of 512, so width 1000 gives chunks of 512 and 486.
  // Unfinished values pass between chunks through the destination row itself.
  j2k::eachInverseRow(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase, j2k::inverseRow<false>);
  return zyrStatusOk;
}

}  // namespace zyr
