// The exported entry points.
//
// Each one reads the variant index, takes its own element of the dispatch table
// and jumps there: argument registers, stack arguments and the return address
// stay as the caller left them, so one body serves every signature.  This file
// must not see the public header: the forwarders carry the exported names.
#include "frame/dispatch.h"

namespace {
constexpr long kEntryBytes = sizeof(void*) * zyr::frame::kVariantCount;

template <zyr::frame::Export kExport>
constexpr long entryOffset() {
  return static_cast<long>(kExport) * kEntryBytes;
}
}  // namespace

#define ZYR_FORWARDER(name)                                                               \
  extern "C" [[gnu::naked, gnu::visibility("default")]] void zyr_forward_##name() asm(#name); \
  extern "C" void zyr_forward_##name() {                                                  \
    asm volatile("movslq zyr_variantIndex(%%rip), %%rax\n\t"                            \
                 "leaq zyr_dispatchTable+%c0(%%rip), %%r11\n\t"                          \
                 "jmp *(%%r11,%%rax,8)" ::"i"(entryOffset<zyr::frame::Export::name>()));  \
  }
#define ZYR_EXPORT(name) ZYR_FORWARDER(name)
#define ZYR_EXPORT_BY(name, impl0, impl1) ZYR_FORWARDER(name)
#include "frame/exports.inc"
#undef ZYR_EXPORT
#undef ZYR_EXPORT_BY
#undef ZYR_FORWARDER
