// One BC6H block into 16 RGB texels of half-float bit patterns (Direct3D 11
// BC6H format), for the signed or the unsigned variant.  All integer
// arithmetic: the endpoints are sign-extended and un-transformed, each pair
// is unquantised once and interpolated into a palette of finished half
// floats, and a texel is three palette lookups.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "texture/bc6h_modes.h"
#include "texture/bc7_tables.h"

namespace zyr::texture::bc6h {

// The two's-complement value of the low n bits of v.
constexpr int32_t signExtend(uint32_t v, int n) {
  const uint32_t m = uint32_t{1} << (n - 1);
  return static_cast<int32_t>(((v & ((m << 1) - 1)) ^ m)) - static_cast<int32_t>(m);
}

// Unquantisation of an endpoint of p bits to the 16-bit range.
constexpr int32_t ownzj_UnquantizeUnsigned_BC6(int32_t c, int p) {
  if (p >= 15) return c;
  if (c == 0) return 0;
  if (c == (1 << p) - 1) return 0xFFFF;
  return ((c << 16) + 0x8000) >> p;
}
constexpr int32_t ownzj_UnquantizeSigned_BC6(int32_t c, int p) {
  if (p >= 16) return c;
  const int32_t a = c < 0 ? -c : c;
  if (a == 0) return 0;
  const int32_t magnitude = a >= (1 << (p - 1)) - 1 ? 0x7FFF : ((a << 15) + 0x4000) >> (p - 1);
  return c < 0 ? -magnitude : magnitude;
}

// An interpolated value as a half float: 31/64 (unsigned) or 31/32 of the
// magnitude (signed) takes 65535 or 32767 to 0x7BFF, the largest finite
// half.  A negative value whose scaled magnitude is 0 stores 0x0000.
constexpr uint16_t finishUnsigned(int32_t v) { return static_cast<uint16_t>((v * 31) >> 6); }
constexpr uint16_t finishSigned(int32_t v) {
  const int32_t f = v < 0 ? -(((-v) * 31) >> 5) : (v * 31) >> 5;
  return static_cast<uint16_t>(f < 0 ? 0x8000 | -f : f);
}

struct Signed {
  static constexpr bool kSigned = true;
  static constexpr int32_t unquantize(int32_t c, int p) { return ownzj_UnquantizeSigned_BC6(c, p); }
  static constexpr uint16_t finish(int32_t v) { return finishSigned(v); }
};
struct Unsigned {
  static constexpr bool kSigned = false;
  static constexpr int32_t unquantize(int32_t c, int p) { return ownzj_UnquantizeUnsigned_BC6(c, p); }
  static constexpr uint16_t finish(int32_t v) { return finishUnsigned(v); }
};

// The 2^Bits finished values of one channel of one subset.
template <class Format, int Bits>
inline void buildPalette(int32_t a, int32_t b, int endpointBits, uint16_t* palette) {
  const int32_t u0 = Format::unquantize(a, endpointBits), u1 = Format::unquantize(b, endpointBits);
  const uint16_t* w = bc7::weights(Bits);
#pragma GCC unroll 16
  for (int k = 0; k < (1 << Bits); ++k) palette[k] = Format::finish(((u1 - u0) * w[k] + u0 * 64 + 32) >> 6);
}

// The stored values of a mode, each as its raw bit string.
template <int Mode>
inline void readValues(Bits128 block, uint32_t (&value)[kValues]) {
  constexpr Runs runs = kRuns[Mode];
#pragma GCC unroll 40
  for (int k = 0; k < runs.count; ++k) {
    const Run run = runs.run[k];
    value[run.value] |= (static_cast<uint32_t>(block >> run.first) & ((1u << run.length) - 1)) << run.lsb;
  }
}

inline void storeTexel(uint8_t* p, uint16_t r, uint16_t g, uint16_t b) {
  const uint16_t rgb[3] = {r, g, b};
  std::memcpy(p, rgb, 6);
}

template <class Format, int Mode>
inline void decodeMode(Bits128 block, uint8_t* dst, std::ptrdiff_t step) {
  constexpr ModeWidths m = kModeWidths[Mode];
  constexpr int kSubsets = subsetsOf(Mode), kBits = ownzj_IndexBits_BC6(Mode), p = m.endpointBits;
  uint32_t value[kValues] = {};
  readValues<Mode>(block, value);

  uint16_t palette[3][2][1 << kBits];  // channel, subset, index
#pragma GCC unroll 3
  for (int c = 0; c < 3; ++c) {
    int32_t e[4];
    const uint32_t* x = value + 4 * c;
    e[0] = Format::kSigned ? signExtend(x[0], p) : static_cast<int32_t>(x[0]);
#pragma GCC unroll 3
    for (int i = 1; i < 2 * kSubsets; ++i) {
      if constexpr (m.transformed) {
        // The sum wraps to p bits.
        const uint32_t sum = static_cast<uint32_t>(e[0] + signExtend(x[i], m.deltaBits[c])) & ((1u << p) - 1);
        e[i] = Format::kSigned ? signExtend(sum, p) : static_cast<int32_t>(sum);
      } else {
        e[i] = Format::kSigned ? signExtend(x[i], p) : static_cast<int32_t>(x[i]);
      }
    }
#pragma GCC unroll 2
    for (int s = 0; s < kSubsets; ++s) buildPalette<Format, kBits>(e[2 * s], e[2 * s + 1], p, palette[c][s]);
  }

  constexpr uint32_t kMask = (1u << kBits) - 1;
  if constexpr (kSubsets == 2) {
    const uint32_t partition = value[kPartitionValue];
    const uint32_t map = bc7::kTwoSubsetPartitions[partition];
    const uint64_t indices = bc7::widenIndices<3>(
        static_cast<uint64_t>(block >> 82) & ((uint64_t{1} << 46) - 1), {bc7::kTwoSubsetAnchor1[partition], 0});
#pragma GCC unroll 16
    for (int t = 0; t < 16; ++t) {
      const int s = bc7::subsetOf(map, t);
      const uint32_t i = (indices >> (3 * t)) & kMask;
      storeTexel(dst + (t >> 2) * step + 6 * (t & 3), palette[0][s][i], palette[1][s][i], palette[2][s][i]);
    }
  } else {
    const uint64_t indices = bc7::widenIndices<4>(static_cast<uint64_t>(block >> 65) & ((uint64_t{1} << 63) - 1), {});
#pragma GCC unroll 16
    for (int t = 0; t < 16; ++t) {
      const uint32_t i = (indices >> (4 * t)) & kMask;
      storeTexel(dst + (t >> 2) * step + 6 * (t & 3), palette[0][0][i], palette[1][0][i], palette[2][0][i]);
    }
  }
}

// Decodes the 16 bytes at src into 4 rows of 4 texels (R, G, B half floats,
// 6 bytes a texel), row r at dst + r * step.  Every byte pattern is a block;
// the reserved mode codes give 16 texels of zeros.
template <class Format>
inline void decodeBlock(const uint8_t* src, uint8_t* dst, std::ptrdiff_t step) {
  const Bits128 block = loadBlock(src);
  switch (kModeOfFirstByte[src[0]]) {
    case 0: return decodeMode<Format, 0>(block, dst, step);
    case 1: return decodeMode<Format, 1>(block, dst, step);
    case 2: return decodeMode<Format, 2>(block, dst, step);
    case 3: return decodeMode<Format, 3>(block, dst, step);
    case 4: return decodeMode<Format, 4>(block, dst, step);
    case 5: return decodeMode<Format, 5>(block, dst, step);
    case 6: return decodeMode<Format, 6>(block, dst, step);
    case 7: return decodeMode<Format, 7>(block, dst, step);
    case 8: return decodeMode<Format, 8>(block, dst, step);
    case 9: return decodeMode<Format, 9>(block, dst, step);
    case 10: return decodeMode<Format, 10>(block, dst, step);
    case 11: return decodeMode<Format, 11>(block, dst, step);
    case 12: return decodeMode<Format, 12>(block, dst, step);
    case 13: return decodeMode<Format, 13>(block, dst, step);
    default:
      for (int r = 0; r < 4; ++r) std::memset(dst + r * step, 0, 24);
  }
}

}  // namespace zyr::texture::bc6h

namespace zyr {
// One block at pSrc, of the signed (format 1) or unsigned (format 0) variant,
// into the 4 rows of 4 texels (R, G, B half floats) at pDst + r * pitch;
// returns pSrc + 16.  The whole-image decoders use the variant's own
// instance of decodeBlock, so no block tests the format.
const uint8_t* ownzj_DecodeBlock_BC6(int format, const uint8_t* pSrc, uint8_t* pDst, std::ptrdiff_t pitch);
}  // namespace zyr
