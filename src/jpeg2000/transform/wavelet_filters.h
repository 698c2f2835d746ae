// The two wavelet filters of ITU-T T.800 Annex F as every wavelet function of
// this library uses them: positions, phase and band counts, the lifting
// constants, whole-sample symmetric extension, the border that the row and
// column functions read, and the direct taps for bands of one sample.
//
// Terms used throughout the transform folder:
// - A line (one row, or one column) is a run of samples x[0..n-1].  Positions
//   have a parity in the coordinates of the whole image: even positions carry
//   the low-pass samples, odd positions the high-pass samples.
// - phase 0: x[0] sits at an even (low) position, low[k] = x[2k], high[k] =
//   x[2k+1]; phase 1: x[0] sits at an odd (high) position, high[k] = x[2k],
//   low[k] = x[2k+1].  Functions taking a phase as an int treat every non-zero
//   value as 1.
// - Deinterleaved storage puts the low band first.  Two-dimensional bands are
//   named by the horizontal filter first: HL is high-pass along rows and
//   low-pass along columns.
// The number forms in which the 9/7 filter is computed are in number_forms.h.
#pragma once

#include <cstdint>

namespace zyr::j2k {

// ---------------------------------------------------------------------------
// Phase and band counts.

constexpr int phaseOf(int phase) { return phase != 0 ? 1 : 0; }

// A line of n samples at phase p holds (n + 1 - p) >> 1 low samples (ceil(n/2)
// at phase 0, floor(n/2) at phase 1) and the rest high samples.
constexpr int lowCount(int n, int phase) { return (n + 1 - phaseOf(phase)) >> 1; }
constexpr int highCount(int n, int phase) { return n - lowCount(n, phase); }

// True when line position i of a line at phase p is a low (even) position.
constexpr bool isLowPosition(int i, int phase) { return ((i + phaseOf(phase)) & 1) == 0; }

// ---------------------------------------------------------------------------
// Whole-sample symmetric extension (T.800 F.3.7): x[-i] = x[i] and
// x[n-1+i] = x[n-1-i]; the end sample is the mirror and is not repeated.  A
// margin longer than n - 1 reflects again at the far end (the periodic
// symmetric extension, period 2(n - 1)).  A line of one sample extends to
// itself.
constexpr int symmetricIndex(int i, int n) {
  if (n <= 1) return 0;
  const int period = 2 * (n - 1);
  int m = i % period;
  if (m < 0) m += period;
  return m < n ? m : period - m;
}

// For two deinterleaved bands of a line of at least two samples: the sample
// of the other band that a neighbour index k of band samples 0..count-1 names
// after the symmetric extension.  An index one past either end mirrors onto
// the end sample itself (x[-1] is x[1], x[n] is x[n-2]: both are the same band
// as their mirror and one step further in).
constexpr int clampNeighbour(int k, int count) { return k < 0 ? 0 : (k >= count ? count - 1 : k); }

// ---------------------------------------------------------------------------
// The 5/3 reversible filter (T.800 F.3.8.2 and F.4.8.2): integer lifting with
// floor shifts, no scaling.
//   forward  d = x_odd  - floor((x_a + x_b) / 2)
//            s = x_even + floor((d_a + d_b + 2) / 4)
//   inverse  x_even = s - floor((d_a + d_b + 2) / 4)
//            x_odd  = d + floor((x_a + x_b) / 2)
inline constexpr int kB53PredictShift = 1;
inline constexpr int kB53UpdateShift = 2;
inline constexpr int kB53UpdateRounding = 2;

// ---------------------------------------------------------------------------
// The 9/7 irreversible filter (T.800 Annex F, Table F.4), exact constants.
//   forward  d1 = x_odd + alpha (x_a + x_b);  s1 = x_even + beta (d1_a + d1_b);
//            d2 = d1 + gamma (s1_a + s1_b);    s2 = s1 + delta (d2_a + d2_b);
//            high = K d2;  low = s2 / K
//   inverse  the same steps backwards, each subtracted.
// With phase-0 numbering low[k] depends on x[2k-4..2k+4] and high[k] on
// x[2k-2..2k+4].
inline constexpr double kAlpha = -1.586134342059924;
inline constexpr double kBeta = -0.052980118572961;
inline constexpr double kGamma = 0.882911075530934;
inline constexpr double kDelta = 0.443506852043971;
inline constexpr double kK = 1.230174104914001;

// ---------------------------------------------------------------------------
// The border that the row and column functions read (they never extend: the
// caller places the extension or the neighbouring region beside the data).
// For bands of n samples, the first and one-past-last index read of each
// operand; the forward functions read x[], the inverse ones low[] and high[].
struct IndexRange {
  int first;  // first index read (may be negative)
  int end;    // one past the last index read
};

enum class Filter { kB53, kD97 };

// Forward: x[-2..2n] (5/3, phase 0), x[-1..2n+1] (5/3, phase 1),
// x[-4..2n+2] (9/7, phase 0), x[-3..2n+3] (9/7, phase 1).
constexpr IndexRange forwardReach(Filter f, int n, int phase) {
  const int p = phaseOf(phase);
  return f == Filter::kB53 ? IndexRange{-2 + p, 2 * n + 1 + p} : IndexRange{-4 + p, 2 * n + 3 + p};
}
// Inverse, low band: low[0..n] (5/3, phase 0), low[-1..n-1] (5/3, phase 1),
// low[-1..n+1] (9/7, phase 0), low[-2..n] (9/7, phase 1).
constexpr IndexRange inverseLowReach(Filter f, int n, int phase) {
  const int p = phaseOf(phase);
  return f == Filter::kB53 ? IndexRange{-p, n + 1 - p} : IndexRange{-1 - p, n + 2 - p};
}
// Inverse, high band: high[-1..n] (5/3, both phases), high[-2..n+1] (9/7).
constexpr IndexRange inverseHighReach(Filter f, int n, int /*phase*/) {
  return f == Filter::kB53 ? IndexRange{-1, n + 1} : IndexRange{-2, n + 2};
}

// ---------------------------------------------------------------------------
// Direct taps of the 9/7 filter for bands of one sample (n = 1): the analysis
// and synthesis filters equivalent to the lifting steps (T.800 Table F.4).
// A tap set is a centre weight and the weights of the pairs x[c-i] + x[c+i]
// (or, for the synthesis sets, of the band pairs named below).  The float
// weights are the single-precision values nearest to the T.800 coefficients;
// the Q16 weights are the integers used with 16 fractional bits.
struct DirectTaps {
  float centre;
  float pair[4];
  int32_t centreQ16;
  int32_t pairQ16[4];
  int pairs;  // pairs in use
};

// Forward, low output centred on the low position c: x[c] and x[c-i] + x[c+i],
// i = 1..4.
inline constexpr DirectTaps kForwardLowTaps = {
    static_cast<float>(0.6029490182363579),
    {static_cast<float>(0.2668641184428723), static_cast<float>(-0.07822326652898785),
     static_cast<float>(-0.01686411844287495), static_cast<float>(0.02674875741080976)},
    39515,
    {17489, -5126, -1105, 1753},
    4};

// Forward, high output centred on the high position c: x[c] and x[c-i] + x[c+i],
// i = 1..3.  The Q16 pair 1 is -38749, not the nearest -38750.
inline constexpr DirectTaps kForwardHighTaps = {
    static_cast<float>(1.115087052456994),
    {static_cast<float>(-0.5912717631142470), static_cast<float>(-0.05754352622849957),
     static_cast<float>(0.09127176311424948), 0.0f},
    73078,
    {-38749, -3771, 5982, 0},
    3};

// Inverse, even output x[2k] (phase-0 numbering): low[k]; pair 0 is
// low[k-1] + low[k+1]; pair 1 is high[k-1] + high[k]; pair 2 is
// high[k-2] + high[k+1].
inline constexpr DirectTaps kInverseEvenTaps = {
    static_cast<float>(1.115087052456994),
    {static_cast<float>(-0.05754352622849957), static_cast<float>(-0.2668641184428723),
     static_cast<float>(0.01686411844287495), 0.0f},
    73078,
    {-3771, -17489, 1105, 0},
    3};

// Inverse, odd output x[2k+1] (phase-0 numbering): high[k]; pair 0 is
// low[k] + low[k+1]; pair 1 is low[k-1] + low[k+2]; pair 2 is
// high[k-1] + high[k+1]; pair 3 is high[k-2] + high[k+2].  The Q16 pair 1 is
// -5981, not the nearest -5982.
inline constexpr DirectTaps kInverseOddTaps = {
    static_cast<float>(0.6029490182363579),
    {static_cast<float>(0.5912717631142470), static_cast<float>(-0.09127176311424948),
     static_cast<float>(-0.07822326652898785), static_cast<float>(0.02674875741080976)},
    39515,
    {38750, -5981, -5126, 1753},
    4};

}  // namespace zyr::j2k
