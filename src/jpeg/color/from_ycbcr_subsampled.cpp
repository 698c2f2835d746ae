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
constexpr int kMinWidth = 2;

// The chroma sampling: the least height that holds a whole chroma sample, and
// the sizes that leave a column or row of pixels unconverted.
struct Chroma420 {
  static constexpr int kMinHeight = 2;
  static constexpr bool odd(RegionSize s) { return (s.width & 1) || (s.height & 1); }
};
struct Chroma422 {
  static constexpr int kMinHeight = 1;
  static constexpr bool odd(RegionSize s) { return s.width & 1; }
};

// The checks of the planar functions, the conversion of the even part, and
// the warning for an odd size.  The step array is checked too: it is read
// before any row is reached.
template <class Chroma, class Convert>
zyrStatusCode convertPlanes(const uint8_t* const pSrc[3], const int srcStep[3], const uint8_t* pDst, RegionSize size,
                            Convert convert) {
  if (const auto failure = check::inOrder(check::pointer(pDst), check::pointer(pSrc))) return failure;
  if (const auto failure = check::inOrder(planeEntries(pSrc, 3), check::pointer(srcStep))) return failure;
  if (size.width < kMinWidth || size.height < Chroma::kMinHeight) return zyrStatusBadSize;
  convert();
  return Chroma::odd(size) ? zyrStatusOddSizeWarning : zyrStatusOk;
}

}  // namespace

zyrStatusCode zyriYCbCr411ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  return convertPlanes<Chroma420>(pSrc, srcStep, pDst, roiSize, [&] {
    ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(pSrc, srcStep, pDst, dstStep, roiSize, kOrderRgb);
  });
}

zyrStatusCode zyriYCbCr411ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  return convertPlanes<Chroma420>(pSrc, srcStep, pDst, roiSize, [&] {
    ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(pSrc, srcStep, pDst, dstStep, roiSize, kOrderBgr);
  });
}

zyrStatusCode zyriYCbCr411ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  return convertPlanes<Chroma420>(pSrc, srcStep, pDst, roiSize, [&] {
    ownzj_YCbCr411ToRGB_JPEG_8u_P3C4R(pSrc, srcStep, pDst, dstStep, roiSize, alpha, kOrderRgb);
  });
}

zyrStatusCode zyriYCbCr411ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  return convertPlanes<Chroma420>(pSrc, srcStep, pDst, roiSize, [&] {
    ownzj_YCbCr411ToRGB_JPEG_8u_P3C4R(pSrc, srcStep, pDst, dstStep, roiSize, alpha, kOrderBgr);
  });
}

zyrStatusCode zyriYCbCr422ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  return convertPlanes<Chroma422>(pSrc, srcStep, pDst, roiSize, [&] {
    ownzj_YCbCr422ToRGB_JPEG_8u_P3C3R(pSrc, srcStep, pDst, dstStep, roiSize, kOrderRgb);
  });
}

zyrStatusCode zyriYCbCr422ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  return convertPlanes<Chroma422>(pSrc, srcStep, pDst, roiSize, [&] {
    ownzj_YCbCr422ToRGB_JPEG_8u_P3C3R(pSrc, srcStep, pDst, dstStep, roiSize, kOrderBgr);
  });
}

zyrStatusCode zyriYCbCr422ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  return convertPlanes<Chroma422>(pSrc, srcStep, pDst, roiSize, [&] {
    ownzj_YCbCr422ToRGB_JPEG_8u_P3C4R(pSrc, srcStep, pDst, dstStep, roiSize, alpha, kOrderRgb);
  });
}

zyrStatusCode zyriYCbCr422ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  return convertPlanes<Chroma422>(pSrc, srcStep, pDst, roiSize, [&] {
    ownzj_YCbCr422ToRGB_JPEG_8u_P3C4R(pSrc, srcStep, pDst, dstStep, roiSize, alpha, kOrderBgr);
  });
}

}  // namespace zyr
