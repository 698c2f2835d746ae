/* zyrjp/dct.h: JPEG DCT, quantisation and level shift. */
#ifndef ZYRJP_DCT_H
#define ZYRJP_DCT_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* zyriSub128_JPEG_8u16s_C1R: the JPEG level shift (T.81 A.3.1) before the
 * forward DCT, over a region of one channel.
 *   pSrc, srcStep   8-bit samples, rows srcStep bytes apart
 *   pDst, dstStep   16-bit signed values, rows dstStep bytes apart
 *   roiSize         width and height in elements, the same for both
 * Writes pDst[x] = pSrc[x] - 128 (always -128..127) for every element of the
 * region, and nothing between the end of one destination row and the start of
 * the next.  Destination rows must not overlap; source rows may.
 * Returns, in this order of checks: -8 (pSrc NULL), -14 (srcStep < 1), -8
 * (pDst NULL), -14 (dstStep < 1), -6 (width or height < 1); else 0.
 * Regions of more than 8192 elements are split over threads. */
zyrStatusCode zyriSub128_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst,
                                        int dstStep, RegionSize roiSize);

/* zyriAdd128_JPEG_16s8u_C1R: the level shift after the inverse DCT.
 *   pSrc, srcStep   16-bit signed values
 *   pDst, dstStep   8-bit samples
 *   roiSize         width and height in elements
 * Writes pDst[x] = pSrc[x] + 128 limited to 0..255.  Checks, writes and
 * threads as zyriSub128_JPEG_8u16s_C1R. */
zyrStatusCode zyriAdd128_JPEG_16s8u_C1R(const int16_t* pSrc, int srcStep, uint8_t* pDst,
                                        int dstStep, RegionSize roiSize);

/* ---- Quantisation tables ----
 *
 * Three caller-owned arrays, at any address:
 *   raw table      64 uint8_t quantisers q in zig-zag order (T.81 Figure A.6),
 *                  as a define-quantisation-table segment of 8-bit precision
 *                  carries them
 *   forward table  64 uint16_t reciprocals in natural (row-major) order:
 *                  32768 / q rounded to the nearest integer, 65535 where q is 0;
 *                  32768 (q = 1) is read as 2^15, never as a negative number
 *   inverse table  64 uint16_t quantisers q in natural order; readers accept
 *                  any 16-bit value */

/* zyriQuantFwdRawTableInit_JPEG_8u: scales a raw table in place by a quality
 * factor, the usual way of the IJG encoder.
 *   pQuantRawTable  the 64 raw entries, rewritten
 *   qualityFactor   1 or more: below 50 each entry is scaled by 5000 / quality
 *                   percent, from 50 on by 200 - 2 * quality percent
 * Each entry b becomes (b * scale + 50) / 100 (truncating) limited to 1..255:
 * quality 50 keeps entries 1..255, quality 100 and above give 1 everywhere,
 * and a raw 0 becomes 1.
 * Returns -8 (pQuantRawTable NULL), -5 (qualityFactor < 1), else 0. */
zyrStatusCode zyriQuantFwdRawTableInit_JPEG_8u(uint8_t* pQuantRawTable, int qualityFactor);

/* zyriQuantFwdTableInit_JPEG_8u16u: builds the forward table from a raw table.
 *   pQuantRawTable  64 raw entries (zig-zag), only read
 *   pQuantFwdTable  64 entries written, natural order: 32768 / q rounded
 * Returns -8 (pQuantRawTable NULL), -8 (pQuantFwdTable NULL); 6
 * (zyrStatusDivisionByZeroWarning) when a raw entry was 0, whose reciprocal is
 * then 65535 (the table is complete all the same); else 0. */
zyrStatusCode zyriQuantFwdTableInit_JPEG_8u16u(const uint8_t* pQuantRawTable, uint16_t* pQuantFwdTable);

/* zyriQuantInvTableInit_JPEG_8u16u: builds the inverse table from a raw table.
 *   pQuantRawTable  64 raw entries (zig-zag), only read
 *   pQuantInvTable  64 entries written, natural order: the quantisers widened
 * Returns -8 (pQuantInvTable NULL), -8 (pQuantRawTable NULL), else 0. */
zyrStatusCode zyriQuantInvTableInit_JPEG_8u16u(const uint8_t* pQuantRawTable, uint16_t* pQuantInvTable);

/* ---- 8-bit forward DCT with quantisation ----
 *
 * A block (Block8x8) is 64 int16_t values in natural order, contiguous, at any
 * address; entry 8 * v + u holds vertical frequency v, horizontal frequency u.
 * The transform is the DCT of T.81 A.3.3 in 16-bit fixed point: for values in
 * -256..255 nothing saturates and every coefficient is within 1 of the exact
 * one rounded (a constant block w gives 8 * w at the DC).  Quantisation
 * multiplies by the forward table and rounds c * t / 32768 to the nearest
 * integer, halves to even, limited to -32768..32767.  Results are the same for
 * every alignment. */

/* zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R: level shift, forward DCT, quantisation.
 *   pSrc, srcStep    8 rows of 8 samples, rows srcStep bytes apart
 *   pDst             the quantised coefficient block
 *   pQuantFwdTable   forward table
 * Returns -8 (pSrc NULL), -8 (pDst NULL), -14 (srcStep < 1), -8
 * (pQuantFwdTable NULL), else 0. */
zyrStatusCode zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(const uint8_t* pSrc, int srcStep, int16_t* pDst,
                                                  const uint16_t* pQuantFwdTable);

/* zyriDCTQuantFwd8x8_JPEG_16s_C1: forward DCT and quantisation of a block of
 * level-shifted values.
 *   pSrc            the source block, only read
 *   pDst            the quantised coefficient block; may be pSrc
 *   pQuantFwdTable  forward table
 * Returns -8 when any pointer is NULL (checked in this order), else 0. */
zyrStatusCode zyriDCTQuantFwd8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable);

/* zyriDCTQuantFwd8x8_JPEG_16s_C1I: the same in place on pSrcDst.
 * Returns -8 (pSrcDst NULL), -8 (pQuantFwdTable NULL), else 0. */
zyrStatusCode zyriDCTQuantFwd8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantFwdTable);

/* ---- Stand-alone quantisation ---- */

/* zyriQuantFwd8x8_JPEG_16s_C1I: quantises a block in place with a forward
 * table: c becomes (hi(8c, t >> 1) + 1) >> 1, with hi the upper half of the
 * 16 x 16-bit product: c / q rounded with halves upward, the lowest bit of t
 * ignored.  Exact for c in -4096..4095 (eight times c wraps at 16 bits
 * outside); this rounding differs from that of the forward DCT functions.
 * Returns -8 (pSrcDst NULL), -8 (pQuantFwdTable NULL), else 0. */
zyrStatusCode zyriQuantFwd8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantFwdTable);

/* zyriQuantInv8x8_JPEG_16s_C1I: dequantises a block in place with an inverse
 * table: c becomes the low 16 bits of c * q (the product wraps).
 * Returns -8 (pSrcDst NULL), -8 (pQuantInvTable NULL), else 0. */
zyrStatusCode zyriQuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable);

/* ---- 8-bit inverse DCT with dequantisation ----
 *
 * Each coefficient is dequantised to the low 16 bits of c * q, then the inverse
 * DCT of T.81 A.3.3 runs in 16-bit fixed point (a row pass of 32-bit sums
 * shifted by 11, a column pass of saturating 16-bit sums, a final shift by 6),
 * giving values z in -512..511.  For blocks of 8-bit images z agrees with the
 * exact inverse rounded in almost every sample and otherwise differs by one.
 * Every coefficient and table value is accepted.  Blocks, tables and
 * destinations may lie at any address, with the same results. */

/* zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R: dequantisation, inverse DCT and level
 * shift to samples.
 *   pSrc            the quantised coefficient block, only read
 *   pDst, dstStep   8 rows of 8 samples written, rows dstStep bytes apart;
 *                   sample = z + 128 limited to 0..255; nothing between rows
 *                   is touched
 *   pQuantInvTable  inverse table
 * Returns -8 (pSrc NULL), -8 (pDst NULL), -14 (dstStep < 1), -8
 * (pQuantInvTable NULL), else 0. */
zyrStatusCode zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                  const uint16_t* pQuantInvTable);

/* zyriDCTQuantInv8x8_JPEG_16s_C1: dequantisation and inverse DCT to a block
 * of the values z, without level shift.
 *   pSrc            the quantised coefficient block
 *   pDst            the result block; may be pSrc
 *   pQuantInvTable  inverse table
 * Returns -8 when any pointer is NULL, else 0. */
zyrStatusCode zyriDCTQuantInv8x8_JPEG_16s_C1(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable);

/* zyriDCTQuantInv8x8_JPEG_16s_C1I: the same in place on pSrcDst.
 * Returns -8 when either pointer is NULL, else 0. */
zyrStatusCode zyriDCTQuantInv8x8_JPEG_16s_C1I(int16_t* pSrcDst, const uint16_t* pQuantInvTable);

/* ---- Sparse and reduced inverse DCTs ----
 *
 * All five take the arguments of zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R and
 * return -8 (pSrc NULL), -8 (pDst NULL), -14 (dstStep < 1), -8
 * (pQuantInvTable NULL), else 0; only the bytes of the output block are
 * written. */

/* zyriDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R: a block with only a DC: every one
 * of the 8x8 samples is (c * q >> 3) + 128, with the full 32-bit product and
 * the sum taken modulo 2^16, limited to 0..255.  Reads coefficient 0 only.
 * Rounds more simply than the full inverse (which adds one where c * q mod 8
 * is 5 to 7, and in some rows where it is 4). */
zyrStatusCode zyriDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                      const uint16_t* pQuantInvTable);

/* zyriDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R: the 8x8 samples of the full
 * inverse for the block that keeps rows 0-1, columns 0-1 of the coefficients
 * and is zero elsewhere.  Reads coefficient rows 0 and 1. */
zyrStatusCode zyriDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                      const uint16_t* pQuantInvTable);

/* zyriDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R: the same for the top-left 4x4
 * coefficients.  Reads coefficient rows 0 to 3. */
zyrStatusCode zyriDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                      const uint16_t* pQuantInvTable);

/* zyriDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R: decoding at half size: 4 rows of
 * 4 samples, each standing for the mean of a 2x2 area of the full inverse
 * (computed directly, within one of the rounded mean), plus 128 limited to
 * 0..255.  Row 4 and column 4 of the coefficients do not affect it. */
zyrStatusCode zyriDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                       const uint16_t* pQuantInvTable);

/* zyriDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R: decoding at quarter size: 2 rows
 * of 2 samples, each standing for the mean of a 4x4 quadrant.  Only rows and
 * columns 0, 1, 3, 5 and 7 of the coefficients affect it. */
zyrStatusCode zyriDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R(const int16_t* pSrc, uint8_t* pDst, int dstStep,
                                                       const uint16_t* pQuantInvTable);

/* ---- 12-bit DCTs in single precision ----
 *
 * For 12-bit samples (T.81 extended process).  The tables are 64 floats in
 * natural order, built by the caller and not examined: the forward table holds
 * the multipliers 1 / Q, the inverse table the quantisers Q.  Every float
 * operation rounds to nearest in the caller's mode; results are bit-exact. */

/* zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R: level shift by 2048, forward DCT,
 * quantisation.
 *   pSrc, srcStep    8 rows of 8 samples 0..4095 in 16-bit containers (read as
 *                    signed), rows srcStep bytes apart
 *   pDst             the coefficient block: S(v, u) * table(v, u) rounded to
 *                    nearest, ties to even, limited to -32768..32767 (a
 *                    product of 2^31 or more, or not a number, gives -32768)
 *   pQuantFwdTable   64 float multipliers
 * Returns -8 (pSrc NULL), -8 (pDst NULL), -14 (srcStep < 1), -8
 * (pQuantFwdTable NULL), else 0. */
zyrStatusCode zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R(const uint16_t* pSrc, int srcStep, int16_t* pDst,
                                                   const float* pQuantFwdTable);

/* zyriDCTQuantInv8x8LS_JPEG_16s16u_C1R: dequantisation, inverse DCT, level
 * shift by 2048.
 *   pSrc             the coefficient block
 *   pDst, dstStep    8 rows of 8 samples written, rows dstStep bytes apart:
 *                    the value plus 2048 truncated toward zero, limited to
 *                    0..4095 (2^31 or more, or not a number, gives 0)
 *   pQuantInvTable   64 float quantisers
 * Returns -8 (pSrc NULL), -8 (pDst NULL), -14 (dstStep < 1), -8
 * (pQuantInvTable NULL), else 0. */
zyrStatusCode zyriDCTQuantInv8x8LS_JPEG_16s16u_C1R(const int16_t* pSrc, uint16_t* pDst, int dstStep,
                                                   const float* pQuantInvTable);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_DCT_H */
