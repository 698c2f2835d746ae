// The reversed division of a float constant by float elements, and plain
// per-element forms of the two rules of the 16-bit reversed division val / x
// (array.h), for testing its vector kernel.
#pragma once

#include <cstdint>

namespace zyr {

// Unchecked, len >= 1; returns non-zero when a divisor was zero.
// pDst[i] = *pVal / pSrc[i] in single precision.  In groups of four lanes
// (one or two at the head when pSrc and pDst are 4-byte aligned, reaching
// pDst's 16-byte boundary; four, two and one at the end) a group without a
// zero divisor takes the reciprocal estimate refined twice, a group with one
// divides exactly, giving +inf / -inf for a zero divisor with a positive /
// negative constant and the quiet NaN 0x7FC00000 for 0 / 0, NaN / 0 and a NaN
// divisor.
int32_t ownzyrsDivCRev_32f(const float* pSrc, const float* pVal, float* pDst, int len);

}  // namespace zyr

namespace zyr::reversed_division {

// What val / 0 gives, and the largest quotient the vector body can store
// (its rounded quotients saturate to signed 16 bits).
inline constexpr uint16_t kZeroDivisorResult = 65535;
inline constexpr int32_t kLargestSigned16 = 32767;

}  // namespace zyr::reversed_division

namespace zyr::scalar {

// The head and tail rule: the nearest integer to v / x, ties to even, from the
// correctly rounded single-precision quotient; x = 0 gives 65535.
uint16_t divCRevExact(uint16_t v, uint16_t x);

// The rule of the vector body for one lane, from the SSE reciprocal estimate
// refined twice in single precision; x = 0 gives 65535.
uint16_t divCRevEstimated(uint16_t v, uint16_t x);

}  // namespace zyr::scalar
