// Fuzz target: the progressive dc refine decoder over up to 64 blocks.
#include "progressive_fuzz.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  return zyr::fuzz::runProgressiveDecoder(
      data, size,
      [](const uint8_t* s, int n, int* pos, int16_t* blk, int16_t* /*lastDC*/, int* marker, int /*Ss*/, int /*Se*/, int Al,
         const DecodeHuffmanSpec* /*spec*/, DecodeHuffmanState* st) {
        return zyr::zyriDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(s, n, pos, blk, marker, Al, st);
      });
}
