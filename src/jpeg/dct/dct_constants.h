// Constants of the 8x8 DCTs: the fixed-point weights of the row passes, the
// tangent multipliers of the column passes, the row rounders, and the scale
// tables of the single-precision transforms.  Tables that follow from a rule
// are built from it at compile time.
#pragma once

#include <array>
#include <cstdint>

namespace zyr::jpeg::dct {

inline constexpr int kRows = 8;
inline constexpr int kBlockValues = 64;

namespace detail {

inline constexpr double kPi = 3.14159265358979323846264338327950288;
inline constexpr double kSqrt2 = 1.41421356237309504880168872420969808;

// cos(x) for |x| <= pi by its Taylor series, exact to double precision.
constexpr double cosine(double x) {
  double term = 1.0, sum = 1.0;
  for (int n = 1; n < 30; ++n) {
    term *= -x * x / ((2 * n - 1) * (2 * n));
    sum += term;
  }
  return sum;
}
constexpr double cosPi16(int k) { return cosine(k * kPi / 16); }

// A(0) = 1, A(m) = sqrt(2) cos(m pi / 16): the 1-D DCT basis of T.81 A.3.3
// scaled so that the DC term has weight one.
constexpr double basis(int m) { return m == 0 ? 1.0 : kSqrt2 * cosPi16(m); }
constexpr double lambda(int u) { return u == 0 ? 1.0 : kSqrt2; }

constexpr int16_t roundToI16(double x) {
  return static_cast<int16_t>(x >= 0 ? static_cast<int32_t>(x + 0.5) : -static_cast<int32_t>(-x + 0.5));
}

}  // namespace detail

// The weight set of coefficient row v (and of intermediate row v of the
// forward transform): rows v and 8 - v share cos(v pi / 16).
inline constexpr std::array<int, kRows> kWeightSetOfRow = {0, 1, 2, 3, 0, 3, 2, 1};

// T_k(m) = round(16384 A(k) A(m)): Q14 row weights of both 8-bit transforms.
inline constexpr auto kRowWeights = [] {
  std::array<std::array<int16_t, kRows>, 4> t{};
  for (int k = 0; k < 4; ++k)
    for (int m = 0; m < kRows; ++m) t[k][m] = detail::roundToI16(16384 * detail::basis(k) * detail::basis(m));
  return t;
}();
static_assert(kRowWeights[0][0] == 16384 && kRowWeights[1][1] == 31521 && kRowWeights[2][7] == 5906 &&
              kRowWeights[3][6] == 10426 && kRowWeights[3][3] == 22654);

// Column-pass multipliers, Q16, for hi(x, c) = floor(x c / 65536).
inline constexpr int16_t kTan1 = 13036;    // tan(pi/16)
inline constexpr int16_t kTan2 = 27146;    // tan(2 pi/16)
inline constexpr int16_t kTan3m = -21746;  // tan(3 pi/16) - 1
inline constexpr int16_t kCos4 = 23170;    // cos(4 pi/16), Q15 (forward transform)
inline constexpr int16_t kCos4m = -19195;  // cos(4 pi/16) - 1 (inverse transforms)

// Rounders of the inverse row pass, added before the shift by 11.  Row 0's
// 65536 = 32 << 11 becomes the half of the final shift by 6 in every output.
inline constexpr std::array<int32_t, kRows> kInverseRowRounder = {65536, 2901, 2260, 1704, 1024, 455, 512, 373};
inline constexpr int kInverseRowShift = 11;
inline constexpr int kInverseFinalShift = 6;

// Forward row pass: (P + 2^19) >> 20.
inline constexpr int kForwardRowShift = 20;
inline constexpr int32_t kForwardRowRounder = 1 << (kForwardRowShift - 1);

// Reduced outputs: V_k(m, u) = round(16384 A(k) lambda(u) cos((4m + 2) u pi / 16) cos(u pi / 16)),
// half the sum of the full weights of outputs 2m and 2m + 1 (0 for u = 4).
inline constexpr auto kHalfWeights = [] {
  std::array<std::array<std::array<int16_t, kRows>, 2>, 4> v{};
  for (int k = 0; k < 4; ++k)
    for (int m = 0; m < 2; ++m)
      for (int u = 0; u < kRows; ++u)
        v[k][m][u] = u == 4 ? 0
                            : detail::roundToI16(16384 * detail::basis(k) * detail::lambda(u) *
                                                 detail::cosine((4 * m + 2) * u * detail::kPi / 16) *
                                                 detail::cosPi16(u));
  return v;
}();
static_assert(kHalfWeights[0][0][1] == 20995 && kHalfWeights[1][1][7] == -2399 && kHalfWeights[3][1][3] == -20929);

// W_k(u) = round(16384 A(k) lambda(u) (1/4) sum_{n=0..3} cos((2n + 1) u pi / 16)): the mean of
// the weights of outputs 0 to 3 (0 for even u other than 0).
inline constexpr auto kQuarterWeights = [] {
  std::array<std::array<int16_t, kRows>, 4> w{};
  for (int k = 0; k < 4; ++k)
    for (int u = 0; u < kRows; ++u) {
      double sum = 0;
      for (int n = 0; n < 4; ++n) sum += detail::cosPi16((2 * n + 1) * u);
      w[k][u] = (u != 0 && u % 2 == 0) ? 0 : detail::roundToI16(16384 * detail::basis(k) * detail::lambda(u) * sum / 4);
    }
  return w;
}();
static_assert(kQuarterWeights[0][1] == 14846 && kQuarterWeights[1][7] == -4096 && kQuarterWeights[3][5] == 4096);

// Rounders of the reduced row passes, added before the shift by 12.  Rows 1
// to 7 add twice kInverseRowRounder, except row 4 of the half pass and rows
// 2, 4 and 6 of the quarter pass, which add nothing.
inline constexpr std::array<int32_t, kRows> kHalfRowRounder = {66560, 5802, 4520, 3408, 0, 910, 1024, 746};
inline constexpr std::array<int32_t, kRows> kQuarterRowRounder = {67072, 5802, 0, 3408, 0, 910, 0, 746};
static_assert([] {
  for (int r = 1; r < kRows; ++r) {
    const int32_t twice = 2 * kInverseRowRounder[r];
    if (kHalfRowRounder[r] != (r == 4 ? 0 : twice)) return false;
    if (kQuarterRowRounder[r] != (r % 2 == 0 ? 0 : twice)) return false;
  }
  return true;
}());
inline constexpr int kReducedRowShift = 12;
inline constexpr int kHalfFinalShift = 6;
inline constexpr int kQuarterFinalShift = 7;

// ---- Single-precision transforms ----

// Flow-graph constants, each the float nearest to its exact value.
inline constexpr float kF1 = static_cast<float>(detail::kSqrt2 / 2);                        // sqrt2 / 2
inline constexpr float kF2 = static_cast<float>(detail::kSqrt2 - 1);                        // sqrt2 - 1
inline constexpr float kF3 = static_cast<float>(2 * detail::cosPi16(6));                   // sqrt(2 - sqrt2)
inline constexpr float kF4 = static_cast<float>(detail::kSqrt2 * 2 * detail::cosPi16(6));   // sqrt2 sqrt(2 - sqrt2)
inline constexpr float kK5 = static_cast<float>(1 / (2 * detail::cosPi16(2)));              // 1 / (2 cos(pi/8))
inline constexpr float kK6 = static_cast<float>(detail::kSqrt2);                            // sqrt2

static_assert(kF1 == 0.70710677f && kF2 == 0.41421357f && kF3 == 0.76536685f && kF4 == 1.0823922f &&
              kK5 == 0.5411961f && kK6 == 1.4142135f);

// a(0) = 1, a(k) = sqrt2 cos(k pi / 16): the factors of the scaled flow graph.
namespace detail {
constexpr double forwardScale(int k) {
  return (k % 2 == 0 ? 1.0 : cosPi16(2)) / (8 * basis(k));
}
constexpr double inverseScale(int k) {
  return (k % 2 == 0 ? 1.0 : 2 * cosPi16(2)) * basis(k) / 8;
}
}  // namespace detail

// P(v, u) = 8 r(u) r(v): the forward post-scale; W(v, u) = 8 s(u) s(v): the
// inverse pre-scale.  Natural order.
inline constexpr auto kForwardPostScale = [] {
  std::array<float, kBlockValues> p{};
  for (int v = 0; v < kRows; ++v)
    for (int u = 0; u < kRows; ++u)
      p[v * kRows + u] = static_cast<float>(8 * detail::forwardScale(u) * detail::forwardScale(v));
  return p;
}();
inline constexpr auto kInversePreScale = [] {
  std::array<float, kBlockValues> w{};
  for (int v = 0; v < kRows; ++v)
    for (int u = 0; u < kRows; ++u)
      w[v * kRows + u] = static_cast<float>(8 * detail::inverseScale(u) * detail::inverseScale(v));
  return w;
}();
static_assert(kForwardPostScale[0] == 0.125f && kInversePreScale[0] == 0.125f);

inline constexpr float kFloatLevelShift = 2048.0f;
inline constexpr int kMaxSample12 = 4095;

}  // namespace zyr::jpeg::dct
