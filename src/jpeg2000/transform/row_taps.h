// The direct 9/7 taps of a band of one sample (wavelet_filters.h), centred on
// a line position: the centre sample and the pair sums around it, in the
// layouts the row and column transforms read them.
#pragma once

#include <cstddef>

#include "jpeg2000/transform/line_arithmetic.h"
#include "jpeg2000/transform/wavelet_filters.h"

namespace zyr::j2k {

// Forward: x[c] and the pairs x[c-i], x[c+i] for i = 1 .. taps.pairs.
template <class T>
struct ForwardTapInputs {
  T centre;
  T pairA[4], pairB[4];
};
template <class T>
ForwardTapInputs<T> forwardTapInputs(const T* x, std::ptrdiff_t c, int pairs) {
  ForwardTapInputs<T> in{at(x, c), {}, {}};
  for (int i = 0; i < pairs; ++i) in.pairA[i] = at(x, c - 1 - i), in.pairB[i] = at(x, c + 1 + i);
  return in;
}

// Inverse, in phase-0 numbering around band index k (L and H the bands):
// the even output x[2k] takes low[k] and the pairs low[k-1] + low[k+1],
// high[k-1] + high[k], high[k-2] + high[k+1]; the odd output x[2k+1] takes
// high[k] and low[k] + low[k+1], low[k-1] + low[k+2], high[k-1] + high[k+1],
// high[k-2] + high[k+2]  (the pair orders of kInverseEvenTaps and
// kInverseOddTaps).
template <class T>
ForwardTapInputs<T> evenTapInputs(const T* L, const T* H, std::ptrdiff_t k) {
  return {at(L, k), {at(L, k - 1), at(H, k - 1), at(H, k - 2), T{}}, {at(L, k + 1), at(H, k), at(H, k + 1), T{}}};
}
template <class T>
ForwardTapInputs<T> oddTapInputs(const T* L, const T* H, std::ptrdiff_t k) {
  return {at(H, k),
          {at(L, k), at(L, k - 1), at(H, k - 1), at(H, k - 2)},
          {at(L, k + 1), at(L, k + 2), at(H, k + 1), at(H, k + 2)}};
}

}  // namespace zyr::j2k
