// Against libjpeg-turbo's planar decoder (tjDecodeYUVPlanes) on planes made
// here: every conversion within 1 of its colours, and its fancy up-sampling
// equal to the one-row triangle up-sampling.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Rng;

// Random planes go through two decoders, this library's conversions and libjpeg-turbo, and the
// resulting pixels are compared. randomImage makes the planes, peerDecode turns them into the
// peer's pixels in a tightly packed buffer, and expectWithinOne reduces two such buffers to their
// largest difference; the first two tests follow that path. The last test cannot read the peer's
// up-sampled chroma directly. It compresses the planes, decodes them once to planes and once to
// RGB, and works back from the peer's red byte to the Cr behind it.
struct Image {
  int width, height;
  std::vector<uint8_t> y, cb, cr;
  int chromaWidth, chromaHeight;
};

// The chroma size starts equal to the luma size and is then halved, rounding up: 94x18 gives 47x18
// for 4:2:2 and 47x9 for 4:2:0. crLo and crHi narrow Cr alone, for the test that has to invert
// red.
Image randomImage(Rng& rng, int width, int height, int subsamp, int crLo = 0, int crHi = 255) {
  Image im{width, height, {}, {}, {}, width, height};
  if (subsamp != TJSAMP_444) im.chromaWidth = (width + 1) / 2;
  if (subsamp == TJSAMP_420) im.chromaHeight = (height + 1) / 2;
  im.y = rng.values<uint8_t>(static_cast<size_t>(width) * height, 0, 255);
  im.cb = rng.values<uint8_t>(static_cast<size_t>(im.chromaWidth) * im.chromaHeight, 0, 255);
  im.cr = rng.values<uint8_t>(static_cast<size_t>(im.chromaWidth) * im.chromaHeight, crLo, crHi);
  return im;
}

// Rows are packed without padding, so the result lines up index by index with our buffers as long
// as those use a step of width times pixel size too.
std::vector<uint8_t> peerDecode(const Image& im, int subsamp, int pixelFormat, int flags) {
  tjhandle h = tjInitDecompress();
  const unsigned char* planes[3] = {im.y.data(), im.cb.data(), im.cr.data()};
  const int strides[3] = {im.width, im.chromaWidth, im.chromaWidth};
  const int bytes = tjPixelSize[pixelFormat];
  std::vector<uint8_t> out(static_cast<size_t>(im.width) * im.height * bytes);
  // EXPECT rather than ASSERT: an ASSERT returns without a value, which does not compile in a
  // function that returns a vector. After a failure the handle is still destroyed.
  EXPECT_EQ(tjDecodeYUVPlanes(h, planes, strides, subsamp, out.data(), im.width, im.width * bytes, im.height,
                              pixelFormat, flags),
            0)
      << tjGetErrorStr2(h);
  tjDestroy(h);
  return out;
}

// skipEvery is the pixel size when its last byte has to be left out, or 0 to compare all bytes.
// With 4, indices 3, 7, 11 and so on are skipped.
void expectWithinOne(const std::vector<uint8_t>& ours, const std::vector<uint8_t>& peer, int skipEvery,
                     const char* what) {
  // A failed size check returns from this helper, so the loop cannot index past a shorter peer
  // buffer.
  ASSERT_EQ(ours.size(), peer.size());
  int worst = 0;
  for (size_t i = 0; i < ours.size(); ++i) {
    if (skipEvery && i % skipEvery == static_cast<size_t>(skipEvery - 1)) continue;  // alpha or padding byte
    // Both bytes are promoted to int before the subtraction, so 3 - 5 is -2 and counts as 2
    // instead of wrapping to 254.
    worst = std::max(worst, std::abs(ours[i] - peer[i]));
  }
  EXPECT_LE(worst, 1) << what;
}

TEST(InversePeer, FullResolutionWithinOne) {
  Rng rng(100);
  // At 4:4:4 the chroma planes have the luma size, so odd sides leave no half-covered sample and
  // one step serves all three planes.
  const Image im = randomImage(rng, 203, 37, TJSAMP_444);
  const uint8_t* planes[3] = {im.y.data(), im.cb.data(), im.cr.data()};
  const size_t n = static_cast<size_t>(im.width) * im.height;
  const RegionSize size{im.width, im.height};

  std::vector<uint8_t> rgb(3 * n), bgr(3 * n), rgbx(4 * n), bgrx(4 * n);
  ASSERT_EQ(zyriYCbCrToRGB_JPEG_8u_P3C3R(planes, im.width, rgb.data(), 3 * im.width, size), 0);
  ASSERT_EQ(zyriYCbCrToBGR_JPEG_8u_P3C3R(planes, im.width, bgr.data(), 3 * im.width, size), 0);
  ASSERT_EQ(zyriYCbCrToRGB_JPEG_8u_P3C4R(planes, im.width, rgbx.data(), 4 * im.width, size, 255), 0);
  ASSERT_EQ(zyriYCbCrToBGR_JPEG_8u_P3C4R(planes, im.width, bgrx.data(), 4 * im.width, size, 255), 0);
  expectWithinOne(rgb, peerDecode(im, TJSAMP_444, TJPF_RGB, 0), 0, "RGB");
  expectWithinOne(bgr, peerDecode(im, TJSAMP_444, TJPF_BGR, 0), 0, "BGR");
  expectWithinOne(rgbx, peerDecode(im, TJSAMP_444, TJPF_RGBX, 0), 4, "RGBX");
  expectWithinOne(bgrx, peerDecode(im, TJSAMP_444, TJPF_BGRX, 0), 4, "BGRX");

  // The planar form writes three separate outputs. Weaving them into R, G, B order lets them go
  // through the same comparison as the packed forms.
  std::vector<uint8_t> r(n), g(n), b(n);
  uint8_t* out[3] = {r.data(), g.data(), b.data()};
  ASSERT_EQ(zyriYCbCrToRGB_JPEG_8u_P3R(planes, im.width, out, im.width, size), 0);
  std::vector<uint8_t> interleaved(3 * n);
  for (size_t i = 0; i < n; ++i) {
    interleaved[3 * i] = r[i];
    interleaved[3 * i + 1] = g[i];
    interleaved[3 * i + 2] = b[i];
  }
  expectWithinOne(interleaved, peerDecode(im, TJSAMP_444, TJPF_RGB, 0), 0, "planar");
}

// The peer's plain (not fancy) up-sampling repeats each chroma sample, as
// our 4:2:0 and 4:2:2 conversions do.
TEST(InversePeer, SubsampledWithinOne) {
  Rng rng(101);
  for (int subsamp : {TJSAMP_420, TJSAMP_422}) {
    // Both sides are even because an odd width, or an odd height in 4:2:0, makes these conversions
    // return a warning instead of 0 and leave pixels unwritten.
    const Image im = randomImage(rng, 186, 38, subsamp);
    const uint8_t* planes[3] = {im.y.data(), im.cb.data(), im.cr.data()};
    const int steps[3] = {im.width, im.chromaWidth, im.chromaWidth};
    const size_t n = static_cast<size_t>(im.width) * im.height;
    std::vector<uint8_t> rgb(3 * n), bgrx(4 * n);
    const RegionSize size{im.width, im.height};
    if (subsamp == TJSAMP_420) {
      ASSERT_EQ(zyriYCbCr411ToRGB_JPEG_8u_P3C3R(planes, steps, rgb.data(), 3 * im.width, size), 0);
      ASSERT_EQ(zyriYCbCr411ToBGR_JPEG_8u_P3C4R(planes, steps, bgrx.data(), 4 * im.width, size, 0), 0);
    } else {
      ASSERT_EQ(zyriYCbCr422ToRGB_JPEG_8u_P3C3R(planes, steps, rgb.data(), 3 * im.width, size), 0);
      ASSERT_EQ(zyriYCbCr422ToBGR_JPEG_8u_P3C4R(planes, steps, bgrx.data(), 4 * im.width, size, 0), 0);
    }
    expectWithinOne(rgb, peerDecode(im, subsamp, TJPF_RGB, TJFLAG_FASTUPSAMPLE), 0, "RGB");
    expectWithinOne(bgrx, peerDecode(im, subsamp, TJPF_BGRX, TJFLAG_FASTUPSAMPLE), 4, "BGRX");
  }
}

// The peer's planar decoder repeats chroma, so its fancy up-sampling is
// reached through a whole decode: planes are compressed (quality 100), the
// decoded planes taken back, and the same image decoded to RGB.  With Y and
// Cb constant at 128 the peer's R is 128 + round(1.402 (Cr' - 128)), which
// gives back the up-sampled Cr' exactly for Cr' in 40..215.  Its edges repeat
// the plane's outer samples, as the one-row functions do.
TEST(InversePeer, FancyUpSamplingEqualsTriangleRows) {
  Rng rng(102);
  int inverse[256];
  for (int& v : inverse) v = -1;
  // 91881 / 65536 is 1.402 and 32768 rounds. Cr 40 gives R 5 and Cr 215 gives R 250. The slope is
  // above 1, so no two Cr share an R, but some R are skipped: Cr 129 gives 129 and Cr 130 gives
  // 131, so entry 130 stays -1 and matches no sample.
  for (int c = 40; c <= 215; ++c) inverse[128 + ((91881 * (c - 128) + 32768) >> 16)] = c;
  for (int subsamp : {TJSAMP_422, TJSAMP_420}) {
    Image im = randomImage(rng, 94, 18, subsamp, 60, 195);
    std::fill(im.y.begin(), im.y.end(), 128);
    std::fill(im.cb.begin(), im.cb.end(), 128);
    tjhandle encoder = tjInitCompress(), decoder = tjInitDecompress();
    const unsigned char* planes[3] = {im.y.data(), im.cb.data(), im.cr.data()};
    const int strides[3] = {im.width, im.chromaWidth, im.chromaWidth};
    // A null buffer makes the encoder allocate one, which is why it has to go back through tjFree.
    unsigned char* jpeg = nullptr;
    unsigned long jpegSize = 0;
    ASSERT_EQ(tjCompressFromYUVPlanes(encoder, planes, im.width, strides, im.height, subsamp, &jpeg, &jpegSize, 100, 0),
              0);
    std::vector<uint8_t> y(im.y.size()), cb(im.cb.size()), cr(im.cr.size());
    unsigned char* decoded[3] = {y.data(), cb.data(), cr.data()};
    // The decoded Cr is taken back because compression can change the samples; our rows must start
    // from the same Cr that the peer up-samples in the RGB decode below.
    ASSERT_EQ(tjDecompressToYUVPlanes(decoder, jpeg, jpegSize, decoded, im.width, const_cast<int*>(strides), im.height, 0),
              0);
    std::vector<uint8_t> peer(static_cast<size_t>(im.width) * im.height * 3);
    ASSERT_EQ(tjDecompress2(decoder, jpeg, jpegSize, peer.data(), im.width, 3 * im.width, im.height, TJPF_RGB, 0), 0);
    tjFree(jpeg);
    tjDestroy(encoder);
    tjDestroy(decoder);
    // The inverse table holds for Y and Cb of exactly 128, so both must have survived compression
    // unchanged.
    ASSERT_EQ(y, im.y);
    ASSERT_EQ(cb, im.cb);

    std::vector<uint8_t> row(im.width);
    int checked = 0;
    for (int yy = 0; yy < im.height; ++yy) {
      const uint8_t* chroma = cr.data();
      if (subsamp == TJSAMP_422) {
        ASSERT_EQ(zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(chroma + yy * im.chromaWidth, im.chromaWidth, row.data()), 0);
      } else {
        // The far row is the one below for odd rows and the one above for even rows, clamped to
        // the plane. Row 5 takes rows 2 and 3, row 4 takes 2 and 1; row 0 takes row 0 twice, and
        // row 17 takes row 8 twice.
        const int q = yy / 2, far = std::clamp(yy % 2 ? q + 1 : q - 1, 0, im.chromaHeight - 1);
        ASSERT_EQ(zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(chroma + q * im.chromaWidth, chroma + far * im.chromaWidth,
                                                          im.chromaWidth, row.data()),
                  0);
      }
      for (int x = 0; x < im.width; ++x) {
        if (row[x] < 40 || row[x] > 215) continue;  // outside the invertible range
        ++checked;
        const int recovered = inverse[peer[3 * (static_cast<size_t>(yy) * im.width + x)]];
        ASSERT_EQ(row[x], recovered) << (subsamp == TJSAMP_420 ? "4:2:0" : "4:2:2") << " at " << x << "," << yy;
      }
    }
    // Keeps the test from passing on skipped pixels: of 94 * 18 = 1692, more than 1522 must have
    // been compared.
    EXPECT_GT(checked, im.width * im.height * 9 / 10);
  }
}

}  // namespace
