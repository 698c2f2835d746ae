// Float 9/7 column transforms.
#include <gtest/gtest.h>

#include <vector>

#include "jpeg2000/transform/column_transforms_97_32f.h"
#include "line_harness.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {


// A column constant over every row read gives a low within a few units in the
// last place of the constant and a high near 0, H = 1 (direct taps) included.
TEST(Column97Float, ConstantColumns) {
  for (int H : {1, 2, 3, 7})
    for (int phase : {0, 1}) {
      const int width = 5;
      const Border b = forwardBorder(true, phase);
      LineRegion<float> x(b.before + 2 * H + b.after, 0, width, 0);
      for (int r = 0; r < b.before + 2 * H + b.after; ++r)
        for (int c = 0; c < width; ++c) x.set(r, c, 50.0f);
      LineRegion<float> low(H, 0, width, 0), high(H, 0, width, 0);
      ASSERT_EQ(zyriWTFwdCol_D97_JPEG2K_32f_C1R(x.line(b.before), x.step(), low.line(0), low.step(), high.line(0), high.step(), {width, H}, phase), 0);
      for (int k = 0; k < H; ++k)
        for (int c = 0; c < width; ++c) {
          EXPECT_NEAR(low.get(k, c), 50.0f, 2e-5) << "H " << H << " phase " << phase;
          EXPECT_NEAR(high.get(k, c), 0.0f, 2e-5) << "H " << H << " phase " << phase;
        }
    }
}

// Forward then inverse with the forward's own neighbouring outputs as border
// restores the columns closely; and a column transform agrees closely with the
// row transform of the same samples laid along a row.
TEST(Column97Float, ForwardThenInverseAndAgreementWithRows) {
  Rng rng(91);
  const int width = 11;
  for (int H : {1, 2, 3, 4, 9})
    for (int phase : {0, 1}) {
      const int wide = H + 6;
      LineRegion<float> x(2 * wide + 8, 0, width, 0);
      x.randomiseFloat(rng, -255, 255);
      LineRegion<float> low(wide, 0, width, 0), high(wide, 0, width, 0), back(2 * H, 0, width, 0);
      ASSERT_EQ(zyriWTFwdCol_D97_JPEG2K_32f_C1R(x.line(4), x.step(), low.line(0), low.step(), high.line(0), high.step(), {width, wide}, phase), 0);
      ASSERT_EQ(zyriWTInvCol_D97_JPEG2K_32f_C1R(low.line(3), low.step(), high.line(3), high.step(), {width, H}, back.line(0), back.step(), phase), 0);
      for (int r = 0; r < 2 * H; ++r)
        for (int c = 0; c < width; ++c) ASSERT_NEAR(back.get(r, c), x.get(r + 10, c), 2e-4) << "H " << H << " phase " << phase;
      // Column 3 as a row.
      std::vector<float> row(2 * wide + 8), rl(wide), rh(wide);
      for (int r = 0; r < 2 * wide + 8; ++r) row[r] = x.get(r, 3);
      ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_32f_C1R(row.data() + 4, 4096, rl.data(), 4096, rh.data(), 4096, {wide, 1}, phase), 0);
      for (int k = 0; k < wide; ++k) {
        EXPECT_NEAR(rl[k], low.get(k, 3), 1e-3);
        EXPECT_NEAR(rh[k], high.get(k, 3), 1e-3);
      }
    }
}

TEST(Column97Float, Checks) {
  float rows[64] = {}, out[4] = {7, 7, 7, 7};
  EXPECT_EQ(zyriWTFwdCol_D97_JPEG2K_32f_C1R(rows + 16, 8, out, 8, nullptr, 0, {1, 1}, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTFwdCol_D97_JPEG2K_32f_C1R(rows + 16, 8, out, 8, out + 2, 0, {1, 1}, 0), zyrStatusBadStep);
  EXPECT_EQ(zyriWTInvCol_D97_JPEG2K_32f_C1R(rows + 16, 8, rows + 16, 8, {0, 0}, out, 8, 0), zyrStatusBadSize);
  for (float v : out) EXPECT_EQ(v, 7.0f);
}

}  // namespace
}  // namespace zyr::test
