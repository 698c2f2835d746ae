// Internal kernels of the conversions from YCbCr and YCCK and of the chroma
// up-sampling, with the plain form of each in namespace scalar (same name,
// same arguments, same results).  Kernels check nothing: their callers pass
// non-null rows, counts of at least 1 and rows as long as the kernel reads.
// No pointer or step needs any alignment.
#pragma once

#include <cstdint>

#include "zyrjp/types.h"

namespace zyr {

#define ZYR_INVERSE_KERNELS                                                                                      \
  /* 4:4:4 row kernels, Q14: n pixels (n a multiple of 4), exactly n read and written per row. */              \
  void ownzj_YCbCrToRGB_JPEG_8u_P3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pR,       \
                                   uint8_t* pG, uint8_t* pB, int n);                                            \
  void ownzj_YCbCrToRGB_JPEG_8u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pDst,   \
                                     int n);                                                                    \
  void ownzj_YCbCrToBGR_JPEG_8u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pDst,   \
                                     int n);                                                                    \
  /* Inks C, M, Y; the four-byte form leaves a copy of Y in byte 3 for the caller's K. */                      \
  void ownzj_YCCKToCMYK_JPEG_8u_P4(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pC,       \
                                   uint8_t* pM, uint8_t* pYellow, int n);                                       \
  void ownzj_YCCKToCMYK_JPEG_8u_P4C4(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pDst,   \
                                     int n);                                                                    \
  void ownzj_YCbCrToRGB555_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr,            \
                                           uint16_t* pDst, int n);                                              \
  void ownzj_YCbCrToBGR555_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr,            \
                                           uint16_t* pDst, int n);                                              \
  void ownzj_YCbCrToRGB565_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr,            \
                                           uint16_t* pDst, int n);                                              \
  void ownzj_YCbCrToBGR565_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr,            \
                                           uint16_t* pDst, int n);                                              \
  /* Whole images, Q4, on the calling thread: Sampling is jpeg::Chroma444 (Bytes 4 only), Chroma422 or */     \
  /* Chroma420, Order jpeg::RgbOrder or BgrOrder, Bytes 3 or 4; alpha is the fourth byte of every pixel. */    \
  /* 4:4:4 converts every pixel; 4:2:2 and 4:2:0 the even columns (and, for 4:2:0, the even rows) and */       \
  /* leave an odd last column (row) alone.  Plane steps are per plane. */                                      \
  template <class Sampling, class Order, int Bytes>                                                            \
  void ycbcrImageQ4(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep,            \
                    RegionSize roiSize, uint8_t alpha);                                                        \
  /* The same with a run-time order: 0 R, G, B; else B, G, R. */                                               \
  void ownzj_YCbCrToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,     \
                                      RegionSize roiSize, int alpha, int order);                                \
  void ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,      \
                                         int dstStep, RegionSize roiSize, int order);                           \
  void ownzj_YCbCr411ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,      \
                                         int dstStep, RegionSize roiSize, int alpha, int order);                \
  void ownzj_YCbCr422ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,      \
                                         int dstStep, RegionSize roiSize, int order);                           \
  void ownzj_YCbCr422ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,      \
                                         int dstStep, RegionSize roiSize, int alpha, int order);                \
  /* Interleaved Y0 Cb Y1 Cr to R, G, B: n pixels (a multiple of 8), 2n bytes read, 3n written. */             \
  void ownzj_YCbCr422ToRGB_JPEG_8u_C2C3(const uint8_t* pSrc, uint8_t* pDst, int n);                              \
  /* Triangle up-sampling of one row.  Whole-plane forms: n outputs from source samples -1 .. n/2 */           \
  /* (the last only for even n).  One-row forms: 2w outputs from samples 0 .. w-1, ends replicated. */          \
  void ownzj_SampleUpH2V1_JPEG_8u_C1(const uint8_t* pSrc, uint8_t* pDst, uint32_t n);                           \
  void ownzj_SampleUpH2V2_JPEG_8u_C1(const uint8_t* pNear, const uint8_t* pFar, uint8_t* pDst, uint32_t n);      \
  void ownzj_SampleUpRowH2V1_Triangle_JPEG_8u_C1(const uint8_t* pSrc, int w, uint8_t* pDst);                     \
  void ownzj_SampleUpRowH2V2_Triangle_JPEG_8u_C1(const uint8_t* pNear, const uint8_t* pFar, int w, uint8_t* pDst);

ZYR_INVERSE_KERNELS
namespace scalar {
ZYR_INVERSE_KERNELS
}  // namespace scalar
#undef ZYR_INVERSE_KERNELS

}  // namespace zyr
