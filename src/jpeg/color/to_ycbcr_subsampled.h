// RGB and BGR to YCbCr 4:2:0 and 4:2:2 in one pass: image kernels and the
// plain form, over jpeg::Chroma420 or jpeg::Chroma422.
//
// Chroma comes from the sums of the 2x2 (4:2:0) or 1x2 (4:2:2) pixels it
// covers.  Columns below 8 * floor(w / 8) take the 16-bit block forms, the
// columns up to 2 * floor(w / 2) the Q14 forms; a chroma sample takes the
// form of the left column of its pixels.  An odd last column or row is
// neither read nor written.
#pragma once

#include <cstdint>

#include "common/rows.h"
#include "jpeg/color/forward_forms.h"
#include "jpeg/pixel_format.h"
#include "jpeg/sampling.h"
#include "zyrjp/types.h"

namespace zyr {

void ownzj_RGBToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize);
void ownzj_RGBToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize);
void ownzj_BGRToYCbCr411_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize);
void ownzj_BGRToYCbCr411_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize);
void ownzj_RGBToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize);
void ownzj_RGBToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize);
void ownzj_BGRToYCbCr422_JPEG_8u_C3P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize);
void ownzj_BGRToYCbCr422_JPEG_8u_C4P3R(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3],
                                       const int dstStep[3], RegionSize roiSize);

namespace scalar {

template <class Format, class Sampling>
void toYCbCrSubsampled(const uint8_t* pSrc, int srcStep, uint8_t* const pDst[3], const int dstStep[3],
                       RegionSize roi) {
  constexpr int kRows = Sampling::kV, kLog2 = Sampling::kLog2Pixels;
  constexpr jpeg::Form kRowEnd = jpeg::kQ14SumForm<kLog2>;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> y(pDst[0], dstStep[0]), cb(pDst[1], dstStep[1]), cr(pDst[2], dstStep[2]);
  const int blocks = 8 * (roi.width / 8);
  for (int i = 0; i < roi.height / kRows; ++i) {
    for (int j = 0; j < roi.width / 2; ++j) {
      const bool block = 2 * j < blocks;
      int32_t sr = 0, sg = 0, sb = 0;
      for (int k = 0; k < kRows; ++k) {
        for (int dx = 0; dx < 2; ++dx) {
          const jpeg::Rgb p = Format::load(src.row(kRows * i + k), 2 * j + dx);
          y.row(kRows * i + k)[2 * j + dx] = block ? jpeg::blockLuma(p.r, p.g, p.b) : jpeg::apply(kRowEnd.y, p.r, p.g, p.b);
          sr += p.r;
          sg += p.g;
          sb += p.b;
        }
      }
      cb.row(i)[j] = block ? jpeg::blockCb<kLog2>(sr, sg, sb) : jpeg::apply(kRowEnd.cb, sr, sg, sb);
      cr.row(i)[j] = block ? jpeg::blockCr<kLog2>(sr, sg, sb) : jpeg::apply(kRowEnd.cr, sr, sg, sb);
    }
  }
}

}  // namespace scalar
}  // namespace zyr
