// The reordering of a tile's rows between their interleaved order (the
// image's) and the band order (low rows first) of the transformed tile, with
// each row's samples deinterleaved into its bands or interleaved back on the
// way: since the column lifting works sample by sample, it can run on the
// deinterleaved rows, and the row lifting then works in place in each row.
//
// The reordering follows each cycle of the row permutation with one row of
// scratch: every row is read once and written once.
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
// stack (8 KiB); taller tiles take the plain form, which needs no reordering.
inline constexpr int kMaxReorderedRows = 1 << 16;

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

// Rows from interleaved order to band order, each deinterleaved on the way
// (its bands side by side, low band first), and back, each interleaved.
template <class T>
void toBandOrder(const Rows<T>& rows, int width, int height, int px, int py, T* spare) {
  permuteRows(rows, width, height, spare, [&](int j) { return positionOfBand(j, height, py); },
              [&](const T* source, T* destination) { deinterleave(source, destination, width, px); });
}
template <class T>
void toInterleavedOrder(const Rows<T>& rows, int width, int height, int px, int py, T* spare) {
  permuteRows(rows, width, height, spare, [&](int j) { return bandIndex(j, height, py); },
              [&](const T* source, T* destination) { interleave(source, destination, width, px); });
}

}  // namespace zyr::j2k::tile
