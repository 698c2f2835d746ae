/* zyrjp/jpeg2000_coder.h: JPEG 2000 (ITU-T T.800) code-block coding with the MQ coder.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 *
 * ---- The coded form of a code-block ----
 *
 * A code-block is a region of 32-bit samples in sign-magnitude form, rows one
 * row step (in bytes) apart: bit 31 is the sign (1 negative), bits 0 to 30 the
 * magnitude.  Plane p is magnitude bit p.  sfBits is the bit length of the
 * largest magnitude (0 to 31); coding runs from plane sfBits - 1 down: the
 * cleanup pass alone on the top plane, then on every lower plane the
 * significance propagation, magnitude refinement and cleanup passes
 * (T.800 Annex D), numbered from 0.  Planes from the top down to plane q give
 * 1 + 3 (top - q) passes.
 *
 * subband chooses the zero-coding contexts: 2 HL, 3 HH, any other value LL and
 * LH.  Mode flags, shared by the encoder and the decoders:
 *   ZYR_J2K_CAUSAL       1   vertically causal context formation
 *   ZYR_J2K_BYPASS       2   selective bypass: on every plane below sfBits - 4
 *                            the significance propagation and refinement passes
 *                            are raw-coded; cleanup passes stay MQ-coded
 *   ZYR_J2K_TERMALL      4   every pass is a codeword segment of its own
 *   ZYR_J2K_RESET        8   all contexts return to their initial states after
 *                            every MQ-coded pass
 *   ZYR_J2K_SEGSYM      16   every cleanup pass ends with the segmentation
 *                            symbol 1, 0, 1, 0 in the uniform context
 * (These are not the bit positions of the COD code-block style byte.)
 *
 * Codeword segments: with TERMALL every pass is one; without TERMALL and
 * BYPASS all passes form one MQ segment; with BYPASS alone the first segment
 * holds the passes down to the cleanup pass of plane sfBits - 4, then every
 * lower plane gives a raw segment (its significance propagation and refinement
 * passes) and an MQ segment (its cleanup pass).  A raw segment packs one bit
 * per decision from bit 7 down, 7 bits in a byte after 0xFF, and fills the
 * free low bits of its last byte with 0, 1, 0, 1, ...
 */
#ifndef ZYRJP_JPEG2000_CODER_H
#define ZYRJP_JPEG2000_CODER_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

enum {
  ZYR_J2K_CAUSAL = 1,
  ZYR_J2K_BYPASS = 2,
  ZYR_J2K_TERMALL = 4,
  ZYR_J2K_RESET = 8,
  ZYR_J2K_SEGSYM = 16,
  /* Encoder only: the distortion of the lowest coded plane counts the whole
   * error a sample leaves when it is dropped (no midpoint rebuild). */
  ZYR_J2K_LOWEST_PLANE_DIST = 32,
  /* Decoders only. */
  ZYR_J2K_DEC_MIDPOINT_ON_ERROR = 0x10000, /* one-shot: rebuild at the error plane's midpoint */
  ZYR_J2K_DEC_KEEP_DST = 0x20000,          /* attach: leave the destination as it is */
  ZYR_J2K_DEC_KEEP_MIDPOINTS = 0x40000,    /* one-shot: no final masking */
  ZYR_J2K_DEC_KEEP_CONTEXTS = 0x80000,     /* attach: leave the context rows as they are */
  ZYR_J2K_DEC_CHECK_TERMINATION = 0x100000 /* step: check the predictable termination */
};

/* MQ termination types of the encoder. */
enum {
  ZYR_J2K_TERM_STANDARD = 0, /* T.800 C.2.9 flush (any value but 1 and 2) */
  ZYR_J2K_TERM_SHORTEST = 1, /* the fewest bytes that decode right with 0xFF padding */
  ZYR_J2K_TERM_PREDICTABLE = 2 /* T.800 D.4.2: checkable by ZYR_J2K_DEC_CHECK_TERMINATION */
};

/* Opaque coder objects; each begins with a 4-byte kind tag. */
typedef struct EncodeState_JPEG2K EncodeState_JPEG2K;
typedef struct DecodeCBProgrState_JPEG2K DecodeCBProgrState_JPEG2K;

/* ==== Encoder ====
 *
 * Two phases on one state: the load runs every coding pass of a block into
 * lists of decisions and contexts with per-pass distortion; storing codes
 * the lists into bytes, as many per call as the caller's buffer takes, and
 * records every pass's rate and every segment's length. */

/* zyriEncodeInitAlloc_JPEG2K: makes an encoder state for blocks up to maxSize.
 * Returns -8 (ppState NULL), -6 (maxSize width or height below 1), -9 when
 * memory runs out or a buffer size does not fit in an int (with *ppState
 * NULL and nothing held), else 0 with *ppState the new state. */
zyrStatusCode zyriEncodeInitAlloc_JPEG2K(EncodeState_JPEG2K** ppState, RegionSize maxSize);

/* zyriEncodeFree_JPEG2K: releases a state of zyriEncodeInitAlloc_JPEG2K (its
 * tag is not checked).  -8 for NULL, else 0. */
zyrStatusCode zyriEncodeFree_JPEG2K(EncodeState_JPEG2K* pState);

/* zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R: loads one block and runs its passes.
 *   pSrc, srcStep, size  the block's samples (sign-magnitude), row step in bytes
 *   subband              zero-coding contexts (2 HL, 3 HH, else LL and LH)
 *   magnitudePlanes      planes coded: the passes stop at plane 31 - magnitudePlanes
 *                        (31 codes down to plane 0; 0 or below codes nothing)
 *   termType             MQ termination (ZYR_J2K_TERM_...), used by storing
 *   reserved             not read
 *   flags                mode flags, ZYR_J2K_LOWEST_PLANE_DIST included
 *   *pSfBits             receives sfBits
 *   *pNOfPasses          receives the number of passes
 *   *pNOfTermPasses      receives the number of codeword segments (1 for a
 *                        block without passes unless TERMALL, which gives 0)
 * Checks, in order: -8 pState NULL; -17 not an encoder state; -8 pSfBits,
 * pNOfPasses, pNOfTermPasses NULL; -6 height, then width below 1; -8 pSrc NULL;
 * -14 srcStep below 1; -6 width or height above the state's maxSize; -5
 * magnitudePlanes above 31.  Else 0; storing then starts from pass 0. */
zyrStatusCode zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(const int32_t* pSrc, int srcStep, RegionSize size,
                                                     EncodeState_JPEG2K* pState, int subband,
                                                     int magnitudePlanes, int termType, int reserved, int flags,
                                                     int* pSfBits, int* pNOfPasses, int* pNOfTermPasses);

/* zyriEncodeGetDist_JPEG2K: *pDist = the reduction of squared error of passes
 * 0 to passNum together, in units of the square of plane 31 - magnitudePlanes.
 * -8 pState NULL; -17 wrong object; -8 pDist NULL; -113 passNum outside
 * 0 .. passes - 1; else 0. */
zyrStatusCode zyriEncodeGetDist_JPEG2K(const EncodeState_JPEG2K* pState, int passNum, double* pDist);

/* zyriEncodeStoreBits_JPEG2K_1u: codes the loaded passes into pDst.
 *   pDst, *pDstLen   in: the room in bytes; out: the bytes written
 *   *pIsNotFinish    1 while passes remain to be stored, 0 once the block is
 *                    complete
 * A call fills its buffer as far as the block allows and the next call
 * resumes exactly there, so the bytes of successive calls concatenate to the
 * block's codeword, whatever the buffer sizes.  A call that returns with
 * *pIsNotFinish 1 has filled its buffer.  After the block is complete a call
 * writes nothing.  Checks: -8 pState; -17; -8 pDst, pDstLen, pIsNotFinish;
 * -6 *pDstLen below 1.  Else 0. */
zyrStatusCode zyriEncodeStoreBits_JPEG2K_1u(uint8_t* pDst, int* pDstLen, EncodeState_JPEG2K* pState,
                                            int* pIsNotFinish);

/* zyriEncodeGetRate_JPEG2K: *pRate = the bytes a codeword truncated after pass
 * passNum must keep (exact at segment ends, else an upper estimate; never
 * above the rate of a later pass).  Valid once storing has passed that pass,
 * final once the block is complete.  -8 pState; -17; -8 pRate; -113 passNum
 * outside the passes; else 0. */
zyrStatusCode zyriEncodeGetRate_JPEG2K(const EncodeState_JPEG2K* pState, int passNum, int* pRate);

/* zyriEncodeGetTermPassLen_JPEG2K: *pTermPassLen = the length in bytes of
 * codeword segment termPassNum, once storing has completed it.  -8 pState;
 * -17; -8 pTermPassLen; -113 termPassNum outside the segments; else 0. */
zyrStatusCode zyriEncodeGetTermPassLen_JPEG2K(const EncodeState_JPEG2K* pState, int termPassNum,
                                              int* pTermPassLen);

/* ==== Progressive decoder ====
 *
 * Calling order: GetStateSize and Init on a caller buffer, or InitAlloc; per
 * block Attach, SetPassCounter, then one Step per codeword segment, in order;
 * Free for a state made by InitAlloc.  After every Step the destination holds
 * the block as far as decoded, each significant sample carrying a 1 just below
 * its last decoded plane (none on plane 0). */

/* zyriDecodeCBProgrGetStateSize_JPEG2K: *pSize = bytes of a state for blocks
 * up to codeBlockMaxSize: 472 + stride ((h + 1) / 2 + 2), stride = (w + 2) 4
 * rounded up to a multiple of 32.  -6 height, then width below 1; -8 pSize
 * NULL; -9 when the size does not fit in an int; else 0. */
zyrStatusCode zyriDecodeCBProgrGetStateSize_JPEG2K(RegionSize codeBlockMaxSize, int* pSize);

/* zyriDecodeCBProgrInit_JPEG2K: makes a state in caller memory.  The memory
 * records no size: the caller must give at least what GetStateSize reported
 * for the largest block it will attach, and attach no larger block.  -8 for
 * NULL, else 0. */
zyrStatusCode zyriDecodeCBProgrInit_JPEG2K(DecodeCBProgrState_JPEG2K* pState);

/* zyriDecodeCBProgrInitAlloc_JPEG2K: allocates and initialises a state for
 * blocks up to codeBlockMaxSize; it remembers that size and refuses larger
 * blocks at Attach.  -8 ppState NULL; -6 width or height below 1; -9 no
 * memory (*ppState NULL); else 0. */
zyrStatusCode zyriDecodeCBProgrInitAlloc_JPEG2K(DecodeCBProgrState_JPEG2K** ppState, RegionSize codeBlockMaxSize);

/* zyriDecodeCBProgrFree_JPEG2K: releases a state made by InitAlloc.  -8 NULL;
 * -17 not a decoder state; else 0. */
zyrStatusCode zyriDecodeCBProgrFree_JPEG2K(DecodeCBProgrState_JPEG2K* pState);

/* zyriDecodeCBProgrAttach_JPEG2K_32s_C1R: starts a block.
 *   pDst, dstStep, size  the destination: size.height rows of size.width
 *                        samples, dstStep bytes apart; cleared unless
 *                        ZYR_J2K_DEC_KEEP_DST
 *   subband, sfBits      as the encoder gave them (sfBits 0 to 31)
 *   flags                mode flags and ZYR_J2K_DEC_... flags, all kept
 * Contexts return to their initial states, the pass counter to 0, the bit
 * plane to sfBits - 1.  Checks: -8 pState; -17; -8 pDst; -14 dstStep below 1;
 * -6 height, then width below 1; -6 a block wider or taller than an
 * InitAlloc'd state was made for; -5 sfBits outside 0 to 31.  Else 0. */
zyrStatusCode zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(int32_t* pDst, int dstStep, RegionSize size,
                                                     DecodeCBProgrState_JPEG2K* pState, int subband, int sfBits,
                                                     int flags);

/* zyriDecodeCBProgrSetPassCounter_JPEG2K: the number of passes the following
 * Steps may decode (any value; below 1 decodes nothing).  -8; -17; else 0. */
zyrStatusCode zyriDecodeCBProgrSetPassCounter_JPEG2K(int passCounter, DecodeCBProgrState_JPEG2K* pState);

/* zyriDecodeCBProgrGetPassCounter_JPEG2K: *pPassCounter = the passes still
 * allowed.  -8 either pointer NULL; -17; else 0. */
zyrStatusCode zyriDecodeCBProgrGetPassCounter_JPEG2K(const DecodeCBProgrState_JPEG2K* pState, int* pPassCounter);

/* zyriDecodeCBProgrGetCurBitPlaneNum_JPEG2K: *pBitPlane = the decoder's bit
 * plane: with TERMALL the plane of the next pass; without it the plane of the
 * last pass decoded when the pass counter ran out, else of the next pass.
 * -8 pState; -17; -8 pBitPlane; else 0. */
zyrStatusCode zyriDecodeCBProgrGetCurBitPlaneNum_JPEG2K(const DecodeCBProgrState_JPEG2K* pState, int* pBitPlane);

/* zyriDecodeCBProgrStep_JPEG2K: decodes the passes of the next codeword
 * segment, srcLen bytes at pSrc (bytes past srcLen read as 0xFF; nothing
 * outside them is read).  With TERMALL one pass; without it the passes of one
 * segment as the pass counter allows.  Decodes nothing when the pass counter
 * is below 1 or every plane is done.  Every Step starts a segment afresh, so
 * it must be given a whole segment from its start.  Without TERMALL, a Step
 * whose pass counter runs out exactly at its segment's end stays on that
 * segment's last pass (the plane the one-shot decoder masks to); a caller
 * that will hand over later segments allows more passes than it has given.
 * -8 pSrc or pState NULL; -17; -180 no block attached; -112 a segmentation
 * symbol or requested termination check failed (after the whole segment was
 * decoded; the state moves on as for a clean segment); else 0. */
zyrStatusCode zyriDecodeCBProgrStep_JPEG2K(const uint8_t* pSrc, int srcLen, DecodeCBProgrState_JPEG2K* pState);

/* ==== One-shot decoder ==== */

/* zyriDecodeGetBufSize_JPEG2K: the scratch bytes of the one-shot decoder for
 * blocks up to codeBlockMaxSize; as zyriDecodeCBProgrGetStateSize_JPEG2K. */
zyrStatusCode zyriDecodeGetBufSize_JPEG2K(RegionSize codeBlockMaxSize, int* pSize);

/* zyriDecodeCodeBlock_JPEG2K_1u32s_C1R: decodes a whole block.
 *   pSrc                 the nOfTermPasses segments back to back, segment i
 *                        pTermPassLen[i] bytes long; the caller guarantees
 *                        they lie in its buffer
 *   pDst, dstStep, size  the destination (cleared unless ZYR_J2K_DEC_KEEP_DST)
 *   subband, sfBits      as the encoder gave them
 *   nOfPasses            passes to decode
 *   flags                mode flags and ZYR_J2K_DEC_... flags
 *   pErrorBitPlane       NULL, or receives the decoder's bit plane on -112
 *   pBuffer              scratch of at least zyriDecodeGetBufSize_JPEG2K
 *                        bytes for this size or larger
 * Afterwards, unless ZYR_J2K_DEC_KEEP_MIDPOINTS, every sample is ANDed with
 * all ones << plane when the decoder's plane is 1 or more: the samples hold
 * their decoded bits.  On corrupt data with ZYR_J2K_DEC_MIDPOINT_ON_ERROR and
 * a plane q of 0 or more, each sample first becomes its bits at and above q
 * with bit q set, or 0 when it has none.  Checks: -8 pSrc, pBuffer; -6
 * height, then width below 1; -8 pTermPassLen, pDst; -14 dstStep below 1;
 * -5 sfBits outside 0 to 31 or a negative segment length.  Returns 0, or
 * -112 for corrupt data (decoding stops after that segment). */
zyrStatusCode zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(const uint8_t* pSrc, int32_t* pDst, int dstStep, RegionSize size,
                                                   int subband, int sfBits, int nOfPasses, const int* pTermPassLen,
                                                   int nOfTermPasses, int flags, int* pErrorBitPlane,
                                                   uint8_t* pBuffer);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_JPEG2000_CODER_H */
