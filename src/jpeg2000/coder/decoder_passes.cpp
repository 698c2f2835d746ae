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
  // For p = 3, sigValue is 12 (8 plus the midpoint 4), half is 4 and keepMask is 0xFFFFFFF0. For p
  // = 0 there is no midpoint: sigValue is 1 and half is 0.
  uint32_t sigValue, half, keepMask;
  int p;
  explicit Plane(int plane)
      : sigValue((3u << plane) >> 1), half((1u << plane) >> 1), keepMask(~0u << (plane + 1)), p(plane) {}
};

// How a pass reads its decisions: through the MQ decoder in a context, or as
// raw bits.  The registers are locals of the pass, so that they stay in
// machine registers through its loops.
struct MqDecisions {
  // References, so a copy of this struct passed by value still advances the caller's registers and
  // contexts.
  MqDecoder& mq;
  Contexts& ctx;
  uint32_t operator()(uint32_t cx) { return mq.decode(ctx, static_cast<int>(cx)); }
  // A sign table entry holds the context in its low four bits and, in bit 7, whether the decoded
  // bit is inverted.
  uint32_t sign(uint32_t e) { return mq.decode(ctx, static_cast<int>(e & 0xF)) ^ (e >> 7); }
};
struct RawDecisions {
  RawReader& raw;
  uint32_t operator()(uint32_t) { return raw.read(); }
  uint32_t sign(uint32_t) { return raw.read(); }
};

// Samples are sign-magnitude words, written only when they become significant or are refined; one
// that stays insignificant keeps what the destination held before.
class Passes {
 public:
  explicit Passes(DecodeCBProgrState_JPEG2K& s)
      : dst_(reinterpret_cast<uint8_t*>(s.pDst)),
        step_(s.dstStep),
        width_(s.width),
        height_(s.height),
        rows_(s.ctxRows),
        sw_(s.stride / 4),
        zc_(s.zeroCoding),
        causal_((s.flags & kCausal) != 0) {}

  template <class D>
  void significance(D dec, const Plane& pl) {
    forStripes([&]<int kRows>(int y0) { significanceStripe<kRows>(y0, dec, pl); });
  }
  // kMarkRefined is false for raw passes: they use no contexts, and once the schedule has turned
  // to raw passes no MQ refinement follows that would read the mark.
  template <bool kMarkRefined, class D>
  void refinement(D dec, const Plane& pl) {
    forStripes([&]<int kRows>(int y0) { refinementStripe<kRows, kMarkRefined>(y0, dec, pl); });
  }
  void cleanup(MqDecisions dec, const Plane& pl) {
    forStripes([&]<int kRows>(int y0) { cleanupStripe<kRows>(y0, dec, pl); });
  }

 private:
  // Full stripes of four rows, then the last one with its 1 to 3 rows.
  template <class F>
  void forStripes(F f) {
    // A height of 10 gives full stripes at 0 and 4 and one of two rows at 8.
    int y0 = 0;
    for (; y0 + 4 <= height_; y0 += 4) f.template operator()<4>(y0);
    switch (height_ - y0) {
      case 1:
        f.template operator()<1>(y0);
        break;
      case 2:
        f.template operator()<2>(y0);
        break;
      case 3:
        f.template operator()<3>(y0);
        break;
      default:
        break;
    }
  }
  // A word covers two rows, and a border word row above and a border word at the left come first.
  // For y0 = 8 the stripe starts in word row 5, at word 1.
  uint32_t* stripeWords(int y0) const { return rows_ + (y0 / 2 + 1) * sw_ + 1; }
  uint8_t* stripeSamples(int y0) const { return dst_ + static_cast<ptrdiff_t>(y0) * step_; }
  static int32_t* at(uint8_t* p) { return reinterpret_cast<int32_t*>(p); }

  // Sample kRow of a stripe column becomes significant.
  template <int kRow>
  void becomeSignificant(uint32_t* word, uint8_t* col, uint32_t sign, const Plane& pl) {
    *at(col + kRow * step_) = static_cast<int32_t>(sign << 31 | pl.sigValue);
    markSignificant<kRow & 1>(word, sw_, sign, kRow == 0 && causal_);
  }

  // Codes an insignificant sample with a significant neighbour. It is marked visited whether the
  // bit was 0 or 1, which keeps refinement off a sample that has just become significant and
  // cleanup off one that stayed zero.
  template <int kRow, class D>
  void significanceSample(uint32_t* word, uint8_t* col, D& dec, const Plane& pl) {
    constexpr int kShift = (kRow & 1) * flag::kHigh;
    // The odd row's flags sit in the upper half. f is a snapshot from before this sample's own
    // update, so the visited mark goes to *word instead.
    const uint32_t f = *word >> kShift;
    if ((f & (flag::kSignificant | flag::kNeighbour)) != flag::kNeighbour) return;
    if (dec(zc_[f & 0xFF])) becomeSignificant<kRow>(word, col, dec.sign(kSignTable[signIndex(f)]), pl);
    *word |= flag::kVisited << kShift;
  }

  template <int kRows, class D>
  void significanceStripe(int y0, D& dec, const Plane& pl) {
    forCandidateWords<kRows>(
        stripeWords(y0), stripeSamples(y0), width_, sw_, hasSignificanceCandidate,
        [&]<int kRow>(uint32_t* word, uint8_t* col) { significanceSample<kRow>(word, col, dec, pl); });
  }

  template <int kRow, bool kMarkRefined, class D>
  void refinementSample(uint32_t* word, uint8_t* col, D& dec, const Plane& pl) {
    constexpr int kShift = (kRow & 1) * flag::kHigh;
    const uint32_t f = *word >> kShift;
    // A visited sample became significant in this plane's significance pass and already has its
    // bit p.
    if ((f & (flag::kSignificant | flag::kVisited)) != flag::kSignificant) return;
    const uint32_t d = dec(refinementContext(f & 0xFFFF));
    // The midpoint from the plane above sits at bit p, and keepMask clears it before the new bit
    // and midpoint go in. At p = 2 a magnitude of 12 is cut to 8, then becomes 14 for d = 1 or 10
    // for d = 0.
    int32_t* s = at(col + kRow * step_);
    *s = static_cast<int32_t>((static_cast<uint32_t>(*s) & pl.keepMask) | d << pl.p | pl.half);
    if constexpr (kMarkRefined) *word |= flag::kRefined << kShift;
  }

  template <int kRows, bool kMarkRefined, class D>
  void refinementStripe(int y0, D& dec, const Plane& pl) {
    forCandidateWords<kRows>(
        stripeWords(y0), stripeSamples(y0), width_, sw_, hasRefinementCandidate,
        [&]<int kRow>(uint32_t* word, uint8_t* col) { refinementSample<kRow, kMarkRefined>(word, col, dec, pl); });
  }

  template <int kRow>
  void cleanupSample(uint32_t* word, uint8_t* col, MqDecisions& dec, const Plane& pl) {
    constexpr int kShift = (kRow & 1) * flag::kHigh;
    const uint32_t f = *word >> kShift;
    if (f & (flag::kSignificant | flag::kVisited)) return;
    if (dec(zc_[f & 0xFF])) becomeSignificant<kRow>(word, col, dec.sign(kSignTable[signIndex(f)]), pl);
  }

  // Rows from `first` on, one by one.
  template <int kRows>
  void cleanupRows(int first, uint32_t* a, uint8_t* col, MqDecisions& dec, const Plane& pl) {
    uint32_t* b = a + sw_;
    // A run that ended in row 3 gives first = 4, which matches no case and codes nothing.
    switch (first) {
      case 0:
        cleanupSample<0>(a, col, dec, pl);
        [[fallthrough]];
      case 1:
        if constexpr (kRows > 1) cleanupSample<1>(a, col, dec, pl);
        [[fallthrough]];
      case 2:
        if constexpr (kRows > 2) cleanupSample<2>(b, col, dec, pl);
        [[fallthrough]];
      case 3:
        if constexpr (kRows > 3) cleanupSample<3>(b, col, dec, pl);
        [[fallthrough]];
      default:
        break;
    }
  }

  template <int kRows>
  void cleanupStripe(int y0, MqDecisions& dec, const Plane& pl) {
    // Cleanup is the last pass of a plane, so it drops the visited marks of both rows; left
    // standing, they would make the next plane's refinement and cleanup skip those samples.
    constexpr uint32_t kClearVisited = ~(flag::kVisited | flag::kVisited << flag::kHigh);
    uint32_t* a = stripeWords(y0);
    uint8_t* col = stripeSamples(y0);
    const ptrdiff_t sw = sw_;
    for (uint32_t* const end = a + width_; a < end; ++a, col += 4) {
      uint32_t* b = a + sw;
      if constexpr (kRows == 4) {
        // Zero words mean that none of the four samples is significant, visited or next to a
        // significant one.
        if ((*a | *b) == 0) {
          // Run-length mode: the column's neighbourhood is empty.
          if (!dec(kRunLengthContext)) continue;
          // Two bits, high one first, give the row of the first significant sample: 1 then 0 is
          // row 2. The rows above it are thereby known to be zero in this plane.
          int r = static_cast<int>(dec(kUniformContext) << 1);
          r |= static_cast<int>(dec(kUniformContext));
          const uint32_t sign = dec.sign(kSignTable[0]);
          switch (r) {
            case 0:
              becomeSignificant<0>(a, col, sign, pl);
              break;
            case 1:
              becomeSignificant<1>(a, col, sign, pl);
              break;
            case 2:
              becomeSignificant<2>(b, col, sign, pl);
              break;
            default:
              becomeSignificant<3>(b, col, sign, pl);
              break;
          }
          cleanupRows<4>(r + 1, a, col, dec, pl);
          *a &= kClearVisited;
          *b &= kClearVisited;
          continue;
        }
      }
      // Columns whose samples are all significant or visited code nothing.
      uint32_t open = hasCleanupCandidate(*a);
      // In a stripe of one or two rows the second word belongs to no sample, so it is neither
      // tested nor cleared.
      if constexpr (kRows > 2) open |= hasCleanupCandidate(*b);
      if (open) cleanupRows<kRows>(0, a, col, dec, pl);
      *a &= kClearVisited;
      if constexpr (kRows > 2) *b &= kClearVisited;
    }
  }

  uint8_t* const dst_;
  const ptrdiff_t step_;
  const int width_, height_;
  uint32_t* const rows_;
  const ptrdiff_t sw_;
  const uint8_t* const zc_;
  const bool causal_;
};

// One pass with its end-of-pass checks, in their order: segmentation symbol,
// MQ termination, context reset, raw termination.
class Schedule {
 public:
  explicit Schedule(DecodeCBProgrState_JPEG2K& s) : s_(s), passes_(s) {}

  // Works on copies of the registers and contexts, which endMq stores back. The plane comes from
  // the state, so decodeSegment may lower it only after this pass.
  int cleanup(bool check) {
    MqDecoder mq = s_.mq;
    Contexts ctx = s_.contexts;
    MqDecisions dec{mq, ctx};
    passes_.cleanup(dec, Plane(s_.bitPlane));
    int corrupt = 0;
    if (s_.flags & kSegSymbol) {
      // The four bits come high one first, 1, 0, 1, 0 for 0xA, and must be read before endMq,
      // which may reset the contexts.
      uint32_t symbol = dec(kUniformContext) << 3;
      symbol |= dec(kUniformContext) << 2;
      symbol |= dec(kUniformContext) << 1;
      symbol |= dec(kUniformContext);
      corrupt |= symbol != 0xA;
    }
    // The plain | runs endMq even after a wrong symbol.
    return corrupt | endMq(mq, ctx, check);
  }
  int significance(bool check) {
    MqDecoder mq = s_.mq;
    Contexts ctx = s_.contexts;
    passes_.significance(MqDecisions{mq, ctx}, Plane(s_.bitPlane));
    return endMq(mq, ctx, check);
  }
  int refinement(bool check) {
    MqDecoder mq = s_.mq;
    Contexts ctx = s_.contexts;
    passes_.refinement<true>(MqDecisions{mq, ctx}, Plane(s_.bitPlane));
    return endMq(mq, ctx, check);
  }
  // Raw passes leave the MQ registers and contexts alone, so only the reader is stored back.
  int significanceRaw(bool check) {
    RawReader raw = s_.raw;
    passes_.significance(RawDecisions{raw}, Plane(s_.bitPlane));
    s_.raw = raw;
    return check ? raw.checkTermination() : 0;
  }
  // Checks regardless of kCheckTermination: in both schedules this pass ends its raw segment.
  int refinementRaw() {
    RawReader raw = s_.raw;
    passes_.refinement<false>(RawDecisions{raw}, Plane(s_.bitPlane));
    s_.raw = raw;
    return raw.checkTermination();
  }

 private:
  int endMq(MqDecoder& mq, Contexts& ctx, bool check) {
    const int corrupt = check ? mq.checkTermination() : 0;
    if (s_.flags & kReset) ctx = kInitialContexts;
    s_.mq = mq;
    s_.contexts = ctx;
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

  // Here every pass has a segment of its own, so one call decodes one pass and passState carries
  // the order to the next call.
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
        // bitPlane is already the next plane. With bypassPlane 5, the cleanup of plane 6 leads to
        // an MQ pass on plane 5, and that of plane 5 to a raw pass on plane 4.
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
        // Refinement goes on in the same raw segment, from the reader that significance stored,
        // hence no new start.
        corrupt |= counted(run.refinementRaw());
        s.passState = kNextCleanupAfterRaw;
      }
      return corrupt;
    default:
      s.mq.start(src, srcLen);
      for (;;) {
        // One MQ segment runs through this loop until the passes are used up or the raw planes
        // begin. The check belongs to the cleanup of bypassPlane, where the loop hands over to raw
        // passes.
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
