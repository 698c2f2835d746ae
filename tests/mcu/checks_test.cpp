// Argument checks of the one-MCU conversions, in their order, for every
// function: the first failure is returned and nothing is written.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "cases.h"
#include "guarded_plane.h"
#include "support/guarded_buffer.h"

namespace zyr::test::mcu {
namespace {

// A plane array of exactly `count` entries ending at a guard page, so a
// function that read one entry more would fault.
struct PlaneArray {
  GuardedBuffer entries;
  std::vector<std::unique_ptr<GuardedPlane>> planes;
  PlaneArray(Geometry geo, int count, int nullPlane) : entries(count * sizeof(int16_t*)) {
    for (int p = 0; p < count; ++p) {
      planes.push_back(std::make_unique<GuardedPlane>(planeSamples(geo, p), 0));
      entries.as<int16_t*>()[p] = p == nullPlane ? nullptr : planes.back()->data();
    }
  }
  int16_t** get() { return entries.as<int16_t*>(); }
  bool untouched() const {
    for (const auto& p : planes)
      if (!p->untouched()) return false;
    return true;
  }
};

struct CheckCase {
  bool nullPixels, nullArray;
  int nullPlane;  // -1: none; 3 only for the four-plane functions
  int step;
  zyrStatusCode want;
};

// Pixels to MCU: pSrc, pDst, srcStep, then the planes in turn.
const CheckCase kForwardChecks[] = {
    {true, false, -1, 0, zyrStatusNullPointer},
    {true, true, 0, 0, zyrStatusNullPointer},
    {false, true, -1, 0, zyrStatusNullPointer},
    {false, false, 0, 0, zyrStatusBadStep},
    {false, false, -1, -1, zyrStatusBadStep},
    {false, false, -1, INT_MIN, zyrStatusBadStep},
    {false, false, 0, 1, zyrStatusNullPointer},
    {false, false, 1, 48, zyrStatusNullPointer},
    {false, false, 2, 48, zyrStatusNullPointer},
    {false, false, 3, 64, zyrStatusNullPointer},
};

// MCU to pixels: pSrc, pDst, the planes in turn, then dstStep.
const CheckCase kInverseChecks[] = {
    {false, true, -1, 0, zyrStatusNullPointer},
    {true, true, -1, 48, zyrStatusNullPointer},
    {true, false, -1, 0, zyrStatusNullPointer},
    {false, false, 0, 0, zyrStatusNullPointer},
    {false, false, 1, 0, zyrStatusNullPointer},
    {false, false, 2, -1, zyrStatusNullPointer},
    {false, false, 3, 0, zyrStatusNullPointer},
    {false, false, -1, 0, zyrStatusBadStep},
    {false, false, -1, -1, zyrStatusBadStep},
    {false, false, -1, INT_MIN, zyrStatusBadStep},
};

TEST(McuChecks, PixelsToMcuInOrderWriteNothing) {
  for (const ForwardCase& c : kForwardCases) {
    for (const CheckCase& k : kForwardChecks) {
      if (k.nullPlane >= c.planes()) continue;
      const int rb = rowBytes(c.geo, c.pixels);
      GuardedImage src(rb, c.geo.height(), rb);
      PlaneArray planes(c.geo, c.planes(), k.nullPlane);
      EXPECT_EQ(c.exported(k.nullPixels ? nullptr : src.data(), k.step, k.nullArray ? nullptr : planes.get()), k.want)
          << c.name << " plane " << k.nullPlane << " step " << k.step;
      EXPECT_TRUE(planes.untouched()) << c.name;
    }
  }
}

TEST(McuChecks, McuToPixelsInOrderWriteNothing) {
  for (const InverseCase& c : kInverseCases) {
    for (const CheckCase& k : kInverseChecks) {
      if (k.nullPlane >= c.planes()) continue;
      const int rb = rowBytes(c.geo, c.pixels);
      GuardedImage dst(rb, c.geo.height(), rb);
      PlaneArray planes(c.geo, c.planes(), k.nullPlane);
      EXPECT_EQ(c.exported(k.nullArray ? nullptr : const_cast<const int16_t**>(planes.get()),
                           k.nullPixels ? nullptr : dst.data(), k.step),
                k.want)
          << c.name << " plane " << k.nullPlane << " step " << k.step;
      EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(dst.size(), kJunk)) << c.name;
    }
  }
}

// With every argument valid, a plane array of exactly 3 (or 4) entries is
// enough: no function reads past its planes' entries.
TEST(McuChecks, PlaneArraysAreReadToTheirLength) {
  for (const ForwardCase& c : kForwardCases) {
    const int rb = rowBytes(c.geo, c.pixels);
    GuardedImage src(rb, c.geo.height(), rb);
    PlaneArray planes(c.geo, c.planes(), -1);
    EXPECT_EQ(c.exported(src.data(), rb, planes.get()), zyrStatusOk) << c.name;
  }
  for (const InverseCase& c : kInverseCases) {
    const int rb = rowBytes(c.geo, c.pixels);
    GuardedImage dst(rb, c.geo.height(), rb);
    PlaneArray planes(c.geo, c.planes(), -1);
    EXPECT_EQ(c.exported(const_cast<const int16_t**>(planes.get()), dst.data(), rb), zyrStatusOk) << c.name;
  }
}

}  // namespace
}  // namespace zyr::test::mcu
