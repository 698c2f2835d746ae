// Full-resolution Y, Cb and Cr planes to RGB and BGR pixels and planes.  The
// three-byte and planar forms convert the bulk of each row with the Q14 row
// kernel and the last 0 to 3 pixels with the tables, rows over threads; the
// four-byte forms run the Q4 image kernel on the calling thread.
#include "common/parallel_rows.h"
#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/inverse_rows.h"
#include "jpeg/sampling.h"

namespace zyr {
namespace {

using Kernel3 = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, uint8_t*, int);

// Shared body of the RGB and BGR three-byte functions. Format sets the byte order of the pixels
// the tables convert and kernel that of the rest. Nothing here compares the two, so a caller must
// pass a matching pair, or the last pixels of a row come out with R and B swapped.
template <class Format>
zyrStatusCode toPixels(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep, RegionSize roiSize,
                       Kernel3 kernel) {
  // Kept apart from the next statement because all arguments of an inOrder call are evaluated
  // before it runs: pSrc must be known to be non-null before planeEntries looks into it.
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst)))
    return failure;
  if (const auto failure = check::inOrder(planeEntries(pSrc, 3), check::step(srcStep), check::step(dstStep),
                                          check::size(roiSize)))
    return failure;
  const Rows<const uint8_t> y(pSrc[0], srcStep), cb(pSrc[1], srcStep), cr(pSrc[2], srcStep);
  const Rows<uint8_t> dst(pDst, dstStep);
  // n is the part of the row left to the kernel, which takes multiples of 4: width 10 gives n = 8
  // and leaves pixels 8 and 9 to the tables, while width 3 gives n = 0 and the tables do the whole
  // row.
  const int width = roiSize.width, n = kernelPixels(width);
  const auto rowWork = [&](int32_t row) {
    if (n >= 4) kernel(y.row(row), cb.row(row), cr.row(row), dst.row(row), n);
    // Takes the row starts and the full width, not n, so the row pointers are not advanced here.
    if (n != width) tableRowEnd<ycc::PixelsOut<Format>>(y.row(row), cb.row(row), cr.row(row), dst.row(row), width);
  };
  // A decoder converts one row a call: such small images skip the thread
  // frame, which would run them on the calling thread in order all the same.
  const int32_t area = wrappedArea(width, roiSize.height);
  // The product may wrap in 32 bits (65536 x 65536 gives 0), hence the test for a positive area.
  // Both branches run the same rowWork on each row, so the choice does not change the pixels.
  if (area > 0 && area <= kSerialPixelLimit) {
    for (int32_t row = 0; row < roiSize.height; ++row) rowWork(row);
  } else {
    forEachRow(area, roiSize.height, rowWork);
  }
  return zyrStatusOk;
}

template <class Order>
zyrStatusCode toFourBytePixels(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                               RegionSize roiSize, uint8_t alpha) {
  if (const auto failure = check::inOrder(check::pointer(pDst), check::pointer(pSrc))) return failure;
  if (const auto failure = check::inOrder(planeEntries(pSrc, 3), check::size(roiSize))) return failure;
  // The image kernel takes a step per plane; at 4:4:4 the planes are equally wide and share the
  // one step.
  const int steps[3] = {srcStep, srcStep, srcStep};
  ycbcrImageQ4<jpeg::Chroma444, Order, 4>(pSrc, steps, pDst, dstStep, roiSize, alpha);
  return zyrStatusOk;
}

}  // namespace

zyrStatusCode zyriYCbCrToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                           RegionSize roiSize) {
  return toPixels<jpeg::Rgb24>(pSrc, srcStep, pDst, dstStep, roiSize, ownzj_YCbCrToRGB_JPEG_8u_P3C3);
}

zyrStatusCode zyriYCbCrToBGR_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                           RegionSize roiSize) {
  return toPixels<jpeg::Bgr24>(pSrc, srcStep, pDst, dstStep, roiSize, ownzj_YCbCrToBGR_JPEG_8u_P3C3);
}

zyrStatusCode zyriYCbCrToRGB_JPEG_8u_P3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* const pDst[3],
                                         int dstStep, RegionSize roiSize) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst))) return failure;
  // pDst is an array here too, so its three entries are checked as well as those of pSrc.
  if (const auto failure = check::inOrder(planeEntries(pSrc, 3), planeEntries(pDst, 3), check::step(srcStep),
                                          check::step(dstStep), check::size(roiSize)))
    return failure;
  const Rows<const uint8_t> y(pSrc[0], srcStep), cb(pSrc[1], srcStep), cr(pSrc[2], srcStep);
  const Rows<uint8_t> r(pDst[0], dstStep), g(pDst[1], dstStep), b(pDst[2], dstStep);
  const int width = roiSize.width, n = kernelPixels(width);
  // Rows can run on different threads: the lambda only reads the captured row views and writes its
  // own row of the three planes.
  forEachRow(wrappedArea(width, roiSize.height), roiSize.height, [&](int32_t row) {
    if (n >= 4) ownzj_YCbCrToRGB_JPEG_8u_P3(y.row(row), cb.row(row), cr.row(row), r.row(row), g.row(row), b.row(row), n);
    tableRowEnd<ycc::RgbPlanesOut>(y.row(row), cb.row(row), cr.row(row), {{r.row(row), g.row(row), b.row(row)}}, width);
  });
  return zyrStatusOk;
}

zyrStatusCode zyriYCbCrToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                           RegionSize roiSize, uint8_t alpha) {
  return toFourBytePixels<jpeg::RgbOrder>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

zyrStatusCode zyriYCbCrToBGR_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                           RegionSize roiSize, uint8_t alpha) {
  return toFourBytePixels<jpeg::BgrOrder>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

}  // namespace zyr
