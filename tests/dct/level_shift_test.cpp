// Level shift of regions: values, checks, row ends, threads.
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
  ASSERT_EQ(zyriSub128_JPEG_8u16s_C1R(src.data(), 3, dst.as<int16_t>(), 6, {3, 1}), 0);
  int16_t out[3];
  std::memcpy(out, dst.data(), 6);
  EXPECT_EQ(out[0], -128);
  EXPECT_EQ(out[1], 0);
  EXPECT_EQ(out[2], 127);
}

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

// Every width of interest at every source and destination offset modulo 16,
// against the plain form; bytes between rows stay untouched.
TEST(LevelShift, RowsAtEveryOffsetMatchPlainForm) {
  zyr::test::Rng rng(1);
  constexpr int kRows = 3;
  for (int width : {1, 3, 4, 7, 8, 15, 16, 31, 33, 63, 64, 127, 128, 129, 300}) {
    for (int offset = 0; offset < 16; ++offset) {
      const int srcStep = width * 2 + 5 + offset, dstStep = width + 3 + offset;
      GuardedImage src16(width * 2, kRows, srcStep), dst8(width, kRows, dstStep);
      rng.fill(src16.data(), src16.size(), 0, 255);
      ASSERT_EQ(zyriAdd128_JPEG_16s8u_C1R(reinterpret_cast<int16_t*>(src16.data()), srcStep, dst8.data(), dstStep,
                                          {width, kRows}), 0);
      std::vector<uint8_t> want(width);
      for (int y = 0; y < kRows; ++y) {
        zyr::scalar::add128Row(reinterpret_cast<int16_t*>(src16.row(y)), want.data(), width);
        ASSERT_EQ(std::vector<uint8_t>(dst8.row(y), dst8.row(y) + width), want) << width << " " << offset;
        if (y + 1 < kRows) {
          for (int x = width; x < dstStep; ++x) ASSERT_EQ(dst8.row(y)[x], kJunk);
        }
      }

      GuardedImage src8(width, kRows, dstStep), dst16(width * 2, kRows, srcStep);
      rng.fill(src8.data(), src8.size(), 0, 255);
      ASSERT_EQ(zyriSub128_JPEG_8u16s_C1R(src8.data(), dstStep, reinterpret_cast<int16_t*>(dst16.data()), srcStep,
                                          {width, kRows}), 0);
      std::vector<int16_t> want16(width), got16(width);
      for (int y = 0; y < kRows; ++y) {
        zyr::scalar::sub128Row(src8.row(y), want16.data(), width);
        std::memcpy(got16.data(), dst16.row(y), width * 2);
        ASSERT_EQ(got16, want16) << width << " " << offset;
        if (y + 1 < kRows) {
          for (int x = width * 2; x < srcStep; ++x) ASSERT_EQ(dst16.row(y)[x], kJunk);
        }
      }
    }
  }
}

// Around the 8192-value threshold, any thread count gives the serial result.
TEST(LevelShift, ResultsIndependentOfThreads) {
  zyr::test::Rng rng(2);
  const RegionSize sizes[] = {{1, 8192}, {8193, 1}, {91, 91}, {64, 128}, {300, 77}};
  for (const RegionSize size : sizes) {
    const int srcStep = size.width * 2 + 2, dstStep = size.width + 1;
    std::vector<int16_t> src(static_cast<size_t>(srcStep / 2) * size.height);
    rng.fill(src.data(), src.size(), -400, 400);
    std::vector<uint8_t> reference;
    for (int threads : zyr::test::kThreadCounts) {
      std::vector<uint8_t> dst(static_cast<size_t>(dstStep) * size.height, kJunk);
      zyr::test::withThreads(threads, [&] {
        ASSERT_EQ(zyriAdd128_JPEG_16s8u_C1R(src.data(), srcStep, dst.data(), dstStep, size), 0);
      });
      if (reference.empty()) reference = dst;
      EXPECT_EQ(dst, reference) << size.width << "x" << size.height << " threads " << threads;
    }
  }
}

TEST(LevelShift, BlockFormAddsAndSaturates) {
  alignas(16) int16_t block[64];
  for (int i = 0; i < 64; ++i) block[i] = static_cast<int16_t>(i * 9 - 300);
  GuardedImage dst(8, 8, 11);
  zyr::ownzj_Add128_8x8_JPEG_16s8u_C1R(block, dst.data(), 11);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) EXPECT_EQ(dst.row(y)[x], std::clamp(block[8 * y + x] + 128, 0, 255));
}

}  // namespace
