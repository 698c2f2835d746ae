// The component transforms of T.800 Annex G, one pixel at a time (one()) and
// a vector of pixels at a time (many()), as small policy types: the three
// components (R, G, B on the colour side; Y, U, V or Y, Cb, Cr on the other)
// go in and come out in place.  one() and many() give the same bits.
#pragma once

#include <cstdint>

#include "common/scalar.h"
#include "common/simd.h"

namespace zyr::j2k::component {

// ---------------------------------------------------------------------------
// Reversible component transform (G.2): floor shifts, no scaling.

template <class D>
HWY_INLINE hn::Vec<D> floorAverage(hn::Vec<D> a, hn::Vec<D> b) {  // floor((a + b) / 2), no overflow
  return hn::Add(hn::And(a, b), hn::ShiftRight<1>(hn::Xor(a, b)));
}

// 16-bit: sums formed in 32 bits from the 16-bit samples, results modulo 2^16.
// floor((R + 2G + B) / 4) = floor((floor((R + B) / 2) + G) / 2) and
// floor((U + V) / 4) = floor(floor((U + V) / 2) / 2) keep the vectors exact in
// 16-bit lanes.
struct RctForward16 {
  using T = int16_t;
  static void one(T& r, T& g, T& b) {
    const int32_t y = (r + 2 * g + b) >> 2, u = b - g, v = r - g;
    r = wrapI16(y), g = wrapI16(u), b = wrapI16(v);
  }
  template <class D>
  static HWY_INLINE void many(D, hn::Vec<D>& r, hn::Vec<D>& g, hn::Vec<D>& b) {
    const auto y = floorAverage<D>(floorAverage<D>(r, b), g);
    const auto u = hn::Sub(b, g), v = hn::Sub(r, g);
    r = y, g = u, b = v;
  }
};
struct RctInverse16 {
  using T = int16_t;
  static void one(T& y, T& u, T& v) {
    const int32_t g = y - ((u + v) >> 2);
    const int16_t r = wrapI16(v + g), b = wrapI16(u + g);
    y = r, u = wrapI16(g), v = b;
  }
  template <class D>
  static HWY_INLINE void many(D, hn::Vec<D>& y, hn::Vec<D>& u, hn::Vec<D>& v) {
    const auto g = hn::Sub(y, hn::ShiftRight<1>(floorAverage<D>(u, v)));
    const auto r = hn::Add(v, g), b = hn::Add(u, g);
    y = r, u = g, v = b;
  }
};

// 32-bit: everything modulo 2^32, so R + 2G + B and U + V wrap before the shift.
struct RctForward32 {
  using T = int32_t;
  static void one(T& r, T& g, T& b) {
    const int32_t y = addWrapI32(addWrapI32(r, addWrapI32(g, g)), b) >> 2;
    const int32_t u = wrap32(int64_t{b} - g), v = wrap32(int64_t{r} - g);
    r = y, g = u, b = v;
  }
  template <class D>
  static HWY_INLINE void many(D, hn::Vec<D>& r, hn::Vec<D>& g, hn::Vec<D>& b) {
    const auto y = hn::ShiftRight<2>(hn::Add(hn::Add(r, hn::Add(g, g)), b));
    const auto u = hn::Sub(b, g), v = hn::Sub(r, g);
    r = y, g = u, b = v;
  }
  static constexpr int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); }
};
struct RctInverse32 {
  using T = int32_t;
  static void one(T& y, T& u, T& v) {
    const int32_t g = RctForward32::wrap32(int64_t{y} - (addWrapI32(u, v) >> 2));
    const int32_t r = addWrapI32(v, g), b = addWrapI32(u, g);
    y = r, u = g, v = b;
  }
  template <class D>
  static HWY_INLINE void many(D, hn::Vec<D>& y, hn::Vec<D>& u, hn::Vec<D>& v) {
    const auto g = hn::Sub(y, hn::ShiftRight<2>(hn::Add(u, v)));
    const auto r = hn::Add(v, g), b = hn::Add(u, g);
    y = r, u = g, v = b;
  }
};

// ---------------------------------------------------------------------------
// Irreversible component transform (G.3), single precision: each output the
// sum of three products added left to right, no fused multiply-add.
struct IctForward32f {
  using T = float;
  static constexpr float kYr = 0.299f, kYg = 0.587f, kYb = 0.114f;
  static constexpr float kCbR = -0.16875f, kCbG = -0.33126f, kCbB = 0.5f;
  static constexpr float kCrR = 0.5f, kCrG = -0.41869f, kCrB = -0.08131f;
  static void one(T& r, T& g, T& b) {
    const float y = kYr * r + kYg * g + kYb * b;
    const float cb = kCbR * r + kCbG * g + kCbB * b;
    const float cr = kCrR * r + kCrG * g + kCrB * b;
    r = y, g = cb, b = cr;
  }
  template <class D>
  static HWY_INLINE void many(D d, hn::Vec<D>& r, hn::Vec<D>& g, hn::Vec<D>& b) {
    const auto sum3 = [&](float cr, float cg, float cb) {
      return hn::Add(hn::Add(hn::Mul(hn::Set(d, cr), r), hn::Mul(hn::Set(d, cg), g)), hn::Mul(hn::Set(d, cb), b));
    };
    const auto y = sum3(kYr, kYg, kYb), cb = sum3(kCbR, kCbG, kCbB), cr = sum3(kCrR, kCrG, kCrB);
    r = y, g = cb, b = cr;
  }
};
struct IctInverse32f {
  using T = float;
  static constexpr float kRcr = 1.402f, kGcb = -0.34413f, kGcr = -0.71414f, kBcb = 1.772f;
  static void one(T& y, T& cb, T& cr) {
    const float r = y + kRcr * cr, g = (kGcb * cb + kGcr * cr) + y, b = y + kBcb * cb;
    y = r, cb = g, cr = b;
  }
  template <class D>
  static HWY_INLINE void many(D d, hn::Vec<D>& y, hn::Vec<D>& cb, hn::Vec<D>& cr) {
    const auto r = hn::Add(y, hn::Mul(hn::Set(d, kRcr), cr));
    const auto g = hn::Add(hn::Add(hn::Mul(hn::Set(d, kGcb), cb), hn::Mul(hn::Set(d, kGcr), cr)), y);
    const auto b = hn::Add(y, hn::Mul(hn::Set(d, kBcb), cb));
    y = r, cb = g, cr = b;
  }
};

// ---------------------------------------------------------------------------
// Irreversible component transform in fixed point with 14 fraction bits.
inline constexpr int kIctShift = 14;
inline constexpr int32_t kIctRounding = 1 << (kIctShift - 1);  // 8192
inline constexpr int32_t kIctOne = 1 << kIctShift;               // 16384
// Forward weights (0.299, 0.587, 0.114; -0.16875, -0.33126, 0.5; 0.5,
// -0.41869, -0.08131 times 2^14) and inverse weights (1.402, 0.34413,
// 0.71414, 1.772 times 2^14).
inline constexpr int32_t kYr = 4899, kYg = 9617, kYb = 1868;
inline constexpr int32_t kCbR = -2765, kCbG = -5427, kCbB = 8192;
inline constexpr int32_t kCrR = 8192, kCrG = -6860, kCrB = -1332;
inline constexpr int32_t kRcr = 22970, kGcb = 5638, kGcr = 11700, kBcb = 29032;
// The 16-bit forward forms Cb and Cr from B - Y and R - Y, scaled by
// 0.5 / (1 - 0.114) and 0.5 / (1 - 0.299) times 2^14.
inline constexpr int32_t kCbFromBY = 9246, kCrFromRY = 11686;

// 32-bit: products and sums modulo 2^32, arithmetic shifts.
struct IctForward32 {
  using T = int32_t;
  static int32_t weigh(int32_t a, int32_t ca, int32_t b, int32_t cb, int32_t c, int32_t cc) {
    return addWrapI32(addWrapI32(addWrapI32(mulWrapI32(a, ca), mulWrapI32(b, cb)), mulWrapI32(c, cc)), kIctRounding) >>
           kIctShift;
  }
  static void one(T& r, T& g, T& b) {
    const int32_t y = weigh(r, kYr, g, kYg, b, kYb), cb = weigh(r, kCbR, g, kCbG, b, kCbB),
                  cr = weigh(r, kCrR, g, kCrG, b, kCrB);
    r = y, g = cb, b = cr;
  }
  template <class D>
  static HWY_INLINE void many(D d, hn::Vec<D>& r, hn::Vec<D>& g, hn::Vec<D>& b) {
    const auto weigh3 = [&](int32_t cr, int32_t cg, int32_t cb) {
      const auto sum = hn::Add(hn::Add(hn::Mul(r, hn::Set(d, cr)), hn::Mul(g, hn::Set(d, cg))), hn::Mul(b, hn::Set(d, cb)));
      return hn::ShiftRight<kIctShift>(hn::Add(sum, hn::Set(d, kIctRounding)));
    };
    const auto y = weigh3(kYr, kYg, kYb), cb = weigh3(kCbR, kCbG, kCbB), cr = weigh3(kCrR, kCrG, kCrB);
    r = y, g = cb, b = cr;
  }
};
// R = Y + ((22970 Cr + 8192) >> 14), G = Y + ((-5638 Cb - 11700 Cr + 8192) >> 14),
// B = Y + ((29032 Cb + 8192) >> 14).
struct IctInverse32 {
  using T = int32_t;
  static int32_t term(int32_t v) { return addWrapI32(v, kIctRounding) >> kIctShift; }
  static void one(T& y, T& cb, T& cr) {
    const int32_t r = addWrapI32(y, term(mulWrapI32(kRcr, cr)));
    const int32_t g = addWrapI32(y, term(addWrapI32(mulWrapI32(-kGcb, cb), mulWrapI32(-kGcr, cr))));
    const int32_t b = addWrapI32(y, term(mulWrapI32(kBcb, cb)));
    y = r, cb = g, cr = b;
  }
  template <class D>
  static HWY_INLINE void many(D d, hn::Vec<D>& y, hn::Vec<D>& cb, hn::Vec<D>& cr) {
    const auto term = [&](hn::Vec<D> v) { return hn::ShiftRight<kIctShift>(hn::Add(v, hn::Set(d, kIctRounding))); };
    const auto r = hn::Add(y, term(hn::Mul(cr, hn::Set(d, kRcr))));
    const auto g = hn::Add(y, term(hn::Add(hn::Mul(cb, hn::Set(d, -kGcb)), hn::Mul(cr, hn::Set(d, -kGcr)))));
    const auto b = hn::Add(y, term(hn::Mul(cb, hn::Set(d, kBcb))));
    y = r, cb = g, cr = b;
  }
};

// 16-bit: products and sums in 32 bits from the 16-bit samples, every result
// saturated to 16 bits.  The vectors form each 32-bit sum of two products with
// one multiply-add of interleaved pairs (pmaddwd; no weight is -32768, so it
// is exact), a sample's multiple of 2^14 or the rounding entering as the
// second product of a pair, and pack back in the zips' in-block order.
template <class D>
struct PairedLanes {
  hn::Vec<hn::RepartitionToWide<D>> lower, upper;
};
template <class D>
HWY_INLINE PairedLanes<D> weighPairs(D d, hn::Vec<D> a, hn::Vec<D> b, int32_t ca, int32_t cb) {
  const hn::RepartitionToWide<D> dw;
  const auto c = hn::BitCast(d, hn::Set(dw, static_cast<int32_t>((static_cast<uint32_t>(cb) << 16) | (static_cast<uint32_t>(ca) & 0xFFFF))));
  return {simd::mulAddPairs(hn::BitCast(d, hn::ZipLower(dw, a, b)), c),
          simd::mulAddPairs(hn::BitCast(d, hn::ZipUpper(dw, a, b)), c)};
}
template <class D>
HWY_INLINE PairedLanes<D> operator+(const PairedLanes<D>& x, const PairedLanes<D>& y) {
  return {hn::Add(x.lower, y.lower), hn::Add(x.upper, y.upper)};
}
template <class D>
HWY_INLINE PairedLanes<D> operator-(const PairedLanes<D>& x, const PairedLanes<D>& y) {
  return {hn::Sub(x.lower, y.lower), hn::Sub(x.upper, y.upper)};
}
template <class D>
HWY_INLINE PairedLanes<D> operator+(const PairedLanes<D>& x, int32_t c) {
  const hn::RepartitionToWide<D> dw;
  return {hn::Add(x.lower, hn::Set(dw, c)), hn::Add(x.upper, hn::Set(dw, c))};
}
// Each 32-bit lane shifted right by 14 and saturated to 16 bits, in order.
template <class D>
HWY_INLINE hn::Vec<D> shiftSaturate(const PairedLanes<D>& x) {
  return simd::packI16InBlocks(hn::ShiftRight<kIctShift>(x.lower), hn::ShiftRight<kIctShift>(x.upper));
}
// Each 32-bit lane shifted right by 14 and reduced modulo 2^16, in order.
template <class D>
HWY_INLINE hn::Vec<D> shiftWrap(const PairedLanes<D>& x) {
  const auto reduce = [](auto v) { return hn::ShiftRight<16>(hn::ShiftLeft<16>(hn::ShiftRight<kIctShift>(v))); };
  return simd::packI16InBlocks(reduce(x.lower), reduce(x.upper));
}

// Y = (S + 8192) >> 14 with S = 4899 R + 9617 G + 1868 B;
// tb = ((16384 B - S + 8192) >> 14) mod 2^16, Cb = (9246 tb + 8192) >> 14;
// tr = ((16384 R - S + 8192) >> 14) mod 2^16, Cr = (11686 tr + 8192) >> 14.
struct IctForward16 {
  using T = int16_t;
  static void one(T& r, T& g, T& b) {
    const int32_t s = kYr * r + kYg * g + kYb * b;
    const int32_t y = (s + kIctRounding) >> kIctShift;
    const int32_t tb = wrapI16((b * kIctOne - s + kIctRounding) >> kIctShift);
    const int32_t tr = wrapI16((r * kIctOne - s + kIctRounding) >> kIctShift);
    r = saturateI16(y);
    g = saturateI16((tb * kCbFromBY + kIctRounding) >> kIctShift);
    b = saturateI16((tr * kCrFromRY + kIctRounding) >> kIctShift);
  }
  template <class D>
  static HWY_INLINE void many(D d, hn::Vec<D>& r, hn::Vec<D>& g, hn::Vec<D>& b) {
    const auto one = hn::Set(d, 1);
    const auto rg = weighPairs(d, r, g, kYr, kYg);
    const auto y = shiftSaturate(rg + weighPairs(d, b, one, kYb, kIctRounding));
    // 16384 B - S + 8192 = 14516 B - 4899 R - 9617 G + 8192, and likewise for R.
    const auto tb = shiftWrap(weighPairs(d, b, one, kIctOne - kYb, kIctRounding) - rg);
    const auto tr = shiftWrap(weighPairs(d, r, g, kIctOne - kYr, -kYg) - weighPairs(d, b, one, kYb, -kIctRounding));
    r = y;
    g = shiftSaturate(weighPairs(d, tb, one, kCbFromBY, kIctRounding));
    b = shiftSaturate(weighPairs(d, tr, one, kCrFromRY, kIctRounding));
  }
};

// R = Y + ((22970 Cr + 8192) >> 14), G = Y - ((5638 Cb + 11700 Cr + 8192) >> 14),
// B = Y + ((29032 Cb + 8192) >> 14), each saturated.  Adding 16384 Y inside the
// shift adds exactly Y; Y - floor((P + 8192) / 16384) = floor((16384 Y - P + 8191) / 16384).
struct IctInverse16 {
  using T = int16_t;
  static void one(T& y, T& cb, T& cr) {
    const int32_t r = y + ((kRcr * cr + kIctRounding) >> kIctShift);
    const int32_t g = y - ((kGcb * cb + kGcr * cr + kIctRounding) >> kIctShift);
    const int32_t b = y + ((kBcb * cb + kIctRounding) >> kIctShift);
    y = saturateI16(r), cb = saturateI16(g), cr = saturateI16(b);
  }
  template <class D>
  static HWY_INLINE void many(D d, hn::Vec<D>& y, hn::Vec<D>& cb, hn::Vec<D>& cr) {
    const auto r = shiftSaturate(weighPairs(d, cr, y, kRcr, kIctOne) + kIctRounding);
    const auto g = shiftSaturate(weighPairs(d, y, hn::Set(d, 1), kIctOne, kIctRounding - 1) - weighPairs(d, cb, cr, kGcb, kGcr));
    const auto b = shiftSaturate(weighPairs(d, cb, y, kBcb, kIctOne) + kIctRounding);
    y = r, cb = g, cr = b;
  }
};

}  // namespace zyr::j2k::component
