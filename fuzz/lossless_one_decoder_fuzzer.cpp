// Fuzz target: the decoder of single lossless differences, up to 256 of
// them.  The input gives a table (16 counts, then the values), then the
// stream, which stays flush against the end of the input buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/implementations.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 17) return 0;
  size_t total = 0;
  for (int i = 0; i < 16; ++i) total += data[i];
  if (total > 256 || 16 + total >= size) return 0;
  std::vector<uint8_t> table(zyr::fuzz::kDecodeSpecBytes);
  auto* spec = reinterpret_cast<DecodeHuffmanSpec*>(table.data());
  if (zyr::zyriDecodeHuffmanSpecInit_JPEG_8u(data, data + 16, spec) != 0) return 0;
  const uint8_t* stream = data + 16 + total;
  const int len = static_cast<int>(size - (stream - data));
  uint8_t state[zyr::fuzz::kDecodeStateBytes];
  zyr::zyriDecodeHuffmanStateInit_JPEG_8u(reinterpret_cast<DecodeHuffmanState*>(state));
  int pos = 0, marker = 0, sum = 0;
  for (int i = 0; i < 256; ++i) {
    int16_t v = 0;
    if (zyr::zyriDecodeHuffmanOne_JPEG_1u16s_C1(stream, len, &pos, &v, &marker, spec,
                                                reinterpret_cast<DecodeHuffmanState*>(state)) != 0)
      break;
    if (pos < 0 || pos > len) __builtin_trap();
    sum += v;
  }
  return sum == 0x7FFFFFFF;
}
