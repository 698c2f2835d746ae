// Progressive JPEG against libjpeg-turbo, whole files: files it writes
// progressively decode with our block decoders to the coefficients it reads
// itself, and files we write (our encoders, tables from our statistics) read
// back in libjpeg-turbo to the coefficients we coded.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "jpeg/zigzag.h"
#include "support/guarded_buffer.h"
#include "support/image.h"
#include "support/progressive_jfif.h"
#include "support/random.h"

namespace zyr::test {
namespace {

using progressive::Coefficients;
using progressive::File;
using progressive::Geometry;

// A crop of the photograph of odd size (partial MCUs at both edges), RGB or
// its green channel as grey.
std::vector<uint8_t> cropOfPhotograph(int x0, int y0, int w, int h, int components) {
  const RgbImage& img = photograph();
  std::vector<uint8_t> out;
  for (int y = y0; y < y0 + h; ++y)
    for (int x = x0; x < x0 + w; ++x)
      for (int c = 0; c < components; ++c)
        out.push_back(img.pixels[(size_t(y) * img.width + x) * 3 + (components == 3 ? c : 1)]);
  return out;
}

// Equal coefficients in every block that belongs to a component (padding
// blocks of whole MCUs are not compared: encoders fill them as they like).
void expectSameCoefficients(const File& f, const Coefficients& a, const Coefficients& b, const char* what) {
  const Geometry g(f);
  for (size_t c = 0; c < f.comps.size(); ++c)
    for (int by = 0; by < g.blocksY[c]; ++by)
      for (int bx = 0; bx < g.blocksX[c]; ++bx)
        for (int k = 0; k < 64; ++k)
          if (a.block(int(c), bx, by)[k] != b.block(int(c), bx, by)[k]) {
            ADD_FAILURE() << what << ": component " << c << " block (" << bx << ", " << by << ") index " << k
                          << ": " << a.block(int(c), bx, by)[k] << " against " << b.block(int(c), bx, by)[k];
            return;
          }
}

// Our decoding of every scan, each scan's data flush against a guard page.
Coefficients decodeWithUs(const File& f) {
  const Geometry g(f);
  Coefficients coefs(g);
  for (const auto& s : f.scans) {
    GuardedBuffer data(std::max<size_t>(s.data.size(), 1));
    std::copy(s.data.begin(), s.data.end(), data.data());
    const progressive::DecodeTables tables(s);
    EXPECT_EQ(progressive::decodeScan(f, g, s, tables, coefs, data.data(), int(s.data.size())), zyrStatusOk)
        << "scan Ss " << s.header.Ss << " Se " << s.header.Se << " Ah " << s.header.Ah << " Al " << s.header.Al;
  }
  return coefs;
}

struct TurboCase {
  int components, quality, restartInterval;
};

TEST(ProgressiveInterop, FilesLibjpegTurboWritesDecodeToItsCoefficients) {
  if (photograph().width == 0) GTEST_SKIP() << "no photograph";
  const TurboCase cases[] = {{3, 75, 0}, {3, 97, 0}, {3, 90, 5}, {3, 100, 1}, {1, 85, 0}, {1, 95, 7}};
  for (const auto& c : cases) {
    const int w = 301, h = 203;
    const auto pixels = cropOfPhotograph(700, 500, w, h, c.components);
    const auto file = progressive::turboCompress(pixels.data(), w, h, c.components, c.quality, true, c.restartInterval);
    const File f = progressive::parse(file);
    ASSERT_TRUE(f.progressive);
    ASSERT_EQ(f.scans.size(), c.components == 3 ? 10u : 6u);
    SCOPED_TRACE(testing::Message() << "components " << c.components << " quality " << c.quality << " restart "
                                    << c.restartInterval);
    expectSameCoefficients(f, decodeWithUs(f), progressive::turboReadCoefficients(file, f), "ours against libjpeg-turbo");
  }
}

TEST(ProgressiveInterop, FilesWeWriteReadBackInLibjpegTurbo) {
  if (photograph().width == 0) GTEST_SKIP() << "no photograph";
  for (const TurboCase& c : {TurboCase{3, 92, 0}, TurboCase{3, 99, 4}, TurboCase{1, 90, 0}, TurboCase{1, 98, 9}}) {
    const int w = 259, h = 181;
    const auto pixels = cropOfPhotograph(1200, 300, w, h, c.components);
    const auto baseline = progressive::turboCompress(pixels.data(), w, h, c.components, c.quality, false, 0);
    const File frame = progressive::parse(baseline);
    const Coefficients source = progressive::turboReadCoefficients(baseline, frame);
    std::vector<uint8_t> ours;
    ASSERT_EQ(progressive::writeProgressive(frame, progressive::simpleProgression(c.components), source, c.restartInterval, ours),
              zyrStatusOk);
    SCOPED_TRACE(testing::Message() << "components " << c.components << " quality " << c.quality << " restart "
                                    << c.restartInterval);
    const File written = progressive::parse(ours);
    expectSameCoefficients(frame, progressive::turboReadCoefficients(ours, written), source, "libjpeg-turbo reading ours");
    expectSameCoefficients(frame, decodeWithUs(written), source, "ours reading ours");
  }
}

// Coefficients no photograph gives: magnitudes up to the 8-bit limits of
// libjpeg-turbo (DC 2047, AC 1023), long zero runs, blocks whose refinement
// bands hold only old coefficients (so correction bits pile up beyond 937 in
// end-of-band runs), and an empty band 6..63 over more than 32767 blocks.
Coefficients syntheticCoefficients(const File& f, Rng& rng) {
  const Geometry g(f);
  Coefficients coefs(g);
  for (size_t c = 0; c < f.comps.size(); ++c)
    for (int by = 0; by < g.blocksY[c]; ++by)
      for (int bx = 0; bx < g.blocksX[c]; ++bx) {
        int16_t* blk = coefs.block(int(c), bx, by);
        const int kind = int(rng.uniform(0, 9));
        blk[0] = int16_t(rng.uniform(-2047, 2047));
        if (kind < 7) {  // sparse low frequencies only
          for (int k = 1; k <= 5; ++k)
            if (rng.uniform(0, 2) == 0) blk[jpeg::kZigzagToNatural[k]] = int16_t(rng.uniform(-40, 40));
        } else if (kind < 9 && by < 16) {  // dense, large; a band of its own rows
          for (int k = 1; k < 64; ++k)
            if (rng.uniform(0, 3) == 0) blk[jpeg::kZigzagToNatural[k]] = int16_t(rng.uniform(-1023, 1023));
        } else if (by < 16) {  // only magnitudes of 2 or more: no newly non-zero coefficient at Al 0
          for (int k = 1; k < 64; ++k)
            if (rng.uniform(0, 1) == 0) blk[jpeg::kZigzagToNatural[k]] = int16_t(rng.uniform(2, 3) * (rng.uniform(0, 1) ? 1 : -1));
        }
      }
  return coefs;
}

TEST(ProgressiveInterop, SyntheticCoefficientsBothWays) {
  Rng rng(51);
  const int w = 2048, h = 1040;  // 33280 blocks of one component
  const std::vector<uint8_t> grey(size_t(w) * h, 128);
  const auto baseline = progressive::turboCompress(grey.data(), w, h, 1, 90, false, 0);
  const File frame = progressive::parse(baseline);
  const Coefficients source = syntheticCoefficients(frame, rng);
  for (int restart : {0, 300}) {
    SCOPED_TRACE(testing::Message() << "restart " << restart);
    std::vector<uint8_t> ours;
    ASSERT_EQ(progressive::writeProgressive(frame, progressive::simpleProgression(1), source, restart, ours), zyrStatusOk);
    expectSameCoefficients(frame, progressive::turboReadCoefficients(ours, progressive::parse(ours)), source,
                           "libjpeg-turbo reading ours");
    const auto theirs = progressive::turboWriteProgressive(baseline, source, restart);
    expectSameCoefficients(frame, decodeWithUs(progressive::parse(theirs)), source, "ours reading libjpeg-turbo");
  }
}

}  // namespace
}  // namespace zyr::test
