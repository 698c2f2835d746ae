// Quantisation and dequantisation of one block, value by value, for the
// kernels to be held against.
#include "common/scalar.h"
#include "jpeg/dct/dct_constants.h"
#include "jpeg/dct/fixed_point.h"
#include "jpeg/dct/quantise.h"

namespace zyr {
namespace {

using jpeg::dct::kBlockValues;
using jpeg::dct::kQuantPreShift;

}  // namespace

void scalar::quantFwd8x8(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantFwdTable) {
  for (int k = 0; k < kBlockValues; ++k) {
    const int16_t a = jpeg::dct::fx::shl(loadAt<int16_t>(pSrc, k), kQuantPreShift);
    const int16_t b = static_cast<int16_t>(loadAt<uint16_t>(pQuantFwdTable, k) >> 1);
    // The sum is formed in int and floored by the shift, so ties go upward: a high half of -3
    // becomes -1, one of 3 becomes 2.
    storeAt<int16_t>(pDst, k, static_cast<int16_t>((mulHigh(a, b) + 1) >> 1));
  }
}

// The 32-bit product cannot overflow, since its largest magnitude, 32768 * 65535, is below 2^31;
// only the narrowing wraps.
void scalar::quantInv8x8(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable) {
  int16_t products[kBlockValues];
  for (int k = 0; k < kBlockValues; ++k)
    products[k] = wrapI16(int32_t{loadAt<int16_t>(pSrc, k)} * loadAt<uint16_t>(pQuantInvTable, k));
  // A second loop, so that overlapping blocks are read in full before the first write, as in the
  // vector kernel.
  for (int k = 0; k < kBlockValues; ++k) storeAt<int16_t>(pDst, k, products[k]);
}

}  // namespace zyr
