// The baseline byte-buffer decoder on hostile streams and tables: the input
// gives a DC and an AC table (counts and values) and then the stream.  The
// fast path must agree with the general one, and nothing outside the input
// may be read.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "jpeg/huffman/baseline_coding.h"
#include "frame/implementations.h"

namespace {

// Takes a define-Huffman-table form off the front of the input.
bool takeTable(const uint8_t*& data, size_t& size, DecodeHuffmanSpec* spec) {
  if (size < 16) return false;
  const uint8_t* bits = data;
  size_t total = 0;
  for (int i = 0; i < 16; ++i) total += bits[i];
  if (size < 16 + total || total == 0) return false;
  const zyrStatusCode st = zyr::zyriDecodeHuffmanSpecInit_JPEG_8u(bits, data + 16, spec);
  data += 16 + total;
  size -= 16 + total;
  return st == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  alignas(8) uint8_t dc[1644], ac[1644];
  if (!takeTable(data, size, reinterpret_cast<DecodeHuffmanSpec*>(dc)) ||
      !takeTable(data, size, reinterpret_cast<DecodeHuffmanSpec*>(ac)))
    return 0;
  const int len = static_cast<int>(size);
  alignas(8) uint8_t stateA[24], stateB[24];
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
