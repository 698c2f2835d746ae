// Divisions with a scale factor: each result is the quotient times 2^-sf,
// rounded to the nearest integer and saturated, computed as described at each
// kernel.  Every conversion to an integer first limits the value to the
// element's range, so it never leaves the range of the conversion.
#include "common/scaled_division.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <limits>

#include "common/reciprocal.h"
#include "common/scalar.h"

namespace zyr {
namespace {

constexpr int kEstimateFromScale = -5;  // 16-bit: single precision from this sf up
constexpr int kBlockElements = 8;
constexpr std::size_t kBlockAlignment = 8;
constexpr int kMantissaBits = 23;
// Beyond this the scaled 8-bit divisor makes every quotient below 2^-56; the
// result is 0 either way, and the divisor stays finite.
constexpr int kLargest8uScale = 64;

template <class T, class F>
T roundSaturated(F value) {
  constexpr F lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  return static_cast<T>(std::nearbyint(std::clamp(value, lo, hi)));
}

// 16-bit quotient from the estimate: r' = r (2 - d r), q = n r', then q * 2^-sf
// by its exponent field, one unit in the last place added and the two lowest
// mantissa bits cleared.
int16_t estimatedQuotient16s(int16_t n, int16_t d, int sf) {
  const float df = d, r = reciprocalEstimate(df);
  const float refined = r * (2.0f - df * r);
  float q = static_cast<float>(n) * refined;
  if (!(sf > 0 && q == 0.0f)) {
    uint32_t bits = std::bit_cast<uint32_t>(q);
    bits += static_cast<uint32_t>(-sf) << kMantissaBits;
    bits += 1;
    bits &= ~3u;
    q = std::bit_cast<float>(bits);
  }
  return roundSaturated<int16_t>(q);
}

// (a + bi) / (c + di) * 2^-sf with k = 2^-sf / (c^2 + d^2): exact integer
// numerators, one double rounding for k and one for each product.
Int16Complex complexQuotient(Int16Complex n, int64_t c, int64_t d, double k) {
  const int64_t re = n.re * c + n.im * d;
  const int64_t im = n.im * c - n.re * d;
  return {roundSaturated<int16_t>(static_cast<double>(re) * k), roundSaturated<int16_t>(static_cast<double>(im) * k)};
}

double complexScale(int64_t c, int64_t d, int sf) { return std::ldexp(1.0, -sf) / static_cast<double>(c * c + d * d); }

}  // namespace

int32_t ownzyrsDivScaled_16s(const int16_t* pSrc1, const int16_t* pSrc2, int16_t* pDst, int len, int sf) {
  int32_t zero = 0;
  for (int i = 0; i < len; ++i) {
    const int16_t d = loadAt<int16_t>(pSrc1, i), n = loadAt<int16_t>(pSrc2, i);
    int16_t q;
    if (d == 0) {
      zero = 1;
      q = n > 0 ? 32767 : n < 0 ? -32768 : 0;
    } else if (sf >= kEstimateFromScale) {
      q = estimatedQuotient16s(n, d, sf);
    } else {
      q = roundSaturated<int16_t>(static_cast<double>(n) / std::ldexp(static_cast<double>(d), sf));
    }
    storeAt<int16_t>(pDst, i, q);
  }
  return zero;
}

int32_t ownzyrsDivScaled_16sc(const Int16Complex* pSrc1, const Int16Complex* pSrc2, Int16Complex* pDst, int len,
                              int sf) {
  int32_t zero = 0;
  for (int i = 0; i < len; ++i) {
    const auto divisor = loadAt<Int16Complex>(pSrc1, i);
    Int16Complex q = {0, 0};
    if (divisor.re == 0 && divisor.im == 0)
      zero = 1;
    else
      q = complexQuotient(loadAt<Int16Complex>(pSrc2, i), divisor.re, divisor.im,
                          complexScale(divisor.re, divisor.im, sf));
    storeAt<Int16Complex>(pDst, i, q);
  }
  return zero;
}

void ownzyrsDivCScaled_16s(const int16_t* pSrc, int16_t val, int16_t* pDst, int len, int sf) {
  const float k = std::ldexp(1.0f, -sf) / static_cast<float>(val);
  for (int i = 0; i < len; ++i)
    storeAt<int16_t>(pDst, i, roundSaturated<int16_t>(static_cast<float>(loadAt<int16_t>(pSrc, i)) * k));
}

void ownzyrsDivCScaled_16sc(const Int16Complex* pSrc, uint32_t val, Int16Complex* pDst, int len, int sf) {
  const int64_t c = static_cast<int16_t>(val & 0xFFFFu), d = static_cast<int16_t>(val >> 16);
  // A zero constant is outside the contract; it gives zeros rather than NaN.
  const double k = c == 0 && d == 0 ? 0.0 : complexScale(c, d, sf);
  for (int i = 0; i < len; ++i) storeAt<Int16Complex>(pDst, i, complexQuotient(loadAt<Int16Complex>(pSrc, i), c, d, k));
}

int32_t ownzyrsDivScaled_8u(const uint8_t* pSrc1, const uint8_t* pSrc2, uint8_t* pDst, int len, int sf) {
  const int divisorShift = std::clamp(sf, 0, kLargest8uScale), dividendShift = sf < 0 ? -sf : 0;
  int32_t zero = 0;
  // One element: the exact (correctly rounded) quotient, or the vector rule of
  // the reversed division.
  const auto divide = [&](int i, bool estimated) {
    const uint8_t d = pSrc1[i], n = pSrc2[i];
    uint8_t q;
    if (d == 0) {
      zero = 1;
      q = n ? 255 : 0;
    } else {
      const float x = std::ldexp(static_cast<float>(d), divisorShift);
      const float v = std::ldexp(static_cast<float>(n), dividendShift);
      float f = v / x;
      if (estimated) {
        const float r = reciprocalEstimate(x);
        const float e = 1.0f - x * r;
        const float q0 = v * r;
        const float q1 = q0 + e * q0;
        f = (e * e) * q1 + q1;
      }
      q = roundSaturated<uint8_t>(f);
    }
    pDst[i] = q;
  };
  const int head = std::min<int>(len, static_cast<int>(-reinterpret_cast<uintptr_t>(pDst) % kBlockAlignment));
  int i = 0;
  for (; i < head; ++i) divide(i, false);
  for (; len - i >= kBlockElements; i += kBlockElements)
    for (int k = 0; k < kBlockElements; ++k) divide(i + k, true);
  for (; i < len; ++i) divide(i, false);
  return zero;
}

void ownzyrsDivCScaled_8u(const uint8_t* pSrc, uint8_t val, uint8_t* pDst, int len, int sf) {
  const float k = std::ldexp(1.0f, -sf) / static_cast<float>(val);
  for (int i = 0; i < len; ++i) pDst[i] = roundSaturated<uint8_t>(static_cast<float>(pSrc[i]) * k);
}

}  // namespace zyr
