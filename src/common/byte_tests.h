// Tests on the eight bytes of a word at once.
#pragma once

#include <cstdint>

namespace zyr {

// True when one of the eight bytes of w is 0xFF.  Per byte: the low seven bits
// plus one carry into bit 7 only when they are all ones, and no byte carries
// into the next, so the flagged bits are exactly the 0xFF bytes.
constexpr bool anyByteIs0xFF(uint64_t w) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7Full, kOnes = 0x0101010101010101ull,
                     kHighs = 0x8080808080808080ull;
  return (((w & kLow7) + kOnes) & w & kHighs) != 0;
}

}  // namespace zyr
