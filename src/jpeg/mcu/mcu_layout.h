// The geometry of one minimum coded unit (T.81 A.2.3) for the three chroma
// formats, the argument checks shared by every MCU conversion, and the
// alignment test that picks a conversion's path.
//
// A plane is a run of 8x8 blocks of 16-bit samples with no step: luma (and K)
// block k is elements 64k..64k+63, the blocks of a 16-pixel-wide MCU in
// left-to-right, then top-to-bottom order; each chroma plane is one block.
#pragma once

#include <cstddef>
#include <cstdint>

#include "frame/checks.h"
#include "zyrjp/types.h"
#include "jpeg/level_shift_value.h"

namespace zyr::mcu {

inline constexpr int kBlockSide = 8;
inline constexpr int kBlockSamples = kBlockSide * kBlockSide;
using jpeg::kLevelShift;

// Chroma subsampled by H across and V down: 4:4:4 is (1, 1), 4:2:2 (2, 1),
// 4:2:0 (2, 2).  The MCU is 8H x 8V pixels.
template <int H, int V>
struct Sampling {
  static constexpr int kH = H, kV = V;
  static constexpr int kWidth = kBlockSide * H, kHeight = kBlockSide * V;
  static constexpr int kLumaBlocks = H * V;
  static constexpr int kPixelsPerChroma = H * V;

  // Element of the luma (or K) plane that pixel (y, x) of the MCU feeds.
  static constexpr int lumaIndex(int y, int x) {
    return kBlockSamples * ((y / kBlockSide) * H + x / kBlockSide) + kBlockSide * (y % kBlockSide) +
           x % kBlockSide;
  }
  // Element of a chroma plane that pixel (y, x) corresponds to.
  static constexpr int chromaIndex(int y, int x) { return kBlockSide * (y / V) + x / H; }
  // First element of row `row` (0..kHeight-1) of the luma blocks, for the
  // 8-pixel group `group` (0..H-1) of that row.
  static constexpr int lumaRow(int row, int group) { return lumaIndex(row, group * kBlockSide); }
};

using Mcu444 = Sampling<1, 1>;
using Mcu422 = Sampling<2, 1>;
using Mcu420 = Sampling<2, 2>;

inline bool aligned16(const void* p) { return (reinterpret_cast<std::uintptr_t>(p) & 15u) == 0; }

template <int N, class Plane>
bool allAligned16(Plane* const* planes) {
  for (int i = 0; i < N; ++i)
    if (!aligned16(planes[i])) return false;
  return true;
}

// Pixels to MCU: pSrc, the plane array, srcStep, then each plane in turn.
// The planes are read only once the array is known to be there.
template <int N, class Plane>
zyrStatusCode checkPixelsToMcu(const void* pSrc, int srcStep, Plane* const* pDst) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::step(srcStep)))
    return failure;
  for (int i = 0; i < N; ++i)
    if (!pDst[i]) return zyrStatusNullPointer;
  return zyrStatusOk;
}

// MCU to pixels: the plane array, pDst, each plane in turn, then dstStep.
template <int N, class Plane>
zyrStatusCode checkMcuToPixels(Plane* const* pSrc, const void* pDst, int dstStep) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst))) return failure;
  for (int i = 0; i < N; ++i)
    if (!pSrc[i]) return zyrStatusNullPointer;
  return check::step(dstStep);
}

}  // namespace zyr::mcu
