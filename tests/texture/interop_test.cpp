// Our encoders' streams through libsquish, an independent decoder, and the
// quality of our streams beside stb_dxt's on the photograph.
//
// libsquish's DXT5 alpha interpolation truncates where the format rounds to
// nearest, so its alpha may be 1 below ours; the comparisons allow exactly
// that.  libsquish 1.15 does not decode BC4 and BC5 (it reads them as DXT1),
// so their halves go to it as the alpha half of a DXT5 block, with the same
// allowance.
#include <gtest/gtest.h>

#include <squish.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#define STB_DXT_IMPLEMENTATION
#include <stb/stb_dxt.h>

#include "photo_tiles.h"
#include "texture_support.h"

namespace {

using namespace zyr::test;

// Decodes a stream as libsquish does, into RGBA of w x h (multiples of 4 or
// not).  BC4 and BC5 give R (and G) as the alpha of a DXT5 block per half.
Bytes squishDecode(const std::string& format, const Bytes& stream, int w, int h) {
  Bytes rgba(static_cast<std::size_t>(w) * h * 4);
  if (format == "DXT1" || format == "DXT3" || format == "DXT5") {
    squish::DecompressImage(rgba.data(), w, h, stream.data(),
                            format == "DXT1" ? squish::kDxt1 : format == "DXT3" ? squish::kDxt3 : squish::kDxt5);
    return rgba;
  }
  const int halves = format == "BC4" ? 1 : 2;
  for (int h2 = 0; h2 < halves; ++h2) {
    Bytes dxt5;
    for (std::size_t b = 0; b < stream.size(); b += 8 * halves) {
      dxt5.insert(dxt5.end(), stream.begin() + b + 8 * h2, stream.begin() + b + 8 * h2 + 8);
      dxt5.insert(dxt5.end(), 8, 0);
    }
    Bytes out(rgba.size());
    squish::DecompressImage(out.data(), w, h, dxt5.data(), squish::kDxt5);
    for (std::size_t i = 0; i < out.size(); i += 4) rgba[i + h2] = out[i + 3];
  }
  return rgba;
}

struct Format {
  const char* name;
  EncodeImageFn encode;
  DecodeImageFn decode;
  int blockBytes, pixelBytes;
};

const Format kFormats[] = {
    {"DXT1", zyriTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R, zyriTextureDecodeBlockToRGBA_DXT1_8u_C1C4R, 8, 4},
    {"DXT3", zyriTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R, zyriTextureDecodeBlockToRGBA_DXT3_8u_C1C4R, 16, 4},
    {"DXT5", zyriTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R, zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R, 16, 4},
    {"BC4", zyriTextureEncodeBlock_BC4_8u_C1R, zyriTextureDecodeBlock_BC4_8u_C1R, 8, 1},
    {"BC5", zyriTextureEncodeBlockFromRG_BC5_8u_C2C1R, zyriTextureDecodeBlockToRG_BC5_8u_C1C2R, 16, 2},
};

// Our decoding and libsquish's of the same stream give the same pixels
// (channels compared: those the format holds), the alpha of DXT5, BC4 and
// BC5 values 1 below ours at most.
void expectSameAsSquish(const Format& f, const Bytes& stream, int w, int h) {
  Bytes ours(static_cast<std::size_t>(w) * h * f.pixelBytes);
  ASSERT_EQ(f.decode(stream.data(), ours.data(), w * f.pixelBytes, {w, h}), 0);
  const Bytes theirs = squishDecode(f.name, stream, w, h);
  const std::string name = f.name;
  const bool interpolated = name == "DXT5" || name == "BC4" || name == "BC5";
  for (std::size_t p = 0; p < static_cast<std::size_t>(w) * h; ++p)
    for (int c = 0; c < f.pixelBytes; ++c) {
      const int diff = ours[p * f.pixelBytes + c] - theirs[p * 4 + c];
      const bool interpolatedChannel = interpolated && (f.pixelBytes < 4 || c == 3);
      if (interpolatedChannel)
        ASSERT_TRUE(diff == 0 || diff == 1) << name << " pixel " << p << " channel " << c << " diff " << diff;
      else
        ASSERT_EQ(diff, 0) << name << " pixel " << p << " channel " << c;
    }
}

TEST(TextureInterop, OurBlocksDecodeAlikeInLibsquish) {
  Rng rng(41);
  for (const auto& f : kFormats)
    for (const auto& [w, h] : {std::pair{37, 23}, std::pair{64, 8}, std::pair{5, 3}}) {
      Bytes pixels = rng.values<uint8_t>(static_cast<std::size_t>(w) * h * f.pixelBytes, 0, 255);
      // Half the rows smooth, so that blocks of every palette spread occur.
      for (int y = 0; y < h / 2; ++y)
        for (int x = 0; x < w * f.pixelBytes; ++x) pixels[y * w * f.pixelBytes + x] = static_cast<uint8_t>(x * 3 + y);
      Bytes stream(streamBytes(w, h, f.blockBytes));
      ASSERT_EQ(f.encode(pixels.data(), w * f.pixelBytes, {w, h}, stream.data()), 0);
      expectSameAsSquish(f, stream, w, h);
    }
}

// YCoCg-DXT5 blocks are DXT5 blocks to any reader: ours and libsquish's
// decoding agree on them too.
TEST(TextureInterop, YCoCgBlocksDecodeAlikeInLibsquish) {
  const int w = 29, h = 19;
  Bytes pixels = Rng(42).values<uint8_t>(static_cast<std::size_t>(w) * h * 3, 0, 255);
  for (std::size_t i = 0; i < pixels.size() / 2; ++i)  // chroma near 128 in half the image: every scale
    if (i % 3) pixels[i] = static_cast<uint8_t>(128 + static_cast<int>(i % 61) - 30);
  Bytes stream(streamBytes(w, h, 16));
  ASSERT_EQ(zyriTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R(pixels.data(), w * 3, {w, h}, stream.data()), 0);
  expectSameAsSquish(kFormats[2], stream, w, h);
}

double psnr(const Bytes& a, const Bytes& b, int stride, int channels) {
  double sum = 0;
  std::size_t n = 0;
  for (std::size_t p = 0; p < a.size() / stride; ++p)
    for (int c = 0; c < channels; ++c) {
      const double d = static_cast<double>(a[p * stride + c]) - b[p * 4 + c];
      sum += d * d;
      ++n;
    }
  return sum == 0 ? INFINITY : 10 * std::log10(255.0 * 255.0 * n / sum);
}

// The photograph through our encoders and stb_dxt's (normal mode, one tile
// at a time), both streams decoded by libsquish: the PSNR over the channels
// each format holds (DXT1: R, G, B; DXT5: R, G, B, A; BC4: R; BC5: R, G).
// Recorded, not asserted: the blocks of ours are fixed by their rules.
TEST(TextureInterop, PhotographQualityBesideStb) {
  const PhotoTiles& photo = photoTiles();
  if (photo.empty()) GTEST_SKIP() << "no photograph";
  const int w = photo.width, h = photo.height;
  struct Row {
    const Format* f;
    const Bytes* pixels;
    int channels;
  };
  const Row rows[] = {{&kFormats[0], &photo.rgba, 3}, {&kFormats[2], &photo.rgba, 4}, {&kFormats[3], &photo.red, 1},
                      {&kFormats[4], &photo.rg, 2}};
  std::printf("%-6s %10s %10s   (dB, decoded by libsquish)\n", "format", "ours", "stb_dxt");
  for (const Row& r : rows) {
    const Format& f = *r.f;
    const std::string name = f.name;
    Bytes ours(streamBytes(w, h, f.blockBytes)), stb(ours.size());
    ASSERT_EQ(f.encode(r.pixels->data(), w * f.pixelBytes, {w, h}, ours.data()), 0);
    expectSameAsSquish(f, ours, w, h);
    uint8_t tile[64];
    std::size_t at = 0;
    for (int by = 0; by < h / 4; ++by)
      for (int bx = 0; bx < w / 4; ++bx, at += f.blockBytes) {
        for (int y = 0; y < 4; ++y)
          std::memcpy(tile + 4 * f.pixelBytes * y,
                      r.pixels->data() + ((static_cast<std::size_t>(4 * by + y)) * w + 4 * bx) * f.pixelBytes, 4 * f.pixelBytes);
        if (name == "BC4")
          stb_compress_bc4_block(&stb[at], tile);
        else if (name == "BC5")
          stb_compress_bc5_block(&stb[at], tile);
        else
          stb_compress_dxt_block(&stb[at], tile, name == "DXT5", STB_DXT_NORMAL);
      }
    const double a = psnr(*r.pixels, squishDecode(name, ours, w, h), f.pixelBytes, r.channels);
    const double b = psnr(*r.pixels, squishDecode(name, stb, w, h), f.pixelBytes, r.channels);
    std::printf("%-6s %10.2f %10.2f\n", f.name, a, b);
    RecordProperty(std::string("psnr_ours_") + f.name, std::to_string(a));
    RecordProperty(std::string("psnr_stb_") + f.name, std::to_string(b));
  }
}

}  // namespace
