// What the fuzz targets share: the sizes of the coder buffers, a table taken
// off the front of the input, and a check that stops the run.
//
// Every stream reader has a target in one form: fuzz/<name>_fuzzer.cpp reads
// its parameters off the front of the input and the stream from the rest,
// puts outputs flush against guard pages (tests/support/guarded_buffer.h),
// compares the fast path with the plain one where there are two, and calls
// require() on every promise of the contract; fuzz/corpus/<name>/ holds a few
// small seeds.  fuzz/CMakeLists.txt builds it for every build and replays the
// seeds in ctest; ./dev fuzz runs it with the library instrumented.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "frame/implementations.h"

namespace zyr::fuzz {

// The bytes of each buffer, as the ...GetBufSize queries report them.
inline constexpr std::size_t kDecodeSpecBytes = 1644;
inline constexpr std::size_t kEncodeSpecBytes = 1024;
inline constexpr std::size_t kDecodeStateBytes = 24;

// The counts and values of a define-Huffman-table segment (16 counts, then
// their sum of values).  False, with the input unchanged, when it is too short
// or holds no code; otherwise the table is built and taken off the front, and
// false when building it failed.
inline bool takeTable(const uint8_t*& data, std::size_t& size, DecodeHuffmanSpec* spec) {
  constexpr std::size_t kCounts = 16;
  if (size < kCounts) return false;
  std::size_t total = 0;
  for (std::size_t i = 0; i < kCounts; ++i) total += data[i];
  if (size < kCounts + total || total == 0) return false;
  const zyrStatusCode st = zyr::zyriDecodeHuffmanSpecInit_JPEG_8u(data, data + kCounts, spec);
  data += kCounts + total;
  size -= kCounts + total;
  return st == zyrStatusOk;
}

// A broken promise ends the run, so that the engine records the input.
inline void require(bool ok) {
  if (!ok) std::abort();
}

}  // namespace zyr::fuzz
