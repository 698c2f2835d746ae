// 16-bit 9/7 row transforms of caller-extended rows: the head and tail of each
// row in the Q16 form for 16-bit samples, the middle in the Q15 form, as
// row_97_16s_split.h assigns them; values cross between the parts as stored
// 16-bit values.  A band of one sample takes the direct taps in Q16, the whole
// sum rounded once and clamped.
#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/number_forms.h"
#include "jpeg2000/transform/row_97_16s_split.h"
#include "jpeg2000/transform/row_97_integer.h"
#include "jpeg2000/transform/row_taps.h"

namespace zyr {
namespace j2k {
namespace {

using Q16 = Q16Form<int16_t>;
using Q15 = Q15Form;
using P = std::ptrdiff_t;

struct ForwardForms16 {
  ForwardSplit16 split;
  int16_t alpha(P j, int16_t x, int16_t a, int16_t b) const {
    return split.lifting(j) ? Q15::alpha(x, a, b) : Q16::alpha(x, a, b);
  }
  int16_t beta(P j, int16_t x, int16_t a, int16_t b) const {
    return split.lifting(j) ? Q15::beta(x, a, b) : Q16::beta(x, a, b);
  }
  int16_t gamma(P j, int16_t x, int16_t a, int16_t b) const {
    return split.gamma(j) ? Q15::gamma(x, a, b) : Q16::gamma(x, a, b);
  }
  int16_t low(P k, int16_t s1, int16_t a, int16_t b) const {
    if (split.low(k)) return Q15::low(s1, a, b);
    return split.unfusedLow(k) ? Q16::lowUnfused(s1, a, b) : Q16::lowFused(s1, a, b);
  }
  int16_t high(P j, int16_t d2) const { return split.high(j) ? Q15::high(d2) : Q16::high(d2); }
};

struct InverseForms16 {
  InverseSplit16 split;
  int16_t s1(P k, int16_t l, int16_t a, int16_t b) const { return split.s1(k) ? Q15::s1(l, a, b) : Q16::s1(l, a, b); }
  int16_t d1(P k, int16_t h, int16_t a, int16_t b) const {
    if (!split.d1(k)) return Q16::d1(h, a, b);
    return split.d1Wraps(k) ? Q15::d1<Q15::subWrapping>(h, a, b) : Q15::d1(h, a, b);
  }
  int16_t even(P k, int16_t s1, int16_t a, int16_t b) const {
    return split.even(k) ? Q15::even(s1, a, b) : Q16::even(s1, a, b);
  }
  int16_t odd(P k, int16_t d1, int16_t a, int16_t b) const {
    return split.odd(k) ? Q15::odd(d1, a, b) : Q16::odd(d1, a, b);
  }
};

// The direct taps of a one-sample band: the weighted sum rounded once and
// clamped, in 64 bits.
int16_t tapsQ16(const DirectTaps& taps, const ForwardTapInputs<int16_t>& in) {
  int64_t sum = int64_t{taps.centreQ16} * in.centre;
  for (int i = 0; i < taps.pairs; ++i) sum += int64_t{taps.pairQ16[i]} * (int64_t{in.pairA[i]} + in.pairB[i]);
  return static_cast<int16_t>(sat16(r16(sum)));
}
// The forward low tap sum as the five products and their sum in wrapping
// 32-bit arithmetic before the shift.
int16_t lowTapsWrapping(const ForwardTapInputs<int16_t>& in) {
  uint32_t sum = static_cast<uint32_t>(kForwardLowTaps.centreQ16 * int32_t{in.centre});
  for (int i = 0; i < kForwardLowTaps.pairs; ++i)
    sum += static_cast<uint32_t>(kForwardLowTaps.pairQ16[i] * (int32_t{in.pairA[i]} + in.pairB[i]));
  sum += 32768u;
  return static_cast<int16_t>(sat16(static_cast<int32_t>(sum) >> 16));
}

void forwardRow(const int16_t* x, int16_t* low, int16_t* high, P n, int phase) {
  if (n == 1) {
    put(low, 0, lowTapsWrapping(forwardTapInputs(x, phase, kForwardLowTaps.pairs)));
    // The high taps in 64 bits, so that large samples do not wrap (a row of
    // 32767 gives 1, the sum of the weights being 2).
    put(high, 0, tapsQ16(kForwardHighTaps, forwardTapInputs(x, 1 - phase, kForwardHighTaps.pairs)));
    return;
  }
  forwardRow97(x, low, high, n, phase, ForwardForms16{{n, phase}});
}

void inverseRow(const int16_t* low, const int16_t* high, int16_t* x, P n, int phase) {
  if (n == 1) {
    const int16_t* L = low - phase;
    put(x, phase, tapsQ16(kInverseEvenTaps, evenTapInputs(L, high, phase)));
    put(x, 1 - phase, tapsQ16(kInverseOddTaps, oddTapInputs(L, high, 0)));
    return;
  }
  inverseRow97(low, high, x, n, phase, InverseForms16{InverseSplit16(n, phase, high)});
}

}  // namespace
}  // namespace j2k

zyrStatusCode zyriWTFwdRow_D97_JPEG2K_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep,
                                              int16_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase) {
  if (const auto failure = check::inOrder(check::pointers(pSrc, pDstLow, pDstHigh), check::step(srcStep),
                                          check::step(dstLowStep), check::step(dstHighStep), check::size(bandSize)))
    return failure;
  const Rows<const int16_t> src(pSrc, srcStep);
  const Rows<int16_t> low(pDstLow, dstLowStep), high(pDstHigh, dstHighStep);
  for (int y = 0; y < bandSize.height; ++y)
    j2k::forwardRow(src.row(y), low.row(y), high.row(y), bandSize.width, j2k::phaseOf(phase));
  return zyrStatusOk;
}

zyrStatusCode zyriWTInvRow_D97_JPEG2K_16s_C1R(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int16_t* pDst, int dstStep,
                                              int phase) {
  if (const auto failure = check::inOrder(check::pointers(pSrcLow, pSrcHigh, pDst), check::step(srcLowStep),
                                          check::step(srcHighStep), check::step(dstStep), check::size(bandSize)))
    return failure;
  const Rows<const int16_t> low(pSrcLow, srcLowStep), high(pSrcHigh, srcHighStep);
  const Rows<int16_t> dst(pDst, dstStep);
  for (int y = 0; y < bandSize.height; ++y)
    j2k::inverseRow(low.row(y), high.row(y), dst.row(y), bandSize.width, j2k::phaseOf(phase));
  return zyrStatusOk;
}

}  // namespace zyr
