// Fuzz target: the lossless row decoder (fast and careful paths) over rows of
// 1 to 4 components.  The input gives a table (16 counts, then the values),
// the number of components and columns, then the stream, which stays flush
// against the end of the input buffer.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/implementations.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 19) return 0;
  size_t total = 0;
  for (int i = 0; i < 16; ++i) total += data[i];
  if (total > 256 || 16 + total + 2 > size) return 0;
  std::vector<uint8_t> table(zyr::fuzz::kDecodeSpecBytes);
  auto* spec = reinterpret_cast<DecodeHuffmanSpec*>(table.data());
  if (zyr::zyriDecodeHuffmanSpecInit_JPEG_8u(data, data + 16, spec) != 0) return 0;
  const uint8_t* p = data + 16 + total;
  const int comps = 1 + p[0] % 4, cols = 1 + p[1] % 64;
  const uint8_t* stream = p + 2;
  const int len = static_cast<int>(size - (stream - data));
  if (len < 1) return 0;
  std::vector<std::vector<int16_t>> rows(comps, std::vector<int16_t>(cols));
  int16_t* dst[4];
  const DecodeHuffmanSpec* tables[4];
  for (int c = 0; c < comps; ++c) dst[c] = rows[c].data(), tables[c] = spec;
  uint8_t state[zyr::fuzz::kDecodeStateBytes];
  zyr::zyriDecodeHuffmanStateInit_JPEG_8u(reinterpret_cast<DecodeHuffmanState*>(state));
  int pos = 0, marker = 0, sum = 0;
  for (int r = 0; r < 8; ++r) {
    if (zyr::zyriDecodeHuffmanRow_JPEG_1u16s_C1P4(stream, len, &pos, dst, cols, comps, &marker, tables,
                                                  reinterpret_cast<DecodeHuffmanState*>(state)) != 0)
      break;
    if (pos < 0 || pos > len) __builtin_trap();
  }
  for (const auto& row : rows)
    for (int16_t v : row) sum += v;
  return sum == 0x7FFFFFFF;
}
