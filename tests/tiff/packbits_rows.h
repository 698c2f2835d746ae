// Rows for PackBits tests: stretches without pairs, runs of chosen lengths,
// and the packet structure of a packed row.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/random.h"

namespace zyr::test {

using Bytes = std::vector<uint8_t>;

// n bytes of which no two neighbours are equal, none equal to `avoid`.
inline Bytes distinct(int n, uint8_t first = 0x10, int avoid = -1) {
  Bytes v;
  for (uint8_t b = first; static_cast<int>(v.size()) < n; ++b)
    if (b != avoid && (v.empty() || b != v.back())) v.push_back(b);
  return v;
}

inline Bytes run(int n, uint8_t value) { return Bytes(static_cast<std::size_t>(n), value); }

inline Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// n bytes made of stretches that exercise every packetisation rule: runs of
// lengths around the packet limits, stretches with few values (many pairs and
// triples) and noise.
inline Bytes structuredRow(Rng& rng, int n) {
  static constexpr int kEdgeRuns[] = {1, 2, 3, 4, 125, 126, 127, 128, 129, 130, 255, 256, 257};
  Bytes v;
  while (static_cast<int>(v.size()) < n) {
    const int kind = static_cast<int>(rng.uniform(0, 3));
    if (kind == 0) {
      const int len = static_cast<int>(rng.uniform(1, 40));
      for (int i = 0; i < len; ++i) v.push_back(static_cast<uint8_t>(rng.uniform(0, 2)));
    } else if (kind == 1) {
      const int len = rng.uniform(0, 1) ? kEdgeRuns[rng.uniform(0, std::size(kEdgeRuns) - 1)]
                                        : static_cast<int>(rng.uniform(1, 300));
      v.insert(v.end(), static_cast<std::size_t>(len), static_cast<uint8_t>(rng.uniform(0, 255)));
    } else {
      const int len = static_cast<int>(rng.uniform(1, 300));
      for (int i = 0; i < len; ++i) v.push_back(static_cast<uint8_t>(rng.uniform(0, 255)));
    }
  }
  v.resize(static_cast<std::size_t>(n));
  return v;
}

// A gray image of long runs, as in drawings and masks: each row is spans of
// 40 to 1200 equal bytes; rows repeat with some spans shifted.
inline Bytes longRunImage(int width, int height, uint64_t salt = 7) {
  Rng rng(salt);
  Bytes image;
  Bytes row(static_cast<std::size_t>(width));
  for (int y = 0; y < height; ++y) {
    if (y % 4 == 0) {
      for (int x = 0; x < width;) {
        const int len = std::min(width - x, static_cast<int>(rng.uniform(40, 1200)));
        std::fill_n(row.begin() + x, len, static_cast<uint8_t>(rng.uniform(0, 255)));
        x += len;
      }
    }
    image.insert(image.end(), row.begin(), row.end());
  }
  return image;
}

// Where each packet of a packed row ends: in the packed bytes and in the row.
struct PacketEnd {
  int packed;
  int row;
};
inline std::vector<PacketEnd> packetEnds(const Bytes& packed) {
  std::vector<PacketEnd> ends;
  int at = 0, row = 0;
  while (at < static_cast<int>(packed.size())) {
    const int h = static_cast<int8_t>(packed[at]);
    if (h >= 0) {
      at += h + 2;
      row += h + 1;
    } else if (h > -128) {
      at += 2;
      row += 1 - h;
    } else {
      at += 1;
    }
    ends.push_back({at, row});
  }
  return ends;
}

// The worst-case packed size of an n-byte row.
constexpr int maxPackedBytes(int n) { return n + (n + 127) / 128; }

}  // namespace zyr::test
