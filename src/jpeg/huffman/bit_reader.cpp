// The bit-reader routines of T.81 F.2.2.3 and F.2.2.5 (markers in the
// entropy-coded data) on the caller's source, position, marker and state.
#include "frame/implementations.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_state.h"

namespace zyr {

using huffman::BitReader;

namespace {

// Works on copies, so nothing reaches the caller before storeReader. A nonzero *pMarker carries
// over and stops fill from taking further bytes.
BitReader readerOf(const uint8_t* pSrc, int srcLen, const int* pSrcCurrPos, const int* pMarker,
                   const huffman::DecodeStateFields& f) {
  return BitReader(pSrc, srcLen, *pSrcCurrPos, *pMarker, f.bitBuffer, f.validBits);
}

// Needs the f loaded by the same call: only its two bit fields are replaced here, the rest goes to
// storeState as loaded.
void storeReader(const BitReader& in, int* pSrcCurrPos, int* pMarker, huffman::DecodeStateFields& f,
                 DecodeHuffmanState* pState) {
  *pSrcCurrPos = in.pos;
  *pMarker = in.marker;
  f.bitBuffer = in.bits;
  f.validBits = in.valid;
  huffman::storeState(pState, f);
}

}  // namespace

zyrStatusCode ownzj_FillBitBuffer(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int* pMarker, int requested,
                                  DecodeHuffmanState* pDecHuffState) {
  auto f = huffman::loadState(pDecHuffState);
  BitReader in = readerOf(pSrc, srcLen, pSrcCurrPos, pMarker, f);
  // requested only picks the status when data runs out: with 20 valid bits and 16 requested, a
  // byte is still taken, giving 28.
  const zyrStatusCode st = in.fill(requested);
  storeReader(in, pSrcCurrPos, pMarker, f, pDecHuffState);
  return st;
}

zyrStatusCode ownzj_DecodeHuffSymbol(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int* pMarker,
                                     uint32_t* pValue, const DecodeHuffmanSpec* pDecHuffSpec,
                                     DecodeHuffmanState* pDecHuffState) {
  auto f = huffman::loadState(pDecHuffState);
  BitReader in = readerOf(pSrc, srcLen, pSrcCurrPos, pMarker, f);
  // With under 8 bits left before a marker, codes are matched from length 1, so a 2-bit code in 3
  // remaining bits still decodes.
  const zyrStatusCode st = huffman::decodeSymbol(in, huffman::DecodeTable(pDecHuffSpec), pValue);
  // Also runs after a failure, so bits consumed by an unmatched code stay consumed.
  storeReader(in, pSrcCurrPos, pMarker, f, pDecHuffState);
  return st;
}

}  // namespace zyr
