// The size and code lists of T.81 Figures C.1 and C.2, shared by the two
// table builders.
#pragma once

#include <cstdint>

namespace zyr::huffman {

inline constexpr int kMaxCodes = 256;

struct CodeList {
  int count = 0;                    // total number of codes, 0..256
  uint8_t size[kMaxCodes + 1]{};    // huffsize: code length of each position, 0 ends the list
  uint32_t code[kMaxCodes + 1]{};   // huffcode: the canonical code of each position

  // Figure C.1.  False when the counts add up to more than 256.
  bool assignSizes(const uint8_t* pListBits) {
    int k = 0;
    for (int length = 1; length <= 16; ++length) {
      const int n = pListBits[length - 1];
      if (k + n > kMaxCodes) return false;
      for (int i = 0; i < n; ++i) size[k++] = static_cast<uint8_t>(length);
    }
    size[k] = 0;
    count = k;
    return true;
  }

  // Figure C.2, codes in 32 bits.  With checkSpace, false as soon as the run
  // of codes of one length ends at or beyond the all-ones code of that
  // length (which T.81 never assigns), before any later code is made.
  bool assignCodes(bool checkSpace = false) {
    uint32_t next = 0;
    int si = size[0];
    for (int p = 0; size[p] != 0;) {
      while (size[p] == si) code[p++] = next++;
      if (checkSpace && next >= (uint32_t{1} << si)) return false;
      next <<= 1;
      ++si;
    }
    return true;
  }
};

}  // namespace zyr::huffman
