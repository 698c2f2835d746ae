// CMYK to YCCK with the JFIF transform (ITU-T T.871) of the complemented inks.
#include "jpeg/color/cmyk_to_ycck.h"

#include <cstring>

#include "common/parallel_rows.h"
#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/plane_checks.h"

namespace zyr {
namespace {

constexpr int kCmykPlanes = 4;
// Rows of K longer than this are copied with memcpy when they do not overlap.
constexpr int kKCopyMemcpyBytes = 96;

// Copies n K bytes; when the rows are close or the run is short, byte by byte
// from the left, so that a K plane converted onto itself stays as it was.
void copyK(const uint8_t* src, uint8_t* dst, int n) {
  const std::ptrdiff_t apart = dst > src ? dst - src : src - dst;
  // memcpy needs disjoint rows, which apart > n guarantees. For example, 100 bytes between rows 64
  // apart go to the loop instead.
  if (n > kKCopyMemcpyBytes && apart > n) {
    std::memcpy(dst, src, static_cast<size_t>(n));
  } else {
    // When dst lies below src, going left to right reads each source byte before it is
    // overwritten.
    for (int x = 0; x < n; ++x) dst[x] = src[x];
  }
}

}  // namespace

// Whole groups of 8 pixels take the vector path and the last width % 8 the plain loop. Both
// evaluate kQ14Form to the same integers, so the boundary does not show in the output. A negative
// width would become a huge count in the casts to size_t.
void ownzj_CMYKToYCCK_JPEG_8u_C4P4(const uint8_t* pSrc, uint8_t* pY, uint8_t* pCb, uint8_t* pCr, int width) {
  const size_t done = jpeg::vec::forVectorSteps<8>(static_cast<size_t>(width), [&](auto d16, size_t x) {
    const hn::Rebind<uint8_t, decltype(d16)> d8;
    const hn::RebindToUnsigned<decltype(d16)> du16;
    hn::Vec<decltype(d8)> c, m, y, k;
    hn::LoadInterleaved4(d8, pSrc + 4 * x, c, m, y, k);
    // Not on a byte is 255 - v, so the complement stays within 0..255 and is then widened without
    // sign.
    const auto ink = [&](auto v) { return hn::BitCast(d16, hn::PromoteTo(du16, hn::Not(v))); };
    const auto p = jpeg::vec::pairs(d16, ink(c), ink(m), ink(y));
    jpeg::vec::storeBytes(d16, jpeg::vec::apply<jpeg::kQ14Form.y>(d16, p), pY + x);
    jpeg::vec::storeBytes(d16, jpeg::vec::apply<jpeg::kQ14Form.cb>(d16, p), pCb + x);
    jpeg::vec::storeBytes(d16, jpeg::vec::apply<jpeg::kQ14Form.cr>(d16, p), pCr + x);
  });
  for (size_t x = done; x < static_cast<size_t>(width); ++x) {
    const uint8_t* p = pSrc + 4 * x;
    const int r = 255 - p[0], g = 255 - p[1], b = 255 - p[2];
    pY[x] = jpeg::apply(jpeg::kQ14Form.y, r, g, b);
    // With C = M = 255 and Y = 0 only b is 255: (8192 * 255 + 2105344) >> 14 is 256, which apply
    // limits to 255.
    pCb[x] = jpeg::apply(jpeg::kQ14Form.cb, r, g, b);
    pCr[x] = jpeg::apply(jpeg::kQ14Form.cr, r, g, b);
  }
}

// The number of pixels done is not returned, so count must be a multiple of 4 or the last columns
// stay unwritten.
void ownzj_CMYKToYCCK_JPEG_8u_P4(const uint8_t* pC, const uint8_t* pM, const uint8_t* pY, uint8_t* pDstY,
                                 uint8_t* pCb, uint8_t* pCr, int count) {
  jpeg::vec::forVectorSteps<4>(static_cast<size_t>(count), [&](auto d16, size_t x) {
    const auto ink = [&](const uint8_t* p) { return hn::Sub(hn::Set(d16, 255), jpeg::vec::loadPlane(d16, p + x)); };
    jpeg::vec::q16Step(d16, ink(pC), ink(pM), ink(pY), pDstY + x, pCb + x, pCr + x);
  });
}

zyrStatusCode zyriCMYKToYCCK_JPEG_8u_C4P4R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[4], int dstStep,
                                           RegionSize roiSize) {
  // All checks are evaluated before inOrder picks one, so their order decides only which code is
  // returned: a null pSrc with a zero srcStep gives zyrStatusNullPointer.
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst),
                                          check::planeEntries(pDst, kCmykPlanes), check::step(srcStep),
                                          check::step(dstStep), check::size(roiSize)))
    return failure;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> y(pDst[0], dstStep), cb(pDst[1], dstStep), cr(pDst[2], dstStep), k(pDst[3], dstStep);
  const int width = roiSize.width;
  forEachRow(wrappedArea(width, roiSize.height), roiSize.height, [&](int32_t row) {
    const uint8_t* s = src.row(row);
    ownzj_CMYKToYCCK_JPEG_8u_C4P4(s, y.row(row), cb.row(row), cr.row(row), width);
    uint8_t* kr = k.row(row);
    // K is copied as stored, without the complement that the other three inks get.
    for (int x = 0; x < width; ++x) kr[x] = s[4 * x + 3];
  });
  return zyrStatusOk;
}

zyrStatusCode zyriCMYKToYCCK_JPEG_8u_P4R(const uint8_t* const pSrc[4], int srcStep, uint8_t* const pDst[4],
                                         int dstStep, RegionSize roiSize) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst),
                                          check::planeEntries(pSrc, kCmykPlanes), check::planeEntries(pDst, kCmykPlanes),
                                          check::step(srcStep), check::step(dstStep), check::size(roiSize)))
    return failure;
  const Rows<const uint8_t> c(pSrc[0], srcStep), m(pSrc[1], srcStep), yi(pSrc[2], srcStep), ks(pSrc[3], srcStep);
  const Rows<uint8_t> y(pDst[0], dstStep), cb(pDst[1], dstStep), cr(pDst[2], dstStep), kd(pDst[3], dstStep);
  // Width 10 gives bulk 8: columns 0 to 7 take the Q16 kernel, 8 and 9 the table form. The split
  // depends on width alone, as in scalar::planarCmykToYccRow.
  const int width = roiSize.width, bulk = width - width % 4;
  forEachRow(wrappedArea(width, roiSize.height), roiSize.height, [&](int32_t row) {
    // cr0 is the row of the C ink, not of Cr, which is cro; likewise yr is the Y ink and yo the
    // luma.
    const uint8_t *cr0 = c.row(row), *mr = m.row(row), *yr = yi.row(row), *ksr = ks.row(row);
    uint8_t *yo = y.row(row), *cbo = cb.row(row), *cro = cr.row(row), *kdr = kd.row(row);
    // Widths 1 to 3 give bulk 0, below the kernel's minimum count, and go entirely through the
    // loop below.
    if (bulk >= 4) {
      ownzj_CMYKToYCCK_JPEG_8u_P4(cr0, mr, yr, yo, cbo, cro, bulk);
      copyK(ksr, kdr, bulk);
    }
    for (int x = bulk; x < width; ++x) {
      // t is complete before the first store, so an ink plane converted onto itself is read before
      // it changes.
      const TableYCbCr t = tableYCbCr(255 - cr0[x], 255 - mr[x], 255 - yr[x]);
      yo[x] = t.y;
      cbo[x] = t.cb;
      cro[x] = t.cr;
      kdr[x] = ksr[x];
    }
  });
  return zyrStatusOk;
}

}  // namespace zyr
