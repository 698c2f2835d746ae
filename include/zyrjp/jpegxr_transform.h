/* zyrjp/jpegxr_transform.h: JPEG XR (ITU-T T.832) photo core transform.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 *
 * ---- The 4x4 photo core transform ----
 *
 * Each function below transforms, in place, every 4x4 block of an area of one
 * channel: forward (zyriPCTFwd..., samples to coefficients) or inverse
 * (zyriPCTInv..., coefficients to samples).  Only the core transform of each
 * block is done; overlap filtering and the second-level transform of the DC
 * coefficients are left to the caller.
 *
 * Area: pSrcDst addresses the top-left element; row y starts y * srcDstStep
 * bytes after it and holds the area's width in consecutive elements.  The
 * block in block row i and block column j is rows 4i..4i+3, columns
 * 4j..4j+3; its element in row r and column c (r, c in 0..3) is place 4r + c,
 * and the forward transform writes coefficient k into place k (the DC
 * coefficient top-left).  Nothing outside the area is read or written, and
 * neither are the bytes between the end of one row and the start of the next.
 * No alignment is needed: pSrcDst may be odd and srcDstStep need not be a
 * multiple of the element size.  The caller keeps srcDstStep * height below
 * 2^32 bytes.  Areas of concurrent calls must not overlap.
 *
 * Arithmetic, exact and the same in every build:
 *  - 16s: the lifting steps of T.832; every value a step assigns is reduced to
 *    16 bits (two's complement wrap), while the operand of each shift (such as
 *    a - b + 1, x + 1 or 3x + 4) is formed exactly and then shifted
 *    arithmetically.
 *  - 32s: the same steps, every sum, difference, negation and product by 3
 *    wrapping to 32 bits, shifts arithmetic.
 *  For both, the inverse restores every block the forward produced, and the
 *  forward every block the inverse produced, bit for bit and for all inputs
 *  (overflow included).
 *  - 32f: the same steps in single precision, each shift replaced by a
 *    multiplication and without rounding terms ((a - b + R) >> 1 by
 *    (a - b) * 0.5; (x + 1) >> 1 and x >> 1 by x * 0.5; (3x + 4) >> 3 and
 *    (3x + 3) >> 3 by x * 0.375; (3x + 3) >> 2 by x * 0.75; negation by
 *    0 - x), every operation rounded to single precision, no fused
 *    operations.  In step 4 of each 2x2 Hadamard step the new d is
 *    (d - c) + t, except in the region functions, which form it as
 *    (d + t) - c in the first Hadamard step of each direction (forward: on
 *    places 0, 3, 12, 15; inverse: on places 0, 1, 4, 5).  The fixed-size
 *    and region 32f functions can therefore differ in the last bits.  The
 *    float inverse undoes the forward only up to rounding; infinities and
 *    NaNs propagate as IEEE arithmetic has it.
 *
 * Fixed-size functions: (pSrcDst, srcDstStep).  In the names 16x16, 8x16 and
 * 8x8 give width x height in elements (8x16: 8 wide, 16 high).  Returns, in
 * this order of checks, before anything is written:
 *   -8  zyrStatusNullPointer   pSrcDst is NULL
 *   -14 zyrStatusBadStep       srcDstStep is below the bytes of one row
 *                              (width * element size: 32 for 16x16 16s,
 *                              64 for 16x16 32s and 32f, 16 for 8-wide 16s,
 *                              32 for 8-wide 32s and 32f), negative included
 * then 0 with every block transformed.
 *
 * Region functions: (pSrcDst, srcDstStep, roiSize).  Returns, in this order
 * of checks, before anything is written:
 *   -8  zyrStatusNullPointer   pSrcDst is NULL
 *   -6  zyrStatusBadSize       roiSize.width is below 1, or roiSize.height is
 *   -14 zyrStatusBadStep       srcDstStep is below roiSize.width * element
 *                              size, negative included
 *   -6  zyrStatusBadSize       roiSize.width or roiSize.height is not a
 *                              multiple of 4
 * then 0 with every block transformed.  For 16s and 32s a 16x16, 8x16 or 8x8
 * region gives exactly what the fixed-size function gives on the same area.
 */
#ifndef ZYRJP_JPEGXR_TRANSFORM_H
#define ZYRJP_JPEGXR_TRANSFORM_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Forward transform of every block of a 16x16, 8x16 or 8x8 area. */
zyrStatusCode zyriPCTFwd16x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTFwd16x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTFwd16x16_JPEGXR_32f_C1IR(float* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTFwd8x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTFwd8x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTFwd8x16_JPEGXR_32f_C1IR(float* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTFwd8x8_JPEGXR_16s_C1IR(int16_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTFwd8x8_JPEGXR_32s_C1IR(int32_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTFwd8x8_JPEGXR_32f_C1IR(float* pSrcDst, int srcDstStep);

/* Forward transform of every block of a region whose width and height are
 * multiples of 4. */
zyrStatusCode zyriPCTFwd_JPEGXR_16s_C1IR(int16_t* pSrcDst, int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriPCTFwd_JPEGXR_32s_C1IR(int32_t* pSrcDst, int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriPCTFwd_JPEGXR_32f_C1IR(float* pSrcDst, int srcDstStep, RegionSize roiSize);

/* Inverse transform of every block of a 16x16, 8x16 or 8x8 area. */
zyrStatusCode zyriPCTInv16x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTInv16x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTInv16x16_JPEGXR_32f_C1IR(float* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTInv8x16_JPEGXR_16s_C1IR(int16_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTInv8x16_JPEGXR_32s_C1IR(int32_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTInv8x16_JPEGXR_32f_C1IR(float* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTInv8x8_JPEGXR_16s_C1IR(int16_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTInv8x8_JPEGXR_32s_C1IR(int32_t* pSrcDst, int srcDstStep);
zyrStatusCode zyriPCTInv8x8_JPEGXR_32f_C1IR(float* pSrcDst, int srcDstStep);

/* Inverse transform of every block of a region whose width and height are
 * multiples of 4. */
zyrStatusCode zyriPCTInv_JPEGXR_16s_C1IR(int16_t* pSrcDst, int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriPCTInv_JPEGXR_32s_C1IR(int32_t* pSrcDst, int srcDstStep, RegionSize roiSize);
zyrStatusCode zyriPCTInv_JPEGXR_32f_C1IR(float* pSrcDst, int srcDstStep, RegionSize roiSize);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEGXR_TRANSFORM_H */
