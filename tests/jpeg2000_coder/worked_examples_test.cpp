// Worked examples of the code-block coder: the coding model's tables, the MQ
// encoder's terminations and the raw packer, the MQ decoder and raw reader at
// their edges, and whole blocks whose bytes, segment lengths, rates and
// distortions are known.
#include <gtest/gtest.h>

#include <vector>

#include "jpeg2000/coder/coding_model.h"
#include "jpeg2000/coder/encoder_state.h"
#include "jpeg2000/coder/mq_decoder.h"
#include "jpeg2000/coder/mq_encoder.h"
#include "jpeg2000_coder/coder_support.h"
#include "support/random.h"

namespace {

using namespace zyr::j2k;
using zyr::test::Block;
using zyr::test::Coded;
using zyr::test::EncodeOptions;
using zyr::test::sm;
using Bytes = std::vector<uint8_t>;

// ---- Coding model ----

TEST(CodingModel, ZeroCodingTelltaleRows) {
  // Subbands 0 and 1 share the llLh column, which is why it is checked against two tables.
  struct Row {
    int index, llLh, hl, hh;
  };
  // In the index, the low four bits stand for diagonal neighbours, 0x10 and 0x20 for vertical
  // ones, 0x40 and 0x80 for horizontal ones. HL swaps the last two pairs: 0x10 gives 5 in LL and 7
  // in HL, 0x40 the reverse. HH counts diagonals first, so three of them (0x07) already reach
  // context 10.
  for (const Row r : {Row{0x00, 2, 2, 2},
                      {0x01, 3, 3, 5},
                      {0x03, 4, 4, 8},
                      {0x07, 4, 4, 10},
                      {0x10, 5, 7, 3},
                      {0x30, 6, 10, 4},
                      {0x40, 7, 5, 3},
                      {0xC0, 10, 6, 4},
                      {0x41, 8, 5, 6},
                      {0xFF, 10, 10, 10}}) {
    EXPECT_EQ(zeroCodingTable(0)[r.index], r.llLh) << r.index;
    EXPECT_EQ(zeroCodingTable(1)[r.index], r.llLh) << r.index;
    EXPECT_EQ(zeroCodingTable(2)[r.index], r.hl) << r.index;
    EXPECT_EQ(zeroCodingTable(3)[r.index], r.hh) << r.index;
  }
}

TEST(CodingModel, SignTelltaleRows) {
  struct Row {
    int index, context;
    bool predicted;
  };
  // A neighbour's sign bit lies five places above its significance bit: 0x001 is a positive
  // vertical neighbour, 0x021 the same one negative. The contexts match and the prediction flips.
  // Two positive horizontal neighbours (0x00C) count as one, so they give context 14 just as 0x004
  // does.
  for (const Row r : {Row{0x000, 11, false},
                      {0x001, 12, false},
                      {0x021, 12, true},
                      {0x004, 14, false},
                      {0x084, 14, true},
                      {0x005, 15, false},
                      {0x085, 13, true},
                      {0x00C, 14, false},
                      // left negative, right positive: H = 0
                      {0x10C, 11, false}}) {
    // A table entry packs the context into its low four bits and the predicted sign into a
    // separate flag.
    EXPECT_EQ(kSignTable[r.index] & 0xF, r.context) << r.index;
    EXPECT_EQ((kSignTable[r.index] & kSignPredicted) != 0, r.predicted) << r.index;
  }
}

// Without bit 0x100 the context depends on whether a neighbour bit is set: 16 for none, 17 for
// 0x40. With 0x100 set it is 18 whatever the neighbours are, as 0x1FF shows.
TEST(CodingModel, RefinementContexts) {
  EXPECT_EQ(refinementContext(0), 16u);
  EXPECT_EQ(refinementContext(0x40), 17u);
  EXPECT_EQ(refinementContext(0x100), 18u);
  EXPECT_EQ(refinementContext(0x1FF), 18u);
}

TEST(CodingModel, UniformContextStaysInState46) {
  MqEncoder e{};
  e.start();
  e.contexts = kInitialContexts;
  for (int i = 0; i < 100; ++i) {
    // Rewinding the queue throws away the coded bytes, since this test looks at the context word
    // alone.
    e.queueWrite = e.queueRead = 0;
    e.encode(i % 3 == 0, kUniformContext);
    EXPECT_EQ(e.contexts[kUniformContext], contextWord(46, 0));
  }
}

TEST(CodingModel, CausalStripeTopLeavesRowAboveAlone) {
  // Width 1, height 8: row 4 is the top of stripe 1.
  constexpr int64_t kStride = contextStride(1) / 4;
  std::vector<uint32_t> rows(contextBytes(1, 8) / 4, 0);
  // One word holds two rows, and there is a border row above and a border column to the left. Row
  // 4 is therefore in word row 4 / 2 + 1 = 3, row 3 in word row 3 / 2 + 1 = 2, each at column 1.
  uint32_t* row4 = rows.data() + (4 / 2 + 1) * kStride + 1;
  markSignificant(row4, kStride, 0, 0, true);
  // Row 3 is the odd row of its word and has the upper 16 bits. In causal mode a stripe must not
  // depend on the stripe after it, so marking row 4 may not show up there.
  EXPECT_EQ(row4[-kStride] & 0xFFFF0000u, 0u);  // row 3 untouched
  uint32_t* row3 = rows.data() + (3 / 2 + 1) * kStride + 1;
  std::fill(rows.begin(), rows.end(), 0);
  // The third argument picks the row within the word, here 1 for the odd row 3.
  markSignificant(row3, kStride, 1, 0, false);
  EXPECT_TRUE(row4[0] & flag::kSigAbove);  // row 4 sees row 3 above
}

// ---- MQ encoder and raw packer ----

Bytes mqBytes(const std::vector<int>& decisions, int cx, int termType) {
  // Codes all decisions in one context, from the initial states, and returns the terminated
  // codeword.
  MqEncoder e{};
  e.start();
  e.contexts = kInitialContexts;
  Bytes out;
  uint8_t buf[kQueueEntries];
  for (int d : decisions) {
    // The queue is rewound before each decision and drained right after it, so each decision's
    // bytes start at entry 0 and many decisions cannot fill the queue.
    e.queueWrite = e.queueRead = 0;
    e.encode(static_cast<uint32_t>(d), cx);
    const int n = e.drain(buf, kQueueEntries);
    out.insert(out.end(), buf, buf + n);
  }
  // Termination can emit further bytes, so they are drained as well before the codeword is
  // complete.
  e.queueWrite = e.queueRead = 0;
  e.terminate(termType);
  const int n = e.drain(buf, kQueueEntries);
  out.insert(out.end(), buf, buf + n);
  return out;
}

TEST(MqEncoder, TerminationsOfShortStrings) {
  struct Case {
    std::vector<int> decisions;
    int cx;
    Bytes standard, predictable, shortest;
  };
  // An empty shortest codeword is valid: past the end of a segment the decoder is fed 0xFF bytes,
  // and here these alone give the decisions back.
  const std::vector<int> hundredZeros(100, 0);
  for (const Case& c :
       {Case{{0}, 0, {0x7F}, {0x00}, {0x00}}, Case{{1}, 0, {0xFF, 0x7F}, {0xAC}, {}},
        Case{{1, 0, 1, 0}, 0, {0xBF}, {0xB6}, {0xB6}}, Case{hundredZeros, 1, {0xFF, 0x7F}, {0xC5}, {}}}) {
    EXPECT_EQ(mqBytes(c.decisions, c.cx, ZYR_J2K_TERM_STANDARD), c.standard);
    EXPECT_EQ(mqBytes(c.decisions, c.cx, ZYR_J2K_TERM_PREDICTABLE), c.predictable);
    EXPECT_EQ(mqBytes(c.decisions, c.cx, ZYR_J2K_TERM_SHORTEST), c.shortest);
  }
}

TEST(MqEncoder, TerminationsNeverEndOnFFAndShortestIsShortest) {
  zyr::test::Rng rng(7);
  for (int round = 0; round < 2000; ++round) {
    std::vector<int> d(static_cast<std::size_t>(rng.uniform(1, 200)));
    // The share of ones differs per round, from 0 (all zeros) to 100 percent (all ones), so that
    // both strongly skewed and balanced strings are terminated.
    const int skew = static_cast<int>(rng.uniform(0, 100));
    for (int& x : d) x = rng.uniform(0, 99) < skew;
    const int cx = static_cast<int>(rng.uniform(0, kContexts - 1));
    const Bytes standard = mqBytes(d, cx, ZYR_J2K_TERM_STANDARD);
    const Bytes shortest = mqBytes(d, cx, ZYR_J2K_TERM_SHORTEST);
    // A codeword that ends on 0xFF could form a marker with the byte after it. The shortest
    // termination may leave nothing at all, hence the test for empty before back().
    for (const Bytes& b : {standard, shortest, mqBytes(d, cx, ZYR_J2K_TERM_PREDICTABLE)})
      if (!b.empty()) EXPECT_NE(b.back(), 0xFF) << round;
    EXPECT_LE(shortest.size(), standard.size()) << round;
    // The shortest codeword decodes right on the 0xFF bytes past its end.
    MqDecoder m{};
    Contexts ctx = kInitialContexts;
    // The decoder starts from the same initial contexts as the encoder; both adapt in step, so any
    // other start would give different decisions.
    m.start(shortest.data(), static_cast<int32_t>(shortest.size()));
    for (std::size_t i = 0; i < d.size(); ++i) ASSERT_EQ(m.decode(ctx, cx), static_cast<uint32_t>(d[i])) << round;
  }
}

Bytes rawBytes(const std::vector<int>& bits) {
  // add() reports true when a byte is complete. Bits left over at the end go out in one padded
  // byte.
  RawPacker p{};
  p.start();
  Bytes out;
  for (int b : bits) {
    uint8_t byte;
    if (p.add(static_cast<uint32_t>(b), byte)) out.push_back(byte);
  }
  if (p.holdsBits()) out.push_back(p.paddedByte());
  return out;
}

TEST(RawPacker, PaddingAndStuffing) {
  // Eight ones fill the byte exactly, so no bits are held and no padding byte follows.
  EXPECT_EQ(rawBytes(std::vector<int>(8, 1)), (Bytes{0xFF}));
  // After 0xFF the next byte starts with a stuffed 0. Then come the ninth 1 and the padding
  // 010101, together 01010101 = 0x55.
  EXPECT_EQ(rawBytes(std::vector<int>(9, 1)), (Bytes{0xFF, 0x55}));
  // The bits 101 are followed by the alternating padding 01010, which makes 10101010 = 0xAA.
  EXPECT_EQ(rawBytes({1, 0, 1}), (Bytes{0xAA}));
}

// ---- MQ decoder and raw reader ----

TEST(MqDecoder, DecodesWhatTheEncoderWrote) {
  for (int termType : {0, 1, 2}) {
    const std::vector<int> d = {1, 0, 1, 0};
    const Bytes b = mqBytes(d, 0, termType);
    MqDecoder m{};
    Contexts ctx = kInitialContexts;
    m.start(b.data(), static_cast<int32_t>(b.size()));
    for (int x : d) EXPECT_EQ(m.decode(ctx, 0), static_cast<uint32_t>(x)) << termType;
    // A result of 0 means that the end of the segment is as predictable termination leaves it.
    if (termType == ZYR_J2K_TERM_PREDICTABLE) EXPECT_EQ(m.checkTermination(), 0);
  }
}

TEST(MqDecoder, EmptySegmentMeetsMarkerAtOnce) {
  MqDecoder m{};
  Contexts ctx = kInitialContexts;
  // With length 0 the null pointer must not be read. The decoder goes straight into its marker
  // state, and position stays 0 through all later decisions.
  m.start(nullptr, 0);
  EXPECT_EQ(m.marker, 1);
  // A fill supplies 8 bits and the start uses up 7 of them, which leaves 1.
  EXPECT_EQ(m.CT, 1);
  for (int i = 0; i < 50; ++i) m.decode(ctx, i % 19);
  EXPECT_EQ(m.position, 0);
}

TEST(MqDecoder, MarkerStopsReading) {
  // 0xFF followed by a byte above 0x8F is a marker. The decoder stays on the 0xFF at position 1
  // and does not take in the bytes from 0x90 on, however many decisions follow.
  const uint8_t data[] = {0x12, 0xFF, 0x90, 0x34, 0x56};
  MqDecoder m{};
  Contexts ctx = kInitialContexts;
  m.start(data, sizeof data);
  for (int i = 0; i < 200; ++i) m.decode(ctx, 0);
  EXPECT_EQ(m.marker, 1);
  EXPECT_EQ(m.position, 1);
}

TEST(MqDecoder, FFThen8FIsData) {
  // 0x8F is the largest byte that may follow 0xFF as data, one below the marker range.
  const uint8_t data[] = {0xFF, 0x8F};
  MqDecoder m{};
  m.start(data, 2);
  // C = 0 << 16, then 0x8F in with the 7-bit step, then << 7.
  EXPECT_EQ(m.marker, 0);
  EXPECT_EQ(m.position, 1);
  // The subtraction wraps in unsigned arithmetic: 0xFE00 - 0x11E00 is 0xFFFFE000, and shifted by 7
  // it is 0xFFF00000.
  EXPECT_EQ(m.C, (0xFE00u - (0x8Fu << 9)) << 7);
  // The byte after 0xFF brings 7 bits, and the start uses all 7.
  EXPECT_EQ(m.CT, 0);
}

TEST(RawReader, StuffedBitsAndTermination) {
  const uint8_t data[] = {0xFF, 0x7F};
  RawReader r{};
  r.start(data, 2);
  // The top bit of 0x7F is the stuffed 0 and is skipped, so 8 + 7 ones come out.
  for (int i = 0; i < 8 + 7; ++i) EXPECT_EQ(r.read(), 1u) << i;
  const uint8_t aa[] = {0xAA};
  r.start(aa, 1);
  // Five bits into 10101010 the rest is 010, the padding that starts with 0, so the check passes.
  // After four bits the rest is 1010, which starts with 1, and the check returns 1.
  for (int i = 0; i < 5; ++i) r.read();
  EXPECT_EQ(r.checkTermination(), 0);
  r.start(aa, 1);
  for (int i = 0; i < 4; ++i) r.read();
  EXPECT_EQ(r.checkTermination(), 1);
}

// ---- Whole blocks ----

const Block kFive{1, 1, {5}};
// The largest magnitude is 15, so there are 4 planes and 3 * 4 - 2 = 10 passes, the top plane
// having just a cleanup pass.
const Block kSmall{4, 4, sm({-3, 10, 1, -8, 15, 6, -13, 4, 11, -2, 9, 0, -7, 14, 5, -12})};
// The largest magnitude is 62, so there are 6 planes and 16 passes, enough for bypass to reach raw
// passes on the two lowest planes.
const Block kBypass{4, 4, sm({-35, 60, 1, -8, 15, 6, -43, 4, 51, -2, 9, 0, -7, 14, 5, -62})};

// Loading a block already fixes the number of symbols in each pass, so no codeword needs to be
// fetched.
std::vector<int> symbolsOfPasses(const Block& b, int flags) {
  EncodeState_JPEG2K* st = nullptr;
  zyriEncodeInitAlloc_JPEG2K(&st, {b.width, b.height});
  int sf, np, nt;
  zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(b.samples.data(), b.width * 4, {b.width, b.height}, st, 0, 31, 0, 0, flags,
                                         &sf, &np, &nt);
  // The counts belong to the state and have to be copied before it is freed.
  std::vector<int> out(st->pPassCoder->symbolsOfPass, st->pPassCoder->symbolsOfPass + np);
  zyriEncodeFree_JPEG2K(st);
  return out;
}

TEST(EncodeBlock, SingleSampleFive) {
  const Coded c = zyr::test::encode(kFive, {});
  EXPECT_EQ(c.sfBits, 3);
  EXPECT_EQ(c.passes, 7);
  EXPECT_EQ(c.segments, 1);
  // The first cleanup pass codes significance and sign, two symbols. From then on the sample is
  // significant, so each lower plane codes one symbol in its refinement pass and nothing in the
  // other two.
  EXPECT_EQ(symbolsOfPasses(kFive, 0), (std::vector<int>{2, 0, 1, 0, 0, 1, 0}));
  // passDist 12288, 0, 2048, 0, 0, -2048, 0 at exponents -9, -11 (x3), -13 (x3).
  EXPECT_EQ(c.dist, (std::vector<double>{24, 24, 25, 25, 25, 24.75, 24.75}));
  EXPECT_EQ(c.bytes, (Bytes{0x03}));
  EXPECT_EQ(c.rates, (std::vector<int>(7, 1)));
  EXPECT_EQ(c.segmentLengths, (std::vector<int>{1}));
  for (int t : {1, 2}) EXPECT_EQ(zyr::test::encode(kFive, {.termType = t}).bytes, (Bytes{0x02}));
  const Coded all = zyr::test::encode(kFive, {.flags = ZYR_J2K_TERMALL});
  EXPECT_EQ(all.bytes, (Bytes{0x03, 0x7F, 0xFF, 0x7F}));
  // With every pass terminated each has its own segment, and a pass without symbols has length 0.
  // The rates are the running sums of these lengths.
  EXPECT_EQ(all.segmentLengths, (std::vector<int>{1, 0, 1, 0, 0, 2, 0}));
  EXPECT_EQ(all.rates, (std::vector<int>{1, 1, 2, 2, 2, 4, 4}));
}

TEST(EncodeBlock, FourByFour) {
  EXPECT_EQ(symbolsOfPasses(kSmall, 0), (std::vector<int>{25, 12, 8, 0, 6, 12, 0, 3, 14, 0}));
  const Coded c = zyr::test::encode(kSmall, {});
  EXPECT_EQ(c.passes, 10);
  EXPECT_EQ(c.bytes, (Bytes{0x0E, 0x2B, 0xDB, 0x1A, 0x07, 0xED, 0x05, 0x17, 0x88, 0x68, 0x8F}));
  EXPECT_EQ(c.rates, (std::vector<int>{6, 8, 9, 9, 9, 11, 11, 11, 11, 11}));
  const Coded all = zyr::test::encode(kSmall, {.flags = ZYR_J2K_TERMALL});
  EXPECT_EQ(all.bytes, (Bytes{0x0E, 0x2B, 0xDB, 0x1F, 0x6A, 0xCB, 0xAF, 0xFF, 0x7F, 0xED, 0x9D, 0xBF, 0xE0, 0xDF}));
  // The lengths add up to 14 bytes, against 11 for the single segment above: the cost of ending
  // the codeword after each pass.
  EXPECT_EQ(all.segmentLengths, (std::vector<int>{4, 2, 1, 0, 2, 2, 0, 1, 2, 0}));
  EXPECT_EQ(all.rates, (std::vector<int>{4, 6, 7, 7, 9, 11, 11, 12, 14, 14}));
}

TEST(EncodeBlock, FourByFourBypass) {
  const Coded c = zyr::test::encode(kBypass, {.flags = ZYR_J2K_BYPASS});
  EXPECT_EQ(c.sfBits, 6);
  EXPECT_EQ(c.passes, 16);
  EXPECT_EQ(c.segments, 5);
  // The segments hold passes 0 to 9, 10 and 11, 12, 13 and 14, and 15. Their running sums 12, 15,
  // 15, 18, 18 return below as the rates of passes 9, 11, 12, 14 and 15.
  EXPECT_EQ(c.segmentLengths, (std::vector<int>{12, 3, 0, 3, 0}));
  EXPECT_EQ(c.bytes, (Bytes{0x11, 0x7B, 0x2E, 0x52, 0x2E, 0x17, 0x93, 0x18, 0xFB, 0xC0, 0xAC, 0x77, 0xCF, 0x70, 0xAA,
                            0x9E, 0x1C, 0x2A}));
  EXPECT_EQ(c.rates, (std::vector<int>{6, 7, 8, 8, 10, 11, 11, 12, 12, 12, 13, 15, 15, 16, 18, 18}));
}

// The codeword must not depend on how the output is split over calls, so whatever is pending when
// a call runs out of room has to carry over to the next one, across segment ends too.
TEST(EncodeBlock, OneByteCallsGiveTheSameCodeword) {
  for (int flags : {0, int{ZYR_J2K_TERMALL}, int{ZYR_J2K_BYPASS}, ZYR_J2K_BYPASS | ZYR_J2K_TERMALL}) {
    for (int t : {0, 1, 2}) {
      const Coded big = zyr::test::encode(kBypass, {.termType = t, .flags = flags});
      const Coded small = zyr::test::encode(kBypass, {.termType = t, .flags = flags, .chunk = 1});
      EXPECT_EQ(small.bytes, big.bytes) << flags << " " << t;
      EXPECT_EQ(small.segmentLengths, big.segmentLengths) << flags << " " << t;
    }
  }
}

TEST(EncodeBlock, EdgeCasesOfTheLoad) {
  const Block zeros{3, 5, std::vector<int32_t>(15, 0)};
  Coded c = zyr::test::encode(zeros, {});
  EXPECT_EQ(c.sfBits, 0);
  EXPECT_EQ(c.passes, 0);
  // A block without passes still reports one segment of length 0, except with a segment per pass,
  // where no passes means no segments.
  EXPECT_EQ(c.segments, 1);
  EXPECT_TRUE(c.bytes.empty());
  EXPECT_EQ(c.segmentLengths, (std::vector<int>{0}));
  EXPECT_EQ(zyr::test::encode(zeros, {.flags = ZYR_J2K_TERMALL}).segments, 0);

  const Block one{1, 1, {1}};
  c = zyr::test::encode(one, {});
  EXPECT_EQ(c.sfBits, 1);
  EXPECT_EQ(c.passes, 1);

  // Bit 30 is the highest magnitude bit, as bit 31 is the sign: 31 planes and 3 * 31 - 2 = 91
  // passes.
  const Block top{1, 1, {1 << 30}};
  EXPECT_EQ(zyr::test::encode(top, {}).sfBits, 31);
  EXPECT_EQ(zyr::test::encode(top, {}).passes, 91);

  const Block eight{1, 1, {200}};
  // Planes are counted down from bit 30, so 20 of them end at bit 11. The top bit of 200 is bit 7,
  // hence no passes, although sfBits still reports 8.
  c = zyr::test::encode(eight, {.magnitudePlanes = 20});
  EXPECT_EQ(c.sfBits, 8);
  EXPECT_EQ(c.passes, 0);
  EXPECT_EQ(c.segments, 1);

  // Flag 16 adds four symbols to every cleanup pass.
  const std::vector<int> plain = symbolsOfPasses(kSmall, 0), seg = symbolsOfPasses(kSmall, ZYR_J2K_SEGSYM);
  for (std::size_t k = 0; k < plain.size(); ++k) EXPECT_EQ(seg[k] - plain[k], k % 3 == 0 ? 4 : 0) << k;
}

TEST(EncodeBlock, BypassModesAndSegments) {
  // sfBits 10: passes 0 to 9 MQ, 10 and 11 raw, 12 MQ, ...
  Block b{1, 1, {1023}};
  EncodeState_JPEG2K* st = nullptr;
  ASSERT_EQ(zyriEncodeInitAlloc_JPEG2K(&st, {1, 1}), zyrStatusOk);
  int sf, np, nt;
  ASSERT_EQ(zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(b.samples.data(), 4, {1, 1}, st, 0, 31, 0, 0, ZYR_J2K_BYPASS, &sf,
                                                   &np, &nt),
            zyrStatusOk);
  EXPECT_EQ(sf, 10);
  for (int k = 0; k < np; ++k) EXPECT_EQ(st->pPassCoder->modeOfPass[k], k >= 10 && (k - 10) % 3 != 2 ? 1 : 0) << k;
  EXPECT_EQ(nt, 1 + 2 * 6);  // planes 5 to 0 each change mode twice
  zyriEncodeFree_JPEG2K(st);
  // sfBits 4 or less: nothing raw.
  Block small{1, 1, {15}};
  // Four planes give passes 0 to 9, which are all MQ coded, so the mode does not change and one
  // segment is left.
  EXPECT_EQ(zyr::test::encode(small, {.flags = ZYR_J2K_BYPASS}).segments, 1);
}

TEST(EncodeBlock, LowestPlaneDistortion) {
  // A sample of magnitude 64 (bits below the plane all 0) becoming significant
  // on plane 6, the lowest: 2 * 64^2 = 8192 with flag 32, 6144 without.
  const Block b{1, 1, {64}};
  // 25 planes from bit 30 down end at plane 6, where the sample has its single set bit.
  const Coded with = zyr::test::encode(b, {.magnitudePlanes = 25, .flags = ZYR_J2K_LOWEST_PLANE_DIST});
  const Coded without = zyr::test::encode(b, {.magnitudePlanes = 25});
  ASSERT_EQ(with.passes, 1);
  // Distortion is counted in squared steps of the lowest coded plane. The sample is 1 step:
  // rebuilt exactly it saves 1, rebuilt at the midpoint 1.5 it saves 1 - 0.25 = 0.75.
  EXPECT_EQ(with.dist[0], 8192.0 / 8192);
  EXPECT_EQ(without.dist[0], 6144.0 / 8192);
  // On another plane the ordinary table: plane 6 with plane 5 lowest.
  const Coded above = zyr::test::encode(b, {.magnitudePlanes = 26, .flags = ZYR_J2K_LOWEST_PLANE_DIST});
  // With plane 5 lowest the sample is 2 steps and its midpoint 3, so the pass saves 4 - 1 = 3.
  EXPECT_EQ(above.dist[0], 6144.0 * 4 / 8192);
}

}  // namespace
