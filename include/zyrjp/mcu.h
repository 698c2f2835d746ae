/* zyrjp/mcu.h: JPEG MCU conversion with level shift.
 *
 * Each function converts exactly one minimum coded unit (T.81 A.2) between
 * interleaved pixels and level-shifted 16-bit 8x8 blocks: an encoder calls a
 * pixels-to-MCU function per MCU and hands the blocks to the forward DCT; a
 * decoder calls an MCU-to-pixels function per MCU with the blocks of the
 * inverse DCT.  No function takes a size: the name fixes the MCU.
 *
 * MCU geometry, by the chroma code in the name:
 *   444  8 x 8 pixels,   1 luma block
 *   422  16 x 8 pixels,  2 luma blocks: columns 0-7, then 8-15
 *   411  16 x 16 pixels, 4 luma blocks: top-left, top-right, bottom-left,
 *        bottom-right (this is 4:2:0: chroma halved across and down)
 * The chroma planes Cb and Cr hold one block each.  Pixel (y, x) of the MCU
 * corresponds to chroma sample (y, x) for 444, (y, x/2) for 422 and
 * (y/2, x/2) for 411.  Towards the MCU a chroma sample is made from the 1, 2
 * or 4 pixels that correspond to it; towards pixels every such pixel shows
 * the sample unchanged (replication, no interpolation).
 *
 * Planes: pDst (towards the MCU) or pSrc (towards pixels) is an array of 3
 * plane pointers (Y, Cb, Cr), or 4 (Y, Cb, Cr, K) for the CMYK functions.
 * A plane is its blocks one after another, each block 64 int16_t in row
 * order, with no step: the Y and K planes hold 64, 128 or 256 values (444,
 * 422, 411), Cb and Cr 64 each.  Every value of every block is written (or
 * read), nothing else.
 *
 * Pixels: row y of the MCU starts at the pixel pointer plus y * step bytes
 * (bytes also for 16-bit pixels).  Of each row exactly width * bytes-per-pixel
 * bytes are read or written; nothing between rows.  A step below the row's
 * bytes is accepted: rows then overlap, and towards pixels each byte keeps the
 * value of the lowest row that covers it.
 *   BGR, RGB       3 bytes: B, G, R or R, G, B
 *   YCbCr          3 bytes: Y, Cb, Cr (the sampling functions)
 *   CMYK           4 bytes: C, M, Y, K
 *   BGR555         little-endian word: blue bits 0-4, green 5-9, red 10-14;
 *                  bit 15 ignored on reading, written as 0
 *   BGR565         little-endian word: blue bits 0-4, green 5-10, red 11-15
 *   two-channel    4 bytes per pixel pair: Y0, Cb, Y1, Cr
 *
 * Level shift: towards the MCU, luma and K are the 8-bit value minus 128
 * (-128..127) and chroma is centred on 0; towards pixels 128 is added back
 * and every channel limited to 0..255.  The colour transform is JFIF's in
 * fixed point; each function's comment gives its arithmetic to the bit.
 *
 * Checks, in order; the first failure is returned and nothing is read or
 * written:
 *   pixels to MCU: -8 (pSrc NULL), -8 (pDst NULL), -14 (srcStep < 1),
 *                  -8 (pDst[0], pDst[1], pDst[2] (, pDst[3]) NULL, in turn)
 *   MCU to pixels: -8 (pSrc NULL), -8 (pDst NULL),
 *                  -8 (pSrc[0], pSrc[1], pSrc[2] (, pSrc[3]) NULL, in turn),
 *                  -14 (dstStep < 1)
 * Otherwise every function converts the whole MCU and returns 0.
 *
 * Alignment is never required.  Some functions compute with other constants
 * when a named plane is not at a multiple of 16 bytes ("16-aligned"); their
 * comments say which planes decide and give both results, which may differ
 * by 1.  No function keeps state; any number of threads may convert
 * different MCUs at once.
 */
#ifndef ZYRJP_MCU_H
#define ZYRJP_MCU_H

#include "zyrjp/types.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- RGB and BGR pixels to YCbCr blocks ----
 *
 * zyriRGBToYCbCr444LS_MCU_8u16s_C3P3R, ...422..., ...411..., and the BGR
 * functions of the same names: one MCU of 8-bit RGB (or BGR) pixels to
 * level-shifted Y, Cb, Cr blocks.
 *   pSrc, srcStep   the MCU's top-left pixel; rows srcStep bytes apart;
 *                   24 (444) or 48 bytes of each of the 8 (444, 422) or 16
 *                   (411) rows are read
 *   pDst            Y, Cb, Cr plane pointers, written
 * With R, G, B the pixel's bytes and sR, sG, sB their sums over the n = 1,
 * 2 or 4 pixels of a chroma sample, in Q14 rounded half up:
 *   Y  = (4899 R + 9617 G + 1868 B - 2088960) >> 14              (-128..127)
 *   Cb = (-2764 sR - 5428 sG + 8192 sB + rnd) >> sh              (-127..128)
 *   Cr = (8192 sR - 6860 sG - 1332 sB + rnd) >> sh
 * with (rnd, sh) = (8192, 14), (16384, 15), (32768, 16) for n = 1, 2, 4.
 * The 411 functions, when pDst[0] is not 16-aligned, compute instead in Q16
 * with floor: Y = ((19595 R + 38470 G + 7471 B) >> 16) - 128,
 * Cb = (-11059 sR - 21709 sG + 32768 sB) >> 18,
 * Cr = (32768 sR - 27439 sG - 5329 sB) >> 18; each value is then the one
 * above or 1 lower.  Checks and statuses: see the top of this file. */
zyrStatusCode zyriBGRToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriBGRToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriBGRToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriRGBToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriRGBToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]);

/* ---- BGR555 and BGR565 pixels to YCbCr blocks ----
 *
 * zyriBGR555ToYCbCr444LS_MCU_16u16s_C3P3R, ...422..., ...411..., and the
 * BGR565 functions of the same names: one MCU of packed 16-bit pixels to
 * level-shifted Y, Cb, Cr blocks.
 *   pSrc, srcStep   the MCU's top-left pixel word; rows srcStep bytes apart
 *                   (any value >= 1, odd included); 16 (444) or 32 bytes of
 *                   each row are read
 *   pDst            Y, Cb, Cr plane pointers, written
 * Each field is widened by a left shift, low bits zero: 5-bit fields give
 * 0..248, the 6-bit green of 565 gives 0..252 (BGR555 white gives Y 120).
 * Then the Q14 arithmetic of zyriRGBToYCbCr444LS_MCU_8u16s_C3P3R and its
 * kin, at every alignment.  Checks and statuses: see the top of this file. */
zyrStatusCode zyriBGR555ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriBGR555ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriBGR555ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriBGR565ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriBGR565ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriBGR565ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]);

/* ---- YCbCr blocks to RGB and BGR pixels ----
 *
 * zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R, ...422..., ...411..., and the BGR
 * functions of the same names: one MCU of Y, Cb, Cr blocks to 8-bit pixels.
 *   pSrc            Y, Cb, Cr plane pointers, read; any int16_t value
 *   pDst, dstStep   the MCU's top-left pixel; 24 (444) or 48 bytes of each
 *                   row are written
 * When all three planes are 16-aligned, each channel is Y plus a term,
 * added with 16-bit wrapping, then limited to 0..255:
 *   422 and 411: tR = (11485 Cr + 1052672) >> 13,
 *                tB = (14516 Cb + 1052672) >> 13,
 *                tG = -((5638 Cb + 11700 Cr - 2088960) >> 14),
 *                each reduced to its low 16 bits;
 *   444:         tR, tB as above but saturated to 16 bits, and
 *                tG = (-5638 Cb - 11700 Cr + 2105344) >> 14 saturated
 *                (at halfway cases G is 1 higher than in 422 and 411).
 * Otherwise, in Q16 with floor and 32-bit wrapping products:
 *   R = Y + ((91881 Cr) >> 16) + 128, G = Y + ((-22554 Cb - 46802 Cr) >> 16)
 *   + 128, B = Y + ((116130 Cb) >> 16) + 128, each limited to 0..255; for
 *   values up to 2048 in magnitude this is the result above or 1 lower.
 * Checks and statuses: see the top of this file. */
zyrStatusCode zyriYCbCr444ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep);
zyrStatusCode zyriYCbCr422ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep);
zyrStatusCode zyriYCbCr411ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep);
zyrStatusCode zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep);
zyrStatusCode zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep);
zyrStatusCode zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep);

/* ---- YCbCr blocks to BGR555 and BGR565 pixels ----
 *
 * zyriYCbCr444ToBGR555LS_MCU_16s16u_P3C3R, ...422..., ...411..., and the
 * BGR565 functions of the same names: one MCU of Y, Cb, Cr blocks to packed
 * 16-bit pixels, at every alignment.
 *   pSrc            Y, Cb, Cr plane pointers, read; any int16_t value
 *   pDst, dstStep   the MCU's top-left pixel word; 16 (444) or 32 bytes of
 *                   each row are written
 * Channels as the 16-aligned 422 and 411 case of
 * zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R; 444 saturates the three terms
 * instead of reducing them to 16 bits.  Each channel's top bits are packed
 * without rounding: BGR555 (R >> 3) << 10 | (G >> 3) << 5 | B >> 3 with bit
 * 15 clear, BGR565 (R >> 3) << 11 | (G >> 2) << 5 | B >> 3.
 * Checks and statuses: see the top of this file. */
zyrStatusCode zyriYCbCr444ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep);
zyrStatusCode zyriYCbCr422ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep);
zyrStatusCode zyriYCbCr411ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep);
zyrStatusCode zyriYCbCr444ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep);
zyrStatusCode zyriYCbCr422ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep);
zyrStatusCode zyriYCbCr411ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep);

/* ---- CMYK pixels to YCCK blocks ----
 *
 * zyriCMYKToYCCK444LS_MCU_8u16s_C4P4R, ...422..., ...411...: one MCU of CMYK
 * pixels to level-shifted Y, Cb, Cr and K blocks.
 *   pSrc, srcStep   the MCU's top-left pixel; 32 (444) or 64 bytes of each
 *                   row are read
 *   pDst            Y, Cb, Cr, K plane pointers, written; K is laid out as Y
 * r = 255 - C, g = 255 - M, b = 255 - Y are converted as R, G, B; K becomes
 * K - 128.  With pDst[0] and pDst[3] 16-aligned (422, 411) or all four planes
 * 16-aligned (444): the Q14 arithmetic of zyriRGBToYCbCr444LS_MCU_8u16s_C3P3R
 * and its kin, except that 444 chroma adds 8133 instead of 8192.  Otherwise
 * the Q16 floor arithmetic given there, with chroma shifted by 16, 17 or 18
 * (444, 422, 411).  Checks and statuses: see the top of this file. */
zyrStatusCode zyriCMYKToYCCK444LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pDst[4]);
zyrStatusCode zyriCMYKToYCCK422LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pDst[4]);
zyrStatusCode zyriCMYKToYCCK411LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pDst[4]);

/* ---- YCCK blocks to CMYK pixels ----
 *
 * zyriYCCK444ToCMYKLS_MCU_16s8u_P4C4R, ...422..., ...411...: one MCU of Y,
 * Cb, Cr and K blocks to CMYK pixels.
 *   pSrc            Y, Cb, Cr, K plane pointers, read; any int16_t value
 *   pDst, dstStep   the MCU's top-left pixel; 32 (444) or 64 bytes of each
 *                   row are written
 * With all four planes 16-aligned: the terms of
 * zyriYCbCr444ToBGR555LS_MCU_16s16u_P3C3R (444, saturated) or
 * zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R (422, 411, low 16 bits), then in 16-bit
 * wrapping arithmetic C = 255 - (Y + tR), M = 255 - (Y + tG),
 * Y = 255 - (Y + tB), K = K + 128, each limited to 0..255.  Otherwise the Q16
 * R, G, B of zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R's unaligned case, and
 * C = 255 - R, M = 255 - G, Y = 255 - B, K = K + 128 limited to 0..255.
 * Checks and statuses: see the top of this file. */
zyrStatusCode zyriYCCK444ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pSrc[4], uint8_t* pDst, int dstStep);
zyrStatusCode zyriYCCK422ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pSrc[4], uint8_t* pDst, int dstStep);
zyrStatusCode zyriYCCK411ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pSrc[4], uint8_t* pDst, int dstStep);

/* ---- YCbCr pixels to blocks and back, no colour conversion ----
 *
 * zyriSampleDown444LS_MCU_8u16s_C3P3R, ...422..., ...411...: one MCU of
 * Y, Cb, Cr pixels to level-shifted blocks.
 *   pSrc, srcStep   the MCU's top-left pixel; 24 (444) or 48 bytes a row
 *   pDst            Y, Cb, Cr plane pointers, written
 * Y - 128 per pixel; each chroma sample the floor of the mean of its n pixels
 * minus 128: (sum - 128 n) >> log2 n.  At every alignment.
 *
 * zyriSampleUp444LS_MCU_16s8u_P3C3R, ...422..., ...411...: one MCU of blocks
 * to Y, Cb, Cr pixels.
 *   pSrc            Y, Cb, Cr plane pointers, read; any int16_t value
 *   pDst, dstStep   the MCU's top-left pixel; 24 (444) or 48 bytes a row
 * Every byte is its sample plus 128 limited to 0..255; chroma is replicated.
 * At every alignment, with the same result.
 * Checks and statuses of both: see the top of this file. */
zyrStatusCode zyriSampleDown444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriSampleDown422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriSampleDown411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriSampleUp444LS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep);
zyrStatusCode zyriSampleUp422LS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep);
zyrStatusCode zyriSampleUp411LS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep);

/* ---- Two-channel 4:2:2 pixels to blocks and back ----
 *
 * zyriSplit422LS_MCU_8u16s_C2P3R: one 16 x 8 MCU of Y0, Cb, Y1, Cr pixels
 * (32 bytes a row) to blocks: every byte minus 128 becomes one sample; byte
 * 4k of a row is luma column 2k, 4k + 2 luma column 2k + 1 (columns 0-7 in
 * block 0, 8-15 in block 1), 4k + 1 Cb column k, 4k + 3 Cr column k.
 *   pSrc, srcStep   the MCU's top-left byte
 *   pDst            Y, Cb, Cr plane pointers, written
 *
 * zyriJoin422LS_MCU_16s8u_P3C2R: the reverse, every byte its sample plus
 * 128 limited to 0..255, at every alignment with the same result.
 *   pSrc            Y, Cb, Cr plane pointers, read; any int16_t value
 *   pDst, dstStep   the MCU's top-left byte; 32 bytes a row are written
 * Checks and statuses of both: see the top of this file. */
zyrStatusCode zyriSplit422LS_MCU_8u16s_C2P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]);
zyrStatusCode zyriJoin422LS_MCU_16s8u_P3C2R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep);

#ifdef __cplusplus
}
#endif

#endif /* ZYRJP_MCU_H */
