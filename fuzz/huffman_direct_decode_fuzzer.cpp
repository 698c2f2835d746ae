// The Direct baseline decoder, which reads up to a marker the caller
// guarantees: inputs that do not end in one are passed over.  The input
// gives a DC and an AC table, then the stream.
#include <cstddef>
#include <cstdint>

#include "frame/implementations.h"
#include "fuzz_support.h"

using zyr::fuzz::kDecodeSpecBytes;
using zyr::fuzz::takeTable;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  alignas(8) uint8_t dc[kDecodeSpecBytes], ac[kDecodeSpecBytes];
  if (!takeTable(data, size, reinterpret_cast<DecodeHuffmanSpec*>(dc)) ||
      !takeTable(data, size, reinterpret_cast<DecodeHuffmanSpec*>(ac)))
    return 0;
  if (size < 2 || data[size - 2] != 0xFF || data[size - 1] == 0 || data[size - 1] == 0xFF) return 0;
  int bitPos = 0, marker = 0, valid = 0;
  uint32_t prefetched = 0;
  int16_t lastDC = 0;
  unsigned sum = 0;
  for (int block = 0; block < 4096; ++block) {
    int16_t out[64];
    const zyrStatusCode st = zyr::zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(
        data, &bitPos, out, &lastDC, &marker, &prefetched, &valid, reinterpret_cast<const DecodeHuffmanSpec*>(dc),
        reinterpret_cast<const DecodeHuffmanSpec*>(ac));
    for (int16_t v : out) sum += static_cast<uint16_t>(v);
    if (st < 0 || bitPos > static_cast<int>(size) * 8) break;
    if (marker && valid == 0) {
      if (bitPos / 8 >= static_cast<int>(size)) break;  // the final marker
      marker = 0;  // a marker inside the data: go on after it, as after a restart
      lastDC = 0;
    }
  }
  return static_cast<int>(sum & 0);
}
