// The forward Q16 tables, built at compile time from the JFIF matrix:
// 0.299, 0.587, 0.114 -> 19595, 38470, 7471; 0.1687, 0.3313, 0.5 -> 11059,
// 21709, 32768; 0.5, 0.4187, 0.0813 -> 32768, 27439, 5329.
#include "jpeg/color/rgb_to_ycbcr_tables.h"

namespace zyr {
namespace {

constexpr int32_t kQ16Half = 1 << 15;
// 128.5 * 65536 - 1: the chroma offset and the rounding half, less one unit
// so that pure blue (Cb) and pure red (Cr) stay at 255.
constexpr int32_t kChromaOffsetQ16 = 128 * 65536 + kQ16Half - 1;

struct TableRule {
  int32_t coefficient, offset;
};

constexpr TableRule kRules[kRgbToYCbCrTableCount] = {
    {19595, 0},  {38470, 0}, {7471, kQ16Half},  {-11059, 0},
    {-21709, 0}, {32768, kChromaOffsetQ16},     {-27439, 0}, {-5329, 0},
};

constexpr RgbToYCbCrTableSet build() {
  RgbToYCbCrTableSet t{};
  for (int k = 0; k < kRgbToYCbCrTableCount; ++k)
    for (int i = 0; i < kSampleValues; ++i) t[k][i] = kRules[k].coefficient * i + kRules[k].offset;
  return t;
}

}  // namespace

alignas(64) constexpr RgbToYCbCrTableSet ownzj_RGBToYCbCrTables = build();

static_assert(ownzj_RGBToYCbCrTables[kBToY][255] == 1937873);
static_assert(ownzj_RGBToYCbCrTables[kBToCbAndRToCr][0] == 8421375);
static_assert(ownzj_RGBToYCbCrTables[kBToCbAndRToCr][255] == 16777215);
static_assert(ownzj_RGBToYCbCrTables[kGToCb][255] == -5535795);
static_assert(ownzj_RGBToYCbCrTables[kBToCr][255] == -1358895);

}  // namespace zyr
