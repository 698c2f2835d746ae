// The in-place tile transforms: one level of the 5/3 or 9/7 wavelet transform
// of T.800 Annex F over a tile, columns then rows (forward) or rows then
// columns (inverse), each pass leaving the low band first.
//
// Two forms with the same results: the plain form transforms one line at a
// time through the line scratch, extended there by whole-sample symmetric
// extension as T.800 F.3.7 describes; the fast form lifts all columns at once
// in vectors and reorders the rows with the row pass.  Tiles with a line
// shorter than five samples, or taller than the row reordering takes, always
// take the plain form.
#pragma once

#include <cstdint>

#include "zyrjp/jpeg2000_transform.h"

namespace zyr::j2k {

// Each transforms the tile at pSrcDst (rows srcDstStep bytes apart) in place.
// `scratch`: at least the bytes that the matching size query reports.
void forwardTileB53(int16_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void forwardTileB53(int32_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void forwardTileD97(int16_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void forwardTileD97(int32_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void inverseTileB53(int16_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void inverseTileB53(int32_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void inverseTileD97(int16_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void inverseTileD97(int32_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);

namespace scalar {
void forwardTileB53(int16_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void forwardTileB53(int32_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void forwardTileD97(int16_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void forwardTileD97(int32_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void inverseTileB53(int16_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void inverseTileB53(int32_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void inverseTileD97(int16_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
void inverseTileD97(int32_t* pSrcDst, int srcDstStep, const TileRect& tile, void* scratch);
}  // namespace scalar

}  // namespace zyr::j2k
