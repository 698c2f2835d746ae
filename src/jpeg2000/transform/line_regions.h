// What the row and column transforms share around their kernels: the argument
// checks in the contract's order and the loop over the rows of a region, with
// row offsets formed at pointer width.
#pragma once

#include "common/rows.h"
#include "frame/checks.h"
#include "jpeg2000/transform/wavelet_filters.h"

namespace zyr::j2k {

// Row transforms: the three pointers, the three steps, then the band size.
template <class T>
zyrStatusCode rowChecks(const T* a, int aStep, const T* b, int bStep, const T* c, int cStep, RegionSize size) {
  return check::inOrder(check::pointers(a, b, c), check::step(aStep), check::step(bStep), check::step(cStep),
                        check::size(size));
}

// Column transforms: the same, the band height checked before its width.
template <class T>
zyrStatusCode columnChecks(const T* a, int aStep, const T* b, int bStep, const T* c, int cStep, RegionSize size) {
  return check::inOrder(check::pointers(a, b, c), check::step(aStep), check::step(bStep), check::step(cStep),
                        size.height >= 1 ? zyrStatusOk : zyrStatusBadSize,
                        size.width >= 1 ? zyrStatusOk : zyrStatusBadSize);
}

// row(x, low, high, n, phase) for every row of a forward region, and
// row(low, high, x, n, phase) for every row of an inverse one; phase is 0 or 1.
template <class T, class Row>
void eachForwardRow(const T* pSrc, int srcStep, T* pDstLow, int dstLowStep, T* pDstHigh, int dstHighStep,
                    RegionSize bandSize, int phase, Row&& row) {
  const Rows<const T> src(pSrc, srcStep);
  const Rows<T> low(pDstLow, dstLowStep), high(pDstHigh, dstHighStep);
  for (int y = 0; y < bandSize.height; ++y) row(src.row(y), low.row(y), high.row(y), bandSize.width, phaseOf(phase));
}
template <class T, class Row>
void eachInverseRow(const T* pSrcLow, int srcLowStep, const T* pSrcHigh, int srcHighStep, RegionSize bandSize,
                    T* pDst, int dstStep, int phase, Row&& row) {
  const Rows<const T> low(pSrcLow, srcLowStep), high(pSrcHigh, srcHighStep);
  const Rows<T> dst(pDst, dstStep);
  for (int y = 0; y < bandSize.height; ++y) row(low.row(y), high.row(y), dst.row(y), bandSize.width, phaseOf(phase));
}

}  // namespace zyr::j2k
