// Tests on the eight bytes of a 64-bit word.
#pragma once

#include <cstdint>

namespace zyr {

// Whether any byte of `word` is 0xFF, the marker prefix of T.81 B.1.1.2 that
// an entropy-coded segment stuffs with 0x00 and a reader stops at.  A byte of
// ~word is 0 exactly when that byte of word is 0xFF, and the classic zero-byte
// test finds it (its false hits lie only above a true one).
constexpr bool anyByteIs0xFF(uint64_t word) {
  constexpr uint64_t kOnes = 0x0101010101010101ull, kHighs = 0x8080808080808080ull;
  const uint64_t inverted = ~word;
  return ((inverted - kOnes) & ~inverted & kHighs) != 0;
}

}  // namespace zyr
