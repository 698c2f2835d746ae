// The two 5/3 lifting steps of one row pair, for every column of a stripe,
// written once for single samples and vectors (line_lanes.h).  The column
// transforms and the column lifting steps share them.
#pragma once

#include <cstddef>

#include "jpeg2000/transform/line_lanes.h"
#include "jpeg2000/transform/wavelet_filters.h"

namespace zyr::j2k {

// Forward, in the sample type's wrapping arithmetic:
// d = xo - ((xe + xe2) >> 1) to hNew, then xe + ((hPrev + d + 2) >> 2) to low.
template <class L, class T>
HWY_INLINE void forwardPair53(L lanes, size_t c, const T* xe, const T* xo, const T* xe2, const T* hPrev, T* hNew,
                              T* low) {
  const auto e = lanes.load(xe, c);
  const auto d = sub(lanes.load(xo, c), sra<kB53PredictShift>(add(e, lanes.load(xe2, c))));
  const auto prev = lanes.load(hPrev, c);
  lanes.store(hNew, c, d);
  lanes.store(low, c,
              add(e, sra<kB53UpdateShift>(add(add(prev, d), lanes.set(static_cast<T>(kB53UpdateRounding))))));
}

// Inverse: e = low - ((hA + hB + 2) >> 2) to eDst, then hA + ((ePrev + e) >> 1)
// to oDst.
template <class L, class T>
HWY_INLINE void inversePair53(L lanes, size_t c, const T* low, const T* hA, const T* hB, const T* ePrev, T* eDst,
                              T* oDst) {
  const auto a = lanes.load(hA, c);
  const auto e = sub(lanes.load(low, c),
                     sra<kB53UpdateShift>(add(add(a, lanes.load(hB, c)), lanes.set(static_cast<T>(kB53UpdateRounding)))));
  const auto prev = lanes.load(ePrev, c);
  lanes.store(eDst, c, e);
  lanes.store(oDst, c, add(a, sra<kB53PredictShift>(add(prev, e))));
}

}  // namespace zyr::j2k
