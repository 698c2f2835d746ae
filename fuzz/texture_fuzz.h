// Shared harness of the texture decoder fuzz targets.  Input: a format byte
// (taken modulo the number of formats), the width and the height less 1 (a
// byte each, so 1 to 256), a byte of row padding (its low 3 bits) and
// direction (bit 3: bottom-up rows), then the stream, which ends flush
// against the input's end and must hold the nbx * nby blocks (a shorter input
// is skipped).  The image lies in guarded memory: every pixel of the region
// must be written (decoding over two different fillings gives the same
// region), no byte between rows may change, and the pixels must equal the
// one-block decoding of each block into a guarded tile.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "support/guarded_buffer.h"
#include "zyrjp/types.h"

namespace zyr::fuzz {

struct TextureFormat {
  zyrStatusCode (*decode)(const uint8_t*, uint8_t*, int, RegionSize);  // the whole-image export
  void (*block)(const uint8_t*, uint8_t*, std::ptrdiff_t);            // one block into a 4x4 tile
  int blockBytes, pixelBytes;
};

template <std::size_t kCount>
int runTextureDecoder(const uint8_t* data, std::size_t size, const TextureFormat (&formats)[kCount]) {
  constexpr std::size_t kHeaderBytes = 4;
  constexpr int kSide = 4;
  constexpr uint8_t kOtherFill = 0x5A;
  if (size < kHeaderBytes) return 0;
  const TextureFormat& f = formats[data[0] % kCount];
  const int w = data[1] + 1, h = data[2] + 1, pad = data[3] & 7;
  const bool bottomUp = (data[3] & 8) != 0;
  const int nbx = (w + kSide - 1) / kSide, nby = (h + kSide - 1) / kSide;
  const std::size_t need = static_cast<std::size_t>(nbx) * nby * f.blockBytes;
  if (size - kHeaderBytes < need) return 0;
  const uint8_t* stream = data + size - need;  // flush against the end of the input

  const int rowBytes = w * f.pixelBytes, stride = rowBytes + pad;
  const int step = bottomUp ? -stride : stride;
  const std::size_t imageBytes = static_cast<std::size_t>(h - 1) * stride + rowBytes;
  zyr::test::GuardedBuffer first(imageBytes), second(imageBytes);
  second.fill(kOtherFill);
  const auto origin = [&](zyr::test::GuardedBuffer& b) {
    return b.data() + (bottomUp ? static_cast<std::size_t>(h - 1) * stride : 0);
  };
  require(f.decode(stream, origin(first), step, {w, h}) == zyrStatusOk);
  require(f.decode(stream, origin(second), step, {w, h}) == zyrStatusOk);

  const int tileRow = kSide * f.pixelBytes;
  zyr::test::GuardedBuffer tile(static_cast<std::size_t>(kSide * tileRow));
  for (int y = 0; y < h; ++y) {
    const uint8_t* a = origin(first) + static_cast<std::ptrdiff_t>(y) * step;
    const uint8_t* b = origin(second) + static_cast<std::ptrdiff_t>(y) * step;
    require(std::memcmp(a, b, static_cast<std::size_t>(rowBytes)) == 0);
    const bool lastInMemory = bottomUp ? y == 0 : y == h - 1;
    for (int i = 0; i < pad && !lastInMemory; ++i)
      require(a[rowBytes + i] == zyr::test::kJunk && b[rowBytes + i] == kOtherFill);
    for (int x = 0; x < w; x += kSide) {
      f.block(stream + (static_cast<std::size_t>(y / kSide) * nbx + x / kSide) * f.blockBytes, tile.data(), tileRow);
      const int n = (w - x < kSide ? w - x : kSide) * f.pixelBytes;
      require(std::memcmp(a + x * f.pixelBytes, tile.data() + (y % kSide) * tileRow, static_cast<std::size_t>(n)) == 0);
    }
  }
  return 0;
}

}  // namespace zyr::fuzz
