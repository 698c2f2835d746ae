// The 1-D transforms of the single-precision DCTs, written once over a float
// or a vector of four floats so that the vector kernels and the plain forms
// run the same IEEE operations in the same order.
#pragma once

#include "common/simd.h"
#include "jpeg/dct/dct_constants.h"

namespace zyr::jpeg::dct {

inline float splat(float, float c) { return c; }
HWY_INLINE hn::Vec128<float> splat(hn::Vec128<float>, float c) { return hn::Set(hn::Full128<float>(), c); }

// The forward 1-D transform F: x[0..7] by position in, by frequency out.
template <class T>
HWY_INLINE void forward1d(T* x) {
  const T c1 = splat(x[0], kF1), c2 = splat(x[0], kF2), c3 = splat(x[0], kF3), c4 = splat(x[0], kF4);
  const T t0 = x[0] + x[7], t7 = x[0] - x[7], t1 = x[1] + x[6], t6 = x[1] - x[6];
  const T t2 = x[2] + x[5], t5 = x[2] - x[5], t3 = x[3] + x[4], t4 = x[3] - x[4];
  const T t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;
  x[0] = t10 + t11;
  x[4] = t10 - t11;
  const T z = (t12 + t13) * c1;
  x[2] = t13 + z;
  x[6] = t13 - z;
  const T a = t4 + t5, b = t5 + t6, c = t6 + t7;
  const T p = a * c2 + c, q = a - c * c2;
  const T m = b * c3, n = t7 * c4;
  const T s1 = n + m, s2 = n - m;
  x[1] = p + s1;
  x[7] = s1 - p;
  x[5] = q + s2;
  x[3] = s2 - q;
}

// The inverse 1-D transform G: x[0..7] by frequency in, by position out.  In
// the row pass w holds the pre-scale factors W(v, 0..7) of the rows in the
// lanes; the column pass passes none.
template <class T>
HWY_INLINE void inverse1d(T* x, const T* w) {
  const T c2 = splat(x[0], kF2), c3 = splat(x[0], kF3), k5 = splat(x[0], kK5),
          k6 = splat(x[0], kK6);
  T X[kRows];
  for (int k = 0; k < kRows; ++k) X[k] = x[k];
  if (w) {
    X[1] = X[1] * w[1];
    X[3] = X[3] * w[3];
    X[5] = X[5] * w[5];
    X[7] = X[7] * w[7];
  }
  const T a = X[3] - X[5], b = X[5] + X[3], c = X[7] + X[1], d = X[1] - X[7];
  const T e = b + c, g = c - b;
  const T h = a * c2 + d, d2 = d * c2, e2 = e * k5, g2 = g * c3;
  const T d3 = d2 - a, h2 = h - e2, g3 = g2 - h2;
  if (w) {
    X[6] = X[6] * w[6];
    X[2] = X[2] * w[2];
  }
  T p = X[0] + X[4];
  if (w) p = p * w[0];
  const T s = X[6] + X[2], r = (X[2] - X[6]) * k6;
  const T s2 = s + p, p2 = p - s, r2 = r - s;
  x[0] = e2 + s2;
  x[7] = s2 - e2;
  T m = X[0] - X[4];
  if (w) m = m * w[0];
  const T d4 = d3 - g3;
  x[3] = d4 + p2;
  x[4] = p2 - d4;
  const T r3 = r2 + m, m2 = m - r2;
  x[1] = h2 + r3;
  x[6] = r3 - h2;
  x[2] = g3 + m2;
  x[5] = m2 - g3;
}

}  // namespace zyr::jpeg::dct
