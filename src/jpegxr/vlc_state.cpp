// Size, set-up, adaptation and scan control of the adaptive VLC state.
#include <climits>

#include "common/array.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpegxr/vlc_state.h"
#include "jpegxr/vlc_tables.h"

namespace zyr {
namespace {

using namespace jpegxr;

// Symbols per table, which select the code family in adaptTable. The families have 5, 6, 7 or 12
// symbols, so tables 1 and 2 (4 and 8 symbols) must stay out of the two sets below: adaptTable
// dereferences the family it looks up.
constexpr int32_t kSymbolCounts[kTableCount] = {5, 4, 8, 7, 7, 12, 6, 6, 12, 6, 6, 7, 7, 12, 6, 6, 12, 6, 6, 7, 7};
constexpr int kLowpassSet[] = {0, 5, 6, 7, 8, 9, 10, 11, 12};
constexpr int kHighpassSet[] = {13, 14, 15, 16, 17, 18, 19, 20};

// The initial scan orders, coefficient index by location.
constexpr uint8_t kInitialOrder[3][kScanPlaces] = {
    {0, 10, 2, 12, 5, 9, 4, 8, 1, 13, 6, 15, 14, 3, 11, 7},
    {0, 5, 10, 12, 1, 2, 8, 4, 6, 9, 3, 14, 13, 7, 11, 15},
    {0, 1, 4, 5, 2, 8, 6, 9, 3, 12, 10, 7, 13, 11, 14, 15},
};
constexpr uint32_t kDcTotal = 32767;
constexpr uint32_t kFirstTotal = 34;  // less 2 per location

// Discriminants are kept within this range while a table stays.
constexpr int32_t kDiscriminantLimit = 64;
constexpr int32_t kInnerBound = 8;
constexpr int32_t kTopBound = 1 << 30;

int32_t clamp(int32_t d) { return d < -kDiscriminantLimit ? -kDiscriminantLimit : d > kDiscriminantLimit ? kDiscriminantLimit : d; }

// Moves table i at most one step per call, judging by the discriminants gathered since the last
// one. A low below the lower bound steps down, otherwise a high above the upper bound steps up;
// both then restart at 0. With 5 symbols at index 0, a discriminant of 9 exceeds 8 and selects
// index 1.
void adaptTable(zyriVLCState_JPEGXR* st, int i) {
  VLCTableState& t = st->tables[i];
  const CodeFamily& f = *codeFamily(t.numSymbols);
  if (t.initialised == 0) {
    t.initialised = 1;
    st->discriminant1[i] = st->discriminant2[i] = 0;
    t.tableIndex = f.initialIndex;
  }
  const int32_t low = st->discriminant1[i];
  // A family with one discriminant tests the same value against both bounds.
  const int32_t high = f.twoDiscriminants ? st->discriminant2[i] : low;
  if (low < t.lowerBound) {
    --t.tableIndex;
    st->discriminant1[i] = st->discriminant2[i] = 0;
  } else if (high > t.upperBound) {
    ++t.tableIndex;
    st->discriminant1[i] = st->discriminant2[i] = 0;
  } else {
    st->discriminant1[i] = clamp(st->discriminant1[i]);
    st->discriminant2[i] = clamp(st->discriminant2[i]);
  }
  const int index = t.tableIndex;
  // The end tables get bounds that keep the index inside the family: nothing is below INT32_MIN,
  // and kTopBound is far above the clamped range.
  t.lowerBound = index == 0 ? INT32_MIN : -kInnerBound;
  t.upperBound = index == f.tables - 1 ? kTopBound : kInnerBound;
  st->codeTables[i] = codeTable(f.symbols, index);
  st->increments1[i] = increments1(f.symbols, index);
  // Left unset for the other families, so addIncrements must not be used on their tables.
  if (f.twoDiscriminants) st->increments2[i] = increments2(f.symbols, index);
  st->decodeTables[i] = st->spareDecodeTables[i] = decodeTable(f.symbols, index);
}

// Checked before scanOf, which would take any number other than 0 or 1 for the lowpass scan.
zyrStatusCode scanNumber(int scan) { return scan >= 0 && scan <= kLowpassScan ? zyrStatusOk : zyrStatusValueOutOfRange; }

}  // namespace

zyrStatusCode zyriVLCGetStateSize_JPEGXR(int* pSize) {
  if (!pSize) return zyrStatusNullPointer;
  *pSize = kStateBytes;
  return zyrStatusOk;
}

zyrStatusCode zyriVLCAdapt_JPEGXR(zyriVLCState_JPEGXR* pState, int mode) {
  if (!pState) return zyrStatusNullPointer;
  if (mode == 0) {
    for (const int i : kLowpassSet) adaptTable(pState, i);
  } else if (mode == 1) {
    for (const int i : kHighpassSet) adaptTable(pState, i);
  } else {
    return zyrStatusValueOutOfRange;
  }
  return zyrStatusOk;
}

zyrStatusCode zyriVLCInit_JPEGXR(zyriVLCState_JPEGXR* pState) {
  if (!pState) return zyrStatusNullPointer;
  for (int i = 0; i < kTableCount; ++i) {
    // Clearing initialised sends the first adaptation through its set-up branch, and zero bounds
    // against zero discriminants then cause no move.
    zyrsZero_8u(reinterpret_cast<uint8_t*>(&pState->tables[i]), sizeof(VLCTableState));
    pState->tables[i].numSymbols = kSymbolCounts[i];
    pState->discriminant1[i] = 0;
  }
  // Needs numSymbols in place; fills in the table pointers and bounds.
  zyr::zyriVLCAdapt_JPEGXR(pState, 0);
  zyr::zyriVLCAdapt_JPEGXR(pState, 1);
  pState->currentScan = pState->lowpassScan;
  for (int scan = 0; scan < 3; ++scan) {
    VLCScanEntry* e = scanOf(pState, scan);
    for (int k = 0; k < kScanPlaces; ++k) {
      const uint32_t index = kInitialOrder[scan][k];
      // Scan 0, location 1 holds index 10, which is column 0, row 2. Totals are left to
      // zyriVLCScanReset_JPEGXR.
      e[k].index = index;
      e[k].column = kIndexColumn[index];
      e[k].row = kIndexRow[index];
    }
  }
  return zyrStatusOk;
}

zyrStatusCode zyriVLCScanReset_JPEGXR(zyriVLCState_JPEGXR* pState, int scan) {
  if (const auto failure = check::inOrder(check::pointer(pState), scanNumber(scan))) return failure;
  VLCScanEntry* e = scanOf(pState, scan);
  e[0].total = kDcTotal;
  // Gives 32 at location 1 down to 4 at location 15; the order learned so far is kept.
  for (int k = 1; k < kScanPlaces; ++k) e[k].total = kFirstTotal - 2 * static_cast<uint32_t>(k);
  return zyrStatusOk;
}

zyrStatusCode zyriVLCScanSet_JPEGXR(zyriVLCState_JPEGXR* pState, int scan) {
  if (const auto failure = check::inOrder(check::pointer(pState), scanNumber(scan))) return failure;
  // Points into the state itself, so a byte copy of the state would still refer to the original's
  // scan.
  pState->currentScan = scanOf(pState, scan);
  return zyrStatusOk;
}

}  // namespace zyr
