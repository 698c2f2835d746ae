// The symbol parts of a block, coefficient by coefficient: the plain form the
// tests hold the vector form against (not part of the shipped library).
#include "common/scalar.h"
#include "jpeg/huffman/baseline_symbols.h"

namespace zyr {

using huffman::BaselineSymbols;

void scalar::baselineSymbols(const int16_t* pBlock, BaselineSymbols* pOut) {
  pOut->nonzero = 0;
  pOut->wide = false;
  for (int k = 0; k < 64; ++k) {
    const int32_t v = loadAt<int16_t>(pBlock, jpeg::kZigzagToNatural[k]);
    if (v) pOut->nonzero |= uint64_t{1} << k;
    if (k && (v <= -huffman::kTableReach || v >= huffman::kTableReach)) pOut->wide = true;
  }
}

}  // namespace zyr
