// The decoding passes (T.800 D.3) and the schedule that runs them over one
// codeword segment.  A pass walks the stripes with the context words of a
// column beside its samples, skips a word when neither of its samples is a
// candidate, and keeps the MQ registers in a local copy, so that the inner
// loop works on registers.  A pass never stops early: corrupt data shows only
// through the end-of-pass checks.
#include <cstddef>

#include "jpeg2000/coder/decoder_state.h"

namespace zyr::j2k {

namespace {

// The per-plane values of plane p: the magnitude a newly significant sample
// gets (bit p and the midpoint below it), the midpoint bit, and the mask that
// keeps the sign and the bits above p.
struct Plane {
  uint32_t sigValue, half, keepMask;
  int p;
  explicit Plane(int plane)
      : sigValue((3u << plane) >> 1), half((1u << plane) >> 1), keepMask(~0u << (plane + 1)), p(plane) {}
};

class Passes {
 public:
  explicit Passes(DecodeCBProgrState_JPEG2K& s)
      : dst_(reinterpret_cast<uint8_t*>(s.pDst)), dstStep_(s.dstStep), width_(s.width), height_(s.height),
        rows_(s.ctxRows), strideWords_(s.stride / 4), zc_(s.zeroCoding), causal_((s.flags & kCausal) != 0) {}

  void significance(MqDecoder& mq, const Plane& pl) { significanceWith(pl, [&mq](int cx) { return mq.decode(cx); }, [&mq](uint8_t e) { return mq.decode(e & 0xF) ^ (e >> 7); }); }
  void significanceRaw(RawReader& raw, const Plane& pl) { significanceWith(pl, [&raw](int) { return raw.read(); }, [&raw](uint8_t) { return raw.read(); }); }
  void refinement(MqDecoder& mq, const Plane& pl) { refinementWith<true>(pl, [&mq](int cx) { return mq.decode(cx); }); }
  void refinementRaw(RawReader& raw, const Plane& pl) { refinementWith<false>(pl, [&raw](int) { return raw.read(); }); }
  void cleanup(MqDecoder& mq, const Plane& pl);

 private:
  int32_t* sample(int y, int x) const {
    return reinterpret_cast<int32_t*>(dst_ + static_cast<ptrdiff_t>(y) * dstStep_) + x;
  }
  uint32_t* stripeWords(int y0) const { return rows_ + (y0 / 2 + 1) * strideWords_ + 1; }

  void becomeSignificant(uint32_t* word, int half, uint32_t sign, int y, int x, int r, const Plane& pl) {
    *sample(y, x) = static_cast<int32_t>(sign << 31 | pl.sigValue);
    markSignificant(word, strideWords_, half, sign, causal_ && r == 0);
  }

  template <class Decide, class Sign>
  void significanceWith(const Plane& pl, Decide decide, Sign sign);
  template <bool kMarkRefined, class Decide>
  void refinementWith(const Plane& pl, Decide decide);

  uint8_t* dst_;
  int dstStep_, width_, height_;
  uint32_t* rows_;
  ptrdiff_t strideWords_;
  const uint8_t* zc_;
  bool causal_;
};

template <class Decide, class Sign>
void Passes::significanceWith(const Plane& pl, Decide decide, Sign sign) {
  for (int y0 = 0; y0 < height_; y0 += 4) {
    const int rows = height_ - y0 < 4 ? height_ - y0 : 4;
    uint32_t* w0 = stripeWords(y0);
    for (int x = 0; x < width_; ++x) {
      for (int pair = 0; pair < rows; pair += 2) {
        uint32_t* word = w0 + x + (pair >> 1) * strideWords_;
        if (!(((*word >> 13) & ~(*word >> 15)) & flag::kBoth)) continue;
        for (int r = pair; r < pair + 2 && r < rows; ++r) {
          const int half = r & 1;
          const uint32_t f = (*word >> (half * flag::kHigh)) & 0xFFFF;
          if ((f & (flag::kSignificant | flag::kNeighbour)) != flag::kNeighbour) continue;
          if (decide(zc_[f & 0xFF])) becomeSignificant(word, half, sign(kSignTable[signIndex(f)]), y0 + r, x, r, pl);
          *word |= flag::kVisited << (half * flag::kHigh);
        }
      }
    }
  }
}

template <bool kMarkRefined, class Decide>
void Passes::refinementWith(const Plane& pl, Decide decide) {
  for (int y0 = 0; y0 < height_; y0 += 4) {
    const int rows = height_ - y0 < 4 ? height_ - y0 : 4;
    uint32_t* w0 = stripeWords(y0);
    for (int x = 0; x < width_; ++x) {
      for (int pair = 0; pair < rows; pair += 2) {
        uint32_t* word = w0 + x + (pair >> 1) * strideWords_;
        if (!(((*word >> 15) & ~(*word >> 14)) & flag::kBoth)) continue;
        for (int r = pair; r < pair + 2 && r < rows; ++r) {
          const int half = r & 1;
          const uint32_t f = (*word >> (half * flag::kHigh)) & 0xFFFF;
          if ((f & (flag::kSignificant | flag::kVisited)) != flag::kSignificant) continue;
          const uint32_t d = decide(static_cast<int>(refinementContext(f)));
          int32_t* s = sample(y0 + r, x);
          *s = static_cast<int32_t>((static_cast<uint32_t>(*s) & pl.keepMask) | d << pl.p | pl.half);
          if constexpr (kMarkRefined) *word |= flag::kRefined << (half * flag::kHigh);
        }
      }
    }
  }
}

void Passes::cleanup(MqDecoder& mq, const Plane& pl) {
  constexpr uint32_t kClearVisited = ~(flag::kVisited | flag::kVisited << flag::kHigh);
  constexpr uint32_t kCodedOrVisited = flag::kSignificant | flag::kVisited;
  for (int y0 = 0; y0 < height_; y0 += 4) {
    const int rows = height_ - y0 < 4 ? height_ - y0 : 4;
    uint32_t* w0 = stripeWords(y0);
    for (int x = 0; x < width_; ++x) {
      uint32_t* a = w0 + x;
      uint32_t* b = a + strideWords_;
      int r = 0;
      if (rows == 4 && *a == 0 && *b == 0) {
        if (!mq.decode(kRunLengthContext)) continue;
        r = static_cast<int>(mq.decode(kUniformContext) << 1);
        r |= static_cast<int>(mq.decode(kUniformContext));
        uint32_t* word = r < 2 ? a : b;
        const uint8_t e = kSignTable[0];
        becomeSignificant(word, r & 1, mq.decode(e & 0xF) ^ (e >> 7), y0 + r, x, r, pl);
        ++r;
      }
      for (; r < rows; ++r) {
        uint32_t* word = r < 2 ? a : b;
        const int half = r & 1;
        const uint32_t f = (*word >> (half * flag::kHigh)) & 0xFFFF;
        if (f & kCodedOrVisited) continue;
        if (!mq.decode(zc_[f & 0xFF])) continue;
        const uint8_t e = kSignTable[signIndex(f)];
        becomeSignificant(word, half, mq.decode(e & 0xF) ^ (e >> 7), y0 + r, x, r, pl);
      }
      *a &= kClearVisited;
      if (rows > 2) *b &= kClearVisited;
    }
  }
}

// One pass with its end-of-pass checks, in their order: segmentation symbol,
// MQ termination, context reset, raw termination.
class Schedule {
 public:
  explicit Schedule(DecodeCBProgrState_JPEG2K& s) : s_(s), passes_(s) {}

  int cleanup(bool check) {
    MqDecoder mq = s_.mq;
    passes_.cleanup(mq, Plane(s_.bitPlane));
    int corrupt = 0;
    if (s_.flags & kSegSymbol) {
      uint32_t symbol = mq.decode(kUniformContext) << 3;
      symbol |= mq.decode(kUniformContext) << 2;
      symbol |= mq.decode(kUniformContext) << 1;
      symbol |= mq.decode(kUniformContext);
      corrupt |= symbol != 0xA;
    }
    return corrupt | endMq(mq, check);
  }
  int significance(bool check) {
    MqDecoder mq = s_.mq;
    passes_.significance(mq, Plane(s_.bitPlane));
    return endMq(mq, check);
  }
  int refinement(bool check) {
    MqDecoder mq = s_.mq;
    passes_.refinement(mq, Plane(s_.bitPlane));
    return endMq(mq, check);
  }
  int significanceRaw(bool check) {
    RawReader raw = s_.raw;
    passes_.significanceRaw(raw, Plane(s_.bitPlane));
    s_.raw = raw;
    return check ? raw.checkTermination() : 0;
  }
  int refinementRaw() {
    RawReader raw = s_.raw;
    passes_.refinementRaw(raw, Plane(s_.bitPlane));
    s_.raw = raw;
    return raw.checkTermination();
  }

 private:
  int endMq(MqDecoder& mq, bool check) {
    const int corrupt = check ? mq.checkTermination() : 0;
    if (s_.flags & kReset) mq.contexts = kInitialContexts;
    s_.mq = mq;
    return corrupt;
  }

  DecodeCBProgrState_JPEG2K& s_;
  Passes passes_;
};

}  // namespace

int decodeSegment(DecodeCBProgrState_JPEG2K& s, const uint8_t* src, int32_t srcLen) {
  if (s.passCounter < 1 || s.bitPlane < 0) return 0;
  Schedule run(s);
  const bool checkMq = (s.flags & kCheckTermination) != 0;
  int corrupt = 0;
  const auto counted = [&s](int result) {
    --s.passCounter;
    return result;
  };

  if (s.flags & kTermAll) {
    switch (s.passState) {
      case kNextRefinement:
        s.mq.start(src, srcLen);
        corrupt = counted(run.refinement(checkMq));
        s.passState = kNextCleanup;
        break;
      case kNextSignificance:
        s.mq.start(src, srcLen);
        corrupt = counted(run.significance(checkMq));
        s.passState = kNextRefinement;
        break;
      case kNextCleanupAfterRaw:
        s.mq.start(src, srcLen);
        corrupt = counted(run.cleanup(checkMq));
        --s.bitPlane;
        s.passState = kNextRawSignificance;
        break;
      case kNextRawRefinement:
        s.raw.start(src, srcLen);
        corrupt = counted(run.refinementRaw());
        s.passState = kNextCleanupAfterRaw;
        break;
      case kNextRawSignificance:
        s.raw.start(src, srcLen);
        corrupt = counted(run.significanceRaw(true));
        s.passState = kNextRawRefinement;
        break;
      default:
        s.mq.start(src, srcLen);
        corrupt = counted(run.cleanup(checkMq));
        --s.bitPlane;
        s.passState = s.bitPlane >= s.bypassPlane ? kNextSignificance : kNextRawSignificance;
        break;
    }
    return corrupt;
  }

  switch (s.passState) {
    case kNextCleanupAfterRaw:
      s.mq.start(src, srcLen);
      corrupt = counted(run.cleanup(checkMq));
      if (s.passCounter > 0) {
        --s.bitPlane;
        s.passState = kNextRawSignificance;
      }
      return corrupt;
    case kNextRawSignificance:
      s.raw.start(src, srcLen);
      corrupt = counted(run.significanceRaw(false));
      if (s.passCounter > 0) {
        corrupt |= counted(run.refinementRaw());
        s.passState = kNextCleanupAfterRaw;
      }
      return corrupt;
    default:
      s.mq.start(src, srcLen);
      for (;;) {
        corrupt |= counted(run.cleanup(checkMq && s.bitPlane == s.bypassPlane));
        if (s.passCounter == 0) break;
        const int decoded = s.bitPlane--;
        if (decoded <= s.bypassPlane) {
          s.passState = kNextRawSignificance;
          break;
        }
        corrupt |= counted(run.significance(false));
        if (s.passCounter == 0) break;
        corrupt |= counted(run.refinement(false));
        if (s.passCounter == 0) break;
      }
      return corrupt;
  }
}

}  // namespace zyr::j2k
