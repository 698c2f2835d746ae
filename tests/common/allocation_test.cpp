// ownAlloc and ownFree over the platform's allocator.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

#include "common/allocation.h"

namespace {
std::atomic<int> platformAllocations{0};
}  // namespace

// Counts the calls that reach the platform's allocator and passes them on.
extern "C" void* zyrMalloc(int size) {
  using Malloc = void* (*)(int);
  static const auto next = reinterpret_cast<Malloc>(dlsym(RTLD_NEXT, "zyrMalloc"));
  ++platformAllocations;
  return next(size);
}

namespace {

TEST(Allocation, SizesBelowOneReturnNullWithoutThePlatform) {
  for (int size : {0, -1, INT32_MIN}) {
    const int before = platformAllocations;
    EXPECT_EQ(zyr::ownAlloc(size), nullptr) << size;
    EXPECT_EQ(platformAllocations, before) << size;
  }
}

TEST(Allocation, PositiveSizesComeFromThePlatformAligned) {
  const int before = platformAllocations;
  void* p = zyr::ownAlloc(1);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(platformAllocations, before + 1);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
  static_cast<volatile uint8_t*>(p)[0] = 1;
  zyr::ownFree(p);
  zyr::ownFree(nullptr);
}

}  // namespace
