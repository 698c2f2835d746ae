// Single-precision 8x8 DCTs for 12-bit samples.
//
// A scaled flow graph of five multiplications per 1-D transform; the forward
// post-scale and the inverse pre-scale make it the DCT of T.81 A.3.3.  Every
// operation is one IEEE single-precision operation in the order written, so
// the 1-D transforms are written once as templates over a float or a vector of
// four floats: the vector kernels run four rows or columns in the lanes, with
// the block transposed in 4x4 tiles between the passes.
#include "jpeg/dct/float_dct.h"

#include <array>

#include "common/rows.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/dct/dct_constants.h"
#include "jpeg/dct/float_dct_passes.h"

namespace zyr {
namespace {

namespace dct = jpeg::dct;
using dct::kBlockValues;
using dct::kRows;
using F4 = hn::Full128<float>;
using V4f = hn::Vec<F4>;
using dct::forward1d;
using dct::inverse1d;
using I4 = hn::Full128<int32_t>;

constexpr int kHalves = 2;
constexpr int kLanes = 4;

// The pre-scale with rows and columns exchanged: entry (k, v) = W(v, k), so
// that a row pass with rows in the lanes loads its factors directly.
alignas(16) constexpr auto kInversePreScaleByColumn = [] {
  std::array<float, kBlockValues> t{};
  for (int v = 0; v < kRows; ++v)
    for (int k = 0; k < kRows; ++k) t[k * kRows + v] = dct::kInversePreScale[v * kRows + k];
  return t;
}();

// An 8x8 float block as b[row][half], each half four columns.
struct Block {
  V4f b[kRows][kHalves];
};

HWY_INLINE void transpose4x4(const V4f& a, const V4f& b, const V4f& c, const V4f& d, V4f* out) {
  const F4 df;
  const V4f ab0 = hn::InterleaveLower(df, a, b), cd0 = hn::InterleaveLower(df, c, d);
  const V4f ab1 = hn::InterleaveUpper(df, a, b), cd1 = hn::InterleaveUpper(df, c, d);
  out[0] = hn::ConcatLowerLower(df, cd0, ab0);
  out[1] = hn::ConcatUpperUpper(df, cd0, ab0);
  out[2] = hn::ConcatLowerLower(df, cd1, ab1);
  out[3] = hn::ConcatUpperUpper(df, cd1, ab1);
}

HWY_INLINE Block transposed(const Block& in) {
  Block out;
  for (int i = 0; i < kHalves; ++i)
    for (int j = 0; j < kHalves; ++j) {
      V4f t[kLanes];
      const int r = kLanes * i;
      transpose4x4(in.b[r][j], in.b[r + 1][j], in.b[r + 2][j], in.b[r + 3][j], t);
      for (int k = 0; k < kLanes; ++k) out.b[kLanes * j + k][i] = t[k];
    }
  return out;
}

HWY_INLINE void forwardPass(Block& blk) {
  for (int h = 0; h < kHalves; ++h) {
    V4f x[kRows];
    for (int k = 0; k < kRows; ++k) x[k] = blk.b[k][h];
    forward1d(x);
    for (int k = 0; k < kRows; ++k) blk.b[k][h] = x[k];
  }
}

// Rows, then columns, then the post-scale.
HWY_INLINE Block forwardBlock(const Block& samples) {
  Block t = transposed(samples);
  forwardPass(t);
  Block s = transposed(t);
  forwardPass(s);
  for (int v = 0; v < kRows; ++v)
    for (int h = 0; h < kHalves; ++h)
      s.b[v][h] = hn::Mul(s.b[v][h], hn::Load(F4(), dct::kForwardPostScale.data() + kRows * v + kLanes * h));
  return s;
}

// Pre-scaled rows, then columns.
HWY_INLINE Block inverseBlock(const Block& coefficients) {
  Block t = transposed(coefficients);
  for (int h = 0; h < kHalves; ++h) {
    V4f x[kRows], w[kRows];
    for (int k = 0; k < kRows; ++k) {
      x[k] = t.b[k][h];
      w[k] = hn::Load(F4(), kInversePreScaleByColumn.data() + kRows * k + kLanes * h);
    }
    inverse1d(x, w);
    for (int k = 0; k < kRows; ++k) t.b[k][h] = x[k];
  }
  Block s = transposed(t);
  for (int h = 0; h < kHalves; ++h) {
    V4f x[kRows];
    for (int k = 0; k < kRows; ++k) x[k] = s.b[k][h];
    inverse1d<V4f>(x, nullptr);
    for (int k = 0; k < kRows; ++k) s.b[k][h] = x[k];
  }
  return s;
}

HWY_INLINE Block loadFloats(const float* p) {
  Block blk;
  for (int y = 0; y < kRows; ++y)
    for (int h = 0; h < kHalves; ++h) blk.b[y][h] = hn::LoadU(F4(), p + kRows * y + kLanes * h);
  return blk;
}
HWY_INLINE void storeFloats(const Block& blk, float* p) {
  for (int y = 0; y < kRows; ++y)
    for (int h = 0; h < kHalves; ++h) hn::StoreU(blk.b[y][h], F4(), p + kRows * y + kLanes * h);
}

// Eight 16-bit values as two vectors of four floats.
HWY_INLINE void widenToFloats(hn::Vec128<int16_t> v, V4f* out) {
  const F4 df;
  out[0] = hn::ConvertTo(df, hn::PromoteTo(I4(), hn::LowerHalf(v)));
  out[1] = hn::ConvertTo(df, hn::PromoteTo(I4(), hn::UpperHalf(hn::Full64<int16_t>(), v)));
}

// cvtps2dq and cvttps2dq: out-of-range values and NaN give -2^31.
HWY_INLINE hn::Vec128<int32_t> roundToInt(V4f v) { return simd::roundToI32Sse(v); }
HWY_INLINE hn::Vec128<int32_t> truncateToInt(V4f v) { return simd::truncateToI32Sse(v); }

}  // namespace

void ownzj_DCTFwd8x8_JPEG_32f_C1I(const float* pSrc, float* pDst) { storeFloats(forwardBlock(loadFloats(pSrc)), pDst); }

void ownzj_DCTInv8x8_JPEG_32f_C1I(const float* pSrc, float* pDst) { storeFloats(inverseBlock(loadFloats(pSrc)), pDst); }

void ownzj_DCTQuantFwd8x8LS_JPEG_16u16s_C1R(const uint16_t* pSrc, int srcStep, int16_t* pDst,
                                            const float* pQuantFwdTable) {
  const Rows<const uint16_t> src(pSrc, srcStep);
  const V4f shift = hn::Set(F4(), dct::kFloatLevelShift);
  Block samples;
  for (int y = 0; y < kRows; ++y) {
    widenToFloats(hn::BitCast(hn::Full128<int16_t>(), hn::LoadU(hn::Full128<uint16_t>(), src.row(y))), samples.b[y]);
    for (int h = 0; h < kHalves; ++h) samples.b[y][h] = hn::Sub(samples.b[y][h], shift);
  }
  const Block s = forwardBlock(samples);
  for (int v = 0; v < kRows; ++v) {
    hn::Vec128<int32_t> q[kHalves];
    for (int h = 0; h < kHalves; ++h)
      q[h] = roundToInt(hn::Mul(s.b[v][h], hn::LoadU(F4(), pQuantFwdTable + kRows * v + kLanes * h)));
    hn::StoreU(hn::ReorderDemote2To(hn::Full128<int16_t>(), q[0], q[1]), hn::Full128<int16_t>(), pDst + kRows * v);
  }
}

void ownzj_DCTQuantInv8x8LS_JPEG_16s16u_C1R(const int16_t* pSrc, uint16_t* pDst, int dstStep,
                                            const float* pQuantInvTable) {
  Block coefficients;
  for (int v = 0; v < kRows; ++v) {
    widenToFloats(hn::LoadU(hn::Full128<int16_t>(), pSrc + kRows * v), coefficients.b[v]);
    for (int h = 0; h < kHalves; ++h)
      coefficients.b[v][h] =
          hn::Mul(coefficients.b[v][h], hn::LoadU(F4(), pQuantInvTable + kRows * v + kLanes * h));
  }
  const Block s = inverseBlock(coefficients);
  const Rows<uint16_t> dst(pDst, dstStep);
  const hn::Full128<int16_t> d16;
  const V4f shift = hn::Set(F4(), dct::kFloatLevelShift);
  for (int y = 0; y < kRows; ++y) {
    const auto samples = hn::ReorderDemote2To(d16, truncateToInt(hn::Add(s.b[y][0], shift)),
                                              truncateToInt(hn::Add(s.b[y][1], shift)));
    const auto limited = hn::Min(hn::Max(samples, hn::Zero(d16)), hn::Set(d16, int16_t{dct::kMaxSample12}));
    hn::StoreU(hn::BitCast(hn::Full128<uint16_t>(), limited), hn::Full128<uint16_t>(), dst.row(y));
  }
}

// ---- Exports ----

zyrStatusCode zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R(const uint16_t* pSrc, int srcStep, int16_t* pDst,
                                                   const float* pQuantFwdTable) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::step(srcStep),
                                          check::pointer(pQuantFwdTable)))
    return failure;
  ownzj_DCTQuantFwd8x8LS_JPEG_16u16s_C1R(pSrc, srcStep, pDst, pQuantFwdTable);
  return zyrStatusOk;
}

zyrStatusCode zyriDCTQuantInv8x8LS_JPEG_16s16u_C1R(const int16_t* pSrc, uint16_t* pDst, int dstStep,
                                                   const float* pQuantInvTable) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::step(dstStep),
                                          check::pointer(pQuantInvTable)))
    return failure;
  ownzj_DCTQuantInv8x8LS_JPEG_16s16u_C1R(pSrc, pDst, dstStep, pQuantInvTable);
  return zyrStatusOk;
}

}  // namespace zyr
