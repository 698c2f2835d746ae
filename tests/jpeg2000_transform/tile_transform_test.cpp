// The in-place tile transforms: worked examples, round trips at every size and
// phase, an independent double-precision lifting of T.800 Annex F, the
// clamped conversions, and the argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "tile_support.h"

namespace {

using namespace zyr::test;

constexpr int kMaxSide = 40;

template <class T>
std::vector<uint8_t> scratchFor(SizeQuery query, const TileRect& t) {
  return std::vector<uint8_t>(static_cast<std::size_t>(std::max(querySize(query, t), 1)));
}

template <class T>
std::vector<T> readTile(GuardedTile<T>& tile, int w, int h) {
  std::vector<T> v;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) v.push_back(tile.get(x, y));
  return v;
}

// ---------------------------------------------------------------------------
// Worked examples.

template <class T>
struct Example {
  const char* what;
  InPlace<T> transform;
  SizeQuery query;
  TileRect tile;
  std::vector<T> in, out;  // row-major
};

template <class T>
void runExamples(const std::vector<Example<T>>& examples) {
  for (const auto& e : examples) {
    GuardedTile<T> tile(e.tile.width, e.tile.height, e.tile.width * static_cast<int>(sizeof(T)));
    for (int i = 0; i < static_cast<int>(e.in.size()); ++i) tile.set(i % e.tile.width, i / e.tile.width, e.in[i]);
    auto scratch = scratchFor<T>(e.query, e.tile);
    ASSERT_EQ(e.transform(tile.data(), tile.step(), &e.tile, scratch.data()), zyrStatusOk) << e.what;
    EXPECT_EQ(readTile(tile, e.tile.width, e.tile.height), e.out) << e.what;
  }
}

TEST(TileTransform, WorkedExamples16) {
  runExamples<int16_t>({
      {"1x1 at odd x and y: doubled by each pass", zyriWTFwd_B53_JPEG2K_16s_C1IR, zyriWTGetBufSize_B53_JPEG2K_16s_C1IR,
       {1, 1, 1, 1}, {5}, {20}},
      {"1x1 inverse: halved twice, truncating", zyriWTInv_D97_JPEG2K_16s_C1IR, zyriWTGetBufSize_D97_JPEG2K_16s_C1IR,
       {1, 1, 1, 1}, {-7}, {-1}},
      {"inverse at phase 1 of one sample -3", zyriWTInv_B53_JPEG2K_16s_C1IR, zyriWTGetBufSize_B53_JPEG2K_16s_C1IR,
       {1, 0, 1, 1}, {-3}, {-1}},
      {"two samples: d = 65535 stored as -1, s from the unreduced d", zyriWTFwd_B53_JPEG2K_16s_C1IR,
       zyriWTGetBufSize_B53_JPEG2K_16s_C1IR, {0, 0, 2, 1}, {-32768, 32767}, {0, -1}},
      {"three samples: the update reads the stored -1", zyriWTFwd_B53_JPEG2K_16s_C1IR,
       zyriWTGetBufSize_B53_JPEG2K_16s_C1IR, {0, 0, 3, 1}, {-32768, 32767, -32768}, {-32768, -32768, -1}},
  });
}

TEST(TileTransform, WorkedExamples32) {
  runExamples<int32_t>({
      {"1x1 at odd x and y", zyriWTFwd_D97_JPEG2K_32s_C1IR, zyriWTGetBufSize_D97_JPEG2K_32s_C1IR, {1, 1, 1, 1}, {-7}, {-28}},
      {"1x1 inverse", zyriWTInv_B53_JPEG2K_32s_C1IR, zyriWTGetBufSize_B53_JPEG2K_32s_C1IR, {1, 1, 1, 1}, {-7}, {-1}},
      // Phase 1, five samples: highs at 0, 2, 4 (-10, 0, 10), lows at 1, 3 (18, 43).
      {"five samples at odd x: 2 low then 3 high", zyriWTFwd_B53_JPEG2K_32s_C1IR, zyriWTGetBufSize_B53_JPEG2K_32s_C1IR,
       {1, 0, 5, 1}, {10, 20, 30, 40, 50}, {18, 43, -10, 0, 10}},
      {"and back", zyriWTInv_B53_JPEG2K_32s_C1IR, zyriWTGetBufSize_B53_JPEG2K_32s_C1IR, {1, 0, 5, 1},
       {18, 43, -10, 0, 10}, {10, 20, 30, 40, 50}},
      {"two samples wrap in 32 bits", zyriWTFwd_B53_JPEG2K_32s_C1IR, zyriWTGetBufSize_B53_JPEG2K_32s_C1IR,
       {0, 0, 2, 1}, {INT32_MIN, INT32_MAX}, {INT32_MIN, -1}},
  });
}

// A constant tile of INT32_MAX converts to 2^31 and lifts to about 2^31 in LL:
// 2^31 or more becomes 2147483647.  INT32_MIN is exactly -2^31 and stays.
TEST(TileTransform, ClampedFloatLimits) {
  for (const int32_t c : {INT32_MAX, INT32_MIN}) {
    const TileRect t{0, 0, 8, 8};
    GuardedTile<int32_t> tile(8, 8, 32);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) tile.set(x, y, c);
    auto scratch = scratchFor<int32_t>(zyriWTGetBufSize_D97_JPEG2K_32s_C1IR, t);
    ASSERT_EQ(zyriWTFwd_D97_JPEG2K_32s_C1IR(tile.data(), 32, &t, scratch.data()), zyrStatusOk);
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) EXPECT_EQ(tile.get(x, y), c) << x << "," << y;
  }
}

// ---------------------------------------------------------------------------
// Round trips at every size 1..40 and all four phases.

template <class T>
int64_t roundTripError(const TileFunction<T>& forward, const TileFunction<T>& inverse, int64_t range, uint64_t salt) {
  Rng rng(salt);
  int64_t worst = 0;
  for (int w = 1; w <= kMaxSide; ++w)
    for (int h = 1; h <= kMaxSide; ++h)
      for (int phase = 0; phase < 4; ++phase) {
        const TileRect t{phase & 1, phase >> 1, w, h};
        const int step = w * static_cast<int>(sizeof(T)) + (w & 3);
        GuardedTile<T> tile(w, h, step);
        tile.fillRandom(rng, -range, range);
        const auto original = readTile(tile, w, h);
        GuardedBuffer scratch(static_cast<std::size_t>(querySize(forward.inPlaceSize, t)));
        EXPECT_EQ(forward.exported(tile.data(), step, &t, scratch.data()), zyrStatusOk);
        EXPECT_EQ(inverse.exported(tile.data(), step, &t, scratch.data()), zyrStatusOk);
        const auto back = readTile(tile, w, h);
        for (std::size_t i = 0; i < back.size(); ++i)
          worst = std::max<int64_t>(worst, std::abs(static_cast<int64_t>(back[i]) - original[i]));
      }
  return worst;
}

TEST(TileTransform, B53RoundTripIsExact) {
  // Four times the range still fits (a 1x1 tile at odd x and y is multiplied by 4).
  EXPECT_EQ(roundTripError(tileFunctions16()[0], tileFunctions16()[1], 8000, 1), 0);
  EXPECT_EQ(roundTripError(tileFunctions32()[0], tileFunctions32()[1], 1 << 28, 2), 0);
}

TEST(TileTransform, D97RoundTripIsWithinTheNumberForms) {
  // Clamped float: each of the four passes truncates toward zero (below one
  // unit), and the inverse passes after it carry that with at most the L1 norm
  // of a synthesis filter (2.6): the column pass's truncation 2.6, the forward
  // row pass's 2.6 x 2.6, the inverse row pass's 2.6, the last one 1: below 13.
  EXPECT_LT(roundTripError(tileFunctions32()[2], tileFunctions32()[3], 100000, 3), 13);
  // Q14 wraps instead of saturating: samples within +-1000 keep every
  // intermediate (at most about 11 times the range) inside 16 bits.  Each of
  // the five rounded terms of a forward pass and six of an inverse pass is
  // off by at most one half, carried by filter gains of up to 2.6.
  EXPECT_LE(roundTripError(tileFunctions16()[2], tileFunctions16()[3], 1000, 4), 12);
}

// ---------------------------------------------------------------------------
// An independent reference: T.800 Annex F one-level 2D_SD in double precision,
// written from the standard's equations with absolute coordinates i0..i1 and
// the periodic symmetric extension PSE (F.3.7).

int pse(int i, int i0, int i1) {
  if (i1 - i0 == 1) return i0;
  const int period = 2 * (i1 - i0 - 1);
  const int m = ((i - i0) % period + period) % period;
  return i0 + std::min(m, period - m);
}

// 1D_SD over X(i0..i1-1): returns Y(i0..i1-1) interleaved (not yet split).
std::vector<double> oneDimensional(const std::vector<double>& x, int i0, bool reversible) {
  const int n = static_cast<int>(x.size()), i1 = i0 + n;
  if (n == 1) return {i0 % 2 == 0 ? x[0] : 2 * x[0]};
  constexpr int kMargin = 6;
  std::vector<double> y(n + 2 * kMargin);
  const auto Y = [&](int i) -> double& { return y[i - i0 + kMargin]; };
  for (int i = i0 - kMargin; i < i1 + kMargin; ++i) Y(i) = x[pse(i, i0, i1) - i0];
  const auto odd = [](int i) { return ((i % 2) + 2) % 2 == 1; };
  if (reversible) {  // F-5 and F-6
    for (int i = i0 - 1; i < i1 + 1; ++i)
      if (odd(i)) Y(i) -= std::floor((Y(i - 1) + Y(i + 1)) / 2);
    for (int i = i0; i < i1; ++i)
      if (!odd(i)) Y(i) += std::floor((Y(i - 1) + Y(i + 1) + 2) / 4);
  } else {  // F-7, Table F.4
    const double a = -1.586134342059924, b = -0.052980118572961, g = 0.882911075530934, d = 0.443506852043971,
                 k = 1.230174104914001;
    for (int i = i0 - 3; i < i1 + 3; ++i)
      if (odd(i)) Y(i) += a * (Y(i - 1) + Y(i + 1));
    for (int i = i0 - 2; i < i1 + 2; ++i)
      if (!odd(i)) Y(i) += b * (Y(i - 1) + Y(i + 1));
    for (int i = i0 - 1; i < i1 + 1; ++i)
      if (odd(i)) Y(i) += g * (Y(i - 1) + Y(i + 1));
    for (int i = i0; i < i1; ++i)
      if (!odd(i)) Y(i) += d * (Y(i - 1) + Y(i + 1));
    for (int i = i0; i < i1; ++i) Y(i) = odd(i) ? Y(i) * k : Y(i) / k;
  }
  return {y.begin() + kMargin, y.begin() + kMargin + n};
}

// Deinterleaved, low band (even coordinates) first.
std::vector<double> analyse(const std::vector<double>& x, int i0, bool reversible) {
  const auto y = oneDimensional(x, i0, reversible);
  std::vector<double> out;
  for (int parity = 0; parity < 2; ++parity)
    for (int i = 0; i < static_cast<int>(y.size()); ++i)
      if ((i0 + i) % 2 == parity) out.push_back(y[i]);
  return out;
}

// The tile (row-major w x h) through VER_SD then HOR_SD.
std::vector<double> referenceForward(std::vector<double> s, const TileRect& t, bool reversible) {
  for (int c = 0; c < t.width; ++c) {
    std::vector<double> column;
    for (int r = 0; r < t.height; ++r) column.push_back(s[r * t.width + c]);
    const auto out = analyse(column, t.y, reversible);
    for (int r = 0; r < t.height; ++r) s[r * t.width + c] = out[r];
  }
  for (int r = 0; r < t.height; ++r) {
    const std::vector<double> row(s.begin() + r * t.width, s.begin() + (r + 1) * t.width);
    const auto out = analyse(row, t.x, reversible);
    std::copy(out.begin(), out.end(), s.begin() + r * t.width);
  }
  return s;
}

template <class T>
double worstAgainstReference(const TileFunction<T>& forward, int64_t range, uint64_t salt) {
  Rng rng(salt);
  double worst = 0;
  for (int w = 1; w <= kMaxSide; w += (w < 12 ? 1 : 7))
    for (int h = 1; h <= kMaxSide; h += (h < 12 ? 1 : 5))
      for (int phase = 0; phase < 4; ++phase) {
        const TileRect t{(phase & 1) + 4, (phase >> 1) + 10, w, h};
        GuardedTile<T> tile(w, h, w * static_cast<int>(sizeof(T)));
        tile.fillRandom(rng, -range, range);
        const auto in = readTile(tile, w, h);
        const auto expected = referenceForward(std::vector<double>(in.begin(), in.end()), t, forward.reversible);
        GuardedBuffer scratch(static_cast<std::size_t>(querySize(forward.inPlaceSize, t)));
        EXPECT_EQ(forward.exported(tile.data(), tile.step(), &t, scratch.data()), zyrStatusOk);
        const auto got = readTile(tile, w, h);
        for (std::size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - expected[i]));
      }
  return worst;
}

TEST(TileTransform, B53MatchesTheStandardsLifting) {
  EXPECT_EQ(worstAgainstReference(tileFunctions16()[0], 4000, 11), 0.0);
  EXPECT_EQ(worstAgainstReference(tileFunctions32()[0], 1 << 24, 12), 0.0);
}

TEST(TileTransform, D97FloatMatchesTheStandardsLifting) {
  // The column pass truncates to integers (an error below 1), which the row
  // pass carries with at most the L1 norm of the high-pass analysis filter
  // (2.6); the row pass truncates again (below 1).
  EXPECT_LT(worstAgainstReference(tileFunctions32()[2], 100000, 13), 3.6);
}

// ---------------------------------------------------------------------------
// Argument checks, in order.

TEST(TileTransform, ArgumentChecksInOrder) {
  int16_t samples[4] = {};
  uint8_t buffer[64];
  const TileRect ok{0, 0, 2, 2}, one{0, 0, 1, 1}, empty{0, 0, 0, 3};
  struct Case {
    int16_t* p;
    int step;
    const TileRect* tile;
    uint8_t* buffer;
    zyrStatusCode expected;
  };
  const Case cases[] = {
      {nullptr, 0, nullptr, nullptr, zyrStatusNullPointer},
      {samples, 0, nullptr, nullptr, zyrStatusBadStep},
      {samples, -4, &ok, buffer, zyrStatusBadStep},
      {samples, 4, nullptr, nullptr, zyrStatusNullPointer},
      {samples, 4, &ok, nullptr, zyrStatusNullPointer},
      {samples, 4, &one, nullptr, zyrStatusNullPointer},  // even when the query reports 0 bytes
      {samples, 4, &empty, buffer, zyrStatusBadSize},
      {samples, 4, &ok, buffer, zyrStatusOk},
  };
  for (const auto& f : tileFunctions16())
    for (const Case& c : cases) EXPECT_EQ(f.exported(c.p, c.step, c.tile, c.buffer), c.expected) << f.name;
  int32_t wide[4] = {};
  for (const auto& f : tileFunctions32()) {
    EXPECT_EQ(f.exported(nullptr, 8, &ok, buffer), zyrStatusNullPointer);
    EXPECT_EQ(f.exported(wide, 0, &ok, buffer), zyrStatusBadStep);
    EXPECT_EQ(f.exported(wide, 8, &ok, nullptr), zyrStatusNullPointer);
    EXPECT_EQ(f.exported(wide, 8, &ok, buffer), zyrStatusOk);
  }
}

}  // namespace
