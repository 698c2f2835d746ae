// The head and tail of the 16-bit and 32-bit 9/7 rows, in the Q16 form of
// their sample type, around a middle that the caller supplies (Q15 vectors
// for 16 bits, exact double-precision vectors for 32 bits).  Every value is
// the one that row_97_integer.h computes at its index.
#pragma once

#include <cstddef>

#include "jpeg2000/transform/line_arithmetic.h"
#include "jpeg2000/transform/number_forms.h"

namespace zyr::j2k {

// Forward, n >= 2: phase-0 numbering from S = x + o, H = high + o
// (row_97_integer.h).  The head computes d1[-2 .. 1-o], s1[-1 .. 1-o],
// d2[-1 .. -o] and (phase 0) the fused low[0], and leaves d1[1-o], s1[1-o],
// d2[-o] in the rows; middle(x, low, high, n, o) (n >= 3) carries the lifting
// through the rows to d1 and s1 at n-1-o and d2 at n-2-o; the tail finishes.
template <class T, class Middle>
void forwardRowParts(const T* x, T* low, T* high, std::ptrdiff_t n, int o, Middle&& middle) {
  using P = std::ptrdiff_t;
  using Q16 = Q16Form<T>;
  const T* S = x + o;
  T* H = high + o;
  const auto Sx = [&](P i) { return at(S, i); };
  // Head: d1[-2 .. 1-o], s1[-1 .. 1-o], d2[-1 .. -o]; low[0] at phase 0.
  T d1[4], s1[3], d2[2];  // index + 2, + 1, + 1
  for (P j = -2; j <= 1 - o; ++j) d1[j + 2] = Q16::alpha(Sx(2 * j + 1), Sx(2 * j), Sx(2 * j + 2));
  for (P j = -1; j <= 1 - o; ++j) s1[j + 1] = Q16::beta(Sx(2 * j), d1[j + 1], d1[j + 2]);
  for (P j = -1; j <= -o; ++j) d2[j + 1] = Q16::gamma(d1[j + 2], s1[j + 1], s1[j + 2]);
  if (o == 0) put(low, 0, Q16::lowFused(s1[1], d2[0], d2[1]));
  put(H, 1 - o, d1[3 - o]);
  put(low, 1 - o, s1[2 - o]);
  put(H, -o, d2[1 - o]);
  if (n >= 3) middle(x, low, high, n, o);
  // Tail from d1[t], s1[t] and d2[t-1] left in the rows, t = n-1-o:
  // d1 and s1 up to n, d2 up to n-1, the lows from t, the highs t-1 and t.
  const P t = n - 1 - o;
  T d1t[3], s1t[3], d2t[3];  // index - t, - t, - t + 1
  d1t[0] = at(H, t);
  s1t[0] = at(low, t);
  d2t[0] = at(H, t - 1);
  for (P j = t + 1; j <= n; ++j) d1t[j - t] = Q16::alpha(Sx(2 * j + 1), Sx(2 * j), Sx(2 * j + 2));
  for (P j = t + 1; j <= n; ++j) s1t[j - t] = Q16::beta(Sx(2 * j), d1t[j - t - 1], d1t[j - t]);
  for (P j = t; j <= n - 1; ++j) d2t[j - t + 1] = Q16::gamma(d1t[j - t], s1t[j - t], s1t[j - t + 1]);
  for (P k = t; k <= n - 1; ++k) put(low, k, Q16::lowUnfused(s1t[k - t], d2t[k - t], d2t[k - t + 1]));
  for (P j = t - 1; j <= t; ++j) put(H, j, Q16::high(d2t[j - t + 1]));
}


// Inverse, n >= 2: phase-0 numbering from L = low - o, X = x - o
// (row_97_integer.h).  The head computes s1[-1 .. 1+o], d1[-1 .. o], the
// evens to o and the odds below o, and leaves even[o], d1[o], s1[1+o] at
// X[2o .. 2o+2]; middle(low, high + o, x + o, n) (n >= 3) carries them to
// n-2+o; the tail finishes.
template <class T, class Middle>
void inverseRowParts(const T* low, const T* high, T* x, std::ptrdiff_t n, int o, Middle&& middle) {
  using P = std::ptrdiff_t;
  using Q16 = Q16Form<T>;
  const T* L = low - o;
  T* X = x - o;
  const auto Lx = [&](P k) { return at(L, k); };
  const auto Hx = [&](P k) { return at(high, k); };
  // Head: s1[-1 .. 1+o], d1[-1 .. o], even[0 .. o], odd[0 .. o-1].
  T s1[4], d1[3], even[2];  // index + 1, + 1, + 0
  for (P k = -1; k <= 1 + o; ++k) s1[k + 1] = Q16::s1(Lx(k), Hx(k - 1), Hx(k));
  for (P k = -1; k <= o; ++k) d1[k + 1] = Q16::d1(Hx(k), s1[k + 1], s1[k + 2]);
  for (P k = 0; k <= o; ++k) even[k] = Q16::even(s1[k + 1], d1[k], d1[k + 1]);
  if (o == 1) put(X, 1, Q16::odd(d1[1], even[0], even[1]));
  put(X, 2 * o, even[o]);
  put(X, 2 * o + 1, d1[o + 1]);
  put(X, 2 * o + 2, s1[o + 2]);
  if (n >= 3) middle(low, high + o, x + o, n);
  // Tail from the last middle even e = n-2+o, d1[e] and s1[e+1] in the row:
  // s1 up to n+1, d1 and the evens up to n, the odds from e.
  const P e = n - 2 + o;
  T s1t[3], d1t[3], evt[3];  // index - e - 1, - e, - e
  evt[0] = at(X, 2 * e);
  d1t[0] = at(X, 2 * e + 1);
  s1t[0] = at(X, 2 * e + 2);
  for (P k = e + 2; k <= n + 1; ++k) s1t[k - e - 1] = Q16::s1(Lx(k), Hx(k - 1), Hx(k));
  for (P k = e + 1; k <= n; ++k) d1t[k - e] = Q16::d1(Hx(k), s1t[k - e - 1], s1t[k - e]);
  for (P k = e + 1; k <= n; ++k) evt[k - e] = Q16::even(s1t[k - e - 1], d1t[k - e - 1], d1t[k - e]);
  for (P k = e + 1; k <= n - 1 + o; ++k) put(X, 2 * k, evt[k - e]);
  for (P k = e; k <= n - 1; ++k) put(X, 2 * k + 1, Q16::odd(d1t[k - e], evt[k - e], evt[k - e + 1]));
}


}  // namespace zyr::j2k
