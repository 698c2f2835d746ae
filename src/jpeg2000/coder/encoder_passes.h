// The encoder's coding passes (T.800 D.3): they visit the block stripe by
// stripe with the context words beside the samples, decide every symbol and
// append it with its context to the symbol lists, and add up each pass's
// distortion reduction.  Nothing is arithmetic-coded here: storing replays
// the lists through the MQ coder and the raw packer.
#pragma once

#include <cstddef>
#include <cstdint>

#include "jpeg2000/coder/coding_model.h"

namespace zyr::j2k {

// Distortion tables (units of 2^(2p) / 8192 on plane p), indexed by the six
// magnitude bits below the plane (significance) or the seven from the plane
// down (refinement).
struct DistortionTables {
  int32_t significance[64], refinement[128];
};
inline constexpr DistortionTables kDistortion = [] {
  DistortionTables t{};
  for (int i = 0; i < 64; ++i) t.significance[i] = 6144 + 384 * i;
  for (int i = 0; i < 128; ++i) t.refinement[i] = 128 * (i < 64 ? 64 - i : i - 64) - 2048;
  return t;
}();
// On the lowest coded plane a dropped sample keeps no midpoint: the whole
// error counts (flag 32).
inline constexpr DistortionTables kDistortionLowestPlane = [] {
  DistortionTables t{};
  for (int i = 0; i < 64; ++i) t.significance[i] = 2 * (64 + i) * (64 + i);
  for (int i = 0; i < 128; ++i) t.refinement[i] = 2 * (i - 64) * (i - 64);
  return t;
}();

struct PassRecord {
  int32_t symbols;
  int32_t distortion;  // wraps as 32-bit signed
};

// One block's passes over its samples and context rows: full stripes of
// four rows, then the last one with its 1 to 3 rows, each column's two
// context words beside its samples.
class EncoderPasses {
 public:
  EncoderPasses(const int32_t* src, int srcStep, int width, int height, uint32_t* contextRows, ptrdiff_t strideWords,
                const uint8_t* zeroCoding, bool causal, uint8_t* decisions, uint8_t* contexts)
      : src_(reinterpret_cast<const uint8_t*>(src)),
        srcStep_(srcStep),
        width_(width),
        height_(height),
        rows_(contextRows),
        sw_(strideWords),
        zc_(zeroCoding),
        causal_(causal),
        decisions_(decisions),
        contexts_(contexts) {}

  int32_t symbolCount() const { return count_; }

  // Each pass appends its symbols from symbolCount() on and returns the
  // number appended with the distortion it adds up with `tables`.
  template <bool kRaw>
  PassRecord significance(int p, const DistortionTables& tables) {
    return run(p, tables.significance, [&]<int kRows>(int y0, Cursor& c) { significanceStripe<kRows, kRaw>(y0, c); });
  }
  template <bool kRaw>
  PassRecord refinement(int p, const DistortionTables& tables) {
    return run(p, tables.refinement, [&]<int kRows>(int y0, Cursor& c) { refinementStripe<kRows, kRaw>(y0, c); });
  }
  PassRecord cleanup(int p, const DistortionTables& tables, bool segmentationSymbol) {
    PassRecord r = run(p, tables.significance, [&]<int kRows>(int y0, Cursor& c) { cleanupStripe<kRows>(y0, c); });
    if (segmentationSymbol) {
      for (uint32_t d : {1u, 0u, 1u, 0u}) {
        decisions_[count_] = static_cast<uint8_t>(d);
        contexts_[count_++] = kUniformContext;
      }
      r.symbols += 4;
    }
    return r;
  }

 private:
  // What a pass carries through its loops, as locals.
  struct Cursor {
    uint8_t* decisions;
    uint8_t* contexts;
    int32_t count;
    uint32_t dist;
    int p, distRight, distLeft;
    const int32_t* table;
    void mq(uint32_t d, uint32_t cx) {
      decisions[count] = static_cast<uint8_t>(d);
      contexts[count] = static_cast<uint8_t>(cx);
      ++count;
    }
    void raw(uint32_t d) { decisions[count++] = static_cast<uint8_t>(d); }
    uint32_t bit(int32_t s) const { return (static_cast<uint32_t>(s) >> p) & 1; }
    // The magnitude bits below plane p (significance, mask 63) or from it
    // down (refinement, mask 127), zero bits below plane 0.
    void addDistortion(int32_t s, uint32_t mask) {
      dist += static_cast<uint32_t>(table[(static_cast<uint32_t>(s >> distRight) << distLeft) & mask]);
    }
  };

  template <class F>
  PassRecord run(int p, const int32_t* table, F stripe) {
    Cursor c{decisions_, contexts_, count_, 0, p, p > 6 ? p - 6 : 0, p < 6 ? 6 - p : 0, table};
    int y0 = 0;
    for (; y0 + 4 <= height_; y0 += 4) stripe.template operator()<4>(y0, c);
    switch (height_ - y0) {
      case 1:
        stripe.template operator()<1>(y0, c);
        break;
      case 2:
        stripe.template operator()<2>(y0, c);
        break;
      case 3:
        stripe.template operator()<3>(y0, c);
        break;
      default:
        break;
    }
    const PassRecord r{c.count - count_, static_cast<int32_t>(c.dist)};
    count_ = c.count;
    return r;
  }

  uint32_t* stripeWords(int y0) const { return rows_ + (y0 / 2 + 1) * sw_ + 1; }
  const uint8_t* stripeSamples(int y0) const { return src_ + static_cast<ptrdiff_t>(y0) * srcStep_; }

  int32_t sampleAt(const uint8_t* col, int row) const {
    return *reinterpret_cast<const int32_t*>(col + row * static_cast<ptrdiff_t>(srcStep_));
  }

  // Codes the sign of sample kRow, which has become significant, and
  // updates the flags around it.
  template <int kRow, bool kRaw>
  void codeSign(int32_t s, uint32_t f, uint32_t* word, Cursor& c) {
    const uint32_t negative = static_cast<uint32_t>(s) >> 31;
    if constexpr (kRaw) {
      c.raw(negative);
    } else {
      const uint8_t e = kSignTable[signIndex(f)];
      c.mq(negative ^ (e >> 7), e & 0xF);
    }
    markSignificant<kRow & 1>(word, sw_, negative, kRow == 0 && causal_);
    c.addDistortion(s, 63);
  }

  template <int kRow, bool kRaw>
  void significanceSample(uint32_t* word, const uint8_t* col, Cursor& c) {
    constexpr int kShift = (kRow & 1) * flag::kHigh;
    const uint32_t f = *word >> kShift;
    if ((f & (flag::kSignificant | flag::kNeighbour)) != flag::kNeighbour) return;
    const int32_t s = sampleAt(col, kRow);
    const uint32_t bit = c.bit(s);
    if constexpr (kRaw)
      c.raw(bit);
    else
      c.mq(bit, zc_[f & 0xFF]);
    if (bit) codeSign<kRow, kRaw>(s, f, word, c);
    *word |= flag::kVisited << kShift;
  }

  template <int kRows, bool kRaw>
  void significanceStripe(int y0, Cursor& c) {
    forCandidateWords<kRows>(
        stripeWords(y0), stripeSamples(y0), width_, sw_, hasSignificanceCandidate,
        [&]<int kRow>(uint32_t* word, const uint8_t* col) { significanceSample<kRow, kRaw>(word, col, c); });
  }

  template <int kRow, bool kRaw>
  void refinementSample(uint32_t* word, const uint8_t* col, Cursor& c) {
    constexpr int kShift = (kRow & 1) * flag::kHigh;
    const uint32_t f = *word >> kShift;
    if ((f & (flag::kSignificant | flag::kVisited)) != flag::kSignificant) return;
    const int32_t s = sampleAt(col, kRow);
    if constexpr (kRaw) {
      c.raw(c.bit(s));
    } else {
      c.mq(c.bit(s), refinementContext(f & 0xFFFF));
      *word |= flag::kRefined << kShift;
    }
    c.addDistortion(s, 127);
  }

  template <int kRows, bool kRaw>
  void refinementStripe(int y0, Cursor& c) {
    forCandidateWords<kRows>(
        stripeWords(y0), stripeSamples(y0), width_, sw_, hasRefinementCandidate,
        [&]<int kRow>(uint32_t* word, const uint8_t* col) { refinementSample<kRow, kRaw>(word, col, c); });
  }

  template <int kRow>
  void cleanupSample(uint32_t* word, const uint8_t* col, Cursor& c) {
    constexpr int kShift = (kRow & 1) * flag::kHigh;
    const uint32_t f = *word >> kShift;
    if (f & (flag::kSignificant | flag::kVisited)) return;
    const int32_t s = sampleAt(col, kRow);
    const uint32_t bit = c.bit(s);
    c.mq(bit, zc_[f & 0xFF]);
    if (bit) codeSign<kRow, false>(s, f, word, c);
  }

  // Rows from `first` on, one by one.
  template <int kRows>
  void cleanupRows(int first, uint32_t* a, const uint8_t* col, Cursor& c) {
    uint32_t* b = a + sw_;
    switch (first) {
      case 0:
        cleanupSample<0>(a, col, c);
        [[fallthrough]];
      case 1:
        if constexpr (kRows > 1) cleanupSample<1>(a, col, c);
        [[fallthrough]];
      case 2:
        if constexpr (kRows > 2) cleanupSample<2>(b, col, c);
        [[fallthrough]];
      case 3:
        if constexpr (kRows > 3) cleanupSample<3>(b, col, c);
        [[fallthrough]];
      default:
        break;
    }
  }

  template <int kRows>
  void cleanupStripe(int y0, Cursor& c) {
    constexpr uint32_t kClearVisited = ~(flag::kVisited | flag::kVisited << flag::kHigh);
    uint32_t* a = stripeWords(y0);
    const uint8_t* col = stripeSamples(y0);
    for (uint32_t* const end = a + width_; a < end; ++a, col += 4) {
      uint32_t* b = a + sw_;
      if constexpr (kRows == 4) {
        if ((*a | *b) == 0) {
          // Run-length mode: the first sample with bit p, if any.
          const uint32_t bits = c.bit(sampleAt(col, 0)) | c.bit(sampleAt(col, 1)) << 1 | c.bit(sampleAt(col, 2)) << 2 |
                                c.bit(sampleAt(col, 3)) << 3;
          if (!bits) {
            c.mq(0, kRunLengthContext);
            continue;
          }
          const int r = __builtin_ctz(bits);
          c.mq(1, kRunLengthContext);
          c.mq(static_cast<uint32_t>(r) >> 1, kUniformContext);
          c.mq(static_cast<uint32_t>(r) & 1, kUniformContext);
          switch (r) {
            case 0:
              codeSign<0, false>(sampleAt(col, 0), 0, a, c);
              break;
            case 1:
              codeSign<1, false>(sampleAt(col, 1), 0, a, c);
              break;
            case 2:
              codeSign<2, false>(sampleAt(col, 2), 0, b, c);
              break;
            default:
              codeSign<3, false>(sampleAt(col, 3), 0, b, c);
              break;
          }
          cleanupRows<4>(r + 1, a, col, c);
          *a &= kClearVisited;
          *b &= kClearVisited;
          continue;
        }
      }
      // Columns whose samples are all significant or visited code nothing.
      uint32_t open = hasCleanupCandidate(*a);
      if constexpr (kRows > 2) open |= hasCleanupCandidate(*b);
      if (open) cleanupRows<kRows>(0, a, col, c);
      *a &= kClearVisited;
      if constexpr (kRows > 2) *b &= kClearVisited;
    }
  }

  const uint8_t* const src_;
  const int srcStep_, width_, height_;
  uint32_t* const rows_;
  const ptrdiff_t sw_;
  const uint8_t* const zc_;
  const bool causal_;
  uint8_t* const decisions_;
  uint8_t* const contexts_;
  int32_t count_ = 0;
};

}  // namespace zyr::j2k
