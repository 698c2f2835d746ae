// YCCK planes back to CMYK: the inks are 255 minus the colours of the JFIF
// inverse transform, K is copied.  Q14 row kernel for the bulk of each row,
// tables for the last 0 to 3 pixels, rows over threads.
#include <cstring>

#include "common/parallel_rows.h"
#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/inverse_rows.h"

namespace zyr {

zyrStatusCode zyriYCCKToCMYK_JPEG_8u_P4C4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* pDst, int dstStep,
                                           RegionSize roiSize) {
  // The two array pointers are checked in a statement of their own because the arguments of one
  // call are all evaluated before it runs, and planeEntries needs a usable pSrc.
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst))) return failure;
  if (const auto failure = check::inOrder(planeEntries(pSrc, 4), check::step(srcStep), check::step(dstStep),
                                          check::size(roiSize)))
    return failure;
  const Rows<const uint8_t> y(pSrc[0], srcStep), cb(pSrc[1], srcStep), cr(pSrc[2], srcStep), k(pSrc[3], srcStep);
  const Rows<uint8_t> dst(pDst, dstStep);
  const int width = roiSize.width, n = kernelPixels(width);
  // Rows may run on several threads in any order: the body writes only destination row `row`, and
  // the locals it captures by reference are only read.
  forEachRow(wrappedArea(width, roiSize.height), roiSize.height, [&](int32_t row) {
    uint8_t* out = dst.row(row);
    const uint8_t* black = k.row(row);
    // Rows too short for the kernel go entirely through the tables. tableRowEnd gets the width and
    // not n, so its starting pixel has to agree with kernelPixels.
    if (n >= 4) ownzj_YCCKToCMYK_JPEG_8u_P4C4(y.row(row), cb.row(row), cr.row(row), out, n);
    // By the tables, Y = 100 with Cb = Cr = 128 gives R = G = B = 100, hence 155 for each of the
    // three inks.
    tableRowEnd<ycc::InkPixelsOut>(y.row(row), cb.row(row), cr.row(row), out, width);
    // K is written last and over the full width, so it replaces whatever the colour steps left in
    // that byte of each pixel.
    for (int x = 0; x < width; ++x) out[x * jpeg::Cmyk32::kBytes + jpeg::Cmyk32::kK] = black[x];
  });
  return zyrStatusOk;
}

zyrStatusCode zyriYCCKToCMYK_JPEG_8u_P4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* const pDst[4],
                                         int dstStep, RegionSize roiSize) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst))) return failure;
  if (const auto failure = check::inOrder(planeEntries(pSrc, 4), planeEntries(pDst, 4), check::step(srcStep),
                                          check::step(dstStep), check::size(roiSize)))
    return failure;
  const Rows<const uint8_t> y(pSrc[0], srcStep), cb(pSrc[1], srcStep), cr(pSrc[2], srcStep), k(pSrc[3], srcStep);
  // Here `black` is the destination K plane, whereas in the interleaved function above it is a
  // source row.
  const Rows<uint8_t> c(pDst[0], dstStep), m(pDst[1], dstStep), ye(pDst[2], dstStep), black(pDst[3], dstStep);
  const int width = roiSize.width, n = kernelPixels(width);
  forEachRow(wrappedArea(width, roiSize.height), roiSize.height, [&](int32_t row) {
    if (n >= 4)
      ownzj_YCCKToCMYK_JPEG_8u_P4(y.row(row), cb.row(row), cr.row(row), c.row(row), m.row(row), ye.row(row), n);
    tableRowEnd<ycc::InkPlanesOut>(y.row(row), cb.row(row), cr.row(row), {{c.row(row), m.row(row), ye.row(row)}},
                                   width);
    // K passes through unchanged, one byte per pixel, so a row is a single copy; memcpy requires
    // that the source and destination K rows do not overlap.
    std::memcpy(black.row(row), k.row(row), static_cast<size_t>(width));
  });
  return zyrStatusOk;
}

}  // namespace zyr
