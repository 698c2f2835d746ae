// 4:2:0 and 4:2:2 YCbCr planes to RGB and BGR pixels, each chroma sample
// repeated over the pixels it covers (no separate up-sampling pass), on the
// calling thread; the even part of the image is converted and an odd size
// reported with a warning.
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/inverse_rows.h"
#include "jpeg/pixel_format.h"
#include "jpeg/sampling.h"

namespace zyr {
namespace {

// One chroma sample spans two columns in both samplings, so a narrower image has no complete pair
// to convert.
constexpr int kMinWidth = 2;
// Fills the alpha argument for three-byte pixels, which have no fourth byte to store it in.
constexpr uint8_t kNoAlpha = 0;

// The checks of the planar functions, the conversion of the even part, and
// the warning for an odd size.  The step array is checked too: it is read
// before any row is reached.
template <class Chroma, class Convert>
zyrStatusCode convertPlanes(const uint8_t* const pSrc[3], const int srcStep[3], const uint8_t* pDst, RegionSize size,
                            Convert convert) {
  if (const auto failure = check::inOrder(check::pointer(pDst), check::pointer(pSrc))) return failure;
  if (const auto failure = check::inOrder(planeEntries(pSrc, 3), check::pointer(srcStep))) return failure;
  // Zero and negative sizes are refused here as well, and the least height depends on the
  // sampling. Nothing has been written at this point.
  if (size.width < kMinWidth || size.height < Chroma::kV) return zyrStatusBadSize;
  convert();
  // The warning follows a completed conversion: a 5 x 4 image has columns 0 to 3 written and still
  // returns zyrStatusOddSizeWarning, so a caller must not take every status other than zyrStatusOk
  // to mean that there is no output.
  return Chroma::odd(size) ? zyrStatusOddSizeWarning : zyrStatusOk;
}

}  // namespace

// Despite the 411 in the name, the sampling is 4:2:0: one Cb and one Cr sample cover 2 x 2 pixels,
// so a 640 x 480 image has 320 x 240 chroma planes.
zyrStatusCode zyriYCbCr411ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  return convertPlanes<jpeg::Chroma420>(pSrc, srcStep, pDst, roiSize, [&] {
    // roiSize goes in uncut, since the kernel itself leaves out an odd last column and row.
    ycbcrImageQ4<jpeg::Chroma420, jpeg::RgbOrder, 3>(pSrc, srcStep, pDst, dstStep, roiSize, kNoAlpha);
  });
}

zyrStatusCode zyriYCbCr411ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  return convertPlanes<jpeg::Chroma420>(pSrc, srcStep, pDst, roiSize, [&] {
    ycbcrImageQ4<jpeg::Chroma420, jpeg::BgrOrder, 3>(pSrc, srcStep, pDst, dstStep, roiSize, kNoAlpha);
  });
}

zyrStatusCode zyriYCbCr411ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  return convertPlanes<jpeg::Chroma420>(pSrc, srcStep, pDst, roiSize, [&] {
    // At four bytes a pixel, a row of width 5 has bytes 0 to 15 written; bytes 16 to 19, alpha
    // included, keep their old contents.
    ycbcrImageQ4<jpeg::Chroma420, jpeg::RgbOrder, 4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
  });
}

zyrStatusCode zyriYCbCr411ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  return convertPlanes<jpeg::Chroma420>(pSrc, srcStep, pDst, roiSize, [&] {
    ycbcrImageQ4<jpeg::Chroma420, jpeg::BgrOrder, 4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
  });
}

zyrStatusCode zyriYCbCr422ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  // The sampling given to convertPlanes must be the one given to the kernel, or the size check and
  // the warning would not fit the pixels converted. At 4:2:2 chroma is halved across only, so an
  // odd height loses no row.
  return convertPlanes<jpeg::Chroma422>(pSrc, srcStep, pDst, roiSize, [&] {
    ycbcrImageQ4<jpeg::Chroma422, jpeg::RgbOrder, 3>(pSrc, srcStep, pDst, dstStep, roiSize, kNoAlpha);
  });
}

zyrStatusCode zyriYCbCr422ToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize) {
  return convertPlanes<jpeg::Chroma422>(pSrc, srcStep, pDst, roiSize, [&] {
    ycbcrImageQ4<jpeg::Chroma422, jpeg::BgrOrder, 3>(pSrc, srcStep, pDst, dstStep, roiSize, kNoAlpha);
  });
}

zyrStatusCode zyriYCbCr422ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  return convertPlanes<jpeg::Chroma422>(pSrc, srcStep, pDst, roiSize, [&] {
    ycbcrImageQ4<jpeg::Chroma422, jpeg::RgbOrder, 4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
  });
}

zyrStatusCode zyriYCbCr422ToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                              int dstStep, RegionSize roiSize, uint8_t alpha) {
  return convertPlanes<jpeg::Chroma422>(pSrc, srcStep, pDst, roiSize, [&] {
    // Each pixel is stored as B, G, R, alpha.
    ycbcrImageQ4<jpeg::Chroma422, jpeg::BgrOrder, 4>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
  });
}

}  // namespace zyr
