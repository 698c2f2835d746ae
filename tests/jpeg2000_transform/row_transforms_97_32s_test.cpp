// 32-bit 9/7 row transforms of caller-extended rows.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "jpeg2000/transform/row_transforms_97_32s.h"
#include "lifting_reference.h"
#include "line_harness.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

using j2k::r16;

// Each call must fail, and the status shows the order of the checks: a null band wins over its
// zero step, and a zero step wins over a zero width. The 7s prove that a rejected call writes
// nothing to out.
TEST(Row97Int32, Checks) {
  int32_t row[16] = {}, out[4] = {7, 7, 7, 7};
  EXPECT_EQ(zyriWTFwdRow_D97_JPEG2K_32s_C1R(row + 4, 64, out, 4, nullptr, 0, {1, 1}, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTFwdRow_D97_JPEG2K_32s_C1R(row + 4, 0, out, 4, out + 2, 4, {0, 1}, 0), zyrStatusBadStep);
  EXPECT_EQ(zyriWTFwdRow_D97_JPEG2K_32s_C1R(row + 4, 64, out, 4, out + 2, 4, {0, 1}, 0), zyrStatusBadSize);
  EXPECT_EQ(zyriWTInvRow_D97_JPEG2K_32s_C1R(row + 4, 64, row + 4, 64, {1, 1}, nullptr, 8, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTInvRow_D97_JPEG2K_32s_C1R(row + 4, 64, row + 4, 64, {1, 0}, out, 8, 0), zyrStatusBadSize);
  for (int32_t v : out) EXPECT_EQ(v, 7);
}

// n = 1: the direct taps, every term rounded alone; for a constant row v the
// pairs are 2v.
TEST(Row97Int32, OneSampleBandsTakeTheDirectTaps) {
  // Phase 7 pins that a nonzero phase counts as 1; the inverse shows it, since a constant row has
  // the same low and high at either phase.
  for (int32_t v : {1, 1000, -777777, 123456789})
    for (int phase : {0, 1, 7}) {
      std::vector<int32_t> x(10, v);  // x[-4] .. x[5]
      int32_t low = 0, high = 0;
      ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_32s_C1R(x.data() + 4, 64, &low, 4, &high, 4, {1, 1}, phase), 0);
      // The products need 64 bits: 123456789 * 77498 is about 9.6e12.
      const int64_t w = v;
      // Weights on pairs are already doubled; 39515 belongs to the single centre sample. They sum
      // to 65537, just over 1.0 in Q16, yet with each term rounded to nearest v = 1 gives 0 + 0 +
      // 0 + 1 + 1 = 2, where one rounding of the whole sum would give 1.
      EXPECT_EQ(low, static_cast<int32_t>(r16(3506 * w) + r16(-2210 * w) + r16(-10252 * w) + r16(34978 * w) + r16(39515 * w)));
      EXPECT_EQ(high, static_cast<int32_t>(r16(11964 * w) + r16(-7542 * w) + r16(-77498 * w) + r16(73078 * w)));
      std::vector<int32_t> lows(5, v), highs(5, v);  // [-2] .. [2]
      int32_t out[2];
      ASSERT_EQ(zyriWTInvRow_D97_JPEG2K_32s_C1R(lows.data() + 2, 64, highs.data() + 2, 64, {1, 1}, out, 8, phase), 0);
      const int32_t even = static_cast<int32_t>(r16(-7542 * w) + r16(73078 * w) + r16(2210 * w) + r16(-34978 * w));
      const int32_t odd = static_cast<int32_t>(r16(-11962 * w) + r16(77500 * w) + r16(3506 * w) + r16(-10252 * w) + r16(39515 * w));
      EXPECT_EQ(out[phase ? 1 : 0], even) << "phase " << phase;
      EXPECT_EQ(out[phase ? 0 : 1], odd) << "phase " << phase;
    }
}

// The lows are fused into one rounding except the last (phase 0) and the last
// two (phase 1): n = 2 phase 0 fuses low[0] only, n = 3 phase 1 fuses low[0].
Form forms32(Kind kind, int position, int n, int phase) {
  if (kind != Kind::kLow) return Form::kQ16;
  // low[k] sits at x[2k + phase], so this recovers k. For n = 2, phase 1 the bound below is 0 and
  // neither low is fused.
  const int k = (position - phase) / 2;
  return k >= n - 1 - phase ? Form::kQ16Unfused : Form::kQ16;
}

TEST(Row97Int32, AgreesWithThePositionalReference) {
  Rng rng(60);
  for (int n = 2; n <= 70; ++n)
    for (int phase : {0, 1}) {
      const Border b = forwardBorder(true, phase);
      LineRegion<int32_t> x(1, b.before, 2 * n, b.after, randomOffset(rng));
      // The wide span brings the arithmetic to the 32-bit limits: with samples up to 2^29 the
      // first lifting step, x + 1.586 (a + b) in magnitude, can reach about 4.17 * 2^29, just past
      // 2^31.
      const int64_t span = rng.uniform(0, 1) ? 1000 : (1 << 29);
      x.randomise(rng, -span, span);
      std::vector<int32_t> line;
      for (int i = -b.before; i < 2 * n + b.after; ++i) line.push_back(x.get(0, i));
      const Reference97<int32_t> ref{phase, [&](Kind k, int i) { return forms32(k, i, n, phase); }};
      std::vector<int32_t> low, high;
      // line[0] holds x[-b.before]; passing that index keeps positions absolute, which forms32
      // relies on.
      ref.forward(line, -b.before, n, low, high);
      LineRegion<int32_t> lo(1, 0, n, 0, randomOffset(rng)), hi(1, 0, n, 0, randomOffset(rng));
      ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_32s_C1R(x.line(0), x.step(), lo.line(0), lo.step(), hi.line(0), hi.step(), {n, 1}, phase), 0);
      for (int k = 0; k < n; ++k) {
        ASSERT_EQ(lo.get(0, k), low[k]) << "n " << n << " phase " << phase << " low " << k;
        ASSERT_EQ(hi.get(0, k), high[k]) << "n " << n << " phase " << phase << " high " << k;
      }
      expectOnlyLinesWritten(lo, 1);
      expectOnlyLinesWritten(hi, 1);
      // Inverse from random bands with their borders.
      const BandBorders bb = inverseBorders(true, phase);
      // Fresh random bands, not the forward's output, so that an error in the forward cannot
      // cancel one in the inverse.
      LineRegion<int32_t> L(1, bb.low.before, n, bb.low.after, randomOffset(rng)), H(1, bb.high.before, n, bb.high.after, randomOffset(rng));
      L.randomise(rng, -span, span);
      H.randomise(rng, -span, span);
      std::vector<int32_t> lv, hv;
      for (int i = -bb.low.before; i < n + bb.low.after; ++i) lv.push_back(L.get(0, i));
      for (int i = -bb.high.before; i < n + bb.high.after; ++i) hv.push_back(H.get(0, i));
      const std::vector<int32_t> want = ref.inverse(lv, -bb.low.before, hv, -bb.high.before, n);
      LineRegion<int32_t> out(1, 0, 2 * n, 0, randomOffset(rng));
      ASSERT_EQ(zyriWTInvRow_D97_JPEG2K_32s_C1R(L.line(0), L.step(), H.line(0), H.step(), {n, 1}, out.line(0), out.step(), phase), 0);
      for (int i = 0; i < 2 * n; ++i) ASSERT_EQ(out.get(0, i), want[i]) << "n " << n << " phase " << phase << " x " << i;
      expectOnlyLinesWritten(out, 1);
    }
}

// Forward then inverse, the border of the inverse being the forward's own
// neighbouring outputs, restores the row within a few units (Q16 rounds every step).
TEST(Row97Int32, ForwardThenInverseRestoresRowsClosely) {
  Rng rng(61);
  for (int n = 1; n <= 30; ++n)
    for (int phase : {0, 1}) {
      // Three extra band samples on each side give the inverse real neighbours as its border. At n
      // = 1 the forward still lifts 7 pairs while the inverse takes the direct taps, so the two
      // routes check each other.
      const int wide = n + 6;
      LineRegion<int32_t> x(1, 4, 2 * wide, 4);
      x.randomise(rng, -100000, 100000);
      LineRegion<int32_t> low(1, 0, wide, 0), high(1, 0, wide, 0), back(1, 0, 2 * n, 0);
      ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_32s_C1R(x.line(0), x.step(), low.line(0), low.step(), high.line(0), high.step(), {wide, 1}, phase), 0);
      ASSERT_EQ(zyriWTInvRow_D97_JPEG2K_32s_C1R(low.line(0) + 3, low.step(), high.line(0) + 3, high.step(), {n, 1}, back.line(0), back.step(), phase), 0);
      // The inverse started at band index 3, and each index covers two samples in either phase,
      // hence x[6].
      for (int i = 0; i < 2 * n; ++i) EXPECT_NEAR(back.get(0, i), x.get(0, i + 6), 8) << "n " << n << " phase " << phase;
    }
}


}  // namespace
}  // namespace zyr::test
