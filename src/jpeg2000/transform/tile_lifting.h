// The two lifting engines of the fast tile transforms, both running a lifting
// program of tile_steps.h over lines of at least five samples:
// - liftBands: one line held as its two deinterleaved bands (the row pass);
//   the middle of each band in vectors along the band, the ends in plain code
//   with the symmetric extension;
// - liftColumns: every column of a tile at once, one row of vectors per step,
//   with the steps pipelined down the rows so that each row is read from
//   memory about once.
// Whole-sample symmetric extension makes every lifted value beside an end the
// mirror of one inside it, so an end sample's missing neighbour is its other
// neighbour; only the 32-bit 9/7 inverse adds a term of its own at the left
// end (clampedLeftEndD1).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/scalar.h"
#include "common/simd.h"
#include "jpeg2000/transform/tile_steps.h"
#include "jpeg2000/transform/wavelet_filters.h"

namespace zyr::j2k::tile {

// The shortest line that the engines take; shorter ones take the plain form.
inline constexpr int kMinEngineLine = 5;

// out[i] = Step(x[i], a[i], b[i]) for i < count; out may be x (or a or b: each
// element is read before it is written).
template <class Step, class T>
HWY_INLINE void stepElements(T* out, const T* x, const T* a, const T* b, std::ptrdiff_t count) {
  const hn::ScalableTag<T> d;
  const std::ptrdiff_t lanes = static_cast<std::ptrdiff_t>(hn::Lanes(d));
  std::ptrdiff_t i = 0;
  for (; i + lanes <= count; i += lanes) {
    const auto vx = hn::LoadU(d, x + i);
    if constexpr (Step::kReadsNeighbours)
      hn::StoreU(Step::many(d, vx, hn::LoadU(d, a + i), hn::LoadU(d, b + i)), d, out + i);
    else
      hn::StoreU(Step::many(d, vx, vx, vx), d, out + i);
  }
  for (; i < count; ++i) {
    const T vx = loadAt<T>(x, i);
    if constexpr (Step::kReadsNeighbours)
      storeAt<T>(out, i, Step::one(vx, loadAt<T>(a, i), loadAt<T>(b, i)));
    else
      storeAt<T>(out, i, Step::one(vx, vx, vx));
  }
}

// A line of n samples stored as its bands: low[0..lo-1], high[0..hi-1].
// Line position j (any integer) after symmetric extension.
template <class T>
struct BandLine {
  T* low;
  T* high;
  int lo;
  int hi;
  int phase;

  int n() const { return lo + hi; }
  T at(int j) const {
    const int i = symmetricIndex(j, n());
    return isLowPosition(i, phase) ? loadAt<T>(low, (i - phase) >> 1) : loadAt<T>(high, (i - 1 + phase) >> 1);
  }
};

// The first-gamma d1 of the 32-bit 9/7 inverse at e - 1 for one line, from
// its input integers (e = -phase).
template <class T>
int32_t leftEndD1(const BandLine<T>& line) {
  const int e = -line.phase;
  return clampedLeftEndD1(line.at(e - 2), line.at(e), line.at(e - 3), line.at(e - 1), line.at(e + 1));
}

// Runs the program over one line held as its bands (lo + hi at least 5).
// Band sample k of the target band has its neighbours at k + offset and
// k + offset + 1 of the other band: low[k] between high[k - 1 + p] and
// high[k + p], high[k] between low[k - p] and low[k + 1 - p].
template <class ProgramT, class T>
void liftBands(const BandLine<T>& line) {
  const int p = line.phase;
  [[maybe_unused]] int32_t leftD1 = 0, leftEven = 0;
  if constexpr (ProgramT::kLeftEndSum) leftD1 = leftEndD1(line);

  forEachStep(ProgramT{}, [&](auto step, int s) {
    using Step = decltype(step);
    constexpr bool kLow = Step::kTarget == Band::kLow;
    T* target = kLow ? line.low : line.high;
    const T* other = kLow ? line.high : line.low;
    const int count = kLow ? line.lo : line.hi;
    const int otherCount = kLow ? line.hi : line.lo;
    if constexpr (!Step::kReadsNeighbours) {
      stepElements<Step>(target, target, target, target, count);
    } else {
      const int offset = kLow ? p - 1 : -p;
      const auto edge = [&](int k) {
        const T a = loadAt<T>(other, clampNeighbour(k + offset, otherCount));
        const T b = loadAt<T>(other, clampNeighbour(k + offset + 1, otherCount));
        storeAt<T>(target, k, Step::one(loadAt<T>(target, k), a, b));
      };
      // The left-end values of the 32-bit 9/7 inverse: x_even at e from d1(e - 1)
      // and d1(e + 1) (the low sample 0 and the high sample beside it, either
      // phase), then at phase 1 x_odd at 0 from that x_even(-1).
      [[maybe_unused]] int32_t leftOdd = 0;
      if constexpr (ProgramT::kLeftEndSum) {
        if (s == ProgramT::kEvenStep) leftEven = Step::one(loadAt<T>(line.low, 0), leftD1, loadAt<T>(line.high, 0));
        if (s == ProgramT::kOddStep && p == 1) leftOdd = Step::one(loadAt<T>(line.high, 0), leftEven, loadAt<T>(line.low, 0));
      }
      const int first = std::max(0, -offset);
      const int end = std::max(first, std::min(count, otherCount - 1 - offset));
      for (int k = 0; k < first; ++k) edge(k);
      stepElements<Step>(target + first, target + first, other + first + offset, other + first + offset + 1, end - first);
      for (int k = end; k < count; ++k) edge(k);
      if constexpr (ProgramT::kLeftEndSum) {
        if (s == ProgramT::kEvenStep && p == 0) storeAt<T>(line.low, 0, static_cast<T>(leftEven));
        if (s == ProgramT::kOddStep && p == 1) storeAt<T>(line.high, 0, static_cast<T>(leftOdd));
      }
    }
  });
}

// Runs the program down every column of the n rows (n at least 5) of width
// samples; rowAt(r) is the row of line position r.  The order of the samples
// within the rows does not matter: every step works sample by sample.
// Step s works on row v - s at iteration v: its neighbours r - 1 and r + 1
// have just been brought to the previous step's stage (r + 1 in this
// iteration, r - 1 two before) and neither has gone further.  `temp` holds
// one row of width samples; only the 32-bit 9/7 inverse uses it.
//
// start(r) runs before any step reads row r, finish(r) once no step will read
// it again, so that a row pass can work on each row while it is in cache.
struct NoRowWork {
  void operator()(int) const {}
};

template <class ProgramT, class T, class RowAt, class Start = NoRowWork, class Finish = NoRowWork>
void liftColumns(RowAt rowAt, int width, int n, int phase, T* temp, Start start = {}, Finish finish = {}) {
  const int p = phase;
  const auto up = [](int r) { return r == 0 ? 1 : r - 1; };
  const auto down = [n](int r) { return r == n - 1 ? n - 2 : r + 1; };
  int started = 0;
  const auto startBefore = [&](int end) {
    for (; started < std::min(end, n); ++started) start(started);
  };
  [[maybe_unused]] const int lowRow0 = p;      // the position of low sample 0
  [[maybe_unused]] const int highRow0 = 1 - p;  // the position of high sample 0
  if constexpr (ProgramT::kLeftEndSum) {
    const int e = -p;
    startBefore(kMinEngineLine);  // positions up to e + 4
    const auto row = [&](int j) -> const T* { return rowAt(symmetricIndex(j, n)); };
    const T *lowEm2 = row(e - 2), *lowE = row(e), *highEm3 = row(e - 3), *highEm1 = row(e - 1), *highEp1 = row(e + 1);
    for (int i = 0; i < width; ++i)
      storeAt<T>(temp, i, clampedLeftEndD1(loadAt<T>(lowEm2, i), loadAt<T>(lowE, i), loadAt<T>(highEm3, i),
                                           loadAt<T>(highEm1, i), loadAt<T>(highEp1, i)));
  }
  // Row r is first read at iteration r - 1 (by step 0, as the neighbour of
  // r - 1; row 1 also at iteration 0, as the mirror above row 0) and last at
  // iteration r + kSteps (by the last step, as the neighbour of r + 1).
  for (int v = 0; v < n + ProgramT::kSteps; ++v) {
    startBefore(v + 2);
    forEachStep(ProgramT{}, [&](auto step, int s) {
      using Step = decltype(step);
      const int r = v - s;
      if (r < 0 || r >= n || isLowPosition(r, p) != (Step::kTarget == Band::kLow)) return;
      T* x = rowAt(r);
      if constexpr (!Step::kReadsNeighbours) {
        stepElements<Step>(x, x, x, x, width);
      } else {
        const T* a = rowAt(up(r));
        const T* b = rowAt(down(r));
        if constexpr (ProgramT::kLeftEndSum) {
          if (s == ProgramT::kEvenStep && r == lowRow0) {
            // temp: d1(e - 1), then x_even at e.
            stepElements<Step>(temp, x, temp, rowAt(highRow0), width);
            if (p == 0) {
              std::memcpy(x, temp, static_cast<std::size_t>(width) * sizeof(T));
              return;
            }
          }
          if (s == ProgramT::kOddStep && p == 1 && r == 0) a = temp;  // x_even(-1)
        }
        stepElements<Step>(x, x, a, b, width);
      }
    });
    if (v >= ProgramT::kSteps) finish(v - ProgramT::kSteps);
  }
}

}  // namespace zyr::j2k::tile
