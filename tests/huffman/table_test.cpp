// Huffman tables from define-Huffman-table form: the canonical codes of T.81
// Annex C, the decoder's lookahead, and what each builder refuses.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "examples/jpeg/standard_tables.h"
#include "jpeg/huffman/huffman_tables.h"
#include "support/guarded_buffer.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

using huffman::DecodeTable;
using huffman::EncodeTable;

// Builds decoder and encoder Huffman tables from 16 counts of codes per length plus the values in
// code order, and checks statuses and contents against known numbers. A TableSpec comes from
// luminanceDc or withCounts, Built runs both Init functions on it and keeps their statuses and
// blocks, and the tests read those blocks through DecodeTable and EncodeTable. The encoder's table
// is looked up by value and the decoder's by code bits, so the last test can hold one against the
// other.
struct TableSpec {
  std::array<uint8_t, 16> bits{};
  std::vector<uint8_t> vals;
};

// T.81 Table K.3, luminance DC.
TableSpec luminanceDc() {
  const jpeg_example::HuffmanTable k3 = jpeg_example::luminanceDc();
  return {k3.bits, k3.values};
}

// Counts for the lengths given, values 0, 1, 2, ... (wrapping past 255).
TableSpec withCounts(std::initializer_list<std::pair<int, int>> lengthCounts) {
  TableSpec t;
  int v = 0;
  for (auto [length, count] : lengthCounts) t.bits[length - 1] = static_cast<uint8_t>(count);
  // The counts are complete by now, so values are numbered by rising length whatever the order of
  // the arguments. {{8, 128}, {9, 128}} gives values 0 to 127 to the 8-bit codes and 128 to 255 to
  // the 9-bit ones; a 257th code would get value 0 again.
  for (int length = 1; length <= 16; ++length)
    for (int i = 0; i < t.bits[length - 1]; ++i) t.vals.push_back(static_cast<uint8_t>(v++));
  // Even a table without codes needs one value, so that Built has a byte to copy and a pointer to
  // pass that is not null.
  if (t.vals.empty()) t.vals.push_back(0);
  return t;
}

// The statuses are stored and not asserted, because some tests build counts that are meant to be
// refused.
struct Built {
  GuardedBuffer dec{1644}, enc{1024};
  zyrStatusCode decStatus, encStatus;
  explicit Built(const TableSpec& t) {
    // This copy has exactly as many bytes as there are values and is gone when the constructor
    // returns, so the tables must hold what they need for later lookups.
    GuardedBuffer vals(t.vals.size());
    std::memcpy(vals.data(), t.vals.data(), t.vals.size());
    decStatus = zyriDecodeHuffmanSpecInit_JPEG_8u(t.bits.data(), vals.data(), dec.as<DecodeHuffmanSpec>());
    encStatus = zyriEncodeHuffmanSpecInit_JPEG_8u(t.bits.data(), vals.data(), enc.as<EncodeHuffmanSpec>());
  }
  DecodeTable decode() { return DecodeTable(dec.as<DecodeHuffmanSpec>()); }
  EncodeTable encode() { return EncodeTable(enc.as<EncodeHuffmanSpec>()); }
};

TEST(HuffmanTable, SizesAreReported) {
  int size = 0;
  EXPECT_EQ(zyriDecodeHuffmanSpecGetBufSize_JPEG_8u(&size), 0);
  // Built and InitChecksPointersFirst allocate 1644 and 1024 bytes as literals, so a change of
  // size here has to be made there too.
  EXPECT_EQ(size, 1644);
  EXPECT_EQ(zyriEncodeHuffmanSpecGetBufSize_JPEG_8u(&size), 0);
  EXPECT_EQ(size, 1024);
  EXPECT_EQ(zyriDecodeHuffmanStateGetBufSize_JPEG_8u(&size), 0);
  EXPECT_EQ(size, 24);
  EXPECT_EQ(zyriEncodeHuffmanStateGetBufSize_JPEG_8u(&size), 0);
  EXPECT_EQ(size, 1048);
  EXPECT_EQ(zyriDecodeHuffmanSpecGetBufSize_JPEG_8u(nullptr), zyrStatusNullPointer);
  EXPECT_EQ(zyriEncodeHuffmanSpecGetBufSize_JPEG_8u(nullptr), zyrStatusNullPointer);
  EXPECT_EQ(zyriDecodeHuffmanStateGetBufSize_JPEG_8u(nullptr), zyrStatusNullPointer);
  EXPECT_EQ(zyriEncodeHuffmanStateGetBufSize_JPEG_8u(nullptr), zyrStatusNullPointer);
}

TEST(HuffmanTable, LuminanceDcExample) {
  Built b(luminanceDc());
  ASSERT_EQ(b.decStatus, 0);
  ASSERT_EQ(b.encStatus, 0);
  EncodeTable e = b.encode();
  // An entry holds the code length in its upper 16 bits and the code in the lower 16. Value 0 has
  // the 2-bit code 00, which still gives a nonzero entry, 0x20000, so that 0 can mean no code.
  EXPECT_EQ(e.entry(0), 0x20000u);
  EXPECT_EQ(e.entry(1), 0x30002u);
  EXPECT_EQ(e.entry(5), 0x30006u);
  EXPECT_EQ(e.entry(6), 0x4000Eu);
  EXPECT_EQ(e.entry(10), 0x800FEu);
  EXPECT_EQ(e.entry(11), 0x901FEu);
  for (uint32_t v = 12; v < 256; ++v) EXPECT_EQ(e.entry(v), 0u) << v;
  DecodeTable d = b.decode();
  // The index is the next eight bits of the stream, so a short code fills every slot that begins
  // with it: 00 covers 0x00 to 0x3F, and 010 covers 0x40 to 0x5F. The lower half holds the decoded
  // value here, not the code.
  for (uint32_t i = 0; i < 0x40; ++i) EXPECT_EQ(d.lookahead(i), 0x20000u) << i;
  for (uint32_t i = 0x40; i < 0x60; ++i) EXPECT_EQ(d.lookahead(i), 0x30001u) << i;
  EXPECT_EQ(d.lookahead(0xFE), 0x8000Au);
  // 0xFF begins the 9-bit code 111111110, which does not fit the eight bits looked at. The zero
  // entry tells that the code is longer and has to be found through mincode, maxcode and valptr.
  EXPECT_EQ(d.lookahead(0xFF), 0u);
  EXPECT_EQ(d.mincode(9), 0x1FEu);
  EXPECT_EQ(d.maxcode(9), 0x1FEu);
  EXPECT_EQ(d.valptr(9), 11u);
  EXPECT_EQ(d.maxcode(0), 0u);
  // 0xFFFF marks a length that has no codes. The check below runs to 17, one past the longest code
  // length.
  EXPECT_EQ(d.maxcode(1), 0xFFFFu);
  for (int length = 10; length <= 17; ++length) EXPECT_EQ(d.maxcode(length), 0xFFFFu) << length;
  for (int k = 0; k < 12; ++k) EXPECT_EQ(d.huffval(k), static_cast<uint32_t>(k));
  for (int k = 12; k < 256; ++k) EXPECT_EQ(d.huffval(k), 0u);
}

// Which counts each builder accepts (T.81 C: the all-ones code of a length is
// never assigned by an encoder; a decoder only needs its lookahead to fit).
TEST(HuffmanTable, AcceptanceOfCounts) {
  struct Case {
    const char* name;
    TableSpec table;
    zyrStatusCode decode, encode;
  };
  // Codes count up within a length and double on the step to the next. One 1-bit code fills 128 of
  // the 256 lookahead slots, so 128 codes of 8 bits fill the rest and 129 overflow it. The 128th
  // is 11111111, which the encoder refuses; with 127 the last is 11111110. In the final row the
  // 9-bit codes would start at 512, past nine bits, but they take no lookahead slots and the
  // decoder accepts them.
  const Case cases[] = {
      {"all zero", withCounts({}), 0, 0},
      {"256 codes of 8 and 9 bits", withCounts({{8, 128}, {9, 128}}), 0, 0},
      {"257 codes", withCounts({{8, 128}, {9, 129}}), -64, -64},
      {"two of 1 bit then one of 2", withCounts({{1, 2}, {2, 1}}), -64, -64},
      {"two of 1 bit", withCounts({{1, 2}}), 0, -64},
      {"1 bit and 129 of 8", withCounts({{1, 1}, {8, 129}}), -64, -64},
      {"1 bit and 128 of 8", withCounts({{1, 1}, {8, 128}}), 0, -64},
      {"1 bit and 127 of 8", withCounts({{1, 1}, {8, 127}}), 0, 0},
      {"overrun among long codes", withCounts({{1, 2}, {9, 10}}), 0, -64},
  };
  for (const Case& c : cases) {
    Built b(c.table);
    EXPECT_EQ(b.decStatus, c.decode) << c.name;
    EXPECT_EQ(b.encStatus, c.encode) << c.name;
    // A refused encoder table must read as having no codes, neither junk nor the part built before
    // the refusal.
    if (c.encode != 0) {
      for (uint32_t v = 0; v < 256; ++v) ASSERT_EQ(b.encode().entry(v), 0u) << c.name;
    }
  }
}

TEST(HuffmanTable, EmptyTableHasNoCodes) {
  Built b(withCounts({}));
  for (uint32_t i = 0; i < 256; ++i) EXPECT_EQ(b.decode().lookahead(i), 0u);
  for (int length = 1; length <= 17; ++length) EXPECT_EQ(b.decode().maxcode(length), 0xFFFFu);
  for (uint32_t v = 0; v < 256; ++v) EXPECT_EQ(b.encode().entry(v), 0u);
}

TEST(HuffmanTable, TwoOneBitCodesFillTheLookahead) {
  TableSpec t = withCounts({{1, 2}});
  // Values unlike the codes 0 and 1 show that the lookahead returns the value. The encoder's
  // status is left out, as it refuses these counts.
  t.vals = {7, 9};
  Built b(t);
  ASSERT_EQ(b.decStatus, 0);
  for (uint32_t i = 0; i < 128; ++i) EXPECT_EQ(b.decode().lookahead(i), 0x10007u);
  for (uint32_t i = 128; i < 256; ++i) EXPECT_EQ(b.decode().lookahead(i), 0x10009u);
}

TEST(HuffmanTable, RepeatedValueKeepsTheLaterCode) {
  TableSpec t = withCounts({{2, 3}});
  // The codes are 00, 01 and 10 for 4, 6 and 4. The encoder has one entry per value, so 10
  // replaces 00 for value 4, while the decoder goes by code and finds 4 under both.
  t.vals = {4, 6, 4};
  Built b(t);
  ASSERT_EQ(b.encStatus, 0);
  EXPECT_EQ(b.encode().entry(4), 0x20002u);
  EXPECT_EQ(b.encode().entry(6), 0x20001u);
  EXPECT_EQ(b.decode().lookahead(0x00), 0x20004u);
  EXPECT_EQ(b.decode().lookahead(0x80), 0x20004u);
}

TEST(HuffmanTable, InitChecksPointersFirst) {
  const TableSpec t = luminanceDc();
  GuardedBuffer dec(1644), enc(1024);
  EXPECT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(nullptr, t.vals.data(), dec.as<DecodeHuffmanSpec>()), -8);
  EXPECT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(t.bits.data(), nullptr, dec.as<DecodeHuffmanSpec>()), -8);
  EXPECT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(t.bits.data(), t.vals.data(), nullptr), -8);
  EXPECT_EQ(zyriEncodeHuffmanSpecInit_JPEG_8u(nullptr, t.vals.data(), enc.as<EncodeHuffmanSpec>()), -8);
  EXPECT_EQ(zyriEncodeHuffmanSpecInit_JPEG_8u(t.bits.data(), nullptr, enc.as<EncodeHuffmanSpec>()), -8);
  EXPECT_EQ(zyriEncodeHuffmanSpecInit_JPEG_8u(t.bits.data(), t.vals.data(), nullptr), -8);
  // A fresh guarded buffer is filled with kJunk, so finding it whole proves that the refused calls
  // wrote nothing.
  for (uint8_t byte : dec.bytes()) ASSERT_EQ(byte, kJunk);
  for (uint8_t byte : enc.bytes()) ASSERT_EQ(byte, kJunk);
}

TEST(HuffmanTable, AllocatedObjectsAreHandedOutOnBadTablesToo) {
  const TableSpec bad = withCounts({{8, 200}, {9, 100}});  // 300 codes
  DecodeHuffmanSpec* dec = nullptr;
  EncodeHuffmanSpec* enc = nullptr;
  EXPECT_EQ(zyriDecodeHuffmanSpecInitAlloc_JPEG_8u(bad.bits.data(), bad.vals.data(), &dec), -64);
  EXPECT_EQ(zyriEncodeHuffmanSpecInitAlloc_JPEG_8u(bad.bits.data(), bad.vals.data(), &enc), -64);
  // The caller owns a block even after status -64 and has to free it, or it leaks.
  ASSERT_NE(dec, nullptr);
  ASSERT_NE(enc, nullptr);
  EXPECT_EQ(zyriDecodeHuffmanSpecFree_JPEG_8u(dec), 0);
  EXPECT_EQ(zyriEncodeHuffmanSpecFree_JPEG_8u(enc), 0);

  const TableSpec good = luminanceDc();
  EXPECT_EQ(zyriDecodeHuffmanSpecInitAlloc_JPEG_8u(good.bits.data(), good.vals.data(), &dec), 0);
  EXPECT_EQ(DecodeTable(dec).lookahead(0xFE), 0x8000Au);
  EXPECT_EQ(zyriEncodeHuffmanSpecInitAlloc_JPEG_8u(good.bits.data(), good.vals.data(), &enc), 0);
  EXPECT_EQ(EncodeTable(enc).entry(11), 0x901FEu);
  // Any of the four releases any block a Huffman ...InitAlloc made.
  EXPECT_EQ(zyriEncodeHuffmanStateFree_JPEG_8u(reinterpret_cast<EncodeHuffmanState*>(dec)), 0);
  EXPECT_EQ(zyriDecodeHuffmanStateFree_JPEG_8u(reinterpret_cast<DecodeHuffmanState*>(enc)), 0);

  EXPECT_EQ(zyriDecodeHuffmanSpecInitAlloc_JPEG_8u(nullptr, good.vals.data(), &dec), -8);
  EXPECT_EQ(zyriEncodeHuffmanSpecInitAlloc_JPEG_8u(good.bits.data(), good.vals.data(), nullptr), -8);
  EXPECT_EQ(zyriDecodeHuffmanSpecFree_JPEG_8u(nullptr), -8);
  EXPECT_EQ(zyriEncodeHuffmanSpecFree_JPEG_8u(nullptr), -8);
  EXPECT_EQ(zyriDecodeHuffmanStateFree_JPEG_8u(nullptr), -8);
  EXPECT_EQ(zyriEncodeHuffmanStateFree_JPEG_8u(nullptr), -8);
}

// Canonical codes decode back to their values through the decoder's tables,
// for every table shape: compare the encode entries against the lookahead
// and the maxcode/valptr path.
TEST(HuffmanTable, EncodeAndDecodeTablesAgree) {
  const TableSpec tables[] = {luminanceDc(), withCounts({{2, 2}, {3, 3}, {9, 50}, {16, 20}}),
                              withCounts({{1, 1}, {8, 127}}), withCounts({{8, 128}, {9, 128}})};
  for (const TableSpec& t : tables) {
    Built b(t);
    ASSERT_EQ(b.encStatus, 0);
    for (uint32_t v = 0; v < 256; ++v) {
      const uint32_t e = b.encode().entry(v);
      // A zero entry is a value without a code, so there is nothing to look up.
      if (!e) continue;
      const int length = static_cast<int>(e >> 16);
      const uint32_t code = e & 0xFFFF;
      if (length <= 8) {
        // Shifting pads the code with zero bits to an 8-bit index. In the luminance table value 1
        // has code 010, and 2 << 5 gives slot 0x40.
        EXPECT_EQ(b.decode().lookahead(code << (8 - length)), (static_cast<uint32_t>(length) << 16) | v);
      } else {
        ASSERT_GE(code, b.decode().mincode(length));
        ASSERT_LE(code, b.decode().maxcode(length));
        // Codes of one length are consecutive, so the distance from mincode is also the distance
        // from valptr. In the second table the 9-bit codes start at 448 with valptr 5, so code 450
        // leads to huffval(7), which is 7.
        EXPECT_EQ(b.decode().huffval(b.decode().valptr(length) + code - b.decode().mincode(length)), v);
      }
    }
  }
}

}  // namespace
}  // namespace zyr::test
