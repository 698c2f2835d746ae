/*
 * Finds which copy of the library is mapped into this process by asking the dynamic loader, then
 * tells its build from the directory names in that path.
 */
#include "build_info.h"

#include <dlfcn.h>
#include <link.h>

namespace jpeg_example {

namespace {
constexpr const char* kLibraryName = "libzyrjp.so.7";
}

LibraryBuild loadedLibraryBuild() {
  // RTLD_NOLOAD gives a handle only if the library is already in the process, so asking never
  // loads it. The handle counts as a reference, which dlclose drops.
  void* handle = dlopen(kLibraryName, RTLD_LAZY | RTLD_NOLOAD);
  if (!handle) return {};
  const link_map* map = nullptr;
  LibraryBuild build;
  if (dlinfo(handle, RTLD_DI_LINKMAP, &map) == 0 && map && map->l_name) build.path = map->l_name;
  dlclose(handle);
  // Installed, lib/glibc-hwcaps/x86-64-vN/; in a build tree, isa/vN/lib/.
  const auto in = [&](const char* installed, const char* built) {
    return build.path.find(installed) != std::string::npos || build.path.find(built) != std::string::npos;
  };
  if (in("/glibc-hwcaps/x86-64-v4/", "/isa/v4/lib/"))
    build.name = "v4", build.description = "AVX-512 (x86-64-v4)";
  else if (in("/glibc-hwcaps/x86-64-v3/", "/isa/v3/lib/"))
    build.name = "v3", build.description = "AVX2 (x86-64-v3)";
  else
    build.name = "ssse3", build.description = "baseline (SSSE3)";
  return build;
}

bool exampleOptimised() {
#if defined(__OPTIMIZE__)
  return true;
#else
  return false;
#endif
}

}  // namespace jpeg_example
