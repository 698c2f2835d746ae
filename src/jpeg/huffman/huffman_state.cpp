// Coder states, and the bit-writer routines of T.81 F.1.2.3 (stuffing and the
// final 1-bits).
#include "common/allocation.h"
#include "common/array.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/bit_writer.h"
#include "jpeg/huffman/huffman_state.h"

namespace zyr {

using huffman::BitWriter;

// Sets up the decoder and encoder states and appends bits to a byte stream through the encoder
// state. Each put loads the state's head, lets a BitWriter work on the copy and stores it back, so
// a partial byte carries over to the next call. The flush ends a segment by padding that byte and
// resetting the state, the same reset that prepares a new encoder state.
zyrStatusCode ownzj_ResetEncodeHuffmanState(EncodeHuffmanState* pEncHuffState) {
  // This store covers the 20-byte head only, so the correction bits behind it are cleared
  // separately.
  huffman::storeState(pEncHuffState, huffman::EncodeStateHead{});
  return zyrsZero_8u(huffman::correctionBits(pEncHuffState), huffman::kCorrectionBitsBytes);
}

zyrStatusCode ownzj_PutBits(uint32_t code, uint32_t length, uint8_t* pDst, int dstLen, int* pDstCurrPos,
                            EncodeHuffmanState* pEncHuffState) {
  auto h = huffman::loadState(pEncHuffState);
  BitWriter out(pDst, dstLen, *pDstCurrPos, h.accumulator, h.pendingBits);
  // The status is held until position and head are written back, since a failed put may already
  // have emitted bytes.
  const zyrStatusCode st = out.put(code, length);
  *pDstCurrPos = out.pos;
  h.accumulator = out.accumulator;
  h.pendingBits = out.pending;
  huffman::storeState(pEncHuffState, h);
  return st;
}

zyrStatusCode ownzj_FlushEncodeHuffmanState(uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                            EncodeHuffmanState* pEncHuffState) {
  constexpr uint32_t kOnes = 0x7F, kOnesLength = 7;  // completes any partial byte with 1-bits
  // With 3 bits pending, 7 more make 10: five 1-bits complete the byte and two are left over. With
  // none pending, 7 bits make no byte and nothing is written.
  const zyrStatusCode st = ownzj_PutBits(kOnes, kOnesLength, pDst, dstLen, pDstCurrPos, pEncHuffState);
  ownzj_ResetEncodeHuffmanState(pEncHuffState);  // drops the surplus 1-bits, after a failure too
  return st;
}

zyrStatusCode zyriDecodeHuffmanStateGetBufSize_JPEG_8u(int* pSize) {
  if (const auto failure = check::pointer(pSize)) return failure;
  *pSize = huffman::kDecodeStateBytes;
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeHuffmanStateInit_JPEG_8u(DecodeHuffmanState* pDecHuffState) {
  if (const auto failure = check::pointer(pDecHuffState)) return failure;
  // Default fields are all 0: no bits held and no end-of-band run open.
  huffman::storeState(pDecHuffState, huffman::DecodeStateFields{});
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeHuffmanStateInitAlloc_JPEG_8u(DecodeHuffmanState** ppDecHuffState) {
  if (const auto failure = check::pointer(ppDecHuffState)) return failure;
  auto* const state = static_cast<DecodeHuffmanState*>(ownAlloc(huffman::kDecodeStateBytes));
  if (!state) return zyrStatusNullPointer;
  // Filled before the pointer is handed out, so the caller never receives an unset state.
  huffman::storeState(state, huffman::DecodeStateFields{});
  *ppDecHuffState = state;
  return zyrStatusOk;
}

zyrStatusCode zyriEncodeHuffmanStateGetBufSize_JPEG_8u(int* pSize) {
  if (const auto failure = check::pointer(pSize)) return failure;
  *pSize = huffman::kEncodeStateBytes;
  // The head and the 1024 correction-bit bytes end at byte 1044, within this size.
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
