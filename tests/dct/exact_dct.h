// The DCTs of T.81 A.3.3 in double precision, the references that the
// fixed-point and float transforms are held against.
#pragma once

#include <array>
#include <cmath>

namespace zyr::test {

// cos((2x + 1) u pi / 16), the basis of both directions.
inline double dctBasis(int x, int u) { return std::cos((2 * x + 1) * u * M_PI / 16); }
inline double dctScale(int u) { return u ? 1 : M_SQRT1_2; }

// S(v, u) = 1/4 C(u) C(v) sum over y, x of s(y, x) cos(..x..u) cos(..y..v),
// natural order, v the row.
template <class Samples>
std::array<double, 64> exactForward(const Samples& s) {
  std::array<double, 64> out;
  for (int v = 0; v < 8; ++v)
    for (int u = 0; u < 8; ++u) {
      double sum = 0;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) sum += s[8 * y + x] * dctBasis(x, u) * dctBasis(y, v);
      out[8 * v + u] = 0.25 * dctScale(u) * dctScale(v) * sum;
    }
  return out;
}

// s(y, x) = 1/4 sum over v, u of C(u) C(v) S(v, u) cos(..x..u) cos(..y..v),
// without the level shift.
template <class Coefficients>
std::array<double, 64> exactInverse(const Coefficients& c) {
  std::array<double, 64> out;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      double sum = 0;
      for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u) sum += dctScale(u) * dctScale(v) * c[8 * v + u] * dctBasis(x, u) * dctBasis(y, v);
      out[8 * y + x] = sum / 4;
    }
  return out;
}

}  // namespace zyr::test
