// What the code-block decoder fuzz targets share: a block and its decoding
// options taken off the front of the input.
#pragma once

#include <cstddef>
#include <cstdint>

#include "zyrjp/jpeg2000_coder.h"

namespace zyr::fuzz {

inline constexpr int kMaxSide = 64;

// Header bytes: width, height, subband, flags, sfBits, passes, segments.
struct BlockHeader {
  int width, height, subband, flags, sfBits, passes, segments;
};
inline constexpr std::size_t kBlockHeaderBytes = 7;

// Mode flags and the decoder flags whose effects show in the samples; the
// destination and context rows are kept only where the target asks for it.
inline BlockHeader takeBlockHeader(const uint8_t*& data, std::size_t& size) {
  const uint8_t* h = data;
  data += kBlockHeaderBytes;
  size -= kBlockHeaderBytes;
  int flags = h[3] & 0x1F;
  if (h[3] & 0x20) flags |= ZYR_J2K_DEC_CHECK_TERMINATION;
  if (h[3] & 0x40) flags |= ZYR_J2K_DEC_MIDPOINT_ON_ERROR;
  if (h[3] & 0x80) flags |= ZYR_J2K_DEC_KEEP_MIDPOINTS;
  return {1 + h[0] % kMaxSide, 1 + h[1] % kMaxSide, h[2] & 3, flags, h[4] % 32, h[5], 1 + h[6] % 16};
}

}  // namespace zyr::fuzz
