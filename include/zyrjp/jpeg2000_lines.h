/* zyrjp/jpeg2000_lines.h: JPEG 2000 (ITU-T T.800) wavelet transforms of rows, columns and single lifting steps.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 *
 * One level of the one-dimensional discrete wavelet transform of T.800 Annex F
 * by lifting, with the 5/3 reversible filter (exact integer lifting with floor
 * shifts) or the 9/7 irreversible filter, on data that the caller has already
 * extended: these functions never extend a signal, they read the border
 * samples the caller placed beside the region.
 *
 * Terms.  A signal x[0], x[1], ... runs along a row (consecutive samples) or a
 * column (samples one row step apart); negative indices and indices past the
 * region are the border.  Even image positions carry low-pass samples, odd
 * ones high-pass samples; `phase` 0 says x[0] is at an even position, any
 * other value that it is at an odd one (7 behaves as 1).  Phase 0: low[k] is
 * x[2k] and high[k] is x[2k+1]; phase 1: high[k] is x[2k] and low[k] x[2k+1].
 * Every band holds n samples per line, the interleaved line 2n.
 *
 * Border read, for bands of n samples (every n >= 1):
 *                  phase 0                        phase 1
 *   forward 5/3    x[-2] .. x[2n]                 x[-1] .. x[2n+1]
 *   forward 9/7    x[-4] .. x[2n+2]               x[-3] .. x[2n+3]
 *   inverse 5/3    low[0..n],   high[-1..n]       low[-1..n-1], high[-1..n]
 *   inverse 9/7    low[-1..n+1], high[-2..n+1]    low[-2..n],   high[-2..n+1]
 * Forward functions write low[0..n-1] and high[0..n-1] of each line, inverse
 * functions x[0..2n-1], and nothing else; they use the lines they write as
 * working storage, so no written line may overlap anything the call reads.
 *
 * Arithmetic.  5/3: floor shifts, no scaling; 32s wraps modulo 2^32, 16s
 * results are stored modulo 2^16.  9/7 in one of these number forms:
 *   float  single precision, every operation rounded, no fused multiply-add;
 *   Q16    the T.800 constants times 65536, 64-bit products, each rounded
 *          result r16(v) = floor((v + 32768) / 65536); 32s results wrap,
 *          16s results are clamped to -32768..32767 after every step;
 *   Q15    16-bit values, saturating additions, rounding high multiplies
 *          m15(a, c) = floor((a * c + 16384) / 32768).
 * Where a 16-bit function computes part of a line in 8-sample blocks of 16-bit
 * wrapping arithmetic and the rest in scalar code with 32-bit sums (or, for
 * the 9/7 inverses, saturating versus wrapping d1 differences), which samples
 * take which code is fixed by the addresses of the lines, as each function
 * says, and is the same in every build of the library.  The two agree
 * whenever no intermediate value leaves the 16-bit range.
 *
 * Checks, unless a function says otherwise, in this order and before anything
 * is read or written: a NULL pointer (in argument order) -8
 * zyrStatusNullPointer; a step below 1 -14 zyrStatusBadStep; a band width or
 * height below 1 -6 zyrStatusBadSize.  Otherwise 0 zyrStatusOk.  Values are
 * never checked.  No pointer or step needs any alignment. */
#ifndef ZYRJP_JPEG2000_LINES_H
#define ZYRJP_JPEG2000_LINES_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Row transforms ----
 *
 * Every row of a region: row r of an operand starts r times its step (bytes)
 * after the operand's pointer.  bandSize.width is n (samples per band and
 * row), bandSize.height the number of rows.  The checks test pSrc, pDstLow,
 * pDstHigh (inverse: pSrcLow, pSrcHigh, pDst), then the three steps, then
 * bandSize.
 *
 * Forward: reads each row x[] with its border at pSrc and writes the bands at
 * pDstLow and pDstHigh.  Inverse: reads the bands with their borders and
 * writes x[0..2n-1] at pDst.
 *
 * 5/3, 16s: the first and last steps of a row and the scalar stretches form
 * every sum in 32 bits (carrying the previous high, or even output, at full
 * width within a stretch); the 8-sample blocks compute in 16-bit wrapping
 * arithmetic.  The blocks are chosen from the addresses where the loop over k
 * starts (forward phase 0: x[0], low[0], high[0]; phase 1: x[1], low[0],
 * high[1]; inverse phase 0: low[1], high[0], x[1]; phase 1: low[0], high[0],
 * x[0]):
 *   forward: source at a multiple of 8 bytes and both bands at multiples of
 *     16: blocks of 8 from the start while 8 remain.  Else, high band address
 *     odd: all scalar.  Else a scalar head of 1 to 8 values until the high
 *     band reaches a multiple of 16 bytes (one more when the source is then
 *     not at a multiple of 8 and the low band 14 bytes past a multiple of
 *     16), then blocks of 8 while 8 remain.
 *   inverse: all three at multiples of 16: blocks of 8 while 9 remain.  Else
 *     a scalar head of at least one value until the low band reaches a
 *     multiple of 16 bytes (all scalar if it never does); then, with the high
 *     band at a multiple of 16 and the destination 0, 12 or 14 bytes past
 *     one, blocks of 8 while 9 remain, else blocks of 4 while 8 remain.
 *   The rest of the row is a scalar tail.
 * 9/7, 32s: Q16 form; the lows fused, r16(23627 (d2a + d2b) + 53274 s1),
 *   except the last low (phase 0) or last two (phase 1), rounded twice.  With
 *   n = 1 the direct filter taps, each term rounded alone and the terms
 *   added in 32 bits.  Pair sums that leave the 32-bit range wrap.
 * 9/7, 32f: float form; a few values at each end of a row are evaluated as
 *   longer sums in a fixed association (they can differ from step-by-step
 *   lifting in the last place); the middle of a forward row of 24 to 70002
 *   band samples takes its lows as (d2a + d2b) (delta/K) + s1 (1/K), every
 *   other low ((d2a + d2b) delta + s1) (1/K).  n = 1: the direct filter taps,
 *   the outermost pair first.  The results do not depend on the addresses.
 * 9/7, 16s: the first and last samples of each row in the Q16 form, the
 *   middle (n >= 3) in the Q15 form.  In the inverse middle, worked through in
 *   chunks of at most 1410 band samples (starting at low[0], high[0] for
 *   phase 0 and low[0], high[1] for phase 1), the d1 difference of a value
 *   whose high sample lies at a multiple of 16 bytes from the chunk's first
 *   such address on, in whole blocks of 16, wraps; elsewhere it saturates.
 *   n = 1: the direct filter taps in Q16, the whole sum rounded once and
 *   clamped: forward, the low's five products and their sum wrap in 32 bits,
 *   the high's are formed in 64 bits (a row of 32767 gives low 32767 and
 *   high 1); inverse, in 64 bits. */
zyrStatusCode zyriWTFwdRow_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep,
                                              int16_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase);
zyrStatusCode zyriWTFwdRow_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep,
                                              int32_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase);
zyrStatusCode zyriWTFwdRow_D97_JPEG2K_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep,
                                              int16_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase);
zyrStatusCode zyriWTFwdRow_D97_JPEG2K_32f_C1R(const float* pSrc, int srcStep, float* pDstLow, int dstLowStep,
                                              float* pDstHigh, int dstHighStep, RegionSize bandSize, int phase);
zyrStatusCode zyriWTFwdRow_D97_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep,
                                              int32_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase);
zyrStatusCode zyriWTInvRow_B53_JPEG2K_16s_C1R(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int16_t* pDst, int dstStep,
                                              int phase);
zyrStatusCode zyriWTInvRow_B53_JPEG2K_32s_C1R(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int32_t* pDst, int dstStep,
                                              int phase);
zyrStatusCode zyriWTInvRow_D97_JPEG2K_16s_C1R(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int16_t* pDst, int dstStep,
                                              int phase);
zyrStatusCode zyriWTInvRow_D97_JPEG2K_32f_C1R(const float* pSrcLow, int srcLowStep, const float* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, float* pDst, int dstStep,
                                              int phase);
zyrStatusCode zyriWTInvRow_D97_JPEG2K_32s_C1R(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int32_t* pDst, int dstStep,
                                              int phase);

/* ---- Column transforms ----
 *
 * Down every column of a region of bandSize.width columns: forward from 2H
 * rows x[j] at pSrc + j srcStep (with the border rows above and below) to H
 * rows each of low[k] at pDstLow + k dstLowStep and high[k] at pDstHigh + k
 * dstHighStep; inverse back, x[j] at pDst + j dstStep for j = 0 .. 2H-1.
 * H = bandSize.height.  Checks: the three pointers, the three steps, then
 * the height, then the width.  The caller keeps every byte offset to a row
 * the call touches, and twice each step, within 32 bits.
 *
 * 5/3, 16s forward: the first and last row pairs form sums in 32 bits; the
 *   middle row pairs in scalar columns too (the new high entering the low at
 *   full width), in vector columns in 16-bit wrapping arithmetic.  Vector
 *   columns: from the first column whose address in the pair's low-position
 *   source row is 0 or 1 modulo 16, groups of 8 while 8 remain.
 * 5/3, 16s inverse: middle row pairs in 16-bit wrapping arithmetic in every
 *   column, the first and last in 32-bit sums.
 * 9/7, 32f: float form, the lows scaled after the delta step; H = 1 the
 *   direct filter taps. */
zyrStatusCode zyriWTFwdCol_B53_JPEG2K_16s_C1R(const int16_t* pSrc, int srcStep, int16_t* pDstLow, int dstLowStep,
                                              int16_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase);
zyrStatusCode zyriWTFwdCol_B53_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, int32_t* pDstLow, int dstLowStep,
                                              int32_t* pDstHigh, int dstHighStep, RegionSize bandSize, int phase);
zyrStatusCode zyriWTFwdCol_D97_JPEG2K_32f_C1R(const float* pSrc, int srcStep, float* pDstLow, int dstLowStep,
                                              float* pDstHigh, int dstHighStep, RegionSize bandSize, int phase);
zyrStatusCode zyriWTInvCol_B53_JPEG2K_16s_C1R(const int16_t* pSrcLow, int srcLowStep, const int16_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int16_t* pDst, int dstStep,
                                              int phase);
zyrStatusCode zyriWTInvCol_B53_JPEG2K_32s_C1R(const int32_t* pSrcLow, int srcLowStep, const int32_t* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, int32_t* pDst, int dstStep,
                                              int phase);
zyrStatusCode zyriWTInvCol_D97_JPEG2K_32f_C1R(const float* pSrcLow, int srcLowStep, const float* pSrcHigh,
                                              int srcHighStep, RegionSize bandSize, float* pDst, int dstStep,
                                              int phase);

/* ---- Column lifting steps ----
 *
 * One vertical step per call for line-based transforms: every argument is the
 * first sample of a row of `width` samples, and each column is computed on its
 * own.  Rows are numbered in phase 0 (x[2n] low positions); a caller whose
 * first row is a high position numbers its rows accordingly.  All rows of one
 * call must be distinct and must not overlap.  Checks: every pointer in
 * argument order (-8), then width below 1 (-6).
 *
 * 5/3 forward: d[n] = x[2n+1] - ((x[2n] + x[2n+2]) >> 1) to pHigh,
 *   s[n] = x[2n] + ((d[n-1] + d[n] + 2) >> 2) to pLow, with pSrc0..2 =
 *   x[2n..2n+2] and pHighPrev = d[n-1] (the previous call's pHigh).
 * 5/3 inverse: x[2n] = s[n] - ((d[n-1] + d[n] + 2) >> 2) to pDst2,
 *   x[2n-1] = d[n-1] + ((x[2n-2] + x[2n]) >> 1) to pDst1, with pDstPrev =
 *   x[2n-2] (the previous call's pDst2).
 *   16s: every operation in 16-bit wrapping arithmetic; 32s: 32-bit wrap.
 * 9/7 forward, call for n: pSrc0..2 = x[2n..2n+2]; on entry LowPending =
 *   s1(2n-2), HighPending = d2(2n-3), HighMiddle = d1(2n-1); on return
 *   LowPending = low[n-1] and HighPending = high[n-2] (final), LowNew =
 *   s1(2n), HighMiddle = d2(2n-1), HighNew = d1(2n+1).  The next call takes
 *   LowNew, HighMiddle, HighNew as its LowPending, HighPending, HighMiddle.
 *   Results are valid from the fourth call on.
 * 9/7 inverse, call for n: pLow = low[n], pHighPrev = high[n-1], pHigh =
 *   high[n], pDstPrev = x[2n-4]; on entry OddPending = d1(2n-3), EvenPending
 *   = s1(2n-2); on return OddPending = x[2n-3] and EvenPending = x[2n-2]
 *   (final), OddNew = d1(2n-1), EvenNew = s1(2n).  The next call takes
 *   OddNew, EvenNew as its OddPending, EvenPending and this EvenPending as
 *   its pDstPrev.
 *   32f: float form; 32s: Q16 form; 16s: Q15 form, and in the inverse the
 *   delta/K product rounded with 23627 and halved, and the d1 difference
 *   saturating in scalar columns and wrapping in vector columns: vector from
 *   the first column whose OddNew address is a multiple of 16 (none when
 *   OddNew is odd), blocks of 16 while 16 remain when EvenPending, EvenNew
 *   and pHighPrev are 16-byte aligned there, else blocks of 8 while 8
 *   remain. */
zyrStatusCode zyriWTFwdColLift_B53_JPEG2K_16s_C1(const int16_t* pSrc0, const int16_t* pSrc1, const int16_t* pSrc2,
                                                 int16_t* pLow, const int16_t* pHighPrev, int16_t* pHigh, int width);
zyrStatusCode zyriWTFwdColLift_B53_JPEG2K_32s_C1(const int32_t* pSrc0, const int32_t* pSrc1, const int32_t* pSrc2,
                                                 int32_t* pLow, const int32_t* pHighPrev, int32_t* pHigh, int width);
zyrStatusCode zyriWTFwdColLift_D97_JPEG2K_16s_C1(const int16_t* pSrc0, const int16_t* pSrc1, const int16_t* pSrc2,
                                                 int16_t* pLowPending, int16_t* pLowNew, int16_t* pHighPending,
                                                 int16_t* pHighMiddle, int16_t* pHighNew, int width);
zyrStatusCode zyriWTFwdColLift_D97_JPEG2K_32f_C1(const float* pSrc0, const float* pSrc1, const float* pSrc2,
                                                 float* pLowPending, float* pLowNew, float* pHighPending,
                                                 float* pHighMiddle, float* pHighNew, int width);
zyrStatusCode zyriWTFwdColLift_D97_JPEG2K_32s_C1(const int32_t* pSrc0, const int32_t* pSrc1, const int32_t* pSrc2,
                                                 int32_t* pLowPending, int32_t* pLowNew, int32_t* pHighPending,
                                                 int32_t* pHighMiddle, int32_t* pHighNew, int width);
zyrStatusCode zyriWTInvColLift_B53_JPEG2K_16s_C1(const int16_t* pLow, const int16_t* pHighPrev, const int16_t* pHigh,
                                                 const int16_t* pDstPrev, int16_t* pDst1, int16_t* pDst2, int width);
zyrStatusCode zyriWTInvColLift_B53_JPEG2K_32s_C1(const int32_t* pLow, const int32_t* pHighPrev, const int32_t* pHigh,
                                                 const int32_t* pDstPrev, int32_t* pDst1, int32_t* pDst2, int width);
zyrStatusCode zyriWTInvColLift_D97_JPEG2K_16s_C1(const int16_t* pLow, const int16_t* pHighPrev, const int16_t* pHigh,
                                                 const int16_t* pDstPrev, int16_t* pOddPending, int16_t* pEvenPending,
                                                 int16_t* pOddNew, int16_t* pEvenNew, int width);
zyrStatusCode zyriWTInvColLift_D97_JPEG2K_32f_C1(const float* pLow, const float* pHighPrev, const float* pHigh,
                                                 const float* pDstPrev, float* pOddPending, float* pEvenPending,
                                                 float* pOddNew, float* pEvenNew, int width);
zyrStatusCode zyriWTInvColLift_D97_JPEG2K_32s_C1(const int32_t* pLow, const int32_t* pHighPrev, const int32_t* pHigh,
                                                 const int32_t* pDstPrev, int32_t* pOddPending, int32_t* pEvenPending,
                                                 int32_t* pOddNew, int32_t* pEvenNew, int width);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEG2000_LINES_H */
