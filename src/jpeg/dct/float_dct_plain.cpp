// The single-precision DCTs one value at a time, for the vector kernels to be
// held against: the same 1-D transforms, rows then columns, and the
// conversions of cvtps2dq and cvttps2dq written out.
#include <algorithm>
#include <cmath>
#include <limits>

#include "common/rows.h"
#include "common/scalar.h"
#include "jpeg/dct/dct_constants.h"
#include "jpeg/dct/float_dct.h"
#include "jpeg/dct/float_dct_passes.h"

namespace zyr {
namespace {

namespace dct = jpeg::dct;
using dct::forward1d;
using dct::inverse1d;
using dct::kBlockValues;
using dct::kRows;

// Exactly representable as a float, unlike 2^31 - 1, which would round up to this value.
constexpr float kTwoTo31 = 2147483648.0f;

}  // namespace


int32_t scalar::roundToInt32(float x) {
  // The negated comparison also catches NaN, for which every ordering test is false, and keeps the
  // cast below within range. -2^31 itself takes this path too and gets its correct value.
  if (!(std::fabs(x) < kTwoTo31)) return std::numeric_limits<int32_t>::min();
  // In the default rounding mode ties go to even: 2.5 gives 2 and 3.5 gives 4.
  return static_cast<int32_t>(std::nearbyint(x));
}

int32_t scalar::truncateToInt32(float x) {
  if (!(std::fabs(x) < kTwoTo31)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

void scalar::dctFwd8x8f(const float* pSrc, float* pDst) {
  float b[kBlockValues];
  // Working on a copy lets pDst equal pSrc, which dctQuantFwd8x8f relies on.
  for (int i = 0; i < kBlockValues; ++i) b[i] = pSrc[i];
  for (int y = 0; y < kRows; ++y) forward1d(b + kRows * y);
  for (int u = 0; u < kRows; ++u) {
    float col[kRows];
    for (int v = 0; v < kRows; ++v) col[v] = b[kRows * v + u];
    forward1d(col);
    for (int v = 0; v < kRows; ++v) b[kRows * v + u] = col[v];
  }
  // The passes leave scaled values: a block of ones reaches 64 at entry 0, and the factor 0.125
  // makes it 8.
  for (int i = 0; i < kBlockValues; ++i) pDst[i] = b[i] * dct::kForwardPostScale[i];
}

void scalar::dctInv8x8f(const float* pSrc, float* pDst) {
  float b[kBlockValues];
  for (int i = 0; i < kBlockValues; ++i) b[i] = pSrc[i];
  // The factors go into inverse1d rather than being multiplied in beforehand, because it scales
  // X[0] + X[4] after the sum and that order affects the rounding.
  for (int v = 0; v < kRows; ++v) inverse1d(b + kRows * v, dct::kInversePreScale.data() + kRows * v);
  for (int x = 0; x < kRows; ++x) {
    float col[kRows];
    for (int y = 0; y < kRows; ++y) col[y] = b[kRows * y + x];
    // The template argument is spelled out because T cannot be deduced from nullptr.
    inverse1d<float>(col, nullptr);
    for (int y = 0; y < kRows; ++y) b[kRows * y + x] = col[y];
  }
  for (int i = 0; i < kBlockValues; ++i) pDst[i] = b[i];
}

void scalar::dctQuantFwd8x8f(const uint16_t* pSrc, int srcStep, int16_t* pDst, const float* pQuantFwdTable) {
  const Rows<const uint16_t> src(pSrc, srcStep);
  float b[kBlockValues];
  // Samples are read as signed, as in the vector kernel: 4095 becomes 2047 after the shift, but
  // 40000 would be read as -25536.
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kRows; ++x) b[kRows * y + x] = static_cast<float>(loadAt<int16_t>(src.row(y), x)) - dct::kFloatLevelShift;
  scalar::dctFwd8x8f(b, b);
  // A product of 40000 saturates to 32767, while one of 2^31 or more first becomes -2^31 and so
  // ends as -32768.
  for (int i = 0; i < kBlockValues; ++i)
    storeAt<int16_t>(pDst, i, saturateI16(scalar::roundToInt32(b[i] * loadAt<float>(pQuantFwdTable, i))));
}

void scalar::dctQuantInv8x8f(const int16_t* pSrc, uint16_t* pDst, int dstStep, const float* pQuantInvTable) {
  float b[kBlockValues];
  for (int i = 0; i < kBlockValues; ++i)
    b[i] = static_cast<float>(loadAt<int16_t>(pSrc, i)) * loadAt<float>(pQuantInvTable, i);
  scalar::dctInv8x8f(b, b);
  const Rows<uint16_t> dst(pDst, dstStep);
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kRows; ++x) {
      // The level shift is added before truncation, so -0.5 becomes 2047.5 and then 2047. Values
      // too large for 32 bits turn negative here and are clamped to 0, not 4095.
      const int16_t v = saturateI16(scalar::truncateToInt32(b[kRows * y + x] + dct::kFloatLevelShift));
      storeAt<uint16_t>(dst.row(y), x, static_cast<uint16_t>(std::clamp<int>(v, 0, dct::kMaxSample12)));
    }
}

}  // namespace zyr
