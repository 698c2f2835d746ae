// The 8-bit inverse DCT with dequantisation: to samples with the level shift,
// or to 16-bit values.  The block stays in registers from the loads of the
// coefficients and the table to the stores of the results.
#include "jpeg/dct/inverse_dct.h"

#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/dct/inverse_passes.h"
#include "jpeg/dct/quantise.h"

namespace zyr {
namespace {

namespace dct = jpeg::dct;
using dct::kBlockValues;
using dct::kRows;
using dct::vec::D16;
using dct::vec::V16;

// Loads the eight coefficient rows, dequantised (low 16 bits of c * q) when a
// table is given.
HWY_INLINE void loadRows(const int16_t* src, const uint16_t* table, V16* rows) {
  for (int y = 0; y < kRows; ++y) {
    rows[y] = hn::LoadU(D16(), src + kRows * y);
    if (table) rows[y] = hn::Mul(rows[y], hn::BitCast(D16(), hn::LoadU(hn::Full128<uint16_t>(), table + kRows * y)));
  }
}

// The z of the full inverse of the dequantised rows.  Most blocks of a
// photograph quantised at common qualities keep only the low frequencies:
// those skip the row pass of the four zero rows, with the same z.
HWY_INLINE void inverseOf(V16* rows, V16* z) {
  if (dct::vec::withinCorner4(rows))
    dct::vec::sparseInverseBlock<4>(rows, z);
  else
    dct::vec::inverseBlock(rows, z);
}

template <class StoreRow>
HWY_INLINE void inverseTo(const int16_t* src, const uint16_t* table, StoreRow storeRow) {
  V16 rows[kRows], z[kRows];
  loadRows(src, table, rows);
  inverseOf(rows, z);
  for (int y = 0; y < kRows; ++y) storeRow(y, z[y]);
}

void inverseToBlock(const int16_t* src, const uint16_t* table, int16_t* dst) {
  inverseTo(src, table, [&](int y, V16 z) { hn::StoreU(z, D16(), dst + kRows * y); });
}

}  // namespace

void ownzj_DCTInv8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst) { inverseToBlock(pSrc, nullptr, pDst); }

void ownzj_DCTInv8x8_JPEG_16s_C1R(const int16_t* pSrc, int16_t* pDst, int dstStep) {
  const Rows<int16_t> dst(pDst, dstStep);
  inverseTo(pSrc, nullptr, [&](int y, V16 z) { hn::StoreU(z, D16(), dst.row(y)); });
}

void ownzj_DCTInv8x8_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep) {
  const Rows<uint8_t> dst(pDst, dstStep);
  inverseTo(pSrc, nullptr, [&](int y, V16 z) { hn::StoreU(hn::DemoteTo(hn::Full64<uint8_t>(), z), hn::Full64<uint8_t>(), dst.row(y)); });
}

// Every block takes the full inverse: a branch on the block's sparsity costs
// more in mispredictions on a photograph's mix of blocks than the row passes
// it would skip.
void ownzj_DCTQuantInv8x8LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                           const uint16_t* pQuantInvTable) {
  V16 z[kRows];
  dct::vec::inverseBlockOf([&](int first) { return dct::vec::dequantisedRows(pSrc, pQuantInvTable, first); }, z);
  dct::vec::storeLevelShifted(z, Rows<uint8_t>(pDst, dstStep));
}

// ---- Exports ----

zyrStatusCode zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                  const uint16_t* pQuantInvTable) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::step(dstStep),
                                          check::pointer(pQuantInvTable)))
    return failure;
  ownzj_DCTQuantInv8x8LS_JPEG_16s8u_C1R(pSrc, pDst, dstStep, pQuantInvTable);
  return zyrStatusOk;
}

zyrStatusCode zyriDCTQuantInv8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable) {
  if (const auto failure = check::pointers(pSrc, pDst, pQuantInvTable)) return failure;
  inverseToBlock(pSrc, pQuantInvTable, pDst);
  return zyrStatusOk;
}

zyrStatusCode zyriDCTQuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable) {
  if (const auto failure = check::pointers(pSrcDst, pQuantInvTable)) return failure;
  inverseToBlock(pSrcDst, pQuantInvTable, pSrcDst);
  return zyrStatusOk;
}

}  // namespace zyr
