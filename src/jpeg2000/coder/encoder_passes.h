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

// One block's passes over its samples and context rows.
class EncoderPasses {
 public:
  EncoderPasses(const int32_t* src, int srcStep, int width, int height, uint32_t* contextRows,
                ptrdiff_t strideWords, const uint8_t* zeroCoding, bool causal, uint8_t* decisions,
                uint8_t* contexts)
      : src_(reinterpret_cast<const uint8_t*>(src)), srcStep_(srcStep), width_(width), height_(height),
        rows_(contextRows), strideWords_(strideWords), zc_(zeroCoding), causal_(causal), decisions_(decisions),
        contexts_(contexts) {}

  int32_t symbolCount() const { return count_; }

  // Each pass appends its symbols from symbolCount() on and returns the
  // number appended with the distortion it adds up with `tables`.
  template <bool kRaw>
  PassRecord significance(int p, const DistortionTables& tables);
  template <bool kRaw>
  PassRecord refinement(int p, const DistortionTables& tables);
  PassRecord cleanup(int p, const DistortionTables& tables, bool segmentationSymbol);

 private:
  const int32_t* row(int y) const {
    return reinterpret_cast<const int32_t*>(src_ + static_cast<ptrdiff_t>(y) * srcStep_);
  }
  // Word of column 0 in the first word row of the stripe starting at y0.
  uint32_t* stripeWords(int y0) const { return rows_ + (y0 / 2 + 1) * strideWords_ + 1; }

  void mq(uint32_t d, uint32_t cx) {
    decisions_[count_] = static_cast<uint8_t>(d);
    contexts_[count_] = static_cast<uint8_t>(cx);
    ++count_;
  }
  void raw(uint32_t d) { decisions_[count_++] = static_cast<uint8_t>(d); }

  static uint32_t distIndex(int32_t s, int p, uint32_t mask) {
    const int right = p > 6 ? p - 6 : 0, left = p < 6 ? 6 - p : 0;
    return (static_cast<uint32_t>(s >> right) << left) & mask;
  }

  // Codes the sign of a sample that became significant and updates flags.
  template <bool kRaw>
  void codeSign(int32_t s, uint32_t f, uint32_t* word, int half, bool stripeTop) {
    const uint32_t negative = static_cast<uint32_t>(s) >> 31;
    if constexpr (kRaw) {
      raw(negative);
    } else {
      const uint8_t e = kSignTable[signIndex(f)];
      mq(negative ^ (e >> 7), e & 0xF);
    }
    markSignificant(word, strideWords_, half, negative, causal_ && stripeTop);
  }

  const uint8_t* src_;
  int srcStep_, width_, height_;
  uint32_t* rows_;
  ptrdiff_t strideWords_;
  const uint8_t* zc_;
  bool causal_;
  uint8_t* decisions_;
  uint8_t* contexts_;
  int32_t count_ = 0;
};

template <bool kRaw>
PassRecord EncoderPasses::significance(int p, const DistortionTables& tables) {
  const int32_t start = count_;
  uint32_t dist = 0;
  for (int y0 = 0; y0 < height_; y0 += 4) {
    const int rows = height_ - y0 < 4 ? height_ - y0 : 4;
    uint32_t* w0 = stripeWords(y0);
    for (int x = 0; x < width_; ++x) {
      for (int pair = 0; pair < rows; pair += 2) {
        uint32_t* word = w0 + x + (pair >> 1) * strideWords_;
        // Candidates: a significant neighbour, not significant themselves.
        if (!(((*word >> 13) & ~(*word >> 15)) & flag::kBoth)) continue;
        for (int r = pair; r < pair + 2 && r < rows; ++r) {
          const int half = r & 1;
          const uint32_t f = (*word >> (half * flag::kHigh)) & 0xFFFF;
          if ((f & (flag::kSignificant | flag::kNeighbour)) != flag::kNeighbour) continue;
          const int32_t s = row(y0 + r)[x];
          const uint32_t bit = (static_cast<uint32_t>(s) >> p) & 1;
          if constexpr (kRaw)
            raw(bit);
          else
            mq(bit, zc_[f & 0xFF]);
          if (bit) {
            codeSign<kRaw>(s, f, word, half, r == 0);
            dist += static_cast<uint32_t>(tables.significance[distIndex(s, p, 63)]);
          }
          *word |= flag::kVisited << (half * flag::kHigh);
        }
      }
    }
  }
  return {count_ - start, static_cast<int32_t>(dist)};
}

template <bool kRaw>
PassRecord EncoderPasses::refinement(int p, const DistortionTables& tables) {
  const int32_t start = count_;
  uint32_t dist = 0;
  for (int y0 = 0; y0 < height_; y0 += 4) {
    const int rows = height_ - y0 < 4 ? height_ - y0 : 4;
    uint32_t* w0 = stripeWords(y0);
    for (int x = 0; x < width_; ++x) {
      for (int pair = 0; pair < rows; pair += 2) {
        uint32_t* word = w0 + x + (pair >> 1) * strideWords_;
        // Significant before this plane: significant and not visited.
        if (!(((*word >> 15) & ~(*word >> 14)) & flag::kBoth)) continue;
        for (int r = pair; r < pair + 2 && r < rows; ++r) {
          const int half = r & 1;
          const uint32_t f = (*word >> (half * flag::kHigh)) & 0xFFFF;
          if ((f & (flag::kSignificant | flag::kVisited)) != flag::kSignificant) continue;
          const int32_t s = row(y0 + r)[x];
          const uint32_t bit = (static_cast<uint32_t>(s) >> p) & 1;
          if constexpr (kRaw) {
            raw(bit);
          } else {
            mq(bit, refinementContext(f));
            *word |= flag::kRefined << (half * flag::kHigh);
          }
          dist += static_cast<uint32_t>(tables.refinement[distIndex(s, p, 127)]);
        }
      }
    }
  }
  return {count_ - start, static_cast<int32_t>(dist)};
}

inline PassRecord EncoderPasses::cleanup(int p, const DistortionTables& tables, bool segmentationSymbol) {
  const int32_t start = count_;
  uint32_t dist = 0;
  constexpr uint32_t kClearVisited = ~(flag::kVisited | flag::kVisited << flag::kHigh);
  for (int y0 = 0; y0 < height_; y0 += 4) {
    const int rows = height_ - y0 < 4 ? height_ - y0 : 4;
    uint32_t* w0 = stripeWords(y0);
    const int32_t* srcRows[4];
    for (int r = 0; r < rows; ++r) srcRows[r] = row(y0 + r);
    for (int x = 0; x < width_; ++x) {
      uint32_t* a = w0 + x;
      uint32_t* b = a + strideWords_;
      int r = 0;
      if (rows == 4 && *a == 0 && *b == 0) {
        int first = 0;
        while (first < 4 && !((static_cast<uint32_t>(srcRows[first][x]) >> p) & 1)) ++first;
        if (first == 4) {
          mq(0, kRunLengthContext);
          continue;
        }
        mq(1, kRunLengthContext);
        mq(static_cast<uint32_t>(first) >> 1, kUniformContext);
        mq(static_cast<uint32_t>(first) & 1, kUniformContext);
        const int32_t s = srcRows[first][x];
        uint32_t* word = first < 2 ? a : b;
        codeSign<false>(s, 0, word, first & 1, first == 0);
        dist += static_cast<uint32_t>(tables.significance[distIndex(s, p, 63)]);
        r = first + 1;
      }
      for (; r < rows; ++r) {
        uint32_t* word = r < 2 ? a : b;
        const int half = r & 1;
        const uint32_t f = (*word >> (half * flag::kHigh)) & 0xFFFF;
        if (f & (flag::kSignificant | flag::kVisited)) continue;
        const int32_t s = srcRows[r][x];
        const uint32_t bit = (static_cast<uint32_t>(s) >> p) & 1;
        mq(bit, zc_[f & 0xFF]);
        if (bit) {
          codeSign<false>(s, f, word, half, r == 0);
          dist += static_cast<uint32_t>(tables.significance[distIndex(s, p, 63)]);
        }
      }
      *a &= kClearVisited;
      if (rows > 2) *b &= kClearVisited;
    }
  }
  if (segmentationSymbol) {
    mq(1, kUniformContext);
    mq(0, kUniformContext);
    mq(1, kUniformContext);
    mq(0, kUniformContext);
  }
  return {count_ - start, static_cast<int32_t>(dist)};
}

}  // namespace zyr::j2k
