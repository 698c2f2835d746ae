// Quantisation tables: quality scaling of a raw zig-zag table, and the
// forward (reciprocal) and inverse (quantiser) tables in natural order.
#include "jpeg/dct/quant_tables.h"

#include <algorithm>

#include "common/array.h"
#include "common/rows.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/dct/dct_constants.h"
#include "jpeg/zigzag.h"
#include "zyrcore.h"

namespace zyr {
namespace {

using jpeg::dct::kBlockValues;

// Quality 50 is the unscaled table (T.81 Annex K gives its examples).
constexpr int kNeutralQuality = 50;
constexpr int64_t kPercent = 100;
constexpr uint16_t kReciprocalOne = 32768;  // 2^15 / q for q = 1

// The widening copy streams its stores past the caches only when it touches
// more than this many bytes (read plus written) and at least the largest cache.
constexpr int32_t kStreamingFromBytes = 524288;
constexpr int kBytesPerValue = 3;  // one read, two written

constexpr int kVectorBlock = 32;  // values per step of the aligned body
constexpr int kHalfBlock = 16;

using U16x8 = hn::Full128<uint16_t>;
using U8x8 = hn::Full64<uint8_t>;

HWY_INLINE hn::Vec<U16x8> widen8(const uint8_t* src) { return hn::PromoteTo(U16x8(), hn::LoadU(U8x8(), src)); }

bool chooseStreaming(int32_t touchedBytes) {
  if (touchedBytes <= kStreamingFromBytes) return false;
  int cacheBytes = 0;
  return zyrGetMaxCacheSizeB(&cacheBytes) == 0 && touchedBytes >= cacheBytes;
}

}  // namespace

uint8_t scalar::scaleQuantiser(uint8_t b, int qualityFactor) {
  // In 64 bits the product cannot overflow for any factor: every factor of
  // 100 or more gives 1.
  const int64_t scale = qualityFactor < kNeutralQuality ? 5000 / qualityFactor : 200 - 2 * int64_t{qualityFactor};
  const int64_t v = (b * scale + kPercent / 2) / kPercent;
  return static_cast<uint8_t>(std::clamp<int64_t>(v, 1, 255));
}

void ownzj_Widen_8u16u_C1(const uint8_t* pSrc, uint16_t* pDst, size_t count, bool streaming) {
  size_t i = 0;
  const auto address = [&] { return reinterpret_cast<uintptr_t>(pDst + i); };
  const bool odd = reinterpret_cast<uintptr_t>(pDst) % 2 != 0;
  if (odd) {
    for (; i < count; ++i) storeAt<uint16_t>(pDst, static_cast<std::ptrdiff_t>(i), pSrc[i]);
    return;
  }
  for (; i < count && address() % 16 != 0; ++i) pDst[i] = pSrc[i];
  const U16x8 d;
  bool streamed = false;
  for (; i + kVectorBlock <= count; i += kVectorBlock) {
    for (int k = 0; k < kVectorBlock; k += 8) {
      const auto v = widen8(pSrc + i + k);
      if (streaming)
        hn::Stream(v, d, pDst + i + k);
      else
        hn::Store(v, d, pDst + i + k);
    }
    streamed = streaming;
  }
  if (streamed) simd::storeFence();
  if (i + kHalfBlock <= count) {
    hn::Store(widen8(pSrc + i), d, pDst + i);
    hn::Store(widen8(pSrc + i + 8), d, pDst + i + 8);
    i += kHalfBlock;
  }
  for (; i < count; ++i) pDst[i] = pSrc[i];
}

zyrStatusCode ownzj_Widen_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                    RegionSize roiSize) {
  if (const auto failure = check::inOrder(check::pointers(pSrc, pDst), check::size(roiSize), check::step(srcStep),
                                          check::step(dstStep)))
    return failure;
  const int32_t touched = mulWrapI32(mulWrapI32(kBytesPerValue, roiSize.width), roiSize.height);
  const bool streaming = chooseStreaming(touched);
  if (int64_t{dstStep} == 2 * int64_t{srcStep} && srcStep == roiSize.width) {
    ownzj_Widen_8u16u_C1(pSrc, pDst, static_cast<size_t>(roiSize.width) * static_cast<size_t>(roiSize.height),
                         streaming);
    return zyrStatusOk;
  }
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint16_t> dst(pDst, dstStep);
  for (int y = 0; y < roiSize.height; ++y)
    ownzj_Widen_8u16u_C1(src.row(y), dst.row(y), static_cast<size_t>(roiSize.width), streaming);
  return zyrStatusOk;
}

zyrStatusCode ownzj_ZigzagToNatural8x8_JPEG_16u_C1(const uint16_t* pSrc, uint16_t* pDst) {
  if (const auto failure = check::pointers(pSrc, pDst)) return failure;
  for (int k = 0; k < kBlockValues; ++k)
    storeAt<uint16_t>(pDst, k, loadAt<uint16_t>(pSrc, jpeg::kNaturalToZigzag[k]));
  return zyrStatusOk;
}

namespace {

// The raw table widened into a zig-zag scratch table, then reordered into
// the caller's natural-order table.
zyrStatusCode naturalFromRaw(const uint8_t* pQuantRawTable, uint16_t* pTable) {
  alignas(16) uint16_t zigzag[kBlockValues];
  constexpr int kSide = jpeg::dct::kRows;
  if (const auto status = ownzj_Widen_8u16u_C1R(pQuantRawTable, kSide, zigzag, kSide * 2, {kSide, kSide}))
    return status;
  return ownzj_ZigzagToNatural8x8_JPEG_16u_C1(zigzag, pTable);
}

}  // namespace

zyrStatusCode zyriQuantFwdRawTableInit_JPEG_8u(uint8_t* pQuantRawTable, int qualityFactor) {
  if (const auto failure = check::pointer(pQuantRawTable)) return failure;
  if (qualityFactor < 1) return zyrStatusParameterOutOfRange;
  for (int i = 0; i < kBlockValues; ++i) pQuantRawTable[i] = scalar::scaleQuantiser(pQuantRawTable[i], qualityFactor);
  return zyrStatusOk;
}

zyrStatusCode zyriQuantFwdTableInit_JPEG_8u16u(const uint8_t* pQuantRawTable, uint16_t* pQuantFwdTable) {
  if (const auto failure = check::pointers(pQuantRawTable, pQuantFwdTable)) return failure;
  if (const auto status = naturalFromRaw(pQuantRawTable, pQuantFwdTable)) return status;
  return zyrsDivCRev_16u_I(kReciprocalOne, pQuantFwdTable, kBlockValues);
}

zyrStatusCode zyriQuantInvTableInit_JPEG_8u16u(const uint8_t* pQuantRawTable, uint16_t* pQuantInvTable) {
  if (const auto failure = check::pointers(pQuantInvTable, pQuantRawTable)) return failure;
  return naturalFromRaw(pQuantRawTable, pQuantInvTable);
}

}  // namespace zyr
