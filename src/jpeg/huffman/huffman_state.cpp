// The coder states: their size queries, initialisation and reset.
#include "common/allocation.h"
#include "common/array.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/huffman_state.h"

namespace zyr {

zyrStatusCode ownzj_ResetEncodeHuffmanState(EncodeHuffmanState* pEncHuffState) {
  huffman::storeState(pEncHuffState, huffman::EncodeStateHead{});
  return zyrsZero_8u(huffman::correctionBits(pEncHuffState), huffman::kCorrectionBitsBytes);
}

zyrStatusCode zyriDecodeHuffmanStateGetBufSize_JPEG_8u(int* pSize) {
  if (const auto failure = check::pointer(pSize)) return failure;
  *pSize = huffman::kDecodeStateBytes;
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeHuffmanStateInit_JPEG_8u(DecodeHuffmanState* pDecHuffState) {
  if (const auto failure = check::pointer(pDecHuffState)) return failure;
  huffman::storeState(pDecHuffState, huffman::DecodeStateFields{});
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeHuffmanStateInitAlloc_JPEG_8u(DecodeHuffmanState** ppDecHuffState) {
  if (const auto failure = check::pointer(ppDecHuffState)) return failure;
  auto* const state = static_cast<DecodeHuffmanState*>(ownAlloc(huffman::kDecodeStateBytes));
  if (!state) return zyrStatusNullPointer;
  huffman::storeState(state, huffman::DecodeStateFields{});
  *ppDecHuffState = state;
  return zyrStatusOk;
}

zyrStatusCode zyriEncodeHuffmanStateGetBufSize_JPEG_8u(int* pSize) {
  if (const auto failure = check::pointer(pSize)) return failure;
  *pSize = huffman::kEncodeStateBytes;
  return zyrStatusOk;
}

zyrStatusCode zyriEncodeHuffmanStateInit_JPEG_8u(EncodeHuffmanState* pEncHuffState) {
  if (const auto failure = check::pointer(pEncHuffState)) return failure;
  return ownzj_ResetEncodeHuffmanState(pEncHuffState);
}

zyrStatusCode zyriEncodeHuffmanStateInitAlloc_JPEG_8u(EncodeHuffmanState** ppEncHuffState) {
  if (const auto failure = check::pointer(ppEncHuffState)) return failure;
  auto* const state = static_cast<EncodeHuffmanState*>(ownAlloc(huffman::kEncodeStateBytes));
  if (!state) return zyrStatusNullPointer;
  ownzj_ResetEncodeHuffmanState(state);
  *ppEncHuffState = state;
  return zyrStatusOk;
}

}  // namespace zyr
