// The filter layer: constants, symmetric extension, band counts, the direct
// taps against the impulse responses of a double-precision lifting, and the
// worked values of each number form.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "jpeg2000/transform/number_forms.h"
#include "jpeg2000/transform/wavelet_filters.h"

namespace {

using namespace zyr::j2k;

TEST(WaveletFilters, FloatConstantsAreTheNearestSinglePrecisionValues) {
  EXPECT_EQ(FloatForm::kAlpha, -1.5861343f);
  EXPECT_EQ(FloatForm::kBeta, -0.052980117f);
  EXPECT_EQ(FloatForm::kGamma, 0.8829111f);
  EXPECT_EQ(FloatForm::kDelta, 0.44350687f);
  EXPECT_EQ(FloatForm::kK, 1.2301741f);
  EXPECT_EQ(FloatForm::kInvK, 0.8128931f);
  EXPECT_EQ(FloatForm::kDeltaOverK, 0.36052364f);
}

TEST(WaveletFilters, FixedPointConstantsAreTheRoundedScaledValues) {
  const double q16 = 65536, q14 = 16384;
  EXPECT_EQ(Q16Form<int32_t>::kAlpha, std::lround(kAlpha * q16));
  EXPECT_EQ(Q16Form<int32_t>::kBeta, std::lround(kBeta * q16));
  EXPECT_EQ(Q16Form<int32_t>::kGamma, std::lround(kGamma * q16));
  EXPECT_EQ(Q16Form<int32_t>::kDelta, std::lround(kDelta * q16));
  EXPECT_EQ(Q16Form<int32_t>::kK, std::lround(kK * q16));
  EXPECT_EQ(Q16Form<int32_t>::kInvK, std::lround(q16 / kK));
  EXPECT_EQ(Q16Form<int32_t>::kDeltaOverK, std::lround(kDelta / kK * q16));
  EXPECT_EQ(Q14Form::kAlpha, std::lround(kAlpha * q14));
  EXPECT_EQ(Q14Form::kBeta, std::lround(kBeta * q14));
  EXPECT_EQ(Q14Form::kGamma, std::lround(kGamma * q14));
  EXPECT_EQ(Q14Form::kDelta, std::lround(kDelta * q14));
  EXPECT_EQ(Q14Form::kK, std::lround(kK * q14));
  EXPECT_EQ(Q14Form::kInvK, std::lround(q14 / kK));
}

TEST(WaveletFilters, BandCounts) {
  EXPECT_EQ(lowCount(5, 0), 3);
  EXPECT_EQ(lowCount(5, 1), 2);
  EXPECT_EQ(lowCount(4, 1), 2);
  EXPECT_EQ(lowCount(1, 1), 0);
  EXPECT_EQ(highCount(1, 1), 1);
  EXPECT_EQ(lowCount(7, 3), lowCount(7, 1));  // any non-zero phase is 1
}

// The repeated reflection for short lines (T.800 periodic symmetric extension).
TEST(WaveletFilters, SymmetricExtensionReflectsAgainAtTheFarEnd) {
  struct Case {
    int n;
    int left[4];  // x[-1], x[-2], x[-3], x[-4]
  };
  const Case cases[] = {{2, {1, 0, 1, 0}}, {3, {1, 2, 1, 0}}, {4, {1, 2, 3, 2}}, {9, {1, 2, 3, 4}}};
  for (const Case& c : cases) {
    for (int i = 0; i < 4; ++i) EXPECT_EQ(symmetricIndex(-1 - i, c.n), c.left[i]) << c.n;
    // x[n + j] = x[n - 2 - j], with the left extension where that is negative.
    for (int j = 0; j < 4; ++j) EXPECT_EQ(symmetricIndex(c.n + j, c.n), symmetricIndex(c.n - 2 - j, c.n)) << c.n;
  }
  EXPECT_EQ(symmetricIndex(-3, 1), 0);
}

// The impulse responses of the double-precision lifting of T.800 Annex F are
// the filters that the direct taps name.
std::vector<double> forwardDouble(std::vector<double> x) {  // phase 0, long line, no edge reached
  const int n = static_cast<int>(x.size());
  const auto at = [&](int i) { return x[symmetricIndex(i, n)]; };
  for (int i = 1; i < n; i += 2) x[i] += kAlpha * (at(i - 1) + at(i + 1));
  for (int i = 0; i < n; i += 2) x[i] += kBeta * (at(i - 1) + at(i + 1));
  for (int i = 1; i < n; i += 2) x[i] += kGamma * (at(i - 1) + at(i + 1));
  for (int i = 0; i < n; i += 2) x[i] += kDelta * (at(i - 1) + at(i + 1));
  for (int i = 0; i < n; ++i) x[i] = i % 2 ? x[i] * kK : x[i] / kK;
  return x;
}

void expectTaps(const DirectTaps& taps, const double* weights, int count, const int32_t* q16Exceptions) {
  ASSERT_EQ(taps.pairs + 1, count);
  const auto weight = [&](int i) { return i == 0 ? taps.centre : taps.pair[i - 1]; };
  const auto weightQ16 = [&](int i) { return i == 0 ? taps.centreQ16 : taps.pairQ16[i - 1]; };
  for (int i = 0; i < count; ++i) {
    EXPECT_EQ(weight(i), static_cast<float>(weights[i])) << i;
    const long nearest = std::lround(weights[i] * 65536);
    if (q16Exceptions[i])
      EXPECT_EQ(weightQ16(i), q16Exceptions[i]) << i;
    else
      EXPECT_EQ(weightQ16(i), nearest) << i;
  }
}

TEST(WaveletFilters, ForwardDirectTapsAreTheLiftingImpulseResponses) {
  constexpr int kN = 41, kCentre = 20;  // an even position, far from both ends
  double low[5], high[4];
  for (int i = 0; i < 5; ++i) {
    std::vector<double> x(kN, 0.0);
    x[kCentre + i] = 1.0;
    low[i] = forwardDouble(x)[kCentre];  // weight of x[c + i] in the low sample at c
  }
  for (int i = 0; i < 4; ++i) {
    std::vector<double> x(kN, 0.0);
    x[kCentre + 1 + i] = 1.0;
    high[i] = forwardDouble(x)[kCentre + 1];
  }
  const int32_t noExceptions[5] = {}, highExceptions[4] = {0, -38749, 0, 0};
  expectTaps(kForwardLowTaps, low, 5, noExceptions);
  expectTaps(kForwardHighTaps, high, 4, highExceptions);
}

TEST(WaveletFilters, InverseDirectTapsAreTheSynthesisFilters) {
  // Synthesis low-pass g0 = (-1)^n h1 and high-pass g1 = (-1)^n h0 of the
  // analysis pair, in the normalisation where the two are inverse.
  double h0[5], h1[4];
  for (int i = 0; i < 5; ++i) h0[i] = i == 0 ? kForwardLowTaps.centre : kForwardLowTaps.pair[i - 1];
  for (int i = 0; i < 4; ++i) h1[i] = i == 0 ? kForwardHighTaps.centre : kForwardHighTaps.pair[i - 1];
  // x[2k]: low[k] weight g0(0) = h1(0); low[k±1] at distance 2: h1(2);
  // high[k-1] + high[k] at distance 1: -h0(1); high[k-2] + high[k+1] at 3: -h0(3).
  EXPECT_EQ(kInverseEvenTaps.centre, static_cast<float>(h1[0]));
  EXPECT_EQ(kInverseEvenTaps.pair[0], static_cast<float>(h1[2]));
  EXPECT_EQ(kInverseEvenTaps.pair[1], static_cast<float>(-h0[1]));
  EXPECT_EQ(kInverseEvenTaps.pair[2], static_cast<float>(-h0[3]));
  // x[2k+1]: high[k] weight h0(0); low[k] + low[k+1] at 1: -h1(1);
  // low[k-1] + low[k+2] at 3: -h1(3); high pairs at 2 and 4: h0(2), h0(4).
  EXPECT_EQ(kInverseOddTaps.centre, static_cast<float>(h0[0]));
  EXPECT_EQ(kInverseOddTaps.pair[0], static_cast<float>(-h1[1]));
  EXPECT_EQ(kInverseOddTaps.pair[1], static_cast<float>(-h1[3]));
  EXPECT_EQ(kInverseOddTaps.pair[2], static_cast<float>(h0[2]));
  EXPECT_EQ(kInverseOddTaps.pair[3], static_cast<float>(h0[4]));
  EXPECT_EQ(kInverseOddTaps.pairQ16[1], -5981);
  EXPECT_EQ(kInverseOddTaps.pairQ16[0], 38750);
}

TEST(WaveletFilters, BorderReach) {
  EXPECT_EQ(forwardReach(Filter::kB53, 4, 0).first, -2);
  EXPECT_EQ(forwardReach(Filter::kB53, 4, 0).end, 9);
  EXPECT_EQ(forwardReach(Filter::kD97, 4, 1).first, -3);
  EXPECT_EQ(forwardReach(Filter::kD97, 4, 1).end, 12);
  EXPECT_EQ(inverseLowReach(Filter::kB53, 4, 1).first, -1);
  EXPECT_EQ(inverseLowReach(Filter::kB53, 4, 1).end, 4);
  EXPECT_EQ(inverseLowReach(Filter::kD97, 4, 0).end, 6);
  EXPECT_EQ(inverseHighReach(Filter::kD97, 4, 0).first, -2);
}

// The worked values of each number form.
TEST(NumberForms, B53WrapsIn32Bits) {
  // Two even neighbours of 2147483647 sum to -2 modulo 2^32: d = x_odd + 1.
  EXPECT_EQ(B53Int32::predict(5, INT32_MAX, INT32_MAX), 6);
  EXPECT_EQ(B53Int32::unpredict(6, INT32_MAX, INT32_MAX), 5);
  EXPECT_EQ(B53Int32::update(INT32_MAX, 0, 2), INT32_MIN);
  // 16-bit: the sum is formed in 32 bits, the result reduced.
  EXPECT_EQ(B53Int16::predict(32767, -32768, -32768), -1);
  EXPECT_EQ(B53Int16::update(-32768, 32767, 32767), -16384);
}

TEST(NumberForms, Q16SaturatesSixteenBitSteps) {
  // A step whose exact value is 40000 stores 32767.
  using Q = Q16Form<int16_t>;
  EXPECT_EQ(Q::alpha(-20000, 16000, 16000), -32768);  // -20000 - 50756
  EXPECT_EQ(Q::gamma(30000, 3000, 3000), 32767);  // 30000 + 5297 = 35297
  EXPECT_EQ(Q16Form<int32_t>::gamma(30000, 3000, 3000), 35297);
}

TEST(NumberForms, Q16InverseSubtractsTheRoundedNegativeProduct) {
  // -3472 * 2048 is an exact half: r16 gives -108 and x_even = s1 + 108.
  EXPECT_EQ(r16(-3472 * 2048), -108);
  EXPECT_EQ(r16(3472 * 2048), 109);
  EXPECT_EQ(Q16Form<int32_t>::even(1000, 1024, 1024), 1108);
  EXPECT_EQ(Q16Form<int16_t>::even(1000, 1024, 1024), 1108);
}

TEST(NumberForms, Q15DoubledSumSaturates) {
  // A pair sum of 20000 doubles to 32767 and the step adds m15(32767, -25987).
  EXPECT_EQ(m15(32767, -25987), -25986);
  EXPECT_EQ(Q15Form::alpha(100, 10000, 10000), 100 - 25986);
  // The inverse d1 difference can leave 16 bits: saturating and wrapping differ.
  EXPECT_EQ(Q15Form::d1<Q15Form::subSaturating>(32767, -32768, -32768), 32767);
  EXPECT_EQ(Q15Form::d1<Q15Form::subWrapping>(32767, -32768, -32768),
            wrap16(m15(32767, 26637) - m15(-32768, 28931)));
}

TEST(NumberForms, Q14WrapsEveryStep) {
  // A low sample whose exact value exceeds 32767 wraps.
  EXPECT_EQ(wrap16(32768), -32768);
  EXPECT_EQ(Q14Form::step(32767, 16384, 0, 1), -32768);  // 32767 + r14(16384) = 32768
  EXPECT_EQ(Q14Form::high(32767), wrap16(r14(20155 * 32767)));
  EXPECT_EQ(Q14Form::high(32767), -25227);  // r14(20155 * 32767) = 40309
}

TEST(NumberForms, ClampedFloatConversion) {
  EXPECT_EQ(ClampedFloatForm::toInt(2147483648.0f), INT32_MAX);
  EXPECT_EQ(ClampedFloatForm::toInt(1e20f), INT32_MAX);
  EXPECT_EQ(ClampedFloatForm::toInt(-2147483648.0f), INT32_MIN);
  EXPECT_EQ(ClampedFloatForm::toInt(-1e20f), INT32_MIN);
  EXPECT_EQ(ClampedFloatForm::toInt(1.9f), 1);
  EXPECT_EQ(ClampedFloatForm::toInt(-1.9f), -1);
  EXPECT_EQ(ClampedFloatForm::pairToFloat(INT32_MAX, 1), -2147483648.0f);
}

TEST(NumberForms, FloatFormRoundsEachOperation) {
  // A constant signal c: the high samples are near 0 and the low near c.
  const float c = 100.0f;
  const float d1 = FloatForm::alpha(c, c, c), s1 = FloatForm::beta(c, d1, d1), d2 = FloatForm::gamma(d1, s1, s1);
  EXPECT_NEAR(FloatForm::high(d2), 0.0f, 1e-4f);
  EXPECT_NEAR(FloatForm::lowScaleAfter(s1, d2, d2), c, 1e-4f);
  EXPECT_NEAR(FloatForm::lowPreDivided(s1, d2, d2), c, 1e-4f);
}

}  // namespace
