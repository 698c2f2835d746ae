// Round trips of low-pass blocks: 4:4:4 through the low-pass scan, its
// encoder, the flexbits of its flex entries and back; 4:2:0 and 4:2:2 pairs
// through their encoders and decoders.  Bits, bit position and the whole
// coder state match the plain model after every block, on both sides.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "coder_fixtures.h"
#include "frame/implementations.h"
#include "jpegxr/flexbits.h"
#include "jpegxr/lowpass_encoder.h"

namespace zyr::test::jxr {
namespace {

using jpegxr::PlainWriter;

// Codes thousands of generated low-pass blocks into one stream with one running coder state, then
// decodes the whole stream again. While encoding, the library, the plain writer on copies and the
// model work on the same blocks and must agree in bits and state. Each block leaves a Coded
// record, against which the second pass checks values, state and position. Both passes adapt the
// tables after every third block; adapting at other points would make their codes differ. A
// pattern of levels is held for 100 blocks, which gives the statistics time to move the tables
// through their indices.
struct Coded {
  std::vector<RunLevelPair> pairs;
  std::vector<int32_t> values;  // by coefficient index (4:4:4) or slot
  uint32_t trimBits;
  // Copied after the adaptation that may follow the block, so the decoding pass has to adapt first
  // and compare afterwards.
  StateCopy after;
  // Bits in the stream up to the end of this block, its flexbits included.
  int64_t position;
};

// Encodes through the library and, on copies, through the plain writer;
// both must give the model's bits and state.
template <class Encode, class EncodePlain>
void encodeBoth(Writer& w, State& enc, Encode encode, EncodePlain encodePlain) {
  // Taken before the library runs, since encoding changes enc.s; the plain writer then starts from
  // the same tables and counters.
  StateCopy before = copyOf(enc.s);
  std::vector<uint8_t> plainOut(256, 0);
  uint8_t* pp = plainOut.data();
  uint32_t pBuf = w.bitBuf, pN = w.numBits;
  // A failed assertion in here ends only this helper, not the test that called it.
  ASSERT_EQ(encodePlain(&pp, &pBuf, &pN, &before.s), zyrStatusOk);
  uint8_t* const start = w.p;
  ASSERT_EQ(encode(&w.p, &w.bitBuf, &w.numBits, &enc.s), zyrStatusOk);
  ASSERT_TRUE(sameState(enc.s, before));
  ASSERT_EQ(pp - plainOut.data(), w.p - start);
  ASSERT_EQ(0, std::memcmp(plainOut.data(), start, static_cast<std::size_t>(w.p - start)));
  ASSERT_EQ(pBuf, w.bitBuf);
  ASSERT_EQ(pN, w.numBits);
}

class Lowpass444RoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(Lowpass444RoundTrip, ScanEncodeFlexbitsAndBackMatchTheModel) {
  const int chroma = GetParam();
  Rng rng(40 + chroma);
  constexpr int kBlocks = 12000, kPhaseBlocks = 100, kAdaptEvery = 3;
  State enc, model;
  Model plain(model.s);
  Writer w;
  Bits expected;
  std::set<std::pair<int, int>> seen;
  std::vector<Coded> coded;
  // What each scan location gets: 0 no level, only bits below the trim; 1 and 2 levels of that
  // size; 3 levels from 2 to 17; 4 a random magnitude up to the limit.
  int pattern[16] = {};
  for (int b = 0; b < kBlocks; ++b) {
    if (b % kPhaseBlocks == 0) {
      const int density = static_cast<int>(rng.uniform(0, 100)), kinds = static_cast<int>(rng.uniform(1, 5));
      for (auto& m : pattern) m = rng.uniform(0, 99) < density ? static_cast<int>(rng.uniform(1, kinds)) : 0;
      const int shape = static_cast<int>(rng.uniform(0, 4));
      // Shapes 0 and 1 put levels on locations 1 to k with no gaps, where k is 1, 2 or 3 to 13.
      // Shape 2 keeps location 1 and one more from 3 upward, so there is always a run between
      // them. The remaining shapes keep the random pattern.
      if (shape <= 1) {
        const int k = shape == 0 ? 1 : rng.uniform(0, 1) ? 2 : static_cast<int>(rng.uniform(3, 13));
        for (int i = 0; i < 16; ++i) pattern[i] = i >= 1 && i <= k ? 1 : 0;
        pattern[1] = static_cast<int>(rng.uniform(1, 2));
      } else if (shape == 2) {
        for (auto& m : pattern) m = 0;
        pattern[1] = pattern[rng.uniform(3, 15)] = 1;
      }
    }
    // The first half of a phase trims by at most 2 bits, the second half by up to 15.
    const uint32_t trimBits = static_cast<uint32_t>(rng.uniform(0, b % kPhaseBlocks < kPhaseBlocks / 2 ? 2 : 15));
    std::vector<int32_t> src(16, 0);
    for (int k = 0; k < 16; ++k) {
      // Keeps the level left after trimming below kMaxMagnitude, and the coefficient within
      // int32_t.
      const int64_t limit = std::min<int64_t>(INT32_MAX, (int64_t{jpegxr::kMaxMagnitude} << trimBits) - 1);
      // Random bits below the trim; they never make a level but have to survive through the
      // flexbits.
      int64_t m = rng.uniform(0, (int64_t{1} << trimBits) - 1);
      if (pattern[k] == 1) m += int64_t{1} << trimBits;
      if (pattern[k] == 2) m += int64_t{2} << trimBits;
      if (pattern[k] == 3) m += rng.uniform(2, 17) << trimBits;
      if (pattern[k] == 4) m = std::max<int64_t>(m, randomMagnitude(rng, 100, limit));
      m = std::min(m, limit);
      // Placed through the encoder's current scan, so the pattern stays with the scan locations
      // even as the scan reorders its coefficients.
      src[enc.s.lowpassScan[k].index] = static_cast<int32_t>(rng.uniform(0, 1) ? -m : m);
    }
    // Coefficient 0 is not coded here. A large value makes it show up in the pairs or the flex
    // entries if the scanner ever picks it up.
    src[0] = 12345;

    const uint32_t mask = (1u << trimBits) - 1;
    // The filler marks entries that the scanner must not write: entry 0, and all of them when
    // trimBits is 0.
    std::vector<uint32_t> expectFlex(16, 0xDEAD);
    auto mp = plain.walk(model.s.lowpassScan, [&](const jpegxr::VLCScanEntry& e) {
      const int32_t c = src[e.index];
      const uint32_t mag = jpegxr::magnitude(c);
      // With a level, the entry is the low bits shifted by 1, as the level carries the sign.
      // Without one, bit 0 asks for a sign bit and the sign sits below the value. For trimBits 2,
      // -7 has level -1 and entry 3 << 1 = 6; -3 has no level and entry 12 + 2 + 1 = 15, written
      // as 111.
      if (trimBits > 0)
        expectFlex[e.index] = mag > mask ? (mag & mask) << 1 : mag << 2 | (c < 0 ? 2u : 0u) | (c != 0);
      if (mag <= mask) return int32_t{0};
      const int32_t level = static_cast<int32_t>(mag >> trimBits);
      return c < 0 ? -level : level;
    });
    // A block without levels adds no bits and touches no table. The encoders are still called with
    // n = 0 below and have to behave the same way.
    if (!mp.empty()) expected += plain.block(mp, 1, chroma ? 8 : 5, 11);
    // The library's scanner makes the low-pass scan current; the model has to follow or the states
    // would not compare equal.
    model.s.currentScan = model.s.lowpassScan;

    std::vector<uint32_t> flex(16, 0xDEAD);
    std::vector<RunLevelPair> pairs(15, {-1, -1});
    int n = -1;
    ASSERT_EQ(::zyriVLCScan4x4DC_JPEGXR_32s(src.data(), trimBits, flex.data(), pairs.data(), &n, &enc.s), zyrStatusOk);
    ASSERT_EQ(n, static_cast<int>(mp.size()));
    for (int k = 0; k < n; ++k) ASSERT_TRUE(pairs[k].run == mp[k].run && pairs[k].level == mp[k].level);
    ASSERT_EQ(flex, expectFlex);
    pairs.resize(n);
    encodeBoth(
        w, enc,
        [&](uint8_t** p, uint32_t* buf, uint32_t* nb, zyriVLCState_JPEGXR* s) {
          return ::zyriVLCEncodeDC444_JPEGXR_32s1u(pairs.data(), n, chroma, p, buf, nb, s);
        },
        [&](uint8_t** p, uint32_t* buf, uint32_t* nb, zyriVLCState_JPEGXR* s) {
          return jpegxr::encodeLowpass<PlainWriter>(pairs.data(), n, 16, chroma, jpegxr::lowpass444Kind(chroma), p,
                                                    buf, nb, s);
        });
    ASSERT_TRUE(sameState(enc.s, model.s)) << "block " << b;
    if (trimBits > 0) {
      // The trimmed bits are the flexbits of this block: each entry's value takes trimBits bits,
      // plus one if bit 0 is set.
      for (const uint8_t i : jpegxr::kFlexOrder) append(expected, flex[i] >> 1, trimBits + (flex[i] & 1));
      ASSERT_EQ(::zyriFLCEncode4x4_JPEGXR_32s1u_C1R(src.data(), 16, flex.data(), &w.p, &w.bitBuf, &w.numBits,
                                                    trimBits, 0, 1),
                zyrStatusOk);
    }
    ASSERT_EQ(w.position(), static_cast<int64_t>(expected.size()));
    if (b % kAdaptEvery == kAdaptEvery - 1) {
      ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&enc.s, 0), zyrStatusOk);
      ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&model.s, 0), zyrStatusOk);
      noteIndices(enc.s, seen);
    }
    coded.push_back({pairs, src, trimBits, copyOf(enc.s), w.position()});
  }
  ASSERT_EQ(w.bits(), expected);
  // Guards the generator rather than the coder: if the patterns stopped driving these tables
  // through their indices, the round trip could still pass while testing less.
  expectAllIndices(seen, {chroma ? 8 : 5, chroma ? 9 : 6, chroma ? 10 : 7, 11, 12});

  State dec;
  Reader r(expected);
  for (int b = 0; b < kBlocks; ++b) {
    const Coded& c = coded[b];
    // This decoder writes only the levels it finds, so the caller has to supply the zeros. The 777
    // shows that index 0 is left alone.
    std::vector<int32_t> levels(16, 0);
    levels[0] = 777;
    // An empty block has no bits in the stream. Calling the decoder for it would consume the bits
    // of what follows.
    if (!c.pairs.empty()) {
      int n = -1;
      ASSERT_EQ(::zyriVLCDecodeDC444_JPEGXR_1u32s(&r.p, &r.bitBuf, &r.numBits, levels.data(), chroma, &n, &dec.s),
                zyrStatusOk);
      ASSERT_EQ(n, static_cast<int>(c.pairs.size()));
    }
    ASSERT_EQ(levels[0], 777);
    // As a 4x4 block for the flexbits, levels scaled back up.
    int32_t block[16] = {};
    // Moves levels from coefficient index to block cell and scales them by 2^trimBits, so that the
    // flexbits, added with scale 1, fill the low bits. The shift is done unsigned because levels
    // can be negative.
    for (int i = 1; i < 16; ++i)
      block[jpegxr::kIndexRow[i] * 4 + jpegxr::kIndexColumn[i]] =
          static_cast<int32_t>(static_cast<uint32_t>(levels[i]) << c.trimBits);
    if (c.trimBits > 0)
      ASSERT_EQ(::zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(&r.p, &r.bitBuf, &r.numBits, block, 16, c.trimBits, 1, 1),
                zyrStatusOk);
    for (int i = 1; i < 16; ++i)
      ASSERT_EQ(block[jpegxr::kIndexRow[i] * 4 + jpegxr::kIndexColumn[i]], c.values[i]) << "block " << b << " index " << i;
    ASSERT_EQ(r.position(), c.position);
    if (b % kAdaptEvery == kAdaptEvery - 1) ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&dec.s, 0), zyrStatusOk);
    // The decoder leaves the current scan alone; the encoder's scanner made
    // the low-pass scan current.
    ASSERT_EQ(currentScanOf(dec.s), 2);
    ASSERT_TRUE(sameState(dec.s, c.after)) << "block " << b;
  }
}
INSTANTIATE_TEST_SUITE_P(LumaChroma, Lowpass444RoundTrip, ::testing::Values(0, 1));

struct ChromaCase {
  const char* name;
  // Location of the first slot: 10 leaves six slots, 2 leaves fourteen.
  int start;
};

class LowpassChromaRoundTrip : public ::testing::TestWithParam<ChromaCase> {};

TEST_P(LowpassChromaRoundTrip, PairsEncodeAndDecodeLikeTheModel) {
  const int start = GetParam().start;
  const int slots = 16 - start;
  const jpegxr::BlockKind kind = start == 10 ? jpegxr::kLowpass420 : jpegxr::kLowpass422;
  Rng rng(50 + start);
  constexpr int kBlocks = 12000, kPhaseBlocks = 100, kAdaptEvery = 3;
  State enc, model;
  Model plain(model.s);
  Writer w;
  Bits expected;
  std::set<std::pair<int, int>> seen;
  std::vector<Coded> coded;
  std::vector<int> pattern(static_cast<std::size_t>(slots), 0);
  for (int b = 0; b < kBlocks; ++b) {
    // Phases of one pattern by slot: 0 none; 1 level 1; 2 level 2; 3 levels
    // 2 to 20; 4 any level.
    if (b % kPhaseBlocks == 0) {
      const int density = static_cast<int>(rng.uniform(5, 100)), kinds = static_cast<int>(rng.uniform(1, 5));
      for (auto& m : pattern) m = rng.uniform(0, 99) < density ? static_cast<int>(rng.uniform(1, kinds)) : 0;
      const int shape = static_cast<int>(rng.uniform(0, 4));
      // As in the 4:4:4 test, some phases fill the first k slots without gaps, and shape 2 sets
      // slot 0 and one slot from 2 upward, with a run of at least 1 between them.
      if (shape <= 1) {
        const int k = shape == 0 ? 1 : static_cast<int>(rng.uniform(2, slots));
        for (int i = 0; i < slots; ++i) pattern[i] = i < k ? 1 : 0;
        pattern[0] = static_cast<int>(rng.uniform(1, 3));
      } else if (shape == 2) {
        for (auto& m : pattern) m = 0;
        pattern[0] = 1;
        pattern[rng.uniform(2, slots - 1)] = 1;
      }
    }
    std::vector<int32_t> values(static_cast<std::size_t>(slots), 0);
    for (int i = 0; i < slots; ++i) {
      const int kind = pattern[i];
      if (kind == 0) continue;
      const int64_t m = kind == 1 ? 1 : kind == 2 ? 2 : kind == 3 ? rng.uniform(2, 20)
                                                                  : std::max<int64_t>(1, randomMagnitude(rng, 100, jpegxr::kMaxMagnitude));
      values[i] = static_cast<int32_t>(rng.uniform(0, 1) ? -m : m);
    }
    // These blocks always hold at least one pair, because the decoders below are called for each
    // of them; an all-zero block gets a single level 1.
    if (std::all_of(values.begin(), values.end(), [](int32_t v) { return v == 0; })) values[rng.uniform(0, slots - 1)] = 1;
    std::vector<RunLevelPair> pairs;
    std::vector<ModelPair> mp;
    int run = 0;
    // Zeros are counted into the run of the next level, and zeros after the last level produce
    // nothing: 0 0 5 0 -1 0 becomes (2, 5) (1, -1).
    for (const int32_t v : values) {
      if (v == 0) {
        ++run;
        continue;
      }
      pairs.push_back({run, v});
      mp.push_back({run, v});
      run = 0;
    }
    const int n = static_cast<int>(pairs.size());
    // Both samplings start from tables 8 and 11, the same ones as 4:4:4 chroma; only the start
    // location differs.
    expected += plain.block(mp, start, 8, 11);
    encodeBoth(
        w, enc,
        [&](uint8_t** p, uint32_t* buf, uint32_t* nb, zyriVLCState_JPEGXR* s) {
          return start == 10 ? ::zyriVLCEncodeDC420_JPEGXR_32s1u(pairs.data(), n, p, buf, nb, s)
                             : ::zyriVLCEncodeDC422_JPEGXR_32s1u(pairs.data(), n, p, buf, nb, s);
        },
        [&](uint8_t** p, uint32_t* buf, uint32_t* nb, zyriVLCState_JPEGXR* s) {
          return jpegxr::encodeLowpass<PlainWriter>(pairs.data(), n, slots, 0, kind, p, buf, nb, s);
        });
    ASSERT_TRUE(sameState(enc.s, model.s)) << "block " << b;
    ASSERT_EQ(w.position(), static_cast<int64_t>(expected.size()));
    if (b % kAdaptEvery == kAdaptEvery - 1) {
      ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&enc.s, 0), zyrStatusOk);
      ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&model.s, 0), zyrStatusOk);
      noteIndices(enc.s, seen);
    }
    // No scan and no trimming take place here, so trimBits is 0 and the values are the levels
    // themselves.
    coded.push_back({pairs, values, 0, copyOf(enc.s), w.position()});
  }
  ASSERT_EQ(w.bits(), expected);
  expectAllIndices(seen, {8, 9, 10, 11, 12});

  State dec;
  Reader r(expected);
  for (int b = 0; b < kBlocks; ++b) {
    const Coded& c = coded[b];
    // Unlike the 4:4:4 decoder, these two must clear the slots without a level, and any 999 left
    // over shows one that was missed.
    std::vector<int32_t> out(static_cast<std::size_t>(slots), 999);
    int n = -1;
    const zyrStatusCode st = start == 10
                                 ? ::zyriVLCDecodeDC420_JPEGXR_1u32s(&r.p, &r.bitBuf, &r.numBits, out.data(), &n, &dec.s)
                                 : ::zyriVLCDecodeDC422_JPEGXR_1u32s(&r.p, &r.bitBuf, &r.numBits, out.data(), &n, &dec.s);
    ASSERT_EQ(st, zyrStatusOk);
    ASSERT_EQ(n, static_cast<int>(c.pairs.size()));
    ASSERT_EQ(out, c.values) << "block " << b;
    ASSERT_EQ(r.position(), c.position);
    // Adapts at the same blocks as the encoding pass, before the comparison with a state that was
    // saved after adapting.
    if (b % kAdaptEvery == kAdaptEvery - 1) ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&dec.s, 0), zyrStatusOk);
    ASSERT_TRUE(sameState(dec.s, c.after)) << "block " << b;
  }
}
INSTANTIATE_TEST_SUITE_P(Samplings, LowpassChromaRoundTrip,
                         ::testing::Values(ChromaCase{"Chroma420", 10}, ChromaCase{"Chroma422", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace zyr::test::jxr
