// The photo core transform of T.832 applied in place to every 4x4 block of an
// area.  The vector kernel de-interleaves the four rows of several blocks so
// that each lane holds one block and each of 16 vectors one place of it; the
// lifting steps then run lane by lane, so the lane count cannot change a
// result.
#include "jpegxr/photo_core_transform.h"

#include <cstddef>
#include <type_traits>

#include "common/rows.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpegxr/photo_core_area.h"
#include "jpegxr/photo_core_forms.h"

namespace zyr {
namespace {

using pct::Direction;
using pct::DSum;
using pct::kBlockPlaces;
using pct::kBlockSide;
using pct::withChoice;

// The vectors of one row of four chunks of blocks, and the places of those
// blocks.  A chunk is Lanes(d) / 4 blocks side by side in one block row, so
// one vector holds one row of a chunk.  Within every 128-bit block of the
// vectors, place vector k takes element 4i + k of the row (the row of block
// i of the four chunks), which puts the four columns of each block into four
// vectors at one lane; the store undoes it exactly.  Nothing crosses a
// 128-bit block, so which lane a block takes differs between widths, but the
// store always returns it to its place.
template <class D, class V = hn::Vec<D>>
HWY_INLINE void toPlaces(D d, V a, V b, V c, V e, V& v0, V& v1, V& v2, V& v3) {
  constexpr size_t kLanesPerBlock = HWY_MIN(hn::MaxLanes(D()), 16 / sizeof(hn::TFromD<D>));
  if constexpr (kLanesPerBlock == 8) {
    const hn::Repartition<uint64_t, D> d64;
    const V ac0 = hn::InterleaveLower(d, a, b), ce0 = hn::InterleaveLower(d, c, e);
    const V ac1 = hn::InterleaveUpper(d, a, b), ce1 = hn::InterleaveUpper(d, c, e);
    const auto p10a = hn::BitCast(d64, hn::InterleaveLower(d, ac0, ac1));
    const auto p10c = hn::BitCast(d64, hn::InterleaveLower(d, ce0, ce1));
    const auto p32a = hn::BitCast(d64, hn::InterleaveUpper(d, ac0, ac1));
    const auto p32c = hn::BitCast(d64, hn::InterleaveUpper(d, ce0, ce1));
    v0 = hn::BitCast(d, hn::InterleaveLower(d64, p10a, p10c));
    v1 = hn::BitCast(d, hn::InterleaveUpper(d64, p10a, p10c));
    v2 = hn::BitCast(d, hn::InterleaveLower(d64, p32a, p32c));
    v3 = hn::BitCast(d, hn::InterleaveUpper(d64, p32a, p32c));
  } else {
    static_assert(kLanesPerBlock == 4, "a chunk is at least one block");
    const V even0 = hn::InterleaveLower(d, a, c), odd0 = hn::InterleaveLower(d, b, e);
    const V even1 = hn::InterleaveUpper(d, a, c), odd1 = hn::InterleaveUpper(d, b, e);
    v0 = hn::InterleaveLower(d, even0, odd0);
    v1 = hn::InterleaveUpper(d, even0, odd0);
    v2 = hn::InterleaveLower(d, even1, odd1);
    v3 = hn::InterleaveUpper(d, even1, odd1);
  }
}

template <class D, class V = hn::Vec<D>>
HWY_INLINE void fromPlaces(D d, V v0, V v1, V v2, V v3, V& a, V& b, V& c, V& e) {
  const hn::RepartitionToWide<D> dw;
  const auto v10L = hn::ZipLower(dw, v0, v1), v32L = hn::ZipLower(dw, v2, v3);
  const auto v10U = hn::ZipUpper(dw, v0, v1), v32U = hn::ZipUpper(dw, v2, v3);
  a = hn::BitCast(d, hn::InterleaveLower(dw, v10L, v32L));
  b = hn::BitCast(d, hn::InterleaveUpper(dw, v10L, v32L));
  c = hn::BitCast(d, hn::InterleaveLower(dw, v10U, v32U));
  e = hn::BitCast(d, hn::InterleaveUpper(dw, v10U, v32U));
}

// The blocks of four chunks whose top rows start at chunk[0..3], one block
// per lane.  A chunk may repeat: all loads come before all stores, so a
// repeated chunk is stored twice with the same result.
template <Direction kDir, DSum kFirstSum, class D>
HWY_INLINE void blockGroup(D d, uint8_t* const (&chunk)[4], std::ptrdiff_t step) {
  using T = hn::TFromD<D>;
  using Form = typename pct::FormsOf<T>::template Lanes<D>;
  const auto at = [&](int k, int r) { return reinterpret_cast<T*>(chunk[k] + r * step); };
  hn::Vec<D> p[kBlockPlaces];
  for (int r = 0; r < kBlockSide; ++r)
    toPlaces(d, hn::LoadU(d, at(0, r)), hn::LoadU(d, at(1, r)), hn::LoadU(d, at(2, r)), hn::LoadU(d, at(3, r)),
             p[4 * r], p[4 * r + 1], p[4 * r + 2], p[4 * r + 3]);
  pct::Lifting<Form>::template block<kDir, kFirstSum>(Form(), p);
  for (int r = 0; r < kBlockSide; ++r) {
    hn::Vec<D> a, b, c, e;
    fromPlaces(d, p[4 * r], p[4 * r + 1], p[4 * r + 2], p[4 * r + 3], a, b, c, e);
    hn::StoreU(a, d, at(0, r));
    hn::StoreU(b, d, at(1, r));
    hn::StoreU(c, d, at(2, r));
    hn::StoreU(e, d, at(3, r));
  }
}

// Blocks firstBlock.. of every block row: as many chunks of D as fit in each
// row, taken row by row four at a time (so one group can span block rows,
// which fills the vectors of the small fixed areas), the last group padded
// by repeating its last chunk; the blocks left at the end of each row go to
// vectors of half the lanes, down to chunks of one block.
template <Direction kDir, DSum kFirstSum, class D, class T>
HWY_INLINE void eachChunk(D d, const Rows<T>& rows, int blockRows, size_t firstBlock, size_t blocksPerRow) {
  constexpr size_t kBlockBytes = kBlockSide * sizeof(T);
  const size_t chunkBlocks = hn::Lanes(d) / kBlockSide;
  const size_t perRow = (blocksPerRow - firstBlock) / chunkBlocks;
  if (perRow > 0) {
    uint8_t* chunk[4];
    int pending = 0;
    for (int i = 0; i < blockRows; ++i) {
      uint8_t* first = rows.rowBytes(kBlockSide * i) + firstBlock * kBlockBytes;
      for (size_t k = 0; k < perRow; ++k) {
        chunk[pending++] = first + k * chunkBlocks * kBlockBytes;
        if (pending == 4) {
          blockGroup<kDir, kFirstSum>(d, chunk, rows.step());
          pending = 0;
        }
      }
    }
    if (pending > 0) {
      for (int k = pending; k < 4; ++k) chunk[k] = chunk[pending - 1];
      blockGroup<kDir, kFirstSum>(d, chunk, rows.step());
    }
  }
  if constexpr (hn::MaxLanes(D()) > kBlockSide) {
    firstBlock += perRow * chunkBlocks;
    if (firstBlock < blocksPerRow) eachChunk<kDir, kFirstSum>(hn::Half<D>(), rows, blockRows, firstBlock, blocksPerRow);
  }
}

template <Direction kDir, DSum kFirstSum, class T>
HWY_INLINE void eachBlock(T* p, int step, int width, int height) {
  const Rows<T> rows(p, step);
  eachChunk<kDir, kFirstSum>(hn::ScalableTag<T>(), rows, height / kBlockSide, 0,
                             static_cast<size_t>(width / kBlockSide));
}

template <class T>
void eachBlock(T* p, int step, int width, int height, Direction dir, DSum firstSum) {
  withChoice(dir, firstSum, [&]<Direction kDir, DSum kFirstSum>() { eachBlock<kDir, kFirstSum>(p, step, width, height); });
}

// The step compared as a signed number with the bytes of one row.
template <class T>
constexpr zyrStatusCode rowStep(int step, int width) {
  return static_cast<int64_t>(step) >= static_cast<int64_t>(width) * static_cast<int64_t>(sizeof(T)) ? zyrStatusOk
                                                                                                      : zyrStatusBadStep;
}

constexpr zyrStatusCode wholeBlocks(RegionSize r) {
  return r.width % kBlockSide == 0 && r.height % kBlockSide == 0 ? zyrStatusOk : zyrStatusBadSize;
}

// The fixed-size exports: integer forms need no choice of sum; the float
// ones take the plain variant.
template <class T, Direction kDir, int kWidth, int kHeight>
zyrStatusCode fixedArea(T* pSrcDst, int step) {
  if (const auto failure = check::inOrder(check::pointer(pSrcDst), rowStep<T>(step, kWidth))) return failure;
  eachBlock<kDir, DSum::kDifferenceFirst>(pSrcDst, step, kWidth, kHeight);
  return zyrStatusOk;
}

// The region exports: the float ones take the region variant.
template <class T, Direction kDir>
zyrStatusCode region(T* pSrcDst, int step, RegionSize roi) {
  if (const auto failure = check::inOrder(check::pointer(pSrcDst), check::size(roi), rowStep<T>(step, roi.width),
                                          wholeBlocks(roi)))
    return failure;
  if constexpr (std::is_same_v<T, float>)
    ownzj_PCT_JPEGXR_32f_C1IR(pSrcDst, step, roi.width, roi.height, kDir, DSum::kTermFirst);
  else if constexpr (std::is_same_v<T, int32_t>)
    ownzj_PCT_JPEGXR_32s_C1IR(pSrcDst, step, roi.width, roi.height, kDir);
  else
    ownzj_PCT_JPEGXR_16s_C1IR(pSrcDst, step, roi.width, roi.height, kDir);
  return zyrStatusOk;
}

constexpr Direction kFwd = Direction::kForward;
constexpr Direction kInv = Direction::kInverse;

}  // namespace

void ownzj_PCT_JPEGXR_16s_C1IR(int16_t* pSrcDst, int step, int width, int height, Direction dir) {
  eachBlock(pSrcDst, step, width, height, dir, DSum::kDifferenceFirst);
}
void ownzj_PCT_JPEGXR_32s_C1IR(int32_t* pSrcDst, int step, int width, int height, Direction dir) {
  eachBlock(pSrcDst, step, width, height, dir, DSum::kDifferenceFirst);
}
void ownzj_PCT_JPEGXR_32f_C1IR(float* pSrcDst, int step, int width, int height, Direction dir, DSum firstSum) {
  eachBlock(pSrcDst, step, width, height, dir, firstSum);
}

zyrStatusCode zyriPCTFwd16x16_JPEGXR_16s_C1IR(int16_t* p, int step) { return fixedArea<int16_t, kFwd, 16, 16>(p, step); }
zyrStatusCode zyriPCTFwd16x16_JPEGXR_32s_C1IR(int32_t* p, int step) { return fixedArea<int32_t, kFwd, 16, 16>(p, step); }
zyrStatusCode zyriPCTFwd16x16_JPEGXR_32f_C1IR(float* p, int step) { return fixedArea<float, kFwd, 16, 16>(p, step); }
zyrStatusCode zyriPCTFwd8x16_JPEGXR_16s_C1IR(int16_t* p, int step) { return fixedArea<int16_t, kFwd, 8, 16>(p, step); }
zyrStatusCode zyriPCTFwd8x16_JPEGXR_32s_C1IR(int32_t* p, int step) { return fixedArea<int32_t, kFwd, 8, 16>(p, step); }
zyrStatusCode zyriPCTFwd8x16_JPEGXR_32f_C1IR(float* p, int step) { return fixedArea<float, kFwd, 8, 16>(p, step); }
zyrStatusCode zyriPCTFwd8x8_JPEGXR_16s_C1IR(int16_t* p, int step) { return fixedArea<int16_t, kFwd, 8, 8>(p, step); }
zyrStatusCode zyriPCTFwd8x8_JPEGXR_32s_C1IR(int32_t* p, int step) { return fixedArea<int32_t, kFwd, 8, 8>(p, step); }
zyrStatusCode zyriPCTFwd8x8_JPEGXR_32f_C1IR(float* p, int step) { return fixedArea<float, kFwd, 8, 8>(p, step); }
zyrStatusCode zyriPCTInv16x16_JPEGXR_16s_C1IR(int16_t* p, int step) { return fixedArea<int16_t, kInv, 16, 16>(p, step); }
zyrStatusCode zyriPCTInv16x16_JPEGXR_32s_C1IR(int32_t* p, int step) { return fixedArea<int32_t, kInv, 16, 16>(p, step); }
zyrStatusCode zyriPCTInv16x16_JPEGXR_32f_C1IR(float* p, int step) { return fixedArea<float, kInv, 16, 16>(p, step); }
zyrStatusCode zyriPCTInv8x16_JPEGXR_16s_C1IR(int16_t* p, int step) { return fixedArea<int16_t, kInv, 8, 16>(p, step); }
zyrStatusCode zyriPCTInv8x16_JPEGXR_32s_C1IR(int32_t* p, int step) { return fixedArea<int32_t, kInv, 8, 16>(p, step); }
zyrStatusCode zyriPCTInv8x16_JPEGXR_32f_C1IR(float* p, int step) { return fixedArea<float, kInv, 8, 16>(p, step); }
zyrStatusCode zyriPCTInv8x8_JPEGXR_16s_C1IR(int16_t* p, int step) { return fixedArea<int16_t, kInv, 8, 8>(p, step); }
zyrStatusCode zyriPCTInv8x8_JPEGXR_32s_C1IR(int32_t* p, int step) { return fixedArea<int32_t, kInv, 8, 8>(p, step); }
zyrStatusCode zyriPCTInv8x8_JPEGXR_32f_C1IR(float* p, int step) { return fixedArea<float, kInv, 8, 8>(p, step); }

zyrStatusCode zyriPCTFwd_JPEGXR_16s_C1IR(int16_t* p, int step, RegionSize roi) { return region<int16_t, kFwd>(p, step, roi); }
zyrStatusCode zyriPCTFwd_JPEGXR_32s_C1IR(int32_t* p, int step, RegionSize roi) { return region<int32_t, kFwd>(p, step, roi); }
zyrStatusCode zyriPCTFwd_JPEGXR_32f_C1IR(float* p, int step, RegionSize roi) { return region<float, kFwd>(p, step, roi); }
zyrStatusCode zyriPCTInv_JPEGXR_16s_C1IR(int16_t* p, int step, RegionSize roi) { return region<int16_t, kInv>(p, step, roi); }
zyrStatusCode zyriPCTInv_JPEGXR_32s_C1IR(int32_t* p, int step, RegionSize roi) { return region<int32_t, kInv>(p, step, roi); }
zyrStatusCode zyriPCTInv_JPEGXR_32f_C1IR(float* p, int step, RegionSize roi) { return region<float, kInv>(p, step, roi); }

}  // namespace zyr
