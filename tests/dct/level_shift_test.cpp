// Level shift of regions: values, checks, threads (the rows against their
// plain forms are in the kernel registry).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "jpeg/dct/level_shift.h"
#include "support/guarded_buffer.h"
#include "support/random.h"
#include "support/threads.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::GuardedBuffer;
using zyr::test::GuardedImage;
using zyr::test::kJunk;

TEST(Add128, Values) {
  // The inputs straddle both limits: -128 is the last to give 0 and 127 the first to give 255.
  // 32767 shows that the sum must not wrap: 32895 taken as 16 bits is negative and would end as 0.
  const int16_t in[] = {-32768, -129, -128, -127, 0, 127, 128, 32767};
  const uint8_t want[] = {0, 0, 0, 1, 128, 255, 255, 255};
  GuardedBuffer src(sizeof in), dst(sizeof want);
  std::memcpy(src.data(), in, sizeof in);
  ASSERT_EQ(zyriAdd128_JPEG_16s8u_C1R(src.as<int16_t>(), sizeof in, dst.data(), 8, {8, 1}), 0);
  EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(want, want + 8));
}

TEST(Sub128, Values) {
  const uint8_t in[] = {0, 128, 255};
  GuardedBuffer src(3), dst(6);
  std::memcpy(src.data(), in, 3);
  // Steps are in bytes, so three samples need 3 in the source and 6 in the destination. A sample
  // less 128 always fits in 16 bits, so this direction has nothing to saturate.
  ASSERT_EQ(zyriSub128_JPEG_8u16s_C1R(src.data(), 3, dst.as<int16_t>(), 6, {3, 1}), 0);
  int16_t out[3];
  std::memcpy(out, dst.data(), 6);
  EXPECT_EQ(out[0], -128);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 127);
}

// One table serves both directions of the shift, so the cases hold flags and not typed pointers.
// The checks run source pointer, source step, destination pointer, destination step, size: a zero
// source step wins over a null destination, which in turn wins over a zero destination step.
struct CheckCase {
  bool nullSrc;
  int srcStep;
  bool nullDst;
  int dstStep;
  RegionSize size;
  zyrStatusCode want;
};

// In the order of the checks: pointers and steps before sizes.
const CheckCase kChecks[] = {
    {true, 16, false, 16, {0, 1}, zyrStatusNullPointer},
    {false, 0, true, 16, {4, 1}, zyrStatusBadStep},
    {false, -3, false, 16, {4, 1}, zyrStatusBadStep},
    {false, 16, true, 0, {4, 1}, zyrStatusNullPointer},
    {false, 16, false, 0, {4, 1}, zyrStatusBadStep},
    {false, 16, false, -16, {4, 1}, zyrStatusBadStep},
    {false, 16, false, 16, {0, 1}, zyrStatusBadSize},
    {false, 16, false, 16, {4, 0}, zyrStatusBadSize},
    {false, 16, false, 16, {-1, -1}, zyrStatusBadSize},
};

TEST(LevelShift, ChecksInOrderWriteNothing) {
  for (const CheckCase& c : kChecks) {
    // Fresh buffers for each case, so that a stray write is reported by the case that caused it.
    GuardedBuffer src(64), dst(64);
    const auto* s16 = c.nullSrc ? nullptr : src.as<int16_t>();
    auto* d8 = c.nullDst ? nullptr : dst.data();
    EXPECT_EQ(zyriAdd128_JPEG_16s8u_C1R(s16, c.srcStep, d8, c.dstStep, c.size), c.want);
    const auto* s8 = c.nullSrc ? nullptr : src.data();
    auto* d16 = c.nullDst ? nullptr : dst.as<int16_t>();
    EXPECT_EQ(zyriSub128_JPEG_8u16s_C1R(s8, c.srcStep, d16, c.dstStep, c.size), c.want);
    EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(64, kJunk));
  }
}

// Around the 8192-value threshold, any thread count gives the serial result.
TEST(LevelShift, ResultsIndependentOfThreads) {
  zyr::test::Rng rng(2);
  // 1x8192 and 64x128 hold exactly 8192 values, 8193x1 and 91x91 (8281) slightly more. The single
  // column and the single row are the extreme shapes for splitting by rows.
  const RegionSize sizes[] = {{1, 8192}, {8193, 1}, {91, 91}, {64, 128}, {300, 77}};
  for (const RegionSize size : sizes) {
    // Both steps leave one spare element per row, and the spare destination byte takes part in the
    // comparison.
    const int srcStep = size.width * 2 + 2, dstStep = size.width + 1;
    std::vector<int16_t> src(static_cast<size_t>(srcStep / 2) * size.height);
    rng.fill(src.data(), src.size(), -400, 400);
    std::vector<uint8_t> reference;
    for (int threads : zyr::test::kThreadCounts) {
      std::vector<uint8_t> dst(static_cast<size_t>(dstStep) * size.height, kJunk);
      zyr::test::withThreads(threads, [&] {
        // A failed ASSERT leaves only the lambda, so the comparison below still runs.
        ASSERT_EQ(zyriAdd128_JPEG_16s8u_C1R(src.data(), srcStep, dst.data(), dstStep, size), 0);
      });
      // The first thread count supplies the reference for the rest.
      if (reference.empty()) reference = dst;
      EXPECT_EQ(dst, reference) << size.width << "x" << size.height << " threads " << threads;
    }
  }
}

TEST(LevelShift, BlockFormAddsAndSaturates) {
  alignas(16) int16_t block[64];
  // Values from -300 to 267 reach both limits: entries 0 to 19 end as 0 and entries 48 to 63 as
  // 255, with unclamped sums between them.
  for (int i = 0; i < 64; ++i) block[i] = static_cast<int16_t>(i * 9 - 300);
  GuardedImage dst(8, 8, 11);
  zyr::ownzj_Add128_8x8_JPEG_16s8u_C1R(block, dst.data(), 11);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.row(y)[x], std::clamp(block[8 * y + x] + 128, 0, 255));
}

}  // namespace
