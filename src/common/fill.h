// The fill engine behind every zero and fill function: a repeating pattern of
// 1, 2, 4, 8 or 16 bytes written to exactly n bytes at any address.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/cache_size.h"

namespace zyr::fill {

inline constexpr std::size_t kVectorBytes = 16;

// When a run bypasses the caches: more than aboveBytes bytes left after the
// alignment head, and at least (inclusive) or more than the largest cache.
struct StreamRule {
  std::size_t aboveBytes;
  bool inclusive;
};

// Byte fills: runs of more than 524288 bytes that reach the cache size.
inline constexpr StreamRule kByteStream = {524288, true};
// Element fills: more than 1 MiB whose bytes exceed the cache size.
inline constexpr StreamRule kElementStream = {1048576, false};

// Writes n bytes at p: byte i holds pattern[i % 16].  The pattern's period must
// divide 16 so that it stays in phase at every 16-byte boundary.
void repeat(uint8_t* p, std::size_t n, const uint8_t (&pattern)[kVectorBytes], StreamRule rule,
            CacheQuery cache = largestCacheBytes);

// The 16 bytes of value repeated, in memory order.
template <class T>
void spread(T value, uint8_t (&pattern)[kVectorBytes]) {
  static_assert(kVectorBytes % sizeof(T) == 0);
  for (std::size_t i = 0; i < kVectorBytes; i += sizeof(T)) __builtin_memcpy(pattern + i, &value, sizeof(T));
}

// The byte count of len elements of elementBytes each, at pointer width so that
// no len >= 1 can wrap it.
constexpr std::size_t byteCount(int32_t len, std::size_t elementBytes) {
  return static_cast<std::size_t>(static_cast<uint32_t>(len)) * elementBytes;
}

// n >= 1 zero bytes at p.
void zero(uint8_t* p, std::size_t n);

}  // namespace zyr::fill
