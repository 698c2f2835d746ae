/* zyrjp/jpeg2000_transform.h: JPEG 2000 (ITU-T T.800) wavelet filters over whole tiles and the component transforms.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 */
#ifndef ZYRJP_JPEG2000_TRANSFORM_H
#define ZYRJP_JPEG2000_TRANSFORM_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Wavelet terms used by every function below (ITU-T T.800 Annex F).
 *
 * A line (a row, or a column) of n samples has a phase: 0 when its first
 * sample sits at an even coordinate of the image's reference grid (a low-pass
 * position), 1 when it sits at an odd one (a high-pass position).  Such a line
 * holds (n + 1 - phase) / 2 low-pass samples, rounded down, and the rest
 * high-pass samples.  Transformed lines keep the low band first.  The four
 * bands of a two-dimensional level are named by the horizontal filter first:
 * LL, HL (high-pass along rows, low-pass along columns), LH and HH.
 *
 * The 5/3 filter is exact integer lifting with floor shifts.  The 9/7 filter
 * is computed in one of several number forms, which each function states:
 * single-precision float; Q16, Q15 or Q14 fixed point; or float lifting
 * between integer conversions that clamp to the 32-bit range ("clamped
 * float"). */

/* A tile region on the image's reference grid: the coordinates of its first
 * (top-left) sample, and its size in samples.  The tile transforms read only
 * the lowest bits of x and y (the phases of the rows and columns) and the
 * size. */
typedef struct {
  int32_t x;
  int32_t y;
  int32_t width;
  int32_t height;
} TileRect;

/* ---------------------------------------------------------------------------
 * In-place tile transforms: one level of the two-dimensional wavelet
 * transform over a tile region, in place.
 *
 * zyriWTFwd_B53_JPEG2K_16s_C1IR, zyriWTFwd_B53_JPEG2K_32s_C1IR,
 * zyriWTFwd_D97_JPEG2K_16s_C1IR, zyriWTFwd_D97_JPEG2K_32s_C1IR (forward),
 * zyriWTInv_B53_JPEG2K_16s_C1IR, zyriWTInv_B53_JPEG2K_32s_C1IR,
 * zyriWTInv_D97_JPEG2K_16s_C1IR, zyriWTInv_D97_JPEG2K_32s_C1IR (inverse).
 *
 * pSrcDst: the tile's first sample; the tile holds pTile->height rows of
 * pTile->width samples, rows srcDstStep bytes apart.  pTile: the tile
 * (only the lowest bits of x and y, which give the phases of the rows and
 * columns, and the size are read).  pBuffer: line scratch of at least the
 * bytes that the matching zyriWTGetBufSize_..._C1IR query reports for the same
 * tile; its contents mean nothing before or after the call.  No pointer or
 * step needs any alignment.
 *
 * The forward transform transforms every column (a line of height samples at
 * phase y & 1), then every row (width samples at phase x & 1), each line
 * leaving its low band first; so with lw = (width + 1 - (x & 1)) / 2 and
 * lh = (height + 1 - (y & 1)) / 2, both rounded down, LL fills columns
 * 0..lw-1 of rows 0..lh-1, HL the columns from lw of those rows, LH columns
 * 0..lw-1 of rows lh..height-1, and HH the rest.  The inverse takes that
 * layout, transforms the rows, then the columns, and restores the samples.
 * Lines are extended by whole-sample symmetric extension (T.800 F.3.7,
 * periodically for lines shorter than the filter).  A line of one sample is
 * multiplied by phase + 1 forward and divided by phase + 1 (truncating toward
 * zero) inverse.
 *
 * Arithmetic:
 *  - 5/3, 16s: each step formed in 32 bits from the 16-bit values, floor
 *    shifts, each result stored modulo 2^16 (the next step reads the stored
 *    value); for lines of two samples d = x[1-p] - x[p] and
 *    s = x[p] + ((d + 1) >> 1) with d used before its reduction.
 *  - 5/3, 32s: the same steps modulo 2^32.
 *  - 9/7, 16s: Q14 fixed point (alpha -25987, beta -868, gamma 14466,
 *    delta 7266, K 20155, 1/K 13318, each term rounded as
 *    floor((v + 8192) / 16384)), every step result reduced modulo 2^16; the
 *    inverse scales both bands first.
 *  - 9/7, 32s: each pass converts its integers to single precision, lifts in
 *    single precision (no fused multiply-add) and converts back, truncating
 *    toward zero, with 2147483647 for values of 2^31 or more and -2147483648
 *    below -2^31.  The first forward step adds its two integer neighbours in
 *    32 bits (wrapping) before converting the sum.
 *
 * Returns zyrStatusNullPointer for a NULL pSrcDst, zyrStatusBadStep for a
 * srcDstStep below 1, zyrStatusNullPointer for a NULL pTile or pBuffer (also
 * when the query reports 0 bytes), zyrStatusBadSize for a width or height
 * below 1, each before anything is touched; else zyrStatusOk.
 * The caller keeps the rows from overlapping (srcDstStep at least width times
 * the sample size) and the scratch apart from the tile. */
zyrStatusCode zyriWTFwd_B53_JPEG2K_16s_C1IR(int16_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer);
zyrStatusCode zyriWTFwd_B53_JPEG2K_32s_C1IR(int32_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer);
zyrStatusCode zyriWTFwd_D97_JPEG2K_16s_C1IR(int16_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer);
zyrStatusCode zyriWTFwd_D97_JPEG2K_32s_C1IR(int32_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer);
zyrStatusCode zyriWTInv_B53_JPEG2K_16s_C1IR(int16_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer);
zyrStatusCode zyriWTInv_B53_JPEG2K_32s_C1IR(int32_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer);
zyrStatusCode zyriWTInv_D97_JPEG2K_16s_C1IR(int16_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer);
zyrStatusCode zyriWTInv_D97_JPEG2K_32s_C1IR(int32_t* pSrcDst, int srcDstStep, const TileRect* pTile, uint8_t* pBuffer);

/* ---------------------------------------------------------------------------
 * Scratch-size queries of the tile transforms.
 *
 * zyriWTGetBufSize_B53_JPEG2K_16s_C1IR, zyriWTGetBufSize_B53_JPEG2K_32s_C1IR,
 * zyriWTGetBufSize_D97_JPEG2K_16s_C1IR, zyriWTGetBufSize_D97_JPEG2K_32s_C1IR:
 * the bytes of pBuffer that the in-place transform of the same filter and
 * sample type needs for the tile *pTile: 0 when every line is short enough to
 * need none (5/3: width and height below 3; 9/7: width and height below 2),
 * else (max(width, height) + 4) samples for 5/3 and (max(width, height) + 8)
 * samples for 9/7, of 2 (16s) or 4 (32s) bytes.
 *
 * zyriWTGetBufSize_B53_JPEG2K_16s_C1R, zyriWTGetBufSize_B53_JPEG2K_32s_C1R,
 * zyriWTGetBufSize_D97_JPEG2K_16s_C1R, zyriWTGetBufSize_D97_JPEG2K_32s_C1R:
 * the bytes that the four-band transform needs: the in-place size above plus
 * height x S, S = width x sample bytes raised to a multiple of 32.
 *
 * A tile with a width or height below 1 reports 0.  Every size is computed
 * at 64 bits.  Returns zyrStatusNullPointer for a NULL pTile or pSize;
 * zyrStatusBadSize, with nothing written, when the size does not fit an int;
 * else zyrStatusOk with the size in *pSize.  A scratch buffer serves any tile
 * whose query reports no more than its size. */
zyrStatusCode zyriWTGetBufSize_B53_JPEG2K_16s_C1IR(const TileRect* pTile, int* pSize);
zyrStatusCode zyriWTGetBufSize_B53_JPEG2K_32s_C1IR(const TileRect* pTile, int* pSize);
zyrStatusCode zyriWTGetBufSize_D97_JPEG2K_16s_C1IR(const TileRect* pTile, int* pSize);
zyrStatusCode zyriWTGetBufSize_D97_JPEG2K_32s_C1IR(const TileRect* pTile, int* pSize);
zyrStatusCode zyriWTGetBufSize_B53_JPEG2K_16s_C1R(const TileRect* pTile, int* pSize);
zyrStatusCode zyriWTGetBufSize_B53_JPEG2K_32s_C1R(const TileRect* pTile, int* pSize);
zyrStatusCode zyriWTGetBufSize_D97_JPEG2K_16s_C1R(const TileRect* pTile, int* pSize);
zyrStatusCode zyriWTGetBufSize_D97_JPEG2K_32s_C1R(const TileRect* pTile, int* pSize);

/* ---------------------------------------------------------------------------
 * Four-band tile transforms: one level of the in-place transform above, from
 * one tile region into four band regions (forward) or back (inverse).
 *
 * zyriWTFwd_B53_JPEG2K_16s_C1R, zyriWTFwd_B53_JPEG2K_32s_C1R,
 * zyriWTFwd_D97_JPEG2K_16s_C1R, zyriWTFwd_D97_JPEG2K_32s_C1R: pSrc, srcStep:
 * the tile (pTile->height rows of pTile->width samples); pDstBand,
 * dstBandStep: four band regions and their row steps in the order LL, LH, HL,
 * HH.  With lw and lh as for the in-place transform, LL is lw x lh, LH is
 * lw x (height - lh), HL is (width - lw) x lh and HH the rest (columns x
 * rows).
 * zyriWTInv_B53_JPEG2K_16s_C1R, zyriWTInv_B53_JPEG2K_32s_C1R,
 * zyriWTInv_D97_JPEG2K_16s_C1R, zyriWTInv_D97_JPEG2K_32s_C1R: pSrcBand,
 * srcBandStep: the four bands as above; pDst, dstStep: the tile.
 *
 * pBuffer: scratch of at least the bytes that the matching _C1R query
 * reports; it holds the intermediate tile (rows raised to multiples of 32
 * bytes) and then the line scratch.  The results are those of the in-place
 * transform of the same filter and sample type.  A band with no columns or no
 * rows is not touched, but its pointer and step are still tested.
 *
 * Returns, in this order, each before anything is written:
 * zyrStatusNullPointer for a NULL tile pointer, band array, step array, pTile
 * or pBuffer; zyrStatusBadStep for a tile step below 1; zyrStatusNullPointer
 * for a NULL band pointer; zyrStatusBadStep for a band step below 1;
 * zyrStatusBadSize for a width or height below 1, or a tile whose _C1R size
 * does not fit an int; else zyrStatusOk.  Tile, bands and scratch must not
 * overlap. */
zyrStatusCode zyriWTFwd_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int srcStep, const TileRect* pTile,
                                          int16_t* const pDstBand[4], const int dstBandStep[4], uint8_t* pBuffer);
zyrStatusCode zyriWTFwd_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, const TileRect* pTile,
                                          int32_t* const pDstBand[4], const int dstBandStep[4], uint8_t* pBuffer);
zyrStatusCode zyriWTFwd_D97_JPEG2K_16s_C1R(const int16_t* pSrc, int srcStep, const TileRect* pTile,
                                          int16_t* const pDstBand[4], const int dstBandStep[4], uint8_t* pBuffer);
zyrStatusCode zyriWTFwd_D97_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, const TileRect* pTile,
                                          int32_t* const pDstBand[4], const int dstBandStep[4], uint8_t* pBuffer);
zyrStatusCode zyriWTInv_B53_JPEG2K_16s_C1R(const int16_t* const pSrcBand[4], const int srcBandStep[4], int16_t* pDst,
                                          int dstStep, const TileRect* pTile, uint8_t* pBuffer);
zyrStatusCode zyriWTInv_B53_JPEG2K_32s_C1R(const int32_t* const pSrcBand[4], const int srcBandStep[4], int32_t* pDst,
                                          int dstStep, const TileRect* pTile, uint8_t* pBuffer);
zyrStatusCode zyriWTInv_D97_JPEG2K_16s_C1R(const int16_t* const pSrcBand[4], const int srcBandStep[4], int16_t* pDst,
                                          int dstStep, const TileRect* pTile, uint8_t* pBuffer);
zyrStatusCode zyriWTInv_D97_JPEG2K_32s_C1R(const int32_t* const pSrcBand[4], const int srcBandStep[4], int32_t* pDst,
                                          int dstStep, const TileRect* pTile, uint8_t* pBuffer);

/* ---------------------------------------------------------------------------
 * Component transforms (T.800 Annex G), without the DC level shift.
 *
 * The colour side holds R, G, B: as pixels (C3: three samples per pixel, R
 * at the lowest address) or as three planes (P3: plane 0 R, 1 G, 2 B).  The
 * other side holds Y, U, V (RCT) or Y, Cb, Cr (ICT) as three planes in that
 * order.  The three planes share one row step.  roiSize is in pixels.
 *
 * zyriRCTFwd_JPEG2K_16s_C3P3R, zyriRCTFwd_JPEG2K_32s_C3P3R: pixels to planes;
 * zyriRCTFwd_JPEG2K_16s_P3IR, zyriRCTFwd_JPEG2K_32s_P3IR: in place;
 *   Y = (R + 2G + B) >> 2, U = B - G, V = R - G.
 * zyriRCTInv_JPEG2K_16s_P3C3R, zyriRCTInv_JPEG2K_32s_P3C3R: planes to pixels;
 * zyriRCTInv_JPEG2K_16s_P3IR, zyriRCTInv_JPEG2K_32s_P3IR: in place;
 *   G = Y - ((U + V) >> 2), R = V + G, B = U + G.
 *   Floor shifts.  16s: every sum formed in 32 bits from the 16-bit samples,
 *   every result stored modulo 2^16 (so the inverse restores the samples while
 *   U and V fit 16 bits).  32s: everything modulo 2^32, R + 2G + B and U + V
 *   included.
 *
 * zyriICTFwd_JPEG2K_32f_C3P3R: pixels to planes; zyriICTFwd_JPEG2K_32f_P3IR:
 * in place; single precision, each output the sum of three products added
 * left to right, no fused multiply-add:
 *   Y  =  0.299 R   + 0.587 G   + 0.114 B
 *   Cb = -0.16875 R - 0.33126 G + 0.5 B
 *   Cr =  0.5 R     - 0.41869 G - 0.08131 B
 * zyriICTInv_JPEG2K_32f_P3C3R: planes to pixels; zyriICTInv_JPEG2K_32f_P3IR:
 * in place:  R = Y + 1.402 Cr, G = (-0.34413 Cb - 0.71414 Cr) + Y,
 * B = Y + 1.772 Cb.
 *
 * zyriICTFwd_JPEG2K_32s_P3IR, zyriICTInv_JPEG2K_32s_P3IR: fixed point with 14
 * fraction bits, all products and sums modulo 2^32, floor shifts:
 *   Y  = ( 4899 R + 9617 G + 1868 B + 8192) >> 14
 *   Cb = (-2765 R - 5427 G + 8192 B + 8192) >> 14
 *   Cr = ( 8192 R - 6860 G - 1332 B + 8192) >> 14
 *   R = Y + ((22970 Cr + 8192) >> 14), G = Y + ((-5638 Cb - 11700 Cr + 8192) >> 14),
 *   B = Y + ((29032 Cb + 8192) >> 14).
 * zyriICTFwd_JPEG2K_16s_P3IR, zyriICTInv_JPEG2K_16s_P3IR: fixed point with 14
 * fraction bits, in 32 bits from the 16-bit samples, every result saturated
 * to -32768..32767:
 *   S = 4899 R + 9617 G + 1868 B, Y = (S + 8192) >> 14,
 *   tb = ((16384 B - S + 8192) >> 14) reduced modulo 2^16, Cb = (9246 tb + 8192) >> 14,
 *   tr = ((16384 R - S + 8192) >> 14) reduced modulo 2^16, Cr = (11686 tr + 8192) >> 14;
 *   R = Y + ((22970 Cr + 8192) >> 14), G = Y - ((5638 Cb + 11700 Cr + 8192) >> 14),
 *   B = Y + ((29032 Cb + 8192) >> 14)
 *   (G differs from the 32s form by one where 5638 Cb + 11700 Cr leaves 8192
 *   modulo 16384).
 *
 * The in-place forms read all three components of a pixel before writing
 * any.  Results do not depend on the alignment of any pointer or step.
 * Returns, in this order, each before anything is written:
 * zyrStatusNullPointer for a NULL pointer (a plane-pointer array or any of its
 * three entries included); zyrStatusBadStep for a step below 1;
 * zyrStatusBadSize for a width or height below 1; else zyrStatusOk.  Planes
 * and pixel regions must not overlap one another. */
zyrStatusCode zyriRCTFwd_JPEG2K_16s_C3P3R(const int16_t* pSrc, int srcStep, int16_t* const pDst[3], int dstStep,
                                         RegionSize roiSize);
zyrStatusCode zyriRCTFwd_JPEG2K_32s_C3P3R(const int32_t* pSrc, int srcStep, int32_t* const pDst[3], int dstStep,
                                         RegionSize roiSize);
zyrStatusCode zyriRCTFwd_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriRCTFwd_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriRCTInv_JPEG2K_16s_P3C3R(const int16_t* const pSrc[3], int srcStep, int16_t* pDst, int dstStep,
                                         RegionSize roiSize);
zyrStatusCode zyriRCTInv_JPEG2K_32s_P3C3R(const int32_t* const pSrc[3], int srcStep, int32_t* pDst, int dstStep,
                                         RegionSize roiSize);
zyrStatusCode zyriRCTInv_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriRCTInv_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriICTFwd_JPEG2K_32f_C3P3R(const float* pSrc, int srcStep, float* const pDst[3], int dstStep,
                                         RegionSize roiSize);
zyrStatusCode zyriICTFwd_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriICTFwd_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriICTFwd_JPEG2K_32f_P3IR(float* const pSrcDst[3], int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriICTInv_JPEG2K_32f_P3C3R(const float* const pSrc[3], int srcStep, float* pDst, int dstStep,
                                         RegionSize roiSize);
zyrStatusCode zyriICTInv_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriICTInv_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriICTInv_JPEG2K_32f_P3IR(float* const pSrcDst[3], int srcDstStep, RegionSize roiSize);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEG2000_TRANSFORM_H */
