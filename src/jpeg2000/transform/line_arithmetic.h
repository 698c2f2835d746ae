// Small arithmetic shared by the row, column and lifting transforms: wrapping
// operations in the sample type and element access at misaligned addresses.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "common/scalar.h"

namespace zyr::j2k {

// a + b, a - b modulo 2^bits of T.
template <class T>
constexpr T addWrap(T a, T b) {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<U>(a) + static_cast<U>(b)));
}
template <class T>
constexpr T subWrap(T a, T b) {
  using U = std::make_unsigned_t<T>;
  return static_cast<T>(static_cast<U>(static_cast<U>(a) - static_cast<U>(b)));
}

// Element i of a line whose start may be misaligned for T; i may be negative
// (the caller's border).
template <class T>
inline T at(const T* p, std::ptrdiff_t i) {
  return loadAt<T>(p, i);
}
template <class T>
inline void put(T* p, std::ptrdiff_t i, T v) {
  storeAt<T>(p, i, v);
}

// A pointer i elements on, formed at pointer width.
template <class T>
inline T* advance(T* p, std::ptrdiff_t i) {
  using Byte = std::conditional_t<std::is_const_v<T>, const uint8_t, uint8_t>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(p) + i * static_cast<std::ptrdiff_t>(sizeof(T)));
}

}  // namespace zyr::j2k
