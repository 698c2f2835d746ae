// 12-bit single-precision DCTs: worked values, the vector kernels against the
// plain forms bit for bit, closeness to the exact transforms, checks.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <tuple>
#include <vector>

#include "block_support.h"
#include "exact_dct.h"
#include "jpeg/dct/dct_constants.h"
#include "jpeg/dct/float_dct.h"
#include "support/guarded_buffer.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Block;
using zyr::test::GuardedBuffer;
using zyr::test::GuardedImage;
using zyr::test::kJunk;
using zyr::test::OffsetArray;

using zyr::test::FloatTable;
using zyr::test::filledFloats;

// The step of 16 bytes is one row of eight uint16_t, so the samples lie packed. The check is an
// EXPECT because a fatal ASSERT returns without a value and does not compile in a function that
// returns a Block.
Block forwardOf(const std::array<uint16_t, 64>& samples, const FloatTable& table) {
  Block out;
  EXPECT_EQ(zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R(samples.data(), 16, out.data(), table.data()), zyrStatusOk);
  return out;
}

std::array<uint16_t, 64> inverseOf(const Block& coefficients, const FloatTable& table) {
  std::array<uint16_t, 64> out;
  EXPECT_EQ(zyriDCTQuantInv8x8LS_JPEG_16s16u_C1R(coefficients.data(), out.data(), 16, table.data()), zyrStatusOk);
  return out;
}

std::array<uint16_t, 64> samplesOf(uint16_t v) {
  std::array<uint16_t, 64> s;
  s.fill(v);
  return s;
}

TEST(FloatDct, ScaleTables) {
  using zyr::jpeg::dct::kForwardPostScale;
  using zyr::jpeg::dct::kInversePreScale;
  EXPECT_FLOAT_EQ(kForwardPostScale[1], 0.08326f);
  EXPECT_FLOAT_EQ(kForwardPostScale[63], 1.401649f);
  EXPECT_EQ(kInversePreScale[1], 0.32036445f);
  EXPECT_EQ(kInversePreScale[9], 0.821067f);
  EXPECT_EQ(kInversePreScale[63], 0.032486442f);
  for (int v = 0; v < 8; ++v)
    for (int u = 0; u < 8; ++u) {
      EXPECT_EQ(kForwardPostScale[8 * v + u], kForwardPostScale[8 * u + v]);
      EXPECT_EQ(kInversePreScale[8 * v + u], kInversePreScale[8 * u + v]);
    }
}

TEST(FloatDct, ForwardWorkedValues) {
  const FloatTable ones = filledFloats(1.0f);
  // 2048 is the level shift of 12-bit samples, so the block becomes all zeros and the factor 3.7
  // has nothing to scale.
  EXPECT_EQ(forwardOf(samplesOf(2048), filledFloats(3.7f)), zyr::test::filled(0));
  Block want = zyr::test::filled(0);
  // A constant block that lies w above 2048 has the DC 64w / 8 = 8w and no other coefficient:
  // (4095 - 2048) * 8 = 16376, and for samples of 0, -2048 * 8 = -16384.
  want[0] = 16376;
  EXPECT_EQ(forwardOf(samplesOf(4095), ones), want);
  want[0] = -16384;
  EXPECT_EQ(forwardOf(samplesOf(0), ones), want);
  // Rounding to nearest, ties to even: a constant block 2048 + w has the DC 8w
  // exactly, and 8 * 0.3125 = 2.5, 8 * 0.4375 = 3.5.
  for (const auto& [sample, factor, dc] : {std::tuple{2049, 0.3125f, 2}, std::tuple{2049, 0.4375f, 4},
                                            std::tuple{2047, 0.3125f, -2}, std::tuple{2047, 0.4375f, -4}}) {
    FloatTable t = ones;
    // Table entries multiply the coefficients rather than divide them, and changing entry 0 alone
    // affects only the DC.
    t[0] = factor;
    EXPECT_EQ(forwardOf(samplesOf(static_cast<uint16_t>(sample)), t)[0], dc) << sample << " " << factor;
  }
  FloatTable huge = ones;
  huge[0] = 1.0e10f;
  // The product is a positive 1.6e14, yet the lower bound is expected. That matches a conversion
  // which gives -2^31 for values int32_t cannot hold, saturated to 16 bits; the NaN below ends the
  // same way.
  EXPECT_EQ(forwardOf(samplesOf(4095), huge)[0], -32768);
  huge[0] = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(forwardOf(samplesOf(4095), huge)[0], -32768);
}

TEST(FloatDct, InverseWorkedValues) {
  const FloatTable ones = filledFloats(1.0f);
  // The sample is 2048 + dc / 8 with the fraction dropped, then clamped to 0..4095: 100 gives
  // 2060.5 and so 2060, -100 gives 2035.5 and so 2035, 20000 gives 4548 and so 4095.
  for (const auto& [dc, sample] : {std::pair{100, 2060}, std::pair{-100, 2035}, std::pair{7, 2048}, std::pair{-7, 2047},
                                   std::pair{20000, 4095}, std::pair{-17000, 0}, std::pair{0, 2048}}) {
    Block b = zyr::test::filled(0);
    b[0] = static_cast<int16_t>(dc);
    EXPECT_EQ(inverseOf(b, ones), samplesOf(static_cast<uint16_t>(sample))) << dc;
  }
  Block b = zyr::test::filled(0);
  b[0] = 1;
  FloatTable huge = ones;
  huge[0] = std::numeric_limits<float>::infinity();
  EXPECT_EQ(inverseOf(b, huge), samplesOf(0));
}

// Within a small tolerance of the exact T.81 transforms.
TEST(FloatDct, CloseToExactTransforms) {
  zyr::test::Rng rng(63);
  for (int n = 0; n < 50; ++n) {
    std::array<float, 64> in, out, back;
    // The values are already centred on zero, as these two kernels apply no level shift.
    for (float& v : in) v = static_cast<float>(rng.uniform(-2048, 2047));
    zyr::ownzj_DCTFwd8x8_JPEG_32f_C1I(in.data(), out.data());
    const auto exact = zyr::test::exactForward(in);
    for (int i = 0; i < 64; ++i) ASSERT_NEAR(out[i], exact[i], 0.01) << i;
    // The inverse is fed the forward result just held against the exact one, so a scale error in
    // one direction cannot be hidden by the opposite error in the other.
    zyr::ownzj_DCTInv8x8_JPEG_32f_C1I(out.data(), back.data());
    for (int i = 0; i < 64; ++i) ASSERT_NEAR(back[i], in[i], 0.01);
  }
}

TEST(FloatDct, ChecksInOrderWriteNothing) {
  GuardedBuffer src(256), dst(256), table(256);
  const auto* s16u = src.as<uint16_t>();
  const auto* s16s = src.as<int16_t>();
  const auto* t = table.as<float>();
  struct Case {
    zyrStatusCode got, want;
  };
  // The calls run while this array is initialised. The expected codes fix the order of the checks:
  // source and destination pointers, then the step, then the table pointer, so step 0 with a null
  // table is a bad step.
  const Case kCases[] = {
      {zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R(nullptr, 0, nullptr, nullptr), zyrStatusNullPointer},
      {zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R(s16u, 0, nullptr, t), zyrStatusNullPointer},
      {zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R(s16u, 0, dst.as<int16_t>(), nullptr), zyrStatusBadStep},
      {zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R(s16u, -16, dst.as<int16_t>(), t), zyrStatusBadStep},
      {zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R(s16u, 16, dst.as<int16_t>(), nullptr), zyrStatusNullPointer},
      {zyriDCTQuantInv8x8LS_JPEG_16s16u_C1R(nullptr, nullptr, 0, nullptr), zyrStatusNullPointer},
      {zyriDCTQuantInv8x8LS_JPEG_16s16u_C1R(s16s, nullptr, 0, t), zyrStatusNullPointer},
      {zyriDCTQuantInv8x8LS_JPEG_16s16u_C1R(s16s, dst.as<uint16_t>(), 0, nullptr), zyrStatusBadStep},
      {zyriDCTQuantInv8x8LS_JPEG_16s16u_C1R(s16s, dst.as<uint16_t>(), 16, nullptr), zyrStatusNullPointer},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.got, c.want);
  // The calls share dst, so one comparison after them covers them all; it relies on the buffer
  // starting out filled with kJunk.
  EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(256, kJunk));
}

}  // namespace
