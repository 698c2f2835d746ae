// Packed 16-bit RGB pixels to YCbCr (JFIF, ITU-T T.871) in Q14.
#include "jpeg/color/packed_to_ycbcr.h"

#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/plane_checks.h"

namespace zyr {
namespace {

using jpeg::kQ14Form;

// Converts one row: vector steps write the first done pixels and the plain form the rest, both
// with the kQ14Form coefficients and the same widening of fields. A change to one part has to be
// made in the other, or the last pixels of a row would be converted differently. A negative width
// would become a huge count in the cast to size_t.
template <class Format>
void packedRow(const uint16_t* src, uint8_t* y, uint8_t* cb, uint8_t* cr, int width) {
  const size_t done = jpeg::vec::forVectorSteps<4>(static_cast<size_t>(width), [&](auto d16, size_t x) {
    const hn::RebindToUnsigned<decltype(d16)> du16;
    // x counts pixels, so the byte offset is 2 * x; the load is unaligned, so src needs no vector
    // alignment.
    const auto words = hn::LoadU(du16, reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(src) + 2 * x));
    // Shifting before masking brings each field down to bit 0, so the mask depends on the field's
    // width alone and also clears whatever lies above the field. A widened value is at most 252,
    // so reading the lanes as signed changes nothing.
    const auto field = [&](auto shifted, uint16_t mask, auto widen) {
      return hn::BitCast(d16, widen(hn::And(shifted, hn::Set(du16, mask))));
    };
    // The field moves up with zeros below it: five bits of 31 become 31 << 3 = 248, not 255.
    const auto r = field(hn::ShiftRight<Format::kRShift>(words), Format::kFiveBitMask,
                         [](auto v) { return hn::ShiftLeft<8 - Format::kRBits>(v); });
    // Green has a mask of its own because it is five bits wide in 555 but six in 565, where 63
    // becomes 63 << 2 = 252.
    const auto g = field(hn::ShiftRight<Format::kGShift>(words), Format::kGMask,
                         [](auto v) { return hn::ShiftLeft<8 - Format::kGBits>(v); });
    const auto b = field(hn::ShiftRight<Format::kBShift>(words), Format::kFiveBitMask,
                         [](auto v) { return hn::ShiftLeft<8 - Format::kBBits>(v); });
    const auto p = jpeg::vec::pairs(d16, r, g, b);
    jpeg::vec::storeBytes(d16, jpeg::vec::apply<kQ14Form.y>(d16, p), y + x);
    jpeg::vec::storeBytes(d16, jpeg::vec::apply<kQ14Form.cb>(d16, p), cb + x);
    jpeg::vec::storeBytes(d16, jpeg::vec::apply<kQ14Form.cr>(d16, p), cr + x);
  });
  const auto* rest = reinterpret_cast<const uint16_t*>(reinterpret_cast<const uint8_t*>(src) + 2 * done);
  // Nothing is left when done equals width, and the loop then runs zero times.
  scalar::packedToYCbCrRow<Format>(rest, y + done, cb + done, cr + done, width - static_cast<int>(done));
}

template <void (*RowKernel)(const uint16_t*, uint8_t*, uint8_t*, uint8_t*, int)>
zyrStatusCode packedImage(const uint16_t* pSrc, int srcStep, uint8_t* const pDst[3], int dstStep, RegionSize roi) {
  // The arguments are evaluated before inOrder runs, so planeEntries is called even for a null
  // pDst and has to cope with it. The entries of pDst are read below only once these checks have
  // passed.
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::planeEntries(pDst, 3),
                                          check::step(srcStep), check::step(dstStep), check::size(roi)))
    return failure;
  const Rows<const uint16_t> src(pSrc, srcStep);
  // The three planes share one dstStep.
  const Rows<uint8_t> y(pDst[0], dstStep), cb(pDst[1], dstStep), cr(pDst[2], dstStep);
  for (int row = 0; row < roi.height; ++row) RowKernel(src.row(row), y.row(row), cb.row(row), cr.row(row), roi.width);
  return zyrStatusOk;
}

}  // namespace

// The row kernels check nothing themselves; packedImage does so once for the whole image.
void ownzj_RGB555ToYCbCr_JPEG_16u8u_C3P3(const uint16_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width) {
  packedRow<jpeg::Rgb555>(pSrc, pY, pCb, pCr, width);
}
void ownzj_BGR555ToYCbCr_JPEG_16u8u_C3P3(const uint16_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width) {
  packedRow<jpeg::Bgr555>(pSrc, pY, pCb, pCr, width);
}
void ownzj_RGB565ToYCbCr_JPEG_16u8u_C3P3(const uint16_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width) {
  packedRow<jpeg::Rgb565>(pSrc, pY, pCb, pCr, width);
}
void ownzj_BGR565ToYCbCr_JPEG_16u8u_C3P3(const uint16_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width) {
  packedRow<jpeg::Bgr565>(pSrc, pY, pCb, pCr, width);
}

zyrStatusCode zyriRGB555ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                                 int dstStep, RegionSize roiSize) {
  return packedImage<ownzj_RGB555ToYCbCr_JPEG_16u8u_C3P3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriBGR555ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                                 int dstStep, RegionSize roiSize) {
  return packedImage<ownzj_BGR555ToYCbCr_JPEG_16u8u_C3P3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriRGB565ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                                 int dstStep, RegionSize roiSize) {
  return packedImage<ownzj_RGB565ToYCbCr_JPEG_16u8u_C3P3>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriBGR565ToYCbCr_JPEG_16u8u_C3P3R(const uint16_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                                 int dstStep, RegionSize roiSize) {
  return packedImage<ownzj_BGR565ToYCbCr_JPEG_16u8u_C3P3>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // namespace zyr
