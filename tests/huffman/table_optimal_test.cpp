// Symbol statistics of baseline blocks and optimal tables (T.81 K.2).
#include <gtest/gtest.h>

#include <vector>

#include "baseline_support.h"

namespace zyr::test {
namespace {

// vals is filled only when status is 0, while bits is copied on failure too, so a test can see
// whether a refused call wrote to it.
struct Optimal {
  zyrStatusCode status;
  std::vector<uint8_t> bits, vals;
};

// counts must hold 256 entries, since 1024 bytes are copied from it whatever its size.
Optimal build(const std::vector<uint32_t>& counts) {
  GuardedBuffer stats(1024), bits(16), vals(256);
  std::memcpy(stats.data(), counts.data(), 1024);
  Optimal o;
  o.status = zyriEncodeHuffmanRawTableInit_JPEG_8u(stats.as<uint32_t>(), bits.data(), vals.data());
  int total = 0;
  for (int i = 0; i < 16; ++i) total += bits.data()[i];
  o.bits.assign(bits.data(), bits.data() + 16);
  if (o.status == 0) o.vals.assign(vals.data(), vals.data() + total);
  // Only as many values as bits adds up to may be written; the rest of the 256 bytes must keep the
  // filler.
  for (int i = total; i < 256 && o.status == 0; ++i) EXPECT_EQ(vals.data()[i], kJunk);
  return o;
}

// Takes {length, count} pairs: {2, 1} sets b[1] to 1, and lengths not listed stay 0.
std::vector<uint8_t> lengths(std::initializer_list<std::pair<int, int>> lc) {
  std::vector<uint8_t> b(16, 0);
  for (auto [length, count] : lc) b[static_cast<size_t>(length - 1)] = static_cast<uint8_t>(count);
  return b;
}

// Every table made must build as an encoding table with a code for each
// counted symbol.
void expectUsable(const std::vector<uint32_t>& counts, const Optimal& o) {
  ASSERT_EQ(o.status, 0);
  GuardedBuffer enc(1024);
  // data() of an empty vector may be null, so bits lends a non-null pointer when there are no
  // values.
  ASSERT_EQ(zyriEncodeHuffmanSpecInit_JPEG_8u(o.bits.data(), o.vals.empty() ? o.bits.data() : o.vals.data(),
                                              enc.as<EncodeHuffmanSpec>()),
            0);
  for (uint32_t v = 0; v < 256; ++v) {
    uint32_t e;
    std::memcpy(&e, enc.data() + 4 * v, 4);
    EXPECT_EQ(e != 0, counts[v] != 0) << v;
  }
}

TEST(HuffmanOptimal, CasesOfT81K2) {
  std::vector<uint32_t> c(256, 0);
  // With the reserved point at count 1, merging gives 1+3=4, then 4+5=9: symbol 0 gets 1 bit,
  // symbol 1 gets 2, and the reserved point's 2-bit code is dropped.
  c[0] = 5, c[1] = 3;
  Optimal o = build(c);
  EXPECT_EQ(o.bits, lengths({{1, 1}, {2, 1}}));
  EXPECT_EQ(o.vals, (std::vector<uint8_t>{0, 1}));

  c.assign(256, 0);
  c[7] = 9;
  o = build(c);
  EXPECT_EQ(o.bits, lengths({{1, 1}}));
  EXPECT_EQ(o.vals, (std::vector<uint8_t>{7}));

  c.assign(256, 0);
  for (int v = 0; v < 12; ++v) c[static_cast<size_t>(v)] = 1u << v;
  o = build(c);
  EXPECT_EQ(o.bits, lengths({{1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}, {6, 1}, {7, 1}, {8, 1}, {9, 1}, {10, 1}, {11, 1}, {12, 1}}));
  for (int i = 0; i < 12; ++i) EXPECT_EQ(o.vals[static_cast<size_t>(i)], 11 - i);

  c.assign(256, 0);
  // Doubling counts give a chain with code lengths 1 to 20, which must be cut to 16. Lengths 1 to
  // 13 keep one code each, which leaves room for 8 codes of 16 bits; the reserved point takes one,
  // so 7 remain.
  for (int v = 0; v < 20; ++v) c[static_cast<size_t>(v)] = 1u << v;
  o = build(c);
  std::vector<uint8_t> expected(16, 1);
  expected[13] = expected[14] = 0;
  expected[15] = 7;
  EXPECT_EQ(o.bits, expected);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(o.vals[static_cast<size_t>(i)], 19 - i);
  expectUsable(c, o);

  c.assign(256, 0);
  c[3] = c[200] = 5;  // the reserved point merges with 200 first
  o = build(c);
  EXPECT_EQ(o.bits, lengths({{1, 1}, {2, 1}}));
  EXPECT_EQ(o.vals, (std::vector<uint8_t>{3, 200}));
}

TEST(HuffmanOptimal, CodeLengthOver32IsRefused) {
  std::vector<uint32_t> c(256, 0);
  c[0] = 1, c[1] = 2;
  // Each count exceeds the sum of the two before it, so every merge extends one chain and the
  // rarest of the 36 symbols reaches 36 bits. The largest count is only 39088168; doubling counts
  // would overflow 32 bits before passing length 32.
  for (int v = 2; v < 36; ++v) c[static_cast<size_t>(v)] = c[static_cast<size_t>(v - 1)] + c[static_cast<size_t>(v - 2)] + 1;
  const Optimal o = build(c);
  EXPECT_EQ(o.status, zyrStatusBadHuffmanTable);
  for (uint8_t b : o.bits) EXPECT_EQ(b, kJunk);
}

// Tables the K.2 procedure only means: all counts 0, 256 codes at one length
// (which would wrap an 8-bit count), counts beyond the 10^9 bound of T.81.
TEST(HuffmanOptimal, EdgeCountsStillGiveValidTables) {
  std::vector<uint32_t> zero(256, 0);
  const Optimal empty = build(zero);
  EXPECT_EQ(empty.status, 0);
  EXPECT_EQ(empty.bits, std::vector<uint8_t>(16, 0));

  std::vector<uint32_t> flat(256, 1);
  flat[0] = 1000;  // at least as frequent as all others together
  const Optimal o = build(flat);
  int total = 0;
  for (uint8_t b : o.bits) total += b;
  EXPECT_EQ(total, 256);
  EXPECT_EQ(o.bits[8], 255);  // 255 codes of 9 bits, the reserved point's removed
  expectUsable(flat, o);

  std::vector<uint32_t> huge(256, 0);
  // Any two of these counts add up to 2^32 or more, so merging in 32-bit sums would wrap.
  for (int v = 0; v < 40; ++v) huge[static_cast<size_t>(v)] = 0x80000000u + static_cast<uint32_t>(v);
  expectUsable(huge, build(huge));
}

TEST(HuffmanStatistics, CountsTheEncodersSymbols) {
  std::vector<uint32_t> dc(256, 0), ac(256, 0);
  int16_t last = 3;
  Block b{};
  // Equal to last, so the DC difference is 0 (category 0), and the empty AC part is a single end
  // of block.
  b[0] = 3;
  ASSERT_EQ(zyriGetHuffmanStatistics8x8_JPEG_16s_C1(b.data(), dc.data(), ac.data(), &last), 0);
  EXPECT_EQ(dc[0], 1u);
  EXPECT_EQ(ac[0], 1u);
  // Sixteen of the zeros become one 0xF0; the one left with the 3-bit value 5 gives 0x13. Counts
  // add up over calls, so the end of block reaches 2.
  b[jpeg::kZigzagToNatural[18]] = 5;  // 17 zeros before it
  b[0] = -5;
  ASSERT_EQ(zyriGetHuffmanStatistics8x8_JPEG_16s_C1(b.data(), dc.data(), ac.data(), &last), 0);
  EXPECT_EQ(last, -5);
  EXPECT_EQ(dc[4], 1u);  // difference -8
  EXPECT_EQ(ac[0xF0], 1u);
  EXPECT_EQ(ac[0x13], 1u);
  EXPECT_EQ(ac[0], 2u);

  Block big{};
  big[1] = 16384;  // category 15
  // The refusal comes after the DC step: last is already 0, and the difference 0-(-5)=5 is counted
  // in category 3. A failed call therefore leaves the statistics changed.
  EXPECT_EQ(zyriGetHuffmanStatistics8x8_JPEG_16s_C1(big.data(), dc.data(), ac.data(), &last), -63);
  EXPECT_EQ(last, 0);
  EXPECT_EQ(dc[3], 1u);  // the DC was counted before

  EXPECT_EQ(zyriGetHuffmanStatistics8x8_JPEG_16s_C1(nullptr, dc.data(), ac.data(), &last), -8);
  EXPECT_EQ(zyriGetHuffmanStatistics8x8_JPEG_16s_C1(b.data(), nullptr, ac.data(), &last), -8);
  EXPECT_EQ(zyriGetHuffmanStatistics8x8_JPEG_16s_C1(b.data(), dc.data(), nullptr, &last), -8);
  EXPECT_EQ(zyriGetHuffmanStatistics8x8_JPEG_16s_C1(b.data(), dc.data(), ac.data(), nullptr), -8);
  uint8_t bits[16], vals[256];
  EXPECT_EQ(zyriEncodeHuffmanRawTableInit_JPEG_8u(nullptr, bits, vals), -8);
  EXPECT_EQ(zyriEncodeHuffmanRawTableInit_JPEG_8u(dc.data(), nullptr, vals), -8);
  EXPECT_EQ(zyriEncodeHuffmanRawTableInit_JPEG_8u(dc.data(), bits, nullptr), -8);
}

}  // namespace
}  // namespace zyr::test
