// Stand-alone quantisation (by the reciprocal table, halves rounded upward)
// and dequantisation (by the quantisers, wrapping at 16 bits).
#include "jpeg/dct/quantise.h"

#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/dct/dct_constants.h"
#include "jpeg/dct/fixed_point.h"

namespace zyr {
namespace {

using jpeg::dct::kBlockValues;

// Pre-scaling by 8 and halving the reciprocal keep the multiplier signed:
// hi(8c, t / 2) = floor(c t' / 2^14) with t' = t & ~1; adding 1 and halving
// rounds c t' / 2^15 with halves upward.
constexpr int kPreShift = 3;

}  // namespace

void ownzj_QuantFwd8x8_JPEG_16s_C1I(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable) {
  const hn::Full128<int16_t> d;
  const hn::Full128<uint16_t> du;
  for (int i = 0; i < kBlockValues; i += 8) {
    const auto t = hn::BitCast(d, hn::ShiftRight<1>(hn::LoadU(du, pQuantFwdTable + i)));
    const auto h = hn::MulHigh(hn::ShiftLeft<kPreShift>(hn::LoadU(d, pSrc + i)), t);
    hn::StoreU(hn::ShiftRight<1>(hn::Add(h, hn::Set(d, int16_t{1}))), d, pDst + i);
  }
}

void ownzj_QuantInv8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable) {
  const jpeg::dct::vec::RowsTag d;
  const hn::RebindToUnsigned<decltype(d)> du;
  constexpr int kLanes = static_cast<int>(hn::MaxLanes(d));
  hn::Vec<decltype(d)> products[kBlockValues / kLanes];
  for (int i = 0; i < kBlockValues / kLanes; ++i)
    products[i] = hn::Mul(hn::LoadU(d, pSrc + i * kLanes), hn::BitCast(d, hn::LoadU(du, pQuantInvTable + i * kLanes)));
  for (int i = 0; i < kBlockValues / kLanes; ++i) hn::StoreU(products[i], d, pDst + i * kLanes);
}

void ownzj_QuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable) {
  ownzj_QuantInv8x8_JPEG_16s_C1(pSrcDst, pSrcDst, pQuantInvTable);
}

void scalar::quantFwd8x8(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable) {
  for (int k = 0; k < kBlockValues; ++k) {
    const int16_t a = jpeg::dct::fx::shl(loadAt<int16_t>(pSrc, k), kPreShift);
    const int16_t b = static_cast<int16_t>(loadAt<uint16_t>(pQuantFwdTable, k) >> 1);
    storeAt<int16_t>(pDst, k, static_cast<int16_t>((mulHigh(a, b) + 1) >> 1));
  }
}

void scalar::quantInv8x8(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable) {
  int16_t products[kBlockValues];
  for (int k = 0; k < kBlockValues; ++k)
    products[k] = wrapI16(int32_t{loadAt<int16_t>(pSrc, k)} * loadAt<uint16_t>(pQuantInvTable, k));
  for (int k = 0; k < kBlockValues; ++k) storeAt<int16_t>(pDst, k, products[k]);
}

zyrStatusCode zyriQuantFwd8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantFwdTable) {
  if (const auto failure = check::pointers(pSrcDst, pQuantFwdTable)) return failure;
  ownzj_QuantFwd8x8_JPEG_16s_C1I(pSrcDst, pSrcDst, pQuantFwdTable);
  return zyrStatusOk;
}

zyrStatusCode zyriQuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable) {
  if (const auto failure = check::pointers(pSrcDst, pQuantInvTable)) return failure;
  ownzj_QuantInv8x8_JPEG_16s_C1I(pSrcDst, pQuantInvTable);
  return zyrStatusOk;
}

}  // namespace zyr
