// Float 9/7 row transforms.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <vector>

#include "jpeg2000/transform/number_forms.h"
#include "jpeg2000/transform/row_transforms_97_32f.h"
#include "line_harness.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

using F = j2k::FloatForm;


// The lifting by position in the float form, every step x + c (a + b), the
// lows in the given shape: the middle of a row follows it exactly, the
// edge samples (which sum in other orders) to within rounding.
std::map<int, float> referenceForward(const std::vector<float>& x, int first, int phase, bool preDivided,
                                      std::map<int, float>& lows) {
  std::map<int, float> d1, s1, d2, highs;
  const auto isLow = [&](int i) { return ((i + phase) & 1) == 0; };
  const int end = first + static_cast<int>(x.size());
  const auto X = [&](int i) { return x[i - first]; };
  for (int i = first + 1; i + 1 < end; ++i)
    if (!isLow(i)) d1[i] = (X(i - 1) + X(i + 1)) * F::kAlpha + X(i);
  for (int i = first; i < end; ++i)
    if (isLow(i) && d1.count(i - 1) && d1.count(i + 1)) s1[i] = (d1[i - 1] + d1[i + 1]) * F::kBeta + X(i);
  for (auto& [i, v] : d1)
    if (s1.count(i - 1) && s1.count(i + 1)) d2[i] = (s1[i - 1] + s1[i + 1]) * F::kGamma + v;
  for (auto& [i, v] : s1)
    if (d2.count(i - 1) && d2.count(i + 1)) {
      const float pair = d2[i - 1] + d2[i + 1];
      lows[i] = preDivided ? pair * F::kDeltaOverK + v * F::kInvK : (pair * F::kDelta + v) * F::kInvK;
    }
  for (auto& [i, v] : d2) highs[i] = v * F::kK;
  return highs;
}

TEST(Row97Float, MiddleFollowsTheLiftingStepsInTheirShape) {
  Rng rng(81);
  for (int n : {3, 23, 24, 40})
    for (int phase : {0, 1}) {
      const Border b = forwardBorder(true, phase);
      std::vector<float> line(b.before + 2 * n + b.after);
      for (auto& v : line) v = static_cast<float>(rng.real(-300, 300));
      std::vector<float> low(n), high(n);
      ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_32f_C1R(line.data() + b.before, 4096, low.data(), 4096, high.data(), 4096, {n, 1}, phase), 0);
      std::map<int, float> lows;
      const auto highs = referenceForward(line, -b.before, phase, n >= 24, lows);
      // Middle lows and highs: all but the first low (phase 0) and the last
      // low and high of the tail.
      for (int k = 1; k + 2 < n; ++k) {
        EXPECT_EQ(low[k], lows.at(2 * k + phase)) << "n " << n << " phase " << phase << " low " << k;
        EXPECT_EQ(high[k - 1], highs.at(2 * (k - 1) + 1 - phase)) << "n " << n << " phase " << phase << " high " << k - 1;
      }
      for (int k = 0; k < n; ++k) {
        EXPECT_NEAR(low[k], lows.at(2 * k + phase), 1e-3) << "n " << n << " low " << k;
        EXPECT_NEAR(high[k], highs.at(2 * k + 1 - phase), 1e-3) << "n " << n << " high " << k;
      }
    }
}

// n = 1: the direct taps; a constant row v gives a low close to v and a high
// close to 0.
TEST(Row97Float, OneSampleBands) {
  for (int phase : {0, 1, 7}) {
    std::vector<float> x(10, 100.0f);
    float low = 0, high = 0;
    ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_32f_C1R(x.data() + 4, 64, &low, 4, &high, 4, {1, 1}, phase), 0);
    EXPECT_NEAR(low, 100.0f, 1e-4);
    EXPECT_NEAR(high, 0.0f, 1e-4);
    std::vector<float> lows(5, 100.0f), highs(5, 0.0f);
    float out[2];
    ASSERT_EQ(zyriWTInvRow_D97_JPEG2K_32f_C1R(lows.data() + 2, 64, highs.data() + 2, 64, {1, 1}, out, 8, phase), 0);
    EXPECT_NEAR(out[0], 100.0f, 1e-3);
    EXPECT_NEAR(out[1], 100.0f, 1e-3);
  }
}

// Forward then inverse, the inverse's border being the forward's own
// neighbouring outputs, restores the row to within a few units in the last
// place.
TEST(Row97Float, ForwardThenInverseRestoresRows) {
  Rng rng(82);
  for (int n : {1, 2, 3, 5, 23, 24, 600})
    for (int phase : {0, 1}) {
      const int wide = n + 6;
      std::vector<float> x(2 * wide + 8);
      for (auto& v : x) v = static_cast<float>(rng.real(-255, 255));
      std::vector<float> low(wide), high(wide), back(2 * n);
      ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_32f_C1R(x.data() + 4, 65536, low.data(), 65536, high.data(), 65536, {wide, 1}, phase), 0);
      ASSERT_EQ(zyriWTInvRow_D97_JPEG2K_32f_C1R(low.data() + 3, 65536, high.data() + 3, 65536, {n, 1}, back.data(), 65536, phase), 0);
      for (int i = 0; i < 2 * n; ++i) EXPECT_NEAR(back[i], x[i + 10], 2e-4) << "n " << n << " phase " << phase << " at " << i;
    }
}

TEST(Row97Float, Checks) {
  float row[16] = {}, out[4] = {7, 7, 7, 7};
  EXPECT_EQ(zyriWTFwdRow_D97_JPEG2K_32f_C1R(row + 4, 64, out, 4, nullptr, 0, {1, 1}, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTFwdRow_D97_JPEG2K_32f_C1R(row + 4, 0, out, 4, out + 2, 4, {0, 1}, 0), zyrStatusBadStep);
  EXPECT_EQ(zyriWTInvRow_D97_JPEG2K_32f_C1R(row + 4, 64, row + 4, 64, {0, 1}, out, 8, 0), zyrStatusBadSize);
  for (float v : out) EXPECT_EQ(v, 7.0f);
}

}  // namespace
}  // namespace zyr::test
