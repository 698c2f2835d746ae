// 32-bit 9/7 row transforms of caller-extended rows: the Q16 form throughout
// (products without loss, every result wrapped to 32 bits).  The lows are
// fused into one rounding except the last (phase 0) or the last two (phase 1),
// rounded twice.  A band of one sample takes the direct taps, each term
// rounded alone and the terms and pair sums added in 32 bits.
//
// The head and tail of a row are scalar (row_97_parts.h); the middle runs
// four lanes at a time in double precision, where every Q16 product and sum
// of the form is exact (see q16Terms), so it computes what the scalar form
// computes to the bit.
//
// Written once over kPlain: false for the vector kernels of the exports, true
// for the plain forms that the tests hold them against.
#pragma once

#include <algorithm>

#include "common/simd.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/number_forms.h"
#include "jpeg2000/transform/row_97_integer.h"
#include "jpeg2000/transform/row_97_parts.h"
#include "jpeg2000/transform/row_taps.h"
#include "jpeg2000/transform/row_transforms_97_32s.h"

namespace zyr::j2k::row97s32 {

using Q16 = Q16Form<int32_t>;
using P = std::ptrdiff_t;

struct Forms32 {
  std::ptrdiff_t firstUnfusedLow;
  int32_t alpha(std::ptrdiff_t, int32_t x, int32_t a, int32_t b) const { return Q16::alpha(x, a, b); }
  int32_t beta(std::ptrdiff_t, int32_t x, int32_t a, int32_t b) const { return Q16::beta(x, a, b); }
  int32_t gamma(std::ptrdiff_t, int32_t x, int32_t a, int32_t b) const { return Q16::gamma(x, a, b); }
  int32_t low(std::ptrdiff_t k, int32_t s1, int32_t a, int32_t b) const {
    return k < firstUnfusedLow ? Q16::lowFused(s1, a, b) : Q16::lowUnfused(s1, a, b);
  }
  int32_t high(std::ptrdiff_t, int32_t d2) const { return Q16::high(d2); }
  int32_t s1(std::ptrdiff_t, int32_t l, int32_t a, int32_t b) const { return Q16::s1(l, a, b); }
  int32_t d1(std::ptrdiff_t, int32_t h, int32_t a, int32_t b) const { return Q16::d1(h, a, b); }
  int32_t even(std::ptrdiff_t, int32_t s1, int32_t a, int32_t b) const { return Q16::even(s1, a, b); }
  int32_t odd(std::ptrdiff_t, int32_t d1, int32_t a, int32_t b) const { return Q16::odd(d1, a, b); }
};

// Sum of r16(w (a + b)) over the pairs plus r16(w centre), every pair sum
// and every addition wrapping in 32 bits.
inline int32_t tapsQ16(const DirectTaps& taps, const ForwardTapInputs<int32_t>& in) {
  int32_t sum = 0;
  for (int i = taps.pairs - 1; i >= 0; --i)
    sum = addWrapI32(sum, wrap32(r16(int64_t{taps.pairQ16[i]} * addWrapI32(in.pairA[i], in.pairB[i]))));
  return addWrapI32(sum, wrap32(r16(int64_t{taps.centreQ16} * in.centre)));
}


// ---- The middle in exact double-precision vectors ----

// r16(c1 (a + b) + c2 s) modulo 2^32, four lanes.  A pair sum of 32-bit
// values needs 33 bits, a Q16 constant at most 17 (|c| < 2^17), so each
// product and their sum stay below 2^51 and no operation rounds.  For that
// integer t, (t + 0.5) / 65536 has no half in its fraction; adding 1.5 * 2^52
// rounds it to the nearest integer, floor((t + 32768) / 65536), which lands in
// the low mantissa bits, and their low 32 bits are the result modulo 2^32.
constexpr double kRoundingMagic = 6755399441055744.0;  // 1.5 * 2^52
constexpr double kInvQ16 = 1.0 / 65536.0;

using I4 = simd::Block<int32_t>;
using F2 = simd::Block<double>;
using V4 = hn::Vec<I4>;
using V2d = hn::Vec<F2>;

HWY_INLINE V2d roundedQ16(V2d t) {
  const F2 df;
  return hn::Add(hn::Mul(hn::Add(t, hn::Set(df, 0.5)), hn::Set(df, kInvQ16)), hn::Set(df, kRoundingMagic));
}
HWY_INLINE V4 q16Terms(V4 a, V4 b, double c1, V4 s = hn::Zero(I4()), double c2 = 0.0) {
  const F2 df;
  const auto half = [&](V2d da, V2d db, V2d ds) {
    return roundedQ16(hn::Add(hn::Mul(hn::Add(da, db), hn::Set(df, c1)), hn::Mul(ds, hn::Set(df, c2))));
  };
  const hn::Half<I4> dh;
  const auto lower = [&](V4 v) { return hn::PromoteTo(df, hn::LowerHalf(dh, v)); };
  const auto upper = [&](V4 v) { return hn::PromoteTo(df, hn::UpperHalf(dh, v)); };
  const V2d lo = half(lower(a), lower(b), lower(s));
  const V2d hi = half(upper(a), upper(b), upper(s));
  // The low 32 bits of each rounded double, lo's two first.
  return hn::ConcatEven(I4(), hn::BitCast(I4(), hi), hn::BitCast(I4(), lo));
}

constexpr P kLanes = 4;
HWY_INLINE V4 load4(const int32_t* p, P i) { return hn::LoadU(I4(), advance(p, i)); }
HWY_INLINE void store4(int32_t* p, P i, V4 v) { hn::StoreU(v, I4(), advance(p, i)); }
// Lanes p[2i], p[2i+2], .. and p[2i+1], p[2i+3], ..: reads p[2i .. 2i+7].
HWY_INLINE V4 loadEven4(const int32_t* p, P i) { return hn::ConcatEven(I4(), load4(p, 2 * i + 4), load4(p, 2 * i)); }
HWY_INLINE V4 loadOdd4(const int32_t* p, P i) { return hn::ConcatOdd(I4(), load4(p, 2 * i + 4), load4(p, 2 * i)); }

// vector(i) for blocks of four in [from, to), scalar(i) for the rest.
template <class V, class S>
HWY_INLINE void overFour(P from, P to, V&& vector, S&& scalar) {
  P i = from;
  for (; i + kLanes <= to; i += kLanes) vector(i);
  for (; i < to; ++i) scalar(i);
}

// Forward middle pass by pass through the rows, as the 16-bit rows do.
inline void forwardMiddle(const int32_t* x, int32_t* low, int32_t* high, P n, int o) {
  const int32_t* xs = x - o;
  overFour(
      2, n,
      [&](P h) { store4(high, h, hn::Add(loadOdd4(xs, h), q16Terms(loadEven4(xs, h), loadEven4(xs, h + 1), Q16::kAlpha))); },
      [&](P h) { put(high, h, Q16::alpha(at(xs, 2 * h + 1), at(xs, 2 * h), at(xs, 2 * h + 2))); });
  overFour(
      2 - o, n - o,
      [&](P j) { store4(low, j, hn::Add(loadEven4(xs, j + o), q16Terms(load4(high, j + o - 1), load4(high, j + o), Q16::kBeta))); },
      [&](P j) { put(low, j, Q16::beta(at(xs, 2 * (j + o)), at(high, j + o - 1), at(high, j + o))); });
  overFour(
      1, n - 1,
      [&](P h) { store4(high, h, hn::Add(load4(high, h), q16Terms(load4(low, h - o), load4(low, h + 1 - o), Q16::kGamma))); },
      [&](P h) { put(high, h, Q16::gamma(at(high, h), at(low, h - o), at(low, h + 1 - o))); });
  overFour(
      1 - o, n - 1 - o,
      [&](P j) { store4(low, j, q16Terms(load4(high, j + o - 1), load4(high, j + o), Q16::kDeltaOverK, load4(low, j), Q16::kInvK)); },
      [&](P j) { put(low, j, Q16::lowFused(at(low, j), at(high, j + o - 1), at(high, j + o))); });
  overFour(
      0, n - 2, [&](P h) { store4(high, h, q16Terms(load4(high, h), hn::Zero(I4()), Q16::kK)); },
      [&](P h) { put(high, h, Q16::high(at(high, h))); });
}

// Inverse middle through two scratch lines per chunk (the chunk length
// changes no result here), as the 16-bit rows do: (L, H, X) = (low, high + o,
// x + o), step j making s1 from L[j+2], H[j+1], H[j+2], d1 from H[j+1], the
// even output X[2j+2] and the odd X[2j+1].
constexpr P kChunkSteps = 512;

inline void inverseMiddle(const int32_t* L, const int32_t* H, int32_t* X, P n) {
  alignas(64) int32_t S[kChunkSteps + 1 + kLanes], D[kChunkSteps + 1 + kLanes];
  const P steps = n - 2;
  for (P u = 0; u < steps; u += kChunkSteps) {
    const P w = std::min(kChunkSteps, steps - u);
    const int32_t evenBefore = at(X, 2 * u);
    S[0] = at(X, 2 * u + 2);
    D[0] = at(X, 2 * u + 1);
    int32_t* S1 = S + 1;
    int32_t* D1 = D + 1;
    overFour(
        0, w, [&](P i) { store4(S1, i, q16Terms(load4(H, u + 1 + i), load4(H, u + 2 + i), -Q16::kDeltaOverK, load4(L, u + 2 + i), Q16::kK)); },
        [&](P i) { put(S1, i, Q16::s1(at(L, u + 2 + i), at(H, u + 1 + i), at(H, u + 2 + i))); });
    overFour(
        0, w, [&](P i) { store4(D1, i, q16Terms(load4(S1, i), load4(S, i), -Q16::kGamma, load4(H, u + 1 + i), Q16::kInvK)); },
        [&](P i) { put(D1, i, Q16::d1(at(H, u + 1 + i), at(S, i), at(S1, i))); });
    overFour(
        0, w, [&](P i) { store4(S, i, hn::Sub(load4(S, i), q16Terms(load4(D1, i), load4(D, i), Q16::kBeta))); },
        [&](P i) { put(S, i, Q16::even(at(S, i), at(D, i), at(D1, i))); });
    D[0] = Q16::odd(D[0], evenBefore, S[0]);
    overFour(
        1, w, [&](P i) { store4(D, i, hn::Sub(load4(D, i), q16Terms(load4(S, i), load4(S, i - 1), Q16::kAlpha))); },
        [&](P i) { put(D, i, Q16::odd(at(D, i), at(S, i - 1), at(S, i))); });
    for (P i = 0; i <= w; ++i) put(X, 2 * u + 1 + 2 * i, D[i]), put(X, 2 * u + 2 + 2 * i, S[i]);
  }
}

template <bool kPlain>
void forwardRow(const int32_t* x, int32_t* low, int32_t* high, std::ptrdiff_t n, int phase) {
  if (n == 1) {
    put(low, 0, tapsQ16(kForwardLowTaps, forwardTapInputs(x, phase, kForwardLowTaps.pairs)));
    put(high, 0, tapsQ16(kForwardHighTaps, forwardTapInputs(x, 1 - phase, kForwardHighTaps.pairs)));
    return;
  }
  if (kPlain)
    forwardRow97(x, low, high, n, phase, Forms32{n - 1 - phase});
  else
    forwardRowParts<int32_t>(x, low, high, n, phase, forwardMiddle);
}

template <bool kPlain>
void inverseRow(const int32_t* low, const int32_t* high, int32_t* x, std::ptrdiff_t n, int phase) {
  if (n == 1) {
    // Phase-0 numbering from low - phase: phase 0 writes even 0 and odd 0,
    // phase 1 odd 0 (x[0]) and even 1 (x[1]).
    const int32_t* L = low - phase;
    put(x, phase, tapsQ16(kInverseEvenTaps, evenTapInputs(L, high, phase)));
    put(x, 1 - phase, tapsQ16(kInverseOddTaps, oddTapInputs(L, high, 0)));
    return;
  }
  if (kPlain)
    inverseRow97(low, high, x, n, phase, Forms32{0});
  else
    inverseRowParts<int32_t>(low, high, x, n, phase, inverseMiddle);
}

}  // namespace zyr::j2k::row97s32
