// The float reversed division and the scaled divisions against exact
// arithmetic, with their worked values.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "common/reversed_division.h"
#include "common/scaled_division.h"
#include "support/guarded_buffer.h"
#include "support/random.h"

namespace {

using zyr::Int16Complex;
using zyr::test::Flush;
using zyr::test::GuardedBuffer;

// An array of T `offset` bytes past a 16-byte boundary in a guarded buffer.
template <class T>
struct Array {
  GuardedBuffer buf;
  // May be misaligned for T, as offsets such as 1 and 6 are used, so set and get go through memcpy
  // and the tests only pass p on, never dereference it.
  T* p;
  Array(std::size_t n, int offset) : buf(n * sizeof(T) + offset, Flush::kStart) {
    p = reinterpret_cast<T*>(buf.data() + offset);
  }
  // Copies v.size() elements with no check against n. A shorter vector leaves the later elements
  // as they were, as when WorkedValues sets one element of three.
  void set(const std::vector<T>& v) { std::memcpy(p, v.data(), v.size() * sizeof(T)); }
  T get(std::size_t i) const {
    T v;
    std::memcpy(&v, reinterpret_cast<const uint8_t*>(p) + i * sizeof(T), sizeof(T));
    return v;
  }
};

// The nearest integer to the exact value t, saturated to [lo, hi]; false when
// t lies so near a half that an estimate may round it either way.
bool plainRound(long double t, long double lo, long double hi, int64_t& out) {
  // The comma expression stores the bound and then returns true. Saturation is settled first, so a
  // value beyond a bound counts as decided even when its fraction is near a half.
  if (t <= lo) return out = static_cast<int64_t>(lo), true;
  if (t >= hi) return out = static_cast<int64_t>(hi), true;
  const long double f = t - std::floor(t);
  // Leaves out unset, so a caller may read it only after true. With t = 2.4995 the distance to the
  // half is 0.0005 and the element is skipped; 2.498 is kept and gives 2.
  if (std::fabs(f - 0.5L) < 1e-3L) return false;
  // The floor serves negative values too: -2.7 becomes floor(-2.2) = -3, where a cast alone would
  // cut -2.2 to -2. Ties never get here.
  out = static_cast<int64_t>(std::floor(t + 0.5L));
  return true;
}

// The first argument holds the divisors and the pointed-to constant is the numerator; a nonzero
// return reports a zero among the divisors.
TEST(DivCRev32f, ZeroDivisorGroupDividesExactly) {
  Array<float> src(4, 0), dst(4, 0);
  src.set({0.0f, -0.0f, 2.0f, 4.0f});
  const float one = 1.0f;
  EXPECT_NE(zyr::ownzyrsDivCRev_32f(src.p, &one, dst.p, 4), 0);
  EXPECT_EQ(dst.get(0), INFINITY);
  // Plain IEEE division 1 / -0.0 would be minus infinity; here the sign of the zero is ignored and
  // the constant's sign decides.
  EXPECT_EQ(dst.get(1), INFINITY);
  EXPECT_EQ(dst.get(2), 0.5f);
  EXPECT_EQ(dst.get(3), 0.25f);

  // Negative and zero constants, a NaN divisor beside a zero; the other lanes
  // of the group are the correctly rounded quotients.
  src.set({3.0f, 0.0f, NAN, 7.0f});
  const float minusTwo = -2.0f, zero = 0.0f;
  EXPECT_NE(zyr::ownzyrsDivCRev_32f(src.p, &minusTwo, dst.p, 4), 0);
  EXPECT_EQ(dst.get(0), -2.0f / 3.0f);
  EXPECT_EQ(dst.get(1), -INFINITY);
  // Compared by bits, since a NaN equals nothing, itself included; this also pins the sign and
  // payload of the result.
  EXPECT_EQ(std::bit_cast<uint32_t>(dst.get(2)), 0x7FC00000u);
  EXPECT_EQ(dst.get(3), -2.0f / 7.0f);
  EXPECT_NE(zyr::ownzyrsDivCRev_32f(src.p, &zero, dst.p, 4), 0);
  EXPECT_EQ(std::bit_cast<uint32_t>(dst.get(1)), 0x7FC00000u);
}

// Without zero divisors every element is the quotient within the estimate's
// refined error, at every alignment and length.
TEST(DivCRev32f, QuotientsWithoutZeroDivisors) {
  zyr::test::Rng rng(41);
  for (int offset : {0, 4, 8, 12, 1, 2}) {
    for (int len : {1, 2, 3, 5, 8, 13, 31}) {
      // Gives source and destination different alignments for most offsets, for example 4 and 12
      // or 1 and 3; 0 and 8 map to themselves.
      Array<float> src(len, offset), dst(len, (offset * 3) % 16);
      std::vector<float> x(len);
      for (auto& e : x) e = static_cast<float>(rng.real(0.01, 1000.0) * (rng.uniform(0, 1) ? 1 : -1));
      src.set(x);
      const float v = 3.75f;
      EXPECT_EQ(zyr::ownzyrsDivCRev_32f(src.p, &v, dst.p, len), 0);
      for (int i = 0; i < len; ++i) EXPECT_NEAR(dst.get(i), v / x[i], std::fabs(v / x[i]) * 1e-6) << i;
    }
  }
}

// The group of four holding a zero starts at the first element on a 16-byte
// boundary, so its other lanes divide exactly; on a destination 4 bytes past
// the boundary the zero is a group of one.
TEST(DivCRev32f, GroupsFollowTheDestination) {
  const std::vector<float> x = {0.0f, 3.0f, 7.0f, 11.0f, 13.0f};
  const float v = 1.0f;
  Array<float> src(5, 0), dst(5, 0);
  src.set(x);
  EXPECT_NE(zyr::ownzyrsDivCRev_32f(src.p, &v, dst.p, 5), 0);
  for (int i = 1; i < 4; ++i) EXPECT_EQ(dst.get(i), v / x[i]) << i;
  Array<float> src4(5, 4), dst4(5, 4);
  src4.set(x);
  EXPECT_NE(zyr::ownzyrsDivCRev_32f(src4.p, &v, dst4.p, 5), 0);
  EXPECT_EQ(dst4.get(0), INFINITY);
}

// Divisors come first, then numerators. A zero divisor saturates by the sign of the numerator, and
// 0 / 0 gives 0.
TEST(DivScaled16s, WorkedValues) {
  Array<int16_t> d(3, 0), n(3, 0), out(3, 0);
  d.set({0, 0, 0});
  n.set({-7, 9, 0});
  EXPECT_NE(zyr::ownzyrsDivScaled_16s(d.p, n.p, out.p, 3, 0), 0);
  EXPECT_EQ(out.get(0), -32768);
  EXPECT_EQ(out.get(1), 32767);
  EXPECT_EQ(out.get(2), 0);
  d.set({3});
  n.set({1});
  // A scale sf multiplies the quotient by 2^-sf, so -1 doubles 1/3 to 2/3 before the rounding,
  // which gives 1; rounding first would give 0.
  EXPECT_EQ(zyr::ownzyrsDivScaled_16s(d.p, n.p, out.p, 1, -1), 0);
  EXPECT_EQ(out.get(0), 1);  // 2/3
}

TEST(DivScaled16s, PlainFormulaAcrossScales) {
  zyr::test::Rng rng(42);
  for (int sf : {-20, -8, -6, -5, -3, -1, 0, 1, 4, 15, 20}) {
    const int len = 57;
    Array<int16_t> d(len, 1), n(len, 6), out(len, 3);
    std::vector<int16_t> dv(len), nv(len);
    for (int i = 0; i < len; ++i) {
      do dv[i] = static_cast<int16_t>(rng.uniform(-32768, 32767)); while (dv[i] == 0);
      nv[i] = static_cast<int16_t>(rng.uniform(-32768, 32767));
      // Two values drawn from the full range mostly have a quotient near zero; a small divisor in
      // every third element brings in large ones, such as 30000 / 7 = 4285.7.
      if (i % 3 == 0) dv[i] = static_cast<int16_t>(rng.uniform(1, 9));
    }
    d.set(dv);
    n.set(nv);
    EXPECT_EQ(zyr::ownzyrsDivScaled_16s(d.p, n.p, out.p, len, sf), 0);
    for (int i = 0; i < len; ++i) {
      int64_t want;
      if (plainRound(std::ldexp(static_cast<long double>(nv[i]) / dv[i], -sf), -32768, 32767, want))
        ASSERT_EQ(out.get(i), want) << nv[i] << " / " << dv[i] << " sf " << sf;
    }
  }
}

long double complexPart(int64_t num, int64_t den, int sf) {
  return std::ldexp(static_cast<long double>(num) / static_cast<long double>(den), -sf);
}

TEST(DivScaled16sc, PlainFormulaAndExtremes) {
  zyr::test::Rng rng(43);
  for (int sf : {-20, -3, 0, 2, 16}) {
    const int len = 41;
    Array<Int16Complex> d(len, 2), n(len, 1), out(len, 3);
    std::vector<Int16Complex> dv(len), nv(len);
    for (int i = 0; i < len; ++i) {
      dv[i] = {static_cast<int16_t>(rng.uniform(-300, 300)), static_cast<int16_t>(rng.uniform(-300, 300))};
      if (dv[i].re == 0 && dv[i].im == 0) dv[i].re = 1;
      nv[i] = {static_cast<int16_t>(rng.uniform(-32768, 32767)), static_cast<int16_t>(rng.uniform(-32768, 32767))};
    }
    d.set(dv);
    n.set(nv);
    EXPECT_EQ(zyr::ownzyrsDivScaled_16sc(d.p, n.p, out.p, len, sf), 0);
    for (int i = 0; i < len; ++i) {
      // Multiplying (a + bi) / (c + ei) through by c - ei leaves the real denominator c*c + e*e.
      // For (1 + 2i) / (1 + i) the parts are 3 / 2 and 1 / 2.
      const int64_t a = nv[i].re, b = nv[i].im, c = dv[i].re, e = dv[i].im, den = c * c + e * e;
      int64_t re, im;
      if (plainRound(complexPart(a * c + b * e, den, sf), -32768, 32767, re)) ASSERT_EQ(out.get(i).re, re) << i;
      if (plainRound(complexPart(b * c - a * e, den, sf), -32768, 32767, im)) ASSERT_EQ(out.get(i).im, im) << i;
    }
  }
  // 0 / 0 gives 0 and warns; -32768 parts neither overflow nor lose exactness.
  Array<Int16Complex> d(3, 0), n(3, 0), out(3, 0);
  // In the second pair c*c + e*e and a*c + b*e are both 2^31, one more than int32_t holds; in the
  // third the quotient is 1 - 0.5i.
  d.set({{0, 0}, {-32768, -32768}, {-32768, 0}});
  n.set({{0, 0}, {-32768, -32768}, {-32768, 16384}});
  EXPECT_NE(zyr::ownzyrsDivScaled_16sc(d.p, n.p, out.p, 3, 0), 0);
  EXPECT_EQ(out.get(0).re, 0);
  EXPECT_EQ(out.get(0).im, 0);
  EXPECT_EQ(out.get(1).re, 1);
  EXPECT_EQ(out.get(1).im, 0);
  EXPECT_EQ(out.get(2).re, 1);
  EXPECT_EQ(out.get(2).im, 0);  // -0.5 rounds to even 0
  // By a constant: the real part in the low half.
  Array<Int16Complex> src(2, 1), dst(2, 1);
  src.set({{-32768, 32767}, {100, -50}});
  // The constant packs -32768 as the real part and 0 as the imaginary part. Together with the
  // scale this is a plain negation, so only the result 32768 has to saturate.
  zyr::ownzyrsDivCScaled_16sc(src.p, 0x0000'8000u, dst.p, 2, -15);  // / -32768, times 2^15
  EXPECT_EQ(dst.get(0).re, 32767);                                    // +1 x 32768, saturated
  EXPECT_EQ(dst.get(0).im, -32767);
  EXPECT_EQ(dst.get(1).re, -100);
  EXPECT_EQ(dst.get(1).im, 50);
}

TEST(DivCScaled16s, PlainFormula) {
  zyr::test::Rng rng(44);
  for (int16_t val : {1, -1, 3, -7, 1000, -32768})
    for (int sf : {-10, -1, 0, 3}) {
      const int len = 23;
      Array<int16_t> src(len, 3), dst(len, 5);
      std::vector<int16_t> x(len);
      for (auto& e : x) e = static_cast<int16_t>(rng.uniform(-32768, 32767));
      src.set(x);
      zyr::ownzyrsDivCScaled_16s(src.p, val, dst.p, len, sf);
      for (int i = 0; i < len; ++i) {
        int64_t want;
        if (plainRound(std::ldexp(static_cast<long double>(x[i]) / val, -sf), -32768, 32767, want))
          ASSERT_EQ(dst.get(i), want) << x[i] << " / " << val << " sf " << sf;
      }
    }
}

TEST(DivScaled8u, ZeroDivisorsLargeScalesAndPlainFormula) {
  zyr::test::Rng rng(45);
  Array<uint8_t> d(2, 0), n(2, 0), out(2, 0);
  d.set({0, 0});
  n.set({9, 0});
  EXPECT_NE(zyr::ownzyrsDivScaled_8u(d.p, n.p, out.p, 2, 0), 0);
  EXPECT_EQ(out.get(0), 255);
  EXPECT_EQ(out.get(1), 0);
  for (int sf : {-23, -8, -1, 0, 1, 3, 8, 9, 12, 200}) {
    for (int offset : {0, 3}) {
      const int len = 45;
      Array<uint8_t> dv(len, offset), nv(len, 1), o(len, offset);
      std::vector<uint8_t> x(len), y(len);
      for (int i = 0; i < len; ++i) {
        x[i] = static_cast<uint8_t>(rng.uniform(1, 255));
        y[i] = static_cast<uint8_t>(rng.uniform(0, 255));
      }
      dv.set(x);
      nv.set(y);
      EXPECT_EQ(zyr::ownzyrsDivScaled_8u(dv.p, nv.p, o.p, len, sf), 0);
      for (int i = 0; i < len; ++i) {
        int64_t want;
        if (plainRound(std::ldexp(static_cast<long double>(y[i]) / x[i], -sf), 0, 255, want))
          ASSERT_EQ(o.get(i), want) << int(y[i]) << " / " << int(x[i]) << " sf " << sf;
        // The largest quotient is 255 / 1, and 255 / 512 = 0.498 rounds to 0, whereas at scale 8
        // the value 255 / 256 still rounds to 1.
        if (sf >= 9) ASSERT_EQ(o.get(i), 0);
      }
      // val is an int16_t so that a failure prints a number; a uint8_t would be streamed as a
      // character.
      for (int16_t val : {1, 3, 200}) {
        zyr::ownzyrsDivCScaled_8u(nv.p, static_cast<uint8_t>(val), o.p, len, sf == 200 ? 100 : sf);
        for (int i = 0; i < len; ++i) {
          int64_t want;
          if (plainRound(std::ldexp(static_cast<long double>(y[i]) / val, -(sf == 200 ? 100 : sf)), 0, 255, want))
            ASSERT_EQ(o.get(i), want) << int(y[i]) << " / " << val << " sf " << sf;
        }
      }
    }
  }
}

}  // namespace
