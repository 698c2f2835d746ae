// Decodes any bytes as a BC7 or BC6H (signed or unsigned) stream: every 16
// bytes are a block.  Input: a format byte (mod 3: BC7, BC6H signed, BC6H
// unsigned), the width and the height less 1 (a byte each, so 1 to 256), a
// byte of row padding (its low 3 bits) and direction (bit 3: bottom-up rows),
// then the stream, which ends flush against the input's end and must hold the
// nbx * nby blocks (a shorter input is skipped).  The image lies in guarded
// memory: every pixel of the region must be written (decoding over two
// different fillings gives the same region), no byte between rows may change,
// and the pixels must equal the one-block decoding into a guarded tile.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/implementations.h"
#include "fuzz_support.h"
#include "support/guarded_buffer.h"
#include "texture/bc6h_block_decoder.h"
#include "texture/bc7_block_decoder.h"

using zyr::fuzz::require;

namespace {

constexpr std::size_t kHeaderBytes = 4;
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

struct Format {
  zyrStatusCode (*decode)(const uint8_t*, uint8_t*, int, RegionSize);
  void (*block)(const uint8_t*, uint8_t*, std::ptrdiff_t);
  int pixelBytes;
};

void blockBc7(const uint8_t* s, uint8_t* d, std::ptrdiff_t step) { require(zyr::ownzj_DecodeBlock_BC7_8u_C4(s, d, step) == s + 16); }
void blockBc6Signed(const uint8_t* s, uint8_t* d, std::ptrdiff_t step) { require(zyr::ownzj_DecodeBlock_BC6(1, s, d, step) == s + 16); }
void blockBc6Unsigned(const uint8_t* s, uint8_t* d, std::ptrdiff_t step) { require(zyr::ownzj_DecodeBlock_BC6(0, s, d, step) == s + 16); }

const Format kFormats[] = {
    {decodeBc7, blockBc7, 4},
    {decodeBc6Signed, blockBc6Signed, 6},
    {decodeBc6Unsigned, blockBc6Unsigned, 6},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  const Format& f = kFormats[data[0] % 3];
  const int w = data[1] + 1, h = data[2] + 1, pad = data[3] & 7;
  const bool bottomUp = (data[3] & 8) != 0;
  const int nbx = (w + 3) / 4, nby = (h + 3) / 4;
  const std::size_t need = static_cast<std::size_t>(nbx) * nby * kBlockBytes;
  if (size - kHeaderBytes < need) return 0;
  const uint8_t* stream = data + size - need;

  const int rowBytes = w * f.pixelBytes, stride = rowBytes + pad;
  const int step = bottomUp ? -stride : stride;
  const std::size_t imageBytes = static_cast<std::size_t>(h - 1) * stride + rowBytes;
  zyr::test::GuardedBuffer first(imageBytes), second(imageBytes);
  second.fill(0x5A);
  const auto origin = [&](zyr::test::GuardedBuffer& b) {
    return b.data() + (bottomUp ? static_cast<std::size_t>(h - 1) * stride : 0);
  };
  require(f.decode(stream, origin(first), step, {w, h}) == zyrStatusOk);
  require(f.decode(stream, origin(second), step, {w, h}) == zyrStatusOk);

  const int tileRow = 4 * f.pixelBytes;
  zyr::test::GuardedBuffer tile(static_cast<std::size_t>(4 * tileRow));
  for (int y = 0; y < h; ++y) {
    const uint8_t* a = origin(first) + static_cast<std::ptrdiff_t>(y) * step;
    const uint8_t* b = origin(second) + static_cast<std::ptrdiff_t>(y) * step;
    require(std::memcmp(a, b, static_cast<std::size_t>(rowBytes)) == 0);
    const bool lastInMemory = bottomUp ? y == 0 : y == h - 1;
    for (int i = 0; i < pad && !lastInMemory; ++i) require(a[rowBytes + i] == zyr::test::kJunk && b[rowBytes + i] == 0x5A);
    for (int x = 0; x < w; x += 4) {
      f.block(stream + (static_cast<std::size_t>(y / 4) * nbx + x / 4) * kBlockBytes, tile.data(), tileRow);
      const int n = (w - x < 4 ? w - x : 4) * f.pixelBytes;
      require(std::memcmp(a + x * f.pixelBytes, tile.data() + (y % 4) * tileRow, static_cast<std::size_t>(n)) == 0);
    }
  }
  return 0;
}
