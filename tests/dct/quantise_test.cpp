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
    EXPECT_EQ(b, filled(c.want)) << c.c << " by " << c.entry;
  }
}

TEST(QuantInv, WorkedValues) {
  const Case kCases[] = {{-3, 16, -48}, {2047, 255, -2303}, {200, 200, -25536}, {-32768, 1, -32768}, {7, 0, 0}};
  for (const Case& c : kCases) {
    Block b = filled(c.c);
    const Table t = filledTable(c.entry);
    ASSERT_EQ(zyriQuantInv8x8_JPEG_16s_C1I(b.data(), t.data()), zyrStatusOk);
    EXPECT_EQ(b, filled(c.want)) << c.c << " by " << c.entry;
  }
}

TEST(Quantise, MatchPlainFormsAtEveryAlignment) {
  zyr::test::Rng rng(21);
  const auto blocks = zyr::test::randomBlocks(rng, 30, -32768, 32767);
  const auto tables = zyr::test::randomTables(rng, 6, 0, 65535);
  for (const Block& values : blocks)
    for (const Table& table : tables)
      for (const int offset : zyr::test::kOffsets) {
        OffsetArray<int16_t> block(64, offset);
        OffsetArray<uint16_t> tab(64, (offset * 3 + 1) % 16);
        tab.set(table);
        Block want;

        block.set(values);
        zyr::scalar::quantFwd8x8(values.data(), want.data(), table.data());
        ASSERT_EQ(zyriQuantFwd8x8_JPEG_16s_C1I(block.get(), tab.get()), zyrStatusOk);
        ASSERT_EQ(block.values(), toVector(want));

        block.set(values);
        zyr::scalar::quantInv8x8(values.data(), want.data(), table.data());
        ASSERT_EQ(zyriQuantInv8x8_JPEG_16s_C1I(block.get(), tab.get()), zyrStatusOk);
        ASSERT_EQ(block.values(), toVector(want));
        ASSERT_TRUE(block.slackUntouched());

        // Out of place, and the 16-bit product: low half of c * q.
        OffsetArray<int16_t> out(64, 15 - offset);
        zyr::ownzj_QuantInv8x8_JPEG_16s_C1(values.data(), out.get(), tab.get());
        ASSERT_EQ(out.values(), toVector(want));
        for (int k = 0; k < 64; ++k) ASSERT_EQ(want[k], static_cast<int16_t>(values[k] * table[k]));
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
