// Decodes any bytes as a BC7 or BC6H (signed or unsigned) stream: every 16
// bytes are a block.  The input and the checks are those of texture_fuzz.h;
// each block must decode as the one-block decoder decodes it.
#include "frame/implementations.h"
#include "texture/bc6h_block_decoder.h"
#include "texture/bc7_block_decoder.h"
#include "texture_fuzz.h"

using zyr::fuzz::require;

namespace {

constexpr int kBlockBytes = 16;

zyrStatusCode decodeBc7(const uint8_t* s, uint8_t* d, int step, RegionSize roi) {
  return zyr::zyriTextureDecodeBlockToRGBA_BC7_8u_C1C4R(s, d, step, roi);
}
zyrStatusCode decodeBc6Signed(const uint8_t* s, uint8_t* d, int step, RegionSize roi) {
  return zyr::zyriTextureDecodeBlockToRGB_BC6_16s_C1C3R(s, reinterpret_cast<int16_t*>(d), step, roi);
}
zyrStatusCode decodeBc6Unsigned(const uint8_t* s, uint8_t* d, int step, RegionSize roi) {
  return zyr::zyriTextureDecodeBlockToRGB_BC6_16u_C1C3R(s, reinterpret_cast<uint16_t*>(d), step, roi);
}

void blockBc7(const uint8_t* s, uint8_t* d, std::ptrdiff_t step) { require(zyr::ownzj_DecodeBlock_BC7_8u_C4(s, d, step) == s + kBlockBytes); }
void blockBc6Signed(const uint8_t* s, uint8_t* d, std::ptrdiff_t step) { require(zyr::ownzj_DecodeBlock_BC6(1, s, d, step) == s + kBlockBytes); }
void blockBc6Unsigned(const uint8_t* s, uint8_t* d, std::ptrdiff_t step) { require(zyr::ownzj_DecodeBlock_BC6(0, s, d, step) == s + kBlockBytes); }

const zyr::fuzz::TextureFormat kFormats[] = {
    {decodeBc7, blockBc7, kBlockBytes, 4},
    {decodeBc6Signed, blockBc6Signed, kBlockBytes, 6},
    {decodeBc6Unsigned, blockBc6Unsigned, kBlockBytes, 6},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return zyr::fuzz::runTextureDecoder(data, size, kFormats);
}
