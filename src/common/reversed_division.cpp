// Reversed division of 16-bit elements: pDst[i] = val / pSrc[i], rounded.
//
// The body computes eight quotients at a time without a division: the SSE
// reciprocal estimate r of x, e = 1 - x*r, q0 = v*r, q1 = q0 + e*q0,
// q2 = (e*e)*q1 + q1, each operation rounded to single precision, then q2
// rounded to the nearest integer.  Every quotient that is not exactly halfway
// between two integers comes out exact; a halfway one goes to whichever
// neighbour q2 lands nearer.  The head up to the destination's 16-byte
// boundary and the last zero to seven elements divide exactly, ties to even.
#include "common/reversed_division.h"

#include <omp.h>

#include <algorithm>
#include <cmath>

#include "common/array.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "zyrcore.h"

namespace zyr {
namespace {

using reversed_division::kLargestSigned16;
using reversed_division::kZeroDivisorResult;
constexpr int kBodyLanes = 8;
constexpr int kParallelFrom = 2048;
constexpr int kParallelThreads = 2;

using F4 = hn::Full128<float>;
using I4 = hn::Full128<int32_t>;
using U8x16 = hn::Full128<uint16_t>;

HWY_INLINE hn::Vec128<int32_t> quotients4(hn::Vec128<float> v, hn::Vec128<float> x) {
  const F4 df;
  const auto r = simd::reciprocalEstimate128(x);
  const auto e = hn::Sub(hn::Set(df, 1.0f), hn::Mul(x, r));
  const auto q0 = hn::Mul(v, r);
  const auto q1 = hn::Add(q0, hn::Mul(e, q0));
  return hn::NearestInt(hn::Add(hn::Mul(hn::Mul(e, e), q1), q1));
}

// Eight quotients by the vector rule; returns whether a divisor was 0.
HWY_INLINE bool divide8(const uint16_t* src, uint16_t v, uint16_t* dst) {
  const U8x16 du;
  const hn::Full128<int16_t> di16;
  const hn::Half<decltype(di16)> dh16;
  const I4 di;
  const F4 df;
  const auto x = hn::LoadU(du, src);
  const auto isZero = hn::Eq(x, hn::Zero(du));
  const auto divisor = hn::IfThenElse(isZero, hn::Set(du, 1), x);
  const auto lo = hn::ConvertTo(df, hn::BitCast(di, hn::PromoteTo(hn::Full128<uint32_t>(), hn::LowerHalf(divisor))));
  const auto hi = hn::ConvertTo(df, hn::BitCast(di, hn::PromoteTo(hn::Full128<uint32_t>(), hn::UpperHalf(hn::Half<U8x16>(), divisor))));
  const auto vf = hn::Set(df, static_cast<float>(v));
  // Saturation of the rounded quotients to 0..32767 (they are never negative).
  auto q = hn::BitCast(du, hn::Combine(di16, hn::DemoteTo(dh16, quotients4(vf, hi)), hn::DemoteTo(dh16, quotients4(vf, lo))));
  if (v > kLargestSigned16) q = hn::IfThenElse(hn::Eq(x, hn::Set(du, 1)), hn::Set(du, v), q);
  q = hn::IfThenElse(isZero, hn::Set(du, kZeroDivisorResult), q);
  hn::StoreU(q, du, dst);
  return !hn::AllFalse(du, isZero);
}

}  // namespace

uint16_t scalar::divCRevExact(uint16_t v, uint16_t x) {
  if (x == 0) return kZeroDivisorResult;
  return static_cast<uint16_t>(std::lrint(static_cast<float>(v) / static_cast<float>(x)));
}

int32_t ownzyrsDivCRev_16u(const uint16_t* pSrc, uint16_t val, uint16_t* pDst, int len) {
  int32_t zero = 0;
  // Single elements up to the 16-byte boundary (one byte past it for an odd
  // destination).
  const uintptr_t at = reinterpret_cast<uintptr_t>(pDst);
  const int head = std::min<int>(len, static_cast<int>(((at & 1) - at) % 16 / 2));
  int i = 0;
  const auto exact = [&](int k) {
    const uint16_t x = loadAt<uint16_t>(pSrc, k);
    zero |= x == 0;
    storeAt<uint16_t>(pDst, k, scalar::divCRevExact(val, x));
  };
  for (; i < head; ++i) exact(i);
  for (; len - i >= kBodyLanes; i += kBodyLanes) zero |= divide8(pSrc + i, val, pDst + i);
  for (; i < len; ++i) exact(i);
  return zero;
}

int32_t ownzyrsDivCRev_16u_omp(const uint16_t* pSrc, uint16_t val, uint16_t* pDst, int len) {
  const int threads = ownGetNumThreads();
  if (threads < 2 || len < threads) return ownzyrsDivCRev_16u(pSrc, val, pDst, len);
  int32_t zero = 0;
  int count = 0, chunk = 0, remainder = 0;
#pragma omp parallel num_threads(std::min(threads, kParallelThreads))
  {
#pragma omp master
    {
      count = omp_get_num_threads();
      chunk = len / count;
      remainder = len % count;
    }
#pragma omp barrier
    const int t = omp_get_thread_num();
    const std::ptrdiff_t first = static_cast<std::ptrdiff_t>(chunk) * t;
    const int mine = chunk + (t == count - 1 ? remainder : 0);
    if (ownzyrsDivCRev_16u(pSrc + first, val, pDst + first, mine)) {
#pragma omp atomic update
      ++zero;
    }
  }
  return zero;
}

zyrStatusCode zyrsDivCRev_16u(const uint16_t* pSrc, uint16_t val, uint16_t* pDst, int len) {
  if (const auto failure = check::inOrder(check::pointers(pSrc, pDst), check::length(len))) return failure;
  if (val == 0) {
    // 0 / x is 0 for every x, a zero divisor included; it still warns.
    bool zero = false;
    for (int i = 0; i < len && !zero; ++i) zero = loadAt<uint16_t>(pSrc, i) == 0;
    zyrsZero_16s(reinterpret_cast<int16_t*>(pDst), len);
    return zero ? zyrStatusDivisionByZeroWarning : zyrStatusOk;
  }
  const int32_t zero = len >= kParallelFrom ? ownzyrsDivCRev_16u_omp(pSrc, val, pDst, len)
                                            : ownzyrsDivCRev_16u(pSrc, val, pDst, len);
  return zero ? zyrStatusDivisionByZeroWarning : zyrStatusOk;
}

zyrStatusCode zyrsDivCRev_16u_I(uint16_t val, uint16_t* pSrcDst, int len) {
  if (const auto failure = check::inOrder(check::pointer(pSrcDst), check::length(len))) return failure;
  return zyrsDivCRev_16u(pSrcDst, val, pSrcDst, len);
}

}  // namespace zyr
