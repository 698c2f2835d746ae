// The word-at-a-time 0xFF test against a byte-by-byte look, on the words
// where carry-based tests go wrong: 0xFF beside 0x00, 0x7F, 0x80 and 0xFE,
// in every byte position.
#include <gtest/gtest.h>

#include <cstdint>

#include "common/byte_tests.h"
#include "support/random.h"

namespace {

bool anyByteIs0xFFSlowly(uint64_t w) {
  for (int i = 0; i < 8; ++i)
    if ((w >> (8 * i) & 0xFF) == 0xFF) return true;
  return false;
}

TEST(ByteTests, AnyByteIs0xFFMatchesEachByte) {
  const uint8_t bytes[] = {0x00, 0x01, 0x7F, 0x80, 0xFE, 0xFF};
  // Every pair of those bytes at every pair of positions, over backgrounds
  // of zeros, ones-but-one-bit and random bytes.
  zyr::test::Rng rng(3);
  const uint64_t backgrounds[] = {0, 0xFEFEFEFEFEFEFEFEull, 0x7F7F7F7F7F7F7F7Full, 0x8080808080808080ull,
                                  static_cast<uint64_t>(rng.uniform(0, INT64_MAX))};
  for (const uint64_t background : backgrounds)
    for (int i = 0; i < 8; ++i)
      for (int j = 0; j < 8; ++j)
        for (const uint8_t a : bytes)
          for (const uint8_t b : bytes) {
            uint64_t w = background & ~(uint64_t{0xFF} << (8 * i)) & ~(uint64_t{0xFF} << (8 * j));
            w |= uint64_t{a} << (8 * i) | uint64_t{b} << (8 * j);
            ASSERT_EQ(zyr::anyByteIs0xFF(w), anyByteIs0xFFSlowly(w)) << std::hex << w;
          }
  for (int n = 0; n < 100000; ++n) {
    const uint64_t w = static_cast<uint64_t>(rng.uniform(INT64_MIN, INT64_MAX)) | 0x7F7F7F7F7F7F7F7Full;
    ASSERT_EQ(zyr::anyByteIs0xFF(w), anyByteIs0xFFSlowly(w)) << std::hex << w;
  }
}

}  // namespace
