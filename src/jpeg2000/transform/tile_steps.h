// The lifting programs of the in-place tile transforms: for each filter, sample
// type and direction, the sequence of steps that one line goes through.
//
// A step updates every sample of one band (kTarget) from the sample itself
// and, when kReadsNeighbours, its two neighbours in the other band (a on the
// left, b on the right).  Each step has a plain form, one(), and a vector
// form, many(), over full vectors of samples; the two give the same bits for
// every input.  Values between steps keep the sample's width: the clamped
// float steps keep the float bits of their results in the 32-bit samples and
// convert back to integers in their last step.
#pragma once

#include <bit>
#include <cstdint>

#include "common/simd.h"
#include "jpeg2000/transform/number_forms.h"

namespace zyr::j2k::tile {

enum class Band { kLow, kHigh };

template <class... Steps>
struct Program {
  static constexpr int kSteps = sizeof...(Steps);
  // True for the 32-bit 9/7 inverse, whose first gamma step at the left end
  // of each line sums in another order (see ClampedFloatLeftEnd).
  static constexpr bool kLeftEndSum = false;
};

template <class F, class... Steps>
HWY_INLINE void forEachStep(Program<Steps...>, F&& f) {
  int index = 0;
  (f(Steps{}, index++), ...);
}

// ---------------------------------------------------------------------------
// 5/3: the four integer steps, at either sample width (B53Int32, B53Int16).
// 32-bit lanes wrap like the plain form.  16-bit lanes would wrap the sums,
// which the plain form forms in 32 bits; instead
// floor((a + b) / 2) = (a & b) + ((a ^ b) >> 1) without overflow, and
// floor((a + b + 2) / 4) = floor((h + 1) / 2) = (h >> 1) + (h & 1) with h that
// half sum, so the vector steps stay exact over the whole 16-bit range.

template <class D>
HWY_INLINE hn::Vec<D> floorHalfSum(D, hn::Vec<D> a, hn::Vec<D> b) {
  if constexpr (sizeof(hn::TFromD<D>) == 4)
    return hn::ShiftRight<kB53PredictShift>(hn::Add(a, b));
  else
    return hn::Add(hn::And(a, b), hn::ShiftRight<1>(hn::Xor(a, b)));
}
template <class D>
HWY_INLINE hn::Vec<D> floorQuarterSumRounded(D d, hn::Vec<D> a, hn::Vec<D> b) {
  if constexpr (sizeof(hn::TFromD<D>) == 4) {
    return hn::ShiftRight<kB53UpdateShift>(hn::Add(hn::Add(a, b), hn::Set(d, kB53UpdateRounding)));
  } else {
    const auto h = floorHalfSum(d, a, b);
    return hn::Add(hn::ShiftRight<1>(h), hn::And(h, hn::Set(d, 1)));
  }
}

enum class B53Op { kPredict, kUpdate, kUnupdate, kUnpredict };

template <class Form, B53Op kOp>
struct B53Step {
  using T = typename Form::Sample;
  static constexpr bool kHalfSum = kOp == B53Op::kPredict || kOp == B53Op::kUnpredict;  // else the quarter sum
  static constexpr bool kSubtract = kOp == B53Op::kPredict || kOp == B53Op::kUnupdate;
  static constexpr Band kTarget = kHalfSum ? Band::kHigh : Band::kLow;
  static constexpr bool kReadsNeighbours = true;
  static T one(T x, T a, T b) {
    if constexpr (kOp == B53Op::kPredict) return Form::predict(x, a, b);
    if constexpr (kOp == B53Op::kUpdate) return Form::update(x, a, b);
    if constexpr (kOp == B53Op::kUnupdate) return Form::unupdate(x, a, b);
    if constexpr (kOp == B53Op::kUnpredict) return Form::unpredict(x, a, b);
  }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    const auto term = kHalfSum ? floorHalfSum(d, a, b) : floorQuarterSumRounded(d, a, b);
    return kSubtract ? hn::Sub(x, term) : hn::Add(x, term);
  }
};

using ForwardB53x32 = Program<B53Step<B53Int32, B53Op::kPredict>, B53Step<B53Int32, B53Op::kUpdate>>;
using InverseB53x32 = Program<B53Step<B53Int32, B53Op::kUnupdate>, B53Step<B53Int32, B53Op::kUnpredict>>;
using ForwardB53x16 = Program<B53Step<B53Int16, B53Op::kPredict>, B53Step<B53Int16, B53Op::kUpdate>>;
using InverseB53x16 = Program<B53Step<B53Int16, B53Op::kUnupdate>, B53Step<B53Int16, B53Op::kUnpredict>>;

// ---------------------------------------------------------------------------
// 9/7 in the Q14 form, 16-bit samples.  The 32-bit products c a + c b come
// from one multiply-add of the interleaved pairs (a, b) (pmaddwd; c is never
// -32768, so it is exact); r14 and the reduction to 16 bits follow in 32-bit
// lanes, and an in-block pack restores the order that the in-block zips made.

// Bits 14..29 of each 32-bit lane v, as 16-bit lanes in order: r14's result
// reduced modulo 2^16 once v holds the rounding.  Shifting left by 2 (which
// may wrap) puts them in the upper half, which the arithmetic shift
// sign-extends, so the saturating in-block pack only truncates.
template <class D>
HWY_INLINE hn::Vec<D> r14Wrapped(D, hn::Vec<hn::RepartitionToWide<D>> lower, hn::Vec<hn::RepartitionToWide<D>> upper) {
  lower = hn::ShiftRight<16>(hn::ShiftLeft<2>(lower));
  upper = hn::ShiftRight<16>(hn::ShiftLeft<2>(upper));
  return simd::packI16InBlocks(lower, upper);
}

// wrap16(r14(c0 a + c1 b)) per lane, the pair of constants given as one
// 32-bit pattern (c0 in the low half).
template <class D>
HWY_INLINE hn::Vec<D> q14PairProducts(D d, int32_t constants, hn::Vec<D> a, hn::Vec<D> b) {
  const hn::RepartitionToWide<D> dw;
  const auto c = hn::BitCast(d, hn::Set(dw, constants));
  const auto rounding = hn::Set(dw, 8192);
  const auto lower = simd::mulAddPairs(hn::BitCast(d, hn::ZipLower(dw, a, b)), c);
  const auto upper = simd::mulAddPairs(hn::BitCast(d, hn::ZipUpper(dw, a, b)), c);
  return r14Wrapped(d, hn::Add(lower, rounding), hn::Add(upper, rounding));
}
constexpr int32_t q14Pair(int32_t c0, int32_t c1) {
  return static_cast<int32_t>((static_cast<uint32_t>(c1) << 16) | (static_cast<uint32_t>(c0) & 0xFFFF));
}
// wrap16(r14(c (a + b)))
template <class D>
HWY_INLINE hn::Vec<D> q14Term(D d, int32_t c, hn::Vec<D> a, hn::Vec<D> b) {
  return q14PairProducts(d, q14Pair(c, c), a, b);
}
// wrap16(r14(c v)): the pair (v, 1) times (c, 8192) folds the rounding in.
template <class D>
HWY_INLINE hn::Vec<D> q14Scale(D d, int32_t c, hn::Vec<D> v) {
  const hn::RepartitionToWide<D> dw;
  const auto cr = hn::BitCast(d, hn::Set(dw, q14Pair(c, 8192)));
  const auto one = hn::Set(d, 1);
  const auto lower = simd::mulAddPairs(hn::BitCast(d, hn::ZipLower(dw, v, one)), cr);
  const auto upper = simd::mulAddPairs(hn::BitCast(d, hn::ZipUpper(dw, v, one)), cr);
  return r14Wrapped(d, lower, upper);
}

template <Band kBand, int32_t kC>
struct Q14Lift {  // x + r14(c (a + b))
  static constexpr Band kTarget = kBand;
  static constexpr bool kReadsNeighbours = true;
  static int16_t one(int16_t x, int16_t a, int16_t b) { return Q14Form::step(x, kC, a, b); }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    return hn::Add(x, q14Term(d, kC, a, b));
  }
};
template <Band kBand, int32_t kC>
struct Q14Unlift {  // x - r14(c (a + b))
  static constexpr Band kTarget = kBand;
  static constexpr bool kReadsNeighbours = true;
  static int16_t one(int16_t x, int16_t a, int16_t b) { return Q14Form::unstep(x, kC, a, b); }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    return hn::Sub(x, q14Term(d, kC, a, b));
  }
};
template <Band kBand, int32_t kC>
struct Q14ScaleStep {  // r14(c x)
  static constexpr Band kTarget = kBand;
  static constexpr bool kReadsNeighbours = false;
  static int16_t one(int16_t x, int16_t, int16_t) { return Q14Form::scale(kC, x); }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D>, hn::Vec<D>) {
    return q14Scale(d, kC, x);
  }
};
// s2 = x + r14(delta (a + b)), low = r14((1/K) s2): s2 is used by nothing else.
struct Q14DeltaLow {
  static constexpr Band kTarget = Band::kLow;
  static constexpr bool kReadsNeighbours = true;
  static int16_t one(int16_t x, int16_t a, int16_t b) { return Q14Form::low(Q14Form::delta(x, a, b)); }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    return q14Scale(d, Q14Form::kInvK, hn::Add(x, q14Term(d, Q14Form::kDelta, a, b)));
  }
};
// low' = r14(K low), s1 = low' - r14(delta (high'_a + high'_b)).
struct Q14ScaledS1 {
  static constexpr Band kTarget = Band::kLow;
  static constexpr bool kReadsNeighbours = true;
  static int16_t one(int16_t x, int16_t a, int16_t b) { return Q14Form::s1(Q14Form::scaleLow(x), a, b); }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    return hn::Sub(q14Scale(d, Q14Form::kK, x), q14Term(d, Q14Form::kDelta, a, b));
  }
};

using ForwardD97x16 =
    Program<Q14Lift<Band::kHigh, Q14Form::kAlpha>, Q14Lift<Band::kLow, Q14Form::kBeta>,
            Q14Lift<Band::kHigh, Q14Form::kGamma>, Q14DeltaLow, Q14ScaleStep<Band::kHigh, Q14Form::kK>>;
using InverseD97x16 =
    Program<Q14ScaleStep<Band::kHigh, Q14Form::kInvK>, Q14ScaledS1, Q14Unlift<Band::kHigh, Q14Form::kGamma>,
            Q14Unlift<Band::kLow, Q14Form::kBeta>, Q14Unlift<Band::kHigh, Q14Form::kAlpha>>;

// ---------------------------------------------------------------------------
// 9/7 in the clamped float form, 32-bit samples.

inline float bitsToFloat(int32_t v) { return std::bit_cast<float>(v); }
inline int32_t floatToBits(float f) { return std::bit_cast<int32_t>(f); }

template <class D>
HWY_INLINE hn::Vec<hn::RebindToFloat<D>> asFloats(hn::Vec<D> v) {
  return hn::BitCast(hn::RebindToFloat<D>(), v);
}
template <class D>
HWY_INLINE hn::Vec<hn::RebindToFloat<D>> toFloats(D, hn::Vec<D> v) {
  return hn::ConvertTo(hn::RebindToFloat<D>(), v);
}
// 2^31 or more to 2147483647, below -2^31 to -2147483648 (the truncating
// conversion's own result for those), others truncated toward zero.
template <class D>
HWY_INLINE hn::Vec<D> toIntegers(D d, hn::Vec<hn::RebindToFloat<D>> v) {
  const hn::RebindToFloat<D> df;
  const auto tooLarge = hn::Ge(v, hn::Set(df, ClampedFloatForm::kTwoTo31));
  return hn::IfThenElse(hn::RebindMask(d, tooLarge), hn::Set(d, INT32_MAX), hn::ConvertTo(d, v));
}
template <class D, class VF>
HWY_INLINE hn::Vec<D> asBits(D d, VF v) {
  return hn::BitCast(d, v);
}
template <class DF>
HWY_INLINE hn::Vec<DF> floatPair(DF, hn::Vec<DF> c, hn::Vec<DF> a, hn::Vec<DF> b) {
  return hn::Mul(c, hn::Add(a, b));
}

using F = FloatForm;

// d1 = x + alpha (a + b), the integer neighbours summed with wrap first.
struct ClampedAlpha {
  static constexpr Band kTarget = Band::kHigh;
  static constexpr bool kReadsNeighbours = true;
  static int32_t one(int32_t x, int32_t a, int32_t b) {
    return floatToBits(ClampedFloatForm::toFloat(x) + F::kAlpha * ClampedFloatForm::pairToFloat(a, b));
  }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    const hn::RebindToFloat<D> df;
    return asBits(d, hn::Add(toFloats(d, x), hn::Mul(hn::Set(df, F::kAlpha), toFloats(d, hn::Add(a, b)))));
  }
};
// s1 = x + beta (a + b), x still an integer.
struct ClampedBeta {
  static constexpr Band kTarget = Band::kLow;
  static constexpr bool kReadsNeighbours = true;
  static int32_t one(int32_t x, int32_t a, int32_t b) {
    return floatToBits(F::beta(ClampedFloatForm::toFloat(x), bitsToFloat(a), bitsToFloat(b)));
  }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    const hn::RebindToFloat<D> df;
    return asBits(d, hn::Add(toFloats(d, x), floatPair(df, hn::Set(df, F::kBeta), asFloats<D>(a), asFloats<D>(b))));
  }
};
// d2 = d1 + gamma (a + b).
struct ClampedGamma {
  static constexpr Band kTarget = Band::kHigh;
  static constexpr bool kReadsNeighbours = true;
  static int32_t one(int32_t x, int32_t a, int32_t b) {
    return floatToBits(F::gamma(bitsToFloat(x), bitsToFloat(a), bitsToFloat(b)));
  }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    const hn::RebindToFloat<D> df;
    return asBits(d, hn::Add(asFloats<D>(x), floatPair(df, hn::Set(df, F::kGamma), asFloats<D>(a), asFloats<D>(b))));
  }
};
// low = (s1 + delta (a + b)) (1/K), to an integer.
struct ClampedLow {
  static constexpr Band kTarget = Band::kLow;
  static constexpr bool kReadsNeighbours = true;
  static int32_t one(int32_t x, int32_t a, int32_t b) {
    return ClampedFloatForm::toInt(F::lowScaleAfter(bitsToFloat(x), bitsToFloat(a), bitsToFloat(b)));
  }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    const hn::RebindToFloat<D> df;
    const auto s2 = hn::Add(asFloats<D>(x), floatPair(df, hn::Set(df, F::kDelta), asFloats<D>(a), asFloats<D>(b)));
    return toIntegers(d, hn::Mul(s2, hn::Set(df, F::kInvK)));
  }
};
// high = K d2, to an integer.
struct ClampedHigh {
  static constexpr Band kTarget = Band::kHigh;
  static constexpr bool kReadsNeighbours = false;
  static int32_t one(int32_t x, int32_t, int32_t) { return ClampedFloatForm::toInt(F::high(bitsToFloat(x))); }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D>, hn::Vec<D>) {
    const hn::RebindToFloat<D> df;
    return toIntegers(d, hn::Mul(hn::Set(df, F::kK), asFloats<D>(x)));
  }
};

// Inverse: high' = high (1/K) first.
struct ClampedScaleHigh {
  static constexpr Band kTarget = Band::kHigh;
  static constexpr bool kReadsNeighbours = false;
  static int32_t one(int32_t x, int32_t, int32_t) { return floatToBits(ClampedFloatForm::toFloat(x) * F::kInvK); }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D>, hn::Vec<D>) {
    const hn::RebindToFloat<D> df;
    return asBits(d, hn::Mul(toFloats(d, x), hn::Set(df, F::kInvK)));
  }
};
// s1 = K low - delta (high'_a + high'_b), low still an integer.
struct ClampedS1 {
  static constexpr Band kTarget = Band::kLow;
  static constexpr bool kReadsNeighbours = true;
  static float value(int32_t low, float a, float b) { return F::kK * ClampedFloatForm::toFloat(low) - F::kDelta * (a + b); }
  static int32_t one(int32_t x, int32_t a, int32_t b) { return floatToBits(value(x, bitsToFloat(a), bitsToFloat(b))); }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    const hn::RebindToFloat<D> df;
    return asBits(d, hn::Sub(hn::Mul(hn::Set(df, F::kK), toFloats(d, x)),
                             floatPair(df, hn::Set(df, F::kDelta), asFloats<D>(a), asFloats<D>(b))));
  }
};
// x - c (a + b) in floats: d1 (gamma) and x_even (beta).
template <Band kBand, float kC>
struct ClampedUnlift {
  static constexpr Band kTarget = kBand;
  static constexpr bool kReadsNeighbours = true;
  static int32_t one(int32_t x, int32_t a, int32_t b) {
    return floatToBits(F::unstep(bitsToFloat(x), kC, bitsToFloat(a), bitsToFloat(b)));
  }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    const hn::RebindToFloat<D> df;
    return asBits(d, hn::Sub(asFloats<D>(x), floatPair(df, hn::Set(df, kC), asFloats<D>(a), asFloats<D>(b))));
  }
};
// x_odd = d1 - alpha (x_a + x_b), to an integer.
struct ClampedOdd {
  static constexpr Band kTarget = Band::kHigh;
  static constexpr bool kReadsNeighbours = true;
  static int32_t one(int32_t x, int32_t a, int32_t b) {
    return ClampedFloatForm::toInt(F::odd(bitsToFloat(x), bitsToFloat(a), bitsToFloat(b)));
  }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D> a, hn::Vec<D> b) {
    const hn::RebindToFloat<D> df;
    return toIntegers(d, hn::Sub(asFloats<D>(x), floatPair(df, hn::Set(df, F::kAlpha), asFloats<D>(a), asFloats<D>(b))));
  }
};
// x_even to an integer, once the odd samples beside it are done.
struct ClampedEvenToInteger {
  static constexpr Band kTarget = Band::kLow;
  static constexpr bool kReadsNeighbours = false;
  static int32_t one(int32_t x, int32_t, int32_t) { return ClampedFloatForm::toInt(bitsToFloat(x)); }
  template <class D>
  static HWY_INLINE hn::Vec<D> many(D d, hn::Vec<D> x, hn::Vec<D>, hn::Vec<D>) {
    return toIntegers(d, asFloats<D>(x));
  }
};

using ForwardD97x32 = Program<ClampedAlpha, ClampedBeta, ClampedGamma, ClampedLow, ClampedHigh>;
struct InverseD97x32
    : Program<ClampedScaleHigh, ClampedS1, ClampedUnlift<Band::kHigh, F::kGamma>,
              ClampedUnlift<Band::kLow, F::kBeta>, ClampedOdd, ClampedEvenToInteger> {
  static constexpr bool kLeftEndSum = true;
  // The steps that the left end changes: s1 and d1 (the line form), x_even
  // and x_odd (the engines, which form d1 at e - 1 beforehand).
  static constexpr int kS1Step = 1;
  static constexpr int kGammaStep = 2;
  static constexpr int kEvenStep = 3;
  static constexpr int kOddStep = 4;
};

// The left end of every inverse 32-bit 9/7 line.  Let e be the first low
// position from which outputs are computed (e = 0 at phase 0, e = -1 at
// phase 1).  The first gamma step, d1 at e - 1, takes the pair sum of s1 at
// e - 2 and e formed as (K low(e - 2) + s1(e)) - delta (high'(e - 3) +
// high'(e - 1)), in that order; s1 at e - 2 is never formed alone.  Given the
// input integers at those positions (after symmetric extension), returns the
// float bits of d1 at e - 1.
inline int32_t clampedLeftEndD1(int32_t lowEm2, int32_t lowE, int32_t highEm3, int32_t highEm1, int32_t highEp1) {
  const auto scaled = [](int32_t high) { return bitsToFloat(ClampedScaleHigh::one(high, 0, 0)); };
  const float s1e = ClampedS1::value(lowE, scaled(highEm1), scaled(highEp1));
  const float sum = (F::kK * ClampedFloatForm::toFloat(lowEm2) + s1e) - F::kDelta * (scaled(highEm3) + scaled(highEm1));
  return floatToBits(scaled(highEm1) - F::kGamma * sum);
}

}  // namespace zyr::j2k::tile
