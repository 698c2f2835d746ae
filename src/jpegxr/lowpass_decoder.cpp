// The three low-pass block decoders: the pairs are read with the tables of the
// block kind, then placed: 4:2:0 and 4:2:2 into their arrays by location, 4:4:4
// through the low-pass scan with its updates.  A level past the block's last
// place ends the placing without a count.
#include "frame/implementations.h"
#include "jpegxr/block_syntax.h"
#include "jpegxr/stream_checks.h"

namespace zyr {
namespace {

using namespace jpegxr;

// Checks, reads the pairs; false with *status set when a check failed.
bool readLowpass(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits, const int32_t* pDst,
                 const int* pNumPairs, zyriVLCState_JPEGXR* pState, int64_t chroma, BlockKind kind, BitReader& r,
                 DecodedPairs& pairs, zyrStatusCode* status) {
  *status = !pState || !pDst || !pNumPairs ? zyrStatusNullPointer : zyrStatusOk;
  // Each check runs only while the status is still zero, so the first failure is the one reported,
  // and *pNumBits is read only once streamPointers has passed.
  if (!*status) *status = streamPointers(ppBitStream, pBitBuf, pNumBits);
  if (!*status) *status = pendingCount(*pNumBits);
  if (!*status) *status = chromaSelector(chroma);
  if (*status) return false;
  // Reading advances this copy; the caller's stream state stays as it was until writeBack.
  r = BitReader{*ppBitStream, *pBitBuf, *pNumBits};
  r.prime();
  BlockReader(r, pState).block<Overrun::kOneMore>(kind, pairs);
  return true;
}

void writeBack(const BitReader& r, const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits) {
  *ppBitStream = r.p;
  *pBitBuf = r.buf;
  *pNumBits = r.n;
}

// kind.start is the location of the first slot: with a start of 10 there are 6 slots, and a level
// at location 12 goes to pDst[2].
zyrStatusCode decodeChroma(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits, int32_t* pDst,
                           int* pNumPairs, zyriVLCState_JPEGXR* pState, BlockKind kind) {
  BitReader r{};
  DecodedPairs pairs;
  zyrStatusCode status;
  if (!readLowpass(ppBitStream, pBitBuf, pNumBits, pDst, pNumPairs, pState, 0, kind, r, pairs, &status))
    return status;
  const int slots = kLastLocation + 1 - kind.start;
  // Pairs carry only the coded levels, so the places their runs skip must be zeroed first.
  for (int j = 0; j < slots; ++j) pDst[j] = 0;
  writeBack(r, ppBitStream, pBitBuf, pNumBits);
  for (int k = 0; k < pairs.n; ++k) {
    const int slot = pairs.location[k] - kind.start;
    // Earlier levels stay placed and the stream has already advanced, but *pNumPairs keeps the
    // caller's value although the status is Ok.
    if (slot >= slots) return zyrStatusOk;
    pDst[slot] = pairs.level[k];
  }
  *pNumPairs = pairs.n;
  return zyrStatusOk;
}

}  // namespace

zyrStatusCode zyriVLCDecodeDC420_JPEGXR_1u32s(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                              int32_t* pDst, int* pNumPairs, zyriVLCState_JPEGXR* pState) {
  return decodeChroma(ppBitStream, pBitBuf, pNumBits, pDst, pNumPairs, pState, kLowpass420);
}

zyrStatusCode zyriVLCDecodeDC422_JPEGXR_1u32s(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                              int32_t* pDst, int* pNumPairs, zyriVLCState_JPEGXR* pState) {
  return decodeChroma(ppBitStream, pBitBuf, pNumBits, pDst, pNumPairs, pState, kLowpass422);
}

// pDst is not cleared here, unlike in decodeChroma: places without a level keep what the caller
// put there.
zyrStatusCode zyriVLCDecodeDC444_JPEGXR_1u32s(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                              int32_t* pDst, uint32_t chroma, int* pNumPairs,
                                              zyriVLCState_JPEGXR* pState) {
  BitReader r{};
  DecodedPairs pairs;
  zyrStatusCode status;
  // The kind is picked before chroma is checked, which has no effect on a refused value, since
  // readLowpass returns before using it.
  if (!readLowpass(ppBitStream, pBitBuf, pNumBits, pDst, pNumPairs, pState, chroma, lowpass444Kind(chroma == 1), r,
                   pairs, &status))
    return status;
  writeBack(r, ppBitStream, pBitBuf, pNumBits);
  VLCScanEntry* scan = pState->lowpassScan;
  for (int k = 0; k < pairs.n; ++k) {
    const int p = pairs.location[k];
    if (p > kLastLocation) return zyrStatusOk;
    // The index must be fetched before scanUpdate, which may exchange entries p and p - 1.
    // Locations only grow, so an exchange never disturbs a place still to come, and the scan
    // evolves as in zyriVLCScan4x4DC_JPEGXR_32s.
    pDst[scan[p].index] = pairs.level[k];
    scanUpdate(scan, p);
  }
  *pNumPairs = pairs.n;
  return zyrStatusOk;
}

}  // namespace zyr
