// The adaptive state: its size, what Init leaves, the adaptation rule at its
// edges, and the scan controls.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>

#include "coder_fixtures.h"
#include "frame/implementations.h"
#include "jpegxr/vlc_tables.h"

namespace zyr::test::jxr {
namespace {

// Calls the library's exported state functions and then reads the fields they leave behind. Init
// fills raw memory, ScanSet picks the scan that the block encoder then follows and updates, and
// Adapt turns a table's discriminants into a new index with matching bounds, code table and
// increments. The edge tests write fields by hand so that a single call crosses a limit or just
// fails to. sameWords compares tables by content over n elements, so both sides must hold at least
// n.
template <class T>
bool sameWords(const T* a, const T* b, int n) {
  return std::memcmp(a, b, sizeof(T) * static_cast<std::size_t>(n)) == 0;
}

TEST(VlcState, ReportsItsSize) {
  int size = 0;
  ASSERT_EQ(::zyriVLCGetStateSize_JPEGXR(&size), zyrStatusOk);
  EXPECT_EQ(size, 2208);
  // The struct has to agree with the size the library reports, as callers allocate by that number
  // and the tests read the fields through the struct.
  EXPECT_EQ(sizeof(zyriVLCState_JPEGXR), 2208u);
}

TEST(VlcState, InitLeavesTheFirstTablesAndTheInitialScans) {
  GuardedBuffer mem(2208);  // junk to start with, and nothing outside it
  auto* s = mem.as<zyriVLCState_JPEGXR>();
  ASSERT_EQ(::zyriVLCInit_JPEGXR(s), zyrStatusOk);
  EXPECT_EQ(s->currentScan, s->lowpassScan);
  // One group of tables that Init leaves alike. At index 0 the lower bound is INT32_MIN, so no
  // discriminant can fall below it and ask for an index of -1.
  struct Row {
    std::initializer_list<int> tables;
    int symbols, index, lower, upper;
  };
  const Row rows[] = {{{0}, 5, 0, INT32_MIN, 8},
                      {{6, 7, 9, 10, 14, 15, 17, 18}, 6, 1, -8, 8},
                      {{11, 12, 19, 20}, 7, 0, INT32_MIN, 8},
                      {{5, 8, 13, 16}, 12, 1, -8, 8}};
  // The groups cover table 0 and tables 5 to 20; the loop after this one takes tables 1 to 4.
  for (const Row& r : rows)
    for (const int t : r.tables) {
      EXPECT_EQ(s->tables[t].numSymbols, r.symbols) << t;
      EXPECT_EQ(s->tables[t].tableIndex, r.index) << t;
      EXPECT_EQ(s->tables[t].initialised, 1) << t;
      EXPECT_EQ(s->tables[t].lowerBound, r.lower) << t;
      EXPECT_EQ(s->tables[t].upperBound, r.upper) << t;
      EXPECT_EQ(s->discriminant1[t], 0) << t;
      // The length is one word plus two per symbol: 11 words for 5 symbols, 25 for 12.
      EXPECT_TRUE(sameWords(s->codeTables[t], jpegxr::codeTable(r.symbols, r.index), 1 + 2 * r.symbols)) << t;
    }
  const int kSymbols[] = {4, 8, 7, 7};
  for (int t = 1; t <= 4; ++t) EXPECT_EQ(s->tables[t].numSymbols, kSymbols[t - 1]);
  // Each row is a permutation of 0 to 15 that begins with 0, listed in the order of the scans
  // array below.
  const uint32_t orders[3][16] = {{0, 10, 2, 12, 5, 9, 4, 8, 1, 13, 6, 15, 14, 3, 11, 7},
                                  {0, 5, 10, 12, 1, 2, 8, 4, 6, 9, 3, 14, 13, 7, 11, 15},
                                  {0, 1, 4, 5, 2, 8, 6, 9, 3, 12, 10, 7, 13, 11, 14, 15}};
  const jpegxr::VLCScanEntry* scans[3] = {s->highpassScan0, s->highpassScan1, s->lowpassScan};
  for (int k = 0; k < 3; ++k)
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(scans[k][i].index, orders[k][i]);
      EXPECT_EQ(scans[k][i].column, jpegxr::kIndexColumn[orders[k][i]]);
      EXPECT_EQ(scans[k][i].row, jpegxr::kIndexRow[orders[k][i]]);
      // The totals still hold the buffer's junk, so a scan needs a ScanReset before an update can
      // compare them.
      EXPECT_EQ(scans[k][i].total, 0xA5A5A5A5u) << "Init writes no totals";
    }
}

TEST(VlcState, ScanResetWritesOnlyTheTotals) {
  State st;
  // Puts the scan out of its initial order, so that a reset which also rebuilt the order would be
  // noticed at entry 3.
  std::swap(st.s.lowpassScan[3], st.s.lowpassScan[7]);
  const jpegxr::VLCScanEntry moved = st.s.lowpassScan[3];
  ASSERT_EQ(::zyriVLCScanReset_JPEGXR(&st.s, 2), zyrStatusOk);
  EXPECT_EQ(st.s.lowpassScan[0].total, 32767u);
  // The totals fall by two per location, from 32 at location 1 to 4 at location 15.
  for (uint32_t k = 1; k < 16; ++k) EXPECT_EQ(st.s.lowpassScan[k].total, 34 - 2 * k);
  EXPECT_EQ(st.s.lowpassScan[3].index, moved.index);
}

TEST(VlcState, ScanSetChoosesTheCurrentScan) {
  State st;
  // With the calls in the order 0, 1, 2, the last one has to move the pointer back from
  // highpassScan1 and cannot pass by leaving it alone.
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&st.s, 0), zyrStatusOk);
  EXPECT_EQ(st.s.currentScan, st.s.highpassScan0);
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&st.s, 1), zyrStatusOk);
  EXPECT_EQ(st.s.currentScan, st.s.highpassScan1);
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&st.s, 2), zyrStatusOk);
  EXPECT_EQ(st.s.currentScan, st.s.lowpassScan);
}

// One call of Adapt: the fields set before it and the values wanted after it. The mode must be one
// that reaches the table; the rows use mode 0 for tables 0, 6 and 11, and mode 1 for 13, 14, 16,
// 17 and 19.
struct AdaptCase {
  const char* what;
  int table, mode;
  int index;  // set before
  int32_t d1, d2;
  int wantIndex;
  int32_t wantD1, wantD2;
};

// A move needs a discriminant past a bound, such as 9 against 8, and clears the discriminants to
// 0. Without a move they are clamped to -64..64, so 100 becomes 64. With 6 or 12 symbols the first
// discriminant decides the way down and the second the way up, which is why 9 and -9 change
// nothing.
const AdaptCase kAdaptCases[] = {
    {"12 symbols at 1, discriminant -9: down to 0", 13, 1, 1, -9, 0, 0, 0, 0},
    {"6 symbols at 3, second discriminant above 8: stays, clamped", 14, 1, 3, 100, 100, 3, 64, 64},
    {"7 symbols at 0, discriminant -100: stays, clamped", 19, 1, 0, -100, 0, 0, -64, 0},
    {"7 symbols at 0, discriminant 9: up to 1", 11, 0, 0, 9, 0, 1, 0, 0},
    {"6 symbols at 1, 9 and -9: no change (lower test on the first)", 6, 0, 1, 9, -9, 1, 9, -9},
    {"6 symbols at 1, second 9: up", 17, 1, 1, 0, 9, 2, 0, 0},
    {"12 symbols at 3, second 9: up to the last", 16, 1, 3, 0, 9, 4, 0, 0},
    {"5 symbols, table 0 at 0, discriminant 9: up (its single discriminant)", 0, 0, 0, 9, 0, 1, 0, 0},
};

class Adaptation : public ::testing::TestWithParam<AdaptCase> {};

TEST_P(Adaptation, MovesAtMostOneIndex) {
  const AdaptCase& c = GetParam();
  State st;
  auto& t = st.s.tables[c.table];
  const int symbols = t.numSymbols;
  const int last = jpegxr::codeFamily(symbols)->tables - 1;
  t.tableIndex = c.index;
  // The bounds must fit the index written by hand. Table 14 has an upper bound of 8 after Init;
  // left so at index 3, its last, a discriminant of 100 would ask for an index that does not
  // exist.
  t.lowerBound = c.index == 0 ? INT32_MIN : -8;
  t.upperBound = c.index == last ? 1 << 30 : 8;
  st.s.discriminant1[c.table] = c.d1;
  st.s.discriminant2[c.table] = c.d2;
  ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&st.s, c.mode), zyrStatusOk);
  EXPECT_EQ(t.tableIndex, c.wantIndex) << c.what;
  EXPECT_EQ(st.s.discriminant1[c.table], c.wantD1) << c.what;
  // The second discriminant is compared only for 6 and 12 symbols; the other sizes decide both
  // directions with the first.
  if (symbols == 6 || symbols == 12) EXPECT_EQ(st.s.discriminant2[c.table], c.wantD2) << c.what;
  // The bounds follow the new index: 12 symbols going from 3 to 4 reach the last table, so the
  // upper bound becomes 1 << 30.
  EXPECT_EQ(t.lowerBound, c.wantIndex == 0 ? INT32_MIN : -8);
  EXPECT_EQ(t.upperBound, c.wantIndex == last ? 1 << 30 : 8);
  // The library's tables, compared by content (the test program holds a copy).
  EXPECT_TRUE(sameWords(st.s.codeTables[c.table], jpegxr::codeTable(symbols, c.wantIndex), 1 + 2 * symbols));
  EXPECT_TRUE(sameWords(st.s.increments1[c.table], jpegxr::increments1(symbols, c.wantIndex), symbols));
}
INSTANTIATE_TEST_SUITE_P(Edges, Adaptation, ::testing::ValuesIn(kAdaptCases));

// Init leaves discriminants of 0, which lie between the bounds, so neither mode has a reason to
// move a table.
TEST(Adaptation, OfAFreshStateChangesNothing) {
  State st;
  const StateCopy before = copyOf(st.s);
  ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&st.s, 0), zyrStatusOk);
  ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&st.s, 1), zyrStatusOk);
  EXPECT_TRUE(sameState(st.s, before));
}

TEST(Adaptation, IncrementsAreDifferencesOfCodeLengths) {
  // The published rows of the 6- and 12-symbol increments.
  const int32_t six[3][6] = {{-1, 1, 1, 1, 0, 1}, {-2, 0, 0, 2, 0, 0}, {-1, -1, 0, 1, -2, 0}};
  const int32_t twelve[4][12] = {{1, 1, 1, 1, 1, 0, 0, -1, 2, 1, 0, 0},
                                 {2, 2, -1, -1, -1, 0, -2, -1, 0, 0, -2, -1},
                                 {-1, 1, 0, 2, 0, 0, 0, 0, -2, 0, 1, 1},
                                 {0, 1, 0, 1, -2, 0, -1, -1, -2, -1, -2, -2}};
  for (int t = 0; t < 4; ++t)
    for (int s = 0; s < 6; ++s) {
      // Row r belongs to the step between tables r and r + 1. Table 1 therefore takes row 0 for
      // going down and row 1 for going up; the end tables have one neighbour and use its row
      // twice.
      EXPECT_EQ(jpegxr::increments1(6, t)[s], six[std::max(t - 1, 0)][s]);
      EXPECT_EQ(jpegxr::increments2(6, t)[s], six[std::min(t, 2)][s]);
    }
  for (int t = 0; t < 5; ++t)
    for (int s = 0; s < 12; ++s) {
      EXPECT_EQ(jpegxr::increments1(12, t)[s], twelve[std::max(t - 1, 0)][s]);
      EXPECT_EQ(jpegxr::increments2(12, t)[s], twelve[std::min(t, 3)][s]);
    }
  // With two tables there is a single step between them, so both indices share one row.
  const int32_t five[5] = {0, -1, 0, 1, 1}, seven[7] = {1, 0, -1, -1, -1, -1, -1};
  for (int t = 0; t < 2; ++t) {
    for (int s = 0; s < 5; ++s) EXPECT_EQ(jpegxr::increments1(5, t)[s], five[s]);
    for (int s = 0; s < 7; ++s) EXPECT_EQ(jpegxr::increments1(7, t)[s], seven[s]);
  }
}

// The scan update through the coders: entry 3 (total 28 after a reset),
// coded in three blocks in which location 2 has no level, passes the entry at
// location 2 (total 30) at the third.
TEST(ScanUpdate, AnEntryMovesUpWhenItOutnumbersItsPredecessor) {
  State st;
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&st.s, 0), zyrStatusOk);
  // Copies, not references, because the update exchanges the entries in place.
  const jpegxr::VLCScanEntry third = st.s.highpassScan0[3], second = st.s.highpassScan0[2];
  for (int block = 0; block < 3; ++block) {
    int32_t b[16] = {};
    b[third.row * 4 + third.column] = 1;
    std::vector<uint8_t> out(16);
    uint8_t* p = out.data();
    // The output position and bit buffer start afresh for every block, so only the state carries
    // over from one to the next.
    uint32_t buf = 0, n = 0, nonzero = 0;
    ASSERT_EQ(::zyriVLCEncode4x4_JPEGXR_32s1u_C1R(b, 16, 0, 0, &p, &buf, &n, &nonzero, &st.s), zyrStatusOk);
    // The total goes 29, 30, 31. At 30 it merely equals its predecessor and stays; at 31 it moves
    // to location 2 and takes its total along.
    EXPECT_EQ(st.s.highpassScan0[block < 2 ? 3 : 2].index, third.index) << block;
  }
  EXPECT_EQ(st.s.highpassScan0[2].total, 31u);
  EXPECT_EQ(st.s.highpassScan0[3].index, second.index);
}

TEST(ScanUpdate, LocationOneNeverPassesTheDc) {
  State st;
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&st.s, 1), zyrStatusOk);
  // One more level brings this total to 32768, above the 32767 that a reset gives entry 0, and
  // still the two must not change places.
  st.s.highpassScan1[1].total = 32767;
  const uint32_t first = st.s.highpassScan1[1].index;
  int32_t b[16] = {};
  b[st.s.highpassScan1[1].row * 4 + st.s.highpassScan1[1].column] = 5;
  std::vector<uint8_t> out(16);
  uint8_t* p = out.data();
  uint32_t buf = 0, n = 0, nonzero = 0;
  ASSERT_EQ(::zyriVLCEncode4x4_JPEGXR_32s1u_C1R(b, 16, 0, 0, &p, &buf, &n, &nonzero, &st.s), zyrStatusOk);
  EXPECT_EQ(st.s.highpassScan1[0].index, 0u);
  EXPECT_EQ(st.s.highpassScan1[1].index, first);
  EXPECT_EQ(st.s.highpassScan1[1].total, 32768u);
}

TEST(ScanUpdate, EqualTotalsDoNotExchange) {
  State st;
  // The total starts at 27, so the one level below makes it 28, equal to entry 3.
  st.s.lowpassScan[4].total = st.s.lowpassScan[3].total - 1;
  const uint32_t fourth = st.s.lowpassScan[4].index;
  int32_t src[16] = {};
  src[fourth] = 1;
  // Fifteen pairs are enough for one at each location after the first.
  uint32_t flex[16];
  RunLevelPair pairs[15];
  int n = 0;
  ASSERT_EQ(::zyriVLCScan4x4DC_JPEGXR_32s(src, 0, flex, pairs, &n, &st.s), zyrStatusOk);
  ASSERT_EQ(n, 1);
  // Locations 1 to 3 hold zeros before the level at location 4; location 0 is not part of the run.
  EXPECT_EQ(pairs[0].run, 3);
  EXPECT_EQ(st.s.lowpassScan[4].index, fourth);
  EXPECT_EQ(st.s.lowpassScan[4].total, st.s.lowpassScan[3].total);
}

}  // namespace
}  // namespace zyr::test::jxr
