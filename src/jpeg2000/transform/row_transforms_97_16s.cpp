// The 16-bit 9/7 row transform exports: their checks, then the kernels of
// row_transforms_97_16s_forms.h.
#include "jpeg2000/transform/row_transforms_97_16s.h"

#include "frame/implementations.h"
#include "jpeg2000/transform/line_lanes.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/number_forms.h"
#include "jpeg2000/transform/row_97_16s_split.h"
#include "jpeg2000/transform/row_97_integer.h"
#include "jpeg2000/transform/row_97_parts.h"
#include "jpeg2000/transform/row_taps.h"
#include "jpeg2000/transform/row_transforms_97_16s_forms.h"

namespace zyr {
namespace j2k {
using namespace row97s16;
}  // namespace j2k

// Splits 16-bit rows into a low and a high band, and joins such bands back into rows. Both entry
// points run the shared checks first and go on to the region kernels only if these pass, so a
// refused call returns before any row is transformed.
zyrStatusCode zyriWTFwdRow_D97_JPEG2K_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep,
                                              int16_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase) {
  if (const auto failure = j2k::rowChecks(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize))
    return failure;
  // False picks the vector kernels, yet a band one sample wide still takes the direct taps.
  j2k::forwardRegion<false>(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase);
  return zyrStatusOk;
}

zyrStatusCode zyriWTInvRow_D97_JPEG2K_16s_C1R(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int16_t* pDst, int dstStep,
                                              int phase) {
  if (const auto failure = j2k::rowChecks(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, pDst, dstStep, bandSize))
    return failure;
  // bandSize measures one band, so n lows and n highs fill 2n samples of an output row: 5 and 5
  // make 10.
  j2k::inverseRegion<false>(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase);
  return zyrStatusOk;
}

}  // namespace zyr
