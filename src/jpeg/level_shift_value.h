// The level shift of 8-bit JPEG samples (T.81 A.3.1): 2^(P - 1) for P = 8,
// subtracted before the forward DCT and added after the inverse.
#pragma once

#include <cstdint>

namespace zyr::jpeg {

inline constexpr int16_t kLevelShift = 128;

}  // namespace zyr::jpeg
