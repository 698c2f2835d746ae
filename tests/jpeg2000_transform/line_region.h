// Guarded regions of lines for the row, column and lifting transforms: each
// line has room for a border before and after it, the lines may start at any
// byte offset (odd ones included), and the whole region ends flush against a
// guard page so that a stray access past it faults.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/random.h"

namespace zyr::test {

template <class T>
class LineRegion {
 public:
  // rows lines of `before + count + after` samples, `gap` spare bytes between
  // lines, the first sample `offset` bytes into the buffer.
  LineRegion(int rows, int before, int count, int after, int offset = 0, int gap = 0, Flush flush = Flush::kEnd)
      : rows_(rows),
        before_(before),
        count_(count),
        after_(after),
        step_(static_cast<int>((before + count + after) * sizeof(T)) + gap),
        offset_(offset),
        buffer_(static_cast<size_t>(offset) + static_cast<size_t>(rows - 1) * step_ +
                    (before + count + after) * sizeof(T),
                flush) {}

  // Sample 0 of line r.
  T* line(int r) { return reinterpret_cast<T*>(lineBytes(r) + before_ * sizeof(T)); }
  uint8_t* lineBytes(int r) { return buffer_.data() + offset_ + static_cast<ptrdiff_t>(r) * step_; }
  int step() const { return step_; }
  int count() const { return count_; }

  T get(int r, int i) {
    T v;
    std::memcpy(&v, reinterpret_cast<uint8_t*>(line(r)) + static_cast<ptrdiff_t>(i) * sizeof(T), sizeof(T));
    return v;
  }
  void set(int r, int i, T v) {
    std::memcpy(reinterpret_cast<uint8_t*>(line(r)) + static_cast<ptrdiff_t>(i) * sizeof(T), &v, sizeof(T));
  }
  // Every sample of every line, border included, at random in [lo, hi].
  void randomise(Rng& rng, int64_t lo, int64_t hi) {
    for (int r = 0; r < rows_; ++r)
      for (int i = -before_; i < count_ + after_; ++i) set(r, i, static_cast<T>(rng.uniform(lo, hi)));
  }
  void randomiseFloat(Rng& rng, double lo, double hi) {
    for (int r = 0; r < rows_; ++r)
      for (int i = -before_; i < count_ + after_; ++i) set(r, i, static_cast<T>(rng.real(lo, hi)));
  }
  std::vector<uint8_t> bytes() const { return buffer_.bytes(); }
  GuardedBuffer& buffer() { return buffer_; }

 private:
  int rows_, before_, count_, after_, step_, offset_;
  GuardedBuffer buffer_;
};

// The borders that the row and column transforms read, in samples before and
// after the n samples of a band or the 2n samples of a line.
struct Border {
  int before, after;
};
inline Border forwardBorder(bool is97, bool odd) {
  if (!is97) return odd ? Border{1, 2} : Border{2, 1};
  return odd ? Border{3, 4} : Border{4, 3};
}
// Inverse: {low before, low after, high before, high after}.
struct BandBorders {
  Border low, high;
};
inline BandBorders inverseBorders(bool is97, bool odd) {
  if (!is97) return odd ? BandBorders{{1, 0}, {1, 1}} : BandBorders{{0, 1}, {1, 1}};
  return odd ? BandBorders{{2, 1}, {2, 2}} : BandBorders{{1, 2}, {2, 2}};
}

}  // namespace zyr::test
