// The argument checks shared by every MCU conversion and the alignment test
// that picks a conversion's path; the MCU geometry is jpeg/sampling.h's.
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
#include "jpeg/sampling.h"

namespace zyr::mcu {

using jpeg::kBlockSamples;
using jpeg::kBlockSide;
using jpeg::kLevelShift;

// The MCU geometry of the three chroma formats (jpeg/sampling.h).
using Mcu444 = jpeg::Chroma444;
using Mcu422 = jpeg::Chroma422;
using Mcu420 = jpeg::Chroma420;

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
