/* zyrjp/texture.h: texture block compression: DXT1, DXT3, DXT5, YCoCg-DXT5, BC4 and BC5.
 *
 * Plain C99.  Conventions as in zyrjp.h.
 *
 * ---- What every function here shares ----
 *
 * Block stream (the compressed side): contiguous fixed-size blocks with no
 * header, step or gap: 8 bytes a block for DXT1 and BC4, 16 bytes for DXT3,
 * DXT5, YCoCg-DXT5 and BC5.  Each block codes a tile of 4x4 pixels.  For a
 * region of width W and height H there are nbx = ceil(W / 4) blocks per block
 * row and nby = ceil(H / 4) block rows; block (bx, by) covers the pixels
 * 4bx <= x < 4bx + 4, 4by <= y < 4by + 4 and lies at byte
 * (by * nbx + bx) * blockBytes.  A stream holds exactly nbx * nby blocks:
 * decoders read exactly that many bytes, encoders write exactly that many and
 * nothing after them.  Inside a block texel i (0 to 15) is the pixel at
 * column i % 4, row i / 4 of its tile; all fields are little-endian.
 *
 * Image (the pixel side): pixel (0, 0) at the image pointer, row y at
 * pointer + y * step bytes (step signed: a negative step lays the rows out
 * bottom-up; any step but 0 is accepted, also one smaller than a row), pixel
 * x of a row at byte x * bytesPerPixel.  Layouts, channels from the lowest
 * address:
 *   RGBA      4 bytes  R, G, B, A     DXT1, DXT3, DXT5
 *   RG        2 bytes  R, G           BC5
 *   one byte  1 byte   the value      BC4
 *   YCoCg     3 bytes  Y, Co, Cg      YCoCg-DXT5 encoder
 * Only the W x H pixels count: encoders read no other byte, and decoders
 * write every byte of them and no other byte (not the bytes between the end
 * of a row's last pixel and the next row).  No alignment is needed of any
 * pointer or step.  Source and destination must not overlap, nor the rows of
 * an image one another; the outcome is then not defined.
 *
 * Edge tiles: a tile that sticks out over the right or bottom edge is
 * completed by an encoder before coding (its missing columns repeat the
 * row's last pixel, x = W - 1; its missing rows repeat the completed row
 * above, so all equal the last valid row), and decoded in full by a decoder,
 * which writes only its texels inside the region.
 *
 * Checks, in this order, the first failure returned before anything is read
 * or written:
 *   -8  zyrStatusNullPointer   pSrc is NULL
 *   -8  zyrStatusNullPointer   pDst is NULL (encoders too, although pDst is
 *                              their last argument)
 *   -14 zyrStatusBadStep       the image's step (dstStep or srcStep) is 0
 *   -6  zyrStatusBadSize       width below 1
 *   -6  zyrStatusBadSize       height below 1
 *   -6  zyrStatusBadSize       the stream (nbx * nby * blockBytes bytes) or
 *                              the image's span ((H - 1) * |step| + W *
 *                              bytesPerPixel bytes) exceeds what a pointer
 *                              offset can address (never with 64-bit
 *                              pointers)
 * Otherwise the whole region is coded and 0 (zyrStatusOk) returned: no
 * content of a block or of an image can make a call fail; every bit pattern
 * of a block decodes.
 *
 * Threads: the functions keep no state; any number of threads may call them
 * at once on different buffers.  For regions of more than 8192 pixels the
 * block rows are spread over the threads the platform offers; the result is
 * the same for any thread count.
 *
 * ---- The block formats ----
 *
 * 565 colour: red in bits 15-11, green 10-5, blue 4-0; its 8-bit expansion
 * repeats the top bits into the free low bits (r5 << 3 | r5 >> 2, g6 << 2 |
 * g6 >> 4, b5 << 3 | b5 >> 2).
 *
 * Colour block (8 bytes): c0 (bytes 0-1), c1 (bytes 2-3), and the 2-bit
 * palette index of texel i in bits 2i, 2i + 1 of the word in bytes 4-7.
 * Palette, from the expansions P0 of c0 and P1 of c1, per channel, integer
 * division truncating:
 *   four colours:  P2 = (2 P0 + P1) / 3, P3 = (P0 + 2 P1) / 3, all opaque
 *   three colours: P2 = (P0 + P1) / 2, P3 = transparent black (0, 0, 0, 0)
 * DXT1 uses three colours when c0 <= c1 (as unsigned numbers), else four;
 * the colour halves of DXT3 and DXT5 always use four.
 *
 * Explicit-alpha block (8 bytes, DXT3): the 4-bit alpha n of texel i in bits
 * 4i to 4i + 3 of the 64-bit word; it decodes to n * 17.
 *
 * Interpolated-alpha block (8 bytes: DXT5 bytes 0-7, a BC4 block, each half
 * of a BC5 block): a0 (byte 0), a1 (byte 1) and the 3-bit index of texel i
 * in bits 3i to 3i + 2 of the 48-bit number in bytes 2-7.  Palette, rounding
 * to nearest:
 *   a0 > a1:  A0 = a0, A1 = a1, A(k+1) = ((7 - k) a0 + k a1 + 3) / 7, k = 1..6
 *   a0 <= a1: A0 = a0, A1 = a1, A(k+1) = ((5 - k) a0 + k a1 + 2) / 5, k = 1..4,
 *             A6 = 0, A7 = 255
 *
 * Compound blocks: DXT3 = explicit-alpha block, colour block; DXT5 =
 * interpolated-alpha block, colour block; BC5 = the R block, the G block. */
#ifndef ZYRJP_TEXTURE_H
#define ZYRJP_TEXTURE_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- Decoders ----
 *
 * Each takes
 *   pSrc      the block stream, nbx * nby blocks (read only)
 *   pDst      the top-left pixel of the image
 *   dstStep   bytes from one image row to the next (signed, not 0)
 *   roiSize   the region in pixels
 * checks as above and writes every pixel of the region. */

/* zyriTextureDecodeBlockToRGBA_DXT1_8u_C1C4R: 8-byte DXT1 blocks to RGBA:
 * texel i is palette entry i of the colour block, three-colour mode when
 * c0 <= c1. */
zyrStatusCode zyriTextureDecodeBlockToRGBA_DXT1_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int dstStep,
                                                         RegionSize roiSize);

/* zyriTextureDecodeBlockToRGBA_DXT3_8u_C1C4R: 16-byte DXT3 blocks to RGBA:
 * R, G, B from the four-colour palette of bytes 8-15, A = n * 17 from the
 * explicit-alpha block. */
zyrStatusCode zyriTextureDecodeBlockToRGBA_DXT3_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int dstStep,
                                                         RegionSize roiSize);

/* zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R: 16-byte DXT5 blocks to RGBA:
 * R, G, B from the four-colour palette of bytes 8-15, A from the
 * interpolated-alpha block of bytes 0-7. */
zyrStatusCode zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R(const uint8_t* pSrc, uint8_t* pDst, int dstStep,
                                                         RegionSize roiSize);

/* zyriTextureDecodeBlock_BC4_8u_C1R: 8-byte BC4 (unsigned) blocks to one
 * byte a pixel: the value of texel i from the interpolated-alpha block, the
 * same byte the DXT5 decoder gives as A for the same 8 bytes. */
zyrStatusCode zyriTextureDecodeBlock_BC4_8u_C1R(const uint8_t* pSrc, uint8_t* pDst, int dstStep, RegionSize roiSize);

/* zyriTextureDecodeBlockToRG_BC5_8u_C1C2R: 16-byte BC5 (unsigned) blocks to
 * R, G pairs: R from the block of bytes 0-7, G from bytes 8-15, each half
 * in its own palette mode. */
zyrStatusCode zyriTextureDecodeBlockToRG_BC5_8u_C1C2R(const uint8_t* pSrc, uint8_t* pDst, int dstStep,
                                                      RegionSize roiSize);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_TEXTURE_H */
