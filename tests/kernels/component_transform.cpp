// The JPEG 2000 component transforms (T.800 G.2, G.3): every export against
// its per-pixel form over widths 1..70 at odd pointers and steps in guarded
// memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <vector>

#include "jpeg2000/transform/component_kernels.h"
#include "registry.h"
#include "support/guarded_buffer.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

namespace component = zyr::j2k::component;

// Both steps are in bytes, and one step serves all three planes.
template <class T>
using ToPlanes = zyrStatusCode (*)(const T*, int, T* const[3], int, RegionSize);
template <class T>
using ToPixels = zyrStatusCode (*)(const T* const[3], int, T*, int, RegionSize);
template <class T>
using InPlace = zyrStatusCode (*)(T* const[3], int, RegionSize);

// Widths 1 to 70 give every remainder modulo any lane count up to 64, so a vector loop meets each
// tail length it can have.
constexpr int kMaxWidth = 70;
// With a single row the step would never be used; rows 1 and 2 expose a kernel that applies it
// wrongly.
constexpr int kHeight = 3;

// Samples go in and out through memcpy because a row may start at an address that is not a
// multiple of sizeof(T). At width 1 a 16-bit plane in expectToPlanes has a step of 2 + 2 + 1 = 5
// bytes, so rows 0 and 1 cannot both be aligned.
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
  // Integers span the whole type, so the kernels must agree with the per-pixel form far outside
  // the range of image samples. Floats need their own branch, since numeric_limits<float>::min()
  // is the smallest positive normal value, not the most negative one.
  if constexpr (std::is_same_v<T, float>)
    return static_cast<float>(rng.real(-300.0, 300.0));
  else
    return static_cast<T>(rng.uniform(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
}

// Stricter than == for floats: 0.0 and -0.0 differ here, and no rounding tolerance is allowed.
template <class T>
bool sameBits(T a, T b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

struct Layout {
  int pad;
  Flush flush;
};
// The pad repeats every 5 widths (2, 4, 1, 3, 0 from width 1) and the flush every 3, so any 15
// consecutive widths pair each pad with both flushes.
Layout layoutFor(int width) { return {(width * 7) % 5, width % 3 ? Flush::kEnd : Flush::kStart}; }

template <class Kernel, class T = typename Kernel::T>
void expectToPlanes(ToPlanes<T> f, const char* name) {
  Rng rng(31);
  for (int w = 1; w <= kMaxWidth; ++w) {
    const Layout l = layoutFor(w);
    // The extra byte gives source and destination steps of opposite parity for 2- and 4-byte
    // samples: at width 5 with 16-bit samples they are 30 and 11.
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
        // one() overwrites its three arguments with the transformed components, which are then
        // compared in plane order.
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
    // The kernel overwrites its input, so the expected triples must be worked out before the call.
    // They are stored row by row, and the check below walks them in the same order: at width 4,
    // pixel (2, 1) is entry 6.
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

// A failed ASSERT returns only from the helper it is in, so the exports listed after a failing one
// still run.
void checkVectorsEqualThePerPixelForm() {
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

// The initialiser is there for its side effect: it enters the check during static initialisation.
// The empty last field means that no benchmark goes with it.
const bool kEntered =
    kernels::enter({"ComponentTransform", "VectorsEqualThePerPixelForm", checkVectorsEqualThePerPixelForm, {}});

}  // namespace
}  // namespace zyr::test
