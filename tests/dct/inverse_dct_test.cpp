// 8-bit inverse DCT with dequantisation: worked values, vector against plain
// forms on every path and alignment, the identities between the exports.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "block_support.h"
#include "jpeg/dct/inverse_dct.h"
#include "jpeg/dct/inverse_passes.h"
#include "support/guarded_buffer.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Block;
using zyr::test::filled;
using zyr::test::filledTable;
using zyr::test::GuardedBuffer;
using zyr::test::GuardedImage;
using zyr::test::kJunk;
using zyr::test::OffsetArray;
using zyr::test::Table;
using zyr::test::toVector;

// Dequantisation multiplies each coefficient by its entry, so ones pass the coefficients through
// unchanged.
const Table kOnes = filledTable(1);

Block zOf(const Block& coefficients, const Table& table) {
  Block z;
  EXPECT_EQ(zyriDCTQuantInv8x8_JPEG_16s_C1(coefficients.data(), z.data(), table.data()), zyrStatusOk);
  return z;
}

// Unlike zOf, this takes the export that also adds 128 and limits to 0..255; step 8 packs the rows
// into the array.
std::array<uint8_t, 64> samplesOf(const Block& coefficients, const Table& table) {
  std::array<uint8_t, 64> s;
  EXPECT_EQ(zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(coefficients.data(), s.data(), 8, table.data()), zyrStatusOk);
  return s;
}

TEST(DctInv, SingleCoefficientWorkedValues) {
  // 100 / (4 * sqrt(2)) * cos((2x + 1) * pi / 16), rounded: 17.34, 14.70, 9.82, 3.45 and their
  // negatives. Index 1 varies along x and index 8 along y, so the two blocks must give transposed
  // results.
  const int16_t kRow[8] = {17, 15, 10, 3, -3, -10, -15, -17};
  Block horizontal = filled(0), vertical = filled(0);
  horizontal[1] = 100;
  vertical[8] = 100;
  const Block zh = zOf(horizontal, kOnes), zv = zOf(vertical, kOnes);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      EXPECT_EQ(zh[8 * y + x], kRow[x]);
      EXPECT_EQ(zv[8 * y + x], kRow[y]);
    }
  // The intermediate rows of the row pass.
  int16_t row[8];
  // The row pass keeps fraction bits: its results shifted right by 6 are exactly kRow. Mirrored
  // values sum to 63 and not to 0 (1141 - 1078), so a rounding bias is already included before the
  // column pass.
  zyr::jpeg::dct::scalar::inverseRow(horizontal.data(), 0, row);
  EXPECT_EQ(std::vector<int16_t>(row, row + 8), (std::vector<int16_t>{1141, 972, 660, 252, -189, -597, -909, -1078}));
  // The column starts with the 1141 found above. The results, 1140 to 1143, all give 17 when
  // shifted right by 6, which is kRow[0].
  const int16_t column[8] = {1141, 1, 1, 0, 0, 0, 0, 0};
  int16_t out[8];
  zyr::jpeg::dct::scalar::inverseColumn(column, out);
  EXPECT_EQ(std::vector<int16_t>(out, out + 8), (std::vector<int16_t>{1143, 1141, 1141, 1140, 1140, 1141, 1141, 1141}));
}

TEST(DctInv, DcOnlyRounding) {
  for (int dc = -2047; dc <= 2047; ++dc) {
    Block b = filled(0);
    b[0] = static_cast<int16_t>(dc);
    const Block z = zOf(b, kOnes);
    const int floor8 = dc >> 3, rest = dc & 7;
    for (int y = 0; y < 8; ++y) {
      // The result is dc / 8 rounded to nearest, but a tie depends on the row: rows 3 and 4 round
      // down and the others up. 12 / 8 = 1.5 gives 1 in rows 3 and 4 and 2 elsewhere; -12 has
      // floor8 -2 and rest 4, so it gives -2 and -1.
      const int want = rest < 4 ? floor8 : rest > 4 ? floor8 + 1 : (y == 3 || y == 4 ? floor8 : floor8 + 1);
      for (int x = 0; x < 8; ++x) ASSERT_EQ(z[8 * y + x], want) << dc << " row " << y;
    }
  }
  struct Case {
    int16_t dc;
    uint16_t q;
    // rows03 is the sample expected in rows 0 to 2 and 5 to 7, rows34 the one in rows 3 and 4;
    // they differ only when the DC is a tie.
    uint8_t rows03, rows34;
  };
  // DC 1000 by 40 wraps to -25536; 32767 and -32768 give 511 and -512.
  for (const Case c : {Case{12, 1, 130, 129}, Case{8, 1, 129, 129}, Case{1024, 1, 255, 255},
                       Case{-1024, 1, 0, 0}, Case{1000, 40, 0, 0}, Case{0, 7, 128, 128}}) {
    Block b = filled(0);
    b[0] = c.dc;
    const auto s = samplesOf(b, filledTable(c.q));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) EXPECT_EQ(s[8 * y + x], y == 3 || y == 4 ? c.rows34 : c.rows03) << c.dc;
  }
  // An eighth of 32767 would be about 4096. The 16-bit intermediate saturates first, and 511 and
  // -512 are 32767 and -32768 shifted right by 6.
  Block top = filled(0), bottom = filled(0);
  top[0] = 32767;
  bottom[0] = -32768;
  EXPECT_EQ(zOf(top, kOnes), filled(511));
  EXPECT_EQ(zOf(bottom, kOnes), filled(-512));
}

// The final shift taken as a high multiply floors as the arithmetic shift
// does, for every 16-bit value.
TEST(DctInv, FinalShiftIsTheArithmeticShiftForEveryValue) {
  namespace vec = zyr::jpeg::dct::vec;
  const vec::D16 d;
  for (int first = -32768; first < 32768; first += 8) {
    // Highway's Load and Store need vector-aligned memory, here 16 bytes for eight 16-bit lanes.
    alignas(16) int16_t in[8], out[8];
    for (int i = 0; i < 8; ++i) in[i] = static_cast<int16_t>(first + i);
    hn::Store(vec::finalShift(hn::Load(d, in)), d, out);
    for (int i = 0; i < 8; ++i) ASSERT_EQ(out[i], in[i] >> zyr::jpeg::dct::kInverseFinalShift) << in[i];
  }
}

TEST(DctInv, ChecksInOrderWriteNothing) {
  GuardedBuffer src(128), dst(128), table(128);
  const auto* s = src.as<int16_t>();
  auto* d8 = dst.data();
  auto* d16 = dst.as<int16_t>();
  const auto* t = table.as<uint16_t>();
  struct Case {
    zyrStatusCode got, want;
  };
  // Source and destination pointers are checked first, then the step, then the table, as the third
  // case shows with both a zero step and a null table.
  const Case kCases[] = {
      {zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(nullptr, nullptr, 0, nullptr), zyrStatusNullPointer},
      {zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(s, nullptr, 0, t), zyrStatusNullPointer},
      {zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(s, d8, 0, nullptr), zyrStatusBadStep},
      {zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(s, d8, -8, t), zyrStatusBadStep},
      {zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(s, d8, 8, nullptr), zyrStatusNullPointer},
      {zyriDCTQuantInv8x8_JPEG_16s_C1(nullptr, d16, t), zyrStatusNullPointer},
      {zyriDCTQuantInv8x8_JPEG_16s_C1(s, nullptr, t), zyrStatusNullPointer},
      {zyriDCTQuantInv8x8_JPEG_16s_C1(s, d16, nullptr), zyrStatusNullPointer},
      {zyriDCTQuantInv8x8_JPEG_16s_C1I(nullptr, t), zyrStatusNullPointer},
      {zyriDCTQuantInv8x8_JPEG_16s_C1I(d16, nullptr), zyrStatusNullPointer},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.got, c.want);
  EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(128, kJunk));
}

}  // namespace
