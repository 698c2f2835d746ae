// Interleaved two-channel 4:2:2 pixels (Y0, Cb, Y1, Cr) to R, G, B: the row
// kernel with its own arithmetic for the largest multiple of 8 pixels of a
// row, the tables for the rest, pair by pair; rows over threads.
#include "common/parallel_rows.h"
#include "common/rows.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/ycbcr_to_rgb_arithmetic.h"
#include "jpeg/color/ycbcr_to_rgb_tables.h"

namespace zyr {
namespace {

using namespace ycc;
using jpeg::Rgb24;

constexpr int kPairBytes = 4;  // Y0, Cb, Y1, Cr
constexpr int kKernelMultiple = 8;

void storeRgb(uint8_t* row, std::ptrdiff_t x, Rgb c) {
  Rgb24::store(row, x, static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
}

// Pairs [from, to) by the kernel's arithmetic.
void plainPairs(const uint8_t* pSrc, uint8_t* pDst, std::ptrdiff_t from, std::ptrdiff_t to) {
  for (std::ptrdiff_t j = from; j < to; ++j) {
    const uint8_t* p = pSrc + kPairBytes * j;
    const TermsQ4 t = twoChannelTerms(p[1], p[3]);
    storeRgb(pDst, 2 * j, twoChannelPixel(p[0], t));
    storeRgb(pDst, 2 * j + 1, twoChannelPixel(p[2], t));
  }
}

// Lanes(d16) pixels from pixel x on (2 Lanes(d16) source bytes).  Read as
// 16-bit words, a row holds Y | Cb << 8 and Y | Cr << 8 alternately; each
// pair's Cb and Cr are spread over both of its lanes, so the terms come out
// once per pixel in pixel order.
template <class D16>
HWY_INLINE void block(D16 d16, const uint8_t* pSrc, uint8_t* pDst, std::ptrdiff_t x) {
  const hn::RebindToUnsigned<D16> du16;
  const hn::Repartition<uint8_t, D16> dBytes;
  const hn::Repartition<uint32_t, D16> du32;
  const hn::Rebind<uint8_t, D16> d8;
  const auto words = hn::BitCast(du16, hn::LoadU(dBytes, pSrc + 2 * x));
  const auto y = hn::BitCast(d16, hn::And(words, hn::Set(du16, 0xFF)));
  const auto pair = hn::BitCast(du32, hn::ShiftRight<8>(words));  // Cb | Cr << 16
  const auto cbOnly = hn::And(pair, hn::Set(du32, 0xFFFFu)), crOnly = hn::ShiftRight<16>(pair);
  const auto cbBoth = hn::BitCast(d16, hn::Or(cbOnly, hn::ShiftLeft<16>(cbOnly)));
  const auto crBoth = hn::BitCast(d16, hn::Or(crOnly, hn::ShiftLeft<16>(crOnly)));
  const auto t = twoChannelTerms(d16, cbBoth, crBoth);
  const auto r = hn::DemoteTo(d8, hn::SaturatedAdd(y, t.r));
  const auto g = hn::DemoteTo(d8, hn::SaturatedAdd(y, t.g));
  const auto b = hn::DemoteTo(d8, hn::SaturatedAdd(y, t.b));
  hn::StoreInterleaved3(r, g, b, d8, pDst + 3 * x);
}

}  // namespace

void ownzj_YCbCr422ToRGB_JPEG_8u_C2C3(const uint8_t* pSrc, uint8_t* pDst, int n) {
  const simd::I16 d16;
  const std::ptrdiff_t lanes = static_cast<std::ptrdiff_t>(hn::Lanes(d16));
  std::ptrdiff_t x = 0;
  for (; x + lanes <= n; x += lanes) block(d16, pSrc, pDst, x);
  if constexpr (hn::MaxLanes(simd::I16()) > 8)
    for (; x + 8 <= n; x += 8) block(hn::Full128<int16_t>(), pSrc, pDst, x);
  plainPairs(pSrc, pDst, x / 2, n / 2);
}

void scalar::ownzj_YCbCr422ToRGB_JPEG_8u_C2C3(const uint8_t* pSrc, uint8_t* pDst, int n) {
  plainPairs(pSrc, pDst, 0, n / 2);
}

zyrStatusCode zyriYCbCr422ToRGB_JPEG_8u_C2C3R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                              RegionSize roiSize) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::size(roiSize)))
    return failure;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> dst(pDst, dstStep);
  // An odd last pixel would need the Y1 and Cr bytes past the row's 2 w
  // bytes: it is left alone and reported, as in the planar 4:2:2 forms.
  const int pixels = roiSize.width & ~1, n = pixels & ~(kKernelMultiple - 1);
  forEachRow(wrappedArea(roiSize.width, roiSize.height), roiSize.height, [&](int32_t row) {
    const uint8_t* s = src.row(row);
    uint8_t* d = dst.row(row);
    if (n >= kKernelMultiple) ownzj_YCbCr422ToRGB_JPEG_8u_C2C3(s, d, n);
    for (int j = n / 2; j < pixels / 2; ++j) {
      const uint8_t* p = s + kPairBytes * j;
      storeRgb(d, 2 * j, tableRgb(p[0], p[1], p[3]));
      storeRgb(d, 2 * j + 1, tableRgb(p[2], p[1], p[3]));
    }
  });
  return roiSize.width & 1 ? zyrStatusOddSizeWarning : zyrStatusOk;
}

}  // namespace zyr
