/* zyrjp/texture_bc6h_bc7.h: texture block formats BC6H and BC7.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 *
 * Block streams: the blocks of an image of width W and height H lie one after
 * the other with no header, step or gap, (W + 3) / 4 blocks per block row and
 * (H + 3) / 4 block rows, left to right and top to bottom; each block of 16
 * bytes codes a tile of 4x4 pixels, texel i at column i % 4 and row i / 4.
 * The formats are the BC6H and BC7 formats of Direct3D 11: every 16 bytes are
 * a block (the reserved modes decode to zeros), so no content makes a call
 * fail.
 *
 * Images: row y starts at pDst + y * dstStep (bytes, signed: a negative step
 * lays the rows out bottom-up; 0 is refused).  The decoders write every byte
 * of the W x H pixels and no other byte: a block that sticks out over the
 * right or bottom edge is decoded whole and only its part inside the region
 * is stored.  No alignment is needed.  Rows that overlap one another or the
 * block stream give unspecified results.
 *
 * Each decoder checks, in this order, before anything is read or written:
 *   -8  zyrStatusNullPointer  pSrc or pDst is NULL
 *   -14 zyrStatusBadStep      dstStep is 0
 *   -6  zyrStatusBadSize      width or height is below 1 (or the stream or the
 *                             image would not fit the address space)
 * and otherwise decodes all (W + 3) / 4 * ((H + 3) / 4) blocks and returns 0. */
#ifndef ZYRJP_TEXTURE_BC6H_BC7_H
#define ZYRJP_TEXTURE_BC6H_BC7_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* zyriTextureDecodeBlockToRGBA_BC7_8u_C1C4R: BC7 blocks to RGBA pixels, four
 * bytes R, G, B, A each.  Reads 16 bytes per block from pSrc; modes 0 to 3
 * give alpha 255, the reserved mode (byte 0 = 0) texels (0, 0, 0, 0). */
zyrStatusCode zyriTextureDecodeBlockToRGBA_BC7_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int dstStep,
                                                        RegionSize roiSize);

/* zyriTextureDecodeBlockToRGB_BC6_16s_C1C3R and ..._16u_C1C3R: BC6H blocks of
 * the signed and the unsigned variant to RGB pixels of three 16-bit values R,
 * G, B (6 bytes a pixel), each the bit pattern of a half-precision float:
 * sign bit 15, exponent bits 14 to 10, mantissa bits 9 to 0.  The unsigned
 * variant never sets bit 15; neither produces an infinity or a NaN (the
 * largest magnitude is 0x7BFF, 65504).  The reserved mode codes (five lowest
 * bits of byte 0 0x13, 0x17, 0x1B, 0x1F) give zeros.  dstStep counts bytes. */
zyrStatusCode zyriTextureDecodeBlockToRGB_BC6_16s_C1C3R(const uint8_t* pSrc, int16_t* pDst, int dstStep,
                                                        RegionSize roiSize);
zyrStatusCode zyriTextureDecodeBlockToRGB_BC6_16u_C1C3R(const uint8_t* pSrc, uint16_t* pDst, int dstStep,
                                                        RegionSize roiSize);

/* zyriTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R: one 4x4 tile of RGBA pixels
 * (row r at pSrc + r * srcStep, 16 bytes each; srcStep signed) into one
 * 16-byte BC7 block of the given mode at pDst.
 *
 * The encoder tries every rotation and index selection the mode has (mode 4:
 * 4 x 2, mode 5: 4, others 1); for each it estimates every partition of the
 * mode (16 in mode 0, 64 in modes 1, 2, 3 and 7, one otherwise) from the
 * principal axis of each subset's colours and encodes the best quarter (at
 * least one) in full: endpoints quantised, refined by step and window
 * searches, p-bits by majority vote.  It ranks the encoded candidates by the
 * error of their endpoints before the vote, keeps the first of least error,
 * and stops at one of error 0.  The result depends only on the 64 bytes
 * read.
 *
 * *pError receives the error of the block written, p-bits as voted: the sum
 * over the 16 texels and the four channels of the squared difference between
 * the pixel and the texel that the block decodes to (modes 0 to 3 decode
 * alpha as 255).
 *
 * Returns, in this order of checks, with nothing written on failure:
 *   -8    zyrStatusNullPointer  pSrc, pDst or pError is NULL
 *   -14   zyrStatusBadStep      srcStep is 0
 *   -9999 zyrStatusBadMode      mode is not 0 to 7 (negative modes included)
 * else 0, with the block in pDst and its error in *pError. */
zyrStatusCode zyriTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                                            int* pError, int mode);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_TEXTURE_BC6H_BC7_H */
