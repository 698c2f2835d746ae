// Stand-alone quantisation and dequantisation.
#include <gtest/gtest.h>

#include <vector>

#include "block_support.h"
#include "jpeg/dct/quantise.h"
#include "support/guarded_buffer.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Block;
using zyr::test::filled;
using zyr::test::filledTable;
using zyr::test::OffsetArray;
using zyr::test::Table;
using zyr::test::toVector;

// Runs the in-place quantiser and dequantiser on blocks and tables filled with one value, so that
// all 64 positions must give the same worked result. Each case holds a coefficient, a table entry
// and the expected output. Null arguments must be refused with the block left as it was.
struct Case {
  int16_t c;
  uint16_t entry;
  int16_t want;
};

// Halves round upward here (the fused quantiser rounds them to even), and the
// lowest bit of the reciprocal is dropped.
const Case kQuantCases[] = {
    {5, 16384, 3},     {-3, 16384, -1},  {3, 16384, 2},    {40, 2048, 3},    {8, 2048, 1},
    {-8, 2048, 0},     {-24, 2048, -1},  {-2040, 2048, -127}, {5, 3277, 0},  {15, 3277, 1},
    {4095, 32768, 4095}, {-4096, 32768, -4096}, {4096, 32768, -4096}, {-4097, 32768, 4095},
    {1234, 0, 0},      {1, 65535, 2},    {-1, 65535, -2},
};

TEST(QuantFwd, WorkedValues) {
  for (const Case& c : kQuantCases) {
    Block b = filled(c.c);
    const Table t = filledTable(c.entry);
    ASSERT_EQ(zyriQuantFwd8x8_JPEG_16s_C1I(b.data(), t.data()), zyrStatusOk);
    // For 5 by 3277 the entry counts as 3276: (5 * 3276 + 16384) >> 15 is 0, where 3277 would give
    // 1. Results wrap into -4096..4095, so 4096 by 32768 becomes -4096.
    EXPECT_EQ(b, filled(c.want)) << c.c << " by " << c.entry;
  }
}

TEST(QuantInv, WorkedValues) {
  // Products keep their low 16 bits: 200 * 200 = 40000 turns into 40000 - 65536 = -25536.
  const Case kCases[] = {{-3, 16, -48}, {2047, 255, -2303}, {200, 200, -25536}, {-32768, 1, -32768}, {7, 0, 0}};
  for (const Case& c : kCases) {
    Block b = filled(c.c);
    const Table t = filledTable(c.entry);
    ASSERT_EQ(zyriQuantInv8x8_JPEG_16s_C1I(b.data(), t.data()), zyrStatusOk);
    EXPECT_EQ(b, filled(c.want)) << c.c << " by " << c.entry;
  }
}

TEST(Quantise, ChecksWriteNothing) {
  zyr::test::GuardedBuffer block(128), table(128);
  EXPECT_EQ(zyriQuantFwd8x8_JPEG_16s_C1I(nullptr, table.as<uint16_t>()), zyrStatusNullPointer);
  EXPECT_EQ(zyriQuantFwd8x8_JPEG_16s_C1I(block.as<int16_t>(), nullptr), zyrStatusNullPointer);
  EXPECT_EQ(zyriQuantInv8x8_JPEG_16s_C1I(nullptr, table.as<uint16_t>()), zyrStatusNullPointer);
  EXPECT_EQ(zyriQuantInv8x8_JPEG_16s_C1I(block.as<int16_t>(), nullptr), zyrStatusNullPointer);
  EXPECT_EQ(block.bytes(), std::vector<uint8_t>(128, zyr::test::kJunk));
}

}  // namespace
