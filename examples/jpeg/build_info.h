// What the figures of the demo were measured on: the build of libzyrjp the
// dynamic loader picked for this processor, and whether this example itself
// was compiled with optimisation (its loops around the library calls are part
// of every timing).
#pragma once

#include <string>

namespace jpeg_example {

struct LibraryBuild {
  std::string name;  // "ssse3", "v3" or "v4"
  std::string description;  // "baseline (SSSE3)", "AVX2 (x86-64-v3)" or "AVX-512 (x86-64-v4)"
  std::string path;  // the file the loader mapped
};

// The build of libzyrjp serving this process, from the file the loader
// mapped: lib/glibc-hwcaps/x86-64-v4/ holds the AVX-512 build, x86-64-v3/ the
// AVX2 one, lib/ itself the baseline (in a build tree isa/<build>/lib/).
// Empty when the library is not loaded.
LibraryBuild loadedLibraryBuild();

// True when the example's code was compiled with optimisation.
bool exampleOptimised();

}  // namespace jpeg_example
