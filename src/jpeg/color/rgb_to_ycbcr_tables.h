// Q16 lookup tables of the forward JFIF transform (ITU-T T.871) from R, G, B
// to Y, Cb, Cr, for the pixels that the vector row conversions leave over.
//
// Eight tables of 256 entries, each one sample value's contribution to one
// component; a component is (sum of three entries) >> 16, never negative and
// never above 255, so no saturation follows.
#pragma once

#include <array>
#include <cstdint>

namespace zyr {

inline constexpr int kSampleValues = 256;

enum RgbToYCbCrTable : int {
  kRToY = 0,
  kGToY = 1,
  kBToY = 2,          // rounding half folded in
  kRToCb = 3,
  kGToCb = 4,
  kBToCbAndRToCr = 5, // 0.5 in Q16 with the offset 128.5 less one unit folded in
  kGToCr = 6,
  kBToCr = 7,
  kRgbToYCbCrTableCount = 8,
};

using RgbToYCbCrTableSet = std::array<std::array<int32_t, kSampleValues>, kRgbToYCbCrTableCount>;
extern const RgbToYCbCrTableSet ownzj_RGBToYCbCrTables;

// The three components of one pixel from the tables.
struct TableYCbCr {
  uint8_t y, cb, cr;
};

inline uint8_t tableLuma(int r, int g, int b) {
  const auto& t = ownzj_RGBToYCbCrTables;
  return static_cast<uint8_t>((t[kRToY][r] + t[kGToY][g] + t[kBToY][b]) >> 16);
}

inline TableYCbCr tableYCbCr(int r, int g, int b) {
  const auto& t = ownzj_RGBToYCbCrTables;
  return {tableLuma(r, g, b),
          static_cast<uint8_t>((t[kRToCb][r] + t[kGToCb][g] + t[kBToCbAndRToCr][b]) >> 16),
          static_cast<uint8_t>((t[kBToCbAndRToCr][r] + t[kGToCr][g] + t[kBToCr][b]) >> 16)};
}

}  // namespace zyr
