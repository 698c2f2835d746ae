// Whole-image kernels from planar YCbCr to interleaved pixels with the Q4
// arithmetic: 4:4:4 to four bytes, 4:2:2 and 4:2:0 to three or four bytes.
// One template over the chroma sampling and the pixel format.  Each chroma
// sample's terms are formed once and serve every pixel it covers (two columns,
// and two rows in 4:2:0); 4:2:2 and 4:2:0 convert the even part only.
#include <cstring>

#include "common/rows.h"
#include "common/simd.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/inverse_outputs.h"
#include "jpeg/color/ycbcr_to_rgb_arithmetic.h"
#include "jpeg/pixel_format.h"
#include "jpeg/sampling.h"

namespace zyr {
namespace {

using namespace ycc;

// Chroma at half the luma width: 4:2:2 and 4:2:0.
template <class Sampling>
inline constexpr bool kHalfWidth = Sampling::kH == 2;

// The luma rows and destination rows that one chroma row serves.
template <class Sampling>
struct RowGroup {
  static constexpr int kRows = Sampling::kV;
  const uint8_t* y[kRows];
  const uint8_t* cb;
  const uint8_t* cr;
  uint8_t* dst[kRows];
};

template <class Format>
void storePixel(uint8_t* row, std::ptrdiff_t x, Rgb c, uint8_t alpha) {
  Format::store(row, x, static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
  if constexpr (Format::kHasFourthByte) row[x * Format::kBytes + 3] = alpha;
}

// Columns [from, to) one pixel at a time.
template <class Sampling, class Format>
void plainColumns(const RowGroup<Sampling>& g, std::ptrdiff_t from, std::ptrdiff_t to, uint8_t alpha) {
  for (std::ptrdiff_t x = from; x < to; ++x) {
    const std::ptrdiff_t c = kHalfWidth<Sampling> ? x >> 1 : x;
    const TermsQ4 t = chromaTermsQ4(g.cb[c], g.cr[c]);
    for (int r = 0; r < g.kRows; ++r) storePixel<Format>(g.dst[r], x, pixelQ4(g.y[r][x], t), alpha);
  }
}

// Lanes(d8) columns from x on, in 16-bit lanes: luma widened per 128-bit
// block (ZipLower, ZipUpper), the chroma terms in whole units beside it, and
// the sums packed back per block, which restores the column order.  Halved
// chroma is widened in order and each term doubled per block
// (InterleaveLower, InterleaveUpper), which lands it on its two columns.
template <class Sampling, class Format, class D8>
HWY_INLINE void block(D8 d8, const RowGroup<Sampling>& g, std::ptrdiff_t x, hn::Vec<D8> alpha) {
  const hn::Repartition<uint16_t, D8> du16;
  const hn::Repartition<int16_t, D8> d16;
  using V16 = hn::Vec<decltype(d16)>;
  const auto zero = hn::Zero(d8);
  const auto lower = [&](hn::Vec<D8> v) { return hn::BitCast(d16, hn::ZipLower(du16, v, zero)); };
  const auto upper = [&](hn::Vec<D8> v) { return hn::BitCast(d16, hn::ZipUpper(du16, v, zero)); };
  RgbWords<V16> lo, hi;
  if constexpr (kHalfWidth<Sampling>) {
    const hn::Rebind<uint8_t, decltype(d16)> dChroma;
    const std::ptrdiff_t c = x >> 1;
    const auto cb = hn::BitCast(d16, hn::PromoteTo(du16, hn::LoadU(dChroma, g.cb + c)));
    const auto cr = hn::BitCast(d16, hn::PromoteTo(du16, hn::LoadU(dChroma, g.cr + c)));
    const auto t = wholeUnits(chromaTermsQ4(d16, cb, cr));
    lo = {hn::InterleaveLower(d16, t.r, t.r), hn::InterleaveLower(d16, t.g, t.g), hn::InterleaveLower(d16, t.b, t.b)};
    hi = {hn::InterleaveUpper(d16, t.r, t.r), hn::InterleaveUpper(d16, t.g, t.g), hn::InterleaveUpper(d16, t.b, t.b)};
  } else {
    const auto cb = hn::LoadU(d8, g.cb + x), cr = hn::LoadU(d8, g.cr + x);
    lo = wholeUnits(chromaTermsQ4(d16, lower(cb), lower(cr)));
    hi = wholeUnits(chromaTermsQ4(d16, upper(cb), upper(cr)));
  }
  for (int r = 0; r < g.kRows; ++r) {
    const auto y = hn::LoadU(d8, g.y[r] + x);
    const V16 yLo = lower(y), yHi = upper(y);
    const auto sum = [&](V16 tLo, V16 tHi) { return simd::packU8InBlocks(hn::Add(yLo, tLo), hn::Add(yHi, tHi)); };
    Format::storeVectors(d8, sum(lo.r, hi.r), sum(lo.g, hi.g), sum(lo.b, hi.b), alpha, g.dst[r] + x * Format::kBytes);
  }
}

// Three-byte pixels of 4:2:2 and 4:2:0 add each chroma term to the luma in
// bytes: clamp(Y + t) is Y + max(t, 0) with unsigned saturation, less
// max(-t, 0) with unsigned saturation (one of the two is zero), so a pixel
// byte costs two saturating byte operations and no widening or pack.  The
// raises max(t, 0) and lowerings max(-t, 0) of the 8 chroma samples of a
// 16-column block are packed into three vectors, A = (R, G raises), B = (B
// raises, R lowerings), C = (G, B lowerings), and spread once per block into
// the byte order of its 48 output bytes, where every row of the block meets
// them: its luma spread the same way, one shuffle per 16 output bytes.
namespace detail {
inline constexpr int kTermBlockColumns = 16, kTermBlockBytes = 48, kTermOutputs = 3, kTermSamples = 8;
struct SaturatedTables {
  alignas(16) uint8_t luma[kTermOutputs][kTermBlockColumns];  // [q][j]: the pixel of output byte 16 q + j
  // [q][0], [q][1]: the lanes of A and B (raises) or of B and C (lowerings)
  // that output q takes at each byte, or 0x80 (a shuffle index giving 0).
  alignas(16) uint8_t raise[kTermOutputs][2][kTermBlockColumns];
  alignas(16) uint8_t lower[kTermOutputs][2][kTermBlockColumns];
};
template <class Format>
constexpr SaturatedTables saturatedTables() {
  constexpr uint8_t kZero = 0x80;
  SaturatedTables t{};
  for (int q = 0; q < kTermOutputs; ++q)
    for (int j = 0; j < kTermBlockColumns; ++j) {
      const int o = q * kTermBlockColumns + j, pixel = o / Format::kBytes, byte = o % Format::kBytes;
      const int sample = pixel / 2;
      t.luma[q][j] = static_cast<uint8_t>(pixel);
      // Vector (0: A, 1: B, 2: C) and lane of the raise and of the lowering.
      int raiseIn = 0, raiseLane = 0, lowerIn = 0, lowerLane = 0;
      if (byte == Format::kR) {
        raiseIn = 0, raiseLane = sample, lowerIn = 1, lowerLane = kTermSamples + sample;
      } else if (byte == Format::kG) {
        raiseIn = 0, raiseLane = kTermSamples + sample, lowerIn = 2, lowerLane = sample;
      } else {
        raiseIn = 1, raiseLane = sample, lowerIn = 2, lowerLane = kTermSamples + sample;
      }
      for (int s = 0; s < 2; ++s) {
        t.raise[q][s][j] = raiseIn == s ? static_cast<uint8_t>(raiseLane) : kZero;
        t.lower[q][s][j] = lowerIn == s + 1 ? static_cast<uint8_t>(lowerLane) : kZero;
      }
    }
  return t;
}
template <class Format>
inline constexpr SaturatedTables kSaturatedTables = saturatedTables<Format>();
}  // namespace detail

// The raises and lowerings of one 16-column block per 128-bit block, in the
// byte order of its three 16-byte outputs.
template <class D8>
struct SaturatedTerms {
  hn::Vec<D8> raise[detail::kTermOutputs], lower[detail::kTermOutputs];
};

// t: block b holds the whole-unit terms of the 8 chroma samples of block b's
// 16 columns.
template <class Format, class D8>
HWY_INLINE SaturatedTerms<D8> saturatedTerms(D8 d8, const RgbWords<hn::Vec<hn::Repartition<int16_t, D8>>>& t) {
  const auto& tables = detail::kSaturatedTables<Format>;
  const auto a = simd::packU8InBlocks(t.r, t.g);
  const auto b = simd::packU8InBlocks(t.b, hn::Neg(t.r));
  const auto c = simd::packU8InBlocks(hn::Neg(t.g), hn::Neg(t.b));
  SaturatedTerms<D8> s;
  for (int q = 0; q < detail::kTermOutputs; ++q) {
    const auto spread = [&](hn::Vec<D8> v, const uint8_t* idx) {
      return hn::TableLookupBytesOr0(v, hn::LoadDup128(d8, idx));
    };
    s.raise[q] = hn::Or(spread(a, tables.raise[q][0]), spread(b, tables.raise[q][1]));
    s.lower[q] = hn::Or(spread(b, tables.lower[q][0]), spread(c, tables.lower[q][1]));
  }
  return s;
}

// The 16 luma pixels at y + b * lumaStride of each block b meet the block's
// terms; the pixels go to the blocks of dst, 3 * lumaStride apart.
template <class Format, class D8>
HWY_INLINE void lumaBytes(D8 d8, const SaturatedTerms<D8>& s, const uint8_t* y, std::ptrdiff_t lumaStride,
                          uint8_t* dst) {
  const auto& tables = detail::kSaturatedTables<Format>;
  const auto v = loadBlocksApart(d8, y, lumaStride);
  hn::Vec<D8> out[detail::kTermOutputs];
  for (int q = 0; q < detail::kTermOutputs; ++q) {
    const auto spread = hn::TableLookupBytes(v, hn::LoadDup128(d8, tables.luma[q]));
    out[q] = hn::SaturatedSub(hn::SaturatedAdd(spread, s.raise[q]), s.lower[q]);
  }
  SplitPairsToThreeBytes::storeOutputs(d8, out, dst, lumaStride * Format::kBytes);
}

// Without a byte blend, and with two rows to share each block's spread terms
// (4:2:0), the bytes form takes 12 % fewer instructions than the split-pair
// form below; with one row (4:2:2), or with blends, the split-pair form takes
// fewer.
template <class Sampling>
inline constexpr bool kBytesForm = Sampling::kV == 2 && !simd::kHasByteBlend;

// The other form, split pairs: luma pair c in a 16-bit lane, its even pixel in
// the low byte and its odd one in the high byte, meets the terms of chroma
// sample c as they stand, with no widening or doubling shuffles.  Block b of
// `t` holds the terms of the 8 chroma samples of the 16 luma pixels at y + b *
// lumaStride; the pixels go to the blocks of dst, 3 * lumaStride apart.
// The constants of the three-byte kernels, formed once per row group.
template <class D8>
struct PairsConstants {
  using D16 = hn::Repartition<int16_t, D8>;
  HeldTermsQ4<D16> terms;
  hn::Vec<hn::Repartition<uint16_t, D8>> low;
  explicit PairsConstants(D8) : terms(D16()), low(held(hn::Repartition<uint16_t, D8>(), 0x00FF)) {}
};

template <class Format, class D8>
HWY_INLINE void lumaPairs(D8 d8, const PairsConstants<D8>& k, const RgbWords<hn::Vec<hn::Repartition<int16_t, D8>>>& t,
                          const uint8_t* y, std::ptrdiff_t lumaStride, uint8_t* dst) {
  const hn::Repartition<uint16_t, D8> du16;
  const hn::Repartition<int16_t, D8> d16;
  using V16 = hn::Vec<decltype(d16)>;
  const auto v = hn::BitCast(du16, loadBlocksApart(d8, y, lumaStride));
  const V16 even = hn::BitCast(d16, hn::And(v, k.low)), odd = hn::BitCast(d16, hn::ShiftRight<8>(v));
  const auto sum = [&](V16 term) { return simd::packU8InBlocks(hn::Add(even, term), hn::Add(odd, term)); };
  SplitPairsToThreeBytes::store<Format>(d8, sum(t.r), sum(t.g), sum(t.b), dst, lumaStride * Format::kBytes);
}

// Every row of the group through the block's terms t, in the form above.
template <class Sampling, class Format, class D8>
HWY_INLINE void blockRows(D8 d8, const PairsConstants<D8>& k, const RgbWords<hn::Vec<hn::Repartition<int16_t, D8>>>& t,
                          const RowGroup<Sampling>& g, std::ptrdiff_t x, std::ptrdiff_t lumaStride) {
  if constexpr (kBytesForm<Sampling>) {
    const auto s = saturatedTerms<Format>(d8, t);
    for (int r = 0; r < g.kRows; ++r) lumaBytes<Format>(d8, s, g.y[r] + x, lumaStride, g.dst[r] + x * Format::kBytes);
  } else {
    for (int r = 0; r < g.kRows; ++r)
      lumaPairs<Format>(d8, k, t, g.y[r] + x, lumaStride, g.dst[r] + x * Format::kBytes);
  }
}

// 2 Lanes(d8) columns from x on.  The chroma bytes widen per block: block b
// of the lower zip holds chroma 16 b .. 16 b + 7, the columns 32 b .. 32 b + 15
// from x; the upper zip the 16 columns after those.
template <class Sampling, class Format, class D8>
HWY_INLINE void pairsBlock(D8 d8, const PairsConstants<D8>& k, const RowGroup<Sampling>& g, std::ptrdiff_t x) {
  const hn::Repartition<uint16_t, D8> du16;
  const hn::Repartition<int16_t, D8> d16;
  constexpr std::ptrdiff_t kBlockColumns = 16, kLumaStride = 2 * kBlockColumns;
  const auto zero = hn::Zero(d8);
  const auto lower = [&](hn::Vec<D8> v) { return hn::BitCast(d16, hn::ZipLower(du16, v, zero)); };
  const auto upper = [&](hn::Vec<D8> v) { return hn::BitCast(d16, hn::ZipUpper(du16, v, zero)); };
  const std::ptrdiff_t c = x >> 1;
  const auto cb = hn::LoadU(d8, g.cb + c), cr = hn::LoadU(d8, g.cr + c);
  blockRows<Sampling, Format>(d8, k, wholeUnits(chromaTermsQ4(k.terms, lower(cb), lower(cr))), g, x, kLumaStride);
  blockRows<Sampling, Format>(d8, k, wholeUnits(chromaTermsQ4(k.terms, upper(cb), upper(cr))), g, x + kBlockColumns,
                              kLumaStride);
}

// 16 columns from x on, from 8 chroma samples.
template <class Sampling, class Format>
HWY_INLINE void pairsHalfBlock(const PairsConstants<hn::Full128<uint8_t>>& k, const RowGroup<Sampling>& g,
                               std::ptrdiff_t x) {
  const hn::Full128<uint8_t> d8;
  const hn::Full64<uint8_t> dChroma;
  const hn::Full128<uint16_t> du16;
  const hn::Full128<int16_t> d16;
  const std::ptrdiff_t c = x >> 1;
  const auto cb = hn::BitCast(d16, hn::PromoteTo(du16, hn::LoadU(dChroma, g.cb + c)));
  const auto cr = hn::BitCast(d16, hn::PromoteTo(du16, hn::LoadU(dChroma, g.cr + c)));
  blockRows<Sampling, Format>(d8, k, wholeUnits(chromaTermsQ4(k.terms, cb, cr)), g, x, 0);
}

// The last 2 to 14 columns through a half block on copies, so that nothing
// past the row ends is read or written; the copies' spare lanes are zero.
template <class Sampling, class Format>
void stagedRest(const RowGroup<Sampling>& g, std::ptrdiff_t x, std::ptrdiff_t columns) {
  constexpr int kColumns = 16, kRows = RowGroup<Sampling>::kRows;
  const auto count = static_cast<std::size_t>(columns - x);
  alignas(16) uint8_t luma[kRows][kColumns] = {}, cb[kColumns / 2] = {}, cr[kColumns / 2] = {};
  alignas(16) uint8_t pixels[kRows][kColumns * Format::kBytes];
  std::memcpy(cb, g.cb + x / 2, count / 2);
  std::memcpy(cr, g.cr + x / 2, count / 2);
  RowGroup<Sampling> staged;
  staged.cb = cb;
  staged.cr = cr;
  for (int r = 0; r < kRows; ++r) {
    std::memcpy(luma[r], g.y[r] + x, count);
    staged.y[r] = luma[r];
    staged.dst[r] = pixels[r];
  }
  pairsHalfBlock<Sampling, Format>(PairsConstants(hn::Full128<uint8_t>()), staged, 0);
  for (int r = 0; r < kRows; ++r) std::memcpy(g.dst[r] + x * Format::kBytes, pixels[r], count * Format::kBytes);
}

template <class Sampling, class Format>
void fastColumns(const RowGroup<Sampling>& group, std::ptrdiff_t columns, uint8_t alpha) {
  const RowGroup<Sampling> g = group;  // held in registers, not reloaded past the stores
  const simd::U8 d8;
  const hn::Full128<uint8_t> d128;
  const std::ptrdiff_t lanes = static_cast<std::ptrdiff_t>(hn::Lanes(d8));
  std::ptrdiff_t x = 0;
  if constexpr (kHalfWidth<Sampling> && Format::kBytes == 3) {
    if (columns >= 2 * lanes) {
      const PairsConstants k(d8);
      for (; x + 2 * lanes <= columns; x += 2 * lanes) pairsBlock<Sampling, Format>(d8, k, g, x);
    }
    if (x == columns) return;
    const PairsConstants k128(d128);
    if constexpr (hn::MaxLanes(simd::U8()) > 16)
      for (; x + 32 <= columns; x += 32) pairsBlock<Sampling, Format>(d128, k128, g, x);
    for (; x + 16 <= columns; x += 16) pairsHalfBlock<Sampling, Format>(k128, g, x);
    // The last columns as a half block overlapping the one before, when there
    // is one (it writes the same bytes again); else through copies.
    if (x < columns && columns >= 16) {
      pairsHalfBlock<Sampling, Format>(k128, g, columns - 16);
    } else if (x < columns) {
      stagedRest<Sampling, Format>(g, x, columns);
    }
    return;
  } else {
    for (; x + lanes <= columns; x += lanes) block<Sampling, Format>(d8, g, x, hn::Set(d8, alpha));
    if constexpr (hn::MaxLanes(simd::U8()) > 16)
      for (; x + 16 <= columns; x += 16) block<Sampling, Format>(d128, g, x, hn::Set(d128, alpha));
  }
  plainColumns<Sampling, Format>(g, x, columns, alpha);
}

template <class Sampling, class Format, bool kFast>
void image(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep, RegionSize roiSize,
           uint8_t alpha) {
  constexpr int kRows = Sampling::kV;
  const Rows<const uint8_t> y(pSrc[0], srcStep[0]), cb(pSrc[1], srcStep[1]), cr(pSrc[2], srcStep[2]);
  const Rows<uint8_t> dst(pDst, dstStep);
  const std::ptrdiff_t columns = kHalfWidth<Sampling> ? roiSize.width & ~1 : roiSize.width;
  const int chromaRows = roiSize.height / kRows;
  for (int i = 0; i < chromaRows; ++i) {
    RowGroup<Sampling> g;
    g.cb = cb.row(i);
    g.cr = cr.row(i);
    for (int r = 0; r < kRows; ++r) {
      g.y[r] = y.row(kRows * i + r);
      g.dst[r] = dst.row(kRows * i + r);
    }
    if constexpr (kFast) {
      fastColumns<Sampling, Format>(g, columns, alpha);
    } else {
      plainColumns<Sampling, Format>(g, 0, columns, alpha);
    }
  }
}

template <class Sampling, int Bytes, bool kFast>
void byOrder(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep, RegionSize roiSize,
             int alpha, int order) {
  using Rgb = jpeg::RgbOrder::Format<Bytes>;
  using Bgr = jpeg::BgrOrder::Format<Bytes>;
  const auto a = static_cast<uint8_t>(alpha);
  if (order == 0) {
    image<Sampling, Rgb, kFast>(pSrc, srcStep, pDst, dstStep, roiSize, a);
  } else {
    image<Sampling, Bgr, kFast>(pSrc, srcStep, pDst, dstStep, roiSize, a);
  }
}

constexpr int kNoAlpha = 0;

}  // namespace

template <class Sampling, class Order, int Bytes>
void ycbcrImageQ4(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep, RegionSize roiSize,
                  uint8_t alpha) {
  image<Sampling, typename Order::template Format<Bytes>, true>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}
template <class Sampling, class Order, int Bytes>
void scalar::ycbcrImageQ4(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst, int dstStep,
                          RegionSize roiSize, uint8_t alpha) {
  image<Sampling, typename Order::template Format<Bytes>, false>(pSrc, srcStep, pDst, dstStep, roiSize, alpha);
}

// Every sampling, order and pixel size the conversions use, fast and plain.
#define ZYR_IMAGE_Q4(Sampling, Order, Bytes)                                                                  \
  template void ycbcrImageQ4<jpeg::Sampling, jpeg::Order, Bytes>(const uint8_t* const[3], const int[3],      \
                                                                  uint8_t*, int, RegionSize, uint8_t);        \
  template void scalar::ycbcrImageQ4<jpeg::Sampling, jpeg::Order, Bytes>(const uint8_t* const[3], const int[3], \
                                                                          uint8_t*, int, RegionSize, uint8_t);
#define ZYR_IMAGE_Q4_ORDERS(Sampling, Bytes) \
  ZYR_IMAGE_Q4(Sampling, RgbOrder, Bytes)    \
  ZYR_IMAGE_Q4(Sampling, BgrOrder, Bytes)
ZYR_IMAGE_Q4_ORDERS(Chroma444, 4)
ZYR_IMAGE_Q4_ORDERS(Chroma422, 3)
ZYR_IMAGE_Q4_ORDERS(Chroma422, 4)
ZYR_IMAGE_Q4_ORDERS(Chroma420, 3)
ZYR_IMAGE_Q4_ORDERS(Chroma420, 4)
#undef ZYR_IMAGE_Q4_ORDERS
#undef ZYR_IMAGE_Q4

void ownzj_YCbCrToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                    RegionSize roiSize, int alpha, int order) {
  const int steps[3] = {srcStep, srcStep, srcStep};
  byOrder<jpeg::Chroma444, 4, true>(pSrc, steps, pDst, dstStep, roiSize, alpha, order);
}
void scalar::ownzj_YCbCrToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], int srcStep, uint8_t* pDst, int dstStep,
                                            RegionSize roiSize, int alpha, int order) {
  const int steps[3] = {srcStep, srcStep, srcStep};
  byOrder<jpeg::Chroma444, 4, false>(pSrc, steps, pDst, dstStep, roiSize, alpha, order);
}

void ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                       int dstStep, RegionSize roiSize, int order) {
  byOrder<jpeg::Chroma420, 3, true>(pSrc, srcStep, pDst, dstStep, roiSize, kNoAlpha, order);
}
void scalar::ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                               int dstStep, RegionSize roiSize, int order) {
  byOrder<jpeg::Chroma420, 3, false>(pSrc, srcStep, pDst, dstStep, roiSize, kNoAlpha, order);
}

void ownzj_YCbCr411ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                       int dstStep, RegionSize roiSize, int alpha, int order) {
  byOrder<jpeg::Chroma420, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, alpha, order);
}
void scalar::ownzj_YCbCr411ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                               int dstStep, RegionSize roiSize, int alpha, int order) {
  byOrder<jpeg::Chroma420, 4, false>(pSrc, srcStep, pDst, dstStep, roiSize, alpha, order);
}

void ownzj_YCbCr422ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                       int dstStep, RegionSize roiSize, int order) {
  byOrder<jpeg::Chroma422, 3, true>(pSrc, srcStep, pDst, dstStep, roiSize, kNoAlpha, order);
}
void scalar::ownzj_YCbCr422ToRGB_JPEG_8u_P3C3R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                               int dstStep, RegionSize roiSize, int order) {
  byOrder<jpeg::Chroma422, 3, false>(pSrc, srcStep, pDst, dstStep, roiSize, kNoAlpha, order);
}

void ownzj_YCbCr422ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                       int dstStep, RegionSize roiSize, int alpha, int order) {
  byOrder<jpeg::Chroma422, 4, true>(pSrc, srcStep, pDst, dstStep, roiSize, alpha, order);
}
void scalar::ownzj_YCbCr422ToRGB_JPEG_8u_P3C4R(const uint8_t* const pSrc[3], const int srcStep[3], uint8_t* pDst,
                                               int dstStep, RegionSize roiSize, int alpha, int order) {
  byOrder<jpeg::Chroma422, 4, false>(pSrc, srcStep, pDst, dstStep, roiSize, alpha, order);
}

}  // namespace zyr
