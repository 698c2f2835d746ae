// The vector kernels of the one-MCU conversions.  Each converts one whole MCU,
// checks nothing and returns nothing; its exported function has checked the
// arguments and, where it has a scalar path, chosen the kernel by the
// alignment of the planes.  Planes are Y, Cb, Cr (and K) in that order.
#pragma once

#include <cstdint>

namespace zyr {

// ---- Pixels to MCU ----
void ownzj_BGRToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr);
// The MCU is 16 by 8 pixels: pY receives two blocks (128 samples), left then right, and pCb and
// pCr one block each, with a chroma sample for every two pixels of a row.
void ownzj_BGRToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr);
// The 411 kernels work on the 4:2:0 geometry (Mcu420), 16 by 16 pixels: pY needs room for four
// blocks (256 samples), each chroma plane still for one.
void ownzj_BGRToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr);
// Same signature as the BGR kernel, so the compiler cannot catch a mix-up of the two, which would
// swap red and blue.
void ownzj_RGBToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr);
void ownzj_RGBToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr);
void ownzj_RGBToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr);

// A pixel is one 16-bit word holding all three channels, although the name ends in C3.
void ownzj_BGR555ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr);
void ownzj_BGR555ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr);
void ownzj_BGR555ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr);
void ownzj_BGR565ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr);
void ownzj_BGR565ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr);
void ownzj_BGR565ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr);

// Called only when all four planes are 16-byte aligned, since chroma rows are stored as whole
// 16-byte rows here; otherwise convert takes the Q16 path.
void ownzj_CMYKToYCCK444LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr,
                                           int16_t* pK);
// Only pY and pK must be 16-byte aligned; convert does not test pCb and pCr, so this kernel has to
// accept them at any address.
void ownzj_CMYKToYCCK422LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr,
                                           int16_t* pK);
// Black is kept at full resolution like luma, so pK takes four blocks too. The alignment rule is
// that of 4:2:2.
void ownzj_CMYKToYCCK411LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr,
                                           int16_t* pK);

// No colour conversion: the three channels go to the planes as they are, less the level shift, so
// bytes 0 to 255 become -128 to 127.
void ownzj_SampleDown444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr);
void ownzj_SampleDown422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr);
void ownzj_SampleDown411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr);

// Takes the plane array itself, not three pointers, so its entries must have been checked before
// the call.
void ownzj_Split422LS_MCU_8u16s_C2P3R(const uint8_t* pSrc, int srcStep, int16_t* const* pDst);

// ---- MCU to pixels ----
void ownzj_YCbCr444ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep);
// Pixel 9 of row 3 takes luma from block 1, element 64 + 3 * 8 + 1 = 89, and chroma element 3 * 8
// + 4 = 28, which pixel 8 shares.
void ownzj_YCbCr422ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep);
// Pixel 9 of row 11 takes luma from block 3, element 192 + 3 * 8 + 1 = 217, and chroma element 5 *
// 8 + 4 = 44, shared by a 2 by 2 square.
void ownzj_YCbCr411ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep);
void ownzj_YCbCr444ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep);
void ownzj_YCbCr422ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep);
void ownzj_YCbCr411ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep);

// Channels are cut to their top five bits without rounding: 255 gives 31, 8 gives 1 and 7 gives 0.
void ownzj_YCbCr444ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep);
void ownzj_YCbCr422ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep);
void ownzj_YCbCr411ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep);
// Green keeps six bits here, so a green of 4 already gives 1 while red and blue stay 0 up to 7.
void ownzj_YCbCr444ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep);
void ownzj_YCbCr422ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep);
void ownzj_YCbCr411ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep);

// Inks are 255 minus the converted channel, black is only shifted: with zero chroma, a luma of 27
// gives 155 and so inks of 100, and a K of -28 gives 100.
void ownzj_YCCK444ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                           const int16_t* pK, uint8_t* pDst, int dstStep);
void ownzj_YCCK422ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                           const int16_t* pK, uint8_t* pDst, int dstStep);
void ownzj_YCCK411ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                           const int16_t* pK, uint8_t* pDst, int dstStep);

// The shift must saturate at 16 bits: 32700 + 128 would wrap to a negative value and clamp to 0
// instead of 255.
void ownzj_SampleUp444LS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                         int dstStep);
// Changes to the arithmetic here belong in the q6_ copy below as well, or the two give different
// pixels.
void ownzj_SampleUp422LS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                         int dstStep);
// The Orvex variant's own copy of the 4:2:2 kernel: the same operations.
void q6_ownzj_SampleUp422LS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                            uint8_t* pDst, int dstStep);
void ownzj_SampleUp411LS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                         int dstStep);

// Two bytes per pixel: each pair of pixels has its own two luma samples and shares one Cb and one
// Cr, so a 16-pixel row is 32 bytes.
void ownzj_Join422LS_MCU_16s8u_P3C2R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                     int dstStep);

}  // namespace zyr
