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

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_DCT_H */
