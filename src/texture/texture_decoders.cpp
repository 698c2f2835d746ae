// The whole-image DXT1, DXT3, DXT5, BC4 and BC5 decoders: the frame's checks
// and walk over the one-block decoders.
#include "frame/implementations.h"
#include "texture/block_decoders.h"
#include "texture/texture_frame.h"

namespace zyr {

zyrStatusCode zyriTextureDecodeBlockToRGBA_DXT1_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int dstStep,
                                                         RegionSize roiSize) {
  // A 10x6 region has 3x2 blocks. In the first block row, two tiles decode straight into the image
  // and the third goes through the scratch tile with 2 valid columns. The second row has only 2
  // valid rows, so all three of its tiles take the scratch path.
  return texture::decodeChecked<texture::Dxt1Decoder>(pSrc, pDst, dstStep, roiSize);
}
zyrStatusCode zyriTextureDecodeBlockToRGBA_DXT3_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int dstStep,
                                                         RegionSize roiSize) {
  return texture::decodeChecked<texture::Dxt3Decoder>(pSrc, pDst, dstStep, roiSize);
}
zyrStatusCode zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int dstStep,
                                                         RegionSize roiSize) {
  // A negative dstStep is accepted: pDst then addresses the top row, and later rows lie at lower
  // addresses.
  return texture::decodeChecked<texture::Dxt5Decoder>(pSrc, pDst, dstStep, roiSize);
}
zyrStatusCode zyriTextureDecodeBlock_BC4_8u_C1R(const uint8_t* pSrc, uint8_t* pDst, int dstStep, RegionSize roiSize) {
  // The stream carries no length, so pSrc must hold ceil(W/4) * ceil(H/4) whole blocks, even where
  // edge tiles are cut.
  return texture::decodeChecked<texture::Bc4Decoder>(pSrc, pDst, dstStep, roiSize);
}
zyrStatusCode zyriTextureDecodeBlockToRG_BC5_8u_C1C2R(const uint8_t* pSrc, uint8_t* pDst, int dstStep,
                                                      RegionSize roiSize) {
  return texture::decodeChecked<texture::Bc5Decoder>(pSrc, pDst, dstStep, roiSize);
}

}  // namespace zyr
