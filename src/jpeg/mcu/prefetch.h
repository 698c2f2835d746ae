// Prefetch hints of the MCU conversions.  A codec converts an image MCU after
// MCU, left to right: the pixels of the MCUs it converts next lie in the same
// rows, one MCU width on each, and a codec that keeps its blocks for the whole
// image keeps them MCU after MCU (luma blocks, Cb, Cr, and K where there is
// one), so the next MCU's blocks lie just past this one's last plane.  Read
// or written in the outer caches, each block row or pixel row costs a miss
// (or, for a write, a read for ownership) that the hardware prefetchers do
// not hide at this pattern of calls, so each call asks for the lines of an
// MCU a few places on, which arrive while the MCUs between are converted.
// A hint reads nothing and never faults: where the caller keeps its data
// otherwise, the lines asked for are merely not used.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/simd.h"
#include "jpeg/mcu/mcu_layout.h"

namespace zyr::mcu {

// How many MCUs on the hints reach (measured on the whole photograph, one MCU
// at a time): blocks read 4 on, blocks written 2 on, pixels read 4 on and
// pixels written 2 on.
inline constexpr int kBlocksReadAhead = 4, kBlocksWrittenAhead = 2;
inline constexpr int kPixelsReadAhead = 4, kPixelsWrittenAhead = 2;

// The byte count of one MCU's planes, and the offset from its last plane to
// the next MCU's first.
template <class Geo, bool kHasBlack>
struct McuPlanes {
  static constexpr std::ptrdiff_t kLumaBytes = Geo::kH * Geo::kV * kBlockSamples * sizeof(int16_t);
  static constexpr std::ptrdiff_t kChromaBytes = kBlockSamples * sizeof(int16_t);
  static constexpr std::ptrdiff_t kBytes = (kHasBlack ? 2 : 1) * kLumaBytes + 2 * kChromaBytes;
  static constexpr std::ptrdiff_t kLastPlaneBytes = kHasBlack ? kLumaBytes : kChromaBytes;
};

// Every line of kBytes bytes at offset from p, one hint each with no loop
// left at run time: kBytes / 64 + 1 lines hold them wherever they start (the
// last hint falls one line past them when they start on a line).
template <std::ptrdiff_t kBytes, bool kForWrite>
HWY_INLINE void prefetchSpan(const void* p, std::ptrdiff_t offset) {
  constexpr std::ptrdiff_t kLine = simd::kCacheLineBytes;
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p) + static_cast<std::uintptr_t>(offset);
  const void* first = reinterpret_cast<const void*>(at & ~static_cast<std::uintptr_t>(kLine - 1));
  for (std::ptrdiff_t line = 0; line <= kBytes / kLine; ++line) {
    if constexpr (kForWrite) {
      simd::prefetchLineForWrite(first, line * kLine);
    } else {
      simd::prefetchLine(first, line * kLine);
    }
  }
}

// The blocks of the MCU kBlocksReadAhead places on, to be read; `last` is
// this MCU's last plane (K where there is one, else Cr).
template <class Geo, bool kHasBlack>
HWY_INLINE void prefetchBlocksToRead(const int16_t* last) {
  using Mcu = McuPlanes<Geo, kHasBlack>;
  prefetchSpan<Mcu::kBytes, false>(last, Mcu::kLastPlaneBytes + (kBlocksReadAhead - 1) * Mcu::kBytes);
}
// The blocks of the MCU kBlocksWrittenAhead places on, to be written.
template <class Geo, bool kHasBlack>
HWY_INLINE void prefetchBlocksToWrite(const int16_t* last) {
  using Mcu = McuPlanes<Geo, kHasBlack>;
  prefetchSpan<Mcu::kBytes, true>(last, Mcu::kLastPlaneBytes + (kBlocksWrittenAhead - 1) * Mcu::kBytes);
}

// One line a row of the pixels of the MCU kAhead places on: the line of the
// last byte of each of its rows.  Every call moves the byte on by less than a
// line, so each line of a row is asked for once or twice.
template <class Geo, int kPixelBytes, int kAhead, bool kForWrite>
HWY_INLINE void prefetchPixels(const void* p, int step) {
  constexpr std::ptrdiff_t kRowBytes = Geo::kWidth * kPixelBytes;
  static_assert(kRowBytes <= static_cast<std::ptrdiff_t>(simd::kCacheLineBytes), "no line of a row is skipped");
  constexpr std::ptrdiff_t kAt = (kAhead + 1) * kRowBytes - 1;
  for (int row = 0; row < Geo::kHeight; ++row) {
    const std::ptrdiff_t offset = row * static_cast<std::ptrdiff_t>(step) + kAt;
    if constexpr (kForWrite) {
      simd::prefetchLineForWrite(p, offset);
    } else {
      simd::prefetchLine(p, offset);
    }
  }
}
template <class Geo, int kPixelBytes>
HWY_INLINE void prefetchPixelsToRead(const void* p, int step) {
  prefetchPixels<Geo, kPixelBytes, kPixelsReadAhead, false>(p, step);
}
template <class Geo, int kPixelBytes>
HWY_INLINE void prefetchPixelsToWrite(const void* p, int step) {
  prefetchPixels<Geo, kPixelBytes, kPixelsWrittenAhead, true>(p, step);
}

}  // namespace zyr::mcu
