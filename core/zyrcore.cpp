// zyrcore: processor features, thread count, memory and cache size.
#include "zyrcore.h"

#include <cpuid.h>
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

// Serves as both the alignment and the unit to which zyrMalloc rounds sizes.
constexpr std::size_t kAlignmentBytes = 64;

struct Cpuid {
  unsigned eax = 0, ebx = 0, ecx = 0, edx = 0;
};

// Sets the subleaf explicitly because leaf 7 reads it from ECX as an input.
Cpuid cpuid(unsigned leaf, unsigned subleaf = 0) {
  Cpuid r;
  __cpuid_count(leaf, subleaf, r.eax, r.ebx, r.ecx, r.edx);
  return r;
}

// XGETBV raises an invalid-opcode fault unless the OSXSAVE bit is set, so callers must test that
// first. ECX = 0 selects XCR0, the register of enabled states.
bool osSavesAvxState() {
  unsigned eax = 0, edx = 0;
  __asm__("xgetbv" : "=a"(eax), "=d"(edx) : "c"(0));
  // Both bits are needed: 0x7 passes, while 0x3, without YMM state, fails.
  return (eax & 0x6) == 0x6;  // XMM and YMM state
}

uint64_t detectFeatures() {
  const unsigned maxLeaf = __get_cpuid_max(0, nullptr);
  if (maxLeaf < 1) return 0;
  const Cpuid l1 = cpuid(1);
  uint64_t mask = 0;
  if (l1.edx & bit_SSE2) mask |= ZYRCORE_FEATURE_SSE2;
  if (l1.ecx & bit_SSE3) mask |= ZYRCORE_FEATURE_SSE3;
  if (l1.ecx & bit_SSSE3) mask |= ZYRCORE_FEATURE_SSSE3;
  if (l1.ecx & bit_SSE4_1) mask |= ZYRCORE_FEATURE_SSE41;
  if (l1.ecx & bit_SSE4_2) mask |= ZYRCORE_FEATURE_SSE42;
  if (l1.ecx & bit_MOVBE) mask |= ZYRCORE_FEATURE_MOVBE;
  // The order matters: short-circuiting keeps osSavesAvxState from running without OSXSAVE.
  const bool avx = (l1.ecx & bit_AVX) && (l1.ecx & bit_OSXSAVE) && osSavesAvxState();
  if (avx) mask |= ZYRCORE_FEATURE_AVX;
  if (avx && maxLeaf >= 7) {
    const Cpuid l7 = cpuid(7);
    if (l7.ebx & bit_AVX2) mask |= ZYRCORE_FEATURE_AVX2;
    if (l7.ebx & bit_AVX512F) mask |= ZYRCORE_FEATURE_AVX512F;
  }
  // Works on bits gathered above, so it must follow them: a mask of 0x17 (SSE2, SSE3, SSSE3,
  // MOVBE) becomes 0x37.
  if ((mask & ZYRCORE_FEATURE_SSSE3) && (mask & ZYRCORE_FEATURE_MOVBE) &&
      !(mask & ZYRCORE_FEATURE_SSE41))
    mask |= ZYRCORE_FEATURE_LOWPOWER;
#ifdef ZYRCORE_REPORT_ORVEX
  // Stand-in core for tests: report the processor line of code variant 1.
  mask |= ZYRCORE_FEATURE_MOVBE | ZYRCORE_FEATURE_LOWPOWER;
#endif
  return mask;
}

// sysconf gives -1 or 0 for a level it can't report; starting from 0 ignores those, and a result
// of 0 means no size is known.
long largestCacheBytes() {
  long largest = 0;
  for (int name : {_SC_LEVEL1_DCACHE_SIZE, _SC_LEVEL2_CACHE_SIZE, _SC_LEVEL3_CACHE_SIZE,
                   _SC_LEVEL4_CACHE_SIZE})
    largest = std::max(largest, sysconf(name));
  return largest;
}

}  // namespace

extern "C" {

uint64_t zyrGetEnabledCpuFeatures(void) {
  // Detection runs once, on the first call, and later calls return the stored mask.
  static const uint64_t features = detectFeatures();
  return features;
}

int ownGetNumThreads(void) { return std::max(1, omp_get_max_threads()); }

void* zyrMalloc(int size) {
  if (size < 1) return nullptr;
  // aligned_alloc wants a multiple of the alignment: 1 becomes 64 and 100 becomes 128. Widening
  // before the addition keeps sizes near the int limit from overflowing.
  const std::size_t rounded =
      (static_cast<std::size_t>(size) + kAlignmentBytes - 1) / kAlignmentBytes * kAlignmentBytes;
  return std::aligned_alloc(kAlignmentBytes, rounded);
}

void zyrFree(void* ptr) { std::free(ptr); }

int zyrGetMaxCacheSizeB(int* pSize) {
  if (!pSize) return -8;
  static const long bytes = largestCacheBytes();
  // Returns before *pSize is touched. A size beyond the int range is capped at 0x7fffffff.
  if (bytes <= 0) return ZYRCORE_STATUS_NO_CACHE_INFO;
  *pSize = static_cast<int>(std::min<long>(bytes, 0x7fffffff));
  return 0;
}

}  // extern "C"
