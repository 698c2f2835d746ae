// The parts of the baseline symbols of one block (T.81 F.1.2), found for all
// 64 coefficients at once so that the encoder's loop over the non-zero ones
// is a table load and a few shifts per symbol.
#pragma once

#include <cstdint>

namespace zyr::huffman {

struct BaselineSymbols {
  // Natural order: the extra bits of each coefficient of category 1 to 15
  // (the low bits of v, or of v - 1 when v is negative).  Entries of other
  // coefficients carry no meaning.
  alignas(64) uint16_t extra[64];  // whole vectors of any width are stored here
  // Zig-zag order: the category of each coefficient (0 to 16).
  alignas(16) uint8_t size[64];
  // Bit k set when the coefficient at zig-zag position k is not 0.
  uint64_t nonzero;
  // An AC coefficient is -32768: category 16, which no AC symbol codes.
  bool acCategory16;
};

}  // namespace zyr::huffman

namespace zyr {

// Fills *pOut from the natural-order block (any alignment).
void ownzj_BaselineSymbols(const int16_t* pBlock, huffman::BaselineSymbols* pOut);
namespace scalar {
void baselineSymbols(const int16_t* pBlock, huffman::BaselineSymbols* pOut);
}

}  // namespace zyr
