// Plain arithmetic and memory helpers shared by the scalar paths.
//
// Caller pointers need no alignment, so elements are read and written through
// memcpy (one instruction each); wrapping and saturation are spelled out so
// that UBSan stays silent and the intent is visible.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace zyr {

template <class T>
inline T loadUnaligned(const void* p) {
  T v;
  std::memcpy(&v, p, sizeof(T));
  return v;
}

template <class T>
inline void storeUnaligned(void* p, T v) {
  std::memcpy(p, &v, sizeof(T));
}

// Element i of an array of T that may be misaligned.
template <class T>
inline T loadAt(const void* base, std::ptrdiff_t i) {
  return loadUnaligned<T>(static_cast<const uint8_t*>(base) + i * static_cast<std::ptrdiff_t>(sizeof(T)));
}
template <class T>
inline void storeAt(void* base, std::ptrdiff_t i, T v) {
  storeUnaligned<T>(static_cast<uint8_t*>(base) + i * static_cast<std::ptrdiff_t>(sizeof(T)), v);
}

// a < b ? x : y by a conditional move.  Compilers may make such a select a
// branch, which costs dearly where the outcome follows no pattern.
[[gnu::always_inline]] inline int32_t selectIfLess(int32_t a, int32_t b, int32_t x, int32_t y) {
#if defined(__x86_64__)
  asm("cmpl %[b], %[a]\n\tcmovll %[x], %[y]" : [y] "+r"(y) : [a] "r"(a), [b] "ri"(b), [x] "r"(x) : "cc");
  return y;
#else
  return a < b ? x : y;
#endif
}

constexpr uint8_t saturateU8(int32_t v) { return static_cast<uint8_t>(std::clamp(v, 0, 255)); }
constexpr int16_t saturateI16(int32_t v) {
  return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}
constexpr int16_t saturateI16(int64_t v) {
  return static_cast<int16_t>(std::clamp<int64_t>(v, -32768, 32767));
}

// 16-bit and 32-bit two's-complement wrapping, for arithmetic that the
// contract defines to wrap.
constexpr int16_t wrapI16(int32_t v) { return static_cast<int16_t>(static_cast<uint16_t>(v)); }
constexpr int16_t addWrapI16(int16_t a, int16_t b) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(a) + static_cast<uint16_t>(b)));
}
constexpr int16_t subWrapI16(int16_t a, int16_t b) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(a) - static_cast<uint16_t>(b)));
}
constexpr int32_t addWrapI32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
constexpr int32_t mulWrapI32(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

// hi(a, c): the upper half of a signed 16 x 16-bit product, floor(a * c / 65536).
constexpr int16_t mulHigh(int16_t a, int16_t c) {
  return static_cast<int16_t>((static_cast<int32_t>(a) * c) >> 16);
}

}  // namespace zyr
