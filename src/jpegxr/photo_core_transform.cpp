// The photo core transform of T.832 applied in place to every 4x4 block of an
// area.  The vector kernel de-interleaves the four rows of several blocks so
// that each lane holds one block and each of 16 vectors one place of it; the
// lifting steps then run lane by lane, so the lane count cannot change a
// result.  A block row takes as many whole vectors as fit, then vectors of
// half the lanes and so on down to one block.
#include "jpegxr/photo_core_transform.h"

#include <cstddef>

#include "common/rows.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpegxr/photo_core_forms.h"

namespace zyr {
namespace {

using pct::Direction;
using pct::DSum;

constexpr int kBlockSide = 4;    // elements per block row and rows per block
constexpr int kBlockPlaces = 16;

// Lanes(d) blocks side by side whose top rows start at `top`.
template <Direction kDir, DSum kFirstSum, class D>
HWY_INLINE void blockGroup(D d, uint8_t* top, std::ptrdiff_t step) {
  using T = hn::TFromD<D>;
  using Form = typename pct::FormsOf<T>::template Lanes<D>;
  hn::Vec<D> p[kBlockPlaces];
  for (int r = 0; r < kBlockSide; ++r) {
    const T* row = reinterpret_cast<const T*>(top + r * step);
    hn::LoadInterleaved4(d, row, p[4 * r], p[4 * r + 1], p[4 * r + 2], p[4 * r + 3]);
  }
  pct::Lifting<Form>::template block<kDir, kFirstSum>(Form(), p);
  for (int r = 0; r < kBlockSide; ++r) {
    T* row = reinterpret_cast<T*>(top + r * step);
    hn::StoreInterleaved4(p[4 * r], p[4 * r + 1], p[4 * r + 2], p[4 * r + 3], d, row);
  }
}

// `blocks` blocks of one block row from `top` on: whole vectors of D, then
// the rest with vectors of half as many lanes.
template <Direction kDir, DSum kFirstSum, class D>
HWY_INLINE void blockRow(D d, uint8_t* top, std::ptrdiff_t step, size_t blocks) {
  constexpr size_t kBlockBytes = kBlockSide * sizeof(hn::TFromD<D>);
  const size_t lanes = hn::Lanes(d);
  size_t j = 0;
  for (; j + lanes <= blocks; j += lanes) blockGroup<kDir, kFirstSum>(d, top + j * kBlockBytes, step);
  if constexpr (hn::MaxLanes(D()) > 1) {
    if (j < blocks) blockRow<kDir, kFirstSum>(hn::Half<D>(), top + j * kBlockBytes, step, blocks - j);
  }
}

template <Direction kDir, DSum kFirstSum, class T>
HWY_INLINE void eachBlock(T* p, int step, int width, int height) {
  const Rows<T> rows(p, step);
  const size_t blocks = static_cast<size_t>(width / kBlockSide);
  for (int y = 0; y < height; y += kBlockSide)
    blockRow<kDir, kFirstSum>(hn::ScalableTag<T>(), rows.rowBytes(y), rows.step(), blocks);
}

template <class T>
void eachBlock(T* p, int step, int width, int height, Direction dir, DSum firstSum) {
  if (dir == Direction::kForward) {
    if (firstSum == DSum::kTermFirst)
      eachBlock<Direction::kForward, DSum::kTermFirst>(p, step, width, height);
    else
      eachBlock<Direction::kForward, DSum::kDifferenceFirst>(p, step, width, height);
  } else {
    if (firstSum == DSum::kTermFirst)
      eachBlock<Direction::kInverse, DSum::kTermFirst>(p, step, width, height);
    else
      eachBlock<Direction::kInverse, DSum::kDifferenceFirst>(p, step, width, height);
  }
}

template <Direction kDir, DSum kFirstSum, class T>
void plainArea(T* p, int step, int width, int height) {
  using Form = typename pct::FormsOf<T>::Plain;
  const Rows<T> rows(p, step);
  for (int y = 0; y < height; y += kBlockSide) {
    for (int x = 0; x < width; x += kBlockSide) {
      T v[kBlockPlaces];
      for (int r = 0; r < kBlockSide; ++r)
        for (int c = 0; c < kBlockSide; ++c) v[4 * r + c] = loadAt<T>(rows.row(y + r), x + c);
      pct::Lifting<Form>::template block<kDir, kFirstSum>(Form(), v);
      for (int r = 0; r < kBlockSide; ++r)
        for (int c = 0; c < kBlockSide; ++c) storeAt<T>(rows.row(y + r), x + c, v[4 * r + c]);
    }
  }
}

template <class T>
void plainArea(T* p, int step, int width, int height, Direction dir, DSum firstSum) {
  if (dir == Direction::kForward) {
    if (firstSum == DSum::kTermFirst)
      plainArea<Direction::kForward, DSum::kTermFirst>(p, step, width, height);
    else
      plainArea<Direction::kForward, DSum::kDifferenceFirst>(p, step, width, height);
  } else {
    if (firstSum == DSum::kTermFirst)
      plainArea<Direction::kInverse, DSum::kTermFirst>(p, step, width, height);
    else
      plainArea<Direction::kInverse, DSum::kDifferenceFirst>(p, step, width, height);
  }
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

void scalar::pctArea(int16_t* pSrcDst, int step, int width, int height, Direction dir) {
  plainArea(pSrcDst, step, width, height, dir, DSum::kDifferenceFirst);
}
void scalar::pctArea(int32_t* pSrcDst, int step, int width, int height, Direction dir) {
  plainArea(pSrcDst, step, width, height, dir, DSum::kDifferenceFirst);
}
void scalar::pctArea(float* pSrcDst, int step, int width, int height, Direction dir, DSum firstSum) {
  plainArea(pSrcDst, step, width, height, dir, firstSum);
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
