// Decodes any bytes as a DXT1, DXT3, DXT5, BC4 or BC5 stream: every bit
// pattern is a valid block.  Input: a format byte (mod 5), the width and the
// height less 1 (a byte each, so 1 to 256), a byte of row padding (its low 3
// bits) and direction (bit 3: bottom-up rows), then the stream, which ends
// flush against the input's guard page and must hold the nbx * nby blocks
// (a shorter input is skipped).  The image lies in guarded memory: every
// pixel of the region must be written (decoding over two different fillings
// gives the same region), no byte between rows may change, and the pixels
// must equal the plain per-block decoding.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "frame/implementations.h"
#include "fuzz_support.h"
#include "support/guarded_buffer.h"
#include "texture/block_decoders.h"

using zyr::fuzz::require;

namespace {

constexpr std::size_t kHeaderBytes = 4;

struct Format {
  zyrStatusCode (*decode)(const uint8_t*, uint8_t*, int, RegionSize);
  void (*plain)(const uint8_t*, uint8_t*, std::ptrdiff_t);
  int blockBytes, pixelBytes;
};

const Format kFormats[] = {
    {zyr::zyriTextureDecodeBlockToRGBA_DXT1_8u_C1C4R, zyr::scalar::decodeBlockDxt1, 8, 4},
    {zyr::zyriTextureDecodeBlockToRGBA_DXT3_8u_C1C4R, zyr::scalar::decodeBlockDxt3, 16, 4},
    {zyr::zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R, zyr::scalar::decodeBlockDxt5, 16, 4},
    {zyr::zyriTextureDecodeBlock_BC4_8u_C1R, zyr::scalar::decodeBlockBc4, 8, 1},
    {zyr::zyriTextureDecodeBlockToRG_BC5_8u_C1C2R, zyr::scalar::decodeBlockBc5, 16, 2},
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  const Format& f = kFormats[data[0] % 5];
  const int w = data[1] + 1, h = data[2] + 1, pad = data[3] & 7;
  const bool bottomUp = (data[3] & 8) != 0;
  const int nbx = (w + 3) / 4, nby = (h + 3) / 4;
  const std::size_t need = static_cast<std::size_t>(nbx) * nby * f.blockBytes;
  if (size - kHeaderBytes < need) return 0;
  const uint8_t* stream = data + size - need;  // flush against the guard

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

  std::vector<uint8_t> tile(16 * static_cast<std::size_t>(f.pixelBytes));
  for (int y = 0; y < h; ++y) {
    const uint8_t* a = origin(first) + static_cast<std::ptrdiff_t>(y) * step;
    const uint8_t* b = origin(second) + static_cast<std::ptrdiff_t>(y) * step;
    require(std::memcmp(a, b, static_cast<std::size_t>(rowBytes)) == 0);
    const bool lastInMemory = bottomUp ? y == 0 : y == h - 1;
    for (int i = 0; i < pad && !lastInMemory; ++i) require(a[rowBytes + i] == zyr::test::kJunk && b[rowBytes + i] == 0x5A);
    for (int x = 0; x < w; x += 4) {
      f.plain(stream + (static_cast<std::size_t>(y / 4) * nbx + x / 4) * f.blockBytes, tile.data(), 4 * f.pixelBytes);
      const int n = (w - x < 4 ? w - x : 4) * f.pixelBytes;
      require(std::memcmp(a + x * f.pixelBytes, tile.data() + (y % 4) * 4 * f.pixelBytes, static_cast<std::size_t>(n)) == 0);
    }
  }
  return 0;
}
