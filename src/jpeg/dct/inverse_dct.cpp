// The 8-bit inverse DCT with dequantisation: to samples with the level shift,
// or to 16-bit values.  The block stays in registers from the loads of the
// coefficients and the table to the stores of the results.
#include "jpeg/dct/inverse_dct.h"

#include <cstddef>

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

// The z of the full inverse of the coefficients at src, dequantised (low 16
// bits of c * q) when a table is given.  Every block takes the full inverse:
// a branch on the block's sparsity costs more in mispredictions on a
// photograph's mix of blocks than the row passes it would skip.
HWY_INLINE void inverseOf(const int16_t* src, const uint16_t* table, V16* z) {
  dct::vec::inverseBlockOf([&](int first) { return dct::vec::dequantisedRows(src, table, first); }, z);
}
HWY_INLINE void inverseOf(const int16_t* src, std::nullptr_t, V16* z) {
  dct::vec::inverseBlockOf([&](int first) { return hn::LoadU(dct::vec::RowsTag(), src + kRows * first); }, z);
}

template <class Table, class StoreRow>
HWY_INLINE void inverseTo(const int16_t* src, Table table, StoreRow storeRow) {
  V16 z[kRows];
  inverseOf(src, table, z);
  for (int y = 0; y < kRows; ++y) storeRow(y, z[y]);
}

// pDst may equal pSrc: every row is loaded before the first store.
template <class Table>
void inverseToBlock(const int16_t* src, Table table, int16_t* dst) {
  inverseTo(src, table, [&](int y, V16 z) { hn::StoreU(z, D16(), dst + kRows * y); });
}

// With one row per vector the row pass would reverse columns 4 to 7 of each
// row by a shuffle; the stores restore them by one shuffle per pair of rows
// instead.  With two rows per vector the row pass reverses both rows in one.
// Inline into the export as well: one call a block fewer.
HWY_INLINE void levelShiftedInverse(const int16_t* src, uint8_t* dst, int step, const uint16_t* table) {
  using dct::vec::Columns;
  constexpr Columns kColumns = dct::vec::kRowsPerVector == 1 ? Columns::kHighReversed : Columns::kNatural;
  V16 z[kRows];
  dct::vec::inverseBlockOf<kColumns>([&](int first) { return dct::vec::dequantisedRows(src, table, first); }, z);
  dct::vec::storeLevelShifted<kColumns>(z, Rows<uint8_t>(dst, step));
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

void ownzj_DCTQuantInv8x8LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                           const uint16_t* pQuantInvTable) {
  levelShiftedInverse(pSrc, pDst, dstStep, pQuantInvTable);
}

// ---- Exports ----

zyrStatusCode zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                  const uint16_t* pQuantInvTable) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::step(dstStep),
                                          check::pointer(pQuantInvTable)))
    return failure;
  levelShiftedInverse(pSrc, pDst, dstStep, pQuantInvTable);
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
