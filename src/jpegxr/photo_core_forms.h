// The number forms of the photo core transform: how each element type adds,
// subtracts, negates and forms the shifted terms of the lifting steps.  Each
// type has a plain form on one value and a vector form on the lanes of a
// Highway vector; the lifting steps (photo_core_lifting.h) are the same for
// both.
//
//  16s: every assigned value is reduced to 16 bits, but the operand of each
//       shift is formed exactly (it can need 18 bits) and then shifted.  The
//       vector form stays in 16-bit lanes by rewriting each term so that no
//       intermediate leaves 16 bits (see Lanes16).
//  32s: everything wraps to 32 bits, the operands of the shifts included.
//  32f: single precision, shifts replaced by products, no rounding terms.
#pragma once

#include <cstdint>

#include "common/scalar.h"
#include "common/simd.h"

namespace zyr::pct {

// Float factors that replace the shifts.
inline constexpr float kHalf = 0.5f;
inline constexpr float kThreeEighths = 0.375f;
inline constexpr float kThreeQuarters = 0.75f;

// ---- Plain forms: the arithmetic as stated, on one value ----

struct Plain16 {
  using V = int16_t;
  static V add(V a, V b) { return addWrapI16(a, b); }
  static V sub(V a, V b) { return subWrapI16(a, b); }
  static V neg(V x) { return subWrapI16(0, x); }
  template <int R>
  static V halfDifference(V a, V b) { return wrapI16((int32_t{a} - b + R) >> 1); }
  static V half(V x) { return static_cast<V>(x >> 1); }
  static V halfUp(V x) { return wrapI16((int32_t{x} + 1) >> 1); }
  static V threeEighthsUp(V x) { return wrapI16((3 * int32_t{x} + 4) >> 3); }
  static V threeEighths(V x) { return wrapI16((3 * int32_t{x} + 3) >> 3); }
  static V threeQuarters(V x) { return wrapI16((3 * int32_t{x} + 3) >> 2); }
};

struct Plain32 {
  using V = int32_t;
  static uint32_t u(V x) { return static_cast<uint32_t>(x); }
  static V s(uint32_t x) { return static_cast<V>(x); }
  static V add(V a, V b) { return s(u(a) + u(b)); }
  static V sub(V a, V b) { return s(u(a) - u(b)); }
  static V neg(V x) { return s(0u - u(x)); }
  template <int R>
  static V halfDifference(V a, V b) { return s(u(a) - u(b) + R) >> 1; }
  static V half(V x) { return x >> 1; }
  static V halfUp(V x) { return s(u(x) + 1) >> 1; }
  static V threeEighthsUp(V x) { return s(3 * u(x) + 4) >> 3; }
  static V threeEighths(V x) { return s(3 * u(x) + 3) >> 3; }
  static V threeQuarters(V x) { return s(3 * u(x) + 3) >> 2; }
};

struct PlainFloat {
  using V = float;
  static V add(V a, V b) { return a + b; }
  static V sub(V a, V b) { return a - b; }
  static V neg(V x) { return 0.0f - x; }
  template <int R>
  static V halfDifference(V a, V b) { return (a - b) * kHalf; }
  static V half(V x) { return x * kHalf; }
  static V halfUp(V x) { return x * kHalf; }
  static V threeEighthsUp(V x) { return x * kThreeEighths; }
  static V threeEighths(V x) { return x * kThreeEighths; }
  static V threeQuarters(V x) { return x * kThreeQuarters; }
};

// ---- Vector forms: the same results lane by lane ----

// 16-bit lanes.  With exact integers a, b, x of 16 bits:
//  (a - b) >> 1 = floor((a + ~b + 1) / 2), the rounded average of a and ~b,
//    which the unsigned average gives on values biased by 0x8000;
//  (a - b + 1) >> 1 = -((b - a) >> 1);
//  (x + 1) >> 1 = x - (x >> 1);
//  (3x + 4) >> 3 = (12288 x + 2^14) >> 15, a rounded Q15 product;
//  (3x + 3) >> 2 = x - (x >> 2), and (3x + 3) >> 3 is that shifted once more.
// Every right side fits 16 bits, and results that do not (only 32768 from
// (a - b + 1) >> 1) are reduced to 16 bits by the step that takes them anyway.
template <class D>
struct Lanes16 {
  using V = hn::Vec<D>;
  static constexpr int16_t kThreeEighthsQ15 = 12288;
  static constexpr uint16_t kSignBit = 0x8000;

  static V add(V a, V b) { return hn::Add(a, b); }
  static V sub(V a, V b) { return hn::Sub(a, b); }
  static V neg(V x) { return hn::Sub(hn::Zero(D()), x); }
  template <int R>
  static V halfDifference(V a, V b) {
    if constexpr (R == 0) {
      const hn::RebindToUnsigned<D> du;
      const auto bias = hn::Set(du, kSignBit);
      const auto notB = hn::Set(du, static_cast<uint16_t>(kSignBit - 1));  // ~b, biased: b ^ 0x7FFF
      const auto mean = hn::AverageRound(hn::Xor(hn::BitCast(du, a), bias), hn::Xor(hn::BitCast(du, b), notB));
      return hn::BitCast(D(), hn::Xor(mean, bias));
    } else {
      return neg(halfDifference<0>(b, a));
    }
  }
  static V half(V x) { return hn::ShiftRight<1>(x); }
  static V halfUp(V x) { return hn::Sub(x, hn::ShiftRight<1>(x)); }
  static V threeEighthsUp(V x) { return hn::MulFixedPoint15(x, hn::Set(D(), kThreeEighthsQ15)); }
  static V threeQuarters(V x) { return hn::Sub(x, hn::ShiftRight<2>(x)); }
  static V threeEighths(V x) { return hn::ShiftRight<1>(threeQuarters(x)); }
};

// 32-bit lanes: Highway's integer lanes wrap, and 3x is x + x + x.
template <class D>
struct Lanes32 {
  using V = hn::Vec<D>;
  static V add(V a, V b) { return hn::Add(a, b); }
  static V sub(V a, V b) { return hn::Sub(a, b); }
  static V neg(V x) { return hn::Sub(hn::Zero(D()), x); }
  static V times3(V x) { return hn::Add(hn::Add(x, x), x); }
  template <int R>
  static V halfDifference(V a, V b) {
    if constexpr (R == 0)
      return hn::ShiftRight<1>(hn::Sub(a, b));
    else
      return hn::ShiftRight<1>(hn::Add(hn::Sub(a, b), hn::Set(D(), R)));
  }
  static V half(V x) { return hn::ShiftRight<1>(x); }
  static V halfUp(V x) { return hn::ShiftRight<1>(hn::Add(x, hn::Set(D(), 1))); }
  static V threeEighthsUp(V x) { return hn::ShiftRight<3>(hn::Add(times3(x), hn::Set(D(), 4))); }
  static V threeEighths(V x) { return hn::ShiftRight<3>(hn::Add(times3(x), hn::Set(D(), 3))); }
  static V threeQuarters(V x) { return hn::ShiftRight<2>(hn::Add(times3(x), hn::Set(D(), 3))); }
};

template <class D>
struct LanesFloat {
  using V = hn::Vec<D>;
  static V add(V a, V b) { return hn::Add(a, b); }
  static V sub(V a, V b) { return hn::Sub(a, b); }
  static V neg(V x) { return hn::Sub(hn::Zero(D()), x); }
  template <int R>
  static V halfDifference(V a, V b) { return hn::Mul(hn::Sub(a, b), hn::Set(D(), kHalf)); }
  static V half(V x) { return hn::Mul(x, hn::Set(D(), kHalf)); }
  static V halfUp(V x) { return half(x); }
  static V threeEighthsUp(V x) { return hn::Mul(x, hn::Set(D(), kThreeEighths)); }
  static V threeEighths(V x) { return threeEighthsUp(x); }
  static V threeQuarters(V x) { return hn::Mul(x, hn::Set(D(), kThreeQuarters)); }
};

// The forms of each element type.
template <class T>
struct FormsOf;
template <>
struct FormsOf<int16_t> {
  using Plain = Plain16;
  template <class D>
  using Lanes = Lanes16<D>;
};
template <>
struct FormsOf<int32_t> {
  using Plain = Plain32;
  template <class D>
  using Lanes = Lanes32<D>;
};
template <>
struct FormsOf<float> {
  using Plain = PlainFloat;
  template <class D>
  using Lanes = LanesFloat<D>;
};

}  // namespace zyr::pct
