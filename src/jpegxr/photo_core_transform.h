// The photo core transform of T.832 over areas of 4x4 blocks: the plain
// scalar forms beside the vector kernels of the exports.
#pragma once

#include <cstdint>

#include "jpegxr/photo_core_lifting.h"

namespace zyr {

// The vector kernels behind the exports: every block of a width x height area
// (multiples of 4, at least 4) whose rows are step bytes apart, in place,
// several blocks side by side in the lanes of a vector.  firstSum is how the
// first Hadamard step of the direction sums in float (see pct::DSum).
void ownzj_PCT_JPEGXR_16s_C1IR(int16_t* pSrcDst, int step, int width, int height, pct::Direction dir);
void ownzj_PCT_JPEGXR_32s_C1IR(int32_t* pSrcDst, int step, int width, int height, pct::Direction dir);
void ownzj_PCT_JPEGXR_32f_C1IR(float* pSrcDst, int step, int width, int height, pct::Direction dir,
                               pct::DSum firstSum);

// The same, block by block in plain scalar code.
namespace scalar {
void pctArea(int16_t* pSrcDst, int step, int width, int height, pct::Direction dir);
void pctArea(int32_t* pSrcDst, int step, int width, int height, pct::Direction dir);
void pctArea(float* pSrcDst, int step, int width, int height, pct::Direction dir, pct::DSum firstSum);
}  // namespace scalar

}  // namespace zyr
