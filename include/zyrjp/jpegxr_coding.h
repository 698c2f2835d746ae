/* zyrjp/jpegxr_coding.h: JPEG XR (ITU-T T.832) adaptive VLC coding of coefficient blocks and flexbits.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 *
 * ---- The bit stream ----
 *
 * Every coder takes the caller's bit-stream state as three values passed by
 * address, always in this order:
 *   ppBitStream  the address of the caller's byte pointer: the next 16-bit unit
 *                to load (reading) or the place of the next unit to store
 *                (writing).  It only advances, by 2 per unit.  No alignment.
 *   pBitBuf      the address of a 32-bit buffer whose top n bits are pending,
 *                the oldest at bit 31; the bits below them are 0.
 *   pNumBits     the address of n, 0 to 32.
 * Units are big-endian: the first byte holds the eight more significant bits.
 * A stream starts with pointer = first byte, buffer 0, count 0.
 *
 * Reading: a decoder first loads one unit below the pending bits when fewer
 * than 16 are pending, and again after every field that leaves fewer than 16,
 * so on return 16 to 31 bits are pending (32 only when 32 came in and nothing
 * was consumed).  The position of the next unread bit is 8 x (pointer - start)
 * - n.  The decoders are not given the stream's length: each states below the
 * most bytes one call loads from *ppBitStream on, whatever the data (corrupt
 * data included; every loop is bounded by the 16 places of a block); the
 * caller makes that many bytes readable, for example by padding the end of its
 * buffer.
 *
 * Writing: an encoder first stores one unit when more than 16 bits are
 * pending, and stores a unit whenever a field leaves more than 16 pending, so
 * on return 0 to 16 bits are pending and not yet stored.  The encoders have no
 * output limit: the caller provides room.  Finishing a stream (storing the
 * pending bits, padding) is the caller's business, done on the three values.
 *
 * A coder checks its pointers (-8) and then a count above 32 (-7) before
 * anything else, works on copies, and writes the three values back only when
 * it returns 0; a failed check reads and writes nothing.
 *
 * ---- The adaptive VLC state ----
 *
 * zyriVLCState_JPEGXR is caller memory of the size zyriVLCGetStateSize_JPEGXR
 * reports (2208 bytes, 8-byte aligned), built by zyriVLCInit_JPEGXR.  It holds
 * 21 adaptive code tables (table 0 for runs; 5 to 12 the low-pass set; 13 to
 * 20 the high-pass set; 1 to 4 unused), three adaptive scans of a 4x4 block
 * (0 and 1 high-pass, 2 low-pass) and the choice of the current scan.  It
 * points into itself, so a copied or moved state needs zyriVLCScanSet_JPEGXR
 * before use.  One state serves one coder at a time.
 *
 * Coefficient index: the 16 coefficients of a 4x4 block are numbered in
 * quadrant order; index i lies at (column, row):
 *    0 (0,0)   1 (1,0)   2 (0,1)   3 (1,1)   4 (3,0)   5 (2,0)   6 (3,1)   7 (2,1)
 *    8 (0,3)   9 (1,3)  10 (0,2)  11 (1,2)  12 (3,3)  13 (2,3)  14 (3,2)  15 (2,2)
 * Arrays of 16 (low-pass coefficients, flex entries) are ordered by index;
 * 2-D blocks are addressed by column and row through a byte step.
 *
 * Encoder and decoder stay in step only if both code the same blocks and call
 * zyriVLCScanReset_JPEGXR, zyriVLCScanSet_JPEGXR and zyriVLCAdapt_JPEGXR at
 * the same points.  The usual order: GetStateSize, Init, ScanReset of every
 * scan in use (Init writes no totals), ScanSet 0 or 1 before high-pass blocks,
 * then one call per block, with Adapt at the codec's cadence.
 *
 * ---- The coded form of a block ----
 *
 * A block's nonzero levels are coded as run/level pairs in location order
 * (locations 1 to 15 of a scan, or of a 4:2:2 or 4:2:0 array).  The
 * magnitude of a level is at most 2^30 + 1: larger magnitudes have no coded
 * form and every encoder refuses them (-7) before writing anything.  A block
 * without levels has no coded form: the caller knows it from its own data and
 * calls no decoder for it.
 */
#ifndef ZYRJP_JPEGXR_CODING_H
#define ZYRJP_JPEGXR_CODING_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* The adaptive VLC state: opaque, caller memory. */
typedef struct zyriVLCState_JPEGXR zyriVLCState_JPEGXR;

/* One run/level pair: run = the places without a level before this one (from
 * the block's first place for the first pair); level != 0. */
typedef struct {
  int32_t run;
  int32_t level;
} RunLevelPair;

/* ---- State ---- */

/* zyriVLCGetStateSize_JPEGXR: writes 2208, the bytes of the state, to *pSize.
 * Returns -8 when pSize is NULL, else 0. */
zyrStatusCode zyriVLCGetStateSize_JPEGXR(int* pSize);

/* zyriVLCInit_JPEGXR: builds a state in the caller's memory: every used table
 * at its first code table (index 1 for the 6- and 12-symbol tables, 0 for the
 * 5- and 7-symbol ones), discriminants 0, the three scans in their initial
 * orders with their totals unwritten, the low-pass scan current.
 * Returns -8 when pState is NULL, else 0. */
zyrStatusCode zyriVLCInit_JPEGXR(zyriVLCState_JPEGXR* pState);

/* zyriVLCScanReset_JPEGXR: sets the hit totals of scan `scan` (0, 1 high-pass;
 * 2 low-pass) to 32767 at location 0 and 34 - 2k at location k = 1..15; the
 * order is left as it is.
 * Returns -8 when pState is NULL, -7 when scan is not 0, 1 or 2, else 0. */
zyrStatusCode zyriVLCScanReset_JPEGXR(zyriVLCState_JPEGXR* pState, int scan);

/* zyriVLCScanSet_JPEGXR: makes scan `scan` the current scan, the one the
 * high-pass coders walk.
 * Returns -8 when pState is NULL, -7 when scan is not 0, 1 or 2, else 0. */
zyrStatusCode zyriVLCScanSet_JPEGXR(zyriVLCState_JPEGXR* pState, int scan);

/* zyriVLCAdapt_JPEGXR: adapts a table set from the discriminants the coders
 * accumulated: mode 0 table 0 and tables 5 to 12 (low-pass), mode 1 tables 13
 * to 20 (high-pass).  Per table: a discriminant below the lower bound moves to
 * the code table below, else a (second) discriminant above the upper bound to
 * the one above, either resetting both discriminants to 0; otherwise both are
 * clamped to -64..64.  The caller adapts every table at least once per 2^29
 * symbols coded with it.
 * Returns -8 when pState is NULL, -7 when mode is not 0 or 1, else 0. */
zyrStatusCode zyriVLCAdapt_JPEGXR(zyriVLCState_JPEGXR* pState, int mode);

/* ---- High-pass 4x4 blocks ----
 *
 * Tables: first index 13 (luma) or 16 (chroma), index 14, 15 or 17, 18, levels
 * 19, 20; the current scan.  Each coded level adds 1 to its scan entry's total
 * and moves the entry up one place when its total now exceeds its
 * predecessor's (location 1 never moves to 0). */

/* zyriVLCEncode4x4_JPEGXR_16s1u_C1R, _32s1u_C1R: codes one block.
 *   pSrc, srcStep  4 rows of 4 coefficients, srcStep bytes apart; read only
 *   chroma         0 luma tables, 1 chroma tables
 *   modelBits      0 to 15: a coefficient c has a level when |c| > 2^modelBits
 *                  - 1, the level being |c| >> modelBits with the sign of c;
 *                  the low bits are dropped (see the Flex forms)
 *   *pNumNonzero   out: the number of levels (0 to 15)
 * Walks locations 1 to 15 of the current scan, updates it, appends the levels
 * (nothing for a block without levels) and adds the table increments.
 * Returns, in this order: -8 a NULL pState, pSrc, pNumNonzero, ppBitStream,
 * *ppBitStream, pBitBuf or pNumBits; -7 *pNumBits > 32; -7 modelBits > 15;
 * -5 chroma not 0 or 1; -7 (32-bit form) a coefficient other than the DC that
 * is INT32_MIN or has a level magnitude above 2^30 + 1.  Nothing is written on
 * failure. */
zyrStatusCode zyriVLCEncode4x4_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, int chroma,
                                                uint32_t modelBits, uint8_t** ppBitStream, uint32_t* pBitBuf,
                                                uint32_t* pNumBits, uint32_t* pNumNonzero,
                                                zyriVLCState_JPEGXR* pState);
zyrStatusCode zyriVLCEncode4x4_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, int chroma,
                                                uint32_t modelBits, uint8_t** ppBitStream, uint32_t* pBitBuf,
                                                uint32_t* pNumBits, uint32_t* pNumNonzero,
                                                zyriVLCState_JPEGXR* pState);

/* zyriVLCEncode4x4Flex_JPEGXR_16s1u_C1R, _32s1u_C1R: as the plain forms (the
 * same bits and state updates), and also writes the flex entry of every
 * visited coefficient to pFlex[index] (entry 0 is left alone), t = trimBits
 * (0 to 15), mask = 2^modelBits - 1:
 *   with a level:  ((|c| & mask) >> t) << 1
 *   level-free:    q = |c| >> t; (q << 2) | (c < 0 ? 2 : 0) | 1 when q != 0,
 *                  else 0
 * for zyriFLCEncode4x4_JPEGXR_* with levels and flexBits >= modelBits - t.
 * Returns as the plain forms, with pFlex checked after pNumNonzero and
 * trimBits > 15 (-7) checked before modelBits. */
zyrStatusCode zyriVLCEncode4x4Flex_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, int chroma,
                                                    uint32_t modelBits, uint32_t trimBits, uint32_t* pFlex,
                                                    uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                    uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState);
zyrStatusCode zyriVLCEncode4x4Flex_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, int chroma,
                                                    uint32_t modelBits, uint32_t trimBits, uint32_t* pFlex,
                                                    uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                    uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState);

/* zyriVLCDecode4x4_JPEGXR_1u16s_C1R, _1u32s_C1R: decodes one block that has at
 * least one level.
 *   scale          each value is sign x magnitude x scale in wrapping 32-bit
 *                  arithmetic; the 16-bit form uses the low 16 bits of scale
 *                  as a signed value and stores the low 16 bits
 *   pDst, dstStep  4 rows of 4, dstStep bytes apart: every element but the DC
 *                  (column 0, row 0, never written) is cleared, then the
 *                  levels are stored through the current scan
 *   chroma         0 luma tables, 1 chroma tables
 *   *pNumNonzero   out: the number of levels, or 16 when the data carries the
 *                  block past location 15 (corrupt data; the values stored
 *                  before stay, status 0)
 * Reads at most 116 bytes from *ppBitStream.
 * Returns, in this order: -8 a NULL pState, pDst, pNumNonzero, ppBitStream,
 * *ppBitStream, pBitBuf or pNumBits; -7 *pNumBits > 32; -5 chroma not 0 or
 * 1; else 0. */
zyrStatusCode zyriVLCDecode4x4_JPEGXR_1u16s_C1R(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                int32_t scale, int16_t* pDst, uint32_t dstStep, int chroma,
                                                uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState);
zyrStatusCode zyriVLCDecode4x4_JPEGXR_1u32s_C1R(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                int32_t scale, int32_t* pDst, uint32_t dstStep, int chroma,
                                                uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState);

/* ---- Low-pass blocks ----
 *
 * A low-pass block occupies locations s to 15: s = 10 for the 6 chroma values
 * of a 4:2:0 macroblock, 2 for the 14 of 4:2:2, 1 for the 15 non-DC
 * coefficients of a 4:4:4 block (through the low-pass scan).  Tables: first
 * index 8 (chroma) or 5 (4:4:4 luma), index 9, 10 or 6, 7, levels 11, 12. */

/* zyriVLCScan4x4DC_JPEGXR_32s: splits a 4:4:4 low-pass block for coding.
 *   pSrc       16 coefficients by index; index 0 (DC) is not read
 *   trimBits   T, 0 to 15: c has a level when |c| > 2^T - 1, the level being
 *              |c| >> T with the sign of c
 *   pFlex      16 entries; with T > 0 entries 1 to 15 are written, mask 2^T - 1:
 *              with a level (|c| & mask) << 1, else (|c| << 2) | (c < 0 ? 2
 *              : 0) | (c != 0); with T = 0 nothing is written
 *   pPairs     room for 15 pairs; *pNumPairs out: their number (0 to 15)
 * Makes the low-pass scan current, walks its locations 1 to 15 and updates it.
 * Returns, in this order: -8 a NULL pState, pSrc, pFlex, pPairs or pNumPairs;
 * -7 trimBits > 15; -7 a coefficient 1 to 15 that is INT32_MIN or has a level
 * magnitude above 2^30 + 1 (no coded form); else 0.  Nothing is written on failure. */
zyrStatusCode zyriVLCScan4x4DC_JPEGXR_32s(const int32_t* pSrc, uint32_t trimBits, uint32_t* pFlex,
                                          RunLevelPair* pPairs, int* pNumPairs, zyriVLCState_JPEGXR* pState);

/* zyriVLCEncodeDC420_JPEGXR_32s1u, DC422, DC444: codes the nPairs pairs of one
 * low-pass block (nothing when nPairs is 0); the first pair's level stands at
 * location s + run, each later one at the previous location + run + 1.
 * bChroma (4:4:4 only): 0 luma tables, 1 chroma tables.  The table indices and
 * scans are not changed (the caller codes 4:4:4 pairs as the low-pass scan
 * made them).
 * Returns, in this order: -8 a NULL pState, pPairs, ppBitStream, *ppBitStream,
 * pBitBuf or pNumBits; -7 *pNumBits > 32; -7 nPairs < 0 or above 6 (4:2:0),
 * 14 (4:2:2), 16 (4:4:4); -5 bChroma not 0 or 1; -7 pairs that describe no
 * block: a negative run, a location past 15 (so 16 pairs in 4:4:4 always), a
 * level 0 or a magnitude above 2^30 + 1.  Nothing is written on failure. */
zyrStatusCode zyriVLCEncodeDC420_JPEGXR_32s1u(const RunLevelPair* pPairs, int nPairs, uint8_t** ppBitStream,
                                              uint32_t* pBitBuf, uint32_t* pNumBits, zyriVLCState_JPEGXR* pState);
zyrStatusCode zyriVLCEncodeDC422_JPEGXR_32s1u(const RunLevelPair* pPairs, int nPairs, uint8_t** ppBitStream,
                                              uint32_t* pBitBuf, uint32_t* pNumBits, zyriVLCState_JPEGXR* pState);
zyrStatusCode zyriVLCEncodeDC444_JPEGXR_32s1u(const RunLevelPair* pPairs, int nPairs, int bChroma,
                                              uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                              zyriVLCState_JPEGXR* pState);

/* zyriVLCDecodeDC420_JPEGXR_1u32s, DC422: decodes one low-pass block that has
 * at least one level into pDst, 6 (4:2:0) or 14 (4:2:2) values in location
 * order, all cleared first; *pNumPairs receives the number of pairs.
 * zyriVLCDecodeDC444_JPEGXR_1u32s: the same for a 4:4:4 block, each level
 * written to pDst[index] through the low-pass scan (whatever scan is current),
 * which it updates as the low-pass scan did; other elements, and element 0,
 * are left alone.  chroma: 0 luma tables, 1 chroma tables.
 * Corrupt data that carries a level past location 15 ends the block there:
 * the values placed before stay, *pNumPairs is not written, status 0 (a
 * caller that sets *pNumPairs to 0 first can tell).
 * Reads at most 56 (4:2:0), 116 (4:2:2) or 124 (4:4:4) bytes from
 * *ppBitStream.
 * Returns, in this order: -8 a NULL pState, pDst, pNumPairs, ppBitStream,
 * *ppBitStream, pBitBuf or pNumBits; -7 *pNumBits > 32; -5 (4:4:4) chroma not
 * 0 or 1; else 0. */
zyrStatusCode zyriVLCDecodeDC420_JPEGXR_1u32s(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                              int32_t* pDst, int* pNumPairs, zyriVLCState_JPEGXR* pState);
zyrStatusCode zyriVLCDecodeDC422_JPEGXR_1u32s(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                              int32_t* pDst, int* pNumPairs, zyriVLCState_JPEGXR* pState);
zyrStatusCode zyriVLCDecodeDC444_JPEGXR_1u32s(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                              int32_t* pDst, uint32_t chroma, int* pNumPairs,
                                              zyriVLCState_JPEGXR* pState);

/* ---- Flexbits ----
 *
 * The refinement bits of the 15 non-DC coefficients of a 4x4 block, written
 * after its levels in the fixed order of indices 5, 1, 6, 10, 12, 8, 14, 2, 4,
 * 3, 7, 9, 13, 11, 15, flexBits (0 to 15) bits per coefficient plus a sign bit
 * where one belongs to the flexbits. */

/* zyriFLCEncode4x4_JPEGXR_16s1u_C1R, _32s1u_C1R: writes the flexbits of a block.
 *   bHasLevels != 0: from the flex entries pFlex[index] = value << 1 | e, as
 *       the Flex encoders and the low-pass scan make them: value in flexBits +
 *       e bits (masked to them); pSrc is not read
 *   bHasLevels == 0: from the block pSrc, srcStep (4 rows of 4): v = |c| >>
 *       trimBits; the low flexBits bits of v then a sign bit (1 negative) when
 *       v != 0, else flexBits zero bits; pFlex is not read
 * Both pointers are required in either mode.
 * Returns, in this order: -8 a NULL pSrc, pFlex, ppBitStream, *ppBitStream,
 * pBitBuf or pNumBits; -7 *pNumBits > 32, flexBits > 15, trimBits > 15;
 * else 0. */
zyrStatusCode zyriFLCEncode4x4_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, const uint32_t* pFlex,
                                                uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                uint32_t flexBits, uint32_t trimBits, int bHasLevels);
zyrStatusCode zyriFLCEncode4x4_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, const uint32_t* pFlex,
                                                uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                uint32_t flexBits, uint32_t trimBits, int bHasLevels);

/* zyriFLCDecode4x4_JPEGXR_1u16s_C1IR, _1u32s_C1IR: reads the flexbits of a block
 * and refines pSrcDst, srcDstStep (4 rows of 4) in place.  Per coefficient c:
 * r = the next flexBits bits; r = 0 leaves c alone.  Otherwise
 *   bHasLevels != 0: c != 0 keeps its sign, c == 0 takes the next bit as its
 *       sign (1 negative); c becomes c + sign x r x scale
 *   bHasLevels == 0: the next bit is the sign; c becomes sign x r x scale
 * in wrapping 32-bit arithmetic; the 16-bit form uses the low 16 bits of scale
 * as a signed value and keeps the low 16 bits.  Without levels only the
 * coefficients with r != 0 are written: the caller clears the block first.
 * Reads at most 32 bytes from *ppBitStream.
 * Returns, in this order: -8 a NULL pSrcDst, ppBitStream, *ppBitStream,
 * pBitBuf or pNumBits; -7 *pNumBits > 32, flexBits > 15; else 0. */
zyrStatusCode zyriFLCDecode4x4_JPEGXR_1u16s_C1IR(const uint8_t** ppBitStream, uint32_t* pBitBuf,
                                                 uint32_t* pNumBits, int16_t* pSrcDst, uint32_t srcDstStep,
                                                 uint32_t flexBits, int32_t scale, int bHasLevels);
zyrStatusCode zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(const uint8_t** ppBitStream, uint32_t* pBitBuf,
                                                 uint32_t* pNumBits, int32_t* pSrcDst, uint32_t srcDstStep,
                                                 uint32_t flexBits, int32_t scale, int bHasLevels);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEGXR_CODING_H */
