// The one-shot code-block decoder: the progressive decoder over all segments
// of a block on a caller scratch buffer, then the midpoint rebuild after
// corrupt data and the final masking to the decoded planes.
#include <cstdint>

#include "common/array.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/coder/decoder_state.h"

namespace zyr {

namespace {

// Every sample becomes its bits at and above plane q with bit q set, or 0
// when it has no magnitude bit there.
void rebuildAtMidpoint(int32_t* dst, int dstStep, RegionSize size, int q) {
  const uint32_t keep = ~0u << q, mid = 1u << q;
  auto* base = reinterpret_cast<uint8_t*>(dst);
  for (int y = 0; y < size.height; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * dstStep);
    for (int x = 0; x < size.width; ++x) {
      const uint32_t v = row[x] & keep;
      row[x] = (v & 0x7FFFFFFF) ? v | mid : 0;
    }
  }
}

}  // namespace

zyrStatusCode zyriDecodeGetBufSize_JPEG2K(RegionSize codeBlockMaxSize, int* pSize) {
  return zyr::zyriDecodeCBProgrGetStateSize_JPEG2K(codeBlockMaxSize, pSize);
}

zyrStatusCode zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(const uint8_t* pSrc, int32_t* pDst, int dstStep, RegionSize size,
                                                   int subband, int sfBits, int nOfPasses, const int* pTermPassLen,
                                                   int nOfTermPasses, int flags, int* pErrorBitPlane,
                                                   uint8_t* pBuffer) {
  if (const auto failure = check::inOrder(
          check::pointers(pSrc, pBuffer), size.height >= 1 ? zyrStatusOk : zyrStatusBadSize,
          size.width >= 1 ? zyrStatusOk : zyrStatusBadSize, check::pointers(pTermPassLen, pDst), check::step(dstStep)))
    return failure;
  if (sfBits < 0 || sfBits > j2k::kMaxPlanes) return zyrStatusParameterOutOfRange;
  // A negative length would move the read position back before the data.
  for (int i = 0; i < nOfTermPasses; ++i)
    if (pTermPassLen[i] < 0) return zyrStatusParameterOutOfRange;

  auto* state = reinterpret_cast<DecodeCBProgrState_JPEG2K*>(pBuffer);
  zyr::zyriDecodeCBProgrInit_JPEG2K(state);
  zyr::zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(pDst, dstStep, size, state, subband, sfBits, flags);
  zyr::zyriDecodeCBProgrSetPassCounter_JPEG2K(nOfPasses, state);
  zyrStatusCode status = zyrStatusOk;
  for (int i = 0; i < nOfTermPasses && status == zyrStatusOk; ++i) {
    status = zyr::zyriDecodeCBProgrStep_JPEG2K(pSrc, pTermPassLen[i], state);
    pSrc += pTermPassLen[i];
  }
  const uint32_t mode = static_cast<uint32_t>(flags);
  const int plane = state->bitPlane;
  if (status == zyrStatusCorruptCodeBlock) {
    if (pErrorBitPlane) *pErrorBitPlane = plane;
    // The rebuild is defined for planes 0 to 30 only.
    if ((mode & j2k::kMidpointOnError) && plane >= 0) rebuildAtMidpoint(pDst, dstStep, size, plane);
  }
  if (!(mode & j2k::kKeepMidpoints) && plane >= 1)
    ownzj_AndC_32u_C1IR(~0u << plane, reinterpret_cast<uint32_t*>(pDst), dstStep, size);
  return status;
}

}  // namespace zyr
