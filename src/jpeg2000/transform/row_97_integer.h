// The 9/7 lifting of one integer row (T.800 F.3.8.1 and F.4.8.1), value by
// value along the row, each value computed in the number form that a Forms
// policy names for it.  Both phases run in phase-0 numbering:
//
//   forward, S = x + phase: d1[j] = alpha(S[2j+1]; S[2j], S[2j+2]) for j in
//     [-2, n], s1[j] = beta(S[2j]; d1[j-1], d1[j]) for [-1, n],
//     d2[j] = gamma(d1[j]; s1[j], s1[j+1]) for [-1, n-1]; low[k] from s1[k],
//     d2[k-1], d2[k]; the high output of d2[j] goes to high[j + phase] for
//     j in [-phase, n-1-phase].
//   inverse, L = low - phase, X = x - phase: s1[k] from L[k], high[k-1],
//     high[k] for k in [-1, n+1]; d1[k] from high[k], s1[k], s1[k+1] for
//     [-1, n]; even[k] from s1[k], d1[k-1], d1[k] for [0, n] and odd[k] from
//     d1[k], even[k], even[k+1] for [0, n-1]; even[k] goes to X[2k] for k in
//     [phase, n-1+phase], odd[k] to X[2k+1].
//
// Every value is computed once from the stored values it needs, so the order
// of evaluation (along the row here, pass by pass elsewhere) changes nothing.
#pragma once

#include <cstddef>

#include "jpeg2000/transform/line_arithmetic.h"

namespace zyr::j2k {

template <class T, class Forms>
void forwardRow97(const T* x, T* low, T* high, std::ptrdiff_t n, int phase, const Forms& f) {
  const T* S = x + phase;
  T* H = high + phase;
  T d1Prev{}, s1Prev{}, d2Prev{};
  for (std::ptrdiff_t j = -2; j <= n; ++j) {
    const T d1 = f.alpha(j, at(S, 2 * j + 1), at(S, 2 * j), at(S, 2 * j + 2));
    if (j >= -1) {
      const T s1 = f.beta(j, at(S, 2 * j), d1Prev, d1);
      if (j >= 0) {
        const std::ptrdiff_t i = j - 1;
        const T d2 = f.gamma(i, d1Prev, s1Prev, s1);
        if (i >= 0) put(low, i, f.low(i, s1Prev, d2Prev, d2));
        if (i >= -phase && i <= n - 1 - phase) put(H, i, f.high(i, d2));
        d2Prev = d2;
      }
      s1Prev = s1;
    }
    d1Prev = d1;
  }
}

template <class T, class Forms>
void inverseRow97(const T* low, const T* high, T* x, std::ptrdiff_t n, int phase, const Forms& f) {
  const T* L = low - phase;
  T* X = x - phase;
  T s1Prev{}, d1Prev{}, evenPrev{};
  for (std::ptrdiff_t k = -1; k <= n + 1; ++k) {
    const T s1 = f.s1(k, at(L, k), at(high, k - 1), at(high, k));
    if (k >= 0) {
      const T d1 = f.d1(k - 1, at(high, k - 1), s1Prev, s1);
      if (k >= 1) {
        const T even = f.even(k - 1, s1Prev, d1Prev, d1);
        if (k - 1 >= phase && k - 1 <= n - 1 + phase) put(X, 2 * (k - 1), even);
        if (k >= 2) put(X, 2 * (k - 2) + 1, f.odd(k - 2, d1Prev, evenPrev, even));
        evenPrev = even;
      }
      d1Prev = d1;
    }
    s1Prev = s1;
  }
}

}  // namespace zyr::j2k
