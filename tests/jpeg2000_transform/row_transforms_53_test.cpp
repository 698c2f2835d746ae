// 5/3 row transforms of caller-extended rows.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

#include "aligned_lines.h"
#include "jpeg2000/transform/row_transforms_53.h"
#include "line_harness.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

// ---- Checks ----

TEST(Row53, ChecksInOrderAndWriteNothing) {
  int16_t src[16] = {}, low[4], high[4];
  std::memset(low, 0x5A, sizeof low);
  std::memset(high, 0x5A, sizeof high);
  const RegionSize one{1, 1};
  struct Case {
    const char* what;
    const int16_t* src;
    int srcStep;
    int16_t* high;
    int highStep;
    RegionSize size;
    zyrStatusCode expected;
  } cases[] = {
      {"null high, step 0", src + 4, 32, nullptr, 0, one, zyrStatusNullPointer},
      {"source step 0, width 0", src + 4, 0, high, 8, {0, 1}, zyrStatusBadStep},
      {"high step 0", src + 4, 32, high, 0, one, zyrStatusBadStep},
      {"width 0", src + 4, 32, high, 8, {0, 1}, zyrStatusBadSize},
      {"height 0", src + 4, 32, high, 8, {1, 0}, zyrStatusBadSize},
      {"null source", nullptr, 32, high, 8, one, zyrStatusNullPointer},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zyriWTFwdRow_B53_JPEG2K_16s_C1R(c.src, c.srcStep, low, 8, c.high, c.highStep, c.size, 0), c.expected)
        << c.what;
    EXPECT_EQ(zyriWTInvRow_B53_JPEG2K_16s_C1R(c.src, c.srcStep, c.src, 8, c.size, c.high, c.highStep, 0),
              c.expected)
        << c.what;
  }
  int32_t s32[16] = {}, l32[2], h32[2];
  EXPECT_EQ(zyriWTFwdRow_B53_JPEG2K_32s_C1R(s32 + 4, 64, nullptr, 8, h32, 8, one, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTFwdRow_B53_JPEG2K_32s_C1R(s32 + 4, 64, l32, 8, h32, 8, {1, -1}, 0), zyrStatusBadSize);
  EXPECT_EQ(zyriWTInvRow_B53_JPEG2K_32s_C1R(s32 + 4, 64, s32 + 4, 64, one, h32, -4, 0), zyrStatusBadStep);
  for (int16_t v : low) EXPECT_EQ(static_cast<uint16_t>(v), 0x5A5A);
  for (int16_t v : high) EXPECT_EQ(static_cast<uint16_t>(v), 0x5A5A);
}

// ---- Worked examples ----

// One row of one band sample, its border included: x[-2..3].
struct Example {
  const char* what;
  int phase;
  int32_t x[6];  // x[-2] .. x[3]
  int32_t low, high;
};

TEST(Row53, WorkedExamples32) {
  const Example cases[] = {
      // The even neighbours' sum wraps to -2 before the halving: d = 0 - (-1),
      // and the low sample wraps too: INT32_MAX + ((1 + 1 + 2) >> 2).
      {"wrapping pair sum", 0, {INT32_MAX, 0, INT32_MAX, 0, INT32_MAX, 0}, INT32_MIN, 1},
      // n = 1, phase 0: d[-1] = 7 - 7, d[0] = 3 - 9, low = 10 + ((0 - 6 + 2) >> 2).
      {"phase 0", 0, {4, 7, 10, 3, 8, 99}, 9, -6},
      // phase 1: high[0] = 10 - ((7 + 3) >> 1), d(2) = 8 - ((3 + 1) >> 1),
      // low[0] = 3 + ((5 + 6 + 2) >> 2); x[-2] is not read.
      {"phase 1", 1, {99, 7, 10, 3, 8, 1}, 6, 5},
      {"phase 7 is phase 1", 7, {99, 7, 10, 3, 8, 1}, 6, 5},
  };
  for (const Example& c : cases) {
    int32_t low = 0, high = 0;
    ASSERT_EQ(zyriWTFwdRow_B53_JPEG2K_32s_C1R(c.x + 2, 64, &low, 4, &high, 4, {1, 1}, c.phase), 0);
    EXPECT_EQ(low, c.low) << c.what;
    EXPECT_EQ(high, c.high) << c.what;
  }
}

// A row of 20000, 0, 20000, ...: the pair sum 40000 leaves the 16-bit range.
// Scalar stretches give d = 0 - 20000, blocks of 16-bit arithmetic wrap the
// sum to -25536 and give d = 12768.
constexpr int16_t kScalarHigh = -20000;
constexpr int16_t kBlockHigh = 12768;

struct SplitCase {
  const char* what;
  int phase;
  size_t src, low, high;  // byte offsets of x[0], low[0], high[0] from a 64-byte boundary
  int n;
  int head, blocks;  // of the loop over k, which starts at high[phase]
};

TEST(Row53, ForwardSplitIsFixedByAddresses) {
  const SplitCase cases[] = {
      {"all aligned", 0, 64, 128, 192, 20, 0, 16},
      {"high band odd", 0, 64, 128, 193, 20, 20, 0},
      {"head to the high boundary, one more", 0, 64, 128, 194, 30, 8, 16},
      {"source not at 8: head of 8", 0, 68, 128, 192, 20, 8, 8},
      {"head of 5", 0, 66, 130, 198, 21, 5, 16},
      {"phase 1 from x[1] and high[1]", 1, 62, 128, 190, 18, 0, 16},
      {"phase 1, high band odd", 1, 62, 128, 191, 18, 17, 0},
  };
  for (const SplitCase& c : cases) {
    AlignedBlock block(512);
    int16_t* x = block.at<int16_t>(c.src);
    for (int i = -2; i <= 2 * c.n + 1; ++i) setAt<int16_t>(x, i, ((i + c.phase) & 1) == 0 ? 20000 : 0);
    int16_t* low = block.at<int16_t>(c.low + 256);
    int16_t* high = block.at<int16_t>(c.high + 256);
    ASSERT_EQ(zyriWTFwdRow_B53_JPEG2K_16s_C1R(x, 1024, low, 1024, high, 1024, {c.n, 1}, c.phase), 0);
    std::string got, want;
    const int count = c.phase ? c.n - 1 : c.n;
    for (int k = 0; k < count; ++k) {
      got += getAt(high, k + c.phase) == kBlockHigh ? 'v' : getAt(high, k + c.phase) == kScalarHigh ? 's' : '?';
      want += k >= c.head && k < c.head + c.blocks ? 'v' : 's';
    }
    EXPECT_EQ(got, want) << c.what;
    // The plain form splits the same way.
    std::vector<int16_t> plainLow(c.n), plainHigh(c.n);
    AlignedBlock out(512);
    int16_t* low2 = out.at<int16_t>(c.low);
    int16_t* high2 = out.at<int16_t>(c.high + 128);
    plain::forwardRow53(x, 1024, low2, 1024, high2, 1024, {c.n, 1}, c.phase);
    for (int k = 0; k < c.n; ++k) {
      EXPECT_EQ(getAt(low2, k), getAt(low, k)) << c.what << " low " << k;
      EXPECT_EQ(getAt(high2, k), getAt(high, k)) << c.what << " high " << k;
    }
  }
}

// Highs of 32767: the update sum 32767 + 32767 + 2 is 65536 in 32 bits (the
// even output low - 16384) and wraps to 0 in 16 bits (the even output low).
TEST(Row53, InverseSplitIsFixedByAddresses) {
  const SplitCase cases[] = {
      // offsets of low[1], high[0], x[1] (the loop's start) for phase 0
      {"all aligned: blocks of 8 while 9 remain", 0, 64, 128, 192, 20, 0, 16},
      {"low band odd", 0, 65, 128, 192, 20, 19, 0},
      {"high not aligned after the head: blocks of 4", 0, 66, 128, 192, 20, 7, 8},
      {"destination 0 past 16 after the head: blocks of 8", 0, 66, 130, 196, 17, 7, 8},
      {"destination 2 past 16 after the head: blocks of 4", 0, 66, 130, 198, 17, 7, 4},
      {"phase 1 starts at low[0], high[0], x[0]", 1, 64, 128, 192, 12, 0, 8},
  };
  for (const SplitCase& c : cases) {
    AlignedBlock block(1024);
    // The loop starts at low[1] and x[1] in phase 0, low[0] and x[0] in phase 1.
    const size_t shift = c.phase ? 0 : 1;
    int16_t* low = block.at<int16_t>(c.src - 2 * shift);
    int16_t* high = block.at<int16_t>(c.low + 256);
    int16_t* x = block.at<int16_t>(c.high + 512 - 2 * shift);
    for (int i = -1; i <= c.n; ++i) {
      setAt<int16_t>(low, i, 0);
      setAt<int16_t>(high, i, 32767);
    }
    ASSERT_EQ(zyriWTInvRow_B53_JPEG2K_16s_C1R(low, 1024, high, 1024, {c.n, 1}, x, 1024, c.phase), 0);
    std::string got, want;
    const int count = c.phase ? c.n : c.n - 1;
    for (int k = 0; k < count; ++k) {
      const int16_t even = getAt(x, 2 * k + 1 + static_cast<int>(shift));
      got += even == 0 ? 'v' : even == -16384 ? 's' : '?';
      want += k >= c.head && k < c.head + c.blocks ? 'v' : 's';
    }
    EXPECT_EQ(got, want) << c.what;
  }
}

// ---- Forward then inverse ----

// The inverse of the bands, given as border the forward's own neighbouring
// outputs, restores the row exactly.
template <class T, class Fwd, class Inv>
void roundTrip(Fwd fwd, Inv inv, int64_t lo, int64_t hi, uint64_t salt) {
  Rng rng(salt);
  for (int n = 1; n <= 40; ++n)
    for (int phase = 0; phase < 2; ++phase) {
      const int wide = n + 4;
      LineRegion<T> x(1, 4, 2 * wide, 4);
      x.randomise(rng, lo, hi);
      LineRegion<T> low(1, 0, wide, 0), high(1, 0, wide, 0), back(1, 0, 2 * n, 0);
      ASSERT_EQ(fwd(x.line(0), x.step(), low.line(0), low.step(), high.line(0), high.step(), RegionSize{wide, 1}, phase), 0);
      ASSERT_EQ(inv(low.line(0) + 2, low.step(), high.line(0) + 2, high.step(), RegionSize{n, 1}, back.line(0),
                    back.step(), phase),
                0);
      for (int i = 0; i < 2 * n; ++i) ASSERT_EQ(back.get(0, i), x.get(0, i + 4)) << "n " << n << " phase " << phase << " at " << i;
    }
}

TEST(Row53, ForwardThenInverseRestoresRows) {
  roundTrip<int16_t>(zyriWTFwdRow_B53_JPEG2K_16s_C1R, zyriWTInvRow_B53_JPEG2K_16s_C1R, -8192, 8191, 1);
  roundTrip<int32_t>(zyriWTFwdRow_B53_JPEG2K_32s_C1R, zyriWTInvRow_B53_JPEG2K_32s_C1R, INT32_MIN, INT32_MAX, 2);
}


// With every sum inside the 16-bit range, the split changes nothing: the
// same row at every address gives the same bands.
TEST(Row53, InRangeRowsDoNotDependOnAddresses) {
  Rng rng(30);
  const int n = 37;
  std::vector<int16_t> row(2 * n + 4);
  for (auto& v : row) v = static_cast<int16_t>(rng.uniform(-8192, 8191));
  std::vector<int16_t> first[2][2];
  for (size_t srcOff = 0; srcOff < 16; srcOff += 1)
    for (size_t bandOff : {0, 2, 6, 14}) {
      AlignedBlock block(1024);
      int16_t* x = block.at<int16_t>(64 + srcOff);
      for (int i = -2; i < 2 * n + 2; ++i) setAt<int16_t>(x, i, row[i + 2]);
      int16_t* low = block.at<int16_t>(320 + bandOff);
      int16_t* high = block.at<int16_t>(640 + srcOff);
      for (int phase : {0, 1}) {
        ASSERT_EQ(zyriWTFwdRow_B53_JPEG2K_16s_C1R(x, 1024, low, 1024, high, 1024, {n, 1}, phase), 0);
        std::vector<int16_t> l(n), h(n);
        for (int k = 0; k < n; ++k) l[k] = getAt(low, k), h[k] = getAt(high, k);
        if (first[phase][0].empty()) first[phase][0] = l, first[phase][1] = h;
        EXPECT_EQ(l, first[phase][0]) << "source +" << srcOff << " bands +" << bandOff;
        EXPECT_EQ(h, first[phase][1]) << "source +" << srcOff << " bands +" << bandOff;
      }
    }
}

}  // namespace
}  // namespace zyr::test
