// Runs code with a given OpenMP thread count, then restores the previous one.
#pragma once

#include <omp.h>

namespace zyr::test {

template <class Fn>
void withThreads(int threads, Fn&& fn) {
  const int previous = omp_get_max_threads();
  omp_set_num_threads(threads);
  fn();
  omp_set_num_threads(previous);
}

// The thread counts every threaded function is compared at.
inline constexpr int kThreadCounts[] = {1, 2, 7};

}  // namespace zyr::test
