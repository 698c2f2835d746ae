// What the two halves of the BC7 encoder share: the per-mode parameters and
// the counts that follow from them, the index widths of a rotation and index
// selection, the endpoint estimate that passes from the search to the full
// encoding, and the palette scan by which both measure a texel's error.
#pragma once

#include <array>
#include <cfloat>
#include <climits>
#include <cstdint>
#include <cstring>

#include "texture/bc7_block_decoder.h"
#include "texture/bc7_tables.h"

namespace zyr {

// One mode's parameters (the published BC7 mode table), in the encoder's terms.
struct BC7ModeInfo {
  int32_t subsetsMinus1, partitionBits, pBitCount, rotationBits, indexSelectionBits, indexBits,
      secondaryIndexBits;
  uint8_t colourBits[4];       // R, G, B, A: stored endpoint bits without the p-bit (A 0: no alpha)
  uint8_t colourBitsWithP[4];  // precision including the p-bit
};

inline constexpr std::array<BC7ModeInfo, 8> kBC7ModeInfo = {{
    {2, 4, 6, 0, 0, 3, 0, {4, 4, 4, 0}, {5, 5, 5, 0}},
    {1, 6, 2, 0, 0, 3, 0, {6, 6, 6, 0}, {7, 7, 7, 0}},
    {2, 6, 0, 0, 0, 2, 0, {5, 5, 5, 0}, {5, 5, 5, 0}},
    {1, 6, 4, 0, 0, 2, 0, {7, 7, 7, 0}, {8, 8, 8, 0}},
    {0, 0, 0, 2, 1, 2, 3, {5, 5, 5, 6}, {5, 5, 5, 6}},
    {0, 0, 0, 2, 0, 2, 2, {7, 7, 7, 8}, {7, 7, 7, 8}},
    {0, 0, 2, 0, 0, 4, 0, {7, 7, 7, 7}, {8, 8, 8, 8}},
    {1, 6, 4, 0, 0, 2, 0, {5, 5, 5, 5}, {6, 6, 6, 6}},
}};

namespace texture::bc7 {

inline constexpr int kMaxSubsets = 3;
inline constexpr double kLargestError = DBL_MAX;  // 1.7976931348623157e308

// Partitions P, partitions encoded in full K (a quarter, at least one),
// rotations R and index selections S of a mode.
struct ModeCounts {
  int partitions, encoded, rotations, selections;
};
constexpr ModeCounts countsOf(int mode) {
  const BC7ModeInfo& m = kBC7ModeInfo[mode];
  const int p = 1 << m.partitionBits;
  return {p, p >> 2 ? p >> 2 : 1, 1 << m.rotationBits, 1 << m.indexSelectionBits};
}

constexpr int subsetsOf(int mode) { return kBC7ModeInfo[mode].subsetsMinus1 + 1; }

// The subset map of a mode's partition, packed as in bc7_partitions.h.
constexpr uint32_t subsetMap(int mode, int partition) {
  const int subsets = subsetsOf(mode);
  return subsets == 1 ? 0 : subsets == 2 ? kTwoSubsetPartitions[partition] : kThreeSubsetPartitions[partition];
}

// Colour and alpha index bits of an index selection; alpha bits 0 mean that
// one index set serves all four channels.
struct IndexWidths {
  int colour, alpha;
};
constexpr IndexWidths indexWidths(int mode, int indexSelection) {
  const BC7ModeInfo& m = kBC7ModeInfo[mode];
  return indexSelection ? IndexWidths{m.secondaryIndexBits, m.indexBits} : IndexWidths{m.indexBits, m.secondaryIndexBits};
}

// A byte quantised to a channel of precision p (p-bit included): rounded to
// nearest, the sum limited to 255; a channel of precision 0 (no alpha) holds 255.
constexpr uint8_t quantize(uint32_t v, int p) {
  if (p == 0) return 255;
  if (p == 8) return static_cast<uint8_t>(v);
  return static_cast<uint8_t>((v + (1u << (7 - p)) < 255 ? v + (1u << (7 - p)) : 255) >> (8 - p));
}
// A channel value of precision p as the byte the decoder expands it to.
constexpr uint8_t unquantize(uint32_t q, int p) {
  if (p == 0) return 255;
  const uint32_t x = (q << (8 - p)) & 255;
  return static_cast<uint8_t>(x | (x >> p));
}

}  // namespace texture::bc7

// Per subset, endpoint 0 then endpoint 1, each R, G, B, A; only the mode's
// subsets are written.
struct BC7EndpointEstimate {
  uint8_t endpoint[texture::bc7::kMaxSubsets][2][4];
};
static_assert(sizeof(BC7EndpointEstimate) == 24);

namespace texture::bc7 {

// A texel or palette entry as one word: R | G << 8 | B << 16 | A << 24.
inline uint32_t texelWord(const uint8_t* rgba) {
  uint32_t w;
  std::memcpy(&w, rgba, 4);
  return w;
}
constexpr int32_t channelOf(uint32_t word, int c) { return static_cast<int32_t>((word >> (8 * c)) & 0xFF); }

// A palette: colour entries in bytes 0 to 2 (0 to 3 with one index set),
// alpha entries in byte 3.
struct Palette {
  uint32_t entry[16];
  int colourEntries, alphaEntries;  // alphaEntries 0: one index set
};

// The palette between two 8-bit endpoints for the index widths: colour
// entries interpolated in all four channels at once, then with a separate
// alpha set the alpha byte of the first alpha entries replaced.
inline void fillPalette(uint32_t e0, uint32_t e1, IndexWidths widths, Palette* palette) {
  palette->colourEntries = 1 << widths.colour;
  palette->alphaEntries = widths.alpha ? 1 << widths.alpha : 0;
  switch (widths.colour) {
    case 2: buildPalette<2>(e0, e1, palette->entry); break;
    case 3: buildPalette<3>(e0, e1, palette->entry); break;
    default: buildPalette<4>(e0, e1, palette->entry); break;
  }
  if (widths.alpha) {
    const uint16_t* wa = weights(widths.alpha);
    for (int j = 0; j < palette->alphaEntries; ++j)
      palette->entry[j] = (palette->entry[j] & 0x00FFFFFFu) | interpolate(e0 >> 24, e1 >> 24, wa[j]) << 24;
  }
}

// Squared differences of bytes.  The format's distance is each difference
// in float, squared in float and summed in double: every term is an integer
// below 2^16 and every sum below 2^31, so integer arithmetic gives the very
// same values, and so do the subset and block errors built from them.
template <int First, int Count>
inline int32_t distance(uint32_t texel, uint32_t entry) {
  int32_t d = 0;
  for (int c = First; c < First + Count; ++c) {
    const int32_t diff = channelOf(texel, c) - channelOf(entry, c);
    d += diff * diff;
  }
  return d;
}

// Above every distance and error of a block (16 x 4 x 255^2).
inline constexpr int32_t kNoError = INT32_MAX;

struct ScanResult {
  int32_t error;
  int index;
};

// The entries in order until the best distance is 0 or an entry is farther
// than the best; the index is where the best was first reached.
template <int First, int Count>
inline ScanResult scan(uint32_t texel, const Palette& palette, int entries) {
  ScanResult best{kNoError, 0};
  for (int i = 0; i < entries; ++i) {
    if (best.error <= 0) break;
    const int32_t d = distance<First, Count>(texel, palette.entry[i]);
    if (d > best.error) break;
    if (d < best.error) best = {d, i};
  }
  return best;
}

// The error of a texel against its subset's palette, with the chosen indices.
struct TexelFit {
  int32_t error;
  int colourIndex, alphaIndex;
};
inline TexelFit fitTexel(uint32_t texel, const Palette& palette) {
  if (palette.alphaEntries == 0) {
    const ScanResult c = scan<0, 4>(texel, palette, palette.colourEntries);
    return {c.error, c.index, 0};
  }
  const ScanResult c = scan<0, 3>(texel, palette, palette.colourEntries);
  const ScanResult a = scan<3, 1>(texel, palette, palette.alphaEntries);
  return {c.error + a.error, c.index, a.index};
}

}  // namespace texture::bc7
}  // namespace zyr
