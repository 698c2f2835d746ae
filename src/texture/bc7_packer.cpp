// The BC7 block packer: every value at the bit position of its mode's layout
// (bc7_modes.h), the index sets narrowed at the partition's anchors.
#include "texture/bc7_encoder.h"
#include "texture/bc7_modes.h"
#include "texture/bc7_tables.h"

namespace zyr {

namespace {

using texture::Bits128;
namespace bc7 = texture::bc7;

// The 16 indices of `bits` bits each at bit bits * t, each cut to its width.
uint64_t uniformIndices(const uint8_t* indices, int bits) {
  uint64_t v = 0;
  for (int t = 0; t < 16; ++t) v |= static_cast<uint64_t>(indices[t] & ((1u << bits) - 1)) << (bits * t);
  return v;
}

template <int Bits>
uint64_t storedIndices(const uint8_t* indices, bc7::AnchorPair anchors) {
  return bc7::narrowIndices<Bits>(uniformIndices(indices, Bits), anchors);
}

uint64_t storedIndices(const uint8_t* indices, int bits, bc7::AnchorPair anchors) {
  switch (bits) {
    case 2: return storedIndices<2>(indices, anchors);
    case 3: return storedIndices<3>(indices, anchors);
    default: return storedIndices<4>(indices, anchors);
  }
}

void put(Bits128& block, int first, int bits, uint32_t value) {
  block |= static_cast<Bits128>(value & ((uint64_t{1} << bits) - 1)) << first;
}

}  // namespace

void ownzj_PackBlock_BC7(uint32_t mode, uint32_t partition, uint32_t rotation, uint32_t indexSelection,
                         const uint8_t (*endpoints)[4], const int32_t* pBits, const uint8_t* indexSet1,
                         const uint8_t* indexSet2, uint8_t* out) {
  const bc7::ModeLayout& m = bc7::kModeLayouts[mode];
  const bc7::ModeFields& f = bc7::kModeFields[mode];
  Bits128 block = Bits128{1} << mode;
  if (m.partitionBits) put(block, f.partition, m.partitionBits, partition);
  if (m.rotationBits) put(block, f.rotation, m.rotationBits, rotation);
  if (m.selectionBits) put(block, f.selection, m.selectionBits, indexSelection);
  for (int c = 0; c < 3; ++c)
    for (int k = 0; k < m.endpoints(); ++k)
      put(block, f.colour + (c * m.endpoints() + k) * m.colourBits, m.colourBits, endpoints[k][c]);
  if (m.alphaBits)
    for (int k = 0; k < m.endpoints(); ++k) put(block, f.alpha + k * m.alphaBits, m.alphaBits, endpoints[k][3]);
  for (int i = 0; i < m.pBitCount(); ++i) put(block, f.pBits + i, 1, static_cast<uint32_t>(pBits[i]));

  // The partition only picks the anchors here; its range is the caller's.
  const bc7::AnchorPair anchors = m.subsets == 1 ? bc7::AnchorPair{} : bc7::anchorsOf(m.subsets, partition & 63);
  block |= static_cast<Bits128>(storedIndices(indexSet1, m.indexBits, anchors)) << f.firstIndices;
  if (m.secondIndexBits)
    block |= static_cast<Bits128>(storedIndices(indexSet2, m.secondIndexBits, {})) << f.secondIndices;
  texture::storeBlock(out, block);
}

}  // namespace zyr
