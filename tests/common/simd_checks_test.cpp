// The checked vector helpers: a mask from lanes that are all ones or all
// zeros is the mask a comparison gives, and any other lane stops the process
// with its value, on every build, whatever the processor does with it.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>

#include "common/simd.h"

namespace {

namespace simd = zyr::simd;

template <class D>
void expectMaskOfSetLanes(D d) {
  using T = hn::TFromD<D>;
  using U = hn::TFromD<hn::RebindToUnsigned<D>>;
  const hn::RebindToUnsigned<D> du;
  const std::size_t n = hn::Lanes(d);
  alignas(64) T lanes[HWY_MAX_BYTES / sizeof(T)];
  alignas(64) U set[HWY_MAX_BYTES / sizeof(T)];
  for (std::size_t i = 0; i < n; ++i) {
    set[i] = (i * 7 + 3) % 5 < 2;
    std::memset(&lanes[i], set[i] ? 0xFF : 0, sizeof(T));
  }
  const auto expected = hn::RebindMask(d, hn::Eq(hn::Load(du, set), hn::Set(du, 1)));
  const auto mask = simd::maskFromLanes(d, hn::Load(d, lanes));
  EXPECT_TRUE(hn::AllTrue(d, hn::Not(hn::Xor(mask, expected))));
  EXPECT_EQ(hn::CountTrue(d, mask), hn::CountTrue(d, expected));
}

TEST(MaskFromLanes, AllOnesOrAllZerosGiveTheComparisonMask) {
  expectMaskOfSetLanes(hn::ScalableTag<uint8_t>());
  expectMaskOfSetLanes(hn::ScalableTag<int16_t>());
  expectMaskOfSetLanes(hn::ScalableTag<uint16_t>());
  expectMaskOfSetLanes(hn::ScalableTag<int32_t>());
  expectMaskOfSetLanes(hn::ScalableTag<float>());
  expectMaskOfSetLanes(hn::Full128<uint16_t>());
  expectMaskOfSetLanes(hn::Full64<uint8_t>());
}

class MaskFromLanesDeath : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!simd::kCheckLanes) GTEST_SKIP() << "built without ZYR_CHECK_LANES";
    GTEST_FLAG_SET(death_test_style, "threadsafe");
  }
};

// The byte select the three-byte pixel exports once made of 16-bit lanes: on
// AVX-512 it took the top bit of each lane and gave a wrong green channel.
TEST_F(MaskFromLanesDeath, BytePatternInWiderLanesAborts) {
  const simd::U16 du16;
  EXPECT_DEATH(simd::maskFromLanes(du16, hn::Set(du16, 0xFF00)), "maskFromLanes.*lane 0 is 0xff00");
  const hn::Full128<uint16_t> d128;
  EXPECT_DEATH(simd::maskFromLanes(d128, hn::Set(d128, 0x00FF)), "lane 0 is 0x00ff");
}

// One stray lane anywhere, of any width, is found and named.
TEST_F(MaskFromLanesDeath, NamesTheFirstLaneOutside) {
  const simd::I32 d32;
  const std::size_t last = hn::Lanes(d32) - 1;
  const auto ones = hn::Set(d32, -1);
  const auto stray = hn::IfThenElse(hn::Eq(hn::Iota(d32, 0), hn::Set(d32, static_cast<int32_t>(last))),
                                    hn::Set(d32, int32_t{-2}), ones);
  EXPECT_DEATH(simd::maskFromLanes(d32, stray), "lane " + std::to_string(last) + " is 0xfffffffe");
  const simd::U8 d8;
  EXPECT_DEATH(simd::maskFromLanes(d8, hn::Set(d8, 0x80)), "lane 0 is 0x80");
  const simd::F32 df;
  EXPECT_DEATH(simd::maskFromLanes(df, hn::Set(df, 1.0f)), "lane 0 is 0x3f800000");
}

}  // namespace
