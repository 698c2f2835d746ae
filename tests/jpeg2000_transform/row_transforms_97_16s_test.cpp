// 16-bit 9/7 row transforms: Q16 head and tail, Q15 middle.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "aligned_lines.h"
#include "jpeg2000/transform/row_transforms_97_16s.h"
#include "lifting_reference.h"
#include "line_harness.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

bool in(int k, int first, int last) { return k >= first && k <= last; }

// The number form of each value as the contract lists it, by band index in
// the row's own numbering (phase 0: low[k] at x[2k]; phase 1: at x[2k+1]).
Form forwardForm(Kind kind, int position, int n, int phase) {
  const bool lowPos = ((position + phase) & 1) == 0;
  const int k = lowPos ? (position - phase) / 2 : (position - 1 + phase) / 2;
  if (phase == 0) {
    switch (kind) {
      case Kind::kD1: case Kind::kS1: return in(k, 2, n - 1) ? Form::kQ15 : Form::kQ16;
      case Kind::kD2: return in(k, 1, n - 2) ? Form::kQ15 : Form::kQ16;
      case Kind::kLow: return in(k, 1, n - 2) ? Form::kQ15 : k == 0 ? Form::kQ16 : Form::kQ16Unfused;
      case Kind::kHigh: return in(k, 0, n - 3) ? Form::kQ15 : Form::kQ16;
      default: return Form::kQ16;
    }
  }
  switch (kind) {
    case Kind::kD1: return in(k, 2, n - 1) ? Form::kQ15 : Form::kQ16;
    case Kind::kS1: case Kind::kD2: return in(k, 1, n - 2) ? Form::kQ15 : Form::kQ16;
    case Kind::kLow: return in(k, 0, n - 3) ? Form::kQ15 : Form::kQ16Unfused;
    case Kind::kHigh: return in(k, 0, n - 3) ? Form::kQ15 : Form::kQ16;
    default: return Form::kQ16;
  }
}

// The inverse middle's d1 values in vector blocks: chunks of at most 1410
// band samples, starting 1408 apart at high[phase]; in a chunk of c samples
// the d1 for hc[1 + j], j < c - 2, is vector from the first hc[1 + j] at a
// multiple of 16 bytes, in blocks of 16 while 16 remain.
std::set<int> wrappingD1(const int16_t* high, int n, int phase) {
  std::set<int> wraps;
  int start = 0, remaining = n;
  while (true) {
    const int c = remaining > 1410 ? 1410 : remaining;
    const int m = c - 2;
    const int16_t* hc = high + phase + start;
    int j = 0;
    while (j < m && reinterpret_cast<uintptr_t>(hc + 1 + j) % 16 != 0) ++j;
    if (reinterpret_cast<uintptr_t>(hc + 1) % 2 != 0) j = m;
    for (; j + 16 <= m; j += 16)
      for (int i = 0; i < 16; ++i) wraps.insert(phase + start + 1 + j + i);  // band index of the high sample
    if (remaining <= 1410) break;
    start += 1408;
    remaining -= 1408;
  }
  return wraps;
}

Form inverseForm(Kind kind, int position, int n, int phase, const std::set<int>& wraps) {
  const bool lowPos = ((position + phase) & 1) == 0;
  const int k = lowPos ? (position - phase) / 2 : (position - 1 + phase) / 2;
  const int p = phase;
  switch (kind) {
    case Kind::kS1: return in(k, 2, n - 1) ? Form::kQ15 : Form::kQ16;
    case Kind::kD1:
      if (!in(k, 1 + p, n - 2 + p)) return Form::kQ16;
      return wraps.count(k) ? Form::kQ15Wrapping : Form::kQ15;
    // Outputs: phase 0 x[1] .. x[2n-4], phase 1 x[2] .. x[2n-3] are Q15.
    case Kind::kEven: case Kind::kOdd: return in(position, 1 + p, 2 * n - 4 + p) ? Form::kQ15 : Form::kQ16;
    default: return Form::kQ16;
  }
}

template <class T>
std::vector<T> lineOf(LineRegion<T>& r, int before, int count, int after) {
  std::vector<T> v;
  for (int i = -before; i < count + after; ++i) v.push_back(r.get(0, i));
  return v;
}

// Random rows of every width at every alignment: the library against the
// positional reference with the forms above; full-range samples make the
// forms and the wrapping d1 differences matter.
TEST(Row97Int16, AgreesWithThePositionalReference) {
  Rng rng(70);
  for (int round = 0; round < 3; ++round)
    for (int n = 2; n <= 70; ++n)
      for (int phase : {0, 1}) {
        const int64_t span = round == 0 ? 200 : 32768;
        const Border b = forwardBorder(true, phase);
        LineRegion<int16_t> x(1, b.before, 2 * n, b.after, randomOffset(rng));
        x.randomise(rng, -span, span - 1);
        LineRegion<int16_t> lo(1, 0, n, 0, randomOffset(rng)), hi(1, 0, n, 0, randomOffset(rng));
        ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_16s_C1R(x.line(0), x.step(), lo.line(0), lo.step(), hi.line(0), hi.step(), {n, 1}, phase), 0);
        const Reference97<int16_t> fwd{phase, [&](Kind k, int i) { return forwardForm(k, i, n, phase); }};
        std::vector<int16_t> low, high;
        fwd.forward(lineOf(x, b.before, 2 * n, b.after), -b.before, n, low, high);
        for (int k = 0; k < n; ++k) {
          ASSERT_EQ(lo.get(0, k), low[k]) << "n " << n << " phase " << phase << " low " << k;
          ASSERT_EQ(hi.get(0, k), high[k]) << "n " << n << " phase " << phase << " high " << k;
        }
        expectOnlyLinesWritten(lo, 1);
        expectOnlyLinesWritten(hi, 1);

        const BandBorders bb = inverseBorders(true, phase);
        LineRegion<int16_t> L(1, bb.low.before, n, bb.low.after, randomOffset(rng)), H(1, bb.high.before, n, bb.high.after, randomOffset(rng));
        L.randomise(rng, -span, span - 1);
        H.randomise(rng, -span, span - 1);
        LineRegion<int16_t> out(1, 0, 2 * n, 0, randomOffset(rng));
        ASSERT_EQ(zyriWTInvRow_D97_JPEG2K_16s_C1R(L.line(0), L.step(), H.line(0), H.step(), {n, 1}, out.line(0), out.step(), phase), 0);
        const std::set<int> wraps = wrappingD1(H.line(0), n, phase);
        const Reference97<int16_t> inv{phase, [&](Kind k, int i) { return inverseForm(k, i, n, phase, wraps); }};
        const auto want = inv.inverse(lineOf(L, bb.low.before, n, bb.low.after), -bb.low.before,
                                      lineOf(H, bb.high.before, n, bb.high.after), -bb.high.before, n);
        for (int i = 0; i < 2 * n; ++i) ASSERT_EQ(out.get(0, i), want[i]) << "n " << n << " phase " << phase << " x " << i;
        expectOnlyLinesWritten(out, 1);
      }
}

// Worked examples.
TEST(Row97Int16, WorkedExamples) {
  // n = 1, forward: a row of 32767 gives low 32767 and high 1 (the Q16 high
  // weights sum to 2), whatever the phase.
  for (int phase : {0, 1}) {
    std::vector<int16_t> x(10, 32767);
    int16_t low = 0, high = 0;
    ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_16s_C1R(x.data() + 4, 64, &low, 2, &high, 2, {1, 1}, phase), 0);
    EXPECT_EQ(low, 32767);
    EXPECT_EQ(high, 1);
  }
  // n = 1, forward, phase 0: samples of full magnitude whose signs follow the
  // low taps' signs.  The weighted sum, 2964180817, passes 2^31: formed in
  // 64 bits it saturates to 32767, where 32-bit wrapping gave -20307.
  {
    const std::vector<int16_t> x = {32767, -32768, -32768, 32767, 32767, 32767, -32768, -32768, 32767, 0};
    int16_t low = 0, high = 0;
    ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_16s_C1R(x.data() + 4, 64, &low, 2, &high, 2, {1, 1}, 0), 0);
    EXPECT_EQ(low, 32767);
  }
  // n = 2: no middle, every output Q16, the same at every alignment.
  {
    Rng rng(71);
    std::vector<int16_t> row(12);
    for (auto& v : row) v = static_cast<int16_t>(rng.uniform(-30000, 30000));
    std::vector<int16_t> first;
    for (size_t off = 0; off < 16; ++off) {
      AlignedBlock block(256);
      int16_t* x = block.at<int16_t>(32 + off);
      for (int i = 0; i < 12; ++i) setAt<int16_t>(x, i - 4, row[i]);
      int16_t* lo = block.at<int16_t>(96 + off);
      int16_t* hi = block.at<int16_t>(160 + (15 - off));
      ASSERT_EQ(zyriWTFwdRow_D97_JPEG2K_16s_C1R(x, 256, lo, 256, hi, 256, {2, 1}, 0), 0);
      std::vector<int16_t> got{getAt(lo, 0), getAt(lo, 1), getAt(hi, 0), getAt(hi, 1)};
      if (first.empty()) first = got;
      EXPECT_EQ(got, first) << "offset " << off;
    }
  }
}

// The inverse d1 step: high 32767 and s1 pairs saturating at -32768 give a
// difference of 55567, clamped to 32767 in scalar code and wrapped to -9969 in
// the vector blocks.  A row of lows -32768 and highs 32767 has that at every
// middle d1; which values wrap is fixed by the address of the high band, in
// bytes, whatever the build's vectors.
TEST(Row97Int16, InverseVectorBlocksArePinnedByAddress) {
  for (int n : {40, 1411, 1500})
    for (int phase : {0, 1})
      for (size_t off : {0, 2, 6, 14, 1}) {
        AlignedBlock block(16 * 1024);
        int16_t* low = block.at<int16_t>(64);
        int16_t* high = block.at<int16_t>(4096 + off);
        for (int i = -2; i <= n + 1; ++i) setAt<int16_t>(low, i, -32768), setAt<int16_t>(high, i, 32767);
        int16_t* x = block.at<int16_t>(8192);
        ASSERT_EQ(zyriWTInvRow_D97_JPEG2K_16s_C1R(low, 4096, high, 4096, {n, 1}, x, 8192, phase), 0);
        const std::set<int> wraps = wrappingD1(high, n, phase);
        if (off % 2 == 0) EXPECT_GE(wraps.size(), 16u);
        const Reference97<int16_t> inv{phase, [&](Kind k, int i) { return inverseForm(k, i, n, phase, wraps); }};
        const Reference97<int16_t> saturating{phase, [&](Kind k, int i) { return inverseForm(k, i, n, phase, {}); }};
        std::vector<int16_t> lv(n + 4, -32768), hv(n + 4, 32767);
        const auto want = inv.inverse(lv, -2, hv, -2, n);
        if (!wraps.empty()) EXPECT_NE(want, saturating.inverse(lv, -2, hv, -2, n));
        for (int i = 0; i < 2 * n; ++i) ASSERT_EQ(getAt(x, i), want[i]) << "n " << n << " phase " << phase << " +" << off << " x " << i;
      }
}

// With intermediate values in range, the forms still differ in rounding but
// not with the address: the same row at any address gives the same output.
TEST(Row97Int16, InRangeRowsDoNotDependOnAddresses) {
  Rng rng(72);
  const int n = 45;
  for (int phase : {0, 1}) {
    std::vector<int16_t> lows(n + 4), highs(n + 4);
    for (auto& v : lows) v = static_cast<int16_t>(rng.uniform(-3000, 3000));
    for (auto& v : highs) v = static_cast<int16_t>(rng.uniform(-3000, 3000));
    std::vector<int16_t> first;
    for (size_t off = 0; off < 16; ++off) {
      AlignedBlock block(1024);
      int16_t* low = block.at<int16_t>(16 + off);
      int16_t* high = block.at<int16_t>(256 + off);
      for (int i = -2; i <= n + 1; ++i) setAt<int16_t>(low, i, lows[i + 2]), setAt<int16_t>(high, i, highs[i + 2]);
      int16_t* x = block.at<int16_t>(512 + (off * 3) % 16);
      ASSERT_EQ(zyriWTInvRow_D97_JPEG2K_16s_C1R(low, 1024, high, 1024, {n, 1}, x, 1024, phase), 0);
      std::vector<int16_t> got(2 * n);
      for (int i = 0; i < 2 * n; ++i) got[i] = getAt(x, i);
      if (first.empty()) first = got;
      EXPECT_EQ(got, first) << "offset " << off;
    }
  }
}


TEST(Row97Int16, Checks) {
  int16_t row[16] = {}, out[4] = {7, 7, 7, 7};
  EXPECT_EQ(zyriWTFwdRow_D97_JPEG2K_16s_C1R(row + 4, 32, out, 2, nullptr, 0, {1, 1}, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTFwdRow_D97_JPEG2K_16s_C1R(row + 4, 0, out, 2, out + 2, 2, {0, 1}, 0), zyrStatusBadStep);
  EXPECT_EQ(zyriWTInvRow_D97_JPEG2K_16s_C1R(row + 4, 32, row + 4, 32, {1, 0}, out, 8, 0), zyrStatusBadSize);
  for (int16_t v : out) EXPECT_EQ(v, 7);
}

}  // namespace
}  // namespace zyr::test
