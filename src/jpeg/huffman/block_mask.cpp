// Which coefficients of a block are not zero, as a 64-bit mask in zig-zag
// order: the out-of-line form of zigzagNonZeroMask (its plain form is in
// zigzag_masks_plain.cpp).
#include "common/scalar.h"
#include "jpeg/huffman/baseline_coding.h"
#include "jpeg/huffman/zigzag_mask.h"
#include "jpeg/zigzag.h"

namespace zyr {

uint64_t ownzj_ZigzagNonZeroMask(const int16_t* pBlock) { return huffman::zigzagNonZeroMask(pBlock); }

}  // namespace zyr
