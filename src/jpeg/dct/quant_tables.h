// Building the quantisation tables: the widening copy and the zig-zag
// reordering the builders run, with their plain forms.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zyrjp/types.h"

namespace zyr {

// Copies a region of bytes to 16-bit values, zero-extended.  Checks: either
// pointer NULL -8, width or height < 1 -6, either step < 1 -14; else 0.
// Regions touching more than 512 KiB and at least the largest cache are
// written with non-temporal stores.
zyrStatusCode ownzj_Widen_8u16u_C1R(const uint8_t* pSrc, int srcStep, uint16_t* pDst, int dstStep,
                                    RegionSize roiSize);
// One row of count values; `streaming` selects non-temporal stores.
void ownzj_Widen_8u16u_C1(const uint8_t* pSrc, uint16_t* pDst, size_t count, bool streaming);

// pDst[k] = pSrc[zig-zag index of natural position k]; -8 for a NULL pointer.
zyrStatusCode ownzj_ZigzagToNatural8x8_JPEG_16u_C1(const uint16_t* pSrc, uint16_t* pDst);

namespace scalar {
uint8_t scaleQuantiser(uint8_t b, int qualityFactor);
}  // namespace scalar

}  // namespace zyr
