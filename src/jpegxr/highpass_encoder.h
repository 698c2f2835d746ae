// The high-pass 4x4 block encoder: the 15 coefficients in the order of the
// current scan, each split into a level (its high bits) and its low bits,
// the scan updated level by level, the levels coded as one block.  One
// template for both element widths, with and without the flex entries, over
// either bit writer.
#pragma once

#include <cstdint>

#include "jpegxr/block_syntax.h"
#include "jpegxr/stream_checks.h"
#include "zyrjp/jpegxr_coding.h"

namespace zyr::jpegxr {

inline constexpr uint32_t kMaxModelBits = 15;
inline constexpr uint32_t kMaxTrimBits = 15;

// The flex entry of a coefficient of magnitude mag (sign negative).
constexpr uint32_t highpassFlex(uint32_t mag, bool negative, uint32_t mask, uint32_t trimBits) {
  if (mag > mask) return ((mag & mask) >> trimBits) << 1;
  const uint32_t q = mag >> trimBits;
  return q == 0 ? 0 : q << 2 | (negative ? 2u : 0u) | 1u;
}

template <class Writer, bool kFlex, class T>
zyrStatusCode encodeHighpass(const T* pSrc, uint32_t srcStep, int chroma, uint32_t modelBits, uint32_t trimBits,
                             uint32_t* pFlex, uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                             uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState) {
  if (!pState || !pSrc || !pNumNonzero || (kFlex && !pFlex)) return zyrStatusNullPointer;
  if (const auto failure = streamPointers(ppBitStream, pBitBuf, pNumBits)) return failure;
  if (const auto failure = pendingCount(*pNumBits)) return failure;
  if (kFlex && trimBits > kMaxTrimBits) return zyrStatusValueOutOfRange;
  if (const auto failure = atMost(modelBits, kMaxModelBits)) return failure;
  if (const auto failure = chromaSelector(chroma)) return failure;
  // The block by raster place (4 x row + column), loaded once.
  int32_t coef[kScanPlaces];
  for (uint32_t row = 0; row < 4; ++row)
    for (uint32_t column = 0; column < 4; ++column) coef[row * 4 + column] = loadElement(pSrc, srcStep, column, row);
  if constexpr (sizeof(T) == sizeof(int32_t)) {
    // INT32_MIN has no magnitude in 32 bits; the escape carries magnitudes
    // up to 2^30 + 1.
    bool uncodable = false;
    for (int i = 1; i < kScanPlaces; ++i)
      uncodable |= (coef[i] == INT32_MIN) | ((magnitude(coef[i]) >> modelBits) > kMaxMagnitude);
    if (uncodable) return zyrStatusValueOutOfRange;
  }

  // The split of every coefficient by raster place, in straight-line code
  // the compiler can vectorise: its signed level (0 when it has none) and
  // its flex entry.
  const uint32_t mask = (1u << modelBits) - 1;
  int32_t levels[kScanPlaces];
  uint32_t flexEntries[kScanPlaces];
  for (int i = 0; i < kScanPlaces; ++i) {
    const uint32_t mag = magnitude(coef[i]);
    const uint32_t negative = static_cast<uint32_t>(coef[i]) >> 31;
    const uint32_t has = mag > mask;
    const uint32_t level = (mag >> modelBits) & (0u - has);
    levels[i] = static_cast<int32_t>((level ^ (0u - negative)) + negative);
    if constexpr (kFlex) {
      const uint32_t withLevel = ((mag & mask) >> trimBits) << 1;
      const uint32_t q = mag >> trimBits;
      const uint32_t levelFree = (q << 2 | negative << 1 | 1u) & (0u - (q != 0));
      flexEntries[i] = (withLevel & (0u - has)) | (levelFree & (has - 1));
    }
  }

  // The walk, without a branch on whether a coefficient has a level (which
  // no predictor can guess): every step writes a pair slot and counts it
  // only when there is one.  Only the rare exchange of scan entries branches.
  VLCScanEntry* scan = pState->currentScan;
  RunLevelPair pairs[kLastLocation + 1];
  int n = 0;
  int32_t run = 0;
  for (int k = 1; k <= kLastLocation; ++k) {
    VLCScanEntry& e = scan[k];
    const uint32_t place = e.row * 4 + e.column;
    const int32_t level = levels[place];
    const uint32_t has = level != 0;
    pairs[n] = {run, level};
    n += static_cast<int>(has);
    run = (run + 1) & -static_cast<int32_t>(has ^ 1);
    if constexpr (kFlex) pFlex[e.index] = flexEntries[place];
    e.total += has;
    if (has & (k >= 2) & (e.total > scan[k - 1].total)) {
      const VLCScanEntry moved = e;
      e = scan[k - 1];
      scan[k - 1] = moved;
    }
  }
  Writer w(StreamState{*ppBitStream, *pBitBuf, *pNumBits});
  if (n > 0) BlockWriter<Writer>(w, pState).block(pairs, n, highpassKind(chroma));
  const StreamState out = w.finish();
  *pNumNonzero = static_cast<uint32_t>(n);
  *ppBitStream = out.p;
  *pBitBuf = out.buf;
  *pNumBits = out.n;
  return zyrStatusOk;
}

}  // namespace zyr::jpegxr
