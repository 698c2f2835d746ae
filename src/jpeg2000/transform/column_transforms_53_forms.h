// 5/3 column transforms of caller-extended regions: an edge stage for the
// first rows, one row-pair step per middle pair, an edge stage for the last
// rows, each across all columns before the next.
//
// 16-bit samples: the edge stages form every sum in 32 bits and reduce each
// intermediate value to 16 bits before it is used again.  The forward row-pair
// steps compute scalar columns in 32-bit sums (the new high entering the low
// at full width) and vector columns in 16-bit wrapping arithmetic, the vector
// columns fixed by the address of the source row; the inverse row-pair steps
// wrap in 16 bits in every column.  32-bit samples wrap everywhere.
//
// Written once over kPlain: false for the vector kernels of the exports, true
// for the plain forms that the tests hold them against.
#pragma once

#include "common/rows.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/column_transforms_53.h"
#include "jpeg2000/transform/lifting_53.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/row_53_plan.h"

namespace zyr::j2k::col53 {

// Sums of two samples in 32 bits, wrapping (only 32-bit samples can).
template <class T>
int32_t predict(int32_t centre, int32_t a, int32_t b) {
  return subWrap(centre, addWrap(a, b) >> kB53PredictShift);
}
template <class T>
int32_t update(int32_t centre, int32_t a, int32_t b) {
  return addWrap(centre, addWrap(addWrap(a, b), kB53UpdateRounding) >> kB53UpdateShift);
}
template <class T>
int32_t unupdate(int32_t low, int32_t a, int32_t b) {
  return subWrap(low, addWrap(addWrap(a, b), kB53UpdateRounding) >> kB53UpdateShift);
}

// A scalar column of a 16-bit forward row-pair step: the pair sum in 32 bits,
// the new high entering the low unreduced.
inline void forwardPairWide(size_t c, const int16_t* xe, const int16_t* xo, const int16_t* xe2, const int16_t* hPrev,
                            int16_t* hNew, int16_t* low) {
  const int32_t e = at(xe, c);
  const int32_t d = predict<int16_t>(at(xo, c), e, at(xe2, c));
  const int32_t prev = at(hPrev, c);
  put(hNew, c, static_cast<int16_t>(d));
  put(low, c, static_cast<int16_t>(update<int16_t>(e, prev, d)));
}

template <class T, bool kPlain>
void forwardPairRow(const T* xe, const T* xo, const T* xe2, const T* hPrev, T* hNew, T* low, size_t width) {
  const auto step = [&](auto lanes, size_t c) { forwardPair53(lanes, c, xe, xo, xe2, hPrev, hNew, low); };
  if constexpr (sizeof(T) == 4) {
    if constexpr (kPlain)
      eachColumnPlain<T>(0, width, step);
    else
      eachColumn<T>(0, width, step);
  } else {
    const size_t first = firstVectorColumn53(xe, width);
    const size_t end = first + (width - first) / 8 * 8;
    for (size_t c = 0; c < first; ++c) forwardPairWide(c, xe, xo, xe2, hPrev, hNew, low);
    if constexpr (kPlain)
      eachColumnPlain<T>(first, end, step);
    else
      eachColumn<T>(first, end, step);
    for (size_t c = end; c < width; ++c) forwardPairWide(c, xe, xo, xe2, hPrev, hNew, low);
  }
}

template <class T, bool kPlain>
void inversePairRow(const T* low, const T* hA, const T* hB, const T* ePrev, T* eDst, T* oDst, size_t width) {
  const auto step = [&](auto lanes, size_t c) { inversePair53(lanes, c, low, hA, hB, ePrev, eDst, oDst); };
  if constexpr (kPlain)
    eachColumnPlain<T>(0, width, step);
  else
    eachColumn<T>(0, width, step);
}

template <class T, bool kPlain>
void forwardRegion(const T* pSrc, int srcStep, T* pDstLow, int dstLowStep, T* pDstHigh, int dstHighStep,
                   RegionSize bandSize, int phase) {
  const Rows<const T> x(pSrc, srcStep);
  const Rows<T> low(pDstLow, dstLowStep), high(pDstHigh, dstHighStep);
  const size_t width = static_cast<size_t>(bandSize.width);
  const int H = bandSize.height;
  if (phaseOf(phase) == 0) {
    for (size_t c = 0; c < width; ++c) {
      const T dBefore = static_cast<T>(predict<T>(at(x.row(-1), c), at(x.row(-2), c), at(x.row(0), c)));
      const T h0 = static_cast<T>(predict<T>(at(x.row(1), c), at(x.row(0), c), at(x.row(2), c)));
      put(high.row(0), c, h0);
      put(low.row(0), c, static_cast<T>(update<T>(at(x.row(0), c), dBefore, h0)));
    }
    for (int k = 1; k < H; ++k)
      forwardPairRow<T, kPlain>(x.row(2 * k), x.row(2 * k + 1), x.row(2 * k + 2), high.row(k - 1), high.row(k),
                                low.row(k), width);
    return;
  }
  for (size_t c = 0; c < width; ++c)
    put(high.row(0), c, static_cast<T>(predict<T>(at(x.row(0), c), at(x.row(-1), c), at(x.row(1), c))));
  for (int k = 0; k + 1 < H; ++k)
    forwardPairRow<T, kPlain>(x.row(2 * k + 1), x.row(2 * k + 2), x.row(2 * k + 3), high.row(k), high.row(k + 1),
                              low.row(k), width);
  const int last = 2 * H;
  for (size_t c = 0; c < width; ++c) {
    const T dAfter = static_cast<T>(predict<T>(at(x.row(last), c), at(x.row(last - 1), c), at(x.row(last + 1), c)));
    put(low.row(H - 1), c, static_cast<T>(update<T>(at(x.row(last - 1), c), at(high.row(H - 1), c), dAfter)));
  }
}

template <class T, bool kPlain>
void inverseRegion(const T* pSrcLow, int srcLowStep, const T* pSrcHigh, int srcHighStep, RegionSize bandSize,
                   T* pDst, int dstStep, int phase) {
  const Rows<const T> low(pSrcLow, srcLowStep), high(pSrcHigh, srcHighStep);
  const Rows<T> x(pDst, dstStep);
  const size_t width = static_cast<size_t>(bandSize.width);
  const int H = bandSize.height;
  if (phaseOf(phase) == 0) {
    for (size_t c = 0; c < width; ++c)
      put(x.row(0), c, static_cast<T>(unupdate<T>(at(low.row(0), c), at(high.row(-1), c), at(high.row(0), c))));
    for (int k = 1; k < H; ++k)
      inversePairRow<T, kPlain>(low.row(k), high.row(k - 1), high.row(k), x.row(2 * k - 2), x.row(2 * k),
                                x.row(2 * k - 1), width);
    for (size_t c = 0; c < width; ++c) {
      const T eAfter = static_cast<T>(unupdate<T>(at(low.row(H), c), at(high.row(H - 1), c), at(high.row(H), c)));
      const int32_t sum = addWrap<int32_t>(at(x.row(2 * H - 2), c), eAfter);
      put(x.row(2 * H - 1), c, static_cast<T>(addWrap<int32_t>(at(high.row(H - 1), c), sum >> kB53PredictShift)));
    }
    return;
  }
  for (size_t c = 0; c < width; ++c) {
    const T eBefore = static_cast<T>(unupdate<T>(at(low.row(-1), c), at(high.row(-1), c), at(high.row(0), c)));
    const T x1 = static_cast<T>(unupdate<T>(at(low.row(0), c), at(high.row(0), c), at(high.row(1), c)));
    put(x.row(1), c, x1);
    put(x.row(0), c, static_cast<T>(addWrap<int32_t>(at(high.row(0), c), addWrap<int32_t>(eBefore, x1) >> kB53PredictShift)));
  }
  for (int k = 1; k < H; ++k)
    inversePairRow<T, kPlain>(low.row(k), high.row(k), high.row(k + 1), x.row(2 * k - 1), x.row(2 * k + 1),
                              x.row(2 * k), width);
}


template <class T>
zyrStatusCode forwardChecked(const T* pSrc, int srcStep, T* pDstLow, int dstLowStep, T* pDstHigh, int dstHighStep,
                             RegionSize bandSize, int phase) {
  if (const auto failure = columnChecks(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize))
    return failure;
  forwardRegion<T, false>(pSrc, srcStep, pDstLow, dstLowStep, pDstHigh, dstHighStep, bandSize, phase);
  return zyrStatusOk;
}

template <class T>
zyrStatusCode inverseChecked(const T* pSrcLow, int srcLowStep, const T* pSrcHigh, int srcHighStep,
                             RegionSize bandSize, T* pDst, int dstStep, int phase) {
  if (const auto failure = columnChecks(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, pDst, dstStep, bandSize))
    return failure;
  inverseRegion<T, false>(pSrcLow, srcLowStep, pSrcHigh, srcHighStep, bandSize, pDst, dstStep, phase);
  return zyrStatusOk;
}

}  // namespace zyr::j2k::col53
