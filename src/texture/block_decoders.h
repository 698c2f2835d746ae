// Decoding of one DXT1, DXT3, DXT5, BC4 or BC5 block into its 4x4 tile:
// the vector kernels and their plain forms.  Each writes the 16 texels of
// one block, row r of the tile at out + r * step (4 bytes a texel for the
// DXT formats, 1 for BC4, 2 for BC5), and nothing else.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// The decoding formats of the frame: runs of consecutive blocks into the
// tiles side by side from `pixels` on, several blocks a vector where the
// vector is wide enough, the rest one at a time.
enum class Decoded { kDxt1, kDxt3, kDxt5, kBc4, kBc5 };

template <Decoded kFormat>
struct BlockDecoder {
  static constexpr int kBlockBytes = kFormat == Decoded::kDxt1 || kFormat == Decoded::kBc4 ? kHalfBlockBytes : kFullBlockBytes;
  using Layout = std::conditional_t<kFormat == Decoded::kBc4, Gray8, std::conditional_t<kFormat == Decoded::kBc5, Rg8, Rgba8>>;
  static void decodeBlocks(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step);
};

template <>
void BlockDecoder<Decoded::kDxt1>::decodeBlocks(const uint8_t*, int64_t, uint8_t*, std::ptrdiff_t);
template <>
void BlockDecoder<Decoded::kDxt3>::decodeBlocks(const uint8_t*, int64_t, uint8_t*, std::ptrdiff_t);
template <>
void BlockDecoder<Decoded::kDxt5>::decodeBlocks(const uint8_t*, int64_t, uint8_t*, std::ptrdiff_t);
template <>
void BlockDecoder<Decoded::kBc4>::decodeBlocks(const uint8_t*, int64_t, uint8_t*, std::ptrdiff_t);
template <>
void BlockDecoder<Decoded::kBc5>::decodeBlocks(const uint8_t*, int64_t, uint8_t*, std::ptrdiff_t);

using Dxt1Decoder = BlockDecoder<Decoded::kDxt1>;
using Dxt3Decoder = BlockDecoder<Decoded::kDxt3>;
using Dxt5Decoder = BlockDecoder<Decoded::kDxt5>;
using Bc4Decoder = BlockDecoder<Decoded::kBc4>;
using Bc5Decoder = BlockDecoder<Decoded::kBc5>;

}  // namespace texture
}  // namespace zyr
