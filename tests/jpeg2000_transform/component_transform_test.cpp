// The component transforms: worked values, the per-pixel forms against the
// formulas, round trips, and the argument checks (every export against its
// per-pixel form is in the kernel registry).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "jpeg2000/transform/component_kernels.h"
#include "support/guarded_buffer.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace {

using namespace zyr::test;
namespace component = zyr::j2k::component;

// Exercises the three-component colour transforms through calls with known answers. In-place
// exports for one sample type share this signature, three plane pointers, a step in bytes and a
// size, which lets onePixel run a single pixel through whichever one it is given. The random test
// leaves the exports aside and calls the per-pixel kernels directly, while the round trips go
// forward and back over whole rows. The tests share no state, and the random ones use fixed seeds.
template <class T>
using InPlace = zyrStatusCode (*)(T* const[3], int, RegionSize);

// ---------------------------------------------------------------------------
// Worked values, one pixel in place.

template <class T>
std::array<T, 3> onePixel(InPlace<T> f, std::array<T, 3> v) {
  // v is a copy, so the planes are its own three elements and the result goes back by value.
  T* planes[3] = {&v[0], &v[1], &v[2]};
  EXPECT_EQ(f(planes, sizeof(T), {1, 1}), zyrStatusOk);
  return v;
}
using I16 = std::array<int16_t, 3>;
using I32 = std::array<int32_t, 3>;

TEST(ComponentTransform, WorkedValues) {
  // U = V = -65535, stored as 1.
  EXPECT_EQ(onePixel<int16_t>(zyriRCTFwd_JPEG2K_16s_P3IR, {-32768, 32767, -32768}), (I16{-1, 1, 1}));
  // This does not give back the input above, because both differences wrapped from -65535 to 1: G
  // = -1 - ((1 + 1) >> 2) = -1, and R = B = 1 - 1 = 0.
  EXPECT_EQ(onePixel<int16_t>(zyriRCTInv_JPEG2K_16s_P3IR, {-1, 1, 1}), (I16{0, -1, 0}));
  // S = -414451532, Y = -25296, tb = 58063 -> -7473, Cb = -4217; tr = -7472, Cr = -5329.
  EXPECT_EQ(onePixel<int16_t>(zyriICTFwd_JPEG2K_16s_P3IR, {-32768, -32768, 32767}), (I16{-25296, -4217, -5329}));
  EXPECT_EQ(onePixel<int16_t>(zyriICTFwd_JPEG2K_16s_P3IR, {100, 50, 25}), (I16{62, -21, 27}));
  // R = 62 + ((22970 * 27 + 8192) >> 14) = 62 + 38 = 100. For B the shift takes -36.71 down to
  // -37, so 62 - 37 = 25.
  EXPECT_EQ(onePixel<int16_t>(zyriICTInv_JPEG2K_16s_P3IR, {62, -21, 27}), (I16{100, 50, 25}));
  // 5638 Cb + 11700 Cr lands on 8192 modulo 16384: the two G forms differ.
  EXPECT_EQ(onePixel<int16_t>(zyriICTInv_JPEG2K_16s_P3IR, {0, -2000, -104})[1], 762);
  // The weighted sum is exactly -762.5. Rounding it and then subtracting gives 762; rounding after
  // the sign is turned gives 763.
  EXPECT_EQ(onePixel<int32_t>(zyriICTInv_JPEG2K_32s_P3IR, {0, -2000, -104})[1], 763);
  // R and B come to 42059 and 53159 and are clamped; G stays in range.
  EXPECT_EQ(onePixel<int16_t>(zyriICTInv_JPEG2K_16s_P3IR, {0, 30000, 30000}), (I16{32767, -31747, 32767}));
  // 32-bit RCT: R + 2G + B wraps before the shift.
  EXPECT_EQ(onePixel<int32_t>(zyriRCTFwd_JPEG2K_32s_P3IR, {INT32_MAX, 1, 1})[0], (INT32_MIN + 2) >> 2);
  EXPECT_EQ(onePixel<int32_t>(zyriICTFwd_JPEG2K_32s_P3IR, {100, 50, 25}), (I32{62, -21, 27}));
}

// The per-pixel forms themselves, against the formulas in 64-bit arithmetic.
TEST(ComponentTransform, PerPixelFormsFollowTheFormulas) {
  Rng rng(34);
  for (int i = 0; i < 20000; ++i) {
    const int64_t r = rng.uniform(INT16_MIN, INT16_MAX), g = rng.uniform(INT16_MIN, INT16_MAX),
                  b = rng.uniform(INT16_MIN, INT16_MAX);
    int16_t a0 = static_cast<int16_t>(r), a1 = static_cast<int16_t>(g), a2 = static_cast<int16_t>(b);
    component::RctForward16::one(a0, a1, a2);
    // Y needs no wrap: four times -32768 or 32767, shifted by 2, is still a 16-bit value. The two
    // differences below reach 65535 in magnitude and keep their low 16 bits.
    ASSERT_EQ(a0, static_cast<int16_t>((r + 2 * g + b) >> 2));
    ASSERT_EQ(a1, static_cast<int16_t>(b - g));
    ASSERT_EQ(a2, static_cast<int16_t>(r - g));
    // The same random triple now serves as Y, Cb, Cr. The kernel overwrites its arguments with R,
    // G, B in that order, so the expected values use the untouched r, g, b.
    int16_t y = static_cast<int16_t>(r), cb = static_cast<int16_t>(g), cr = static_cast<int16_t>(b);
    component::IctInverse16::one(y, cb, cr);
    const auto sat = [](int64_t v) { return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767)); };
    ASSERT_EQ(y, sat(r + ((22970 * b + 8192) >> 14)));
    ASSERT_EQ(cb, sat(r - ((5638 * g + 11700 * b + 8192) >> 14)));
    ASSERT_EQ(cr, sat(r + ((29032 * g + 8192) >> 14)));
  }
}

TEST(ComponentTransform, RoundTrips) {
  Rng rng(35);
  std::vector<int16_t> r(257), g(257), b(257);
  for (int i = 0; i < 257; ++i) {  // U and V fit 16 bits
    // Differences stay within 32000 in magnitude, so none wraps and the inverse can be exact.
    r[i] = static_cast<int16_t>(rng.uniform(-16000, 16000));
    g[i] = static_cast<int16_t>(rng.uniform(-16000, 16000));
    b[i] = static_cast<int16_t>(rng.uniform(-16000, 16000));
  }
  auto r2 = r, g2 = g, b2 = b;
  int16_t* planes[3] = {r2.data(), g2.data(), b2.data()};
  ASSERT_EQ(zyriRCTFwd_JPEG2K_16s_P3IR(planes, 514, {257, 1}), zyrStatusOk);
  ASSERT_EQ(zyriRCTInv_JPEG2K_16s_P3IR(planes, 514, {257, 1}), zyrStatusOk);
  EXPECT_EQ(r2, r);
  EXPECT_EQ(g2, g);
  EXPECT_EQ(b2, b);

  std::vector<float> pixels(3 * 100), back(3 * 100), y(100), cb(100), cr(100);
  for (auto& v : pixels) v = static_cast<float>(rng.uniform(0, 255));
  float* out[3] = {y.data(), cb.data(), cr.data()};
  const float* in[3] = {y.data(), cb.data(), cr.data()};
  // Steps are in bytes: 100 pixels of three floats take 1200, one plane row 400.
  ASSERT_EQ(zyriICTFwd_JPEG2K_32f_C3P3R(pixels.data(), 1200, out, 400, {100, 1}), zyrStatusOk);
  ASSERT_EQ(zyriICTInv_JPEG2K_32f_P3C3R(in, 400, back.data(), 1200, {100, 1}), zyrStatusOk);
  for (int i = 0; i < 300; ++i) EXPECT_NEAR(back[i], pixels[i], 0.02f) << i;  // the rounded T.800 weights
}

TEST(ComponentTransform, ArgumentChecksInOrder) {
  int16_t a[4] = {}, b[4] = {}, c[4] = {}, pixels[12] = {};
  int16_t* planes[3] = {a, b, c};
  int16_t* holed[3] = {a, nullptr, c};
  const int16_t* in[3] = {a, b, c};
  const int16_t* inHoled[3] = {a, b, nullptr};
  // Most calls carry several faults at once, and the expected code shows which check comes first:
  // pointers, including the entries of the plane array, then steps, then the size.
  EXPECT_EQ(zyriRCTFwd_JPEG2K_16s_C3P3R(nullptr, 0, planes, 0, {0, 0}), zyrStatusNullPointer);
  EXPECT_EQ(zyriRCTFwd_JPEG2K_16s_C3P3R(pixels, 0, nullptr, 0, {0, 0}), zyrStatusNullPointer);
  EXPECT_EQ(zyriRCTFwd_JPEG2K_16s_C3P3R(pixels, 0, holed, 0, {0, 0}), zyrStatusNullPointer);
  EXPECT_EQ(zyriRCTFwd_JPEG2K_16s_C3P3R(pixels, 0, planes, 8, {0, 0}), zyrStatusBadStep);
  EXPECT_EQ(zyriRCTFwd_JPEG2K_16s_C3P3R(pixels, 24, planes, 0, {0, 0}), zyrStatusBadStep);
  EXPECT_EQ(zyriRCTFwd_JPEG2K_16s_C3P3R(pixels, 24, planes, 8, {0, 1}), zyrStatusBadSize);
  EXPECT_EQ(zyriRCTFwd_JPEG2K_16s_C3P3R(pixels, 24, planes, 8, {1, 0}), zyrStatusBadSize);
  EXPECT_EQ(zyriRCTFwd_JPEG2K_16s_C3P3R(pixels, 24, planes, 8, {1, 1}), zyrStatusOk);
  EXPECT_EQ(zyriRCTInv_JPEG2K_16s_P3C3R(inHoled, 0, pixels, 0, {0, 0}), zyrStatusNullPointer);
  EXPECT_EQ(zyriRCTInv_JPEG2K_16s_P3C3R(in, 0, nullptr, 0, {0, 0}), zyrStatusNullPointer);
  EXPECT_EQ(zyriRCTInv_JPEG2K_16s_P3C3R(in, 8, pixels, -1, {0, 0}), zyrStatusBadStep);
  EXPECT_EQ(zyriRCTInv_JPEG2K_16s_P3C3R(in, 8, pixels, 24, {-1, 1}), zyrStatusBadSize);
  EXPECT_EQ(zyriICTFwd_JPEG2K_16s_P3IR(nullptr, 0, {0, 0}), zyrStatusNullPointer);
  EXPECT_EQ(zyriICTFwd_JPEG2K_16s_P3IR(holed, 0, {0, 0}), zyrStatusNullPointer);
  EXPECT_EQ(zyriICTFwd_JPEG2K_16s_P3IR(planes, 0, {0, 0}), zyrStatusBadStep);
  EXPECT_EQ(zyriICTFwd_JPEG2K_16s_P3IR(planes, 8, {0, 1}), zyrStatusBadSize);
  EXPECT_EQ(zyriICTFwd_JPEG2K_16s_P3IR(planes, 8, {1, 1}), zyrStatusOk);
}

}  // namespace
