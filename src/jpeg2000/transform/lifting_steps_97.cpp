// 9/7 column lifting steps: one row pair of a line-based transform per call.
//
// 32f: the float form (lifting_97_float.h).  32s: the Q16 form, pair sums
// wrapped to 32 bits and sign-extended, 64-bit products, results wrapped;
// scalar.  16s: the Q15 form in every column; in the inverse the delta/K
// product is rounded with the full 23627 and halved, and the OddNew
// difference saturates in scalar columns and wraps in the vector columns that
// inverseLiftVectorColumns names.
#include "jpeg2000/transform/lifting_steps_97.h"

#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/lifting_97_float.h"
#include "jpeg2000/transform/row_53_plan.h"

namespace zyr {
namespace j2k {

VectorColumns inverseLiftVectorColumns(const int16_t* pHighPrev, const int16_t* pEvenPending, const int16_t* pOddNew,
                                       const int16_t* pEvenNew, size_t width) {
  VectorColumns v;
  const uintptr_t odd = addressOf(pOddNew);
  if (odd % 2 != 0) return v;
  size_t c = 0;
  while (c < width && (odd + 2 * c) % 16 != 0) ++c;
  if (c >= width) return v;
  const size_t remaining = width - c;
  const auto aligned = [&](const int16_t* p) { return (addressOf(p) + 2 * c) % 16 == 0; };
  const size_t block = remaining >= 16 && aligned(pEvenPending) && aligned(pEvenNew) && aligned(pHighPrev) ? 16 : 8;
  v.first = c;
  v.count = remaining / block * block;
  return v;
}

namespace {

using Q15 = Q15Form;

// ---- 16s forward, identical in every column ----
template <class L>
HWY_INLINE void forwardPairQ15(L lanes, size_t c, const int16_t* xe, const int16_t* xo, const int16_t* xe2,
                               int16_t* hNew, int16_t* lNew, int16_t* hMid, int16_t* lPend, int16_t* hPend) {
  const auto k = [&](int32_t v) { return lanes.set(static_cast<int16_t>(v)); };
  const auto e = lanes.load(xe, c);
  const auto pair = satAdd(e, lanes.load(xe2, c));
  const auto hn = satAdd(lanes.load(xo, c), m15(satAdd(pair, pair), k(Q15::kHalfAlpha)));
  const auto hm0 = lanes.load(hMid, c);
  const auto ln = satAdd(e, m15(satAdd(hm0, hn), k(Q15::kBeta)));
  const auto lp = lanes.load(lPend, c);
  const auto hm = satAdd(hm0, m15(satAdd(lp, ln), k(Q15::kGamma)));
  const auto hp = lanes.load(hPend, c);
  lanes.store(hNew, c, hn);
  lanes.store(lNew, c, ln);
  lanes.store(hMid, c, hm);
  lanes.store(lPend, c, satAdd(sra<1>(m15(satAdd(hp, hm), k(Q15::kDeltaOverK))), m15(lp, k(Q15::kInvK))));
  lanes.store(hPend, c, m15(satAdd(hp, hp), k(Q15::kHalfK)));
}

// ---- 16s inverse; kWrap: the OddNew difference wraps ----
template <bool kWrap, class L>
HWY_INLINE void inversePairQ15(L lanes, size_t c, const int16_t* low, const int16_t* hA, const int16_t* hB,
                               const int16_t* evenBefore, int16_t* odd, int16_t* even, int16_t* d1Row,
                               int16_t* s1Row) {
  const auto k = [&](int32_t v) { return lanes.set(static_cast<int16_t>(v)); };
  const auto l = lanes.load(low, c);
  const auto a = lanes.load(hA, c);
  // Always within +-31968: wrapping and saturating agree.
  const auto s1 = sub(m15(satAdd(l, l), k(Q15::kHalfK)), sra<1>(m15(satAdd(a, lanes.load(hB, c)), k(Q15::kDeltaOverK))));
  const auto e0 = lanes.load(even, c);
  const auto first = m15(a, k(Q15::kInvK));
  const auto second = m15(satAdd(e0, s1), k(Q15::kGamma));
  const auto d1 = [&] {
    if constexpr (kWrap)
      return sub(first, second);
    else
      return satSub(first, second);
  }();
  const auto o0 = lanes.load(odd, c);
  const auto e = satAdd(e0, m15(satAdd(o0, d1), k(Q15::kInvBeta)));
  const auto pair = satAdd(lanes.load(evenBefore, c), e);
  lanes.store(s1Row, c, s1);
  lanes.store(d1Row, c, d1);
  lanes.store(even, c, e);
  lanes.store(odd, c, satAdd(o0, m15(satAdd(pair, pair), k(Q15::kInvHalfAlpha))));
}

template <bool kPlain>
void inverseQ15(const int16_t* pLow, const int16_t* pHighPrev, const int16_t* pHigh, const int16_t* pDstPrev,
                int16_t* pOddPending, int16_t* pEvenPending, int16_t* pOddNew, int16_t* pEvenNew, size_t width) {
  const VectorColumns v = inverseLiftVectorColumns(pHighPrev, pEvenPending, pOddNew, pEvenNew, width);
  const auto saturating = [&](auto lanes, size_t c) {
    inversePairQ15<false>(lanes, c, pLow, pHighPrev, pHigh, pDstPrev, pOddPending, pEvenPending, pOddNew, pEvenNew);
  };
  const auto wrapping = [&](auto lanes, size_t c) {
    inversePairQ15<true>(lanes, c, pLow, pHighPrev, pHigh, pDstPrev, pOddPending, pEvenPending, pOddNew, pEvenNew);
  };
  eachColumnPlain<int16_t>(0, v.first, saturating);
  if constexpr (kPlain)
    eachColumnPlain<int16_t>(v.first, v.first + v.count, wrapping);
  else
    eachColumn<int16_t>(v.first, v.first + v.count, wrapping);
  eachColumnPlain<int16_t>(v.first + v.count, width, saturating);
}

// ---- 32s, Q16 ----
using Q16 = Q16Form<int32_t>;
int64_t pair32(int32_t a, int32_t b) { return addWrapI32(a, b); }
int32_t termQ16(int64_t c, int32_t a, int32_t b) { return wrap32(r16(c * pair32(a, b))); }

zyrStatusCode width(int w) { return w >= 1 ? zyrStatusOk : zyrStatusBadSize; }

}  // namespace
}  // namespace j2k

void plain::inverseColLift97(const int16_t* pLow, const int16_t* pHighPrev, const int16_t* pHigh,
                             const int16_t* pDstPrev, int16_t* pOddPending, int16_t* pEvenPending, int16_t* pOddNew,
                             int16_t* pEvenNew, int width) {
  j2k::inverseQ15<true>(pLow, pHighPrev, pHigh, pDstPrev, pOddPending, pEvenPending, pOddNew, pEvenNew,
                        static_cast<size_t>(width));
}

zyrStatusCode zyriWTFwdColLift_D97_JPEG2K_32f_C1(const float* pSrc0, const float* pSrc1, const float* pSrc2,
                                                 float* pLowPending, float* pLowNew, float* pHighPending,
                                                 float* pHighMiddle, float* pHighNew, int width) {
  if (const auto failure = check::inOrder(check::pointers(pSrc0, pSrc1, pSrc2, pLowPending, pLowNew, pHighPending,
                                                          pHighMiddle, pHighNew),
                                          j2k::width(width)))
    return failure;
  j2k::eachColumn<float>(0, static_cast<size_t>(width), [&](auto lanes, size_t c) {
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
    const int32_t hn = addWrapI32(at(pSrc1, c), termQ16(Q16::kAlpha, at(pSrc0, c), at(pSrc2, c)));
    const int32_t ln = addWrapI32(at(pSrc0, c), termQ16(Q16::kBeta, at(pHighMiddle, c), hn));
    const int32_t lp = at(pLowPending, c);
    const int32_t hm = addWrapI32(at(pHighMiddle, c), termQ16(Q16::kGamma, lp, ln));
    const int32_t hp = at(pHighPending, c);
    put(pHighNew, c, hn);
    put(pLowNew, c, ln);
    put(pHighMiddle, c, hm);
    put(pLowPending, c, wrap32(r16(Q16::kDeltaOverK * pair32(hp, hm) + Q16::kInvK * lp)));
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
    const int32_t on = wrap32(r16(Q16::kInvK * hPrev - Q16::kGamma * pair32(ep0, en)));
    const int32_t op0 = at(pOddPending, c);
    const int32_t ep = subWrap(ep0, termQ16(Q16::kBeta, op0, on));
    put(pEvenNew, c, en);
    put(pOddNew, c, on);
    put(pEvenPending, c, ep);
    put(pOddPending, c, subWrap(op0, termQ16(Q16::kAlpha, at(pDstPrev, c), ep)));
  }
  return zyrStatusOk;
}

}  // namespace zyr
