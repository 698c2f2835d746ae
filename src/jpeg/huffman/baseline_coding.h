// Baseline block coding (T.81 F.1.2, F.2.2): the internal entry points that
// the tests hold the fast paths against.
#pragma once

#include <cstdint>

#include "zyrjp/huffman.h"

namespace zyr {

// The general (reference) paths of the byte-buffer coders, without argument
// checks; the exported functions give the same results through their fast
// paths.
zyrStatusCode ownzj_EncodeHuffman8x8_General(const int16_t* pSrc, uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                             int16_t* pLastDC, const EncodeHuffmanSpec* pDcTable,
                                             const EncodeHuffmanSpec* pAcTable, EncodeHuffmanState* pEncHuffState);
zyrStatusCode ownzj_DecodeHuffman8x8_General(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int16_t* pDst,
                                             int16_t* pLastDC, int* pMarker, const DecodeHuffmanSpec* pDcTable,
                                             const DecodeHuffmanSpec* pAcTable, DecodeHuffmanState* pDecHuffState);

// Bit k set when the coefficient at zig-zag position k is not 0.
uint64_t ownzj_ZigzagNonZeroMask(const int16_t* pBlock);
namespace scalar {
uint64_t zigzagNonZeroMask(const int16_t* pBlock);
}

}  // namespace zyr
