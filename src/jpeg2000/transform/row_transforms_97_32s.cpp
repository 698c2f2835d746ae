// 32-bit 9/7 row transforms of caller-extended rows: the Q16 form throughout
// (64-bit products, every result wrapped to 32 bits), scalar.  The lows are
// fused into one rounding except the last (phase 0) or the last two (phase 1),
// rounded twice.  A band of one sample takes the direct taps, each term
// rounded alone and the terms and pair sums added in 32 bits.
#include "frame/implementations.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/number_forms.h"
#include "jpeg2000/transform/row_97_integer.h"
#include "jpeg2000/transform/row_taps.h"

namespace zyr {
namespace j2k {
namespace {

using Q16 = Q16Form<int32_t>;

struct Forms32 {
  std::ptrdiff_t firstUnfusedLow;
  int32_t alpha(std::ptrdiff_t, int32_t x, int32_t a, int32_t b) const { return Q16::alpha(x, a, b); }
  int32_t beta(std::ptrdiff_t, int32_t x, int32_t a, int32_t b) const { return Q16::beta(x, a, b); }
  int32_t gamma(std::ptrdiff_t, int32_t x, int32_t a, int32_t b) const { return Q16::gamma(x, a, b); }
  int32_t low(std::ptrdiff_t k, int32_t s1, int32_t a, int32_t b) const {
    return k < firstUnfusedLow ? Q16::lowFused(s1, a, b) : Q16::lowUnfused(s1, a, b);
  }
  int32_t high(std::ptrdiff_t, int32_t d2) const { return Q16::high(d2); }
  int32_t s1(std::ptrdiff_t, int32_t l, int32_t a, int32_t b) const { return Q16::s1(l, a, b); }
  int32_t d1(std::ptrdiff_t, int32_t h, int32_t a, int32_t b) const { return Q16::d1(h, a, b); }
  int32_t even(std::ptrdiff_t, int32_t s1, int32_t a, int32_t b) const { return Q16::even(s1, a, b); }
  int32_t odd(std::ptrdiff_t, int32_t d1, int32_t a, int32_t b) const { return Q16::odd(d1, a, b); }
};

// Sum of r16(w (a + b)) over the pairs plus r16(w centre), every pair sum
// and every addition wrapping in 32 bits.
int32_t tapsQ16(const DirectTaps& taps, const ForwardTapInputs<int32_t>& in) {
  int32_t sum = 0;
  for (int i = taps.pairs - 1; i >= 0; --i)
    sum = addWrapI32(sum, wrap32(r16(int64_t{taps.pairQ16[i]} * addWrapI32(in.pairA[i], in.pairB[i]))));
  return addWrapI32(sum, wrap32(r16(int64_t{taps.centreQ16} * in.centre)));
}

void forwardRow(const int32_t* x, int32_t* low, int32_t* high, std::ptrdiff_t n, int phase) {
  if (n == 1) {
    put(low, 0, tapsQ16(kForwardLowTaps, forwardTapInputs(x, phase, kForwardLowTaps.pairs)));
    put(high, 0, tapsQ16(kForwardHighTaps, forwardTapInputs(x, 1 - phase, kForwardHighTaps.pairs)));
    return;
  }
  forwardRow97(x, low, high, n, phase, Forms32{n - 1 - phase});
}

void inverseRow(const int32_t* low, const int32_t* high, int32_t* x, std::ptrdiff_t n, int phase) {
  if (n == 1) {
    // Phase-0 numbering from low - phase: phase 0 writes even 0 and odd 0,
    // phase 1 odd 0 (x[0]) and even 1 (x[1]).
    const int32_t* L = low - phase;
    put(x, phase, tapsQ16(kInverseEvenTaps, evenTapInputs(L, high, phase)));
    put(x, 1 - phase, tapsQ16(kInverseOddTaps, oddTapInputs(L, high, 0)));
    return;
  }
  inverseRow97(low, high, x, n, phase, Forms32{0});
}

}  // namespace
}  // namespace j2k

zyrStatusCode zyriWTFwdRow_D97_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep,
                                              int32_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase) {
  if (const auto failure = j2k::rowChecks(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize))
    return failure;
  j2k::eachForwardRow(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase, j2k::forwardRow);
  return zyrStatusOk;
}

zyrStatusCode zyriWTInvRow_D97_JPEG2K_32s_C1R(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int32_t* pDst, int dstStep,
                                              int phase) {
  if (const auto failure = j2k::rowChecks(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, pDst, dstStep, bandSize))
    return failure;
  j2k::eachInverseRow(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase, j2k::inverseRow);
  return zyrStatusOk;
}

}  // namespace zyr
