// RGB and BGR to YCbCr 4:2:0 and 4:2:2: conversion and box down-sampling of
// the chroma in one pass over the pixels, with the JFIF transform (T.871).
#include "jpeg/color/to_ycbcr_subsampled.h"

#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/plane_checks.h"

namespace zyr {
namespace {

// Sums of adjacent byte pairs as 16-bit lanes.
template <class D8>
HWY_INLINE auto pairSums(D8, hn::Vec<D8> v) {
  const hn::Repartition<uint16_t, D8> du16;
  const auto words = hn::BitCast(du16, v);
  return hn::Add(hn::And(words, hn::Set(du16, 0xFF)), hn::ShiftRight<8>(words));
}

template <class D8>
HWY_INLINE void storeBlockLuma(D8, hn::Vec<D8> r, hn::Vec<D8> g, hn::Vec<D8> b, uint8_t* y) {
  const hn::Half<D8> dh;
  const hn::Rebind<uint16_t, decltype(dh)> du16;
  const auto lo = [&](auto v) { return hn::PromoteTo(du16, hn::LowerHalf(dh, v)); };
  const auto hi = [&](auto v) { return hn::PromoteTo(du16, hn::UpperHalf(dh, v)); };
  jpeg::vec::storeBytes(du16, jpeg::vec::blockLuma(du16, lo(r), lo(g), lo(b)), y);
  jpeg::vec::storeBytes(du16, jpeg::vec::blockLuma(du16, hi(r), hi(g), hi(b)), y + hn::Lanes(dh));
}

template <class Format, class Sampling>
void subsampledImage(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3], RegionSize roi) {
  constexpr int kRows = Sampling::kRows, kLog2 = Sampling::kLog2Pixels;
  constexpr jpeg::Form kRowEnd = jpeg::kQ14SumForm<kLog2>;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> yPlane(pDst[0], dstStep[0]), cbPlane(pDst[1], dstStep[1]), crPlane(pDst[2], dstStep[2]);
  const size_t blocks = 8 * static_cast<size_t>(roi.width / 8), pairs = static_cast<size_t>(roi.width / 2);
  for (int i = 0; i < roi.height / kRows; ++i) {
    const uint8_t* s[kRows];
    uint8_t* y[kRows];
    for (int k = 0; k < kRows; ++k) {
      s[k] = src.row(kRows * i + k);
      y[k] = yPlane.row(kRows * i + k);
    }
    uint8_t *cb = cbPlane.row(i), *cr = crPlane.row(i);
    jpeg::vec::forByteSteps(blocks, [&](auto d8, size_t x) {
      const hn::Repartition<uint16_t, decltype(d8)> du16;
      auto sr = hn::Zero(du16), sg = sr, sb = sr;
      for (int k = 0; k < kRows; ++k) {
        hn::Vec<decltype(d8)> r, g, b;
        Format::loadVectors(d8, s[k] + x * Format::kBytes, r, g, b);
        storeBlockLuma(d8, r, g, b, y[k] + x);
        sr = hn::Add(sr, pairSums(d8, r));
        sg = hn::Add(sg, pairSums(d8, g));
        sb = hn::Add(sb, pairSums(d8, b));
      }
      jpeg::vec::storeBytes(du16, jpeg::vec::blockCb<kLog2>(du16, sr, sg, sb), cb + x / 2);
      jpeg::vec::storeBytes(du16, jpeg::vec::blockCr<kLog2>(du16, sr, sg, sb), cr + x / 2);
    });
    for (size_t j = blocks / 2; j < pairs; ++j) {
      int32_t sr = 0, sg = 0, sb = 0;
      for (int k = 0; k < kRows; ++k) {
        for (size_t x = 2 * j; x < 2 * j + 2; ++x) {
          const jpeg::Rgb p = Format::load(s[k], static_cast<std::ptrdiff_t>(x));
          y[k][x] = jpeg::apply(kRowEnd.y, p.r, p.g, p.b);
          sr += p.r;
          sg += p.g;
          sb += p.b;
        }
      }
      cb[j] = jpeg::apply(kRowEnd.cb, sr, sg, sb);
      cr[j] = jpeg::apply(kRowEnd.cr, sr, sg, sb);
    }
  }
}

using ImageKernel = void (*)(const uint8_t*, int, uint8_t* const*, const int*, RegionSize);

template <ImageKernel Kernel, class Sampling>
zyrStatusCode subsampledExport(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3],
                               RegionSize roi) {
  constexpr int kMinHeight = Sampling::kRows;
  const bool tooSmall = roi.width < 2 || roi.height < kMinHeight;
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::planeEntries(pDst, 3),
                                          check::pointer(dstStep), tooSmall ? zyrStatusBadSize : zyrStatusOk))
    return failure;
  Kernel(pSrc, srcStep, pDst, dstStep, roi);
  const bool odd = roi.width % 2 != 0 || roi.height % kMinHeight != 0;
  return odd ? zyrStatusOddSizeWarning : zyrStatusOk;
}

}  // namespace

void ownzj_RGBToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Rgb24, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
void ownzj_RGBToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Rgba32, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
void ownzj_BGRToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Bgr24, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
void ownzj_BGRToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Bgra32, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
void ownzj_RGBToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Rgb24, jpeg::Chroma422>(pSrc, srcStep, pDst, dstStep, roiSize);
}
void ownzj_RGBToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Rgba32, jpeg::Chroma422>(pSrc, srcStep, pDst, dstStep, roiSize);
}
void ownzj_BGRToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Bgr24, jpeg::Chroma422>(pSrc, srcStep, pDst, dstStep, roiSize);
}
void ownzj_BGRToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Bgra32, jpeg::Chroma422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

zyrStatusCode zyriRGBToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize) {
  return subsampledExport<ownzj_RGBToYCbCr411_JPEG_8u_C3P3R, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriRGBToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize) {
  return subsampledExport<ownzj_RGBToYCbCr411_JPEG_8u_C4P3R, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriBGRToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize) {
  return subsampledExport<ownzj_BGRToYCbCr411_JPEG_8u_C3P3R, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriBGRToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize) {
  return subsampledExport<ownzj_BGRToYCbCr411_JPEG_8u_C4P3R, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriRGBToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize) {
  return subsampledExport<ownzj_RGBToYCbCr422_JPEG_8u_C3P3R, jpeg::Chroma422>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriRGBToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize) {
  return subsampledExport<ownzj_RGBToYCbCr422_JPEG_8u_C4P3R, jpeg::Chroma422>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriBGRToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize) {
  return subsampledExport<ownzj_BGRToYCbCr422_JPEG_8u_C3P3R, jpeg::Chroma422>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriBGRToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                              const int dstStep[3], RegionSize roiSize) {
  return subsampledExport<ownzj_BGRToYCbCr422_JPEG_8u_C4P3R, jpeg::Chroma422>(pSrc, srcStep, pDst, dstStep, roiSize);
}

}  // namespace zyr
