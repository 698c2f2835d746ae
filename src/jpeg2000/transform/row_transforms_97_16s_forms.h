// 16-bit 9/7 row transforms of caller-extended rows: the head and tail of each
// row in the Q16 form for 16-bit samples, the middle in the Q15 form, as
// row_97_16s_split.h assigns them; values cross between the parts as stored
// 16-bit values.  A band of one sample takes the direct taps in Q16, the whole
// sum rounded once and clamped.
//
// Written once over kPlain: false for the vector kernels of the exports, true
// for the plain forms that the tests hold them against.
#pragma once

#include "frame/implementations.h"
#include "jpeg2000/transform/line_lanes.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/number_forms.h"
#include "jpeg2000/transform/row_97_16s_split.h"
#include "jpeg2000/transform/row_97_integer.h"
#include "jpeg2000/transform/row_97_parts.h"
#include "jpeg2000/transform/row_taps.h"
#include "jpeg2000/transform/row_transforms_97_16s.h"

namespace zyr::j2k::row97s16 {

using Q16 = Q16Form<int16_t>;
using Q15 = Q15Form;
using P = std::ptrdiff_t;

struct ForwardForms16 {
  ForwardSplit16 split;
  int16_t alpha(P j, int16_t x, int16_t a, int16_t b) const {
    return split.lifting(j) ? Q15::alpha(x, a, b) : Q16::alpha(x, a, b);
  }
  int16_t beta(P j, int16_t x, int16_t a, int16_t b) const {
    return split.lifting(j) ? Q15::beta(x, a, b) : Q16::beta(x, a, b);
  }
  int16_t gamma(P j, int16_t x, int16_t a, int16_t b) const {
    return split.gamma(j) ? Q15::gamma(x, a, b) : Q16::gamma(x, a, b);
  }
  int16_t low(P k, int16_t s1, int16_t a, int16_t b) const {
    if (split.low(k)) return Q15::low(s1, a, b);
    return split.unfusedLow(k) ? Q16::lowUnfused(s1, a, b) : Q16::lowFused(s1, a, b);
  }
  int16_t high(P j, int16_t d2) const { return split.high(j) ? Q15::high(d2) : Q16::high(d2); }
};

struct InverseForms16 {
  InverseSplit16 split;
  int16_t s1(P k, int16_t l, int16_t a, int16_t b) const { return split.s1(k) ? Q15::s1(l, a, b) : Q16::s1(l, a, b); }
  int16_t d1(P k, int16_t h, int16_t a, int16_t b) const {
    if (!split.d1(k)) return Q16::d1(h, a, b);
    return split.d1Wraps(k) ? Q15::d1<Q15::subWrapping>(h, a, b) : Q15::d1(h, a, b);
  }
  int16_t even(P k, int16_t s1, int16_t a, int16_t b) const {
    return split.even(k) ? Q15::even(s1, a, b) : Q16::even(s1, a, b);
  }
  int16_t odd(P k, int16_t d1, int16_t a, int16_t b) const {
    return split.odd(k) ? Q15::odd(d1, a, b) : Q16::odd(d1, a, b);
  }
};

// The direct taps of a one-sample band: the weighted sum rounded once and
// clamped, in 64 bits.
inline int16_t tapsQ16(const DirectTaps& taps, const ForwardTapInputs<int16_t>& in) {
  int64_t sum = int64_t{taps.centreQ16} * in.centre;
  for (int i = 0; i < taps.pairs; ++i) sum += int64_t{taps.pairQ16[i]} * (int64_t{in.pairA[i]} + in.pairB[i]);
  return static_cast<int16_t>(sat16(r16(sum)));
}
inline void forwardRowPlain(const int16_t* x, int16_t* low, int16_t* high, P n, int phase) {
  if (n == 1) {
    // Both tap sums in 64 bits, so that large samples do not wrap (a row of
    // 32767 gives a high of 1, the sum of the weights being 2).
    put(low, 0, tapsQ16(kForwardLowTaps, forwardTapInputs(x, phase, kForwardLowTaps.pairs)));
    put(high, 0, tapsQ16(kForwardHighTaps, forwardTapInputs(x, 1 - phase, kForwardHighTaps.pairs)));
    return;
  }
  forwardRow97(x, low, high, n, phase, ForwardForms16{{n, phase}});
}

inline void inverseRowPlain(const int16_t* low, const int16_t* high, int16_t* x, P n, int phase) {
  if (n == 1) {
    const int16_t* L = low - phase;
    put(x, phase, tapsQ16(kInverseEvenTaps, evenTapInputs(L, high, phase)));
    put(x, 1 - phase, tapsQ16(kInverseOddTaps, oddTapInputs(L, high, 0)));
    return;
  }
  inverseRow97(low, high, x, n, phase, InverseForms16{InverseSplit16(n, phase, high)});
}

// ---- The fast rows: Q16 head and tail around a Q15 middle in vectors ----

// Q15 steps for single samples and vectors (line_lanes.h).
template <class L>
HWY_INLINE auto q15(L lanes, int32_t c) {
  return lanes.set(static_cast<int16_t>(c));
}
template <class L, class V>
HWY_INLINE V q15Alpha(L lanes, V x, V a, V b) {
  const V pair = satAdd(a, b);
  return satAdd(x, m15(satAdd(pair, pair), q15(lanes, Q15::kHalfAlpha)));
}

// Forward middle, pass by pass through the output rows (d1 in the high band,
// s1 in the low band, as the head left them), in phase-0 numbering from
// xs = x - o.  Every addition saturates, so the order is free.
inline void forwardMiddle(const int16_t* x, int16_t* low, int16_t* high, P n, int o) {
  const int16_t* xs = x - o;
  const auto over = [](P from, P to, auto&& f) {
    if (to > from) eachColumn<int16_t>(static_cast<size_t>(from), static_cast<size_t>(to), f);
  };
  over(2, n, [&](auto L, size_t j) {
    L.store(high, j, q15Alpha(L, L.loadOdd(xs, j), L.loadEven(xs, j), L.loadEven(xs, j + 1)));
  });
  over(2 - o, n - o, [&](auto L, size_t j) {
    const auto pair = satAdd(L.load(high, j + o - 1), L.load(high, j + o));
    L.store(low, j, satAdd(L.loadEven(xs, j + o), m15(pair, q15(L, Q15::kBeta))));
  });
  over(1, n - 1, [&](auto L, size_t j) {
    const auto pair = satAdd(L.load(low, j - o), L.load(low, j + 1 - o));
    L.store(high, j, satAdd(L.load(high, j), m15(pair, q15(L, Q15::kGamma))));
  });
  over(1 - o, n - 1 - o, [&](auto L, size_t j) {
    const auto pair = satAdd(L.load(high, j + o - 1), L.load(high, j + o));
    L.store(low, j, satAdd(sra<1>(m15(pair, q15(L, Q15::kDeltaOverK))), m15(L.load(low, j), q15(L, Q15::kInvK))));
  });
  over(0, n - 2, [&](auto L, size_t j) {
    const auto d2 = L.load(high, j);
    L.store(high, j, m15(satAdd(d2, d2), q15(L, Q15::kHalfK)));
  });
}

// Inverse middle: m steps through two scratch lines per chunk, as the float
// rows do, with (L, H, X) = (low, high + o, x + o): step j makes s1 from
// L[j+2], H[j+1], H[j+2], d1 from H[j+1], the even output X[2j+2] and the odd
// X[2j+1]; X[0..2] hold the final even, the next d1 and the next s1 on entry.
// The d1 difference wraps in the vector blocks of each chunk.
inline void inverseMiddle(const int16_t* L, const int16_t* H, int16_t* X, P n) {
  const std::ptrdiff_t firstAligned = InverseSplit16(n, 0, H).firstAligned;
  constexpr P kSteps = kInverseChunk16 - 2;
  alignas(64) int16_t S[kSteps + 1 + 32], D[kSteps + 1 + 32];
  for (P u = 0, remaining = n; remaining >= 3;) {
    const P chunk = remaining > kInverseChunk16 ? kInverseChunk16 : remaining, m = chunk - 2;
    const int16_t evenBefore = at(X, 2 * u);
    S[0] = at(X, 2 * u + 2);
    D[0] = at(X, 2 * u + 1);
    const size_t w = static_cast<size_t>(m);
    eachColumn<int16_t>(0, w, [&](auto V, size_t i) {
      const auto l = V.load(L, u + 2 + i);
      const auto pair = satAdd(V.load(H, u + 1 + i), V.load(H, u + 2 + i));
      V.store(S + 1, i, sub(m15(satAdd(l, l), q15(V, Q15::kHalfK)), m15(pair, q15(V, Q15::kInvDeltaOverK))));
    });
    const auto d1 = [&](auto V, size_t i, auto subtract) {
      const auto first = m15(V.load(H, u + 1 + i), q15(V, Q15::kInvK));
      const auto second = m15(satAdd(V.load(S + 1, i), V.load(S, i)), q15(V, Q15::kGamma));
      V.store(D + 1, i, subtract(first, second));
    };
    const auto saturating = [&](auto V, size_t i) { d1(V, i, [](auto a, auto b) { return satSub(a, b); }); };
    const auto wrapping = [&](auto V, size_t i) { d1(V, i, [](auto a, auto b) { return sub(a, b); }); };
    size_t vFrom = w, vTo = w;
    if (firstAligned >= 0 && m - firstAligned >= 16) {
      vFrom = static_cast<size_t>(firstAligned);
      vTo = vFrom + (w - vFrom) / 16 * 16;
    }
    eachColumnPlain<int16_t>(0, vFrom, saturating);
    eachColumn<int16_t>(vFrom, vTo, wrapping);
    eachColumnPlain<int16_t>(vTo, w, saturating);
    eachColumn<int16_t>(0, w, [&](auto V, size_t i) {
      const auto pair = satAdd(V.load(D + 1, i), V.load(D, i));
      V.store(S, i, satAdd(V.load(S, i), m15(pair, q15(V, Q15::kInvBeta))));
    });
    D[0] = Q15::odd(D[0], evenBefore, S[0]);
    eachColumn<int16_t>(1, w, [&](auto V, size_t i) {
      const auto pair = satAdd(V.load(S, i), V.load(S, i - 1));
      V.store(D, i, satAdd(V.load(D, i), m15(satAdd(pair, pair), q15(V, Q15::kInvHalfAlpha))));
    });
    eachColumn<int16_t>(0, w + 1, [&](auto V, size_t i) { V.storePair(X + 2 * u + 1, i, V.load(D, i), V.load(S, i)); });
    if (remaining <= kInverseChunk16) break;
    u += kSteps;
    remaining -= kSteps;
  }
}

template <bool kPlain>
void forwardRow(const int16_t* x, int16_t* low, int16_t* high, P n, int phase) {
  if (kPlain || n == 1)
    forwardRowPlain(x, low, high, n, phase);
  else
    forwardRowParts<int16_t>(x, low, high, n, phase, forwardMiddle);
}
template <bool kPlain>
void inverseRow(const int16_t* low, const int16_t* high, int16_t* x, P n, int phase) {
  if (kPlain || n == 1)
    inverseRowPlain(low, high, x, n, phase);
  else
    inverseRowParts<int16_t>(low, high, x, n, phase, inverseMiddle);
}

template <bool kPlain>
void forwardRegion(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep, int16_t* pDstHigh, int dstHighStep,
                   RegionSize bandSize, int phase) {
  eachForwardRow(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase, forwardRow<kPlain>);
}
template <bool kPlain>
void inverseRegion(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh, int srcHighStep, RegionSize bandSize,
                   int16_t* pDst, int dstStep, int phase) {
  eachInverseRow(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase, inverseRow<kPlain>);
}

}  // namespace zyr::j2k::row97s16
