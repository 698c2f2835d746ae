// The bit reader and the two bit writers: the edges of loading and storing
// (the fast writer against the plain one is in the kernel registry).
#include <gtest/gtest.h>

#include <vector>

#include "coder_fixtures.h"
#include "frame/implementations.h"
#include "jpegxr/bit_writer.h"

namespace zyr::test::jxr {
namespace {

using jpegxr::BitReader;
using jpegxr::FastWriter;
using jpegxr::PlainWriter;
using jpegxr::StreamState;

struct ReadCase {
  uint32_t n, buf;
  uint32_t readBits;
  uint32_t wantN;
  int wantAdvance;
};

TEST(BitReader, LoadsAUnitOnlyBelowSixteenPendingBits) {
  const uint8_t data[6] = {0x12, 0x34, 0x56, 0x78, 0, 0};  // a unit beyond the last one read
  const ReadCase cases[] = {
      {0, 0, 0, 16, 2},            // prime from empty: one unit
      {15, 0xFFFE0000u, 0, 31, 2}, // 15 pending: one unit
      {16, 0xFFFF0000u, 0, 16, 0}, // 16: none
      {16, 0xFFFF0000u, 5, 27, 2}, // a 5-bit field from 16 leaves 11 + 16
  };
  for (const ReadCase& c : cases) {
    BitReader r{data, c.buf, c.n};
    r.prime();
    if (c.readBits) r.read(c.readBits);
    EXPECT_EQ(r.n, c.wantN);
    EXPECT_EQ(r.p - data, c.wantAdvance);
  }
  BitReader r{data, 0, 0};
  r.prime();
  EXPECT_EQ(r.buf, 0x12340000u);
  EXPECT_EQ(r.readLong(20), 0x12345u);
}

TEST(BitWriter, StoresOnlyAboveSixteenPendingBits) {
  struct Case {
    uint32_t n, buf;
    int stored;
    uint32_t wantN;
  };
  for (const Case c : {Case{32, 0x12345678u, 2, 16}, Case{17, 0x80008000u, 2, 1}, Case{16, 0xFFFF0000u, 0, 16}}) {
    uint8_t out[64] = {};  // room the compiler can see for the writers' loops
    const StreamState s = PlainWriter({out, c.buf, c.n}).finish();
    FastWriter fast({out + 32, c.buf, c.n});
    const StreamState f = fast.finish();
    EXPECT_EQ(s.p - out, c.stored);
    EXPECT_EQ(s.n, c.wantN);
    EXPECT_EQ(f.n, c.wantN);
    EXPECT_EQ(f.buf, s.buf);
    if (c.stored) EXPECT_EQ(out[0] << 8 | out[1], static_cast<int>(c.buf >> 16));
  }
}

TEST(BitWriter, PutsAndStoresAsTheyShould) {
  uint8_t out[8] = {};
  PlainWriter w({out, 0, 0});
  w.putBits(0x13, 5);
  StreamState s = w.finish();
  EXPECT_EQ(s.buf, 0x98000000u);
  EXPECT_EQ(s.n, 5u);
  EXPECT_EQ(s.p, out);

  PlainWriter w16({out, 0, 16});
  w16.putBits(0xABCD, 16);  // the 16 older bits go out
  s = w16.finish();
  EXPECT_EQ(s.p - out, 2);
  EXPECT_EQ(s.buf, 0xABCD0000u);

  PlainWriter p16({out, 0xF8000000u, 5});
  p16.put16Bits(0x1234);
  s = p16.finish();
  EXPECT_EQ(s.p - out, 2);  // with 5 pending, 16 more store one unit
  EXPECT_EQ(out[0], 0xF8 | 0x1234 >> 13);
  EXPECT_EQ(s.n, 5u);

  // 1, 0, 1 and thirteen 0 bits: nothing stored; one more bit stores A0 00.
  uint8_t seq[4] = {};
  PlainWriter b({seq, 0, 0});
  for (const uint32_t bit : {1u, 0u, 1u}) b.putBits(bit, 1);
  for (int i = 0; i < 13; ++i) b.putBits(0, 1);
  EXPECT_EQ(b.finish().p, seq);
  b.putBits(0, 1);
  s = b.finish();
  EXPECT_EQ(s.p - seq, 2);
  EXPECT_EQ(seq[0], 0xA0);
  EXPECT_EQ(seq[1], 0x00);
  EXPECT_EQ(s.n, 1u);
}

TEST(BitStream, WrittenFieldsReadBackFromAnyAlignment) {
  Rng rng(8);
  for (int offset = 0; offset < 4; ++offset) {
    std::vector<uint8_t> bytes(4000, 0);
    FastWriter w({bytes.data() + offset, 0, 0});
    std::vector<std::pair<uint32_t, uint32_t>> fields;
    for (int f = 0; f < 500; ++f) {
      const uint32_t n = static_cast<uint32_t>(rng.uniform(1, 32));
      const uint32_t v = jpegxr::lowBits(static_cast<uint32_t>(rng.uniform(0, UINT32_MAX)), n);
      fields.push_back({v, n});
      w.put(v, n);
    }
    StreamState s = w.finish();
    // The caller ends the stream: the pending bits as one more unit.
    jpegxr::storeUnit(s.p, s.buf >> 16);
    BitReader r{bytes.data() + offset, 0, 0};
    r.prime();
    for (const auto& [v, n] : fields) ASSERT_EQ(r.readLong(n), v);
  }
}

TEST(BitStream, EncodersStoreAUnitAtEntry) {
  // Count 20 on entry: the top 16 bits are stored before coding, 4 stay.
  State st;
  uint8_t out[8] = {};
  uint8_t* p = out;
  uint32_t buf = 0xABCDE000u, n = 20, nonzero = 9;
  int16_t zero[16] = {};
  ASSERT_EQ(::zyriVLCEncode4x4_JPEGXR_16s1u_C1R(zero, 8, 0, 0, &p, &buf, &n, &nonzero, &st.s), zyrStatusOk);
  EXPECT_EQ(p - out, 2);
  EXPECT_EQ(out[0], 0xAB);
  EXPECT_EQ(out[1], 0xCD);
  EXPECT_EQ(buf, 0xE0000000u);
  EXPECT_EQ(n, 4u);
  EXPECT_EQ(nonzero, 0u);
  // 32 pending and no pairs: one unit, 16 stay.
  const RunLevelPair none = {0, 0};
  p = out, buf = 0x12345678u, n = 32;
  ASSERT_EQ(::zyriVLCEncodeDC420_JPEGXR_32s1u(&none, 0, &p, &buf, &n, &st.s),
            zyrStatusOk);
  EXPECT_EQ(p - out, 2);
  EXPECT_EQ(buf, 0x56780000u);
  EXPECT_EQ(n, 16u);
}

}  // namespace
}  // namespace zyr::test::jxr
