// The 8-bit forward DCT with quantisation.
//
// Column pass: a 16-bit butterfly on the tangent multipliers, all eight
// columns at once, one row per vector.  Row pass: each intermediate row's sums
// s_i = y_i + y_(7-i) and differences d_i = y_i - y_(7-i) (saturating) go
// through 16-bit pair multiply-adds into 32-bit sums with the Q14 weights of
// the row's group, then (P + 2^19) >> 20; with 256-bit vectors the 8-bit
// kernel takes that from the sums' upper 16 bits instead (see `wide`).
// Quantisation multiplies by the reciprocal table and rounds P / 2^15 half to
// even.
#include "jpeg/dct/forward_dct.h"

#include <array>

#include "common/rows.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/dct/dct_constants.h"
#include "jpeg/dct/fixed_point.h"
#include "jpeg/level_shift_value.h"

namespace zyr {
namespace {

namespace dct = jpeg::dct;
using dct::kBlockValues;
using dct::kRows;
using dct::kRowWeights;
using dct::kWeightSetOfRow;
using dct::vec::D16;
using dct::vec::V16;
namespace vec = dct::vec;
namespace fx = dct::fx;

using jpeg::kLevelShift;

// Pair weights of the row pass per intermediate row, in the order the
// multiply-adds take them: [kind][row][lane].  With the row's sums and
// differences gathered as A = (s0, s1, d0, d1, s2, s3, d2, d3) and, from the
// row's mirror image, B = (s3, s2, d3, d2, s1, s0, d1, d0), 32-bit lane k of
// the two products summed is P_k (kinds 0 and 1) or P_(k+4) (kinds 2 and 3):
// every pair of A meets the other half of its sum in the same lane of B, so
// the results come out in natural order.  With wrapping sums B's
// differences are A's negated, (s3, s2, -d3, -d2, s1, s0, -d1, -d0), and the
// weights of those lanes change sign (`negatedMirror`).
constexpr auto rowPairWeights(bool negatedMirror) {
  std::array<std::array<std::array<int16_t, 8>, kRows>, 4> w{};
  const auto neg = [](int16_t x) { return static_cast<int16_t>(-x); };
  for (int v = 0; v < kRows; ++v) {
    const auto& t = kRowWeights[kWeightSetOfRow[v]];
    const int16_t a = t[0], c1 = t[1], c2 = t[2], c3 = t[3], c5 = t[5], c6 = t[6], c7 = t[7];
    w[0][v] = {a, a, c1, c3, neg(c6), neg(c2), neg(c1), neg(c5)};
    w[1][v] = {a, a, c7, c5, c6, c2, neg(c7), c3};
    w[2][v] = {a, neg(a), c5, neg(c1), c2, neg(c6), c3, neg(c1)};
    w[3][v] = {a, neg(a), c3, c7, neg(c2), c6, neg(c5), c7};
    if (negatedMirror)
      for (const int kind : {1, 3})
        for (const int lane : {2, 3, 6, 7}) w[kind][v][lane] = neg(w[kind][v][lane]);
  }
  return w;
}
alignas(32) constexpr auto kRowPairWeights = rowPairWeights(false);
alignas(32) constexpr auto kRowPairWeightsNegatedMirror = rowPairWeights(true);

// Reverses the eight 16-bit lanes of a block.
alignas(16) constexpr uint8_t kReverseWords[16] = {14, 15, 12, 13, 10, 11, 8, 9, 6, 7, 4, 5, 2, 3, 0, 1};

// How the transform adds 16-bit values: limited to -32768..32767 as defined,
// or wrapping, for 8-bit samples, whose sums reach neither limit in either
// pass (so both give the same values).  Wrapping sums issue on more execution
// ports than saturating ones.
struct Saturating {
  static constexpr bool kNegatedMirror = false;  // B's differences from the mirror image
  template <class V>
  static HWY_INLINE V adds(V a, V b) { return vec::adds(a, b); }
  template <class V>
  static HWY_INLINE V subs(V a, V b) { return vec::subs(a, b); }
};
struct Wrapping {
  static constexpr bool kNegatedMirror = true;  // B's differences are A's, negated
  template <class V>
  static HWY_INLINE V adds(V a, V b) { return hn::Add(a, b); }
  template <class V>
  static HWY_INLINE V subs(V a, V b) { return hn::Sub(a, b); }
};

// Column pass on eight rows; y receives the intermediate rows Y0..Y7.
template <class Sums>
HWY_INLINE void forwardColumns(const V16* x, V16* y) {
  using vec::hiBy, vec::odd, vec::shl;
  const auto adds = [](V16 a, V16 b) { return Sums::adds(a, b); };
  const auto subs = [](V16 a, V16 b) { return Sums::subs(a, b); };
  const V16 p1 = shl<3>(adds(x[1], x[6])), p2 = shl<3>(adds(x[2], x[5]));
  const V16 m12 = subs(p1, p2), s12 = adds(p1, p2);
  const V16 p0 = adds(x[0], x[7]), p3 = adds(x[3], x[4]);
  const V16 m03 = shl<3>(subs(p0, p3)), s03 = shl<3>(adds(p0, p3));
  y[0] = adds(s03, s12);
  y[4] = subs(s03, s12);
  y[2] = odd(adds(hiBy<dct::kTan2>(m12), m03));
  y[6] = odd(subs(hiBy<dct::kTan2>(m03), m12));
  const V16 q6 = shl<4>(subs(x[1], x[6])), q5 = shl<4>(subs(x[2], x[5]));
  const V16 e = odd(hiBy<dct::kCos4>(adds(q6, q5))), f = hiBy<dct::kCos4>(subs(q6, q5));
  const V16 q4 = shl<3>(subs(x[3], x[4])), q7 = shl<3>(subs(x[0], x[7]));
  const V16 a4 = adds(q4, f), b4 = subs(q4, f), a7 = adds(q7, e), b7 = subs(q7, e);
  y[1] = odd(adds(hiBy<dct::kTan1>(a4), a7));
  y[7] = subs(hiBy<dct::kTan1>(a7), a4);
  y[3] = subs(b7, adds(hiBy<dct::kTan3m>(b4), b4));
  y[5] = adds(adds(hiBy<dct::kTan3m>(b7), b7), b4);
}

// Row pass on the rows of one vector (`first` is the first of them).  B's
// differences are formed from the mirror image, not negated from A's: at the
// 16-bit limits the two saturate differently.
template <class Sums, class D>
HWY_INLINE hn::Vec<D> forwardRows(D d, hn::Vec<D> y, int first,
                                  hn::Vec<hn::Repartition<int32_t, D>> lowerRounder) {
  using vec::mulPairs, vec::packPerBlock;
  const hn::Repartition<int32_t, D> d32;
  const auto& table = Sums::kNegatedMirror ? kRowPairWeightsNegatedMirror : kRowPairWeights;
  const auto weights = [&](int kind) { return hn::Load(d, table[kind][first].data()); };
  const auto rev = vec::shuffleBytes(y, kReverseWords);
  const auto s = hn::BitCast(d32, Sums::adds(y, rev));  // s0 s1 s2 s3 s3 s2 s1 s0
  const auto diff = hn::BitCast(d32, Sums::subs(y, rev));
  const auto a = hn::BitCast(d, hn::InterleaveLower(d32, s, diff));
  const auto mirrored = Sums::kNegatedMirror ? diff : hn::BitCast(d32, Sums::subs(rev, y));
  const auto b = hn::BitCast(d, hn::InterleaveUpper(d32, s, mirrored));
  const auto rounder = simd::loadedConstant<decltype(d32), dct::kForwardRowRounder>(d32);
  const auto lo = hn::Add(hn::Add(mulPairs(a, weights(0)), mulPairs(b, weights(1))), lowerRounder);
  const auto up = hn::Add(hn::Add(mulPairs(a, weights(2)), mulPairs(b, weights(3))), rounder);
  return packPerBlock(hn::ShiftRight<dct::kForwardRowShift>(lo), hn::ShiftRight<dct::kForwardRowShift>(up));
}

// c * t / 2^15 rounded half to even, limited to 16 bits, t unsigned, in
// 16-bit lanes.  With P = c t = 65536 h + l (l unsigned), the result is
// 2h + e, e = (l + 2^14 - 1 + b) >> 15 with b = l >> 15 the lowest bit of
// floor(P / 2^15); pavgw forms that 17-bit sum halved.  Adding h + e first
// and then h, both saturating, limits to 16 bits exactly.
template <class D>
HWY_INLINE hn::Vec<D> quantiseRoundEven(D d, hn::Vec<D> c, hn::Vec<D> t) {
  const hn::RebindToUnsigned<D> du;
  const auto high = hn::Add(hn::MulHigh(c, t), hn::And(c, hn::ShiftRight<15>(t)));
  const auto low = hn::BitCast(du, hn::Mul(c, t));
  const auto b = hn::ShiftRight<15>(low);
  const auto e = hn::ShiftRight<14>(hn::AverageRound(low, hn::Add(b, hn::Set(du, uint16_t{0x3FFE}))));
  return vec::adds(high, vec::adds(high, hn::BitCast(d, e)));
}

// The same for t below 2^15, where c t / 2^15 stays inside 16 bits: pmulhrsw
// gives (c t + 2^14) >> 15, half rounded up.  That differs from the rounding
// to even only on a tie whose floor is even, where the low 16 bits of c t are
// exactly 0x4000 (bit 15, the floor's lowest bit, clear); the all-ones lane of
// that comparison takes the one off.
template <class D>
HWY_INLINE hn::Vec<D> quantiseRoundEvenBelow2To15(D d, hn::Vec<D> c, hn::Vec<D> t) {
  const auto evenTie = hn::Eq(hn::Mul(c, t), simd::loadedConstant<D, 0x4000>(d));
  return hn::Add(hn::MulFixedPoint15(c, t), hn::VecFromMask(d, evenTie));
}

// True when every entry of the 64-entry table is below 2^15: the top bits of
// all entries ORed in 64-bit words.  The general-purpose registers and their
// execution ports are otherwise idle in these kernels, where vector work would
// queue behind the transform's.
inline bool entriesBelow2To15(const uint16_t* table) {
  constexpr int kWords = kBlockValues * sizeof(uint16_t) / sizeof(uint64_t);
  uint64_t any = 0;
  HWY_UNROLL(kWords)
  for (int i = 0; i < kWords; ++i) any |= loadAt<uint64_t>(table, i);
  return (any & 0x8000800080008000u) == 0;
}

// Coefficient rows first, first + 1, ... quantised when `table` is given and
// stored in their places of the Block8x8 at dst.
template <bool kBelow2To15, class D>
HWY_INLINE void quantiseStore(D d, hn::Vec<D> coefficients, int first, int16_t* dst, const uint16_t* table) {
  if (table) {
    const auto t = hn::BitCast(d, hn::LoadU(hn::RebindToUnsigned<D>(), table + kRows * first));
    coefficients = kBelow2To15 ? quantiseRoundEvenBelow2To15(d, coefficients, t) : quantiseRoundEven(d, coefficients, t);
  }
  hn::StoreU(coefficients, d, dst + kRows * first);
}

template <class Sums, class D, bool kBelow2To15>
HWY_INLINE void rowPasses(D d, const V16* y, int16_t* dst, const uint16_t* table) {
  HWY_UNROLL(kRows)
  for (int first = 0; first < kRows; first += vec::kRowsPerVector) {
    const hn::Repartition<int32_t, D> d32;
    const auto rounder = simd::loadedConstant<decltype(d32), dct::kForwardRowRounder>(d32);
    quantiseStore<kBelow2To15>(d, forwardRows<Sums>(d, vec::joinRows(y, first), first, rounder), first, dst, table);
  }
}

// The forward transform of the eight column-pass rows y, quantised when
// `table` is given, stored as a Block8x8 at dst.
template <class Sums>
HWY_INLINE void rowsToBlock(V16* y, int16_t* dst, const uint16_t* table) {
  const vec::RowsTag d;
  if (table && entriesBelow2To15(table))
    rowPasses<Sums, vec::RowsTag, true>(d, y, dst, table);
  else
    rowPasses<Sums, vec::RowsTag, false>(d, y, dst, table);
}

// The forward transform of the eight rows x, quantised when `table` is
// given, stored as a Block8x8 at dst.
HWY_INLINE void forwardBlock(const V16* x, int16_t* dst, const uint16_t* table) {
  V16 y[kRows];
  forwardColumns<Saturating>(x, y);
  rowsToBlock<Saturating>(y, dst, table);
}

template <class LoadRow>
HWY_INLINE void forwardFrom(LoadRow loadRow, int16_t* dst, const uint16_t* table) {
  V16 x[kRows];
  for (int y = 0; y < kRows; ++y) x[y] = loadRow(y);
  forwardBlock(x, dst, table);
}

HWY_INLINE V16 widenSamples(const uint8_t* row) {
  return hn::BitCast(D16(), hn::PromoteTo(hn::Full128<uint16_t>(), hn::LoadU(hn::Full64<uint8_t>(), row)));
}

// What the level shift takes off every value of Y0 (see forwardLevelShifted).
constexpr int16_t kShiftOfY0 = 8 * kRows * kLevelShift;

// With 256-bit vectors (AVX2 and AVX-512 builds alike) the row pass of 8-bit
// samples, two rows a vector, takes each coefficient from the upper 16 bits
// of its 32-bit sum: (P + 2^19) >> 20 = ((P >> 16) + 8) >> 4, exact while
// |P| stays below 2^31 - 2^19, as the sums of 8-bit samples do (coefficients
// below 2048 in magnitude).  The even outputs' sums are formed in one vector
// and the odd ones' in another, so that one blend of the two interleaves the
// upper halves in natural order, with no pack.
namespace wide {

using DW = simd::BlockPair<int16_t>;
using VW = hn::Vec<DW>;
constexpr int kPairs = kRows / 2;
constexpr int kLanes = 16;
using Lanes = std::array<int16_t, kLanes>;

// The weights of one row: with s = y + reverse(y) = (s0 s1 s2 s3 s3 s2 s1 s0)
// and d = y - reverse(y) = (d0 d1 d2 d3 -d3 -d2 -d1 -d0), and sx, dx the same
// with their 64-bit halves swapped, 32-bit lane j of the pair multiply-adds
// s w0 + sx w1 is the even output P_2j and of d w2 + dx w3 the odd output
// P_2j+1: each lane of the two holds the four sums, or the four differences,
// once.
constexpr std::array<std::array<int16_t, kLanes / 2>, 4> rowWeights(int row) {
  const auto& t = kRowWeights[kWeightSetOfRow[row]];
  const int a = t[0], c1 = t[1], c2 = t[2], c3 = t[3], c5 = t[5], c6 = t[6], c7 = t[7];
  // The weight of s_i in P_u for even u, of d_i for odd u.
  const int weight[kRows][4] = {{a, a, a, a},        {c1, c3, c5, c7}, {c2, c6, -c6, -c2}, {c3, -c7, -c1, -c5},
                                {a, -a, -a, a},      {c5, -c1, c7, c3}, {c6, -c2, c2, -c6}, {c7, -c5, c3, -c1}};
  constexpr int kSumOfLane[8] = {0, 1, 2, 3, 3, 2, 1, 0};
  std::array<std::array<int16_t, kLanes / 2>, 4> w{};
  for (int kind = 0; kind < 4; ++kind)
    for (int lane = 0; lane < kLanes / 2; ++lane) {
      const int from = kind % 2 ? lane ^ 4 : lane;  // sx and dx: halves swapped
      const bool odd = kind >= 2;
      const int sign = odd && from >= 4 ? -1 : 1;
      w[kind][lane] = static_cast<int16_t>(sign * weight[2 * (lane / 2) + odd][kSumOfLane[from]]);
    }
  return w;
}

constexpr Lanes filled(int16_t v) {
  Lanes lanes{};
  lanes.fill(v);
  return lanes;
}

// The upper 16 bits of P hold 2^19 as 8.  The level shift of Y0 lowers only
// row 0's first output, 2^14 times the sum of Y0's values: the other outputs
// take differences of them, or sums with weights that cancel.  It falls by
// 2^14 * 8 * 8192 = 2^30, 2^14 in the upper 16 bits, and is made there; those
// sums of unshifted samples stay below 2^31.
constexpr int kUpperHalf = 16;
constexpr int16_t kRounder = dct::kForwardRowRounder >> kUpperHalf;
constexpr int16_t kShiftOfFirstOutput = (kRowWeights[0][0] * kRows * kShiftOfY0) >> kUpperHalf;
static_assert(kRowWeights[0][0] * kRows * kShiftOfY0 == 1 << 30);
static_assert(kRounder << kUpperHalf == dct::kForwardRowRounder && dct::kForwardRowShift > kUpperHalf);

// Every constant of the row pass in one table that the kernel addresses
// through one register, so that each is a memory operand of the instruction
// that reads it.
struct alignas(32) Constants {
  std::array<std::array<Lanes, 4>, kPairs> weights{};  // [pair][kind]: rows 2 pair, 2 pair + 1
  Lanes rounder = filled(kRounder), levelShiftedRounder = filled(kRounder);
  std::array<uint8_t, 32> reverse{};  // the eight 16-bit lanes of each block in reverse
};

alignas(32) constexpr Constants kConstants = [] {
  Constants k;
  for (int pair = 0; pair < kPairs; ++pair)
    for (int half = 0; half < 2; ++half) {
      const auto w = rowWeights(2 * pair + half);
      for (int kind = 0; kind < 4; ++kind)
        for (int lane = 0; lane < kLanes / 2; ++lane) k.weights[pair][kind][kLanes / 2 * half + lane] = w[kind][lane];
    }
  k.levelShiftedRounder[0] = static_cast<int16_t>(kRounder - kShiftOfFirstOutput);
  for (int i = 0; i < 32; ++i) k.reverse[i] = static_cast<uint8_t>((i & 16) + 14 - (i & 14) + (i & 1));
  return k;
}();

HWY_INLINE VW at(const Lanes& lanes) { return hn::Load(DW(), lanes.data()); }

// Coefficient rows 2 pair and 2 pair + 1 of the intermediate rows y.
HWY_INLINE VW forwardRows(const Constants* k, VW y, int pair, const Lanes& rounder) {
  const hn::Repartition<int32_t, DW> d32;
  const hn::Repartition<uint8_t, DW> d8;
  const auto& w = k->weights[pair];
  const VW reversed = hn::BitCast(DW(), hn::TableLookupBytes(hn::BitCast(d8, y), hn::Load(d8, k->reverse.data())));
  const auto sumsOf = [&](VW v, int kind) {
    const VW swapped = hn::BitCast(DW(), hn::Shuffle1032(hn::BitCast(d32, v)));
    return hn::Add(vec::mulPairs(v, at(w[kind])), vec::mulPairs(swapped, at(w[kind + 1])));
  };
  const auto evenSums = hn::BitCast(hn::Repartition<uint32_t, DW>(), sumsOf(hn::Add(y, reversed), 0));
  const VW even = hn::BitCast(DW(), hn::ShiftRight<kUpperHalf>(evenSums));
  const VW upper = hn::OddEven(hn::BitCast(DW(), sumsOf(hn::Sub(y, reversed), 2)), even);
  return hn::ShiftRight<dct::kForwardRowShift - kUpperHalf>(hn::Add(upper, at(rounder)));
}

template <bool kBelow2To15>
HWY_INLINE void rowPasses(const VW* y, int16_t* dst, const uint16_t* table) {
  const Constants* k = &kConstants;
  asm("" : "+r"(k));  // hides the values, so that GCC reads each where it is used
  quantiseStore<kBelow2To15>(DW(), forwardRows(k, y[0], 0, k->levelShiftedRounder), 0, dst, table);
  for (int pair = 1; pair < kPairs; ++pair)
    quantiseStore<kBelow2To15>(DW(), forwardRows(k, y[pair], pair, k->rounder), 2 * pair, dst, table);
}

}  // namespace wide

// Samples of 0..255 saturate nowhere in the column pass, shifted by 128 or
// not, and every output but Y0 takes differences of samples only: the level
// shift lowers Y0 by 8 * 8 * 128 and leaves the rest as they are, so it is
// made there once rather than on every sample.  The intermediate rows of
// level-shifted samples stay within about -8192..8192 (every column-pass
// value does, unshifted Y0 below 16384), so the row pass's sums and
// differences, at most twice that, do not saturate either: both passes wrap.
void forwardLevelShifted(const uint8_t* pSrc, int srcStep, int16_t* pDst, const uint16_t* table) {
  const Rows<const uint8_t> src(pSrc, srcStep);
  V16 x[kRows], y[kRows];
  for (int r = 0; r < kRows; ++r) x[r] = widenSamples(src.row(r));
  forwardColumns<Wrapping>(x, y);
  if constexpr (simd::kHasBlockPairs) {
    wide::VW rows[wide::kPairs];
    for (int pair = 0; pair < wide::kPairs; ++pair) rows[pair] = vec::joinRows(y, 2 * pair);
    if (table && entriesBelow2To15(table))
      wide::rowPasses<true>(rows, pDst, table);
    else
      wide::rowPasses<false>(rows, pDst, table);
  } else {
    y[0] = hn::Sub(y[0], simd::loadedConstant<D16, kShiftOfY0>(D16()));
    rowsToBlock<Wrapping>(y, pDst, table);
  }
}

void forwardBlock16(const int16_t* pSrc, int16_t* pDst, const uint16_t* table) {
  forwardFrom([&](int y) { return hn::LoadU(D16(), pSrc + kRows * y); }, pDst, table);
}

}  // namespace

void ownzj_Sub128_8x8_JPEG_8u16s_C1R(const uint8_t* pSrc, uint32_t srcStep, int16_t* pDst) {
  const Rows<const uint8_t> src(pSrc, static_cast<int>(srcStep));
  for (int y = 0; y < kRows; ++y)
    hn::StoreU(hn::Sub(widenSamples(src.row(y)), hn::Set(D16(), kLevelShift)), D16(), pDst + kRows * y);
}

void ownzj_DCTFwd8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst) { forwardBlock16(pSrc, pDst, nullptr); }

void ownzj_DCTFwd8x8_JPEG_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDst) {
  const Rows<const int16_t> src(pSrc, srcStep);
  forwardFrom([&](int y) { return hn::LoadU(D16(), src.row(y)); }, pDst, nullptr);
}

void ownzj_DCTFwd8x8_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst) {
  const Rows<const uint8_t> src(pSrc, srcStep);
  forwardFrom([&](int y) { return widenSamples(src.row(y)); }, pDst, nullptr);
}

void ownzj_DCTQuantFwd8x8LS_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst,
                                           const uint16_t* pQuantFwdTable) {
  forwardLevelShifted(pSrc, srcStep, pDst, pQuantFwdTable);
}

void ownzj_DCTQuantFwd8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable) {
  forwardBlock16(pSrc, pDst, pQuantFwdTable);
}

void ownzj_QuantFwdMul_JPEG_16s_C1(const uint16_t* pMul, const int16_t* pSrc, int16_t* pDst, int n, int shift) {
  const D16 d;
  const hn::Full128<int32_t> d32;
  constexpr int kLanes = 8;
  int i = 0;
  for (; i + kLanes <= n; i += kLanes) {
    const V16 c = hn::LoadU(d, pSrc + i), t = hn::BitCast(d, hn::LoadU(hn::Full128<uint16_t>(), pMul + i));
    const V16 high = hn::Add(hn::MulHigh(c, t), hn::And(c, hn::ShiftRight<15>(t))), lo = hn::Mul(c, t);
    // floor(P / 2) + 2^(shift-2) - 1 + (lowest bit of P or of P >> shift), shifted by shift - 1:
    // P / 2^shift rounded half to even without overflow for any shift >= 2.
    const auto round = [&](hn::Vec<decltype(d32)> p) {
      const auto bit = hn::And(hn::Or(p, simd::shiftRightSame(p, shift)), hn::Set(d32, 1));
      const auto half = hn::Set(d32, (1 << (shift - 2)) - 1);
      return simd::shiftRightSame(hn::Add(hn::Add(hn::ShiftRight<1>(p), half), bit), shift - 1);
    };
    const V16 q = vec::packPerBlock(round(hn::BitCast(d32, hn::InterleaveLower(d, lo, high))),
                                    round(hn::BitCast(d32, hn::InterleaveUpper(d, lo, high))));
    hn::StoreU(q, d, pDst + i);
  }
  if (i < n) scalar::quantFwdMul(pMul + i, pSrc + i, pDst + i, n - i, shift);
}

void ownzj_QuantFwdMul_JPEG_16s_C1I(const uint16_t* pMul, int16_t* pSrcDst, int n, int shift) {
  ownzj_QuantFwdMul_JPEG_16s_C1(pMul, pSrcDst, pSrcDst, n, shift);
}

void scalar::quantFwdMul(const uint16_t* pMul, const int16_t* pSrc, int16_t* pDst, int n, int shift) {
  for (int i = 0; i < n; ++i) {
    const int64_t p = int64_t{loadAt<int16_t>(pSrc, i)} * loadAt<uint16_t>(pMul, i);
    const int64_t quotientBit = (p >> shift) & 1;
    storeAt<int16_t>(pDst, i, saturateI16((p + (int64_t{1} << (shift - 1)) - 1 + quotientBit) >> shift));
  }
}

// ---- Exports ----

zyrStatusCode zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst,
                                                  const uint16_t* pQuantFwdTable) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::step(srcStep),
                                          check::pointer(pQuantFwdTable)))
    return failure;
  ownzj_DCTQuantFwd8x8LS_JPEG_8u16s_C1R(pSrc, srcStep, pDst, pQuantFwdTable);
  return zyrStatusOk;
}

zyrStatusCode zyriDCTQuantFwd8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable) {
  if (const auto failure = check::pointers(pSrc, pDst, pQuantFwdTable)) return failure;
  ownzj_DCTQuantFwd8x8_JPEG_16s_C1(pSrc, pDst, pQuantFwdTable);
  return zyrStatusOk;
}

zyrStatusCode zyriDCTQuantFwd8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantFwdTable) {
  if (const auto failure = check::pointers(pSrcDst, pQuantFwdTable)) return failure;
  ownzj_DCTQuantFwd8x8_JPEG_16s_C1(pSrcDst, pSrcDst, pQuantFwdTable);
  return zyrStatusOk;
}

}  // namespace zyr
