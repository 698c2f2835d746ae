// Full-resolution Y, Cb and Cr planes to packed 555 and 565 pixels, on the
// calling thread: the Q14 row kernel for the bulk of each row, the tables for
// the last 0 to 3 pixels.
#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/inverse_rows.h"

namespace zyr {
namespace {

using PackedKernel = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, uint16_t*, int);

// Format governs only the table-driven row end, while kernel writes the bulk, so the two arguments
// must describe the same layout. A mismatched pair would change the channel order or bit widths in
// the last pixels of each row.
template <class Format>
zyrStatusCode toPacked(const uint8_t* const pSrc[3], int srcStep, uint16_t* pDst, int dstStep, RegionSize roiSize,
                       PackedKernel kernel) {
  // Tested in a statement of its own so that a null pSrc returns before planeEntries is called on
  // the array.
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst))) return failure;
  if (const auto failure = check::inOrder(planeEntries(pSrc, 3), check::step(srcStep), check::step(dstStep),
                                          check::size(roiSize)))
    return failure;
  // The three source planes share one srcStep, so they must have the same row pitch.
  const Rows<const uint8_t> y(pSrc[0], srcStep), cb(pSrc[1], srcStep), cr(pSrc[2], srcStep);
  const Rows<uint16_t> dst(pDst, dstStep);
  const int width = roiSize.width, n = kernelPixels(width);
  for (int row = 0; row < roiSize.height; ++row) {
    // Rows too short for one group of four skip the kernel and are left to the tables.
    if (n >= 4) kernel(y.row(row), cb.row(row), cr.row(row), dst.row(row), n);
    // Receives the row starts and the full width, not n, so it works out for itself where the
    // kernel stopped. Its split has to agree with kernelPixels, or pixels would be missed or
    // written twice.
    tableRowEnd<ycc::PackedOut<Format>>(y.row(row), cb.row(row), cr.row(row), dst.row(row), width);
  }
  return zyrStatusOk;
}

}  // namespace

// Each of the four entry points pairs a pixel format with the row kernel of that same layout; the
// checks and the loop are all in toPacked.
zyrStatusCode zyriYCbCrToRGB555_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint16_t* pDst,
                                                 int dstStep, RegionSize roiSize) {
  return toPacked<jpeg::Rgb555>(pSrc, srcStep, pDst, dstStep, roiSize, ownzj_YCbCrToRGB555_JPEG_8u16u_P3C3);
}

zyrStatusCode zyriYCbCrToBGR555_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint16_t* pDst,
                                                 int dstStep, RegionSize roiSize) {
  return toPacked<jpeg::Bgr555>(pSrc, srcStep, pDst, dstStep, roiSize, ownzj_YCbCrToBGR555_JPEG_8u16u_P3C3);
}

zyrStatusCode zyriYCbCrToRGB565_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint16_t* pDst,
                                                 int dstStep, RegionSize roiSize) {
  return toPacked<jpeg::Rgb565>(pSrc, srcStep, pDst, dstStep, roiSize, ownzj_YCbCrToRGB565_JPEG_8u16u_P3C3);
}

zyrStatusCode zyriYCbCrToBGR565_JPEG_8u16u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint16_t* pDst,
                                                 int dstStep, RegionSize roiSize) {
  return toPacked<jpeg::Bgr565>(pSrc, srcStep, pDst, dstStep, roiSize, ownzj_YCbCrToBGR565_JPEG_8u16u_P3C3);
}

}  // namespace zyr
