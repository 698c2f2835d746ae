// The forward copy engine behind zyrsCopy_8u and ownzyrsCopy_8u.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/cache_size.h"

namespace zyr::copy {

// Copies above this many bytes (after the alignment head) that exceed half the
// largest cache bypass the caches.
inline constexpr std::size_t kStreamAboveBytes = 131072;

// Copies n bytes from src to dst; the two must not overlap.
void forward(const uint8_t* src, uint8_t* dst, std::size_t n, CacheQuery cache = largestCacheBytes);

}  // namespace zyr::copy
