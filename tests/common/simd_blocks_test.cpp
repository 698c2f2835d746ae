// The block-group, constant and conversion helpers of the vector layer
// against their plain meaning: a loaded constant fills every lane; joining
// 128-bit blocks into a vector and splitting it again keeps every byte in
// memory order, on every width the build has; the SSE float conversions
// round as cvtps2dq and cvttps2dq do, -2^31 for every value they cannot
// represent.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

#include "common/simd.h"

namespace {

namespace simd = zyr::simd;

template <class D>
void expectBlocksInMemoryOrder(D d) {
  using T = hn::TFromD<D>;
  const simd::Block<T> db;
  constexpr std::size_t kBlockLanes = 16 / sizeof(T);
  const std::size_t blocks = simd::blocksIn(d);
  // Fatal on a mismatch, because the loops below step through values block by block and a count
  // too large would read past its end.
  ASSERT_EQ(blocks * kBlockLanes, hn::Lanes(d));
  std::vector<T> values(hn::Lanes(d));
  // 37 is odd, so byte lanes stay distinct for up to 256 of them (90, 127, 164 and so on), and a
  // swapped or repeated block shows.
  for (std::size_t i = 0; i < values.size(); ++i) values[i] = static_cast<T>(0x5A + 37 * i);
  // Room for four 128-bit blocks, that is a 512-bit vector; only the first `blocks` entries are
  // filled before joinBlocks gets the array.
  hn::Vec128<T> parts[4];
  for (std::size_t b = 0; b < blocks; ++b) parts[b] = hn::LoadU(db, values.data() + b * kBlockLanes);

  const auto joined = simd::joinBlocks(d, parts);
  std::vector<T> stored(hn::Lanes(d));
  hn::StoreU(joined, d, stored.data());
  EXPECT_EQ(stored, values);

  hn::Vec128<T> split[4];
  simd::splitBlocks(joined, split);
  for (std::size_t b = 0; b < blocks; ++b) {
    T block[kBlockLanes];
    hn::StoreU(split[b], db, block);
    EXPECT_EQ(std::memcmp(block, values.data() + b * kBlockLanes, sizeof(block)), 0) << "block " << b;
  }
}

TEST(SimdBlocks, JoinAndSplitKeepMemoryOrder) {
  expectBlocksInMemoryOrder(hn::Full128<uint8_t>());
  // The cap of 32 lanes gives two blocks where vectors have 256 bits or more and one on a 128-bit
  // build, so a part of a wider vector is covered too.
  expectBlocksInMemoryOrder(hn::CappedTag<uint8_t, 32>());
  expectBlocksInMemoryOrder(hn::CappedTag<int16_t, 16>());
  expectBlocksInMemoryOrder(simd::U8());
  expectBlocksInMemoryOrder(simd::I16());
  expectBlocksInMemoryOrder(hn::ScalableTag<uint64_t>());
}

TEST(SimdBlocks, BlocksInCountsWholeBlocks) {
  EXPECT_EQ(simd::blocksIn(hn::Full128<int32_t>()), 1u);
  EXPECT_EQ(simd::blocksIn(simd::U8()), hn::MaxLanes(simd::U8()) / 16);
  // Highway gives its better x86 targets lower numbers, so the condition holds for AVX2 and the
  // AVX-512 targets; the cap keeps the count at two even with 512-bit vectors.
  EXPECT_EQ(simd::blocksIn(hn::CappedTag<uint8_t, 32>()), HWY_TARGET <= HWY_AVX2 ? 2u : 1u);
}

template <class D, hn::TFromD<D> kValue>
void expectEveryLane(D d) {
  std::vector<hn::TFromD<D>> lanes(hn::Lanes(d));
  hn::StoreU(simd::loadedConstant<D, kValue>(d), d, lanes.data());
  for (const auto lane : lanes) EXPECT_EQ(lane, kValue);
}

TEST(SimdConstants, LoadedConstantInEveryLane) {
  expectEveryLane<simd::I16, int16_t{-21746}>(simd::I16());
  expectEveryLane<hn::Full128<int16_t>, int16_t{1}>(hn::Full128<int16_t>());
  expectEveryLane<simd::I32, int32_t{1} << 19>(simd::I32());
  expectEveryLane<simd::U8, uint8_t{0xFF}>(simd::U8());
}

TEST(SimdConversions, SseRoundingAndOutOfRange) {
  // This is also the true result for -2^31 itself, so the -2147483648.0f case cannot tell a valid
  // conversion from an invalid one.
  constexpr int32_t kInvalid = std::numeric_limits<int32_t>::min();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    float value;
    int32_t rounded, truncated;
  };
  // 2.5 to 2 and 3.5 to 4 pin ties to even. 0.49999997f is the float just below a half, where
  // adding 0.5 and truncating would give 1. 2147483520.0f is the last float below 2^31, and
  // -2147483904.0f the first below -2^31.
  const Case cases[] = {
      {0.0f, 0, 0},          {-0.0f, 0, 0},         {2.5f, 2, 2},           {3.5f, 4, 3},
      {-2.5f, -2, -2},       {-3.5f, -4, -3},       {2.7f, 3, 2},           {-2.7f, -3, -2},
      {0.49999997f, 0, 0},   {2147483520.0f, 2147483520, 2147483520},   {-2147483648.0f, kInvalid, kInvalid},
      {2147483648.0f, kInvalid, kInvalid},          {-2147483904.0f, kInvalid, kInvalid},
      {1e20f, kInvalid, kInvalid},                  {-1e20f, kInvalid, kInvalid},
      {inf, kInvalid, kInvalid},                    {-inf, kInvalid, kInvalid},
      {nan, kInvalid, kInvalid},
  };
  const hn::Full128<float> df;
  const hn::Full128<int32_t> di;
  for (const Case& c : cases) {
    // The value in each lane in turn, the others ordinary, so a lane mix-up shows.
    for (int lane = 0; lane < 4; ++lane) {
      float in[4] = {1.25f, -7.5f, 100.5f, 0.75f};
      // The neighbours also tell the two conversions apart: -7.5 is a tie that rounds to the even
      // -8 but truncates to -7, and 0.75 gives 1 and 0.
      const int32_t otherRounded[4] = {1, -8, 100, 1}, otherTruncated[4] = {1, -7, 100, 0};
      in[lane] = c.value;
      int32_t rounded[4], truncated[4];
      hn::StoreU(simd::roundToI32Sse(hn::LoadU(df, in)), di, rounded);
      hn::StoreU(simd::truncateToI32Sse(hn::LoadU(df, in)), di, truncated);
      for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(rounded[i], i == lane ? c.rounded : otherRounded[i]) << c.value << " lane " << i;
        EXPECT_EQ(truncated[i], i == lane ? c.truncated : otherTruncated[i]) << c.value << " lane " << i;
      }
    }
  }
}

}  // namespace
