// RGB and BGR to YCbCr 4:2:0 and 4:2:2: conversion and box down-sampling of
// the chroma in one pass over the pixels, with the JFIF transform (T.871).
#include "jpeg/color/to_ycbcr_subsampled.h"

#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/plane_checks.h"

namespace zyr {
namespace {

// Block forms of Lanes(D8) pixels of each source row (Half: only the lower
// half of every vector, 8 pixels of a single block).  Chroma sums come
// straight from the bytes as pair sums times 2^(7 - log2 pixels); the in-block
// pack of Cb and Cr leaves each block's Cb in its lower half and Cr in its
// upper half.
template <class Format, class Sampling, bool Half, class D8>
HWY_INLINE void blockStep(D8 d8, const uint8_t* const (&s)[Sampling::kV], uint8_t* const (&y)[Sampling::kV],
                          size_t x, uint8_t* cb, uint8_t* cr) {
  // kScale shrinks as more pixels share a chroma sample, so the largest scaled sum stays the same
  // and fits 16 bits: for 4:2:0, 4 * 255 * 2^5 = 32640, and for 4:2:2, 2 * 255 * 2^6 = 32640.
  // Changing the shift or the pixel count alone breaks that bound.
  constexpr int kRows = Sampling::kV, kLog2 = Sampling::kLog2Pixels, kScale = 7 - kLog2;
  const hn::Repartition<uint16_t, D8> du16;
  const hn::Repartition<int16_t, D8> di16;
  const hn::Half<D8> dh;
  // The sums live outside the row loop because in 4:2:0 both source rows feed the same chroma
  // samples, while luma is finished and stored row by row.
  auto sr = hn::Zero(du16), sg = sr, sb = sr;
  for (int k = 0; k < kRows; ++k) {
    hn::Vec<D8> r, g, b;
    if constexpr (Half) {
      hn::Vec<decltype(dh)> r8, g8, b8;
      Format::loadVectors(dh, s[k] + x * Format::kBytes, r8, g8, b8);
      // Widening with zeros lets the 8-pixel step share the full-vector arithmetic below. The
      // upper lanes then hold no pixels, and the Half stores leave them out.
      r = hn::ZeroExtendVector(d8, r8);
      g = hn::ZeroExtendVector(d8, g8);
      b = hn::ZeroExtendVector(d8, b8);
    } else {
      Format::loadVectors(d8, s[k] + x * Format::kBytes, r, g, b);
    }
    const auto luma = jpeg::vec::blockLumaBytes(d8, r, g, b);
    if constexpr (Half) {
      hn::StoreU(hn::LowerHalf(dh, luma), dh, y[k] + x);
    } else {
      hn::StoreU(luma, d8, y[k] + x);
    }
    // Each 16-bit lane gathers two neighbouring pixels of this row, already scaled. After the last
    // row it holds the scaled sum of all pixels under one chroma sample.
    sr = hn::Add(sr, jpeg::vec::scaledPairSums<kScale>(d8, r));
    sg = hn::Add(sg, jpeg::vec::scaledPairSums<kScale>(d8, g));
    sb = hn::Add(sb, jpeg::vec::scaledPairSums<kScale>(d8, b));
  }
  // packU8InBlocks works within 128-bit blocks, so a 32-byte vector comes out as Cb 0..7, Cr 0..7,
  // Cb 8..15, Cr 8..15. lowerHalvesFirst regroups that into Cb 0..15, Cr 0..15, which is what
  // allows one plain store per plane.
  const auto cbcr = simd::lowerHalvesFirst(simd::packU8InBlocks(
      hn::BitCast(di16, jpeg::vec::blockCbOfScaled<kLog2>(du16, sr, sg, sb)),
      hn::BitCast(di16, jpeg::vec::blockCrOfScaled<kLog2>(du16, sr, sg, sb))));
  if constexpr (Half) {
    // Only 4 of the 8 Cb and 4 of the 8 Cr lanes come from real pixels, hence a quarter vector for
    // each plane. A wider store would write past the 4 samples that these 8 columns own.
    const hn::Half<decltype(dh)> dq;
    hn::StoreU(hn::LowerHalf(dq, hn::LowerHalf(dh, cbcr)), dq, cb + x / 2);
    hn::StoreU(hn::LowerHalf(dq, hn::UpperHalf(dh, cbcr)), dq, cr + x / 2);
  } else {
    // Two columns make one chroma sample, so a step at column x writes Lanes(d8) / 2 samples from
    // x / 2.
    hn::StoreU(hn::LowerHalf(dh, cbcr), dh, cb + x / 2);
    hn::StoreU(hn::UpperHalf(dh, cbcr), dh, cr + x / 2);
  }
}

// Walks the image in groups of kRows luma rows, each giving one chroma row: vector steps cover the
// leading multiple of 8 columns, then a scalar loop finishes the remaining whole pairs. Nothing is
// validated here; subsampledExport does that for the public entry points.
template <class Format, class Sampling>
void subsampledImage(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3], RegionSize roi) {
  constexpr int kRows = Sampling::kV, kLog2 = Sampling::kLog2Pixels;
  constexpr jpeg::Form kRowEnd = jpeg::kQ14SumForm<kLog2>;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> yPlane(pDst[0], dstStep[0]), cbPlane(pDst[1], dstStep[1]), crPlane(pDst[2], dstStep[2]);
  // For width 21, blocks is 16 and pairs is 10: columns 0..15 take the block form, 16..19 the Q14
  // form, and column 20 is left alone. scalar::toYCbCrSubsampled switches forms at the same
  // column, so moving this boundary can make the two disagree.
  const size_t blocks = 8 * static_cast<size_t>(roi.width / 8), pairs = static_cast<size_t>(roi.width / 2);
  // The division drops an incomplete group: height 5 in 4:2:0 gives two passes, and row 4 is not
  // touched.
  for (int i = 0; i < roi.height / kRows; ++i) {
    const uint8_t* s[kRows];
    uint8_t* y[kRows];
    for (int k = 0; k < kRows; ++k) {
      s[k] = src.row(kRows * i + k);
      y[k] = yPlane.row(kRows * i + k);
    }
    uint8_t *cb = cbPlane.row(i), *cr = crPlane.row(i);
    // The step size arrives as a type, so Half is settled at compile time; a value of 2 selects
    // the 8-pixel step.
    jpeg::vec::forPixelBlockSteps(blocks, [&](auto quads, auto d8, size_t x) {
      blockStep<Format, Sampling, decltype(quads)::value == 2>(d8, s, y, x, cb, cr);
    });
    // Starts at the chroma sample just after the vector part and runs at most 3 times, as fewer
    // than 8 columns remain.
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
      // The chroma forms take the undivided sums, since kRowEnd is built for kLog2 pixels.
      // Averaging first would scale twice and add a second rounding. Luma above uses the same Form
      // but with a single pixel.
      cb[j] = jpeg::apply(kRowEnd.cb, sr, sg, sb);
      cr[j] = jpeg::apply(kRowEnd.cr, sr, sg, sb);
    }
  }
}

using ImageKernel = void (*)(const uint8_t*, int, uint8_t* const*, const int*, RegionSize);

// Shared front end of the public functions: any failed check returns before Kernel runs, so no
// pixel is written on an error. Kernel is a template argument, which makes each export a direct
// call to its own kernel.
template <ImageKernel Kernel, class Sampling>
zyrStatusCode subsampledExport(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3],
                               RegionSize roi) {
  constexpr int kMinHeight = Sampling::kV;
  // Below 2 columns or kV rows there is not one complete chroma sample to produce. Zero and
  // negative sizes fall under the same test.
  const bool tooSmall = roi.width < 2 || roi.height < kMinHeight;
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::planeEntries(pDst, 3),
                                          check::pointer(dstStep), tooSmall ? zyrStatusBadSize : zyrStatusOk))
    return failure;
  Kernel(pSrc, srcStep, pDst, dstStep, roi);
  // The odd-size result is a warning, not a failure: by now the even part has been converted and
  // stored.
  return Sampling::odd(roi) ? zyrStatusOddSizeWarning : zyrStatusOk;
}

}  // namespace

// The 411 in these names means 2x2 chroma here, as the Chroma420 argument shows.
void ownzj_RGBToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Rgb24, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
void ownzj_RGBToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Rgba32, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// The BGR kernels differ from the RGB ones only in the Format that loads the pixels; the
// arithmetic is shared.
void ownzj_BGRToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Bgr24, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
void ownzj_BGRToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize) {
  subsampledImage<jpeg::Bgra32, jpeg::Chroma420>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// With Chroma422 each source row has its own chroma row, so the row group is a single row and an
// odd height loses nothing.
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

// The Sampling given here must match the one inside the kernel. All kernels share one signature,
// so a mismatch would still compile: a 4:2:0 kernel paired with Chroma422 would accept height 1,
// write nothing and report no size error.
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
// The 4:2:2 exports accept a height of 1, where the 4:2:0 ones need at least 2.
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
