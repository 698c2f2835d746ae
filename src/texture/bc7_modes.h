// The eight BC7 modes (Direct3D 11 BC7 format) as the decoder and the packer
// read them: the widths of the fields of each mode, and the bit positions that
// follow from the fixed field order (mode bits, partition, rotation, index
// selection, red, green, blue and alpha of all endpoints, p-bits, first index
// set, second index set).
#pragma once

#include <array>
#include <cstdint>

namespace zyr::texture::bc7 {

enum class PBits : uint8_t { kNone, kPerEndpoint, kPerSubset };

struct ModeLayout {
  int subsets;
  int partitionBits, rotationBits, selectionBits;
  int colourBits, alphaBits;  // stored bits of a component, without the p-bit
  PBits pBits;
  int indexBits, secondIndexBits;  // of the first and the second index set (0: none)

  constexpr int endpoints() const { return 2 * subsets; }
  constexpr int pBitCount() const {
    return pBits == PBits::kPerEndpoint ? endpoints() : pBits == PBits::kPerSubset ? subsets : 0;
  }
};

inline constexpr std::array<ModeLayout, 8> kModeLayouts = {{
    {3, 4, 0, 0, 4, 0, PBits::kPerEndpoint, 3, 0},
    {2, 6, 0, 0, 6, 0, PBits::kPerSubset, 3, 0},
    {3, 6, 0, 0, 5, 0, PBits::kNone, 2, 0},
    {2, 6, 0, 0, 7, 0, PBits::kPerEndpoint, 2, 0},
    {1, 0, 2, 1, 5, 6, PBits::kNone, 2, 3},
    {1, 0, 2, 0, 7, 8, PBits::kNone, 2, 2},
    {1, 0, 0, 0, 7, 7, PBits::kPerEndpoint, 4, 0},
    {2, 6, 0, 0, 5, 5, PBits::kPerEndpoint, 2, 0},
}};

// Where each field of a mode starts; every mode fills all 128 bits.
struct ModeFields {
  int partition, rotation, selection;
  int colour;  // red of endpoint 0; channel c of endpoint k at colour + (c * endpoints + k) * colourBits
  int alpha;   // alpha of endpoint 0; endpoint k at alpha + k * alphaBits
  int pBits;
  int firstIndices, firstIndexBits;  // start and stored length of each index set
  int secondIndices, secondIndexBits;
};

constexpr ModeFields fieldsOf(int mode) {
  const ModeLayout& m = kModeLayouts[mode];
  ModeFields f{};
  f.partition = mode + 1;
  f.rotation = f.partition + m.partitionBits;
  f.selection = f.rotation + m.rotationBits;
  f.colour = f.selection + m.selectionBits;
  f.alpha = f.colour + 3 * m.endpoints() * m.colourBits;
  f.pBits = f.alpha + m.endpoints() * m.alphaBits;
  f.firstIndices = f.pBits + m.pBitCount();
  f.firstIndexBits = 16 * m.indexBits - m.subsets;
  f.secondIndices = f.firstIndices + f.firstIndexBits;
  f.secondIndexBits = m.secondIndexBits ? 16 * m.secondIndexBits - 1 : 0;
  return f;
}

inline constexpr std::array<ModeFields, 8> kModeFields = [] {
  std::array<ModeFields, 8> t{};
  for (int m = 0; m < 8; ++m) t[m] = fieldsOf(m);
  return t;
}();

static_assert([] {
  for (int m = 0; m < 8; ++m)
    if (kModeFields[m].secondIndices + kModeFields[m].secondIndexBits != 128) return false;
  return true;
}(), "every BC7 mode fills its 128 bits");

// The p-bit of endpoint k (k = 2 * subset + end).
constexpr int pBitOfEndpoint(const ModeLayout& m, int k) { return m.pBits == PBits::kPerSubset ? k / 2 : k; }

// A stored component of n bits with its p-bit, as an 8-bit value: the value
// v' of m bits (n + 1 with a p-bit) is replicated, (v' << (8 - m)) | (v' >> (2m - 8)).
constexpr uint32_t expandComponent(uint32_t v, int bits, bool hasPBit, uint32_t p) {
  const uint32_t full = hasPBit ? (v << 1) | p : v;
  const int m = hasPBit ? bits + 1 : bits;
  return ((full << (8 - m)) | (full >> (2 * m - 8))) & 0xFF;
}

}  // namespace zyr::texture::bc7
