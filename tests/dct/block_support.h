// Blocks and tables for the DCT tests: guarded arrays at a chosen address
// offset, random coefficient and sample blocks including the extremes, and
// 8x8 blocks cut from the photograph.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/image.h"
#include "support/random.h"

namespace zyr::test {

using Block = std::array<int16_t, 64>;
using Table = std::array<uint16_t, 64>;

// An array of n elements of T whose first byte lies `offset` bytes past a
// 16-byte boundary (any offset, odd ones included), ending as close to the
// guard page as that allows; the slack bytes keep kJunk.
template <class T>
class OffsetArray {
 public:
  OffsetArray(std::size_t n, int offset)
      : n_(n), slack_((16 - (n * sizeof(T) + offset) % 16) % 16), buf_(n * sizeof(T) + slack_) {}
  T* get() { return reinterpret_cast<T*>(buf_.data()); }
  uint8_t* bytes() { return buf_.data(); }
  void set(const T* values) { std::memcpy(buf_.data(), values, n_ * sizeof(T)); }
  template <std::size_t N>
  void set(const std::array<T, N>& a) { set(a.data()); }
  std::vector<T> values() const {
    std::vector<T> v(n_);
    std::memcpy(v.data(), buf_.data(), n_ * sizeof(T));
    return v;
  }
  bool slackUntouched() const {
    for (std::size_t i = n_ * sizeof(T); i < n_ * sizeof(T) + slack_; ++i)
      if (buf_.data()[i] != kJunk) return false;
    return true;
  }

 private:
  std::size_t n_, slack_;
  GuardedBuffer buf_;
};

inline std::vector<int16_t> toVector(const Block& b) { return {b.begin(), b.end()}; }

inline Block filled(int16_t v) {
  Block b;
  b.fill(v);
  return b;
}
inline Table filledTable(uint16_t v) {
  Table t;
  t.fill(v);
  return t;
}

// Random coefficient or value blocks of several kinds, extremes included:
// uniform in [lo, hi], all at one bound, alternating bounds, sparse spikes.
inline std::vector<Block> randomBlocks(Rng& rng, int count, int lo, int hi) {
  std::vector<Block> blocks;
  blocks.push_back(filled(static_cast<int16_t>(lo)));
  blocks.push_back(filled(static_cast<int16_t>(hi)));
  Block alternating;
  for (int i = 0; i < 64; ++i) alternating[i] = static_cast<int16_t>((i + i / 8) % 2 ? lo : hi);
  blocks.push_back(alternating);
  for (int n = 0; n < count; ++n) {
    Block b;
    const int kind = n % 4;
    for (int i = 0; i < 64; ++i) {
      switch (kind) {
        case 0: b[i] = static_cast<int16_t>(rng.uniform(lo, hi)); break;
        case 1: b[i] = static_cast<int16_t>(rng.uniform(0, 1) ? lo : hi); break;
        case 2: b[i] = static_cast<int16_t>(rng.uniform(0, 7) == 0 ? rng.uniform(lo, hi) : 0); break;
        default: b[i] = static_cast<int16_t>(rng.uniform(lo / 8, hi / 8)); break;
      }
    }
    blocks.push_back(b);
  }
  return blocks;
}

// Random tables of several kinds: uniform in [lo, hi], all lo, all hi.
inline std::vector<Table> randomTables(Rng& rng, int count, int lo, int hi) {
  std::vector<Table> tables = {filledTable(static_cast<uint16_t>(lo)), filledTable(static_cast<uint16_t>(hi))};
  for (int n = 0; n < count; ++n) {
    Table t;
    for (auto& e : t) e = static_cast<uint16_t>(rng.uniform(lo, hi));
    tables.push_back(t);
  }
  return tables;
}

// The reciprocal table 32768 / q rounded, of the quantisers q (1..255).
inline Table reciprocals(const Table& quantisers) {
  Table t;
  for (int i = 0; i < 64; ++i) t[i] = static_cast<uint16_t>((2 * 32768 / quantisers[i] + 1) / 2);
  return t;
}

// Luminance (Y of JFIF) 8x8 blocks of the photograph, every `stride`-th block.
inline std::vector<std::array<uint8_t, 64>> photographBlocks(int stride) {
  const RgbImage& img = photograph();
  std::vector<std::array<uint8_t, 64>> blocks;
  int index = 0;
  for (int by = 0; by + 8 <= img.height; by += 8)
    for (int bx = 0; bx + 8 <= img.width; bx += 8) {
      if (index++ % stride != 0) continue;
      std::array<uint8_t, 64> b;
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          const uint8_t* p = &img.pixels[(static_cast<std::size_t>(by + y) * img.width + bx + x) * 3];
          b[8 * y + x] = static_cast<uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8);
        }
      blocks.push_back(b);
    }
  return blocks;
}

// The T.81 Annex K example luminance table (Table K.1) in zig-zag order.
inline constexpr std::array<uint8_t, 64> kAnnexKLuminanceZigzag = {
    16, 11, 12, 14, 12, 10, 16, 14, 13, 14, 18, 17, 16, 19, 24, 40, 26, 24, 22, 22, 24, 49,
    35, 37, 29, 40, 58, 51, 61, 60, 57, 51, 56, 55, 64, 72, 92, 78, 64, 68, 87, 69, 55, 56,
    80, 109, 81, 87, 95, 98, 103, 104, 103, 62, 77, 113, 121, 112, 100, 120, 92, 101, 103, 99};

// A single-precision quantisation table, natural order.
using FloatTable = std::array<float, 64>;

inline FloatTable filledFloats(float v) {
  FloatTable t;
  t.fill(v);
  return t;
}

inline constexpr int kOffsets[] = {0, 1, 2, 3, 8, 15};

}  // namespace zyr::test
