// The symbol parts of a block: the vector form out of line, and the plain
// form the tests hold it against.
#include "jpeg/huffman/baseline_symbols.h"

#include "common/scalar.h"

namespace zyr {

using huffman::BaselineSymbols;

void scalar::baselineSymbols(const int16_t* pBlock, BaselineSymbols* pOut) {
  pOut->nonzero = 0;
  pOut->acCategory16 = false;
  for (int n = 0; n < 64; ++n) {
    const int32_t v = loadAt<int16_t>(pBlock, n);
    const int s = huffman::category(static_cast<uint32_t>(v < 0 ? -v : v));
    pOut->extra[n] = static_cast<uint16_t>(s <= huffman::kMaxAcCategory ? huffman::extraBits(v, s) : 0);
  }
  for (int k = 0; k < 64; ++k) {
    const int32_t v = loadAt<int16_t>(pBlock, jpeg::kZigzagToNatural[k]);
    const int s = huffman::category(static_cast<uint32_t>(v < 0 ? -v : v));
    pOut->size[k] = static_cast<uint8_t>(s);
    pOut->key[k] = static_cast<uint16_t>(16 * k + s);
    if (s) pOut->nonzero |= uint64_t{1} << k;
    if (k && s > huffman::kMaxAcCategory) pOut->acCategory16 = true;
  }
}

void ownzj_BaselineSymbols(const int16_t* pBlock, BaselineSymbols* pOut) { huffman::findSymbols(pBlock, pOut); }

}  // namespace zyr
