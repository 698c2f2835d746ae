// The DXT1, DXT3, DXT5, BC4 and BC5 decoders: palettes and texel order from
// the format's worked cases, the vector block kernels against the plain
// forms, every edge size at odd pointers and steps in guarded memory, and
// agreement with libsquish.
#include <gtest/gtest.h>

#include <squish.h>

#include <array>
#include <cstring>
#include <vector>

#include "support/threads.h"
#include "texture/block_decoders.h"
#include "texture_support.h"

namespace {

using namespace zyr::test;

struct DecoderCase {
  const char* name;
  DecodeImageFn image;
  BlockFn kernel, plain;
  int blockBytes, pixelBytes;
};

const DecoderCase kDecoders[] = {
    {"DXT1", zyriTextureDecodeBlockToRGBA_DXT1_8u_C1C4R, zyr::ownzj_DecodeBlock_DXT1, zyr::scalar::decodeBlockDxt1, 8, 4},
    {"DXT3", zyriTextureDecodeBlockToRGBA_DXT3_8u_C1C4R, zyr::ownzj_DecodeBlock_DXT3, zyr::scalar::decodeBlockDxt3, 16, 4},
    {"DXT5", zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R, zyr::ownzj_DecodeBlock_DXT5, zyr::scalar::decodeBlockDxt5, 16, 4},
    {"BC4", zyriTextureDecodeBlock_BC4_8u_C1R, zyr::ownzj_DecodeBlock_BC4, zyr::scalar::decodeBlockBc4, 8, 1},
    {"BC5", zyriTextureDecodeBlockToRG_BC5_8u_C1C2R, zyr::ownzj_DecodeBlock_BC5, zyr::scalar::decodeBlockBc5, 16, 2},
};

// One block decoded as a 4x4 image through the export.
Bytes decodeOne(const DecoderCase& c, const Bytes& block) {
  Bytes out(16 * static_cast<std::size_t>(c.pixelBytes));
  EXPECT_EQ(c.image(block.data(), out.data(), 4 * c.pixelBytes, {4, 4}), 0);
  return out;
}

// Texel i of an RGBA tile.
std::array<int, 4> texel(const Bytes& rgba, int i) { return {rgba[4 * i], rgba[4 * i + 1], rgba[4 * i + 2], rgba[4 * i + 3]}; }

// A colour block with the given endpoints whose texel i has index i % 4.
Bytes colourBlock(uint16_t c0, uint16_t c1) {
  return {static_cast<uint8_t>(c0), static_cast<uint8_t>(c0 >> 8), static_cast<uint8_t>(c1), static_cast<uint8_t>(c1 >> 8),
          0xE4, 0xE4, 0xE4, 0xE4};
}

struct ColourPaletteCase {
  const char* format;
  uint16_t c0, c1;
  std::array<std::array<int, 4>, 4> palette;
};

TEST(TextureDecoders, ColourPalettes) {
  const ColourPaletteCase cases[] = {
      {"DXT1", 0xFFFF, 0x0000, {{{255, 255, 255, 255}, {0, 0, 0, 255}, {170, 170, 170, 255}, {85, 85, 85, 255}}}},
      {"DXT1", 0x0000, 0xFFFF, {{{0, 0, 0, 255}, {255, 255, 255, 255}, {127, 127, 127, 255}, {0, 0, 0, 0}}}},
      {"DXT1", 0x8410, 0x8410, {{{132, 130, 132, 255}, {132, 130, 132, 255}, {132, 130, 132, 255}, {0, 0, 0, 0}}}},
      {"DXT1", 0xF800, 0x001F, {{{255, 0, 0, 255}, {0, 0, 255, 255}, {170, 0, 85, 255}, {85, 0, 170, 255}}}},
      // DXT3 and DXT5 read four colours whatever the order (alpha 255 from the halves below).
      {"DXT3", 0x0000, 0xFFFF, {{{0, 0, 0, 255}, {255, 255, 255, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}}}},
      {"DXT5", 0x0000, 0xFFFF, {{{0, 0, 0, 255}, {255, 255, 255, 255}, {85, 85, 85, 255}, {170, 170, 170, 255}}}},
  };
  for (const auto& pc : cases) {
    const std::string format = pc.format;
    const DecoderCase& c = format == "DXT1" ? kDecoders[0] : format == "DXT3" ? kDecoders[1] : kDecoders[2];
    Bytes block = colourBlock(pc.c0, pc.c1);
    if (format == "DXT3") block.insert(block.begin(), 8, 0xFF);
    if (format == "DXT5") block.insert(block.begin(), {255, 255, 0, 0, 0, 0, 0, 0});  // a0 = a1: every index 0 gives 255
    const Bytes out = decodeOne(c, block);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(texel(out, i), pc.palette[i % 4]) << pc.format << " texel " << i;
  }
}

TEST(TextureDecoders, Dxt3AlphaNibbles) {
  Bytes block = {0x10, 0xF8, 0, 0, 0, 0, 0, 0};  // texels 0..3: nibbles 0, 1, 8, 15
  const Bytes colour = colourBlock(0xFFFF, 0xFFFF);
  block.insert(block.end(), colour.begin(), colour.end());
  const Bytes out = decodeOne(kDecoders[1], block);
  const int want[4] = {0, 17, 136, 255};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(out[4 * i + 3], want[i]) << i;
  for (int i = 4; i < 16; ++i) EXPECT_EQ(out[4 * i + 3], 0) << i;
}

// An interpolated-alpha block whose texels 0..7 and 8..15 take the indices 0..7.
Bytes alphaBlock(int a0, int a1) { return {static_cast<uint8_t>(a0), static_cast<uint8_t>(a1), 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA}; }

struct AlphaPaletteCase {
  int a0, a1;
  std::array<int, 8> palette;
};

// The same palettes through DXT5 (A), BC4 and both halves of BC5.
TEST(TextureDecoders, AlphaPalettesInEveryFormat) {
  const AlphaPaletteCase cases[] = {
      {255, 0, {255, 0, 219, 182, 146, 109, 73, 36}},  {0, 255, {0, 255, 51, 102, 153, 204, 0, 255}},
      {100, 100, {100, 100, 100, 100, 100, 100, 0, 255}}, {200, 100, {200, 100, 186, 171, 157, 143, 129, 114}},
      {50, 50, {50, 50, 50, 50, 50, 50, 0, 255}},      {1, 0, {1, 0, 1, 1, 1, 0, 0, 0}},
      {0, 1, {0, 1, 0, 0, 1, 1, 0, 255}},              {7, 0, {7, 0, 6, 5, 4, 3, 2, 1}},
  };
  for (const auto& ac : cases) {
    const Bytes half = alphaBlock(ac.a0, ac.a1);
    Bytes dxt5 = half;
    const Bytes colour = colourBlock(0, 0);
    dxt5.insert(dxt5.end(), colour.begin(), colour.end());
    Bytes bc5 = half;
    bc5.insert(bc5.end(), {0, 0, 0, 0, 0, 0, 0, 0});  // G: six-value mode, every index 0 gives 0
    const Bytes a = decodeOne(kDecoders[2], dxt5), v = decodeOne(kDecoders[3], half), rg = decodeOne(kDecoders[4], bc5);
    Bytes gr = Bytes(8, 0);
    gr.insert(gr.end(), half.begin(), half.end());
    const Bytes rgSwapped = decodeOne(kDecoders[4], gr);
    for (int i = 0; i < 16; ++i) {
      const int want = ac.palette[i % 8];
      EXPECT_EQ(a[4 * i + 3], want) << ac.a0 << "," << ac.a1 << " texel " << i;
      EXPECT_EQ(v[i], want) << ac.a0 << "," << ac.a1 << " texel " << i;
      EXPECT_EQ(rg[2 * i], want);
      EXPECT_EQ(rg[2 * i + 1], 0);
      EXPECT_EQ(rgSwapped[2 * i], 0);
      EXPECT_EQ(rgSwapped[2 * i + 1], want);
    }
  }
}

TEST(TextureDecoders, Bc5WorkedExample) {
  const Bytes block = {0xC8, 0x64, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA, 0x00, 0xFF, 0x88, 0xC6, 0xFA, 0x88, 0xC6, 0xFA};
  const Bytes rows02 = {200, 0, 100, 255, 186, 51, 171, 102}, rows13 = {157, 153, 143, 204, 129, 0, 114, 255};
  Bytes want;
  for (int r = 0; r < 4; ++r) want.insert(want.end(), (r % 2 ? rows13 : rows02).begin(), (r % 2 ? rows13 : rows02).end());
  EXPECT_EQ(decodeOne(kDecoders[4], block), want);
}

TEST(TextureDecoders, TexelOrder) {
  // Only bits 0-1 of the index word: only texel 0 changes; bits 30-31: only texel 15.
  for (const auto& [word, texelChanged] : {std::pair{0x00000001u, 0}, std::pair{0x40000000u, 15}}) {
    Bytes block = colourBlock(0xFFFF, 0x0000);
    std::memcpy(&block[4], &word, 4);
    const Bytes out = decodeOne(kDecoders[0], block);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(out[4 * i], i == texelChanged ? 0 : 255) << i;
  }
  // A 48-bit alpha index field with only bit 6 set: texel 2 takes index 1.
  const Bytes half = {200, 100, 0x40, 0, 0, 0, 0, 0};
  const Bytes v = decodeOne(kDecoders[3], half);
  for (int i = 0; i < 16; ++i) EXPECT_EQ(v[i], i == 2 ? 100 : 200) << i;
}

// Every width and height 1..9 and the widths 16, 17, 20 (the band of whole
// sixteen-column groups, and tiles after it), with tight and padded steps,
// top-down and bottom-up rows, odd image addresses; the stream ends flush
// against a guard, so a read past its nbx * nby blocks faults.
TEST(TextureDecoders, EveryEdgeSizeWritesTheRegionOnly) {
  Rng rng(22);
  std::vector<int> sizes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 16, 17, 20};
  for (const auto& c : kDecoders)
    for (const int w : sizes)
      for (const int h : sizes)
        for (const int layout : {0, 1, 2}) {
          const int pad = layout == 0 ? 0 : 3, offset = layout == 2 ? 1 : 0;
          const bool bottomUp = layout == 2;
          GuardedBuffer stream(streamBytes(w, h, c.blockBytes));
          rng.fill(stream.data(), stream.size(), 0, 255);
          stream.readOnly();
          StridedImage image(w, h, c.pixelBytes, pad, bottomUp, offset);
          ASSERT_EQ(c.image(stream.data(), image.origin(), image.step(), {w, h}), 0);
          ASSERT_EQ(image.rows(), referenceDecode(c.plain, stream.data(), w, h, c.blockBytes, c.pixelBytes))
              << c.name << " " << w << "x" << h << " layout " << layout;
          ASSERT_EQ(image.touchedOutside(), 0) << c.name << " " << w << "x" << h << " layout " << layout;
        }
}

// A 5 x 5 BC4 image with dstStep 7: bytes 5 and 6 of each row keep their values.
TEST(TextureDecoders, Bc4FiveByFiveWithStepSeven) {
  GuardedBuffer stream(32), image(4 * 7 + 5);
  Rng(23).fill(stream.data(), 32, 0, 255);
  ASSERT_EQ(zyriTextureDecodeBlock_BC4_8u_C1R(stream.data(), image.data(), 7, {5, 5}), 0);
  for (int y = 0; y < 4; ++y)
    for (int x = 5; x < 7; ++x) EXPECT_EQ(image.data()[7 * y + x], kJunk) << y;
}

// Large images spread over threads decode the same at every thread count.
TEST(TextureDecoders, ThreadCountDoesNotChangePixels) {
  const int w = 301, h = 203;
  for (const auto& c : kDecoders) {
    const Bytes stream = Rng(24).values<uint8_t>(streamBytes(w, h, c.blockBytes), 0, 255);
    const Bytes want = referenceDecode(c.plain, stream.data(), w, h, c.blockBytes, c.pixelBytes);
    for (const int threads : kThreadCounts)
      withThreads(threads, [&] {
        Bytes out(want.size());
        ASSERT_EQ(c.image(stream.data(), out.data(), w * c.pixelBytes, {w, h}), 0);
        EXPECT_EQ(out, want) << c.name << " threads " << threads;
      });
  }
}

// libsquish decodes the same pixels.  Its DXT5 alpha interpolation truncates
// where the format rounds to nearest, so its alpha may be 1 below ours; its
// decoder does not read BC4 and BC5 blocks, which are compared as the alpha
// half of a DXT5 block with the same allowance.
TEST(TextureDecoders, AgreeWithLibsquish) {
  Rng rng(25);
  const Bytes opaqueColour = colourBlock(0, 0);
  for (const auto& c : kDecoders)
    for (int trial = 0; trial < 3000; ++trial) {
      const Bytes block = rng.values<uint8_t>(c.blockBytes, 0, 255);
      const Bytes ours = decodeOne(c, block);
      const std::string name = c.name;
      uint8_t theirs[64];
      if (name == "DXT1" || name == "DXT3" || name == "DXT5") {
        squish::Decompress(theirs, block.data(), name == "DXT1" ? squish::kDxt1 : name == "DXT3" ? squish::kDxt3 : squish::kDxt5);
        for (int i = 0; i < 64; ++i) {
          const int diff = ours[i] - theirs[i];
          if (name == "DXT5" && i % 4 == 3)
            ASSERT_TRUE(diff == 0 || diff == 1) << name << " trial " << trial << " byte " << i;
          else
            ASSERT_EQ(diff, 0) << name << " trial " << trial << " byte " << i;
        }
        continue;
      }
      for (int h = 0; h < c.blockBytes / 8; ++h) {
        Bytes dxt5(block.begin() + 8 * h, block.begin() + 8 * h + 8);
        dxt5.insert(dxt5.end(), opaqueColour.begin(), opaqueColour.end());
        squish::Decompress(theirs, dxt5.data(), squish::kDxt5);
        for (int i = 0; i < 16; ++i) {
          const int diff = ours[i * c.pixelBytes + h] - theirs[4 * i + 3];
          ASSERT_TRUE(diff == 0 || diff == 1) << name << " trial " << trial << " texel " << i;
        }
      }
    }
}

}  // namespace
