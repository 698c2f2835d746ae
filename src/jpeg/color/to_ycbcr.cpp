// RGB and BGR to YCbCr 4:4:4 with the JFIF transform (ITU-T T.871).
#include "jpeg/color/to_ycbcr.h"

#include "common/parallel_rows.h"
#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/plane_checks.h"

namespace zyr {
namespace {

using jpeg::kQ14Form;
using jpeg::kQ15Form;

// Three-byte row: Q15 vectors over the blocks of eight, straight from the
// pixels into pair multiply-adds; Q14 for the rest.
template <class Format>
void threeByteRow(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, int width) {
  // The part of the row covered by vectors: width 21 gives 16, and pixels 16 to 20 go to the
  // scalar loop below.
  const size_t blocks = 8 * static_cast<size_t>(width / 8);
  jpeg::vec::forPixelBlockSteps(blocks, [&](auto quads, auto d8, size_t x) {
    constexpr size_t kQuads = decltype(quads)::value;
    using Pairs = jpeg::vec::Q15Pairs<Format, kQuads>;
    hn::Vec<hn::Repartition<int16_t, decltype(d8)>> rg[kQuads], b1[kQuads];
    // The pixels are loaded and arranged into rg and b1 once, then reused by the three forms,
    // which differ only in their weights.
    Pairs::load(d8, src + Format::kBytes * x, rg, b1);
    jpeg::vec::storePixelBytes<kQuads>(d8, Pairs::template form<kQ15Form.y>(d8, rg, b1), y + x);
    jpeg::vec::storePixelBytes<kQuads>(d8, Pairs::template form<kQ15Form.cb>(d8, rg, b1), cb + x);
    jpeg::vec::storePixelBytes<kQuads>(d8, Pairs::template form<kQ15Form.cr>(d8, rg, b1), cr + x);
  });
  // This row end applies kQ14Form, whereas lumaRow in the luminance code stays with kQ15Form to
  // the end of the row. The two luma results therefore need not be identical in the last width mod
  // 8 columns.
  for (size_t x = blocks; x < static_cast<size_t>(width); ++x) {
    const jpeg::Rgb p = Format::load(src, static_cast<std::ptrdiff_t>(x));
    y[x] = jpeg::apply(kQ14Form.y, p.r, p.g, p.b);
    cb[x] = jpeg::apply(kQ14Form.cb, p.r, p.g, p.b);
    cr[x] = jpeg::apply(kQ14Form.cr, p.r, p.g, p.b);
  }
}

// Four-byte row: 16-bit block forms over the blocks of eight, Q14 for the
// last width mod 8 pixels.
template <class Format>
void fourByteRow(const uint8_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, int width) {
  const size_t blocks = 8 * static_cast<size_t>(width / 8);
  // Here x also counts pixels, so one index serves the three planes directly and is scaled by
  // kBytes for the source.
  jpeg::vec::forVectorSteps<8>(blocks, [&](auto d16, size_t x) {
    const hn::RebindToUnsigned<decltype(d16)> du16;
    hn::Vec<decltype(du16)> r, g, b;
    // Only r, g and b come out of each four-byte pixel; the fourth byte is not carried into any
    // plane. Widening to 16 bits gives the block forms room for their arithmetic.
    jpeg::vec::loadWidened<Format>(du16, src + x * Format::kBytes, r, g, b);
    jpeg::vec::storeBytes(du16, jpeg::vec::blockLuma(du16, r, g, b), y + x);
    // The template argument 0 here and in blockCr goes with the 0 in kQ14SumForm at the row end,
    // so keep the three the same.
    jpeg::vec::storeBytes(du16, jpeg::vec::blockCb<0>(du16, r, g, b), cb + x);
    jpeg::vec::storeBytes(du16, jpeg::vec::blockCr<0>(du16, r, g, b), cr + x);
  });
  // A different form from the kQ14Form used by threeByteRow, so the scalar loops of the two
  // functions are not interchangeable even though they look alike.
  constexpr jpeg::Form kRowEnd = jpeg::kQ14SumForm<0>;
  for (size_t x = blocks; x < static_cast<size_t>(width); ++x) {
    const jpeg::Rgb p = Format::load(src, static_cast<std::ptrdiff_t>(x));
    y[x] = jpeg::apply(kRowEnd.y, p.r, p.g, p.b);
    cb[x] = jpeg::apply(kRowEnd.cb, p.r, p.g, p.b);
    cr[x] = jpeg::apply(kRowEnd.cr, p.r, p.g, p.b);
  }
}

// Walks the rows in sequence and checks nothing itself: pDst and its three entries are used at
// once, so they must be valid on entry. The exported functions get here through fourByteExport,
// which tests the pointers and the size first. A height of 0 writes nothing.
template <class Format>
void fourByteImage(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep, RegionSize roi) {
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> y(pDst[0], dstStep), cb(pDst[1], dstStep), cr(pDst[2], dstStep);
  for (int row = 0; row < roi.height; ++row) fourByteRow<Format>(src.row(row), y.row(row), cb.row(row), cr.row(row), roi.width);
}

// Takes a kernel for a single row and supplies the row loop itself, unlike fourByteExport, whose
// kernel covers the whole image.
template <void (*RowKernel)(const uint8_t*, uint8_t*, uint8_t*, uint8_t*, int)>
zyrStatusCode threeByteImage(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                             RegionSize roi) {
  // Covers the pDst array as well as its three entries, because the plane pointers are read from
  // it just below.
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::planeEntries(pDst, 3),
                                          check::step(srcStep), check::step(dstStep), check::size(roi)))
    return failure;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> y(pDst[0], dstStep), cb(pDst[1], dstStep), cr(pDst[2], dstStep);
  // Each call writes one row in each of the three planes and shares no state with other rows, so
  // they can be run in any order.
  forEachRow(wrappedArea(roi.width, roi.height), roi.height,
             [&](int32_t row) { RowKernel(src.row(row), y.row(row), cb.row(row), cr.row(row), roi.width); });
  return zyrStatusOk;
}

// Validates and then hands the whole image over. The kernel returns void, so once the checks pass
// the result is always zyrStatusOk.
template <void (*ImageKernel)(const uint8_t*, int, uint8_t* const*, int, RegionSize)>
zyrStatusCode fourByteExport(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                             RegionSize roi) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::planeEntries(pDst, 3),
                                          check::size(roi)))
    return failure;
  ImageKernel(pSrc, srcStep, pDst, dstStep, roi);
  return zyrStatusOk;
}

}  // namespace

// Binds the pixel format to a plain function, which is the shape threeByteImage needs for its
// template argument.
void ownzj_RGBToYCbCr_JPEG_8u_C3P3(const uint8_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width) {
  threeByteRow<jpeg::Rgb24>(pSrc, pY, pCb, pCr, width);
}
void ownzj_BGRToYCbCr_JPEG_8u_C3P3(const uint8_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width) {
  threeByteRow<jpeg::Bgr24>(pSrc, pY, pCb, pCr, width);
}

// Planar kernel for the part of a row that is a multiple of four pixels; the caller handles the
// other 0 to 3. count must not be negative, because the conversion to size_t would turn it into a
// huge length.
void ownzj_RGBToYCbCr_JPEG_8u_P3(const uint8_t* pR, const uint8_t* pG, const uint8_t* pB, uint8_t* pY,
                                 uint8_t* pCb, uint8_t* pCr, int count) {
  jpeg::vec::forVectorSteps<4>(static_cast<size_t>(count), [&](auto d16, size_t x) {
    // One step loads the three source planes at the same offset and writes Y, Cb and Cr together,
    // so a single x keeps all six pointers aligned.
    jpeg::vec::q16Step(d16, jpeg::vec::loadPlane(d16, pR + x), jpeg::vec::loadPlane(d16, pG + x),
                       jpeg::vec::loadPlane(d16, pB + x), pY + x, pCb + x, pCr + x);
  });
}

// Works on a whole image, steps included, so it fits the ImageKernel parameter of fourByteExport
// rather than the row parameter of threeByteImage.
void ownzj_RGBToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                    RegionSize roiSize) {
  fourByteImage<jpeg::Rgba32>(pSrc, srcStep, pDst, dstStep, roiSize);
}
void ownzj_BGRToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                    RegionSize roiSize) {
  fourByteImage<jpeg::Bgra32>(pSrc, srcStep, pDst, dstStep, roiSize);
}

zyrStatusCode zyriRGBToYCbCr_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                           RegionSize roiSize) {
  return threeByteImage<ownzj_RGBToYCbCr_JPEG_8u_C3P3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

zyrStatusCode zyriBGRToYCbCr_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                           RegionSize roiSize) {
  return threeByteImage<ownzj_BGRToYCbCr_JPEG_8u_C3P3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

// Does its own checks and row loop because it has three source pointers, which the three-byte and
// four-byte templates do not accept. Both plane arrays are tested before their entries are used.
zyrStatusCode zyriRGBToYCbCr_JPEG_8u_P3R(const uint8_t* const pSrc[3], int srcStep, uint8_t* const pDst[3],
                                         int dstStep, RegionSize roiSize) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::planeEntries(pSrc, 3),
                                          check::planeEntries(pDst, 3), check::step(srcStep), check::step(dstStep),
                                          check::size(roiSize)))
    return failure;
  const Rows<const uint8_t> r(pSrc[0], srcStep), g(pSrc[1], srcStep), b(pSrc[2], srcStep);
  const Rows<uint8_t> y(pDst[0], dstStep), cb(pDst[1], dstStep), cr(pDst[2], dstStep);
  // Width 7 gives bulk = 4: the kernel converts columns 0 to 3 and the tables columns 4 to 6. For
  // widths below 4 bulk is 0 and the tables do the whole row.
  const int width = roiSize.width, bulk = width - width % 4;
  forEachRow(wrappedArea(width, roiSize.height), roiSize.height, [&](int32_t row) {
    const uint8_t *rr = r.row(row), *gr = g.row(row), *br = b.row(row);
    uint8_t *yr = y.row(row), *cbr = cb.row(row), *crr = cr.row(row);
    if (bulk >= 4) ownzj_RGBToYCbCr_JPEG_8u_P3(rr, gr, br, yr, cbr, crr, bulk);
    for (int x = bulk; x < width; ++x) {
      // All three results are computed before the first store, so in this loop writing one plane
      // cannot disturb the inputs of the same pixel.
      const TableYCbCr t = tableYCbCr(rr[x], gr[x], br[x]);
      yr[x] = t.y;
      cbr[x] = t.cb;
      crr[x] = t.cr;
    }
  });
  return zyrStatusOk;
}

zyrStatusCode zyriRGBToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                           RegionSize roiSize) {
  // The format is fixed inside the kernel passed here, so this function and its BGR twin differ
  // only in that argument.
  return fourByteExport<ownzj_RGBToYCbCr_JPEG_8u_C4P3R>(pSrc, srcStep, pDst, dstStep, roiSize);
}

zyrStatusCode zyriBGRToYCbCr_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep,
                                           RegionSize roiSize) {
  return fourByteExport<ownzj_BGRToYCbCr_JPEG_8u_C4P3R>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // namespace zyr
