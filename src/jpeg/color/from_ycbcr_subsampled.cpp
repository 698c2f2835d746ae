// 4:2:0 and 4:2:2 YCbCr planes to RGB and BGR pixels, each chroma sample
// repeated over the pixels it covers (no separate up-sampling pass), on the
// calling thread; the even part of the image is converted and an odd size
// reported with a warning.
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/inverse_rows.h"

namespace zyr {
namespace {

constexpr int kOrderRgb = 0, kOrderBgr = 1;
constexpr int kMinWidth = 2, kMinHeight420 = 2;

// The checks of the planar functions.  The step array is checked too: it is
// read before any row is reached.
zyrStatusCode checkPlanes(const uint8_t* const pSrc[3], const int srcStep[3], const uint8_t* pDst) {
  if (const auto failure = check::inOrder(check::pointer(pDst), check::pointer(pSrc))) return failure;
  return check::inOrder(planeEntries(pSrc, 3), check::pointer(srcStep));
}

zyrStatusCode check420(const uint8_t* const pSrc[3], const int srcStep[3], const uint8_t* pDst, RegionSize size) {
  if (const auto failure = checkPlanes(pSrc, srcStep, pDst)) return failure;
  return size.width < kMinWidth || size.height < kMinHeight420 ? zyrStatusBadSize : zyrStatusOk;
}

zyrStatusCode check422(const uint8_t* const pSrc[3], const int srcStep[3], const uint8_t* pDst, RegionSize size) {
  if (const auto failure = checkPlanes(pSrc, srcStep, pDst)) return failure;
  return size.width < kMinWidth || size.height < 1 ? zyrStatusBadSize : zyrStatusOk;
}

constexpr zyrStatusCode oddWarning(bool odd) { return odd ? zyrStatusOddSizeWarning : zyrStatusOk; }
constexpr zyrStatusCode done420(RegionSize s) { return oddWarning((s.width & 1) || (s.height & 1)); }
constexpr zyrStatusCode done422(RegionSize s) { return oddWarning(s.width & 1); }

}  // namespace

zyrStatusCode zyriYCbCr411ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  if (const auto failure = check420(pSrc, srcStep, pDst, roiSize)) return failure;
  ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(pSrc, srcStep, pDst, dstStep, roiSize, kOrderRgb);
  return done420(roiSize);
}

zyrStatusCode zyriYCbCr411ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  if (const auto failure = check420(pSrc, srcStep, pDst, roiSize)) return failure;
  ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(pSrc, srcStep, pDst, dstStep, roiSize, kOrderBgr);
  return done420(roiSize);
}

zyrStatusCode zyriYCbCr411ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  if (const auto failure = check420(pSrc, srcStep, pDst, roiSize)) return failure;
  ownzj_YCbCr411ToRGB_JPEG_8u_P3C4R(pSrc, srcStep, pDst, dstStep, roiSize, alpha, kOrderRgb);
  return done420(roiSize);
}

zyrStatusCode zyriYCbCr411ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  if (const auto failure = check420(pSrc, srcStep, pDst, roiSize)) return failure;
  ownzj_YCbCr411ToRGB_JPEG_8u_P3C4R(pSrc, srcStep, pDst, dstStep, roiSize, alpha, kOrderBgr);
  return done420(roiSize);
}

zyrStatusCode zyriYCbCr422ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  if (const auto failure = check422(pSrc, srcStep, pDst, roiSize)) return failure;
  ownzj_YCbCr422ToRGB_JPEG_8u_P3C3R(pSrc, srcStep, pDst, dstStep, roiSize, kOrderRgb);
  return done422(roiSize);
}

zyrStatusCode zyriYCbCr422ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  if (const auto failure = check422(pSrc, srcStep, pDst, roiSize)) return failure;
  ownzj_YCbCr422ToRGB_JPEG_8u_P3C3R(pSrc, srcStep, pDst, dstStep, roiSize, kOrderBgr);
  return done422(roiSize);
}

zyrStatusCode zyriYCbCr422ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  if (const auto failure = check422(pSrc, srcStep, pDst, roiSize)) return failure;
  ownzj_YCbCr422ToRGB_JPEG_8u_P3C4R(pSrc, srcStep, pDst, dstStep, roiSize, alpha, kOrderRgb);
  return done422(roiSize);
}

zyrStatusCode zyriYCbCr422ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  if (const auto failure = check422(pSrc, srcStep, pDst, roiSize)) return failure;
  ownzj_YCbCr422ToRGB_JPEG_8u_P3C4R(pSrc, srcStep, pDst, dstStep, roiSize, alpha, kOrderBgr);
  return done422(roiSize);
}

}  // namespace zyr
