// Decoders on corrupt data: where a block carried past location 15 ends, and
// that no decoder, whatever the bits and the start state, loads more than its
// documented bytes (a guarded buffer of exactly that size around the data).
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "coder_fixtures.h"
#include "frame/implementations.h"
#include "jpegxr/block_syntax.h"
#include "jpegxr/flexbits.h"

namespace zyr::test::jxr {
namespace {

// Feeds hand-written corrupt bit strings and random bytes to the decoders and checks where each
// one stops. The corrupt-data tests spell out their bits, call one decoder through a Reader and
// compare the count and the final position with the string's length. The scaling test takes its
// bits from the encoder instead, with one coder state for each side. The parameterised test runs
// the entries of kBoundCases over a buffer of exactly the stated size, and one coder state lives
// through all trials of a case, so that tables and scans drift between restarts.
Bits compact(std::string s) {
  std::erase(s, ' ');
  return s;
}

TEST(CorruptData, ARunPastLocation15EndsTheHighpassBlockWithCount16) {
  // First pair at location 14 announcing a run: maximum 0, read as the
  // truncated unary code of maximum 4; the run 1 goes to location 16.
  const Bits bits = compact("011 0 0001 110  1");
  State st;
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&st.s, 0), zyrStatusOk);
  Reader r(bits);
  int32_t out[16];
  uint32_t count = 0;
  ASSERT_EQ(::zyriVLCDecode4x4_JPEGXR_1u32s_C1R(&r.p, &r.bitBuf, &r.numBits, 1, out, 16, 0, &count, &st.s),
            zyrStatusOk);
  // One level was placed, yet the count is 16, one more than the 15 locations a block has. The
  // status stays Ok, so the count is what tells a caller that the run left the block.
  EXPECT_EQ(count, 16u);
  EXPECT_EQ(r.position(), static_cast<int64_t>(bits.size()));
  const auto& e = st.s.highpassScan0[14];
  // Run symbol 0001 followed by 110 is a run of 7 + 6 = 13, and counting starts at location 1, so
  // the first level belongs to location 14 of scan 0.
  EXPECT_EQ(out[e.row * 4 + e.column], 1);
}

TEST(CorruptData, AContinuationAfterLocation15EndsBeforeAnyFurtherBit) {
  // A lone level at location 15 starts with 0010; 0011 differs in announcing another level. No
  // location is left for it, so the decoder must stop here and not look for a second index.
  const Bits bits = compact("0011 0 0001 111");  // first pair at 15, continuation 1
  State st;
  ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&st.s, 1), zyrStatusOk);
  Reader r(bits);
  int16_t out[16];
  uint32_t count = 0;
  ASSERT_EQ(::zyriVLCDecode4x4_JPEGXR_1u16s_C1R(&r.p, &r.bitBuf, &r.numBits, 1, out, 8, 0, &count, &st.s),
            zyrStatusOk);
  EXPECT_EQ(count, 16u);
  EXPECT_EQ(r.position(), static_cast<int64_t>(bits.size()));
}

TEST(CorruptData, ALowpassLevelPastItsLastSlotIsNotPlacedNorCounted) {
  // The six slots of a 4:2:0 block are locations 10 to 15. Symbol 0001 with bit 1 is a run of 6,
  // and 10 + 6 = 16 lies one past the last slot.
  const Bits bits = compact("0010 0 0001 1");  // 4:2:0 first run 6: location 16
  State st;
  Reader r(bits);
  // Seeded with 9 so that the zeros expected below prove that the decoder clears all six slots
  // even when it places no level.
  int32_t out[6] = {9, 9, 9, 9, 9, 9};
  int n = -3;
  ASSERT_EQ(::zyriVLCDecodeDC420_JPEGXR_1u32s(&r.p, &r.bitBuf, &r.numBits, out, &n, &st.s), zyrStatusOk);
  // The starting value is one that no count can have, so finding it unchanged shows that no count
  // was stored for this block.
  EXPECT_EQ(n, -3);
  for (const int32_t v : out) EXPECT_EQ(v, 0);
  EXPECT_EQ(r.position(), static_cast<int64_t>(bits.size()));
}

TEST(HighpassDecoder, ScalesWrapAsDocumented) {
  struct Case {
    bool wide;
    int32_t magnitude, scale, want;
  };
  // Products keep only the low bits of the output type. 300 x 300 = 90000, less 65536, is 24464; 5
  // x 0xFFFF = 0x4FFFB, whose low 16 bits are -5; and (2^30 + 1) x 2 = 2^31 + 2 wraps to
  // -2147483646.
  const Case cases[] = {{false, 300, 300, 24464}, {false, 1, 0x12345, 0x2345}, {false, 5, 0xFFFF, -5},
                        {true, (1 << 30) + 1, 2, -2147483646}};
  for (const Case& c : cases) {
    // Coding a block changes the state, so the decoder needs its own, set up in the same way as
    // the encoder's.
    State enc, dec;
    ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&enc.s, 0), zyrStatusOk);
    ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&dec.s, 0), zyrStatusOk);
    int32_t block[16] = {};
    const auto& e = enc.s.highpassScan0[1];
    block[e.row * 4 + e.column] = c.magnitude;
    Writer w;
    uint32_t nz = 0;
    ASSERT_EQ(::zyriVLCEncode4x4_JPEGXR_32s1u_C1R(block, 16, 0, 0, &w.p, &w.bitBuf, &w.numBits, &nz, &enc.s),
              zyrStatusOk);
    Reader r(w.bits());
    int32_t value;
    if (c.wide) {
      int32_t out[16];
      ASSERT_EQ(::zyriVLCDecode4x4_JPEGXR_1u32s_C1R(&r.p, &r.bitBuf, &r.numBits, c.scale, out, 16, 0, &nz, &dec.s),
                zyrStatusOk);
      value = out[e.row * 4 + e.column];
    } else {
      int16_t out[16];
      ASSERT_EQ(::zyriVLCDecode4x4_JPEGXR_1u16s_C1R(&r.p, &r.bitBuf, &r.numBits, c.scale, out, 8, 0, &nz, &dec.s),
                zyrStatusOk);
      value = out[e.row * 4 + e.column];
    }
    EXPECT_EQ(value, c.want);
  }
}

// The documented bounds.
constexpr uint32_t kHighpassBytes = 116, k420Bytes = 56, k422Bytes = 116, k444Bytes = 124, kFlexBytes = 32;
// Ties the literals to the library's own formulas, so that changing one side alone stops the
// build. The low-pass arguments are one more than the slots filled: 7 for six, 15 for fourteen, 16
// for fifteen.
static_assert(jpegxr::maxBlockReadBytes(15) == kHighpassBytes && jpegxr::maxBlockReadBytes(7) == k420Bytes &&
              jpegxr::maxBlockReadBytes(15) == k422Bytes && jpegxr::maxBlockReadBytes(16) == k444Bytes &&
              jpegxr::kFlexReadBytes == kFlexBytes);

struct BoundCase {
  const char* what;
  uint32_t bytes;
  // One signature for decoders with different outputs and options. Each wrapper supplies an output
  // buffer of the exact block size, draws its options from the Rng and drops the count.
  std::function<zyrStatusCode(const uint8_t**, uint32_t*, uint32_t*, zyriVLCState_JPEGXR*, Rng&)> decode;
};

class DecoderBounds : public ::testing::TestWithParam<BoundCase> {};

TEST_P(DecoderBounds, NeverLoadMoreThanTheirBytes) {
  const BoundCase& c = GetParam();
  Rng rng(c.bytes);
  GuardedBuffer data(c.bytes);
  State st;
  for (int trial = 0; trial < 3000; ++trial) {
    // Skewed bits: runs of zeros lead to the longest codes.
    const int zeros = static_cast<int>(rng.uniform(0, 4));
    // When zeros is not 0, two random bytes are ANDed, which leaves a bit set one time in four;
    // otherwise the second operand is 255 and the byte stays evenly random.
    for (std::size_t i = 0; i < data.size(); ++i)
      data.data()[i] = static_cast<uint8_t>(rng.uniform(0, 255)) & static_cast<uint8_t>(zeros ? rng.uniform(0, 255) : 255);
    // Starts range from an empty bit buffer to a full one of 32 bits, and the mask keeps only the
    // bits that n pending bits may occupy.
    uint32_t n = static_cast<uint32_t>(rng.uniform(0, 32));
    uint32_t buf = static_cast<uint32_t>(rng.uniform(0, UINT32_MAX)) & pendingMask(n);
    const uint8_t* p = data.data();
    // Trial 0 takes this branch, so the state is set up before its first use. Later restarts keep
    // one drifted state from deciding the whole run, and each picks a new current scan.
    if (trial % 50 == 0) {
      ASSERT_EQ(::zyriVLCInit_JPEGXR(&st.s), zyrStatusOk);
      for (int k = 0; k < 3; ++k) ASSERT_EQ(::zyriVLCScanReset_JPEGXR(&st.s, k), zyrStatusOk);
      ASSERT_EQ(::zyriVLCScanSet_JPEGXR(&st.s, static_cast<int>(rng.uniform(0, 2))), zyrStatusOk);
    }
    ASSERT_EQ(c.decode(&p, &buf, &n, &st.s, rng), zyrStatusOk);
    ASSERT_LE(p - data.data(), static_cast<std::ptrdiff_t>(c.bytes));
    // However few bits were pending at the start, a decoder returns with at least 16 in the
    // buffer. The byte bound has to cover that refill too.
    ASSERT_GE(n, 16u);
    if (trial % 7 == 0) {
      ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&st.s, 0), zyrStatusOk);
      ASSERT_EQ(::zyriVLCAdapt_JPEGXR(&st.s, 1), zyrStatusOk);
    }
  }
}

const BoundCase kBoundCases[] = {
    {"high-pass 16-bit", kHighpassBytes,
     [](const uint8_t** p, uint32_t* b, uint32_t* n, zyriVLCState_JPEGXR* s, Rng& rng) {
       GuardedBuffer out(4 * 8);
       uint32_t count;
       return ::zyriVLCDecode4x4_JPEGXR_1u16s_C1R(p, b, n, 3, out.as<int16_t>(), 8, static_cast<int>(rng.uniform(0, 1)),
                                                  &count, s);
     }},
    {"high-pass 32-bit", kHighpassBytes,
     [](const uint8_t** p, uint32_t* b, uint32_t* n, zyriVLCState_JPEGXR* s, Rng& rng) {
       GuardedBuffer out(4 * 16);
       uint32_t count;
       return ::zyriVLCDecode4x4_JPEGXR_1u32s_C1R(p, b, n, -7, out.as<int32_t>(), 16,
                                                  static_cast<int>(rng.uniform(0, 1)), &count, s);
     }},
    {"low-pass 4:2:0", k420Bytes,
     [](const uint8_t** p, uint32_t* b, uint32_t* n, zyriVLCState_JPEGXR* s, Rng&) {
       GuardedBuffer out(6 * 4);
       int count;
       return ::zyriVLCDecodeDC420_JPEGXR_1u32s(p, b, n, out.as<int32_t>(), &count, s);
     }},
    {"low-pass 4:2:2", k422Bytes,
     [](const uint8_t** p, uint32_t* b, uint32_t* n, zyriVLCState_JPEGXR* s, Rng&) {
       GuardedBuffer out(14 * 4);
       int count;
       return ::zyriVLCDecodeDC422_JPEGXR_1u32s(p, b, n, out.as<int32_t>(), &count, s);
     }},
    {"low-pass 4:4:4", k444Bytes,
     [](const uint8_t** p, uint32_t* b, uint32_t* n, zyriVLCState_JPEGXR* s, Rng& rng) {
       GuardedBuffer out(16 * 4);
       int count;
       return ::zyriVLCDecodeDC444_JPEGXR_1u32s(p, b, n, out.as<int32_t>(), static_cast<uint32_t>(rng.uniform(0, 1)),
                                                &count, s);
     }},
    {"flexbits 16-bit", kFlexBytes,
     [](const uint8_t** p, uint32_t* b, uint32_t* n, zyriVLCState_JPEGXR*, Rng& rng) {
       GuardedBuffer out(4 * 8);
       out.fill(0);
       // 15 flexbits give the longest fields: 15 coefficients of at most 15 + 1 bits are 240 bits,
       // or 30 bytes, within the bound of 32.
       return ::zyriFLCDecode4x4_JPEGXR_1u16s_C1IR(p, b, n, out.as<int16_t>(), 8, 15, 1,
                                                   static_cast<int>(rng.uniform(0, 1)));
     }},
    {"flexbits 32-bit", kFlexBytes,
     [](const uint8_t** p, uint32_t* b, uint32_t* n, zyriVLCState_JPEGXR*, Rng& rng) {
       GuardedBuffer out(4 * 16);
       return ::zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(p, b, n, out.as<int32_t>(), 16,
                                                   static_cast<uint32_t>(rng.uniform(0, 15)), 5,
                                                   static_cast<int>(rng.uniform(0, 1)));
     }},
};
INSTANTIATE_TEST_SUITE_P(AllDecoders, DecoderBounds, ::testing::ValuesIn(kBoundCases));

}  // namespace
}  // namespace zyr::test::jxr
