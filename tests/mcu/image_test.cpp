// End to end: a part of the photograph converted MCU by MCU to blocks,
// through a forward and an inverse DCT (a plain double-precision one, T.81
// A.3.3, rounded to integers between), and back to pixels lands within a few
// levels of the source.  A sanity check of the whole road, not a contract.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "support/image.h"
#include "zyrjp/zyrjp.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

// One 8x8 block through FDCT and IDCT, coefficients rounded to integers as a
// codec stores them.
void dctRoundTrip(int16_t* block) {
  double basis[8][8];
  for (int u = 0; u < 8; ++u)
    for (int x = 0; x < 8; ++x) basis[u][x] = (u == 0 ? std::sqrt(0.5) : 1.0) * std::cos((2 * x + 1) * u * kPi / 16) / 2;
  double tmp[64], coef[64];
  for (int y = 0; y < 8; ++y)
    for (int u = 0; u < 8; ++u) {
      double s = 0;
      for (int x = 0; x < 8; ++x) s += basis[u][x] * block[8 * y + x];
      tmp[8 * y + u] = s;
    }
  for (int v = 0; v < 8; ++v)
    for (int u = 0; u < 8; ++u) {
      double s = 0;
      for (int y = 0; y < 8; ++y) s += basis[v][y] * tmp[8 * y + u];
      coef[8 * v + u] = std::round(s);
    }
  for (int v = 0; v < 8; ++v)
    for (int x = 0; x < 8; ++x) {
      double s = 0;
      for (int u = 0; u < 8; ++u) s += basis[u][x] * coef[8 * v + u];
      tmp[8 * v + x] = s;
    }
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      double s = 0;
      for (int v = 0; v < 8; ++v) s += basis[v][y] * tmp[8 * v + x];
      block[8 * y + x] = static_cast<int16_t>(std::lround(s));
    }
}

struct Road {
  const char* name;
  int mcuWidth, mcuHeight, lumaBlocks;
  zyrStatusCode (*forward)(const uint8_t*, int, int16_t**);
  zyrStatusCode (*inverse)(const int16_t**, uint8_t*, int);
  int maxError;      // per channel, over every pixel
  double meanError;  // per channel
};

// 4:4:4 keeps every colour, so only rounding is lost.  4:2:0 averages the
// colour of each 2x2 square: sharp colour edges move, the mean stays small.
const Road kRoads[] = {
    {"4:4:4", 8, 8, 1, zyriRGBToYCbCr444LS_MCU_8u16s_C3P3R, zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R, 5, 0.5},
    {"4:2:2", 16, 8, 2, zyriRGBToYCbCr422LS_MCU_8u16s_C3P3R, zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R, 40, 1.0},
    {"4:2:0", 16, 16, 4, zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R, zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R, 48, 1.5},
};

TEST(McuImage, PhotographThroughDctAndBackStaysClose) {
  const zyr::test::RgbImage& photo = zyr::test::photograph();
  if (photo.width == 0) GTEST_SKIP() << "no test photograph";
  constexpr int kWidth = 512, kHeight = 384, kLeft = 880, kTop = 560;
  const int step = photo.width * 3;
  const uint8_t* origin = photo.pixels.data() + kTop * step + kLeft * 3;
  for (const Road& road : kRoads) {
    std::vector<uint8_t> out(static_cast<size_t>(kWidth) * kHeight * 3);
    alignas(16) int16_t y[256], cb[64], cr[64];
    int16_t* planes[3] = {y, cb, cr};
    const int16_t* inputs[3] = {y, cb, cr};
    for (int my = 0; my < kHeight; my += road.mcuHeight)
      for (int mx = 0; mx < kWidth; mx += road.mcuWidth) {
        ASSERT_EQ(road.forward(origin + my * step + mx * 3, step, planes), zyrStatusOk);
        for (int b = 0; b < road.lumaBlocks; ++b) dctRoundTrip(y + 64 * b);
        dctRoundTrip(cb);
        dctRoundTrip(cr);
        ASSERT_EQ(road.inverse(inputs, out.data() + (my * kWidth + mx) * 3, kWidth * 3), zyrStatusOk);
      }
    int worst = 0;
    double total = 0;
    for (int r = 0; r < kHeight; ++r)
      for (int i = 0; i < kWidth * 3; ++i) {
        const int e = std::abs(out[r * kWidth * 3 + i] - origin[r * step + i]);
        worst = std::max(worst, e);
        total += e;
      }
    const double mean = total / (static_cast<double>(kWidth) * kHeight * 3);
    EXPECT_LE(worst, road.maxError) << road.name;
    EXPECT_LE(mean, road.meanError) << road.name;
    std::printf("%s: largest error %d, mean %.3f\n", road.name, worst, mean);
  }
}

}  // namespace
