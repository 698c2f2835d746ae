// The block encoders: one tile into one block, the vector kernels that code
// runs of tiles side by side, and the plain forms that state each rule.
//
// Tiles are contiguous, texel i = 4 * row + column: 64 bytes of RGBA, 16 of
// one value, 32 of R, G pairs, 48 of Y, Co, Cg.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "texture/texture_frame.h"

namespace zyr {

// The colour block of the tile's R, G, B (A is not read): the bounding box
// inset by a sixteenth, truncated to 565, indices by the comparison network.
void ownzj_EncodeBlock_DXT1(const uint8_t* tile, uint8_t* block);
// The interpolated-alpha block of 16 values: the inset range as endpoints,
// indices by seven thresholds.
void ownzj_EncodeAlphaBlock(const uint8_t* values, uint8_t* block);
void ownzj_EncodeBlock_DXT3(const uint8_t* tile, uint8_t* block);
void ownzj_EncodeBlock_DXT5(const uint8_t* tile, uint8_t* block);
void ownzj_EncodeBlock_BC4(const uint8_t* tile, uint8_t* block);
void ownzj_EncodeBlock_BC5(const uint8_t* tile, uint8_t* block);
// Rewrites the Co and Cg bytes of the tile with their scaled values.
void ownzj_EncodeBlock_YCoCgDXT5(uint8_t* tile, uint8_t* block);

namespace scalar {
// The same blocks texel by texel, each step as the format's encoder states it.
void encodeBlockDxt1(const uint8_t* tile, uint8_t* block);
void encodeAlphaBlock(const uint8_t* values, uint8_t* block);
// Steps after the endpoints: hi into byte 0, lo into byte 1, and the indices
// of the values against the thresholds between lo and hi (hi >= lo).
void encodeAlphaIndices(const uint8_t* values, int hi, int lo, uint8_t* block);
void encodeBlockDxt3(const uint8_t* tile, uint8_t* block);
void encodeBlockDxt5(const uint8_t* tile, uint8_t* block);
void encodeBlockBc4(const uint8_t* tile, uint8_t* block);
void encodeBlockBc5(const uint8_t* tile, uint8_t* block);
void encodeBlockYCoCgDxt5(uint8_t* tile, uint8_t* block);
// The index that the comparison network gives for the four distances.
int colourIndex(int d0, int d1, int d2, int d3);
}  // namespace scalar

namespace texture {

// The encoding formats of the frame: runs of tiles from image rows (or from
// the scratch tile, with the step of its rows) into consecutive blocks.
enum class Encoded { kDxt1, kDxt3, kDxt5, kBc4, kBc5, kYCoCgDxt5 };

template <Encoded kFormat>
struct BlockEncoder {
  static constexpr int kBlockBytes = kFormat == Encoded::kDxt1 || kFormat == Encoded::kBc4 ? kHalfBlockBytes : kFullBlockBytes;
  using Layout = std::conditional_t<
      kFormat == Encoded::kBc4, Gray8,
      std::conditional_t<kFormat == Encoded::kBc5, Rg8, std::conditional_t<kFormat == Encoded::kYCoCgDxt5, YCoCg8, Rgba8>>>;
  static void encodeBlocks(const uint8_t* pixels, std::ptrdiff_t step, int64_t count, uint8_t* blocks);
};

template <>
void BlockEncoder<Encoded::kDxt1>::encodeBlocks(const uint8_t*, std::ptrdiff_t, int64_t, uint8_t*);
template <>
void BlockEncoder<Encoded::kDxt3>::encodeBlocks(const uint8_t*, std::ptrdiff_t, int64_t, uint8_t*);
template <>
void BlockEncoder<Encoded::kDxt5>::encodeBlocks(const uint8_t*, std::ptrdiff_t, int64_t, uint8_t*);
template <>
void BlockEncoder<Encoded::kBc4>::encodeBlocks(const uint8_t*, std::ptrdiff_t, int64_t, uint8_t*);
template <>
void BlockEncoder<Encoded::kBc5>::encodeBlocks(const uint8_t*, std::ptrdiff_t, int64_t, uint8_t*);
template <>
void BlockEncoder<Encoded::kYCoCgDxt5>::encodeBlocks(const uint8_t*, std::ptrdiff_t, int64_t, uint8_t*);

using Dxt1Encoder = BlockEncoder<Encoded::kDxt1>;
using Dxt3Encoder = BlockEncoder<Encoded::kDxt3>;
using Dxt5Encoder = BlockEncoder<Encoded::kDxt5>;
using Bc4Encoder = BlockEncoder<Encoded::kBc4>;
using Bc5Encoder = BlockEncoder<Encoded::kBc5>;
using YCoCgDxt5Encoder = BlockEncoder<Encoded::kYCoCgDxt5>;

}  // namespace texture
}  // namespace zyr
