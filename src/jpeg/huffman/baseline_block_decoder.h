// One baseline block from a bit reader (T.81 F.2.2), written once for the
// two careful readers: the general byte-buffer reader and the Direct reader
// that runs to a marker.  The byte-buffer decoder's fast path reads ahead on
// its own (baseline_fast_decoder.h) and falls back to this one.
#pragma once

#include <cstring>

#include "common/scalar.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_tables.h"

namespace zyr::huffman {

inline constexpr int kAcPositions = 63;

// Internal status: the Direct reader met the end of the data before a
// symbol; the block ends there with 0.
inline constexpr zyrStatusCode kEndsAtMarker = 2;

// Decodes a block into pDst (cleared first).  *pLastDC takes the DC
// difference, endPosition the zig-zag index after the last coefficient (0
// when the DC part failed).  Returns 0, -2, -62, -63, kDecline (fast reader)
// or kEndsAtMarker (at an AC symbol; at the DC symbol only when
// dcEndsAtMarker, with the block zero and the predictor untouched).
template <class Reader>
[[gnu::always_inline]] inline zyrStatusCode decodeBlock(Reader& in, const DecodeTable& dc, const DecodeTable& ac,
                                                        int16_t* pDst, int16_t* pLastDC, int32_t* endPosition) {
  std::memset(pDst, 0, 64 * sizeof(int16_t));
  *endPosition = 0;
  if (in.endsAtMarker()) return kEndsAtMarker;
  uint32_t symbol;
  if (const zyrStatusCode st = decodeSymbol(in, dc, &symbol)) return st;
  const int dcCategory = static_cast<int>(symbol & 15);
  if (dcCategory) {
    if (in.valid < dcCategory) {
      if (const zyrStatusCode st = in.fillExtra(dcCategory)) return st;
    }
    *pLastDC = addWrapI16(*pLastDC, static_cast<int16_t>(extend(in.take(dcCategory), dcCategory)));
  }
  storeAt<int16_t>(pDst, 0, *pLastDC);

  int k = 1, left = kAcPositions;
  do {
    if (in.endsAtMarker()) return *endPosition = 64 - left, kEndsAtMarker;
    if (const zyrStatusCode st = decodeSymbol(in, ac, &symbol)) return *endPosition = 64 - left, st;
    const int run = static_cast<int>(symbol >> 4), size = static_cast<int>(symbol & 15);
    if (size) {
      k += run;
      left -= run + 1;
      if (in.valid < size) {
        if (const zyrStatusCode st = in.fillExtra(size)) return *endPosition = 64 - left, st;
      }
      const int32_t value = extend(in.take(size), size);
      if (k >= kZigzagGuardedSize) return zyrStatusRunPastBlockEnd;
      storeAt<int16_t>(pDst, kZigzagGuarded[k], static_cast<int16_t>(value));
      ++k;
    } else if (run < 15) {
      break;  // end of block
    } else {
      k += kZeroRunLength;
      left -= kZeroRunLength;
    }
  } while (left >= 1);
  *endPosition = 64 - left;
  return zyrStatusOk;
}

}  // namespace zyr::huffman
