// The whole-image BC7 and BC6H decoders: the frame's checks and walk over the
// one-block decoders (full tiles straight into the image, edge tiles through
// the frame's scratch tile).
#include "frame/implementations.h"
#include "texture/bc6h_block_decoder.h"
#include "texture/bc7_block_decoder.h"
#include "texture/texture_frame.h"

namespace zyr {

// Single-block calls decode 16 source bytes and return the advanced source pointer, leaving the
// caller to move the destination. Whole-image calls go through decode(), which validates first and
// then gives decodeImage a type supplying block size, pixel layout and a decodeBlocks loop.
const uint8_t* ownzj_DecodeBlock_BC7_8u_C4(const uint8_t* pSrc, uint8_t* pDst, std::ptrdiff_t dstStep) {
  texture::bc7::decodeBlock(pSrc, pDst, dstStep);
  return pSrc + texture::kFullBlockBytes;
}

const uint8_t* ownzj_DecodeBlock_BC6(int format, const uint8_t* pSrc, uint8_t* pDst, std::ptrdiff_t pitch) {
  // Every value but 1 selects the unsigned variant.
  if (format == 1) texture::bc6h::decodeBlock<texture::bc6h::Signed>(pSrc, pDst, pitch);
  else texture::bc6h::decodeBlock<texture::bc6h::Unsigned>(pSrc, pDst, pitch);
  return pSrc + texture::kFullBlockBytes;
}

namespace {

struct Bc7Decoder {
  static constexpr int kBlockBytes = texture::kFullBlockBytes;
  using Layout = texture::Rgba8;
  // Blocks sit side by side in one tile row: block 2 is read at byte 32 and its top-left texel
  // written at byte 32, as four RGBA texels take 16 bytes.
  static void decodeBlocks(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step) {
    for (int64_t i = 0; i < count; ++i)
      texture::bc7::decodeBlock(blocks + i * kBlockBytes, pixels + i * texture::kTileRowBytes<Layout>, step);
  }
};

// The format is fixed per export, so no block tests it.
template <class Format>
struct Bc6Decoder {
  static constexpr int kBlockBytes = texture::kFullBlockBytes;
  using Layout = texture::Rgb16;
  // Texels are 6 bytes here, so block 2 is read at byte 32 but written at byte 48.
  static void decodeBlocks(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step) {
    for (int64_t i = 0; i < count; ++i)
      texture::bc6h::decodeBlock<Format>(blocks + i * kBlockBytes, pixels + i * texture::kTileRowBytes<Layout>, step);
  }
};

template <class Format>
zyrStatusCode decode(const uint8_t* pSrc, void* pDst, int dstStep, RegionSize roiSize) {
  // A nonzero status returns before decodeImage runs.
  if (const auto failure =
          texture::checkDecoder(pSrc, pDst, dstStep, roiSize, Format::kBlockBytes, Format::Layout::kPixelBytes))
    return failure;
  texture::decodeImage<Format>(pSrc, static_cast<uint8_t*>(pDst), dstStep, roiSize);
  // Block contents cannot fail: reserved modes write zeros and still end here.
  return zyrStatusOk;
}

}  // namespace

zyrStatusCode zyriTextureDecodeBlockToRGBA_BC7_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int dstStep,
                                                        RegionSize roiSize) {
  return decode<Bc7Decoder>(pSrc, pDst, dstStep, roiSize);
}
// The int16_t values are half-float bit patterns, not integers: an interpolated -32767 is stored
// as 0xFBFF.
zyrStatusCode zyriTextureDecodeBlockToRGB_BC6_16s_C1C3R(const uint8_t* pSrc, int16_t* pDst, int dstStep,
                                                        RegionSize roiSize) {
  return decode<Bc6Decoder<texture::bc6h::Signed>>(pSrc, pDst, dstStep, roiSize);
}
// The sign bit stays clear: 65535 finishes as 0x7BFF.
zyrStatusCode zyriTextureDecodeBlockToRGB_BC6_16u_C1C3R(const uint8_t* pSrc, uint16_t* pDst, int dstStep,
                                                        RegionSize roiSize) {
  return decode<Bc6Decoder<texture::bc6h::Unsigned>>(pSrc, pDst, dstStep, roiSize);
}

}  // namespace zyr
