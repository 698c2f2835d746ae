// The 9/7 column lifting step exports: their checks, then the kernels of
// lifting_steps_97_forms.h.
#include "jpeg2000/transform/lifting_steps_97.h"

#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/lifting_97_float.h"
#include "jpeg2000/transform/lifting_steps_97_forms.h"
#include "jpeg2000/transform/row_53_plan.h"

namespace zyr {
namespace j2k {

// Runs one row pair of the 9/7 column transform per call, forward or inverse, for float, 16-bit
// and 32-bit samples. Each export checks its pointers and width, then works column by column; the
// rows passed in hold half-finished values that later calls complete, so the caller carries all
// state. The 16-bit inverse alone treats columns differently, and the function below picks its
// wrapping columns from row addresses and width.
VectorColumns inverseLiftVectorColumns(const int16_t* pHighPrev, const int16_t* pEvenPending, const int16_t* pOddNew,
                                       const int16_t* pEvenNew, size_t width) {
  VectorColumns v;
  const uintptr_t odd = addressOf(pOddNew);
  // Steps of two bytes from an odd address never reach a 16-byte boundary, so every column stays
  // saturating.
  if (odd % 2 != 0) return v;
  size_t c = 0;
  while (c < width && (odd + 2 * c) % 16 != 0) ++c;
  if (c >= width) return v;
  const size_t remaining = width - c;
  const auto aligned = [&](const int16_t* p) { return (addressOf(p) + 2 * c) % 16 == 0; };
  // The block size affects results, because leftover columns saturate instead of wrapping. With
  // pOddNew 10 bytes past a boundary and width 30, first is 3 and 27 columns remain: blocks of 16
  // cover 16 of them, blocks of 8 cover 24.
  const size_t block = remaining >= 16 && aligned(pEvenPending) && aligned(pEvenNew) && aligned(pHighPrev) ? 16 : 8;
  v.first = c;
  // Fewer than 8 remaining columns give a count of 0, and the caller's saturating loops then cover
  // the whole width.
  v.count = remaining / block * block;
  return v;
}

using namespace lift97;
}  // namespace j2k

zyrStatusCode zyriWTFwdColLift_D97_JPEG2K_32f_C1(const float* pSrc0, const float* pSrc1, const float* pSrc2,
                                                 float* pLowPending, float* pLowNew, float* pHighPending,
                                                 float* pHighMiddle, float* pHighNew, int width) {
  if (const auto failure = check::inOrder(check::pointers(pSrc0, pSrc1, pSrc2, pLowPending, pLowNew, pHighPending,
                                                          pHighMiddle, pHighNew),
                                          j2k::width(width)))
    return failure;
  j2k::eachColumn<float>(0, static_cast<size_t>(width), [&](auto lanes, size_t c) {
    // The lifting is staggered: this call finishes the low row of the previous pair and the high
    // row of the pair before that. For the next pair, pHighNew becomes pHighMiddle, pLowNew
    // becomes pLowPending and pHighMiddle becomes pHighPending.
    j2k::forwardPair97(lanes, c, pSrc0, pSrc1, pSrc2, pHighNew, pLowNew, pHighMiddle, pLowPending, pHighPending);
  });
  return zyrStatusOk;
}

zyrStatusCode zyriWTInvColLift_D97_JPEG2K_32f_C1(const float* pLow, const float* pHighPrev, const float* pHigh,
                                                 const float* pDstPrev, float* pOddPending, float* pEvenPending,
                                                 float* pOddNew, float* pEvenNew, int width) {
  if (const auto failure = check::inOrder(check::pointers(pLow, pHighPrev, pHigh, pDstPrev, pOddPending, pEvenPending,
                                                          pOddNew, pEvenNew),
                                          j2k::width(width)))
    return failure;
  j2k::eachColumn<float>(0, static_cast<size_t>(width), [&](auto lanes, size_t c) {
    // The two pending rows leave as finished samples, the odd one lying between pDstPrev and
    // pEvenPending. For the next pair, pOddNew and pEvenNew become the pending rows and the
    // finished even row becomes pDstPrev.
    j2k::inversePair97(lanes, c, pLow, pHighPrev, pHigh, pDstPrev, pOddPending, pEvenPending, pOddNew, pEvenNew);
  });
  return zyrStatusOk;
}

zyrStatusCode zyriWTFwdColLift_D97_JPEG2K_16s_C1(const int16_t* pSrc0, const int16_t* pSrc1, const int16_t* pSrc2,
                                                 int16_t* pLowPending, int16_t* pLowNew, int16_t* pHighPending,
                                                 int16_t* pHighMiddle, int16_t* pHighNew, int width) {
  if (const auto failure = check::inOrder(check::pointers(pSrc0, pSrc1, pSrc2, pLowPending, pLowNew, pHighPending,
                                                          pHighMiddle, pHighNew),
                                          j2k::width(width)))
    return failure;
  j2k::eachColumn<int16_t>(0, static_cast<size_t>(width), [&](auto lanes, size_t c) {
    // Every addition saturates in scalar and vector code alike, so no column split is needed.
    // Doubling before the K multiply also clamps: a pending high of 20000 doubles to 32767 and is
    // stored as 20154.
    j2k::forwardPairQ15(lanes, c, pSrc0, pSrc1, pSrc2, pHighNew, pLowNew, pHighMiddle, pLowPending, pHighPending);
  });
  return zyrStatusOk;
}

zyrStatusCode zyriWTInvColLift_D97_JPEG2K_16s_C1(const int16_t* pLow, const int16_t* pHighPrev, const int16_t* pHigh,
                                                 const int16_t* pDstPrev, int16_t* pOddPending, int16_t* pEvenPending,
                                                 int16_t* pOddNew, int16_t* pEvenNew, int width) {
  if (const auto failure = check::inOrder(check::pointers(pLow, pHighPrev, pHigh, pDstPrev, pOddPending, pEvenPending,
                                                          pOddNew, pEvenNew),
                                          j2k::width(width)))
    return failure;
  // Only the OddNew difference depends on the column: 20000 - (-20000) is stored as 32767 where it
  // saturates and as -25536 where it wraps.
  j2k::inverseQ15<false>(pLow, pHighPrev, pHigh, pDstPrev, pOddPending, pEvenPending, pOddNew, pEvenNew,
                         static_cast<size_t>(width));
  return zyrStatusOk;
}

zyrStatusCode zyriWTFwdColLift_D97_JPEG2K_32s_C1(const int32_t* pSrc0, const int32_t* pSrc1, const int32_t* pSrc2,
                                                 int32_t* pLowPending, int32_t* pLowNew, int32_t* pHighPending,
                                                 int32_t* pHighMiddle, int32_t* pHighNew, int width) {
  if (const auto failure = check::inOrder(check::pointers(pSrc0, pSrc1, pSrc2, pLowPending, pLowNew, pHighPending,
                                                          pHighMiddle, pHighNew),
                                          j2k::width(width)))
    return failure;
  using namespace j2k;
  for (std::ptrdiff_t c = 0; c < width; ++c) {
    // termQ16 wraps the pair sum to 32 bits before its 64-bit multiply, unlike Q16Form::pair,
    // which keeps the full sum.
    const int32_t hn = addWrapI32(at(pSrc1, c), termQ16(Q16::kAlpha, at(pSrc0, c), at(pSrc2, c)));
    const int32_t ln = addWrapI32(at(pSrc0, c), termQ16(Q16::kBeta, at(pHighMiddle, c), hn));
    const int32_t lp = at(pLowPending, c);
    const int32_t hm = addWrapI32(at(pHighMiddle, c), termQ16(Q16::kGamma, lp, ln));
    const int32_t hp = at(pHighPending, c);
    put(pHighNew, c, hn);
    put(pLowNew, c, ln);
    put(pHighMiddle, c, hm);
    // Both products share one rounding. With hp + hm = 2 and lp = 2 the result is 2, while
    // rounding each product separately would give 1 + 2 = 3.
    put(pLowPending, c, wrap32(r16(Q16::kDeltaOverK * pair32(hp, hm) + Q16::kInvK * lp)));
    // The low row above needs hp unscaled, so K is applied only to the stored value.
    put(pHighPending, c, wrap32(r16(Q16::kK * hp)));
  }
  return zyrStatusOk;
}

zyrStatusCode zyriWTInvColLift_D97_JPEG2K_32s_C1(const int32_t* pLow, const int32_t* pHighPrev, const int32_t* pHigh,
                                                 const int32_t* pDstPrev, int32_t* pOddPending, int32_t* pEvenPending,
                                                 int32_t* pOddNew, int32_t* pEvenNew, int width) {
  if (const auto failure = check::inOrder(check::pointers(pLow, pHighPrev, pHigh, pDstPrev, pOddPending, pEvenPending,
                                                          pOddNew, pEvenNew),
                                          j2k::width(width)))
    return failure;
  using namespace j2k;
  for (std::ptrdiff_t c = 0; c < width; ++c) {
    const int32_t hPrev = at(pHighPrev, c);
    const int32_t en = wrap32(r16(Q16::kK * at(pLow, c) - Q16::kDeltaOverK * pair32(hPrev, at(pHigh, c))));
    const int32_t ep0 = at(pEvenPending, c);
    // This needs the pending even value before its beta step, hence ep0 and not ep.
    const int32_t on = wrap32(r16(Q16::kInvK * hPrev - Q16::kGamma * pair32(ep0, en)));
    const int32_t op0 = at(pOddPending, c);
    // Subtracting the rounded negative term settles ties: for op0 + on = 2048 the product is
    // -108.5, which rounds to -108 and adds 108, where a positive constant would add 109.
    const int32_t ep = subWrap(ep0, termQ16(Q16::kBeta, op0, on));
    put(pEvenNew, c, en);
    put(pOddNew, c, on);
    put(pEvenPending, c, ep);
    // This uses the finished ep. pDstPrev is read after the three stores above, so a row shared
    // with one of them would supply its new value.
    put(pOddPending, c, subWrap(op0, termQ16(Q16::kAlpha, at(pDstPrev, c), ep)));
  }
  return zyrStatusOk;
}

}  // namespace zyr
