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

/* ---- Encoders ----
 *
 * Each takes
 *   pSrc      the top-left pixel of the image (read only)
 *   srcStep   bytes from one image row to the next (signed, not 0)
 *   roiSize   the region in pixels
 *   pDst      room for the nbx * nby blocks of the stream
 * checks as above (pDst before srcStep) and writes exactly nbx * nby blocks.
 * The encoders make one pass and no search: the same tile always gives the
 * same block, and the result is fixed by the rules below.
 *
 * Interpolated-alpha block of 16 values v (the alpha of DXT5, every BC4 block,
 * both halves of BC5): inset = (max - min) >> 4; a0 = hi = max - inset,
 * a1 = lo = min + inset; with half = (hi - lo) / 14 and the seven thresholds
 * t_k = (k hi + (7 - k) lo) / 7 + half (k = 0..6, divisions truncating), a
 * value at or below t_0 takes index 1 (lo), one above t_6 index 0 (hi), one
 * in (t_(k-1), t_k] index 8 - k: a value equal to a threshold takes the
 * entry on the lo side.  a0 >= a1, equal only for 16 equal values.
 *
 * Colour block of 16 RGBA pixels (DXT1, and bytes 8-15 of DXT3 and DXT5; A
 * is not read): per channel inset = (max - min) >> 4, max' = max - inset,
 * min' = min + inset; c0 = max' and c1 = min' truncated to 565 (so c0 >= c1;
 * the three-colour mode and transparency are never chosen); with the
 * four-colour palette of c0 and c1 and d_k the sum over R, G, B of
 * |pixel - P_k|, the index is x2 + 2 (x0 or x1), where x0 = d1 > d2 and
 * d0 > d2, x1 = d0 > d3 and d1 > d3, x2 = d0 > d3 and d2 > d3. */

/* zyriTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R: RGBA to 8-byte DXT1 blocks:
 * the colour block of each tile. */
zyrStatusCode zyriTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                           uint8_t* pDst);

/* zyriTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R: RGBA to 16-byte DXT3 blocks:
 * the 4-bit alpha A >> 4 of each texel (bytes 0-7), then the colour block of
 * the tile's R, G, B. */
zyrStatusCode zyriTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                           uint8_t* pDst);

/* zyriTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R: RGBA to 16-byte DXT5 blocks:
 * the interpolated-alpha block of the A values, then the colour block of the
 * tile's R, G, B. */
zyrStatusCode zyriTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                           uint8_t* pDst);

/* zyriTextureEncodeBlock_BC4_8u_C1R: one byte a pixel to 8-byte BC4
 * (unsigned) blocks: the interpolated-alpha block of the 16 values, the same
 * bytes as the alpha half of DXT5 for the same values. */
zyrStatusCode zyriTextureEncodeBlock_BC4_8u_C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize, uint8_t* pDst);

/* zyriTextureEncodeBlockFromRG_BC5_8u_C2C1R: R, G pairs to 16-byte BC5
 * (unsigned) blocks: the interpolated-alpha block of the R values, then that
 * of the G values; the channels never influence each other. */
zyrStatusCode zyriTextureEncodeBlockFromRG_BC5_8u_C2C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                        uint8_t* pDst);

/* zyriTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R: Y, Co, Cg pixels (chroma
 * with 128 as zero) to 16-byte blocks of the DXT5 layout, for a reader that
 * decodes them as DXT5 and undoes the scaling itself:
 *  - bytes 0-7: the interpolated-alpha block of Y with the exact largest and
 *    smallest Y as a0 and a1 (no inset), indices by the thresholds above;
 *  - chroma scale: m = the largest |Co - 128| and |Cg - 128| of the tile;
 *    code q = 3 (scale 4) when m <= 31, 1 (scale 2) when m <= 63, else 0
 *    (scale 1); every Co and Cg becomes s (v - 128) + 128;
 *  - per scaled channel with range lo..hi and d = (hi - lo) - 7:
 *    high = (16 hi - d) >> 4, low = max(0, (16 lo + d) >> 4), each cut to its
 *    field (Co 5 bits, Cg 6 bits) and expanded back to 8 bits;
 *  - when more than 8 texels lie off the diagonal (exactly one of Co >= the
 *    rounded mean of the Co endpoints and Cg >= that of the Cg endpoints)
 *    the Cg endpoints are exchanged;
 *  - c0 = Co high (red), Cg (green), q (blue), c1 the same of the low ends;
 *    colour indices by the network above over |dCo| + |dCg| against the
 *    four-colour palette of the 8-bit endpoints.
 * The caller's image is never written. */
zyrStatusCode zyriTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                            uint8_t* pDst);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_TEXTURE_H */
