// Streams and states for the coder tests: a writer on a guarded buffer, a
// reader over a finished bit string with room after it, an initialised state
// with every scan reset, and the record of the table indices reached.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <set>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "coding_model.h"
#include "jpegxr/vlc_tables.h"
#include "support/guarded_buffer.h"
#include "support/random.h"

namespace zyr::test::jxr {

// The top n bits of a buffer, 0 <= n <= 32.
constexpr uint32_t pendingMask(uint32_t n) { return n == 0 ? 0 : ~0u << (32 - n); }

inline constexpr std::size_t kStreamBytes = 1 << 20;

// A coefficient magnitude: mostly zero or small, now and then large, up to
// `limit`.
inline int64_t randomMagnitude(Rng& rng, int density, int64_t limit) {
  const int64_t pick = rng.uniform(0, 99);
  if (pick >= density) return 0;
  const int bits = static_cast<int>(rng.uniform(0, pick < density / 8 ? 31 : 5));
  return std::min<int64_t>(limit, rng.uniform(0, (int64_t{1} << bits)));
}

struct Writer {
  GuardedBuffer buf{kStreamBytes};
  uint8_t* p = buf.data();
  uint32_t bitBuf = 0, numBits = 0;
  Bits bits() const { return writtenBits(buf.data(), p, bitBuf, numBits); }
  int64_t position() const { return 8 * (p - buf.data()) + numBits; }
};

struct Reader {
  std::vector<uint8_t> bytes;
  const uint8_t* p;
  uint32_t bitBuf = 0, numBits = 0;
  explicit Reader(const Bits& b) : bytes(packBits(b)) {
    bytes.resize(bytes.size() + 256, 0);
    p = bytes.data();
  }
  int64_t position() const { return 8 * (p - bytes.data()) - numBits; }
};

class State {
 public:
  State() {
    EXPECT_EQ(::zyriVLCInit_JPEGXR(&s), zyrStatusOk);
    for (int k = 0; k < 3; ++k) EXPECT_EQ(::zyriVLCScanReset_JPEGXR(&s, k), zyrStatusOk);
  }
  alignas(8) zyriVLCState_JPEGXR s;
};

// Records every (table, index) that the adaptation reaches.
inline void noteIndices(const zyriVLCState_JPEGXR& s, std::set<std::pair<int, int>>& seen) {
  for (int t = 0; t < jpegxr::kTableCount; ++t) seen.insert({t, s.tables[t].tableIndex});
}
inline void expectAllIndices(const std::set<std::pair<int, int>>& seen, std::initializer_list<int> tables) {
  static const int kSymbols[jpegxr::kTableCount] = {5, 4, 8, 7, 7, 12, 6, 6, 12, 6, 6, 7, 7, 12, 6, 6, 12, 6, 6, 7, 7};
  for (const int t : tables)
    for (int i = 0; i < jpegxr::codeFamily(kSymbols[t])->tables; ++i)
      EXPECT_TRUE(seen.count({t, i})) << "table " << t << " never at index " << i;
}

}  // namespace zyr::test::jxr
