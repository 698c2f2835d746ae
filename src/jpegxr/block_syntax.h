// The coded form of one block of quantised coefficients (ITU-T T.832 adaptive
// VLC): run/level pairs in location order, each pair an index symbol that
// says whether the run before it is 0 (first pair only), whether its
// magnitude is above 1 and what follows it (the continuation: 0 last, 1 a
// level at the next location, 2 a run first), then a sign bit, the magnitude
// and the run.  One syntax for every block kind; the kinds differ in their
// start location and tables.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "jpegxr/bit_reader.h"
#include "jpegxr/bit_writer.h"
#include "jpegxr/vlc_state.h"
#include "jpegxr/vlc_tables.h"

namespace zyr::jpegxr {

inline constexpr int kLastLocation = 15;
// The largest magnitude the escape can carry: class 25, 29 bits below 2^29.
inline constexpr uint32_t kMaxMagnitude = (1u << 30) + 1;

struct BlockKind {
  int start;       // the first location of the block
  int firstTable;  // first index symbol; the index tables follow it
  int levelTable;  // magnitude tables, context 0 and 1
};

constexpr BlockKind highpassKind(int chroma) {
  return {1, chroma ? kHighpassFirstChroma : kHighpassFirstLuma, kHighpassLevel};
}
inline constexpr BlockKind kLowpass420 = {10, kLowpassFirstChroma, kLowpassLevel};
inline constexpr BlockKind kLowpass422 = {2, kLowpassFirstChroma, kLowpassLevel};
constexpr BlockKind lowpass444Kind(int chroma) {
  return {1, chroma ? kLowpassFirstChroma : kLowpassFirstLuma, kLowpassLevel};
}

// Continuation of pair k of n.
constexpr uint32_t continuation(const RunLevelPair* pairs, int k, int n) {
  return k == n - 1 ? 0 : pairs[k + 1].run == 0 ? 1 : 2;
}

constexpr uint32_t magnitude(int32_t v) { return v < 0 ? 0u - static_cast<uint32_t>(v) : static_cast<uint32_t>(v); }

// ---- Shared symbol forms ----

// Runs of maximum 5 or more: a symbol of table 0 (which never adapts, so its
// first code table serves) and extra bits.  Groups by maximum: 2 for 5 and 6,
// 1 for 7 to 10, 0 for 11 or more.
struct RunSymbol {
  uint32_t symbol;
  uint32_t extraBits;
  uint32_t base;
};
constexpr int runGroup(int maxRun) { return maxRun <= 6 ? 2 : maxRun <= 10 ? 1 : 0; }
constexpr RunSymbol runSymbol(int group, uint32_t run) {
  if (run <= 2) return {run - 1, 0, run};
  if (group == 2) return run <= 4 ? RunSymbol{run - 1, 0, run} : RunSymbol{4, 1, 5};
  if (run <= 4) return {2, 1, 3};
  if (run <= 6) return {3, 1, 5};
  return {4, group == 1 ? 2u : 3u, 7};
}
inline constexpr uint32_t kRunCode[5] = {1, 1, 1, 0, 1};
inline constexpr uint32_t kRunCodeBits[5] = {1, 2, 3, 4, 4};
// The truncated unary code of maximum 4 reads the runs of a maximum of 0,
// which only corrupt data asks for.
inline constexpr int kCorruptRunMaximum = 4;

// Magnitudes 2 and more: d = magnitude - 2 is coded as symbol 0 to 5 with
// extra bits, or as symbol 6 and an escape.
inline constexpr uint32_t kLevelBase[6] = {0, 1, 2, 4, 8, 12};
inline constexpr uint32_t kLevelExtraBits[6] = {0, 0, 1, 2, 2, 2};
inline constexpr uint32_t kEscapeSymbol = 6;
inline constexpr uint32_t kEscapeThreshold = 16;
constexpr uint32_t levelSymbol(uint32_t d) { return d < 2 ? d : d < 4 ? 2 : d < 8 ? 3 : d < 12 ? 4 : 5; }
// Escape classes k = L - 4: 0..14 in 4 bits; 15..17 as 15 and 2 bits; 18..25
// as 15, 3 and 3 bits.
inline constexpr uint32_t kEscapeShortClasses = 15;
inline constexpr uint32_t kEscapeMiddleClasses = 3;
inline constexpr uint32_t kEscapeLowBitsOffset = 4;

// Index symbols at location 14, where only symbols 0 to 3 occur.
inline constexpr uint32_t kFixedIndexCode[4] = {0b0, 0b110, 0b10, 0b111};
inline constexpr uint32_t kFixedIndexBits[4] = {1, 3, 2, 3};
inline constexpr int kFixedIndexLocation = 14;

// A decode table of a fixed prefix code, as those of the adaptive tables.
template <int N>
constexpr std::array<uint16_t, kDecodeEntries> prefixDecodeTable(const uint32_t (&codes)[N], const uint32_t (&bits)[N]) {
  std::array<uint16_t, kDecodeEntries> t{};
  for (int s = 0; s < N; ++s) {
    const uint32_t first = codes[s] << (kDecodeIndexBits - bits[s]);
    for (uint32_t k = 0; k < (1u << (kDecodeIndexBits - bits[s])); ++k)
      t[first + k] = static_cast<uint16_t>(s << 4 | bits[s]);
  }
  return t;
}
inline constexpr auto kRunDecodeTable = prefixDecodeTable(kRunCode, kRunCodeBits);
inline constexpr auto kFixedIndexDecodeTable = prefixDecodeTable(kFixedIndexCode, kFixedIndexBits);

// ---- Writing ----

template <class Writer>
class BlockWriter {
 public:
  BlockWriter(Writer& w, zyriVLCState_JPEGXR* st) : w_(w), st_(st) {}

  void code(int table, uint32_t symbol) {
    const uint32_t* t = st_->codeTables[table];
    w_.put(t[1 + 2 * symbol], t[2 + 2 * symbol]);
  }
  // A code word and the sign bit after it, in one field.
  void codeAndSign(int table, uint32_t symbol, bool negative) {
    const uint32_t* t = st_->codeTables[table];
    w_.put(t[1 + 2 * symbol] << 1 | negative, t[2 + 2 * symbol] + 1);
  }

  void run(uint32_t r, int maxRun) {
    if (maxRun <= 1) return;
    if (maxRun <= 4) {
      const uint32_t m = static_cast<uint32_t>(maxRun);
      if (r < m)
        w_.put(1, r);
      else
        w_.put(0, m - 1);
      return;
    }
    const RunSymbol s = runSymbol(runGroup(maxRun), r);
    w_.put(kRunCode[s.symbol] << s.extraBits | (r - s.base), kRunCodeBits[s.symbol] + s.extraBits);
  }

  void level(int table, uint32_t mag) {
    const uint32_t d = mag - 2;
    if (d < kEscapeThreshold) {
      const uint32_t s = levelSymbol(d);
      const uint32_t* t = st_->codeTables[table];
      w_.put(t[1 + 2 * s] << kLevelExtraBits[s] | (d - kLevelBase[s]), t[2 + 2 * s] + kLevelExtraBits[s]);
      addIncrement1(st_, table, s);
      return;
    }
    code(table, kEscapeSymbol);
    addIncrement1(st_, table, kEscapeSymbol);
    const uint32_t low = static_cast<uint32_t>(std::bit_width(d)) - 1;  // L >= 4
    const uint32_t k = low - kEscapeLowBitsOffset;
    if (k < kEscapeShortClasses) {
      w_.put(k, 4);
    } else {
      w_.put(kEscapeShortClasses, 4);
      const uint32_t k2 = k - kEscapeShortClasses;
      if (k2 < kEscapeMiddleClasses) {
        w_.put(k2, 2);
      } else {
        w_.put(kEscapeMiddleClasses, 2);
        w_.put(k2 - kEscapeMiddleClasses, 3);
      }
    }
    w_.put(d, low);  // masked to the L bits below the leading one
  }

  // The pairs (n >= 1) describe a block of this kind.
  void block(const RunLevelPair* pairs, int n, BlockKind kind) {
    const uint32_t r0 = static_cast<uint32_t>(pairs[0].run);
    const uint32_t mag0 = magnitude(pairs[0].level);
    uint32_t cont = continuation(pairs, 0, n);
    const uint32_t first = (r0 == 0) + 2 * (mag0 > 1) + 4 * cont;
    codeAndSign(kind.firstTable, first, pairs[0].level < 0);
    addIncrements(st_, kind.firstTable, first);
    uint32_t context = r0 == 0 && cont == 1;
    if (mag0 > 1) level(kind.levelTable + context, mag0);
    if (r0 > 0) run(r0, kLastLocation - kind.start);
    int p = kind.start + static_cast<int>(r0);
    for (int k = 1; k < n; ++k) {
      const uint32_t rk = static_cast<uint32_t>(pairs[k].run);
      if (rk > 0) run(rk, kLastLocation - 1 - p);
      p += 1 + static_cast<int>(rk);
      cont = continuation(pairs, k, n);
      const uint32_t mag = magnitude(pairs[k].level);
      const uint32_t index = (mag > 1) + 2 * cont;
      const bool negative = pairs[k].level < 0;
      if (p < kFixedIndexLocation) {
        const int table = kind.firstTable + kIndexAfterFirst + static_cast<int>(context);
        codeAndSign(table, index, negative);
        addIncrements(st_, table, index);
      } else if (p == kFixedIndexLocation) {
        w_.put(kFixedIndexCode[index] << 1 | negative, kFixedIndexBits[index] + 1);
      } else {
        w_.put(index << 1 | negative, 2);
      }
      context = context && cont == 1;
      if (mag > 1) level(kind.levelTable + context, mag);
    }
  }

 private:
  Writer& w_;
  zyriVLCState_JPEGXR* st_;
};

// ---- Reading ----

// The most bits one pair can take: an 8-bit first index, a sign, a 6-bit
// escape symbol with 4 + 2 + 3 + 29 bits, a 4-bit run symbol with 3 bits.
inline constexpr uint32_t kMaxPairBits = 8 + 1 + 6 + 38 + 7;
inline constexpr uint32_t kMaxRunBits = 7;
constexpr uint32_t maxBlockReadBytes(uint32_t pairs) { return maxBytesLoaded(pairs * kMaxPairBits + kMaxRunBits); }
inline constexpr uint32_t kMaxPairs = 16;

struct DecodedPairs {
  int n;
  bool overrun;  // the data carried the block past location 15
  int location[kMaxPairs];
  int32_t level[kMaxPairs];  // magnitude at most 2^30 + 1
};

enum class Overrun {
  kStop,      // high-pass: stop at once, the block ends past location 15
  kOneMore,   // low-pass: a level past 15 is still read, with a one-bit index
};

class BlockReader {
 public:
  BlockReader(BitReader& r, zyriVLCState_JPEGXR* st) : r_(r), st_(st) {}

  uint32_t decode(const uint16_t* table) {
    const uint16_t e = table[r_.peek(kDecodeIndexBits)];
    r_.consume(decodedLength(e));
    return decodedSymbol(e);
  }
  uint32_t decode(int table) { return decode(st_->decodeTables[table]); }
  // A symbol and the sign bit after it: one look at 16 bits (a code has at
  // most 8).
  uint32_t decodeAndSign(const uint16_t* table, bool& negative) {
    const uint32_t bits = r_.peek(kUnitBits);
    const uint16_t e = table[bits >> (kUnitBits - kDecodeIndexBits)];
    const uint32_t len = decodedLength(e);
    negative = bits >> (kUnitBits - 1 - len) & 1;
    r_.consume(len + 1);
    return decodedSymbol(e);
  }

  uint32_t run(int maxRun) {
    if (maxRun == 1) return 1;
    if (maxRun <= 4) {
      // r - 1 zeros and a one, or m - 1 zeros for r = m.
      const uint32_t m = static_cast<uint32_t>(maxRun == 0 ? kCorruptRunMaximum : maxRun);
      const uint32_t bits = r_.peek(m - 1);
      if (bits == 0) {
        r_.consume(m - 1);
        return m;
      }
      const uint32_t r = m - static_cast<uint32_t>(std::bit_width(bits));
      r_.consume(r);
      return r;
    }
    // The symbol and its extra bits (at most 3) in one step.
    const uint32_t bits = r_.peek(kUnitBits);
    const uint16_t e = kRunDecodeTable[bits >> (kUnitBits - kDecodeIndexBits)];
    const uint32_t len = decodedLength(e);
    const RunSymbol s = runSymbolOf(runGroup(maxRun), decodedSymbol(e));
    r_.consume(len + s.extraBits);
    return s.base + (bits >> (kUnitBits - len - s.extraBits) & ((1u << s.extraBits) - 1));
  }

  uint32_t level(int table) {
    const uint32_t bits = r_.peek(kUnitBits);
    const uint16_t e = st_->decodeTables[table][bits >> (kUnitBits - kDecodeIndexBits)];
    const uint32_t s = decodedSymbol(e), len = decodedLength(e);
    addIncrement1(st_, table, s);
    if (s != kEscapeSymbol) {
      // The code and its extra bits (at most 2) in one step.
      const uint32_t extra = kLevelExtraBits[s];
      const uint32_t x = bits >> (kUnitBits - len - extra) & ((1u << extra) - 1);
      r_.consume(len + extra);
      return 2 + kLevelBase[s] + x;
    }
    r_.consume(len);
    uint32_t k = r_.read(4);
    if (k == kEscapeShortClasses) {
      const uint32_t k2 = r_.read(2);
      k += k2;
      if (k2 == kEscapeMiddleClasses) k += r_.read(3);
    }
    const uint32_t low = k + kEscapeLowBitsOffset;
    return (1u << low) + r_.readLong(low) + 2;
  }

  template <Overrun kOverrun>
  void block(BlockKind kind, DecodedPairs& out) {
    out.n = 0;
    out.overrun = false;
    bool negative;
    const uint32_t first = decodeAndSign(st_->decodeTables[kind.firstTable], negative);
    addIncrements(st_, kind.firstTable, first);
    uint32_t cont = first >> 2;
    uint32_t context = (first & 1) && cont == 1;
    uint32_t mag = first & 2 ? level(kind.levelTable + context) : 1;
    int p = kind.start + (first & 1 ? 0 : static_cast<int>(run(kLastLocation - kind.start)));
    append(out, p, negative, mag);
    while (cont != 0) {
      if (p >= kLastLocation) {
        if (kOverrun == Overrun::kStop || cont == 2) {
          out.overrun = kOverrun == Overrun::kStop;
          return;
        }
      }
      const int runLength = cont == 2 ? static_cast<int>(run(kLastLocation - 1 - p)) : 0;
      p += 1 + runLength;
      if (kOverrun == Overrun::kStop && p > kLastLocation) {
        out.overrun = true;
        return;
      }
      uint32_t index;
      if (p < kFixedIndexLocation) {
        const int table = kind.firstTable + kIndexAfterFirst + static_cast<int>(context);
        index = decodeAndSign(st_->decodeTables[table], negative);
        addIncrements(st_, table, index);
      } else if (p == kFixedIndexLocation) {
        index = decodeAndSign(kFixedIndexDecodeTable.data(), negative);
      } else {
        const uint32_t two = r_.read(2);
        index = two >> 1;
        negative = two & 1;
      }
      cont = index >> 1;
      context = context && cont == 1;
      mag = index & 1 ? level(kind.levelTable + context) : 1;
      append(out, p, negative, mag);
    }
  }

 private:
  static constexpr RunSymbol runSymbolOf(int group, uint32_t symbol) {
    if (symbol <= 1) return {symbol, 0, symbol + 1};
    if (group == 2) return symbol <= 3 ? RunSymbol{symbol, 0, symbol + 1} : RunSymbol{4, 1, 5};
    if (symbol == 2) return {2, 1, 3};
    if (symbol == 3) return {3, 1, 5};
    return {4, group == 1 ? 2u : 3u, 7};
  }
  static void append(DecodedPairs& out, int p, bool negative, uint32_t mag) {
    out.location[out.n] = p;
    out.level[out.n] = negative ? -static_cast<int32_t>(mag) : static_cast<int32_t>(mag);
    ++out.n;
  }
  BitReader& r_;
  zyriVLCState_JPEGXR* st_;
};

}  // namespace zyr::jpegxr
