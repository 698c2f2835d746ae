// The forward DCT's quantiser takes one of two roundings per block: one for
// tables whose entries are all below 2^15 and one for any table.  Both
// exports with quantisation against the plain forms, over tables on each
// side of that bound, a table that crosses it in one entry only, and
// reciprocals whose products tie on every odd coefficient.
#include <gtest/gtest.h>

#include <vector>

#include "block_support.h"
#include "forward_plain.h"
#include "jpeg/dct/forward_dct.h"
#include "support/guarded_buffer.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Block;
using zyr::test::filledTable;
using zyr::test::GuardedBuffer;
using zyr::test::Table;

using zyr::test::plainForward;

std::vector<Table> tablesAroundTheBound(zyr::test::Rng& rng) {
  std::vector<Table> tables = zyr::test::randomTables(rng, 6, 0, 32767);
  for (const Table& t : zyr::test::randomTables(rng, 2, 32768, 65535)) tables.push_back(t);
  Table oneAbove = zyr::test::reciprocals(filledTable(7));
  oneAbove[63] = 32768;
  tables.push_back(oneAbove);
  Table oneAboveFirst = zyr::test::reciprocals(filledTable(7));
  oneAboveFirst[0] = 65535;
  tables.push_back(oneAboveFirst);
  tables.push_back(filledTable(16384));  // c t / 2^15 = c / 2: a tie for every odd c
  tables.push_back(filledTable(8192));
  tables.push_back(zyr::test::reciprocals(filledTable(1)));
  tables.push_back(zyr::test::reciprocals(filledTable(2)));
  return tables;
}

TEST(DctFwdQuantTables, SixteenBitBlocksMatchPlainForms) {
  zyr::test::Rng rng(41);
  const auto tables = tablesAroundTheBound(rng);
  for (const auto& [lo, hi] : {std::pair{-32768, 32767}, std::pair{-2048, 2047}, std::pair{-256, 255}}) {
    for (const Block& values : zyr::test::randomBlocks(rng, 24, lo, hi)) {
      for (const Table& table : tables) {
        Block got;
        ASSERT_EQ(zyriDCTQuantFwd8x8_JPEG_16s_C1(values.data(), got.data(), table.data()), zyrStatusOk);
        ASSERT_EQ(got, plainForward(values, table)) << "values in " << lo << ".." << hi;
      }
    }
  }
}

TEST(DctFwdQuantTables, LevelShiftedSamplesMatchPlainForms) {
  zyr::test::Rng rng(42);
  const auto tables = tablesAroundTheBound(rng);
  constexpr int kStep = 11;
  GuardedBuffer buf(7 * kStep + 8);
  for (int n = 0; n < 60; ++n) {
    rng.fill(buf.data(), buf.size(), 0, 255);
    if (n < 4) buf.fill(n % 2 ? 255 : 0);
    if (n >= 4 && n < 8)  // the extremes in a checkerboard
      for (size_t i = 0; i < buf.size(); ++i) buf.data()[i] = ((i % kStep + i / kStep + n) % 2) ? 255 : 0;
    Block shifted;
    for (int i = 0; i < 64; ++i) shifted[i] = static_cast<int16_t>(buf.data()[(i / 8) * kStep + i % 8] - 128);
    for (const Table& table : tables) {
      Block got;
      ASSERT_EQ(zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(buf.data(), kStep, got.data(), table.data()), zyrStatusOk);
      ASSERT_EQ(got, plainForward(shifted, table)) << "samples " << n;
    }
  }
}

}  // namespace
