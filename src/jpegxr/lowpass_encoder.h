// The low-pass run/level encoder: the pairs of one 4:2:0, 4:2:2 or 4:4:4
// low-pass block, refused unless they describe a block, coded in one block.
#pragma once

#include <cstdint>

#include "jpegxr/block_syntax.h"
#include "jpegxr/stream_checks.h"

namespace zyr::jpegxr {

// Every location within the block, every level nonzero and codable.
inline bool describesBlock(const RunLevelPair* pairs, int n, int start) {
  int64_t location = start - 1;
  for (int k = 0; k < n; ++k) {
    if (pairs[k].run < 0 || pairs[k].level == 0 || magnitude(pairs[k].level) > kMaxMagnitude) return false;
    location += 1 + static_cast<int64_t>(pairs[k].run);
    if (location > kLastLocation) return false;
  }
  return true;
}

template <class Writer>
zyrStatusCode encodeLowpass(const RunLevelPair* pPairs, int nPairs, int maxPairs, int chroma, BlockKind kind,
                            uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                            zyriVLCState_JPEGXR* pState) {
  if (!pState || !pPairs) return zyrStatusNullPointer;
  if (const auto failure = streamPointers(ppBitStream, pBitBuf, pNumBits)) return failure;
  if (const auto failure = pendingCount(*pNumBits)) return failure;
  if (nPairs < 0 || nPairs > maxPairs) return zyrStatusValueOutOfRange;
  if (const auto failure = chromaSelector(chroma)) return failure;
  if (!describesBlock(pPairs, nPairs, kind.start)) return zyrStatusValueOutOfRange;

  Writer w(StreamState{*ppBitStream, *pBitBuf, *pNumBits});
  if (nPairs > 0) BlockWriter<Writer>(w, pState).block(pPairs, nPairs, kind);
  const StreamState out = w.finish();
  *ppBitStream = out.p;
  *pBitBuf = out.buf;
  *pNumBits = out.n;
  return zyrStatusOk;
}

inline constexpr int kMaxPairs420 = 6;
inline constexpr int kMaxPairs422 = 14;
inline constexpr int kMaxPairs444 = 16;

}  // namespace zyr::jpegxr
