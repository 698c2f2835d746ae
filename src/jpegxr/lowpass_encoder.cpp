// The three low-pass block encoders.
#include "frame/implementations.h"
#include "jpegxr/lowpass_encoder.h"

namespace zyr {

using namespace jpegxr;

// Zero pairs is valid and codes no block. Runs count against the block as well as nPairs: runs 0
// and 3 put levels at kind.start and kind.start + 4, and a location past kLastLocation is refused.
zyrStatusCode zyriVLCEncodeDC420_JPEGXR_32s1u(const RunLevelPair* pPairs, int nPairs, uint8_t** ppBitStream,
                                              uint32_t* pBitBuf, uint32_t* pNumBits, zyriVLCState_JPEGXR* pState) {
  return encodeLowpass<FastWriter>(pPairs, nPairs, kMaxPairs420, 0, kLowpass420, ppBitStream, pBitBuf, pNumBits,
                                   pState);
}

zyrStatusCode zyriVLCEncodeDC422_JPEGXR_32s1u(const RunLevelPair* pPairs, int nPairs, uint8_t** ppBitStream,
                                              uint32_t* pBitBuf, uint32_t* pNumBits, zyriVLCState_JPEGXR* pState) {
  return encodeLowpass<FastWriter>(pPairs, nPairs, kMaxPairs422, 0, kLowpass422, ppBitStream, pBitBuf, pNumBits,
                                   pState);
}

// Takes the pairs that zyriVLCScan4x4DC_JPEGXR_32s produces; that call has already updated the
// low-pass scan, so here the scan order is not consulted.
zyrStatusCode zyriVLCEncodeDC444_JPEGXR_32s1u(const RunLevelPair* pPairs, int nPairs, int bChroma,
                                              uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                              zyriVLCState_JPEGXR* pState) {
  return encodeLowpass<FastWriter>(pPairs, nPairs, kMaxPairs444, bChroma, lowpass444Kind(bChroma == 1),
                                   ppBitStream, pBitBuf, pNumBits, pState);
}

}  // namespace zyr
