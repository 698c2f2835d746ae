// The plain forms of the block encoders: each step of each rule in turn,
// texel by texel, for the vector kernels to be held against.
#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "common/scalar.h"
#include "texture/block_encoders.h"
#include "texture/dxt_blocks.h"

namespace zyr {
namespace {

namespace tx = texture;

// Encodes one tile into one block in plain integer arithmetic. Each endpoint pair comes from the
// extremes of the values, and each texel then gets an index relative to that pair; the 16-byte
// formats join two 8-byte halves, alpha or luma first. The colour network and the alpha index step
// are shared between the RGBA and YCoCg formats, which differ in how they choose endpoints. Only
// the YCoCg encoder changes its input tile, and its later steps work on the changed values.
constexpr int kRgbaBytes = 4;

// The empty range is inverted, so the first value added sets both ends; this holds for values from
// 0 to 255.
struct Range {
  int min = 255, max = 0;
  void add(int v) {
    min = std::min(min, v);
    max = std::max(max, v);
  }
};

// Packs 3 bits per texel into bytes 2 to 7, low bits first, and leaves the endpoint bytes alone.
// An index above 7 would spill into the next texel's bits.
void storeAlphaIndices(const int (&index)[tx::kTileTexels], uint8_t* block) {
  uint64_t field = 0;
  for (int i = 0; i < tx::kTileTexels; ++i) field |= static_cast<uint64_t>(index[i]) << (tx::kAlphaIndexBits * i);
  for (int k = 0; k < 6; ++k) block[2 + k] = static_cast<uint8_t>(field >> (8 * k));
}

// The 16 values of channel `channel` of a tile of `pixelBytes` per texel.
void gather(const uint8_t* tile, int pixelBytes, int channel, uint8_t* values) {
  for (int i = 0; i < tx::kTileTexels; ++i) values[i] = tile[i * pixelBytes + channel];
}

}  // namespace

// Five comparisons give the two index bits without a search for the minimum. Distances 20, 40, 5,
// 25 set b1, b2 and b3, hence x0 alone, and the result is 2. All comparisons are strict, so four
// equal distances give 0.
int scalar::colourIndex(int d0, int d1, int d2, int d3) {
  const bool b0 = d0 > d3, b1 = d1 > d2, b2 = d0 > d2, b3 = d1 > d3, b4 = d2 > d3;
  const bool x0 = b1 && b2, x1 = b0 && b3, x2 = b0 && b4;
  return static_cast<int>(x2) + 2 * static_cast<int>(x0 || x1);
}

void scalar::encodeBlockDxt1(const uint8_t* tile, uint8_t* block) {
  Range range[3];
  for (int i = 0; i < tx::kTileTexels; ++i)
    for (int c = 0; c < 3; ++c) range[c].add(tile[kRgbaBytes * i + c]);
  int hi[3], lo[3];
  for (int c = 0; c < 3; ++c) {
    // A range of 0 to 255 is inset by 15 to 15 and 240; a range below 16 is not inset. hi stays at
    // or above lo in each channel, so c0 >= c1.
    const int inset = (range[c].max - range[c].min) >> 4;
    hi[c] = range[c].max - inset;
    lo[c] = range[c].min + inset;
  }
  const auto quantise = [](const int* v) {
    return static_cast<uint32_t>((v[0] & 0xF8) << 8 | (v[1] & 0xFC) << 3 | v[2] >> 3);
  };
  const uint32_t c0 = quantise(hi), c1 = quantise(lo);
  // The four-colour palette is right even for c0 == c1, where a DXT1 decoder picks the
  // three-colour one: all entries are then equal, each texel gets index 0, and entry 0 is the same
  // in both modes. The alpha of 0 is never read.
  const auto palette = tx::colourPalette(c0, c1, true, 0);
  uint32_t indexWord = 0;
  for (int i = 0; i < tx::kTileTexels; ++i) {
    int d[4];
    for (int k = 0; k < 4; ++k) {
      d[k] = 0;
      for (int c = 0; c < 3; ++c) d[k] += std::abs(tile[kRgbaBytes * i + c] - static_cast<int>(palette[k] >> (8 * c) & 0xFF));
    }
    indexWord |= static_cast<uint32_t>(colourIndex(d[0], d[1], d[2], d[3])) << (tx::kColourIndexBits * i);
  }
  storeUnaligned(block, static_cast<uint16_t>(c0));
  storeUnaligned(block + 2, static_cast<uint16_t>(c1));
  storeUnaligned(block + 4, indexWord);
}

void scalar::encodeAlphaIndices(const uint8_t* values, int hi, int lo, uint8_t* block) {
  block[0] = static_cast<uint8_t>(hi);
  block[1] = static_cast<uint8_t>(lo);
  // Each threshold lies about half a palette step above its level. For hi = 140 and lo = 0, half
  // is 10 and the thresholds are 10, 30, 50 up to 130.
  const int half = (hi - lo) / 14;
  int threshold[7];
  for (int k = 0; k < 7; ++k) threshold[k] = (k * hi + (7 - k) * lo) / 7 + half;
  int index[tx::kTileTexels];
  for (int i = 0; i < tx::kTileTexels; ++i) {
    int count = 0;
    for (int k = 0; k < 7; ++k) count += values[i] <= threshold[k];
    // The count runs from 0 at hi to 7 at lo, while the palette stores hi, lo, then the steps down
    // from hi. With hi = 140 and lo = 0, the value 140 has count 0 and gets index 0, the value 0
    // has count 7 and gets index 1, and 120 has count 1 and gets index 2, which decodes to 120.
    const int x = (count + 1) % 8;
    index[i] = x < 2 ? x ^ 1 : x;
  }
  storeAlphaIndices(index, block);
}

void scalar::encodeAlphaBlock(const uint8_t* values, uint8_t* block) {
  Range range;
  for (int i = 0; i < tx::kTileTexels; ++i) range.add(values[i]);
  const int inset = (range.max - range.min) >> 4;
  encodeAlphaIndices(values, range.max - inset, range.min + inset, block);
}

void scalar::encodeBlockDxt3(const uint8_t* tile, uint8_t* block) {
  uint64_t word = 0;
  // Alpha is truncated to its high nibble, so 255 comes back as 255 but 31 comes back as 17.
  for (int i = 0; i < tx::kTileTexels; ++i) word |= static_cast<uint64_t>(tile[kRgbaBytes * i + 3] >> 4) << (tx::kExplicitAlphaBits * i);
  storeUnaligned(block, word);
  encodeBlockDxt1(tile, block + tx::kHalfBlockBytes);
}

void scalar::encodeBlockDxt5(const uint8_t* tile, uint8_t* block) {
  uint8_t alphas[tx::kTileTexels];
  gather(tile, kRgbaBytes, 3, alphas);
  encodeAlphaBlock(alphas, block);
  encodeBlockDxt1(tile, block + tx::kHalfBlockBytes);
}

void scalar::encodeBlockBc4(const uint8_t* tile, uint8_t* block) { encodeAlphaBlock(tile, block); }

void scalar::encodeBlockBc5(const uint8_t* tile, uint8_t* block) {
  uint8_t values[tx::kTileTexels];
  for (int channel = 0; channel < 2; ++channel) {
    gather(tile, 2, channel, values);
    encodeAlphaBlock(values, block + tx::kHalfBlockBytes * channel);
  }
}

// YCoCg-DXT5: Y as an alpha block with the exact extremes as endpoints; Co
// and Cg scaled by 1, 2 or 4 about 128, their inset range in 4 fraction bits
// as the red and green of the colour half, the scale code in its blue; the
// Cg endpoints exchanged when most texels lie off the Co-Cg diagonal.
void scalar::encodeBlockYCoCgDxt5(uint8_t* tile, uint8_t* block) {
  constexpr int kPixel = 3, kCo = 1, kCg = 2;
  int m = 0;
  for (int i = 0; i < tx::kTileTexels; ++i)
    m = std::max({m, std::abs(tile[kPixel * i + kCo] - 128), std::abs(tile[kPixel * i + kCg] - 128)});
  // The limits keep the scaled values in a byte: 31 * 4 + 128 = 252 and 63 * 2 + 128 = 254, while
  // 32 * 4 + 128 would wrap to 0.
  const int q = m <= 31 ? 3 : m <= 63 ? 1 : 0, s = q + 1;
  Range range[2];
  for (int i = 0; i < tx::kTileTexels; ++i)
    for (int c = 0; c < 2; ++c) {
      uint8_t& v = tile[kPixel * i + kCo + c];
      // Written back in place: the range, the diagonal count and the distances below all read the
      // scaled bytes.
      v = static_cast<uint8_t>(s * (v - 128) + 128);
      range[c].add(v);
    }
  int high[2], low[2];
  for (int c = 0; c < 2; ++c) {
    // With lo = 100 and hi = 139, d is 32 and the ends move to 102 and 137. Below a range of 7, d
    // is negative and the ends move outwards instead, so l needs the clamp at 0; h cannot pass
    // 255.
    const int lo = range[c].min, hi = range[c].max, d = (hi - lo) - 7;
    const int h = (16 * hi - d) >> 4, l = std::max(0, (16 * lo + d) >> 4);
    const int keep = c == 0 ? 0xF8 : 0xFC, shift = c == 0 ? 5 : 6;
    // Repeating the top bits gives the value a decoder expands from the 565 field, so 137 becomes
    // 140 for Co. The indices are thus chosen against the decoded colours.
    high[c] = (h & keep) | (h >> shift);
    low[c] = (l & keep) | (l >> shift);
  }
  const int midCo = (low[0] + high[0] + 1) >> 1, midCg = (low[1] + high[1] + 1) >> 1;
  int offDiagonal = 0;
  for (int i = 0; i < tx::kTileTexels; ++i)
    offDiagonal += (tile[kPixel * i + kCo] >= midCo) != (tile[kPixel * i + kCg] >= midCg);
  // The palette runs along the line between the endpoints, so when high Co goes with low Cg the
  // line must take the other diagonal. A tie of 8 keeps the order. The exchange has to come before
  // c0, c1 and the palette are formed.
  if (offDiagonal > 8) std::swap(high[1], low[1]);
  // Both endpoints carry the same q in blue, so each interpolated entry has it too and blue can be
  // left out of the distances.
  const uint32_t c0 = static_cast<uint32_t>((high[0] >> 3) << 11 | (high[1] >> 2) << 5 | q);
  const uint32_t c1 = static_cast<uint32_t>((low[0] >> 3) << 11 | (low[1] >> 2) << 5 | q);
  const int p[4][2] = {{high[0], high[1]},
                       {low[0], low[1]},
                       {(2 * high[0] + low[0]) / 3, (2 * high[1] + low[1]) / 3},
                       {(high[0] + 2 * low[0]) / 3, (high[1] + 2 * low[1]) / 3}};
  uint32_t indexWord = 0;
  for (int i = 0; i < tx::kTileTexels; ++i) {
    int d[4];
    for (int k = 0; k < 4; ++k) d[k] = std::abs(p[k][0] - tile[kPixel * i + kCo]) + std::abs(p[k][1] - tile[kPixel * i + kCg]);
    indexWord |= static_cast<uint32_t>(colourIndex(d[0], d[1], d[2], d[3])) << (tx::kColourIndexBits * i);
  }
  uint8_t luma[tx::kTileTexels];
  gather(tile, kPixel, 0, luma);
  Range y;
  for (const uint8_t v : luma) y.add(v);
  // Y was not scaled, so the luma gathered here is still the input's, and its exact extremes
  // satisfy hi >= lo.
  encodeAlphaIndices(luma, y.max, y.min, block);
  storeUnaligned(block + 8, static_cast<uint16_t>(c0));
  storeUnaligned(block + 10, static_cast<uint16_t>(c1));
  storeUnaligned(block + 12, indexWord);
}

}  // namespace zyr
