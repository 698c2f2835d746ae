// Scratch sizes of the tile transforms, in bytes, formed at 64 bits so that a
// large tile cannot wrap to a small size.
#pragma once

#include <algorithm>
#include <cstdint>

#include "jpeg2000/transform/wavelet_filters.h"
#include "zyrjp/jpeg2000_transform.h"

namespace zyr::j2k {

// Rows of the four-band forms' intermediate tile start at multiples of this.
inline constexpr int64_t kIntermediateRowAlign = 32;

// The line scratch of the in-place transforms: room for the longest line and
// its extension (4 samples for 5/3, 8 for 9/7), or nothing when every line is
// short enough to need none (5/3 lines of one or two samples, 9/7 lines of one).
constexpr int64_t inPlaceScratchBytes(Filter f, int sampleBytes, const TileRect& t) {
  if (t.width < 1 || t.height < 1) return 0;
  const int shortest = f == Filter::kB53 ? 3 : 2;
  if (t.width < shortest && t.height < shortest) return 0;
  const int64_t extension = f == Filter::kB53 ? 4 : 8;
  return (std::max<int64_t>(t.width, t.height) + extension) * sampleBytes;
}

// The row step of the intermediate tile: a row raised to a multiple of 32 bytes.
constexpr int64_t intermediateStep(int sampleBytes, const TileRect& t) {
  return (int64_t{t.width} * sampleBytes + kIntermediateRowAlign - 1) & ~(kIntermediateRowAlign - 1);
}

// The four-band forms: the intermediate tile, then the line scratch.
constexpr int64_t fourBandScratchBytes(Filter f, int sampleBytes, const TileRect& t) {
  if (t.width < 1 || t.height < 1) return 0;
  return inPlaceScratchBytes(f, sampleBytes, t) + int64_t{t.height} * intermediateStep(sampleBytes, t);
}

constexpr bool fitsInt(int64_t bytes) { return bytes <= INT32_MAX; }

}  // namespace zyr::j2k
