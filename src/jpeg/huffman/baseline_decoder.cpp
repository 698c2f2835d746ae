// Baseline block decoding: the byte-buffer decoder with its fast path, and
// the Direct decoder that reads up to a marker the caller guarantees.
#include <algorithm>
#include <cstddef>

#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/ahead_bit_reader.h"
#include "jpeg/huffman/baseline_block_decoder.h"
#include "jpeg/huffman/baseline_coding.h"
#include "jpeg/huffman/huffman_state.h"

namespace zyr {
namespace {

constexpr size_t kBitsAt = offsetof(huffman::DecodeStateFields, bitBuffer);
constexpr size_t kValidAt = offsetof(huffman::DecodeStateFields, validBits);
constexpr size_t kEndAt = offsetof(huffman::DecodeStateFields, endPosition);

// The count of valid bits as stored, unclamped.
int32_t storedValidBits(const DecodeHuffmanState* pDecHuffState) {
  return loadUnaligned<int32_t>(reinterpret_cast<const uint8_t*>(pDecHuffState) + kValidAt);
}

using huffman::BitReader;
using huffman::DecodeTable;

// The Direct decoder's reader: no length, the marker rule up to the marker
// that ends the data.  A positive marker stops all reading; a code or extra
// bits that would need bits past it are bad data (-63), except that extra
// bits with no bit at all left give -62.
class MarkerBoundReader : public BitReader {
 public:
  MarkerBoundReader(const uint8_t* src, int32_t pos, int32_t marker, uint32_t bits, int32_t valid)
      : BitReader(src, 0, pos, marker, bits, valid) {}
  static constexpr bool kPadsLookahead = true;

  zyrStatusCode fill(int requested) {
    if (marker <= 0) {
      while (valid < huffman::kRefillTarget) {
        uint32_t byte = src_[pos++];
        if (byte == huffman::kMarkerPrefix) {
          uint8_t next;
          do next = src_[pos++];
          while (next == huffman::kMarkerPrefix);  // fill bytes
          if (next != 0) {
            marker = next;
            break;
          }
        }
        appendByte(byte);
      }
    }
    return requested > valid ? zyrStatusBadHuffmanData : zyrStatusOk;
  }
  zyrStatusCode fillExtra(int requested) {
    const zyrStatusCode st = fill(requested);
    return st && valid == 0 ? zyrStatusStreamExhausted : st;
  }
  bool endsAtMarker() const { return marker > 0 && valid == 0; }
};

// The fast path: reads ahead of the general reader and keeps its bookkeeping,
// on copies of the predictor and state, committed only when the block is
// done with 0; any other outcome is the general reader's to give, from the
// caller's state as it was.  Inline in the exported entry: its arguments
// stay in registers, and those the block does not need are spilled early and
// reloaded when it is done, off the path of the bits.
[[gnu::always_inline]] inline zyrStatusCode decodeAhead(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                        int16_t* pDst, int16_t* pLastDC, int* pMarker,
                                                        const DecodeHuffmanSpec* pDcTable,
                                                        const DecodeHuffmanSpec* pAcTable,
                                                        DecodeHuffmanState* pDecHuffState) {
  // Only the bits, their count and the end position change: the other
  // fields of the state are neither read nor written.
  // The caller has checked the count of valid bits to lie within 0..32.
  uint8_t* const state = reinterpret_cast<uint8_t*>(pDecHuffState);
  const int32_t validBits = storedValidBits(pDecHuffState);
  uint64_t bits = loadUnaligned<uint64_t>(state + kBitsAt);
  int32_t pos = *pSrcCurrPos;
  huffman::AheadReader in(pSrc, srcLen, pos, bits, validBits);
  int16_t lastDC = *pLastDC;
  int32_t endPosition;
  if (huffman::decodeBlock(in, DecodeTable(pDcTable), DecodeTable(pAcTable), pDst, &lastDC, &endPosition) !=
          zyrStatusOk ||
      !in.commit(pSrc, srcLen, &pos, &bits))
    return ownzj_DecodeHuffman8x8_General(pSrc, srcLen, pSrcCurrPos, pDst, pLastDC, pMarker, pDcTable, pAcTable,
                                          pDecHuffState);
  *pSrcCurrPos = pos;
  storeUnaligned(state + kBitsAt, bits);
  storeUnaligned(state + kValidAt, in.validBits());
  storeUnaligned(state + kEndAt, endPosition);
  *pLastDC = lastDC;
  return zyrStatusOk;
}

}  // namespace

zyrStatusCode ownzj_DecodeHuffman8x8_General(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int16_t* pDst,
                                             int16_t* pLastDC, int* pMarker, const DecodeHuffmanSpec* pDcTable,
                                             const DecodeHuffmanSpec* pAcTable, DecodeHuffmanState* pDecHuffState) {
  auto f = huffman::loadState(pDecHuffState);
  BitReader in(pSrc, srcLen, *pSrcCurrPos, *pMarker, f.bitBuffer, f.validBits);
  const zyrStatusCode st =
      huffman::decodeBlock(in, DecodeTable(pDcTable), DecodeTable(pAcTable), pDst, pLastDC, &f.endPosition);
  *pSrcCurrPos = in.pos;
  *pMarker = in.marker;
  f.bitBuffer = in.bits;
  f.validBits = in.valid;
  huffman::storeState(pDecHuffState, f);
  return st;
}

namespace {

// The exported call with its arguments checked in order; reached only when a
// check fails or a marker has been met.
[[gnu::noinline, gnu::cold]] zyrStatusCode checkedDecode(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                         int16_t* pDst, int16_t* pLastDC, int* pMarker,
                                                         const DecodeHuffmanSpec* pDcTable,
                                                         const DecodeHuffmanSpec* pAcTable,
                                                         DecodeHuffmanState* pDecHuffState) {
  if (const auto failure = check::inOrder(
          check::pointer(pSrc), srcLen >= 0 ? zyrStatusOk : zyrStatusParameterOutOfRange,
          check::pointers(pSrcCurrPos, pDst, pLastDC, pMarker, pDcTable, pAcTable, pDecHuffState)))
    return failure;
  if (const auto failure = huffman::checkPosition(*pSrcCurrPos, srcLen)) return failure;
  return ownzj_DecodeHuffman8x8_General(pSrc, srcLen, pSrcCurrPos, pDst, pLastDC, pMarker, pDcTable, pAcTable,
                                        pDecHuffState);
}

}  // namespace

zyrStatusCode zyriDecodeHuffman8x8_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int16_t* pDst,
                                                 int16_t* pLastDC, int* pMarker, const DecodeHuffmanSpec* pDcTable,
                                                 const DecodeHuffmanSpec* pAcTable,
                                                 DecodeHuffmanState* pDecHuffState) {
  // Every check passing is one chain of tests; which one failed, and so the
  // status, is checkedDecode's to find.  A count of valid bits outside 0..32
  // (a state the library did not write) is the general reader's to clamp.
  const bool plain = pSrc && pSrcCurrPos && pDst && pLastDC && pMarker && pDcTable && pAcTable && pDecHuffState &&
                     huffman::checkPosition(*pSrcCurrPos, srcLen) == zyrStatusOk && *pMarker == 0 &&
                     static_cast<uint32_t>(storedValidBits(pDecHuffState)) <= huffman::kMaxStateValidBits;
  if (__builtin_expect(!plain, 0))
    return checkedDecode(pSrc, srcLen, pSrcCurrPos, pDst, pLastDC, pMarker, pDcTable, pAcTable, pDecHuffState);
  return decodeAhead(pSrc, srcLen, pSrcCurrPos, pDst, pLastDC, pMarker, pDcTable, pAcTable, pDecHuffState);
}

zyrStatusCode zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1(const uint8_t* pSrc, int* pSrcBitsLen, int16_t* pDst,
                                                        int16_t* pLastDC, int* pMarker, uint32_t* pPrefetchedBits,
                                                        int* pNumValidPrefetchedBits,
                                                        const DecodeHuffmanSpec* pDcTable,
                                                        const DecodeHuffmanSpec* pAcTable) {
  constexpr int kMaxPrefetched = 32;
  if (const auto failure = check::pointers(pSrc, pSrcBitsLen)) return failure;
  if (*pSrcBitsLen < 0) return zyrStatusParameterOutOfRange;
  if (const auto failure = check::pointers(pDst, pLastDC, pMarker, pPrefetchedBits, pNumValidPrefetchedBits))
    return failure;
  if (*pNumValidPrefetchedBits < 0 || *pNumValidPrefetchedBits > kMaxPrefetched) return zyrStatusParameterOutOfRange;
  if (const auto failure = check::pointers(pDcTable, pAcTable)) return failure;

  MarkerBoundReader in(pSrc, *pSrcBitsLen / 8, *pMarker, *pPrefetchedBits, *pNumValidPrefetchedBits);
  int32_t endPosition;
  int16_t lastDC = *pLastDC;
  zyrStatusCode st = huffman::decodeBlock(in, DecodeTable(pDcTable), DecodeTable(pAcTable), pDst, &lastDC,
                                          &endPosition);
  if (st == huffman::kEndsAtMarker) {
    if (endPosition == 0) return zyrStatusOk;  // at the DC symbol: nothing changes
    st = zyrStatusOk;
  }
  *pLastDC = lastDC;
  *pMarker = in.marker;
  *pSrcBitsLen = mulWrapI32(in.pos, 8);
  *pPrefetchedBits = static_cast<uint32_t>(in.bits);
  *pNumValidPrefetchedBits = in.valid;
  return st;
}

}  // namespace zyr
