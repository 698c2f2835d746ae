// 5/3 column transforms of caller-extended regions.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "aligned_lines.h"
#include "jpeg2000/transform/column_transforms_53.h"
#include "line_harness.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

TEST(Column53, ChecksInOrderAndWriteNothing) {
  int16_t rows[64] = {};
  int16_t out[8];
  for (auto& v : out) v = 0x5A5A;
  const RegionSize one{1, 1};
  struct Case {
    const char* what;
    int16_t* high;
    int highStep;
    int srcStep;
    RegionSize size;
    zyrStatusCode expected;
  } cases[] = {
      {"null high, step 0", nullptr, 0, 4, one, zyrStatusNullPointer},
      {"high step 0", out + 4, 0, 4, one, zyrStatusBadStep},
      {"source step 0, sizes 0", out + 4, 4, 0, {0, 0}, zyrStatusBadStep},
      {"width 0", out + 4, 4, 4, {0, 1}, zyrStatusBadSize},
      {"height 0", out + 4, 4, 4, {1, 0}, zyrStatusBadSize},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zyriWTFwdCol_B53_JPEG2K_16s_C1R(rows + 8, c.srcStep, out, 4, c.high, c.highStep, c.size, 0), c.expected)
        << c.what;
    EXPECT_EQ(zyriWTInvCol_B53_JPEG2K_16s_C1R(rows + 8, c.srcStep, rows + 8, 4, c.size, c.high, c.highStep, 0),
              c.expected)
        << c.what;
  }
  int32_t r32[64] = {};
  EXPECT_EQ(zyriWTFwdCol_B53_JPEG2K_32s_C1R(nullptr, 4, r32, 4, r32 + 8, 4, one, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTInvCol_B53_JPEG2K_32s_C1R(r32 + 8, 4, r32 + 16, -1, one, r32 + 24, 4, 0), zyrStatusBadStep);
  for (int16_t v : out) EXPECT_EQ(v, 0x5A5A);
}

// A 16-bit middle row pair x[2k] = x[2k+2] = 20000, x[2k+1] = 0 (phase 0):
// scalar columns store -20000, vector columns 12768 (the pair sum wraps to
// -25536 before the shift).  The first row pair is an edge stage: 32-bit sums.
TEST(Column53, ForwardVectorColumnsAreFixedBySourceAddress) {
  struct Case {
    size_t rowOffset;  // of the source rows from a 64-byte boundary
    int width;
    const char* pattern;  // of the middle pair's columns, s scalar, v vector
  } cases[] = {
      {6, 21, "sssssvvvvvvvvvvvvvvvv"},
      {0, 20, "vvvvvvvvvvvvvvvvssss"},
      {1, 12, "vvvvvvvvssss"},
      {3, 15, "sssssssvvvvvvvv"},
      {3, 12, "ssssssssssss"},
      {14, 9, "svvvvvvvv"},
  };
  for (const auto& c : cases) {
    AlignedBlock block(4096);
    const int step = 256;  // keeps every row at the same offset modulo 16
    int16_t* x = block.at<int16_t>(2 * step + c.rowOffset);
    for (int j = -2; j <= 5; ++j)
      for (int col = 0; col < c.width; ++col)
        setAt<int16_t>(reinterpret_cast<int16_t*>(reinterpret_cast<uint8_t*>(x) + j * step), col,
                       (j & 1) == 0 ? 20000 : 0);
    int16_t* low = block.at<int16_t>(2048);
    int16_t* high = block.at<int16_t>(3072);
    ASSERT_EQ(zyriWTFwdCol_B53_JPEG2K_16s_C1R(x, step, low, 128, high, 128, {c.width, 2}, 0), 0);
    std::string edge, middle;
    for (int col = 0; col < c.width; ++col) {
      edge += getAt(high, col) == -20000 ? 's' : '?';
      const int16_t h = getAt(reinterpret_cast<int16_t*>(reinterpret_cast<uint8_t*>(high) + 128), col);
      middle += h == 12768 ? 'v' : h == -20000 ? 's' : '?';
    }
    EXPECT_EQ(middle, c.pattern) << "rows at +" << c.rowOffset;
    EXPECT_EQ(edge, std::string(c.width, 's'));
  }
}

// Highs of 32767 (16-bit inverse): the middle pair wraps 32767 + 32767 + 2 to
// 0 (x[2k] = low[k]); the phase-0 edge row sums in 32 bits (x[0] = low[0] - 16384).
TEST(Column53, InverseWrapsInTheMiddleOnly) {
  const int width = 19, H = 3;
  LineRegion<int16_t> low(H + 1, 0, width, 0, 0, 6), high(H + 2, 0, width, 0, 0, 2), x(2 * H, 0, width, 0, 1, 0);
  for (int r = 0; r <= H; ++r)
    for (int c = 0; c < width; ++c) low.set(r, c, 100);
  for (int r = 0; r < H + 2; ++r)
    for (int c = 0; c < width; ++c) high.set(r, c, 32767);
  ASSERT_EQ(zyriWTInvCol_B53_JPEG2K_16s_C1R(low.line(0), low.step(), high.line(1), high.step(), {width, H},
                                            x.line(0), x.step(), 0),
            0);
  for (int c = 0; c < width; ++c) {
    EXPECT_EQ(x.get(0, c), 100 - 16384);
    EXPECT_EQ(x.get(2, c), 100);
    EXPECT_EQ(x.get(4, c), 100);
  }
}

TEST(Column53, WorkedExamples32) {
  // Two low-position neighbours of INT32_MAX around a 0: the pair sum wraps to
  // -2, the high value is 1, in the edge stages and the row-pair steps alike.
  for (int phase : {0, 1, 7}) {
    const int width = 9, H = 3;
    const Border b = forwardBorder(false, phase != 0);
    LineRegion<int32_t> x(b.before + 2 * H + b.after, 0, width, 0);
    for (int r = 0; r < b.before + 2 * H + b.after; ++r)
      for (int c = 0; c < width; ++c) x.set(r, c, ((r - b.before + (phase != 0)) & 1) == 0 ? INT32_MAX : 0);
    LineRegion<int32_t> low(H, 0, width, 0), high(H, 0, width, 0);
    ASSERT_EQ(zyriWTFwdCol_B53_JPEG2K_32s_C1R(x.line(b.before), x.step(), low.line(0), low.step(), high.line(0),
                                              high.step(), {width, H}, phase),
              0);
    for (int k = 0; k < H; ++k)
      for (int c = 0; c < width; ++c) {
        EXPECT_EQ(high.get(k, c), 1) << "phase " << phase << " row " << k;
        EXPECT_EQ(low.get(k, c), INT32_MIN) << "phase " << phase << " row " << k;  // INT32_MAX + ((1 + 1 + 2) >> 2)
      }
  }
}

// H = 1, phase 0: high[0] and low[0] from x[-2..2] alone; phase 1 from
// x[-1..3]: a region flush against its guards shows nothing else is read.
TEST(Column53, OneRowPairReadsItsBorderOnly) {
  for (int phase : {0, 1}) {
    const Border b = forwardBorder(false, phase);
    for (Flush flush : {Flush::kStart, Flush::kEnd}) {
      LineRegion<int16_t> x(b.before + 2 + b.after, 0, 5, 0, 0, 0, flush);
      Rng rng(40 + phase);
      x.randomise(rng, -1000, 1000);
      x.buffer().readOnly();
      int16_t low[5], high[5];
      ASSERT_EQ(zyriWTFwdCol_B53_JPEG2K_16s_C1R(x.line(b.before), x.step(), low, 10, high, 10, {5, 1}, phase), 0);
    }
  }
}

template <class T, class Fwd, class Inv>
void roundTrip(Fwd fwd, Inv inv, int64_t lo, int64_t hi, uint64_t salt) {
  Rng rng(salt);
  const int width = 13;
  for (int H = 1; H <= 9; ++H)
    for (int phase = 0; phase < 2; ++phase) {
      const int wide = H + 4;
      LineRegion<T> x(2 * wide + 8, 0, width, 0);
      x.randomise(rng, lo, hi);
      LineRegion<T> low(wide, 0, width, 0), high(wide, 0, width, 0), back(2 * H, 0, width, 0, 3);
      ASSERT_EQ(fwd(x.line(4), x.step(), low.line(0), low.step(), high.line(0), high.step(), RegionSize{width, wide}, phase), 0);
      ASSERT_EQ(inv(low.line(2), low.step(), high.line(2), high.step(), RegionSize{width, H}, back.line(0), back.step(), phase), 0);
      for (int r = 0; r < 2 * H; ++r)
        for (int c = 0; c < width; ++c) ASSERT_EQ(back.get(r, c), x.get(r + 8, c)) << "H " << H << " phase " << phase;
    }
}

TEST(Column53, ForwardThenInverseRestoresColumns) {
  roundTrip<int16_t>(zyriWTFwdCol_B53_JPEG2K_16s_C1R, zyriWTInvCol_B53_JPEG2K_16s_C1R, -8192, 8191, 1);
  roundTrip<int32_t>(zyriWTFwdCol_B53_JPEG2K_32s_C1R, zyriWTInvCol_B53_JPEG2K_32s_C1R, INT32_MIN, INT32_MAX, 2);
}


}  // namespace
}  // namespace zyr::test
