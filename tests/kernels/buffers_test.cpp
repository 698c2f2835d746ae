// The padding of the registry's outputs sees a byte written anywhere outside
// the rows, and inputs start where they are asked to.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "buffers.h"

namespace zyr::kernels {
namespace {

// Tests the buffer helpers themselves, since the kernel checks are worth only as much as their
// padding and offsets. One byte is damaged at a time and padIntact must object exactly when it
// lies outside the rows; the other tests read back start addresses and values.
TEST(PaddedImage, SeesEveryByteOutsideTheRows) {
  constexpr int kRowBytes = 5, kRows = 3, kStep = 9, kOffset = 3;
  for (int at = -kPadBytes - kOffset; at < (kRows - 1) * kStep + kRowBytes + kPadBytes; ++at) {
    PaddedImage image(kRowBytes, kRows, kStep, kOffset);
    const int x = at >= 0 ? at % kStep : -1;
    // With a step of 9 and rows of 5, byte 13 is the last of row 1 and byte 14 is padding; byte 27
    // would start a fourth row and is padding too.
    const bool inRow = at >= 0 && at / kStep < kRows && x < kRowBytes;
    image.data()[at] = 0;
    EXPECT_EQ(static_cast<bool>(image.padIntact()), inRow) << "byte " << at;
  }
}

TEST(PaddedImage, StartsAtItsOffset) {
  for (int offset = 0; offset < kPadBytes; ++offset) {
    PaddedBuffer buffer(7, offset);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.data()) % kPadBytes, static_cast<uintptr_t>(offset));
  }
}

TEST(GuardedInput, StartsAtItsOffsetAndHoldsTheValues) {
  const std::vector<int16_t> values = {1, -2, 3, -4, 5};
  for (int offset = 0; offset < kPadBytes; ++offset) {
    GuardedInput<int16_t> input(values, offset);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(input.data()) % kPadBytes, static_cast<uintptr_t>(offset));
    EXPECT_EQ(std::vector<int16_t>(input.data(), input.data() + values.size()), values);
  }
}

}  // namespace
}  // namespace zyr::kernels
