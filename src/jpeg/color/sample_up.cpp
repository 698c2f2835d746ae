// Chroma up-sampling by two with the triangle filter of JPEG decoders: each
// output weighs the source sample under it 3 and the nearer neighbour 1 (in
// both directions for H2V2, rows first).  The whole-plane forms take the
// neighbours of a region from the caller's plane; the one-row forms repeat
// the row's end samples.
#include <cstddef>
#include <type_traits>

#include "common/parallel_rows.h"
#include "common/rows.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/inverse_outputs.h"

namespace zyr {
namespace {

// Rounding addends: left and right outputs round differently, in both forms.
constexpr int kH2V1LeftRound = 1, kH2V1RightRound = 2;
constexpr int kH2V2LeftRound = 8, kH2V2RightRound = 7;

// One row of samples; H2V1 reads s directly, H2V2 the blend 3 near + far.
struct H2V1 {
  const uint8_t* s;
  int at(std::ptrdiff_t i) const { return s[i]; }
  static constexpr int kShift = 2, kLeftRound = kH2V1LeftRound, kRightRound = kH2V1RightRound;
};
struct H2V2 {
  const uint8_t* nearRow;
  const uint8_t* farRow;
  int at(std::ptrdiff_t i) const { return 3 * nearRow[i] + farRow[i]; }
  static constexpr int kShift = 4, kLeftRound = kH2V2LeftRound, kRightRound = kH2V2RightRound;
};

template <class Src>
constexpr uint8_t leftOutput(int centre, int left) {
  return static_cast<uint8_t>((3 * centre + left + Src::kLeftRound) >> Src::kShift);
}
template <class Src>
constexpr uint8_t rightOutput(int centre, int right) {
  return static_cast<uint8_t>((3 * centre + right + Src::kRightRound) >> Src::kShift);
}

// The two outputs of centre i, neighbours at i - 1 and i + 1.
template <class Src>
void plainCentre(const Src& s, std::ptrdiff_t i, uint8_t* pDst) {
  const int c = s.at(i);
  pDst[2 * i] = leftOutput<Src>(c, s.at(i - 1));
  pDst[2 * i + 1] = rightOutput<Src>(c, s.at(i + 1));
}

// Lanes(d8) centres from i on, split as pairs: 16-bit lane k holds the values
// of centres i + 2k (even) and i + 2k + 1 (odd), and of their outer neighbours
// i + 2k - 1 (before) and i + 2k + 2 (after), each taken from one unaligned
// load by a mask or a shift, with no shuffle.
template <class V16>
struct SplitCentres {
  V16 even, odd, before, after;
};
template <class V16>
struct Pairs {
  V16 even, odd;
};

template <class D8>
HWY_INLINE auto pairsAt(D8 d8, const H2V1& s, std::ptrdiff_t i) {
  const hn::Repartition<uint16_t, D8> d16;
  const auto v = hn::BitCast(d16, hn::LoadU(d8, s.s + i));
  return Pairs<hn::Vec<decltype(d16)>>{hn::And(v, hn::Set(d16, 0x00FF)), hn::ShiftRight<8>(v)};
}
// t = 3 near + far of the even or odd bytes: one multiply-add of the near
// bytes with the weights (3, 0) or (0, 3), plus the far bytes.
template <class D8>
HWY_INLINE auto pairsAt(D8 d8, const H2V2& s, std::ptrdiff_t i) {
  const hn::Repartition<uint16_t, D8> d16;
  const hn::Repartition<int16_t, D8> di16;
  const hn::Repartition<int8_t, D8> di8;
  constexpr int16_t kNearWeight = 3, kEvenWeights = kNearWeight, kOddWeights = kNearWeight << 8;
  const auto nearBytes = hn::LoadU(d8, s.nearRow + i);
  const auto weighted = [&](int16_t weights) {
    return hn::BitCast(d16, simd::mulAddBytePairs(nearBytes, hn::BitCast(di8, hn::Set(di16, weights))));
  };
  const auto f = hn::BitCast(d16, hn::LoadU(d8, s.farRow + i));
  return Pairs<hn::Vec<decltype(d16)>>{hn::Add(weighted(kEvenWeights), hn::And(f, hn::Set(d16, 0x00FF))),
                                       hn::Add(weighted(kOddWeights), hn::ShiftRight<8>(f))};
}

template <class Src, class D8>
HWY_INLINE auto splitAt(D8 d8, const Src& s, std::ptrdiff_t i) {
  const auto c = pairsAt(d8, s, i);
  return SplitCentres<decltype(c.even)>{c.even, c.odd, pairsAt(d8, s, i - 1).even, pairsAt(d8, s, i + 1).odd};
}

// (x + round) >> kShift of each side, joined as left | right << 8.  The side
// whose addend is half of 2^kShift takes one rounding high product
// (pmulhrsw) by 2^(15 - kShift), which adds the half and shifts at once; the
// other side's addend is one less, so it takes x - 1 (never below -1, which
// gives 0).  x < 2^12, so no product leaves its lane.
template <class Src, class V16>
HWY_INLINE V16 joinedOutputs(V16 leftSum, V16 rightSum) {
  constexpr int kHalf = 1 << (Src::kShift - 1);
  static_assert((Src::kLeftRound == kHalf && Src::kRightRound == kHalf - 1) ||
                (Src::kRightRound == kHalf && Src::kLeftRound == kHalf - 1));
  const hn::DFromV<V16> d16;
  const hn::RebindToSigned<decltype(d16)> di16;
  const auto rounded = [&](V16 x, int round) {
    const auto scale = hn::Set(di16, static_cast<int16_t>(1 << (15 - Src::kShift)));
    const auto v = round == kHalf ? x : hn::Sub(x, hn::Set(d16, 1));
    return hn::BitCast(d16, hn::MulFixedPoint15(hn::BitCast(di16, v), scale));
  };
  return hn::Or(rounded(leftSum, Src::kLeftRound), hn::ShiftLeft<8>(rounded(rightSum, Src::kRightRound)));
}

// The four outputs of lane k are bytes 4k .. 4k + 3 from 2i: the left and
// right outputs of the even centre joined in one 16-bit lane, those of the odd
// centre in another, and the two lanes interleaved per block (the one shuffle),
// which leaves block b's 32 outputs in two 16-byte halves.
template <class Src, class D8, class V16>
HWY_INLINE void storeCentres(D8 d8, const SplitCentres<V16>& c, std::ptrdiff_t i, uint8_t* pDst) {
  const hn::Repartition<uint16_t, D8> d16;
  const auto even3 = hn::Add(hn::ShiftLeft<1>(c.even), c.even), odd3 = hn::Add(hn::ShiftLeft<1>(c.odd), c.odd);
  const auto evenPair = joinedOutputs<Src>(hn::Add(even3, c.before), hn::Add(even3, c.odd));
  const auto oddPair = joinedOutputs<Src>(hn::Add(odd3, c.even), hn::Add(odd3, c.after));
  constexpr std::ptrdiff_t kBlockOutputs = 32, kHalf = kBlockOutputs / 2;
  ycc::storeBlocksApart(d8, hn::BitCast(d8, hn::InterleaveLower(d16, evenPair, oddPair)), pDst + 2 * i, kBlockOutputs);
  ycc::storeBlocksApart(d8, hn::BitCast(d8, hn::InterleaveUpper(d16, evenPair, oddPair)), pDst + 2 * i + kHalf,
                        kBlockOutputs);
}

template <class Src, class D8>
HWY_INLINE void vectorCentres(D8 d8, const Src& s, std::ptrdiff_t i, uint8_t* pDst) {
  storeCentres<Src>(d8, splitAt(d8, s, i), i, pDst);
}

// Consecutive vectors of up to two blocks take the centres in order instead:
// 16-bit lane k of `lo` (`hi`) holds centre 16 b + k (16 b + 8 + k) of block
// b, zipped from the bytes per block, and each centre's neighbours are its
// vector moved by one lane (a byte alignment per block, after a swap of
// halves for a 32-byte vector), so each centre is loaded and weighted once,
// and a centre's two outputs join in one lane, already in output order.
// 3 lo and 3 hi, where they are formed with lo and hi (see tripled).
template <class V16, bool kFormed = simd::kHasThreeOperandForms>
struct Tripled {
  V16 lo, hi;
};
template <class V16>
struct Tripled<V16, false> {};
template <class V16>
struct OrderedCentres {
  V16 lo, hi;
  [[no_unique_address]] Tripled<V16> three;
};

template <class D8>
HWY_INLINE auto orderedAt(D8 d8, const H2V1& s, std::ptrdiff_t i) {
  const hn::Repartition<uint16_t, D8> d16;
  const auto v = hn::LoadU(d8, s.s + i), zero = hn::Zero(d8);
  const auto lo = hn::ZipLower(d16, v, zero), hi = hn::ZipUpper(d16, v, zero);
  return OrderedCentres<hn::Vec<decltype(d16)>>{lo, hi, {}};
}
// t = 3 near + far: one multiply-add of (near, far) byte pairs with (3, 1),
// and 3 t another with (9, 3) (at most 12 * 255, so no sum saturates).
template <class D8>
HWY_INLINE auto orderedAt(D8 d8, const H2V2& s, std::ptrdiff_t i) {
  const hn::Repartition<uint16_t, D8> d16;
  const hn::Repartition<int16_t, D8> di16;
  const hn::Repartition<int8_t, D8> di8;
  constexpr int16_t kNearWeight = 3, kFarWeight = 1, kWeights = kFarWeight << 8 | kNearWeight;
  const auto nearBytes = hn::LoadU(d8, s.nearRow + i), farBytes = hn::LoadU(d8, s.farRow + i);
  const auto weights = hn::BitCast(di8, hn::Set(di16, kWeights));
  const auto t = [&](hn::Vec<D8> pairs) { return hn::BitCast(d16, simd::mulAddBytePairs(pairs, weights)); };
  const auto lo = hn::InterleaveLower(d8, nearBytes, farBytes), hi = hn::InterleaveUpper(d8, nearBytes, farBytes);
  // Without three-operand forms the pairs and the tripled values would stay
  // live longer, which costs more copies than the product saves: 3 t is then
  // formed where it is used (tripled below).
  if constexpr (simd::kHasThreeOperandForms) {
    const auto weights3 = hn::BitCast(di8, hn::Set(di16, static_cast<int16_t>(3 * kWeights)));
    const auto t3 = [&](hn::Vec<D8> pairs) { return hn::BitCast(d16, simd::mulAddBytePairs(pairs, weights3)); };
    return OrderedCentres<hn::Vec<decltype(d16)>>{t(lo), t(hi), {t3(lo), t3(hi)}};
  } else {
    return OrderedCentres<hn::Vec<decltype(d16)>>{t(lo), t(hi), {}};
  }
}

template <class D16>
constexpr bool kSlidesAcrossBlocks = hn::MaxLanes(D16()) * sizeof(uint16_t) <= 32;

// The half-blocks of centres beside a vector's: in centre order block b of a
// vector pair (low, then high) is low's block b, then high's.  The blocks
// before high's, block 0 after low's last block: one block, `low`.
template <class D16>
HWY_INLINE hn::Vec<D16> blocksBefore(D16 d16, hn::Vec<D16> high, hn::Vec<D16> low) {
  if constexpr (hn::MaxLanes(D16()) * sizeof(uint16_t) <= 16) {
    (void)d16, (void)high;
    return low;
  } else {
    return hn::ConcatLowerUpper(d16, high, low);
  }
}
// The blocks after low's, the last one high's block 0: one block, `high`.
template <class D16>
HWY_INLINE hn::Vec<D16> blocksAfter(D16 d16, hn::Vec<D16> high, hn::Vec<D16> low) {
  if constexpr (hn::MaxLanes(D16()) * sizeof(uint16_t) <= 16) {
    (void)d16, (void)low;
    return high;
  } else {
    return hn::ConcatLowerUpper(d16, high, low);
  }
}

// 3 lo (kHi false) or 3 hi of centres c: formed with them by H2V2 on
// three-operand builds, else 2 c + c here.
template <class Src, bool kHi, class V16>
HWY_INLINE V16 tripled(const OrderedCentres<V16>& c) {
  if constexpr (simd::kHasThreeOperandForms && std::is_same_v<Src, H2V2>) {
    return kHi ? c.three.hi : c.three.lo;
  } else {
    const V16 v = kHi ? c.hi : c.lo;
    return hn::Add(hn::ShiftLeft<1>(v), v);
  }
}

// The outputs of centres c (c3 = 3 c): left (3 c + before + round) and right
// (3 c + after + round), joined per lane, block b to pDst + 32 b.
template <class Src, class D8, class V16>
HWY_INLINE void storeOrdered(D8 d8, V16 c3, V16 before, V16 after, uint8_t* pDst) {
  constexpr std::ptrdiff_t kBlockOutputs = 32;
  ycc::storeBlocksApart(d8, hn::BitCast(d8, joinedOutputs<Src>(hn::Add(c3, before), hn::Add(c3, after))), pDst,
                        kBlockOutputs);
}

// One vector of centres from i: `beforeLo` the neighbours before `c.lo`,
// `afterHi` those after `c.hi`; the inner neighbours come from c itself.
template <class Src, class D8, class V16>
HWY_INLINE void orderedVector(D8 d8, const OrderedCentres<V16>& c, V16 beforeLo, V16 afterHi, std::ptrdiff_t i,
                              uint8_t* pDst) {
  const hn::Repartition<uint16_t, D8> d16;
  constexpr int kLaneBytes = sizeof(uint16_t), kBlockBytes = 16;
  constexpr std::ptrdiff_t kHalfOutputs = 16;
  storeOrdered<Src>(d8, tripled<Src, false>(c), beforeLo, hn::CombineShiftRightBytes<kLaneBytes>(d16, c.hi, c.lo),
                    pDst + 2 * i);
  storeOrdered<Src>(d8, tripled<Src, true>(c), hn::CombineShiftRightBytes<kBlockBytes - kLaneBytes>(d16, c.hi, c.lo),
                    afterHi, pDst + 2 * i + kHalfOutputs);
}

// Full vectors of centres from i while one fits before to; returns where they
// stopped.
template <class Src>
std::ptrdiff_t carriedRun(const Src& s, std::ptrdiff_t i, std::ptrdiff_t to, uint8_t* pDst) {
  const simd::U8 d8;
  const hn::Repartition<uint16_t, decltype(d8)> d16;
  constexpr int kLaneBytes = sizeof(uint16_t), kBlockBytes = 16;
  const std::ptrdiff_t lanes = static_cast<std::ptrdiff_t>(hn::Lanes(d8));
  if (i + lanes > to) return i;
  auto c = orderedAt(d8, s, i);
  auto beforeLo = orderedAt(d8, s, i - 1).lo;
  for (; i + 2 * lanes <= to; i += lanes) {
    const auto next = orderedAt(d8, s, i + lanes);
    const auto afterHi = hn::CombineShiftRightBytes<kLaneBytes>(d16, blocksAfter(d16, next.lo, c.lo), c.hi);
    orderedVector<Src>(d8, c, beforeLo, afterHi, i, pDst);
    beforeLo = hn::CombineShiftRightBytes<kBlockBytes - kLaneBytes>(d16, next.lo, blocksBefore(d16, next.hi, c.hi));
    c = next;
  }
  orderedVector<Src>(d8, c, beforeLo, orderedAt(d8, s, i + 1).hi, i, pDst);
  return i + lanes;
}

// Centres [from, to) with both neighbours readable; returns where the vector
// blocks stopped.
template <class Src>
std::ptrdiff_t vectorRun(const Src& src, std::ptrdiff_t from, std::ptrdiff_t to, uint8_t* pDst) {
  const Src s = src;  // held in registers, not reloaded past the stores
  const simd::U8 d8;
  const std::ptrdiff_t lanes = static_cast<std::ptrdiff_t>(hn::Lanes(d8));
  std::ptrdiff_t i = from;
  if constexpr (kSlidesAcrossBlocks<hn::Repartition<uint16_t, simd::U8>>)
    i = carriedRun(s, i, to, pDst);
  else
    for (; i + lanes <= to; i += lanes) vectorCentres(d8, s, i, pDst);
  constexpr std::ptrdiff_t kBlock = 16;
  if constexpr (hn::MaxLanes(simd::U8()) > kBlock)
    for (; i + kBlock <= to; i += kBlock) vectorCentres(hn::Full128<uint8_t>(), s, i, pDst);
  // The last centres as a block overlapping the one before, when there is
  // one: it writes the same outputs again.
  if (i < to && to - from >= kBlock) {
    vectorCentres(hn::Full128<uint8_t>(), s, to - kBlock, pDst);
    i = to;
  }
  return i;
}

// Whole-plane row: n outputs from centres 0 .. (n - 1) / 2, neighbours -1 ..
// n / 2 from the plane; an odd n ends with a left output alone.
template <class Src, bool kFast>
void planeRow(const Src& s, uint8_t* pDst, uint32_t n) {
  const std::ptrdiff_t pairs = n / 2;
  std::ptrdiff_t i = kFast ? vectorRun(s, 0, pairs, pDst) : 0;
  for (; i < pairs; ++i) plainCentre(s, i, pDst);
  if (n & 1) pDst[n - 1] = leftOutput<Src>(s.at(pairs), s.at(pairs - 1));
}

// One-row form: 2 w outputs, the neighbours outside the row replaced by the
// end samples.
template <class Src, bool kFast>
void triangleRow(const Src& s, int w, uint8_t* pDst) {
  const std::ptrdiff_t last = w - 1;
  const int first = s.at(0), end = s.at(last);
  pDst[0] = leftOutput<Src>(first, first);
  if (w == 1) {
    pDst[1] = rightOutput<Src>(first, first);
    return;
  }
  pDst[2 * last + 1] = rightOutput<Src>(end, end);
  pDst[1] = rightOutput<Src>(first, s.at(1));
  pDst[2 * last] = leftOutput<Src>(end, s.at(last - 1));
  std::ptrdiff_t i = kFast ? vectorRun(s, 1, last, pDst) : 1;
  for (; i < last; ++i) plainCentre(s, i, pDst);
}

}  // namespace

void ownzj_SampleUpH2V1_JPEG_8u_C1(const uint8_t* pSrc, uint8_t* pDst, uint32_t n) {
  planeRow<H2V1, true>({pSrc}, pDst, n);
}
void scalar::ownzj_SampleUpH2V1_JPEG_8u_C1(const uint8_t* pSrc, uint8_t* pDst, uint32_t n) {
  planeRow<H2V1, false>({pSrc}, pDst, n);
}

void ownzj_SampleUpH2V2_JPEG_8u_C1(const uint8_t* pNear, const uint8_t* pFar, uint8_t* pDst, uint32_t n) {
  planeRow<H2V2, true>({pNear, pFar}, pDst, n);
}
void scalar::ownzj_SampleUpH2V2_JPEG_8u_C1(const uint8_t* pNear, const uint8_t* pFar, uint8_t* pDst, uint32_t n) {
  planeRow<H2V2, false>({pNear, pFar}, pDst, n);
}

void ownzj_SampleUpRowH2V1_Triangle_JPEG_8u_C1(const uint8_t* pSrc, int w, uint8_t* pDst) {
  triangleRow<H2V1, true>({pSrc}, w, pDst);
}
void scalar::ownzj_SampleUpRowH2V1_Triangle_JPEG_8u_C1(const uint8_t* pSrc, int w, uint8_t* pDst) {
  triangleRow<H2V1, false>({pSrc}, w, pDst);
}

void ownzj_SampleUpRowH2V2_Triangle_JPEG_8u_C1(const uint8_t* pNear, const uint8_t* pFar, int w, uint8_t* pDst) {
  triangleRow<H2V2, true>({pNear, pFar}, w, pDst);
}
void scalar::ownzj_SampleUpRowH2V2_Triangle_JPEG_8u_C1(const uint8_t* pNear, const uint8_t* pFar, int w,
                                                       uint8_t* pDst) {
  triangleRow<H2V2, false>({pNear, pFar}, w, pDst);
}

namespace {

// The checks of the whole-plane forms, and the refusal of a destination that
// would reach past twice the source (columns; rows for H2V2, and past the
// source's rows for H2V1).
zyrStatusCode checkPlanes(const uint8_t* pSrc, int srcStep, RegionSize srcSize, const uint8_t* pDst, int dstStep,
                          RegionSize dstSize, int rowFactor) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::step(srcStep), check::size(srcSize),
                                          check::pointer(pDst), check::step(dstStep), check::size(dstSize)))
    return failure;
  const bool tooLarge = dstSize.width > 2 * static_cast<int64_t>(srcSize.width) ||
                        dstSize.height > rowFactor * static_cast<int64_t>(srcSize.height);
  return tooLarge ? zyrStatusBadSize : zyrStatusOk;
}

}  // namespace

zyrStatusCode zyriSampleUpH2V1_JPEG_8u_C1R(const uint8_t* pSrc, int srcStep, RegionSize srcSize, uint8_t* pDst,
                                           int dstStep, RegionSize dstSize) {
  if (const auto failure = checkPlanes(pSrc, srcStep, srcSize, pDst, dstStep, dstSize, 1)) return failure;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> dst(pDst, dstStep);
  for (int y = 0; y < dstSize.height; ++y)
    ownzj_SampleUpH2V1_JPEG_8u_C1(src.row(y), dst.row(y), static_cast<uint32_t>(dstSize.width));
  return zyrStatusOk;
}

zyrStatusCode zyriSampleUpH2V2_JPEG_8u_C1R(const uint8_t* pSrc, int srcStep, RegionSize srcSize, uint8_t* pDst,
                                           int dstStep, RegionSize dstSize) {
  if (const auto failure = checkPlanes(pSrc, srcStep, srcSize, pDst, dstStep, dstSize, 2)) return failure;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> dst(pDst, dstStep);
  // Destination rows 2q and 2q + 1 centre on source row q and lean towards
  // the row above and the row below it.
  forEachRow(wrappedArea(dstSize.width, dstSize.height), dstSize.height, [&](int32_t y) {
    const int nearRow = y / 2, farRow = y % 2 == 0 ? nearRow - 1 : nearRow + 1;
    ownzj_SampleUpH2V2_JPEG_8u_C1(src.row(nearRow), src.row(farRow), dst.row(y), static_cast<uint32_t>(dstSize.width));
  });
  return zyrStatusOk;
}

zyrStatusCode zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(const uint8_t* pSrc, int srcWidth, uint8_t* pDst) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::length(srcWidth)))
    return failure;
  ownzj_SampleUpRowH2V1_Triangle_JPEG_8u_C1(pSrc, srcWidth, pDst);
  return zyrStatusOk;
}

zyrStatusCode zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(const uint8_t* pSrcNear, const uint8_t* pSrcFar, int srcWidth,
                                                      uint8_t* pDst) {
  if (const auto failure = check::inOrder(check::pointer(pSrcNear), check::pointer(pSrcFar), check::pointer(pDst),
                                          check::length(srcWidth)))
    return failure;
  ownzj_SampleUpRowH2V2_Triangle_JPEG_8u_C1(pSrcNear, pSrcFar, srcWidth, pDst);
  return zyrStatusOk;
}

}  // namespace zyr
