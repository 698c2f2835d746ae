// The PackBits unpacker: packets from a caller-held position until the row is
// complete.  Every packet is checked against the end of the source and the end
// of the row before its bytes move, so a truncated or overlong row stops with
// the row-overflow status at the packet that does not fit.  Runs move with the
// exact short copies and fills of byte_runs.h.
#include "frame/checks.h"
#include "frame/implementations.h"
#include "tiff/byte_runs.h"
#include "tiff/packbits.h"

namespace zyr {

zyrStatusCode zyriUnpackBitsRow_TIFF_8u_C1(const uint8_t* pSrc, int* pSrcCurrPos, int srcLen, uint8_t* pDst,
                                           int dstLen) {
  if (const auto failure =
          check::inOrder(check::pointers(pSrc, pSrcCurrPos, pDst), check::length(srcLen), check::length(dstLen)))
    return failure;
  int32_t pos = *pSrcCurrPos;
  if (pos < 0) return zyrStatusParameterOutOfRange;

  // Counts are compared with what is left (srcLen - pos, dstLen - produced),
  // never added to a position, so nothing can wrap.
  int32_t produced = 0;
  while (pos < srcLen) {
    const int32_t header = static_cast<int8_t>(pSrc[pos++]);
    if (header == packbits::kNoOperationHeader) continue;
    if (header < 0) {
      const int32_t count = 1 - header;
      if (pos >= srcLen || count > dstLen - produced) break;
      packbits::fillExact(pDst + produced, pSrc[pos], count);
      pos += 1;
      produced += count;
    } else {
      const int32_t count = header + 1;
      if (count > srcLen - pos || count > dstLen - produced) break;
      packbits::copyExact(pDst + produced, pSrc + pos, count);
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
