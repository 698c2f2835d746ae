// The JPEG level shift of T.81 A.3.1: samples minus 128 before the forward
// DCT, values plus 128 (saturated) after the inverse DCT.
#include "jpeg/dct/level_shift.h"

#include "common/parallel_rows.h"
#include "common/rows.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/level_shift_value.h"

namespace zyr {
namespace {

using jpeg::kLevelShift;

// A saturating 16-bit add of 128 and a saturating narrowing to 8 bits equal
// x + 128 limited to 0..255 for every 16-bit x.
template <class D16>
HWY_INLINE auto add128(D16 d, hn::Vec<D16> v) {
  return hn::DemoteTo(hn::Rebind<uint8_t, D16>(), hn::SaturatedAdd(v, hn::Set(d, kLevelShift)));
}

// The 16-bit lanes of a and then of b, each limited to 0..255, as one vector
// of bytes in order (Highway 1.0.3 demotes only one vector at a time):
// one pack per block and, on wider vectors, the halves put back in order.
template <class D16>
HWY_INLINE hn::Vec<hn::Repartition<uint8_t, D16>> demoteTwoToU8(D16, hn::Vec<D16> a, hn::Vec<D16> b) {
  return simd::lowerHalvesFirst(simd::packU8InBlocks(a, b));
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
  const hn::Repartition<uint8_t, simd::I16> du8;
  const auto shift = hn::Set(d, kLevelShift);
  size_t i = 0;
  for (; i + 2 * lanes <= count; i += 2 * lanes) {
    const auto a = hn::SaturatedAdd(hn::LoadU(d, pSrc + i), shift);
    const auto b = hn::SaturatedAdd(hn::LoadU(d, pSrc + i + lanes), shift);
    hn::StoreU(demoteTwoToU8(d, a, b), du8, pDst + i);
  }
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
  if constexpr (!simd::kHasWideningLoads) {
    // One 16-byte load widened by two unpacks with zero, rather than two
    // 8-byte loads, each widened alone.
    const simd::Block<uint8_t> db;
    const hn::RepartitionToWide<decltype(db)> dw;
    const simd::Block<int16_t> d16;
    constexpr size_t kBlockLanes = 8;
    const auto shift = hn::Set(d16, kLevelShift);
    const auto widen = [&](size_t at) {
      const auto v = hn::LoadU(db, pSrc + at);
      hn::StoreU(hn::Sub(hn::BitCast(d16, hn::ZipLower(dw, v, hn::Zero(db))), shift), d16, pDst + at);
      hn::StoreU(hn::Sub(hn::BitCast(d16, hn::ZipUpper(dw, v, hn::Zero(db))), shift), d16, pDst + at + kBlockLanes);
    };
    for (; i + 4 * kBlockLanes <= count; i += 4 * kBlockLanes) {
      widen(i);
      widen(i + 2 * kBlockLanes);
    }
    for (; i + 2 * kBlockLanes <= count; i += 2 * kBlockLanes) widen(i);
  }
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

namespace {

// Every row of the image through a row kernel, the rows shared out over
// threads when the area is large enough.
template <class Src, class Dst, void (*kRow)(const Src*, Dst*, uint32_t)>
zyrStatusCode eachRow(const Src* pSrc, int srcStep, Dst* pDst, int dstStep, RegionSize roiSize) {
  const Rows<const Src> src(pSrc, srcStep);
  const Rows<Dst> dst(pDst, dstStep);
  forEachRow(wrappedArea(roiSize.width, roiSize.height), roiSize.height, [&](int32_t y) {
    kRow(src.row(y), dst.row(y), static_cast<uint32_t>(roiSize.width));
  });
  return zyrStatusOk;
}

}  // namespace

zyrStatusCode ownzj_Add128_JPEG_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst,
                                          int dstStep, RegionSize roiSize) {
  return eachRow<int16_t, uint8_t, ownzj_Add128_JPEG_16s8u_C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

zyrStatusCode ownzj_Sub128_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst,
                                          int dstStep, RegionSize roiSize) {
  return eachRow<uint8_t, int16_t, ownzj_Sub128_JPEG_8u16s_C1>(pSrc, srcStep, pDst, dstStep, roiSize);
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
