// Binds the entry point to the loading of the shared library: an ELF
// constructor runs it with "process attach" before any export can be called.
#include "frame/entry_point.h"

namespace {
[[gnu::constructor]] void onLoad() {
  zyr::frame::entryPoint(nullptr, zyr::frame::kProcessAttach, nullptr);
}
}  // namespace
