// The whole-image BC7 and BC6H decoders on the texture frame: every edge
// size, padded and bottom-up rows at odd addresses in guarded memory, the
// stream flush against a guard, and the argument checks in their order.
#include <gtest/gtest.h>

#include <vector>

#include "support/random.h"
#include "texture/bc6h_block_decoder.h"
#include "texture/bc7_block_decoder.h"
#include "texture_support.h"

namespace {

using namespace zyr::test;

zyrStatusCode decodeSigned(const uint8_t* s, uint8_t* d, int step, RegionSize roi) {
  return zyriTextureDecodeBlockToRGB_BC6_16s_C1C3R(s, reinterpret_cast<int16_t*>(d), step, roi);
}
zyrStatusCode decodeUnsigned(const uint8_t* s, uint8_t* d, int step, RegionSize roi) {
  return zyriTextureDecodeBlockToRGB_BC6_16u_C1C3R(s, reinterpret_cast<uint16_t*>(d), step, roi);
}

struct Decoder {
  const char* name;
  DecodeImageFn decode;
  BlockFn block;
  int pixelBytes;
};

const Decoder kDecoders[] = {
    {"BC7", zyriTextureDecodeBlockToRGBA_BC7_8u_C1C4R, zyr::texture::bc7::decodeBlock, 4},
    {"BC6H signed", decodeSigned, zyr::texture::bc6h::decodeBlock<zyr::texture::bc6h::Signed>, 6},
    {"BC6H unsigned", decodeUnsigned, zyr::texture::bc6h::decodeBlock<zyr::texture::bc6h::Unsigned>, 6},
};

// Every width and height 1..9 and 17: tight, padded, and bottom-up rows at
// an odd address; only the region's pixels change, each equal to its texel.
TEST(Bc6hBc7Images, EveryEdgeSizeWritesTheRegionOnly) {
  Rng rng(63);
  const std::vector<int> sizes = {1, 2, 3, 4, 5, 6, 7, 8, 9, 17};
  for (const auto& d : kDecoders)
    for (const int w : sizes)
      for (const int h : sizes)
        for (const int layout : {0, 1, 2}) {
          GuardedBuffer stream(streamBytes(w, h, 16));
          rng.fill(stream.data(), stream.size(), 0, 255);
          stream.readOnly();
          StridedImage image(w, h, d.pixelBytes, layout == 0 ? 0 : 5, layout == 2, layout == 2 ? 1 : 0);
          ASSERT_EQ(d.decode(stream.data(), image.origin(), image.step(), {w, h}), 0);
          ASSERT_EQ(image.rows(), referenceDecode(d.block, stream.data(), w, h, 16, d.pixelBytes))
              << d.name << " " << w << "x" << h << " layout " << layout;
          ASSERT_EQ(image.touchedOutside(), 0) << d.name << " " << w << "x" << h;
        }
}

// pSrc, pDst, the step (0 refused before the sizes are looked at), width,
// height; nothing is written on a failure.
TEST(Bc6hBc7Images, ChecksInOrderWriteNothing) {
  GuardedBuffer src(64), dst(96);
  struct Case {
    bool nullSrc, nullDst;
    int step, width, height;
    zyrStatusCode want;
  };
  const Case cases[] = {{true, false, 0, 4, 4, -8}, {false, true, 0, 4, 4, -8}, {false, false, 0, 0, 4, -14},
                        {false, false, 24, 0, -1, -6}, {false, false, -24, 4, 0, -6}};
  for (const auto& d : kDecoders)
    for (const Case& c : cases) {
      dst.fill(kJunk);
      EXPECT_EQ(d.decode(c.nullSrc ? nullptr : src.data(), c.nullDst ? nullptr : dst.data(), c.step, {c.width, c.height}),
                c.want)
          << d.name;
      EXPECT_EQ(dst.bytes(), Bytes(96, kJunk)) << d.name;
    }
}

}  // namespace
