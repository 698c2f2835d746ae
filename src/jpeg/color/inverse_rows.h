// The frame shared by the 4:4:4 conversions from YCbCr and YCCK: plane-array
// checks, and a row as the Q14 kernel's part (the largest multiple of 4
// pixels) plus the last 0 to 3 pixels by the tables.
#pragma once

#include <cstdint>

#include "frame/checks.h"
#include "jpeg/color/inverse_outputs.h"
#include "jpeg/color/ycbcr_to_rgb_tables.h"

namespace zyr {

// -8 when any of the first `count` entries of a plane-pointer array is null.
// The array itself has been checked before.
template <class T>
constexpr zyrStatusCode planeEntries(T* const* planes, int count) {
  for (int k = 0; k < count; ++k)
    if (!planes[k]) return zyrStatusNullPointer;
  return zyrStatusOk;
}

// Pixels of a row that the row kernels convert; the rest take the tables.
constexpr int kernelPixels(int width) { return width & ~3; }

// The last width & 3 pixels of a row, left to right.
template <class Out>
void tableRowEnd(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, typename Out::Dest dst, int width) {
  for (int x = kernelPixels(width); x < width; ++x) Out::storePixel(dst, x, tableRgb(pY[x], pCb[x], pCr[x]));
}

}  // namespace zyr
