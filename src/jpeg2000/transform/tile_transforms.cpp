// The in-place tile transforms: the fast form, and the eight exports.
#include "jpeg2000/transform/tile_transforms.h"

#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/tile_lifting.h"
#include "jpeg2000/transform/tile_row_pass.h"
#include "jpeg2000/transform/tile_steps.h"

namespace zyr {
namespace j2k {
namespace {

using tile::kMaxReorderedRows;
using tile::kMinEngineLine;

// A height of exactly 65536 still qualifies, since it fills the visited-row bitmap of permuteRows;
// 65537 would run past it and has to go to the scalar form. Width needs no upper limit because the
// bitmap records rows only.
bool takesEngines(const TileRect& t) {
  return t.width >= kMinEngineLine && t.height >= kMinEngineLine && t.height <= kMaxReorderedRows;
}

// The rows into band order, deinterleaved; then the columns in vectors, each
// row lifted in place as soon as the columns are done with it.
template <class ProgramT, class T>
void forwardFast(T* p, int step, const TileRect& t, void* scratch) {
  const Rows<T> rows(p, step);
  // The one scratch line has two uses that must not overlap: it is the spare row while rows are
  // reordered, then the line scratch of liftColumns.
  T* line = static_cast<T*>(scratch);
  // An odd origin puts a high sample first. With t.y = 3 and h = 5, py is 1, so the low rows are 1
  // and 3 and the band order is 1, 3, 0, 2, 4.
  const int w = t.width, h = t.height, px = t.x & 1, py = t.y & 1;
  tile::toBandOrder(rows, w, h, px, py, line);
  // From here on rows are named by line position and looked up where the reordering left them:
  // with h = 5 and py = 0, position 3 is row 3 + 1 = 4.
  const auto rowAt = [&](int position) { return rows.row(tile::bandIndex(position, h, py)); };
  // The row work is passed as the later hook, because lifting a row while the columns still need
  // it would feed them samples already transformed horizontally.
  tile::liftColumns<ProgramT>(rowAt, w, h, py, line, tile::NoRowWork{},
                              [&](int r) { tile::liftBands<ProgramT>(tile::bandsOf(rowAt(r), w, px)); });
}

// Each row lifted in place just before the columns first read it; then the
// columns; then the rows into interleaved order, interleaved.
template <class ProgramT, class T>
void inverseFast(T* p, int step, const TileRect& t, void* scratch) {
  const Rows<T> rows(p, step);
  T* line = static_cast<T*>(scratch);
  const int w = t.width, h = t.height, px = t.x & 1, py = t.y & 1;
  // The input rows are already in band order, as forwardFast leaves them, so this lookup is valid
  // without a reordering first.
  const auto rowAt = [&](int position) { return rows.row(tile::bandIndex(position, h, py)); };
  // Rows come before columns here, the reverse of the forward order; the steps round, so undoing
  // them in another order would not give the same samples back.
  tile::liftColumns<ProgramT>(rowAt, w, h, py, line,
                              [&](int r) { tile::liftBands<ProgramT>(tile::bandsOf(rowAt(r), w, px)); });
  // This has to come last: rowAt and bandsOf both address the band layout, and the spare row
  // overwrites the scratch that liftColumns was using.
  tile::toInterleavedOrder(rows, w, h, px, py, line);
}

}  // namespace

void forwardTileB53(int16_t* p, int step, const TileRect& t, void* scratch) {
  takesEngines(t) ? forwardFast<tile::ForwardB53x16>(p, step, t, scratch) : scalar::forwardTileB53(p, step, t, scratch);
}
void forwardTileB53(int32_t* p, int step, const TileRect& t, void* scratch) {
  takesEngines(t) ? forwardFast<tile::ForwardB53x32>(p, step, t, scratch) : scalar::forwardTileB53(p, step, t, scratch);
}
void forwardTileD97(int16_t* p, int step, const TileRect& t, void* scratch) {
  takesEngines(t) ? forwardFast<tile::ForwardD97x16>(p, step, t, scratch) : scalar::forwardTileD97(p, step, t, scratch);
}
// Samples hold float bits in the middle of a program, but ClampedLow and ClampedHigh end it with
// integers, so the row lifting starts from integers again after the columns.
void forwardTileD97(int32_t* p, int step, const TileRect& t, void* scratch) {
  takesEngines(t) ? forwardFast<tile::ForwardD97x32>(p, step, t, scratch) : scalar::forwardTileD97(p, step, t, scratch);
}
// Unupdate runs before unpredict because it needs the high samples that the update read. For x =
// 10 between 8 and 13, predict stores 10 - 10 = 0, and unpredict adds the same 10 back.
void inverseTileB53(int16_t* p, int step, const TileRect& t, void* scratch) {
  takesEngines(t) ? inverseFast<tile::InverseB53x16>(p, step, t, scratch) : scalar::inverseTileB53(p, step, t, scratch);
}
void inverseTileB53(int32_t* p, int step, const TileRect& t, void* scratch) {
  takesEngines(t) ? inverseFast<tile::InverseB53x32>(p, step, t, scratch) : scalar::inverseTileB53(p, step, t, scratch);
}
void inverseTileD97(int16_t* p, int step, const TileRect& t, void* scratch) {
  takesEngines(t) ? inverseFast<tile::InverseD97x16>(p, step, t, scratch) : scalar::inverseTileD97(p, step, t, scratch);
}
void inverseTileD97(int32_t* p, int step, const TileRect& t, void* scratch) {
  takesEngines(t) ? inverseFast<tile::InverseD97x32>(p, step, t, scratch) : scalar::inverseTileD97(p, step, t, scratch);
}

}  // namespace j2k

namespace {

// The argument tests of the in-place transforms, in their order; a tile with
// no samples is refused as the four-band forms refuse it.
template <class T>
zyrStatusCode checkInPlace(const T* pSrcDst, int srcDstStep, const TileRect* pTile, const uint8_t* pBuffer) {
  // pTile is tested here before its fields are read below. pBuffer is tested even for a 1 x 1
  // tile, whose scratch size is zero.
  if (const auto failure = check::inOrder(check::pointer(pSrcDst), check::step(srcDstStep), check::pointer(pTile),
                                          check::pointer(pBuffer)))
    return failure;
  return pTile->width >= 1 && pTile->height >= 1 ? zyrStatusOk : zyrStatusBadSize;
}

template <class T>
zyrStatusCode inPlace(void (*transform)(T*, int, const TileRect&, void*), T* pSrcDst, int srcDstStep,
                      const TileRect* pTile, uint8_t* pBuffer) {
  // The status is used as a condition, which relies on zyrStatusOk being zero; on failure the
  // samples are left untouched.
  if (const auto failure = checkInPlace(pSrcDst, srcDstStep, pTile, pBuffer)) return failure;
  transform(pSrcDst, srcDstStep, *pTile, pBuffer);
  return zyrStatusOk;
}

}  // namespace

zyrStatusCode zyriWTFwd_B53_JPEG2K_16s_C1IR(int16_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inPlace<int16_t>(j2k::forwardTileB53, pSrcDst, srcDstStep, pTile, pBuffer);
}
zyrStatusCode zyriWTFwd_B53_JPEG2K_32s_C1IR(int32_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inPlace<int32_t>(j2k::forwardTileB53, pSrcDst, srcDstStep, pTile, pBuffer);
}
zyrStatusCode zyriWTFwd_D97_JPEG2K_16s_C1IR(int16_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inPlace<int16_t>(j2k::forwardTileD97, pSrcDst, srcDstStep, pTile, pBuffer);
}
// For a 640 x 480 tile, inPlaceScratchBytes gives (640 + 8) * 4 = 2592 bytes for pBuffer.
zyrStatusCode zyriWTFwd_D97_JPEG2K_32s_C1IR(int32_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inPlace<int32_t>(j2k::forwardTileD97, pSrcDst, srcDstStep, pTile, pBuffer);
}
zyrStatusCode zyriWTInv_B53_JPEG2K_16s_C1IR(int16_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inPlace<int16_t>(j2k::inverseTileB53, pSrcDst, srcDstStep, pTile, pBuffer);
}
zyrStatusCode zyriWTInv_B53_JPEG2K_32s_C1IR(int32_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inPlace<int32_t>(j2k::inverseTileB53, pSrcDst, srcDstStep, pTile, pBuffer);
}
zyrStatusCode zyriWTInv_D97_JPEG2K_16s_C1IR(int16_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inPlace<int16_t>(j2k::inverseTileD97, pSrcDst, srcDstStep, pTile, pBuffer);
}
zyrStatusCode zyriWTInv_D97_JPEG2K_32s_C1IR(int32_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer) {
  return inPlace<int32_t>(j2k::inverseTileD97, pSrcDst, srcDstStep, pTile, pBuffer);
}

}  // namespace zyr
