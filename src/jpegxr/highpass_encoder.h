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

// Whether a coefficient's level can be coded: INT32_MIN has no magnitude in
// 32 bits, and the escape carries magnitudes up to 2^30 + 1.
template <class T>
bool codableLevels(const T* pSrc, uint32_t srcStep, uint32_t modelBits) {
  if constexpr (sizeof(T) < sizeof(int32_t)) {
    return true;
  } else {
    for (uint32_t row = 0; row < 4; ++row)
      for (uint32_t column = 0; column < 4; ++column) {
        const int32_t c = loadElement(pSrc, srcStep, column, row);
        if ((row | column) != 0 && (c == INT32_MIN || (magnitude(c) >> modelBits) > kMaxMagnitude)) return false;
      }
    return true;
  }
}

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
  if (!codableLevels(pSrc, srcStep, modelBits)) return zyrStatusValueOutOfRange;

  const uint32_t mask = (1u << modelBits) - 1;
  VLCScanEntry* scan = pState->currentScan;
  RunLevelPair pairs[kLastLocation];
  int n = 0;
  int32_t run = 0;
  for (int k = 1; k <= kLastLocation; ++k) {
    const VLCScanEntry& e = scan[k];
    const int32_t c = loadElement(pSrc, srcStep, e.column, e.row);
    const uint32_t mag = magnitude(c);
    if constexpr (kFlex) pFlex[e.index] = highpassFlex(mag, c < 0, mask, trimBits);
    if (mag > mask) {
      const int32_t level = static_cast<int32_t>(mag >> modelBits);
      pairs[n++] = {run, c < 0 ? -level : level};
      run = 0;
      scanUpdate(scan, k);
    } else {
      ++run;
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
