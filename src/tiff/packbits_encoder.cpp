// The PackBits packer.  The division of a row into packets is fixed (see
// zyrjp/tiff.h); the vector kernel finds the same packets as the plain form,
// many bytes at a time, while a whole packet of the largest kind fits in the
// source ahead and in the room, and the plain form codes the rest of the row.
#include <algorithm>
#include <limits>

#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "tiff/byte_runs.h"
#include "tiff/packbits.h"

namespace zyr {
namespace {

using packbits::copyExact;
using packbits::Cursor;
using packbits::kMaxPacketBytes;
using packbits::kMaxRunBytes;

// A literal holding this many bytes or fewer takes in a pair of equal bytes
// that a different byte follows; at one byte more it ends before any pair.
constexpr int32_t kMaxLiteralBeforePair = kMaxRunBytes - 3;

uint8_t literalHeader(int32_t count) { return static_cast<uint8_t>(count - 1); }
uint8_t replicateHeader(int32_t count) { return static_cast<uint8_t>(1 - count); }

zyrStatusCode overflow(Cursor& at, int32_t in, int32_t out) {
  at = {in, out};
  return zyrStatusRowOverflow;
}

// The bytes equal to p[0] from p on, at most kMaxRunBytes; p[0] = p[1] and
// kMaxRunBytes bytes are readable.
template <class D>
HWY_INLINE int32_t replicateLength(D d, const uint8_t* p) {
  constexpr int32_t kLanes = static_cast<int32_t>(hn::MaxLanes(d));
  static_assert(kMaxRunBytes % kLanes == 0);
  const auto value = hn::Set(d, p[0]);
  for (int32_t k = 0; k < kMaxRunBytes; k += kLanes) {
    const intptr_t differs = hn::FindFirstTrue(d, hn::Ne(hn::LoadU(d, p + k), value));
    if (differs >= 0) return k + static_cast<int32_t>(differs);
  }
  return kMaxRunBytes;
}

// The length of the literal that starts at p (p[0] != p[1]), when the row goes
// on for more than kMaxRunBytes + 1 bytes and kMaxRunBytes - 1 + kLanes bytes
// are readable.  Holding L = j bytes before a pair at p[j], the literal
//  - ends there when L <= 125 and a third equal byte follows (p[j] = p[j+1] =
//    p[j+2]); it takes the pair in when a different one follows, and since
//    p[j+1] != p[j+2] then, p[j+1] starts no pair itself;
//  - ends there when L = 126;
//  - takes p[j] when L = 127, as it takes any byte that starts no pair.
// So it ends at the first run of three starting at 1..125, else before a pair
// at 126, else at 128 bytes.
template <class D>
HWY_INLINE int32_t literalLength(D d, const uint8_t* p) {
  constexpr int32_t kLanes = static_cast<int32_t>(hn::MaxLanes(d));
  for (int32_t j = 1; j <= kMaxLiteralBeforePair; j += kLanes) {
    const auto next = hn::LoadU(d, p + j + 1);
    const auto triple = hn::And(hn::Eq(hn::LoadU(d, p + j), next), hn::Eq(next, hn::LoadU(d, p + j + 2)));
    const intptr_t first = hn::FindFirstTrue(d, triple);
    if (first >= 0) {
      if (j + first <= kMaxLiteralBeforePair) return j + static_cast<int32_t>(first);
      break;
    }
  }
  constexpr int32_t kPairEndsBefore = kMaxLiteralBeforePair + 1;
  return p[kPairEndsBefore] == p[kPairEndsBefore + 1] ? kPairEndsBefore : kMaxRunBytes;
}

}  // namespace

zyrStatusCode scalar::packBitsRow(const uint8_t* src, int32_t srcLen, uint8_t* dst, int32_t room, Cursor& at) {
  int32_t i = at.in, o = at.out;
  const auto pairAt = [&](int32_t j) { return j + 1 < srcLen && src[j] == src[j + 1]; };
  while (i < srcLen) {
    if (pairAt(i)) {
      int32_t count = 2;
      while (count < kMaxRunBytes && i + count < srcLen && src[i + count] == src[i]) ++count;
      if (room - o < 2) return overflow(at, i, o);
      dst[o] = replicateHeader(count);
      dst[o + 1] = src[i];
      o += 2;
      i += count;
      continue;
    }
    int32_t count = 1;
    for (int32_t j = i + 1; count < kMaxRunBytes && j < srcLen;) {
      if (!pairAt(j)) {
        ++count, ++j;
      } else if (count == kMaxRunBytes - 1) {
        ++count;
      } else if (count <= kMaxLiteralBeforePair && j + 2 < srcLen && src[j + 2] != src[j]) {
        count += 2, j += 2;
      } else {
        break;
      }
    }
    if (room - o < count + 1) return overflow(at, i, o);
    dst[o] = literalHeader(count);
    for (int32_t k = 0; k < count; ++k) dst[o + 1 + k] = src[i + k];
    o += count + 1;
    i += count;
  }
  at = {i, o};
  return zyrStatusOk;
}

zyrStatusCode ownzj_PackBitsRow_TIFF_8u_C1(const uint8_t* src, int32_t srcLen, uint8_t* dst, int32_t room,
                                           Cursor& at) {
  const simd::U8 d;
  // Enough source ahead for the widest look of literalLength, which also keeps
  // the row's end out of reach of the rules for the packet being found.
  constexpr int32_t kFastSourceBytes = kMaxRunBytes + 2 * static_cast<int32_t>(hn::MaxLanes(d));
  int32_t i = at.in, o = at.out;
  while (srcLen - i >= kFastSourceBytes && room - o >= kMaxPacketBytes) {
    const uint8_t* p = src + i;
    if (p[0] == p[1]) {
      const int32_t count = replicateLength(d, p);
      dst[o] = replicateHeader(count);
      dst[o + 1] = p[0];
      o += 2;
      i += count;
    } else {
      const int32_t count = literalLength(d, p);
      dst[o] = literalHeader(count);
      copyExact(dst + o + 1, p, count);
      o += count + 1;
      i += count;
    }
  }
  at = {i, o};
  return scalar::packBitsRow(src, srcLen, dst, room, at);
}

zyrStatusCode zyriPackBitsRow_TIFF_8u_C1(const uint8_t* pSrc, int srcLen, uint8_t* pDst, int* pDstCurrPos,
                                         int dstLen) {
  if (const auto failure =
          check::inOrder(check::pointers(pSrc, pDstCurrPos, pDst), check::length(srcLen), check::length(dstLen)))
    return failure;
  const int32_t start = *pDstCurrPos;
  if (start < 0) return zyrStatusParameterOutOfRange;
  // The position must stay representable, so the room ends at INT32_MAX.
  const int32_t room = std::min(dstLen, std::numeric_limits<int32_t>::max() - start);
  Cursor at;
  const zyrStatusCode status = ownzj_PackBitsRow_TIFF_8u_C1(pSrc, srcLen, pDst + start, room, at);
  *pDstCurrPos = start + at.out;
  return status;
}

}  // namespace zyr
