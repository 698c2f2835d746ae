// 5/3 row transforms of caller-extended rows.
//
// Both phases run one loop over k: forward, d = S[2k+1] - ((S[2k] + S[2k+2]) >> 1)
// to the high band and S[2k] + ((dPrev + d + 2) >> 2) to the low band, with S
// the row from its first low position; inverse, e = L[k] - ((H[k] + H[k+1] + 2) >> 2)
// and the odd output H[k] + ((ePrev + e) >> 1), interleaved.  A first step
// before the loop and (for one phase) a last step after it complete the row.
//
// 32-bit rows wrap everywhere, so every path agrees.  16-bit rows compute the
// first and last steps and the scalar stretches with 32-bit sums, the blocks
// chosen by row_53_plan.h in 16-bit wrapping arithmetic.
//
// Written once over kPlain: false for the vector kernels of the exports, true
// for the plain forms that the tests hold them against.
#pragma once

#include "common/simd.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/line_arithmetic.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/row_53_plan.h"
#include "jpeg2000/transform/row_transforms_53.h"

namespace zyr::j2k::row53 {

// Scalar stretches: sums of the loaded values in 32 bits (wrapping, which
// only 32-bit samples can reach), the previous d or even output carried at
// full width and starting from its stored value.
template <class T>
void forwardScalar(const T* S, T* Lo, T* Hi, size_t from, size_t to, int32_t& dPrev) {
  dPrev = static_cast<T>(dPrev);
  for (size_t k = from; k < to; ++k) {
    const int32_t e = at(S, 2 * k), o = at(S, 2 * k + 1), e2 = at(S, 2 * k + 2);
    const int32_t d = subWrap(o, addWrap(e, e2) >> 1);
    put(Hi, k, static_cast<T>(d));
    put(Lo, k, static_cast<T>(addWrap(e, addWrap(addWrap(dPrev, d), 2) >> 2)));
    dPrev = d;
  }
}

template <class T>
void inverseScalar(const T* L, const T* H, T* D, size_t from, size_t to, int32_t& ePrev) {
  ePrev = static_cast<T>(ePrev);
  for (size_t k = from; k < to; ++k) {
    const int32_t h0 = at(H, k), h1 = at(H, k + 1);
    const int32_t e = subWrap<int32_t>(at(L, k), addWrap(addWrap(h0, h1), 2) >> 2);
    put(D, 2 * k + 1, static_cast<T>(e));
    put(D, 2 * k, static_cast<T>(addWrap(h0, addWrap(ePrev, e) >> 1)));
    ePrev = e;
  }
}

// Blocks in the sample type's wrapping arithmetic, one value of k at a time.
template <class T>
void forwardWrapping(const T* S, T* Lo, T* Hi, size_t from, size_t to, int32_t& dPrev) {
  T prev = static_cast<T>(dPrev);
  for (size_t k = from; k < to; ++k) {
    const T e = at(S, 2 * k), o = at(S, 2 * k + 1), e2 = at(S, 2 * k + 2);
    const T d = subWrap(o, static_cast<T>(addWrap(e, e2) >> 1));
    put(Hi, k, d);
    put(Lo, k, addWrap(e, static_cast<T>(addWrap(addWrap(prev, d), T{2}) >> 2)));
    prev = d;
  }
  dPrev = prev;
}

template <class T>
void inverseWrapping(const T* L, const T* H, T* D, size_t from, size_t to, int32_t& ePrev) {
  T prev = static_cast<T>(ePrev);
  for (size_t k = from; k < to; ++k) {
    const T h0 = at(H, k), h1 = at(H, k + 1);
    const T e = subWrap(at(L, k), static_cast<T>(addWrap(addWrap(h0, h1), T{2}) >> 2));
    put(D, 2 * k + 1, e);
    put(D, 2 * k, addWrap(h0, static_cast<T>(addWrap(prev, e) >> 1)));
    prev = e;
  }
  ePrev = prev;
}

// The same blocks in 16-byte vectors: the loads stay within S[2k .. 2k + 2N]
// and H[k .. k + N], exactly what the formulas read.
template <class T>
void forwardVector(const T* S, T* Lo, T* Hi, size_t from, size_t to, int32_t& dPrev) {
  const simd::Block<T> d;
  constexpr size_t N = 16 / sizeof(T);
  auto prev = hn::Set(d, static_cast<T>(dPrev));
  hn::Vec<decltype(d)> e, o, eNext, oNext;
  if (from < to) hn::LoadInterleaved2(d, advance(S, 2 * from), e, o);
  for (size_t k = from; k < to; k += N, e = eNext, o = oNext) {
    // The next block's evens start with S[2k + 2N]; the last block reads that
    // sample alone, as the formula reads no further.
    hn::Vec<decltype(d)> after;
    if (k + N < to) {
      hn::LoadInterleaved2(d, advance(S, 2 * (k + N)), eNext, oNext);
      after = eNext;
    } else {
      after = hn::Set(d, at(S, 2 * k + 2 * N));
    }
    const auto e2 = hn::CombineShiftRightLanes<1>(d, after, e);
    const auto dv = hn::Sub(o, hn::ShiftRight<1>(hn::Add(e, e2)));
    // The previous d in lane 0, this block's in the others: only the last
    // lane of prev is used, so no value is carried through a lane extract.
    const auto dp = hn::CombineShiftRightLanes<N - 1>(d, dv, prev);
    hn::StoreU(dv, d, advance(Hi, k));
    hn::StoreU(hn::Add(e, hn::ShiftRight<2>(hn::Add(hn::Add(dp, dv), hn::Set(d, T{2})))), d, advance(Lo, k));
    prev = dv;
  }
  dPrev = hn::ExtractLane(prev, N - 1);
}

template <class T>
void inverseVector(const T* L, const T* H, T* D, size_t from, size_t to, int32_t& ePrev) {
  const simd::Block<T> d;
  constexpr size_t N = 16 / sizeof(T);
  auto prev = hn::Set(d, static_cast<T>(ePrev));
  for (size_t k = from; k < to; k += N) {
    const auto h0 = hn::LoadU(d, advance(H, k));
    const auto h1 = hn::LoadU(d, advance(H, k + 1));
    const auto e = hn::Sub(hn::LoadU(d, advance(L, k)), hn::ShiftRight<2>(hn::Add(hn::Add(h0, h1), hn::Set(d, T{2}))));
    const auto ep = hn::CombineShiftRightLanes<N - 1>(d, e, prev);
    hn::StoreInterleaved2(hn::Add(h0, hn::ShiftRight<1>(hn::Add(ep, e))), e, d, advance(D, 2 * k));
    prev = e;
  }
  ePrev = hn::ExtractLane(prev, N - 1);
}

// The loop over k of one row.  16-bit rows follow the address split; 32-bit
// rows, whose paths all agree, take vectors wherever they fit.
template <class T, bool kPlain>
void forwardLoop(const T* S, T* Lo, T* Hi, size_t count, int32_t& dPrev) {
  constexpr size_t N = 16 / sizeof(T);
  RowSplit split;
  if constexpr (sizeof(T) == 2) {
    split = forwardRowSplit(S, Lo, Hi, count);
  } else {
    split.blocks = count / N * N;
  }
  const size_t end = split.head + split.blocks;
  forwardScalar(S, Lo, Hi, 0, split.head, dPrev);
  if constexpr (kPlain)
    forwardWrapping(S, Lo, Hi, split.head, end, dPrev);
  else
    forwardVector(S, Lo, Hi, split.head, end, dPrev);
  forwardScalar(S, Lo, Hi, end, count, dPrev);
}

template <class T, bool kPlain>
void inverseLoop(const T* L, const T* H, T* D, size_t count, int32_t& ePrev) {
  constexpr size_t N = 16 / sizeof(T);
  RowSplit split;
  if constexpr (sizeof(T) == 2) {
    split = inverseRowSplit(L, H, D, count);
  } else {
    split.blocks = count / N * N;
  }
  const size_t end = split.head + split.blocks;
  inverseScalar(L, H, D, 0, split.head, ePrev);
  if constexpr (kPlain) {
    inverseWrapping(L, H, D, split.head, end, ePrev);
  } else {
    // Blocks of 4 compute as blocks of 8 do: vectors of N while they fit in
    // the blocks' stretch, the rest of it in 16-bit arithmetic one by one.
    const size_t vectorEnd = split.head + split.blocks / N * N;
    inverseVector(L, H, D, split.head, vectorEnd, ePrev);
    inverseWrapping(L, H, D, vectorEnd, end, ePrev);
  }
  inverseScalar(L, H, D, end, count, ePrev);
}

// One high sample from three row samples, in 32-bit sums of the stored values.
template <class T>
int32_t predict(T left, T centre, T right) {
  return subWrap<int32_t>(centre, addWrap<int32_t>(left, right) >> 1);
}
template <class T>
int32_t update(T centre, int32_t a, int32_t b) {
  return addWrap<int32_t>(centre, addWrap(addWrap(a, b), 2) >> 2);
}
template <class T>
int32_t unpredict(T low, T ha, T hb) {
  return subWrap<int32_t>(low, addWrap(addWrap<int32_t>(ha, hb), 2) >> 2);
}

template <class T, bool kPlain>
void forwardRow(const T* x, T* low, T* high, size_t n, int odd) {
  if (!odd) {
    int32_t dPrev = static_cast<T>(predict(at(x, -2), at(x, -1), at(x, 0)));
    forwardLoop<T, kPlain>(x, low, high, n, dPrev);
    return;
  }
  const T d0 = static_cast<T>(predict(at(x, -1), at(x, 0), at(x, 1)));
  put(high, 0, d0);
  int32_t dPrev = d0;
  forwardLoop<T, kPlain>(x + 1, low, high + 1, n - 1, dPrev);
  const std::ptrdiff_t last = static_cast<std::ptrdiff_t>(2 * n);
  const T dLast = static_cast<T>(predict(at(x, last - 1), at(x, last), at(x, last + 1)));
  put(low, n - 1, static_cast<T>(update(at(x, last - 1), at(high, n - 1), dLast)));
}

template <class T, bool kPlain>
void inverseRow(const T* low, const T* high, T* x, size_t n, int odd) {
  if (!odd) {
    const T e0 = static_cast<T>(unpredict(at(low, 0), at(high, -1), at(high, 0)));
    put(x, 0, e0);
    int32_t ePrev = e0;
    inverseLoop<T, kPlain>(low + 1, high, x + 1, n - 1, ePrev);
    const T eLast = static_cast<T>(unpredict(at(low, n), at(high, n - 1), at(high, n)));
    put(x, 2 * n - 1, static_cast<T>(addWrap<int32_t>(at(high, n - 1), addWrap<int32_t>(at(x, 2 * n - 2), eLast) >> 1)));
    return;
  }
  int32_t ePrev = static_cast<T>(unpredict(at(low, -1), at(high, -1), at(high, 0)));
  inverseLoop<T, kPlain>(low, high, x, n, ePrev);
}

template <class T, bool kPlain>
void forwardRegion(const T* pSrc, int srcStep, T* pDstLow, int dstLowStep, T* pDstHigh, int dstHighStep,
                   RegionSize bandSize, int phase) {
  eachForwardRow(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase,
                 [](const T* x, T* low, T* high, int n, int odd) { forwardRow<T, kPlain>(x, low, high, n, odd); });
}

template <class T, bool kPlain>
void inverseRegion(const T* pSrcLow, int srcLowStep, const T* pSrcHigh, int srcHighStep, RegionSize bandSize,
                   T* pDst, int dstStep, int phase) {
  eachInverseRow(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase,
                 [](const T* low, const T* high, T* x, int n, int odd) { inverseRow<T, kPlain>(low, high, x, n, odd); });
}

template <class T>
zyrStatusCode forwardChecked(const T* pSrc, int srcStep, T* pDstLow, int dstLowStep, T* pDstHigh, int dstHighStep,
                             RegionSize bandSize, int phase) {
  if (const auto failure = rowChecks(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize))
    return failure;
  forwardRegion<T, false>(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase);
  return zyrStatusOk;
}

template <class T>
zyrStatusCode inverseChecked(const T* pSrcLow, int srcLowStep, const T* pSrcHigh, int srcHighStep,
                             RegionSize bandSize, T* pDst, int dstStep, int phase) {
  if (const auto failure = rowChecks(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, pDst, dstStep, bandSize))
    return failure;
  inverseRegion<T, false>(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase);
  return zyrStatusOk;
}

}  // namespace zyr::j2k::row53
