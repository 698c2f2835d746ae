// Fills of 16-, 64- and 128-bit values at every byte offset, short and long.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "common/element_fills.h"
#include "support/guarded_buffer.h"

namespace {

using zyr::test::Flush;
using zyr::test::GuardedBuffer;
using zyr::test::kJunk;

// All sixteen bytes differ, so a shifted or swapped byte shows up. The narrower kinds use the
// first 2 or 8 of them.
constexpr uint8_t kValue[16] = {0x01, 0x12, 0x23, 0x34, 0x45, 0x56, 0x67, 0x78,
                                0x89, 0x9A, 0xAB, 0xBC, 0xCD, 0xDE, 0xEF, 0xF0};

using Fill = void (*)(uint8_t* dst, int len);
// bytes is the size of one element, while the len given to fill counts elements.
struct Kind {
  const char* name;
  int bytes;
  Fill fill;
};
const Kind kKinds[] = {
    {"16s", 2, [](uint8_t* d, int n) {
       // Copying the bytes makes the value's memory image equal the start of kValue, which is what
       // expectFill compares.
       int16_t v;
       std::memcpy(&v, kValue, 2);
       zyr::ownzyrsSet_16s(&v, reinterpret_cast<int16_t*>(d), n);
     }},
    {"64s", 8, [](uint8_t* d, int n) {
       int64_t v;
       std::memcpy(&v, kValue, 8);
       zyr::ownzyrsSet_64s(&v, reinterpret_cast<int64_t*>(d), n);
     }},
    {"128u", 16, [](uint8_t* d, int n) { zyr::ownzyrsSet_128u(kValue, d, n); }},
};

// The value's bytes in order at every element, junk on both sides.
void expectFill(const Kind& k, int offset, int len) {
  constexpr int kMargin = 16;
  const std::size_t bytes = static_cast<std::size_t>(len) * k.bytes;
  // For 64s at offset 3 with len 5 the buffer has 16 + 3 + 40 + 16 = 75 bytes, and bytes 19 to 58
  // are filled.
  GuardedBuffer buf(kMargin + offset + bytes + kMargin, Flush::kStart);
  k.fill(buf.data() + kMargin + offset, len);
  std::vector<uint8_t> want(buf.size(), kJunk);
  for (std::size_t i = 0; i < bytes; ++i) want[kMargin + offset + i] = kValue[i % k.bytes];
  ASSERT_EQ(buf.bytes(), want) << k.name << " offset " << offset << " len " << len;
}

TEST(ElementFill, EveryByteOffset) {
  for (const Kind& k : kKinds)
    for (int offset = 0; offset < 16; ++offset)
      for (int len : {1, 2, 3, 4, 5, 7, 8, 9, 15, 16, 17, 33, 100}) expectFill(k, offset, len);
}

// Past the streaming thresholds (1 MiB), on and off the natural boundary.
TEST(ElementFill, LongRuns) {
  // Dividing by the element size gives each kind the same 1 MiB, and extra adds one or three
  // elements: 64s gets 131073 or 131075.
  for (const Kind& k : kKinds)
    for (int offset : {0, 1, 4, 8})
      for (int extra : {1, 3}) expectFill(k, offset, (1 << 20) / k.bytes + extra);
}

}  // namespace
