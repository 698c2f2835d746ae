// The SSE reciprocal estimate of one float, for divisions whose results are
// defined by it lane by lane.
#pragma once

#include "common/simd.h"

namespace zyr {

inline float reciprocalEstimate(float x) {
  return hn::GetLane(simd::reciprocalEstimate128(hn::Set(hn::Full128<float>(), x)));
}

}  // namespace zyr
