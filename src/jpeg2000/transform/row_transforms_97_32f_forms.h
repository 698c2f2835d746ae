// Float 9/7 row transforms of caller-extended rows (float form: every
// operation rounded to single precision, no fused multiply-add).
//
// The head and tail of a row evaluate the edge values as the longer sums
// written below, in that association; the middle runs the lifting steps.
// Forward, the middle lows take the pre-divided shape (d2a + d2b) (delta/K) +
// s1 (1/K) when the middle has 22 to 70000 steps, else ((d2a + d2b) delta +
// s1) (1/K).  The forward middle runs pass by pass through the output rows
// (d1 in the high band, s1 in the low band); the inverse middle in chunks
// through two scratch lines.  Each value is computed by the same operations
// whichever path computes it, so vectors change no result.
//
// Written once over kPlain: false for the vector kernels of the exports, true
// for the plain forms that the tests hold them against.
#pragma once

#include "frame/implementations.h"
#include "jpeg2000/transform/line_lanes.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/row_taps.h"
#include "jpeg2000/transform/row_transforms_97_32f.h"

namespace zyr::j2k::row97f {

using P = std::ptrdiff_t;
constexpr float a = FloatForm::kAlpha, b = FloatForm::kBeta, c = FloatForm::kGamma, delta = FloatForm::kDelta;
constexpr float K = FloatForm::kK, iK = FloatForm::kInvK, dK = FloatForm::kDeltaOverK;

// Middles of 22 to 70000 steps take the pre-divided lows.
constexpr P kPreDividedMin = 22, kPreDividedMax = 70000;

template <bool kPlain, class F>
void overRange(P from, P to, F&& f) {
  if (to <= from) return;
  if constexpr (kPlain)
    eachColumnPlain<float>(static_cast<size_t>(from), static_cast<size_t>(to), f);
  else
    eachColumn<float>(static_cast<size_t>(from), static_cast<size_t>(to), f);
}

// The direct taps, products accumulated from the outermost pair inwards, the
// centre last.
inline float tapsFloat(const DirectTaps& taps, const ForwardTapInputs<float>& in) {
  float sum = (in.pairA[taps.pairs - 1] + in.pairB[taps.pairs - 1]) * taps.pair[taps.pairs - 1];
  for (int i = taps.pairs - 2; i >= 0; --i) sum = sum + (in.pairA[i] + in.pairB[i]) * taps.pair[i];
  return sum + in.centre * taps.centre;
}

template <bool kPlain>
void forwardRow(const float* x, float* low, float* high, P n, int o) {
  if (n == 1) {
    put(low, 0, tapsFloat(kForwardLowTaps, forwardTapInputs(x, o, kForwardLowTaps.pairs)));
    put(high, 0, tapsFloat(kForwardHighTaps, forwardTapInputs(x, 1 - o, kForwardHighTaps.pairs)));
    return;
  }
  const auto X = [&](P i) { return at(x, i); };
  // Head.
  if (o == 0) {
    const float d1m1 = (X(-2) + X(0)) * a + X(-1);
    const float d10 = (X(2) + X(0)) * a + X(1);
    const float d1m2 = (X(-4) + X(-2)) * a + X(-3);
    const float s10 = (d10 + d1m1) * b + X(0);
    const float s1m1 = (d1m2 + d1m1) * b + X(-2);
    const float g = (s1m1 + s10) * c;
    const float d11 = (X(2) + X(4)) * a + X(3);
    const float s11 = (d11 + d10) * b + X(2);
    const float d20 = (s11 + s10) * c + d10;
    put(low, 0, ((((d1m1 + d20) + g) * delta) + s10) * iK);
    put(high, 0, d20);
    put(high, 1, d11);
    put(low, 1, s11);
  } else {
    const float d10 = (X(-1) + X(1)) * a + X(0);
    const float d1m1 = (X(-3) + X(-1)) * a + X(-2);
    const float d11 = (X(1) + X(3)) * a + X(2);
    const float s1m1 = (d1m1 + d10) * b + X(-1);
    const float s10 = (d10 + d11) * b + X(1);
    const float d20 = (s1m1 + s10) * c + d10;
    put(high, 0, d20);
    put(high, 1, d11);
    put(low, 0, s10);
  }
  // Middle, pass by pass: d1 into the high band, s1 into the low band, d2 over
  // d1, the final lows over s1, then the highs scaled.
  if (n >= 3) {
    const float* xs = x - o;  // xs[2j] the even neighbours of d1[j], xs[2j + 1] its sample
    const bool preDivided = n - 2 >= kPreDividedMin && n - 2 <= kPreDividedMax;
    overRange<kPlain>(2, n, [&](auto L, size_t j) {
      L.store(high, j, add(mul(add(L.loadEven(xs, j), L.loadEven(xs, j + 1)), L.set(a)), L.loadOdd(xs, j)));
    });
    overRange<kPlain>(2 - o, n - o, [&](auto L, size_t j) {
      L.store(low, j, add(mul(add(L.load(high, j + o), L.load(high, j + o - 1)), L.set(b)), L.loadEven(xs, j + o)));
    });
    overRange<kPlain>(1, n - 1, [&](auto L, size_t j) {
      L.store(high, j, add(mul(add(L.load(low, j + 1 - o), L.load(low, j - o)), L.set(c)), L.load(high, j)));
    });
    overRange<kPlain>(1 - o, n - 1 - o, [&](auto L, size_t j) {
      const auto pair = add(L.load(high, j - 1 + o), L.load(high, j + o));
      const auto s1 = L.load(low, j);
      L.store(low, j,
              preDivided ? add(mul(pair, L.set(dK)), mul(s1, L.set(iK))) : mul(add(mul(pair, L.set(delta)), s1), L.set(iK)));
    });
    overRange<kPlain>(0, n - 2, [&](auto L, size_t j) { L.store(high, j, mul(L.load(high, j), L.set(K))); });
  }
  // Tail, from s1, d1 and d2 left in the bands.
  if (o == 0) {
    const float s1 = at(low, n - 1), d1 = at(high, n - 1), d2Before = at(high, n - 2);
    const float d2 = ((s1 + X(2 * n)) + ((X(2 * n + 1) + d1) + (X(2 * n) + X(2 * n + 2)) * a) * b) * c + d1;
    put(low, n - 1, ((d2Before + d2) * delta + s1) * iK);
    put(high, n - 2, d2Before * K);
    put(high, n - 1, d2 * K);
  } else {
    const float d1 = at(high, n - 1), s1Before = at(low, n - 2), d2Before = at(high, n - 2);
    const float d1n = (X(2 * n - 1) + X(2 * n + 1)) * a + X(2 * n);
    const float d1n1 = (X(2 * n + 3) + X(2 * n + 1)) * a + X(2 * n + 2);
    const float s1 = (d1 + d1n) * b + X(2 * n - 1);
    const float d2 = (s1Before + s1) * c + d1;
    put(low, n - 2, ((d2Before + d2) * delta + s1Before) * iK);
    put(high, n - 2, d2Before * K);
    const float g = (((d1n + d1n1) * b + s1) + X(2 * n + 1)) * c;
    put(low, n - 1, (((d2 + d1n) + g) * delta + s1) * iK);
    put(high, n - 1, d2 * K);
  }
}

// The inverse middle: m steps from band offset t of (L, H, X) in phase-0
// numbering; X[2t] holds the final even sample, X[2t+1] the next d1 and
// X[2t+2] the next s1, as the steps leave them again at X[2t+2m+1], X[2t+2m+2].
inline void inverseMiddlePlain(const float* L, const float* H, float* X, P t, P m) {
  float even = at(X, 2 * t), d1Prev = at(X, 2 * t + 1), s1Prev = at(X, 2 * t + 2);
  for (P j = t; j < t + m; ++j) {
    const float s1 = at(L, j + 2) * K - (at(H, j + 1) + at(H, j + 2)) * dK;
    const float d1 = at(H, j + 1) * iK - (s1 + s1Prev) * c;
    const float e = s1Prev - (d1 + d1Prev) * b;
    put(X, 2 * j + 1, d1Prev - (e + even) * a);
    put(X, 2 * j + 2, e);
    even = e, d1Prev = d1, s1Prev = s1;
  }
  put(X, 2 * (t + m) + 1, d1Prev);
  put(X, 2 * (t + m) + 2, s1Prev);
}

// The same in chunks through two scratch lines: S[0] and D[0] the carried s1
// and d1, S[i + 1] and D[i + 1] those of step i; then S[i] becomes the even
// output of step i and D[i] the odd one, and the lines are interleaved back.
constexpr P kChunkSteps = 512;

inline void inverseMiddleVector(const float* L, const float* H, float* X, P t, P m) {
  alignas(64) float S[kChunkSteps + 1 + 16], D[kChunkSteps + 1 + 16];
  for (P done = 0; done < m; done += kChunkSteps) {
    const P u = t + done, w = std::min(kChunkSteps, m - done);
    const float evenBefore = at(X, 2 * u);
    S[0] = at(X, 2 * u + 2);
    D[0] = at(X, 2 * u + 1);
    const auto steps = [&](auto&& f) { eachColumn<float>(0, static_cast<size_t>(w), f); };
    steps([&](auto V, size_t i) {
      V.store(S + 1, i, sub(mul(V.load(L, u + 2 + i), V.set(K)), mul(add(V.load(H, u + 1 + i), V.load(H, u + 2 + i)), V.set(dK))));
    });
    steps([&](auto V, size_t i) {
      V.store(D + 1, i, sub(mul(V.load(H, u + 1 + i), V.set(iK)), mul(add(V.load(S + 1, i), V.load(S, i)), V.set(c))));
    });
    steps([&](auto V, size_t i) {
      V.store(S, i, sub(V.load(S, i), mul(add(V.load(D + 1, i), V.load(D, i)), V.set(b))));
    });
    D[0] = D[0] - (S[0] + evenBefore) * a;
    eachColumn<float>(1, static_cast<size_t>(w), [&](auto V, size_t i) {
      V.store(D, i, sub(V.load(D, i), mul(add(V.load(S, i), V.load(S, i - 1)), V.set(a))));
    });
    eachColumn<float>(0, static_cast<size_t>(w) + 1, [&](auto V, size_t i) { V.storePair(X + 2 * u + 1, i, V.load(D, i), V.load(S, i)); });
  }
}

template <bool kPlain>
void inverseRow(const float* low, const float* high, float* x, P n, int o) {
  if (n == 1) {
    const float* L = low - o;
    // Even output: ((low pair) w + low w) + far high pair w) + near high pair w.
    const auto ev = evenTapInputs(L, high, o);
    const DirectTaps& et = kInverseEvenTaps;
    put(x, o, (((ev.pairA[0] + ev.pairB[0]) * et.pair[0] + ev.centre * et.centre) + (ev.pairA[2] + ev.pairB[2]) * et.pair[2]) +
                  (ev.pairA[1] + ev.pairB[1]) * et.pair[1]);
    // Odd output: far lows, near lows, far highs, near highs, centre.
    const auto od = oddTapInputs(L, high, 0);
    const DirectTaps& ot = kInverseOddTaps;
    put(x, 1 - o, ((((od.pairA[1] + od.pairB[1]) * ot.pair[1] + (od.pairA[0] + od.pairB[0]) * ot.pair[0]) +
                    (od.pairA[3] + od.pairB[3]) * ot.pair[3]) +
                   (od.pairA[2] + od.pairB[2]) * ot.pair[2]) +
                      od.centre * ot.centre);
    return;
  }
  const auto Lo = [&](P k) { return at(low, k); };
  const auto Hi = [&](P k) { return at(high, k); };
  if (o == 0) {
    const auto s1 = [&](P k) { return Lo(k) * K - (Hi(k - 1) + Hi(k)) * dK; };
    const float s10 = s1(0), s1m1 = s1(-1);
    const float g = (s1m1 + s10) * c;
    const float s11 = s1(1);
    const float d1m1 = Hi(-1) * iK - g;
    const float d10 = Hi(0) * iK - (s11 + s10) * c;
    put(x, 0, s10 - (d10 + d1m1) * b);
    put(x, 1, d10);
    put(x, 2, s11);
    if (kPlain) inverseMiddlePlain(low, high, x, 0, n - 2);
    else inverseMiddleVector(low, high, x, 0, n - 2);
    const float s1Before = at(x, 2 * n - 2), d1Before = at(x, 2 * n - 3), xBefore = at(x, 2 * n - 4);
    const float s1n = Lo(n) * K - (Hi(n) + Hi(n - 1)) * dK;
    const float d1 = Hi(n - 1) * iK - (s1Before + s1n) * c;
    const float e = s1Before - (d1Before + d1) * b;
    put(x, 2 * n - 2, e);
    put(x, 2 * n - 3, d1Before - (xBefore + e) * a);
    const float G = ((s1n + Lo(n + 1) * K) - (Hi(n) + Hi(n + 1)) * dK) * c;
    put(x, 2 * n - 1, d1 - ((e + s1n) - ((Hi(n) * iK + d1) - G) * b) * a);
    return;
  }
  const auto s1 = [&](P k) { return Lo(k) * K - (Hi(k) + Hi(k + 1)) * dK; };
  const float s1m1 = s1(-1);
  const float G0 = ((Lo(-2) * K - (Hi(-2) + Hi(-1)) * dK) + s1m1) * c;
  const float s10 = s1(0);
  const float d10 = Hi(0) * iK - (s1m1 + s10) * c;
  const float B = ((Hi(-1) * iK - G0) + d10) * b;
  const float s11 = s1(1);
  const float d11 = Hi(1) * iK - (s11 + s10) * c;
  const float x1 = s10 - (d11 + d10) * b;
  put(x, 1, x1);
  put(x, 0, d10 - ((x1 + s1m1) - B) * a);
  put(x, 2, d11);
  put(x, 3, s11);
  if (kPlain) inverseMiddlePlain(low, high + 1, x + 1, 0, n - 2);
  else inverseMiddleVector(low, high + 1, x + 1, 0, n - 2);
  const float s1Before = at(x, 2 * n - 1), d1 = at(x, 2 * n - 2), xBefore = at(x, 2 * n - 3);
  const float Bn = ((Hi(n) * iK + d1) - ((Lo(n) * K + s1Before) - (Hi(n) + Hi(n + 1)) * dK) * c) * b;
  const float e = s1Before - Bn;
  put(x, 2 * n - 1, e);
  put(x, 2 * n - 2, d1 - (xBefore + e) * a);
}

template <bool kPlain>
void forwardRegion(const float* pSrc, int srcStep, float* pDstLow, int dstLowStep, float* pDstHigh, int dstHighStep,
                   RegionSize bandSize, int phase) {
  eachForwardRow(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase, forwardRow<kPlain>);
}
template <bool kPlain>
void inverseRegion(const float* pSrcLow, int srcLowStep, const float* pSrcHigh, int srcHighStep, RegionSize bandSize,
                   float* pDst, int dstStep, int phase) {
  eachInverseRow(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase, inverseRow<kPlain>);
}

}  // namespace zyr::j2k::row97f
