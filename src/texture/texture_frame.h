// The frame of every whole-image texture function: the block grid, the
// argument checks in their order, the walk over the block stream, and how
// tiles that stick out over the right or bottom edge are completed (encoders)
// or cut (decoders).  A format supplies only the coding of whole blocks:
//
//   struct SomeFormat {
//     static constexpr int kBlockBytes = 8 or 16;
//     using Layout = Rgba8;   // or Rg8, Gray8, YCoCg8, Rgb16: the image's pixels
//     // Decoders: `count` consecutive blocks into the count tiles that lie side
//     // by side from `pixels` on, row r of each tile at pixels + r * step.
//     static void decodeBlocks(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step);
//     // Encoders: the count tiles side by side from `pixels` on into count
//     // consecutive blocks.
//     static void encodeBlocks(const uint8_t* pixels, std::ptrdiff_t step, int64_t count, uint8_t* blocks);
//   };
//
//   zyrStatusCode zyr::zyriTextureDecode...(const uint8_t* pSrc, uint8_t* pDst, int dstStep, RegionSize roiSize) {
//     return texture::decodeChecked<SomeFormat>(pSrc, pDst, dstStep, roiSize);  // checks, then the walk
//   }
//
// (checkDecoder / checkEncoder and decodeImage / encodeImage are the two
// halves, for an export that needs something between them.)
//
// Full tiles are coded straight from and into the image rows; an edge tile
// goes through a 4x4 scratch tile of the image's layout (rows
// 4 * kPixelBytes apart), so every format codes it with the same routine.
//
// Block stream: nbx = ceil(W / 4) blocks per block row, nby = ceil(H / 4)
// block rows, contiguous in raster order, block (bx, by) at byte
// (by * nbx + bx) * blockBytes.  The grid and every offset are formed at 64
// bits and pointer width, so neither a width near INT32_MAX nor a large image
// can wrap them.
//
// Threads: block rows are independent, so above kSerialPixelLimit pixels they
// are spread over the platform's threads, one contiguous run of block rows per
// thread; every block is coded by the same routine whichever thread runs it,
// so the result never depends on the thread count.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/checks.h"
#include "zyrcore.h"
#include "zyrjp/types.h"

namespace zyr::texture {

inline constexpr int kTileSide = 4;      // pixels in a tile row and column
inline constexpr int kTileTexels = 16;   // texel i at column i % 4, row i / 4
inline constexpr int kHalfBlockBytes = 8;   // DXT1, BC4, and each half of the 16-byte formats
inline constexpr int kFullBlockBytes = 16;  // DXT3, DXT5, YCoCg-DXT5, BC5, BC6H, BC7

// Pixel layouts of the image side, channels from the lowest address.
struct Rgba8 {  // R, G, B, A
  static constexpr int kPixelBytes = 4;
};
struct Rg8 {  // R, G
  static constexpr int kPixelBytes = 2;
};
struct Gray8 {  // the one value
  static constexpr int kPixelBytes = 1;
};
struct YCoCg8 {  // Y, Co, Cg
  static constexpr int kPixelBytes = 3;
};
struct Rgb16 {  // R, G, B, each a 16-bit little-endian half-float pattern
  static constexpr int kPixelBytes = 6;
};

// Bytes of one row of a tile and of a whole tile in a layout.
template <class Layout>
inline constexpr int kTileRowBytes = kTileSide * Layout::kPixelBytes;
template <class Layout>
inline constexpr int kTileBytes = kTileSide * kTileRowBytes<Layout>;

// The block grid of a region, at 64 bits.
struct BlockGrid {
  int64_t width, height;   // pixels, both at least 1 once the checks passed
  int64_t columns, rows;   // nbx and nby
  constexpr explicit BlockGrid(RegionSize roi)
      : width(roi.width),
        height(roi.height),
        columns((int64_t{roi.width} + kTileSide - 1) / kTileSide),
        rows((int64_t{roi.height} + kTileSide - 1) / kTileSide) {}
  constexpr uint64_t blocks() const { return static_cast<uint64_t>(columns) * static_cast<uint64_t>(rows); }
  constexpr uint64_t streamBytes(int blockBytes) const { return blocks() * static_cast<uint64_t>(blockBytes); }
  // Valid columns of block column bx and valid rows of block row by (1 to 4).
  constexpr int validColumns(int64_t bx) const { return static_cast<int>(std::min<int64_t>(kTileSide, width - kTileSide * bx)); }
  constexpr int validRows(int64_t by) const { return static_cast<int>(std::min<int64_t>(kTileSide, height - kTileSide * by)); }
};

// The largest object the address space can hold.
inline constexpr uint64_t kMaxObjectBytes = static_cast<uint64_t>(PTRDIFF_MAX);

// Whether the block stream and the image's span of rows, (H - 1) * |step| +
// W * pixelBytes bytes, are objects that pointer-width offsets can address.
// Always so with 64-bit pointers (both stay below 2^63 for 32-bit sizes and
// steps); the test is there for narrower ones.
constexpr bool fitsAddressSpace(const BlockGrid& g, int blockBytes, int pixelBytes, int step,
                                uint64_t limit = kMaxObjectBytes) {
  const uint64_t magnitude = step < 0 ? 0 - static_cast<uint64_t>(static_cast<int64_t>(step)) : static_cast<uint64_t>(step);
  const uint64_t span = static_cast<uint64_t>(g.height - 1) * magnitude + static_cast<uint64_t>(g.width) * pixelBytes;
  return g.streamBytes(blockBytes) <= limit && span <= limit;
}

namespace check {
// Texture steps may be negative (rows bottom-up) or smaller than a row; only
// 0 is refused.
constexpr zyrStatusCode step(int s) { return s != 0 ? zyrStatusOk : zyrStatusBadStep; }
constexpr zyrStatusCode fits(RegionSize roi, int blockBytes, int pixelBytes, int step) {
  return fitsAddressSpace(BlockGrid(roi), blockBytes, pixelBytes, step) ? zyrStatusOk : zyrStatusBadSize;
}
}  // namespace check

// The checks of every whole-image texture function, in their order: the
// source pointer, the destination pointer, the step (of the image: dstStep of
// a decoder, srcStep of an encoder), width, height, and then whether the
// stream and the image fit the address space (-6).  The first failure is
// returned; nothing has been read or written.
inline zyrStatusCode checkImage(const void* pSrc, const void* pDst, int step, RegionSize roi, int blockBytes,
                                int pixelBytes) {
  if (const auto failure = zyr::check::inOrder(zyr::check::pointer(pSrc), zyr::check::pointer(pDst),
                                               check::step(step), zyr::check::size(roi)))
    return failure;
  return check::fits(roi, blockBytes, pixelBytes, step);
}
inline zyrStatusCode checkDecoder(const void* pSrc, const void* pDst, int dstStep, RegionSize roi, int blockBytes,
                                  int pixelBytes) {
  return checkImage(pSrc, pDst, dstStep, roi, blockBytes, pixelBytes);
}
// The encoders check pDst before the step although it is their last argument.
inline zyrStatusCode checkEncoder(const void* pSrc, int srcStep, RegionSize roi, const void* pDst, int blockBytes,
                                  int pixelBytes) {
  return checkImage(pSrc, pDst, srcStep, roi, blockBytes, pixelBytes);
}

inline constexpr int64_t kSerialPixelLimit = 8192;

// Calls rowWork(by) for every block row; block rows over threads above
// kSerialPixelLimit pixels (a 64-bit product), else all in order here.
template <class RowWork>
void forEachBlockRow(const BlockGrid& g, RowWork&& rowWork) {
  if (g.width * g.height <= kSerialPixelLimit) {
    for (int64_t by = 0; by < g.rows; ++by) rowWork(by);
    return;
  }
  const int threads = ownGetNumThreads();
#pragma omp parallel for schedule(static) num_threads(threads) if (threads > 1)
  for (int64_t by = 0; by < g.rows; ++by) rowWork(by);
}

// Where block rows and tiles lie.
template <class Format>
struct Places {
  static constexpr int kPixelBytes = Format::Layout::kPixelBytes;
  static const uint8_t* blockRow(const uint8_t* stream, const BlockGrid& g, int64_t by) {
    return stream + static_cast<std::ptrdiff_t>(by * g.columns * Format::kBlockBytes);
  }
  static uint8_t* blockRow(uint8_t* stream, const BlockGrid& g, int64_t by) {
    return stream + static_cast<std::ptrdiff_t>(by * g.columns * Format::kBlockBytes);
  }
  // The top-left pixel of block row by; rows of it lie `step` apart.
  template <class Byte>
  static Byte* tileRow(Byte* image, std::ptrdiff_t step, int64_t by) {
    return image + static_cast<std::ptrdiff_t>(by) * kTileSide * step;
  }
  static constexpr std::ptrdiff_t tileColumn(int64_t bx) { return static_cast<std::ptrdiff_t>(bx) * kTileRowBytes<typename Format::Layout>; }
};

// Decoders: an edge block is decoded in full into the scratch tile, and only
// its ch x cw top-left texels are copied out; the image bytes outside the
// region keep their values.
template <class Format>
void decodeEdgeBlock(const uint8_t* block, uint8_t* pixels, std::ptrdiff_t step, int cw, int ch) {
  using Layout = typename Format::Layout;
  uint8_t tile[kTileBytes<Layout>];
  Format::decodeBlocks(block, 1, tile, kTileRowBytes<Layout>);
  const std::size_t rowBytes = static_cast<std::size_t>(cw) * Layout::kPixelBytes;
  for (int r = 0; r < ch; ++r) std::memcpy(pixels + r * step, tile + r * kTileRowBytes<Layout>, rowBytes);
}

// Encoders: an edge tile is completed in the scratch tile: each valid row
// takes its cw pixels and repeats its last one in columns cw to 3; rows ch to
// 3 repeat the completed row above.  The block is that of the completed tile.
template <class Layout>
void completeEdgeTile(const uint8_t* pixels, std::ptrdiff_t step, int cw, int ch, uint8_t* tile) {
  constexpr int kPixel = Layout::kPixelBytes;
  for (int r = 0; r < ch; ++r)
    for (int c = 0; c < kTileSide; ++c)
      std::memcpy(tile + r * kTileRowBytes<Layout> + c * kPixel, pixels + r * step + std::min(c, cw - 1) * kPixel, kPixel);
  for (int r = ch; r < kTileSide; ++r)
    std::memcpy(tile + r * kTileRowBytes<Layout>, tile + (r - 1) * kTileRowBytes<Layout>, kTileRowBytes<Layout>);
}

template <class Format>
void encodeEdgeBlock(const uint8_t* pixels, std::ptrdiff_t step, int cw, int ch, uint8_t* block) {
  using Layout = typename Format::Layout;
  uint8_t tile[kTileBytes<Layout>];
  completeEdgeTile<Layout>(pixels, step, cw, ch, tile);
  Format::encodeBlocks(tile, kTileRowBytes<Layout>, 1, block);
}

// The whole-image decoder over a region that passed checkDecoder.
template <class Format>
void decodeImage(const uint8_t* src, uint8_t* dst, int dstStep, RegionSize roi) {
  using P = Places<Format>;
  const BlockGrid g(roi);
  const std::ptrdiff_t step = dstStep;
  forEachBlockRow(g, [&](int64_t by) {
    const uint8_t* blocks = P::blockRow(src, g, by);
    uint8_t* pixels = P::tileRow(dst, step, by);
    const int ch = g.validRows(by);
    const int64_t full = ch == kTileSide ? g.width / kTileSide : 0;
    Format::decodeBlocks(blocks, full, pixels, step);
    for (int64_t bx = full; bx < g.columns; ++bx)
      decodeEdgeBlock<Format>(blocks + bx * Format::kBlockBytes, pixels + P::tileColumn(bx), step, g.validColumns(bx), ch);
  });
}

// The whole-image encoder over a region that passed checkEncoder.
template <class Format>
void encodeImage(const uint8_t* src, int srcStep, RegionSize roi, uint8_t* dst) {
  using P = Places<Format>;
  const BlockGrid g(roi);
  const std::ptrdiff_t step = srcStep;
  forEachBlockRow(g, [&](int64_t by) {
    uint8_t* blocks = P::blockRow(dst, g, by);
    const uint8_t* pixels = P::tileRow(src, step, by);
    const int ch = g.validRows(by);
    const int64_t full = ch == kTileSide ? g.width / kTileSide : 0;
    Format::encodeBlocks(pixels, step, full, blocks);
    for (int64_t bx = full; bx < g.columns; ++bx)
      encodeEdgeBlock<Format>(pixels + P::tileColumn(bx), step, g.validColumns(bx), ch, blocks + bx * Format::kBlockBytes);
  });
}

// A whole-image export: the checks, then the walk.
template <class Format>
zyrStatusCode decodeChecked(const uint8_t* pSrc, uint8_t* pDst, int dstStep, RegionSize roi) {
  if (const auto failure = checkDecoder(pSrc, pDst, dstStep, roi, Format::kBlockBytes, Format::Layout::kPixelBytes))
    return failure;
  decodeImage<Format>(pSrc, pDst, dstStep, roi);
  return zyrStatusOk;
}
template <class Format>
zyrStatusCode encodeChecked(const uint8_t* pSrc, int srcStep, RegionSize roi, uint8_t* pDst) {
  if (const auto failure = checkEncoder(pSrc, srcStep, roi, pDst, Format::kBlockBytes, Format::Layout::kPixelBytes))
    return failure;
  encodeImage<Format>(pSrc, srcStep, roi, pDst);
  return zyrStatusOk;
}

}  // namespace zyr::texture
