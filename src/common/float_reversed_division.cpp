// Reversed division of a float constant by float elements, in groups of up to
// four lanes.  A group without a zero divisor uses the reciprocal estimate r
// of x: e = 1 - x*r, q0 = v*r, q1 = q0 + e*q0, result q0 + e*q1, each step
// rounded to single precision.  A group holding a zero divisor divides every
// lane exactly and gives the zero lanes their infinity or NaN.
#include <algorithm>
#include <bit>
#include <cmath>

#include "common/reciprocal.h"
#include "common/reversed_division.h"
#include "common/scalar.h"

namespace zyr {
namespace {

constexpr int kGroupLanes = 4;
constexpr uint32_t kQuietNaNBits = 0x7FC00000u;

// Lanes `count` of the group at element i; the missing lanes divide by 1.
int32_t divideGroup(const float* pSrc, float v, float* pDst, int i, int count) {
  float x[kGroupLanes] = {1.0f, 1.0f, 1.0f, 1.0f};
  for (int k = 0; k < count; ++k) x[k] = loadAt<float>(pSrc, i + k);
  const bool hasZero = std::any_of(x, x + kGroupLanes, [](float d) { return d == 0.0f; });
  int32_t zeros = 0;
  for (int k = 0; k < count; ++k) {
    float q;
    if (!hasZero) {
      const float r = reciprocalEstimate(x[k]);
      const float e = 1.0f - x[k] * r;
      const float q0 = v * r;
      const float q1 = q0 + e * q0;
      q = q0 + e * q1;
    } else if (x[k] == 0.0f || std::isnan(x[k])) {
      ++zeros;
      q = v > 0.0f ? INFINITY : v < 0.0f ? -INFINITY : std::bit_cast<float>(kQuietNaNBits);
      if (std::isnan(x[k])) q = std::bit_cast<float>(kQuietNaNBits);
    } else {
      q = v / x[k];
    }
    storeAt<float>(pDst, i + k, q);
  }
  return zeros;
}

}  // namespace

int32_t ownzyrsDivCRev_32f(const float* pSrc, const float* pVal, float* pDst, int len) {
  const float v = loadUnaligned<float>(pVal);
  int32_t zeros = 0;
  int i = 0;
  const auto group = [&](int count) {
    zeros += divideGroup(pSrc, v, pDst, i, count);
    i += count;
  };
  // With both arrays on 4-byte boundaries, one and then two elements bring the
  // destination to its 16-byte boundary.
  const uintptr_t src = reinterpret_cast<uintptr_t>(pSrc), dst = reinterpret_cast<uintptr_t>(pDst);
  if (src % 4 == 0 && dst % 4 == 0) {
    if (dst & 4) group(std::min(1, len - i));
    if ((dst + 4 * i) & 8 && len - i > 0) group(std::min(2, len - i));
  }
  while (len - i >= kGroupLanes) group(kGroupLanes);
  if (len - i >= 2) group(2);
  if (len - i >= 1) group(1);
  return zeros;
}

}  // namespace zyr
