// The baseline byte-buffer decoder on hostile streams and tables: the input
// gives a DC and an AC table (counts and values) and then the stream.  The
// fast path must agree with the general one, and nothing outside the input
// may be read.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/implementations.h"
#include "fuzz_support.h"
#include "jpeg/huffman/baseline_coding.h"

using zyr::fuzz::kDecodeSpecBytes;
using zyr::fuzz::kDecodeStateBytes;
using zyr::fuzz::takeTable;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  alignas(8) uint8_t dc[kDecodeSpecBytes], ac[kDecodeSpecBytes];
  if (!takeTable(data, size, reinterpret_cast<DecodeHuffmanSpec*>(dc)) ||
      !takeTable(data, size, reinterpret_cast<DecodeHuffmanSpec*>(ac)))
    return 0;
  const int len = static_cast<int>(size);
  alignas(8) uint8_t stateA[kDecodeStateBytes], stateB[kDecodeStateBytes];
  zyr::zyriDecodeHuffmanStateInit_JPEG_8u(reinterpret_cast<DecodeHuffmanState*>(stateA));
  zyr::zyriDecodeHuffmanStateInit_JPEG_8u(reinterpret_cast<DecodeHuffmanState*>(stateB));
  int posA = 0, posB = 0, markerA = 0, markerB = 0;
  int16_t dcA = 0, dcB = 0;
  unsigned sum = 0;
  for (int block = 0; block < 4096; ++block) {
    int16_t a[64], b[64];
    const zyrStatusCode sa = zyr::zyriDecodeHuffman8x8_JPEG_1u16s_C1(
        data, len, &posA, a, &dcA, &markerA, reinterpret_cast<const DecodeHuffmanSpec*>(dc),
        reinterpret_cast<const DecodeHuffmanSpec*>(ac), reinterpret_cast<DecodeHuffmanState*>(stateA));
    const zyrStatusCode sb = zyr::ownzj_DecodeHuffman8x8_General(
        data, len, &posB, b, &dcB, &markerB, reinterpret_cast<const DecodeHuffmanSpec*>(dc),
        reinterpret_cast<const DecodeHuffmanSpec*>(ac), reinterpret_cast<DecodeHuffmanState*>(stateB));
    if (sa != sb || posA != posB || dcA != dcB || markerA != markerB || std::memcmp(a, b, sizeof a) != 0 ||
        std::memcmp(stateA, stateB, 16) != 0)
      __builtin_trap();
    for (int16_t v : a) sum += static_cast<uint16_t>(v);
    if (sa < 0) break;
    if (markerA) {  // as a decoder does after a restart marker
      markerA = markerB = 0;
      zyr::zyriDecodeHuffmanStateInit_JPEG_8u(reinterpret_cast<DecodeHuffmanState*>(stateA));
      zyr::zyriDecodeHuffmanStateInit_JPEG_8u(reinterpret_cast<DecodeHuffmanState*>(stateB));
    }
    if (posA >= len) break;
  }
  return static_cast<int>(sum & 0);
}
