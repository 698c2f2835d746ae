// Shared harness of the progressive decoder fuzz targets.  The input is a
// Huffman table in the define-Huffman-table form (16 counts, then the
// values), four bytes of scan parameters, and the entropy-coded data, which
// stays flush against the end of the input buffer.  Up to 64 blocks are
// decoded, refinement scans over blocks that hold earlier coefficients.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/implementations.h"
#include "fuzz_support.h"

namespace zyr::fuzz {

inline constexpr int kBlocks = 64;

template <class DecodeBlock>
int runProgressiveDecoder(const uint8_t* data, size_t size, DecodeBlock&& decode) {
  if (size < 20) return 0;
  const uint8_t* bits = data;
  size_t total = 0;
  for (int i = 0; i < 16; ++i) total += bits[i];
  if (total > 256 || 16 + total + 4 > size) return 0;
  const uint8_t* vals = data + 16;
  const uint8_t* params = vals + total;
  const int Ss = params[0] % 64, Se = params[1] % 64, Al = params[2] % 14, seed = params[3];
  const uint8_t* stream = params + 4;
  const int len = static_cast<int>(size - (stream - data));
  if (len < 1) return 0;
  std::vector<uint8_t> table(zyr::fuzz::kDecodeSpecBytes);
  auto* spec = reinterpret_cast<DecodeHuffmanSpec*>(table.data());
  if (zyr::zyriDecodeHuffmanSpecInit_JPEG_8u(bits, vals, spec) != zyrStatusOk) return 0;
  uint8_t state[zyr::fuzz::kDecodeStateBytes];
  auto* st = reinterpret_cast<DecodeHuffmanState*>(state);
  zyr::zyriDecodeHuffmanStateInit_JPEG_8u(st);
  std::vector<int16_t> blocks(kBlocks * 64);
  for (size_t i = 0; i < blocks.size(); ++i)  // earlier coefficients for the refinement scans
    blocks[i] = static_cast<int16_t>((i * 2654435761u + seed) % 7 == 0 ? ((i + seed) % 5) - 2 : 0);
  int pos = 0, marker = 0;
  int16_t lastDC = 0;
  for (int b = 0; b < kBlocks; ++b) {
    if (decode(stream, len, &pos, blocks.data() + 64 * b, &lastDC, &marker, Ss, Se, Al, spec, st) != zyrStatusOk)
      break;
    if (pos < 0 || pos > len) __builtin_trap();
  }
  // Every coefficient read once, so that the sanitizers see each written;
  // libFuzzer reserves return values other than 0.
  int sum = 0;
  for (int16_t v : blocks) sum += v;
  volatile int sink = sum;
  (void)sink;
  return 0;
}

}  // namespace zyr::fuzz
