// Decoding tables from define-Huffman-table form (T.81 Annex C and the
// decoder tables of Annex F.2.2.3), with an 8-bit lookahead for short codes.
#include <cstring>

#include "common/allocation.h"
#include "common/array.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/code_list.h"
#include "jpeg/huffman/huffman_tables.h"

namespace zyr {
namespace huffman {

zyrStatusCode buildDecodeTable(const uint8_t* pListBits, const uint8_t* pListVals, DecodeHuffmanSpec* pSpec) {
  uint8_t* const p = reinterpret_cast<uint8_t*>(pSpec);
  ownzyrsZero_8u(p, kDecodeSpecBytes);
  CodeList list;
  if (!list.assignSizes(pListBits)) return zyrStatusBadHuffmanTable;
  list.assignCodes();  // an overrun of the code space is caught below, among 1 to 8 bits

  int k = 0;
  for (int length = 1; length <= kMaxCodeLength; ++length) {
    const int n = pListBits[length - 1];
    if (n == 0) {
      storeAt<uint16_t>(p + kMaxcodeOffset, length, kNoCodes);
      continue;
    }
    storeAt<uint16_t>(p + kValptrOffset, length, static_cast<uint16_t>(k));
    storeAt<uint16_t>(p + kMincodeOffset, length, static_cast<uint16_t>(list.code[k]));
    for (int i = 0; i < n; ++i, ++k) storeAt<uint16_t>(p + kHuffvalOffset, k, pListVals[k]);
    storeAt<uint16_t>(p + kMaxcodeOffset, length, static_cast<uint16_t>(list.code[k - 1]));
  }
  storeAt<uint16_t>(p + kMaxcodeOffset, kMaxCodeLength + 1, kNoCodes);

  // Every 8-bit index that a code of L <= 8 bits prefixes.
  constexpr uint32_t kLookaheadSize = 1u << kLookaheadBits;
  for (int i = 0; i < list.count && list.size[i] <= kLookaheadBits; ++i) {
    const int length = list.size[i];
    const uint32_t entry = (static_cast<uint32_t>(length) << kLengthShift) | pListVals[i];
    const uint32_t base = list.code[i] << (kLookaheadBits - length);
    for (uint32_t index = base; index < base + (1u << (kLookaheadBits - length)); ++index) {
      if (index >= kLookaheadSize) return zyrStatusBadHuffmanTable;
      storeAt<uint32_t>(p + kLookaheadOffset, index, entry);
    }
  }
  return zyrStatusOk;
}

zyrStatusCode ownzj_HuffmanFree(void* pObject) {
  if (!pObject) return zyrStatusNullPointer;
  ownFree(pObject);
  return zyrStatusOk;
}

}  // namespace huffman

zyrStatusCode zyriDecodeHuffmanSpecGetBufSize_JPEG_8u(int* pSize) {
  if (const auto failure = check::pointer(pSize)) return failure;
  *pSize = huffman::kDecodeSpecBytes;
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeHuffmanSpecInit_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                                DecodeHuffmanSpec* pDecHuffSpec) {
  if (const auto failure = check::pointers(pListBits, pListVals, pDecHuffSpec)) return failure;
  return huffman::buildDecodeTable(pListBits, pListVals, pDecHuffSpec);
}

zyrStatusCode zyriDecodeHuffmanSpecInitAlloc_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                                     DecodeHuffmanSpec** ppDecHuffSpec) {
  if (const auto failure = check::pointers(pListBits, pListVals, ppDecHuffSpec)) return failure;
  auto* const spec = static_cast<DecodeHuffmanSpec*>(ownAlloc(huffman::kDecodeSpecBytes));
  if (!spec) return zyrStatusNullPointer;
  *ppDecHuffSpec = spec;  // handed out on -64 too: the caller releases it
  return huffman::buildDecodeTable(pListBits, pListVals, spec);
}

// The four ...Free exports take differently typed pointers, so each is a
// one-line forwarder to the one release.
zyrStatusCode zyriDecodeHuffmanSpecFree_JPEG_8u(DecodeHuffmanSpec* pDecHuffSpec) {
  return huffman::ownzj_HuffmanFree(pDecHuffSpec);
}
zyrStatusCode zyriEncodeHuffmanSpecFree_JPEG_8u(EncodeHuffmanSpec* pEncHuffSpec) {
  return huffman::ownzj_HuffmanFree(pEncHuffSpec);
}
zyrStatusCode zyriDecodeHuffmanStateFree_JPEG_8u(DecodeHuffmanState* pDecHuffState) {
  return huffman::ownzj_HuffmanFree(pDecHuffState);
}
zyrStatusCode zyriEncodeHuffmanStateFree_JPEG_8u(EncodeHuffmanState* pEncHuffState) {
  return huffman::ownzj_HuffmanFree(pEncHuffState);
}

}  // namespace zyr
