// The tier-1 coding model that the code-block encoder and decoders share
// (ITU-T T.800 Annex D): mode flags, the 19 MQ contexts and their initial
// states, the MQ probability table (Table C.2), the context-choice tables
// (Tables D.1, D.3, D.4), the context rows and the flag updates of a sample
// that becomes significant.
//
// Context rows: one 32-bit word per column and row pair; row 2j in the low
// 16 bits, row 2j + 1 in the high 16 bits.  Word row 0 and word 0 of every row
// are borders, as are word w + 1 and the word row after the last pair.  Word
// rows lie a multiple of 32 bytes apart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace zyr::j2k {

// Mode flags (the low bits of every coder's flags argument).
inline constexpr uint32_t kCausal = 1;
inline constexpr uint32_t kBypass = 2;
inline constexpr uint32_t kTermAll = 4;
inline constexpr uint32_t kReset = 8;
inline constexpr uint32_t kSegSymbol = 16;
inline constexpr uint32_t kLowestPlaneDist = 32;
// Decoder flags.
inline constexpr uint32_t kMidpointOnError = 0x10000;
inline constexpr uint32_t kKeepDst = 0x20000;
inline constexpr uint32_t kKeepMidpoints = 0x40000;
inline constexpr uint32_t kKeepContexts = 0x80000;
inline constexpr uint32_t kCheckTermination = 0x100000;

// Subband codes that change the zero-coding contexts.
inline constexpr int kSubbandHL = 2;
inline constexpr int kSubbandHH = 3;

// Largest plane count: magnitudes have 31 bits.
inline constexpr int kMaxPlanes = 31;
// 1 + 3 * 30 passes at most; the per-pass arrays keep the sizes of the
// original layout.
inline constexpr int kMaxPasses = 1 + 3 * (kMaxPlanes - 1);

// Raw segments fill their last byte's free low bits with 0, 1, 0, 1, ...
inline constexpr uint32_t kRawPadding = 0x55;

// ---- Sample flags (16 bits per sample) ----
namespace flag {
inline constexpr uint32_t kSigBelowRight = 1u << 0;
inline constexpr uint32_t kSigBelowLeft = 1u << 1;
inline constexpr uint32_t kSigAboveRight = 1u << 2;
inline constexpr uint32_t kSigAboveLeft = 1u << 3;
inline constexpr uint32_t kSigBelow = 1u << 4;
inline constexpr uint32_t kSigAbove = 1u << 5;
inline constexpr uint32_t kSigRight = 1u << 6;
inline constexpr uint32_t kSigLeft = 1u << 7;
inline constexpr uint32_t kRefined = 1u << 8;
inline constexpr uint32_t kNegBelow = 1u << 9;
inline constexpr uint32_t kNegAbove = 1u << 10;
inline constexpr uint32_t kNegRight = 1u << 11;
inline constexpr uint32_t kNegLeft = 1u << 12;
inline constexpr uint32_t kNeighbour = 1u << 13;
inline constexpr uint32_t kVisited = 1u << 14;
inline constexpr uint32_t kSignificant = 1u << 15;
inline constexpr uint32_t kBoth = 0x00010001;  // bit 0 of both halves
inline constexpr int kHigh = 16;               // shift of the odd row's flags
}  // namespace flag

// ---- MQ contexts ----
inline constexpr int kContexts = 19;
inline constexpr int kUniformContext = 0;
inline constexpr int kRunLengthContext = 1;
inline constexpr int kMqStates = 47;

// T.800 Table C.2: Qe, next state after an MPS, after an LPS, MPS switch.
struct MqStateRow {
  uint32_t qe;
  uint8_t nextMps, nextLps, switchMps;
};
inline constexpr MqStateRow kMqTable[kMqStates] = {
    {0x5601, 1, 1, 1},   {0x3401, 2, 6, 0},   {0x1801, 3, 9, 0},   {0x0AC1, 4, 12, 0},  {0x0521, 5, 29, 0},
    {0x0221, 38, 33, 0}, {0x5601, 7, 6, 1},   {0x5401, 8, 14, 0},  {0x4801, 9, 14, 0},  {0x3801, 10, 14, 0},
    {0x3001, 11, 17, 0}, {0x2401, 12, 18, 0}, {0x1C01, 13, 20, 0}, {0x1601, 29, 21, 0}, {0x5601, 15, 14, 1},
    {0x5401, 16, 14, 0}, {0x5101, 17, 15, 0}, {0x4801, 18, 16, 0}, {0x3801, 19, 17, 0}, {0x3401, 20, 18, 0},
    {0x3001, 21, 19, 0}, {0x2801, 22, 19, 0}, {0x2401, 23, 20, 0}, {0x2201, 24, 21, 0}, {0x1C01, 25, 22, 0},
    {0x1801, 26, 23, 0}, {0x1601, 27, 24, 0}, {0x1401, 28, 25, 0}, {0x1201, 29, 26, 0}, {0x1101, 30, 27, 0},
    {0x0AC1, 31, 28, 0}, {0x09C1, 32, 29, 0}, {0x08A1, 33, 30, 0}, {0x0521, 34, 31, 0}, {0x0441, 35, 32, 0},
    {0x02A1, 36, 33, 0}, {0x0221, 37, 34, 0}, {0x0141, 38, 35, 0}, {0x0111, 39, 36, 0}, {0x0085, 40, 37, 0},
    {0x0049, 41, 38, 0}, {0x0025, 42, 39, 0}, {0x0015, 43, 40, 0}, {0x0009, 44, 41, 0}, {0x0005, 45, 42, 0},
    {0x0001, 45, 43, 0}, {0x5601, 46, 46, 0}};

// A context is one word that carries what a decision needs: Qe in bits 0 to
// 15, the MPS in bit 31, and, in bits 16 to 22 and 23 to 29, the numbers
// (state index << 1 | MPS) of the words that follow an MPS and an LPS, which
// kContextWords holds.  A decision thus reads one word, and a transition one
// more.
using Contexts = std::array<uint32_t, kContexts>;

inline constexpr int kContextWordCount = 2 * kMqStates;
inline constexpr std::array<uint32_t, kContextWordCount> kContextWords = [] {
  std::array<uint32_t, kContextWordCount> t{};
  for (int s = 0; s < kMqStates; ++s)
    for (uint32_t mps = 0; mps < 2; ++mps) {
      const MqStateRow& r = kMqTable[s];
      const uint32_t lpsMps = r.switchMps ? 1 - mps : mps;
      t[2 * s + mps] = r.qe | (2 * r.nextMps + mps) << 16 | (2 * r.nextLps + lpsMps) << 23 | mps << 31;
    }
  return t;
}();

inline constexpr uint32_t contextQe(uint32_t c) { return c & 0xFFFF; }
inline constexpr uint32_t contextMps(uint32_t c) { return c >> 31; }
inline constexpr uint32_t contextAfterMps(uint32_t c) { return kContextWords[(c >> 16) & 0x7F]; }
inline constexpr uint32_t contextAfterLps(uint32_t c) { return kContextWords[(c >> 23) & 0x7F]; }
inline constexpr uint32_t contextWord(int state, uint32_t mps) { return kContextWords[2 * state + mps]; }

// T.800 Table D.7: uniform state 46, run-length 3, zero coding label 0 state 4,
// all others 0; every MPS 0.
inline constexpr Contexts kInitialContexts = [] {
  Contexts c{};
  c.fill(contextWord(0, 0));
  c[kUniformContext] = contextWord(46, 0);
  c[kRunLengthContext] = contextWord(3, 0);
  c[2] = contextWord(4, 0);
  return c;
}();

// ---- Context choice ----

// Zero coding (T.800 Table D.1): context 2 + label from the counts of
// significant horizontal (H), vertical (V) and diagonal (D) neighbours.
enum class ZeroCodingKind { kLlLh, kHl, kHh };

constexpr uint8_t zeroCodingLabel(ZeroCodingKind kind, int h, int v, int d) {
  if (kind == ZeroCodingKind::kHl) {
    const int t = h;
    h = v;
    v = t;
  }
  if (kind == ZeroCodingKind::kHh) {
    const int hv = h + v;
    if (d >= 3) return 8;
    if (d == 2) return hv >= 1 ? 7 : 6;
    if (d == 1) return hv >= 2 ? 5 : hv == 1 ? 4 : 3;
    return hv >= 2 ? 2 : hv == 1 ? 1 : 0;
  }
  if (h == 2) return 8;
  if (h == 1) return v >= 1 ? 7 : d >= 1 ? 6 : 5;
  if (v == 2) return 4;
  if (v == 1) return 3;
  return d >= 2 ? 2 : d == 1 ? 1 : 0;
}

using ZeroCodingTable = std::array<uint8_t, 256>;

constexpr ZeroCodingTable makeZeroCodingTable(ZeroCodingKind kind) {
  ZeroCodingTable t{};
  for (int i = 0; i < 256; ++i) {
    const int h = ((i >> 6) & 1) + ((i >> 7) & 1);
    const int v = ((i >> 4) & 1) + ((i >> 5) & 1);
    const int d = (i & 1) + ((i >> 1) & 1) + ((i >> 2) & 1) + ((i >> 3) & 1);
    t[i] = static_cast<uint8_t>(2 + zeroCodingLabel(kind, h, v, d));
  }
  return t;
}
inline constexpr ZeroCodingTable kZeroCodingLlLh = makeZeroCodingTable(ZeroCodingKind::kLlLh);
inline constexpr ZeroCodingTable kZeroCodingHl = makeZeroCodingTable(ZeroCodingKind::kHl);
inline constexpr ZeroCodingTable kZeroCodingHh = makeZeroCodingTable(ZeroCodingKind::kHh);

inline const uint8_t* zeroCodingTable(int subband) {
  return subband == kSubbandHL   ? kZeroCodingHl.data()
         : subband == kSubbandHH ? kZeroCodingHh.data()
                                 : kZeroCodingLlLh.data();
}

// Sign coding (T.800 Table D.3), indexed by (flags >> 4) & 0x1FF: the context
// in bits 0 to 3, the prediction (the XOR bit) in bit 7.
inline constexpr uint8_t kSignPredicted = 0x80;
inline constexpr std::array<uint8_t, 512> kSignTable = [] {
  std::array<uint8_t, 512> t{};
  const auto contribution = [](int i, int sigBit, int negBit) {
    return (i >> sigBit & 1) ? ((i >> negBit & 1) ? -1 : 1) : 0;
  };
  const auto limit = [](int x) { return x > 1 ? 1 : x < -1 ? -1 : x; };
  for (int i = 0; i < 512; ++i) {
    const int v = limit(contribution(i, 0, 5) + contribution(i, 1, 6));
    const int h = limit(contribution(i, 2, 7) + contribution(i, 3, 8));
    // Table D.3 for H >= 0 (negating both H and V flips the XOR bit).
    const bool flip = h < 0 || (h == 0 && v < 0);
    const int hh = flip ? -h : h, vv = flip ? -v : v;
    const int label = hh == 1 ? (vv == 1 ? 13 : vv == 0 ? 12 : 11) : (vv == 1 ? 10 : 9);
    t[i] = static_cast<uint8_t>((2 + label) | (flip ? kSignPredicted : 0));
  }
  return t;
}();

inline constexpr uint32_t signIndex(uint32_t flags16) { return (flags16 >> 4) & 0x1FF; }

// Magnitude refinement (T.800 Table D.4): 18 after a first refinement, else
// 17 with a significant neighbour, else 16.
inline constexpr uint32_t refinementContext(uint32_t flags16) {
  return (flags16 & flag::kRefined) ? 18 : (flags16 & 0xFF) ? 17 : 16;
}

// Candidates of a pass in either half of a context word: significance
// propagation takes insignificant samples with a significant neighbour,
// refinement significant samples not visited on this plane.
inline constexpr bool hasSignificanceCandidate(uint32_t w) { return ((w >> 13) & ~(w >> 15)) & flag::kBoth; }
inline constexpr bool hasRefinementCandidate(uint32_t w) { return ((w >> 15) & ~(w >> 14)) & flag::kBoth; }
// Cleanup takes samples neither significant nor visited.
inline constexpr bool hasCleanupCandidate(uint32_t w) { return ~((w >> 15) | (w >> 14)) & flag::kBoth; }

// Visits the samples of every context word in a stripe of kRows rows that
// holds a candidate: `words` is the first word of the stripe's first word
// row, `col` its first sample, one column 4 bytes on from the last.
template <int kRows, class Sample, class Candidate, class Visit>
inline void forCandidateWords(uint32_t* words, Sample* col, int width, ptrdiff_t strideWords, Candidate candidate,
                              Visit visit) {
  for (uint32_t* const end = words + width; words < end; ++words, col += 4) {
    if (candidate(*words)) {
      visit.template operator()<0>(words, col);
      if constexpr (kRows > 1) visit.template operator()<1>(words, col);
    }
    if constexpr (kRows > 2) {
      if (candidate(words[strideWords])) {
        visit.template operator()<2>(words + strideWords, col);
        if constexpr (kRows > 3) visit.template operator()<3>(words + strideWords, col);
      }
    }
  }
}

// ---- Context rows ----

inline constexpr int kRowAlignBytes = 32;

// Bytes between word rows for a block of width w.
inline constexpr int64_t contextStride(int64_t w) {
  return ((w + 2) * 4 + kRowAlignBytes - 1) / kRowAlignBytes * kRowAlignBytes;
}
inline constexpr int64_t contextWordRows(int64_t h) { return (h + 1) / 2 + 2; }
// Buffer sizes are products of sizes up to INT32_MAX: formed at 64 bits, and
// kTooLarge where even that does not hold them.
inline constexpr int64_t kTooLarge = INT64_MAX;
inline constexpr int64_t sizeProduct(int64_t a, int64_t b) {
  int64_t r = 0;
  return __builtin_mul_overflow(a, b, &r) ? kTooLarge : r;
}
inline constexpr int64_t contextBytes(int64_t w, int64_t h) { return sizeProduct(contextStride(w), contextWordRows(h)); }

// The updates of one sample becoming significant: masks for the three words
// (left, own, right) of the word row above, of its own word row and of the
// word row below, for a sample in the low half (even row) or the high half
// (odd row) of its word, positive or negative.
struct SignificanceMasks {
  uint32_t above[3], same[3], below[3];
};

constexpr SignificanceMasks makeSignificanceMasks(int half, bool negative) {
  using namespace flag;
  const uint32_t n = kNeighbour;
  const uint32_t left = kSigRight | n | (negative ? kNegRight : 0);  // the left neighbour sees us on its right
  const uint32_t right = kSigLeft | n | (negative ? kNegLeft : 0);
  const uint32_t up = kSigBelow | n | (negative ? kNegBelow : 0);  // the sample above sees us below
  const uint32_t down = kSigAbove | n | (negative ? kNegAbove : 0);
  const uint32_t upLeft = kSigBelowRight | n, upRight = kSigBelowLeft | n;
  const uint32_t downLeft = kSigAboveRight | n, downRight = kSigAboveLeft | n;
  SignificanceMasks m{};
  if (half == 0) {
    m.above[0] = upLeft << kHigh;
    m.above[1] = up << kHigh;
    m.above[2] = upRight << kHigh;
    m.same[0] = left | downLeft << kHigh;
    m.same[1] = kSignificant | down << kHigh;
    m.same[2] = right | downRight << kHigh;
  } else {
    m.same[0] = upLeft | left << kHigh;
    m.same[1] = up | kSignificant << kHigh;
    m.same[2] = upRight | right << kHigh;
    m.below[0] = downLeft;
    m.below[1] = down;
    m.below[2] = downRight;
  }
  return m;
}

inline constexpr SignificanceMasks kSignificance[2][2] = {
    {makeSignificanceMasks(0, false), makeSignificanceMasks(0, true)},
    {makeSignificanceMasks(1, false), makeSignificanceMasks(1, true)}};

// Marks the sample in half kHalf of word *w significant with the sign
// `negative` and updates its eight neighbours.  strideWords is the distance of
// word rows in words.  skipAbove: vertically causal mode for the first row of
// a stripe (the row above belongs to the previous stripe).
template <int kHalf>
inline void markSignificant(uint32_t* w, ptrdiff_t strideWords, uint32_t negative, bool skipAbove) {
  const SignificanceMasks& m = kSignificance[kHalf][negative];
  if constexpr (kHalf == 0) {
    if (!skipAbove) {
      uint32_t* a = w - strideWords;
      a[-1] |= m.above[0];
      a[0] |= m.above[1];
      a[1] |= m.above[2];
    }
    w[-1] |= m.same[0];
    w[0] |= m.same[1];
    w[1] |= m.same[2];
  } else {
    w[-1] |= m.same[0];
    w[0] |= m.same[1];
    w[1] |= m.same[2];
    uint32_t* b = w + strideWords;
    b[-1] |= m.below[0];
    b[0] |= m.below[1];
    b[1] |= m.below[2];
  }
}

inline void markSignificant(uint32_t* w, ptrdiff_t strideWords, int half, uint32_t negative, bool skipAbove) {
  if (half == 0)
    markSignificant<0>(w, strideWords, negative, skipAbove);
  else
    markSignificant<1>(w, strideWords, negative, skipAbove);
}

}  // namespace zyr::j2k
