// The whole-image check: the photograph through the reversible component
// transform, five levels of the 5/3 transform and our code-block encoder,
// written as a lossless codestream, decodes with OpenJPEG to the exact
// photograph.
#include <gtest/gtest.h>
#include <openjpeg.h>

#include <cstring>
#include <vector>

#include "support/image.h"
#include "support/j2k_codestream.h"
#include "support/j2k_image.h"

namespace {

namespace cs = zyr::test::j2k;

constexpr int kLevels = 5, kPrecision = 8, kGuardBits = 2, kBlockExponent = 6;

// T.800 F.4.8: one level of the forward 5/3 over n samples `stride` apart,
// symmetric extension at both ends, low samples first.
void forward53(int32_t* x, int n, std::ptrdiff_t stride, std::vector<int32_t>& tmp) {
  if (n < 2) return;
  tmp.resize(static_cast<std::size_t>(n));
  const auto at = [&](int i) { return x[(i < 0 ? -i : i >= n ? 2 * (n - 1) - i : i) * stride]; };
  for (int i = 1; i < n; i += 2) tmp[i] = at(i) - ((at(i - 1) + at(i + 1)) >> 1);
  const auto high = [&](int i) { return tmp[i < 0 ? -i : i >= n ? 2 * (n - 1) - i : i]; };
  for (int i = 0; i < n; i += 2) tmp[i] = at(i) + ((high(i - 1) + high(i + 1) + 2) >> 2);
  const int lows = (n + 1) / 2;
  for (int i = 0; i < n; ++i) x[(i % 2 ? lows + i / 2 : i / 2) * stride] = tmp[i];
}

// Level shift and RCT (T.800 G.2), then the levels, columns before rows.
std::vector<std::vector<int32_t>> transform(const zyr::test::RgbImage& img) {
  const std::size_t n = static_cast<std::size_t>(img.width) * img.height;
  std::vector<std::vector<int32_t>> planes(3, std::vector<int32_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    const int r = img.pixels[3 * i] - 128, g = img.pixels[3 * i + 1] - 128, b = img.pixels[3 * i + 2] - 128;
    planes[0][i] = (r + 2 * g + b) >> 2;
    planes[1][i] = b - g;
    planes[2][i] = r - g;
  }
  std::vector<int32_t> tmp;
  for (auto& p : planes) {
    int w = img.width, h = img.height;
    for (int d = 0; d < kLevels; ++d) {
      for (int x = 0; x < w; ++x) forward53(p.data() + x, h, img.width, tmp);
      for (int y = 0; y < h; ++y) forward53(p.data() + static_cast<std::ptrdiff_t>(y) * img.width, w, 1, tmp);
      w = (w + 1) / 2;
      h = (h + 1) / 2;
    }
  }
  return planes;
}

OPJ_SIZE_T readMemory(void* buf, OPJ_SIZE_T n, void* user) {
  auto* m = static_cast<std::pair<const cs::Bytes*, std::size_t>*>(user);
  if (m->second >= m->first->size()) return static_cast<OPJ_SIZE_T>(-1);
  const std::size_t take = std::min<std::size_t>(n, m->first->size() - m->second);
  std::memcpy(buf, m->first->data() + m->second, take);
  m->second += take;
  return take;
}
OPJ_OFF_T skipMemory(OPJ_OFF_T n, void* user) {
  static_cast<std::pair<const cs::Bytes*, std::size_t>*>(user)->second += static_cast<std::size_t>(n);
  return n;
}
OPJ_BOOL seekMemory(OPJ_OFF_T at, void* user) {
  static_cast<std::pair<const cs::Bytes*, std::size_t>*>(user)->second = static_cast<std::size_t>(at);
  return OPJ_TRUE;
}

std::vector<uint8_t> opjDecodeRgb(const cs::Bytes& codestream) {
  std::pair<const cs::Bytes*, std::size_t> m{&codestream, 0};
  opj_stream_t* stream = opj_stream_create(1 << 16, OPJ_TRUE);
  opj_stream_set_user_data(stream, &m, nullptr);
  opj_stream_set_user_data_length(stream, codestream.size());
  opj_stream_set_read_function(stream, readMemory);
  opj_stream_set_skip_function(stream, skipMemory);
  opj_stream_set_seek_function(stream, seekMemory);
  opj_codec_t* codec = opj_create_decompress(OPJ_CODEC_J2K);
  opj_dparameters_t params;
  opj_set_default_decoder_parameters(&params);
  opj_setup_decoder(codec, &params);
  opj_image_t* image = nullptr;
  std::vector<uint8_t> rgb;
  if (opj_read_header(stream, codec, &image) && opj_decode(codec, stream, image) && opj_end_decompress(codec, stream) &&
      image->numcomps == 3) {
    const std::size_t n = static_cast<std::size_t>(image->comps[0].w) * image->comps[0].h;
    rgb.resize(3 * n);
    for (std::size_t i = 0; i < n; ++i)
      for (int c = 0; c < 3; ++c) rgb[3 * i + c] = static_cast<uint8_t>(image->comps[c].data[i]);
  }
  opj_image_destroy(image);
  opj_destroy_codec(codec);
  opj_stream_destroy(stream);
  return rgb;
}

TEST(WholeImage, PhotographLosslessThroughOpenJpeg) {
  const zyr::test::RgbImage& img = zyr::test::photograph();
  if (img.width == 0) GTEST_SKIP() << "no photograph";
  const auto planes = transform(img);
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
}

}  // namespace
