// Dequantisation and the 8-bit inverse DCT as plain formulas, for the kernels
// to be held against.
#include "common/scalar.h"
#include "jpeg/dct/inverse_dct.h"
#include "jpeg/dct/inverse_passes.h"
#include "jpeg/dct/quantise.h"

namespace zyr {
namespace {

namespace dct = jpeg::dct;
using dct::kBlockValues;

}  // namespace

void scalar::dctQuantInv8x8(const int16_t* pSrc, int16_t* pDst, const uint16_t* pQuantInvTable) {
  int16_t d[kBlockValues], z[kBlockValues];
  scalar::quantInv8x8(pSrc, d, pQuantInvTable);
  dct::scalar::inverseBlock(d, z);
  for (int k = 0; k < kBlockValues; ++k) storeAt<int16_t>(pDst, k, z[k]);
}

}  // namespace zyr
