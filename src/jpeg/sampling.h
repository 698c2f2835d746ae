// Chroma sampling of the JPEG colour and MCU conversions: one description for
// the plane conversions, the one-pass subsampling and the MCU kernels.
//
// Chroma is subsampled by H across and V down (T.81 A.1.1 with luma factors
// H x V and chroma factors 1 x 1): 4:4:4 is (1, 1), 4:2:2 (2, 1) and 4:2:0
// (2, 2).  One chroma sample covers H x V pixels; one chroma row serves V
// luma rows.  An MCU (T.81 A.2.3) is 8H x 8V pixels: H x V luma blocks, each
// 64 16-bit samples, in left-to-right, then top-to-bottom order, and one
// block of each chroma plane.
#pragma once

#include "zyrjp/types.h"

namespace zyr::jpeg {

inline constexpr int kBlockSide = 8;
inline constexpr int kBlockSamples = kBlockSide * kBlockSide;

template <int H, int V>
struct ChromaSampling {
  static_assert((H == 1 || H == 2) && (V == 1 || V == 2) && V <= H, "4:4:4, 4:2:2 or 4:2:0");
  static constexpr int kH = H, kV = V;
  static constexpr int kPixelsPerChroma = H * V;
  static constexpr int kLog2Pixels = (H == 2) + (V == 2);

  // A region whose last column or row shares a chroma sample with pixels
  // outside it: the conversions that need whole samples leave it alone.
  static constexpr bool odd(RegionSize s) { return (H == 2 && (s.width & 1)) || (V == 2 && (s.height & 1)); }

  // ---- MCU geometry ----
  static constexpr int kWidth = kBlockSide * H, kHeight = kBlockSide * V;
  static constexpr int kLumaBlocks = H * V;
  // Element of the luma (or K) blocks that pixel (y, x) of the MCU feeds.
  static constexpr int lumaIndex(int y, int x) {
    return kBlockSamples * ((y / kBlockSide) * H + x / kBlockSide) + kBlockSide * (y % kBlockSide) +
           x % kBlockSide;
  }
  // Element of a chroma block that pixel (y, x) corresponds to.
  static constexpr int chromaIndex(int y, int x) { return kBlockSide * (y / V) + x / H; }
  // First element of row `row` (0..kHeight-1) of the luma blocks, for the
  // 8-pixel group `group` (0..H-1) of that row.
  static constexpr int lumaRow(int row, int group) { return lumaIndex(row, group * kBlockSide); }
};

using Chroma444 = ChromaSampling<1, 1>;
using Chroma422 = ChromaSampling<2, 1>;
using Chroma420 = ChromaSampling<2, 2>;

}  // namespace zyr::jpeg
