// The per-sample operations of the row, column and lifting transforms, once
// for single samples and once for vectors, so that each formula is written a
// single time as a generic function of a Lanes policy:
//
//   template <class L> void step(L lanes, size_t c, ...) {
//     const auto v = lanes.load(p, c);  ...  lanes.store(q, c, add(v, w));
//   }
//   eachColumn<T>(from, to, [&](auto lanes, size_t c) { step(lanes, c, ...); });
//
// Integer add and sub wrap in the sample type, sra is the arithmetic shift,
// satAdd saturates to 16 bits and m15 is the rounding high multiply
// floor((a c + 16384) / 32768) (pmulhrsw): scalar and vector agree exactly.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "common/simd.h"
#include "jpeg2000/transform/line_arithmetic.h"
#include "jpeg2000/transform/number_forms.h"

namespace zyr::j2k {

// ---- Scalars ----

template <class T>
  requires std::is_arithmetic_v<T>
constexpr T add(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) return a + b;
  else return addWrap(a, b);
}
template <class T>
  requires std::is_arithmetic_v<T>
constexpr T sub(T a, T b) {
  if constexpr (std::is_floating_point_v<T>) return a - b;
  else return subWrap(a, b);
}
inline float mul(float a, float b) { return a * b; }
template <int kBits, class T>
  requires std::is_integral_v<T>
constexpr T sra(T a) {
  return static_cast<T>(a >> kBits);
}
constexpr int16_t satAdd(int16_t a, int16_t b) { return static_cast<int16_t>(sat16(int32_t{a} + b)); }
constexpr int16_t satSub(int16_t a, int16_t b) { return static_cast<int16_t>(sat16(int32_t{a} - b)); }
constexpr int16_t m15(int16_t a, int16_t c) { return static_cast<int16_t>(j2k::m15(int32_t{a}, int32_t{c})); }

// ---- Vectors ----

template <class V>
  requires(!std::is_arithmetic_v<V>)
HWY_INLINE V add(V a, V b) {
  return hn::Add(a, b);
}
template <class V>
  requires(!std::is_arithmetic_v<V>)
HWY_INLINE V sub(V a, V b) {
  return hn::Sub(a, b);
}
template <class V>
  requires(!std::is_arithmetic_v<V>)
HWY_INLINE V mul(V a, V b) {
  return hn::Mul(a, b);
}
template <int kBits, class V>
  requires(!std::is_arithmetic_v<V>)
HWY_INLINE V sra(V a) {
  return hn::ShiftRight<kBits>(a);
}
template <class V>
  requires(!std::is_arithmetic_v<V>)
HWY_INLINE V satAdd(V a, V b) {
  return hn::SaturatedAdd(a, b);
}
template <class V>
  requires(!std::is_arithmetic_v<V>)
HWY_INLINE V satSub(V a, V b) {
  return hn::SaturatedSub(a, b);
}
template <class V>
  requires(!std::is_arithmetic_v<V>)
HWY_INLINE V m15(V a, V c) {
  return hn::MulFixedPoint15(a, c);
}

// ---- Lanes policies ----

template <class T>
struct ScalarLanes {
  using V = T;
  static constexpr size_t kLanes = 1;
  V load(const T* p, size_t c) const { return at(p, static_cast<std::ptrdiff_t>(c)); }
  void store(T* p, size_t c, V v) const { put(p, static_cast<std::ptrdiff_t>(c), v); }
  V set(T v) const { return v; }
  // p[2i] and p[2i + 1] (deinterleaving); the pair p[2i], p[2i + 1] stored.
  V loadEven(const T* p, size_t i) const { return at(p, static_cast<std::ptrdiff_t>(2 * i)); }
  V loadOdd(const T* p, size_t i) const { return at(p, static_cast<std::ptrdiff_t>(2 * i + 1)); }
  void storePair(T* p, size_t i, V even, V odd) const {
    put(p, static_cast<std::ptrdiff_t>(2 * i), even);
    put(p, static_cast<std::ptrdiff_t>(2 * i + 1), odd);
  }
};

template <class D>
struct VectorLanes {
  using T = hn::TFromD<D>;
  using V = hn::Vec<D>;
  D d;
  size_t lanes() const { return hn::Lanes(d); }
  V load(const T* p, size_t c) const { return hn::LoadU(d, advance(p, static_cast<std::ptrdiff_t>(c))); }
  void store(T* p, size_t c, V v) const { hn::StoreU(v, d, advance(p, static_cast<std::ptrdiff_t>(c))); }
  V set(T v) const { return hn::Set(d, v); }
  // Lanes p[2i], p[2i + 2], ... and p[2i + 1], p[2i + 3], ...: both read
  // p[2i .. 2i + 2 lanes - 1].
  V loadEven(const T* p, size_t i) const {
    V even, odd;
    hn::LoadInterleaved2(d, advance(p, static_cast<std::ptrdiff_t>(2 * i)), even, odd);
    return even;
  }
  V loadOdd(const T* p, size_t i) const {
    V even, odd;
    hn::LoadInterleaved2(d, advance(p, static_cast<std::ptrdiff_t>(2 * i)), even, odd);
    return odd;
  }
  void storePair(T* p, size_t i, V even, V odd) const {
    hn::StoreInterleaved2(even, odd, d, advance(p, static_cast<std::ptrdiff_t>(2 * i)));
  }
};

// f(lanes, c) for every c in [from, to): full vectors, then 16-byte vectors,
// then single samples.  For formulas whose every operation is the same in
// every lane this changes no result.
template <class T, class F>
HWY_INLINE void eachColumn(size_t from, size_t to, F&& f) {
  size_t c = from;
  const VectorLanes<hn::ScalableTag<T>> full{};
  for (const size_t n = full.lanes(); c + n <= to; c += n) f(full, c);
  const VectorLanes<simd::Block<T>> block{};
  for (const size_t n = block.lanes(); c + n <= to; c += n) f(block, c);
  const ScalarLanes<T> one{};
  for (; c < to; ++c) f(one, c);
}

// The same with single samples only: the plain forms.
template <class T, class F>
void eachColumnPlain(size_t from, size_t to, F&& f) {
  const ScalarLanes<T> one{};
  for (size_t c = from; c < to; ++c) f(one, c);
}

}  // namespace zyr::j2k
