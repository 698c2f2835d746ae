/* zyrjp/tiff.h: TIFF PackBits rows and 16-bit byte planes. */
#ifndef ZYRJP_TIFF_H
#define ZYRJP_TIFF_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- PackBits rows ----
 *
 * PackBits (TIFF 6.0, compression 32773) codes bytes as packets, each a
 * header byte h read as signed 8-bit and its data:
 *   h 0 to 127     a literal: the next h + 1 bytes as they stand
 *   h -127 to -1   a replicate: the next byte stands for 1 - h (2 to 128) copies
 *   h -128         no operation, no data byte
 * A codec calls the two functions below once per row and carries the byte
 * position in its packed buffer from row to row; positions are byte offsets
 * from the buffer's start held in the caller's int.
 *
 * The packer divides a row into packets the same way every time, so equal
 * rows give equal bytes:
 *  - a run of two or more equal bytes becomes replicate packets of at most
 *    128 bytes each (a run of 129 gives a replicate of 128 and leaves its last
 *    byte to the next packet);
 *  - everything else goes into literals of at most 128 bytes; a literal takes
 *    in a pair of equal bytes only when a different byte follows the pair and
 *    the literal holds at most 125 bytes before it; it ends before a run of
 *    three or more, before a pair that ends the row, and before a pair met
 *    when it holds 126 bytes; at 127 bytes it takes one more byte whatever
 *    follows.
 * It never writes the header -128 or a replicate of one byte.  A row of n
 * bytes packs into at most n + (n + 127) / 128 bytes (integer division), so a
 * destination room of that size always suffices. */

/* zyriPackBitsRow_TIFF_8u_C1: packs one row and appends its packets.
 *   pSrc, srcLen   the srcLen bytes of the row
 *   pDst           the start of the packed buffer
 *   pDstCurrPos    in: where the row's packets start, as an offset from pDst;
 *                  out: just after the last whole packet written
 *   dstLen         the room in bytes from pDst + *pDstCurrPos on (relative to
 *                  the position, not to pDst)
 * Writes only inside the dstLen bytes from pDst + *pDstCurrPos; reads only
 * the srcLen bytes at pSrc.  Source and room must not overlap.
 * Returns, in this order of checks, before anything is written:
 *   -8  zyrStatusNullPointer        pSrc, pDstCurrPos or pDst is NULL
 *   -6  zyrStatusBadSize            srcLen or dstLen is below 1
 *   -5  zyrStatusParameterOutOfRange  *pDstCurrPos is negative
 * then
 *   0   the whole row is packed and *pDstCurrPos has grown by the bytes
 *       written; nothing after the new position has been written;
 *   -124 zyrStatusRowOverflow       a packet did not fit the room (or would
 *       take the position past INT32_MAX): *pDstCurrPos is at the end of the
 *       last whole packet, and the packets before it stand as written; the
 *       bytes of the room after that position are unspecified. */
zyrStatusCode zyriPackBitsRow_TIFF_8u_C1(const uint8_t* pSrc, int srcLen, uint8_t* pDst, int* pDstCurrPos,
                                         int dstLen);

/* zyriUnpackBitsRow_TIFF_8u_C1: unpacks exactly one row of dstLen bytes.
 *   pSrc           the start of the packed buffer
 *   pSrcCurrPos    in: where the row's packets start, as an offset from pSrc;
 *                  out: as below
 *   srcLen         the length of the whole packed buffer from pSrc (absolute:
 *                  the bytes from *pSrcCurrPos to srcLen - 1 remain to be read)
 *   pDst, dstLen   the row: exactly dstLen bytes are produced at pDst
 * Reads packets from pSrc + *pSrcCurrPos until dstLen bytes stand at pDst.
 * No-operation packets are skipped; packets after the one that completes the
 * row are not read.  Reads only the bytes below pSrc + srcLen and writes only
 * the dstLen bytes at pDst.  Source and row must not overlap.
 * Returns, in this order of checks, before anything is read or written:
 *   -8  zyrStatusNullPointer        pSrc, pSrcCurrPos or pDst is NULL
 *   -6  zyrStatusBadSize            srcLen or dstLen is below 1
 *   -5  zyrStatusParameterOutOfRange  *pSrcCurrPos is negative
 * then
 *   0   the row is complete; *pSrcCurrPos is just after its last packet;
 *   -124 zyrStatusRowOverflow       the row does not fit its source or its
 *       destination: the source ends before the row is complete (between
 *       packets: *pSrcCurrPos is then srcLen, or the position given when that
 *       was already at or past srcLen; inside a packet: *pSrcCurrPos is just
 *       after its header), or a packet would produce bytes past dstLen
 *       (*pSrcCurrPos just after its header).  The bytes of the packets before
 *       the failing one stand at the start of pDst; the rest of pDst is left
 *       as it was. */
zyrStatusCode zyriUnpackBitsRow_TIFF_8u_C1(const uint8_t* pSrc, int* pSrcCurrPos, int srcLen, uint8_t* pDst,
                                           int dstLen);

/* ---- 16-bit byte planes ----
 *
 * A row of len 16-bit samples in the machine's (little-endian) order and a
 * plane pair: entry 0 the plane of the high bytes (bits 15 to 8), entry 1 the
 * plane of the low bytes (bits 7 to 0), len bytes each.  Coding the two
 * planes of a 16-bit row as separate byte rows (with the PackBits functions
 * above) lets runs in the high bytes show.  No pointer needs any alignment;
 * the row and the planes must not overlap. */

/* zyriSplitRow_TIFF_16u8u_C1: pDst[0][i] = pSrc[i] >> 8 and
 * pDst[1][i] = pSrc[i] & 0xFF for i from 0 to len - 1.
 *   pSrc   len 16-bit samples (2 * len bytes)
 *   pDst   the plane pair, len bytes each
 * Returns, in this order of checks, before anything is written:
 *   -8  zyrStatusNullPointer   pSrc or pDst is NULL
 *   -14 zyrStatusBadStep       len is below 1 (this family's status for a bad length)
 *   -8  zyrStatusNullPointer   pDst[0] or pDst[1] is NULL
 * else 0, with both planes written whole. */
zyrStatusCode zyriSplitRow_TIFF_16u8u_C1(const uint16_t* pSrc, uint8_t* const pDst[2], int len);

/* zyriJoinRow_TIFF_8u16u_C1: pDst[i] = pSrc[0][i] << 8 | pSrc[1][i] for i
 * from 0 to len - 1: the inverse of zyriSplitRow_TIFF_16u8u_C1.
 *   pSrc   the plane pair, len bytes each
 *   pDst   len 16-bit samples (2 * len bytes)
 * Returns, in this order of checks, before anything is written:
 *   -8  zyrStatusNullPointer   pSrc or pDst is NULL
 *   -14 zyrStatusBadStep       len is below 1
 *   -8  zyrStatusNullPointer   pSrc[0] or pSrc[1] is NULL
 * else 0, with the whole row written. */
zyrStatusCode zyriJoinRow_TIFF_8u16u_C1(const uint8_t* const pSrc[2], uint16_t* pDst, int len);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_TIFF_H */
