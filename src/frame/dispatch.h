// The variant index and the variant dispatch table.
//
// variantIndex is 0 until the library's entry point runs at load, then 0 or 1
// for the life of the process.  dispatchTable has one pair of implementation
// addresses per export, in the order of exports.inc.  Both have C names and
// hidden visibility so that the forwarders reach them RIP-relative.
#pragma once

#include <cstdint>

namespace zyr::frame {

#define ZYR_EXPORT(name) name,
#define ZYR_EXPORT_BY(name, impl0, impl1) name,
enum class Export : int {
#include "frame/exports.inc"
  count
};
#undef ZYR_EXPORT
#undef ZYR_EXPORT_BY

inline constexpr int kExportCount = static_cast<int>(Export::count);
inline constexpr int kVariantCount = 2;
using Entry = const void* const[kVariantCount];

}  // namespace zyr::frame

extern "C" {
[[gnu::visibility("hidden")]] extern int32_t zyr_variantIndex;
[[gnu::visibility("hidden")]] extern const void* const
    zyr_dispatchTable[zyr::frame::kExportCount][zyr::frame::kVariantCount];
}
