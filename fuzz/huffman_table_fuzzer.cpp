// The table builders on any counts and values, the encoders with whatever
// tables result, and the optimal-table construction on any counts.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstring>

#include "frame/implementations.h"
#include "fuzz_support.h"
#include "jpeg/huffman/baseline_coding.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 32) return 0;
  uint8_t vals[256 + 16] = {};
  std::memcpy(vals, data + 16, std::min<size_t>(size - 16, 256));
  alignas(8) uint8_t dec[zyr::fuzz::kDecodeSpecBytes], enc[zyr::fuzz::kEncodeSpecBytes];
  const zyrStatusCode d = zyr::zyriDecodeHuffmanSpecInit_JPEG_8u(data, vals, reinterpret_cast<DecodeHuffmanSpec*>(dec));
  const zyrStatusCode e = zyr::zyriEncodeHuffmanSpecInit_JPEG_8u(data, vals, reinterpret_cast<EncodeHuffmanSpec*>(enc));
  if ((d != 0 && d != -64) || (e != 0 && e != -64)) __builtin_trap();

  // Blocks from the input, coded with the table as both DC and AC table, on
  // the fast and general paths and with the Direct encoder.
  const auto* spec = reinterpret_cast<const EncodeHuffmanSpec*>(enc);
  for (size_t at = 0; at + 128 <= size && e == 0; at += 128) {
    int16_t block[64];
    std::memcpy(block, data + at, 128);
    uint8_t outA[1200], outB[1200], direct[600];
    alignas(8) uint8_t stA[1048] = {}, stB[1048] = {};
    zyr::zyriEncodeHuffmanStateInit_JPEG_8u(reinterpret_cast<EncodeHuffmanState*>(stA));
    zyr::zyriEncodeHuffmanStateInit_JPEG_8u(reinterpret_cast<EncodeHuffmanState*>(stB));
    const int len = static_cast<int>(data[at] % 200) + 1;
    int posA = 0, posB = 0, bits = 0;
    int16_t dcA = 0, dcB = 0, dcD = 0;
    const zyrStatusCode a = zyr::zyriEncodeHuffman8x8_JPEG_16s1u_C1(block, outA, len, &posA, &dcA, spec, spec,
                                                               reinterpret_cast<EncodeHuffmanState*>(stA), 0);
    const zyrStatusCode b = zyr::ownzj_EncodeHuffman8x8_General(block, outB, len, &posB, &dcB, spec, spec,
                                                                reinterpret_cast<EncodeHuffmanState*>(stB));
    if (a != b || posA != posB || std::memcmp(outA, outB, static_cast<size_t>(posA)) != 0 ||
        std::memcmp(stA, stB, 1048) != 0)
      __builtin_trap();
    zyr::zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(block, direct, &bits, &dcD, spec, spec);
    if (bits > 520 * 8) __builtin_trap();
  }

  // Counts from the input.
  uint32_t stats[256] = {};
  std::memcpy(stats, data, std::min<size_t>(size, sizeof stats));
  uint8_t listBits[16], listVals[256];
  if (zyr::zyriEncodeHuffmanRawTableInit_JPEG_8u(stats, listBits, listVals) == 0) {
    alignas(8) uint8_t built[1024];
    if (zyr::zyriEncodeHuffmanSpecInit_JPEG_8u(listBits, listVals, reinterpret_cast<EncodeHuffmanSpec*>(built)) != 0)
      __builtin_trap();  // every optimal table must build
  }
  return 0;
}
