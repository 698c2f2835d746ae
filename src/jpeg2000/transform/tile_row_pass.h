// The row pass of the fast tile transforms, joined with the reordering of the
// rows between their interleaved order (as the column lifting needs them) and
// the band order (low rows first) of the transformed tile.
//
// The reordering follows each cycle of the row permutation with one row of
// scratch: every row is read once and written once, and the row transform is
// done on the way (forward: deinterleave into the row's new place, then lift
// there; inverse: lift in the old place, then interleave into the new one).
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/rows.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "jpeg2000/transform/tile_lifting.h"
#include "jpeg2000/transform/wavelet_filters.h"

namespace zyr::j2k::tile {

// The tallest tile whose rows are reordered with a visited-row bitmap on the
// stack (32 KiB); taller tiles take the plain form, which needs no reordering.
inline constexpr int kMaxReorderedRows = 1 << 18;

// The row of band order that line position i takes: low samples first.
constexpr int bandIndex(int i, int n, int phase) {
  return isLowPosition(i, phase) ? (i - phase) >> 1 : lowCount(n, phase) + ((i - 1 + phase) >> 1);
}
// The line position whose sample band row j holds.
constexpr int positionOfBand(int j, int n, int phase) {
  const int lo = lowCount(n, phase);
  return j < lo ? 2 * j + phase : 2 * (j - lo) + 1 - phase;
}

// n samples of an interleaved line to its bands: at phase 0 the even samples
// are the low band, at phase 1 the odd ones.
template <class T>
void deinterleave(const T* line, T* bands, int n, int phase) {
  const int lo = lowCount(n, phase);
  T* evens = phase ? bands + lo : bands;
  T* odds = phase ? bands : bands + lo;
  const hn::ScalableTag<T> d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  int k = 0;
  for (; 2 * (k + lanes) <= n; k += lanes) {
    hn::Vec<decltype(d)> e, o;
    hn::LoadInterleaved2(d, line + 2 * k, e, o);
    hn::StoreU(e, d, evens + k);
    hn::StoreU(o, d, odds + k);
  }
  for (int i = 2 * k; i < n; ++i) storeAt<T>(i & 1 ? odds : evens, i >> 1, loadAt<T>(line, i));
}

template <class T>
void interleave(const T* bands, T* line, int n, int phase) {
  const int lo = lowCount(n, phase);
  const T* evens = phase ? bands + lo : bands;
  const T* odds = phase ? bands : bands + lo;
  const hn::ScalableTag<T> d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  int k = 0;
  for (; 2 * (k + lanes) <= n; k += lanes) hn::StoreInterleaved2(hn::LoadU(d, evens + k), hn::LoadU(d, odds + k), d, line + 2 * k);
  for (int i = 2 * k; i < n; ++i) storeAt<T>(line, i, loadAt<T>(i & 1 ? odds : evens, i >> 1));
}

template <class T>
BandLine<T> bandsOf(T* row, int width, int phase) {
  const int lo = lowCount(width, phase);
  return {row, row + lo, lo, width - lo, phase};
}

// Moves the row that from(j) names into every row j (from is a permutation of
// 0..n-1, n at most kMaxReorderedRows), calling move(source, destination) for
// each: a cycle's first row waits in `spare` until the cycle comes back to it.
template <class T, class From, class Move>
void permuteRows(const Rows<T>& rows, int width, int n, T* spare, From from, Move move) {
  constexpr int kWordBits = 64;
  uint64_t done[kMaxReorderedRows / kWordBits];
  std::memset(done, 0, static_cast<std::size_t>(n + kWordBits - 1) / kWordBits * sizeof(uint64_t));
  const auto isDone = [&](int r) { return (done[r / kWordBits] >> (r % kWordBits)) & 1; };
  const auto mark = [&](int r) { done[r / kWordBits] |= uint64_t{1} << (r % kWordBits); };
  const std::size_t rowBytes = static_cast<std::size_t>(width) * sizeof(T);
  for (int start = 0; start < n; ++start) {
    if (isDone(start)) continue;
    std::memcpy(spare, rows.row(start), rowBytes);
    for (int j = start;;) {
      const int f = from(j);
      mark(j);
      if (f == start) {
        move(spare, rows.row(j));
        break;
      }
      move(rows.row(f), rows.row(j));
      j = f;
    }
  }
}

// The forward row pass of rows in interleaved order, leaving them in band
// order: row j receives the deinterleaved row of position
// positionOfBand(j), lifted in place.
template <class ProgramT, class T>
void forwardRowPass(const Rows<T>& rows, int width, int height, int px, int py, T* spare) {
  permuteRows(rows, width, height, spare, [&](int j) { return positionOfBand(j, height, py); },
              [&](const T* source, T* destination) {
                deinterleave(source, destination, width, px);
                liftBands<ProgramT>(bandsOf(destination, width, px));
              });
}

// The inverse row pass of rows in band order, leaving them in interleaved
// order: each row is lifted where it is, then interleaved into its position.
template <class ProgramT, class T>
void inverseRowPass(const Rows<T>& rows, int width, int height, int px, int py, T* spare) {
  permuteRows(rows, width, height, spare, [&](int j) { return bandIndex(j, height, py); },
              [&](T* source, T* destination) {
                liftBands<ProgramT>(bandsOf(source, width, px));
                interleave(source, destination, width, px);
              });
}

}  // namespace zyr::j2k::tile
