// Vector arithmetic of the MCU conversions, on 128-bit vectors of eight
// 16-bit lanes (one block row, or eight pixels) whatever the build's width:
// an MCU row is 8 or 16 pixels, so wider vectors would only add shuffles.
//
// Every helper is exact for every input it can meet; where a result wraps or
// saturates at 16 bits, the comment says which.
#pragma once

#include <cstdint>

#include "common/simd.h"
#include "jpeg/three_byte_interleave.h"

namespace zyr::mcu::vec {

using D8 = hn::Full64<uint8_t>;      // the bytes of eight pixels' channel
using D8x16 = hn::Full128<uint8_t>;  // ... of sixteen
using D16 = hn::Full128<int16_t>;
using DU16 = hn::Full128<uint16_t>;
using D32 = hn::Full128<int32_t>;
using V8 = hn::Vec64<uint8_t>;
using V8x16 = hn::Vec128<uint8_t>;
using V16 = hn::Vec128<int16_t>;
using VU16 = hn::Vec128<uint16_t>;
using V32 = hn::Vec128<int32_t>;

// The helpers that take a vector type V work on V16 and, where 256-bit
// vectors exist, on V16x2 (two 128-bit blocks, each computed alike).

// v in every 16-bit lane.
template <class V = V16>
HWY_INLINE V set16(int v) {
  return hn::Set(hn::DFromV<V>(), static_cast<int16_t>(v));
}

// Lanes a, b, a, b, ... (a in the even lanes).
template <class V = V16>
HWY_INLINE V pairVector(int a, int b) {
  const hn::DFromV<V> d;
  const uint32_t pair = static_cast<uint32_t>(static_cast<uint16_t>(a)) | static_cast<uint32_t>(static_cast<uint16_t>(b)) << 16;
  return hn::BitCast(d, hn::Set(hn::Repartition<uint32_t, decltype(d)>(), pair));
}

HWY_INLINE V16 widen(V8 v) { return hn::PromoteTo(D16(), v); }
HWY_INLINE V16 widenLower(V8x16 v) { return hn::PromoteTo(D16(), hn::LowerHalf(v)); }
HWY_INLINE V16 widenUpper(V8x16 v) { return hn::PromoteTo(D16(), hn::UpperHalf(hn::Half<D8x16>(), v)); }

// Eight 32-bit values narrowed with signed saturation, a's four first.
HWY_INLINE V16 narrowSaturate(V32 a, V32 b) { return hn::ReorderDemote2To(D16(), a, b); }

// Eight 16-bit values to bytes, each limited to 0..255 (a two-sided clamp).
HWY_INLINE V8 clampToBytes(V16 v) { return hn::DemoteTo(D8(), v); }
// One unsigned-saturating pack of both: Combine(clampToBytes(hi),
// clampToBytes(lo)), which Highway spells as three operations.
HWY_INLINE V8x16 clampToBytes(V16 lo, V16 hi) { return simd::packU8InBlocks(lo, hi); }

// ---- Three channels interleaved to bytes ------------------------------------
//
// The channels of 8 or 16 pixels, each as 16-bit lanes, limited to 0..255
// and stored as the bytes a0 b0 c0 a1 b1 c1 ...: the 128-bit kernels by the
// paired packs, the row pairs by blends (three_byte_interleave.h).

// Eight pixels: 24 bytes, stored as 16 bytes and then 8.
HWY_INLINE void storeInterleaved3(V16 a, V16 b, V16 c, uint8_t* p) {
  using namespace interleave3;
  const V8x16 ab = simd::packU8InBlocks(a, b);  // a0-7 b0-7
  const V8x16 cc = simd::packU8InBlocks(c, c);  // c0-7 twice
  hn::StoreU(hn::Or(take(ab, 0, kPairLow), take(cc, 0, kThird)), D8x16(), p);
  hn::StoreU(hn::LowerHalf(hn::Or(take(ab, 1, kPairLow), take(cc, 1, kThird))), D8(), p + 16);
}

// Sixteen pixels (lo: pixels 0-7, hi: 8-15): 48 bytes, stored as three times
// 16 bytes, left to right.
HWY_INLINE void storeInterleaved3(V16 aLo, V16 aHi, V16 bLo, V16 bHi, V16 cLo, V16 cHi, uint8_t* p) {
  const auto out = interleave3::pairedWords(aLo, aHi, bLo, bHi, cLo, cHi);
  for (int i = 0; i < 3; ++i) hn::StoreU(out.at[i], D8x16(), p + 16 * i);
}

// Sums of horizontally adjacent lanes of sixteen values a (0-7) then b
// (8-15): lane i = v[2i] + v[2i+1].  Exact while the sums fit in 16 bits.
HWY_INLINE V16 pairSums(V16 a, V16 b) {
  const V16 ones = set16(1);
  return narrowSaturate(simd::mulAddPairs(a, ones), simd::mulAddPairs(b, ones));
}

// Each lane of v twice: lanes 0-3 to 0-7, and lanes 4-7 to 0-7.
template <class V>
HWY_INLINE V doubleLower(V v) {
  return hn::InterleaveLower(v, v);
}
template <class V>
HWY_INLINE V doubleUpper(V v) {
  return hn::InterleaveUpper(hn::DFromV<V>(), v, v);
}

// ---- Weighted sums of three channels -------------------------------------
//
// (cR r + cG g + cB b + add) >> shift, arithmetic, saturated to 16 bits, for
// channel values (or sums of them) within 16 bits.  The addend rides as a
// fourth product: b is paired with the constant kLane and multiplied by
// add / kLane, so one pmaddwd-style step per pair of channels does all.
template <int kLane>
struct ChannelPairs {
  V16 rgLo, rgHi, bLo, bHi;
  HWY_INLINE ChannelPairs(V16 r, V16 g, V16 b) {
    const D16 d;
    const V16 lane = set16(kLane);
    rgLo = hn::InterleaveLower(r, g);
    rgHi = hn::InterleaveUpper(d, r, g);
    bLo = hn::InterleaveLower(b, lane);
    bHi = hn::InterleaveUpper(d, b, lane);
  }
};

// The lane value that carries `add`: 128 where add / 128 fits in 16 bits
// exactly, else 1.
constexpr int laneFor(int32_t add) {
  return add % 128 == 0 && add / 128 >= -32768 && add / 128 <= 32767 ? 128 : 1;
}

template <int cR, int cG, int cB, int32_t add, int shift, int kLane>
HWY_INLINE V16 weightedSum(const ChannelPairs<kLane>& p) {
  static_assert(add % kLane == 0 && add / kLane >= -32768 && add / kLane <= 32767, "addend must ride the lane");
  const V16 rg = pairVector(cR, cG);
  const V16 bk = pairVector(cB, add / kLane);
  const V32 lo = hn::Add(simd::mulAddPairs(p.rgLo, rg), simd::mulAddPairs(p.bLo, bk));
  const V32 hi = hn::Add(simd::mulAddPairs(p.rgHi, rg), simd::mulAddPairs(p.bHi, bk));
  return narrowSaturate(hn::ShiftRight<shift>(lo), hn::ShiftRight<shift>(hi));
}

// ---- YCbCr to RGB terms ----------------------------------------------------
//
// A channel is Y plus its term, added in 16 bits with wrapping.  The red and
// blue terms are (11485 cr + 257 * 4096) >> 13 and (14516 cb + 257 * 4096)
// >> 13: the Q13 contribution rounded half up, plus the level shift.  They
// are formed in 16-bit lanes exactly:
//   (11485 x + 4096) >> 13 = x + ((26344 x + 32768) >> 16) = x + mulhrs(x, 13172)
//   (14516 x + 4096) >> 13 = 2x + ((-14944 x + 32768) >> 16) = 2x + mulhrs(x, -7472)
//                          = x + ((50592 x + 32768) >> 16) = x + mulhrs(x, 25296)
// where mulhrs(a, b) = (2ab + 32768) >> 16 is MulFixedPoint15, exact for
// every 16-bit a as b is not -32768.  The saturated blue term needs the first
// blue form (its fraction shrinks 2x towards 0, see below); the wrapped one
// takes the second, one add fewer.
template <class V>
HWY_INLINE V redFraction(V cr) {
  return hn::MulFixedPoint15(cr, set16<V>(13172));
}
template <class V>
HWY_INLINE V blueFraction(V cb) {
  return hn::MulFixedPoint15(cb, set16<V>(-7472));
}

// The terms reduced to their low 16 bits (two's complement).
template <class V>
HWY_INLINE V redTermWrapped(V cr) {
  return hn::Add(hn::Add(cr, redFraction(cr)), set16<V>(128));
}
template <class V>
HWY_INLINE V blueTermWrapped(V cb) {
  return hn::Add(hn::Add(cb, hn::MulFixedPoint15(cb, set16<V>(25296))), set16<V>(128));
}
// The terms saturated to -32768..32767.  The fraction plus 128 never leaves
// 16 bits, and cb + blueFraction(cb) + 128 shrinks cb towards 0, so each
// sum below saturates once, on the exact value.
HWY_INLINE V16 redTermSaturated(V16 cr) { return hn::SaturatedAdd(cr, hn::Add(redFraction(cr), set16(128))); }
HWY_INLINE V16 blueTermSaturated(V16 cb) {
  return hn::SaturatedAdd(hn::Add(cb, hn::Add(blueFraction(cb), set16(128))), cb);
}

// (kCb cb + kCr cr + add) for chroma samples 0-3 (lo) and 4-7 (hi), exact
// in 32 bits.
template <class V>
using Wide = hn::Vec<hn::RepartitionToWide<hn::DFromV<V>>>;
template <class VW>
struct ChromaSumsOf {
  VW lo, hi;
};
using ChromaSums = ChromaSumsOf<V32>;
template <int kCb, int kCr, int32_t add, class V>
HWY_INLINE ChromaSumsOf<Wide<V>> chromaSums(V cb, V cr) {
  const hn::DFromV<V> d;
  const V k = pairVector<V>(kCb, kCr);
  const Wide<V> a = hn::Set(hn::RepartitionToWide<decltype(d)>(), add);
  return {hn::Add(simd::mulAddPairs(hn::InterleaveLower(cb, cr), k), a), hn::Add(simd::mulAddPairs(hn::InterleaveUpper(d, cb, cr), k), a)};
}

// The upper 16 bits of each lane of a, then of b.
HWY_INLINE V16 upperHalves(V32 a, V32 b) { return narrowSaturate(hn::ShiftRight<16>(a), hn::ShiftRight<16>(b)); }
// The upper 16 bits of each 32-bit lane of v, twice: lanes 2i and 2i + 1 of
// the result are bits 16-31 of lane i.
template <class VW>
HWY_INLINE auto upperHalvesTwice(VW v) {
  // For both 128-bit blocks, loaded whole as the interleave masks are.
  alignas(32) static constexpr uint8_t kPick[32] = {2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15,
                                                    2, 3, 2, 3, 6, 7, 6, 7, 10, 11, 10, 11, 14, 15, 14, 15};
  const hn::DFromV<VW> dw;
  const hn::Repartition<uint8_t, decltype(dw)> d8;
  return hn::BitCast(hn::Repartition<int16_t, decltype(dw)>(), hn::TableLookupBytes(hn::BitCast(d8, v), hn::Load(d8, kPick)));
}

// (kCb cb + kCr cr + add) >> 14, saturated to 16 bits.
template <int kCb, int kCr, int32_t add>
HWY_INLINE V16 chromaSum14(V16 cb, V16 cr) {
  const ChromaSums s = chromaSums<kCb, kCr, add>(cb, cr);
  return narrowSaturate(hn::ShiftRight<14>(s.lo), hn::ShiftRight<14>(s.hi));
}

// Green as Y minus (5638 cb + 11700 cr - 2088960) >> 14: the term is kept
// negated, so that every channel is Y plus its term (negation wraps alike,
// -(-32768) being -32768, so Y - t and Y + (-t) agree in 16 bits).
//
// Reduced to 16 bits, the negation is formed directly: -floor(s / 2^14) =
// floor((-s + 2^14 - 1) / 2^14), and 2088960 + 16383 = 2105343; the sums
// moved up by 2 bits hold the term's low 16 bits in their upper halves, which
// one byte shuffle can take out (and double).  Saturated, the negation comes
// last (the negation of a saturated -32768 wraps back to -32768).
//
// The move up by 2 bits is folded into the arithmetic, which needs no shift:
// with the coefficients doubled (still 16-bit) a multiply-add gives m = 2 (kCb
// cb + kCr cr) exactly, and t + t for t = m + 2 add is the sum times 4,
// wrapping at 32 bits as the shift does (and, unlike m + (m + 4 add), needing
// no copy of m where instructions overwrite their first operand).
template <class V>
HWY_INLINE ChromaSumsOf<Wide<V>> greenSumsWrapped(V cb, V cr) {
  constexpr int kCb = -5638, kCr = -11700;
  constexpr int32_t kAdd = 2105343;
  const hn::DFromV<V> d;
  const V k = pairVector<V>(2 * kCb, 2 * kCr);
  const Wide<V> add = hn::Set(hn::RepartitionToWide<decltype(d)>(), 2 * kAdd);
  const Wide<V> lo = hn::Add(simd::mulAddPairs(hn::InterleaveLower(cb, cr), k), add);
  const Wide<V> hi = hn::Add(simd::mulAddPairs(hn::InterleaveUpper(d, cb, cr), k), add);
  return {hn::Add(lo, lo), hn::Add(hi, hi)};
}
template <bool kWrap>
HWY_INLINE V16 greenTermSplit(V16 cb, V16 cr) {
  if constexpr (kWrap) {
    const ChromaSums s = greenSumsWrapped(cb, cr);
    return upperHalves(s.lo, s.hi);
  } else {
    return hn::Neg(chromaSum14<5638, 11700, -2088960>(cb, cr));
  }
}

// The three terms of one set of eight chroma samples (V16), or of the same
// eight in both blocks of a row pair (V16x2, below).
template <class V>
struct TermsOf {
  V r, g, b;
};
using Terms = TermsOf<V16>;

// A chroma row of the split form reduced to 16 bits, before its terms are
// doubled: red and blue as terms, green as its sums (greenSumsWrapped).
template <class V>
struct WrappedRowOf {
  V r, b;
  ChromaSumsOf<Wide<V>> g;
};
using WrappedRow = WrappedRowOf<V16>;
template <class V>
HWY_INLINE WrappedRowOf<V> wrappedRow(V cb, V cr) {
  return {redTermWrapped(cr), blueTermWrapped(cb), greenSumsWrapped(cb, cr)};
}

// How the terms are reduced to 16 bits.
enum class TermForm {
  kWrapped,     // split form, low 16 bits of each term
  kSaturated,   // split form, each term saturated
  kPerChannel,  // per channel: red and blue saturated, green its own rounding
};

template <TermForm kForm>
HWY_INLINE Terms terms(V16 cb, V16 cr) {
  if constexpr (kForm == TermForm::kWrapped) {
    return {redTermWrapped(cr), greenTermSplit<true>(cb, cr), blueTermWrapped(cb)};
  } else if constexpr (kForm == TermForm::kSaturated) {
    return {redTermSaturated(cr), greenTermSplit<false>(cb, cr), blueTermSaturated(cb)};
  } else {
    // (-5638 cb - 11700 cr + 2105344) >> 14 saturated: rounds half up where
    // the split form, subtracting, rounds half down.
    return {redTermSaturated(cr), chromaSum14<-5638, -11700, 2105344>(cb, cr), blueTermSaturated(cb)};
  }
}

// The terms of lanes 0-3 (lower) or 4-7 (upper) of a chroma row, each lane
// doubled for the two pixels that share it.
HWY_INLINE Terms doubledLower(const Terms& t) { return {doubleLower(t.r), doubleLower(t.g), doubleLower(t.b)}; }
HWY_INLINE Terms doubledUpper(const Terms& t) { return {doubleUpper(t.r), doubleUpper(t.g), doubleUpper(t.b)}; }

// ---- Two pixel rows side by side ---------------------------------------------
//
// Where 256-bit vectors exist, the two pixel rows that share a 4:2:0 chroma
// row are converted at once: the upper row in the lower 128-bit block, the
// lower row in the upper block.  Every operation on them works within
// blocks, so each block computes exactly what the 128-bit form does.
inline constexpr bool kRowPairs = simd::kHasBlockPairs;
using D16x2 = simd::BlockPair<int16_t>;
using V16x2 = hn::Vec<D16x2>;

// Block `block` (0 lower, 1 upper) of the three pieces of a row pair's
// three-byte pixels (interleave3::blendedWords): its 48 bytes at p, as three
// 16-byte stores left to right.  Only where kRowPairs holds.
HWY_INLINE void storeBlocks(const interleave3::Pieces<hn::Vec<simd::BlockPair<uint8_t>>>& out, int block, uint8_t* p) {
  const hn::Half<simd::BlockPair<uint8_t>> dBlock;
  for (int i = 0; i < 3; ++i)
    hn::StoreU(block == 0 ? hn::LowerHalf(dBlock, out.at[i]) : hn::UpperHalf(dBlock, out.at[i]), dBlock, p + 16 * i);
}

}  // namespace zyr::mcu::vec
