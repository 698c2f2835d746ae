// Flexbits: the refinement bits of the 15 non-DC coefficients of a 4x4 block
// in a fixed order, written after the block's levels.
#pragma once

#include <cstdint>

#include "jpegxr/bit_writer.h"
#include "jpegxr/block_syntax.h"
#include "frame/checks.h"
#include "jpegxr/stream_checks.h"

namespace zyr::jpegxr {

inline constexpr int kFlexCount = 15;
inline constexpr uint8_t kFlexOrder[kFlexCount] = {5, 1, 6, 10, 12, 8, 14, 2, 4, 3, 7, 9, 13, 11, 15};
inline constexpr uint32_t kMaxFlexBits = 15;
// 15 fields of at most 16 bits.
inline constexpr uint32_t kFlexReadBytes = maxBytesLoaded(kFlexCount * (kMaxFlexBits + 1));

template <class Writer, class T>
zyrStatusCode encodeFlexbits(const T* pSrc, uint32_t srcStep, const uint32_t* pFlex, uint8_t** ppBitStream,
                             uint32_t* pBitBuf, uint32_t* pNumBits, uint32_t flexBits, uint32_t trimBits,
                             int bHasLevels) {
  if (!pSrc || !pFlex) return zyrStatusNullPointer;
  if (const auto failure = streamPointers(ppBitStream, pBitBuf, pNumBits)) return failure;
  if (const auto failure = check::inOrder(pendingCount(*pNumBits), atMost(flexBits, kMaxFlexBits),
                                          atMost(trimBits, kMaxFlexBits)))
    return failure;

  Writer w(StreamState{*ppBitStream, *pBitBuf, *pNumBits});
  if (bHasLevels) {
    // entry = value << 1 | e: value in flexBits + e bits, masked to them so
    // that an entry too large for its field cannot reach the bits before it.
    for (const uint8_t i : kFlexOrder) w.put(pFlex[i] >> 1, flexBits + (pFlex[i] & 1));
  } else {
    const uint32_t mask = (1u << flexBits) - 1;
    for (const uint8_t i : kFlexOrder) {
      const T c = loadElement(pSrc, srcStep, kIndexColumn[i], kIndexRow[i]);
      const uint32_t v = magnitude(c) >> trimBits;
      if (v != 0)
        w.put((v & mask) << 1 | (c < 0 ? 1u : 0u), flexBits + 1);
      else
        w.put(0, flexBits);
    }
  }
  const StreamState out = w.finish();
  *ppBitStream = out.p;
  *pBitBuf = out.buf;
  *pNumBits = out.n;
  return zyrStatusOk;
}

}  // namespace zyr::jpegxr
