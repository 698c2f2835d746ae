// A plain model of the JPEG XR block coders for the tests: bits as a string of
// '0' and '1', every field appended on its own, the pairs and scan updates of
// a block worked out step by step, in a copy of the coder's state.  The
// library's coders must give the same bits and leave the same state after
// every block.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "jpegxr/vlc_state.h"
#include "zyrjp/jpegxr_coding.h"

namespace zyr::test::jxr {

using Bits = std::string;

inline void append(Bits& b, uint32_t value, uint32_t n) {
  for (uint32_t i = n; i-- > 0;) b.push_back((value >> i) & 1 ? '1' : '0');
}

// The bits a writer has produced since `start`: the stored bytes, then the
// pending bits of the buffer.
inline Bits writtenBits(const uint8_t* start, const uint8_t* p, uint32_t buf, uint32_t n) {
  Bits b;
  for (const uint8_t* q = start; q < p; ++q) append(b, *q, 8);
  append(b, n == 0 ? 0 : buf >> (32 - n), n);
  return b;
}

// Bytes of a bit string, padded with zero bits to whole 16-bit units.
inline std::vector<uint8_t> packBits(const Bits& b) {
  std::vector<uint8_t> out((b.size() + 15) / 16 * 2, 0);
  for (std::size_t i = 0; i < b.size(); ++i)
    if (b[i] == '1') out[i / 8] |= static_cast<uint8_t>(0x80 >> (i % 8));
  return out;
}

// A state as a value: a copy with its current scan kept as a number.
struct StateCopy {
  alignas(8) zyriVLCState_JPEGXR s;
  int current;
};

inline int currentScanOf(const zyriVLCState_JPEGXR& s) {
  if (s.currentScan == s.highpassScan0) return 0;
  if (s.currentScan == s.highpassScan1) return 1;
  if (s.currentScan == s.lowpassScan) return 2;
  return -1;
}

inline StateCopy copyOf(const zyriVLCState_JPEGXR& s) {
  StateCopy c;
  std::memcpy(&c.s, &s, sizeof s);
  c.current = currentScanOf(s);
  c.s.currentScan = jpegxr::scanOf(&c.s, c.current);
  return c;
}

// Everything the coders and the adaptation read or write.
// Everything the coders and the adaptation read or write: the used tables
// (0 and 5 to 20; Init leaves 1 to 4 as it found them) and the scans.
inline bool sameFields(const zyriVLCState_JPEGXR& a, const zyriVLCState_JPEGXR& b) {
  const auto same = [](const auto& x, const auto& y) { return std::memcmp(&x, &y, sizeof x) == 0; };
  for (int t = 0; t < jpegxr::kTableCount; ++t) {
    if (t >= 1 && t <= 4) continue;
    const bool two = a.tables[t].numSymbols == 6 || a.tables[t].numSymbols == 12;
    if (!same(a.tables[t], b.tables[t]) || a.codeTables[t] != b.codeTables[t] ||
        a.increments1[t] != b.increments1[t] || a.decodeTables[t] != b.decodeTables[t] ||
        a.discriminant1[t] != b.discriminant1[t] ||
        (two && (a.increments2[t] != b.increments2[t] || a.discriminant2[t] != b.discriminant2[t])))
      return false;
  }
  return same(a.lowpassScan, b.lowpassScan) && same(a.highpassScan0, b.highpassScan0) &&
         same(a.highpassScan1, b.highpassScan1);
}
inline bool sameState(const zyriVLCState_JPEGXR& a, const zyriVLCState_JPEGXR& b) {
  return currentScanOf(a) == currentScanOf(b) && sameFields(a, b);
}
// Against a copy that may have moved since it was taken.
inline bool sameState(const zyriVLCState_JPEGXR& a, const StateCopy& b) {
  return currentScanOf(a) == b.current && sameFields(a, b.s);
}

struct ModelPair {
  int run;
  int32_t level;
};

// The plain coder: the syntax field by field from its description.
class Model {
 public:
  explicit Model(zyriVLCState_JPEGXR& s) : s_(s) {}

  void code(Bits& b, int table, uint32_t symbol) {
    const uint32_t* t = s_.codeTables[table];
    append(b, t[1 + 2 * symbol], t[2 + 2 * symbol]);
  }
  void count(int table, uint32_t symbol, bool both) {
    s_.discriminant1[table] += s_.increments1[table][symbol];
    if (both) s_.discriminant2[table] += s_.increments2[table][symbol];
  }

  void run(Bits& b, uint32_t r, int m) {
    if (m == 1) return;
    if (m <= 4) {
      for (uint32_t i = 1; i < r; ++i) b += '0';
      if (r < static_cast<uint32_t>(m)) b += '1';
      return;
    }
    static const char* const kCodes[5] = {"1", "01", "001", "0000", "0001"};
    // (symbol, extra bits, base) by run, per group.
    int symbol, extra, base;
    const int group = m <= 6 ? 2 : m <= 10 ? 1 : 0;
    if (r == 1 || r == 2) {
      symbol = static_cast<int>(r) - 1, extra = 0, base = static_cast<int>(r);
    } else if (group == 2) {
      if (r <= 4)
        symbol = static_cast<int>(r) - 1, extra = 0, base = static_cast<int>(r);
      else
        symbol = 4, extra = 1, base = 5;
    } else if (r <= 4) {
      symbol = 2, extra = 1, base = 3;
    } else if (r <= 6) {
      symbol = 3, extra = 1, base = 5;
    } else {
      symbol = 4, extra = group == 1 ? 2 : 3, base = 7;
    }
    b += kCodes[symbol];
    append(b, r - static_cast<uint32_t>(base), static_cast<uint32_t>(extra));
  }

  void level(Bits& b, int table, uint32_t v) {
    const uint32_t d = v - 2;
    static const uint32_t kBase[6] = {0, 1, 2, 4, 8, 12}, kExtra[6] = {0, 0, 1, 2, 2, 2};
    for (uint32_t s = 0; s < 6; ++s) {
      if (d >= kBase[s] && d < kBase[s] + (1u << kExtra[s])) {
        code(b, table, s);
        count(table, s, false);
        append(b, d - kBase[s], kExtra[s]);
        return;
      }
    }
    code(b, table, 6);
    count(table, 6, false);
    uint32_t L = 0;
    while ((d >> (L + 1)) != 0) ++L;
    const uint32_t k = L - 4;
    if (k <= 14) {
      append(b, k, 4);
    } else if (k - 15 <= 2) {
      append(b, 15, 4), append(b, k - 15, 2);
    } else {
      append(b, 15, 4), append(b, 3, 2), append(b, k - 18, 3);
    }
    append(b, d - (1u << L), L);
  }

  // One block: start location, first-index table, level table.
  Bits block(const std::vector<ModelPair>& pairs, int start, int first, int levelTable) {
    Bits b;
    const int n = static_cast<int>(pairs.size());
    auto cont = [&](int k) { return k == n - 1 ? 0 : pairs[k + 1].run == 0 ? 1 : 2; };
    auto mag = [](int32_t l) { return l < 0 ? 0u - static_cast<uint32_t>(l) : static_cast<uint32_t>(l); };
    const uint32_t sym0 = (pairs[0].run == 0 ? 1 : 0) + (mag(pairs[0].level) > 1 ? 2 : 0) + 4 * cont(0);
    code(b, first, sym0);
    count(first, sym0, true);
    b += pairs[0].level < 0 ? '1' : '0';
    int context = pairs[0].run == 0 && cont(0) == 1;
    if (mag(pairs[0].level) > 1) level(b, levelTable + context, mag(pairs[0].level));
    if (pairs[0].run > 0) run(b, static_cast<uint32_t>(pairs[0].run), 15 - start);
    int p = start + pairs[0].run;
    for (int k = 1; k < n; ++k) {
      if (pairs[k].run > 0 && 14 - p >= 2) run(b, static_cast<uint32_t>(pairs[k].run), 14 - p);
      p += 1 + pairs[k].run;
      const uint32_t sym = (mag(pairs[k].level) > 1 ? 1 : 0) + 2 * cont(k);
      if (p <= 13) {
        code(b, first + 1 + context, sym);
        count(first + 1 + context, sym, true);
      } else if (p == 14) {
        static const char* const kFixed[4] = {"0", "110", "10", "111"};
        b += kFixed[sym];
      } else {
        b += sym ? '1' : '0';
      }
      b += pairs[k].level < 0 ? '1' : '0';
      if (cont(k) != 1) context = 0;
      if (mag(pairs[k].level) > 1) level(b, levelTable + context, mag(pairs[k].level));
    }
    return b;
  }

  // Walks locations 1..15 of a scan: the coefficient of each entry has a
  // level when levelOf gives one; counts and moves the entries.
  template <class LevelOf>
  std::vector<ModelPair> walk(jpegxr::VLCScanEntry* scan, LevelOf levelOf) {
    std::vector<ModelPair> pairs;
    int run = 0;
    for (int k = 1; k <= 15; ++k) {
      const int32_t level = levelOf(scan[k]);
      if (level == 0) {
        ++run;
        continue;
      }
      pairs.push_back({run, level});
      run = 0;
      ++scan[k].total;
      if (k >= 2 && scan[k].total > scan[k - 1].total) std::swap(scan[k], scan[k - 1]);
    }
    return pairs;
  }

 private:
  zyriVLCState_JPEGXR& s_;
};

}  // namespace zyr::test::jxr
