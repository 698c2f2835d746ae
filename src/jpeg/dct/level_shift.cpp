// The JPEG level shift of T.81 A.3.1: samples minus 128 before the forward
// DCT, values plus 128 (saturated) after the inverse DCT.
#include "jpeg/dct/level_shift.h"

#include "common/parallel_rows.h"
#include "common/rows.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"

namespace zyr {
namespace {

constexpr int16_t kLevelShift = 128;

// A saturating 16-bit add of 128 and a saturating narrowing to 8 bits equal
// x + 128 limited to 0..255 for every 16-bit x.
template <class D16>
HWY_INLINE auto add128(D16 d, hn::Vec<D16> v) {
  return hn::DemoteTo(hn::Rebind<uint8_t, D16>(), hn::SaturatedAdd(v, hn::Set(d, kLevelShift)));
}

}  // namespace

void scalar::add128Row(const int16_t* pSrc, uint8_t* pDst, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) pDst[i] = saturateU8(loadAt<int16_t>(pSrc, i) + kLevelShift);
}

void scalar::sub128Row(const uint8_t* pSrc, int16_t* pDst, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) storeAt<int16_t>(pDst, i, static_cast<int16_t>(pSrc[i] - kLevelShift));
}

void ownzj_Add128_JPEG_16s8u_C1(const int16_t* pSrc, uint8_t* pDst, uint32_t count) {
  const simd::I16 d;
  const size_t lanes = hn::Lanes(d);
  size_t i = 0;
  for (; i + lanes <= count; i += lanes) hn::StoreU(add128(d, hn::LoadU(d, pSrc + i)), hn::Rebind<uint8_t, simd::I16>(), pDst + i);
  const hn::CappedTag<int16_t, 8> d8;
  for (; i + 8 <= count; i += 8) hn::StoreU(add128(d8, hn::LoadU(d8, pSrc + i)), hn::Rebind<uint8_t, decltype(d8)>(), pDst + i);
  scalar::add128Row(pSrc + i, pDst + i, count - static_cast<uint32_t>(i));
}

void ownzj_Sub128_JPEG_8u16s_C1(const uint8_t* pSrc, int16_t* pDst, uint32_t count) {
  const simd::I16 d;
  const hn::Rebind<uint8_t, simd::I16> du8;
  const size_t lanes = hn::Lanes(d);
  size_t i = 0;
  for (; i + lanes <= count; i += lanes)
    hn::StoreU(hn::Sub(hn::BitCast(d, hn::PromoteTo(hn::Rebind<uint16_t, simd::I16>(), hn::LoadU(du8, pSrc + i))),
                       hn::Set(d, kLevelShift)),
               d, pDst + i);
  scalar::sub128Row(pSrc + i, pDst + i, count - static_cast<uint32_t>(i));
}

void ownzj_Add128_8x8_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep) {
  const Rows<uint8_t> dst(pDst, dstStep);
  for (int y = 0; y < 8; ++y) ownzj_Add128_JPEG_16s8u_C1(pSrc + 8 * y, dst.row(y), 8);
}

zyrStatusCode ownzj_Add128_JPEG_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst,
                                          int dstStep, RegionSize roiSize) {
  const Rows<const int16_t> src(pSrc, srcStep);
  const Rows<uint8_t> dst(pDst, dstStep);
  forEachRow(wrappedArea(roiSize.width, roiSize.height), roiSize.height, [&](int32_t y) {
    ownzj_Add128_JPEG_16s8u_C1(src.row(y), dst.row(y), static_cast<uint32_t>(roiSize.width));
  });
  return zyrStatusOk;
}

zyrStatusCode ownzj_Sub128_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst,
                                          int dstStep, RegionSize roiSize) {
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<int16_t> dst(pDst, dstStep);
  forEachRow(wrappedArea(roiSize.width, roiSize.height), roiSize.height, [&](int32_t y) {
    ownzj_Sub128_JPEG_8u16s_C1(src.row(y), dst.row(y), static_cast<uint32_t>(roiSize.width));
  });
  return zyrStatusOk;
}

zyrStatusCode zyriAdd128_JPEG_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst,
                                        int dstStep, RegionSize roiSize) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::step(srcStep), check::pointer(pDst),
                                          check::step(dstStep), check::size(roiSize)))
    return failure;
  return ownzj_Add128_JPEG_16s8u_C1R(pSrc, srcStep, pDst, dstStep, roiSize);
}

zyrStatusCode zyriSub128_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst,
                                        int dstStep, RegionSize roiSize) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::step(srcStep), check::pointer(pDst),
                                          check::step(dstStep), check::size(roiSize)))
    return failure;
  return ownzj_Sub128_JPEG_8u16s_C1R(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // namespace zyr
