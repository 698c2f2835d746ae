// Reversed division val / x of 16-bit elements: the vector body against its
// plain per-lane form (the estimated rule) and the head and tail against the
// exact rule, on random data, odd sizes and every destination offset,
// halfway quotients and small divisors included.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "buffers.h"
#include "common/array.h"
#include "common/reversed_division.h"
#include "registry.h"
#include "support/random.h"

namespace zyr::kernels {
namespace {

// Elements of 16 bytes of vector: the head runs up to the first 16-byte
// boundary of the destination, the body in whole vectors.
constexpr int kVectorBytes = 16;
constexpr int kLanes = kVectorBytes / 2;

void checkBodyAndEnds() {
  test::Rng rng(22);
  for (int trial = 0; trial < 300; ++trial) {
    const int len = static_cast<int>(rng.uniform(1, 300));
    const uint16_t v = static_cast<uint16_t>(rng.uniform(1, 65535));
    const int offset = static_cast<int>(rng.uniform(0, 15));
    std::vector<uint16_t> x(len);
    for (auto& e : x) e = static_cast<uint16_t>(rng.uniform(0, 3) == 0 ? rng.uniform(0, 16) : rng.uniform(0, 65535));
    GuardedInput<uint16_t> src(x, (offset * 7) % 16);
    PaddedBuffer dst(2 * static_cast<size_t>(len), offset);
    // A zero divisor gives a warning, not an error.
    ASSERT_GE(zyrsDivCRev_16u(src.data(), v, dst.as<uint16_t>(), len), zyrStatusOk);
    const std::vector<uint16_t> out = dst.values<uint16_t>();
    const int head = std::min<int>(len, ((offset & 1) - offset + kVectorBytes) % kVectorBytes / 2);
    const int body = (len - head) / kLanes * kLanes;
    for (int i = 0; i < len; ++i) {
      const bool vector = i >= head && i < head + body;
      ASSERT_EQ(out[i], vector ? scalar::divCRevEstimated(v, x[i]) : scalar::divCRevExact(v, x[i]))
          << "v " << v << " x " << x[i] << " i " << i << " offset " << offset;
    }
    ASSERT_TRUE(dst.padIntact()) << "len " << len << " offset " << offset;
  }
}

void benchDivision(BenchTable& table) {
  constexpr int kLen = 1024;  // below the length that takes two threads
  test::Rng rng(23);
  const auto x = rng.values<uint16_t>(kLen, 1, 65535);
  std::vector<uint16_t> out(kLen);
  table.row("1024 elements", [&] { zyrsDivCRev_16u(x.data(), 40000, out.data(), kLen); },
            [&] {
              for (int i = 0; i < kLen; ++i) out[i] = scalar::divCRevEstimated(40000, x[i]);
            });
}

const bool kEntered = enter({"DivCRev", "VectorBodyMatchesPlainForm", checkBodyAndEnds, benchDivision});

}  // namespace
}  // namespace zyr::kernels
