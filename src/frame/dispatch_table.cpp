// The variant dispatch table: element 0 serves variant 0, element 1 variant 1.
#include "frame/dispatch.h"
#include "frame/implementations.h"

// Both elements hold the same address, so the variant index makes no difference here.
#define ZYR_EXPORT(name) {reinterpret_cast<const void*>(&zyr::name), reinterpret_cast<const void*>(&zyr::name)},
#define ZYR_EXPORT_BY(name, impl0, impl1) \
  {reinterpret_cast<const void*>(&zyr::impl0), reinterpret_cast<const void*>(&zyr::impl1)},
// Rows follow the list that also numbers Export, from which the forwarders compute their offsets.
extern "C" const void* const zyr_dispatchTable[zyr::frame::kExportCount][zyr::frame::kVariantCount] = {
#include "frame/exports.inc"
};
#undef ZYR_EXPORT
#undef ZYR_EXPORT_BY
