// Encoding tables from define-Huffman-table form (T.81 Annex C).
#include "common/allocation.h"
#include "common/array.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/code_list.h"
#include "jpeg/huffman/huffman_tables.h"

namespace zyr {
namespace huffman {

// Turns the 16 code-length counts and the value list into a table indexed by symbol value, each
// entry holding a code length above its canonical code. Init fills memory the caller supplies, of
// the size GetBufSize reports, and InitAlloc allocates it first; both check their pointers and
// then run the same builder.
zyrStatusCode buildEncodeTable(const uint8_t* pListBits, const uint8_t* pListVals, EncodeHuffmanSpec* pSpec) {
  uint8_t* const p = reinterpret_cast<uint8_t*>(pSpec);
  // Clearing comes before the lists are tested, so a refused list leaves a zero table, and a value
  // without a code keeps entry 0.
  ownzyrsZero_8u(p, kEncodeSpecBytes);
  CodeList list;
  // assignSizes goes first because assignCodes walks the sizes it stores. Two codes of length 1
  // bring the next code to 2, not below 1 << 1, and are refused; one passes.
  if (!list.assignSizes(pListBits) || !list.assignCodes(/*checkSpace=*/true)) return zyrStatusBadHuffmanTable;
  // A value listed twice keeps the code of its later position.
  for (int i = 0; i < list.count; ++i)
    storeAt<uint32_t>(p, pListVals[i], (static_cast<uint32_t>(list.size[i]) << kLengthShift) | list.code[i]);
  return zyrStatusOk;
}

}  // namespace huffman

zyrStatusCode zyriEncodeHuffmanSpecGetBufSize_JPEG_8u(int* pSize) {
  if (const auto failure = check::pointer(pSize)) return failure;
  *pSize = huffman::kEncodeSpecBytes;
  return zyrStatusOk;
}

zyrStatusCode zyriEncodeHuffmanSpecInit_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                                EncodeHuffmanSpec* pEncHuffSpec) {
  if (const auto failure = check::pointers(pListBits, pListVals, pEncHuffSpec)) return failure;
  return huffman::buildEncodeTable(pListBits, pListVals, pEncHuffSpec);
}

zyrStatusCode zyriEncodeHuffmanSpecInitAlloc_JPEG_8u(const uint8_t* pListBits, const uint8_t* pListVals,
                                                     EncodeHuffmanSpec** ppEncHuffSpec) {
  if (const auto failure = check::pointers(pListBits, pListVals, ppEncHuffSpec)) return failure;
  auto* const spec = static_cast<EncodeHuffmanSpec*>(ownAlloc(huffman::kEncodeSpecBytes));
  // The caller's pointer is still unchanged here.
  if (!spec) return zyrStatusNullPointer;
  *ppEncHuffSpec = spec;  // handed out on -64 too: the caller releases it
  return huffman::buildEncodeTable(pListBits, pListVals, spec);
}

}  // namespace zyr
