// Decoding of one DXT1, DXT3, DXT5, BC4 or BC5 block into its 4x4 tile:
// the vector kernels and their plain forms.  Each writes the 16 texels of
// one block, row r of the tile at out + r * step (4 bytes a texel for the
// DXT formats, 1 for BC4, 2 for BC5), and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>

#include "texture/texture_frame.h"

namespace zyr {

void ownzj_DecodeBlock_DXT1(const uint8_t* block, uint8_t* out, std::ptrdiff_t step);
void ownzj_DecodeBlock_DXT3(const uint8_t* block, uint8_t* out, std::ptrdiff_t step);
void ownzj_DecodeBlock_DXT5(const uint8_t* block, uint8_t* out, std::ptrdiff_t step);
void ownzj_DecodeBlock_BC4(const uint8_t* block, uint8_t* out, std::ptrdiff_t step);
void ownzj_DecodeBlock_BC5(const uint8_t* block, uint8_t* out, std::ptrdiff_t step);

namespace scalar {
// The same texels texel by texel, straight from the format's formulas.
void decodeBlockDxt1(const uint8_t* block, uint8_t* out, std::ptrdiff_t step);
void decodeBlockDxt3(const uint8_t* block, uint8_t* out, std::ptrdiff_t step);
void decodeBlockDxt5(const uint8_t* block, uint8_t* out, std::ptrdiff_t step);
void decodeBlockBc4(const uint8_t* block, uint8_t* out, std::ptrdiff_t step);
void decodeBlockBc5(const uint8_t* block, uint8_t* out, std::ptrdiff_t step);
}  // namespace scalar

namespace texture {

// A decoding format of the frame from a one-block kernel.
template <int BlockBytes, class PixelLayout, void (*DecodeOne)(const uint8_t*, uint8_t*, std::ptrdiff_t)>
struct BlockDecoder {
  static constexpr int kBlockBytes = BlockBytes;
  using Layout = PixelLayout;
  static void decodeBlocks(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step) {
    for (int64_t k = 0; k < count; ++k)
      DecodeOne(blocks + k * kBlockBytes, pixels + static_cast<std::ptrdiff_t>(k) * kTileRowBytes<Layout>, step);
  }
};

using Dxt1Decoder = BlockDecoder<kHalfBlockBytes, Rgba8, ownzj_DecodeBlock_DXT1>;
using Dxt3Decoder = BlockDecoder<kFullBlockBytes, Rgba8, ownzj_DecodeBlock_DXT3>;
using Dxt5Decoder = BlockDecoder<kFullBlockBytes, Rgba8, ownzj_DecodeBlock_DXT5>;
using Bc4Decoder = BlockDecoder<kHalfBlockBytes, Gray8, ownzj_DecodeBlock_BC4>;
using Bc5Decoder = BlockDecoder<kFullBlockBytes, Rg8, ownzj_DecodeBlock_BC5>;

}  // namespace texture
}  // namespace zyr
