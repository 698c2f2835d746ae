// Runs a row or column transform and its plain form on the same random
// guarded regions and compares every byte of the outputs; checks that nothing
// outside the written samples changed.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "line_region.h"
#include "zyrjp/types.h"

namespace zyr::test {

// Offsets that put lines at every alignment that matters: odd addresses, the
// element size, 8 and 16 bytes.
inline int randomOffset(Rng& rng) { return static_cast<int>(rng.uniform(0, 31)); }
// A read before the first border sample faults when the region starts flush
// against the guard before it (offset 0), one past the last when it ends
// flush against the guard after it.
struct Placement {
  int offset;
  Flush flush;
};
inline Placement randomPlacement(Rng& rng) {
  if (rng.uniform(0, 3) == 0) return {0, Flush::kStart};
  return {randomOffset(rng), Flush::kEnd};
}

template <class T>
void fillRandom(LineRegion<T>& region, Rng& rng, int64_t lo, int64_t hi) {
  if constexpr (std::is_floating_point_v<T>)
    region.randomiseFloat(rng, static_cast<double>(lo), static_cast<double>(hi));
  else
    region.randomise(rng, lo, hi);
}

// Bytes of a region outside its lines' samples are still the junk fill.
template <class T>
void expectOnlyLinesWritten(LineRegion<T>& region, int rows) {
  std::vector<uint8_t> expected = region.bytes();
  const uint8_t* base = region.buffer().data();
  for (size_t i = 0; i < expected.size(); ++i) expected[i] = kJunk;
  for (int r = 0; r < rows; ++r) {
    const size_t at = static_cast<size_t>(reinterpret_cast<uint8_t*>(region.line(r)) - base);
    std::memcpy(expected.data() + at, region.line(r), region.count() * sizeof(T));
  }
  EXPECT_EQ(region.bytes(), expected) << "bytes outside the written lines changed";
}

// Forward: source lines of 2n samples with the border `b`, bands of n.
template <class T, class Fast, class Plain>
void compareForward(Fast fast, Plain plain, Border b, int n, int rows, int phase, Rng& rng, int64_t lo, int64_t hi) {
  const int gap = static_cast<int>(rng.uniform(0, 9));
  const Placement at = randomPlacement(rng);
  LineRegion<T> src(rows, b.before, 2 * n, b.after, at.offset, gap, at.flush);
  fillRandom(src, rng, lo, hi);
  const int lowOff = randomOffset(rng), highOff = randomOffset(rng);
  LineRegion<T> lowA(rows, 0, n, 0, lowOff, gap + 3), highA(rows, 0, n, 0, highOff, gap + 5);
  LineRegion<T> lowB(rows, 0, n, 0, lowOff, gap + 3), highB(rows, 0, n, 0, highOff, gap + 5);
  src.buffer().readOnly();
  const RegionSize size{n, rows};
  ASSERT_EQ(fast(src.line(0), src.step(), lowA.line(0), lowA.step(), highA.line(0), highA.step(), size, phase), 0);
  plain(src.line(0), src.step(), lowB.line(0), lowB.step(), highB.line(0), highB.step(), size, phase);
  EXPECT_EQ(lowA.bytes(), lowB.bytes()) << "low band, n " << n << " phase " << phase;
  EXPECT_EQ(highA.bytes(), highB.bytes()) << "high band, n " << n << " phase " << phase;
  expectOnlyLinesWritten(lowA, rows);
  expectOnlyLinesWritten(highA, rows);
}

// Inverse: bands of n with the borders `b`, destination lines of 2n.
template <class T, class Fast, class Plain>
void compareInverse(Fast fast, Plain plain, BandBorders b, int n, int rows, int phase, Rng& rng, int64_t lo,
                    int64_t hi) {
  const int gap = static_cast<int>(rng.uniform(0, 9));
  const Placement lowAt = randomPlacement(rng), highAt = randomPlacement(rng);
  LineRegion<T> low(rows, b.low.before, n, b.low.after, lowAt.offset, gap, lowAt.flush);
  LineRegion<T> high(rows, b.high.before, n, b.high.after, highAt.offset, gap + 1, highAt.flush);
  fillRandom(low, rng, lo, hi);
  fillRandom(high, rng, lo, hi);
  low.buffer().readOnly();
  high.buffer().readOnly();
  const int dstOff = randomOffset(rng);
  LineRegion<T> dstA(rows, 0, 2 * n, 0, dstOff, gap + 2), dstB(rows, 0, 2 * n, 0, dstOff, gap + 2);
  const RegionSize size{n, rows};
  ASSERT_EQ(fast(low.line(0), low.step(), high.line(0), high.step(), size, dstA.line(0), dstA.step(), phase), 0);
  plain(low.line(0), low.step(), high.line(0), high.step(), size, dstB.line(0), dstB.step(), phase);
  EXPECT_EQ(dstA.bytes(), dstB.bytes()) << "n " << n << " phase " << phase;
  expectOnlyLinesWritten(dstA, rows);
}

// A region of `lines` rows of `width` samples, with `border.before` rows
// above row 0 and `border.after` rows below the last.
template <class T>
struct RowBlock {
  RowBlock(int width, int lines, Border border, Rng& rng, int gapExtra = 0)
      : border(border),
        placement(randomPlacement(rng)),
        region(border.before + lines + border.after, 0, width, 0, placement.offset,
               static_cast<int>(rng.uniform(0, 9)) + gapExtra, placement.flush) {}
  T* first() { return region.line(border.before); }
  int step() const { return region.step(); }
  Border border;
  Placement placement;
  LineRegion<T> region;
};

// Forward columns: 2H source rows with the border `b`, bands of H rows.
template <class T, class Fast, class Plain>
void compareForwardColumns(Fast fast, Plain plain, Border b, int width, int H, int phase, Rng& rng, int64_t lo,
                           int64_t hi) {
  RowBlock<T> src(width, 2 * H, b, rng);
  fillRandom(src.region, rng, lo, hi);
  src.region.buffer().readOnly();
  const int lowOff = randomOffset(rng), highOff = randomOffset(rng);
  LineRegion<T> lowA(H, 0, width, 0, lowOff, 3), highA(H, 0, width, 0, highOff, 5);
  LineRegion<T> lowB(H, 0, width, 0, lowOff, 3), highB(H, 0, width, 0, highOff, 5);
  const RegionSize size{width, H};
  ASSERT_EQ(fast(src.first(), src.step(), lowA.line(0), lowA.step(), highA.line(0), highA.step(), size, phase), 0);
  plain(src.first(), src.step(), lowB.line(0), lowB.step(), highB.line(0), highB.step(), size, phase);
  EXPECT_EQ(lowA.bytes(), lowB.bytes()) << "low band, width " << width << " H " << H << " phase " << phase;
  EXPECT_EQ(highA.bytes(), highB.bytes()) << "high band, width " << width << " H " << H << " phase " << phase;
  expectOnlyLinesWritten(lowA, H);
  expectOnlyLinesWritten(highA, H);
}

template <class T, class Fast, class Plain>
void compareInverseColumns(Fast fast, Plain plain, BandBorders b, int width, int H, int phase, Rng& rng, int64_t lo,
                           int64_t hi) {
  RowBlock<T> low(width, H, b.low, rng), high(width, H, b.high, rng, 1);
  fillRandom(low.region, rng, lo, hi);
  fillRandom(high.region, rng, lo, hi);
  low.region.buffer().readOnly();
  high.region.buffer().readOnly();
  const int dstOff = randomOffset(rng);
  LineRegion<T> dstA(2 * H, 0, width, 0, dstOff, 2), dstB(2 * H, 0, width, 0, dstOff, 2);
  const RegionSize size{width, H};
  ASSERT_EQ(fast(low.first(), low.step(), high.first(), high.step(), size, dstA.line(0), dstA.step(), phase), 0);
  plain(low.first(), low.step(), high.first(), high.step(), size, dstB.line(0), dstB.step(), phase);
  EXPECT_EQ(dstA.bytes(), dstB.bytes()) << "width " << width << " H " << H << " phase " << phase;
  expectOnlyLinesWritten(dstA, 2 * H);
}

}  // namespace zyr::test
