// Every one-MCU conversion against its plain model (mcu/model.h: pixel by
// pixel from the formulas), on both paths where the planes' alignment picks
// one: random and extreme inputs, odd and overlapping steps, guarded pixels
// and planes, and the exported entry point beside the implementation behind
// it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "mcu/cases.h"
#include "mcu/guarded_plane.h"
#include "registry.h"
#include "support/guarded_buffer.h"
#include "support/random.h"

namespace zyr::test::mcu {
namespace {

using kernels::enter;

// Which plane sits off a multiple of 16, and by how much (plane -1: none).
struct Placement {
  int plane, offset;
};

// The all-aligned placement comes first, then each plane in turn is shifted while the others stay
// aligned. Three planes give 1 + 3 * 3 = 10 placements, four give 13.
std::vector<Placement> placements(int planes) {
  std::vector<Placement> out = {{-1, 0}};
  for (int p = 0; p < planes; ++p)
    for (int offset : {1, 2, 8}) out.push_back({p, offset});
  return out;
}

// Owns the planes of one call and the pointer array the conversions take. Each plane sits behind a
// unique_ptr, so growing the vector does not move it. Pointer slots past the count stay null.
struct PlaneSet {
  std::vector<std::unique_ptr<GuardedPlane>> planes;
  int16_t* pointers[4] = {};
  PlaneSet(Geometry geo, int count, Placement at) {
    for (int p = 0; p < count; ++p) {
      planes.push_back(std::make_unique<GuardedPlane>(planeSamples(geo, p), p == at.plane ? at.offset : 0));
      pointers[p] = planes.back()->data();
    }
  }
  std::vector<int16_t> values(int p) const { return planes[p]->values(); }
  // The cast is needed because C++ does not convert int16_t** to const int16_t** implicitly.
  const int16_t** inputs() { return const_cast<const int16_t**>(pointers); }
};

// Tells which model a placement must match. A shifted plane switches the model only if the gate
// counts that plane. The test for -1 comes first, so gated() is not asked about a plane that does
// not exist.
bool otherPath(Gate gate, Placement at) { return at.plane >= 0 && gated(gate, at.plane); }

// Random bytes, the two extremes, and a mix of field-edge bytes.
void fillPixels(Rng& rng, int pattern, uint8_t* p, std::size_t n) {
  static constexpr uint8_t kEdges[] = {0x00, 0xFF, 0x7F, 0x80, 0x1F, 0xE0, 0x03, 0xFC, 0x01, 0xFE};
  for (std::size_t i = 0; i < n; ++i) {
    switch (pattern) {
      case 0: p[i] = 0x00; break;
      case 1: p[i] = 0xFF; break;
      // The table holds bytes, so sizeof is also its length: 10 entries, indices 0 to 9.
      case 2: p[i] = kEdges[rng.uniform(0, sizeof kEdges - 1)]; break;
      default: p[i] = static_cast<uint8_t>(rng.uniform(0, 255)); break;
    }
  }
}
// Patterns 3, 4 and 5 all reach the default branch of fillPixels and differ only because the
// generator has moved on, which gives three random images per step.
constexpr int kPixelPatterns = 6;

// Draws one plane of samples. The ranges narrow from all of int16_t through -2048..2048 to
// -300..300, so that both values far outside the byte range and values close to its ends occur.
std::vector<int16_t> sampleValues(Rng& rng, int pattern, int n) {
  static constexpr int16_t kEdges[] = {-32768, -32767, -2048, -300, -198, -129, -128, -127, -121, -120, -30, -1,
                                       0,      1,      4,     52,   127,  128,  129,  255,  256,  2047, 32766, 32767};
  std::vector<int16_t> v(n);
  for (auto& x : v) {
    switch (pattern) {
      case 0: x = 0; break;
      // Here the elements are two bytes wide, so the length needs the division: 24 entries,
      // indices 0 to 23.
      case 1: x = kEdges[rng.uniform(0, sizeof kEdges / sizeof kEdges[0] - 1)]; break;
      case 2: x = static_cast<int16_t>(rng.uniform(-32768, 32767)); break;
      case 3: x = static_cast<int16_t>(rng.uniform(-2048, 2048)); break;
      default: x = static_cast<int16_t>(rng.uniform(-300, 300)); break;
    }
  }
  return v;
}
// Patterns 4 and 5 both take the default range of sampleValues, with different draws.
constexpr int kSamplePatterns = 6;

void checkPixelsToMcuEveryFunctionMatchesItsModelOnEveryPath() {
  Rng rng(11);
  for (const ForwardCase& c : kForwardCases) {
    SCOPED_TRACE(c.name);
    const int rb = rowBytes(c.geo, c.pixels), height = c.geo.height();
    // A step below rb makes rows overlap: with step 1 each row starts one byte after the one
    // before. rb packs the rows, and rb + 7 puts rows of even width at alternating odd and even
    // distances.
    for (int step : {rb, rb + 7, 2 * rb + 16, 40, 1}) {
      for (int pattern = 0; pattern < kPixelPatterns; ++pattern) {
        GuardedImage src(rb, height, step);
        fillPixels(rng, pattern, src.data(), src.size());
        // Has to follow fillPixels, which writes through the same pointer. From here on the source
        // serves every placement and both functions unchanged.
        src.readOnly();
        for (const Placement at : placements(c.planes())) {
          SCOPED_TRACE(testing::Message() << "step " << step << " pattern " << pattern << " plane " << at.plane
                                          << " +" << at.offset);
          // The model reads the same source and step as the function under test and is computed
          // once per placement, so the exported and the direct function are held to the same
          // planes.
          const Planes want = forwardModel(c.geo, c.pixels, otherPath(c.gate, at) ? c.unaligned : c.aligned,
                                           c.add444, src.data(), step);
          // The exported function comes first in this list, so the break below leaves the direct
          // one to the all-aligned placement alone.
          for (ForwardFn fn : {c.exported, c.direct}) {
            // Built afresh for each function, so that output left by the first cannot pass for
            // output of the second.
            PlaneSet got(c.geo, c.planes(), at);
            ASSERT_EQ(fn(src.data(), step, got.pointers), zyrStatusOk);
            ASSERT_EQ(got.values(0), want.y);
            ASSERT_EQ(got.values(1), want.cb);
            ASSERT_EQ(got.values(2), want.cr);
            if (c.planes() == 4) {
              ASSERT_EQ(got.values(3), want.k);
            }
            for (const auto& plane : got.planes) ASSERT_TRUE(plane->padUntouched());
            if (at.plane >= 0) break;  // the entry point is compared once per input
          }
        }
      }
    }
  }
}

void checkMcuToPixelsEveryFunctionMatchesItsModelOnEveryPath() {
  Rng rng(12);
  for (const InverseCase& c : kInverseCases) {
    SCOPED_TRACE(c.name);
    const int rb = rowBytes(c.geo, c.pixels), height = c.geo.height();
    for (int step : {rb, rb + 7, 2 * rb + 16, 65, 1}) {
      for (int pattern = 0; pattern < kSamplePatterns; ++pattern) {
        Planes in;
        // The y and k planes take their size from the geometry, while cb and cr are 64 samples in
        // every case here. The order of these draws fixes the data for a given seed.
        in.y = sampleValues(rng, pattern, planeSamples(c.geo, 0));
        in.cb = sampleValues(rng, pattern, 64);
        in.cr = sampleValues(rng, pattern, 64);
        if (c.planes() == 4) in.k = sampleValues(rng, pattern, planeSamples(c.geo, 3));
        for (const Placement at : placements(c.planes())) {
          SCOPED_TRACE(testing::Message() << "step " << step << " pattern " << pattern << " plane " << at.plane
                                          << " +" << at.offset);
          // The model returns the pixel rows without a step; writeRows below lays them out for the
          // comparison.
          const auto rows = inverseModel(c.geo, c.pixels, otherPath(c.gate, at) ? c.unaligned : c.aligned, in);
          for (InverseFn fn : {c.exported, c.direct}) {
            // The planes are rebuilt and reloaded for each function, so the second does not depend
            // on the first having left its inputs alone.
            PlaneSet planes(c.geo, c.planes(), at);
            planes.planes[0]->set(in.y);
            planes.planes[1]->set(in.cb);
            planes.planes[2]->set(in.cr);
            if (c.planes() == 4) planes.planes[3]->set(in.k);
            GuardedImage dst(rb, height, step);
            ASSERT_EQ(fn(planes.inputs(), dst.data(), step), zyrStatusOk);
            // Compares the whole buffer and not just the pixels, so a write into a gap between
            // rows fails too. Where rows overlap, the order in which they are stored decides the
            // bytes, and the function must match it.
            ASSERT_EQ(dst.bytes(), writeRows(rows, step, dst.size(), kJunk));
            if (at.plane >= 0) break;
          }
        }
      }
    }
  }
}

// The second implementation of the 4:2:2 sampling serves the Orvex variant;
// both, and both kernels, give the same bytes for the same planes.
void checkMcuToPixelsSampleUp422VariantsAgree() {
  Rng rng(13);
  for (int pattern = 0; pattern < kSamplePatterns; ++pattern) {
    for (const Placement at : placements(3)) {
      PlaneSet planes(k422, 3, at);
      for (int p = 0; p < 3; ++p) planes.planes[p]->set(sampleValues(rng, pattern, planeSamples(k422, p)));
      // Eight rows of 48 bytes at step 53 leave 5 bytes between rows, and these are part of the
      // comparison.
      GuardedImage a(48, 8, 53), b(48, 8, 53);
      // Both variants read the same plane set. There is no model here; agreement with it is the
      // business of the check above.
      ASSERT_EQ(zyr::zyriSampleUp422LS_MCU_16s8u_P3C3R(planes.inputs(), a.data(), 53), zyrStatusOk);
      ASSERT_EQ(zyr::q6_zyriSampleUp422LS_MCU_16s8u_P3C3R(planes.inputs(), b.data(), 53), zyrStatusOk);
      ASSERT_EQ(a.bytes(), b.bytes());
    }
  }
}

const bool kEntered = enter({"PixelsToMcu", "EveryFunctionMatchesItsModelOnEveryPath", checkPixelsToMcuEveryFunctionMatchesItsModelOnEveryPath, {}}) &&
                      enter({"McuToPixels", "EveryFunctionMatchesItsModelOnEveryPath", checkMcuToPixelsEveryFunctionMatchesItsModelOnEveryPath, {}}) &&
                      enter({"McuToPixels", "SampleUp422VariantsAgree", checkMcuToPixelsSampleUp422VariantsAgree, {}});

}  // namespace
}  // namespace zyr::test::mcu
