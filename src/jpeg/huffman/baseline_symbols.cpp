// The symbol parts of a block: the vector form out of line (the plain form
// the tests hold it against is in baseline_symbols_plain.cpp).
#include "jpeg/huffman/baseline_symbols.h"

#include "common/scalar.h"

namespace zyr {

using huffman::BaselineSymbols;

void ownzj_BaselineSymbols(const int16_t* pBlock, BaselineSymbols* pOut) { huffman::findSymbols(pBlock, pOut); }

}  // namespace zyr
