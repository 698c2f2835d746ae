// JPEG 2000 row and column transforms of caller-extended lines against their
// plain forms, bit for bit: every width 1..70 and the widths where chunks
// meet, both phases, lines at every alignment that matters, flush against
// their guards, and only the output samples written.
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "jpeg2000/transform/column_transforms_53.h"
#include "jpeg2000/transform/column_transforms_97_32f.h"
#include "jpeg2000/transform/row_transforms_53.h"
#include "jpeg2000/transform/row_transforms_97_16s.h"
#include "jpeg2000/transform/row_transforms_97_32f.h"
#include "jpeg2000/transform/row_transforms_97_32s.h"
#include "jpeg2000_transform/line_harness.h"
#include "registry.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

using kernels::enter;

// The plain forms under the exports' signatures.
template <class T>
void plainForwardRow53(const T* a, int b, T* c, int d, T* e, int f, RegionSize g, int h) { plain::forwardRow53(a, b, c, d, e, f, g, h); }
template <class T>
void plainInverseRow53(const T* a, int b, const T* c, int d, RegionSize e, T* f, int g, int h) { plain::inverseRow53(a, b, c, d, e, f, g, h); }
template <class T>
void plainForwardColumn53(const T* a, int b, T* c, int d, T* e, int f, RegionSize g, int h) { plain::forwardColumn53(a, b, c, d, e, f, g, h); }
template <class T>
void plainInverseColumn53(const T* a, int b, const T* c, int d, RegionSize e, T* f, int g, int h) { plain::inverseColumn53(a, b, c, d, e, f, g, h); }
template <class T>
void plainForwardRow97(const T* a, int b, T* c, int d, T* e, int f, RegionSize g, int h) { plain::forwardRow97(a, b, c, d, e, f, g, h); }
template <class T>
void plainInverseRow97(const T* a, int b, const T* c, int d, RegionSize e, T* f, int g, int h) { plain::inverseRow97(a, b, c, d, e, f, g, h); }
template <class T>
void plainForwardColumn97(const T* a, int b, T* c, int d, T* e, int f, RegionSize g, int h) { plain::forwardColumn97(a, b, c, d, e, f, g, h); }
template <class T>
void plainInverseColumn97(const T* a, int b, const T* c, int d, RegionSize e, T* f, int g, int h) { plain::inverseColumn97(a, b, c, d, e, f, g, h); }

template <class T, class Fwd, class Inv, class PlainFwd, class PlainInv>
void fastAgainstPlain(Fwd fwd, Inv inv, PlainFwd pfwd, PlainInv pinv, int64_t lo, int64_t hi, uint64_t salt) {
  Rng rng(salt);
  for (int n = 1; n <= 70; ++n)
    for (int phase : {0, 1}) {
      const int rows = static_cast<int>(rng.uniform(1, 3));
      compareForward<T>(fwd, pfwd, forwardBorder(false, phase), n, rows, phase, rng, lo, hi);
      compareInverse<T>(inv, pinv, inverseBorders(false, phase), n, rows, phase, rng, lo, hi);
    }
}

void checkRow53FastAgreesWithPlainOnEveryAlignment() {
  for (int round = 0; round < 4; ++round) {
    // Full-range samples make the 16-bit stretches disagree where the split matters.
    fastAgainstPlain<int16_t>(zyriWTFwdRow_B53_JPEG2K_16s_C1R, zyriWTInvRow_B53_JPEG2K_16s_C1R, plainForwardRow53<int16_t>, plainInverseRow53<int16_t>, -32768, 32767, 10 + round);
    fastAgainstPlain<int32_t>(zyriWTFwdRow_B53_JPEG2K_32s_C1R, zyriWTInvRow_B53_JPEG2K_32s_C1R, plainForwardRow53<int32_t>, plainInverseRow53<int32_t>, INT32_MIN, INT32_MAX, 20 + round);
  }
}

void checkColumn53FastAgreesWithPlainOnEveryAlignment() {
  Rng rng(50);
  for (int width = 1; width <= 70; ++width)
    for (int phase : {0, 1}) {
      const int H = static_cast<int>(rng.uniform(1, 5));
      compareForwardColumns<int16_t>(zyriWTFwdCol_B53_JPEG2K_16s_C1R, plainForwardColumn53<int16_t>, forwardBorder(false, phase), width, H, phase, rng, -32768, 32767);
      compareInverseColumns<int16_t>(zyriWTInvCol_B53_JPEG2K_16s_C1R, plainInverseColumn53<int16_t>, inverseBorders(false, phase), width, H, phase, rng, -32768, 32767);
      compareForwardColumns<int32_t>(zyriWTFwdCol_B53_JPEG2K_32s_C1R, plainForwardColumn53<int32_t>, forwardBorder(false, phase), width, H, phase, rng, INT32_MIN, INT32_MAX);
      compareInverseColumns<int32_t>(zyriWTInvCol_B53_JPEG2K_32s_C1R, plainInverseColumn53<int32_t>, inverseBorders(false, phase), width, H, phase, rng, INT32_MIN, INT32_MAX);
    }
}

void checkColumn97FloatFastAgreesWithPlainOnEveryAlignment() {
  Rng rng(90);
  for (int width = 1; width <= 70; ++width)
    for (int phase : {0, 1})
      for (int H : {1, 2, static_cast<int>(rng.uniform(3, 6))}) {
        compareForwardColumns<float>(zyriWTFwdCol_D97_JPEG2K_32f_C1R, plainForwardColumn97<float>, forwardBorder(true, phase), width, H, phase, rng, -1000, 1000);
        compareInverseColumns<float>(zyriWTInvCol_D97_JPEG2K_32f_C1R, plainInverseColumn97<float>, inverseBorders(true, phase), width, H, phase, rng, -1000, 1000);
      }
}

// The 9/7 rows of one number form: every width 1..70 and the widths where the
// inverse's chunks meet, rows at every alignment, samples over `lo`..`hi`.
template <class T, class Fwd, class Inv>
void row97AgainstPlain(Fwd fwd, Inv inv, std::initializer_list<int> chunkWidths, int mostRows, int64_t lo, int64_t hi,
                       uint64_t salt) {
  Rng rng(salt);
  std::vector<int> widths;
  for (int n = 1; n <= 70; ++n) widths.push_back(n);
  widths.insert(widths.end(), chunkWidths);
  for (int n : widths)
    for (int phase : {0, 1}) {
      const int rows = static_cast<int>(rng.uniform(1, mostRows));
      compareForward<T>(fwd, plainForwardRow97<T>, forwardBorder(true, phase), n, rows, phase, rng, lo, hi);
      compareInverse<T>(inv, plainInverseRow97<T>, inverseBorders(true, phase), n, rows, phase, rng, lo, hi);
    }
}

// The vector middle (and the inverse's chunks) against the value-by-value
// plain form, full-range samples, every alignment; 1411 and more band
// samples cross chunks.
void checkRow97Int16FastAgreesWithPlainOnEveryAlignment() {
  row97AgainstPlain<int16_t>(zyriWTFwdRow_D97_JPEG2K_16s_C1R, zyriWTInvRow_D97_JPEG2K_16s_C1R, {1410, 1411, 1412, 2900},
                             3, -32768, 32767, 73);
}

// Vectors and the inverse's chunks against the step-by-step plain form, bit
// for bit, at every alignment; 515 and 1030 band samples cross chunks.
void checkRow97FloatFastAgreesWithPlainOnEveryAlignment() {
  row97AgainstPlain<float>(zyriWTFwdRow_D97_JPEG2K_32f_C1R, zyriWTInvRow_D97_JPEG2K_32f_C1R, {514, 515, 1030}, 2,
                           -1000, 1000, 80);
}

// The double-precision vector middle against the scalar plain form, bit for
// bit, full-range samples (whose pair sums leave 32 bits and whose results
// wrap), every alignment; 515 and more band samples cross the inverse's chunks.
void checkRow97Int32FastAgreesWithPlainOnEveryAlignment() {
  row97AgainstPlain<int32_t>(zyriWTFwdRow_D97_JPEG2K_32s_C1R, zyriWTInvRow_D97_JPEG2K_32s_C1R, {514, 515, 1100}, 3,
                             INT32_MIN, INT32_MAX, 62);
}

const bool kEntered = enter({"Row53", "FastAgreesWithPlainOnEveryAlignment", checkRow53FastAgreesWithPlainOnEveryAlignment, {}}) &&
                      enter({"Column53", "FastAgreesWithPlainOnEveryAlignment", checkColumn53FastAgreesWithPlainOnEveryAlignment, {}}) &&
                      enter({"Column97Float", "FastAgreesWithPlainOnEveryAlignment", checkColumn97FloatFastAgreesWithPlainOnEveryAlignment, {}}) &&
                      enter({"Row97Int16", "FastAgreesWithPlainOnEveryAlignment", checkRow97Int16FastAgreesWithPlainOnEveryAlignment, {}}) &&
                      enter({"Row97Float", "FastAgreesWithPlainOnEveryAlignment", checkRow97FloatFastAgreesWithPlainOnEveryAlignment, {}}) &&
                      enter({"Row97Int32", "FastAgreesWithPlainOnEveryAlignment", checkRow97Int32FastAgreesWithPlainOnEveryAlignment, {}});

}  // namespace
}  // namespace zyr::test
