// The photo core transform's exports by element type, the plain form they are
// held against, and guarded areas of random values; shared by the transform
// tests and the kernel registry.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "jpegxr/photo_core_transform.h"
#include "support/guarded_buffer.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test::pct_support {

using zyr::pct::Direction;
using zyr::pct::DSum;

inline constexpr int kPlaces = 16;
template <class T>
using Block = std::array<T, kPlaces>;

struct Area {
  int width, height;
};
inline constexpr Area kFixedAreas[] = {{16, 16}, {8, 16}, {8, 8}};

// The exports of one element type: fixed[direction][area] in the order of
// kFixedAreas, region[direction].
template <class T>
struct Exports;
template <>
struct Exports<int16_t> {
  static constexpr zyrStatusCode (*fixed[2][3])(int16_t*, int) = {
      {zyriPCTFwd16x16_JPEGXR_16s_C1IR, zyriPCTFwd8x16_JPEGXR_16s_C1IR, zyriPCTFwd8x8_JPEGXR_16s_C1IR},
      {zyriPCTInv16x16_JPEGXR_16s_C1IR, zyriPCTInv8x16_JPEGXR_16s_C1IR, zyriPCTInv8x8_JPEGXR_16s_C1IR}};
  static constexpr zyrStatusCode (*region[2])(int16_t*, int, RegionSize) = {zyriPCTFwd_JPEGXR_16s_C1IR,
                                                                           zyriPCTInv_JPEGXR_16s_C1IR};
};
template <>
struct Exports<int32_t> {
  static constexpr zyrStatusCode (*fixed[2][3])(int32_t*, int) = {
      {zyriPCTFwd16x16_JPEGXR_32s_C1IR, zyriPCTFwd8x16_JPEGXR_32s_C1IR, zyriPCTFwd8x8_JPEGXR_32s_C1IR},
      {zyriPCTInv16x16_JPEGXR_32s_C1IR, zyriPCTInv8x16_JPEGXR_32s_C1IR, zyriPCTInv8x8_JPEGXR_32s_C1IR}};
  static constexpr zyrStatusCode (*region[2])(int32_t*, int, RegionSize) = {zyriPCTFwd_JPEGXR_32s_C1IR,
                                                                           zyriPCTInv_JPEGXR_32s_C1IR};
};
template <>
struct Exports<float> {
  static constexpr zyrStatusCode (*fixed[2][3])(float*, int) = {
      {zyriPCTFwd16x16_JPEGXR_32f_C1IR, zyriPCTFwd8x16_JPEGXR_32f_C1IR, zyriPCTFwd8x8_JPEGXR_32f_C1IR},
      {zyriPCTInv16x16_JPEGXR_32f_C1IR, zyriPCTInv8x16_JPEGXR_32f_C1IR, zyriPCTInv8x8_JPEGXR_32f_C1IR}};
  static constexpr zyrStatusCode (*region[2])(float*, int, RegionSize) = {zyriPCTFwd_JPEGXR_32f_C1IR,
                                                                         zyriPCTInv_JPEGXR_32f_C1IR};
};

inline int index(Direction dir) { return dir == Direction::kForward ? 0 : 1; }

// The plain form; for float, the variant of the fixed-size (kDifferenceFirst)
// or of the region functions (kTermFirst).
template <class T>
void plain(T* p, int step, int width, int height, Direction dir, DSum sum) {
  if constexpr (std::is_same_v<T, float>)
    zyr::scalar::pctArea(p, step, width, height, dir, sum);
  else
    zyr::scalar::pctArea(p, step, width, height, dir);
}

// Blocks whose values overflow inside the lifting steps: the extremes, their
// neighbours and 0 mixed with values from the whole range.
template <class T>
T extremeOrRandom(Rng& rng) {
  constexpr int64_t lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
  const int64_t pick[] = {lo, lo + 1, hi, hi - 1, 0, -1, 1};
  const int64_t k = rng.uniform(0, 9);
  return static_cast<T>(k < 7 ? pick[k] : rng.uniform(lo, hi));
}

// Random values of the type: the whole integer range, floats of either sign
// over many magnitudes.
template <class T>
void fillRandom(Rng& rng, uint8_t* row, int count) {
  for (int i = 0; i < count; ++i) {
    T v;
    if constexpr (std::is_same_v<T, float>)
      v = static_cast<float>(std::ldexp(rng.real(-1, 1), static_cast<int>(rng.uniform(-20, 20))));
    else
      v = extremeOrRandom<T>(rng);
    std::memcpy(row + i * sizeof(T), &v, sizeof v);
  }
}

// An area of width x height at `offset` bytes into a guarded image whose rows
// are `pad` bytes longer than the area's; everything else stays junk.
template <class T>
struct Frame {
  int width, height, offset, step;
  GuardedImage image, copy;
  Frame(int w, int h, int off, int pad)
      : width(w),
        height(h),
        offset(off),
        step(w * static_cast<int>(sizeof(T)) + pad),
        image(off + w * static_cast<int>(sizeof(T)), h, step),
        copy(off + w * static_cast<int>(sizeof(T)), h, step) {}
  T* area() { return reinterpret_cast<T*>(image.data() + offset); }
  T* copyArea() { return reinterpret_cast<T*>(copy.data() + offset); }
  void fill(Rng& rng) {
    for (int y = 0; y < height; ++y) fillRandom<T>(rng, image.row(y) + offset, width);
    std::memcpy(copy.data(), image.data(), image.size());
  }
  // The image equals the copy byte for byte, junk included.
  ::testing::AssertionResult same() {
    for (std::size_t i = 0; i < image.size(); ++i)
      if (image.data()[i] != copy.data()[i]) return ::testing::AssertionFailure() << "byte " << i << " differs";
    return ::testing::AssertionSuccess();
  }
};

inline constexpr int kOffsets[] = {0, 1, 3};  // bytes: odd pointers
inline constexpr int kPads[] = {0, 1, 6};     // bytes between rows: odd steps

}  // namespace zyr::test::pct_support
