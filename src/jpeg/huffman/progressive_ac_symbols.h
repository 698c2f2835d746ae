// What the progressive AC encoder and its statistics share, so that the counts
// follow the encoder symbol for symbol: the run-length symbols (T.81 G.1.2.2)
// and the point transform of a coefficient.  Both visit the coefficients by
// bit scans of the masks of zigzag_mask.h.
#pragma once

#include <cstdint>
#include <cstdlib>

#include "common/scalar.h"
#include "jpeg/zigzag.h"

namespace zyr::progressive {

inline constexpr uint32_t kZrl = 0xF0;  // sixteen zero coefficients
inline constexpr int kZrlRun = 16;
inline constexpr int kMaxRunInSymbol = 15;

// Point transform of an AC coefficient: its magnitude in 32 bits (so -32768
// gives 32768) shifted right by Al; the sign travels apart.
[[gnu::always_inline]] inline uint32_t magnitudeAt(const int16_t* block, int k, int Al) {
  const int32_t v = loadAt<int16_t>(block, jpeg::kZigzagToNatural[k]);
  return static_cast<uint32_t>(std::abs(v)) >> Al;
}

}  // namespace zyr::progressive
