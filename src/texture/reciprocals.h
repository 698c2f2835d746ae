// Divisions by small constants as 16-bit high multiplies: floor(x / divisor)
// == (x * multiplier) >> 16 over the whole range each is used on, checked
// here for every x of that range.
#pragma once

#include <cstdint>

namespace zyr::texture {

constexpr bool exactQuotients(uint32_t divisor, uint32_t multiplier, uint32_t limit) {
  for (uint32_t x = 0; x <= limit; ++x)
    if (x / divisor != (x * multiplier) >> 16) return false;
  return true;
}

inline constexpr uint16_t kThird = 21846;      // colour palette: 2 * 255 + 255
inline constexpr uint16_t kFifth = 13108;      // six-value alpha palette: 5 * 255 + 2
inline constexpr uint16_t kSeventh = 9363;     // eight-value palette and thresholds: 7 * 255 + 3
inline constexpr uint16_t kFourteenth = 4682;  // half a threshold step: 255
static_assert(exactQuotients(3, kThird, 3 * 255));
static_assert(exactQuotients(5, kFifth, 5 * 255 + 2));
static_assert(exactQuotients(7, kSeventh, 7 * 255 + 3));
static_assert(exactQuotients(14, kFourteenth, 255));

}  // namespace zyr::texture
