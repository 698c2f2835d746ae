// Quantisation tables: quality scaling, forward and inverse tables, the
// widening copy, and their argument checks.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "block_support.h"
#include "jpeg/dct/quant_tables.h"
#include "jpeg/zigzag.h"
#include "support/guarded_buffer.h"
#include "zyrcore.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::GuardedBuffer;
using zyr::test::GuardedImage;
using zyr::test::kJunk;
using zyr::test::OffsetArray;

// Checks the tables that JPEG quantisation runs on: raw 8-bit entries in zig-zag order are scaled
// in place by a quality, then turned into 16-bit tables in natural order, as rounded reciprocals
// for the forward direction and as plain values for the inverse one. Expected results are worked
// constants or are recomputed with integer arithmetic. Junk-filled buffers show that rejected
// calls wrote nothing. The last tests cover the widening copy from 8 to 16 bits, first on padded
// rows and then on a contiguous region sized from the cache.
struct Scaling {
  int quality;
  uint8_t in, out;
};

// The worked values of the quality scaling, edges included.
const Scaling kScalings[] = {
    {1, 1, 50},    {1, 2, 100},   {1, 5, 250},   {1, 6, 255},  {1, 255, 255}, {1, 0, 1},   {3, 16, 255},
    {10, 16, 80},  {49, 16, 16},  {50, 16, 16},  {50, 1, 1},   {50, 255, 255}, {50, 0, 1}, {51, 16, 16},
    {75, 16, 8},   {75, 17, 9},   {98, 255, 10}, {99, 255, 5}, {99, 100, 2},  {100, 255, 1}, {1000, 255, 1},
    {4210852, 255, 1}, {4210853, 255, 1}, {2147483647, 255, 1}, {2147483647, 0, 1},
};

TEST(QuantRawTable, QualityScalingWorkedValues) {
  for (const Scaling& s : kScalings) {
    OffsetArray<uint8_t> table(64, 3);
    std::vector<uint8_t> raw(64, s.in);
    table.set(raw.data());
    ASSERT_EQ(zyriQuantFwdRawTableInit_JPEG_8u(table.get(), s.quality), zyrStatusOk);
    // The expected values fit a percentage of 5000 / quality below 50 and 200 - 2 * quality from
    // 50 up, applied as (entry * percentage + 50) / 100 and clamped to 1..255. Quality 75 gives 50
    // percent, so 17 becomes (850 + 50) / 100 = 9. Qualities above 100 act like 100, and a zero
    // entry comes out as 1.
    EXPECT_EQ(table.values(), std::vector<uint8_t>(64, s.out)) << "quality " << s.quality << " entry " << int(s.in);
  }
}

// Quality 50 means 100 percent, so (entry * 100 + 50) / 100 gives back each entry.
TEST(QuantRawTable, AnnexKTableKeptAtQuality50) {
  std::array<uint8_t, 64> table = zyr::test::kAnnexKLuminanceZigzag;
  ASSERT_EQ(zyriQuantFwdRawTableInit_JPEG_8u(table.data(), 50), zyrStatusOk);
  EXPECT_EQ(table, zyr::test::kAnnexKLuminanceZigzag);
}

TEST(QuantRawTable, ChecksWriteNothing) {
  GuardedBuffer table(64);
  // Both arguments are bad here, so the status shows that the pointer is checked before the
  // quality.
  EXPECT_EQ(zyriQuantFwdRawTableInit_JPEG_8u(nullptr, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriQuantFwdRawTableInit_JPEG_8u(table.data(), 0), zyrStatusParameterOutOfRange);
  EXPECT_EQ(zyriQuantFwdRawTableInit_JPEG_8u(table.data(), -1), zyrStatusParameterOutOfRange);
  EXPECT_EQ(table.bytes(), std::vector<uint8_t>(64, kJunk));
}

// The raw values 1..64 in zig-zag order give each natural entry its zig-zag
// index plus one.
TEST(QuantTables, NaturalOrderFromZigzag) {
  for (const int offset : zyr::test::kOffsets) {
    OffsetArray<uint8_t> raw(64, offset);
    std::vector<uint8_t> values(64);
    for (int i = 0; i < 64; ++i) values[i] = static_cast<uint8_t>(i + 1);
    raw.set(values.data());
    OffsetArray<uint16_t> inv(64, offset);
    ASSERT_EQ(zyriQuantInvTableInit_JPEG_8u16u(raw.get(), inv.get()), zyrStatusOk);
    const std::vector<uint16_t> got = inv.values();
    const std::vector<uint16_t> row0(got.begin(), got.begin() + 8), row1(got.begin() + 8, got.begin() + 16);
    // Natural index 2 is the third entry of the first row and sits at zig-zag position 5, hence
    // the 6.
    EXPECT_EQ(row0, (std::vector<uint16_t>{1, 2, 6, 7, 15, 16, 28, 29}));
    EXPECT_EQ(row1, (std::vector<uint16_t>{3, 5, 8, 14, 17, 27, 30, 43}));
    for (int k = 0; k < 64; ++k) EXPECT_EQ(got[k], zyr::jpeg::kNaturalToZigzag[k] + 1);
    EXPECT_TRUE(inv.slackUntouched());
  }
}

TEST(QuantTables, ForwardReciprocals) {
  const std::pair<uint8_t, uint16_t> kWorked[] = {{1, 32768}, {2, 16384}, {3, 10923}, {7, 4681}, {16, 2048},
                                                  {99, 331},  {129, 254}, {255, 129}};
  for (const auto& [q, t] : kWorked) {
    std::array<uint8_t, 64> raw;
    raw.fill(q);
    std::array<uint16_t, 64> fwd;
    ASSERT_EQ(zyriQuantFwdTableInit_JPEG_8u16u(raw.data(), fwd.data()), zyrStatusOk);
    for (const uint16_t e : fwd) EXPECT_EQ(e, t) << int(q);
  }
  // Every quantiser, at every alignment of both tables.
  for (const int offset : zyr::test::kOffsets) {
    OffsetArray<uint8_t> raw(64, offset);
    // The output gets another offset than the input, for example 5 when the input has 3, so the
    // two tables are not tested at matching alignments alone.
    OffsetArray<uint16_t> fwd(64, (offset * 7) % 16);
    // Four tables starting at 1, 65, 129 and 193 cover the quantisers 1 to 255.
    for (int base = 1; base < 256; base += 64) {
      std::vector<uint8_t> values(64);
      // The last table would reach 193 + 63 = 256, which wraps to 0 in a byte. The cap at 255
      // avoids the division-by-zero warning and a zero divisor in the expected value below.
      for (int i = 0; i < 64; ++i) values[i] = static_cast<uint8_t>(std::min(base + i, 255));
      raw.set(values.data());
      ASSERT_EQ(zyriQuantFwdTableInit_JPEG_8u16u(raw.get(), fwd.get()), zyrStatusOk);
      const std::vector<uint16_t> got = fwd.values();
      for (int k = 0; k < 64; ++k) {
        const int q = values[zyr::jpeg::kNaturalToZigzag[k]];
        // Rounds 32768 / q to nearest in integers. For q = 3, 65536 / 3 = 21845, and (21845 + 1) /
        // 2 = 10923.
        EXPECT_EQ(got[k], (2 * 32768 / q + 1) / 2) << "q " << q;
      }
      EXPECT_TRUE(fwd.slackUntouched());
    }
  }
}

TEST(QuantTables, ZeroEntryGives65535AndWarning) {
  std::array<uint8_t, 64> raw;
  raw.fill(16);
  // Zig-zag position 5 lands at natural index 2, while position 63 is last in both orders, so the
  // checks below look at entries 2 and 63.
  raw[5] = 0;
  raw[63] = 0;
  std::array<uint16_t, 64> fwd;
  // The warning does not stop the work: the other entries still get 32768 / 16 = 2048.
  ASSERT_EQ(zyriQuantFwdTableInit_JPEG_8u16u(raw.data(), fwd.data()), zyrStatusDivisionByZeroWarning);
  for (int k = 0; k < 64; ++k) EXPECT_EQ(fwd[k], k == 2 || k == 63 ? 65535 : 2048) << k;
  std::array<uint16_t, 64> inv;
  // The inverse table needs no division, so a zero entry is carried over as 0 with a plain success
  // status.
  ASSERT_EQ(zyriQuantInvTableInit_JPEG_8u16u(raw.data(), inv.data()), zyrStatusOk);
  EXPECT_EQ(inv[2], 0);
  EXPECT_EQ(inv[63], 0);
}

TEST(QuantTables, AllOnes) {
  std::array<uint8_t, 64> raw;
  raw.fill(1);
  std::array<uint16_t, 64> fwd, inv;
  ASSERT_EQ(zyriQuantFwdTableInit_JPEG_8u16u(raw.data(), fwd.data()), zyrStatusOk);
  ASSERT_EQ(zyriQuantInvTableInit_JPEG_8u16u(raw.data(), inv.data()), zyrStatusOk);
  for (int k = 0; k < 64; ++k) {
    // One past the largest int16_t, so the forward entries have to be read as unsigned.
    EXPECT_EQ(fwd[k], 32768);
    EXPECT_EQ(inv[k], 1);
  }
}

TEST(QuantTables, ChecksInOrderWriteNothing) {
  GuardedBuffer raw(64), out(128);
  const uint8_t* r = raw.data();
  auto* t = out.as<uint16_t>();
  EXPECT_EQ(zyriQuantFwdTableInit_JPEG_8u16u(nullptr, t), zyrStatusNullPointer);
  EXPECT_EQ(zyriQuantFwdTableInit_JPEG_8u16u(r, nullptr), zyrStatusNullPointer);
  EXPECT_EQ(zyriQuantInvTableInit_JPEG_8u16u(r, nullptr), zyrStatusNullPointer);
  EXPECT_EQ(zyriQuantInvTableInit_JPEG_8u16u(nullptr, t), zyrStatusNullPointer);
  // Checked once after the four rejected calls, since they share the output buffer.
  EXPECT_EQ(out.bytes(), std::vector<uint8_t>(128, kJunk));
}

// The widening copy: its own check order (size before steps), rows at steps
// and offsets, contiguous regions as one row, and the streaming path.
TEST(Widen, ChecksInOrder) {
  GuardedBuffer src(64), dst(128);
  auto* d = dst.as<uint16_t>();
  // Size and steps are bad as well, so the null pointer must be reported first.
  EXPECT_EQ(zyr::ownzj_Widen_8u16u_C1R(nullptr, 0, d, 0, {0, 0}), zyrStatusNullPointer);
  EXPECT_EQ(zyr::ownzj_Widen_8u16u_C1R(src.data(), 8, nullptr, 16, {8, 8}), zyrStatusNullPointer);
  // The zero steps would also be rejected, which proves that the size is checked before them.
  EXPECT_EQ(zyr::ownzj_Widen_8u16u_C1R(src.data(), 0, d, 0, {0, 8}), zyrStatusBadSize);
  EXPECT_EQ(zyr::ownzj_Widen_8u16u_C1R(src.data(), 0, d, 16, {8, 8}), zyrStatusBadStep);
  EXPECT_EQ(zyr::ownzj_Widen_8u16u_C1R(src.data(), 8, d, -1, {8, 8}), zyrStatusBadStep);
  EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(128, kJunk));
}

TEST(Widen, RowsAtEveryOffset) {
  zyr::test::Rng rng(31);
  for (int width : {1, 7, 8, 15, 16, 31, 32, 33, 47, 48, 63, 64, 100}) {
    for (int offset = 0; offset < 16; ++offset) {
      constexpr int kHeight = 3;
      // The gap of at least two bytes keeps the destination rows from being contiguous. An odd
      // offset makes the step odd, so successive rows change alignment: width 7 with offset 1
      // gives a step of 17.
      const int srcStep = width + 3, dstStep = 2 * width + offset + 2;
      GuardedImage src(width, kHeight, srcStep), dst(2 * width, kHeight, dstStep);
      rng.fill(src.data(), src.size(), 0, 255);
      ASSERT_EQ(zyr::ownzj_Widen_8u16u_C1R(src.data(), srcStep, reinterpret_cast<uint16_t*>(dst.row(0)), dstStep,
                                           {width, kHeight}),
                zyrStatusOk);
      for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < width; ++x) {
          uint16_t v;
          // Rows can begin at odd addresses, where reading through a uint16_t pointer would be
          // undefined.
          std::memcpy(&v, dst.row(y) + 2 * x, 2);
          ASSERT_EQ(v, src.row(y)[x]) << width << " " << offset;
        }
        if (y + 1 < kHeight)
          for (int x = 2 * width; x < dstStep; ++x) ASSERT_EQ(dst.row(y)[x], kJunk);
      }
    }
  }
}

// A contiguous region larger than the largest cache takes non-temporal
// stores; the values are the same.
TEST(Widen, StreamingRegionMatches) {
  int cache = 0;
  if (zyrGetMaxCacheSizeB(&cache) != 0 || cache < 1) GTEST_SKIP() << "no cache size reported";
  // Each sample takes one source byte and two destination bytes, and the two extra rows push the
  // total past the cache size. With 8 MiB that is 8388608 / 3072 + 2 = 2732 rows, or 8392704
  // bytes.
  const int width = 1024, height = cache / (3 * width) + 2;
  std::vector<uint8_t> src(static_cast<size_t>(width) * height);
  // i * 7 alone repeats every 256 samples and would make all rows equal. The shifted term changes
  // the pattern every two rows, so data from a distant row shows up.
  for (size_t i = 0; i < src.size(); ++i) src[i] = static_cast<uint8_t>(i * 7 + (i >> 11));
  const std::vector<uint16_t> want(src.begin(), src.end());
  for (const int offset : {0, 2, 6}) {
    // Eight spare elements leave room for the largest byte offset, 6.
    std::vector<uint16_t> dst(src.size() + 8, 0xBEEF);
    auto* bytes = reinterpret_cast<uint8_t*>(dst.data()) + offset;
    // Both steps equal the row length in bytes, which makes the region contiguous.
    ASSERT_EQ(zyr::ownzj_Widen_8u16u_C1R(src.data(), width, reinterpret_cast<uint16_t*>(bytes), 2 * width,
                                         {width, height}),
              zyrStatusOk);
    std::vector<uint16_t> got(src.size());
    std::memcpy(got.data(), bytes, got.size() * 2);
    ASSERT_EQ(got, want) << offset;
  }
}

}  // namespace
