// Fixed-point JFIF inverse colour transforms (ITU-T T.871) from 8-bit Y, Cb
// and Cr: each in a plain per-pixel form and a vector form with identical
// results.  Cb and Cr are used as stored; their offset of 128 is folded into
// the constants.
//
// The arithmetics are not interchangeable: each gives results of its own,
// one or two apart from the others for some inputs.
//   Q14 row sets   the row kernels of the 4:4:4 conversions (two constant
//                  sets: one for the three-byte pixels, one for the rest)
//   Q4             the whole-image kernels (4:2:0, 4:2:2, 4:4:4 to four
//                  bytes): luma and chroma added in sixteenths
//   TwoChannel     the row kernel of interleaved Y0 Cb Y1 Cr pixels
#pragma once

#include <cstdint>

#include "common/scalar.h"
#include "common/simd.h"
#include "jpeg/pixel_format.h"

namespace zyr::ycc {

using jpeg::Rgb;

using simd::held;

// ---- Q14 row arithmetic --------------------------------------------------
//   R = Y + ((22970 Cr - 2932015) >> 14)
//   G = Y - ((5638 Cb + 11700 Cr + kG) >> 14)     (planar set, subtracted)
//   G = Y + ((-5638 Cb - 11700 Cr + kG) >> 14)    (pixel set, added)
//   B = Y + ((29032 Cb + kB) >> 14)
// each clamped to 0..255.  The shifted terms lie in -227..225.
inline constexpr int32_t kCrToRQ14 = 22970, kCbToBQ14 = 29032, kCbToGQ14 = 5638, kCrToGQ14 = 11700;
inline constexpr int32_t kROffsetQ14 = -2932015;

// A term of one chroma value c as a 16-bit high product:
// (((c << kShiftIn) + kAdd) * kFactor >> 16) >> kShiftOut, plus kOffset, all
// unsigned before the offset.  For the R and B terms below it equals the Q14
// term for every c (asserted over all 256 values), so the vector form needs
// no 32-bit lanes for them.
template <int ShiftIn, int Add, int Factor, int ShiftOut, int Offset>
struct HighProductTerm {
  static constexpr int kShiftIn = ShiftIn, kAdd = Add, kFactor = Factor, kShiftOut = ShiftOut, kOffset = Offset;
  static constexpr int32_t of(int32_t c) {
    return static_cast<int32_t>(((static_cast<uint32_t>((c << kShiftIn) + kAdd) * kFactor) >> 16) >> kShiftOut) + kOffset;
  }
};

template <class Term>
constexpr bool equalsQ14(int32_t coefficient, int32_t offset) {
  for (int32_t c = 0; c < 256; ++c)
    if (Term::of(c) != (coefficient * c + offset) >> 14) return false;
  return true;
}

using RTermQ14 = HighProductTerm<6, 2, 11485, 3, -179>;
static_assert(equalsQ14<RTermQ14>(kCrToRQ14, kROffsetQ14));

struct PlanarSet {
  static constexpr bool kGreenSubtracted = true;
  static constexpr int32_t kGOffset = -2211182, kBOffset = -3708561;
  using BTerm = HighProductTerm<7, 119, 14516, 4, -228>;
};
// The three-byte pixel kernels: G and B one higher than the planar set for a
// few chroma values (B at Cb 16, 38, 60, ...); both sets stand.
struct PixelSet {
  static constexpr bool kGreenSubtracted = false;
  static constexpr int32_t kGOffset = 2227566, kBOffset = -3707961;
  using BTerm = HighProductTerm<8, 243, 3629, 3, -228>;
};
static_assert(equalsQ14<PlanarSet::BTerm>(kCbToBQ14, PlanarSet::kBOffset));
static_assert(equalsQ14<PixelSet::BTerm>(kCbToBQ14, PixelSet::kBOffset));

template <class Set>
constexpr Rgb rgbQ14(int32_t y, int32_t cb, int32_t cr) {
  const int32_t r = y + ((kCrToRQ14 * cr + kROffsetQ14) >> 14);
  const int32_t g = Set::kGreenSubtracted ? y - ((kCbToGQ14 * cb + kCrToGQ14 * cr + Set::kGOffset) >> 14)
                                          : y + ((-kCbToGQ14 * cb - kCrToGQ14 * cr + Set::kGOffset) >> 14);
  const int32_t b = y + ((kCbToBQ14 * cb + Set::kBOffset) >> 14);
  return {saturateU8(r), saturateU8(g), saturateU8(b)};
}

// Vector form on 16-bit lanes: (Cb, Cr) pairs meet their coefficient pairs in
// one exact multiply-add into 32 bits; the terms come back to 16 bits by a
// pack that never saturates.  All lanes of y, cb and cr must be in the same
// order; the results keep it.
template <class V16>
struct RgbWords {
  V16 r, g, b;
};

namespace detail {
template <class D16>
HWY_INLINE hn::Vec<D16> coefficientPairs(D16 d16, int16_t cbCoefficient, int16_t crCoefficient) {
  const hn::Repartition<int32_t, D16> d32;
  const uint32_t pair = static_cast<uint32_t>(static_cast<uint16_t>(crCoefficient)) << 16 |
                        static_cast<uint16_t>(cbCoefficient);
  return hn::BitCast(d16, hn::Set(d32, static_cast<int32_t>(pair)));
}
template <class D16>
HWY_INLINE hn::Vec<D16> termQ14(D16 d16, hn::Vec<D16> lowPairs, hn::Vec<D16> highPairs, hn::Vec<D16> coefficients,
                                int32_t offset) {
  const hn::Repartition<int32_t, D16> d32;
  const auto k = hn::Set(d32, offset);
  const auto lo = hn::ShiftRight<14>(hn::Add(simd::mulAddPairs(lowPairs, coefficients), k));
  const auto hi = hn::ShiftRight<14>(hn::Add(simd::mulAddPairs(highPairs, coefficients), k));
  (void)d16;
  return simd::packI16InBlocks(lo, hi);
}
}  // namespace detail

template <class Term, class D16>
HWY_INLINE hn::Vec<D16> highProductTerm(D16 d16, hn::Vec<D16> c) {
  const hn::RebindToUnsigned<D16> du;
  const auto a = hn::Add(hn::ShiftLeft<Term::kShiftIn>(hn::BitCast(du, c)), hn::Set(du, Term::kAdd));
  const auto p = hn::ShiftRight<Term::kShiftOut>(hn::MulHigh(a, hn::Set(du, static_cast<uint16_t>(Term::kFactor))));
  return hn::Add(hn::BitCast(d16, p), hn::Set(d16, static_cast<int16_t>(Term::kOffset)));
}

// ---- The pixel set from (Cb, Cr) byte pairs, one offset for all three ----
// With chroma as (Cb, Cr) byte pairs in 16-bit lanes (Cb low), each term of
// the pixel set is kOffset plus a few byte-pair multiply-adds (pmaddubsw) and
// signed high products, so that one luma vector with the offset added serves
// R, G and B, and no term needs an offset or a shift of its own:
//   R - Y = 135 + ((31 Cr - 6942) * 2964 >> 16)
//   B - Y = 135 + ((21 Cb - 4282) * 5530 >> 16)
//   G - Y = 135 + ((-22 Cb - 46 Cr + ((-6 Cb + 76 Cr + 15726) >> 8)) >> 6)
// The green sum inside the inner shift lies in 14196..35106, so that shift
// is of unsigned lanes; 2227566 = 16384 * 135 + 15726 and 5638 Cb + 11700 Cr =
// 256 (22 Cb + 46 Cr) + (6 Cb - 76 Cr), so flooring by 256 and then by 64 is
// the pixel set's one floor by 2^14.  Each equality is asserted below over
// every input.
struct PixelPairsForm {
  static constexpr int16_t kOffset = 135;
  // (wCb Cb + wCr Cr + add) * factor >> 16, all within 16 bits.
  struct Linear {
    int8_t wCb, wCr;
    int16_t add, factor;
    constexpr int32_t of(int32_t cb, int32_t cr) const { return (wCb * cb + wCr * cr + add) * factor >> 16; }
  };
  static constexpr Linear kRed{0, 31, -6942, 2964}, kBlue{21, 0, -4282, 5530};
  static constexpr int8_t kHighCb = -22, kHighCr = -46, kLowCb = -6, kLowCr = 76;
  static constexpr uint16_t kLowAdd = 15726;
  static constexpr int kLowShift = 8, kHighShift = 6;
  static constexpr int32_t green(int32_t cb, int32_t cr) {
    const int32_t low = (kLowCb * cb + kLowCr * cr + kLowAdd) >> kLowShift;
    return (kHighCb * cb + kHighCr * cr + low) >> kHighShift;
  }
};
static_assert([] {
  using F = PixelPairsForm;
  for (int32_t c = 0; c < 256; ++c)
    if (F::kOffset + F::kRed.of(0, c) != (kCrToRQ14 * c + kROffsetQ14) >> 14 ||
        F::kOffset + F::kBlue.of(c, 0) != (kCbToBQ14 * c + PixelSet::kBOffset) >> 14)
      return false;
  for (int32_t cb = 0; cb < 256; ++cb)
    for (int32_t cr = 0; cr < 256; ++cr) {
      const int32_t low = F::kLowCb * cb + F::kLowCr * cr + F::kLowAdd;
      if (low < 0 || low > 0xFFFF ||
          F::kOffset + F::green(cb, cr) != (-kCbToGQ14 * cb - kCrToGQ14 * cr + PixelSet::kGOffset) >> 14)
        return false;
    }
  return true;
}());

// Its constants as vectors, formed once per row.
template <class D16>
struct PixelPairsVectors {
  using F = PixelPairsForm;
  using D8 = hn::Repartition<int8_t, D16>;
  hn::Vec<D8> redWeights, blueWeights, highWeights, lowWeights;
  hn::Vec<D16> redAdd, redFactor, blueAdd, blueFactor, lowAdd, offset;
  explicit PixelPairsVectors(D16 d16)
      : redWeights(weights(d16, F::kRed.wCb, F::kRed.wCr)),
        blueWeights(weights(d16, F::kBlue.wCb, F::kBlue.wCr)),
        highWeights(weights(d16, F::kHighCb, F::kHighCr)),
        lowWeights(weights(d16, F::kLowCb, F::kLowCr)),
        redAdd(held(d16, F::kRed.add)),
        redFactor(held(d16, F::kRed.factor)),
        blueAdd(held(d16, F::kBlue.add)),
        blueFactor(held(d16, F::kBlue.factor)),
        lowAdd(held(d16, static_cast<int16_t>(F::kLowAdd))),
        offset(held(d16, F::kOffset)) {}
  static hn::Vec<D8> weights(D16 d16, int8_t cb, int8_t cr) {
    return hn::BitCast(D8(), held(d16, static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint8_t>(cr)) << 8 |
                                                              static_cast<uint8_t>(cb))));
  }
};

// y: luma zero-extended to 16-bit lanes; pairs: the (Cb, Cr) bytes of the same
// pixels.  R, G and B before the clamp.
template <class D16>
HWY_INLINE RgbWords<hn::Vec<D16>> rgbFromPairs(D16 d16, const PixelPairsVectors<D16>& k, hn::Vec<D16> y,
                                               hn::Vec<hn::Repartition<uint8_t, D16>> pairs) {
  using F = PixelPairsForm;
  const hn::RebindToUnsigned<D16> du;
  const auto yo = hn::Add(y, k.offset);
  const auto linear = [&](hn::Vec<hn::Repartition<int8_t, D16>> w, hn::Vec<D16> add, hn::Vec<D16> factor) {
    return hn::MulHigh(hn::Add(simd::mulAddBytePairs(pairs, w), add), factor);
  };
  const auto low = hn::ShiftRight<F::kLowShift>(hn::BitCast(du, hn::Add(simd::mulAddBytePairs(pairs, k.lowWeights), k.lowAdd)));
  const auto green = hn::ShiftRight<F::kHighShift>(hn::Add(simd::mulAddBytePairs(pairs, k.highWeights), hn::BitCast(d16, low)));
  return {hn::Add(yo, linear(k.redWeights, k.redAdd, k.redFactor)), hn::Add(yo, green),
          hn::Add(yo, linear(k.blueWeights, k.blueAdd, k.blueFactor))};
}

// R, G and B before the clamp (which the caller's pack to bytes performs).
template <class Set, class D16>
HWY_INLINE RgbWords<hn::Vec<D16>> rgbQ14(D16 d16, hn::Vec<D16> y, hn::Vec<D16> cb, hn::Vec<D16> cr) {
  const auto lowPairs = hn::InterleaveLower(d16, cb, cr);
  const auto highPairs = hn::InterleaveUpper(d16, cb, cr);
  hn::Vec<D16> g;
  if constexpr (Set::kGreenSubtracted) {
    g = hn::Sub(y, detail::termQ14(d16, lowPairs, highPairs, detail::coefficientPairs(d16, kCbToGQ14, kCrToGQ14),
                                   Set::kGOffset));
  } else {
    g = hn::Add(y, detail::termQ14(d16, lowPairs, highPairs,
                                   detail::coefficientPairs(d16, -kCbToGQ14, -kCrToGQ14), Set::kGOffset));
  }
  return {hn::Add(y, highProductTerm<RTermQ14>(d16, cr)), g,
          hn::Add(y, highProductTerm<typename Set::BTerm>(d16, cb))};
}

// ---- Q4 arithmetic of the whole-image kernels ----------------------------
// Chroma is scaled by 128 and luma by 16 so that the high half of a product
// with a Q13 coefficient is already in sixteenths:
//   tR = floor(11485 Cr / 512) - 2871 + 8
//   tG = 2167 - (floor(2819 Cb / 512) + floor(5850 Cr / 512)) + 8
//   tB = floor(14516 Cb / 512) - 3629 + 8
//   R = clamp((16 Y + tR) >> 4), and so on.
// The two green products are floored each on its own: one floor of their sum
// would change G for about 2.5 % of all inputs.  The products lie in
// 0..7229, so no sum leaves 16 bits: the vector form adds and subtracts
// plainly, each offset and the half folded into one constant.
inline constexpr int16_t kCrToRQ13 = 11485, kCbToBQ13 = 14516, kCbToGQ13 = 2819, kCrToGQ13 = 5850;
inline constexpr int16_t kROffsetQ4 = 2871, kBOffsetQ4 = 3629, kGOffsetQ4 = 2167;  // chroma 128, truncated
inline constexpr int16_t kHalfQ4 = 8;
inline constexpr int kChromaScaleShift = 7, kLumaScaleShift = 4;

struct TermsQ4 {
  int32_t r, g, b;
};

constexpr TermsQ4 chromaTermsQ4(int32_t cb, int32_t cr) {
  const auto b = static_cast<int16_t>(cb << kChromaScaleShift), c = static_cast<int16_t>(cr << kChromaScaleShift);
  return {mulHigh(c, kCrToRQ13) - kROffsetQ4 + kHalfQ4,
          kGOffsetQ4 - (mulHigh(b, kCbToGQ13) + mulHigh(c, kCrToGQ13)) + kHalfQ4,
          mulHigh(b, kCbToBQ13) - kBOffsetQ4 + kHalfQ4};
}

constexpr Rgb pixelQ4(int32_t y, TermsQ4 t) {
  const int32_t y16 = y << kLumaScaleShift;
  return {saturateU8((y16 + t.r) >> 4), saturateU8((y16 + t.g) >> 4), saturateU8((y16 + t.b) >> 4)};
}

constexpr Rgb rgbQ4(int32_t y, int32_t cb, int32_t cr) { return pixelQ4(y, chromaTermsQ4(cb, cr)); }

// The constants of the vector form: kept (held) when a kernel forms them
// once before its loop, plain where they are formed at each use.
template <class D16, bool kHeld>
struct TermsQ4Vectors {
  hn::Vec<D16> crToR, cbToB, cbToG, crToG, rOffset, gOffset, bOffset;
  explicit TermsQ4Vectors(D16 d16)
      : crToR(make(d16, kCrToRQ13)),
        cbToB(make(d16, kCbToBQ13)),
        cbToG(make(d16, kCbToGQ13)),
        crToG(make(d16, kCrToGQ13)),
        rOffset(make(d16, kROffsetQ4 - kHalfQ4)),
        gOffset(make(d16, kGOffsetQ4 + kHalfQ4)),
        bOffset(make(d16, kBOffsetQ4 - kHalfQ4)) {}
  static hn::Vec<D16> make(D16 d16, int v) {
    const auto lane = static_cast<int16_t>(v);
    return kHeld ? held(d16, lane) : hn::Set(d16, lane);
  }
};
template <class D16>
using HeldTermsQ4 = TermsQ4Vectors<D16, true>;

// cb and cr: chroma samples zero-extended to 16-bit lanes.
template <class D16, bool kHeld>
HWY_INLINE RgbWords<hn::Vec<D16>> chromaTermsQ4(const TermsQ4Vectors<D16, kHeld>& k, hn::Vec<D16> cb,
                                                hn::Vec<D16> cr) {
  const auto b = hn::ShiftLeft<kChromaScaleShift>(cb), c = hn::ShiftLeft<kChromaScaleShift>(cr);
  const auto pR = hn::MulHigh(c, k.crToR), pB = hn::MulHigh(b, k.cbToB);
  const auto pGb = hn::MulHigh(b, k.cbToG), pGr = hn::MulHigh(c, k.crToG);
  return {hn::Sub(pR, k.rOffset), hn::Sub(k.gOffset, hn::Add(pGb, pGr)), hn::Sub(pB, k.bOffset)};
}
template <class D16>
HWY_INLINE RgbWords<hn::Vec<D16>> chromaTermsQ4(D16 d16, hn::Vec<D16> cb, hn::Vec<D16> cr) {
  return chromaTermsQ4(TermsQ4Vectors<D16, false>(d16), cb, cr);
}

// floor((16 Y + t) / 16) = Y + floor(t / 16), the luma's sixteenths never
// carrying: a pixel is Y plus each chroma term in whole units (-227..225),
// clamped, so the terms are brought to whole units once per chroma sample.
template <class V16>
HWY_INLINE RgbWords<V16> wholeUnits(const RgbWords<V16>& t) {
  return {hn::ShiftRight<4>(t.r), hn::ShiftRight<4>(t.g), hn::ShiftRight<4>(t.b)};
}

// ---- Two-channel 4:2:2 row arithmetic -------------------------------------
// Q14 coefficients on chroma scaled by 128, a high-half product (a floor by
// 512), a further shift by 5 and whole-unit offsets:
//   tR = floor(22970 Cr / 16384) - 179
//   tG = floor((floor(-11700 Cr / 512) + floor(-5638 Cb / 512)) / 32) + 135
//   tB = floor(29032 Cb / 16384) - 226
// so neutral chroma gives G = Y - 1 (0 stays 0).
inline constexpr int16_t kTwoChannelCrToR = 22970, kTwoChannelCrToG = -11700, kTwoChannelCbToB = 29032,
                         kTwoChannelCbToG = -5638;
inline constexpr int16_t kTwoChannelROffset = -179, kTwoChannelGOffset = 135, kTwoChannelBOffset = -226;

constexpr TermsQ4 twoChannelTerms(int32_t cb, int32_t cr) {
  const auto b = static_cast<int16_t>(cb << kChromaScaleShift), c = static_cast<int16_t>(cr << kChromaScaleShift);
  return {(mulHigh(c, kTwoChannelCrToR) >> 5) + kTwoChannelROffset,
          ((mulHigh(c, kTwoChannelCrToG) + mulHigh(b, kTwoChannelCbToG)) >> 5) + kTwoChannelGOffset,
          (mulHigh(b, kTwoChannelCbToB) >> 5) + kTwoChannelBOffset};
}

constexpr Rgb twoChannelPixel(int32_t y, TermsQ4 t) {
  return {saturateU8(y + t.r), saturateU8(y + t.g), saturateU8(y + t.b)};
}

template <class D16>
HWY_INLINE RgbWords<hn::Vec<D16>> twoChannelTerms(D16 d16, hn::Vec<D16> cb, hn::Vec<D16> cr) {
  const auto b = hn::ShiftLeft<kChromaScaleShift>(cb), c = hn::ShiftLeft<kChromaScaleShift>(cr);
  const auto g = hn::Add(hn::MulHigh(c, hn::Set(d16, kTwoChannelCrToG)), hn::MulHigh(b, hn::Set(d16, kTwoChannelCbToG)));
  return {hn::Add(hn::ShiftRight<5>(hn::MulHigh(c, hn::Set(d16, kTwoChannelCrToR))), hn::Set(d16, kTwoChannelROffset)),
          hn::Add(hn::ShiftRight<5>(g), hn::Set(d16, kTwoChannelGOffset)),
          hn::Add(hn::ShiftRight<5>(hn::MulHigh(b, hn::Set(d16, kTwoChannelCbToB))), hn::Set(d16, kTwoChannelBOffset))};
}

}  // namespace zyr::ycc
