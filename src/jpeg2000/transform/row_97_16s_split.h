// Where the 16-bit 9/7 row transforms compute in which number form.  The head
// and tail of a row take the Q16 form (64-bit products, every step clamped),
// the middle the Q15 form; in the inverse middle, worked through in chunks,
// the d1 difference of the values in vector blocks wraps instead of
// saturating.  Indices are those of row_97_integer.h (phase-0 numbering from
// x + phase forward, from low - phase inverse), o the phase.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zyr::j2k {

struct ForwardSplit16 {
  std::ptrdiff_t n;
  int o;
  // Middle values: d1 and s1 for j in [2-o, n-1-o], d2 and the lows for
  // [1-o, n-2-o], the highs for [-o, n-3-o].
  bool lifting(std::ptrdiff_t j) const { return j >= 2 - o && j <= n - 1 - o; }
  bool gamma(std::ptrdiff_t j) const { return j >= 1 - o && j <= n - 2 - o; }
  bool low(std::ptrdiff_t k) const { return gamma(k); }
  bool high(std::ptrdiff_t j) const { return j >= -o && j <= n - 3 - o; }
  // Head lows (phase 0: low[0]) are fused, tail lows rounded twice.
  bool unfusedLow(std::ptrdiff_t k) const { return k > n - 2 - o; }
};

// The inverse middle in chunks of at most kChunk band samples, moving on by
// kChunk - 2; a chunk of c samples carries out c - 2 steps.
inline constexpr std::ptrdiff_t kInverseChunk16 = 1410;

struct InverseSplit16 {
  std::ptrdiff_t n;
  int o;
  // The first middle step j (counted in every chunk from the chunk's
  // high[1 + j], chunks start 1408 samples, 2816 bytes, apart) whose high
  // sample lies at a multiple of 16 bytes; -1 when the high band is odd.
  std::ptrdiff_t firstAligned;

  InverseSplit16(std::ptrdiff_t n, int o, const int16_t* high) : n(n), o(o), firstAligned(-1) {
    const uintptr_t a = reinterpret_cast<uintptr_t>(high) + 2 * static_cast<uintptr_t>(o + 1);
    if (a % 2 == 0) firstAligned = static_cast<std::ptrdiff_t>(((16 - a % 16) % 16) / 2);
  }
  // Middle values: s1 in [2+o, n-1+o], d1 and the even outputs in
  // [1+o, n-2+o], the odd outputs in [o, n-3+o].
  bool s1(std::ptrdiff_t k) const { return k >= 2 + o && k <= n - 1 + o; }
  bool d1(std::ptrdiff_t k) const { return k >= 1 + o && k <= n - 2 + o; }
  bool even(std::ptrdiff_t k) const { return d1(k); }
  bool odd(std::ptrdiff_t k) const { return k >= o && k <= n - 3 + o; }
  // True when the middle d1 of high[k] is computed in a vector block.
  bool d1Wraps(std::ptrdiff_t k) const {
    if (firstAligned < 0) return false;
    const std::ptrdiff_t step = kInverseChunk16 - 2;
    const std::ptrdiff_t j = k - o - 1;  // middle step, 0 .. n-3
    const std::ptrdiff_t fullChunks = n > kInverseChunk16 ? (n - kInverseChunk16 - 1) / step + 1 : 0;
    const std::ptrdiff_t chunk = j / step < fullChunks ? j / step : fullChunks;
    const std::ptrdiff_t m = chunk < fullChunks ? step : n - step * fullChunks - 2;
    const std::ptrdiff_t inChunk = j - step * chunk;
    const std::ptrdiff_t vectorEnd = firstAligned + (m - firstAligned) / 16 * 16;
    return m - firstAligned >= 16 && inChunk >= firstAligned && inChunk < vectorEnd;
  }
};

}  // namespace zyr::j2k
