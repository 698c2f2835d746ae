// Exact copies and fills of the short runs of PackBits packets (1 to 128
// bytes): a few overlapping unaligned vector stores in place of a general
// copy or fill, whose set-up costs as much as a whole packet.  Both write
// exactly n bytes and read exactly n source bytes.
#pragma once

#include <cstdint>
#include <cstring>

#include "common/simd.h"

namespace zyr::packbits {

// Vectors of V cover n >= Lanes(V) bytes: whole vectors from the start, then
// one ending at the last byte.
template <class D, class Store>
HWY_INLINE void coverWithVectors(D d, int32_t n, Store store) {
  const int32_t lanes = static_cast<int32_t>(hn::Lanes(d));
  for (int32_t k = 0; k + lanes < n; k += lanes) store(d, k);
  store(d, n - lanes);
}

// Copies n >= 1 bytes; the ranges must not overlap.
HWY_INLINE void copyExact(uint8_t* dst, const uint8_t* src, int32_t n) {
  const auto store = [&](auto d, int32_t at) { hn::StoreU(hn::LoadU(d, src + at), d, dst + at); };
  const simd::U8 d;
  if (n >= static_cast<int32_t>(hn::Lanes(d))) return coverWithVectors(d, n, store);
  if constexpr (hn::MaxLanes(simd::U8()) > 16) {
    if (n >= 16) return coverWithVectors(simd::Block<uint8_t>(), n, store);
  }
  if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else {
    dst[0] = src[0];
    dst[n / 2] = src[n / 2];
    dst[n - 1] = src[n - 1];
  }
}

// Sets n >= 1 bytes to value.
HWY_INLINE void fillExact(uint8_t* dst, uint8_t value, int32_t n) {
  const auto store = [&](auto d, int32_t at) { hn::StoreU(hn::Set(d, value), d, dst + at); };
  const simd::U8 d;
  if (n >= static_cast<int32_t>(hn::Lanes(d))) return coverWithVectors(d, n, store);
  if constexpr (hn::MaxLanes(simd::U8()) > 16) {
    if (n >= 16) return coverWithVectors(simd::Block<uint8_t>(), n, store);
  }
  constexpr uint64_t kEveryByte = 0x0101010101010101ull;
  const uint64_t pattern = value * kEveryByte;
  if (n >= 8) {
    std::memcpy(dst, &pattern, 8);
    std::memcpy(dst + n - 8, &pattern, 8);
  } else if (n >= 4) {
    std::memcpy(dst, &pattern, 4);
    std::memcpy(dst + n - 4, &pattern, 4);
  } else {
    dst[0] = dst[n / 2] = dst[n - 1] = value;
  }
}

}  // namespace zyr::packbits
