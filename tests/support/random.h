// Seeded random inputs.  The seed is printed once per test program; set
// ZYR_TEST_SEED to replay a failure.
#pragma once

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <vector>

namespace zyr::test {

// Draws repeatable pseudo-random test inputs from one process-wide seed, fixed on first use, which
// each generator mixes with its own salt. Every draw advances that generator's single engine, so a
// value depends on the draws before it.
inline uint64_t testSeed() {
  static const uint64_t seed = [] {
    const char* env = std::getenv("ZYR_TEST_SEED");
    const uint64_t s = env ? std::strtoull(env, nullptr, 0) : 0x5eed2026u;
    std::printf("random seed: ZYR_TEST_SEED=%llu\n", static_cast<unsigned long long>(s));
    return s;
  }();
  return seed;
}

class Rng {
 public:
  // The odd multiplier gives different salts different engine seeds modulo 2^64; salt 0 keeps the
  // test seed itself.
  explicit Rng(uint64_t salt = 0) : engine_(testSeed() ^ (salt * 0x9E3779B97F4A7C15ull)) {}
  // Uniform in [lo, hi].
  int64_t uniform(int64_t lo, int64_t hi) { return std::uniform_int_distribution<int64_t>(lo, hi)(engine_); }
  double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(engine_); }
  template <class T>
  std::vector<T> values(std::size_t n, int64_t lo, int64_t hi) {
    std::vector<T> v(n);
    // Drawn as int64_t because the standard distribution does not take 8-bit types.
    for (auto& x : v) x = static_cast<T>(uniform(lo, hi));
    return v;
  }
  template <class T>
  void fill(T* p, std::size_t n, int64_t lo, int64_t hi) {
    for (std::size_t i = 0; i < n; ++i) p[i] = static_cast<T>(uniform(lo, hi));
  }
  std::mt19937_64& engine() { return engine_; }

 private:
  std::mt19937_64 engine_;
};

}  // namespace zyr::test
