// Level shift over a photograph-sized region against memcpy of the 16-bit
// side, the bandwidth bound.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <cstring>
#include <vector>

#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace {

constexpr RegionSize kPhotoSize = {2268, 1512};

// Both directions share these buffers: Add128 reads values and writes samples, Sub128 does the
// reverse, so whichever runs later works on the other's output.
struct Planes {
  std::vector<int16_t> values;
  std::vector<uint8_t> samples;
  std::vector<uint8_t> copy;
  Planes() {
    const size_t n = static_cast<size_t>(kPhotoSize.width) * kPhotoSize.height;
    values.resize(n);
    samples.resize(n);
    // In bytes, two per 16-bit value: 2268 * 1512 * 2 = 6858432.
    copy.resize(2 * n);
    zyr::test::Rng rng(3);
    // Adding 128 to values near either end gives about -72 or 328, beyond what 8 bits hold.
    rng.fill(values.data(), n, -200, 200);
    rng.fill(samples.data(), n, 0, 255);
  }
};

// Built on the first call, which each case makes before its timed loop.
Planes& planes() {
  static Planes p;
  return p;
}

void Add128(benchmark::State& state) {
  omp_set_num_threads(1);
  Planes& p = planes();
  for (auto _ : state) {
    // Steps are in bytes: 4536 for the 16-bit rows, 2268 for the 8-bit ones.
    zyriAdd128_JPEG_16s8u_C1R(p.values.data(), kPhotoSize.width * 2, p.samples.data(), kPhotoSize.width, kPhotoSize);
    benchmark::ClobberMemory();
  }
}

void Sub128(benchmark::State& state) {
  omp_set_num_threads(1);
  Planes& p = planes();
  for (auto _ : state) {
    zyriSub128_JPEG_8u16s_C1R(p.samples.data(), kPhotoSize.width, p.values.data(), kPhotoSize.width * 2, kPhotoSize);
    benchmark::ClobberMemory();
  }
}

void CopyBound(benchmark::State& state) {
  Planes& p = planes();
  for (auto _ : state) {
    std::memcpy(p.copy.data(), p.values.data(), p.copy.size());
    benchmark::ClobberMemory();
  }
}

}  // namespace

BENCHMARK(Add128)->Name("LevelShift/Add128/ours");
// Registered once per direction because the ratio table pairs names by the text before the last
// slash.
BENCHMARK(CopyBound)->Name("LevelShift/Add128/peer:memcpy");
BENCHMARK(Sub128)->Name("LevelShift/Sub128/ours");
BENCHMARK(CopyBound)->Name("LevelShift/Sub128/peer:memcpy");
