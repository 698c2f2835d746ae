// Bit input with marker detection and bit output with byte stuffing (T.81
// F.1.2.3, F.2.2.5), on the internal routines every byte-buffer coder uses.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_state.h"
#include "support/guarded_buffer.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

using huffman::DecodeStateFields;
using huffman::EncodeStateHead;

// A source flush against the guard page: a read past srcLen faults.
struct Source {
  GuardedBuffer buf;
  // Both values carry over between calls, so a second fill resumes where the first stopped and
  // sees the marker it stored.
  int pos = 0, marker = 0;
  GuardedBuffer state{24};
  explicit Source(std::vector<uint8_t> bytes) : buf(bytes.size()) {
    std::memcpy(buf.data(), bytes.data(), bytes.size());
    zyriDecodeHuffmanStateInit_JPEG_8u(decState());
  }
  DecodeHuffmanState* decState() { return state.as<DecodeHuffmanState>(); }
  DecodeStateFields fields() { return huffman::loadState(decState()); }
  // A request of 0 sets no minimum, so running short at a marker still returns 0; a positive
  // request turns the same shortage into an error.
  zyrStatusCode fill(int requested) {
    return ownzj_FillBitBuffer(buf.data(), static_cast<int>(buf.size()), &pos, &marker, requested, decState());
  }
  // Valid bits are the low ones, the newest lowest, and the mask drops whatever lies above them.
  // The shift needs a count below 64; the refills tested here stop at 32.
  uint64_t validBits() { return fields().bitBuffer & ((uint64_t{1} << fields().validBits) - 1); }
};

TEST(HuffmanBitInput, StuffedByteIsData) {
  Source s({0xFF, 0x00, 0x12});
  EXPECT_EQ(s.fill(0), 0);
  // The stuffed zero is consumed but adds no bits: three bytes read, two data bytes, 16 bits.
  EXPECT_EQ(s.pos, 3);
  EXPECT_EQ(s.fields().validBits, 16);
  EXPECT_EQ(s.validBits(), 0xFF12u);
  EXPECT_EQ(s.marker, 0);
}

TEST(HuffmanBitInput, MarkerStopsReading) {
  for (int requested : {0, 9}) {
    Source s({0xAB, 0xFF, 0xD0});
    // The call that runs into the marker reports -62 when its 8 bits fall short of 9. Later
    // shortages give -63, because the marker is then already stored.
    EXPECT_EQ(s.fill(requested), requested ? -62 : 0);
    EXPECT_EQ(s.marker, 0xD0);
    EXPECT_EQ(s.pos, 3);
    EXPECT_EQ(s.fields().validBits, 8);
    EXPECT_EQ(s.validBits(), 0xABu);
    // With the marker stored, a shortage is bad data and nothing is read.
    EXPECT_EQ(s.fill(9), -63);
    EXPECT_EQ(s.fill(8), 0);
    EXPECT_EQ(s.pos, 3);
  }
}

TEST(HuffmanBitInput, FillBytesBeforeAMarker) {
  // The first 0xFF is only fill before the marker, so it adds no bits, and pos ends just past
  // 0xD9.
  Source s({0xFF, 0xFF, 0xD9});
  EXPECT_EQ(s.fill(0), 0);
  EXPECT_EQ(s.marker, 0xD9);
  EXPECT_EQ(s.pos, 3);
  EXPECT_EQ(s.fields().validBits, 0);
}

TEST(HuffmanBitInput, TrailingFFIsExhaustion) {
  Source s({0x12, 0x34, 0x56, 0xFF});
  // A 0xFF cannot be told apart as data or marker without the byte after it. It still counts in
  // pos, while the three bytes before it stay usable.
  EXPECT_EQ(s.fill(0), -62);  // even though 24 bits are valid
  EXPECT_EQ(s.fields().validBits, 24);
  EXPECT_EQ(s.pos, 4);
}

TEST(HuffmanBitInput, RefillStopsAt25Bits) {
  Source s({1, 2, 3, 4});
  EXPECT_EQ(s.fill(0), 0);
  // After three bytes the count is 24, still under 25, so a fourth is read; that makes 32 the most
  // a refill can reach.
  EXPECT_EQ(s.pos, 4);
  EXPECT_EQ(s.fields().validBits, 32);

  Source t({1, 2, 3, 4});
  DecodeStateFields f;
  f.validBits = 20;
  f.bitBuffer = 0xABCDE;
  huffman::storeState(t.decState(), f);
  // The 20 bits in hand already cover the request, yet one byte is read because 20 is under 25. At
  // 28 the refill stops, with 0x01 appended below 0xABCDE.
  EXPECT_EQ(t.fill(16), 0);
  EXPECT_EQ(t.pos, 1);
  EXPECT_EQ(t.fields().validBits, 28);
  EXPECT_EQ(t.validBits(), 0xABCDE01u);
  // Nothing is read while 25 or more bits are valid.
  EXPECT_EQ(t.fill(16), 0);
  EXPECT_EQ(t.pos, 1);
}

TEST(HuffmanBitInput, EndOfDataIsExhaustionOnlyWhenShort) {
  Source s({0x80});
  EXPECT_EQ(s.fill(8), 0);
  EXPECT_EQ(s.fill(9), -62);
  EXPECT_EQ(s.pos, 1);
}

// Decoding with the luminance DC table of T.81 Table K.3.
struct Decoder : Source {
  GuardedBuffer spec{1644};
  // A null bits or vals selects the default table below.
  explicit Decoder(std::vector<uint8_t> bytes, const uint8_t* bits = nullptr, const uint8_t* vals = nullptr)
      : Source(std::move(bytes)) {
    // Entry i counts the codes of i + 1 bits: one of 2 bits, five of 3 bits, then one for each
    // length from 4 to 9, which makes the 12 values.
    static const uint8_t kBits[16] = {0, 1, 5, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0};
    static const uint8_t kVals[12] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
    // EXPECT rather than ASSERT, since a fatal assertion returns from its function and cannot be
    // used in a constructor. An all-zero table must pass here too, as the empty-table test relies
    // on it.
    EXPECT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(bits ? bits : kBits, vals ? vals : kVals,
                                                spec.as<DecodeHuffmanSpec>()), 0);
  }
  zyrStatusCode symbol(uint32_t* value) {
    return ownzj_DecodeHuffSymbol(buf.data(), static_cast<int>(buf.size()), &pos, &marker, value,
                                  spec.as<DecodeHuffmanSpec>(), decState());
  }
};

TEST(HuffmanSymbol, ShortAndLongCodes) {
  // 00 (0), 010 (1), 110 (5), 111111110 (11), 11111110 (10), then 1-bits.
  // Bits: 00 010 110 111111110 11111110 1111111 = 0x16 0xFF 0x7F 0x7F
  Decoder d({0x16, 0xFF, 0x00, 0x7F, 0x7F});
  const uint32_t expected[] = {0, 1, 5, 11, 10};
  for (uint32_t e : expected) {
    // 99 is none of the expected values, so an output left unwritten shows up.
    uint32_t v = 99;
    ASSERT_EQ(d.symbol(&v), 0);
    EXPECT_EQ(v, e);
  }
  // The five codes take 2 + 3 + 3 + 9 + 8 = 25 of the 32 data bits.
  EXPECT_EQ(d.fields().validBits, 7);
}

TEST(HuffmanSymbol, CodesFromFewerThanEightBits) {
  // After the marker only 3 bits remain: 010 is value 1, bit by bit.
  Decoder d({0x5F, 0xFF, 0xD0});  // 01011111: 010 then 11111
  uint32_t v = 0;
  ASSERT_EQ(d.symbol(&v), 0);
  EXPECT_EQ(v, 1u);
  // The refill for the first symbol reads ahead as far as the marker and stores it, which is why
  // the next shortage is -63 and not -62.
  EXPECT_EQ(d.marker, 0xD0);
  // 11111 matches no code and more bits are needed after the marker.
  EXPECT_EQ(d.symbol(&v), -63);
}

TEST(HuffmanSymbol, EmptyTableFailsEverySymbol) {
  const uint8_t zeros[16] = {};
  const uint8_t vals[1] = {0};
  Decoder d({0x00, 0x00, 0x00, 0x00, 0x00}, zeros, vals);
  uint32_t v = 5;
  // No length up to 16 matches, so the search gives up on bad data; the output is set to 0 even
  // so.
  EXPECT_EQ(d.symbol(&v), -63);
  EXPECT_EQ(v, 0u);
  EXPECT_EQ(d.fields().validBits, 32 - 17);  // one refill of 4 bytes, 17 bits consumed
  Decoder e({0x00}, zeros, vals);
  // Eight bits run out before every code length has been tried, so this counts as exhaustion and
  // not as a bad code.
  EXPECT_EQ(e.symbol(&v), -62);
}

// The bit writer.
struct Sink {
  GuardedBuffer buf;
  int pos = 0;
  GuardedBuffer state{1048};
  explicit Sink(int len) : buf(static_cast<std::size_t>(len)) {
    zyriEncodeHuffmanStateInit_JPEG_8u(encState());
  }
  EncodeHuffmanState* encState() { return state.as<EncodeHuffmanState>(); }
  EncodeStateHead head() { return huffman::loadState(encState()); }
  zyrStatusCode put(uint32_t code, uint32_t length) {
    return ownzj_PutBits(code, length, buf.data(), static_cast<int>(buf.size()), &pos, encState());
  }
  zyrStatusCode flush() {
    return ownzj_FlushEncodeHuffmanState(buf.data(), static_cast<int>(buf.size()), &pos, encState());
  }
};

TEST(HuffmanBitOutput, LengthZeroIsAMissingCode) {
  Sink s(4);
  ASSERT_EQ(s.put(0b101, 3), 0);
  EXPECT_EQ(s.put(0, 0), -64);
  EXPECT_EQ(s.pos, 0);
  EXPECT_EQ(s.head().pendingBits, 3);
  // Pending bits sit just below bit 24, the first one highest: three bits occupy 23 to 21, hence
  // the shift by 24 - 3. The rejected call leaves them as they were.
  EXPECT_EQ(s.head().accumulator, uint64_t{0b101} << 21);
}

TEST(HuffmanBitOutput, FFIsStuffed) {
  Sink s(4);
  ASSERT_EQ(s.put(0xFF, 8), 0);
  // One data byte takes two places in the destination, so room has to be reckoned after stuffing.
  EXPECT_EQ(s.pos, 2);
  EXPECT_EQ(s.buf.data()[0], 0xFF);
  EXPECT_EQ(s.buf.data()[1], 0x00);
  EXPECT_EQ(s.head().pendingBits, 0);
}

TEST(HuffmanBitOutput, FlushCompletesWithOneBits) {
  Sink s(4);
  ASSERT_EQ(s.put(0b101, 3), 0);
  ASSERT_EQ(s.flush(), 0);
  EXPECT_EQ(s.pos, 1);
  // 101 followed by five 1-bits is 10111111.
  EXPECT_EQ(s.buf.data()[0], 0xBF);
  EXPECT_EQ(s.head().pendingBits, 0);
  EXPECT_EQ(s.head().accumulator, 0u);
  // Nothing pending: nothing written.
  ASSERT_EQ(s.flush(), 0);
  EXPECT_EQ(s.pos, 1);
  EXPECT_EQ(s.buf.data()[1], kJunk);
}

TEST(HuffmanBitOutput, RoomForTheStuffedZero) {
  Sink s(1);
  EXPECT_EQ(s.put(0xFF, 8), -62);
  EXPECT_EQ(s.pos, 1);  // the 0xFF is written and counted
  EXPECT_EQ(s.buf.data()[0], 0xFF);
  EXPECT_EQ(s.head().pendingBits, 0);  // as before the call
}

TEST(HuffmanBitOutput, FullDestinationKeepsThePendingBits) {
  Sink s(1);
  // These two bits and the next six make 0xFF, whose stuffed zero has no room. The call fails with
  // pos advanced, but the pending count stays at its value before the call.
  ASSERT_EQ(s.put(0b11, 2), 0);
  EXPECT_EQ(s.put(0x3F, 6), -62);  // 0xFF 0x00 does not fit
  EXPECT_EQ(s.pos, 1);
  EXPECT_EQ(s.head().pendingBits, 2);
  Sink t(2);
  ASSERT_EQ(t.put(0x12, 8), 0);
  ASSERT_EQ(t.put(0b1, 1), 0);
  // The pending 1 and 0x34 make nine bits: 0x9A fills the last byte and one bit stays pending. The
  // following 16 bits find no room and leave that bit in place.
  EXPECT_EQ(t.put(0x34, 8), 0);
  EXPECT_EQ(t.put(0x5678, 16), -62);
  EXPECT_EQ(t.pos, 2);
  EXPECT_EQ(t.head().pendingBits, 1);
}

// Counts of a state no library function wrote act as their nearest valid
// values in the bit routines: no shift out of range (the sanitizer build
// checks), nothing read or written outside the guarded buffers.
TEST(HuffmanStates, CountsOutsideTheirRangesAreClamped) {
  // Encoder counts clamp to 0..7 and decoder counts to 0..32, so 8 and 25 are out of range for the
  // encoder alone.
  struct Case {
    int32_t count, clampedPending, clampedValid;
  };
  const Case cases[] = {{INT32_MIN, 0, 0}, {-1, 0, 0}, {8, 7, 8}, {25, 7, 25}, {33, 7, 32}, {64, 7, 32},
                        {65, 7, 32},       {INT32_MAX, 7, 32}};
  for (const Case& c : cases) {
    // Element 0 starts from the raw count and element 1 from its clamped value; everything
    // observable afterwards must match.
    Sink out[2] = {Sink(3), Sink(3)};
    for (int i = 0; i < 2; ++i) {
      EncodeStateHead h;
      h.accumulator = 0x0123456789ABCDEFull;
      h.pendingBits = i ? c.clampedPending : c.count;
      huffman::storeState(out[i].encState(), h);
    }
    zyrStatusCode written[2][4];
    for (int i = 0; i < 2; ++i) {
      written[i][0] = out[i].put(0x1FFF, 13);
      written[i][1] = out[i].put(0xABCD, 16);  // the destination runs out here or at the next
      written[i][2] = out[i].put(0x5, 3);
      written[i][3] = out[i].flush();
    }
    EXPECT_EQ(std::memcmp(written[0], written[1], sizeof written[0]), 0) << c.count;
    // The OR is -62 when one of the two calls returns 0 and the other -62, or when both return
    // -62, so either may be the one that fails.
    EXPECT_EQ(written[0][1] | written[0][2], -62) << c.count;
    EXPECT_EQ(out[0].pos, out[1].pos) << c.count;
    EXPECT_EQ(out[0].buf.bytes(), out[1].buf.bytes()) << c.count;
    // Comparing the whole state also catches a raw count left behind in it.
    EXPECT_EQ(std::memcmp(out[0].state.data(), out[1].state.data(), 1048), 0) << c.count;

    Decoder in[2] = {Decoder({0x16, 0xFF, 0x00, 0x7F}), Decoder({0x16, 0xFF, 0x00, 0x7F})};
    uint32_t value[2] = {0, 0};
    zyrStatusCode result[2][3];
    for (int i = 0; i < 2; ++i) {
      DecodeStateFields f;
      f.bitBuffer = 0xFEDCBA9876543210ull;
      f.validBits = i ? c.clampedValid : c.count;
      // The raw copy relies on DecodeStateFields having the same 24-byte layout as the state.
      std::memcpy(in[i].state.data(), &f, 24);  // as the caller left it
      // Symbol decoding goes first so that it meets the raw count itself; the two calls after it
      // work on the state it leaves.
      result[i][0] = in[i].symbol(&value[i]);
      result[i][1] = in[i].fill(16);
      result[i][2] = in[i].symbol(&value[i]);
    }
    EXPECT_EQ(std::memcmp(result[0], result[1], sizeof result[0]), 0) << c.count;
    EXPECT_EQ(value[0], value[1]) << c.count;
    EXPECT_EQ(in[0].pos, in[1].pos) << c.count;
    EXPECT_EQ(std::memcmp(in[0].state.data(), in[1].state.data(), 24), 0) << c.count;
  }
}

TEST(HuffmanStates, InitClearsEverything) {
  GuardedBuffer dec(24), enc(1048);
  ASSERT_EQ(zyriDecodeHuffmanStateInit_JPEG_8u(dec.as<DecodeHuffmanState>()), 0);
  const DecodeStateFields f = huffman::loadState(dec.as<DecodeHuffmanState>());
  EXPECT_EQ(f.bitBuffer, 0u);
  EXPECT_EQ(f.validBits, 0);
  EXPECT_EQ(f.eobRun, 0);
  EXPECT_EQ(f.endPosition, 0);
  ASSERT_EQ(zyriEncodeHuffmanStateInit_JPEG_8u(enc.as<EncodeHuffmanState>()), 0);
  // Covers the first 1044 bytes; the last four of the 1048 are not checked.
  for (int i = 0; i < 1044; ++i) ASSERT_EQ(enc.data()[i], 0) << i;

  EXPECT_EQ(zyriDecodeHuffmanStateInit_JPEG_8u(nullptr), -8);
  EXPECT_EQ(zyriEncodeHuffmanStateInit_JPEG_8u(nullptr), -8);
  DecodeHuffmanState* d = nullptr;
  EncodeHuffmanState* e = nullptr;
  // Here the null is the address that would receive the new state, not the state itself.
  EXPECT_EQ(zyriDecodeHuffmanStateInitAlloc_JPEG_8u(nullptr), -8);
  EXPECT_EQ(zyriEncodeHuffmanStateInitAlloc_JPEG_8u(nullptr), -8);
  // The allocating form also initializes, so the state is ready without a separate init call; the
  // caller owns it and releases it with the matching Free.
  ASSERT_EQ(zyriDecodeHuffmanStateInitAlloc_JPEG_8u(&d), 0);
  ASSERT_EQ(zyriEncodeHuffmanStateInitAlloc_JPEG_8u(&e), 0);
  EXPECT_EQ(huffman::loadState(d).validBits, 0);
  EXPECT_EQ(huffman::loadState(e).pendingBits, 0);
  EXPECT_EQ(zyriDecodeHuffmanStateFree_JPEG_8u(d), 0);
  EXPECT_EQ(zyriEncodeHuffmanStateFree_JPEG_8u(e), 0);
}

}  // namespace
}  // namespace zyr::test
