// Row kernels of lossless JPEG prediction (T.81 H.1), and their plain forms.
//
// Every kernel takes `width` >= 1 samples of signed 16-bit values with no
// alignment; sums and differences wrap modulo 2^16.  Neighbours of x[i]:
// Ra = x[i-1], Rb = prevRow[i], Rc = prevRow[i-1] (T.81 Figure H.1).
#pragma once

#include <cstdint>

namespace zyr {

// The start value of the first row of a scan: 2^(P - Pt - 1) modulo 2^16, the
// exponent taken modulo 32 (so a point transform of P or more gives the low 16
// bits of some power of two, usually 0).
constexpr int16_t losslessStartValue(int precision, int pointTransform) {
  const uint32_t exponent = static_cast<uint32_t>(precision - pointTransform - 1) & 31u;
  return static_cast<int16_t>(static_cast<uint16_t>(1u << exponent));
}

// The first row: d[0] = x[0] - start, d[i] = x[i] - x[i-1].
void ownzj_DiffFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int width, int16_t start);
void ownzj_ReconstructFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int width, int16_t start);

// Predictor 1 (Ra) on a row below the first.
void ownzj_DiffRowPred1_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width);
void ownzj_ReconstructRowPred1_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst,
                                           int width);

// Any predictor 1..7 on a row below the first; d[0] and x[0] always use Rb.
// The destination must not overlap pPrevRow; the difference kernel also needs
// it apart from pSrc.  The reconstruction may run in place (pDst == pSrc).
// Overlapping rows are handled by the plain forms, in increasing i.
void ownzj_DiffRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width,
                               int predictor);
void ownzj_ReconstructRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width,
                                      int predictor);

namespace scalar {
// The plain forms: one sample at a time in increasing i, each sample read
// before the sample at the same index is written.
void diffFirstRow(const int16_t* pSrc, int16_t* pDst, int width, int16_t start);
void reconstructFirstRow(const int16_t* pSrc, int16_t* pDst, int width, int16_t start);
void diffRow(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width, int predictor);
void reconstructRow(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width, int predictor);
// The prediction of T.81 Table H.1 in 32-bit arithmetic, for predictor 1..7.
int32_t predict(int predictor, int32_t ra, int32_t rb, int32_t rc);
}  // namespace scalar

}  // namespace zyr
