/* zyrjp/huffman.h: JPEG Huffman and lossless coding. */
#ifndef ZYRJP_HUFFMAN_H
#define ZYRJP_HUFFMAN_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Huffman tables and bit-stream states ---- */

/* The four caller-owned objects of the Huffman coders.  Each is plain data
 * (no pointers inside, position-independent): it may be copied byte for byte,
 * and a copy taken before a call is a complete restart point after a coding
 * error.  None needs any alignment.  Sizes (from the ...GetBufSize queries):
 *   DecodeHuffmanSpec   1644 bytes   a decoding table, read-only once built
 *   EncodeHuffmanSpec   1024 bytes   an encoding table, read-only once built
 *   DecodeHuffmanState    24 bytes   the bit position of one decoder
 *   EncodeHuffmanState  1048 bytes   the pending bits of one encoder
 * A built table may serve any number of threads at once; a state belongs to
 * one stream and one thread at a time.
 *
 * A table is built from the form of a define-Huffman-table segment (T.81
 * B.2.4.2): pListBits, 16 counts (entry L-1 = number of codes of L bits),
 * and pListVals, the values in code order, as many as the counts add up to.
 * Codes are assigned canonically (T.81 Annex C). */
typedef struct DecodeHuffmanSpec DecodeHuffmanSpec;
typedef struct EncodeHuffmanSpec EncodeHuffmanSpec;
typedef struct DecodeHuffmanState DecodeHuffmanState;
typedef struct EncodeHuffmanState EncodeHuffmanState;

/* zyriDecodeHuffmanSpecGetBufSize_JPEG_8u: writes 1644, the bytes of a
 * DecodeHuffmanSpec, to *pSize.  Returns -8 (pSize NULL) or 0. */
zyrStatusCode zyriDecodeHuffmanSpecGetBufSize_JPEG_8u(int* pSize);

/* zyriDecodeHuffmanSpecInit_JPEG_8u: builds a decoding table.
 *   pListBits      16 code-length counts
 *   pListVals      the values in code order (the sum of the counts of them)
 *   pDecHuffSpec   caller buffer of at least 1644 bytes
 * Returns -8 (any pointer NULL, nothing written); -64 when the counts add up
 * to more than 256 or a code of 1 to 8 bits falls outside the 8-bit code
 * space (the buffer then holds a partly built table that no decoder may use);
 * else 0.  All sixteen counts 0 give a table with which every decode fails.
 * An all-ones code is accepted (T.81 excludes it; a decoder never meets it
 * in conforming data), except the 16-bit all-ones code, which never decodes.
 * Values are free: any byte, repeats allowed. */
zyrStatusCode zyriDecodeHuffmanSpecInit_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                                DecodeHuffmanSpec* pDecHuffSpec);

/* zyriDecodeHuffmanSpecInitAlloc_JPEG_8u: allocates a DecodeHuffmanSpec and
 * builds it as zyriDecodeHuffmanSpecInit_JPEG_8u does.
 *   ppDecHuffSpec   receives the new object
 * Returns -8 (any pointer NULL, or no memory; *ppDecHuffSpec untouched);
 * otherwise the object is stored in *ppDecHuffSpec and the result is 0, or
 * -64 for a bad table: release the object with
 * zyriDecodeHuffmanSpecFree_JPEG_8u in both cases. */
zyrStatusCode zyriDecodeHuffmanSpecInitAlloc_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                                     DecodeHuffmanSpec** ppDecHuffSpec);

/* zyriDecodeHuffmanSpecFree_JPEG_8u: releases an object made by any Huffman
 * ...InitAlloc function.  Returns -8 (NULL) or 0.  The four ...Free functions
 * of this header are one and the same: each releases any such object. */
zyrStatusCode zyriDecodeHuffmanSpecFree_JPEG_8u(DecodeHuffmanSpec* pDecHuffSpec);

/* zyriEncodeHuffmanSpecGetBufSize_JPEG_8u: writes 1024, the bytes of an
 * EncodeHuffmanSpec, to *pSize.  Returns -8 (pSize NULL) or 0. */
zyrStatusCode zyriEncodeHuffmanSpecGetBufSize_JPEG_8u(int* pSize);

/* zyriEncodeHuffmanSpecInit_JPEG_8u: builds an encoding table.
 *   pListBits, pListVals   as for the decoding table
 *   pEncHuffSpec           caller buffer of at least 1024 bytes
 * Returns -8 (any pointer NULL, nothing written); -64 when the counts add up
 * to more than 256, or the last code of some length is the all-ones code of
 * that length or lies beyond it (the table is then all zero: no value has a
 * code); else 0.  A value listed twice keeps the code of its later position.
 * Values not listed have no code; encoding one of them fails with -64. */
zyrStatusCode zyriEncodeHuffmanSpecInit_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                                EncodeHuffmanSpec* pEncHuffSpec);

/* zyriEncodeHuffmanSpecInitAlloc_JPEG_8u: allocates and builds an
 * EncodeHuffmanSpec; results as zyriDecodeHuffmanSpecInitAlloc_JPEG_8u (the
 * object is handed out on 0 and on -64). */
zyrStatusCode zyriEncodeHuffmanSpecInitAlloc_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                                     EncodeHuffmanSpec** ppEncHuffSpec);

/* zyriEncodeHuffmanSpecFree_JPEG_8u: as zyriDecodeHuffmanSpecFree_JPEG_8u. */
zyrStatusCode zyriEncodeHuffmanSpecFree_JPEG_8u(EncodeHuffmanSpec* pEncHuffSpec);

/* Byte streams.  Decoders take pSrc (the entropy-coded bytes), srcLen (their
 * number), pSrcCurrPos (the index of the next byte to read, advanced in
 * place) and pMarker.  Encoders take pDst, dstLen (its capacity in bytes) and
 * pDstCurrPos (the index of the next byte to write, advanced in place).
 * Positions count bytes of the stuffed stream (0xFF 0x00 is two positions),
 * and a position outside 0..length is refused with -5 before anything is
 * read or written.
 *
 * Markers: after a 0xFF, a further 0xFF is a fill byte, 0x00 makes the pair
 * a data byte 0xFF, and any other byte d ends the entropy-coded data: d is
 * stored in *pMarker, the position stands after it, and nothing more is read
 * until the caller sets *pMarker back to 0 (after a restart marker the caller
 * also initialises the state and resets its DC predictors).  Bits read before
 * the marker are still decoded.  A 0xFF as the last byte of the source gives
 * -62 (its meaning cannot be known yet).
 *
 * The end of an entropy-coded segment (before a restart marker, at the end
 * of a scan) is a call of the encoder with bFlushState non-zero: the last
 * byte is completed with 1-bits (T.81 F.1.2.3) and the state is reset.
 *
 * Errors while coding: -62 (zyrStatusStreamExhausted) when the source ends,
 * or a marker is met, before the bits a step needs, or the destination has no
 * room; -63 (zyrStatusBadHuffmanData) for bits that match no code of up to 16
 * bits, or bits needed after a marker was already stored; -64
 * (zyrStatusBadHuffmanTable) for a value without a code.  After an error in
 * the middle of a block the state, the position and the DC predictor no
 * longer describe one point of the stream: code the block again from copies
 * taken before the call, with more room or more data. */

/* zyriDecodeHuffmanStateGetBufSize_JPEG_8u: writes 24 to *pSize.  Returns -8
 * (pSize NULL) or 0. */
zyrStatusCode zyriDecodeHuffmanStateGetBufSize_JPEG_8u(int* pSize);

/* zyriDecodeHuffmanStateInit_JPEG_8u: clears a decoder state (no bits held,
 * no end-of-band run) in a caller buffer of at least 24 bytes.  Do it at the
 * start of each scan and after each restart marker.  Returns -8 (NULL) or 0. */
zyrStatusCode zyriDecodeHuffmanStateInit_JPEG_8u(DecodeHuffmanState* pDecHuffState);

/* zyriDecodeHuffmanStateInitAlloc_JPEG_8u: allocates and clears a decoder
 * state and stores it in *ppDecHuffState.  Returns -8 (NULL, or no memory with
 * *ppDecHuffState untouched) or 0.  Release it with
 * zyriDecodeHuffmanStateFree_JPEG_8u. */
zyrStatusCode zyriDecodeHuffmanStateInitAlloc_JPEG_8u(DecodeHuffmanState** ppDecHuffState);

/* zyriDecodeHuffmanStateFree_JPEG_8u: as zyriDecodeHuffmanSpecFree_JPEG_8u. */
zyrStatusCode zyriDecodeHuffmanStateFree_JPEG_8u(DecodeHuffmanState* pDecHuffState);

/* zyriEncodeHuffmanStateGetBufSize_JPEG_8u: writes 1048 to *pSize.  Returns
 * -8 (pSize NULL) or 0. */
zyrStatusCode zyriEncodeHuffmanStateGetBufSize_JPEG_8u(int* pSize);

/* zyriEncodeHuffmanStateInit_JPEG_8u: resets an encoder state (no pending
 * bits, no end-of-band run, no buffered correction bits) in a caller buffer of
 * at least 1048 bytes.  Returns -8 (NULL) or 0. */
zyrStatusCode zyriEncodeHuffmanStateInit_JPEG_8u(EncodeHuffmanState* pEncHuffState);

/* zyriEncodeHuffmanStateInitAlloc_JPEG_8u: allocates and resets an encoder
 * state and stores it in *ppEncHuffState.  Returns -8 (NULL, or no memory with
 * *ppEncHuffState untouched) or 0. */
zyrStatusCode zyriEncodeHuffmanStateInitAlloc_JPEG_8u(EncodeHuffmanState** ppEncHuffState);

/* zyriEncodeHuffmanStateFree_JPEG_8u: as zyriDecodeHuffmanSpecFree_JPEG_8u. */
zyrStatusCode zyriEncodeHuffmanStateFree_JPEG_8u(EncodeHuffmanState* pEncHuffState);

/* ---- Baseline block coding ---- */

/* The baseline coders Huffman-code one quantised 8x8 block (64 signed 16-bit
 * coefficients in natural, row-major order) of a sequential scan, T.81 Annex
 * F: the DC difference against the caller's predictor *pLastDC (the previous
 * block's DC of the same component; 0 at the start of a scan and of each
 * restart interval), then the AC coefficients in zig-zag order as run/size
 * symbols, with the end-of-block symbol 0x00 and the sixteen-zero symbol 0xF0.
 * The category of a value is the number of significant bits of its
 * magnitude (a DC difference is taken in 32 bits, so it reaches category 16).
 * No AC symbol stands for category 16: the AC value -32768 cannot be coded
 * and gives -64. */

/* zyriEncodeHuffman8x8_JPEG_16s1u_C1: encodes one block into a byte buffer.
 *   pSrc           the block
 *   pDst, dstLen   the destination and its capacity in bytes
 *   pDstCurrPos    index in pDst of the next byte to write, advanced
 *   pLastDC        DC predictor, set to pSrc[0]
 *   pDcTable, pAcTable  encoding tables of the DC and AC symbols
 *   pEncHuffState  the stream's encoder state
 *   bFlushState    non-zero: instead of coding, end the entropy-coded
 *                  segment (pSrc, pLastDC and the tables are not looked at)
 * Returns, in this order of checks: -8 (pDst NULL), -6 (dstLen < 1), -8
 * (pDstCurrPos NULL), -8 (pEncHuffState NULL), -5 (*pDstCurrPos outside 0 to
 * dstLen); then with bFlushState the status of the flush (0 or -62); else
 * -8 (pSrc, pLastDC, pDcTable or pAcTable NULL).  After the checks: 0; -62
 * when the destination is full; -64 for a symbol without a code in its table.
 * On -62 and -64, *pLastDC already holds pSrc[0] and the bytes written before
 * the failure stay, counted by the position.  Up to 8 bytes of pDst beyond the
 * final position (within dstLen) may be overwritten with bytes of no meaning. */
zyrStatusCode zyriEncodeHuffman8x8_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                 int* pDstCurrPos, int16_t* pLastDC,
                                                 const EncodeHuffmanSpec* pDcTable,
                                                 const EncodeHuffmanSpec* pAcTable,
                                                 EncodeHuffmanState* pEncHuffState, int bFlushState);

/* zyriDecodeHuffman8x8_JPEG_1u16s_C1: decodes one block from a byte buffer.
 *   pSrc, srcLen   the entropy-coded bytes and their number (0 accepted)
 *   pSrcCurrPos    index in pSrc of the next byte to read, advanced
 *   pDst           the block, written whole (zeros where nothing is coded)
 *   pLastDC        DC predictor, plus the decoded difference (16-bit wrap)
 *   pMarker        0, or the marker met (see Byte streams above)
 *   pDcTable, pAcTable  decoding tables
 *   pDecHuffState  the stream's decoder state
 * Returns, in this order of checks: -8 (pSrc NULL), -5 (srcLen < 0), -8
 * (pSrcCurrPos, pDst, pLastDC, pMarker, pDcTable, pAcTable or pDecHuffState
 * NULL), -5 (*pSrcCurrPos outside 0 to srcLen).  After the checks: 0; -62 or
 * -63 (see Byte streams); -2 when a run carries a coefficient to zig-zag
 * position 72 or beyond.  A run that ends at zig-zag 64 to 71 (corrupt, but
 * tolerated as T.81 decoders do) stores its value at natural position 63.
 * On an error the block holds the coefficients decoded so far.  The source is
 * never read at or beyond srcLen. */
zyrStatusCode zyriDecodeHuffman8x8_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                 int16_t* pDst, int16_t* pLastDC, int* pMarker,
                                                 const DecodeHuffmanSpec* pDcTable,
                                                 const DecodeHuffmanSpec* pAcTable,
                                                 DecodeHuffmanState* pDecHuffState);

/* zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1: encodes one block at a bit
 * position, with no state object and no buffer length.
 *   pSrc           the block
 *   pDst           the destination bytes
 *   pDstBitsLen    bit position in pDst, advanced: byte *pDstBitsLen / 8,
 *                  whose top *pDstBitsLen % 8 bits are kept as already
 *                  written; bits fill each byte from its most significant
 *                  bit, and a 0x00 stuffed after a 0xFF counts 8 bits
 *   pLastDC        DC predictor, set to pSrc[0]
 *   pDcTable, pAcTable  encoding tables
 * Every complete byte is written, with 0xFF followed by 0x00; the last,
 * incomplete byte is written with its free low bits 0 and completed by the
 * next call.  To end the segment, the caller completes that byte with 1-bits
 * itself.  THE CALLER GUARANTEES ROOM: 520 bytes from byte *pDstBitsLen / 8
 * (a block codes to at most 2048 bits, which stuffing can double, plus 8
 * bytes that may be overwritten beyond the final byte); nothing past them is
 * touched.
 * Returns, in this order of checks: -8 (any pointer NULL), -5 (*pDstBitsLen
 * below 0).  After the checks: 0; -64 for a symbol without a code in its
 * table (*pLastDC then holds pSrc[0], *pDstBitsLen is unchanged, and bytes
 * from byte *pDstBitsLen / 8 on, but for its kept top bits, have no meaning). */
zyrStatusCode zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int* pDstBitsLen,
                                                        int16_t* pLastDC, const EncodeHuffmanSpec* pDcTable,
                                                        const EncodeHuffmanSpec* pAcTable);

/* zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1: decodes one block at a byte
 * position, with the bits read ahead held in two caller variables and no
 * buffer length.
 *   pSrc           the entropy-coded bytes
 *   pSrcBitsLen    position in bits; reading starts at byte *pSrcBitsLen / 8
 *                  and a multiple of 8 is written back (the next unread byte)
 *   pDst           the block, written whole
 *   pLastDC        DC predictor
 *   pMarker        0, or the marker met
 *   pPrefetchedBits, pNumValidPrefetchedBits  bits read and not yet used:
 *                  the low *pNumValidPrefetchedBits bits (0 to 32), the next
 *                  one the highest of them; 0 and 0 at the start of a segment
 *   pDcTable, pAcTable  decoding tables
 * THE CALLER GUARANTEES that a marker (0xFF followed by a byte other than
 * 0x00 and 0xFF) ends the data at pSrc: bytes are read up to and including
 * it, and never beyond.  Once *pMarker is non-zero nothing more is read.
 * Returns, in this order of checks: -8 (pSrc or pSrcBitsLen NULL), -5
 * (*pSrcBitsLen < 0), -8 (pDst, pLastDC, pMarker, pPrefetchedBits or
 * pNumValidPrefetchedBits NULL), -5 (*pNumValidPrefetchedBits outside 0 to
 * 32), -8 (pDcTable or pAcTable NULL).  After the checks: 0; -2 as for the
 * byte-buffer decoder; -63 for bits that match no code, or a code or extra
 * bits that would need bits past the marker; -62 when no bit at all is left
 * for a coefficient's extra bits.  When the marker has been met and no bit is
 * left at the start of a symbol the block ends with 0: at the DC symbol the
 * block is all zero and nothing else changes. */
zyrStatusCode zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(const uint8_t* pSrc, int* pSrcBitsLen, int16_t* pDst,
                                                        int16_t* pLastDC, int* pMarker, uint32_t* pPrefetchedBits,
                                                        int* pNumValidPrefetchedBits,
                                                        const DecodeHuffmanSpec* pDcTable,
                                                        const DecodeHuffmanSpec* pAcTable);

/* ---- Baseline statistics and optimal tables ---- */

/* A statistics array is 256 unsigned 32-bit counts indexed by symbol, one
 * array per table (DC and AC apart), owned and cleared by the caller; the
 * statistics functions only add 1 to entries. */

/* zyriGetHuffmanStatistics8x8_JPEG_16s_C1: counts the symbols that
 * zyriEncodeHuffman8x8_JPEG_16s1u_C1 would write for one block.
 *   pSrc            the block (natural order)
 *   pDcStatistics   256 counts of DC categories
 *   pAcStatistics   256 counts of AC symbols
 *   pLastDC         DC predictor, set to pSrc[0]
 * Returns -8 (any pointer NULL, nothing changed); -63 for a DC difference of
 * category 16 or an AC value of category 15 or 16, which baseline tables do
 * not code (*pLastDC is already updated, and the counts of the symbols before
 * it in the block are added); else 0. */
zyrStatusCode zyriGetHuffmanStatistics8x8_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pDcStatistics,
                                                      uint32_t* pAcStatistics, int16_t* pLastDC);

/* zyriEncodeHuffmanRawTableInit_JPEG_8u: builds an optimal Huffman table
 * from symbol counts, T.81 Annex K.2: code lengths limited to 16 bits and
 * the all-ones code never assigned, so the table always builds with
 * zyriEncodeHuffmanSpecInit_JPEG_8u.
 *   pStatistics   256 counts (read only); symbols with count 0 get no code
 *   pListBits     receives the 16 code-length counts
 *   pListVals     room for 256 bytes; receives the values in code order, as
 *                 many as there are non-zero counts
 * Returns -8 (any pointer NULL); -64 when the counts are so uneven that a
 * code length before limiting would exceed 32 (nothing written); else 0.
 * All counts 0 give 16 zero counts and no values. */
zyrStatusCode zyriEncodeHuffmanRawTableInit_JPEG_8u(const uint32_t* pStatistics, uint8_t* pListBits,
                                                    uint8_t* pListVals);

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

/* The differences are Huffman-coded by category (T.81 H.1.2.2, Table H.2):
 * the symbol of a difference v is the number of significant bits of |v|
 * (0 for 0, 16 for -32768, which stands for the difference 32768), followed
 * by that many extra bits for categories 1 to 15 (the low bits of v, or of
 * v - 1 when v is negative).  Byte streams, states, flushes and the errors
 * -62 -63 -64 as described under Byte streams above; a position outside
 * 0..length gives -5 before anything is read or written. */

/* zyriEncodeHuffmanOne_JPEG_16s1u_C1: encodes one difference.
 *   pSrc           the difference (one signed 16-bit value)
 *   pDst, dstLen, pDstCurrPos  the destination stream
 *   pEncHuffSpec   encoding table of the categories
 *   pEncHuffState  the stream's encoder state
 *   bFlushState    non-zero: end the segment instead (1-bits to the byte
 *                  boundary, state reset)
 * Returns, in this order of checks: -8 (pDst NULL), -6 (dstLen < 1), -8
 * (pDstCurrPos or pEncHuffState NULL), -5 (*pDstCurrPos outside 0 to dstLen);
 * then with bFlushState the flush's status (0 or -62); else -8 (pSrc or
 * pEncHuffSpec NULL).  After the checks: 0, -62, or -64 for a category
 * without a code (nothing written). */
zyrStatusCode zyriEncodeHuffmanOne_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                                 const EncodeHuffmanSpec* pEncHuffSpec,
                                                 EncodeHuffmanState* pEncHuffState, int bFlushState);

/* zyriDecodeHuffmanOne_JPEG_1u16s_C1: decodes one difference into *pDst.  A
 * decoded symbol of 16 or more gives -32768 without extra bits.
 * Returns, in this order of checks: -8 (pSrc NULL), -6 (srcLen < 1), -8
 * (pSrcCurrPos, pDst, pMarker, pDecHuffSpec or pDecHuffState NULL), -5
 * (*pSrcCurrPos outside 0 to srcLen).  After the checks: 0, -62 or -63. */
zyrStatusCode zyriDecodeHuffmanOne_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int16_t* pDst,
                                                 int* pMarker, const DecodeHuffmanSpec* pDecHuffSpec,
                                                 DecodeHuffmanState* pDecHuffState);

/* zyriEncodeHuffmanRow_JPEG_16s1u_P4C1: encodes one row of up to four
 * interleaved components: pSrcRows[0][0], pSrcRows[1][0], ...,
 * pSrcRows[0][1], ... (column by column, component 0 first).
 *   pSrcRows        nComps pointers to nCols differences each
 *   nCols           differences per row, >= 1
 *   nComps          components, 1 to 4
 *   pEncHuffTables  nComps pointers to the components' encoding tables
 *   pDst, dstLen, pDstCurrPos, pEncHuffState, bFlushState  as
 *                   zyriEncodeHuffmanOne_JPEG_16s1u_C1
 * Returns, in this order of checks: -8 (pDst NULL), -6 (dstLen < 1), -8
 * (pDstCurrPos or pEncHuffState NULL), -5 (*pDstCurrPos outside 0 to dstLen);
 * then with bFlushState the flush's status; else -8 (pSrcRows NULL), -6
 * (nCols < 1, or nComps outside 1..4), -8 (pEncHuffTables NULL), then for
 * each component in order -8 (its row or its table NULL).  After the checks:
 * 0, -62 or -64; on -62 and -64 neither the position nor the state has
 * changed (bytes written past the position carry no meaning), so the row can
 * be coded again with more room. */
zyrStatusCode zyriEncodeHuffmanRow_JPEG_16s1u_P4C1(const int16_t* const* pSrcRows, int nCols, int nComps,
                                                   uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                                   const EncodeHuffmanSpec* const* pEncHuffTables,
                                                   EncodeHuffmanState* pEncHuffState, int bFlushState);

/* zyriDecodeHuffmanRow_JPEG_1u16s_C1P4: decodes one row of up to four
 * interleaved components into pDstRows[c][i], in the encoder's order.
 *   pSrc, srcLen, pSrcCurrPos, pMarker, pDecHuffState  the source stream
 *   pDstRows        nComps pointers to room for nCols differences each
 *   nCols, nComps   as for the encoder
 *   pDecHuffTables  nComps pointers to the components' decoding tables
 * Returns, in this order of checks: -8 (pSrc NULL), -6 (srcLen < 1), -8
 * (pSrcCurrPos or pDstRows NULL), -6 (nCols < 1, or nComps outside 1..4), -8
 * (pMarker, pDecHuffTables or pDecHuffState NULL), then for each component
 * -8 (its row or its table NULL), -5 (*pSrcCurrPos outside 0 to srcLen).
 * After the checks: 0, -62 or -63; after an error the values decoded before
 * it are stored and the state and position stand after them. */
zyrStatusCode zyriDecodeHuffmanRow_JPEG_1u16s_C1P4(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                   int16_t* const* pDstRows, int nCols, int nComps, int* pMarker,
                                                   const DecodeHuffmanSpec* const* pDecHuffTables,
                                                   DecodeHuffmanState* pDecHuffState);

/* zyriGetHuffmanStatisticsOne_JPEG_16s_C1: adds 1 to pStatistics[category]
 * of the difference *pSrc (256 32-bit counters; categories 0 to 16), for
 * zyriEncodeHuffmanRawTableInit_JPEG_8u.  Returns -8 (either pointer NULL)
 * or 0. */
zyrStatusCode zyriGetHuffmanStatisticsOne_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pStatistics);

/* ---- Progressive coding and statistics ---- */

/* A progressive JPEG image (T.81 Annex G) sends the quantised coefficients of
 * every block in several scans: a DC first scan with point transform Al, DC
 * refinement scans of one more bit each, AC first scans of one spectral band
 * (zig-zag positions Ss to Se) with point transform Al, and AC refinement
 * scans of one more bit of every coefficient of a band.  The functions below
 * code one Block8x8 (64 signed 16-bit coefficients in natural order, no
 * alignment needed) for one such scan per call.
 *
 * A scan (and each restart interval of it) is coded with one state:
 *   - encoders and statistics: zyriEncodeHuffmanStateInit_JPEG_8u, one call
 *     per block in the scan's order, then one call with bFlushState non-zero
 *     (which ends the entropy-coded segment and resets the state);
 *   - decoders: zyriDecodeHuffmanStateInit_JPEG_8u, one call per block; after
 *     a marker the caller handles it, sets *pMarker to 0 and initialises the
 *     state again;
 *   - DC first scans also set *pLastDC to 0 at the start.
 * The AC functions carry end-of-band runs (EOBn: one symbol ends the band of
 * up to 32767 blocks) from block to block in the state, and the AC refinement
 * encoder buffers there the correction bits of those blocks (at most 1000).
 * A state used by an AC function goes to no other coder until it is flushed
 * (encoders) or initialised again (decoders).  Until then an AC encoder may
 * hold up to 64 bits without writing a byte, and an AC decoder up to 64 bits.
 * States are plain data: a copy taken before a call is a restart point.
 *
 * Point transforms (T.81 G.1.2.1): a DC coefficient is shifted right
 * arithmetically by Al; an AC coefficient's magnitude (in 32 bits, so -32768
 * gives 32768) is shifted right by Al and its sign travels apart.  Al is 0 to
 * 13 everywhere (compared unsigned: negative values are refused too).
 * Categories (the number of significant bits of a magnitude) are at most 11
 * for DC differences and AC magnitudes after the point transform.
 *
 * Byte streams, markers and the errors -62 -63 -64 as described under Byte
 * streams above; a position outside 0..length gives -5 before anything is
 * read or written. */

/* zyriEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1: the DC difference of a block in
 * a DC first scan.
 *   pSrc           the block; only pSrc[0] is read
 *   pDst, dstLen, pDstCurrPos  the destination stream
 *   pLastDC        the point-transformed DC of the previous block of the
 *                  component (0 at the start of a scan or restart interval);
 *                  receives pSrc[0] >> Al
 *   Al             point transform, 0 to 13
 *   pDcTable       encoding table of the DC categories
 *   pEncHuffState  the scan's encoder state
 *   bFlushState    non-zero: end the segment instead (see above)
 * Writes the code of the category of (pSrc[0] >> Al) - *pLastDC and its extra
 * bits through the baseline bit writer (at most 7 bits stay pending).
 * Returns, in this order of checks: -8 (pDst NULL), -6 (dstLen < 1), -8
 * (pDstCurrPos NULL), -8 (pEncHuffState NULL), -5 (*pDstCurrPos outside 0 to
 * dstLen); then with bFlushState the flush's status (0 or -62); else -8 (pSrc
 * or pLastDC NULL), -5 (Al above 13), -8 (pDcTable NULL).  After the checks:
 * 0; -63 for a difference of category 12 or more (nothing written); -64 for
 * a category without a code; -62 when the destination is full.  On -62, -63
 * and -64 *pLastDC already holds the new value. */
zyrStatusCode zyriEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                         int* pDstCurrPos, int16_t* pLastDC, int Al,
                                                         const EncodeHuffmanSpec* pDcTable,
                                                         EncodeHuffmanState* pEncHuffState, int bFlushState);

/* zyriEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1: the refinement bit of a
 * block's DC coefficient: bit Al of pSrc[0] in two's complement, written
 * through the baseline bit writer.  Arguments as the DC first encoder.
 * Returns, in this order of checks: -8 (pDst NULL), -6 (dstLen < 1), -8
 * (pDstCurrPos NULL), -8 (pEncHuffState NULL), -5 (*pDstCurrPos outside 0 to
 * dstLen); then with bFlushState the flush's status; else -8 (pSrc NULL), -5
 * (Al above 13).  After the checks: 0, or -62 when the destination is full. */
zyrStatusCode zyriEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                          int* pDstCurrPos, int Al, EncodeHuffmanState* pEncHuffState,
                                                          int bFlushState);

/* zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1: the band Ss..Se of a block in an
 * AC first scan (T.81 G.1.2.2).
 *   pSrc           the block
 *   pDst, dstLen, pDstCurrPos  the destination stream
 *   Ss, Se         the band: 1 <= Ss <= Se <= 63
 *   Al             point transform, 0 to 13
 *   pAcTable       encoding table of the AC symbols (16 r + s, ZRL 0xF0, and
 *                  EOBn 16 n for the runs the scan produces)
 *   pEncHuffState  the scan's encoder state
 *   bFlushState    non-zero: end the segment instead: the pending run, then
 *                  1-bits to the byte boundary; the state is reset
 * A band that ends in zeros joins the pending end-of-band run, which is
 * written before the next coded coefficient, at the flush, or at once when it
 * reaches 32767 blocks.  Bytes are written only when pending bits must make
 * room, so a call may write nothing; the bytes after the final position, up
 * to 4 of them and all below dstLen, carry no meaning.
 * Returns, in this order of checks: -8 (pDst NULL), -6 (dstLen < 1), -8
 * (pDstCurrPos, pAcTable or pEncHuffState NULL), -5 (*pDstCurrPos outside 0
 * to dstLen); then with bFlushState the flush's status (0, -62, or -64 when
 * the run's EOBn has no code: the state is reset but keeps the run); else -8
 * (pSrc NULL), -5 (Ss, Se or Al out of range).  After the checks: 0; -63 for
 * a magnitude of 2048 or more after the point transform; -64 for a symbol
 * without a code; -62 when the destination is full.  After -62, -63 or -64 the
 * position and the state hold what was written and pending at the failure:
 * code the block again from copies of both taken before the call. */
zyrStatusCode zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                         int* pDstCurrPos, int Ss, int Se, int Al,
                                                         const EncodeHuffmanSpec* pAcTable,
                                                         EncodeHuffmanState* pEncHuffState, int bFlushState);

/* zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1: the band Ss..Se of a block in
 * an AC refinement scan (T.81 G.1.2.3): symbols 16 r + 1 with a sign bit for
 * coefficients whose point-transformed magnitude is 1 (newly non-zero), and
 * one correction bit (bit Al of the magnitude) for each coefficient that was
 * non-zero before.  Correction bits of blocks in the pending end-of-band run
 * wait in the state and follow the run's EOBn; the run is written when more
 * than 937 bits wait, when it reaches 32767 blocks, before the next newly
 * non-zero coefficient, and at the flush.  Arguments, checks, writes and
 * failures as the AC first encoder, without -63 (any magnitude is coded). */
zyrStatusCode zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                          int* pDstCurrPos, int Ss, int Se, int Al,
                                                          const EncodeHuffmanSpec* pAcTable,
                                                          EncodeHuffmanState* pEncHuffState, int bFlushState);

/* zyriDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1: the DC coefficient of a block in
 * a DC first scan.
 *   pSrc, srcLen, pSrcCurrPos, pMarker  the source stream
 *   pDst           the block; only pDst[0] is written: *pLastDC << Al
 *   pLastDC        the DC predictor (0 at the start of a scan or restart
 *                  interval); grows by the decoded difference (16-bit wrap)
 *   Al             point transform, 0 to 13
 *   pDcTable       decoding table of the DC categories (the low 4 bits of a
 *                  decoded value are the category)
 *   pDecHuffState  the scan's decoder state
 * Returns, in this order of checks: -8 (pSrc NULL), -6 (srcLen < 1), -8
 * (pSrcCurrPos, pDst, pLastDC or pMarker NULL), -5 (Al above 13), -8
 * (pDcTable or pDecHuffState NULL), -5 (*pSrcCurrPos outside 0 to srcLen).
 * After the checks: 0, -62 or -63.  The source is never read at or beyond
 * srcLen. */
zyrStatusCode zyriDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                         int16_t* pDst, int16_t* pLastDC, int* pMarker, int Al,
                                                         const DecodeHuffmanSpec* pDcTable,
                                                         DecodeHuffmanState* pDecHuffState);

/* zyriDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1: one refinement bit of a block's
 * DC coefficient: a 1 sets bit Al of pDst[0], a 0 leaves it.  Arguments as the
 * DC first decoder.  Returns, in this order of checks: -8 (pSrc NULL), -6
 * (srcLen < 1), -8 (pSrcCurrPos, pDst or pMarker NULL), -5 (Al above 13), -8
 * (pDecHuffState NULL), -5 (*pSrcCurrPos outside 0 to srcLen).  After the
 * checks: 0, -62 or -63. */
zyrStatusCode zyriDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                          int16_t* pDst, int* pMarker, int Al,
                                                          DecodeHuffmanState* pDecHuffState);

/* zyriDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1: the band Ss..Se of a block in an
 * AC first scan.
 *   pSrc, srcLen, pSrcCurrPos, pMarker  the source stream
 *   pDst           the block, kept by the caller across scans: only the
 *                  coefficients decoded are written (value << Al), so clear
 *                  each block before the first scan that reaches it
 *   Ss, Se, Al     the band (1 <= Ss <= Se <= 63) and point transform (0..13)
 *   pAcTable       decoding table of the AC symbols
 *   pDecHuffState  the scan's decoder state; holds the end-of-band run
 * A block inside an end-of-band run reads nothing.  The decoder refills 8
 * bytes at a time, so the position may run up to 8 bytes ahead of the bits
 * consumed (never past a marker without storing it in *pMarker).  Once a
 * marker is stored, the bits in hand are still decoded.
 * Returns, in this order of checks: -8 (pSrc NULL), -6 (srcLen < 1), -8
 * (pSrcCurrPos, pDst or pMarker NULL), -5 (Ss, Se or Al out of range), -8
 * (pAcTable or pDecHuffState NULL), -5 (*pSrcCurrPos outside 0 to srcLen).
 * After the checks: 0; -62 or -63 (see Byte streams); -2 when a run carries a
 * coefficient past Se (corrupt data; nothing is stored outside the band).
 * After an error the block holds what was decoded before it and the state
 * cannot be resumed.  The source is never read at or beyond srcLen. */
zyrStatusCode zyriDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                         int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                         const DecodeHuffmanSpec* pAcTable,
                                                         DecodeHuffmanState* pDecHuffState);

/* zyriDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1: the band Ss..Se of a block in an
 * AC refinement scan: newly non-zero coefficients become +-(1 << Al), and
 * every coefficient that was non-zero reads one correction bit, a 1 moving it
 * away from zero by 1 << Al unless that bit is set already.  A block inside an
 * end-of-band run still reads the correction bits of its band.  Arguments,
 * checks and results as the AC first decoder; -2 also when a new value would
 * land past Se.  Completing a block with the bits in hand after a marker was
 * met is success (0), as for the AC first decoder: *pMarker tells. */
zyrStatusCode zyriDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                          int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                          const DecodeHuffmanSpec* pAcTable,
                                                          DecodeHuffmanState* pDecHuffState);

/* Statistics of progressive scans, for optimal tables
 * (zyriEncodeHuffmanRawTableInit_JPEG_8u).  Called for the same blocks, scan
 * parameters and order as the encoder, with one EncodeHuffmanState per scan
 * (or restart interval) that only counting uses, ended by a call with
 * bFlushState non-zero, they add to each counter exactly the number of times
 * the encoder writes that symbol, end-of-band runs included.  Counters are
 * 32-bit, cleared by the caller; entries only grow by 1.  DC refinement scans
 * code raw bits and need no table. */

/* zyriGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1: counts the DC category of a
 * block of a DC first scan.
 *   pSrc           the block; only pSrc[0] is read
 *   pDcStatistics  counters by category (entries 0 to 11 are used)
 *   pLastDC        the DC predictor, as for the encoder; receives pSrc[0] >> Al
 *   Al             point transform, 0 to 13
 * Returns, in this order of checks: -8 (pSrc, pDcStatistics or pLastDC NULL),
 * -5 (Al above 13); then 0, or -63 for a difference of category 12 or more
 * (nothing counted, *pLastDC updated). */
zyrStatusCode zyriGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pDcStatistics,
                                                              int16_t* pLastDC, int Al);

/* zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1: counts the AC first symbols
 * of the band Ss..Se of a block.
 *   pSrc           the block
 *   pAcStatistics  256 counters by symbol
 *   Ss, Se, Al     as for the encoder
 *   pEncHuffState  the counting state: holds the pending end-of-band run
 *   bFlushState    non-zero: count the pending run and reset the state
 * Returns, in this order of checks: -8 (pAcStatistics or pEncHuffState NULL);
 * then with bFlushState 0; else -8 (pSrc NULL), -5 (Ss, Se or Al out of
 * range).  After the checks: 0, or -63 for a magnitude of 2048 or more after
 * the point transform (as the encoder; the counts of the run and ZRLs before
 * it in the block are made). */
zyrStatusCode zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pAcStatistics, int Ss,
                                                              int Se, int Al, EncodeHuffmanState* pEncHuffState,
                                                              int bFlushState);

/* zyriGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1: counts the AC refinement
 * symbols of the band Ss..Se of a block; the state holds the pending run and
 * the number of correction bits the encoder would buffer, so that the run is
 * counted in the block where the encoder writes it.  Arguments and checks as
 * zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1; returns 0 after them. */
zyrStatusCode zyriGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pAcStatistics, int Ss,
                                                               int Se, int Al, EncodeHuffmanState* pEncHuffState,
                                                               int bFlushState);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_HUFFMAN_H */
