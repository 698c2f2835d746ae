// The four-band tile transforms (a tile to LL, LH, HL, HH and back, through an
// intermediate tile in the caller's scratch) and the scratch-size queries.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/copy.h"
#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/tile_sizes.h"
#include "jpeg2000/transform/tile_transforms.h"

namespace zyr {
namespace {

using j2k::Filter;

// Splits a tile into four wavelet bands, or rebuilds it from them, through a working copy in the
// caller's buffer. The forward path copies the source in, transforms it in place and copies each
// band out of its own rectangle; the inverse fills the same rectangles, transforms, and copies the
// tile out. Both take the rectangles from bandPlace, which keeps the two layouts in agreement. The
// caller first asks the matching C1R size query for the buffer size, with the same tile, filter
// and sample width; the C1IR queries size the scratch of the in-place transforms instead.
constexpr int kBands = 4;  // LL, LH, HL, HH: the order of the band arrays

// A band's place in the tile after the in-place forward transform.
struct BandPlace {
  // Counted in samples and rows, not bytes; callers scale column and width by the sample size.
  int column, row, width, height;
};

BandPlace bandPlace(int band, const TileRect& t) {
  // The parity of the tile's origin, not only its size, decides how many columns and rows are low,
  // so both directions must be given the same x and y parity.
  const int lw = j2k::lowCount(t.width, t.x & 1), lh = j2k::lowCount(t.height, t.y & 1);
  // Bit 1 of the band index means high across and bit 0 high down, so band 1 (LH) lies below LL
  // and band 2 (HL) to its right. With width 5 and lw = 3, the high bands start at column 3 and
  // are 2 wide.
  const bool highAcross = band >= 2, highDown = band & 1;
  return {highAcross ? lw : 0, highDown ? lh : 0, highAcross ? t.width - lw : lw, highDown ? t.height - lh : lh};
}

// rows x rowBytes from src to dst: one block when both are contiguous (which
// may bypass the caches when it is large), else row by row.
void copyRegion(const uint8_t* src, std::ptrdiff_t srcStep, uint8_t* dst, std::ptrdiff_t dstStep, int rows,
                std::size_t rowBytes) {
  // Empty bands arrive here normally: a tile one sample wide has either no low or no high columns.
  if (rows < 1 || rowBytes == 0) return;
  // Both steps must equal the row length; with equal but longer steps, one block would also
  // overwrite the padding between the destination's rows.
  if (static_cast<std::ptrdiff_t>(rowBytes) == srcStep && srcStep == dstStep)
    return copy::forward(src, dst, rowBytes * static_cast<std::size_t>(rows));
  for (int r = 0; r < rows; ++r) std::memcpy(dst + r * dstStep, src + r * srcStep, rowBytes);
}

// A view into the caller's buffer that owns nothing: the tile's rows come first, step bytes apart,
// and the line scratch follows the last row.
template <class T>
struct Intermediate {
  T* tile;
  int step;
  uint8_t* lineScratch;
};

template <class T>
Intermediate<T> intermediate(uint8_t* pBuffer, const TileRect& t) {
  // The step stays 64-bit so that height * step below is not formed in int. It is narrowed only
  // for the result, after checkBands has passed the tile.
  const int64_t step = j2k::intermediateStep(sizeof(T), t);
  return {reinterpret_cast<T*>(pBuffer), static_cast<int>(step), pBuffer + t.height * step};
}

// The argument tests shared by both directions, after the first group of null
// pointers and the tile's own step: band pointers, band steps, the size, and
// a scratch size that does not fit an int.
template <class BandPointer>
zyrStatusCode checkBands(Filter f, int sampleBytes, const BandPointer* bands, const int* steps, const TileRect& t) {
  // All pointers are tested before any step, so a null band 3 is reported ahead of a bad step for
  // band 0.
  for (int b = 0; b < kBands; ++b)
    if (!bands[b]) return zyrStatusNullPointer;
  for (int b = 0; b < kBands; ++b)
    if (const auto failure = check::step(steps[b])) return failure;
  // Tested first so that the size computation below sees only positive extents.
  if (t.width < 1 || t.height < 1) return zyrStatusBadSize;
  return j2k::fitsInt(j2k::fourBandScratchBytes(f, sampleBytes, t)) ? zyrStatusOk : zyrStatusBadSize;
}

// kFilter serves only the scratch-size test, while transform does the work. Nothing ties the two
// together at compile time, so each caller must pass a matching pair.
template <Filter kFilter, class T>
zyrStatusCode forwardFourBand(void (*transform)(T*, int, const TileRect&, void*), const T* pSrc, int srcStep,
                              const TileRect* pTile, T* const pDstBand[4], const int dstBandStep[4], uint8_t* pBuffer) {
  if (const auto failure = check::inOrder(check::pointers(pSrc, pDstBand, dstBandStep, pTile, pBuffer),
                                          check::step(srcStep)))
    return failure;
  // Read only after the null test; the copy keeps the checked values and the used values the same.
  const TileRect t = *pTile;
  if (const auto failure = checkBands(kFilter, sizeof(T), pDstBand, dstBandStep, t)) return failure;
  const auto mid = intermediate<T>(pBuffer, t);
  const Rows<T> tile(mid.tile, mid.step);
  // The transform overwrites its input, so it works on this copy and pSrc is left unchanged.
  copyRegion(reinterpret_cast<const uint8_t*>(pSrc), srcStep, tile.rowBytes(0), mid.step, t.height,
             static_cast<std::size_t>(t.width) * sizeof(T));
  transform(mid.tile, mid.step, t, mid.lineScratch);
  for (int b = 0; b < kBands; ++b) {
    const BandPlace place = bandPlace(b, t);
    // The row offset comes from the byte step and the column offset from the sample size: column 3
    // of 16-bit samples lies 6 bytes into the row.
    copyRegion(tile.rowBytes(place.row) + static_cast<std::ptrdiff_t>(place.column) * sizeof(T), mid.step,
               reinterpret_cast<uint8_t*>(pDstBand[b]), dstBandStep[b], place.height,
               static_cast<std::size_t>(place.width) * sizeof(T));
  }
  return zyrStatusOk;
}

template <Filter kFilter, class T>
zyrStatusCode inverseFourBand(void (*transform)(T*, int, const TileRect&, void*), const T* const pSrcBand[4],
                              const int srcBandStep[4], T* pDst, int dstStep, const TileRect* pTile, uint8_t* pBuffer) {
  if (const auto failure = check::inOrder(check::pointers(pSrcBand, pDst, srcBandStep, pTile, pBuffer),
                                          check::step(dstStep)))
    return failure;
  const TileRect t = *pTile;
  if (const auto failure = checkBands(kFilter, sizeof(T), pSrcBand, srcBandStep, t)) return failure;
  const auto mid = intermediate<T>(pBuffer, t);
  const Rows<T> tile(mid.tile, mid.step);
  // High extents are what the low ones leave over, so the four rectangles cover the tile without
  // gap or overlap, and each sample is set before the transform reads it.
  for (int b = 0; b < kBands; ++b) {
    const BandPlace place = bandPlace(b, t);
    copyRegion(reinterpret_cast<const uint8_t*>(pSrcBand[b]), srcBandStep[b],
               tile.rowBytes(place.row) + static_cast<std::ptrdiff_t>(place.column) * sizeof(T), mid.step,
               place.height, static_cast<std::size_t>(place.width) * sizeof(T));
  }
  transform(mid.tile, mid.step, t, mid.lineScratch);
  // Copies width samples a row, so padding in the destination is kept when its step is longer than
  // a row.
  copyRegion(tile.rowBytes(0), mid.step, reinterpret_cast<uint8_t*>(pDst), dstStep, t.height,
             static_cast<std::size_t>(t.width) * sizeof(T));
  return zyrStatusOk;
}

// A size query: the size, or zyrStatusBadSize (nothing written) when it does
// not fit an int.
zyrStatusCode reportSize(const TileRect* pTile, int* pSize, int64_t (*bytes)(const TileRect&)) {
  if (const auto failure = check::pointers(pTile, pSize)) return failure;
  const int64_t size = bytes(*pTile);
  // The same limit as in checkBands: a four-band tile whose size cannot be reported here is
  // refused by the transforms too.
  if (!j2k::fitsInt(size)) return zyrStatusBadSize;
  *pSize = static_cast<int>(size);
  return zyrStatusOk;
}

// Fixing the filter and sample width as template arguments gives a function of the tile alone,
// which is the pointer type reportSize takes.
template <Filter kFilter, int kSampleBytes>
int64_t inPlaceBytes(const TileRect& t) {
  return j2k::inPlaceScratchBytes(kFilter, kSampleBytes, t);
}
template <Filter kFilter, int kSampleBytes>
int64_t fourBandBytes(const TileRect& t) {
  return j2k::fourBandScratchBytes(kFilter, kSampleBytes, t);
}

}  // namespace

// The explicit int16_t fixes the type of the transform parameter, and so picks the 16-bit form of
// forwardTileB53.
zyrStatusCode zyriWTFwd_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int srcStep, const TileRect* pTile,
                                          int16_t* const pDstBand[4], const int dstBandStep[4], uint8_t* pBuffer) {
  return forwardFourBand<Filter::kB53, int16_t>(j2k::forwardTileB53, pSrc, srcStep, pTile, pDstBand, dstBandStep, pBuffer);
}
zyrStatusCode zyriWTFwd_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, const TileRect* pTile,
                                          int32_t* const pDstBand[4], const int dstBandStep[4], uint8_t* pBuffer) {
  return forwardFourBand<Filter::kB53, int32_t>(j2k::forwardTileB53, pSrc, srcStep, pTile, pDstBand, dstBandStep, pBuffer);
}
zyrStatusCode zyriWTFwd_D97_JPEG2K_16s_C1R(const int16_t* pSrc, int srcStep, const TileRect* pTile,
                                          int16_t* const pDstBand[4], const int dstBandStep[4], uint8_t* pBuffer) {
  return forwardFourBand<Filter::kD97, int16_t>(j2k::forwardTileD97, pSrc, srcStep, pTile, pDstBand, dstBandStep, pBuffer);
}
zyrStatusCode zyriWTFwd_D97_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, const TileRect* pTile,
                                          int32_t* const pDstBand[4], const int dstBandStep[4], uint8_t* pBuffer) {
  return forwardFourBand<Filter::kD97, int32_t>(j2k::forwardTileD97, pSrc, srcStep, pTile, pDstBand, dstBandStep, pBuffer);
}
zyrStatusCode zyriWTInv_B53_JPEG2K_16s_C1R(const int16_t* const pSrcBand[4], const int srcBandStep[4], int16_t* pDst,
                                          int dstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inverseFourBand<Filter::kB53, int16_t>(j2k::inverseTileB53, pSrcBand, srcBandStep, pDst, dstStep, pTile, pBuffer);
}
zyrStatusCode zyriWTInv_B53_JPEG2K_32s_C1R(const int32_t* const pSrcBand[4], const int srcBandStep[4], int32_t* pDst,
                                          int dstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inverseFourBand<Filter::kB53, int32_t>(j2k::inverseTileB53, pSrcBand, srcBandStep, pDst, dstStep, pTile, pBuffer);
}
// The bands must come from a D97 forward transform of a tile with the same rectangle, since band
// sizes and positions are worked out again from pTile.
zyrStatusCode zyriWTInv_D97_JPEG2K_16s_C1R(const int16_t* const pSrcBand[4], const int srcBandStep[4], int16_t* pDst,
                                          int dstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inverseFourBand<Filter::kD97, int16_t>(j2k::inverseTileD97, pSrcBand, srcBandStep, pDst, dstStep, pTile, pBuffer);
}
zyrStatusCode zyriWTInv_D97_JPEG2K_32s_C1R(const int32_t* const pSrcBand[4], const int srcBandStep[4], int32_t* pDst,
                                          int dstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inverseFourBand<Filter::kD97, int32_t>(j2k::inverseTileD97, pSrcBand, srcBandStep, pDst, dstStep, pTile, pBuffer);
}

// The 2 here and the 4 in the 32s queries are bytes per sample.
zyrStatusCode zyriWTGetBufSize_B53_JPEG2K_16s_C1IR(const TileRect* pTile, int* pSize) {
  return reportSize(pTile, pSize, inPlaceBytes<Filter::kB53, 2>);
}
zyrStatusCode zyriWTGetBufSize_B53_JPEG2K_32s_C1IR(const TileRect* pTile, int* pSize) {
  return reportSize(pTile, pSize, inPlaceBytes<Filter::kB53, 4>);
}
zyrStatusCode zyriWTGetBufSize_D97_JPEG2K_16s_C1IR(const TileRect* pTile, int* pSize) {
  return reportSize(pTile, pSize, inPlaceBytes<Filter::kD97, 2>);
}
zyrStatusCode zyriWTGetBufSize_D97_JPEG2K_32s_C1IR(const TileRect* pTile, int* pSize) {
  return reportSize(pTile, pSize, inPlaceBytes<Filter::kD97, 4>);
}
// Counts the intermediate tile as well as the line scratch, so an in-place size is no substitute
// for this one.
zyrStatusCode zyriWTGetBufSize_B53_JPEG2K_16s_C1R(const TileRect* pTile, int* pSize) {
  return reportSize(pTile, pSize, fourBandBytes<Filter::kB53, 2>);
}
zyrStatusCode zyriWTGetBufSize_B53_JPEG2K_32s_C1R(const TileRect* pTile, int* pSize) {
  return reportSize(pTile, pSize, fourBandBytes<Filter::kB53, 4>);
}
zyrStatusCode zyriWTGetBufSize_D97_JPEG2K_16s_C1R(const TileRect* pTile, int* pSize) {
  return reportSize(pTile, pSize, fourBandBytes<Filter::kD97, 2>);
}
zyrStatusCode zyriWTGetBufSize_D97_JPEG2K_32s_C1R(const TileRect* pTile, int* pSize) {
  return reportSize(pTile, pSize, fourBandBytes<Filter::kD97, 4>);
}

}  // namespace zyr
