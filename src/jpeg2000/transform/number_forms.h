// The number forms in which the wavelet filters of wavelet_filters.h are
// computed, as small policy types with their multiply, round and clamp.  These
// are the plain scalar forms: every vector kernel of the transform folder
// computes exactly what the matching form here computes for each sample.
//
// Notation (each function's comment uses it):
//   sat16(v) clamps v to -32768..32767
//   r16(v)   = floor((v + 32768) / 65536)
//   m15(a,c) = floor((a c + 16384) / 32768), the rounding high multiply of two
//              16-bit values (exact)
//   r14(v)   = floor((v + 8192) / 16384)
// In a lifting step x is the sample being updated and a, b its two neighbours.
//
// The 9/7 forms:
//   FloatForm         32f samples: single precision, every operation rounded,
//                     no fused multiply-add
//   Q16Form<T>        32s samples (wrapping) and 16s samples in scalar code
//                     (every step saturated)
//   Q15Form           16s samples in vector code: every value 16-bit
//   Q14Form           16s samples of the in-place tile transform: wrapping
//   ClampedFloatForm  32s samples of the in-place tile transform: float
//                     lifting between integer conversions
// The 5/3 filter needs no number form, only its integer width: B53Int32 and
// B53Int16.
#pragma once

#include <cstdint>
#include <type_traits>

#include "common/scalar.h"
#include "jpeg2000/transform/wavelet_filters.h"

namespace zyr::j2k {

// ---------------------------------------------------------------------------
// Shared arithmetic.

constexpr int32_t sat16(int64_t v) { return v < -32768 ? -32768 : (v > 32767 ? 32767 : static_cast<int32_t>(v)); }
// Arithmetic right shifts are floor divisions by powers of two (C++20).
constexpr int64_t r16(int64_t v) { return (v + 32768) >> 16; }
constexpr int32_t r14(int32_t v) { return (v + 8192) >> 14; }
constexpr int32_t m15(int32_t a, int32_t c) { return (a * c + 16384) >> 15; }
constexpr int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
constexpr int16_t wrap16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(v))); }

// ---------------------------------------------------------------------------
// 5/3: the four integer steps at the two sample widths.

// 32-bit samples: every sum and result wraps modulo 2^32; the shifts are
// arithmetic.
struct B53Int32 {
  using Sample = int32_t;
  static constexpr int32_t sum(int32_t a, int32_t b) { return addWrapI32(a, b); }
  // d = x - ((a + b) >> 1)
  static constexpr int32_t predict(int32_t x, int32_t a, int32_t b) {
    return wrap32(static_cast<int64_t>(x) - (sum(a, b) >> kB53PredictShift));
  }
  // s = x + ((a + b + 2) >> 2)
  static constexpr int32_t update(int32_t x, int32_t a, int32_t b) {
    return wrap32(static_cast<int64_t>(x) + (sum(sum(a, b), kB53UpdateRounding) >> kB53UpdateShift));
  }
  static constexpr int32_t unpredict(int32_t d, int32_t a, int32_t b) {
    return wrap32(static_cast<int64_t>(d) + (sum(a, b) >> kB53PredictShift));
  }
  static constexpr int32_t unupdate(int32_t s, int32_t a, int32_t b) {
    return wrap32(static_cast<int64_t>(s) - (sum(sum(a, b), kB53UpdateRounding) >> kB53UpdateShift));
  }
};

// 16-bit samples in scalar code: sums of two sign-extended samples formed in
// 32 bits before the shift, results stored modulo 2^16.  (Vector code that
// sums in 16 bits agrees whenever every sum stays within the 16-bit range.)
struct B53Int16 {
  using Sample = int16_t;
  static constexpr int16_t predict(int32_t x, int32_t a, int32_t b) { return wrap16(x - ((a + b) >> kB53PredictShift)); }
  static constexpr int16_t update(int32_t x, int32_t a, int32_t b) {
    return wrap16(x + ((a + b + kB53UpdateRounding) >> kB53UpdateShift));
  }
  static constexpr int16_t unpredict(int32_t d, int32_t a, int32_t b) { return wrap16(d + ((a + b) >> kB53PredictShift)); }
  static constexpr int16_t unupdate(int32_t s, int32_t a, int32_t b) {
    return wrap16(s - ((a + b + kB53UpdateRounding) >> kB53UpdateShift));
  }
};

// ---------------------------------------------------------------------------
// Float form (32f samples).  Constants are the single-precision values nearest
// to the T.800 constants; 1/K and delta/K are stored (nearest to the exact
// quotients) so that nothing divides.  Each sum and product rounds on its own;
// the build has -ffp-contract=off, so no multiply-add is fused.
struct FloatForm {
  using Value = float;
  static constexpr float kAlpha = static_cast<float>(j2k::kAlpha);  // -1.5861343
  static constexpr float kBeta = static_cast<float>(j2k::kBeta);    // -0.052980117
  static constexpr float kGamma = static_cast<float>(j2k::kGamma);  // 0.8829111
  static constexpr float kDelta = static_cast<float>(j2k::kDelta);  // 0.44350687
  static constexpr float kK = static_cast<float>(j2k::kK);          // 1.2301741
  static constexpr float kInvK = static_cast<float>(1.0 / j2k::kK);                  // 0.8128931
  static constexpr float kDeltaOverK = static_cast<float>(j2k::kDelta / j2k::kK);  // 0.36052364

  // x + c (a + b): the pair sum rounds, the product rounds, the addition rounds.
  static float step(float x, float c, float a, float b) { return x + c * (a + b); }
  // x - c (a + b), the inverse steps.
  static float unstep(float x, float c, float a, float b) { return x - c * (a + b); }

  // Forward d1, s1, d2.
  static float alpha(float x, float a, float b) { return step(x, kAlpha, a, b); }
  static float beta(float x, float a, float b) { return step(x, kBeta, a, b); }
  static float gamma(float x, float a, float b) { return step(x, kGamma, a, b); }
  // The low sample, scale after: (s1 + delta (d2_a + d2_b)) (1/K).
  static float lowScaleAfter(float s1, float a, float b) { return step(s1, kDelta, a, b) * kInvK; }
  // The low sample, pre-divided: (d2_a + d2_b) (delta/K) + s1 (1/K).
  static float lowPreDivided(float s1, float a, float b) { return (a + b) * kDeltaOverK + s1 * kInvK; }
  static float high(float d2) { return kK * d2; }

  // Inverse, pre-divided: s1 = K low - (delta/K)(high_a + high_b) with the
  // high samples unscaled; d1 = (1/K) high - gamma (s1_a + s1_b).
  static float s1PreDivided(float low, float a, float b) { return kK * low - kDeltaOverK * (a + b); }
  static float d1PreDivided(float high, float a, float b) { return kInvK * high - kGamma * (a + b); }
  // Inverse, scaled first: low' = K low, high' = (1/K) high, then
  // s1 = low' - delta (high'_a + high'_b), d1 = high' - gamma (s1_a + s1_b).
  static float scaleLow(float low) { return kK * low; }
  static float scaleHigh(float high) { return kInvK * high; }
  static float s1Scaled(float low, float a, float b) { return unstep(low, kDelta, a, b); }
  static float d1Scaled(float high, float a, float b) { return unstep(high, kGamma, a, b); }
  // x_even = s1 - beta (d1_a + d1_b); x_odd = d1 - alpha (x_a + x_b).
  static float even(float s1, float a, float b) { return unstep(s1, kBeta, a, b); }
  static float odd(float d1, float a, float b) { return unstep(d1, kAlpha, a, b); }
};

// ---------------------------------------------------------------------------
// Q16 form: the T.800 constants times 65536, rounded.  A pair sum is formed
// without loss and multiplied in 64 bits; r16 of the 64-bit total is the step's
// term.  Sample = int32_t wraps every result to 32 bits; Sample = int16_t
// saturates every step result with sat16 before it is stored or used.
template <class Sample>
struct Q16Form {
  static_assert(std::is_same_v<Sample, int32_t> || std::is_same_v<Sample, int16_t>);
  static constexpr int64_t kAlpha = -103949;
  static constexpr int64_t kBeta = -3472;
  static constexpr int64_t kGamma = 57862;
  static constexpr int64_t kDelta = 29066;
  static constexpr int64_t kK = 80621;
  static constexpr int64_t kInvK = 53274;
  static constexpr int64_t kDeltaOverK = 23627;

  // The stored form of a step result.
  static constexpr Sample store(int64_t v) {
    if constexpr (std::is_same_v<Sample, int16_t>)
      return static_cast<int16_t>(sat16(v));
    else
      return wrap32(v);
  }
  static constexpr int64_t pair(Sample a, Sample b) { return static_cast<int64_t>(a) + b; }

  // Forward: d1 = x + r16(alpha (a + b)), s1 = x + r16(beta (a + b)),
  // d2 = x + r16(gamma (a + b)), high = r16(K d2).
  static constexpr Sample alpha(Sample x, Sample a, Sample b) { return store(x + r16(kAlpha * pair(a, b))); }
  static constexpr Sample beta(Sample x, Sample a, Sample b) { return store(x + r16(kBeta * pair(a, b))); }
  static constexpr Sample gamma(Sample x, Sample a, Sample b) { return store(x + r16(kGamma * pair(a, b))); }
  static constexpr Sample high(Sample d2) { return store(r16(kK * d2)); }
  // The low sample fused into one rounding: r16((delta/K)(d2_a + d2_b) + (1/K) s1).
  static constexpr Sample lowFused(Sample s1, Sample a, Sample b) {
    return store(r16(kDeltaOverK * pair(a, b) + kInvK * s1));
  }
  // Unfused, two roundings: r16((1/K) (s1 + r16(delta (d2_a + d2_b)))); with
  // 16-bit samples the inner sum is saturated and the outer result needs none.
  static constexpr Sample lowUnfused(Sample s1, Sample a, Sample b) {
    const Sample s2 = store(s1 + r16(kDelta * pair(a, b)));
    return store(r16(kInvK * s2));
  }

  // Inverse, the scaling fused into the first two steps:
  // s1 = r16(K low - (delta/K)(high_a + high_b)); d1 = r16((1/K) high - gamma (s1_a + s1_b)).
  static constexpr Sample s1(Sample low, Sample a, Sample b) {
    return store(r16(kK * low - kDeltaOverK * pair(a, b)));
  }
  static constexpr Sample d1(Sample high, Sample a, Sample b) { return store(r16(kInvK * high - kGamma * pair(a, b))); }
  // x_even = s1 - r16(beta (d1_a + d1_b)); x_odd = d1 - r16(alpha (x_a + x_b)):
  // the rounded product with the negative constant is subtracted, which differs
  // from adding the rounded positive product at odd multiples of 32768.
  static constexpr Sample even(Sample s1, Sample a, Sample b) { return store(s1 - r16(kBeta * pair(a, b))); }
  static constexpr Sample odd(Sample d1, Sample a, Sample b) { return store(d1 - r16(kAlpha * pair(a, b))); }
};

// ---------------------------------------------------------------------------
// Q15 form: every value 16-bit, each addition of two values saturated; each
// multiplication one rounding high multiply m15.  alpha and K enter as half of
// their Q16 values applied to the doubled sum, so that the constants fit
// 16 bits (-25987 and 20155 are their Q14 values).
struct Q15Form {
  static constexpr int32_t kHalfAlpha = -25987;
  static constexpr int32_t kBeta = -1736;
  static constexpr int32_t kGamma = 28931;
  static constexpr int32_t kDeltaOverK = 23627;
  static constexpr int32_t kInvK = 26637;
  static constexpr int32_t kHalfK = 20155;
  // The magnitudes of the Q16 beta and delta/K, halved and rounded down.
  static constexpr int32_t kInvBeta = 1736;
  static constexpr int32_t kInvDeltaOverK = 11813;
  static constexpr int32_t kInvHalfAlpha = 25987;

  static constexpr int32_t add(int32_t a, int32_t b) { return sat16(a + b); }
  static constexpr int32_t twice(int32_t v) { return sat16(2 * v); }
  // The two subtractions of the inverse: saturating in scalar code, wrapping
  // modulo 2^16 in vector code (each function says which samples take which).
  static constexpr int32_t subSaturating(int32_t a, int32_t b) { return sat16(a - b); }
  static constexpr int32_t subWrapping(int32_t a, int32_t b) { return wrap16(a - b); }

  // Forward.
  // d1 = sat16(x + m15(sat16(2 sat16(a + b)), -25987))
  static constexpr int16_t alpha(int32_t x, int32_t a, int32_t b) {
    return static_cast<int16_t>(add(x, m15(twice(add(a, b)), kHalfAlpha)));
  }
  // s1 = sat16(x + m15(sat16(a + b), -1736))
  static constexpr int16_t beta(int32_t x, int32_t a, int32_t b) { return static_cast<int16_t>(add(x, m15(add(a, b), kBeta))); }
  // d2 = sat16(d1 + m15(sat16(a + b), 28931))
  static constexpr int16_t gamma(int32_t x, int32_t a, int32_t b) { return static_cast<int16_t>(add(x, m15(add(a, b), kGamma))); }
  // low = sat16((m15(sat16(d2_a + d2_b), 23627) >> 1) + m15(s1, 26637))
  static constexpr int16_t low(int32_t s1, int32_t a, int32_t b) {
    return static_cast<int16_t>(add(m15(add(a, b), kDeltaOverK) >> 1, m15(s1, kInvK)));
  }
  // high = m15(sat16(2 d2), 20155)
  static constexpr int16_t high(int32_t d2) { return static_cast<int16_t>(m15(twice(d2), kHalfK)); }

  // Inverse.  Sub is subSaturating or subWrapping.
  // s1 = m15(sat16(2 low), 20155) - m15(sat16(high_a + high_b), 11813)
  template <int32_t (*Sub)(int32_t, int32_t) = subSaturating>
  static constexpr int16_t s1(int32_t low, int32_t a, int32_t b) {
    return static_cast<int16_t>(Sub(m15(twice(low), kHalfK), m15(add(a, b), kInvDeltaOverK)));
  }
  // The same with the delta/K term formed as m15(sat16(high_a + high_b), 23627) >> 1.
  template <int32_t (*Sub)(int32_t, int32_t) = subSaturating>
  static constexpr int16_t s1HalvedProduct(int32_t low, int32_t a, int32_t b) {
    return static_cast<int16_t>(Sub(m15(twice(low), kHalfK), m15(add(a, b), kDeltaOverK) >> 1));
  }
  // d1 = m15(high, 26637) - m15(sat16(s1_a + s1_b), 28931)
  template <int32_t (*Sub)(int32_t, int32_t) = subSaturating>
  static constexpr int16_t d1(int32_t high, int32_t a, int32_t b) {
    return static_cast<int16_t>(Sub(m15(high, kInvK), m15(add(a, b), kGamma)));
  }
  // x_even = sat16(s1 + m15(sat16(d1_a + d1_b), 1736))
  static constexpr int16_t even(int32_t s1, int32_t a, int32_t b) { return static_cast<int16_t>(add(s1, m15(add(a, b), kInvBeta))); }
  // x_odd = sat16(d1 + m15(sat16(2 sat16(x_a + x_b)), 25987))
  static constexpr int16_t odd(int32_t d1, int32_t a, int32_t b) {
    return static_cast<int16_t>(add(d1, m15(twice(add(a, b)), kInvHalfAlpha)));
  }
};

// ---------------------------------------------------------------------------
// Q14 form: the T.800 constants times 16384, rounded; every step result
// reduced modulo 2^16 (no saturation).  Pair sums and products are 32-bit and
// cannot overflow with these constants.
struct Q14Form {
  static constexpr int32_t kAlpha = -25987;
  static constexpr int32_t kBeta = -868;
  static constexpr int32_t kGamma = 14466;
  static constexpr int32_t kDelta = 7266;
  static constexpr int32_t kK = 20155;
  static constexpr int32_t kInvK = 13318;

  static constexpr int16_t step(int32_t x, int32_t c, int32_t a, int32_t b) { return wrap16(x + r14(c * (a + b))); }
  static constexpr int16_t unstep(int32_t x, int32_t c, int32_t a, int32_t b) { return wrap16(x - r14(c * (a + b))); }
  static constexpr int16_t scale(int32_t c, int32_t v) { return wrap16(r14(c * v)); }

  // Forward: d1, s1, d2, s2 by step; low = r14((1/K) s2), high = r14(K d2).
  static constexpr int16_t alpha(int32_t x, int32_t a, int32_t b) { return step(x, kAlpha, a, b); }
  static constexpr int16_t beta(int32_t x, int32_t a, int32_t b) { return step(x, kBeta, a, b); }
  static constexpr int16_t gamma(int32_t x, int32_t a, int32_t b) { return step(x, kGamma, a, b); }
  static constexpr int16_t delta(int32_t x, int32_t a, int32_t b) { return step(x, kDelta, a, b); }
  static constexpr int16_t low(int32_t s2) { return scale(kInvK, s2); }
  static constexpr int16_t high(int32_t d2) { return scale(kK, d2); }

  // Inverse, the bands scaled first: low' = r14(K low), high' = r14((1/K) high);
  // s1 = low' - r14(delta (..)), d1 = high' - r14(gamma (..)),
  // x_even = s1 - r14(beta (..)), x_odd = d1 - r14(alpha (..)).
  static constexpr int16_t scaleLow(int32_t low) { return scale(kK, low); }
  static constexpr int16_t scaleHigh(int32_t high) { return scale(kInvK, high); }
  static constexpr int16_t s1(int32_t low, int32_t a, int32_t b) { return unstep(low, kDelta, a, b); }
  static constexpr int16_t d1(int32_t high, int32_t a, int32_t b) { return unstep(high, kGamma, a, b); }
  static constexpr int16_t even(int32_t s1, int32_t a, int32_t b) { return unstep(s1, kBeta, a, b); }
  static constexpr int16_t odd(int32_t d1, int32_t a, int32_t b) { return unstep(d1, kAlpha, a, b); }
};

// ---------------------------------------------------------------------------
// Clamped float form (32s samples of the in-place tile transform): each
// one-dimensional pass converts its integers to the nearest single-precision
// values, lifts in the float form and converts each output back.  Where a pass
// adds two integer inputs before converting them, the sum wraps in 32 bits.
struct ClampedFloatForm {
  static constexpr float kTwoTo31 = 2147483648.0f;
  static float toFloat(int32_t v) { return static_cast<float>(v); }
  // The integer sum of two inputs, converted once.
  static float pairToFloat(int32_t a, int32_t b) { return static_cast<float>(addWrapI32(a, b)); }
  // 2^31 or more gives 2147483647, below -2^31 gives -2147483648, any other
  // value is truncated toward zero.
  static int32_t toInt(float v) {
    if (v >= kTwoTo31) return INT32_MAX;
    if (v < -kTwoTo31) return INT32_MIN;
    return static_cast<int32_t>(v);
  }
};

}  // namespace zyr::j2k
