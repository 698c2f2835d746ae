// 5/3 column lifting steps.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "line_harness.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

// Tests the 5/3 lifting steps with fixed values that overflow 16 bits, with chains of calls set
// against whole-column transforms, and with random rows set against the formulas. A forward call
// turns x[2n], x[2n+1], x[2n+2] and the previous call's high row into low[n] and high[n]. An
// inverse call turns low[n], high[n-1], high[n] and the previous call's even row into x[2n-1] and
// x[2n]. Calls must therefore run in rising n, each handing one row to the next. Two templates
// hold the chained and random checks, so the 16-bit and 32-bit functions meet the same conditions.
TEST(Lifting53, ChecksInOrder) {
  int16_t r[6][4] = {};
  // The width is bad here too, so this pins the order: a null row is reported before a bad size.
  EXPECT_EQ(zyriWTFwdColLift_B53_JPEG2K_16s_C1(r[0], r[1], r[2], r[3], r[4], nullptr, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTFwdColLift_B53_JPEG2K_16s_C1(nullptr, r[1], r[2], r[3], r[4], r[5], 4), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTFwdColLift_B53_JPEG2K_16s_C1(r[0], r[1], r[2], r[3], r[4], r[5], 0), zyrStatusBadSize);
  EXPECT_EQ(zyriWTInvColLift_B53_JPEG2K_16s_C1(r[0], r[1], r[2], r[3], r[4], nullptr, -3), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTInvColLift_B53_JPEG2K_16s_C1(r[0], r[1], r[2], r[3], r[4], r[5], -3), zyrStatusBadSize);
  int32_t q[6][4] = {};
  EXPECT_EQ(zyriWTFwdColLift_B53_JPEG2K_32s_C1(q[0], q[1], q[2], q[3], nullptr, q[5], 4), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTInvColLift_B53_JPEG2K_32s_C1(q[0], q[1], q[2], q[3], q[4], q[5], 0), zyrStatusBadSize);
}

// 16-bit lifting wraps in every column: 20000 + 20000 wraps to -25536, so
// d = 0 - (-12768); d[n-1] + d[n] + 2 = 32767 + 32767 + 2 wraps to 0.
TEST(Lifting53, SixteenBitsWrapInEveryColumnAtEveryAlignment) {
  for (int offset = 0; offset < 16; ++offset) {
    // 29 is no multiple of 8 or 16, so a row handled in such blocks still has columns left over.
    const int width = 29;
    LineRegion<int16_t> rows(8, 0, width, 0, offset, offset % 3);
    for (int c = 0; c < width; ++c) {
      rows.set(0, c, 20000), rows.set(1, c, 0), rows.set(2, c, 20000), rows.set(3, c, 5);
    }
    ASSERT_EQ(zyriWTFwdColLift_B53_JPEG2K_16s_C1(rows.line(0), rows.line(1), rows.line(2), rows.line(4), rows.line(3),
                                                 rows.line(5), width),
              0);
    for (int c = 0; c < width; ++c) {
      ASSERT_EQ(rows.get(5, c), 12768);
      // The low output is 20000 + (12775 >> 2) = 20000 + 3193 = 23193.
      ASSERT_EQ(rows.get(4, c), static_cast<int16_t>(20000 + ((5 + 12768 + 2) >> 2)));
    }
    for (int c = 0; c < width; ++c) rows.set(0, c, 77), rows.set(1, c, 32767), rows.set(2, c, 32767), rows.set(3, c, 9);
    ASSERT_EQ(zyriWTInvColLift_B53_JPEG2K_16s_C1(rows.line(0), rows.line(1), rows.line(2), rows.line(3), rows.line(6),
                                                 rows.line(7), width),
              0);
    for (int c = 0; c < width; ++c) {
      ASSERT_EQ(rows.get(7, c), 77);
      // The even row is 77 because the high sum wrapped to 0; the odd row is then 32767 + 43 =
      // 32810, which wraps to -32726.
      ASSERT_EQ(rows.get(6, c), static_cast<int16_t>(32767 + ((9 + 77) >> 1)));
    }
  }
}

// Chained over a column as a line-based codec chains them, the steps give the
// column transform's bands and rows (phase 0).
template <class T, class FwdLift, class InvLift, class FwdCol, class InvCol>
void chainAgreesWithColumns(FwdLift fwdLift, InvLift invLift, FwdCol fwdCol, InvCol invCol, int64_t lo, int64_t hi,
                            uint64_t salt) {
  Rng rng(salt);
  const int width = 23;
  for (int N = 1; N <= 6; ++N) {
    LineRegion<T> x(2 * N + 3, 0, width, 0, 1, 2);  // x[-2] .. x[2N]
    x.randomise(rng, lo, hi);
    LineRegion<T> low(N, 0, width, 0), high(N, 0, width, 0);
    ASSERT_EQ(fwdCol(x.line(2), x.step(), low.line(0), low.step(), high.line(0), high.step(), RegionSize{width, N}, 0), 0);
    LineRegion<T> s(N + 1, 0, width, 0, 3), d(N + 1, 0, width, 0, 5);  // rows n + 1 for n = -1 .. N - 1
    LineRegion<T> junk(1, 0, width, 0);  // the first call's previous row: anything
    // The call for n = -1 exists only to produce d[-1], which the call for n = 0 needs. Its own
    // low row is built from junk, so the comparison below starts at row k + 1.
    for (int n = -1; n < N; ++n)
      ASSERT_EQ(fwdLift(x.line(2 * n + 2), x.line(2 * n + 3), x.line(2 * n + 4), s.line(n + 1), n > -1 ? d.line(n) : junk.line(0),
                        d.line(n + 1), width),
                0);
    for (int k = 0; k < N; ++k)
      for (int c = 0; c < width; ++c) {
        ASSERT_EQ(s.get(k + 1, c), low.get(k, c)) << "N " << N << " low " << k;
        ASSERT_EQ(d.get(k + 1, c), high.get(k, c)) << "N " << N << " high " << k;
      }
    // Inverse: bands with their borders low[0..N], high[-1..N].
    LineRegion<T> lb(N + 1, 0, width, 0), hb(N + 2, 0, width, 0, 2);
    lb.randomise(rng, lo, hi);
    hb.randomise(rng, lo, hi);
    LineRegion<T> back(2 * N, 0, width, 0), y(2 * N + 2, 0, width, 0, 7);  // y row j + 1 is x[j]
    ASSERT_EQ(invCol(lb.line(0), lb.step(), hb.line(1), hb.step(), RegionSize{width, N}, back.line(0), back.step(), 0), 0);
    // One call more than N is needed: x[2N-1] comes out of call N, which first forms x[2N] from
    // the border rows low[N], high[N-1] and high[N]. Call 0 writes x[-1] from junk into y row 0,
    // which is not compared.
    for (int n = 0; n <= N; ++n)
      ASSERT_EQ(invLift(lb.line(n), hb.line(n), hb.line(n + 1), n > 0 ? y.line(2 * n - 1) : junk.line(0), y.line(2 * n),
                        y.line(2 * n + 1), width),
                0);
    for (int j = 0; j < 2 * N; ++j)
      for (int c = 0; c < width; ++c) ASSERT_EQ(y.get(j + 1, c), back.get(j, c)) << "N " << N << " row " << j;
  }
}

TEST(Lifting53, ChainedStepsAgreeWithColumnTransforms) {
  // Within 8000 no compared 16-bit value wraps: a forward high reaches at most 16000, so the
  // largest sum is 16000 + 16000 + 2 = 32002. The 32-bit run takes the full range, so there steps
  // and transforms must also agree where they wrap.
  chainAgreesWithColumns<int16_t>(zyriWTFwdColLift_B53_JPEG2K_16s_C1, zyriWTInvColLift_B53_JPEG2K_16s_C1,
                                  zyriWTFwdCol_B53_JPEG2K_16s_C1R, zyriWTInvCol_B53_JPEG2K_16s_C1R, -8000, 8000, 1);
  chainAgreesWithColumns<int32_t>(zyriWTFwdColLift_B53_JPEG2K_32s_C1, zyriWTInvColLift_B53_JPEG2K_32s_C1,
                                  zyriWTFwdCol_B53_JPEG2K_32s_C1R, zyriWTInvCol_B53_JPEG2K_32s_C1R, INT32_MIN, INT32_MAX, 2);
}

// Random rows at every alignment against the formulas one column at a time, in
// the sample type's wrapping arithmetic; nothing outside the written rows changes.
template <class T>
T wrap(int64_t v) {
  // Keeps only the low bits of v: for int16_t, 40000 becomes -25536.
  return static_cast<T>(v);
}

template <class T, class Fwd, class Inv>
void againstFormulas(Fwd fwd, Inv inv, int64_t lo, int64_t hi, uint64_t salt) {
  Rng rng(salt);
  for (int width = 1; width <= 70; ++width) {
    LineRegion<T> a(1, 0, width, 0, randomOffset(rng)), b(1, 0, width, 0, randomOffset(rng)),
        c(1, 0, width, 0, randomOffset(rng)), p(1, 0, width, 0, randomOffset(rng));
    LineRegion<T> o1(1, 0, width, 0, randomOffset(rng)), o2(1, 0, width, 0, randomOffset(rng));
    // The inputs are filled before their buffers become read-only; the same four rows then serve
    // both the forward and the inverse call.
    for (auto* r : {&a, &b, &c, &p}) r->randomise(rng, lo, hi), r->buffer().readOnly();
    // The shift rounds down, so -3 >> 1 is -2 where a division would give -1. Callers wrap the sum
    // before shifting, because the order changes the result: 20000 + 20000 gives -12768 when
    // wrapped first, 20000 when not.
    const auto sra = [](T v, int s) { return wrap<T>(v >> s); };
    ASSERT_EQ(fwd(a.line(0), b.line(0), c.line(0), o1.line(0), p.line(0), o2.line(0), width), 0);
    for (int i = 0; i < width; ++i) {
      const T d = wrap<T>(int64_t{b.get(0, i)} - sra(wrap<T>(int64_t{a.get(0, i)} + c.get(0, i)), 1));
      ASSERT_EQ(o2.get(0, i), d) << "width " << width;
      // The int64_t operands keep the 32-bit sums from overflowing as signed arithmetic; wrap then
      // reduces each step to T.
      ASSERT_EQ(o1.get(0, i), wrap<T>(a.get(0, i) + int64_t{sra(wrap<T>(wrap<T>(int64_t{p.get(0, i)} + d) + int64_t{2}), 2)}));
    }
    expectOnlyLinesWritten(o1, 1);
    expectOnlyLinesWritten(o2, 1);
    // The same rows change roles here: a is the low row, b and c the high rows before and after
    // it, p the previous even row. o1 receives the odd row and o2 the even row, replacing the
    // forward results.
    ASSERT_EQ(inv(a.line(0), b.line(0), c.line(0), p.line(0), o1.line(0), o2.line(0), width), 0);
    for (int i = 0; i < width; ++i) {
      const T e = wrap<T>(a.get(0, i) - int64_t{sra(wrap<T>(wrap<T>(int64_t{b.get(0, i)} + c.get(0, i)) + int64_t{2}), 2)});
      ASSERT_EQ(o2.get(0, i), e) << "width " << width;
      // The odd row uses the even value e just computed, so the even formula has to come first.
      ASSERT_EQ(o1.get(0, i), wrap<T>(b.get(0, i) + int64_t{sra(wrap<T>(int64_t{p.get(0, i)} + e), 1)}));
    }
  }
}

TEST(Lifting53, FastAgreesWithTheFormulasOnEveryAlignment) {
  // Full-range samples make wrapping common in both sizes, so an implementation that saturated or
  // widened its sums would differ from the formulas.
  againstFormulas<int16_t>(zyriWTFwdColLift_B53_JPEG2K_16s_C1, zyriWTInvColLift_B53_JPEG2K_16s_C1, -32768, 32767, 3);
  againstFormulas<int32_t>(zyriWTFwdColLift_B53_JPEG2K_32s_C1, zyriWTInvColLift_B53_JPEG2K_32s_C1, INT32_MIN, INT32_MAX, 4);
}

}  // namespace
}  // namespace zyr::test
