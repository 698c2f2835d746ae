// The library's entry point and its variant selection.
#pragma once

#include <cstdint>

namespace zyr::frame {

// Reasons the loader passes to the entry point.
enum Reason : uint32_t {
  kProcessDetach = 0,
  kProcessAttach = 1,
  kThreadAttach = 2,
  kThreadDetach = 3,
};

// The two feature bits of the platform's mask that together mark the Orvex
// line (code variant 1).
inline constexpr uint64_t kOrvexFeatureLow = 0x10;
inline constexpr uint64_t kOrvexFeatureHigh = 0x20;
inline constexpr uint64_t kOrvexFeatureBits = kOrvexFeatureLow | kOrvexFeatureHigh;

// The variant that a feature mask selects: 1 when both Orvex bits are set,
// else 0.  No other bit is read.
constexpr int32_t variantFor(uint64_t features) {
  return (features & kOrvexFeatureBits) == kOrvexFeatureBits ? 1 : 0;
}

// The entry point: for process attach, stores variantFor(the platform's
// feature mask) in the variant index; every other reason does nothing.
// Always returns 1 (success).  The module handle and reserved argument are not
// read.
int entryPoint(void* module, uint32_t reason, void* reserved);

}  // namespace zyr::frame
