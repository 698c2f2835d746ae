// The YCoCg-DXT5 encoder: each tile copied into a local working tile (its
// block coder rewrites the chroma) and coded there.
#include <cstring>

#include "frame/implementations.h"
#include "texture/block_encoders.h"
#include "texture/texture_frame.h"

namespace zyr {

namespace tx = texture;

void ownzj_EncodeBlock_YCoCgDXT5(uint8_t* tile, uint8_t* block) { scalar::encodeBlockYCoCgDxt5(tile, block); }

void tx::YCoCgDxt5Encoder::encodeBlocks(const uint8_t* pixels, std::ptrdiff_t step, int64_t count, uint8_t* blocks) {
  constexpr int kRowBytes = kTileRowBytes<YCoCg8>;
  uint8_t tile[kTileBytes<YCoCg8>];
  for (int64_t k = 0; k < count; ++k) {
    for (int r = 0; r < kTileSide; ++r) std::memcpy(tile + r * kRowBytes, pixels + k * kRowBytes + r * step, kRowBytes);
    ownzj_EncodeBlock_YCoCgDXT5(tile, blocks + k * kBlockBytes);
  }
}

zyrStatusCode zyriTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                            uint8_t* pDst) {
  return tx::encodeChecked<tx::YCoCgDxt5Encoder>(pSrc, srcStep, roiSize, pDst);
}

}  // namespace zyr
