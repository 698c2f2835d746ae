// The size of the largest processor cache, which decides when long fills and
// copies bypass the caches with non-temporal stores.  Only speed depends on it.
#pragma once

#include <cstddef>
#include <optional>

namespace zyr {

// Asked afresh at every call; absent when the processor reports no cache.
using CacheQuery = std::optional<std::size_t> (*)();

std::optional<std::size_t> largestCacheBytes();

}  // namespace zyr
