/*
 * Evaluates the four chroma tables at compile time, so they are constant data, and checks sample
 * entries in the same build.
 */
#include "jpeg/color/ycbcr_to_rgb_tables.h"

namespace zyr {

// The extern declaration in the header gives this constexpr object external linkage; without it
// the name would be local to this file.
constexpr YCbCrToRGBTables ownzj_YCbCrToRGBTables = tables::buildYCbCrToRGB();

static_assert(ownzj_YCbCrToRGBTables.crR[0] == -179 && ownzj_YCbCrToRGBTables.crR[255] == 178);
static_assert(ownzj_YCbCrToRGBTables.cbB[0] == -227 && ownzj_YCbCrToRGBTables.cbB[255] == 225);
static_assert(ownzj_YCbCrToRGBTables.crG[0] == 5990656 && ownzj_YCbCrToRGBTables.crG[255] == -5943854);
static_assert(ownzj_YCbCrToRGBTables.cbG[0] == 2919680 && ownzj_YCbCrToRGBTables.cbG[128] == 32768 &&
              ownzj_YCbCrToRGBTables.cbG[255] == -2831590);

}  // namespace zyr
