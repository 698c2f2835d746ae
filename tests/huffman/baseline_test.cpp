// Baseline block coding: the symbols of T.81 F.1.2, the fast paths held
// against the general ones, hostile streams, and the Direct coders.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>

#include "baseline_support.h"
#include "jpeg/huffman/baseline_coding.h"
#include "jpeg/huffman/baseline_symbols.h"

namespace zyr::test {
namespace {

// Bits of a code entry, for building expected streams.
struct BitString {
  // One element per bit, in stream order, so that expected streams can be spelled out code by code
  // without any of the packing under test.
  std::vector<int> bits;
  // Appends the low n bits of value, highest first; n = 0 appends nothing.
  void add(uint32_t value, int n) {
    for (int i = n - 1; i >= 0; --i) bits.push_back(static_cast<int>(value >> i & 1));
  }
  // Reads the encoder's own table entry for the symbol: four bytes each, the code in the low 16
  // bits and its length in the high 16. The luminance end-of-block code 1010 is thus 0x0004000A.
  // The expected streams therefore check which symbols are chosen, not the code values.
  void code(const EncodeTables& t, bool ac, uint32_t symbol) {
    uint32_t e;
    std::memcpy(&e, (ac ? t.ac : t.dc).data() + 4 * symbol, 4);
    add(e & 0xFFFF, static_cast<int>(e >> 16));
  }
  // Flushed and stuffed.
  std::vector<uint8_t> bytes() const { return stuffedBytes(bits); }
};

// Each case spells out the symbols and extra bits one block must produce, then compares the
// flushed and stuffed bytes with those of the exported encoder.
TEST(HuffmanBaseline, SymbolsOfT81) {
  const EncodeTables& t = standardEncode();
  struct Case {
    const char* name;
    Block block;
    int16_t lastDC;
    BitString expected;
  };
  std::vector<Case> cases;
  {
    Case c{"all zero, same DC", {}, 0, {}};
    // The DC difference is 5 - 5 = 0, category 0 with no extra bits, and the AC part is a lone
    // end-of-block. The bits 00 1010 are padded with 11 to the single byte 0x2B.
    c.block[0] = 5;
    c.lastDC = 5;
    c.expected.code(t, false, 0);
    c.expected.code(t, true, 0x00);
    cases.push_back(c);
  }
  {
    Case c{"only zig-zag 63, DC -1", {}, 0, {}};
    c.block[0] = -1;
    c.block[63] = 3;
    c.expected.code(t, false, 1);
    c.expected.add(0, 1);  // -1: category 1, extra bit 0
    // Zig-zag positions 1 to 62 are 62 zeros: three runs of 16 make 48, and the 14 left go into
    // the run half of the last symbol, 0xE2. Position 63 is coded, so no end-of-block follows.
    for (int i = 0; i < 3; ++i) c.expected.code(t, true, 0xF0);
    c.expected.code(t, true, 0xE2);  // 14 zeros, category 2, no EOB after
    c.expected.add(3, 2);
    cases.push_back(c);
  }
  {
    Case c{"20 zeros, DC 256", {}, 0, {}};
    c.block[0] = 256;
    c.block[jpeg::kZigzagToNatural[21]] = -2;
    // 256 is the smallest value of category 9, and a positive difference is sent as its own low 9
    // bits.
    c.expected.code(t, false, 9);
    c.expected.add(256, 9);
    // Positions 1 to 20 are zero: one run of 16, then 4 more in the run half of 0x42. Positions 22
    // to 63 are closed by the end-of-block.
    c.expected.code(t, true, 0xF0);
    c.expected.code(t, true, 0x42);
    c.expected.add(1, 2);  // -2 - 1 = -3: low bits 01
    c.expected.code(t, true, 0x00);
    cases.push_back(c);
  }
  for (const Case& c : cases) {
    std::vector<uint8_t> got = [&] {
      GuardedBuffer state(1048);
      zyriEncodeHuffmanStateInit_JPEG_8u(state.as<EncodeHuffmanState>());
      std::vector<uint8_t> out(700);
      int pos = 0;
      int16_t dc = c.lastDC;
      EXPECT_EQ(zyriEncodeHuffman8x8_JPEG_16s1u_C1(c.block.data(), out.data(), 700, &pos, &dc, t.dcSpec(), t.acSpec(),
                                                   state.as<EncodeHuffmanState>(), 0),
                0);
      // The encoder leaves the block's own DC, not the difference, as the predictor for the next
      // call.
      EXPECT_EQ(dc, c.block[0]);
      // Until this flush the last bits, fewer than eight, stay in the state and are missing from
      // out.
      EXPECT_EQ(zyriEncodeHuffman8x8_JPEG_16s1u_C1(nullptr, out.data(), 700, &pos, nullptr, nullptr, nullptr,
                                                   state.as<EncodeHuffmanState>(), 1),
                0);
      out.resize(static_cast<size_t>(pos));
      return out;
    }();
    EXPECT_EQ(got, c.expected.bytes()) << c.name;
  }
}

TEST(HuffmanBaseline, AcMinus32768HasNoCode) {
  // After a run of 15 the general symbol index would lie past the table.
  Block b{};
  // Fifteen zeros come before zig-zag 16. The magnitude 32768 needs 16 bits, so run * 16 +
  // category would be 15 * 16 + 16 = 256, one past the last index of a 256-entry table.
  b[jpeg::kZigzagToNatural[16]] = -32768;
  // Path 0 goes through the exported function and path 1 calls the general coder directly; both
  // have to refuse the coefficient in the same way.
  for (int path = 0; path < 2; ++path) {
    GuardedBuffer dst(100), state(1048);
    zyriEncodeHuffmanStateInit_JPEG_8u(state.as<EncodeHuffmanState>());
    int pos = 0;
    int16_t dc = 0;
    const zyrStatusCode st =
        path ? ownzj_EncodeHuffman8x8_General(b.data(), dst.data(), 100, &pos, &dc, standardEncode().dcSpec(),
                                              standardEncode().acSpec(), state.as<EncodeHuffmanState>())
             : zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dst.data(), 100, &pos, &dc, standardEncode().dcSpec(),
                                                  standardEncode().acSpec(), state.as<EncodeHuffmanState>(), 0);
    EXPECT_EQ(st, zyrStatusBadHuffmanTable);
    EXPECT_LE(pos, 1);  // the DC code (2 bits) and nothing of the coefficient
  }
}

// Encodes 500 blocks as one segment and decodes them one call at a time, with the position, bit
// state and DC predictor carried from call to call by decodeAll.
TEST(HuffmanBaseline, RoundTrip) {
  Rng rng(12);
  std::vector<Block> blocks;
  for (int i = 0; i < 500; ++i) blocks.push_back(randomBlock(rng, i % 2 ? 1000 : 40));
  // Marker 0 leaves the segment without a trailing marker, so the source ends right after the last
  // code and its padding. The guard page behind it catches a decoder that reads ahead too far.
  const auto srcHolder = guarded(encodeSegment(blocks, standardEncode(), 0));
  const GuardedBuffer& src = *srcHolder;
  const DecodeTables& t = standardDecode();
  const DecodeRun r = decodeAll(src, 500, [&](const uint8_t* p, int l, int* pos, int16_t* o, int16_t* dc, int* m,
                                                DecodeHuffmanState* st) {
    return zyriDecodeHuffman8x8_JPEG_1u16s_C1(p, l, pos, o, dc, m, t.dcSpec(), t.acSpec(), st);
  });
  // decodeAll stops at the first negative status, so a smaller count here means that a block
  // failed to decode.
  ASSERT_EQ(r.blocks.size(), blocks.size());
  for (size_t i = 0; i < blocks.size(); ++i) {
    ASSERT_EQ(r.results[i], 0) << i;
    ASSERT_EQ(r.blocks[i], blocks[i]) << i;
    // Recomputed from the block because randomBlock may draw a zero for its last position.
    // endPosition is one past the last nonzero zig-zag index: 1 for a block with DC alone, 64 when
    // position 63 is coded.
    int last = 0;
    for (int k = 1; k < 64; ++k)
      if (blocks[i][jpeg::kZigzagToNatural[k]]) last = k;
    ASSERT_EQ(r.endPositions[i], last + 1) << i;
  }
  // The stream ended exactly after the last block's code.
  EXPECT_EQ(r.positions[r.positions.size() - 4], static_cast<int>(src.size()));
}

// Bit counts of a state no library function wrote (pendingBits outside 0..7,
// validBits outside 0..32) act as their nearest valid values, on both paths
// of both coders: no shift out of range (the sanitizer build checks), and
// nothing read or written outside the guarded buffers.
TEST(HuffmanBaseline, StateCountsOutsideTheirRangesAreClamped) {
  // count is put into the state as it stands. The other two are the values it must act as:
  // clampedPending for the encoder's 0..7, clampedValid for the decoder's 0..32. A count of 24
  // shows the difference: it becomes 7 for the encoder and stays 24 for the decoder.
  struct Case {
    int32_t count, clampedPending, clampedValid;
  };
  const Case cases[] = {{INT32_MIN, 0, 0}, {-64, 0, 0}, {-1, 0, 0},  {8, 7, 8},     {24, 7, 24},
                        {25, 7, 25},       {33, 7, 32}, {64, 7, 32}, {65, 7, 32},   {1000, 7, 32},
                        {INT32_MAX, 7, 32}};
  Rng rng(41);
  for (const Case& c : cases) {
    for (int iter = 0; iter < 60; ++iter) {
      // Odd rounds give the encoder 1 to 12 bytes, where it may run out of room; even rounds give
      // it 40 to 400. Both runs must then agree on the failure as well as on the output.
      const int len = static_cast<int>(iter % 2 ? rng.uniform(1, 12) : rng.uniform(40, 400));  // short: -62
      const Block b = randomBlock(rng, iter % 3 ? 64 : 1000);
      const bool flush = iter % 7 == 0;
      huffman::EncodeStateHead h;
      // Pending bits as many as the clamped count, nothing below them.
      const uint64_t pendingValue = static_cast<uint64_t>(rng.uniform(0, 127)) & ((1u << c.clampedPending) - 1);
      // Pending bits sit at the top of the accumulator's low 24 bits. With 7 pending the shift is
      // 17, which puts them in bits 17 to 23 with zeros below. The 40 bits above are random but
      // equal in both runs.
      h.accumulator = (static_cast<uint64_t>(rng.uniform(0, INT64_MAX)) << 24) | pendingValue << (24 - c.clampedPending);
      // In each pair, index 0 is the run with the raw count and index 1 the reference run with the
      // clamped count; everything else the two are given is the same.
      GuardedBuffer dst[2] = {GuardedBuffer(static_cast<size_t>(len)), GuardedBuffer(static_cast<size_t>(len))};
      GuardedBuffer st[2] = {GuardedBuffer(1048), GuardedBuffer(1048)};
      int pos[2] = {0, 0};
      int16_t dc[2] = {5, 5};
      zyrStatusCode result[2];
      for (int i = 0; i < 2; ++i) {
        h.pendingBits = i ? c.clampedPending : c.count;
        // Init comes before storeState so that the rest of the state is initialised and the two
        // copies can be compared whole.
        zyriEncodeHuffmanStateInit_JPEG_8u(st[i].as<EncodeHuffmanState>());
        huffman::storeState(st[i].as<EncodeHuffmanState>(), h);
        result[i] = zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dst[i].data(), len, &pos[i], &dc[i],
                                                       standardEncode().dcSpec(), standardEncode().acSpec(),
                                                       st[i].as<EncodeHuffmanState>(), flush);
      }
      ASSERT_EQ(result[0], result[1]) << c.count << " " << iter;
      ASSERT_EQ(pos[0], pos[1]) << c.count << " " << iter;
      ASSERT_EQ(dc[0], dc[1]) << c.count << " " << iter;
      // Compares just the bytes written, up to pos, which the check above has shown to be equal in
      // both runs.
      ASSERT_EQ(std::memcmp(dst[0].data(), dst[1].data(), static_cast<size_t>(pos[0])), 0) << c.count << " " << iter;
      // The whole state has to match, so an out-of-range count may not survive the call even when
      // the block itself came out right.
      ASSERT_EQ(std::memcmp(st[0].data(), st[1].data(), 1048), 0) << c.count << " " << iter;
    }

    const std::vector<Block> blocks = {randomBlock(rng), randomBlock(rng, 1000), randomBlock(rng)};
    const std::vector<uint8_t> stream = encodeSegment(blocks, standardEncode());
    for (const size_t cut : {stream.size(), size_t{5}}) {  // the fast path, and a source that runs out
      const auto src = guarded(std::vector<uint8_t>(stream.begin(), stream.begin() + static_cast<long>(cut)));
      huffman::DecodeStateFields f;
      // Random bits stand in the buffer, so the count decides how many of them the decoder takes
      // as data. A wrong clamp would show as different symbols or positions.
      f.bitBuffer = static_cast<uint64_t>(rng.uniform(0, INT64_MAX));
      GuardedBuffer st[2] = {GuardedBuffer(24), GuardedBuffer(24)};
      for (int i = 0; i < 2; ++i) {
        f.validBits = i ? c.clampedValid : c.count;
        std::memcpy(st[i].data(), &f, 24);  // as the caller left it, not through loadState/storeState
      }
      int pos[2] = {0, 0}, marker[2] = {0, 0};
      int16_t dc[2] = {0, 0};
      // The state, position and predictor carry on from block to block. The odd count is planted
      // once, before the first call, and the later calls check what the decoder stored back.
      for (size_t k = 0; k < blocks.size(); ++k) {
        GuardedBuffer out[2] = {GuardedBuffer(128), GuardedBuffer(128)};
        zyrStatusCode result[2];
        for (int i = 0; i < 2; ++i)
          result[i] = zyriDecodeHuffman8x8_JPEG_1u16s_C1(src->data(), static_cast<int>(src->size()), &pos[i],
                                                         out[i].as<int16_t>(), &dc[i], &marker[i],
                                                         standardDecode().dcSpec(), standardDecode().acSpec(),
                                                         st[i].as<DecodeHuffmanState>());
        ASSERT_EQ(result[0], result[1]) << c.count << " " << cut << " " << k;
        ASSERT_EQ(pos[0], pos[1]) << c.count << " " << cut << " " << k;
        ASSERT_EQ(marker[0], marker[1]) << c.count << " " << cut << " " << k;
        ASSERT_EQ(dc[0], dc[1]) << c.count << " " << cut << " " << k;
        ASSERT_EQ(std::memcmp(out[0].data(), out[1].data(), 128), 0) << c.count << " " << cut << " " << k;
        // After a run past the block end the last 8 of the 24 state bytes are left out of the
        // comparison; for the other results all of them must match.
        const size_t compared = result[0] == zyrStatusRunPastBlockEnd ? 16 : 24;
        ASSERT_EQ(std::memcmp(st[0].data(), st[1].data(), compared), 0) << c.count << " " << cut << " " << k;
        // Both runs failed with the same status, and the blocks that follow depend on where this
        // one ended, so the rest is not tried.
        if (result[0] < 0) break;
      }
    }
  }
}

// Hand-made AC sequences with the luminance tables.
TEST(HuffmanBaseline, RunsNearTheEndOfTheBlock) {
  const EncodeTables& e = standardEncode();
  const DecodeTables& d = standardDecode();
  // endPosition is looked at only when the call succeeds, so the failing cases carry 0 there.
  struct Case {
    const char* name;
    std::vector<std::pair<uint32_t, uint32_t>> acSymbols;  // symbol, extra bits
    zyrStatusCode result;
    int endPosition;
  };
  // Symbol 0x01 with extra bit 1 is run 0, category 1, value +1. Fifty-nine of them fill zig-zag 1
  // to 59 and leave the next symbol to start at 60.
  std::vector<std::pair<uint32_t, uint32_t>> upTo60;
  for (int i = 0; i < 59; ++i) upTo60.push_back({0x01, 1});  // zig-zag 1..59
  auto with = [&](std::vector<std::pair<uint32_t, uint32_t>> tail) {
    auto v = upTo60;
    v.insert(v.end(), tail.begin(), tail.end());
    return v;
  };
  // With 53 coefficients the next position is 54, which leaves the ten positions 54 to 63. The run
  // of 16 then takes the position to 54 + 16 = 70.
  std::vector<std::pair<uint32_t, uint32_t>> tenLeft(upTo60.begin(), upTo60.begin() + 53);  // zig-zag 1..53
  tenLeft.push_back({0xF0, 0});
  // A coefficient after a run ends at start + run + 1: 60 + 5 + 1 = 66, and 60 + 11 + 1 = 72, the
  // furthest accepted. Run 12 would put the coefficient at 72 and is refused. A bare zero run
  // stores nothing, so 60 + 16 = 76 still ends the block normally. None of the sequences has an
  // end-of-block code.
  const Case cases[] = {
      {"run 5 from 60 lands on 63", with({{0x51, 1}}), 0, 66},
      {"run 15 from 60 is past the end", with({{0xF1, 1}}), zyrStatusRunPastBlockEnd, 0},
      {"zero run with 10 left ends the block", tenLeft, 0, 70},
      {"run 11 from 60 lands on the last guard", with({{0xB1, 1}}), 0, 72},
      {"run 12 from 60 is past the guards", with({{0xC1, 1}}), zyrStatusRunPastBlockEnd, 0},
      {"zero run from 60 ends the block", with({{0xF0, 0}}), 0, 76},
  };
  // Unpadded, the data ends too soon for the read-ahead path; padded, that
  // path decodes the whole block.
  constexpr size_t kReadAheadPadding = 32;
  for (const Case& c : cases)
  for (const size_t padding : {size_t{0}, kReadAheadPadding}) {
    BitString bits;
    // DC category 0 has no extra bits, so the AC symbols start right after this code.
    bits.code(e, false, 0);
    for (auto [symbol, extra] : c.acSymbols) {
      bits.code(e, true, symbol);
      // The low half of the symbol is the category and also the number of extra bits; 0xF0 has
      // none.
      if (symbol & 15) bits.add(extra, static_cast<int>(symbol & 15));
    }
    std::vector<uint8_t> bytes = bits.bytes();
    // resize appends zero bytes. They come after the block's last symbol and just give the
    // read-ahead path enough source to run.
    bytes.resize(bytes.size() + padding);
    const auto srcHolder = guarded(bytes);
  const GuardedBuffer& src = *srcHolder;
    GuardedBuffer state(24), out(128);
    zyriDecodeHuffmanStateInit_JPEG_8u(state.as<DecodeHuffmanState>());
    int pos = 0, marker = 0;
    int16_t dc = 0;
    const zyrStatusCode st = zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), static_cast<int>(src.size()), &pos,
                                                                out.as<int16_t>(), &dc, &marker, d.dcSpec(),
                                                                d.acSpec(), state.as<DecodeHuffmanState>());
    EXPECT_EQ(st, c.result) << c.name << ", padding " << padding;
    if (st == 0) {
      EXPECT_EQ(huffman::loadState(state.as<DecodeHuffmanState>()).endPosition, c.endPosition) << c.name;
    }
    // The run from 60 names position 65, beyond the block, yet the value is stored in the last
    // coefficient.
    if (c.endPosition == 66) {
      EXPECT_EQ(out.as<int16_t>()[63], 1);
    }
  }
}

// Argument checks in their order; a failed check writes nothing.
TEST(HuffmanBaseline, EncoderChecks) {
  const EncodeTables& t = standardEncode();
  Block b{};
  GuardedBuffer dst(64), state(1048);
  zyriEncodeHuffmanStateInit_JPEG_8u(state.as<EncodeHuffmanState>());
  // The buffer holds 64 bytes, so 65 is the first position past its end, and -1 covers the sign.
  int pos = 0, badPos = 65, negPos = -1;
  int16_t dc = 7;
  EncodeHuffmanState* s = state.as<EncodeHuffmanState>();
  struct Case {
    zyrStatusCode expected;
    zyrStatusCode got;
  };
  // The calls run in the order they are listed, while the array is being initialised, and share
  // pos, dc and dst. Each of the first ten has one unusable argument: a null pointer gives -8, a
  // length of 0 gives -6 and a position out of range gives -5. The last call is a valid flush,
  // which needs neither block, predictor nor tables.
  const Case cases[] = {
      {-8, zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), nullptr, 64, &pos, &dc, t.dcSpec(), t.acSpec(), s, 0)},
      {-6, zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dst.data(), 0, &pos, &dc, t.dcSpec(), t.acSpec(), s, 0)},
      {-8, zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dst.data(), 64, nullptr, &dc, t.dcSpec(), t.acSpec(), s, 0)},
      {-8, zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dst.data(), 64, &pos, &dc, t.dcSpec(), t.acSpec(), nullptr, 0)},
      {-5, zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dst.data(), 64, &badPos, &dc, t.dcSpec(), t.acSpec(), s, 1)},
      {-5, zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dst.data(), 64, &negPos, &dc, t.dcSpec(), t.acSpec(), s, 0)},
      {-8, zyriEncodeHuffman8x8_JPEG_16s1u_C1(nullptr, dst.data(), 64, &pos, &dc, t.dcSpec(), t.acSpec(), s, 0)},
      {-8, zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dst.data(), 64, &pos, nullptr, t.dcSpec(), t.acSpec(), s, 0)},
      {-8, zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dst.data(), 64, &pos, &dc, nullptr, t.acSpec(), s, 0)},
      {-8, zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dst.data(), 64, &pos, &dc, t.dcSpec(), nullptr, s, 0)},
      {0, zyriEncodeHuffman8x8_JPEG_16s1u_C1(nullptr, dst.data(), 64, &pos, nullptr, nullptr, nullptr, s, 1)},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].got, cases[i].expected) << i;
  // Checked after all the calls, the successful flush included: with no bits pending it has
  // nothing to write, so the position stays at 0 and the buffer keeps its fill.
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(dc, 7);
  for (uint8_t byte : dst.bytes()) EXPECT_EQ(byte, kJunk);
}

TEST(HuffmanBaseline, DecoderChecks) {
  const DecodeTables& t = standardDecode();
  GuardedBuffer src(8), out(128), state(24);
  zyriDecodeHuffmanStateInit_JPEG_8u(state.as<DecodeHuffmanState>());
  DecodeHuffmanState* s = state.as<DecodeHuffmanState>();
  // With a source of 8 bytes, 9 is the first position the decoder refuses.
  int pos = 0, badPos = 9, marker = 0;
  int16_t dc = 7;
  int16_t* o = out.as<int16_t>();
  // A negative source length gives -5 here, the same code as a bad position, whereas the encoder
  // answers a length of 0 with -6. Null pointers give -8 in both.
  const std::pair<zyrStatusCode, zyrStatusCode> cases[] = {
      {-8, zyriDecodeHuffman8x8_JPEG_1u16s_C1(nullptr, 8, &pos, o, &dc, &marker, t.dcSpec(), t.acSpec(), s)},
      {-5, zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), -1, &pos, o, &dc, &marker, t.dcSpec(), t.acSpec(), s)},
      {-8, zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 8, nullptr, o, &dc, &marker, t.dcSpec(), t.acSpec(), s)},
      {-8, zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 8, &pos, nullptr, &dc, &marker, t.dcSpec(), t.acSpec(), s)},
      {-8, zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 8, &pos, o, nullptr, &marker, t.dcSpec(), t.acSpec(), s)},
      {-8, zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 8, &pos, o, &dc, nullptr, t.dcSpec(), t.acSpec(), s)},
      {-8, zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 8, &pos, o, &dc, &marker, nullptr, t.acSpec(), s)},
      {-8, zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 8, &pos, o, &dc, &marker, t.dcSpec(), nullptr, s)},
      {-8, zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 8, &pos, o, &dc, &marker, t.dcSpec(), t.acSpec(), nullptr)},
      {-5, zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 8, &badPos, o, &dc, &marker, t.dcSpec(), t.acSpec(), s)},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].second, cases[i].first) << i;
  // The checks come before any output: the block keeps its fill, and the predictor and position
  // keep their values.
  for (uint8_t byte : out.bytes()) EXPECT_EQ(byte, kJunk);
  EXPECT_EQ(dc, 7);
  EXPECT_EQ(pos, 0);
  // An empty source is accepted: the first symbol finds no data.
  EXPECT_EQ(zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 0, &pos, o, &dc, &marker, t.dcSpec(), t.acSpec(), s), -62);
}

// ---- Direct coders --------------------------------------------------------

// A sequence of Direct encodes, completed with 1-bits, gives the byte-buffer
// encoder's stream.
TEST(HuffmanBaselineDirect, EncoderMatchesByteBufferEncoder) {
  Rng rng(14);
  std::vector<Block> blocks;
  for (int i = 0; i < 200; ++i) blocks.push_back(randomBlock(rng, i % 2 ? 900 : 30));
  const std::vector<uint8_t> expected = encodeSegment(blocks, standardEncode(), 0);
  GuardedBuffer dst(blocks.size() * 520);
  int bitPos = 0;
  int16_t dc = 0;
  for (const Block& b : blocks)
    ASSERT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(b.data(), dst.data(), &bitPos, &dc, standardEncode().dcSpec(),
                                                        standardEncode().acSpec()),
              0);
  // The whole bytes are compared as they stand, so the stuffed zeros after 0xFF must already be in
  // them and counted in bitPos.
  std::vector<uint8_t> got(dst.data(), dst.data() + bitPos / 8);
  // Finishes the last byte as a flush would. With 3 bits used, 0xFF >> 3 = 0x1F sets the other
  // five; a byte that becomes 0xFF by this needs its stuffed zero too.
  if (bitPos % 8) {
    const uint8_t last = static_cast<uint8_t>(dst.data()[bitPos / 8] | (0xFF >> (bitPos % 8)));
    got.push_back(last);
    if (last == 0xFF) got.push_back(0);
  }
  EXPECT_EQ(got, expected);
}

TEST(HuffmanBaselineDirect, EncoderKeepsTheBitsBeforeItsPosition) {
  GuardedBuffer dst(600);
  dst.data()[1] = 0xA8;  // 10101 then bits to be rewritten
  // Bit 13 is the sixth bit of byte 1, so the five bits 10101 before it belong to earlier output
  // and must be kept.
  int bitPos = 13;
  int16_t dc = 0;
  Block b{};
  ASSERT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(b.data(), dst.data(), &bitPos, &dc, standardEncode().dcSpec(),
                                                      standardEncode().acSpec()),
            0);
  // DC category 0 (00) and EOB (1010): 10101 00 1010 -> 0xA9 0x40, 17 bits.
  EXPECT_EQ(dst.data()[0], kJunk);
  // Byte 1 takes the two DC bits and the first bit of the end-of-block: 10101 00 1. The remaining
  // 010 opens byte 2, whose other bits are zero, which gives 0x40.
  EXPECT_EQ(dst.data()[1], 0xA9);
  EXPECT_EQ(dst.data()[2], 0x40);
  EXPECT_EQ(bitPos, 13 + 2 + 4);
}

TEST(HuffmanBaselineDirect, EncoderRefusesSymbolsWithoutCodes) {
  // Builds a DC table of six codes, all 3 bits long since bits[2] counts the codes of length 3,
  // for the first six values of the luminance table. These are categories 0 to 5.
  jfif::HuffmanTable dcOnly5 = jfif::luminanceDc();
  std::memset(dcOnly5.bits, 0, 16);
  dcOnly5.bits[2] = 6;
  dcOnly5.vals.resize(6);
  const EncodeTables t(dcOnly5, jfif::luminanceAc());
  GuardedBuffer dst(600);
  int bitPos = 3;
  int16_t dc = 0;
  Block b{};
  // 100 lies in 64..127, hence category 7.
  b[0] = 100;  // category 7: no code
  EXPECT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(b.data(), dst.data(), &bitPos, &dc, t.dcSpec(), t.acSpec()),
            zyrStatusBadHuffmanTable);
  // The refused call leaves the bit position where it was, although the predictor has already
  // moved on to the block's DC.
  EXPECT_EQ(bitPos, 3);
  EXPECT_EQ(dc, 100);
  b[0] = 0;
  b[5] = -32768;
  EXPECT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(b.data(), dst.data(), &bitPos, &dc, t.dcSpec(), t.acSpec()),
            zyrStatusBadHuffmanTable);
  EXPECT_EQ(bitPos, 3);
}

// The Direct decoder is given no source length, so the marker after the data is what ends its
// reading.
TEST(HuffmanBaselineDirect, DecoderReadsUpToTheMarker) {
  Rng rng(15);
  std::vector<Block> blocks;
  for (int i = 0; i < 100; ++i) blocks.push_back(randomBlock(rng, i % 2 ? 900 : 30));
  const auto srcHolder = guarded(encodeSegment(blocks, standardEncode(), 0xD0));
  const GuardedBuffer& src = *srcHolder;
  const DecodeTables& t = standardDecode();
  // prefetched and valid hold bits already taken from the source but not yet used. They go with
  // bitPos from call to call, and resetting them between blocks would lose data.
  int bitPos = 0, marker = 0, valid = 0;
  uint32_t prefetched = 0;
  int16_t dc = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    Block got;
    ASSERT_EQ(zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bitPos, got.data(), &dc, &marker, &prefetched,
                                                        &valid, t.dcSpec(), t.acSpec()),
              0)
        << i;
    ASSERT_EQ(got, blocks[i]) << i;
    // Bytes are taken whole and their unused bits wait in prefetched, so bitPos always stands on a
    // byte boundary between calls, even when the block's code ended inside a byte.
    ASSERT_EQ(bitPos % 8, 0);
  }
  // Past the data: the padding bits alone are no code.
  Block got;
  const int before = bitPos;
  const zyrStatusCode st = zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bitPos, got.data(), &dc, &marker,
                                                                     &prefetched, &valid, t.dcSpec(), t.acSpec());
  EXPECT_TRUE(st == 0 || st == -63) << st;
  EXPECT_EQ(marker, 0xD0);
  // The position may reach the end of the marker but not go beyond it.
  EXPECT_LE(bitPos, static_cast<int>(src.size()) * 8);
  (void)before;
  // After the marker with nothing in hand: an all-zero block, nothing changes.
  valid = 0;
  // A predictor other than zero and a block filled with 5 tell apart what the call writes from
  // what it leaves alone: the block is cleared, the predictor kept.
  dc = 77;
  const int pos = bitPos;
  std::fill(got.begin(), got.end(), int16_t{5});
  EXPECT_EQ(zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bitPos, got.data(), &dc, &marker, &prefetched,
                                                      &valid, t.dcSpec(), t.acSpec()),
            0);
  EXPECT_EQ(got, Block{});
  EXPECT_EQ(dc, 77);
  EXPECT_EQ(bitPos, pos);
}

TEST(HuffmanBaselineDirect, DecoderChecks) {
  const DecodeTables& t = standardDecode();
  GuardedBuffer src(4), out(128);
  int16_t* o = out.as<int16_t>();
  // -8 is a multiple of 8, so the sign alone is at fault. valid counts bits in the 32-bit
  // prefetched, which makes 33 the first value too large.
  int bits = 0, neg = -8, marker = 0, valid = 0, badValid = 33, negValid = -1;
  uint32_t pre = 0;
  int16_t dc = 0;
  const auto* d = t.dcSpec();
  const auto* a = t.acSpec();
  // One argument is unusable in each call: null pointers give -8, a negative position or a bit
  // count outside 0..32 gives -5.
  const std::pair<zyrStatusCode, zyrStatusCode> cases[] = {
      {-8, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(nullptr, &bits, o, &dc, &marker, &pre, &valid, d, a)},
      {-8, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), nullptr, o, &dc, &marker, &pre, &valid, d, a)},
      {-5, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &neg, o, &dc, &marker, &pre, &valid, d, a)},
      {-8, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bits, nullptr, &dc, &marker, &pre, &valid, d, a)},
      {-8, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bits, o, nullptr, &marker, &pre, &valid, d, a)},
      {-8, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bits, o, &dc, nullptr, &pre, &valid, d, a)},
      {-8, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bits, o, &dc, &marker, nullptr, &valid, d, a)},
      {-8, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bits, o, &dc, &marker, &pre, nullptr, d, a)},
      {-5, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bits, o, &dc, &marker, &pre, &negValid, d, a)},
      {-5, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bits, o, &dc, &marker, &pre, &badValid, d, a)},
      {-8, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bits, o, &dc, &marker, &pre, &valid, nullptr, a)},
      {-8, zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(src.data(), &bits, o, &dc, &marker, &pre, &valid, d, nullptr)},
  };
  for (size_t i = 0; i < std::size(cases); ++i) EXPECT_EQ(cases[i].second, cases[i].first) << i;
  for (uint8_t byte : out.bytes()) EXPECT_EQ(byte, kJunk);

  // The encoder's turn: the same codes for null pointers and for a negative position, and again
  // the destination must keep its fill.
  Block b{};
  GuardedBuffer dst(8);
  int pos = 0, negPos = -1;
  const EncodeTables& e = standardEncode();
  EXPECT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(nullptr, dst.data(), &pos, &dc, e.dcSpec(), e.acSpec()), -8);
  EXPECT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(b.data(), nullptr, &pos, &dc, e.dcSpec(), e.acSpec()), -8);
  EXPECT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(b.data(), dst.data(), nullptr, &dc, e.dcSpec(), e.acSpec()), -8);
  EXPECT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(b.data(), dst.data(), &pos, nullptr, e.dcSpec(), e.acSpec()), -8);
  EXPECT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(b.data(), dst.data(), &pos, &dc, nullptr, e.acSpec()), -8);
  EXPECT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(b.data(), dst.data(), &pos, &dc, e.dcSpec(), nullptr), -8);
  EXPECT_EQ(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(b.data(), dst.data(), &negPos, &dc, e.dcSpec(), e.acSpec()), -5);
  for (uint8_t byte : dst.bytes()) EXPECT_EQ(byte, kJunk);
}

}  // namespace
}  // namespace zyr::test
