// The float 9/7 lifting of one row pair down every column of a stripe
// (float form: every operation rounded, no fused multiply-add), written once
// for single samples and vectors.  The column transforms and the column
// lifting steps share them.
#pragma once

#include <cstddef>

#include "jpeg2000/transform/line_lanes.h"

namespace zyr::j2k {

namespace f97 {
inline constexpr float kA = FloatForm::kAlpha, kB = FloatForm::kBeta, kC = FloatForm::kGamma, kD = FloatForm::kDelta;
inline constexpr float kScaleK = FloatForm::kK, kInvScaleK = FloatForm::kInvK, kDK = FloatForm::kDeltaOverK;
}  // namespace f97

// Forward, five steps in this order: hNew = (xe + xe2) alpha + xo;
// lNew = (hMid + hNew) beta + xe; hMid = (lPend + lNew) gamma + hMid;
// lPend = ((hPend + hMid) delta + lPend) (1/K), final; hPend = hPend K, final.
template <class L>
HWY_INLINE void forwardPair97(L lanes, size_t c, const float* xe, const float* xo, const float* xe2, float* hNew,
                              float* lNew, float* hMid, float* lPend, float* hPend) {
  using namespace f97;
  const auto e = lanes.load(xe, c);
  const auto hn = add(mul(add(e, lanes.load(xe2, c)), lanes.set(kA)), lanes.load(xo, c));
  const auto ln = add(mul(add(lanes.load(hMid, c), hn), lanes.set(kB)), e);
  const auto lp = lanes.load(lPend, c);
  const auto hm = add(mul(add(lp, ln), lanes.set(kC)), lanes.load(hMid, c));
  const auto hp = lanes.load(hPend, c);
  lanes.store(hNew, c, hn);
  lanes.store(lNew, c, ln);
  lanes.store(hMid, c, hm);
  lanes.store(lPend, c, mul(add(mul(add(hp, hm), lanes.set(kD)), lp), lanes.set(kInvScaleK)));
  lanes.store(hPend, c, mul(hp, lanes.set(kScaleK)));
}

// Inverse, four steps: s1 = low K - (hA + hB) (delta/K);
// d1 = hA (1/K) - (s1 + even) gamma; even = even - (d1 + odd) beta, final;
// odd = odd - (even + evenBefore) alpha, final.
template <class L>
HWY_INLINE void inversePair97(L lanes, size_t c, const float* low, const float* hA, const float* hB,
                              const float* evenBefore, float* odd, float* even, float* d1Row, float* s1Row) {
  using namespace f97;
  const auto a = lanes.load(hA, c);
  const auto s1 = sub(mul(lanes.load(low, c), lanes.set(kScaleK)), mul(add(a, lanes.load(hB, c)), lanes.set(kDK)));
  const auto e0 = lanes.load(even, c);
  const auto d1 = sub(mul(a, lanes.set(kInvScaleK)), mul(add(s1, e0), lanes.set(kC)));
  const auto o0 = lanes.load(odd, c);
  const auto e = sub(e0, mul(add(d1, o0), lanes.set(kB)));
  const auto o = sub(o0, mul(add(e, lanes.load(evenBefore, c)), lanes.set(kA)));
  lanes.store(s1Row, c, s1);
  lanes.store(d1Row, c, d1);
  lanes.store(even, c, e);
  lanes.store(odd, c, o);
}

}  // namespace zyr::j2k
