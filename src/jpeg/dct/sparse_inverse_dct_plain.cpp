// The reduced inverse DCTs as plain formulas, for the kernels to be held
// against.
#include "common/scalar.h"
#include "jpeg/dct/dct_constants.h"
#include "jpeg/dct/fixed_point.h"
#include "jpeg/dct/sparse_inverse_dct.h"

namespace zyr {
namespace {

namespace dct = jpeg::dct;
using dct::kHalfSide;
using dct::kQuarterSide;
using dct::kRows;

}  // namespace

namespace {

// Column-pass terms that both reduced transforms share: h, g, f and e mix rows 1, 3, 5 and 7,
// while m26 and p26 come from rows 2 and 6 and are used by the 4x4 form only.
struct ReducedColumnTerms {
  int16_t h, g, f, e, m26, p26;
};

// Follows the kernels' column pass operation by operation, so keep the order when editing. Row 0
// is left to the callers, and r[4] is not read.
ReducedColumnTerms reducedColumnTerms(const int16_t* r) {
  using namespace dct::fx;
  const int16_t p35 = adds(adds(hi(r[5], dct::kTan3m), r[5]), r[3]);
  const int16_t m35 = subs(r[5], adds(hi(r[3], dct::kTan3m), r[3]));
  const int16_t p17 = adds(hi(r[7], dct::kTan1), r[1]);
  const int16_t m17 = subs(hi(r[1], dct::kTan1), r[7]);
  return {adds(p17, p35),
          subs(p17, p35),
          adds(m17, m35),
          subs(m17, m35),
          subs(hi(r[2], dct::kTan2), r[6]),
          adds(hi(r[6], dct::kTan2), r[2])};
}

}  // namespace

void scalar::dctInv8x8To4x4(const int16_t* pSrc, int16_t* pDst) {
  using namespace dct::fx;
  // Zeroed because row 4 is skipped below, yet the column loop copies all eight rows.
  int16_t mid[kRows][kHalfSide] = {};
  for (int v = 0; v < kRows; ++v) {
    // Averaging two adjacent samples cancels frequency 4: cos(pi/4) + cos(3pi/4) = 0. For the same
    // reason x[4] has no term in e.
    if (v == 4) continue;
    const auto& w = dct::kHalfWeights[dct::kWeightSetOfRow[v]];
    int64_t x[kRows];
    for (int u = 0; u < kRows; ++u) x[u] = loadAt<int16_t>(pSrc, kRows * v + u);
    int64_t e[2], o[2];
    for (int m = 0; m < 2; ++m) {
      e[m] = w[m][0] * x[0] + w[m][2] * x[2] + w[m][6] * x[6];
      o[m] = w[m][1] * x[1] + w[m][3] * x[3] + w[m][5] * x[5] + w[m][7] * x[7];
    }
    const int64_t r = dct::kHalfRowRounder[v];
    // Odd frequencies change sign between mirrored columns, so two e/o pairs give four outputs.
    const int64_t sums[kHalfSide] = {e[0] + o[0], e[1] + o[1], e[1] - o[1], e[0] - o[0]};
    // Wrap, shift, then saturate, as the 32-bit lanes do: a sum of 2^31 wraps to -2^31 and ends as
    // -32768, not 32767.
    for (int j = 0; j < kHalfSide; ++j) mid[v][j] = saturateI16(wrap32(sums[j] + r) >> dct::kReducedRowShift);
  }
  // Output starts only after all rows are in mid, so pDst may equal pSrc.
  for (int j = 0; j < kHalfSide; ++j) {
    int16_t r[kRows];
    for (int v = 0; v < kRows; ++v) r[v] = mid[v][j];
    const ReducedColumnTerms t = reducedColumnTerms(r);
    const int16_t q26 = adds(t.m26, t.p26);
    const int16_t g2 = adds(t.g, t.e), g1 = subs(t.g, t.e);
    const int16_t l = adds(g2, hi(g2, dct::kCos4m)), k = adds(hi(g1, dct::kCos4m), g1);
    const int16_t a = adds(l, t.h), b = adds(k, t.f);
    // An output row spans two block rows and row 0 adds equally to both, hence the doubling.
    const int16_t z0 = adds(r[0], r[0]), p = adds(q26, z0), n = subs(z0, q26);
    const int16_t out[kHalfSide] = {adds(a, p), adds(b, n), subs(n, b), subs(p, a)};
    for (int y = 0; y < kHalfSide; ++y)
      storeAt<int16_t>(pDst, kHalfSide * y + j, static_cast<int16_t>(out[y] >> dct::kHalfFinalShift));
  }
}

void scalar::dctInv8x8To2x2(const int16_t* pSrc, int16_t* pDst) {
  using namespace dct::fx;
  int16_t mid[kRows][kQuarterSide] = {};
  // Over four adjacent samples frequencies 2, 4 and 6 all cancel, so those rows stay zero in mid.
  for (const int v : {0, 1, 3, 5, 7}) {
    const auto& w = dct::kQuarterWeights[dct::kWeightSetOfRow[v]];
    int64_t x[kRows];
    for (int u = 0; u < kRows; ++u) x[u] = loadAt<int16_t>(pSrc, kRows * v + u);
    // The rounder sits in e so that both e + o and e - o carry it.
    const int64_t e = w[0] * x[0] + dct::kQuarterRowRounder[v];
    const int64_t o = w[1] * x[1] + w[3] * x[3] + w[5] * x[5] + w[7] * x[7];
    mid[v][0] = saturateI16(wrap32(e + o) >> dct::kReducedRowShift);
    mid[v][1] = saturateI16(wrap32(e - o) >> dct::kReducedRowShift);
  }
  for (int j = 0; j < kQuarterSide; ++j) {
    int16_t r[kRows];
    for (int v = 0; v < kRows; ++v) r[v] = mid[v][j];
    const ReducedColumnTerms t = reducedColumnTerms(r);
    const int16_t gg = adds(t.g, hi(t.g, dct::kCos4m)), g2 = adds(gg, gg);
    // Four block rows per output row, so row 0 counts four times.
    const int16_t z0 = adds(adds(r[0], r[0]), adds(r[0], r[0]));
    const int16_t s = adds(adds(t.h, t.f), g2);
    storeAt<int16_t>(pDst, j, static_cast<int16_t>(adds(z0, s) >> dct::kQuarterFinalShift));
    storeAt<int16_t>(pDst, kQuarterSide + j, static_cast<int16_t>(subs(z0, s) >> dct::kQuarterFinalShift));
  }
}

}  // namespace zyr
