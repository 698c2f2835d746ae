// The passes of the 8-bit inverse DCT as inline vector operations, shared by
// the full, sparse and reduced inverses, with the plain forms of the same
// arithmetic.
//
// Row pass: for coefficient row v with weights T = T_k(v),
//   E_n = sum over even m of +-T_m x_m, O_n = sum over odd m of +-T_m x_m,
//   column n < 4: (E_n + O_n + R(v)) >> 11, column 7 - n: (E_n - O_n + R(v)) >> 11,
// in 32-bit sums that wrap, limited to 16 bits.  The vector form gathers the
// coefficient pairs (x0, x2), (x4, x6), (x1, x3), (x5, x7) into every 32-bit
// lane and multiply-adds them against per-lane weight pairs, one row per
// 128-bit block.
// Column pass: the tangent butterfly on saturating 16-bit values, all eight
// columns at once.
#pragma once

#include <array>
#include <cstdint>

#include "jpeg/dct/dct_constants.h"
#include "jpeg/dct/fixed_point.h"

namespace zyr::jpeg::dct {

// Pair weights per coefficient row, [kind][row][lane]: kinds E02, E46, O13,
// O57; 32-bit lane n of kind E02 multiplies (x0, x2) towards E_n, and so on.
alignas(32) inline constexpr auto kInverseRowPairWeights = [] {
  std::array<std::array<std::array<int16_t, 8>, kRows>, 4> w{};
  for (int v = 0; v < kRows; ++v) {
    const auto& t = kRowWeights[kWeightSetOfRow[v]];
    const auto n = [&](int m) { return static_cast<int16_t>(-t[m]); };
    w[0][v] = {t[0], t[2], t[0], t[6], t[0], n(6), t[0], n(2)};
    w[1][v] = {t[4], t[6], n(4), n(2), n(4), t[2], t[4], n(6)};
    w[2][v] = {t[1], t[3], t[3], n(7), t[5], n(1), t[7], n(5)};
    w[3][v] = {t[5], t[7], n(1), n(5), t[7], t[3], t[3], n(1)};
  }
  return w;
}();

// The rounders broadcast to the four 32-bit lanes of each row's block.
alignas(32) inline constexpr auto kInverseRowRounders = [] {
  std::array<std::array<int32_t, 4>, kRows> r{};
  for (int v = 0; v < kRows; ++v) r[v] = {kInverseRowRounder[v], kInverseRowRounder[v], kInverseRowRounder[v],
                                          kInverseRowRounder[v]};
  return r;
}();

namespace vec {

// Byte patterns gathering one coefficient pair into every 32-bit lane.
alignas(16) inline constexpr uint8_t kPair02[16] = {0, 1, 4, 5, 0, 1, 4, 5, 0, 1, 4, 5, 0, 1, 4, 5};
alignas(16) inline constexpr uint8_t kPair46[16] = {8, 9, 12, 13, 8, 9, 12, 13, 8, 9, 12, 13, 8, 9, 12, 13};
alignas(16) inline constexpr uint8_t kPair13[16] = {2, 3, 6, 7, 2, 3, 6, 7, 2, 3, 6, 7, 2, 3, 6, 7};
alignas(16) inline constexpr uint8_t kPair57[16] = {10, 11, 14, 15, 10, 11, 14, 15, 10, 11, 14, 15, 10, 11, 14, 15};

// Where the row pass leaves columns 4 to 7: in natural order, or as the
// subtracting half of the butterfly gives them (7, 6, 5, 4).  The column pass
// treats every column alike, so the order holds through to the outputs, and
// the stores of samples can restore it with the shuffle that they then need
// anyway for each pair of rows rather than one shuffle per row.
enum class Columns { kNatural, kHighReversed };

// Row pass on the coefficient rows of one vector, `first` the first of them.
template <Columns kColumns = Columns::kNatural, class D>
HWY_INLINE hn::Vec<D> inverseRows(D d, hn::Vec<D> x, int first) {
  const hn::Repartition<int32_t, D> d32;
  const auto weights = [&](int kind) { return hn::Load(d, kInverseRowPairWeights[kind][first].data()); };
  // Each pair straight into every 32-bit lane: one byte shuffle apiece.
  const hn::Repartition<uint8_t, D> d8;
  const auto pair = [&](const uint8_t(&pattern)[16]) {
    return hn::BitCast(d, hn::TableLookupBytes(hn::BitCast(d8, x), simd::loadedBlock(d8, pattern)));
  };
  const auto even = hn::Add(hn::Add(mulPairs(pair(kPair02), weights(0)), mulPairs(pair(kPair46), weights(1))),
                            hn::Load(d32, kInverseRowRounders[first].data()));
  const auto oddSums = hn::Add(mulPairs(pair(kPair13), weights(2)), mulPairs(pair(kPair57), weights(3)));
  const auto left = hn::ShiftRight<kInverseRowShift>(hn::Add(even, oddSums));
  const auto right = hn::ShiftRight<kInverseRowShift>(hn::Sub(even, oddSums));
  if constexpr (kColumns == Columns::kNatural)
    return packPerBlock(left, hn::Shuffle0123(right));
  else
    return packPerBlock(left, right);
}

// Column pass on the eight intermediate rows r; out receives the column
// outputs for rows 0..7 before the final shift.
HWY_INLINE void inverseColumns(const V16* r, V16* out) {
  const V16 p35 = adds(adds(hiBy<kTan3m>(r[5]), r[5]), r[3]);
  const V16 m35 = subs(r[5], adds(hiBy<kTan3m>(r[3]), r[3]));
  const V16 p17 = adds(hiBy<kTan1>(r[7]), r[1]);
  const V16 m17 = subs(hiBy<kTan1>(r[1]), r[7]);
  const V16 e = subs(m17, m35), f = adds(m17, m35), g = subs(p17, p35), h = adds(p17, p35);
  const V16 p26 = adds(hiBy<kTan2>(r[6]), r[2]), m26 = subs(hiBy<kTan2>(r[2]), r[6]);
  const V16 g1 = subs(g, e), g2 = adds(g, e);
  const V16 k = adds(hiBy<kCos4m>(g1), g1), l = adds(hiBy<kCos4m>(g2), g2);
  const V16 s04 = adds(r[0], r[4]), d04 = subs(r[0], r[4]);
  const V16 o = adds(s04, p26), s = subs(s04, p26), w1 = adds(d04, m26), w2 = subs(d04, m26);
  out[0] = adds(o, h);
  out[1] = adds(w1, l);
  out[2] = adds(w2, k);
  out[3] = adds(s, f);
  out[4] = subs(s, f);
  out[5] = subs(w2, k);
  out[6] = subs(w1, l);
  out[7] = subs(o, h);
}

// z >> kInverseFinalShift as the high half of z * 2^(16 - shift): the same
// floor, on the multiplier's ports instead of the shuffle ports that the
// shifts and byte shuffles share.
HWY_INLINE V16 finalShift(V16 z) {
  static_assert(kInverseFinalShift >= 1 && kInverseFinalShift <= 14);
  return hiBy<int16_t{1 << (16 - kInverseFinalShift)}>(z);
}

// The values z of the full inverse from the dequantised coefficient rows that
// rowsFrom(first) gives, kRowsPerVector of them from row `first` on, their
// columns in the order kColumns.
template <Columns kColumns = Columns::kNatural, class RowsFrom>
HWY_INLINE void inverseBlockOf(RowsFrom rowsFrom, V16* z) {
  V16 rows[kRows];
  const RowsTag d;
  for (int first = 0; first < kRows; first += kRowsPerVector)
    splitRows(inverseRows<kColumns>(d, rowsFrom(first), first), rows, first);
  inverseColumns(rows, z);
  for (int y = 0; y < kRows; ++y) z[y] = finalShift(z[y]);
}

// The values z of the full inverse from eight dequantised coefficient rows.
HWY_INLINE void inverseBlock(const V16* coefficients, V16* z) {
  inverseBlockOf([&](int first) { return joinRows(coefficients, first); }, z);
}

// Coefficient rows first .. first + kRowsPerVector - 1 dequantised (low 16
// bits of c * q), loaded whole: rows next to each other in memory need no
// join.
HWY_INLINE hn::Vec<RowsTag> dequantisedRows(const int16_t* coefficients, const uint16_t* table, int first) {
  const RowsTag d;
  const hn::RebindToUnsigned<RowsTag> du;
  return hn::Mul(hn::LoadU(d, coefficients + kRows * first), hn::BitCast(d, hn::LoadU(du, table + kRows * first)));
}

// The z of the full inverse of a block whose dequantised coefficients are
// zero outside its top-left kCorner x kCorner corner, from the corner's rows
// (their lanes from kCorner on are taken as zero): the row pass on those
// rows only, every other intermediate row the constant R(v) >> 11 that an
// all-zero row gives, then the full column pass.
template <int kCorner>
HWY_INLINE void sparseInverseBlock(V16* corner, V16* z) {
  const auto keep = hn::FirstN(D16(), kCorner);
  for (int v = 0; v < kCorner; ++v) corner[v] = hn::IfThenElseZero(keep, corner[v]);
  V16 rows[kRows];
  const RowsTag d;
  for (int first = 0; first < kCorner; first += kRowsPerVector)
    splitRows(inverseRows(d, joinRows(corner, first), first), rows, first);
  for (int v = kCorner; v < kRows; ++v)
    rows[v] = hn::Set(D16(), static_cast<int16_t>(kInverseRowRounder[v] >> kInverseRowShift));
  inverseColumns(rows, z);
  for (int y = 0; y < kRows; ++y) z[y] = finalShift(z[y]);
}

// The bytes of two rows of samples whose columns 4 to 7 stand reversed, in
// natural order.
alignas(16) inline constexpr uint8_t kRestoreHighColumns[16] = {0, 1, 2, 3, 7, 6, 5, 4, 8, 9, 10, 11, 15, 14, 13, 12};

// Rows y and y + 1 of z + 128 limited to 0..255, stored as 8 bytes each:
// z limited to -128..127 (packsswb) with its sign bit flipped is exactly that.
template <Columns kColumns = Columns::kNatural>
HWY_INLINE void storeLevelShiftedPair(V16 z0, V16 z1, uint8_t* row0, uint8_t* row1) {
  const hn::Full128<uint8_t> d8;
  auto limited = hn::BitCast(d8, simd::packI8InBlocks(z0, z1));
  if constexpr (kColumns == Columns::kHighReversed)
    limited = hn::TableLookupBytes(limited, simd::loadedBlock(d8, kRestoreHighColumns));
  const auto samples = hn::Xor(limited, hn::Set(d8, uint8_t{0x80}));
  simd::storeHalves(samples, row0, row1);
}

// The 8x8 samples of the values z (columns in the order kColumns), row y at
// byte offset y * step.
template <Columns kColumns = Columns::kNatural, class RowsView>
HWY_INLINE void storeLevelShifted(const V16* z, const RowsView& dst) {
  for (int y = 0; y < kRows; y += 2)
    storeLevelShiftedPair<kColumns>(z[y], z[y + 1], dst.row(y), dst.row(y + 1));
}

}  // namespace vec

namespace scalar {

// Row pass of one coefficient row v: eight intermediate values.
inline void inverseRow(const int16_t* x, int v, int16_t* out) {
  const auto& t = kRowWeights[kWeightSetOfRow[v]];
  const int64_t x0 = x[0], x1 = x[1], x2 = x[2], x3 = x[3], x4 = x[4], x5 = x[5], x6 = x[6], x7 = x[7];
  const int64_t e[4] = {t[0] * x0 + t[2] * x2 + t[4] * x4 + t[6] * x6, t[0] * x0 + t[6] * x2 - t[4] * x4 - t[2] * x6,
                        t[0] * x0 - t[6] * x2 - t[4] * x4 + t[2] * x6, t[0] * x0 - t[2] * x2 + t[4] * x4 - t[6] * x6};
  const int64_t o[4] = {t[1] * x1 + t[3] * x3 + t[5] * x5 + t[7] * x7, t[3] * x1 - t[7] * x3 - t[1] * x5 - t[5] * x7,
                        t[5] * x1 - t[1] * x3 + t[7] * x5 + t[3] * x7, t[7] * x1 - t[5] * x3 + t[3] * x5 - t[1] * x7};
  for (int n = 0; n < 4; ++n) {
    out[n] = saturateI16(fx::wrap32(e[n] + o[n] + kInverseRowRounder[v]) >> kInverseRowShift);
    out[7 - n] = saturateI16(fx::wrap32(e[n] - o[n] + kInverseRowRounder[v]) >> kInverseRowShift);
  }
}

// Column pass of one column r0..r7: the eight outputs before the final shift.
inline void inverseColumn(const int16_t* r, int16_t* out) {
  using namespace fx;
  const int16_t p35 = adds(adds(hi(r[5], kTan3m), r[5]), r[3]);
  const int16_t m35 = subs(r[5], adds(hi(r[3], kTan3m), r[3]));
  const int16_t p17 = adds(hi(r[7], kTan1), r[1]);
  const int16_t m17 = subs(hi(r[1], kTan1), r[7]);
  const int16_t e = subs(m17, m35), f = adds(m17, m35), g = subs(p17, p35), h = adds(p17, p35);
  const int16_t p26 = adds(hi(r[6], kTan2), r[2]), m26 = subs(hi(r[2], kTan2), r[6]);
  const int16_t g1 = subs(g, e), g2 = adds(g, e);
  const int16_t k = adds(hi(g1, kCos4m), g1), l = adds(hi(g2, kCos4m), g2);
  const int16_t s04 = adds(r[0], r[4]), d04 = subs(r[0], r[4]);
  const int16_t o = adds(s04, p26), s = subs(s04, p26), w1 = adds(d04, m26), w2 = subs(d04, m26);
  const int16_t v[kRows] = {adds(o, h), adds(w1, l), adds(w2, k), adds(s, f), subs(s, f), subs(w2, k), subs(w1, l), subs(o, h)};
  for (int y = 0; y < kRows; ++y) out[y] = v[y];
}

// The values z of the full inverse of a block of dequantised coefficients.
inline void inverseBlock(const int16_t* d, int16_t* z) {
  int16_t mid[kBlockValues];
  for (int v = 0; v < kRows; ++v) inverseRow(d + kRows * v, v, mid + kRows * v);
  for (int n = 0; n < kRows; ++n) {
    int16_t column[kRows], out[kRows];
    for (int v = 0; v < kRows; ++v) column[v] = mid[kRows * v + n];
    inverseColumn(column, out);
    for (int y = 0; y < kRows; ++y) z[kRows * y + n] = static_cast<int16_t>(out[y] >> kInverseFinalShift);
  }
}

}  // namespace scalar

}  // namespace zyr::jpeg::dct
