// The adaptive VLC state: 21 adaptive tables, three adaptive scans and the
// current scan, in caller memory.  The field order and widths are fixed, so
// that the size the library reports stays 2208 bytes.
#pragma once

#include <cstdint>

#include "zyrjp/jpegxr_coding.h"

namespace zyr::jpegxr {

inline constexpr int kTableCount = 21;
inline constexpr int kScanPlaces = 16;
inline constexpr int kStateBytes = 2208;

// Table numbers.
inline constexpr int kRunTable = 0;
inline constexpr int kLowpassFirstLuma = 5;
inline constexpr int kLowpassFirstChroma = 8;
inline constexpr int kLowpassLevel = 11;
inline constexpr int kHighpassFirstLuma = 13;
inline constexpr int kHighpassFirstChroma = 16;
inline constexpr int kHighpassLevel = 19;
// From a first-index table to the index tables of the same set.
inline constexpr int kIndexAfterFirst = 1;

inline constexpr int kLowpassScan = 2;

struct VLCScanEntry {
  uint32_t total;
  uint32_t index;
  uint32_t column;
  uint32_t row;
};

struct VLCTableState {
  int32_t numSymbols;
  int32_t tableIndex;
  int32_t initialised;
  int32_t upperBound;
  int32_t lowerBound;
};

// The (column, row) of each coefficient index.
inline constexpr uint8_t kIndexColumn[kScanPlaces] = {0, 1, 0, 1, 3, 2, 3, 2, 0, 1, 0, 1, 3, 2, 3, 2};
inline constexpr uint8_t kIndexRow[kScanPlaces] = {0, 0, 1, 1, 0, 0, 1, 1, 3, 3, 2, 2, 3, 3, 2, 2};

}  // namespace zyr::jpegxr

struct zyriVLCState_JPEGXR {
  zyr::jpegxr::VLCScanEntry* currentScan;
  const uint32_t* codeTables[zyr::jpegxr::kTableCount];
  const int32_t* increments1[zyr::jpegxr::kTableCount];
  const int32_t* increments2[zyr::jpegxr::kTableCount];
  const uint16_t* decodeTables[zyr::jpegxr::kTableCount];
  const uint16_t* spareDecodeTables[zyr::jpegxr::kTableCount];
  zyr::jpegxr::VLCTableState tables[zyr::jpegxr::kTableCount];
  int32_t discriminant1[zyr::jpegxr::kTableCount];
  int32_t discriminant2[zyr::jpegxr::kTableCount];
  zyr::jpegxr::VLCScanEntry lowpassScan[zyr::jpegxr::kScanPlaces];
  zyr::jpegxr::VLCScanEntry highpassScan1[zyr::jpegxr::kScanPlaces];
  zyr::jpegxr::VLCScanEntry highpassScan0[zyr::jpegxr::kScanPlaces];
};
static_assert(sizeof(zyriVLCState_JPEGXR) == zyr::jpegxr::kStateBytes);

namespace zyr::jpegxr {

inline VLCScanEntry* scanOf(zyriVLCState_JPEGXR* s, int scan) {
  return scan == 0 ? s->highpassScan0 : scan == 1 ? s->highpassScan1 : s->lowpassScan;
}

// A level coded at location k (1..15): the entry counts it and moves up one
// place when it now outnumbers its predecessor; location 1 never moves.
inline void scanUpdate(VLCScanEntry* scan, int k) {
  VLCScanEntry& e = scan[k];
  ++e.total;
  if (k >= 2 && e.total > scan[k - 1].total) {
    const VLCScanEntry t = scan[k - 1];
    scan[k - 1] = e;
    scan[k] = t;
  }
}

// After coding symbol s with table i.
inline void addIncrement1(zyriVLCState_JPEGXR* st, int i, uint32_t s) { st->discriminant1[i] += st->increments1[i][s]; }
inline void addIncrements(zyriVLCState_JPEGXR* st, int i, uint32_t s) {
  st->discriminant1[i] += st->increments1[i][s];
  st->discriminant2[i] += st->increments2[i][s];
}

}  // namespace zyr::jpegxr
