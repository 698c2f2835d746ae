// The plain form of the in-place tile transforms: each line is copied (or
// interleaved) into the line scratch with its sample 0 at scratch sample E,
// extended there by whole-sample symmetric extension, lifted over the
// extended line, and written back (T.800 F.3 and F.4, one level).
#include <cstddef>
#include <cstdint>

#include "common/rows.h"
#include "common/scalar.h"
#include "jpeg2000/transform/tile_steps.h"
#include "jpeg2000/transform/tile_transforms.h"
#include "jpeg2000/transform/wavelet_filters.h"

namespace zyr::j2k {
namespace {

using tile::Band;

// A line of n samples `stride` bytes apart.
template <class T>
struct Line {
  uint8_t* first;
  std::ptrdiff_t stride;
  int n;
  T get(int i) const { return loadUnaligned<T>(first + i * stride); }
  void set(int i, T v) const { storeUnaligned<T>(first + i * stride, v); }
};

// The filter's reach: E samples of scratch before sample 0, and lines shorter
// than kFullLine take the short-line rules.
template <Filter kFilter>
struct Reach {
  static constexpr int kE = kFilter == Filter::kB53 ? 2 : 4;
  static constexpr int kFullLine = kFilter == Filter::kB53 ? 3 : 5;
};

// The extended line in the scratch: position j at scratch sample E + j.
template <class T, int kE>
struct Extended {
  void* scratch;
  T get(int j) const { return loadAt<T>(scratch, kE + j); }
  void set(int j, T v) const { storeAt<T>(scratch, kE + j, v); }
};

// Runs the program over positions first..end-1 of the extended line: each
// step updates the positions of its band whose two neighbours lie inside.
template <class ProgramT, class T, int kE>
void liftExtended(const Extended<T, kE>& x, int first, int end, int phase) {
  [[maybe_unused]] T lowEm2 = 0;
  [[maybe_unused]] float leftSum = 0;
  const int e = -phase;  // the first low position from which outputs are computed
  tile::forEachStep(ProgramT{}, [&](auto step, int s) {
    using Step = decltype(step);
    if constexpr (ProgramT::kLeftEndSum) {
      if (s == ProgramT::kS1Step) lowEm2 = x.get(e - 2);
    }
    const int reach = Step::kReadsNeighbours ? 1 : 0;
    for (int j = first + reach; j < end - reach; ++j) {
      if (isLowPosition(j, phase) != (Step::kTarget == Band::kLow)) continue;
      if constexpr (ProgramT::kLeftEndSum) {
        if (s == ProgramT::kGammaStep && j == e - 1) {
          x.set(j, tile::floatToBits(tile::bitsToFloat(x.get(j)) - FloatForm::kGamma * leftSum));
          continue;
        }
      }
      x.set(j, Step::one(x.get(j), x.get(j - 1), x.get(j + 1)));
    }
    if constexpr (ProgramT::kLeftEndSum) {
      // (K low(e - 2) + s1(e)) - delta (high'(e - 3) + high'(e - 1))
      if (s == ProgramT::kS1Step)
        leftSum = (FloatForm::kK * ClampedFloatForm::toFloat(lowEm2) + tile::bitsToFloat(x.get(e))) -
                  FloatForm::kDelta * (tile::bitsToFloat(x.get(e - 3)) + tile::bitsToFloat(x.get(e - 1)));
    }
  });
}

template <class T>
T timesPhasePlusOne(T v, int phase) {
  if constexpr (sizeof(T) == 2)
    return wrap16(v * (phase + 1));
  else
    return mulWrapI32(v, phase + 1);
}

// The 5/3 line of two samples, forward: d = x[1-p] - x[p], s = x[p] + ((d + 1) >> 1),
// with d used before its reduction to the sample width.
template <class T>
void forwardPair(const Line<T>& line, int p) {
  if constexpr (sizeof(T) == 2) {
    const int32_t d = line.get(1 - p) - line.get(p);
    const int32_t s = line.get(p) + ((d + 1) >> 1);
    line.set(0, wrap16(s));
    line.set(1, wrap16(d));
  } else {
    const int32_t d = wrap32(static_cast<int64_t>(line.get(1 - p)) - line.get(p));
    const int32_t s = addWrapI32(line.get(p), addWrapI32(d, 1) >> 1);
    line.set(0, s);
    line.set(1, d);
  }
}

// Inverse, L = position 0, H = position 1: x[p] = L - ((H + 1) >> 1), x[1-p] = H + x[p].
template <class T>
void inversePair(const Line<T>& line, int p) {
  const T low = line.get(0), high = line.get(1);
  if constexpr (sizeof(T) == 2) {
    const int16_t even = wrap16(low - ((high + 1) >> 1));
    line.set(p, even);
    line.set(1 - p, wrap16(high + even));
  } else {
    const int32_t even = wrap32(static_cast<int64_t>(low) - (addWrapI32(high, 1) >> 1));
    line.set(p, even);
    line.set(1 - p, addWrapI32(high, even));
  }
}

template <Filter kFilter, class ProgramT, class T>
void forwardLine(const Line<T>& line, int p, void* scratch) {
  using R = Reach<kFilter>;
  const int n = line.n;
  if (n == 1) return line.set(0, timesPhasePlusOne(line.get(0), p));
  if (kFilter == Filter::kB53 && n == 2) return forwardPair(line, p);
  const bool full = n >= R::kFullLine;
  const int left = full ? R::kE - p : R::kE;
  const int right = full ? ((p + n) & 1) + R::kE - 1 : R::kE;
  const Extended<T, R::kE> x{scratch};
  for (int i = 0; i < n; ++i) x.set(i, line.get(i));
  for (int j = -left; j < 0; ++j) x.set(j, x.get(symmetricIndex(j, n)));
  for (int j = n; j < n + right; ++j) x.set(j, x.get(symmetricIndex(j, n)));
  liftExtended<ProgramT>(x, -left, n + right, p);
  const int lo = lowCount(n, p);
  for (int i = 0, low = 0, high = lo; i < n; ++i) line.set(isLowPosition(i, p) ? low++ : high++, x.get(i));
}

template <Filter kFilter, class ProgramT, class T>
void inverseLine(const Line<T>& line, int p, void* scratch) {
  using R = Reach<kFilter>;
  const int n = line.n;
  if (n == 1) return line.set(0, static_cast<T>(line.get(0) / (p + 1)));  // truncates toward zero
  if (kFilter == Filter::kB53 && n == 2) return inversePair(line, p);
  const bool full = n >= R::kFullLine;
  const int left = full ? R::kE - 1 + p : R::kE;
  const int right = full ? R::kE - ((p + n) & 1) : R::kE;
  const Extended<T, R::kE> x{scratch};
  const int lo = lowCount(n, p);
  for (int i = 0, low = 0, high = lo; i < n; ++i) x.set(i, line.get(isLowPosition(i, p) ? low++ : high++));
  for (int j = -left; j < 0; ++j) x.set(j, x.get(symmetricIndex(j, n)));
  for (int j = n; j < n + right; ++j) x.set(j, x.get(symmetricIndex(j, n)));
  liftExtended<ProgramT>(x, -left, n + right, p);
  for (int i = 0; i < n; ++i) line.set(i, x.get(i));
}

template <Filter kFilter, class ProgramT, class T>
void columnsPass(const Rows<T>& rows, const TileRect& tile, void* scratch, bool forward) {
  const int py = tile.y & 1;
  for (int c = 0; c < tile.width; ++c) {
    const Line<T> line{rows.rowBytes(0) + static_cast<std::ptrdiff_t>(c) * sizeof(T), rows.step(), tile.height};
    forward ? forwardLine<kFilter, ProgramT>(line, py, scratch) : inverseLine<kFilter, ProgramT>(line, py, scratch);
  }
}

template <Filter kFilter, class ProgramT, class T>
void rowsPass(const Rows<T>& rows, const TileRect& tile, void* scratch, bool forward) {
  const int px = tile.x & 1;
  for (int r = 0; r < tile.height; ++r) {
    const Line<T> line{rows.rowBytes(r), static_cast<std::ptrdiff_t>(sizeof(T)), tile.width};
    forward ? forwardLine<kFilter, ProgramT>(line, px, scratch) : inverseLine<kFilter, ProgramT>(line, px, scratch);
  }
}

template <Filter kFilter, class ProgramT, class T>
void forwardTile(T* p, int step, const TileRect& tile, void* scratch) {
  const Rows<T> rows(p, step);
  columnsPass<kFilter, ProgramT>(rows, tile, scratch, true);
  rowsPass<kFilter, ProgramT>(rows, tile, scratch, true);
}

template <Filter kFilter, class ProgramT, class T>
void inverseTile(T* p, int step, const TileRect& tile, void* scratch) {
  const Rows<T> rows(p, step);
  rowsPass<kFilter, ProgramT>(rows, tile, scratch, false);
  columnsPass<kFilter, ProgramT>(rows, tile, scratch, false);
}

}  // namespace

void scalar::forwardTileB53(int16_t* p, int step, const TileRect& tile, void* scratch) {
  forwardTile<Filter::kB53, tile::ForwardB53x16>(p, step, tile, scratch);
}
void scalar::forwardTileB53(int32_t* p, int step, const TileRect& tile, void* scratch) {
  forwardTile<Filter::kB53, tile::ForwardB53x32>(p, step, tile, scratch);
}
void scalar::forwardTileD97(int16_t* p, int step, const TileRect& tile, void* scratch) {
  forwardTile<Filter::kD97, tile::ForwardD97x16>(p, step, tile, scratch);
}
void scalar::forwardTileD97(int32_t* p, int step, const TileRect& tile, void* scratch) {
  forwardTile<Filter::kD97, tile::ForwardD97x32>(p, step, tile, scratch);
}
void scalar::inverseTileB53(int16_t* p, int step, const TileRect& tile, void* scratch) {
  inverseTile<Filter::kB53, tile::InverseB53x16>(p, step, tile, scratch);
}
void scalar::inverseTileB53(int32_t* p, int step, const TileRect& tile, void* scratch) {
  inverseTile<Filter::kB53, tile::InverseB53x32>(p, step, tile, scratch);
}
void scalar::inverseTileD97(int16_t* p, int step, const TileRect& tile, void* scratch) {
  inverseTile<Filter::kD97, tile::InverseD97x16>(p, step, tile, scratch);
}
void scalar::inverseTileD97(int32_t* p, int step, const TileRect& tile, void* scratch) {
  inverseTile<Filter::kD97, tile::InverseD97x32>(p, step, tile, scratch);
}

}  // namespace zyr::j2k
