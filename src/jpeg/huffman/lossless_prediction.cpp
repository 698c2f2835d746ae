// Lossless JPEG prediction, T.81 H.1: rows of samples to rows of prediction
// differences and back.
//
// All arithmetic wraps modulo 2^16, so the vector forms work in 16-bit lanes:
// the shifted terms of predictors 5 to 7 are computed without their 17-bit
// intermediate sums (floorHalfDifference, floorAverage) and are exact.
//
// The differences of every predictor are independent of one another and are
// computed a vector at a time.  Reconstruction feeds each sample into the next
// prediction; where that dependence is a plain sum (the first row and
// predictors 1, 4 and 5: x[i] = x[i-1] + t[i]) it becomes a prefix sum over
// 128-bit blocks, predictors 2 and 3 do not depend on Ra at all, and
// predictors 6 and 7, which halve Ra, stay one sample at a time.
#include "jpeg/huffman/lossless_prediction.h"

#include <cstddef>

#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"

namespace zyr {
namespace {

constexpr int kMinPrecision = 2, kMaxPrecision = 16;
constexpr int kMinPredictor = 1, kMaxPredictor = 7;

// ---- plain arithmetic ----

int16_t at(const int16_t* p, ptrdiff_t i) { return loadAt<int16_t>(p, i); }
void put(int16_t* p, ptrdiff_t i, int32_t v) { storeAt<int16_t>(p, i, wrapI16(v)); }

// ---- vector arithmetic on 16-bit lanes ----

// floor((b - c) / 2) for 16-bit b and c; the result always fits 16 bits.
// b - c = b + ~c + 1, and floor((x + y + 1) / 2) = (x | y) - ((x ^ y) >> 1).
template <class D>
HWY_INLINE hn::Vec<D> floorHalfDifference(D, hn::Vec<D> b, hn::Vec<D> c) {
  const auto notC = hn::Not(c);
  return hn::Sub(hn::Or(b, notC), hn::ShiftRight<1>(hn::Xor(b, notC)));
}

// floor((a + b) / 2) for 16-bit a and b, without the 17-bit sum.
template <class D>
HWY_INLINE hn::Vec<D> floorAverage(D, hn::Vec<D> a, hn::Vec<D> b) {
  return hn::Add(hn::And(a, b), hn::ShiftRight<1>(hn::Xor(a, b)));
}

// The prediction of T.81 Table H.1, modulo 2^16.
template <int kPredictor, class D>
HWY_INLINE hn::Vec<D> predictLanes(D d, hn::Vec<D> ra, hn::Vec<D> rb, hn::Vec<D> rc) {
  if constexpr (kPredictor == 1) return ra;
  if constexpr (kPredictor == 2) return rb;
  if constexpr (kPredictor == 3) return rc;
  if constexpr (kPredictor == 4) return hn::Sub(hn::Add(ra, rb), rc);
  if constexpr (kPredictor == 5) return hn::Add(ra, floorHalfDifference(d, rb, rc));
  if constexpr (kPredictor == 6) return hn::Add(rb, floorHalfDifference(d, ra, rc));
  if constexpr (kPredictor == 7) return floorAverage(d, ra, rb);
}

// The part of a prediction that does not involve Ra, for the predictors that
// are Ra plus such a term (1, 4, 5).
template <int kPredictor, class D>
HWY_INLINE hn::Vec<D> termBesideRa(D d, hn::Vec<D> rb, hn::Vec<D> rc) {
  if constexpr (kPredictor == 1) return hn::Zero(d);
  if constexpr (kPredictor == 4) return hn::Sub(rb, rc);
  if constexpr (kPredictor == 5) return floorHalfDifference(d, rb, rc);
}

// Inclusive prefix sum of the eight lanes of a block, plus `carry` (all lanes
// the running sum before the block).  Returns the sums; carry becomes the last.
HWY_INLINE hn::Vec128<int16_t> prefixSum(hn::Vec128<int16_t> t, hn::Vec128<int16_t>& carry) {
  const simd::Block<int16_t> d;
  t = hn::Add(t, hn::ShiftLeftLanes<1>(d, t));
  t = hn::Add(t, hn::ShiftLeftLanes<2>(d, t));
  t = hn::Add(t, hn::ShiftLeftLanes<4>(d, t));
  t = hn::Add(t, carry);
  carry = hn::Broadcast<7>(t);
  return t;
}

bool overlaps(const int16_t* a, const int16_t* b, int width) {
  const auto pa = reinterpret_cast<uintptr_t>(a), pb = reinterpret_cast<uintptr_t>(b);
  const uintptr_t bytes = static_cast<uintptr_t>(width) * sizeof(int16_t);
  return pa < pb + bytes && pb < pa + bytes;
}

// ---- the row kernels ----

// d[i] = x[i] - prediction for i = 1 .. width-1 (d[0] is the caller's).
template <int kPredictor>
void diffRowFrom1(const int16_t* x, const int16_t* prev, int16_t* out, int width) {
  const simd::I16 d;
  const hn::CappedTag<int16_t, 8> d8;
  const auto n = static_cast<size_t>(width);
  size_t i = 1;
  // Predictor 1 reads no row above (the first row passes none).
  const auto step = [&](auto tag) {
    const auto ra = hn::LoadU(tag, x + i - 1);
    auto prediction = ra;
    if constexpr (kPredictor != 1)
      prediction = predictLanes<kPredictor>(tag, ra, hn::LoadU(tag, prev + i), hn::LoadU(tag, prev + i - 1));
    hn::StoreU(hn::Sub(hn::LoadU(tag, x + i), prediction), tag, out + i);
  };
  for (; i + hn::Lanes(d) <= n; i += hn::Lanes(d)) step(d);
  for (; i + 8 <= n; i += 8) step(d8);
  for (; i < n; ++i) {
    const int32_t rb = kPredictor == 1 ? 0 : at(prev, i), rc = kPredictor == 1 ? 0 : at(prev, i - 1);
    put(out, static_cast<ptrdiff_t>(i), at(x, i) - scalar::predict(kPredictor, at(x, i - 1), rb, rc));
  }
}

// x[i] = x[i-1] + t[i] from i = first, where x[first-1] = `before` and
// t[i] = d[i] + termBesideRa (0 for the first row, pPrev then unused).
template <int kPredictor>
void prefixRow(const int16_t* diff, const int16_t* prev, int16_t* out, int width, size_t first, int16_t before) {
  const simd::Block<int16_t> d;
  const auto n = static_cast<size_t>(width);
  size_t i = first;
  auto carry = hn::Set(d, before);
  for (; i + 8 <= n; i += 8) {
    auto t = hn::LoadU(d, diff + i);
    if constexpr (kPredictor != 1) t = hn::Add(t, termBesideRa<kPredictor>(d, hn::LoadU(d, prev + i), hn::LoadU(d, prev + i - 1)));
    hn::StoreU(prefixSum(t, carry), d, out + i);
  }
  int32_t ra = hn::GetLane(carry);
  for (; i < n; ++i) {
    const int32_t rb = kPredictor == 1 ? 0 : at(prev, i), rc = kPredictor == 1 ? 0 : at(prev, i - 1);
    ra = wrapI16(at(diff, i) + scalar::predict(kPredictor, ra, rb, rc));
    put(out, static_cast<ptrdiff_t>(i), ra);
  }
}

// x[i] = d[i] + Rb or Rc, independent of one another.
template <int kPredictor>
void reconstructAbove(const int16_t* diff, const int16_t* prev, int16_t* out, int width) {
  const simd::I16 d;
  const hn::CappedTag<int16_t, 8> d8;
  const auto n = static_cast<size_t>(width);
  const int16_t* above = kPredictor == 2 ? prev : prev - 1;
  size_t i = 1;
  for (; i + hn::Lanes(d) <= n; i += hn::Lanes(d)) hn::StoreU(hn::Add(hn::LoadU(d, diff + i), hn::LoadU(d, above + i)), d, out + i);
  for (; i + 8 <= n; i += 8) hn::StoreU(hn::Add(hn::LoadU(d8, diff + i), hn::LoadU(d8, above + i)), d8, out + i);
  for (; i < n; ++i) put(out, static_cast<ptrdiff_t>(i), at(diff, i) + at(above, i));
}

template <int kPredictor>
void diffRowWith(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width) {
  put(pDst, 0, at(pSrc, 0) - at(pPrevRow, 0));
  diffRowFrom1<kPredictor>(pSrc, pPrevRow, pDst, width);
}

template <int kPredictor>
void reconstructRowWith(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width) {
  if constexpr (kPredictor == 6 || kPredictor == 7) {
    scalar::reconstructRow(pSrc, pPrevRow, pDst, width, kPredictor);
  } else {
    const int16_t x0 = wrapI16(at(pSrc, 0) + at(pPrevRow, 0));
    put(pDst, 0, x0);
    if constexpr (kPredictor == 2 || kPredictor == 3)
      reconstructAbove<kPredictor>(pSrc, pPrevRow, pDst, width);
    else
      prefixRow<kPredictor>(pSrc, pPrevRow, pDst, width, 1, x0);
  }
}

}  // namespace

// ---- plain forms ----

int32_t scalar::predict(int predictor, int32_t ra, int32_t rb, int32_t rc) {
  switch (predictor) {
    case 1: return ra;
    case 2: return rb;
    case 3: return rc;
    case 4: return ra + rb - rc;
    case 5: return ra + ((rb - rc) >> 1);
    case 6: return rb + ((ra - rc) >> 1);
    default: return (ra + rb) >> 1;
  }
}

void scalar::diffFirstRow(const int16_t* pSrc, int16_t* pDst, int width, int16_t start) {
  put(pDst, 0, at(pSrc, 0) - start);
  for (int i = 1; i < width; ++i) put(pDst, i, at(pSrc, i) - at(pSrc, i - 1));
}

void scalar::reconstructFirstRow(const int16_t* pSrc, int16_t* pDst, int width, int16_t start) {
  int16_t x = start;
  for (int i = 0; i < width; ++i) {
    x = wrapI16(at(pSrc, i) + x);
    put(pDst, i, x);
  }
}

void scalar::diffRow(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width, int predictor) {
  put(pDst, 0, at(pSrc, 0) - at(pPrevRow, 0));
  for (int i = 1; i < width; ++i)
    put(pDst, i, at(pSrc, i) - predict(predictor, at(pSrc, i - 1), at(pPrevRow, i), at(pPrevRow, i - 1)));
}

void scalar::reconstructRow(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width, int predictor) {
  int16_t x = wrapI16(at(pSrc, 0) + at(pPrevRow, 0));
  put(pDst, 0, x);
  for (int i = 1; i < width; ++i) {
    x = wrapI16(at(pSrc, i) + predict(predictor, x, at(pPrevRow, i), at(pPrevRow, i - 1)));
    put(pDst, i, x);
  }
}

// ---- kernels ----

void ownzj_DiffFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int width, int16_t start) {
  if (overlaps(pSrc, pDst, width)) return scalar::diffFirstRow(pSrc, pDst, width, start);
  put(pDst, 0, at(pSrc, 0) - start);
  diffRowFrom1<1>(pSrc, nullptr, pDst, width);
}

void ownzj_ReconstructFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int width, int16_t start) {
  if (pSrc != pDst && overlaps(pSrc, pDst, width)) return scalar::reconstructFirstRow(pSrc, pDst, width, start);
  prefixRow<1>(pSrc, nullptr, pDst, width, 0, start);
}

void ownzj_DiffRowPred1_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width) {
  ownzj_DiffRow_JPEG_16s_C1(pSrc, pPrevRow, pDst, width, 1);
}

void ownzj_ReconstructRowPred1_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst,
                                           int width) {
  ownzj_ReconstructRow_JPEG_16s_C1(pSrc, pPrevRow, pDst, width, 1);
}

void ownzj_DiffRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width,
                               int predictor) {
  if (overlaps(pSrc, pDst, width) || overlaps(pPrevRow, pDst, width))
    return scalar::diffRow(pSrc, pPrevRow, pDst, width, predictor);
  switch (predictor) {
    case 1: return diffRowWith<1>(pSrc, pPrevRow, pDst, width);
    case 2: return diffRowWith<2>(pSrc, pPrevRow, pDst, width);
    case 3: return diffRowWith<3>(pSrc, pPrevRow, pDst, width);
    case 4: return diffRowWith<4>(pSrc, pPrevRow, pDst, width);
    case 5: return diffRowWith<5>(pSrc, pPrevRow, pDst, width);
    case 6: return diffRowWith<6>(pSrc, pPrevRow, pDst, width);
    default: return diffRowWith<7>(pSrc, pPrevRow, pDst, width);
  }
}

void ownzj_ReconstructRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width,
                                      int predictor) {
  if ((pSrc != pDst && overlaps(pSrc, pDst, width)) || overlaps(pPrevRow, pDst, width))
    return scalar::reconstructRow(pSrc, pPrevRow, pDst, width, predictor);
  switch (predictor) {
    case 1: return reconstructRowWith<1>(pSrc, pPrevRow, pDst, width);
    case 2: return reconstructRowWith<2>(pSrc, pPrevRow, pDst, width);
    case 3: return reconstructRowWith<3>(pSrc, pPrevRow, pDst, width);
    case 4: return reconstructRowWith<4>(pSrc, pPrevRow, pDst, width);
    case 5: return reconstructRowWith<5>(pSrc, pPrevRow, pDst, width);
    case 6: return reconstructRowWith<6>(pSrc, pPrevRow, pDst, width);
    default: return reconstructRowWith<7>(pSrc, pPrevRow, pDst, width);
  }
}

// ---- exported functions ----

namespace {
zyrStatusCode checkFirstRow(const int16_t* pSrc, const int16_t* pDst, int width, int P, int Pt) {
  return check::inOrder(check::pointers(pSrc, pDst), check::length(width),
                        P >= kMinPrecision && P <= kMaxPrecision && Pt >= 0 ? zyrStatusOk
                                                                             : zyrStatusParameterOutOfRange);
}
zyrStatusCode checkRow(const int16_t* pSrc, const int16_t* pPrevRow, const int16_t* pDst, int width,
                       int predictor) {
  return check::inOrder(check::pointers(pSrc, pPrevRow, pDst), check::length(width),
                        predictor >= kMinPredictor && predictor <= kMaxPredictor ? zyrStatusOk
                                                                                 : zyrStatusParameterOutOfRange);
}
}  // namespace

zyrStatusCode zyriDiffPredFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int width, int P, int Pt) {
  if (const auto failure = checkFirstRow(pSrc, pDst, width, P, Pt)) return failure;
  ownzj_DiffFirstRow_JPEG_16s_C1(pSrc, pDst, width, losslessStartValue(P, Pt));
  return zyrStatusOk;
}

zyrStatusCode zyriReconstructPredFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int width, int P,
                                                      int Pt) {
  if (const auto failure = checkFirstRow(pSrc, pDst, width, P, Pt)) return failure;
  ownzj_ReconstructFirstRow_JPEG_16s_C1(pSrc, pDst, width, losslessStartValue(P, Pt));
  return zyrStatusOk;
}

zyrStatusCode zyriDiffPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width,
                                          int predictor) {
  if (const auto failure = checkRow(pSrc, pPrevRow, pDst, width, predictor)) return failure;
  ownzj_DiffRow_JPEG_16s_C1(pSrc, pPrevRow, pDst, width, predictor);
  return zyrStatusOk;
}

zyrStatusCode zyriReconstructPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst,
                                                 int width, int predictor) {
  if (const auto failure = checkRow(pSrc, pPrevRow, pDst, width, predictor)) return failure;
  ownzj_ReconstructRow_JPEG_16s_C1(pSrc, pPrevRow, pDst, width, predictor);
  return zyrStatusOk;
}

}  // namespace zyr
