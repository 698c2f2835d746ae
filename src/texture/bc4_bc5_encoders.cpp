// The BC4 and BC5 encoders: the interpolated-alpha block of one channel (BC4)
// or of R and of G (BC5).  Runs of four tiles are read as four image rows of
// 16 values and turned into four tiles of 16 values by a 4x4 transpose of
// 32-bit words; the rest go one tile at a time.
#include <cstring>

#include "frame/implementations.h"
#include "texture/block_encoders.h"
#include "texture/block_lanes.h"
#include "texture/encoder_lanes.h"
#include "texture/texture_frame.h"

namespace zyr {
namespace {

namespace tx = texture;
namespace ln = texture::lanes;

using Bytes = simd::Block<uint8_t>;
using ByteVec = hn::Vec<Bytes>;
using U64Vec = ln::U64Vec<Bytes>;

constexpr int kRunTiles = 4;  // tiles whose rows one 16-byte row of values holds

// The alpha blocks of four tiles.  Wider vectors code them side by side.
HWY_INLINE void alphaBlocksOfFour(const ByteVec (&tile)[4], U64Vec (&block)[4]) {
  using Tiles = hn::CappedTag<uint8_t, 32>;  // two tiles a vector where vectors are that wide
  constexpr int kPerVector = static_cast<int>(simd::blocksIn(Tiles()));
  for (int k = 0; k < kRunTiles; k += kPerVector)
    simd::splitBlocks(ln::alphaBlocks(Tiles(), simd::joinBlocks(Tiles(), tile + k)), block + k);
}

// Bytes of 8 RG pixels as their 8 R values, then their 8 G values.
alignas(16) constexpr uint8_t kSplitRg[16] = {0, 2, 4, 6, 8, 10, 12, 14, 1, 3, 5, 7, 9, 11, 13, 15};

// The R values and the G values of 16 RG pixels given as two 16-byte halves.
HWY_INLINE void splitRg(ByteVec first, ByteVec second, ByteVec& red, ByteVec& green) {
  const simd::Block<uint64_t> d64;
  const Bytes d;
  const auto split = hn::Load(d, kSplitRg);
  const auto a = hn::BitCast(d64, hn::TableLookupBytes(first, split)), b = hn::BitCast(d64, hn::TableLookupBytes(second, split));
  red = hn::BitCast(d, hn::InterleaveLower(d64, a, b));
  green = hn::BitCast(d, hn::InterleaveUpper(d64, a, b));
}

// A tile of 16 values gathered from four image rows.
HWY_INLINE ByteVec gatherTile(const uint8_t* pixels, std::ptrdiff_t step, int pixelBytes, uint8_t* scratch) {
  const int rowBytes = tx::kTileSide * pixelBytes;
  for (int r = 0; r < tx::kTileSide; ++r) std::memcpy(scratch + r * rowBytes, pixels + r * step, static_cast<std::size_t>(rowBytes));
  return hn::LoadU(Bytes(), scratch);
}

void encodeBc5Tile(const uint8_t* tile, uint8_t* block) {
  ByteVec red, green;
  splitRg(hn::LoadU(Bytes(), tile), hn::LoadU(Bytes(), tile + 16), red, green);
  ln::storePairs(Bytes(), ln::alphaBlocks(Bytes(), red), ln::alphaBlocks(Bytes(), green), block);
}

}  // namespace

void ownzj_EncodeBlock_BC4(const uint8_t* tile, uint8_t* block) {
  ln::storeLowLanes(Bytes(), ln::alphaBlocks(Bytes(), hn::LoadU(Bytes(), tile)), block);
}
void ownzj_EncodeAlphaBlock(const uint8_t* values, uint8_t* block) { ownzj_EncodeBlock_BC4(values, block); }
void ownzj_EncodeBlock_BC5(const uint8_t* tile, uint8_t* block) { encodeBc5Tile(tile, block); }

template <>
void tx::Bc4Encoder::encodeBlocks(const uint8_t* pixels, std::ptrdiff_t step, int64_t count, uint8_t* blocks) {
  const Bytes d;
  int64_t k = 0;
  for (; k + kRunTiles <= count; k += kRunTiles) {
    const uint8_t* p = pixels + k * kTileSide;
    const ByteVec rows[4] = {hn::LoadU(d, p), hn::LoadU(d, p + step), hn::LoadU(d, p + 2 * step), hn::LoadU(d, p + 3 * step)};
    ByteVec tiles[4];
    ln::transposeWords(rows, tiles);
    U64Vec out[4];
    alphaBlocksOfFour(tiles, out);
    uint8_t* o = blocks + k * kBlockBytes;
    ln::storePairs(d, out[0], out[1], o);
    ln::storePairs(d, out[2], out[3], o + 2 * kBlockBytes);
  }
  alignas(16) uint8_t scratch[kTileBytes<Gray8>];
  for (; k < count; ++k)
    ln::storeLowLanes(d, ln::alphaBlocks(d, gatherTile(pixels + k * kTileSide, step, 1, scratch)), blocks + k * kBlockBytes);
}

template <>
void tx::Bc5Encoder::encodeBlocks(const uint8_t* pixels, std::ptrdiff_t step, int64_t count, uint8_t* blocks) {
  const Bytes d;
  constexpr int kRunBytes = kRunTiles * kTileRowBytes<Rg8>;
  int64_t k = 0;
  for (; k + kRunTiles <= count; k += kRunTiles) {
    const uint8_t* p = pixels + k * kTileRowBytes<Rg8>;
    ByteVec red[4], green[4];
    for (int r = 0; r < kTileSide; ++r)
      splitRg(hn::LoadU(d, p + r * step), hn::LoadU(d, p + r * step + kRunBytes / 2), red[r], green[r]);
    ByteVec redTiles[4], greenTiles[4];
    ln::transposeWords(red, redTiles);
    ln::transposeWords(green, greenTiles);
    U64Vec r[4], g[4];
    alphaBlocksOfFour(redTiles, r);
    alphaBlocksOfFour(greenTiles, g);
    for (int t = 0; t < kRunTiles; ++t) ln::storePairs(d, r[t], g[t], blocks + (k + t) * kBlockBytes);
  }
  alignas(16) uint8_t scratch[kTileBytes<Rg8>];
  for (; k < count; ++k) {
    gatherTile(pixels + k * kTileRowBytes<Rg8>, step, 2, scratch);
    encodeBc5Tile(scratch, blocks + k * kBlockBytes);
  }
}

zyrStatusCode zyriTextureEncodeBlock_BC4_8u_C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize, uint8_t* pDst) {
  return tx::encodeChecked<tx::Bc4Encoder>(pSrc, srcStep, roiSize, pDst);
}
zyrStatusCode zyriTextureEncodeBlockFromRG_BC5_8u_C2C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                        uint8_t* pDst) {
  return tx::encodeChecked<tx::Bc5Encoder>(pSrc, srcStep, roiSize, pDst);
}

}  // namespace zyr
