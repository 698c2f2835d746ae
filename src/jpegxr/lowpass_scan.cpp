// The low-pass scan of a 4:4:4 block: the 15 non-DC coefficients in the order
// of the adaptive low-pass scan, split into run/level pairs and flex entries.
#include "frame/implementations.h"
#include "jpegxr/block_syntax.h"
#include "jpegxr/highpass_encoder.h"

namespace zyr {

using namespace jpegxr;

zyrStatusCode zyriVLCScan4x4DC_JPEGXR_32s(const int32_t* pSrc, uint32_t trimBits, uint32_t* pFlex,
                                          RunLevelPair* pPairs, int* pNumPairs, zyriVLCState_JPEGXR* pState) {
  if (!pState || !pSrc || !pFlex || !pPairs || !pNumPairs) return zyrStatusNullPointer;
  if (const auto failure = atMost(trimBits, kMaxTrimBits)) return failure;
  // A level without a coded form would leave the scan counted for a block
  // that no encoder takes.
  for (int i = 1; i < kScanPlaces; ++i)
    if (pSrc[i] == INT32_MIN || (magnitude(pSrc[i]) >> trimBits) > kMaxMagnitude) return zyrStatusValueOutOfRange;

  VLCScanEntry* scan = pState->lowpassScan;
  pState->currentScan = scan;
  const uint32_t mask = (1u << trimBits) - 1;
  int n = 0;
  int32_t run = 0;
  for (int k = 1; k <= kLastLocation; ++k) {
    const uint32_t index = scan[k].index;
    const int32_t c = pSrc[index];
    const uint32_t mag = magnitude(c);
    if (mag > mask) {
      if (trimBits > 0) pFlex[index] = (mag & mask) << 1;
      const int32_t level = static_cast<int32_t>(mag >> trimBits);
      pPairs[n++] = {run, c < 0 ? -level : level};
      run = 0;
      scanUpdate(scan, k);
    } else {
      // Only with trimBits above 0: the magnitude and its sign go to the
      // flexbits; bit 0 says a sign bit belongs to them.
      if (trimBits > 0) pFlex[index] = mag << 2 | (c < 0 ? 2u : 0u) | (c != 0 ? 1u : 0u);
      ++run;
    }
  }
  *pNumPairs = n;
  return zyrStatusOk;
}

}  // namespace zyr
