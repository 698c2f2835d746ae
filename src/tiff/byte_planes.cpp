// 16-bit rows to byte planes and back.  Samples are little-endian, so the
// even bytes of a row are the low bytes and the odd bytes the high bytes: the
// vector paths de-interleave and interleave bytes and never form 16-bit lanes,
// which keeps them free of any alignment.
#include "tiff/byte_planes.h"

#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"

namespace zyr {
namespace {

constexpr int kBitsPerByte = 8;
constexpr uint32_t kByteMask = 0xFF;

// Whole vectors of D's width from sample i on; returns the next sample.
template <class D>
HWY_INLINE uint32_t splitVectors(D d, const uint8_t* bytes, uint8_t* hi, uint8_t* lo, uint32_t i, uint32_t count) {
  const uint32_t lanes = static_cast<uint32_t>(hn::Lanes(d));
  for (; i + lanes <= count; i += lanes) {
    hn::Vec<D> low, high;
    hn::LoadInterleaved2(d, bytes + 2 * static_cast<std::size_t>(i), low, high);
    hn::StoreU(high, d, hi + i);
    hn::StoreU(low, d, lo + i);
  }
  return i;
}

template <class D>
HWY_INLINE uint32_t joinVectors(D d, const uint8_t* hi, const uint8_t* lo, uint8_t* bytes, uint32_t i, uint32_t count) {
  const uint32_t lanes = static_cast<uint32_t>(hn::Lanes(d));
  for (; i + lanes <= count; i += lanes)
    hn::StoreInterleaved2(hn::LoadU(d, lo + i), hn::LoadU(d, hi + i), d, bytes + 2 * static_cast<std::size_t>(i));
  return i;
}

}  // namespace

void scalar::splitRow(const uint16_t* src, uint8_t* hi, uint8_t* lo, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) {
    const uint16_t v = loadAt<uint16_t>(src, i);
    hi[i] = static_cast<uint8_t>(v >> kBitsPerByte);
    lo[i] = static_cast<uint8_t>(v & kByteMask);
  }
}

void scalar::joinRow(const uint8_t* hi, const uint8_t* lo, uint16_t* dst, uint32_t count) {
  for (uint32_t i = 0; i < count; ++i) storeAt<uint16_t>(dst, i, static_cast<uint16_t>(hi[i] << kBitsPerByte | lo[i]));
}

void ownzj_SplitRow_TIFF_16u8u_C1(const uint16_t* src, uint8_t* hi, uint8_t* lo, uint32_t count) {
  const auto* bytes = reinterpret_cast<const uint8_t*>(src);
  uint32_t i = splitVectors(simd::U8(), bytes, hi, lo, 0, count);
  i = splitVectors(simd::Block<uint8_t>(), bytes, hi, lo, i, count);
  scalar::splitRow(src + i, hi + i, lo + i, count - i);
}

void ownzj_JoinRow_TIFF_8u16u_C1(const uint8_t* hi, const uint8_t* lo, uint16_t* dst, uint32_t count) {
  auto* bytes = reinterpret_cast<uint8_t*>(dst);
  uint32_t i = joinVectors(simd::U8(), hi, lo, bytes, 0, count);
  i = joinVectors(simd::Block<uint8_t>(), hi, lo, bytes, i, count);
  scalar::joinRow(hi + i, lo + i, dst + i, count - i);
}

zyrStatusCode zyriSplitRow_TIFF_16u8u_C1(const uint16_t* pSrc, uint8_t* const pDst[2], int len) {
  if (const auto failure = check::inOrder(check::pointers(pSrc, pDst), check::step(len))) return failure;
  if (const auto failure = check::pointers(pDst[0], pDst[1])) return failure;
  ownzj_SplitRow_TIFF_16u8u_C1(pSrc, pDst[0], pDst[1], static_cast<uint32_t>(len));
  return zyrStatusOk;
}

zyrStatusCode zyriJoinRow_TIFF_8u16u_C1(const uint8_t* const pSrc[2], uint16_t* pDst, int len) {
  if (const auto failure = check::inOrder(check::pointers(pSrc, pDst), check::step(len))) return failure;
  if (const auto failure = check::pointers(pSrc[0], pSrc[1])) return failure;
  ownzj_JoinRow_TIFF_8u16u_C1(pSrc[0], pSrc[1], pDst, static_cast<uint32_t>(len));
  return zyrStatusOk;
}

}  // namespace zyr
