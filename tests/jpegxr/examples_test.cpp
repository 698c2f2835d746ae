// The worked examples of the coded form, as exact bit strings: each is
// encoded from a fresh state (tables at their first indices, scans reset,
// scan 0 current for high-pass blocks) and decoded back.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "coder_fixtures.h"
#include "frame/implementations.h"

namespace zyr::test::jxr {
namespace {

// Codes small worked blocks and compares the result with bit strings written out by hand.
// High-pass and low-pass examples are encoded from one new state and decoded from another, and the
// adaptive state of both sides is then compared, because a difference there would spoil the blocks
// that follow. The flexbits examples need no coder state: they put one interesting field first,
// leave the other fourteen coefficients at zero, and test encoder and decoder separately. Spaces
// in the strings only part the codes for the reader, and compact removes them before any
// comparison.
Bits compact(std::string s) {
  std::erase(s, ' ');
  return s;
}

struct LevelAt {
  // A position in the scan, 1 to 15, not a cell of the block; the test turns it into a row and
  // column through the scan entry.
  int location;
  int32_t value;
};

struct HighpassExample {
  const char* what;
  // Values must not be 0 and locations must differ, since the number of levels is compared with
  // the nonzero counts of both encoder and decoder.
  std::vector<LevelAt> levels;  // by location of scan 0 as reset
  const char* bits;
};

// In the escape cases d is the magnitude less 2, and class c is followed by the c + 4 bits below
// d's leading one. Magnitude 18 gives d = 16, class 0 and four zero bits; 2^30 + 1 gives d = 2^30
// - 1, class 25 and 29 ones. The class takes 4 bits; 1111 there adds 2 more bits, and 11 in those
// adds another 3, so class 25 is 15 + 3 + 7 and class 15 is 1111 00.
const HighpassExample kHighpassExamples[] = {
    {"first index 11, magnitude 3, run 2, last index 0", {{1, 3}, {4, -1}}, "101 0 10 01 01 1"},
    {"only +1 at location 1", {{1, 1}}, "00010 0"},
    {"only +1 at location 15: run 14 as symbol 4 and 111", {{15, 1}}, "0010 0 0001 111"},
    {"levels at 13 and 15: a run of maximum 1 is not written", {{13, 1}, {15, 1}}, "011 0 0001 101 0 0"},
    {"levels at 11 and 14: run 2 of maximum 3", {{11, 1}, {14, 1}}, "011 0 0001 011 01 0 0"},
    {"levels at 11 and 15: run 3 of maximum 3", {{11, 1}, {15, 1}}, "011 0 0001 011 00 0 0"},
    {"magnitude 17: level symbol 5 and 11", {{1, 17}}, "000001 0 00000 11"},
    {"magnitude 18: the escape of class 0", {{1, 18}}, "000001 0 00001 0000 0000"},
    {"d = 2^19: class 15", {{1, (1 << 19) + 2}}, "000001 0 00001 1111 00 0000000000000000000"},
    {"d = 2^22: class 18", {{1, (1 << 22) + 2}}, "000001 0 00001 1111 11 000 0000000000000000000000"},
    {"magnitude 2^30 + 1: class 25, 29 bits", {{1, (1 << 30) + 1}}, "000001 0 00001 1111 11 111 11111111111111111111111111111"},
    {"all fifteen locations, context 1 throughout", {{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1},
                                                      {9, 1}, {10, 1}, {11, 1}, {12, 1}, {13, 1}, {14, 1}, {15, 1}},
     // first index 5 (run 0, magnitude 1, continuation 1: 010); index 2
     // from table 15 (t = 1: 10) at 2..13; the fixed code of index 2 (10) at
     // 14; one bit at 15.
     "010 0  10 0 10 0 10 0 10 0 10 0 10 0 10 0 10 0 10 0 10 0 10 0 10 0  10 0  0 0"},
};

class HighpassExamples : public ::testing::TestWithParam<HighpassExample> {};

TEST_P(HighpassExamples, EncodeToTheBitsAndDecodeBack) {
  const HighpassExample& ex = GetParam();
  State enc;
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&enc.s, 0), zyrStatusOk);
  int32_t block[16] = {};
  for (const LevelAt& l : ex.levels) {
    // The entries are looked up before encoding, while the scan still has its reset order; coding
    // a block counts its entries and may reorder them.
    const auto& e = enc.s.highpassScan0[l.location];
    block[e.row * 4 + e.column] = l.value;
  }
  Writer w;
  uint32_t nonzero = 0;
  ASSERT_EQ(::zyriVLCEncode4x4_JPEGXR_32s1u_C1R(block, 16, 0, 0, &w.p, &w.bitBuf, &w.numBits, &nonzero, &enc.s),
            zyrStatusOk);
  EXPECT_EQ(w.bits(), compact(ex.bits)) << ex.what;
  EXPECT_EQ(nonzero, ex.levels.size());

  State dec;
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&dec.s, 0), zyrStatusOk);
  Reader r(compact(ex.bits));
  int32_t out[16];
  // The filler tells written from untouched cells: locations without a level must come back as 0,
  // not as -77.
  for (auto& v : out) v = -77;
  ASSERT_EQ(::zyriVLCDecode4x4_JPEGXR_1u32s_C1R(&r.p, &r.bitBuf, &r.numBits, 1, out, 16, 0, &nonzero, &dec.s),
            zyrStatusOk);
  EXPECT_EQ(nonzero, ex.levels.size());
  EXPECT_EQ(r.position(), static_cast<int64_t>(compact(ex.bits).size()));
  // Coefficient 0 is not part of a high-pass block, so the decoder must leave its cell alone.
  EXPECT_EQ(out[0], -77);
  for (int i = 1; i < 16; ++i) EXPECT_EQ(out[i], block[i]) << ex.what << " at " << i;
  // Compares the whole state, tables and scans included, so both sides would also agree on the
  // next block.
  EXPECT_TRUE(sameState(dec.s, enc.s));
}
INSTANTIATE_TEST_SUITE_P(Worked, HighpassExamples, ::testing::ValuesIn(kHighpassExamples));

enum class Sampling { k420, k422, k444Luma, k444Chroma };

struct LowpassExample {
  const char* what;
  Sampling sampling;
  // Each run counts the empty slots since the previous level, or since the start of the block for
  // the first pair.
  std::vector<RunLevelPair> pairs;
  const char* bits;
};

// Blocks start at location 10 (4:2:0), 2 (4:2:2) or 1 (4:4:4). So (5, -1) in 4:2:0 and (14, -2) in
// 4:4:4 both land on 15, the last location. The pairs (0, 1) (3, -1) (0, 1) in 4:2:0 fill slots 0,
// 4 and 5, and the last one needs no run because no other slot is left.
const LowpassExample kLowpassExamples[] = {
    {"4:2:0 (0, 1)", Sampling::k420, {{0, 1}}, "00010 0"},
    {"4:4:4 luma (14, -2)", Sampling::k444Luma, {{14, -2}}, "000000 1 01 0001 111"},
    {"4:4:4 luma (0, 20)", Sampling::k444Luma, {{0, 20}}, "000001 0 00001 0000 0010"},
    {"4:2:0 (0, 1) (0, -1) (3, 5)", Sampling::k420, {{0, 1}, {0, -1}, {3, 5}}, "010 0 11 1 00 1 0 11 1"},
    {"4:2:2 (0, -1) (12, 1)", Sampling::k422, {{0, -1}, {12, 1}}, "100 1 0001 101 0 0"},
    {"4:2:0 (0, 1) (3, -1) (0, 1)", Sampling::k420, {{0, 1}, {3, -1}, {0, 1}}, "100 0 001 10 1 0 0"},
    {"4:2:0 (0, 1) (3, -3) (0, 1)", Sampling::k420, {{0, 1}, {3, -3}, {0, 1}}, "100 0 001 111 1 10 0 0"},
    {"4:2:0 only -1 at location 15: run 5 in group 2", Sampling::k420, {{5, -1}}, "0010 1 0001 0"},
    {"4:2:0 only 1 at location 10", Sampling::k420, {{0, 1}}, "00010 0"},
    {"4:4:4 chroma uses table 8 first", Sampling::k444Chroma, {{0, 1}}, "00010 0"},
};

zyrStatusCode encodeLowpass(Sampling s, const std::vector<RunLevelPair>& pairs, Writer& w, State& st) {
  const int n = static_cast<int>(pairs.size());
  switch (s) {
    case Sampling::k420: return ::zyriVLCEncodeDC420_JPEGXR_32s1u(pairs.data(), n, &w.p, &w.bitBuf, &w.numBits, &st.s);
    case Sampling::k422: return ::zyriVLCEncodeDC422_JPEGXR_32s1u(pairs.data(), n, &w.p, &w.bitBuf, &w.numBits, &st.s);
    default:
      // Both 4:4:4 kinds share this encoder; the comparison yields its chroma flag, 0 for luma and
      // 1 for chroma.
      return ::zyriVLCEncodeDC444_JPEGXR_32s1u(pairs.data(), n, s == Sampling::k444Chroma, &w.p, &w.bitBuf,
                                               &w.numBits, &st.s);
  }
}

class LowpassExamples : public ::testing::TestWithParam<LowpassExample> {};

TEST_P(LowpassExamples, EncodeToTheBitsAndDecodeBack) {
  const LowpassExample& ex = GetParam();
  State enc;
  Writer w;
  ASSERT_EQ(encodeLowpass(ex.sampling, ex.pairs, w, enc), zyrStatusOk);
  EXPECT_EQ(w.bits(), compact(ex.bits)) << ex.what;

  State dec;
  Reader r(compact(ex.bits));
  // All three samplings get 16 cells, so for the shorter blocks the filler also shows a write past
  // the sixth or fourteenth slot.
  std::vector<int32_t> out(16, -77);
  int n = -1;
  zyrStatusCode st;
  // The location of the block's first slot, which leaves 16 - start slots: 6, 14 or 15.
  const int start = ex.sampling == Sampling::k420 ? 10 : ex.sampling == Sampling::k422 ? 2 : 1;
  if (ex.sampling == Sampling::k420)
    st = ::zyriVLCDecodeDC420_JPEGXR_1u32s(&r.p, &r.bitBuf, &r.numBits, out.data(), &n, &dec.s);
  else if (ex.sampling == Sampling::k422)
    st = ::zyriVLCDecodeDC422_JPEGXR_1u32s(&r.p, &r.bitBuf, &r.numBits, out.data(), &n, &dec.s);
  else
    st = ::zyriVLCDecodeDC444_JPEGXR_1u32s(&r.p, &r.bitBuf, &r.numBits, out.data(),
                                           ex.sampling == Sampling::k444Chroma, &n, &dec.s);
  ASSERT_EQ(st, zyrStatusOk);
  EXPECT_EQ(n, static_cast<int>(ex.pairs.size()));
  EXPECT_EQ(r.position(), static_cast<int64_t>(compact(ex.bits).size()));
  // Expected values by slot (4:2:0, 4:2:2) or through the low-pass scan.
  std::vector<int32_t> want(16, ex.sampling == Sampling::k420 || ex.sampling == Sampling::k422 ? 0 : -77);
  // The 4:2:0 and 4:2:2 decoders clear their own slots, so 4:2:0 expects six values and then ten
  // fillers. The comma keeps both steps under the if: for 4:4:4 the filler stays everywhere,
  // because that decoder writes nothing but the levels.
  if (start > 1) want.assign(16, 0), std::fill(want.begin() + (16 - start), want.end(), -77);
  int p = start;
  for (std::size_t k = 0; k < ex.pairs.size(); ++k) {
    // Adding the run lands on the level's location; the increment at the end of the loop steps
    // past it, so that a run of 0 means the very next slot.
    p += ex.pairs[k].run;
    if (start > 1)
      want[p - start] = ex.pairs[k].level;
    else
      want[enc.s.lowpassScan[p].index] = ex.pairs[k].level;  // no entry moved in these blocks
    ++p;
  }
  EXPECT_EQ(out, want) << ex.what;
  // The same increments on both sides (the 4:4:4 decoder also counts the
  // scan entries, which on the encoding side the low-pass scan does).
  EXPECT_EQ(0, std::memcmp(dec.s.discriminant1, enc.s.discriminant1, sizeof enc.s.discriminant1));
  for (const int t : {5, 6, 7, 8, 9, 10}) EXPECT_EQ(dec.s.discriminant2[t], enc.s.discriminant2[t]);
}
INSTANTIATE_TEST_SUITE_P(Worked, LowpassExamples, ::testing::ValuesIn(kLowpassExamples));

// Table 8 codes the first index of a 4:2:0 block. A single pair with run 0 codes just one index,
// so each discriminant holds the increment of that one symbol.
TEST(LowpassExamples, AddTheIncrementsOfTheFirstIndexSymbol) {
  State st;
  Writer w;
  ASSERT_EQ(encodeLowpass(Sampling::k420, {{0, 1}}, w, st), zyrStatusOk);
  EXPECT_EQ(st.s.discriminant1[8], 1);
  EXPECT_EQ(st.s.discriminant2[8], 2);
}

TEST(LowpassExamples, A444LevelCountsItsScanEntry) {
  State enc, dec;
  Writer w;
  ASSERT_EQ(encodeLowpass(Sampling::k444Luma, {{0, 5}}, w, enc), zyrStatusOk);
  Reader r(w.bits());
  int32_t out[16] = {};
  int n = 0;
  ASSERT_EQ(::zyriVLCDecodeDC444_JPEGXR_1u32s(&r.p, &r.bitBuf, &r.numBits, out, 0, &n, &dec.s), zyrStatusOk);
  EXPECT_EQ(n, 1);
  // A run of 0 means location 1, and in a new state that scan entry points to coefficient index 1.
  EXPECT_EQ(out[1], 5);
  for (int i = 0; i < 16; ++i)
    if (i != 1) EXPECT_EQ(out[i], 0);
  EXPECT_EQ(dec.s.lowpassScan[1].total, 33u);
}

struct FlexExample {
  const char* what;
  bool levels;
  uint32_t flexBits, trimBits;
  // Bit 0 asks for one extra bit and the rest is the value written. Entry 6 writes 6 >> 1 = 3 in 2
  // bits, 11; entry 7 writes 3 in 3 bits, 011, of which the last bit is the sign.
  uint32_t entry;  // with levels
  // The trimmed magnitude goes first: -9 trimmed by 1 gives 9 >> 1 = 4, or 100, then sign 1. A 1
  // is trimmed to 0 and gets no sign bit.
  int32_t coefficient;  // without levels
  const char* bits;
};

// The field of the first coefficient in the flexbits order (index 5); all
// others are 0 and write flexBits zero bits each.
const FlexExample kFlexExamples[] = {
    {"entry 6: value 3, no sign", true, 2, 0, 6, 0, "11"},
    {"entry 7: value 3 and a sign bit", true, 2, 0, 7, 0, "011"},
    {"entry 0", true, 2, 0, 0, 0, "00"},
    {"-9 trimmed by 1: 100 then sign 1", false, 3, 1, 0, -9, "1001"},
    {"1 trimmed by 1: 000", false, 3, 1, 0, 1, "000"},
};

class FlexExamples : public ::testing::TestWithParam<FlexExample> {};

TEST_P(FlexExamples, WriteTheFirstField) {
  const FlexExample& ex = GetParam();
  uint32_t flex[16] = {};
  int32_t block[16] = {};
  flex[5] = ex.entry;
  block[jpegxr::kIndexRow[5] * 4 + jpegxr::kIndexColumn[5]] = ex.coefficient;
  Writer w;
  ASSERT_EQ(::zyriFLCEncode4x4_JPEGXR_32s1u_C1R(block, 16, flex, &w.p, &w.bitBuf, &w.numBits, ex.flexBits,
                                                ex.trimBits, ex.levels),
            zyrStatusOk);
  // Index 0 has no flexbits, so 14 coefficients follow the first one, each a zero field without a
  // sign.
  EXPECT_EQ(w.bits(), compact(ex.bits) + Bits(14 * ex.flexBits, '0')) << ex.what;
}
INSTANTIATE_TEST_SUITE_P(Worked, FlexExamples, ::testing::ValuesIn(kFlexExamples));

struct FlexDecodeExample {
  const char* what;
  bool levels;
  uint32_t flexBits;
  int32_t scale;
  int32_t before;
  const char* field;  // the first coefficient's bits
  int32_t after;
  bool wide;
};

// With levels, a nonzero coefficient moves away from zero and keeps its sign: -8 with 11 and scale
// 4 gives -(8 + 12) = -20. A zero one reads a sign after a nonzero value, so 11 1 gives -12.
// Without levels the field replaces the old content, so 10 1 turns 55 into -2, but a zero field
// leaves 55. In the 16-bit decoder 0x10003 keeps its low half, and 1 + 1 x 3 = 4.
const FlexDecodeExample kFlexDecodeExamples[] = {
    {"levels: -8 refined by 3 x 4", true, 2, 4, -8, "11", -20, true},
    {"levels: 0 takes the sign bit", true, 2, 4, 0, "111", -12, true},
    {"levels: 00 leaves the coefficient", true, 2, 4, -8, "00", -8, true},
    {"no levels: 101 gives -2", false, 2, 1, 55, "101", -2, true},
    {"no levels: 00 leaves it", false, 2, 1, 55, "00", 55, true},
    {"16-bit: 32767 + 1 wraps", true, 2, 1, 32767, "01", -32768, false},
    {"16-bit: scale 0x10003 acts as 3", true, 2, 0x10003, 1, "01", 4, false},
};

class FlexDecodeExamples : public ::testing::TestWithParam<FlexDecodeExample> {};

TEST_P(FlexDecodeExamples, RefineTheFirstCoefficient) {
  const FlexDecodeExample& ex = GetParam();
  const Bits bits = compact(ex.field) + Bits(14 * ex.flexBits, '0');
  Reader r(bits);
  const int at = jpegxr::kIndexRow[5] * 4 + jpegxr::kIndexColumn[5];
  int32_t result;
  if (ex.wide) {
    int32_t block[16] = {};
    block[at] = ex.before;
    ASSERT_EQ(::zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(&r.p, &r.bitBuf, &r.numBits, block, 16, ex.flexBits, ex.scale,
                                                   ex.levels),
              zyrStatusOk);
    result = block[at];
  } else {
    int16_t block[16] = {};
    block[at] = static_cast<int16_t>(ex.before);
    ASSERT_EQ(::zyriFLCDecode4x4_JPEGXR_1u16s_C1IR(&r.p, &r.bitBuf, &r.numBits, block, 8, ex.flexBits, ex.scale,
                                                   ex.levels),
              zyrStatusOk);
    result = block[at];
  }
  EXPECT_EQ(result, ex.after) << ex.what;
  // A sign bit read where none is due, or missed where one is, may leave the value right but moves
  // the position.
  EXPECT_EQ(r.position(), static_cast<int64_t>(bits.size())) << ex.what;
}
INSTANTIATE_TEST_SUITE_P(Worked, FlexDecodeExamples, ::testing::ValuesIn(kFlexDecodeExamples));

}  // namespace
}  // namespace zyr::test::jxr
