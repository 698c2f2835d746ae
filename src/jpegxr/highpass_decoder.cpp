// The high-pass 4x4 block decoders: the block's pairs are read first, then
// placed through the current scan in location order with the same scan
// updates as the encoder's (an update at location p moves only the entries at
// p and p - 1, so placing after reading gives the scan of placing as read).
#include "frame/implementations.h"
#include "jpegxr/block_syntax.h"
#include "jpegxr/stream_checks.h"

namespace zyr {
namespace {

using namespace jpegxr;

// The count a block carried past location 15 reports.
constexpr uint32_t kOverrunCount = 16;

template <class T>
zyrStatusCode decodeHighpass(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits, int32_t scale,
                             T* pDst, uint32_t dstStep, int chroma, uint32_t* pNumNonzero,
                             zyriVLCState_JPEGXR* pState) {
  if (!pState || !pDst || !pNumNonzero) return zyrStatusNullPointer;
  if (const auto failure = streamPointers(ppBitStream, pBitBuf, pNumBits)) return failure;
  if (const auto failure = pendingCount(*pNumBits)) return failure;
  if (const auto failure = chromaSelector(chroma)) return failure;

  // The 16-bit form multiplies by the low 16 bits of scale, as signed.
  const uint32_t factor = static_cast<uint32_t>(sizeof(T) == 2 ? static_cast<int16_t>(scale) : scale);
  BitReader r{*ppBitStream, *pBitBuf, *pNumBits};
  r.prime();
  DecodedPairs pairs;
  BlockReader(r, pState).block<Overrun::kStop>(highpassKind(chroma), pairs);

  for (uint32_t row = 0; row < 4; ++row)
    for (uint32_t column = (row == 0); column < 4; ++column) storeElement(pDst, dstStep, column, row, T{0});
  VLCScanEntry* scan = pState->currentScan;
  for (int k = 0; k < pairs.n; ++k) {
    const int p = pairs.location[k];
    const VLCScanEntry& e = scan[p];
    storeElement(pDst, dstStep, e.column, e.row, static_cast<T>(static_cast<uint32_t>(pairs.level[k]) * factor));
    scanUpdate(scan, p);
  }
  *pNumNonzero = pairs.overrun ? kOverrunCount : static_cast<uint32_t>(pairs.n);
  *ppBitStream = r.p;
  *pBitBuf = r.buf;
  *pNumBits = r.n;
  return zyrStatusOk;
}

}  // namespace

zyrStatusCode zyriVLCDecode4x4_JPEGXR_1u16s_C1R(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                int32_t scale, int16_t* pDst, uint32_t dstStep, int chroma,
                                                uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState) {
  return decodeHighpass(ppBitStream, pBitBuf, pNumBits, scale, pDst, dstStep, chroma, pNumNonzero, pState);
}

zyrStatusCode zyriVLCDecode4x4_JPEGXR_1u32s_C1R(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                int32_t scale, int32_t* pDst, uint32_t dstStep, int chroma,
                                                uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState) {
  return decodeHighpass(ppBitStream, pBitBuf, pNumBits, scale, pDst, dstStep, chroma, pNumNonzero, pState);
}

}  // namespace zyr
