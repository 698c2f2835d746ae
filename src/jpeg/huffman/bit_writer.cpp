// The bit-writer routines of T.81 F.1.2.3 (stuffing and the final 1-bits) on
// the caller's destination, position and state.
#include "jpeg/huffman/bit_writer.h"
#include "jpeg/huffman/huffman_state.h"

namespace zyr {

using huffman::BitWriter;

zyrStatusCode ownzj_PutBits(uint32_t code, uint32_t length, uint8_t* pDst, int dstLen, int* pDstCurrPos,
                            EncodeHuffmanState* pEncHuffState) {
  auto h = huffman::loadState(pEncHuffState);
  BitWriter out(pDst, dstLen, *pDstCurrPos, h.accumulator, h.pendingBits);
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
  const zyrStatusCode st = ownzj_PutBits(kOnes, kOnesLength, pDst, dstLen, pDstCurrPos, pEncHuffState);
  ownzj_ResetEncodeHuffmanState(pEncHuffState);  // drops the surplus 1-bits, after a failure too
  return st;
}

}  // namespace zyr
