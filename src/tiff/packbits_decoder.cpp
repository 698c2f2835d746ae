// The PackBits unpacker: packets from a caller-held position until the row is
// complete.  While a packet of the largest kind fits both in the source ahead
// and in the row, no packet can fail, and packets move with no checks of
// their own; the rest of the row checks every packet against the end of the
// source and the end of the row before its bytes move, so a truncated or
// overlong row stops with the row-overflow status at the packet that does not
// fit, the row's bytes after the last whole packet as they were.  Runs move
// with the exact copies and fills of byte_runs.h, the longest with aligned
// stores.
#include "frame/checks.h"
#include "frame/implementations.h"
#include "tiff/byte_runs.h"
#include "tiff/packbits.h"

namespace zyr {
namespace {

struct Positions {
  const uint8_t* in;
  uint8_t* out;
};

// Unpacks packets from at.in while their header stands before inLast and
// at.out is at most outLast, where a packet of the largest kind fits in both.
// Kept out of line so that its few positions stay in registers.
HWY_NOINLINE Positions unpackWhileEveryPacketFits(Positions at, const uint8_t* inLast, const uint8_t* outLast) {
  const uint8_t* in = at.in;
  uint8_t* out = at.out;
  while (in < inLast && out <= outLast) {
    // Pointer-wide counts: the next header's address is one add from this one.
    const intptr_t header = static_cast<int8_t>(in[0]);
    if (header == packbits::kMaxRunBytes - 1) {
      packbits::copyLongestRun(out, in + 1);
      in += packbits::kMaxPacketBytes;
      out += packbits::kMaxRunBytes;
    } else if (header >= 0) {
      const intptr_t count = header + 1;
      packbits::copyRun(out, in + 1, static_cast<int32_t>(count));
      in += count + 1;
      out += count;
    } else if (header == 1 - packbits::kMaxRunBytes) {
      packbits::fillLongestRun(out, in[1]);
      in += 2;
      out += packbits::kMaxRunBytes;
    } else if (header != packbits::kNoOperationHeader) {
      const intptr_t count = 1 - header;
      packbits::fillRun(out, in[1], static_cast<int32_t>(count));
      in += 2;
      out += count;
    } else {
      in += 1;
    }
  }
  return {in, out};
}

}  // namespace

namespace scalar {

zyrStatusCode unpackBitsRow(const uint8_t* src, int32_t& pos, int32_t srcLen, uint8_t* dst, int32_t dstLen) {
  int32_t produced = 0;
  while (pos < srcLen) {
    const int32_t header = static_cast<int8_t>(src[pos++]);
    if (header == packbits::kNoOperationHeader) continue;
    const bool replicate = header < 0;
    const int32_t count = replicate ? 1 - header : header + 1;
    const int32_t read = replicate ? 1 : count;
    if (read > srcLen - pos || count > dstLen - produced) break;
    for (int32_t i = 0; i < count; ++i) dst[produced + i] = src[pos + (replicate ? 0 : i)];
    pos += read;
    produced += count;
    if (produced == dstLen) return zyrStatusOk;
  }
  return zyrStatusRowOverflow;
}

}  // namespace scalar

zyrStatusCode zyriUnpackBitsRow_TIFF_8u_C1(const uint8_t* pSrc, int* pSrcCurrPos, int srcLen, uint8_t* pDst,
                                           int dstLen) {
  if (const auto failure =
          check::inOrder(check::pointers(pSrc, pSrcCurrPos, pDst), check::length(srcLen), check::length(dstLen)))
    return failure;
  int32_t pos = *pSrcCurrPos;
  if (pos < 0) return zyrStatusParameterOutOfRange;

  int32_t produced = 0;
  if (srcLen - pos > packbits::kMaxPacketBytes && dstLen >= packbits::kMaxRunBytes) {
    const Positions at = unpackWhileEveryPacketFits({pSrc + pos, pDst}, pSrc + srcLen - packbits::kMaxPacketBytes,
                                                    pDst + dstLen - packbits::kMaxRunBytes);
    pos = static_cast<int32_t>(at.in - pSrc);
    produced = static_cast<int32_t>(at.out - pDst);
    if (produced == dstLen) {
      *pSrcCurrPos = pos;
      return zyrStatusOk;
    }
  }
  // Counts are compared with what is left (srcLen - pos, dstLen - produced),
  // never added to a position, so nothing can wrap.
  while (pos < srcLen) {
    const int32_t header = static_cast<int8_t>(pSrc[pos++]);
    if (header == packbits::kNoOperationHeader) continue;
    if (header < 0) {
      const int32_t count = 1 - header;
      if (pos >= srcLen || count > dstLen - produced) break;
      packbits::fillRun(pDst + produced, pSrc[pos], count);
      pos += 1;
      produced += count;
    } else {
      const int32_t count = header + 1;
      if (count > srcLen - pos || count > dstLen - produced) break;
      packbits::copyRun(pDst + produced, pSrc + pos, count);
      pos += count;
      produced += count;
    }
    if (produced == dstLen) {
      *pSrcCurrPos = pos;
      return zyrStatusOk;
    }
  }
  *pSrcCurrPos = pos;
  return zyrStatusRowOverflow;
}

}  // namespace zyr
