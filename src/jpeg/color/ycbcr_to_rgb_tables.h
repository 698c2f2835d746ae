// Q16 tables of the JFIF inverse colour transform (ITU-T T.871), indexed by
// an 8-bit chroma value.  They serve the last pixels of a row that the vector
// row conversions leave over, and give results of their own: up to one apart
// from the fixed-point row kernels for some chroma values.
#pragma once

#include <cstdint>

#include "common/scalar.h"
#include "jpeg/pixel_format.h"

namespace zyr {

struct YCbCrToRGBTables {
  int32_t crR[256];  // finished R term of Cr: round(1.402 (Cr - 128))
  int32_t cbB[256];  // finished B term of Cb: round(1.772 (Cb - 128))
  int32_t crG[256];  // Q16 G term of Cr: -0.71414 (Cr - 128)
  int32_t cbG[256];  // Q16 G term of Cb: -0.34414 (Cb - 128), plus the rounding half
};

// Read-only data, shared by all threads.
extern const YCbCrToRGBTables ownzj_YCbCrToRGBTables;

namespace tables {

constexpr int32_t kChromaCentre = 128;
constexpr int32_t kQ16Half = 1 << 15;
constexpr int32_t kCrToRQ16 = 91881, kCbToBQ16 = 116130, kCrToGQ16 = 46802, kCbToGQ16 = 22554;

constexpr YCbCrToRGBTables buildYCbCrToRGB() {
  YCbCrToRGBTables t{};
  for (int32_t i = 0; i < 256; ++i) {
    const int32_t c = i - kChromaCentre;
    t.crR[i] = (kCrToRQ16 * c + kQ16Half) >> 16;
    t.cbB[i] = (kCbToBQ16 * c + kQ16Half) >> 16;
    t.crG[i] = -kCrToGQ16 * c;
    t.cbG[i] = -kCbToGQ16 * c + kQ16Half;
  }
  return t;
}

}  // namespace tables

// One pixel by the tables, each colour clamped to 0..255.
inline jpeg::Rgb tableRgb(int32_t y, int32_t cb, int32_t cr) {
  const YCbCrToRGBTables& t = ownzj_YCbCrToRGBTables;
  return {saturateU8(y + t.crR[cr]), saturateU8(y + ((t.cbG[cb] + t.crG[cr]) >> 16)), saturateU8(y + t.cbB[cb])};
}

}  // namespace zyr
