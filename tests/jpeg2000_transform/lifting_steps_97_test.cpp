// 9/7 column lifting steps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "aligned_lines.h"
#include "jpeg2000/transform/lifting_steps_97.h"
#include "jpeg2000/transform/number_forms.h"
#include "line_harness.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

using Q15 = j2k::Q15Form;

TEST(Lifting97, ChecksInOrder) {
  float f[8][4] = {};
  EXPECT_EQ(zyriWTFwdColLift_D97_JPEG2K_32f_C1(f[0], f[1], f[2], f[3], f[4], f[5], f[6], nullptr, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTFwdColLift_D97_JPEG2K_32f_C1(f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], 0), zyrStatusBadSize);
  EXPECT_EQ(zyriWTInvColLift_D97_JPEG2K_32f_C1(f[0], nullptr, f[2], f[3], f[4], f[5], f[6], f[7], 4), zyrStatusNullPointer);
  int16_t s[8][4] = {};
  EXPECT_EQ(zyriWTFwdColLift_D97_JPEG2K_16s_C1(s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], -1), zyrStatusBadSize);
  EXPECT_EQ(zyriWTInvColLift_D97_JPEG2K_16s_C1(s[0], s[1], s[2], s[3], s[4], s[5], s[6], nullptr, 0), zyrStatusNullPointer);
  int32_t q[8][4] = {};
  EXPECT_EQ(zyriWTFwdColLift_D97_JPEG2K_32s_C1(q[0], q[1], nullptr, q[3], q[4], q[5], q[6], q[7], 4), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTInvColLift_D97_JPEG2K_32s_C1(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], 0), zyrStatusBadSize);
}

// A column of N low and N high samples run through the forward pipeline from
// n = -2 (rows x[-4] on) to N + 1, then the inverse from n = -1 to N + 1, the
// roles of the rows rotating as a line-based codec rotates them.
template <class T, class Fwd>
void forwardChain(Fwd fwd, LineRegion<T>& x, int xFirst, int N, int width, std::vector<std::vector<T>>& low,
                  std::vector<std::vector<T>>& high, T junk) {
  // x row j is x.line(j - xFirst).
  std::vector<T> lp(width, junk), hp(width, junk), hm(width, junk), ln(width), hn(width);
  low.assign(N, std::vector<T>(width));
  high.assign(N, std::vector<T>(width));
  for (int n = -2; n <= N + 1; ++n) {
    ASSERT_EQ(fwd(x.line(2 * n - xFirst), x.line(2 * n + 1 - xFirst), x.line(2 * n + 2 - xFirst), lp.data(), ln.data(),
                  hp.data(), hm.data(), hn.data(), width),
              0);
    if (n - 1 >= 0 && n - 1 < N) low[n - 1] = lp;
    if (n - 2 >= 0 && n - 2 < N) high[n - 2] = hp;
    std::swap(lp, ln);  // LowNew becomes LowPending
    std::swap(hp, hm);  // HighMiddle becomes HighPending
    std::swap(hm, hn);  // HighNew becomes HighMiddle
  }
}

// The float pipeline agrees with the column transform, whose first stage uses
// the same steps and whose last stage sums in another order: bit for bit but
// for the last low and high, closely there.
TEST(Lifting97, FloatPipelineAgreesWithTheColumnTransform) {
  Rng rng(100);
  const int width = 19;
  for (int N = 2; N <= 7; ++N) {
    LineRegion<float> x(2 * N + 9, 0, width, 0, 4, 4);  // x[-4] .. x[2N+4]
    x.randomiseFloat(rng, -500, 500);
    std::vector<std::vector<float>> low, high;
    forwardChain<float>(zyriWTFwdColLift_D97_JPEG2K_32f_C1, x, -4, N, width, low, high, 123.0f);
    LineRegion<float> cl(N, 0, width, 0), ch(N, 0, width, 0);
    ASSERT_EQ(zyriWTFwdCol_D97_JPEG2K_32f_C1R(x.line(4), x.step(), cl.line(0), cl.step(), ch.line(0), ch.step(), {width, N}, 0), 0);
    for (int k = 0; k < N; ++k)
      for (int c = 0; c < width; ++c) {
        if (k + 1 < N) {
          ASSERT_EQ(low[k][c], cl.get(k, c)) << "N " << N << " low " << k;
          ASSERT_EQ(high[k][c], ch.get(k, c)) << "N " << N << " high " << k;
        }
        ASSERT_NEAR(low[k][c], cl.get(k, c), 1e-3);
        ASSERT_NEAR(high[k][c], ch.get(k, c), 1e-3);
      }
  }
}

// The outputs of the first three calls depend on the rows' initial contents,
// those of the fourth call and later do not.
TEST(Lifting97, PipelineForgetsItsInitialRows) {
  Rng rng(101);
  const int width = 9, N = 5;
  LineRegion<int16_t> x(2 * N + 9, 0, width, 0);
  x.randomise(rng, -2000, 2000);
  std::vector<std::vector<int16_t>> lowA, highA, lowB, highB;
  forwardChain<int16_t>(zyriWTFwdColLift_D97_JPEG2K_16s_C1, x, -4, N, width, lowA, highA, 0);
  forwardChain<int16_t>(zyriWTFwdColLift_D97_JPEG2K_16s_C1, x, -4, N, width, lowB, highB, 9999);
  EXPECT_EQ(lowA, lowB);
  EXPECT_EQ(highA, highB);
  LineRegion<int32_t> y(2 * N + 9, 0, width, 0);
  y.randomise(rng, -200000, 200000);
  std::vector<std::vector<int32_t>> l32A, h32A, l32B, h32B;
  forwardChain<int32_t>(zyriWTFwdColLift_D97_JPEG2K_32s_C1, y, -4, N, width, l32A, h32A, 0);
  forwardChain<int32_t>(zyriWTFwdColLift_D97_JPEG2K_32s_C1, y, -4, N, width, l32B, h32B, -77777);
  EXPECT_EQ(l32A, l32B);
  EXPECT_EQ(h32A, h32B);
}

// Random rows at every alignment against the number forms one column at a
// time (Q15 for 16 bits, Q16 for 32 bits); nothing outside the rows changes.
TEST(Lifting97, IntegerStepsFollowTheirNumberForms) {
  Rng rng(102);
  for (int width = 1; width <= 70; ++width) {
    std::vector<std::unique_ptr<LineRegion<int16_t>>> r;
    for (int i = 0; i < 8; ++i) r.emplace_back(new LineRegion<int16_t>(1, 0, width, 0, randomOffset(rng)));
    for (auto& p : r) p->randomise(rng, -32768, 32767);
    std::vector<std::vector<int16_t>> before(8);
    for (int i = 0; i < 8; ++i)
      for (int c = 0; c < width; ++c) before[i].push_back(r[i]->get(0, c));
    const auto L = [&](int i) { return r[i]->line(0); };
    ASSERT_EQ(zyriWTFwdColLift_D97_JPEG2K_16s_C1(L(0), L(1), L(2), L(3), L(4), L(5), L(6), L(7), width), 0);
    for (int c = 0; c < width; ++c) {
      const int16_t hn = Q15::alpha(before[1][c], before[0][c], before[2][c]);
      const int16_t ln = Q15::beta(before[0][c], before[6][c], hn);
      const int16_t hm = Q15::gamma(before[6][c], before[3][c], ln);
      ASSERT_EQ(r[7]->get(0, c), hn);
      ASSERT_EQ(r[4]->get(0, c), ln);
      ASSERT_EQ(r[6]->get(0, c), hm);
      ASSERT_EQ(r[3]->get(0, c), Q15::low(before[3][c], before[5][c], hm));
      ASSERT_EQ(r[5]->get(0, c), Q15::high(before[5][c]));
    }
    for (int i = 3; i < 8; ++i) expectOnlyLinesWritten(*r[i], 1);
  }
  for (int width = 1; width <= 40; ++width) {
    std::vector<std::unique_ptr<LineRegion<int32_t>>> r;
    for (int i = 0; i < 8; ++i) r.emplace_back(new LineRegion<int32_t>(1, 0, width, 0, randomOffset(rng)));
    for (auto& p : r) p->randomise(rng, -(1 << 29), 1 << 29);
    std::vector<std::vector<int32_t>> b(8);
    for (int i = 0; i < 8; ++i)
      for (int c = 0; c < width; ++c) b[i].push_back(r[i]->get(0, c));
    const auto L = [&](int i) { return r[i]->line(0); };
    using Q16 = j2k::Q16Form<int32_t>;
    ASSERT_EQ(zyriWTInvColLift_D97_JPEG2K_32s_C1(L(0), L(1), L(2), L(3), L(4), L(5), L(6), L(7), width), 0);
    for (int c = 0; c < width; ++c) {
      const int32_t en = Q16::s1(b[0][c], b[1][c], b[2][c]);
      const int32_t on = Q16::d1(b[1][c], b[5][c], en);
      const int32_t ep = Q16::even(b[5][c], b[4][c], on);
      ASSERT_EQ(r[7]->get(0, c), en);
      ASSERT_EQ(r[6]->get(0, c), on);
      ASSERT_EQ(r[5]->get(0, c), ep);
      ASSERT_EQ(r[4]->get(0, c), Q16::odd(b[4][c], b[3][c], ep));
    }
  }
}

void plainInv16(const int16_t* a, const int16_t* b, const int16_t* c, const int16_t* d, int16_t* e, int16_t* f,
                int16_t* g, int16_t* h, int w) {
  plain::inverseColLift97(a, b, c, d, e, f, g, h, w);
}

// The 16-bit inverse against its plain form, and that against the Q15 steps
// with the OddNew difference wrapping in exactly the vector columns the
// contract names: from the first column whose OddNew address is a multiple of
// 16, blocks of 16 when EvenPending, EvenNew and HighPrev are 16-byte aligned
// there and 16 columns remain, else blocks of 8.
TEST(Lifting97, SixteenBitInverseWrapsInItsVectorColumns) {
  Rng rng(103);
  for (int width = 1; width <= 70; ++width)
    for (int round = 0; round < 3; ++round) {
      AlignedBlock block(8 * 256);
      size_t offsets[8];
      for (auto& o : offsets) o = static_cast<size_t>(rng.uniform(0, 15));
      if (round == 1) offsets[1] = offsets[5] = offsets[6] = offsets[7] = 2 * static_cast<size_t>(rng.uniform(0, 7));
      int16_t* p[8];
      for (int i = 0; i < 8; ++i) p[i] = block.at<int16_t>(256 * i + offsets[i]);
      for (int i = 0; i < 8; ++i)
        for (int c = 0; c < width; ++c) setAt<int16_t>(p[i], c, static_cast<int16_t>(rng.uniform(-32768, 32767)));
      std::vector<std::vector<int16_t>> b(8);
      for (int i = 0; i < 8; ++i)
        for (int c = 0; c < width; ++c) b[i].push_back(getAt(p[i], c));
      // The plain form on a copy at the same addresses modulo 64.
      AlignedBlock copy(8 * 256);
      int16_t* q[8];
      for (int i = 0; i < 8; ++i) {
        q[i] = copy.at<int16_t>(256 * i + offsets[i]);
        for (int c = 0; c < width; ++c) setAt<int16_t>(q[i], c, b[i][c]);
      }
      plainInv16(q[0], q[1], q[2], q[3], q[4], q[5], q[6], q[7], width);
      ASSERT_EQ(zyriWTInvColLift_D97_JPEG2K_16s_C1(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], width), 0);
      for (int i = 4; i < 8; ++i)
        for (int c = 0; c < width; ++c) ASSERT_EQ(getAt(p[i], c), getAt(q[i], c)) << "width " << width << " row " << i;
      // The vector columns, from the rule.
      std::string vector(width, 's');
      const auto addr = [&](int i, int c) { return reinterpret_cast<uintptr_t>(p[i]) + 2 * static_cast<uintptr_t>(c); };
      if (addr(6, 0) % 2 == 0) {
        int c = 0;
        while (c < width && addr(6, c) % 16 != 0) ++c;
        if (c < width) {
          const int block16 = width - c >= 16 && addr(5, c) % 16 == 0 && addr(7, c) % 16 == 0 && addr(1, c) % 16 == 0 ? 16 : 8;
          for (int e = c + (width - c) / block16 * block16; c < e; ++c) vector[c] = 'v';
        }
      }
      for (int c = 0; c < width; ++c) {
        const int16_t en = Q15::s1HalvedProduct(b[0][c], b[1][c], b[2][c]);
        const int16_t on = vector[c] == 'v' ? Q15::d1<Q15::subWrapping>(b[1][c], b[5][c], en) : Q15::d1(b[1][c], b[5][c], en);
        const int16_t ep = Q15::even(b[5][c], b[4][c], on);
        ASSERT_EQ(getAt(p[7], c), en) << width;
        ASSERT_EQ(getAt(p[6], c), on) << "width " << width << " column " << c << " " << vector;
        ASSERT_EQ(getAt(p[5], c), ep);
        ASSERT_EQ(getAt(p[4], c), Q15::odd(b[4][c], b[3][c], ep));
      }
    }
}

// Worked examples of the 16-bit steps.
TEST(Lifting97, SixteenBitExamples) {
  // Forward: an alpha pair sum of 20000 doubles to the saturated 32767, so
  // HighNew = sat16(x[2n+1] - 25986).
  int16_t x0[1] = {10000}, x1[1] = {-10000}, x2[1] = {10000}, r[5][1] = {};
  ASSERT_EQ(zyriWTFwdColLift_D97_JPEG2K_16s_C1(x0, x1, x2, r[0], r[1], r[2], r[3], r[4], 1), 0);
  EXPECT_EQ(r[4][0], -32768);
  // Inverse: low 0 and high pair 2: EvenNew = 0 - (m15(2, 23627) >> 1) = 0.
  int16_t lo[1] = {0}, hp[1] = {1}, h[1] = {1}, xp[1] = {0}, o[4][1] = {};
  ASSERT_EQ(zyriWTInvColLift_D97_JPEG2K_16s_C1(lo, hp, h, xp, o[0], o[1], o[2], o[3], 1), 0);
  EXPECT_EQ(o[3][0], 0);
  // HighPrev 32767 and EvenPending + EvenNew saturating at -32768: OddNew is
  // 26636 + 28931 = 55567, 32767 in a scalar column, -9969 in a vector one.
  EXPECT_EQ(Q15::d1(32767, -32768, -32768), 32767);
  EXPECT_EQ(Q15::d1<Q15::subWrapping>(32767, -32768, -32768), -9969);
  AlignedBlock block(8 * 128);
  const int width = 24;
  int16_t* p[8];
  for (int i = 0; i < 8; ++i) p[i] = block.at<int16_t>(128 * i + (i == 6 ? 4 : 0));  // OddNew 4 bytes past 16
  for (int c = 0; c < width; ++c) {
    setAt<int16_t>(p[0], c, -32768), setAt<int16_t>(p[1], c, 32767), setAt<int16_t>(p[2], c, 32767);
    setAt<int16_t>(p[3], c, 0), setAt<int16_t>(p[4], c, 0), setAt<int16_t>(p[5], c, -32768);
  }
  ASSERT_EQ(zyriWTInvColLift_D97_JPEG2K_16s_C1(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], width), 0);
  std::string got;
  for (int c = 0; c < width; ++c) got += getAt(p[6], c) == 32767 ? 's' : getAt(p[6], c) == -9969 ? 'v' : '?';
  // Columns 0..5 until OddNew reaches 16 bytes, then blocks of 8 (the other
  // rows are not aligned there) while 8 remain.
  EXPECT_EQ(got, "ssssss" "vvvvvvvvvvvvvvvv" "ss");
}

}  // namespace
}  // namespace zyr::test
