// Stand-alone quantisation (by the reciprocal table, halves rounded upward)
// and dequantisation (by the quantisers, wrapping at 16 bits).
#include "jpeg/dct/quantise.h"

#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/dct/dct_constants.h"
#include "jpeg/dct/fixed_point.h"

namespace zyr {
namespace {

using jpeg::dct::kBlockValues;

using jpeg::dct::kQuantPreShift;

}  // namespace

void ownzj_QuantFwd8x8_JPEG_16s_C1I(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable) {
  const hn::Full128<int16_t> d;
  const hn::Full128<uint16_t> du;
  for (int i = 0; i < kBlockValues; i += 8) {
    // The halved reciprocal is at most 32767, so the cast to signed lanes never turns it negative.
    const auto t = hn::BitCast(d, hn::ShiftRight<1>(hn::LoadU(du, pQuantFwdTable + i)));
    // The shift drops high bits, so only coefficients in -4096..4095 keep their value here. With c
    // = 24 and t = 2048 (quantiser 16), 192 * 1024 >> 16 gives h = 3.
    const auto h = hn::MulHigh(hn::ShiftLeft<kQuantPreShift>(hn::LoadU(d, pSrc + i)), t);
    // h stays within -16384..16383, so adding 1 cannot overflow; the arithmetic shift then floors,
    // taking 3 to 2 (for 1.5) and -3 to -1 (for -1.5).
    hn::StoreU(hn::ShiftRight<1>(hn::Add(h, hn::Set(d, int16_t{1}))), d, pDst + i);
  }
}

void ownzj_QuantInv8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable) {
  const jpeg::dct::vec::RowsTag d;
  const hn::RebindToUnsigned<decltype(d)> du;
  constexpr int kLanes = static_cast<int>(hn::MaxLanes(d));
  hn::Vec<decltype(d)> products[kBlockValues / kLanes];
  // The low 16 bits of a product are the same for signed and unsigned factors, so quantisers above
  // 32767 may pass through signed lanes: 2 * 40000 leaves 14464 either way.
  for (int i = 0; i < kBlockValues / kLanes; ++i)
    products[i] = hn::Mul(hn::LoadU(d, pSrc + i * kLanes), hn::BitCast(d, hn::LoadU(du, pQuantInvTable + i * kLanes)));
  // Storing waits until every product exists; a store inside the loop above could overwrite
  // coefficients not yet loaded when the blocks overlap at an offset.
  for (int i = 0; i < kBlockValues / kLanes; ++i) hn::StoreU(products[i], d, pDst + i * kLanes);
}

void ownzj_QuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable) {
  ownzj_QuantInv8x8_JPEG_16s_C1(pSrcDst, pSrcDst, pQuantInvTable);
}

zyrStatusCode zyriQuantFwd8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantFwdTable) {
  if (const auto failure = check::pointers(pSrcDst, pQuantFwdTable)) return failure;
  // Works in place because each group of eight is loaded before it is stored at the same position.
  ownzj_QuantFwd8x8_JPEG_16s_C1I(pSrcDst, pSrcDst, pQuantFwdTable);
  return zyrStatusOk;
}

zyrStatusCode zyriQuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable) {
  if (const auto failure = check::pointers(pSrcDst, pQuantInvTable)) return failure;
  ownzj_QuantInv8x8_JPEG_16s_C1I(pSrcDst, pQuantInvTable);
  return zyrStatusOk;
}

}  // namespace zyr
