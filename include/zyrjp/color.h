/* zyrjp/color.h: JPEG colour conversion and chroma sampling. */
#ifndef ZYRJP_COLOR_H
#define ZYRJP_COLOR_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Conversions to YCbCr, YCCK and luminance ---- */

/* Common to the conversions below.  Pixel x of row y of an interleaved image
 * is at pSrc + y * srcStep + x * (bytes per pixel); sample x of row y of a
 * plane at plane + y * step + x.  Steps are in bytes; no pointer or step need
 * be aligned, and alignment never changes a result.  Destination rows receive
 * exactly the samples stated and nothing between rows is touched.  Rows must
 * not overlap one another or the source.  Each column takes exactly the
 * fixed-point form given for it (the forms differ by one for some colours,
 * so which column takes which form is part of the result).  "Threaded"
 * functions split regions of more than 8192 pixels (width * height) over
 * threads, each row done whole by one thread, with results independent of
 * the thread count. */

/* zyriRGBToYCbCr_JPEG_8u_C3P3R: three-byte R, G, B pixels to full-resolution
 * Y, Cb, Cr planes with the JFIF transform (T.871).
 *   pSrc, srcStep    width * 3 bytes a row
 *   pDst, dstStep    three plane pointers Y, Cb, Cr sharing the one step;
 *                    width bytes a row each
 *   roiSize          width and height in pixels
 * Columns below 8 * floor(width / 8) take the Q15 form
 *   Y  = (9798 R + 19235 G + 3736 B + 16266) >> 15
 *   Cb = (-5529 R - 10855 G + 16384 B + 4210688) >> 15
 *   Cr = (16384 R - 13720 G - 2664 B + 4210704) >> 15
 * the last width mod 8 columns the Q14 form
 *   Y  = (4899 R + 9617 G + 1868 B + 8192) >> 14
 *   Cb = (-2764 R - 5428 G + 8192 B + 2105344) >> 14
 *   Cr = (8192 R - 6860 G - 1332 B + 2105344) >> 14
 * each limited to 0..255.  Threaded.
 * Returns, in this order of checks, writing nothing on failure: -8 (pSrc,
 * pDst, then pDst[0..2] NULL), -14 (srcStep, then dstStep < 1), -6 (width,
 * then height < 1); else 0. */
zyrStatusCode zyriRGBToYCbCr_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                           RegionSize roiSize);

/* zyriBGRToYCbCr_JPEG_8u_C3P3R: as zyriRGBToYCbCr_JPEG_8u_C3P3R with the
 * pixel bytes in the order B, G, R. */
zyrStatusCode zyriBGRToYCbCr_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                           RegionSize roiSize);

/* zyriRGBToYCbCr_JPEG_8u_P3R: R, G, B planes to Y, Cb, Cr planes.
 *   pSrc, srcStep    three plane pointers R, G, B sharing the one step
 *   pDst, dstStep    three plane pointers Y, Cb, Cr sharing the one step
 *   roiSize          width and height in samples
 * Columns below width - width mod 4 take the Q16 form
 *   Y  = (19595 R + 38470 G + 7471 B + 32768) >> 16
 *   Cb = ((B - Y) * 18491 + 4210688) >> 15,  Cr = ((R - Y) * 23373 + 4210688) >> 15
 * (chroma limited to 0..255); the last width mod 4 columns (every column of
 * a row narrower than 4) the table form with the same Y and
 *   Cb = (-11059 R - 21709 G + 32768 B + 8421375) >> 16
 *   Cr = (32768 R - 27439 G - 5329 B + 8421375) >> 16.  Threaded.
 * Returns, in this order: -8 (pSrc, pDst, pSrc[0..2], then pDst[0..2] NULL),
 * -14 (srcStep, then dstStep < 1), -6 (width, then height < 1); else 0. */
zyrStatusCode zyriRGBToYCbCr_JPEG_8u_P3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* const pDst[3],
                                         int dstStep, RegionSize roiSize);

/* zyriRGBToYCbCr_JPEG_8u_C4P3R: four-byte R, G, B, x pixels (the fourth byte
 * is ignored) to Y, Cb, Cr planes.
 *   pSrc, srcStep    width * 4 bytes a row; any step, zero and negative ones
 *                    included (a zero step converts the first row every time)
 *   pDst, dstStep    three plane pointers Y, Cb, Cr sharing the one step (any)
 *   roiSize          width and height in pixels
 * Columns below 8 * floor(width / 8) take the 16-bit block form
 *   Y  = (floor(4899 R / 256) + floor(9617 G / 256) + floor(1868 B / 256) + 32) >> 6
 *   Cb = (16 B - floor(2765 R / 512) - floor(5427 G / 512) + 4112) >> 5
 *   Cr = (16 R - floor(6860 G / 512) - floor(1332 B / 512) + 4112) >> 5
 * the last width mod 8 columns the Q14 form with Cb = (8192 B - 5427 G -
 * 2765 R + 2105344) >> 14 (Y and Cr as in zyriRGBToYCbCr_JPEG_8u_C3P3R), each
 * limited to 0..255.  Runs on the calling thread.
 * Returns, in this order: -8 (pSrc, pDst, then pDst[0..2] NULL), -6 (width,
 * then height < 1); else 0.  No step is checked. */
zyrStatusCode zyriRGBToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                           RegionSize roiSize);

/* zyriBGRToYCbCr_JPEG_8u_C4P3R: as zyriRGBToYCbCr_JPEG_8u_C4P3R with the
 * pixel bytes in the order B, G, R, x. */
zyrStatusCode zyriBGRToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                           RegionSize roiSize);

/* zyriRGBToY_JPEG_8u_C3C1R: three-byte R, G, B pixels to a luma plane.
 *   pSrc, srcStep    width * 3 bytes a row
 *   pDst, dstStep    the Y plane, width bytes a row
 *   roiSize          width and height in pixels
 * Every pixel takes Y = (9798 R + 19235 G + 3736 B + 16266) >> 15.  Threaded.
 * Returns, in this order: -8 (pSrc, then pDst NULL), -14 (srcStep, then
 * dstStep < 1), -6 (width, then height < 1); else 0. */
zyrStatusCode zyriRGBToY_JPEG_8u_C3C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                       RegionSize roiSize);

/* zyriBGRToY_JPEG_8u_C3C1R: as zyriRGBToY_JPEG_8u_C3C1R with the pixel bytes
 * in the order B, G, R. */
zyrStatusCode zyriBGRToY_JPEG_8u_C3C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                       RegionSize roiSize);

/* zyriRGBToY_JPEG_8u_P3C1R: R, G, B planes to a luma plane.
 *   pSrc, srcStep    three plane pointers R, G, B sharing the one step
 *   pDst, dstStep    the Y plane
 *   roiSize          width and height in samples
 * Columns below width - width mod 4 take, in single precision, R * 0.299f +
 * G * 0.587f, then + B * 0.114f, each operation rounded to float, converted
 * to an integer in the calling thread's rounding mode (nearest, ties to even,
 * by default) and limited to 0..255; the last width mod 4 columns take
 * (19595 R + 38470 G + 7471 B + 32768) >> 16.  Threaded.
 * Returns, in this order: -8 (pSrc, pSrc[0..2], then pDst NULL), -14
 * (srcStep, then dstStep < 1), -6 (width, then height < 1); else 0. */
zyrStatusCode zyriRGBToY_JPEG_8u_P3C1R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                       RegionSize roiSize);

/* zyriRGB555ToYCbCr_JPEG_16u8u_C3P3R: packed 16-bit little-endian pixels,
 * R in bits 0..4, G in 5..9, B in 10..14, bit 15 ignored, to Y, Cb, Cr planes.
 *   pSrc, srcStep    width 16-bit pixels a row; srcStep in bytes
 *   pDst, dstStep    three plane pointers Y, Cb, Cr sharing the one step
 *   roiSize          width and height in pixels
 * Fields are widened by a plain left shift (5 bits f -> 8 f, 6 bits g -> 4 g)
 * and every pixel takes the Q14 form of zyriRGBToYCbCr_JPEG_8u_C3P3R.  Runs on
 * the calling thread.
 * Returns, in this order: -8 (pSrc, pDst, then pDst[0..2] NULL), -14
 * (srcStep or dstStep < 1), -6 (width or height < 1); else 0. */
zyrStatusCode zyriRGB555ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                                 int dstStep, RegionSize roiSize);

/* zyriBGR555ToYCbCr_JPEG_16u8u_C3P3R: as the RGB555 function with B in bits
 * 0..4 and R in bits 10..14. */
zyrStatusCode zyriBGR555ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                                 int dstStep, RegionSize roiSize);

/* zyriRGB565ToYCbCr_JPEG_16u8u_C3P3R: as the RGB555 function with R in bits
 * 0..4, G in bits 5..10 and B in bits 11..15. */
zyrStatusCode zyriRGB565ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                                 int dstStep, RegionSize roiSize);

/* zyriBGR565ToYCbCr_JPEG_16u8u_C3P3R: as the RGB565 function with B in bits
 * 0..4 and R in bits 11..15. */
zyrStatusCode zyriBGR565ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                                 int dstStep, RegionSize roiSize);

/* zyriCMYKToYCCK_JPEG_8u_C4P4R: four-byte C, M, Y, K pixels to Y, Cb, Cr, K
 * planes (the YCCK of JPEG encoders).
 *   pSrc, srcStep    width * 4 bytes a row
 *   pDst, dstStep    four plane pointers Y, Cb, Cr, K sharing the one step
 *   roiSize          width and height in pixels
 * With R = 255 - C, G = 255 - M, B = 255 - Y every pixel takes the Q14 form of
 * zyriRGBToYCbCr_JPEG_8u_C3P3R; K is copied unchanged.  Threaded.
 * Returns, in this order: -8 (pSrc, pDst, then pDst[0..3] NULL), -14
 * (srcStep, then dstStep < 1), -6 (width, then height < 1); else 0. */
zyrStatusCode zyriCMYKToYCCK_JPEG_8u_C4P4R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[4], int dstStep,
                                           RegionSize roiSize);

/* zyriCMYKToYCCK_JPEG_8u_P4R: C, M, Y, K planes to Y, Cb, Cr, K planes.
 *   pSrc, srcStep    four plane pointers C, M, Y, K sharing the one step
 *   pDst, dstStep    four plane pointers Y, Cb, Cr, K sharing the one step
 * With R = 255 - C, G = 255 - M, B = 255 - Y, the columns below width -
 * width mod 4 take the Q16 form and the rest the table form of
 * zyriRGBToYCbCr_JPEG_8u_P3R; K is copied unchanged (the K destination may be
 * the K source itself, same pointer and step).  Threaded.
 * Returns, in this order: -8 (pSrc, pDst, pSrc[0..3], then pDst[0..3] NULL),
 * -14 (srcStep, then dstStep < 1), -6 (width, then height < 1); else 0. */
zyrStatusCode zyriCMYKToYCCK_JPEG_8u_P4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* const pDst[4],
                                         int dstStep, RegionSize roiSize);

/* zyriRGBToYCbCr411_JPEG_8u_C3P3R: three-byte R, G, B pixels to a Y plane and
 * Cb, Cr planes of half the width and half the height (4:2:0) in one pass.
 *   pSrc, srcStep    width * 3 bytes a row; any step
 *   pDst             three plane pointers Y, Cb, Cr
 *   dstStep          three steps Y, Cb, Cr (any values)
 *   roiSize          the size of the source and of the Y plane, in pixels
 * Y receives rows 0 .. 2 floor(h/2) - 1 and columns 0 .. 2 floor(w/2) - 1;
 * Cb and Cr floor(h/2) rows of floor(w/2) samples, each from the sums SR, SG,
 * SB of its 2x2 pixels.  An odd last column or row is neither read nor
 * written.  Columns below 8 floor(w/8) (chroma j with 2j below it) take
 *   Y  = (floor(4899 R / 256) + floor(9617 G / 256) + floor(1868 B / 256) + 32) >> 6
 *   Cb = (4 SB - floor(2765 SR / 2048) - floor(5427 SG / 2048) + 4112) >> 5
 *   Cr = (4 SR - floor(6860 SG / 2048) - floor(1332 SB / 2048) + 4112) >> 5
 * the rest Y = (4899 R + 9617 G + 1868 B + 8192) >> 14 and
 *   Cb = (8192 SB - 2765 SR - 5427 SG + 8421376) >> 16
 *   Cr = (8192 SR - 6860 SG - 1332 SB + 8421376) >> 16
 * chroma limited to 255.  Runs on the calling thread.
 * Returns, in this order, writing nothing on failure: -8 (pSrc, pDst,
 * pDst[0..2], then dstStep NULL), -6 (width or height < 2); else 35
 * (zyrStatusOddSizeWarning) when the width or the height is odd, the even
 * part converted, or 0. */
zyrStatusCode zyriRGBToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize);

/* zyriRGBToYCbCr411_JPEG_8u_C4P3R: as zyriRGBToYCbCr411_JPEG_8u_C3P3R with
 * four-byte R, G, B, x pixels (the fourth byte ignored). */
zyrStatusCode zyriRGBToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize);

/* zyriBGRToYCbCr411_JPEG_8u_C3P3R: as zyriRGBToYCbCr411_JPEG_8u_C3P3R with
 * the pixel bytes in the order B, G, R. */
zyrStatusCode zyriBGRToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize);

/* zyriBGRToYCbCr411_JPEG_8u_C4P3R: as zyriRGBToYCbCr411_JPEG_8u_C3P3R with
 * four-byte B, G, R, x pixels. */
zyrStatusCode zyriBGRToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize);

/* zyriRGBToYCbCr422_JPEG_8u_C3P3R: three-byte R, G, B pixels to a Y plane and
 * Cb, Cr planes of half the width and the full height (4:2:2) in one pass.
 * Arguments as zyriRGBToYCbCr411_JPEG_8u_C3P3R.  Every row is converted; Y
 * receives columns 0 .. 2 floor(w/2) - 1, Cb and Cr floor(w/2) samples a row,
 * each from the sums SR, SG, SB of its two pixels; an odd last column is
 * neither read nor written.  Y as in the 4:2:0 function; columns below
 * 8 floor(w/8) take
 *   Cb = (8 SB - floor(2765 SR / 1024) - floor(5427 SG / 1024) + 4112) >> 5
 *   Cr = (8 SR - floor(6860 SG / 1024) - floor(1332 SB / 1024) + 4112) >> 5
 * the rest Cb = (8192 SB - 2765 SR - 5427 SG + 4210688) >> 15 and
 *   Cr = (8192 SR - 6860 SG - 1332 SB + 4210688) >> 15
 * chroma limited to 255.  Runs on the calling thread.
 * Returns, in this order: -8 (pSrc, pDst, pDst[0..2], then dstStep NULL), -6
 * (width < 2 or height < 1); else 35 when the width is odd (an odd height
 * gives no warning), or 0. */
zyrStatusCode zyriRGBToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize);

/* zyriRGBToYCbCr422_JPEG_8u_C4P3R: as zyriRGBToYCbCr422_JPEG_8u_C3P3R with
 * four-byte R, G, B, x pixels (the fourth byte ignored). */
zyrStatusCode zyriRGBToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize);

/* zyriBGRToYCbCr422_JPEG_8u_C3P3R: as zyriRGBToYCbCr422_JPEG_8u_C3P3R with
 * the pixel bytes in the order B, G, R. */
zyrStatusCode zyriBGRToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize);

/* zyriBGRToYCbCr422_JPEG_8u_C4P3R: as zyriRGBToYCbCr422_JPEG_8u_C3P3R with
 * four-byte B, G, R, x pixels. */
zyrStatusCode zyriBGRToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize);

/* ---- Chroma down-sampling ---- */

/* zyriSampleDownH2V1_JPEG_8u_C1R: halves a plane horizontally.
 *   pSrc, srcStep, srcSize   the source plane; it must hold 2 * dstSize.width
 *                            columns and dstSize.height rows
 *   pDst, dstStep, dstSize   the destination plane
 * Writes d(x, y) = (s(2x, y) + s(2x + 1, y) + 1) >> 1 for every destination
 * sample, reading only those source samples.  Destination regions of more
 * than 8192 samples are split over threads; the result does not depend on it.
 * Returns, in this order, writing nothing on failure: -8 (pSrc NULL), -14
 * (srcStep < 1), -6 (srcSize width, then height < 1), -8 (pDst NULL), -14
 * (dstStep < 1), -6 (dstSize width, then height < 1), -6 (srcSize smaller
 * than the source the destination needs); else 0. */
zyrStatusCode zyriSampleDownH2V1_JPEG_8u_C1R(const uint8_t* pSrc, int srcStep, RegionSize srcSize, uint8_t* pDst,
                                             int dstStep, RegionSize dstSize);

/* zyriSampleDownH2V2_JPEG_8u_C1R: halves a plane in both directions.
 * Arguments, checks and threads as zyriSampleDownH2V1_JPEG_8u_C1R; the source
 * must hold 2 * dstSize.width columns and 2 * dstSize.height rows.  Writes
 * d(x, y) = (a + b + c + d + 3) >> 2 over the 2x2 source samples at (2x, 2y)
 * (a rounding term of 3, so any remainder rounds up). */
zyrStatusCode zyriSampleDownH2V2_JPEG_8u_C1R(const uint8_t* pSrc, int srcStep, RegionSize srcSize, uint8_t* pDst,
                                             int dstStep, RegionSize dstSize);

/* zyriSampleDownRowH2V1_Box_JPEG_8u_C1: halves one row horizontally.
 *   pSrc       srcWidth samples
 *   srcWidth   samples in the source row
 *   pDst       floor(srcWidth / 2) samples
 * Writes d[i] = (s[2i] + s[2i + 1] + (i mod 2)) >> 1: the rounding alternates
 * 0, 1, 0, 1 from the first output.  An odd last source sample is not read; a
 * width of 1 writes nothing.
 * Returns, in this order: -8 (pSrc, then pDst NULL), -6 (srcWidth < 1); else 0. */
zyrStatusCode zyriSampleDownRowH2V1_Box_JPEG_8u_C1(const uint8_t* pSrc, int srcWidth, uint8_t* pDst);

/* zyriSampleDownRowH2V2_Box_JPEG_8u_C1: halves two rows into one.
 *   pSrc1, pSrc2   the upper and lower rows, srcWidth samples each
 *   srcWidth       samples in each source row
 *   pDst           floor(srcWidth / 2) samples
 * Writes d[i] = (s1[2i] + s1[2i + 1] + s2[2i] + s2[2i + 1] + 1 + (i mod 2)) >> 2:
 * the rounding alternates 1, 2, 1, 2 from the first output.  An odd last
 * sample of each row is not read.
 * Returns, in this order: -8 (pSrc1, pSrc2, then pDst NULL), -6 (srcWidth < 1);
 * else 0. */
zyrStatusCode zyriSampleDownRowH2V2_Box_JPEG_8u_C1(const uint8_t* pSrc1, const uint8_t* pSrc2, int srcWidth,
                                                   uint8_t* pDst);

/* ---- Conversions from YCbCr and YCCK ---- */

/* Common to the conversions below.  Y, Cb and Cr are 8-bit samples with the
 * chroma centred on 128 (JFIF, T.871); sample x of row y of a plane is at
 * plane + y * step + x, pixel x of an interleaved row at row + x * (bytes per
 * pixel).  No pointer or step need be aligned, and alignment never changes a
 * result.  Each colour is limited to 0..255.  Nothing outside the region is
 * read or written, nor anything between destination rows; destination rows
 * must not overlap one another or a source.
 * The arithmetic depends on the function and, in some, on the column; the
 * forms differ by one for some inputs, so which pixel takes which form is
 * part of the result:
 *   Q14 planar set   R = Y + ((22970 Cr - 2932015) >> 14)
 *                    G = Y - ((5638 Cb + 11700 Cr - 2211182) >> 14)
 *                    B = Y + ((29032 Cb - 3708561) >> 14)
 *   Q14 pixel set    R as the planar set
 *                    G = Y + ((-5638 Cb - 11700 Cr + 2227566) >> 14)
 *                    B = Y + ((29032 Cb - 3707961) >> 14)
 *   tables (Q16)     R = Y + ((91881 (Cr - 128) + 32768) >> 16)
 *                    G = Y + ((-22554 (Cb - 128) + 32768 - 46802 (Cr - 128)) >> 16)
 *                    B = Y + ((116130 (Cb - 128) + 32768) >> 16)
 *   Q4               R = (16 Y + floor(11485 Cr / 512) - 2863) >> 4
 *                    G = (16 Y - floor(2819 Cb / 512) - floor(5850 Cr / 512) + 2175) >> 4
 *                    B = (16 Y + floor(14516 Cb / 512) - 3621) >> 4
 * (>> is a floor division by a power of two).  The "row split" functions
 * take the Q14 form in columns below width - width mod 4 and the tables in
 * the last width mod 4 columns (every column of a row narrower than 4).
 * "Threaded" functions split regions of more than 8192 pixels (width *
 * height) over threads, each row done whole by one thread, with results
 * independent of the thread count; the others run on the calling thread. */

/* zyriYCbCrToRGB_JPEG_8u_P3C3R: full-resolution Y, Cb, Cr planes to
 * three-byte R, G, B pixels.
 *   pSrc, srcStep    three plane pointers Y, Cb, Cr sharing the one step;
 *                    width bytes a row each
 *   pDst, dstStep    width * 3 bytes a row
 *   roiSize          width and height in pixels
 * Row split with the Q14 pixel set.  Threaded.
 * Returns, in this order of checks, writing nothing on failure: -8 (pSrc,
 * pDst, then pSrc[0..2] NULL), -14 (srcStep, then dstStep < 1), -6 (width,
 * then height < 1); else 0. */
zyrStatusCode zyriYCbCrToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                           RegionSize roiSize);

/* zyriYCbCrToBGR_JPEG_8u_P3C3R: as zyriYCbCrToRGB_JPEG_8u_P3C3R with the
 * pixel bytes in the order B, G, R. */
zyrStatusCode zyriYCbCrToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                           RegionSize roiSize);

/* zyriYCbCrToRGB_JPEG_8u_P3R: Y, Cb, Cr planes to R, G, B planes.
 *   pSrc, srcStep    three plane pointers Y, Cb, Cr sharing the one step
 *   pDst, dstStep    three plane pointers R, G, B sharing the one step
 *   roiSize          width and height in samples
 * Row split with the Q14 planar set.  Threaded.
 * Returns, in this order: -8 (pSrc, pDst, pSrc[0..2], then pDst[0..2] NULL),
 * -14 (srcStep, then dstStep < 1), -6 (width, then height < 1); else 0. */
zyrStatusCode zyriYCbCrToRGB_JPEG_8u_P3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* const pDst[3],
                                         int dstStep, RegionSize roiSize);

/* zyriYCbCrToRGB_JPEG_8u_P3C4R: Y, Cb, Cr planes to four-byte R, G, B, alpha
 * pixels, every pixel with the Q4 form.
 *   pSrc, srcStep    three plane pointers Y, Cb, Cr sharing the one step;
 *                    any step, zero and negative ones included
 *   pDst, dstStep    width * 4 bytes a row; any step
 *   roiSize          width and height in pixels
 *   alpha            the fourth byte of every pixel
 * Returns, in this order: -8 (pDst, pSrc, then pSrc[0..2] NULL), -6 (width
 * or height < 1); else 0.  Steps are not checked. */
zyrStatusCode zyriYCbCrToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                           RegionSize roiSize, uint8_t alpha);

/* zyriYCbCrToBGR_JPEG_8u_P3C4R: as zyriYCbCrToRGB_JPEG_8u_P3C4R with the
 * pixel bytes in the order B, G, R, alpha. */
zyrStatusCode zyriYCbCrToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                           RegionSize roiSize, uint8_t alpha);

/* zyriYCbCrToRGB555_JPEG_8u16u_P3C3R: Y, Cb, Cr planes to 16-bit pixels
 * with R >> 3 in bits 0-4, G >> 3 in bits 5-9, B >> 3 in bits 10-14 and
 * bit 15 zero (the low bits of each colour dropped, not rounded).
 *   pSrc, srcStep    three plane pointers Y, Cb, Cr sharing the one step
 *   pDst, dstStep    width 16-bit pixels a row, dstStep in bytes
 *   roiSize          width and height in pixels
 * Row split with the Q14 planar set, then packed; calling thread only.
 * Returns, in this order: -8 (pSrc, pDst, then pSrc[0..2] NULL), -14
 * (srcStep, then dstStep < 1), -6 (width, then height < 1); else 0. */
zyrStatusCode zyriYCbCrToRGB555_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint16_t* pDst,
                                                 int dstStep, RegionSize roiSize);

/* zyriYCbCrToBGR555_JPEG_8u16u_P3C3R: as zyriYCbCrToRGB555_JPEG_8u16u_P3C3R
 * with B >> 3 in bits 0-4 and R >> 3 in bits 10-14. */
zyrStatusCode zyriYCbCrToBGR555_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint16_t* pDst,
                                                 int dstStep, RegionSize roiSize);

/* zyriYCbCrToRGB565_JPEG_8u16u_P3C3R: as zyriYCbCrToRGB555_JPEG_8u16u_P3C3R
 * with R >> 3 in bits 0-4, G >> 2 in bits 5-10 and B >> 3 in bits 11-15. */
zyrStatusCode zyriYCbCrToRGB565_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint16_t* pDst,
                                                 int dstStep, RegionSize roiSize);

/* zyriYCbCrToBGR565_JPEG_8u16u_P3C3R: as zyriYCbCrToRGB555_JPEG_8u16u_P3C3R
 * with B >> 3 in bits 0-4, G >> 2 in bits 5-10 and R >> 3 in bits 11-15. */
zyrStatusCode zyriYCbCrToBGR565_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint16_t* pDst,
                                                 int dstStep, RegionSize roiSize);

/* zyriYCCKToCMYK_JPEG_8u_P4C4R: YCCK planes back to four-byte C, M, Y, K
 * pixels: C = 255 - R, M = 255 - G, Y = 255 - B of the inverse transform of
 * the Y, Cb, Cr planes, K copied from the fourth plane.
 *   pSrc, srcStep    four plane pointers Y, Cb, Cr, K sharing the one step
 *   pDst, dstStep    width * 4 bytes a row
 *   roiSize          width and height in pixels
 * Row split with the Q14 planar set.  Threaded.
 * Returns, in this order: -8 (pSrc, pDst, then pSrc[0..3] NULL), -14
 * (srcStep, then dstStep < 1), -6 (width, then height < 1); else 0. */
zyrStatusCode zyriYCCKToCMYK_JPEG_8u_P4C4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* pDst, int dstStep,
                                           RegionSize roiSize);

/* zyriYCCKToCMYK_JPEG_8u_P4R: as zyriYCCKToCMYK_JPEG_8u_P4C4R into four
 * planes C, M, Y, K sharing the one step dstStep.
 * Returns, in this order: -8 (pSrc, pDst, pSrc[0..3], then pDst[0..3] NULL),
 * -14 (srcStep, then dstStep < 1), -6 (width, then height < 1); else 0. */
zyrStatusCode zyriYCCKToCMYK_JPEG_8u_P4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* const pDst[4],
                                         int dstStep, RegionSize roiSize);

/* zyriYCbCr411ToRGB_JPEG_8u_P3C3R: a Y plane and Cb, Cr planes halved in
 * both directions (4:2:0) to three-byte R, G, B pixels; each chroma sample is
 * repeated over the 2x2 pixels it covers, every pixel with the Q4 form.
 *   pSrc             three plane pointers Y, Cb, Cr
 *   srcStep          three row steps, Y, Cb, Cr; any value, zero and
 *                    negative ones included
 *   pDst, dstStep    width * 3 bytes a row; any step
 *   roiSize          width and height of the Y plane and of the destination
 * Reads Y columns 0 .. 2 floor(w/2) - 1 of rows 0 .. 2 floor(h/2) - 1 and
 * chroma columns 0 .. floor(w/2) - 1 of rows 0 .. floor(h/2) - 1; an odd last
 * column and an odd last row of the destination keep their contents.
 * Calling thread only.
 * Returns, in this order: -8 (pDst, pSrc, pSrc[0..2], then srcStep NULL),
 * -6 (width or height < 2); 35 (zyrStatusOddSizeWarning) after converting
 * the even part when the width or the height is odd; else 0. */
zyrStatusCode zyriYCbCr411ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize);

/* zyriYCbCr411ToBGR_JPEG_8u_P3C3R: as zyriYCbCr411ToRGB_JPEG_8u_P3C3R with
 * the pixel bytes in the order B, G, R. */
zyrStatusCode zyriYCbCr411ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize);

/* zyriYCbCr411ToRGB_JPEG_8u_P3C4R: as zyriYCbCr411ToRGB_JPEG_8u_P3C3R into
 * four-byte R, G, B, alpha pixels (width * 4 bytes a row). */
zyrStatusCode zyriYCbCr411ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha);

/* zyriYCbCr411ToBGR_JPEG_8u_P3C4R: as zyriYCbCr411ToRGB_JPEG_8u_P3C4R with
 * the pixel bytes in the order B, G, R, alpha. */
zyrStatusCode zyriYCbCr411ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha);

/* zyriYCbCr422ToRGB_JPEG_8u_P3C3R: a Y plane and Cb, Cr planes halved
 * horizontally (4:2:2) to three-byte R, G, B pixels; each chroma sample is
 * repeated over the two pixels of its row that it covers, every pixel with
 * the Q4 form.  Arguments as zyriYCbCr411ToRGB_JPEG_8u_P3C3R; every row is
 * converted from its own chroma row, Y columns 0 .. 2 floor(w/2) - 1 and
 * chroma columns 0 .. floor(w/2) - 1; an odd last column keeps its contents.
 * Calling thread only.
 * Returns, in this order: -8 (pDst, pSrc, pSrc[0..2], then srcStep NULL),
 * -6 (width < 2, then height < 1); 35 after converting the even part when
 * the width is odd; else 0. */
zyrStatusCode zyriYCbCr422ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize);

/* zyriYCbCr422ToBGR_JPEG_8u_P3C3R: as zyriYCbCr422ToRGB_JPEG_8u_P3C3R with
 * the pixel bytes in the order B, G, R. */
zyrStatusCode zyriYCbCr422ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize);

/* zyriYCbCr422ToRGB_JPEG_8u_P3C4R: as zyriYCbCr422ToRGB_JPEG_8u_P3C3R into
 * four-byte R, G, B, alpha pixels. */
zyrStatusCode zyriYCbCr422ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha);

/* zyriYCbCr422ToBGR_JPEG_8u_P3C4R: as zyriYCbCr422ToRGB_JPEG_8u_P3C4R with
 * the pixel bytes in the order B, G, R, alpha. */
zyrStatusCode zyriYCbCr422ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha);

/* zyriYCbCr422ToRGB_JPEG_8u_C2C3R: interleaved two-channel 4:2:2 pixels, in
 * groups of four bytes Y0, Cb, Y1, Cr whose chroma serves both pixels, to
 * three-byte R, G, B pixels.
 *   pSrc, srcStep    2 * width bytes a row; any step
 *   pDst, dstStep    3 * width bytes a row; any step
 *   roiSize          width and height in pixels
 * Pixels below 8 * floor(width / 8) take their own form
 *   R = Y + floor(22970 Cr / 16384) - 179
 *   G = Y + ((floor(-11700 Cr / 512) + floor(-5638 Cb / 512)) >> 5) + 135
 *   B = Y + floor(29032 Cb / 16384) - 226
 * (neutral chroma gives G = Y - 1); the rest of the even pixels the tables.
 * With an odd width the last pixel, whose Y1 and Cr would lie past the row's
 * 2 * width bytes, is neither read nor written.  Threaded.
 * Returns, in this order: -8 (pSrc, then pDst NULL), -6 (width, then height
 * < 1); 35 after converting the even part when the width is odd; else 0. */
zyrStatusCode zyriYCbCr422ToRGB_JPEG_8u_C2C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                              RegionSize roiSize);

/* ---- Chroma up-sampling ---- */

/* zyriSampleUpH2V1_JPEG_8u_C1R: doubles a region of a plane horizontally
 * with the triangle filter.
 *   pSrc, srcStep, srcSize   the source region
 *   pDst, dstStep, dstSize   the destination region; dstSize drives the work
 * With s the source row y and i = floor(x / 2), writes
 *   d(x, y) = (3 s[i] + s[i - 1] + 1) >> 2   for even x
 *   d(x, y) = (3 s[i] + s[i + 1] + 2) >> 2   for odd x.
 * The caller guarantees the neighbours around the region: s[-1] of every
 * source row used and, for an even destination width w, s[w / 2] (a region
 * inside a larger plane, or a plane whose edges are replicated); their values
 * enter the edge outputs.  Calling thread only.
 * Returns, in this order, writing nothing on failure: -8 (pSrc NULL), -14
 * (srcStep < 1), -6 (srcSize width, then height < 1), -8 (pDst NULL), -14
 * (dstStep < 1), -6 (dstSize width, then height < 1), -6 (dstSize wider than
 * twice srcSize, or taller than srcSize); else 0. */
zyrStatusCode zyriSampleUpH2V1_JPEG_8u_C1R(const uint8_t* pSrc, int srcStep, RegionSize srcSize, uint8_t* pDst,
                                           int dstStep, RegionSize dstSize);

/* zyriSampleUpH2V2_JPEG_8u_C1R: doubles a region in both directions.
 * Arguments as zyriSampleUpH2V1_JPEG_8u_C1R.  Destination row y centres on
 * source row q = floor(y / 2), the near row, and leans towards the far row,
 * q - 1 for even y and q + 1 for odd y: with t[i] = 3 near[i] + far[i],
 *   d(x, y) = (3 t[i] + t[i - 1] + 8) >> 4   for even x
 *   d(x, y) = (3 t[i] + t[i + 1] + 7) >> 4   for odd x.
 * Besides the columns of zyriSampleUpH2V1_JPEG_8u_C1R the caller guarantees
 * source row -1 and, for an even destination height h, row h / 2.
 * Destination regions of more than 8192 samples are split over threads; the
 * result does not depend on it.
 * Returns as zyriSampleUpH2V1_JPEG_8u_C1R, the last check being -6 for a
 * dstSize wider or taller than twice srcSize. */
zyrStatusCode zyriSampleUpH2V2_JPEG_8u_C1R(const uint8_t* pSrc, int srcStep, RegionSize srcSize, uint8_t* pDst,
                                           int dstStep, RegionSize dstSize);

/* zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1: doubles one row horizontally.
 *   pSrc       srcWidth samples, the only ones read
 *   srcWidth   samples in the source row
 *   pDst       2 * srcWidth samples
 * The formulas of zyriSampleUpH2V1_JPEG_8u_C1R with s[-1] = s[0] and
 * s[srcWidth] = s[srcWidth - 1]: the first and last outputs repeat the end
 * samples (the triangle filter of JPEG decoders).
 * Returns, in this order: -8 (pSrc, then pDst NULL), -6 (srcWidth < 1); else 0. */
zyrStatusCode zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(const uint8_t* pSrc, int srcWidth, uint8_t* pDst);

/* zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1: one output row of the doubling
 * in both directions.
 *   pSrcNear   the nearer source row (weight 3), srcWidth samples
 *   pSrcFar    the farther source row (weight 1), srcWidth samples
 *   srcWidth   samples in each source row
 *   pDst       2 * srcWidth samples
 * The formulas of zyriSampleUpH2V2_JPEG_8u_C1R with t[-1] = t[0] and
 * t[srcWidth] = t[srcWidth - 1], so d[0] = (4 t[0] + 8) >> 4 and the last
 * output (4 t[srcWidth - 1] + 7) >> 4.  Only the two rows' samples are read.
 * Returns, in this order: -8 (pSrcNear, pSrcFar, then pDst NULL), -6
 * (srcWidth < 1); else 0. */
zyrStatusCode zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(const uint8_t* pSrcNear, const uint8_t* pSrcFar, int srcWidth,
                                                      uint8_t* pDst);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_COLOR_H */
