// The rule of the 16-bit reversed division's vector body, one lane at a time,
// for the kernel to be held against.
#include <algorithm>
#include <cmath>

#include "common/reversed_division.h"
#include "common/simd.h"

namespace zyr {
namespace {

using reversed_division::kLargestSigned16;
using reversed_division::kZeroDivisorResult;

// The estimate r of 1 / x refined twice, each operation rounded to single
// precision, in the order of the vector body.
float refinedQuotient(float v, float x, float r) {
  const float e = 1.0f - x * r;
  const float q0 = v * r;
  const float q1 = q0 + e * q0;
  return (e * e) * q1 + q1;
}

}  // namespace

uint16_t scalar::divCRevEstimated(uint16_t v, uint16_t x) {
  if (x == 0) return kZeroDivisorResult;
  if (v > kLargestSigned16 && x == 1) return v;
  const float xf = static_cast<float>(x);
  const float r = hn::GetLane(simd::reciprocalEstimate128(hn::Set(hn::Full128<float>(), xf)));
  const long n = std::lrint(refinedQuotient(static_cast<float>(v), xf, r));
  return static_cast<uint16_t>(std::min<long>(n, kLargestSigned16));
}

}  // namespace zyr
