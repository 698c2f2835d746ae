// RGB and BGR to the JFIF luma (ITU-T T.871).
#include "jpeg/color/to_luminance.h"

#include "common/parallel_rows.h"
#include "common/rows.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/plane_checks.h"

namespace zyr {
namespace {

// One Q15 form for every column: the vector steps over the blocks of eight
// and the row end agree.
template <class Format>
void lumaRow(const uint8_t* src, uint8_t* y, int width) {
  // Width rounded down to whole blocks of eight. A width of 21 gives done = 16 and leaves 5 pixels
  // for the row end; below 8 it is 0 and the scalar loop takes the whole row.
  const size_t done = 8 * static_cast<size_t>(width / 8);
  jpeg::vec::forPixelBlockSteps(done, [&](auto quads, auto d8, size_t x) {
    // quads carries its count in its type, which makes kQuads a compile-time constant that can
    // size the arrays and select the Q15Pairs layout.
    constexpr size_t kQuads = decltype(quads)::value;
    using Pairs = jpeg::vec::Q15Pairs<Format, kQuads>;
    hn::Vec<hn::Repartition<int16_t, decltype(d8)>> rg[kQuads], b1[kQuads];
    // x counts pixels, so the source offset is scaled by the bytes per pixel while the luma offset
    // is x itself.
    Pairs::load(d8, src + Format::kBytes * x, rg, b1);
    jpeg::vec::storePixelBytes<kQuads>(d8, Pairs::template form<jpeg::kQ15Form.y>(d8, rg, b1), y + x);
  });
  // Both pointers move past the finished blocks in their own units: at width 21 a three-byte
  // source advances 48 bytes, y advances 16, and 5 pixels remain.
  scalar::toLumaRow<Format>(src + done * Format::kBytes, y + done, width - static_cast<int>(done));
}

// The row kernel is a template argument, so both channel orders share one set of checks and one
// row loop. The arguments are tested before a row address is formed, and a failure returns with
// the destination unwritten.
template <void (*RowKernel)(const uint8_t*, uint8_t*, int)>
zyrStatusCode threeByteLuma(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep, RegionSize roi) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::step(srcStep),
                                          check::step(dstStep), check::size(roi)))
    return failure;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> dst(pDst, dstStep);
  // The lambda derives both addresses from the row index and keeps nothing between calls, so the
  // result does not depend on the order in which rows are run.
  forEachRow(wrappedArea(roi.width, roi.height), roi.height,
             [&](int32_t row) { RowKernel(src.row(row), dst.row(row), roi.width); });
  return zyrStatusOk;
}

}  // namespace

void ownzj_RGBToY_JPEG_8u_C3C1(const uint8_t* pSrc, uint8_t* pDst, int width) { lumaRow<jpeg::Rgb24>(pSrc, pDst, width); }
void ownzj_BGRToY_JPEG_8u_C3C1(const uint8_t* pSrc, uint8_t* pDst, int width) { lumaRow<jpeg::Bgr24>(pSrc, pDst, width); }

// Handles whole groups of four only: a count of 10 would write 8 pixels and leave the last 2 as
// they were. The caller finishes the row.
void ownzj_RGBToY_JPEG_8u_P3C1(const uint8_t* pR, const uint8_t* pG, const uint8_t* pB, uint8_t* pDst, int count) {
  // Rebind keeps the lane count of the four-float tag, so the d8 loads and stores touch exactly
  // four bytes and never run past a group.
  const hn::Full128<float> df;
  const hn::Rebind<uint8_t, decltype(df)> d8;
  const hn::Rebind<int32_t, decltype(df)> di;
  const auto wr = hn::Set(df, jpeg::kLumaR), wg = hn::Set(df, jpeg::kLumaG), wb = hn::Set(df, jpeg::kLumaB);
  const auto toFloat = [&](const uint8_t* p) { return hn::ConvertTo(df, hn::PromoteTo(di, hn::LoadU(d8, p))); };
  // Four lanes at a time, the width the arithmetic is defined over; NearestInt
  // converts in the thread's rounding mode (cvtps2dq).
  for (int x = 0; x + 4 <= count; x += 4) {
    // The grouping and the separate Mul and Add mirror floatLuma. Float addition is not
    // associative and a fused multiply-add would skip a rounding, so either change could alter a
    // result. For R 100, G 50, B 200: 29.9 + 29.35 + 22.8 = 82.05, stored as 82.
    const auto sum = hn::Add(hn::Add(hn::Mul(toFloat(pR + x), wr), hn::Mul(toFloat(pG + x), wg)), hn::Mul(toFloat(pB + x), wb));
    const auto luma = hn::NearestInt(sum);
    const hn::Rebind<int16_t, decltype(df)> d16;
    // Both narrowings saturate, which matches the 0..255 limit in floatLuma.
    hn::StoreU(hn::DemoteTo(d8, hn::DemoteTo(d16, luma)), d8, pDst + x);
  }
}

zyrStatusCode zyriRGBToY_JPEG_8u_C3C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                       RegionSize roiSize) {
  return threeByteLuma<ownzj_RGBToY_JPEG_8u_C3C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

zyrStatusCode zyriBGRToY_JPEG_8u_C3C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst, int dstStep,
                                       RegionSize roiSize) {
  return threeByteLuma<ownzj_BGRToY_JPEG_8u_C3C1>(pSrc, srcStep, pDst, dstStep, roiSize);
}

zyrStatusCode zyriRGBToY_JPEG_8u_P3C1R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                       RegionSize roiSize) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::planeEntries(pSrc, 3), check::pointer(pDst),
                                          check::step(srcStep), check::step(dstStep), check::size(roiSize)))
    return failure;
  const Rows<const uint8_t> r(pSrc[0], srcStep), g(pSrc[1], srcStep), b(pSrc[2], srcStep);
  const Rows<uint8_t> dst(pDst, dstStep);
  // Splits each row between two methods: at width 10, columns 0 to 7 use float arithmetic and
  // columns 8 and 9 the tables. The same column can change method with the width, since at width
  // 12 column 8 is in the float part.
  const int width = roiSize.width, bulk = width - width % 4;
  forEachRow(wrappedArea(width, roiSize.height), roiSize.height, [&](int32_t row) {
    const uint8_t *rr = r.row(row), *gr = g.row(row), *br = b.row(row);
    uint8_t* yr = dst.row(row);
    // Keeps the kernel's precondition of at least 4 pixels; a row of 1 to 3 pixels is done by the
    // table loop alone.
    if (bulk >= 4) ownzj_RGBToY_JPEG_8u_P3C1(rr, gr, br, yr, bulk);
    for (int x = bulk; x < width; ++x) yr[x] = tableLuma(rr[x], gr[x], br[x]);
  });
  return zyrStatusOk;
}

}  // namespace zyr
