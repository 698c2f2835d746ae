// Rows over threads: the frame of every whole-image function.
//
// When width times height (a wrapping 32-bit product) is at most 8192, the
// calling thread does all rows in order.  Above that the thread count is
// asked of the platform on every call, and one OpenMP parallel loop with a
// static schedule gives each thread one contiguous run of rows, each row done
// whole by one thread.  When the runtime declines to fork, the calling thread runs
// the same loop alone.  Results never depend on the thread count.
#pragma once

#include <cstdint>

#include "zyrcore.h"

namespace zyr {

inline constexpr int32_t kSerialPixelLimit = 8192;

// width * height as the contract forms it: a 32-bit product that wraps.
constexpr int32_t wrappedArea(int32_t width, int32_t height) {
  return static_cast<int32_t>(static_cast<uint32_t>(width) * static_cast<uint32_t>(height));
}

// Calls rowWork(y) for every y in [0, rows).  `area` decides whether to fork.
// A small area runs its rows outside any parallel construct: entering one,
// even one whose if clause declines, costs the runtime a microsecond or so,
// which is more than the work of a few short rows.
template <class RowWork>
void forEachRow(int32_t area, int32_t rows, RowWork&& rowWork) {
  if (area <= kSerialPixelLimit) {
    for (int32_t y = 0; y < rows; ++y) rowWork(y);
    return;
  }
  const int threads = ownGetNumThreads();
#pragma omp parallel for schedule(static) num_threads(threads)
  for (int32_t y = 0; y < rows; ++y) rowWork(y);
}

}  // namespace zyr
