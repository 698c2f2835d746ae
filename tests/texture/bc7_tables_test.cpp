// The BC7 and BC6H tables: partitions and anchors against the public tables
// (bc7_tables.txt), the anchor classes and mode tables derived from them, and
// the properties the coders rely on.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "texture/bc6h_modes.h"
#include "texture/bc7_modes.h"
#include "texture/bc7_tables.h"

namespace {

namespace bc7 = zyr::texture::bc7;
namespace bc6h = zyr::texture::bc6h;

// The public tables: two 64-row partition tables and three anchor lists.
struct PublicTables {
  // Indexed by partition, then by texel 0..15; each entry is the subset that texel belongs to.
  std::vector<std::vector<int>> two, three;
  std::vector<int> anchor2, anchor31, anchor32;
};

// Parses the text as a small state machine: a heading line picks the table that the following
// number lines fill, and lines before the first known heading are dropped.
PublicTables readPublicTables() {
  PublicTables t;
  // If the file cannot be opened the loop never runs and the tables stay empty, which the size
  // assertions in the test turn into a failure.
  std::ifstream in(ZYR_BC7_TABLES_TXT);
  std::string line;
  // At most one of rows and list is non-null; each heading sets one and clears the other, so
  // numbers cannot land in the table of the previous section.
  std::vector<std::vector<int>>* rows = nullptr;
  std::vector<int>* list = nullptr;
  while (std::getline(in, line)) {
    // The comma operator makes both assignments the body of the if. The prefixes differ right
    // after "subsets", so partition headings and anchor headings cannot match each other.
    if (line.rfind("Two subsets (", 0) == 0) rows = &t.two, list = nullptr;
    else if (line.rfind("Three subsets (", 0) == 0) rows = &t.three, list = nullptr;
    else if (line.rfind("Two subsets, anchor", 0) == 0) list = &t.anchor2, rows = nullptr;
    else if (line.rfind("Three subsets, anchor texel of subset 1", 0) == 0) list = &t.anchor31, rows = nullptr;
    else if (line.rfind("Three subsets, anchor texel of subset 2", 0) == 0) list = &t.anchor32, rows = nullptr;
    else if (rows && line.find(':') != std::string::npos) {
      // The text up to the colon is dropped, so a row's partition number is its position in the
      // file, not its label.
      std::istringstream s(line.substr(line.find(':') + 1));
      std::vector<int> row;
      for (int v; s >> v;) row.push_back(v);
      rows->push_back(row);
    } else if (list) {
      // An anchor list may run over several lines, as the values are appended; a line that does
      // not start with a number adds nothing.
      std::istringstream s(line);
      for (int v; s >> v;) list->push_back(v);
    }
  }
  return t;
}

TEST(Bc7Tables, PartitionsAndAnchorsAreThePublicOnes) {
  const PublicTables t = readPublicTables();
  // These sizes are asserted, not expected, because the loop below indexes each table up to 63 and
  // must not run on a short one.
  ASSERT_EQ(t.two.size(), 64u);
  ASSERT_EQ(t.three.size(), 64u);
  ASSERT_EQ(t.anchor2.size(), 64u);
  ASSERT_EQ(t.anchor31.size(), 64u);
  ASSERT_EQ(t.anchor32.size(), 64u);
  for (int p = 0; p < 64; ++p) {
    ASSERT_EQ(t.two[p].size(), 16u);
    ASSERT_EQ(t.three[p].size(), 16u);
    for (int i = 0; i < 16; ++i) {
      EXPECT_EQ(bc7::subsetOf(bc7::kTwoSubsetPartitions[p], i), t.two[p][i]) << "two subsets, partition " << p;
      EXPECT_EQ(bc7::subsetOf(bc7::kThreeSubsetPartitions[p], i), t.three[p][i]) << "three subsets, partition " << p;
    }
    EXPECT_EQ(bc7::kTwoSubsetAnchor1[p], t.anchor2[p]) << p;
    EXPECT_EQ(bc7::kThreeSubsetAnchor1[p], t.anchor31[p]) << p;
    EXPECT_EQ(bc7::kThreeSubsetAnchor2[p], t.anchor32[p]) << p;
    // The first index is the number of subsets minus one, and texel[s] is the anchor of subset s.
    EXPECT_EQ(bc7::kAnchorsBySubsets[1][p].texel[1], t.anchor2[p]);
    EXPECT_EQ(bc7::kAnchorsBySubsets[2][p].texel[2], t.anchor32[p]);
  }
}

// Texel 0 is in subset 0, every subset has at least two members, and an
// anchor lies in its own subset.
TEST(Bc7Tables, EverySubsetHasMembersAndItsAnchor) {
  // Counts the three-subset partitions in which some subset has exactly two texels.
  int threeWithPair = 0;
  for (int p = 0; p < 64; ++p) {
    for (int subsets : {2, 3}) {
      const uint32_t map = subsets == 2 ? bc7::kTwoSubsetPartitions[p] : bc7::kThreeSubsetPartitions[p];
      int members[3] = {};
      for (int i = 0; i < 16; ++i) ++members[bc7::subsetOf(map, i)];
      EXPECT_EQ(bc7::subsetOf(map, 0), 0);
      bool pair = false;
      for (int s = 0; s < subsets; ++s) {
        EXPECT_GE(members[s], 2) << subsets << " subsets, partition " << p;
        // A flag rather than a count, so a partition with two such subsets still adds only 1 to
        // the total.
        pair |= members[s] == 2;
        EXPECT_EQ(bc7::subsetOf(map, bc7::kAnchorsBySubsets[subsets - 1][p].texel[s]), s);
      }
      if (subsets == 3) threeWithPair += pair;
    }
  }
  EXPECT_EQ(threeWithPair, 4);
}

TEST(Bc7Tables, AnchorClassesRankTheAnchorSets) {
  // Position in these lists is the expected class number, and the sets ascend by first anchor,
  // then second. With two subsets only one anchor is listed, so second is 0.
  const std::vector<std::pair<int, int>> two = {{2, 0}, {6, 0}, {8, 0}, {15, 0}};
  const std::vector<std::pair<int, int>> three = {{3, 5}, {3, 8}, {3, 15}, {5, 10}, {5, 15}, {6, 8}, {6, 10},
                                                  {6, 15}, {8, 9}, {8, 10}, {8, 15}, {10, 15}, {12, 15}, {13, 15}};
  for (int p = 0; p < 64; ++p) {
    // Goes from partition to class to anchor set, so a wrong entry in either classOf or sets shows
    // up against the partition's own anchors.
    const auto& a2 = bc7::kTwoSubsetClasses.sets[bc7::kTwoSubsetClasses.classOf[p]];
    // The braces turn the stored members into int, so make_pair yields the same pair<int, int>
    // type as the list.
    EXPECT_EQ(std::make_pair(int{a2.first}, int{a2.second}), two[bc7::kTwoSubsetClasses.classOf[p]]);
    EXPECT_EQ(a2.first, bc7::kTwoSubsetAnchor1[p]);
    const auto& a3 = bc7::kThreeSubsetClasses.sets[bc7::kThreeSubsetClasses.classOf[p]];
    EXPECT_EQ(std::make_pair(int{a3.first}, int{a3.second}), three[bc7::kThreeSubsetClasses.classOf[p]]);
    // A class keeps its two anchors in ascending order whichever subset owns them, hence min and
    // max: anchors 15 and 3 belong to the set {3, 15}.
    EXPECT_EQ(std::min(bc7::kThreeSubsetAnchor1[p], bc7::kThreeSubsetAnchor2[p]), a3.first);
    EXPECT_EQ(std::max(bc7::kThreeSubsetAnchor1[p], bc7::kThreeSubsetAnchor2[p]), a3.second);
  }
}

// The anchor of subset 1 in BC6H's 32 partitions: texel 2, 8 or 15.
TEST(Bc6hTables, AnchorsOfTheThirtyTwoPartitions) {
  const std::map<int, std::vector<int>> byTexel = {
      {15, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 23}},
      {2, {17, 19, 20, 24, 26, 27, 30, 31}},
      {8, {18, 21, 22, 25, 28, 29}}};
  // The lists hold 18 + 8 + 6 = 32 distinct partitions, so matching the total shows that none was
  // left out.
  int seen = 0;
  for (const auto& [texel, partitions] : byTexel)
    for (int p : partitions) {
      EXPECT_EQ(bc7::kTwoSubsetAnchor1[p], texel) << p;
      ++seen;
    }
  EXPECT_EQ(seen, bc6h::kPartitions);
}

TEST(Bc7Tables, ModeIsTheLowestSetBitOfByteZero) {
  // 0x00 has no set bit and maps to 8, one past the last mode. 0xC0 has bits 6 and 7 set and gives
  // 6; 0x0C has bits 2 and 3 set and gives 2.
  const std::vector<std::pair<int, uint32_t>> cases = {{0x00, 8}, {0xFF, 0}, {0x01, 0}, {0x02, 1}, {0x04, 2},
                                                       {0x08, 3}, {0x10, 4}, {0x20, 5}, {0x40, 6}, {0x80, 7},
                                                       {0xC0, 6}, {0x0C, 2}};
  for (const auto& [byte, mode] : cases) EXPECT_EQ(bc7::kModeOfFirstByte[byte], mode) << byte;
}

TEST(Bc6hTables, ModeOfByteZero) {
  const std::vector<std::pair<int, uint32_t>> cases = {
      {0x00, 0},  {0x04, 0},  {0xFC, 0},  {0x01, 1},  {0x05, 1},  {0xFD, 1},  {0x02, 2},  {0x06, 3},
      {0x0A, 4},  {0x0E, 5},  {0x12, 6},  {0x16, 7},  {0x1A, 8},  {0x1E, 9},  {0x03, 10}, {0x23, 10},
      {0x07, 11}, {0x0B, 12}, {0x0F, 13}, {0x13, 14}, {0x33, 14}, {0x57, 15}, {0x9B, 16}, {0xFF, 17}};
  for (const auto& [byte, mode] : cases) EXPECT_EQ(bc6h::kModeOfFirstByte[byte], mode) << byte;
  // An entry depends only on the five lowest bits, or the two lowest where
  // these are 00 or 01.
  for (int b = 0; b < 256; ++b) {
    // For example 0x33 ends in 11, so its key is 0x13 and both must give mode 14; 0xFD ends in 01,
    // so its key is 1.
    const int key = (b & 3) < 2 ? b & 3 : b & 0x1F;
    EXPECT_EQ(bc6h::kModeOfFirstByte[b], bc6h::kModeOfFirstByte[key]) << b;
  }
}

// Bits of the base endpoints above bit 9 in modes 12 and 13 lie in descending
// order of significance.
TEST(Bc6hTables, HighBaseBitsOfModesTwelveAndThirteen) {
  // Finds the block bit that holds the given bit of an endpoint value by scanning the mode's runs;
  // -1 means no run covers it, which fails any comparison below.
  const auto bitOf = [](int mode, int value, int bit) {
    const bc6h::Runs& runs = bc6h::kRuns[mode];
    for (int k = 0; k < runs.count; ++k) {
      const bc6h::Run& r = runs.run[k];
      // A run maps value bits lsb .. lsb + length - 1 to ascending block bits from first, so a
      // descending stretch has to be stored as runs of one bit.
      if (r.value == value && bit >= r.lsb && bit < r.lsb + r.length) return r.first + bit - r.lsb;
    }
    return -1;
  };
  EXPECT_EQ(bitOf(12, 0, 11), 43);
  EXPECT_EQ(bitOf(12, 0, 10), 44);
  // Bit 10 sits at block bit 44 and bit 15 at 39; values 4 and 8 repeat the pattern 10 and 20 bits
  // further on.
  for (int k = 10; k <= 15; ++k) EXPECT_EQ(bitOf(13, 0, k), 54 - k) << k;
  for (int k = 10; k <= 15; ++k) EXPECT_EQ(bitOf(13, 4, k), 64 - k) << k;
  for (int k = 10; k <= 15; ++k) EXPECT_EQ(bitOf(13, 8, k), 74 - k) << k;
  EXPECT_EQ(bitOf(0, bc6h::kPartitionValue, 0), 77);
}

// The BC7 field positions that follow from the field order.
TEST(Bc7Tables, FieldPositionsOfEveryMode) {
  struct Expected {
    int colour, alpha, pBits, first, firstBits, second, secondBits;
  };
  // Each row can be checked by addition, since the index fields end at bit 128: mode 0 has 83 + 45
  // = 128, mode 4 has 50 + 31 = 81 and 81 + 47 = 128. Equal neighbouring positions mark an empty
  // field, and a mode without second indices has them at 128 with 0 bits.
  const Expected e[8] = {{5, 77, 77, 83, 45, 128, 0},  {8, 80, 80, 82, 46, 128, 0}, {9, 99, 99, 99, 29, 128, 0},
                         {10, 94, 94, 98, 30, 128, 0}, {8, 38, 50, 50, 31, 81, 47}, {8, 50, 66, 66, 31, 97, 31},
                         {7, 49, 63, 65, 63, 128, 0},  {14, 74, 94, 98, 30, 128, 0}};
  for (int m = 0; m < 8; ++m) {
    const bc7::ModeFields& f = bc7::kModeFields[m];
    EXPECT_EQ(f.colour, e[m].colour) << m;
    EXPECT_EQ(f.alpha, e[m].alpha) << m;
    EXPECT_EQ(f.pBits, e[m].pBits) << m;
    EXPECT_EQ(f.firstIndices, e[m].first) << m;
    EXPECT_EQ(f.firstIndexBits, e[m].firstBits) << m;
    EXPECT_EQ(f.secondIndices, e[m].second) << m;
    EXPECT_EQ(f.secondIndexBits, e[m].secondBits) << m;
  }
}

}  // namespace
