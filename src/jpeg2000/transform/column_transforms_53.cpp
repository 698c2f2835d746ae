// The 5/3 column transform exports: their checks, then the kernels of
// column_transforms_53_forms.h.
#include "jpeg2000/transform/column_transforms_53.h"

#include "common/rows.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/column_transforms_53_forms.h"
#include "jpeg2000/transform/lifting_53.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/row_53_plan.h"

namespace zyr {
namespace j2k {

// Steps 2 bytes per column until the address is 0 or 1 modulo 16. An address of 6 modulo 16 gives
// column 5, since 6 + 10 = 16. Accepting 1 matters for odd addresses, which never reach 0: 7
// modulo 16 also stops at column 5.
size_t firstVectorColumn53(const int16_t* lowPositionRow, size_t width) {
  const uintptr_t a = addressOf(lowPositionRow);
  size_t c = 0;
  while (c < width && (a + 2 * c) % 16 > 1) ++c;
  // Equal to width when the row ends first; forwardPairRow then finds no group of 8 and computes
  // the whole row in scalar code.
  return c;
}

using namespace col53;
}  // namespace j2k

// For band height H, phase 0 reads source rows -2 to 2H and phase 1 rows -1 to 2H + 1, so the
// caller must have extended the region that far.
zyrStatusCode zyriWTFwdCol_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep,
                                              int16_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase) {
  return j2k::forwardChecked(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase);
}
zyrStatusCode zyriWTFwdCol_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep,
                                              int32_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase) {
  return j2k::forwardChecked(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase);
}
// High rows -1 to H are read in both phases; low rows are 0 to H in phase 0 and -1 to H - 1 in
// phase 1.
zyrStatusCode zyriWTInvCol_B53_JPEG2K_16s_C1R(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int16_t* pDst, int dstStep,
                                              int phase) {
  return j2k::inverseChecked(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase);
}
zyrStatusCode zyriWTInvCol_B53_JPEG2K_32s_C1R(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int32_t* pDst, int dstStep,
                                              int phase) {
  return j2k::inverseChecked(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase);
}

}  // namespace zyr
