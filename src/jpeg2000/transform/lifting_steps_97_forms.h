// 9/7 column lifting steps: one row pair of a line-based transform per call.
//
// 32f: the float form (lifting_97_float.h).  32s: the Q16 form, pair sums
// wrapped to 32 bits and sign-extended, 64-bit products, results wrapped;
// scalar.  16s: the Q15 form in every column; in the inverse the delta/K
// product is rounded with the full 23627 and halved, and the OddNew
// difference saturates in scalar columns and wraps in the vector columns that
// inverseLiftVectorColumns names.
//
// Written once over kPlain: false for the vector kernels of the exports, true
// for the plain forms that the tests hold them against.
#pragma once

#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/lifting_97_float.h"
#include "jpeg2000/transform/lifting_steps_97.h"
#include "jpeg2000/transform/row_53_plan.h"

namespace zyr::j2k::lift97 {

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
inline int64_t pair32(int32_t a, int32_t b) { return addWrapI32(a, b); }
inline int32_t termQ16(int64_t c, int32_t a, int32_t b) { return wrap32(r16(c * pair32(a, b))); }

inline zyrStatusCode width(int w) { return w >= 1 ? zyrStatusOk : zyrStatusBadSize; }

}  // namespace zyr::j2k::lift97
