/* zyrjp/huffman.h: JPEG Huffman and lossless coding. */
#ifndef ZYRJP_HUFFMAN_H
#define ZYRJP_HUFFMAN_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Huffman tables and bit-stream states ---- */

/* ---- Baseline block coding ---- */

/* ---- Baseline statistics and optimal tables ---- */

/* ---- Lossless prediction and difference coding ---- */

/* Lossless JPEG (T.81 Annex H) codes each sample as its difference from a
 * prediction made of already coded neighbours.  The four functions below turn
 * one row of samples into one row of differences and back.  Rows are `width`
 * signed 16-bit values without a step and need no alignment.  Neighbours of
 * sample x[i] (T.81 Figure H.1): Ra = x[i-1], Rb = pPrevRow[i] (above),
 * Rc = pPrevRow[i-1] (above left).  The predictors of T.81 Table H.1:
 *   1 Ra   2 Rb   3 Rc   4 Ra + Rb - Rc   5 Ra + ((Rb - Rc) >> 1)
 *   6 Rb + ((Ra - Rc) >> 1)   7 (Ra + Rb) >> 1
 * computed in 32-bit signed arithmetic with arithmetic shifts from the
 * sign-extended samples; a difference (x - prediction) or a reconstructed
 * sample (difference + prediction) keeps its low 16 bits.  For samples 0 to
 * 32767 this is T.81 exactly; values 0x8000 to 0xFFFF count as negative in
 * predictors 5 to 7.  Since everything wraps modulo 2^16, reconstruction
 * inverts the differences exactly for any input.
 *
 * The first row of a scan or restart interval is predicted from its left
 * neighbour, its first sample from the start value 2^(P - Pt - 1); every other
 * row uses a predictor, its first sample predicted from the sample above.  The
 * caller applies the point transform Pt to the samples itself. */

/* zyriDiffPredFirstRow_JPEG_16s_C1: the differences of the first row.
 *   pSrc    width samples (read)
 *   pDst    width differences (written); must not overlap pSrc
 *   width   samples in the row, >= 1
 *   P       sample precision, 2 to 16
 *   Pt      point transform, >= 0
 * Writes pDst[0] = pSrc[0] - 2^(P - Pt - 1) and pDst[i] = pSrc[i] - pSrc[i-1].
 * For Pt of P or more the start value is 2^((P - Pt - 1) modulo 32) taken
 * modulo 2^16 (0 unless that exponent is below 16).
 * Returns, in this order of checks: -8 (pSrc or pDst NULL), -6 (width < 1),
 * -5 (P outside 2..16, or Pt < 0); else 0 with all width outputs written. */
zyrStatusCode zyriDiffPredFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int width, int P, int Pt);

/* zyriReconstructPredFirstRow_JPEG_16s_C1: the samples of the first row from
 * its differences: pDst[0] = pSrc[0] + 2^(P - Pt - 1), then
 * pDst[i] = pDst[i-1] + pSrc[i] in increasing i.
 *   pSrc    width differences (read)
 *   pDst    width samples (written); may equal pSrc (in place) but must not
 *           overlap it otherwise
 *   width, P, Pt, checks and results as zyriDiffPredFirstRow_JPEG_16s_C1. */
zyrStatusCode zyriReconstructPredFirstRow_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, int width, int P,
                                                      int Pt);

/* zyriDiffPredRow_JPEG_16s_C1: the differences of a row below the first.
 *   pSrc       width samples of the row (read)
 *   pPrevRow   width samples of the row above (read)
 *   pDst       width differences (written); must overlap neither source row
 *   width      samples in the row, >= 1
 *   predictor  1 to 7
 * Writes pDst[0] = pSrc[0] - pPrevRow[0] whatever the predictor, and
 * pDst[i] = pSrc[i] - prediction(Ra = pSrc[i-1], Rb = pPrevRow[i],
 * Rc = pPrevRow[i-1]) for i >= 1.
 * Returns, in this order of checks: -8 (pSrc, pPrevRow or pDst NULL), -6
 * (width < 1), -5 (predictor outside 1..7); else 0 with all outputs written. */
zyrStatusCode zyriDiffPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst, int width,
                                          int predictor);

/* zyriReconstructPredRow_JPEG_16s_C1: the samples of a row below the first.
 *   pSrc       width differences (read)
 *   pPrevRow   width reconstructed samples of the row above (read)
 *   pDst       width samples (written); may equal pSrc (in place), must not
 *              overlap pPrevRow
 *   width, predictor, checks and results as zyriDiffPredRow_JPEG_16s_C1.
 * pDst[0] = pSrc[0] + pPrevRow[0]; for i >= 1 in increasing order,
 * pDst[i] = pSrc[i] + prediction, whose Ra is the sample just reconstructed. */
zyrStatusCode zyriReconstructPredRow_JPEG_16s_C1(const int16_t* pSrc, const int16_t* pPrevRow, int16_t* pDst,
                                                 int width, int predictor);

/* ---- Progressive coding and statistics ---- */

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_HUFFMAN_H */
