/*
 * Turns a failed or non-positive platform cache query into an absent value.
 */
#include "common/cache_size.h"

#include "zyrcore.h"

std::optional<std::size_t> zyr::largestCacheBytes() {
  int bytes = 0;
  if (zyrGetMaxCacheSizeB(&bytes) != 0 || bytes < 1) return std::nullopt;
  return static_cast<std::size_t>(bytes);
}
