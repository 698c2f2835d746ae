// Forward copy, aligned on the destination: an alignment head of 1, 2, 4 and 8
// bytes, 128-byte blocks of 16-byte loads and aligned stores (non-temporal for
// runs longer than half the largest cache), then 64, 32 and 16 bytes as the
// rest asks, and the last 8, 4 and one to three bytes.
#include "common/copy.h"

#include <cstring>

#include "common/array.h"
#include "common/simd.h"
#include "frame/checks.h"

namespace zyr {
namespace {

constexpr std::size_t kVectorBytes = 16;
constexpr std::size_t kBlockBytes = 128;

template <std::size_t kBytes>
HWY_INLINE void move(const uint8_t*& src, uint8_t*& dst) {
  std::memcpy(dst, src, kBytes);
  src += kBytes;
  dst += kBytes;
}

// n < 16: 8 and 4 bytes as the bits of n ask, then the last one to three bytes
// from the end backwards.
void copyShort(const uint8_t* src, uint8_t* dst, std::size_t n) {
  if (n & 8) move<8>(src, dst);
  if (n & 4) move<4>(src, dst);
  for (std::size_t i = n & 3; i > 0; --i) dst[i - 1] = src[i - 1];
}

template <bool kAlignedLoads>
void copyBlocks(const uint8_t*& src, uint8_t*& dst, std::size_t blocks) {
  const simd::Block<uint8_t> d;
  for (; blocks; --blocks, src += kBlockBytes, dst += kBlockBytes) {
    for (std::size_t i = 0; i < kBlockBytes; i += kVectorBytes)
      hn::Store(kAlignedLoads ? hn::Load(d, src + i) : hn::LoadU(d, src + i), d, dst + i);
  }
}

}  // namespace

void copy::forward(const uint8_t* src, uint8_t* dst, std::size_t n, CacheQuery cache) {
  if (n < kVectorBytes) return copyShort(src, dst, n);
  const std::size_t head = -reinterpret_cast<uintptr_t>(dst) % kVectorBytes;
  if (head & 1) move<1>(src, dst);
  if (head & 2) move<2>(src, dst);
  if (head & 4) move<4>(src, dst);
  if (head & 8) move<8>(src, dst);
  std::size_t r = n - head;

  const simd::Block<uint8_t> d;
  if (r > kStreamAboveBytes) {
    const auto s = cache();
    if (s && r > *s / 2) {
      for (; r >= kVectorBytes; r -= kVectorBytes, src += kVectorBytes, dst += kVectorBytes)
        hn::Stream(hn::LoadU(d, src), d, dst);
      simd::storeFence();
      return copyShort(src, dst, r);
    }
  }
  if (r >= kBlockBytes) {
    const std::size_t blocks = r / kBlockBytes;
    if (reinterpret_cast<uintptr_t>(src) % kVectorBytes == 0)
      copyBlocks<true>(src, dst, blocks);
    else
      copyBlocks<false>(src, dst, blocks);
    r %= kBlockBytes;
  }
  for (std::size_t piece = 64; piece >= kVectorBytes; piece /= 2) {
    if (!(r & piece)) continue;
    for (std::size_t i = 0; i < piece; i += kVectorBytes) hn::Store(hn::LoadU(d, src + i), d, dst + i);
    src += piece;
    dst += piece;
  }
  copyShort(src, dst, r % kVectorBytes);
}

uint8_t* ownzyrsCopy_8u(const uint8_t* pSrc, uint8_t* pDst, uint32_t len) {
  copy::forward(pSrc, pDst, len);
  return pDst;
}

zyrStatusCode zyrsCopy_8u(const uint8_t* pSrc, uint8_t* pDst, int len) {
  if (const auto failure = check::inOrder(check::pointers(pSrc, pDst), check::length(len))) return failure;
  copy::forward(pSrc, pDst, static_cast<std::size_t>(len));
  return zyrStatusOk;
}

}  // namespace zyr
