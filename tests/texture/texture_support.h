// What the texture tests share: the formats as tables of functions, images
// in guarded memory at any step (negative ones included), and the reference
// walk built from the plain one-block forms.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {

using Bytes = std::vector<uint8_t>;

using DecodeImageFn = zyrStatusCode (*)(const uint8_t*, uint8_t*, int, RegionSize);
using EncodeImageFn = zyrStatusCode (*)(const uint8_t*, int, RegionSize, uint8_t*);
using BlockFn = void (*)(const uint8_t*, uint8_t*, std::ptrdiff_t);  // one block to a tile

constexpr int blocksOf(int pixels) { return (pixels + 3) / 4; }
inline std::size_t streamBytes(int w, int h, int blockBytes) {
  return static_cast<std::size_t>(blocksOf(w)) * blocksOf(h) * blockBytes;
}

// An image of h rows of w pixels in guarded memory, `pad` bytes between the
// end of one row and the start of the next; with `bottomUp` the rows are laid
// out from the bottom (the step is negative and row 0 is the last in memory).
// The memory before row 0's first byte and after the last row's end is a
// guard, and every other byte starts as kJunk.
class StridedImage {
 public:
  StridedImage(int w, int h, int pixelBytes, int pad, bool bottomUp, int offset = 0)
      : rowBytes_(w * pixelBytes),
        height_(h),
        stride_(rowBytes_ + pad),
        buf_(static_cast<std::size_t>(h - 1) * stride_ + rowBytes_ + offset),
        bottomUp_(bottomUp),
        offset_(offset) {}
  int step() const { return bottomUp_ ? -stride_ : stride_; }
  uint8_t* origin() { return buf_.data() + offset_ + (bottomUp_ ? static_cast<std::size_t>(height_ - 1) * stride_ : 0); }
  uint8_t* row(int y) { return origin() + static_cast<std::ptrdiff_t>(y) * step(); }
  int rowBytes() const { return rowBytes_; }
  // Bytes outside the rows' pixels that differ from kJunk.
  int touchedOutside() {
    int n = 0;
    for (int i = 0; i < offset_; ++i) n += buf_.data()[i] != kJunk;
    for (int y = 0; y < height_; ++y) {
      const uint8_t* gapStart = row(y) + rowBytes_;
      const bool lastInMemory = bottomUp_ ? y == 0 : y == height_ - 1;
      if (lastInMemory) continue;
      for (int i = 0; i < stride_ - rowBytes_; ++i) n += gapStart[i] != kJunk;
    }
    return n;
  }
  Bytes rows() {  // the pixels of rows 0..h-1, top-down, tightly packed
    Bytes out;
    for (int y = 0; y < height_; ++y) out.insert(out.end(), row(y), row(y) + rowBytes_);
    return out;
  }
  void setRows(const Bytes& tight) {
    for (int y = 0; y < height_; ++y) std::memcpy(row(y), tight.data() + static_cast<std::size_t>(y) * rowBytes_, rowBytes_);
  }

 private:
  int rowBytes_, height_, stride_;
  GuardedBuffer buf_;
  bool bottomUp_;
  int offset_;
};

// The reference decoder of a whole image: each block decoded by the plain
// form into a 4x4 tile and its texels inside the region copied.
inline Bytes referenceDecode(BlockFn decodeBlock, const uint8_t* stream, int w, int h, int blockBytes, int pixelBytes) {
  Bytes image(static_cast<std::size_t>(w) * h * pixelBytes);
  uint8_t tile[16 * 8];
  for (int by = 0; by < blocksOf(h); ++by)
    for (int bx = 0; bx < blocksOf(w); ++bx) {
      decodeBlock(stream + (static_cast<std::size_t>(by) * blocksOf(w) + bx) * blockBytes, tile, 4 * pixelBytes);
      for (int r = 0; r < 4 && 4 * by + r < h; ++r)
        for (int c = 0; c < 4 && 4 * bx + c < w; ++c)
          std::memcpy(&image[((4 * by + r) * static_cast<std::size_t>(w) + 4 * bx + c) * pixelBytes],
                      tile + (4 * r + c) * pixelBytes, pixelBytes);
    }
  return image;
}

// The 4x4 tile of block (bx, by) completed as the encoders complete edge
// tiles: missing columns repeat the row's last pixel, missing rows the last
// valid row.
inline Bytes completedTile(const Bytes& image, int w, int h, int pixelBytes, int bx, int by) {
  Bytes tile(16 * static_cast<std::size_t>(pixelBytes));
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) {
      const int y = std::min(4 * by + r, h - 1), x = std::min(4 * bx + c, w - 1);
      std::memcpy(&tile[(4 * r + c) * pixelBytes], &image[(static_cast<std::size_t>(y) * w + x) * pixelBytes], pixelBytes);
    }
  return tile;
}

// Tiles of random pixels, of few distinct values (ties in the distances and
// on the thresholds), of narrow ranges, of extremes, and about 128 (every
// YCoCg chroma scale).
inline Bytes testTile(Rng& rng, int pixelBytes, int kind) {
  Bytes t(16 * static_cast<std::size_t>(pixelBytes));
  const int base = static_cast<int>(rng.uniform(0, 255)), spread = static_cast<int>(rng.uniform(0, 40));
  std::vector<uint8_t> few = rng.values<uint8_t>(3, 0, 255);
  for (auto& v : t) {
    switch (kind % 6) {
      case 0: v = static_cast<uint8_t>(rng.uniform(0, 255)); break;
      case 1: v = few[rng.uniform(0, 2)]; break;
      case 2: v = static_cast<uint8_t>(std::clamp<int64_t>(base + rng.uniform(-spread, spread), 0, 255)); break;
      case 3: v = rng.uniform(0, 1) ? 255 : 0; break;
      case 4: v = static_cast<uint8_t>(rng.uniform(0, 1) ? rng.uniform(0, 8) : rng.uniform(247, 255)); break;
      default: v = static_cast<uint8_t>(128 + rng.uniform(-spread - 30, spread + 30)); break;
    }
  }
  return t;
}

}  // namespace zyr::test
