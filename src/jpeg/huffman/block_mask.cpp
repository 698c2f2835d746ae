// Which coefficients of a block are not zero, as a 64-bit mask in zig-zag
// order: the out-of-line form of zigzagNonZeroMask and its plain form.
#include "common/scalar.h"
#include "jpeg/huffman/baseline_coding.h"
#include "jpeg/huffman/zigzag_mask.h"
#include "jpeg/zigzag.h"

namespace zyr {

uint64_t scalar::zigzagNonZeroMask(const int16_t* pBlock) {
  uint64_t mask = 0;
  for (int k = 0; k < 64; ++k)
    if (loadAt<int16_t>(pBlock, jpeg::kZigzagToNatural[k]) != 0) mask |= uint64_t{1} << k;
  return mask;
}

uint64_t ownzj_ZigzagNonZeroMask(const int16_t* pBlock) { return huffman::zigzagNonZeroMask(pBlock); }

}  // namespace zyr
