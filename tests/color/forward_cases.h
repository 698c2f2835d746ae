// The interleaved exports of the forward conversions to YCbCr and the plain
// rows they are held against; shared by the conversion tests and the kernel
// registry.
#pragma once

#include "jpeg/color/to_ycbcr.h"
#include "jpeg/pixel_format.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test::forward {

// Interleaved exports with a three-plane destination and one step.
using InterleavedExport = zyrStatusCode (*)(const uint8_t*, int, uint8_t* const*, int, RegionSize);
using PlainRow = void (*)(const uint8_t*, uint8_t*, uint8_t*, uint8_t*, int);

struct InterleavedCase {
  const char* name;
  InterleavedExport fn;
  PlainRow plain;
  int bytes;
};

inline const InterleavedCase kInterleaved[] = {
    {"RGB C3", zyriRGBToYCbCr_JPEG_8u_C3P3R, zyr::scalar::toYCbCrRow<zyr::jpeg::Rgb24>, 3},
    {"BGR C3", zyriBGRToYCbCr_JPEG_8u_C3P3R, zyr::scalar::toYCbCrRow<zyr::jpeg::Bgr24>, 3},
    {"RGB C4", zyriRGBToYCbCr_JPEG_8u_C4P3R, zyr::scalar::fourByteToYCbCrRow<zyr::jpeg::Rgba32>, 4},
    {"BGR C4", zyriBGRToYCbCr_JPEG_8u_C4P3R, zyr::scalar::fourByteToYCbCrRow<zyr::jpeg::Bgra32>, 4},
};

}  // namespace zyr::test::forward
