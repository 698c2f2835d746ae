// Round trips of random blocks through every encoder and decoder pair, with
// the plain model and the plain bit writer alongside: the same bits, the same
// bit position and the same whole coder state after every block, on both
// sides, as the tables adapt.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <utility>
#include <vector>

#include "coder_fixtures.h"
#include "frame/implementations.h"
#include "jpegxr/flexbits.h"
#include "jpegxr/highpass_encoder.h"
#include "jpegxr/lowpass_encoder.h"
#include "support/guarded_buffer.h"
#include "support/random.h"

namespace zyr::test::jxr {
namespace {

using jpegxr::FastWriter;
using jpegxr::PlainWriter;

constexpr uint32_t kStep32 = 24;  // rows of 4 elements with room between them

// ---- High-pass ----

struct HighpassCase {
  // Also selects the element type of the test, int32_t or int16_t.
  bool wide;  // 32-bit coefficients
  // 0 or 1; picks the first group of tables, 16 to 18 for 1 and 13 to 15 for 0.
  int chroma;
  // Whether the low bits left out of the levels are coded too, by the FLC calls after each block.
  bool flex;
  int scan;
};

class HighpassRoundTrip : public ::testing::TestWithParam<HighpassCase> {};

// Codes each block three ways: with the library, with the plain model that builds the expected
// bits, and with the plain writer on a copy of the library's state. Bits and states must agree
// after every block. A second loop then decodes the whole stream and compares each block, stream
// position and state with what was recorded while encoding.
template <class T>
void runHighpass(const HighpassCase& pc) {
  // Each option has its own binary digit, so the 16 cases get the seeds 0 to 15 and no two share
  // their data.
  Rng rng(pc.wide * 8 + pc.chroma * 4 + pc.flex * 2 + pc.scan);
  constexpr int kBlocks = 12000;
  constexpr int kPhaseBlocks = 100;
  int pattern[16] = {};
  bool noise = true;
  constexpr int kAdaptEvery = 4;
  constexpr uint32_t kStep = sizeof(T) == 2 ? 12 : kStep32;
  State enc, model;
  // The plain model works on model.s, which therefore needs the same scan setup and the same
  // adaptation calls as enc.s.
  Model plain(model.s);
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&enc.s, pc.scan), zyrStatusOk);
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&model.s, pc.scan), zyrStatusOk);
  Writer w;
  Bits expected;
  std::set<std::pair<int, int>> seen;

  // What the decoding loop needs from the encoding one. The bit counts and the number of levels
  // are not read from the stream, so they are kept here; the state and position are those after
  // the block, its flex bits and any adaptation.
  struct Coded {
    std::vector<T> block;  // 4 rows of kStep bytes
    uint32_t modelBits, trimBits, nonzero;
    StateCopy after;
    int64_t position;
  };
  std::vector<Coded> coded;
  // 32768 is the magnitude of the lowest int16_t value and exists only as a negative number.
  const int64_t maxMag = sizeof(T) == 2 ? 32768 : INT32_MAX;
  for (int b = 0; b < kBlocks; ++b) {
    // Each phase repeats one random pattern (which places have levels, how
    // large) with fresh values, so that the symbol statistics stay skewed
    // long enough to move the tables to every index.
    if (b % kPhaseBlocks == 0) {
      const int density = static_cast<int>(rng.uniform(0, 100));
      const int kinds = static_cast<int>(rng.uniform(1, 5));
      // The density is a percentage: 0 leaves every place without a level and 100 gives each place
      // a kind above 0.
      for (auto& m : pattern) m = rng.uniform(0, 99) < density ? static_cast<int>(rng.uniform(1, kinds)) : 0;
      // Shapes 0 and 1 put a solid run of levels at the start, shape 2 sets two separate levels,
      // and 3 to 5 keep the random pattern, so about half of the phases stay random.
      const int shape = static_cast<int>(rng.uniform(0, 5));
      if (shape <= 1) {  // levels 1 at locations 1 to k only: context 1 throughout
        const int k = shape == 0 ? 1 : rng.uniform(0, 1) ? 2 : static_cast<int>(rng.uniform(3, 13));
        for (int i = 0; i < 16; ++i) pattern[i] = i >= 1 && i <= k ? 1 : 0;
        pattern[1] = static_cast<int>(rng.uniform(1, 2));
      } else if (shape == 2) {  // two levels 1 with a run between: index symbol 0 in context 0
        for (auto& m : pattern) m = 0;
        // The second level is at location 3 or later, so location 2 at least lies empty between
        // the two.
        pattern[1] = pattern[rng.uniform(3, 15)] = 1;
      }
      // Stray levels would break the special shapes, so only the random patterns get them.
      noise = shape > 2;
    }
    // The first half of a phase uses 0 to 2 model bits and the second half up to 15.
    const uint32_t modelBits = static_cast<uint32_t>(rng.uniform(0, b % kPhaseBlocks < kPhaseBlocks / 2 ? 2 : 15));
    // Never more than modelBits, so the difference modelBits - trimBits taken later cannot go
    // below 0.
    const uint32_t trimBits = pc.flex ? static_cast<uint32_t>(rng.uniform(0, modelBits)) : 0;
    std::vector<T> block(kStep * 4 / sizeof(T), 0);
    // The step is in bytes; both types get 6 elements per row, 12 / 2 or 24 / 4, of which the last
    // two are padding.
    auto at = [&](uint32_t col, uint32_t row) -> T& { return block[row * kStep / sizeof(T) + col]; };
    for (int k = 0; k < 16; ++k) {
        // The pattern is indexed by scan location, not by a fixed place in the block. As the scan
        // order adapts, a level planned for location 1 moves with it, which keeps the symbol
        // statistics of the phase steady.
        const uint32_t col = enc.s.currentScan[k].column, row = enc.s.currentScan[k].row;
        int64_t limit = maxMag;
        // Keeps the level, m >> modelBits, at kMaxMagnitude - 1 or less.
        if (sizeof(T) == 4) limit = std::min<int64_t>(limit, (int64_t{jpegxr::kMaxMagnitude} << modelBits) - 1);
        // By location: 0 level-free; 1 level 1; 2 level 2; 3 levels 2 to 17;
        // 4 any level.
        const int kind = pattern[k];
        // Starts with low bits only, which make no level. With 3 model bits m is 0 to 7; kind 1
        // adds 8, giving 8 to 15, and each of these has level 1.
        int64_t m = rng.uniform(0, (int64_t{1} << modelBits) - 1);
        if (kind == 0 && noise && rng.uniform(0, 15) == 0) m = randomMagnitude(rng, 100, limit);
        if (kind == 1) m += int64_t{1} << modelBits;
        if (kind == 2) m += int64_t{2} << modelBits;
        if (kind == 3) m += rng.uniform(2, 17) << modelBits;
        if (kind == 4) m = std::max<int64_t>(m, randomMagnitude(rng, 100, limit));
        // The cap can lower a level: with 15 model bits in 16-bit data, kind 2 starts at 65536 and
        // is cut to 32768, which is level 1.
        m = std::min(m, limit);
        const bool negative = rng.uniform(0, 1);
        if (sizeof(T) == 2 && !negative && m == 32768) m = 32767;
        at(col, row) = static_cast<T>(negative ? -m : m);
      }
    // Replaces whatever the loop put at DC. The high-pass calls do not code this place, and the
    // decoder is checked for leaving it alone.
    at(0, 0) = static_cast<T>(rng.uniform(-100, 100));

    // The model.
    const uint32_t mask = (1u << modelBits) - 1;
    // The filler shows which entries are written; index 0 must still hold it after the library
    // call.
    std::vector<uint32_t> expectFlex(16, 0xDEAD);
    // Splits each coefficient into a level and its flex bits. With 3 model bits, -21 has the
    // magnitude 21: the level is 21 >> 3 = 2, passed on as -2, and the low bits 5 are left to the
    // flex entry.
    auto pairs = plain.walk(model.s.currentScan, [&](const jpegxr::VLCScanEntry& e) {
      const int32_t c = at(e.column, e.row);
      const uint32_t mag = jpegxr::magnitude(c);
      expectFlex[e.index] = jpegxr::highpassFlex(mag, c < 0, mask, trimBits);
      if (mag <= mask) return int32_t{0};
      const int32_t level = static_cast<int32_t>(mag >> modelBits);
      return c < 0 ? -level : level;
    });
    std::vector<ModelPair> mp(pairs.begin(), pairs.end());
    // A block without levels adds no bits here, and the decoding loop skips its call for such a
    // block.
    if (!mp.empty()) expected += plain.block(mp, 1, pc.chroma ? 16 : 13, 19);

    // The plain writer on a copy of the state and stream.
    StateCopy before = copyOf(enc.s);
    std::vector<uint8_t> plainOut(64, 0);
    uint8_t* pp = plainOut.data();
    // Starts from the bits the library's writer still holds, so both produce the same bytes even
    // when a block begins inside one. The 99 proves that the count is written even if it is 0.
    uint32_t pBuf = w.bitBuf, pN = w.numBits, pNonzero = 99;
    std::vector<uint32_t> plainFlex(16, 0xDEAD);
    ASSERT_EQ((jpegxr::encodeHighpass<PlainWriter, true>(block.data(), kStep, pc.chroma, modelBits, trimBits,
                                                          plainFlex.data(), &pp, &pBuf, &pN, &pNonzero, &before.s)),
              zyrStatusOk);

    // The library.
    uint8_t* const start = w.p;
    const uint32_t startBuf = w.bitBuf;
    uint32_t nonzero = 99;
    std::vector<uint32_t> flex(16, 0xDEAD);
    zyrStatusCode st;
    if (pc.flex) {
      if constexpr (sizeof(T) == 2)
        st = ::zyriVLCEncode4x4Flex_JPEGXR_16s1u_C1R(block.data(), kStep, pc.chroma, modelBits, trimBits, flex.data(),
                                                   &w.p, &w.bitBuf, &w.numBits, &nonzero, &enc.s);
      else
        st = ::zyriVLCEncode4x4Flex_JPEGXR_32s1u_C1R(block.data(), kStep, pc.chroma, modelBits, trimBits, flex.data(),
                                                   &w.p, &w.bitBuf, &w.numBits, &nonzero, &enc.s);
    } else if constexpr (sizeof(T) == 2) {
      st = ::zyriVLCEncode4x4_JPEGXR_16s1u_C1R(block.data(), kStep, pc.chroma, modelBits, &w.p, &w.bitBuf, &w.numBits,
                                             &nonzero, &enc.s);
    } else {
      st = ::zyriVLCEncode4x4_JPEGXR_32s1u_C1R(block.data(), kStep, pc.chroma, modelBits, &w.p, &w.bitBuf, &w.numBits,
                                             &nonzero, &enc.s);
    }
    ASSERT_EQ(st, zyrStatusOk);
    ASSERT_EQ(nonzero, mp.size());
    // No more than 16 bits may stay pending between calls.
    ASSERT_LE(w.numBits, 16u);
    ASSERT_TRUE(sameState(enc.s, model.s)) << "block " << b;
    ASSERT_TRUE(sameState(enc.s, before)) << "block " << b;
    ASSERT_EQ(pNonzero, nonzero);
    ASSERT_EQ(pp - plainOut.data(), w.p - start);
    ASSERT_EQ(0, std::memcmp(plainOut.data(), start, static_cast<std::size_t>(w.p - start)));
    ASSERT_EQ(pBuf, w.bitBuf);
    ASSERT_EQ(pN, w.numBits);
    (void)startBuf;
    if (pc.flex) {
      for (int i = 1; i < 16; ++i) ASSERT_EQ(flex[i], expectFlex[i]) << "index " << i;
      ASSERT_EQ(flex[0], 0xDEADu);
      const uint32_t flexBits = modelBits - trimBits;
      // The lowest bit of an entry says whether one bit more than flexBits follows, and the rest
      // is the value. With 2 flex bits the entry 11 (binary 1011) appends 5 in 3 bits. These bits
      // come after the block's levels, and the decoder reads them in that order.
      for (const uint8_t i : jpegxr::kFlexOrder) append(expected, flex[i] >> 1, flexBits + (flex[i] & 1));
      if constexpr (sizeof(T) == 2)
        st = ::zyriFLCEncode4x4_JPEGXR_16s1u_C1R(block.data(), kStep, flex.data(), &w.p, &w.bitBuf, &w.numBits,
                                               flexBits, trimBits, 1);
      else
        st = ::zyriFLCEncode4x4_JPEGXR_32s1u_C1R(block.data(), kStep, flex.data(), &w.p, &w.bitBuf, &w.numBits,
                                               flexBits, trimBits, 1);
      ASSERT_EQ(st, zyrStatusOk);
    }
    ASSERT_EQ(w.position(), static_cast<int64_t>(expected.size())) << "block " << b;
    // The decoding loop adapts after the same blocks; otherwise its tables would part from the
    // encoder's.
    if (b % kAdaptEvery == kAdaptEvery - 1) {
      ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&enc.s, 1), zyrStatusOk);
      ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&model.s, 1), zyrStatusOk);
      noteIndices(enc.s, seen);
    }
    // Recorded after the adaptation, so the decoding loop must adapt before it compares states.
    coded.push_back({block, modelBits, trimBits, nonzero, copyOf(enc.s), w.position()});
  }
  const Bits all = w.bits();
  ASSERT_EQ(all, expected);
  // Fails if the random data did not drive the tables through all their indices, since the
  // comparisons above would then have missed some code tables.
  expectAllIndices(seen, {pc.chroma ? 16 : 13, pc.chroma ? 17 : 14, pc.chroma ? 18 : 15, 19, 20});

  // Decode.
  State dec;
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&dec.s, pc.scan), zyrStatusOk);
  Reader r(all);
  for (int b = 0; b < kBlocks; ++b) {
    const Coded& c = coded[b];
    // The filler shows any place the decoder fails to write, and lets the DC place be checked as
    // untouched.
    std::vector<T> out(kStep * 4 / sizeof(T), static_cast<T>(0x5A5A));
    auto at = [&](std::vector<T>& v, uint32_t col, uint32_t row) -> T& { return v[row * kStep / sizeof(T) + col]; };
    const T dc = at(out, 0, 0);
    // An empty block has no level bits in the stream, so calling the decoder would consume the
    // next block's bits. The test clears the 15 places itself, because the flex decoder works in
    // place on them.
    if (c.nonzero > 0) {
      uint32_t nonzero = 0;
      // Puts a level back at its weight: level 2 with 3 model bits becomes 16.
      const int32_t scale = static_cast<int32_t>(1u << c.modelBits);
      zyrStatusCode st;
      if constexpr (sizeof(T) == 2)
        st = ::zyriVLCDecode4x4_JPEGXR_1u16s_C1R(&r.p, &r.bitBuf, &r.numBits, scale, out.data(), kStep, pc.chroma,
                                               &nonzero, &dec.s);
      else
        st = ::zyriVLCDecode4x4_JPEGXR_1u32s_C1R(&r.p, &r.bitBuf, &r.numBits, scale, out.data(), kStep, pc.chroma,
                                               &nonzero, &dec.s);
      ASSERT_EQ(st, zyrStatusOk);
      ASSERT_EQ(nonzero, c.nonzero);
      ASSERT_GE(r.numBits, 16u);
    } else {
      for (uint32_t row = 0; row < 4; ++row)
        for (uint32_t col = row == 0; col < 4; ++col) at(out, col, row) = 0;
    }
    ASSERT_EQ(at(out, 0, 0), dc);
    // The number of low bits lost for good: only the trimmed ones if flex bits were coded,
    // otherwise all the model bits.
    const uint32_t kept = pc.flex ? c.trimBits : c.modelBits;
    if (pc.flex) {
      zyrStatusCode st;
      const int32_t scale = static_cast<int32_t>(1u << c.trimBits);
      if constexpr (sizeof(T) == 2)
        st = ::zyriFLCDecode4x4_JPEGXR_1u16s_C1IR(&r.p, &r.bitBuf, &r.numBits, out.data(), kStep,
                                                c.modelBits - c.trimBits, scale, 1);
      else
        st = ::zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(&r.p, &r.bitBuf, &r.numBits, out.data(), kStep,
                                                c.modelBits - c.trimBits, scale, 1);
      ASSERT_EQ(st, zyrStatusOk);
    }
    std::vector<T> src = c.block;
    for (uint32_t row = 0; row < 4; ++row)
      for (uint32_t col = row == 0; col < 4; ++col) {
        const int32_t v = at(src, col, row);
        const uint32_t mag = jpegxr::magnitude(v);
        const uint32_t hasLevel = mag > (1u << c.modelBits) - 1;
        // With 3 model bits and 1 trim bit, a magnitude of 21 comes back as 20 with flex bits and
        // as 16 without them; 5 comes back as 4 or 0.
        uint32_t keptMag = pc.flex || hasLevel ? (mag >> kept) << kept : 0;
        // Negating in unsigned arithmetic avoids signed overflow and still gives -32768 for the
        // magnitude 32768.
        const T want = static_cast<T>(v < 0 ? 0u - keptMag : keptMag);
        ASSERT_EQ(at(out, col, row), want) << "block " << b << " at " << col << "," << row;
      }
    // The decoder must have consumed exactly the bits of this block, neither reading ahead nor
    // leaving some over.
    ASSERT_EQ(r.position(), c.position) << "block " << b;
    if (b % kAdaptEvery == kAdaptEvery - 1) ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&dec.s, 1), zyrStatusOk);
    ASSERT_TRUE(sameState(dec.s, c.after)) << "block " << b;
  }
}

// The element type is a template argument, so the run-time flag is turned into one of two
// instances here.
TEST_P(HighpassRoundTrip, SameBitsAndStatesAsThePlainModelBothWays) {
  if (GetParam().wide)
    runHighpass<int32_t>(GetParam());
  else
    runHighpass<int16_t>(GetParam());
}

// All 2 * 2 * 2 * 2 = 16 combinations.
std::vector<HighpassCase> highpassCases() {
  std::vector<HighpassCase> v;
  for (bool wide : {false, true})
    for (int chroma : {0, 1})
      for (bool flex : {false, true})
        for (int scan : {0, 1}) v.push_back({wide, chroma, flex, scan});
  return v;
}
INSTANTIATE_TEST_SUITE_P(AllForms, HighpassRoundTrip, ::testing::ValuesIn(highpassCases()),
                         [](const auto& info) {
                           // Builds names such as w16LumaPlainScan0; GoogleTest needs them unique
                           // within the suite.
                           const HighpassCase& c = info.param;
                           return std::string(c.wide ? "w32" : "w16") + (c.chroma ? "Chroma" : "Luma") +
                                  (c.flex ? "Flex" : "Plain") + "Scan" + std::to_string(c.scan);
                         });

}  // namespace
}  // namespace zyr::test::jxr

namespace zyr::test::jxr {
namespace {

// Blocks at odd addresses and odd steps code and decode as aligned ones.
TEST(HighpassAlignment, OddPointersAndStepsGiveTheSameBits) {
  // Encodes the same blocks from a packed array and from a copy at an odd address with 19-byte
  // rows, each with its own state and writer, and compares the streams. It then decodes into an
  // odd buffer and checks the values.
  Rng rng(99);
  State alignedEnc, oddEnc, alignedDec, oddDec;
  for (State* s : {&alignedEnc, &oddEnc, &alignedDec, &oddDec}) ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&s->s, 1), zyrStatusOk);
  Writer wa, wo;
  constexpr uint32_t kOddStep = 4 * 4 + 3;
  std::vector<int32_t> blocks;
  for (int b = 0; b < 300; ++b) {
    int32_t aligned[16];
    // About two thirds of the values are set to 0, which leaves runs between the levels.
    for (auto& v : aligned) v = static_cast<int32_t>(rng.uniform(-300, 300) * (rng.uniform(0, 2) == 0));
    // One leading byte makes the address odd; the last row needs only its 16 bytes, not a full
    // step.
    std::vector<uint8_t> odd(1 + 3 * kOddStep + 16);
    for (int r = 0; r < 4; ++r) std::memcpy(odd.data() + 1 + r * kOddStep, aligned + 4 * r, 16);
    const auto* oddBlock = reinterpret_cast<const int32_t*>(odd.data() + 1);
    uint32_t nzA = 0, nzO = 0;
    uint32_t flexA[16], flexO[16];
    ASSERT_EQ(::zyriVLCEncode4x4Flex_JPEGXR_32s1u_C1R(aligned, 16, 1, 2, 1, flexA, &wa.p, &wa.bitBuf, &wa.numBits, &nzA,
                                                      &alignedEnc.s),
              zyrStatusOk);
    ASSERT_EQ(::zyriVLCEncode4x4Flex_JPEGXR_32s1u_C1R(oddBlock, kOddStep, 1, 2, 1, flexO, &wo.p, &wo.bitBuf,
                                                      &wo.numBits, &nzO, &oddEnc.s),
              zyrStatusOk);
    ASSERT_EQ(nzA, nzO);
    // Entry 0 is left out because the encoder does not write it and the arrays start
    // uninitialized.
    ASSERT_EQ(0, std::memcmp(flexA + 1, flexO + 1, 15 * sizeof(uint32_t)));
    blocks.insert(blocks.end(), aligned, aligned + 16);
    // Each block takes 17 entries: 16 coefficients and then its number of levels, which the
    // decoding loop finds at want[16].
    blocks.push_back(static_cast<int32_t>(nzA));
  }
  ASSERT_EQ(wa.bits(), wo.bits());
  Reader r(wa.bits());
  for (int b = 0; b < 300; ++b) {
    const int32_t* want = &blocks[static_cast<std::size_t>(b) * 17];
    // Such a block wrote no level bits, so there is nothing to read for it.
    if (want[16] == 0) continue;
    std::vector<uint8_t> odd(1 + 3 * kOddStep + 16, 0);
    auto* oddBlock = reinterpret_cast<int32_t*>(odd.data() + 1);
    uint32_t nz = 0;
    // The scale 4 matches the 2 model bits used for encoding.
    ASSERT_EQ(::zyriVLCDecode4x4_JPEGXR_1u32s_C1R(&r.p, &r.bitBuf, &r.numBits, 4, oddBlock, kOddStep, 1, &nz, &oddDec.s),
              zyrStatusOk);
    for (int i = 1; i < 16; ++i) {
      int32_t got;
      std::memcpy(&got, odd.data() + 1 + (i / 4) * kOddStep + (i % 4) * 4, 4);
      // The flex bits were never put in the stream, so the two low bits are lost: -299 comes back
      // as -296.
      const int32_t m = std::abs(want[i]) >> 2 << 2;
      ASSERT_EQ(got, want[i] < 0 ? -m : m);
    }
  }
  (void)alignedDec;
}

}  // namespace
}  // namespace zyr::test::jxr
