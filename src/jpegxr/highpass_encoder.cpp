// The four high-pass block encoders: 16-bit and 32-bit, plain and Flex.
#include "frame/implementations.h"
#include "jpegxr/highpass_encoder.h"

namespace zyr {

using jpegxr::encodeHighpass;
using jpegxr::FastWriter;

// Passing trimBits 0 and a null pFlex is valid because kFlex is false, which compiles out every
// use of them. Only the levels are coded: with modelBits 2, a coefficient of -13 gives level -3
// and its low bits 01 are not written here.
zyrStatusCode zyriVLCEncode4x4_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, int chroma, uint32_t modelBits,
                                                uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState) {
  return encodeHighpass<FastWriter, false>(pSrc, srcStep, chroma, modelBits, 0, nullptr, ppBitStream, pBitBuf,
                                           pNumBits, pNumNonzero, pState);
}

// Unlike the 16-bit form, this one refuses INT32_MIN and any level above kMaxMagnitude, and does
// so before the scan or the stream changes. Place 0 is exempt, as it is not coded.
zyrStatusCode zyriVLCEncode4x4_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, int chroma, uint32_t modelBits,
                                                uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState) {
  return encodeHighpass<FastWriter, false>(pSrc, srcStep, chroma, modelBits, 0, nullptr, ppBitStream, pBitBuf,
                                           pNumBits, pNumNonzero, pState);
}

// With modelBits 4 and trimBits 1, 45 gives level 2 and flex entry (13 >> 1) << 1 = 12, while -13
// has no level and gives 6 << 2 | 2 | 1 = 27, its sign included.
zyrStatusCode zyriVLCEncode4x4Flex_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, int chroma,
                                                    uint32_t modelBits, uint32_t trimBits, uint32_t* pFlex,
                                                    uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                    uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState) {
  return encodeHighpass<FastWriter, true>(pSrc, srcStep, chroma, modelBits, trimBits, pFlex, ppBitStream, pBitBuf,
                                          pNumBits, pNumNonzero, pState);
}

// If trimBits is at least modelBits, every flex entry comes out 0.
zyrStatusCode zyriVLCEncode4x4Flex_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, int chroma,
                                                    uint32_t modelBits, uint32_t trimBits, uint32_t* pFlex,
                                                    uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                    uint32_t* pNumNonzero, zyriVLCState_JPEGXR* pState) {
  return encodeHighpass<FastWriter, true>(pSrc, srcStep, chroma, modelBits, trimBits, pFlex, ppBitStream, pBitBuf,
                                          pNumBits, pNumNonzero, pState);
}

}  // namespace zyr
