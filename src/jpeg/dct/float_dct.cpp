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
#include <cmath>
#include <limits>

#include "common/rows.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/dct/dct_constants.h"

namespace zyr {
namespace {

namespace dct = jpeg::dct;
using dct::kBlockValues;
using dct::kRows;
using F4 = hn::Full128<float>;
using V4f = hn::Vec<F4>;
using I4 = hn::Full128<int32_t>;

constexpr int kHalves = 2;
constexpr int kLanes = 4;

inline float splat(float, float c) { return c; }
HWY_INLINE V4f splat(V4f, float c) { return hn::Set(F4(), c); }

// The forward 1-D transform F: x[0..7] by position in, by frequency out.
template <class T>
HWY_INLINE void forward1d(T* x) {
  const T c1 = splat(x[0], dct::kF1), c2 = splat(x[0], dct::kF2), c3 = splat(x[0], dct::kF3),
          c4 = splat(x[0], dct::kF4);
  const T t0 = x[0] + x[7], t7 = x[0] - x[7], t1 = x[1] + x[6], t6 = x[1] - x[6];
  const T t2 = x[2] + x[5], t5 = x[2] - x[5], t3 = x[3] + x[4], t4 = x[3] - x[4];
  const T t10 = t0 + t3, t13 = t0 - t3, t11 = t1 + t2, t12 = t1 - t2;
  x[0] = t10 + t11;
  x[4] = t10 - t11;
  const T z = (t12 + t13) * c1;
  x[2] = t13 + z;
  x[6] = t13 - z;
  const T a = t4 + t5, b = t5 + t6, c = t6 + t7;
  const T p = a * c2 + c, q = a - c * c2;
  const T m = b * c3, n = t7 * c4;
  const T s1 = n + m, s2 = n - m;
  x[1] = p + s1;
  x[7] = s1 - p;
  x[5] = q + s2;
  x[3] = s2 - q;
}

// The inverse 1-D transform G: x[0..7] by frequency in, by position out.  In
// the row pass w holds the pre-scale factors W(v, 0..7) of the rows in the
// lanes; the column pass passes none.
template <class T>
HWY_INLINE void inverse1d(T* x, const T* w) {
  const T c2 = splat(x[0], dct::kF2), c3 = splat(x[0], dct::kF3), k5 = splat(x[0], dct::kK5),
          k6 = splat(x[0], dct::kK6);
  T X[kRows];
  for (int k = 0; k < kRows; ++k) X[k] = x[k];
  if (w) {
    X[1] = X[1] * w[1];
    X[3] = X[3] * w[3];
    X[5] = X[5] * w[5];
    X[7] = X[7] * w[7];
  }
  const T a = X[3] - X[5], b = X[5] + X[3], c = X[7] + X[1], d = X[1] - X[7];
  const T e = b + c, g = c - b;
  const T h = a * c2 + d, d2 = d * c2, e2 = e * k5, g2 = g * c3;
  const T d3 = d2 - a, h2 = h - e2, g3 = g2 - h2;
  if (w) {
    X[6] = X[6] * w[6];
    X[2] = X[2] * w[2];
  }
  T p = X[0] + X[4];
  if (w) p = p * w[0];
  const T s = X[6] + X[2], r = (X[2] - X[6]) * k6;
  const T s2 = s + p, p2 = p - s, r2 = r - s;
  x[0] = e2 + s2;
  x[7] = s2 - e2;
  T m = X[0] - X[4];
  if (w) m = m * w[0];
  const T d4 = d3 - g3;
  x[3] = d4 + p2;
  x[4] = p2 - d4;
  const T r3 = r2 + m, m2 = m - r2;
  x[1] = h2 + r3;
  x[6] = r3 - h2;
  x[2] = g3 + m2;
  x[5] = m2 - g3;
}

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

constexpr float kTwoTo31 = 2147483648.0f;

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

// ---- Plain forms ----

int32_t scalar::roundToInt32(float x) {
  if (!(std::fabs(x) < kTwoTo31)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(std::nearbyint(x));
}

int32_t scalar::truncateToInt32(float x) {
  if (!(std::fabs(x) < kTwoTo31)) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(x);
}

void scalar::dctFwd8x8f(const float* pSrc, float* pDst) {
  float b[kBlockValues];
  for (int i = 0; i < kBlockValues; ++i) b[i] = pSrc[i];
  for (int y = 0; y < kRows; ++y) forward1d(b + kRows * y);
  for (int u = 0; u < kRows; ++u) {
    float col[kRows];
    for (int v = 0; v < kRows; ++v) col[v] = b[kRows * v + u];
    forward1d(col);
    for (int v = 0; v < kRows; ++v) b[kRows * v + u] = col[v];
  }
  for (int i = 0; i < kBlockValues; ++i) pDst[i] = b[i] * dct::kForwardPostScale[i];
}

void scalar::dctInv8x8f(const float* pSrc, float* pDst) {
  float b[kBlockValues];
  for (int i = 0; i < kBlockValues; ++i) b[i] = pSrc[i];
  for (int v = 0; v < kRows; ++v) inverse1d(b + kRows * v, dct::kInversePreScale.data() + kRows * v);
  for (int x = 0; x < kRows; ++x) {
    float col[kRows];
    for (int y = 0; y < kRows; ++y) col[y] = b[kRows * y + x];
    inverse1d<float>(col, nullptr);
    for (int y = 0; y < kRows; ++y) b[kRows * y + x] = col[y];
  }
  for (int i = 0; i < kBlockValues; ++i) pDst[i] = b[i];
}

void scalar::dctQuantFwd8x8f(const uint16_t* pSrc, int srcStep, int16_t* pDst, const float* pQuantFwdTable) {
  const Rows<const uint16_t> src(pSrc, srcStep);
  float b[kBlockValues];
  for (int y = 0; y < kRows; ++y)
    for (int x = 0; x < kRows; ++x) b[kRows * y + x] = static_cast<float>(loadAt<int16_t>(src.row(y), x)) - dct::kFloatLevelShift;
  scalar::dctFwd8x8f(b, b);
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
      const int16_t v = saturateI16(scalar::truncateToInt32(b[kRows * y + x] + dct::kFloatLevelShift));
      storeAt<uint16_t>(dst.row(y), x, static_cast<uint16_t>(std::clamp<int>(v, 0, dct::kMaxSample12)));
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
