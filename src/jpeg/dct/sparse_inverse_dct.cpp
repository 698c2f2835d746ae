// Sparse and reduced inverse DCTs with dequantisation and level shift.
//
// The 2x2 and 4x4 forms are the full inverse with the zero coefficients
// folded in: the row pass runs on the corner's rows only (their other
// coefficients masked to zero), every other intermediate row is the constant
// R(v) >> 11 that an all-zero row gives, and the column pass is the full one,
// so the samples are those of the full inverse bit for bit.
//
// The reduced forms compute the means of 2x2 areas and 4x4 quadrants
// directly: a row pass with half-sum (quarter-sum) weights shifted by 12, and
// a shortened column pass that adds vertically adjacent outputs.
#include "jpeg/dct/sparse_inverse_dct.h"

#include <array>

#include "common/rows.h"
#include "common/scalar.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/dct/inverse_passes.h"
#include "jpeg/level_shift_value.h"

namespace zyr {
namespace {

namespace dct = jpeg::dct;
using dct::kBlockValues;
using dct::kRows;
using dct::vec::D16;
using dct::vec::V16;
using D4 = hn::Full64<int16_t>;
using V4 = hn::Vec<D4>;

using dct::kHalfSide;
using dct::kQuarterSide;
using jpeg::kLevelShift;

// Pair weights of the reduced row passes, [row][kind][lane], kinds as in the
// full inverse: (x0, x2), (x4, x6), (x1, x3), (x5, x7).  4x4 output lanes:
// E0 + O0, E1 + O1, E1 - O1, E0 - O0 for output columns 0..3.
alignas(16) constexpr auto kHalfPairWeights = [] {
  std::array<std::array<std::array<int16_t, 8>, 4>, kRows> w{};
  constexpr int kPair[4] = {0, 1, 1, 0};
  constexpr int kSign[4] = {1, 1, -1, -1};
  for (int v = 0; v < kRows; ++v) {
    const auto& h = dct::kHalfWeights[dct::kWeightSetOfRow[v]];
    for (int lane = 0; lane < 4; ++lane) {
      const auto& vm = h[kPair[lane]];
      const int s = kSign[lane];
      const int16_t pairs[4][2] = {{vm[0], vm[2]},
                                   {vm[4], vm[6]},
                                   {static_cast<int16_t>(s * vm[1]), static_cast<int16_t>(s * vm[3])},
                                   {static_cast<int16_t>(s * vm[5]), static_cast<int16_t>(s * vm[7])}};
      for (int kind = 0; kind < 4; ++kind) {
        w[v][kind][2 * lane] = pairs[kind][0];
        w[v][kind][2 * lane + 1] = pairs[kind][1];
      }
    }
  }
  return w;
}();

// 2x2 output lanes: E + O, E - O, E + O, E - O (the last two repeat).
alignas(16) constexpr auto kQuarterPairWeights = [] {
  std::array<std::array<std::array<int16_t, 8>, 4>, kRows> w{};
  for (int v = 0; v < kRows; ++v) {
    const auto& q = dct::kQuarterWeights[dct::kWeightSetOfRow[v]];
    for (int lane = 0; lane < 4; ++lane) {
      const int s = lane % 2 == 0 ? 1 : -1;
      const int16_t pairs[4][2] = {{q[0], 0},
                                   {0, 0},
                                   {static_cast<int16_t>(s * q[1]), static_cast<int16_t>(s * q[3])},
                                   {static_cast<int16_t>(s * q[5]), static_cast<int16_t>(s * q[7])}};
      for (int kind = 0; kind < 4; ++kind) {
        w[v][kind][2 * lane] = pairs[kind][0];
        w[v][kind][2 * lane + 1] = pairs[kind][1];
      }
    }
  }
  return w;
}();

// Four 32-bit linear combinations of one row of coefficients plus a rounder,
// shifted by 12 and limited to 16 bits.
HWY_INLINE V4 reducedRow(V16 x, const std::array<std::array<int16_t, 8>, 4>& w, int32_t rounder) {
  using namespace dct::vec;
  const D16 d;
  const hn::Full128<int32_t> d32;
  const auto sum = hn::Add(hn::Add(mulPairs(shuffleBytes(x, kPair02), hn::Load(d, w[0].data())),
                                   mulPairs(shuffleBytes(x, kPair46), hn::Load(d, w[1].data()))),
                           hn::Add(mulPairs(shuffleBytes(x, kPair13), hn::Load(d, w[2].data())),
                                   mulPairs(shuffleBytes(x, kPair57), hn::Load(d, w[3].data()))));
  return hn::DemoteTo(D4(), hn::ShiftRight<dct::kReducedRowShift>(hn::Add(sum, hn::Set(d32, rounder))));
}

HWY_INLINE V16 dequantisedRow(const int16_t* src, const uint16_t* table, int v) {
  return hn::Mul(hn::LoadU(D16(), src + kRows * v),
                 hn::BitCast(D16(), hn::LoadU(hn::Full128<uint16_t>(), table + kRows * v)));
}

// The 4x4 outputs (before the final shift) from the dequantised rows.
template <class Row>
HWY_INLINE void halfBlock(Row row, V4* out) {
  using namespace dct::vec;
  V4 r[kRows];
  for (int v = 0; v < kRows; ++v)
    if (v != 4) r[v] = reducedRow(row(v), kHalfPairWeights[v], dct::kHalfRowRounder[v]);
  const V4 p35 = adds(adds(hi(r[5], dct::kTan3m), r[5]), r[3]);
  const V4 m35 = subs(r[5], adds(hi(r[3], dct::kTan3m), r[3]));
  const V4 p17 = adds(hi(r[7], dct::kTan1), r[1]);
  const V4 m17 = subs(hi(r[1], dct::kTan1), r[7]);
  const V4 h = adds(p17, p35), g = subs(p17, p35);
  const V4 p26 = adds(hi(r[6], dct::kTan2), r[2]), m26 = subs(hi(r[2], dct::kTan2), r[6]);
  const V4 e = subs(m17, m35), f = adds(m17, m35), q26 = adds(m26, p26);
  const V4 g2 = adds(g, e), g1 = subs(g, e);
  const V4 l = adds(g2, hi(g2, dct::kCos4m)), k = adds(hi(g1, dct::kCos4m), g1);
  const V4 a = adds(l, h), b = adds(k, f);
  const V4 z0 = adds(r[0], r[0]), p = adds(q26, z0), n = subs(z0, q26);
  out[0] = hn::ShiftRight<dct::kHalfFinalShift>(adds(a, p));
  out[1] = hn::ShiftRight<dct::kHalfFinalShift>(adds(b, n));
  out[2] = hn::ShiftRight<dct::kHalfFinalShift>(subs(n, b));
  out[3] = hn::ShiftRight<dct::kHalfFinalShift>(subs(p, a));
}

// The 2x2 outputs: lanes 0 and 1 of out[0] (top) and out[1] (bottom).
template <class Row>
HWY_INLINE void quarterBlock(Row row, V4* out) {
  using namespace dct::vec;
  constexpr int kReadRows[] = {0, 1, 3, 5, 7};
  V4 r[kRows];
  for (const int v : kReadRows) r[v] = reducedRow(row(v), kQuarterPairWeights[v], dct::kQuarterRowRounder[v]);
  const V4 p35 = adds(adds(hi(r[5], dct::kTan3m), r[5]), r[3]);
  const V4 m35 = subs(r[5], adds(hi(r[3], dct::kTan3m), r[3]));
  const V4 p17 = adds(hi(r[7], dct::kTan1), r[1]);
  const V4 m17 = subs(hi(r[1], dct::kTan1), r[7]);
  const V4 h = adds(p17, p35), g = subs(p17, p35), f = adds(m17, m35);
  const V4 gg = adds(g, hi(g, dct::kCos4m)), g2 = adds(gg, gg);
  const V4 z0 = adds(adds(r[0], r[0]), adds(r[0], r[0]));
  const V4 s = adds(adds(h, f), g2);
  out[0] = hn::ShiftRight<dct::kQuarterFinalShift>(adds(z0, s));
  out[1] = hn::ShiftRight<dct::kQuarterFinalShift>(subs(z0, s));
}

HWY_INLINE hn::Vec<hn::Full32<uint8_t>> levelShifted4(V4 z) {
  return hn::DemoteTo(hn::Full32<uint8_t>(), hn::Add(z, hn::Set(D4(), kLevelShift)));
}

template <int kCorner>
void sparseToSamples(const int16_t* pSrc, uint8_t* pDst, int dstStep, const uint16_t* pQuantInvTable) {
  V16 corner[kCorner], z[kRows];
  for (int v = 0; v < kCorner; ++v) corner[v] = dequantisedRow(pSrc, pQuantInvTable, v);
  dct::vec::sparseInverseBlock<kCorner>(corner, z);
  dct::vec::storeLevelShifted(z, Rows<uint8_t>(pDst, dstStep));
}

template <int kCorner>
void sparseToBlock(const int16_t* pSrc, int16_t* pDst) {
  V16 corner[kCorner], z[kRows];
  for (int v = 0; v < kCorner; ++v) corner[v] = hn::LoadU(D16(), pSrc + kRows * v);
  dct::vec::sparseInverseBlock<kCorner>(corner, z);
  for (int y = 0; y < kRows; ++y) hn::StoreU(z[y], D16(), pDst + kRows * y);
}

}  // namespace

void ownzj_DCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                               const uint16_t* pQuantInvTable) {
  // The full 32-bit product (it cannot overflow); the sum wraps at 16 bits.
  const int32_t product = int32_t{loadAt<int16_t>(pSrc, 0)} * loadAt<uint16_t>(pQuantInvTable, 0);
  const uint8_t sample = saturateU8(wrapI16((product >> 3) + kLevelShift));
  const uint64_t eightSamples = sample * 0x0101010101010101ull;
  const Rows<uint8_t> dst(pDst, dstStep);
  for (int y = 0; y < kRows; ++y) storeUnaligned(dst.row(y), eightSamples);
}

void ownzj_DCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                               const uint16_t* pQuantInvTable) {
  sparseToSamples<2>(pSrc, pDst, dstStep, pQuantInvTable);
}

void ownzj_DCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                               const uint16_t* pQuantInvTable) {
  sparseToSamples<4>(pSrc, pDst, dstStep, pQuantInvTable);
}

void ownzj_DCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                const uint16_t* pQuantInvTable) {
  V4 z[kHalfSide];
  halfBlock([&](int v) { return dequantisedRow(pSrc, pQuantInvTable, v); }, z);
  const Rows<uint8_t> dst(pDst, dstStep);
  for (int y = 0; y < kHalfSide; ++y) hn::StoreU(levelShifted4(z[y]), hn::Full32<uint8_t>(), dst.row(y));
}

void ownzj_DCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                const uint16_t* pQuantInvTable) {
  V4 z[kQuarterSide];
  quarterBlock([&](int v) { return dequantisedRow(pSrc, pQuantInvTable, v); }, z);
  const Rows<uint8_t> dst(pDst, dstStep);
  for (int y = 0; y < kQuarterSide; ++y) {
    const auto samples = hn::BitCast(hn::Full32<uint16_t>(), levelShifted4(z[y]));
    storeUnaligned(dst.row(y), hn::GetLane(samples));
  }
}

void ownzj_DCTInv8x8_2x2_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst) { sparseToBlock<2>(pSrc, pDst); }
void ownzj_DCTInv8x8_4x4_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst) { sparseToBlock<4>(pSrc, pDst); }

void ownzj_DCTInv8x8To4x4_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst) {
  V4 z[kHalfSide];
  halfBlock([&](int v) { return hn::LoadU(D16(), pSrc + kRows * v); }, z);
  for (int y = 0; y < kHalfSide; ++y) hn::StoreU(z[y], D4(), pDst + kHalfSide * y);
}

void ownzj_DCTInv8x8To2x2_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst) {
  V4 z[kQuarterSide];
  quarterBlock([&](int v) { return hn::LoadU(D16(), pSrc + kRows * v); }, z);
  for (int y = 0; y < kQuarterSide; ++y)
    storeUnaligned(pDst + kQuarterSide * y, hn::GetLane(hn::BitCast(hn::Full64<uint32_t>(), z[y])));
}

// ---- Exports ----

namespace {

using InverseKernel = void (*)(const int16_t*, uint8_t*, int, const uint16_t*);

// The checks every sparse and reduced form shares, in order, then its kernel.
zyrStatusCode checkedInverse(const int16_t* pSrc, uint8_t* pDst, int dstStep, const uint16_t* pQuantInvTable,
                             InverseKernel kernel) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::step(dstStep),
                                          check::pointer(pQuantInvTable)))
    return failure;
  kernel(pSrc, pDst, dstStep, pQuantInvTable);
  return zyrStatusOk;
}

}  // namespace

zyrStatusCode zyriDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                      const uint16_t* pQuantInvTable) {
  return checkedInverse(pSrc, pDst, dstStep, pQuantInvTable, ownzj_DCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R);
}

zyrStatusCode zyriDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                      const uint16_t* pQuantInvTable) {
  return checkedInverse(pSrc, pDst, dstStep, pQuantInvTable, ownzj_DCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R);
}

zyrStatusCode zyriDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                      const uint16_t* pQuantInvTable) {
  return checkedInverse(pSrc, pDst, dstStep, pQuantInvTable, ownzj_DCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R);
}

zyrStatusCode zyriDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                       const uint16_t* pQuantInvTable) {
  return checkedInverse(pSrc, pDst, dstStep, pQuantInvTable, ownzj_DCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R);
}

zyrStatusCode zyriDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                       const uint16_t* pQuantInvTable) {
  return checkedInverse(pSrc, pDst, dstStep, pQuantInvTable, ownzj_DCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R);
}

}  // namespace zyr
