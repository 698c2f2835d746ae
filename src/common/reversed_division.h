// Plain per-element forms of the two rules of the reversed division
// val / x, for testing the vector kernel.
#pragma once

#include <cstdint>

namespace zyr::scalar {

// The head and tail rule: the nearest integer to v / x, ties to even, from the
// correctly rounded single-precision quotient; x = 0 gives 65535.
uint16_t divCRevExact(uint16_t v, uint16_t x);

// The rule of the vector body for one lane, from the SSE reciprocal estimate
// refined twice in single precision; x = 0 gives 65535.
uint16_t divCRevEstimated(uint16_t v, uint16_t x);

}  // namespace zyr::scalar
