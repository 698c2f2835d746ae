// What the BC7 decoder, packer and encoder share: the 128-bit block, the mode
// of a first byte, the interpolation weights, and the anchor classes with the
// index layouts they select (Direct3D 11 BC7 format).
//
// Everything that follows from a rule is computed here at compile time from
// that rule; only the partitions and anchors (bc7_partitions.h) are data.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>

#include "texture/bc7_partitions.h"

namespace zyr::texture {

// A 16-byte block as one little-endian 128-bit number: block bit k is bit
// (k mod 8) of byte (k div 8).
__extension__ typedef unsigned __int128 Bits128;

inline Bits128 loadBlock(const uint8_t* block) {
  uint64_t lo, hi;
  std::memcpy(&lo, block, 8);
  std::memcpy(&hi, block + 8, 8);
  return (static_cast<Bits128>(hi) << 64) | lo;
}
inline void storeBlock(uint8_t* block, Bits128 bits) {
  const uint64_t lo = static_cast<uint64_t>(bits), hi = static_cast<uint64_t>(bits >> 64);
  std::memcpy(block, &lo, 8);
  std::memcpy(block + 8, &hi, 8);
}
// The `width` bits from block bit `first` up.
template <int First, int Width>
constexpr uint32_t field(Bits128 bits) {
  static_assert(Width >= 1 && Width <= 32 && First + Width <= 128);
  return static_cast<uint32_t>(bits >> First) & static_cast<uint32_t>((uint64_t{1} << Width) - 1);
}

namespace bc7 {

inline constexpr int kModes = 8;
inline constexpr int kReservedMode = 8;

// The mode is stored as m zero bits and a one: the lowest set bit of byte 0.
// Byte 0 = 0 is the reserved mode.
inline constexpr std::array<uint32_t, 256> kModeOfFirstByte = [] {
  std::array<uint32_t, 256> t{};
  t[0] = kReservedMode;
  for (int b = 1; b < 256; ++b) {
    int m = 0;
    while (!((b >> m) & 1)) ++m;
    t[b] = static_cast<uint32_t>(m);
  }
  return t;
}();

// Interpolation weights in 64ths by index value, for 2-, 3- and 4-bit indices.
inline constexpr std::array<uint16_t, 4> kWeights2 = {0, 21, 43, 64};
inline constexpr std::array<uint16_t, 8> kWeights3 = {0, 9, 18, 27, 37, 46, 55, 64};
inline constexpr std::array<uint16_t, 16> kWeights4 = {0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64};

constexpr const uint16_t* weights(int indexBits) {
  return indexBits == 2 ? kWeights2.data() : indexBits == 3 ? kWeights3.data() : kWeights4.data();
}

// ((64 - w) e0 + w e1 + 32) >> 6: index 0 gives e0, the last index e1.
constexpr uint32_t interpolate(uint32_t e0, uint32_t e1, uint32_t w) { return ((64 - w) * e0 + w * e1 + 32) >> 6; }

// ---- Anchor classes ----
//
// An index layout depends only on the anchor texels of a partition other than
// texel 0.  A class is the rank of a partition's anchor set among the distinct
// sets, ordered by the smaller and then the larger anchor.

// The anchors of subsets 1 and 2 of a partition in ascending order (the second
// is 0 for two subsets).
struct AnchorPair {
  uint8_t first = 0, second = 0;
  constexpr bool operator==(const AnchorPair&) const = default;
  constexpr bool operator<(const AnchorPair& o) const {
    return first != o.first ? first < o.first : second < o.second;
  }
};

constexpr AnchorPair anchorsOf(int subsets, int partition) {
  if (subsets == 2) return {kTwoSubsetAnchor1[partition], 0};
  const uint8_t a = kThreeSubsetAnchor1[partition], b = kThreeSubsetAnchor2[partition];
  return a < b ? AnchorPair{a, b} : AnchorPair{b, a};
}

// The distinct anchor sets of a subset count, ascending, and their number.
template <int Subsets>
struct AnchorClasses {
  std::array<AnchorPair, kPartitions> sets{};
  int count = 0;
  std::array<uint32_t, kPartitions> classOf{};
};

template <int Subsets>
constexpr AnchorClasses<Subsets> makeAnchorClasses() {
  AnchorClasses<Subsets> c;
  for (int p = 0; p < kPartitions; ++p) {
    const AnchorPair a = anchorsOf(Subsets, p);
    int i = 0;
    while (i < c.count && c.sets[i] < a) ++i;
    if (i < c.count && c.sets[i] == a) continue;
    for (int j = c.count; j > i; --j) c.sets[j] = c.sets[j - 1];
    c.sets[i] = a;
    ++c.count;
  }
  for (int p = 0; p < kPartitions; ++p) {
    const AnchorPair a = anchorsOf(Subsets, p);
    int i = 0;
    while (!(c.sets[i] == a)) ++i;
    c.classOf[p] = static_cast<uint32_t>(i);
  }
  return c;
}

inline constexpr AnchorClasses<2> kTwoSubsetClasses = makeAnchorClasses<2>();
inline constexpr AnchorClasses<3> kThreeSubsetClasses = makeAnchorClasses<3>();
static_assert(kTwoSubsetClasses.count == 4 && kThreeSubsetClasses.count == 14);

// The anchor texel of every subset of a partition (subset 0: texel 0; unused
// subsets 0), as the encoder reads them.
struct SubsetAnchors {
  std::array<uint8_t, 3> texel{};
};
inline constexpr std::array<std::array<SubsetAnchors, kPartitions>, 3> kAnchorsBySubsets = [] {
  std::array<std::array<SubsetAnchors, kPartitions>, 3> t{};
  for (int p = 0; p < kPartitions; ++p) {
    t[1][p].texel = {0, kTwoSubsetAnchor1[p], 0};
    t[2][p].texel = {0, kThreeSubsetAnchor1[p], kThreeSubsetAnchor2[p]};
  }
  return t;
}();

// ---- Index layouts ----
//
// An index set stores 16 indices of b bits in texel order, each anchor one bit
// narrower (its top bit is 0).  Inserting a 0 bit at the top of each anchor's
// index, anchors in ascending texel order, turns the stored field into 16
// indices of exactly b bits at bit b*t; removing them turns it back.

// Makes room for the missing top bit of the index of texel `anchor`.
template <int Bits>
constexpr uint64_t widenAnchor(uint64_t v, int anchor) {
  const int top = Bits * anchor + Bits - 1;
  const uint64_t low = (uint64_t{1} << top) - 1;
  return (v & low) | ((v & ~low) << 1);
}
// Drops the top bit of the index of texel `anchor` (which must be 0 to keep
// the index).
template <int Bits>
constexpr uint64_t narrowAnchor(uint64_t v, int anchor) {
  const int top = Bits * anchor + Bits - 1;
  const uint64_t low = (uint64_t{1} << top) - 1;
  return (v & low) | ((v >> 1) & ~low);
}

// Stored index field -> uniform b-bit indices, for texel 0 and the anchor set.
template <int Bits>
constexpr uint64_t widenIndices(uint64_t stored, AnchorPair anchors) {
  uint64_t v = widenAnchor<Bits>(stored, 0);
  if (anchors.first) v = widenAnchor<Bits>(v, anchors.first);
  if (anchors.second) v = widenAnchor<Bits>(v, anchors.second);
  return v;
}
// Uniform b-bit indices -> the stored field (anchors removed from the highest
// texel down, so each removal leaves the lower positions in place).
template <int Bits>
constexpr uint64_t narrowIndices(uint64_t uniform, AnchorPair anchors) {
  uint64_t v = uniform;
  if (anchors.second) v = narrowAnchor<Bits>(v, anchors.second);
  if (anchors.first) v = narrowAnchor<Bits>(v, anchors.first);
  return narrowAnchor<Bits>(v, 0);
}

}  // namespace bc7
}  // namespace zyr::texture
