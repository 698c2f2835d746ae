// Replays fuzz inputs without a fuzzing engine: every file named on the
// command line, or every file in a named directory, goes through
// LLVMFuzzerTestOneInput once, flush against a guard page.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "support/guarded_buffer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {
void replay(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  zyr::test::GuardedBuffer buf(bytes.size());
  std::copy(bytes.begin(), bytes.end(), buf.data());
  buf.readOnly();
  LLVMFuzzerTestOneInput(buf.data(), bytes.size());
}
}  // namespace

int main(int argc, char** argv) {
  int count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::filesystem::path p(argv[i]);
    if (std::filesystem::is_directory(p)) {
      for (const auto& e : std::filesystem::directory_iterator(p))
        if (e.is_regular_file()) replay(e.path()), ++count;
    } else {
      replay(p), ++count;
    }
  }
  std::printf("replayed %d inputs\n", count);
  return 0;
}
