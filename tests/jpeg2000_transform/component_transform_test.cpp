// The component transforms: worked values, every export against its per-pixel
// form over widths 1..70 at odd pointers and steps in guarded memory, round
// trips, and the argument checks.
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

template <class T>
using ToPlanes = zyrStatusCode (*)(const T*, int, T* const[3], int, RegionSize);
template <class T>
using ToPixels = zyrStatusCode (*)(const T* const[3], int, T*, int, RegionSize);
template <class T>
using InPlace = zyrStatusCode (*)(T* const[3], int, RegionSize);

// ---------------------------------------------------------------------------
// Worked values, one pixel in place.

template <class T>
std::array<T, 3> onePixel(InPlace<T> f, std::array<T, 3> v) {
  T* planes[3] = {&v[0], &v[1], &v[2]};
  EXPECT_EQ(f(planes, sizeof(T), {1, 1}), zyrStatusOk);
  return v;
}
using I16 = std::array<int16_t, 3>;
using I32 = std::array<int32_t, 3>;

TEST(ComponentTransform, WorkedValues) {
  // U = V = -65535, stored as 1.
  EXPECT_EQ(onePixel<int16_t>(zyriRCTFwd_JPEG2K_16s_P3IR, {-32768, 32767, -32768}), (I16{-1, 1, 1}));
  EXPECT_EQ(onePixel<int16_t>(zyriRCTInv_JPEG2K_16s_P3IR, {-1, 1, 1}), (I16{0, -1, 0}));
  // S = -414451532, Y = -25296, tb = 58063 -> -7473, Cb = -4217; tr = -7472, Cr = -5329.
  EXPECT_EQ(onePixel<int16_t>(zyriICTFwd_JPEG2K_16s_P3IR, {-32768, -32768, 32767}), (I16{-25296, -4217, -5329}));
  EXPECT_EQ(onePixel<int16_t>(zyriICTFwd_JPEG2K_16s_P3IR, {100, 50, 25}), (I16{62, -21, 27}));
  EXPECT_EQ(onePixel<int16_t>(zyriICTInv_JPEG2K_16s_P3IR, {62, -21, 27}), (I16{100, 50, 25}));
  // 5638 Cb + 11700 Cr lands on 8192 modulo 16384: the two G forms differ.
  EXPECT_EQ(onePixel<int16_t>(zyriICTInv_JPEG2K_16s_P3IR, {0, -2000, -104})[1], 762);
  EXPECT_EQ(onePixel<int32_t>(zyriICTInv_JPEG2K_32s_P3IR, {0, -2000, -104})[1], 763);
  EXPECT_EQ(onePixel<int16_t>(zyriICTInv_JPEG2K_16s_P3IR, {0, 30000, 30000}), (I16{32767, -31747, 32767}));
  // 32-bit RCT: R + 2G + B wraps before the shift.
  EXPECT_EQ(onePixel<int32_t>(zyriRCTFwd_JPEG2K_32s_P3IR, {INT32_MAX, 1, 1})[0], (INT32_MIN + 2) >> 2);
  EXPECT_EQ(onePixel<int32_t>(zyriICTFwd_JPEG2K_32s_P3IR, {100, 50, 25}), (I32{62, -21, 27}));
}

// ---------------------------------------------------------------------------
// Every export against its per-pixel form.

constexpr int kMaxWidth = 70;
constexpr int kHeight = 3;

template <class T>
struct Region {
  GuardedImage image;
  Region(int rowBytes, int step, Flush flush) : image(rowBytes, kHeight, step, flush) {}
  T* data() { return reinterpret_cast<T*>(image.data()); }
  T get(int x, int y) {
    T v;
    std::memcpy(&v, image.row(y) + x * sizeof(T), sizeof v);
    return v;
  }
  void set(int x, int y, T v) { std::memcpy(image.row(y) + x * sizeof(T), &v, sizeof v); }
};

template <class T>
T randomSample(Rng& rng) {
  if constexpr (std::is_same_v<T, float>)
    return static_cast<float>(rng.real(-300.0, 300.0));
  else
    return static_cast<T>(rng.uniform(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

template <class T>
bool sameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Layout {
  int pad;
  Flush flush;
};
Layout layoutFor(int width) { return {(width * 7) % 5, width % 3 ? Flush::kEnd : Flush::kStart}; }

template <class Kernel, class T = typename Kernel::T>
void expectToPlanes(ToPlanes<T> f, const char* name) {
  Rng rng(31);
  for (int w = 1; w <= kMaxWidth; ++w) {
    const Layout l = layoutFor(w);
    const int srcStep = 3 * w * static_cast<int>(sizeof(T)) + l.pad, dstStep = w * static_cast<int>(sizeof(T)) + l.pad + 1;
    Region<T> src(3 * w * sizeof(T), srcStep, l.flush);
    std::vector<std::unique_ptr<Region<T>>> dst;
    for (int c = 0; c < 3; ++c) dst.push_back(std::make_unique<Region<T>>(w * sizeof(T), dstStep, l.flush));
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < 3 * w; ++x) src.set(x, y, randomSample<T>(rng));
    T* planes[3] = {dst[0]->data(), dst[1]->data(), dst[2]->data()};
    ASSERT_EQ(f(src.data(), srcStep, planes, dstStep, {w, kHeight}), zyrStatusOk);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < w; ++x) {
        T a = src.get(3 * x, y), b = src.get(3 * x + 1, y), c = src.get(3 * x + 2, y);
        Kernel::one(a, b, c);
        ASSERT_TRUE(sameBits(dst[0]->get(x, y), a) && sameBits(dst[1]->get(x, y), b) && sameBits(dst[2]->get(x, y), c))
            << name << " width " << w << " at " << x << "," << y;
      }
  }
}

template <class Kernel, class T = typename Kernel::T>
void expectToPixels(ToPixels<T> f, const char* name) {
  Rng rng(32);
  for (int w = 1; w <= kMaxWidth; ++w) {
    const Layout l = layoutFor(w);
    const int srcStep = w * static_cast<int>(sizeof(T)) + l.pad, dstStep = 3 * w * static_cast<int>(sizeof(T)) + l.pad + 3;
    std::vector<std::unique_ptr<Region<T>>> src;
    for (int c = 0; c < 3; ++c) src.push_back(std::make_unique<Region<T>>(w * sizeof(T), srcStep, l.flush));
    Region<T> dst(3 * w * sizeof(T), dstStep, l.flush);
    for (int c = 0; c < 3; ++c)
      for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < w; ++x) src[c]->set(x, y, randomSample<T>(rng));
    const T* planes[3] = {src[0]->data(), src[1]->data(), src[2]->data()};
    ASSERT_EQ(f(planes, srcStep, dst.data(), dstStep, {w, kHeight}), zyrStatusOk);
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < w; ++x) {
        T a = src[0]->get(x, y), b = src[1]->get(x, y), c = src[2]->get(x, y);
        Kernel::one(a, b, c);
        ASSERT_TRUE(sameBits(dst.get(3 * x, y), a) && sameBits(dst.get(3 * x + 1, y), b) && sameBits(dst.get(3 * x + 2, y), c))
            << name << " width " << w << " at " << x << "," << y;
      }
  }
}

template <class Kernel, class T = typename Kernel::T>
void expectInPlace(InPlace<T> f, const char* name) {
  Rng rng(33);
  for (int w = 1; w <= kMaxWidth; ++w) {
    const Layout l = layoutFor(w);
    const int step = w * static_cast<int>(sizeof(T)) + l.pad;
    std::vector<std::unique_ptr<Region<T>>> p;
    for (int c = 0; c < 3; ++c) p.push_back(std::make_unique<Region<T>>(w * sizeof(T), step, l.flush));
    std::vector<std::array<T, 3>> expected;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < w; ++x) {
        std::array<T, 3> v = {randomSample<T>(rng), randomSample<T>(rng), randomSample<T>(rng)};
        for (int c = 0; c < 3; ++c) p[c]->set(x, y, v[c]);
        Kernel::one(v[0], v[1], v[2]);
        expected.push_back(v);
      }
    T* planes[3] = {p[0]->data(), p[1]->data(), p[2]->data()};
    ASSERT_EQ(f(planes, step, {w, kHeight}), zyrStatusOk);
    for (int y = 0, i = 0; y < kHeight; ++y)
      for (int x = 0; x < w; ++x, ++i)
        for (int c = 0; c < 3; ++c)
          ASSERT_TRUE(sameBits(p[c]->get(x, y), expected[i][c])) << name << " width " << w << " at " << x << "," << y;
  }
}

TEST(ComponentTransform, VectorsEqualThePerPixelForm) {
  expectToPlanes<component::RctForward16>(zyriRCTFwd_JPEG2K_16s_C3P3R, "RCTFwd_16s_C3P3R");
  expectToPlanes<component::RctForward32>(zyriRCTFwd_JPEG2K_32s_C3P3R, "RCTFwd_32s_C3P3R");
  expectToPlanes<component::IctForward32f>(zyriICTFwd_JPEG2K_32f_C3P3R, "ICTFwd_32f_C3P3R");
  expectToPixels<component::RctInverse16>(zyriRCTInv_JPEG2K_16s_P3C3R, "RCTInv_16s_P3C3R");
  expectToPixels<component::RctInverse32>(zyriRCTInv_JPEG2K_32s_P3C3R, "RCTInv_32s_P3C3R");
  expectToPixels<component::IctInverse32f>(zyriICTInv_JPEG2K_32f_P3C3R, "ICTInv_32f_P3C3R");
  expectInPlace<component::RctForward16>(zyriRCTFwd_JPEG2K_16s_P3IR, "RCTFwd_16s_P3IR");
  expectInPlace<component::RctForward32>(zyriRCTFwd_JPEG2K_32s_P3IR, "RCTFwd_32s_P3IR");
  expectInPlace<component::RctInverse16>(zyriRCTInv_JPEG2K_16s_P3IR, "RCTInv_16s_P3IR");
  expectInPlace<component::RctInverse32>(zyriRCTInv_JPEG2K_32s_P3IR, "RCTInv_32s_P3IR");
  expectInPlace<component::IctForward16>(zyriICTFwd_JPEG2K_16s_P3IR, "ICTFwd_16s_P3IR");
  expectInPlace<component::IctForward32>(zyriICTFwd_JPEG2K_32s_P3IR, "ICTFwd_32s_P3IR");
  expectInPlace<component::IctForward32f>(zyriICTFwd_JPEG2K_32f_P3IR, "ICTFwd_32f_P3IR");
  expectInPlace<component::IctInverse16>(zyriICTInv_JPEG2K_16s_P3IR, "ICTInv_16s_P3IR");
  expectInPlace<component::IctInverse32>(zyriICTInv_JPEG2K_32s_P3IR, "ICTInv_32s_P3IR");
  expectInPlace<component::IctInverse32f>(zyriICTInv_JPEG2K_32f_P3IR, "ICTInv_32f_P3IR");
}

// The per-pixel forms themselves, against the formulas in 64-bit arithmetic.
TEST(ComponentTransform, PerPixelFormsFollowTheFormulas) {
  Rng rng(34);
  for (int i = 0; i < 20000; ++i) {
    const int64_t r = rng.uniform(INT16_MIN, INT16_MAX), g = rng.uniform(INT16_MIN, INT16_MAX),
                  b = rng.uniform(INT16_MIN, INT16_MAX);
    int16_t a0 = static_cast<int16_t>(r), a1 = static_cast<int16_t>(g), a2 = static_cast<int16_t>(b);
    component::RctForward16::one(a0, a1, a2);
    ASSERT_EQ(a0, static_cast<int16_t>((r + 2 * g + b) >> 2));
    ASSERT_EQ(a1, static_cast<int16_t>(b - g));
    ASSERT_EQ(a2, static_cast<int16_t>(r - g));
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
