// The DXT1, DXT3 and DXT5 encoders: runs of RGBA tiles straight from the
// image rows, as many side by side as the vector has 128-bit blocks, then
// one at a time; the frame sends edge tiles through the same code.
#include "frame/implementations.h"
#include "texture/block_encoders.h"
#include "texture/encoder_lanes.h"
#include "texture/texture_frame.h"

namespace zyr {
namespace {

namespace tx = texture;
namespace ln = texture::lanes;

// Encodes runs of RGBA tiles into consecutive blocks, with one template serving all three formats.
// The public entry points go through the checked frame to encodeBlocks, which calls encodeRun;
// that steps over the tiles in groups as wide as the vector and finishes with single tiles. The
// one-tile functions call the same group step directly, so each path shares the same colour and
// alpha rules.
constexpr int kRgbaRowBytes = tx::kTileRowBytes<tx::Rgba8>;

// Selects the alpha half at compile time; kNone also halves the block size.
enum class Alpha { kNone, kExplicit, kInterpolated };

// The blocks of the tiles side by side at `pixels` (rows `step` apart), one
// per 128-bit block of D.
template <Alpha kAlpha, class D>
HWY_INLINE void encodeGroup(D d, const uint8_t* pixels, std::ptrdiff_t step, uint8_t* out) {
  // Each load spans one row of all the tiles in the group, so the caller must have that many whole
  // tiles left. The loads need no alignment.
  const auto r0 = hn::LoadU(d, pixels), r1 = hn::LoadU(d, pixels + step);
  const auto r2 = hn::LoadU(d, pixels + 2 * step), r3 = hn::LoadU(d, pixels + 3 * step);
  const auto colour = ln::colourBlocks(d, r0, r1, r2, r3);
  if constexpr (kAlpha == Alpha::kNone) {
    ln::storeLowLanes(d, colour, out);
  } else {
    const auto alphas = ln::tileAlphas(d, r0, r1, r2, r3);
    // Both forms start from the same gathered alphas; only the coding of the 8 bytes differs.
    const auto alpha = kAlpha == Alpha::kExplicit ? ln::explicitAlphaBlocks(d, alphas) : ln::alphaBlocks(d, alphas);
    // Alpha is passed before colour, the order in which the block decoders read the two halves.
    ln::storePairs(d, alpha, colour, out);
  }
}

template <Alpha kAlpha>
void encodeRun(const uint8_t* pixels, std::ptrdiff_t step, int64_t count, uint8_t* blocks) {
  // This must agree with kBlockBytes of the BlockEncoder that calls it, or consecutive blocks
  // would overlap or leave gaps.
  constexpr int kBlockBytes = kAlpha == Alpha::kNone ? tx::kHalfBlockBytes : tx::kFullBlockBytes;
  const simd::U8 d;
  // The number of tiles per vector: 32-byte vectors hold two 16-byte tile rows, so a count of 5
  // runs as two pairs and one single tile.
  const int64_t wide = static_cast<int64_t>(hn::Lanes(d) / kRgbaRowBytes);
  int64_t k = 0;
  for (; k + wide <= count; k += wide) encodeGroup<kAlpha>(d, pixels + k * kRgbaRowBytes, step, blocks + k * kBlockBytes);
  // Takes up the tiles left over with 16-byte vectors, so nothing is read beyond the last tile of
  // the run. It does nothing when count is a multiple of wide.
  for (; k < count; ++k)
    encodeGroup<kAlpha>(simd::Block<uint8_t>(), pixels + k * kRgbaRowBytes, step, blocks + k * kBlockBytes);
}

}  // namespace

template <>
void tx::Dxt1Encoder::encodeBlocks(const uint8_t* pixels, std::ptrdiff_t step, int64_t count, uint8_t* blocks) {
  encodeRun<Alpha::kNone>(pixels, step, count, blocks);
}
template <>
void tx::Dxt3Encoder::encodeBlocks(const uint8_t* pixels, std::ptrdiff_t step, int64_t count, uint8_t* blocks) {
  encodeRun<Alpha::kExplicit>(pixels, step, count, blocks);
}
template <>
void tx::Dxt5Encoder::encodeBlocks(const uint8_t* pixels, std::ptrdiff_t step, int64_t count, uint8_t* blocks) {
  encodeRun<Alpha::kInterpolated>(pixels, step, count, blocks);
}

// A contiguous tile is an image whose rows are 16 bytes apart, so the row size serves as the step.
void ownzj_EncodeBlock_DXT1(const uint8_t* tile, uint8_t* block) {
  encodeGroup<Alpha::kNone>(simd::Block<uint8_t>(), tile, kRgbaRowBytes, block);
}
void ownzj_EncodeBlock_DXT3(const uint8_t* tile, uint8_t* block) {
  encodeGroup<Alpha::kExplicit>(simd::Block<uint8_t>(), tile, kRgbaRowBytes, block);
}
void ownzj_EncodeBlock_DXT5(const uint8_t* tile, uint8_t* block) {
  encodeGroup<Alpha::kInterpolated>(simd::Block<uint8_t>(), tile, kRgbaRowBytes, block);
}

// The encoder type alone sets the format here; the status is whatever encodeChecked returns.
zyrStatusCode zyriTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                           uint8_t* pDst) {
  return tx::encodeChecked<tx::Dxt1Encoder>(pSrc, srcStep, roiSize, pDst);
}
zyrStatusCode zyriTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                           uint8_t* pDst) {
  return tx::encodeChecked<tx::Dxt3Encoder>(pSrc, srcStep, roiSize, pDst);
}
zyrStatusCode zyriTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                           uint8_t* pDst) {
  return tx::encodeChecked<tx::Dxt5Encoder>(pSrc, srcStep, roiSize, pDst);
}

}  // namespace zyr
