// Decodes any bytes as a DXT1, DXT3, DXT5, BC4 or BC5 stream: every bit
// pattern is a valid block.  The input and the checks are those of
// texture_fuzz.h; each block must decode as the plain per-block decoder
// decodes it.
#include "frame/implementations.h"
#include "texture/block_decoders.h"
#include "texture_fuzz.h"

namespace {

const zyr::fuzz::TextureFormat kFormats[] = {
    {zyr::zyriTextureDecodeBlockToRGBA_DXT1_8u_C1C4R, zyr::scalar::decodeBlockDxt1, 8, 4},
    {zyr::zyriTextureDecodeBlockToRGBA_DXT3_8u_C1C4R, zyr::scalar::decodeBlockDxt3, 16, 4},
    {zyr::zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R, zyr::scalar::decodeBlockDxt5, 16, 4},
    {zyr::zyriTextureDecodeBlock_BC4_8u_C1R, zyr::scalar::decodeBlockBc4, 8, 1},
    {zyr::zyriTextureDecodeBlockToRG_BC5_8u_C1C2R, zyr::scalar::decodeBlockBc5, 16, 2},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return zyr::fuzz::runTextureDecoder(data, size, kFormats);
}
