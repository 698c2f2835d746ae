// Lossless difference coding: single differences and interleaved rows, with
// tables built from their own statistics; the category edge cases of T.81
// Table H.2; argument checks; the fast row decoder against the careful one.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/random.h"
#include "zyrjp/huffman.h"

namespace zyr::test {
namespace {

using Bytes = std::vector<uint8_t>;

// Tables for categories 0..16 from counts (every category counted at least once).
struct Tables {
  std::array<uint8_t, 1644> dec{};
  std::array<uint8_t, 1024> enc{};
  // Turns the counts into code lengths and values, then builds both tables from that one pair, so
  // the encoder and the decoder agree on each code. The checks are EXPECT because ASSERT returns
  // from the function and does not compile in a constructor.
  explicit Tables(const std::array<uint32_t, 256>& counts) {
    uint8_t bits[16], vals[256];
    EXPECT_EQ(zyriEncodeHuffmanRawTableInit_JPEG_8u(counts.data(), bits, vals), zyrStatusOk);
    EXPECT_EQ(zyriEncodeHuffmanSpecInit_JPEG_8u(bits, vals, encSpec()), zyrStatusOk);
    EXPECT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(bits, vals, decSpec()), zyrStatusOk);
  }
  // The pointer aims into this object's own array, so it goes stale when the object is moved or
  // destroyed. Take it after the object has reached its final place.
  EncodeHuffmanSpec* encSpec() { return reinterpret_cast<EncodeHuffmanSpec*>(enc.data()); }
  DecodeHuffmanSpec* decSpec() { return reinterpret_cast<DecodeHuffmanSpec*>(dec.data()); }
};

// Category s gets the count 1 + 3 * (16 - s), from 49 for category 0 down to 1 for category 16.
// None of these is zero, so each category gets a code; symbols 17 to 255 get none.
std::array<uint32_t, 256> allCategories() {
  std::array<uint32_t, 256> c{};
  for (int s = 0; s <= 16; ++s) c[s] = 1 + (16 - s) * 3;
  return c;
}

// Encoder state kept as raw bytes and initialised on construction. It carries bits between calls,
// so one object belongs to one output stream until the flush.
struct EncState {
  std::vector<uint8_t> b = std::vector<uint8_t>(1048);
  EncState() { zyriEncodeHuffmanStateInit_JPEG_8u(get()); }
  EncodeHuffmanState* get() { return reinterpret_cast<EncodeHuffmanState*>(b.data()); }
};
struct DecState {
  std::array<uint8_t, 24> b{};
  DecState() { zyriDecodeHuffmanStateInit_JPEG_8u(get()); }
  DecodeHuffmanState* get() { return reinterpret_cast<DecodeHuffmanState*>(b.data()); }
};

TEST(LosslessCoding, StatisticsCountCategories) {
  std::array<uint32_t, 256> counts{};
  // A category is the number of bits in the magnitude: 255 needs 8 and -256 needs 9. The two ends
  // of the range differ, since 32767 needs 15 bits and -32768 needs 16.
  for (int16_t v : {0, -1, 1, 255, -256, -32768, 32767}) ASSERT_EQ(zyriGetHuffmanStatisticsOne_JPEG_16s_C1(&v, counts.data()), 0);
  EXPECT_EQ(counts[0], 1u);
  EXPECT_EQ(counts[1], 2u);
  EXPECT_EQ(counts[8], 1u);
  EXPECT_EQ(counts[9], 1u);
  EXPECT_EQ(counts[15], 1u);
  EXPECT_EQ(counts[16], 1u);
  int16_t v = 0;
  EXPECT_EQ(zyriGetHuffmanStatisticsOne_JPEG_16s_C1(nullptr, counts.data()), zyrStatusNullPointer);
  EXPECT_EQ(zyriGetHuffmanStatisticsOne_JPEG_16s_C1(&v, nullptr), zyrStatusNullPointer);
}

TEST(LosslessCoding, SingleDifferencesRoundTripWithTheirBits) {
  Tables t(allCategories());
  // The values after -32768 show that the decoder is still at the right bit once category 16 has
  // gone by.
  const std::vector<int16_t> values = {0, -1, 1, 255, -255, 256, -32768, 32767, -32767, 1000, -2};
  EncState es;
  GuardedBuffer out(256);
  int pos = 0;
  for (int16_t v : values)
    ASSERT_EQ(zyriEncodeHuffmanOne_JPEG_16s1u_C1(&v, out.data(), 256, &pos, t.encSpec(), es.get(), 0), 0);
  // The flush takes neither a difference nor a table; it writes the bits still held in the state.
  // Without it the last bits could be missing from the copy below.
  ASSERT_EQ(zyriEncodeHuffmanOne_JPEG_16s1u_C1(nullptr, out.data(), 256, &pos, nullptr, es.get(), 1), 0);
  GuardedBuffer in{static_cast<size_t>(pos)};
  std::memcpy(in.data(), out.data(), size_t(pos));
  DecState ds;
  int ip = 0, marker = 0;
  for (int16_t v : values) {
    // 7 is not among the values, so a decoder that reported success without storing would be
    // caught.
    int16_t got = 7;
    ASSERT_EQ(zyriDecodeHuffmanOne_JPEG_1u16s_C1(in.data(), pos, &ip, &got, &marker, t.decSpec(), ds.get()), 0);
    EXPECT_EQ(got, v);
  }
}

TEST(LosslessCoding, CategorySixteenHasNoExtraBits) {
  // Symbol 16 alone, then symbol 0: with 1-bit codes 0 for 16 and 10 for 0...
  uint8_t bits[16] = {1, 1}, vals[2] = {16, 17};  // codes 0 -> 16, 10 -> 17
  std::array<uint8_t, 1644> dec{};
  auto* spec = reinterpret_cast<DecodeHuffmanSpec*>(dec.data());
  ASSERT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(bits, vals, spec), 0);
  GuardedBuffer in(1);
  in.data()[0] = 0x2F;  // 0, 0, 10, then 1-bits
  DecState ds;
  int pos = 0, marker = 0;
  for (int i = 0; i < 3; ++i) {  // 16, 16 and 17 all give -32768 and read no extra bits
    int16_t v = 0;
    ASSERT_EQ(zyriDecodeHuffmanOne_JPEG_1u16s_C1(in.data(), 1, &pos, &v, &marker, spec, ds.get()), 0);
    EXPECT_EQ(v, -32768);
  }
  // The third 32-bit word of the state holds the number of unread bits. The codes took 1 + 1 + 2
  // bits of the 8, so extra bits read for either symbol would leave fewer than 4.
  EXPECT_EQ(reinterpret_cast<const int32_t*>(ds.b.data())[2], 4);  // four bits left of the byte
}

TEST(LosslessCoding, MissingCodeWritesNothing) {
  std::array<uint32_t, 256> counts{};
  // The tables hold codes for categories 0 and 1; the value 5 is binary 101, category 3, and finds
  // none.
  counts[0] = counts[1] = 5;  // no code for category 3
  Tables t(counts);
  EncState es;
  GuardedBuffer out(16);
  int pos = 0;
  const int16_t five = 5;
  EXPECT_EQ(zyriEncodeHuffmanOne_JPEG_16s1u_C1(&five, out.data(), 16, &pos, t.encSpec(), es.get(), 0),
            zyrStatusBadHuffmanTable);
  const int16_t* rows[1] = {&five};
  const EncodeHuffmanSpec* tables[1] = {t.encSpec()};
  EXPECT_EQ(zyriEncodeHuffmanRow_JPEG_16s1u_P4C1(rows, 1, 1, out.data(), 16, &pos, tables, es.get(), 0),
            zyrStatusBadHuffmanTable);
  EXPECT_EQ(pos, 0);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(out.data()[i], kJunk);
}

// Rows of 1 to 4 components through the row encoder and both decoders: the
// values come back in order, and the row decoder leaves the state that
// decoding one difference at a time leaves.
TEST(LosslessCoding, RowsRoundTripAndMatchSingleDifferences) {
  Rng rng(81);
  for (int comps = 1; comps <= 4; ++comps) {
    for (int cols : {1, 3, 17, 200}) {
      std::vector<std::vector<int16_t>> rows(comps, std::vector<int16_t>(cols));
      std::vector<std::array<uint32_t, 256>> counts(comps);
      for (int c = 0; c < comps; ++c) {
        // Starting from allCategories() rather than zeros gives each category a code even where
        // these rows do not contain it; the statistics are added on top.
        counts[c] = allCategories();
        for (auto& v : rows[c]) {
          // About one value in ten comes from the whole 16-bit range; the others stay within 40 of
          // zero, categories 0 to 6. Frequent small and rare large categories thus meet in one
          // row.
          v = int16_t(rng.uniform(0, 9) == 0 ? rng.uniform(-32768, 32767) : rng.uniform(-40, 40));
          zyriGetHuffmanStatisticsOne_JPEG_16s_C1(&v, counts[c].data());
        }
      }
      std::vector<Tables> tables;
      for (int c = 0; c < comps; ++c) tables.emplace_back(counts[c]);
      std::vector<const int16_t*> src;
      std::vector<const EncodeHuffmanSpec*> enc;
      std::vector<const DecodeHuffmanSpec*> dec;
      // Runs after the last emplace_back, as a growing vector moves its Tables and would leave
      // earlier pointers aimed at freed memory.
      for (int c = 0; c < comps; ++c) src.push_back(rows[c].data()), enc.push_back(tables[c].encSpec()), dec.push_back(tables[c].decSpec());
      EncState es;
      std::vector<uint8_t> out(16 + size_t(cols) * comps * 8);
      int pos = 0;
      for (int r = 0; r < 3; ++r)  // three rows, then the flush
        ASSERT_EQ(zyriEncodeHuffmanRow_JPEG_16s1u_P4C1(src.data(), cols, comps, out.data(), int(out.size()), &pos,
                                                       enc.data(), es.get(), 0),
                  0);
      ASSERT_EQ(zyriEncodeHuffmanRow_JPEG_16s1u_P4C1(nullptr, 0, 0, out.data(), int(out.size()), &pos, nullptr, es.get(), 1), 0);
      out.resize(size_t(pos));
      out.push_back(0xFF), out.push_back(0xD9);  // the data ends at a marker
      GuardedBuffer in(out.size());
      std::memcpy(in.data(), out.data(), out.size());
      // Two decoders read the same bytes, each with its own state, position and marker, so that
      // they can be compared after each row.
      DecState rowState, oneState;
      int rowPos = 0, onePos = 0, rowMarker = 0, oneMarker = 0;
      for (int r = 0; r < 3; ++r) {
        std::vector<std::unique_ptr<GuardedBuffer>> got;
        std::vector<int16_t*> dst;
        for (int c = 0; c < comps; ++c)
          got.push_back(std::make_unique<GuardedBuffer>(size_t(cols) * 2)), dst.push_back(got.back()->as<int16_t>());
        ASSERT_EQ(zyriDecodeHuffmanRow_JPEG_1u16s_C1P4(in.data(), int(out.size()), &rowPos, dst.data(), cols, comps,
                                                       &rowMarker, dec.data(), rowState.get()),
                  0);
        // Columns outside, components inside: this is the order of the differences in the stream,
        // and the single decoder must ask for them in that order with the table of the component.
        for (int i = 0; i < cols; ++i)
          for (int c = 0; c < comps; ++c) {
            int16_t v;
            ASSERT_EQ(zyriDecodeHuffmanOne_JPEG_1u16s_C1(in.data(), int(out.size()), &onePos, &v, &oneMarker, dec[c],
                                                         oneState.get()),
                      0);
            ASSERT_EQ(v, rows[c][i]);
            ASSERT_EQ(dst[c][i], rows[c][i]) << "component " << c << " column " << i;
          }
        EXPECT_EQ(rowPos, onePos);
        EXPECT_EQ(rowMarker, oneMarker);
        // Compares all 24 bytes, so bits read ahead by the row decoder must match too, not just
        // the values.
        EXPECT_EQ(rowState.b, oneState.b);
      }
    }
  }
}

TEST(LosslessCoding, TwoComponentsInterleaveByColumn) {
  std::array<uint32_t, 256> counts{};
  for (int s = 0; s <= 3; ++s) counts[s] = 10;
  Tables t(counts);
  const int16_t a0[3] = {0, 1, 2}, a1[3] = {-1, -2, 3};
  const int16_t* rows[2] = {a0, a1};
  const EncodeHuffmanSpec* enc[2] = {t.encSpec(), t.encSpec()};
  EncState es;
  std::vector<uint8_t> out(64);
  int pos = 0;
  ASSERT_EQ(zyriEncodeHuffmanRow_JPEG_16s1u_P4C1(rows, 3, 2, out.data(), 64, &pos, enc, es.get(), 0), 0);
  ASSERT_EQ(zyriEncodeHuffmanRow_JPEG_16s1u_P4C1(rows, 0, 0, out.data(), 64, &pos, nullptr, es.get(), 1), 0);
  EncState one;
  std::vector<uint8_t> expected(64);
  int epos = 0;
  // The list is the two rows read column by column: a0[0], a1[0], a0[1], a1[1], a0[2], a1[2].
  for (int16_t v : {0, -1, 1, -2, 2, 3}) zyriEncodeHuffmanOne_JPEG_16s1u_C1(&v, expected.data(), 64, &epos, t.encSpec(), one.get(), 0);
  zyriEncodeHuffmanOne_JPEG_16s1u_C1(nullptr, expected.data(), 64, &epos, nullptr, one.get(), 1);
  EXPECT_EQ(Bytes(out.begin(), out.begin() + pos), Bytes(expected.begin(), expected.begin() + epos));
}

TEST(LosslessCoding, RowChecksInOrder) {
  Tables t(allCategories());
  const int16_t row[2] = {1, 2};
  int16_t dstRow[2];
  // Five entries in each array mean that a count of 5 would not run past them; the refusal must
  // come from the count itself.
  const int16_t* rows5[5] = {row, row, row, row, row};
  int16_t* dst5[5] = {dstRow, dstRow, dstRow, dstRow, dstRow};
  const EncodeHuffmanSpec* enc5[5] = {t.encSpec(), t.encSpec(), t.encSpec(), t.encSpec(), t.encSpec()};
  const DecodeHuffmanSpec* dec5[5] = {t.decSpec(), t.decSpec(), t.decSpec(), t.decSpec(), t.decSpec()};
  const int16_t* rowsNull[2] = {row, nullptr};
  EncState es;
  std::vector<uint8_t> out(16, kJunk);
  int pos = 0;
  const auto encode = [&](const int16_t* const* r, int cols, int comps, const EncodeHuffmanSpec* const* tb) {
    return zyriEncodeHuffmanRow_JPEG_16s1u_P4C1(r, cols, comps, out.data(), 16, &pos, tb, es.get(), 0);
  };
  EXPECT_EQ(encode(nullptr, 2, 1, enc5), zyrStatusNullPointer);
  EXPECT_EQ(encode(rows5, 0, 1, enc5), zyrStatusBadSize);
  EXPECT_EQ(encode(rows5, 2, 0, enc5), zyrStatusBadSize);
  EXPECT_EQ(encode(rows5, 2, 5, enc5), zyrStatusBadSize);  // more components than a row codes: refused
  EXPECT_EQ(encode(rows5, 2, 1, nullptr), zyrStatusNullPointer);
  EXPECT_EQ(encode(rowsNull, 2, 2, enc5), zyrStatusNullPointer);
  pos = 17;
  EXPECT_EQ(encode(rows5, 2, 1, enc5), zyrStatusParameterOutOfRange);
  EXPECT_EQ(pos, 17);
  EXPECT_EQ(out, Bytes(16, kJunk));
  GuardedBuffer in(4);
  DecState ds;
  int ip = 0, marker = 0;
  const auto decode = [&](int len, int16_t* const* d, int cols, int comps) {
    return zyriDecodeHuffmanRow_JPEG_1u16s_C1P4(in.data(), len, &ip, d, cols, comps, &marker, dec5, ds.get());
  };
  EXPECT_EQ(decode(0, dst5, 2, 1), zyrStatusBadSize);
  EXPECT_EQ(decode(4, dst5, 2, 5), zyrStatusBadSize);
  EXPECT_EQ(decode(4, nullptr, 2, 1), zyrStatusNullPointer);
  ip = -1;
  EXPECT_EQ(decode(4, dst5, 2, 1), zyrStatusParameterOutOfRange);
  int16_t v;
  // ip was last set to -1, yet the length of 0 is what gets reported: the size is checked before
  // the position.
  EXPECT_EQ(zyriDecodeHuffmanOne_JPEG_1u16s_C1(in.data(), 0, &ip, &v, &marker, t.decSpec(), ds.get()), zyrStatusBadSize);
}

}  // namespace
}  // namespace zyr::test
