// One BC7 block into 16 RGBA texels (Direct3D 11 BC7 format).
//
// Each mode is a compile-time instance: its fields sit at constant bit
// positions of the 128-bit block, so the unpacking is a straight run of
// shifts and masks.  An index set is widened to uniform b-bit indices by
// inserting the missing top bit of each anchor (bc7_tables.h), which the
// partition's anchor class gives once per block.  Each subset's palette is
// interpolated once, all four components at a time in 16-bit lanes of one
// 64-bit word; a texel is then one palette lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "texture/bc7_modes.h"
#include "texture/bc7_tables.h"

namespace zyr::texture::bc7 {

// The four bytes of an RGBA texel in 16-bit lanes, and back.
constexpr uint64_t spreadLanes(uint32_t rgba) {
  uint64_t x = rgba;
  x = (x | (x << 16)) & 0x0000FFFF0000FFFFull;
  return (x | (x << 8)) & 0x00FF00FF00FF00FFull;
}
constexpr uint32_t gatherLanes(uint64_t x) {
  x = (x | (x >> 8)) & 0x0000FFFF0000FFFFull;
  return static_cast<uint32_t>(x | (x >> 16));
}

// Entries 0 to 2^bits - 1 between two endpoints, every component
// ((64 - w) e0 + w e1 + 32) >> 6; each lane stays below 2^14.
template <int Bits>
inline void buildPalette(uint32_t e0, uint32_t e1, uint32_t* palette) {
  const uint64_t a = spreadLanes(e0), b = spreadLanes(e1);
  constexpr uint64_t kRound = 0x0020002000200020ull;
  const uint16_t* w = weights(Bits);
#pragma GCC unroll 16
  for (int k = 0; k < (1 << Bits); ++k) {
    const uint64_t sum = (64 - w[k]) * a + w[k] * b + kRound;
    palette[k] = gatherLanes((sum >> 6) & 0x00FF00FF00FF00FFull);
  }
}

inline void storeTexels(const uint32_t* texels, uint8_t* dst, std::ptrdiff_t step) {
  for (int r = 0; r < 4; ++r) std::memcpy(dst + r * step, texels + 4 * r, 16);
}

// The stored index field of `bits` bits from block bit `first`.
inline uint64_t indexField(Bits128 block, int first, int bits) {
  return static_cast<uint64_t>(block >> first) & (bits == 64 ? ~uint64_t{0} : (uint64_t{1} << bits) - 1);
}

template <int Mode>
inline void decodeMode(Bits128 block, uint8_t* dst, std::ptrdiff_t step) {
  constexpr ModeLayout m = kModeLayouts[Mode];
  constexpr ModeFields f = kModeFields[Mode];
  constexpr int kEndpoints = m.endpoints();
  constexpr bool kHasPBits = m.pBits != PBits::kNone;

  const uint32_t partition = m.partitionBits ? field<f.partition, m.partitionBits ? m.partitionBits : 1>(block) : 0;

  // Endpoints as RGBA words, components expanded to 8 bits.
  uint32_t endpoint[6];
#pragma GCC unroll 6
  for (int k = 0; k < kEndpoints; ++k) {
    const uint32_t p = kHasPBits ? static_cast<uint32_t>(block >> (f.pBits + pBitOfEndpoint(m, k))) & 1 : 0;
    uint32_t rgba = m.alphaBits ? 0 : 0xFF000000u;
#pragma GCC unroll 3
    for (int c = 0; c < 3; ++c) {
      const uint32_t v = static_cast<uint32_t>(block >> (f.colour + (c * kEndpoints + k) * m.colourBits)) &
                         ((1u << m.colourBits) - 1);
      rgba |= expandComponent(v, m.colourBits, kHasPBits, p) << (8 * c);
    }
    if constexpr (m.alphaBits != 0) {
      const uint32_t v = static_cast<uint32_t>(block >> (f.alpha + k * m.alphaBits)) & ((1u << m.alphaBits) - 1);
      rgba |= expandComponent(v, m.alphaBits, kHasPBits, p) << 24;
    }
    endpoint[k] = rgba;
  }

  uint32_t texels[16];
  if constexpr (m.subsets > 1) {
    constexpr bool kThree = m.subsets == 3;
    const AnchorPair anchors =
        kThree ? kThreeSubsetClasses.sets[kThreeSubsetClasses.classOf[partition]]
               : kTwoSubsetClasses.sets[kTwoSubsetClasses.classOf[partition]];
    const uint32_t map = kThree ? kThreeSubsetPartitions[partition] : kTwoSubsetPartitions[partition];
    uint32_t palette[3][1 << m.indexBits];
#pragma GCC unroll 3
    for (int s = 0; s < m.subsets; ++s) buildPalette<m.indexBits>(endpoint[2 * s], endpoint[2 * s + 1], palette[s]);
    const uint64_t indices =
        widenIndices<m.indexBits>(indexField(block, f.firstIndices, f.firstIndexBits), anchors);
#pragma GCC unroll 16
    for (int t = 0; t < 16; ++t)
      texels[t] = palette[subsetOf(map, t)][(indices >> (m.indexBits * t)) & ((1u << m.indexBits) - 1)];
  } else if constexpr (m.secondIndexBits == 0) {
    uint32_t palette[1 << m.indexBits];
    buildPalette<m.indexBits>(endpoint[0], endpoint[1], palette);
    const uint64_t indices = widenIndices<m.indexBits>(indexField(block, f.firstIndices, f.firstIndexBits), {});
#pragma GCC unroll 16
    for (int t = 0; t < 16; ++t) texels[t] = palette[(indices >> (m.indexBits * t)) & ((1u << m.indexBits) - 1)];
  } else {
    // Modes 4 and 5: colour and alpha from separate index sets, then the
    // rotation exchanges alpha with the component it names.
    const uint32_t rotation = field<f.rotation, 2>(block);
    const uint32_t selection = m.selectionBits ? field<f.selection, 1>(block) : 0;
    const uint64_t first = widenIndices<m.indexBits>(indexField(block, f.firstIndices, f.firstIndexBits), {});
    const uint64_t second =
        widenIndices<m.secondIndexBits>(indexField(block, f.secondIndices, f.secondIndexBits), {});
    uint32_t lowPalette[1 << m.indexBits], highPalette[1 << m.secondIndexBits];
    buildPalette<m.indexBits>(endpoint[0], endpoint[1], lowPalette);
    buildPalette<m.secondIndexBits>(endpoint[0], endpoint[1], highPalette);
    // Index selection 1: colour from the second set, alpha from the first.
    const uint32_t colourFromFirst = selection ? 0xFF000000u : 0x00FFFFFFu;
    const uint32_t colourFromSecond = ~colourFromFirst;
#pragma GCC unroll 16
    for (int t = 0; t < 16; ++t) {
      const uint32_t a = lowPalette[(first >> (m.indexBits * t)) & ((1u << m.indexBits) - 1)];
      const uint32_t b = highPalette[(second >> (m.secondIndexBits * t)) & ((1u << m.secondIndexBits) - 1)];
      texels[t] = (a & colourFromFirst) | (b & colourFromSecond);
    }
    if (rotation) {
      const int shift = 8 * static_cast<int>(rotation - 1);
      for (int t = 0; t < 16; ++t) {
        const uint32_t x = texels[t], named = (x >> shift) & 0xFF, alpha = x >> 24;
        texels[t] = (x & ~((0xFFu << shift) | 0xFF000000u)) | (alpha << shift) | (named << 24);
      }
    }
  }
  storeTexels(texels, dst, step);
}

// Decodes the 16 bytes at src into 4 rows of 4 RGBA texels, row r at
// dst + r * step.  Every byte pattern is a block; byte 0 = 0 (the reserved
// mode) gives 16 texels (0, 0, 0, 0).
inline void decodeBlock(const uint8_t* src, uint8_t* dst, std::ptrdiff_t step) {
  const Bits128 block = loadBlock(src);
  switch (kModeOfFirstByte[src[0]]) {
    case 0: return decodeMode<0>(block, dst, step);
    case 1: return decodeMode<1>(block, dst, step);
    case 2: return decodeMode<2>(block, dst, step);
    case 3: return decodeMode<3>(block, dst, step);
    case 4: return decodeMode<4>(block, dst, step);
    case 5: return decodeMode<5>(block, dst, step);
    case 6: return decodeMode<6>(block, dst, step);
    case 7: return decodeMode<7>(block, dst, step);
    default: {
      const uint32_t zero[16] = {};
      storeTexels(zero, dst, step);
    }
  }
}

}  // namespace zyr::texture::bc7

namespace zyr {
// One block at pSrc into the 4 rows of 4 RGBA texels at pDst + r * dstStep;
// returns pSrc + 16.
const uint8_t* ownzj_DecodeBlock_BC7_8u_C4(const uint8_t* pSrc, uint8_t* pDst, std::ptrdiff_t dstStep);
}  // namespace zyr
