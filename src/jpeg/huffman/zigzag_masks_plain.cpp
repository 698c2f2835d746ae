// The masks of non-zero coefficients in zig-zag order, bit k for zig-zag
// position k, one coefficient at a time: the plain forms the tests hold the
// baseline and progressive coders' vector masks against (not part of the
// shipped library).
#include "common/scalar.h"
#include "jpeg/huffman/baseline_coding.h"
#include "jpeg/huffman/progressive.h"
#include "jpeg/zigzag.h"

namespace zyr {

uint64_t scalar::zigzagNonZeroMask(const int16_t* pBlock) {
  uint64_t mask = 0;
  for (int k = 0; k < 64; ++k)
    if (loadAt<int16_t>(pBlock, jpeg::kZigzagToNatural[k]) != 0) mask |= uint64_t{1} << k;
  return mask;
}

// The same mask, under the progressive coders' name.
uint64_t scalar::zigzagNonZero(const int16_t* pBlock) { return zigzagNonZeroMask(pBlock); }

}  // namespace zyr
