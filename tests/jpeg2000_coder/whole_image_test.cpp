// The whole-image check: the photograph through our reversible component
// transform, five levels of our 5/3 tile transform and our code-block
// encoder, written as a lossless codestream, decodes with OpenJPEG to the
// exact photograph; and our code-block decoder with our inverse transforms
// gives it back as well.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/image.h"
#include "support/j2k_codestream.h"
#include "support/j2k_image.h"
#include "support/openjpeg_memory.h"

namespace {

namespace cs = zyr::test::j2k;

constexpr int kLevels = 5, kPrecision = 8, kGuardBits = 2, kBlockExponent = 6;

std::vector<uint8_t> opjDecodeRgb(const cs::Bytes& codestream) {
  opj_image_t* image = zyr::test::opj::decode(codestream);
  std::vector<uint8_t> rgb;
  if (image && image->numcomps == 3) {
    const std::size_t n = static_cast<std::size_t>(image->comps[0].w) * image->comps[0].h;
    rgb.resize(3 * n);
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < 3; ++c) rgb[3 * i + c] = static_cast<uint8_t>(image->comps[c].data[i]);
  }
  opj_image_destroy(image);
  return rgb;
}

TEST(WholeImage, PhotographLosslessThroughOpenJpeg) {
  const zyr::test::RgbImage& img = zyr::test::photograph();
  if (img.width == 0) GTEST_SKIP() << "no photograph";
  const auto planes = cs::forwardImage(img, kLevels);
  cs::Image im{img.width, img.height, 3, kPrecision, kLevels, kGuardBits, kBlockExponent, true, 0, {}};
  cs::ImageEncoder encoder(1 << kBlockExponent);
  for (const auto& p : planes) {
    im.perComponent.push_back(
        encoder.encode(p.data(), img.width, img.width, img.height, kLevels, kPrecision, kGuardBits, 0));
    for (const auto& res : im.perComponent.back())
      for (const auto& band : res)
        for (const auto& cb : band.blocks) ASSERT_LE(cb.sfBits, band.magnitudePlanes);
  }
  const cs::Bytes codestream = cs::writeImageCodestream(im);
  EXPECT_EQ(opjDecodeRgb(codestream), img.pixels);

  cs::TileTransform transform(img.width, img.height, kLevels);
  std::vector<std::vector<int32_t>> back(3, std::vector<int32_t>(transform.samples()));
  cs::ImageDecoder decoder(1 << kBlockExponent);
  for (int c = 0; c < 3; ++c) {
    ASSERT_EQ(decoder.decode(im.perComponent[c], back[c].data(), img.width, img.width, img.height, kLevels), 0);
    ASSERT_EQ(back[c], planes[c]);
  }
  std::vector<uint8_t> rgb(img.pixels.size());
  transform.inverse(back, rgb.data());
  EXPECT_EQ(rgb, img.pixels);
}

}  // namespace
