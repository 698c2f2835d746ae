// The progressive code-block decoder: its size query, creation, release,
// attachment of a block, pass counter and bit-plane queries, and the Step
// that decodes one codeword segment.
#include <climits>
#include <cstdint>

#include "common/allocation.h"
#include "common/array.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/coder/decoder_state.h"

namespace zyr {

namespace {

// Null is ruled out before isDecodeState is handed the pointer, so the two failures stay distinct:
// no state at all, or an object that is not a decode state.
zyrStatusCode checkedState(const DecodeCBProgrState_JPEG2K* s) {
  if (!s) return zyrStatusNullPointer;
  return j2k::isDecodeState(s) ? zyrStatusOk : zyrStatusWrongObject;
}

zyrStatusCode heightThenWidth(RegionSize r) { return r.height >= 1 && r.width >= 1 ? zyrStatusOk : zyrStatusBadSize; }

}  // namespace

zyrStatusCode zyriDecodeCBProgrGetStateSize_JPEG2K(RegionSize codeBlockMaxSize, int* pSize) {
  if (const auto failure = check::inOrder(heightThenWidth(codeBlockMaxSize), check::pointer(pSize))) return failure;
  // At 64 bits: a size that does not fit an int cannot be allocated.
  const int64_t bytes = j2k::decoderStateBytes(codeBlockMaxSize.width, codeBlockMaxSize.height);
  // On this path *pSize keeps its old value.
  if (bytes > INT_MAX) return zyrStatusOutOfMemory;
  *pSize = static_cast<int>(bytes);
  return zyrStatusOk;
}

// Prepares a state in memory the caller already holds; it binds no block, so Step refuses the
// state until Attach has run.
zyrStatusCode zyriDecodeCBProgrInit_JPEG2K(DecodeCBProgrState_JPEG2K* pState) {
  if (!pState) return zyrStatusNullPointer;
  for (int i = 0; i < 4; ++i) pState->tag[i] = j2k::kDecodeTag[i];
  const auto fields = reinterpret_cast<uintptr_t>(pState) + j2k::kFieldBytes;
  const uintptr_t align = j2k::kRowAlignBytes;
  // Rounds up to the next multiple of the alignment, which must be a power of two: were it 16, an
  // address ending in 0x09 would become one ending in 0x10. The result is an absolute address
  // inside this buffer, so a byte copy of the state elsewhere would still point here.
  pState->ctxArea = reinterpret_cast<uint8_t*>((fields + align - 1) & ~(align - 1));
  pState->attached = 0;
  // Zero means that no capacity is recorded, and Attach then skips its size comparison; the
  // caller's buffer must be large enough for the block.
  pState->maxWidth = pState->maxHeight = 0;
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeCBProgrInitAlloc_JPEG2K(DecodeCBProgrState_JPEG2K** ppState, RegionSize codeBlockMaxSize) {
  if (const auto failure = check::inOrder(check::pointer(ppState), heightThenWidth(codeBlockMaxSize))) return failure;
  const int64_t bytes = j2k::decoderStateBytes(codeBlockMaxSize.width, codeBlockMaxSize.height);
  auto* state = bytes <= INT_MAX ? static_cast<DecodeCBProgrState_JPEG2K*>(ownAlloc(static_cast<int>(bytes))) : nullptr;
  *ppState = state;
  // The caller's pointer has already been set to null here, both for an oversized request and for
  // a failed allocation.
  if (!state) return zyrStatusOutOfMemory;
  zyr::zyriDecodeCBProgrInit_JPEG2K(state);
  // Recorded after Init, which would reset both to zero.
  state->maxWidth = codeBlockMaxSize.width;
  state->maxHeight = codeBlockMaxSize.height;
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeCBProgrFree_JPEG2K(DecodeCBProgrState_JPEG2K* pState) {
  if (const auto failure = checkedState(pState)) return failure;
  // Releases what InitAlloc obtained from ownAlloc. A state set up by Init in a caller's buffer
  // carries the same tag but must not be passed here.
  ownFree(pState);
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(int32_t* pDst, int dstStep, RegionSize size,
                                                     DecodeCBProgrState_JPEG2K* pState, int subband, int sfBits,
                                                     int flags) {
  if (const auto failure =
          check::inOrder(checkedState(pState), check::pointer(pDst), check::step(dstStep), heightThenWidth(size)))
    return failure;
  // A state made by InitAlloc knows how large its context rows are.
  if (pState->maxWidth > 0 && (size.width > pState->maxWidth || size.height > pState->maxHeight))
    return zyrStatusBadSize;
  // Zero planes is accepted and leaves bitPlane at -1. All checks precede the first write, so a
  // refused call keeps an earlier attachment intact.
  if (sfBits < 0 || sfBits > j2k::kMaxPlanes) return zyrStatusParameterOutOfRange;

  DecodeCBProgrState_JPEG2K& s = *pState;
  s.flags = static_cast<uint32_t>(flags);
  s.pDst = pDst;
  s.dstStep = dstStep;
  s.width = size.width;
  s.height = size.height;
  auto* dst = reinterpret_cast<uint8_t*>(pDst);
  // Cleared row by row because dstStep may exceed the row's width * 4 bytes; the padding is left
  // alone.
  if (!(s.flags & j2k::kKeepDst))
    for (int y = 0; y < size.height; ++y) zyrsZero_8u(dst + static_cast<ptrdiff_t>(y) * dstStep, size.width * 4);
  s.ctxRows = reinterpret_cast<uint32_t*>(s.ctxArea);
  s.stride = static_cast<int32_t>(j2k::contextStride(size.width));
  // Each context row is cleared over width + 2 words, two more than the block has columns; stride
  // counts bytes.
  if (!(s.flags & j2k::kKeepContexts)) {
    const int64_t wordRows = j2k::contextWordRows(size.height);
    for (int64_t j = 0; j < wordRows; ++j) zyrsZero_8u(s.ctxArea + j * s.stride, (size.width + 2) * 4);
  }
  s.contexts = j2k::kInitialContexts;
  s.zeroCoding = j2k::zeroCodingTable(subband);
  // With bypass on, sfBits 10 gives plane 6, while 4 or fewer gives 0, as does bypass off.
  s.bypassPlane = (s.flags & j2k::kBypass) && sfBits > 4 ? sfBits - 4 : 0;
  // Planes count down from the top: sfBits 10 starts at plane 9.
  s.bitPlane = sfBits - 1;
  s.passCounter = 0;
  s.passState = j2k::kNextCleanup;
  s.attached = 1;
  return zyrStatusOk;
}

// Must follow Attach, which resets the counter to 0; the one-shot decoder calls them in that
// order.
zyrStatusCode zyriDecodeCBProgrSetPassCounter_JPEG2K(int passCounter, DecodeCBProgrState_JPEG2K* pState) {
  if (const auto failure = checkedState(pState)) return failure;
  pState->passCounter = passCounter;
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeCBProgrGetPassCounter_JPEG2K(const DecodeCBProgrState_JPEG2K* pState, int* pPassCounter) {
  if (!pState || !pPassCounter) return zyrStatusNullPointer;
  if (!j2k::isDecodeState(pState)) return zyrStatusWrongObject;
  *pPassCounter = pState->passCounter;
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeCBProgrGetCurBitPlaneNum_JPEG2K(const DecodeCBProgrState_JPEG2K* pState, int* pBitPlane) {
  if (const auto failure = check::inOrder(checkedState(pState), check::pointer(pBitPlane))) return failure;
  *pBitPlane = pState->bitPlane;
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeCBProgrStep_JPEG2K(const uint8_t* pSrc, int srcLen, DecodeCBProgrState_JPEG2K* pState) {
  if (!pSrc || !pState) return zyrStatusNullPointer;
  if (!j2k::isDecodeState(pState)) return zyrStatusWrongObject;
  // Init leaves the destination and size fields unset, so decoding needs a prior Attach.
  if (!pState->attached) return zyrStatusNotAttached;
  // A nonzero result means corrupt data. Progress lives in the state, so successive calls must
  // pass a block's segments in order.
  return j2k::decodeSegment(*pState, pSrc, srcLen) ? zyrStatusCorruptCodeBlock : zyrStatusOk;
}

}  // namespace zyr
