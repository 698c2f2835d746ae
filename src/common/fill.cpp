// Zero and fill: the checked functions and the unchecked kernels over one
// pattern engine.
//
// Below 16 bytes the pattern goes out in 8-, 4-, 2- and 1-byte pieces.  From
// 16 bytes on, one unaligned 16-byte store covers the head up to the first
// 16-byte boundary, aligned 16-byte stores in 64-byte blocks (or non-temporal
// stores for runs longer than the largest cache) cover the middle, and one
// unaligned 16-byte store ending at the last byte covers the tail.  The
// pattern is rotated to its phase at each of those addresses, so every path
// writes the same bytes.
#include "common/fill.h"

#include <cstring>

#include "common/array.h"
#include "common/simd.h"
#include "frame/checks.h"

namespace zyr {
namespace {

constexpr std::size_t kBlockBytes = 64;

std::size_t misalignment(const void* p) { return reinterpret_cast<uintptr_t>(p) % fill::kVectorBytes; }

// n < 16 bytes; `twice` holds the pattern twice, in phase at p.
void fillShort(uint8_t* p, std::size_t n, const uint8_t* twice) {
  std::size_t at = 0;
  if (n & 8) std::memcpy(p + at, twice + at, 8), at += 8;
  if (n & 4) std::memcpy(p + at, twice + at, 4), at += 4;
  if (n & 2) std::memcpy(p + at, twice + at, 2), at += 2;
  if (n & 1) p[at] = twice[at];
}

}  // namespace

void fill::repeat(uint8_t* p, std::size_t n, const uint8_t (&pattern)[kVectorBytes], StreamRule rule,
                  CacheQuery cache) {
  uint8_t twice[2 * kVectorBytes];
  std::memcpy(twice, pattern, kVectorBytes);
  std::memcpy(twice + kVectorBytes, pattern, kVectorBytes);
  if (n < kVectorBytes) return fillShort(p, n, twice);

  const simd::Block<uint8_t> d;
  hn::StoreU(hn::LoadU(d, twice), d, p);
  const std::size_t head = kVectorBytes - misalignment(p);  // 1..16, ends on a boundary
  uint8_t* body = p + head;
  const std::size_t r = n - head;
  const auto v = hn::LoadU(d, twice + head % kVectorBytes);
  std::size_t units = r / kVectorBytes;

  bool stream = false;
  if (r > rule.aboveBytes) {
    const auto s = cache();
    stream = s && (rule.inclusive ? r >= *s : r > *s);
  }
  if (stream) {
    for (; units; --units, body += kVectorBytes) hn::Stream(v, d, body);
    simd::storeFence();
  } else {
    for (; units >= kBlockBytes / kVectorBytes; units -= kBlockBytes / kVectorBytes, body += kBlockBytes) {
      hn::Store(v, d, body);
      hn::Store(v, d, body + 16);
      hn::Store(v, d, body + 32);
      hn::Store(v, d, body + 48);
    }
    for (; units; --units, body += kVectorBytes) hn::Store(v, d, body);
  }
  if (r % kVectorBytes) hn::StoreU(hn::LoadU(d, twice + (n - kVectorBytes) % kVectorBytes), d, p + n - kVectorBytes);
}

void fill::zero(uint8_t* p, std::size_t n) {
  static constexpr uint8_t kZeros[kVectorBytes] = {};
  repeat(p, n, kZeros, kByteStream);
}

uint8_t* ownzyrsZero_8u(uint8_t* pDst, int len) {
  fill::zero(pDst, fill::byteCount(len, 1));
  return pDst;
}

uint8_t* ownzyrsSet_8u(uint8_t val, uint8_t* pDst, int len) {
  uint8_t pattern[fill::kVectorBytes];
  fill::spread(val, pattern);
  fill::repeat(pDst, fill::byteCount(len, 1), pattern, fill::kByteStream);
  return pDst;
}

int32_t* ownzyrsSet_32s(int32_t val, int32_t* pDst, uint32_t len) {
  uint8_t pattern[fill::kVectorBytes];
  fill::spread(val, pattern);
  fill::repeat(reinterpret_cast<uint8_t*>(pDst), std::size_t{len} * sizeof(int32_t), pattern,
               fill::kElementStream);
  return pDst;
}

zyrStatusCode zyrsZero_8u(uint8_t* pDst, int len) {
  if (const auto failure = check::inOrder(check::pointer(pDst), check::length(len))) return failure;
  fill::zero(pDst, fill::byteCount(len, 1));
  return zyrStatusOk;
}

// The byte counts of the wider fills are formed at pointer width: every len
// that passes the checks is cleared whole.
zyrStatusCode zyrsZero_16s(int16_t* pDst, int len) {
  if (const auto failure = check::inOrder(check::pointer(pDst), check::length(len))) return failure;
  fill::zero(reinterpret_cast<uint8_t*>(pDst), fill::byteCount(len, sizeof(int16_t)));
  return zyrStatusOk;
}

zyrStatusCode zyrsZero_32f(float* pDst, int len) {
  if (const auto failure = check::inOrder(check::pointer(pDst), check::length(len))) return failure;
  fill::zero(reinterpret_cast<uint8_t*>(pDst), fill::byteCount(len, sizeof(float)));
  return zyrStatusOk;
}

zyrStatusCode zyrsSet_8u(uint8_t val, uint8_t* pDst, int len) {
  if (const auto failure = check::inOrder(check::pointer(pDst), check::length(len))) return failure;
  ownzyrsSet_8u(val, pDst, len);
  return zyrStatusOk;
}

}  // namespace zyr
