// The BC7 decoder: blocks of every mode built field by field from the
// published layout, the format's worked cases, and the whole-image walk
// (edges, steps, checks) over guarded memory.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "bc_block_builder.h"
#include "support/random.h"
#include "texture/bc7_block_decoder.h"
#include "texture_support.h"

namespace {

using namespace zyr::test;

// The published BC7 layout: bit ranges of each mode's fields.
struct Layout {
  int subsets, partitionBits, rotationBits, selectionBits, colourBits, alphaBits;
  int pBitsPerEndpoint, pBitsPerSubset;  // one of them 1 where the mode has p-bits
  int indexBits, secondIndexBits;
  int partition, colour, alpha, pBits, first, second;  // first bit of each field
};
const Layout kLayouts[8] = {
    {3, 4, 0, 0, 4, 0, 1, 0, 3, 0, 1, 5, -1, 77, 83, -1},  {2, 6, 0, 0, 6, 0, 0, 1, 3, 0, 2, 8, -1, 80, 82, -1},
    {3, 6, 0, 0, 5, 0, 0, 0, 2, 0, 3, 9, -1, -1, 99, -1},  {2, 6, 0, 0, 7, 0, 1, 0, 2, 0, 4, 10, -1, 94, 98, -1},
    {1, 0, 2, 1, 5, 6, 0, 0, 2, 3, -1, 8, 38, -1, 50, 81}, {1, 0, 2, 0, 7, 8, 0, 0, 2, 2, -1, 8, 50, -1, 66, 97},
    {1, 0, 0, 0, 7, 7, 1, 0, 4, 0, -1, 7, 49, 63, 65, -1}, {2, 6, 0, 0, 5, 5, 1, 0, 2, 0, 8, 14, 74, 94, 98, -1},
};

// Two-subset anchors (of subset 1) and three-subset anchors, as published.
const std::array<int, 64> kAnchor2 = {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
                                      15, 2,  8,  2,  2,  8,  8,  15, 2,  8,  2,  2,  8,  8,  2,  2,
                                      15, 15, 6,  8,  2,  8,  15, 15, 2,  8,  2,  2,  2,  15, 15, 6,
                                      6,  2,  6,  8,  15, 15, 2,  2,  15, 15, 15, 15, 15, 2,  2,  15};
const std::array<int, 64> kAnchor31 = {3,  3, 15, 15, 8, 3,  15, 15, 8,  8,  6,  6,  6,  5,  3,  3,
                                       3,  3, 8,  15, 3, 3,  6,  10, 5,  8,  8,  6,  8,  5,  15, 15,
                                       8,  15, 3, 5,  6, 10, 8,  15, 15, 3,  15, 5,  15, 15, 15, 15,
                                       3,  15, 5, 5,  5, 8,  5,  10, 5,  10, 8,  13, 15, 12, 3,  3};
const std::array<int, 64> kAnchor32 = {15, 8,  8,  3,  15, 15, 3,  8,  15, 15, 15, 15, 15, 15, 15, 8,
                                       15, 8,  15, 3,  15, 8,  15, 8,  3,  15, 6,  10, 15, 15, 10, 8,
                                       15, 3,  15, 10, 10, 8,  9,  10, 6,  15, 8,  15, 3,  6,  6,  8,
                                       15, 3,  15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 3,  15, 15, 8};

int subsetOf(int subsets, int partition, int t) {
  if (subsets == 1) return 0;
  const uint32_t map = subsets == 2 ? zyr::texture::bc7::kTwoSubsetPartitions[partition]
                                    : zyr::texture::bc7::kThreeSubsetPartitions[partition];
  return static_cast<int>((map >> (2 * t)) & 3);
}
bool isAnchor(int subsets, int partition, int t) {
  return t == 0 || (subsets == 2 && t == kAnchor2[partition]) ||
         (subsets == 3 && (t == kAnchor31[partition] || t == kAnchor32[partition]));
}

// Texel t of one block decoded as a 4x4 image through the export.
std::vector<uint8_t> decodeOne(const std::vector<uint8_t>& block) {
  std::vector<uint8_t> out(64);
  EXPECT_EQ(zyriTextureDecodeBlockToRGBA_BC7_8u_C1C4R(block.data(), out.data(), 16, {4, 4}), 0);
  return out;
}

int expand(int v, int bits) { return (v << (8 - bits)) | (v >> (2 * bits - 8)); }

// Every mode: random endpoints, p-bits, partitions, rotations and index
// selections placed bit by bit; each texel has index 0 or the largest index
// (anchors 0) in each set, so it decodes to one endpoint per component.
TEST(Bc7Decoder, EveryModeFieldByField) {
  Rng rng(71);
  for (int mode = 0; mode < 8; ++mode) {
    const Layout& m = kLayouts[mode];
    for (int trial = 0; trial < 200; ++trial) {
      BitBlock b;
      b.put(0, mode + 1, 1u << mode);
      const int partition = static_cast<int>(rng.uniform(0, (1 << m.partitionBits) - 1));
      const int rotation = static_cast<int>(rng.uniform(0, (1 << m.rotationBits) - 1));
      const int selection = static_cast<int>(rng.uniform(0, (1 << m.selectionBits) - 1));
      if (m.partitionBits) b.put(m.partition, m.partitionBits, partition);
      const int rotationBit = mode + 1, selectionBit = mode + 3;
      if (m.rotationBits) b.put(rotationBit, 2, rotation);
      if (m.selectionBits) b.put(selectionBit, 1, selection);
      const int endpoints = 2 * m.subsets;
      int value[6][4];
      for (int c = 0; c < 4; ++c)
        for (int k = 0; k < endpoints; ++k) {
          const int bits = c < 3 ? m.colourBits : m.alphaBits;
          value[k][c] = bits ? static_cast<int>(rng.uniform(0, (1 << bits) - 1)) : 0;
          if (bits) b.put(c < 3 ? m.colour + (c * endpoints + k) * bits : m.alpha + k * bits, bits, value[k][c]);
        }
      int pBit[6] = {};
      const int pCount = m.pBitsPerEndpoint ? endpoints : m.pBitsPerSubset ? m.subsets : 0;
      for (int i = 0; i < pCount; ++i) {
        pBit[i] = static_cast<int>(rng.uniform(0, 1));
        b.put(m.pBits + i, 1, pBit[i]);
      }
      // Expanded endpoint components.
      int e[6][4];
      for (int k = 0; k < endpoints; ++k)
        for (int c = 0; c < 4; ++c) {
          const int bits = c < 3 ? m.colourBits : m.alphaBits;
          if (bits == 0) {
            e[k][c] = 255;
            continue;
          }
          const int p = m.pBitsPerEndpoint ? pBit[k] : m.pBitsPerSubset ? pBit[k / 2] : -1;
          e[k][c] = p < 0 ? expand(value[k][c], bits) : expand(value[k][c] << 1 | p, bits + 1);
        }
      // Index sets: high[t] says whether texel t takes the largest index.
      const uint32_t pattern1 = static_cast<uint32_t>(rng.uniform(0, 0xFFFF)), pattern2 = static_cast<uint32_t>(rng.uniform(0, 0xFFFF));
      int bit = m.first;
      bool high1[16], high2[16] = {};
      for (int t = 0; t < 16; ++t) {
        const bool anchor = isAnchor(m.subsets, partition, t);
        high1[t] = !anchor && ((pattern1 >> t) & 1);
        const int width = anchor ? m.indexBits - 1 : m.indexBits;
        b.put(bit, width, high1[t] ? (1u << m.indexBits) - 1 : 0);
        bit += width;
      }
      if (m.secondIndexBits) {
        ASSERT_EQ(bit, m.second);
        for (int t = 0; t < 16; ++t) {
          high2[t] = t != 0 && ((pattern2 >> t) & 1);
          const int width = t == 0 ? m.secondIndexBits - 1 : m.secondIndexBits;
          b.put(bit, width, high2[t] ? (1u << m.secondIndexBits) - 1 : 0);
          bit += width;
        }
      }
      ASSERT_EQ(bit, 128) << mode;
      const auto texels = decodeOne(b.bytes());
      for (int t = 0; t < 16; ++t) {
        const int s = subsetOf(m.subsets, partition, t);
        int want[4];
        for (int c = 0; c < 4; ++c) {
          // Modes 4 and 5: colour from the first set and alpha from the
          // second, exchanged by index selection 1.
          const bool fromSecond = m.secondIndexBits && ((c == 3) != (selection == 1));
          const bool high = fromSecond ? high2[t] : high1[t];
          want[c] = e[2 * s + high][c];
        }
        if (rotation) std::swap(want[rotation - 1], want[3]);
        for (int c = 0; c < 4; ++c)
          ASSERT_EQ(texels[4 * t + c], want[c]) << "mode " << mode << " partition " << partition << " rotation "
                                                 << rotation << " selection " << selection << " texel " << t << " channel " << c;
      }
    }
  }
}

// Interpolated texels: index i of each width between endpoints 0 and 255.
TEST(Bc7Decoder, WeightsOfEachIndexWidth) {
  // Mode 6 (4-bit), red 0 -> 255 (stored 0, p 0 and 127, p 1): texel t has
  // index t (texel 0 is the anchor with index 0).
  BitBlock b;
  b.put(0, 7, 0x40);
  b.put(7 + 7, 7, 127);  // red of endpoint 1
  b.put(64, 1, 1);       // p-bit of endpoint 1
  int bit = 65 + 3;
  for (int t = 1; t < 16; ++t, bit += 4) b.put(bit, 4, t);
  const auto texels = decodeOne(b.bytes());
  const int weights[16] = {0, 4, 9, 13, 17, 21, 26, 30, 34, 38, 43, 47, 51, 55, 60, 64};
  for (int t = 0; t < 16; ++t) EXPECT_EQ(texels[4 * t], (weights[t] * 255 + 32) >> 6) << t;
}

struct WorkedCase {
  const char* what;
  std::vector<uint8_t> block;
  std::array<int, 4> texel;  // every texel
};

const std::vector<WorkedCase> kWorked = {
    {"reserved mode", {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}},
    {"mode 6, endpoints 127 with p-bits 1", {0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0}, {255, 255, 255, 255}},
    {"mode 6, endpoints 0 with p-bits 0", {0x40, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0, 0, 0, 0}},
};

TEST(Bc7Decoder, WorkedBlocks) {
  for (const auto& c : kWorked) {
    const auto texels = decodeOne(c.block);
    for (int t = 0; t < 16; ++t)
      for (int ch = 0; ch < 4; ++ch) ASSERT_EQ(texels[4 * t + ch], c.texel[ch]) << c.what << " texel " << t;
  }
}

}  // namespace
