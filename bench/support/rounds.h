// Benchmarks registered in alternating rounds: each program registers its
// cases, ours beside the peer's, once per round, and the bench main keeps each
// side's best round, so a burst of load on the shared machine falls on both
// sides or on neither.
#pragma once

#include <benchmark/benchmark.h>

namespace zyr::bench {

inline constexpr int kRounds = 5;

// Registers one case of a round, timed in milliseconds.
template <class Fn>
void addToRound(const char* name, Fn fn) {
  benchmark::RegisterBenchmark(name, fn)->Unit(benchmark::kMillisecond);
}

}  // namespace zyr::bench
