// The DXT1, DXT3, DXT5, BC4, BC5 and YCoCg-DXT5 encoders: the exact blocks
// of the formats' worked cases, the vector kernels against the plain forms
// on tiles made to tie, every edge size at odd pointers and steps in guarded
// memory, and the relations between the formats.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "support/threads.h"
#include "texture/block_decoders.h"
#include "texture/block_encoders.h"
#include "texture_support.h"

namespace {

using namespace zyr::test;

using TileFn = void (*)(const uint8_t*, uint8_t*);

void plainYCoCg(const uint8_t* tile, uint8_t* block) {
  uint8_t copy[48];
  std::memcpy(copy, tile, 48);
  zyr::scalar::encodeBlockYCoCgDxt5(copy, block);
}
void kernelYCoCg(const uint8_t* tile, uint8_t* block) {
  uint8_t copy[48];
  std::memcpy(copy, tile, 48);
  zyr::ownzj_EncodeBlock_YCoCgDXT5(copy, block);
}

struct EncoderCase {
  const char* name;
  EncodeImageFn image;
  TileFn kernel, plain;
  int blockBytes, pixelBytes;
};

const EncoderCase kEncoders[] = {
    {"DXT1", zyriTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R, zyr::ownzj_EncodeBlock_DXT1, zyr::scalar::encodeBlockDxt1, 8, 4},
    {"DXT3", zyriTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R, zyr::ownzj_EncodeBlock_DXT3, zyr::scalar::encodeBlockDxt3, 16, 4},
    {"DXT5", zyriTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R, zyr::ownzj_EncodeBlock_DXT5, zyr::scalar::encodeBlockDxt5, 16, 4},
    {"BC4", zyriTextureEncodeBlock_BC4_8u_C1R, zyr::ownzj_EncodeBlock_BC4, zyr::scalar::encodeBlockBc4, 8, 1},
    {"BC5", zyriTextureEncodeBlockFromRG_BC5_8u_C2C1R, zyr::ownzj_EncodeBlock_BC5, zyr::scalar::encodeBlockBc5, 16, 2},
    {"YCoCg", zyriTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R, kernelYCoCg, plainYCoCg, 16, 3},
};

const EncoderCase& encoder(const std::string& name) {
  for (const auto& c : kEncoders)
    if (name == c.name) return c;
  std::abort();
}

// A 4x4 image as one tile through the export.
Bytes encodeTile(const EncoderCase& c, const Bytes& tile) {
  Bytes block(c.blockBytes);
  EXPECT_EQ(c.image(tile.data(), 4 * c.pixelBytes, {4, 4}, block.data()), 0);
  return block;
}

// Tiles from a texel rule.
Bytes tileOf(int pixelBytes, const std::function<std::vector<int>(int)>& texel) {
  Bytes t;
  for (int i = 0; i < 16; ++i)
    for (int v : texel(i)) t.push_back(static_cast<uint8_t>(v));
  EXPECT_EQ(t.size(), 16u * pixelBytes);
  return t;
}

struct WorkedCase {
  const char* format;
  const char* what;
  Bytes tile;
  Bytes block;    // the expected bytes from `first` on
  int first = 0;  // the first byte of the block compared
};

std::vector<WorkedCase> workedCases() {
  const auto yDiagonal = [](int offDiagonal) {
    return tileOf(3, [=](int i) {
      if (i < offDiagonal) return i % 2 ? std::vector<int>{100, 216, 40} : std::vector<int>{100, 40, 216};
      return i % 2 ? std::vector<int>{100, 216, 216} : std::vector<int>{100, 40, 40};
    });
  };
  return {
      {"DXT1", "flat tile, any alpha", tileOf(4, [](int i) { return std::vector<int>{100, 150, 200, 13 * i}; }),
       {0xB9, 0x64, 0xB9, 0x64, 0, 0, 0, 0}},
      {"DXT1", "red ramp", tileOf(4, [](int i) { return std::vector<int>{16 * i, 0, 255, 255 - i}; }),
       {0x1F, 0xE0, 0x1F, 0x08, 0xD5, 0xFF, 0xAA, 0x02}},
      {"DXT1", "blue and red alternating: all distances tie",
       tileOf(4, [](int i) { return i % 2 ? std::vector<int>{255, 0, 0, 255} : std::vector<int>{0, 0, 255, 255}; }),
       {0x1E, 0xF0, 0x01, 0x08, 0, 0, 0, 0}},
      {"BC4", "17 i", tileOf(1, [](int i) { return std::vector<int>{17 * i}; }),
       {0xF0, 0x0F, 0xC9, 0x6F, 0xB7, 0xE4, 0x26, 0x01}},
      {"BC4", "16 equal values", tileOf(1, [](int) { return std::vector<int>{77}; }),
       {77, 77, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24}},
      {"BC4", "range below 16: no inset",
       tileOf(1, [](int i) { return std::vector<int>{i == 0 ? 100 : i == 1 ? 115 : 107}; }), {0x73, 0x64}},
      {"BC4", "31 at or below t_0 = 31 (index 1), 32 above it (index 7)",
       tileOf(1, [](int i) { return std::vector<int>{i == 1 ? 255 : i == 2 ? 31 : i == 3 ? 32 : 0}; }),
       {0xF0, 0x0F, 0x41, 0x9E, 0x24, 0x49, 0x92, 0x24}},
      {"BC4", "0 and 255 alternating", tileOf(1, [](int i) { return std::vector<int>{i % 2 ? 255 : 0}; }),
       {0xF0, 0x0F, 0x41, 0x10, 0x04, 0x41, 0x10, 0x04}},
      {"DXT5", "alpha 17 i", tileOf(4, [](int i) { return std::vector<int>{1, 2, 3, 17 * i}; }),
       {0xF0, 0x0F, 0xC9, 0x6F, 0xB7, 0xE4, 0x26, 0x01}},
      {"DXT3", "alpha 16 i", tileOf(4, [](int i) { return std::vector<int>{9, 9, 9, 16 * i}; }),
       {0x10, 0x32, 0x54, 0x76, 0x98, 0xBA, 0xDC, 0xFE}},
      {"DXT3", "alpha 15, 16, 128, 255",
       tileOf(4, [](int i) { return std::vector<int>{0, 0, 0, i == 0 ? 15 : i == 1 ? 16 : i == 2 ? 128 : 255}; }),
       {0x10, 0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
      {"BC5", "R = 17 i, G = 255 - 17 i", tileOf(2, [](int i) { return std::vector<int>{17 * i, 255 - 17 * i}; }),
       {0xF0, 0x0F, 0xC9, 0x6F, 0xB7, 0xE4, 0x26, 0x01, 0xF0, 0x0F, 0x80, 0xB4, 0x91, 0xAD, 0xFD, 0x27}},
      {"BC5", "16 equal pairs", tileOf(2, [](int) { return std::vector<int>{100, 7}; }),
       {0x64, 0x64, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24, 0x07, 0x07, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24}},
      {"YCoCg", "neutral chroma, Y = 17 i", tileOf(3, [](int i) { return std::vector<int>{17 * i, 128, 128}; }),
       {0xFF, 0x00, 0xC9, 0x6F, 0xB7, 0xE4, 0x26, 0x01, 0x03, 0x84, 0xE3, 0x7B, 0xAA, 0xAA, 0xAA, 0xAA}},
      {"YCoCg", "nine texels off the diagonal: Cg endpoints exchanged", yDiagonal(9), {0x80, 0xC9, 0x60, 0x36}, 8},
      {"YCoCg", "eight off the diagonal: Cg endpoints kept", yDiagonal(8), {0x60, 0xCE, 0x80, 0x31}, 8},
      {"YCoCg", "Co 0, Cg 200: exchanged, every index 2", tileOf(3, [](int) { return std::vector<int>{50, 0, 200}; }),
       {0x20, 0x06, 0x40, 0x06, 0xAA, 0xAA, 0xAA, 0xAA}, 8},  // Cg 199 in c0, 203 in c1
      {"YCoCg", "equal Y", tileOf(3, [](int) { return std::vector<int>{33, 128, 128}; }),
       {33, 33, 0x49, 0x92, 0x24, 0x49, 0x92, 0x24}},
      {"YCoCg", "Y 0 and 255: the exact extremes", tileOf(3, [](int i) { return std::vector<int>{i % 2 ? 255 : 0, 128, 128}; }),
       {0xFF, 0x00}},
  };
}

TEST(TextureEncoders, WorkedExamples) {
  for (const auto& w : workedCases()) {
    const EncoderCase& c = encoder(w.format);
    for (const auto& [path, block] : {std::pair{"export", encodeTile(c, w.tile)}, std::pair{"kernel", [&] {
                                         Bytes b(c.blockBytes);
                                         c.kernel(w.tile.data(), b.data());
                                         return b;
                                       }()},
                                      std::pair{"plain", [&] {
                                         Bytes b(c.blockBytes);
                                         c.plain(w.tile.data(), b.data());
                                         return b;
                                       }()}})
      EXPECT_EQ(Bytes(block.begin() + w.first, block.begin() + w.first + w.block.size()), w.block)
          << w.format << ": " << w.what << " (" << path << ")";
  }
}

// Scale codes at the boundaries of the largest chroma distance.
TEST(TextureEncoders, YCoCgScaleBoundaries) {
  for (const auto& [m, q] : {std::pair{31, 3}, std::pair{32, 1}, std::pair{63, 1}, std::pair{64, 0}, std::pair{0, 3}}) {
    const Bytes tile = tileOf(3, [m = m](int i) { return std::vector<int>{i, i == 5 ? 128 - m : 128, 128}; });
    const Bytes block = encodeTile(encoder("YCoCg"), tile);
    EXPECT_EQ(block[8] & 0x1F, q) << m;
    EXPECT_EQ(block[10] & 0x1F, q) << m;
  }
}

// The YCoCg block coder leaves the scaled chroma in its working tile, the
// kernel as the plain form.
TEST(TextureEncoders, YCoCgWorkingTileTakesTheScaledChroma) {
  Rng rng(36);
  for (int trial = 0; trial < 5000; ++trial) {
    Bytes a = testTile(rng, 3, trial), b = a, blockA(16), blockB(16);
    zyr::ownzj_EncodeBlock_YCoCgDXT5(a.data(), blockA.data());
    zyr::scalar::encodeBlockYCoCgDxt5(b.data(), blockB.data());
    ASSERT_EQ(a, b) << trial;
    ASSERT_EQ(blockA, blockB) << trial;
  }
}

// Every threshold pair with the other values on the thresholds or one away:
// the alpha block of the kernel equals the plain form's (and BC4's equals
// DXT5's alpha half).
TEST(TextureEncoders, AlphaThresholdNeighbours) {
  for (int lo = 0; lo < 256; lo += 3)
    for (int hi = lo; hi < 256; hi += 5) {
      Bytes values(16), rgba(64, 0);
      const int half = (hi - lo) / 14;
      for (int i = 0; i < 16; ++i) {
        const int k = i % 7, t = (k * hi + (7 - k) * lo) / 7 + half;
        values[i] = static_cast<uint8_t>(std::clamp(i < 2 ? (i ? hi : lo) : t + (i / 7) - 1, 0, 255));
        rgba[4 * i + 3] = values[i];
      }
      Bytes got(8), want(8), dxt5(16);
      zyr::ownzj_EncodeAlphaBlock(values.data(), got.data());
      zyr::scalar::encodeAlphaBlock(values.data(), want.data());
      zyr::ownzj_EncodeBlock_DXT5(rgba.data(), dxt5.data());
      ASSERT_EQ(got, want) << lo << ".." << hi;
      ASSERT_EQ(Bytes(dxt5.begin(), dxt5.begin() + 8), want) << lo << ".." << hi;
    }
}

// The reference encoder of a whole image: each tile completed as the edge
// rule says and coded by the plain form.
Bytes referenceEncode(const EncoderCase& c, const Bytes& image, int w, int h) {
  Bytes stream;
  for (int by = 0; by < blocksOf(h); ++by)
    for (int bx = 0; bx < blocksOf(w); ++bx) {
      const Bytes tile = completedTile(image, w, h, c.pixelBytes, bx, by);
      Bytes block(c.blockBytes);
      c.plain(tile.data(), block.data());
      stream.insert(stream.end(), block.begin(), block.end());
    }
  return stream;
}

// Every width and height 1..9 and the widths 16, 17, 20, 33 (runs of tiles
// side by side, and the tiles after them), tight and padded steps, top-down
// and bottom-up rows, odd image addresses.  The source is read-only (the
// encoders never write it, YCoCg included) and its padding holds junk that
// must not matter; the stream ends flush against a guard, so a write past
// its nbx * nby blocks faults.
TEST(TextureEncoders, EveryEdgeSizeWritesExactlyTheStream) {
  Rng rng(32);
  const std::vector<int> sizes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 20, 33};
  for (const auto& c : kEncoders)
    for (const int w : sizes)
      for (const int h : sizes)
        for (const int layout : {0, 1, 2}) {
          const int pad = layout == 0 ? 0 : 5, offset = layout == 2 ? 3 : 0;
          StridedImage image(w, h, c.pixelBytes, pad, layout == 2, offset);
          const Bytes pixels = rng.values<uint8_t>(static_cast<std::size_t>(w) * h * c.pixelBytes, 0, 255);
          image.setRows(pixels);
          GuardedBuffer stream(streamBytes(w, h, c.blockBytes));
          ASSERT_EQ(c.image(image.origin(), image.step(), {w, h}, stream.data()), 0);
          ASSERT_EQ(stream.bytes(), referenceEncode(c, pixels, w, h)) << c.name << " " << w << "x" << h << " layout " << layout;
          ASSERT_EQ(image.rows(), pixels) << c.name;
        }
}

// A 17 x 5 image: 5 blocks per block row, 2 block rows; the last block of a
// row repeats column 16, the second block row repeats image row 4.
TEST(TextureEncoders, SeventeenByFiveRepeatsTheEdges) {
  const int w = 17, h = 5;
  Rng rng(33);
  const Bytes pixels = rng.values<uint8_t>(w * h * 4, 0, 255);
  Bytes stream(streamBytes(w, h, 16) + 1, kJunk);
  ASSERT_EQ(zyriTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R(pixels.data(), w * 4, {w, h}, stream.data()), 0);
  EXPECT_EQ(stream.size() - 1, 160u);
  EXPECT_EQ(stream.back(), kJunk);
  Bytes lastColumn(64), lastRow(64);
  for (int i = 0; i < 16; ++i) {
    std::memcpy(&lastColumn[4 * i], &pixels[((i / 4) * w + 16) * 4], 4);
    std::memcpy(&lastRow[4 * i], &pixels[(4 * w + i % 4) * 4], 4);
  }
  Bytes block(16);
  zyr::scalar::encodeBlockDxt3(lastColumn.data(), block.data());
  EXPECT_EQ(Bytes(stream.begin() + 64, stream.begin() + 80), block);
  zyr::scalar::encodeBlockDxt3(lastRow.data(), block.data());
  EXPECT_EQ(Bytes(stream.begin() + 80, stream.begin() + 96), block);
}

TEST(TextureEncoders, ThreadCountDoesNotChangeBlocks) {
  const int w = 203, h = 157;
  for (const auto& c : kEncoders) {
    const Bytes pixels = Rng(34).values<uint8_t>(static_cast<std::size_t>(w) * h * c.pixelBytes, 0, 255);
    const Bytes want = referenceEncode(c, pixels, w, h);
    for (const int threads : kThreadCounts)
      withThreads(threads, [&] {
        Bytes stream(want.size());
        ASSERT_EQ(c.image(pixels.data(), w * c.pixelBytes, {w, h}, stream.data()), 0);
        EXPECT_EQ(stream, want) << c.name << " threads " << threads;
      });
  }
}

// What the formats promise of one another: alpha never changes a colour
// half; the colour halves of DXT3 and DXT5 are the DXT1 block; DXT5's alpha
// half is the BC4 block of the alphas; BC5's halves are the BC4 blocks of
// R and of G; endpoints come in order (c0 >= c1, a0 >= a1, equal only for
// flat tiles).
TEST(TextureEncoders, FormatsAgreeWithOneAnother) {
  Rng rng(35);
  for (int trial = 0; trial < 5000; ++trial) {
    Bytes rgba = testTile(rng, 4, trial), otherAlpha = rgba;
    for (int i = 0; i < 16; ++i) otherAlpha[4 * i + 3] = static_cast<uint8_t>(rng.uniform(0, 255));
    Bytes dxt1(8), dxt1b(8), dxt3(16), dxt5(16), bc4(8), bc5(16);
    zyr::ownzj_EncodeBlock_DXT1(rgba.data(), dxt1.data());
    zyr::ownzj_EncodeBlock_DXT1(otherAlpha.data(), dxt1b.data());
    zyr::ownzj_EncodeBlock_DXT3(rgba.data(), dxt3.data());
    zyr::ownzj_EncodeBlock_DXT5(rgba.data(), dxt5.data());
    ASSERT_EQ(dxt1, dxt1b);
    ASSERT_EQ(Bytes(dxt3.begin() + 8, dxt3.end()), dxt1);
    ASSERT_EQ(Bytes(dxt5.begin() + 8, dxt5.end()), dxt1);
    Bytes alphas(16), rg(32), reds(16), greens(16);
    for (int i = 0; i < 16; ++i) {
      alphas[i] = rgba[4 * i + 3];
      rg[2 * i] = reds[i] = rgba[4 * i];
      rg[2 * i + 1] = greens[i] = rgba[4 * i + 1];
    }
    zyr::ownzj_EncodeBlock_BC4(alphas.data(), bc4.data());
    ASSERT_EQ(Bytes(dxt5.begin(), dxt5.begin() + 8), bc4);
    zyr::ownzj_EncodeBlock_BC5(rg.data(), bc5.data());
    zyr::ownzj_EncodeBlock_BC4(reds.data(), bc4.data());
    ASSERT_EQ(Bytes(bc5.begin(), bc5.begin() + 8), bc4);
    zyr::ownzj_EncodeBlock_BC4(greens.data(), bc4.data());
    ASSERT_EQ(Bytes(bc5.begin() + 8, bc5.end()), bc4);
    const int c0 = dxt1[0] | dxt1[1] << 8, c1 = dxt1[2] | dxt1[3] << 8;
    ASSERT_GE(c0, c1);
    const bool flatAlpha = std::all_of(alphas.begin(), alphas.end(), [&](uint8_t a) { return a == alphas[0]; });
    ASSERT_TRUE(dxt5[0] > dxt5[1] || (dxt5[0] == dxt5[1] && flatAlpha));
    if (c0 == c1) ASSERT_EQ(dxt1[4] | dxt1[5] | dxt1[6] | dxt1[7], 0);
  }
}

}  // namespace
