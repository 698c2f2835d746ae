// The JPEG XR photo core transform of regions and fixed areas against its
// plain form, bit for bit: every region size 4..64 by 4, odd pointers and
// steps, untouched bytes around and between rows.
#include <gtest/gtest.h>

#include "jpegxr/photo_core_support.h"
#include "registry.h"

namespace zyr::test {
namespace {

using kernels::enter;
using namespace pct_support;

// Runs the exported region function and the plain form in place on two copies of the same data,
// then compares the frames.
template <class T>
void regionsAgainstPlain(uint64_t salt) {
  Rng rng(salt);
  for (int w = 4; w <= 64; w += 4) {
    for (int h = 4; h <= 64; h += 4) {
      // Picks one offset and pad per size instead of trying all. For 8x12 the indices are 20 / 4 %
      // 3 = 2 and 8 / 4 % 3 = 2. As h varies under a fixed w the offset index runs through all
      // three values, so all nine pairs still occur.
      const int offset = kOffsets[(w + h) / 4 % 3], pad = kPads[w / 4 % 3];
      Frame<T> f(w, h, offset, pad);
      for (const Direction dir : {Direction::kForward, Direction::kInverse}) {
        // Refilled for each direction, because the transform before it overwrote both copies.
        f.fill(rng);
        ASSERT_EQ(Exports<T>::region[index(dir)](f.area(), f.step, {w, h}), zyrStatusOk);
        plain(f.copyArea(), f.step, w, h, dir, DSum::kTermFirst);
        ASSERT_TRUE(f.same()) << w << "x" << h << " offset " << offset << " pad " << pad;
      }
    }
  }
}

template <class T>
void fixedAgainstPlain(uint64_t salt) {
  Rng rng(salt);
  // The index a selects both the area and the exported function, so the two tables must keep the
  // same order.
  for (int a = 0; a < 3; ++a) {
    const Area area = kFixedAreas[a];
    for (const int offset : kOffsets) {
      for (const int pad : kPads) {
        Frame<T> f(area.width, area.height, offset, pad);
        for (const Direction dir : {Direction::kForward, Direction::kInverse}) {
          f.fill(rng);
          ASSERT_EQ(Exports<T>::fixed[index(dir)][a](f.area(), f.step), zyrStatusOk);
          // The fixed functions are held to a different summation order than the regions above,
          // which matters for float, where the order of additions can change the rounding.
          plain(f.copyArea(), f.step, area.width, area.height, dir, DSum::kDifferenceFirst);
          ASSERT_TRUE(f.same()) << area.width << "x" << area.height << " offset " << offset << " pad " << pad;
          if constexpr (!std::is_same_v<T, float>) {
            // The region function on the same area gives the same.
            f.fill(rng);
            // Fixed and region results are compared directly for the integer types only; for float
            // the two are checked against different summation orders.
            ASSERT_EQ(Exports<T>::fixed[index(dir)][a](f.area(), f.step), zyrStatusOk);
            ASSERT_EQ(Exports<T>::region[index(dir)](f.copyArea(), f.step, {area.width, area.height}), zyrStatusOk);
            ASSERT_TRUE(f.same());
          }
        }
      }
    }
  }
}

// Each element type has its own seed, so adding draws for one does not change the data of another.
void checkPhotoCoreTransformRegionsMatchThePlainFormAtEverySize() {
  regionsAgainstPlain<int16_t>(8);
  regionsAgainstPlain<int32_t>(9);
  regionsAgainstPlain<float>(10);
}

void checkPhotoCoreTransformFixedAreasMatchThePlainForm() {
  fixedAgainstPlain<int16_t>(11);
  fixedAgainstPlain<int32_t>(12);
  fixedAgainstPlain<float>(13);
}

const bool kEntered = enter({"PhotoCoreTransform", "RegionsMatchThePlainFormAtEverySize", checkPhotoCoreTransformRegionsMatchThePlainFormAtEverySize, {}}) &&
                      enter({"PhotoCoreTransform", "FixedAreasMatchThePlainForm", checkPhotoCoreTransformFixedAreasMatchThePlainForm, {}});

}  // namespace
}  // namespace zyr::test
