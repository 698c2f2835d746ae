// The three 8-byte building blocks of the DXT family, as the published DXT1
// (BC1), DXT3 (BC2), DXT5 (BC3) and BC4 layouts define them, little-endian:
//
//   colour block              c0 (565), c1 (565), a 32-bit word of 2-bit indices
//   explicit-alpha block      a 64-bit word of 4-bit alphas
//   interpolated-alpha block  a0, a1 (8-bit), a 48-bit field of 3-bit indices
//
// Texel i of a block is the pixel at column i % 4, row i / 4 of its tile.
// The palettes below are exact integer formulas; every path of the library
// (decoders and the encoders' own palettes) uses them.
#pragma once

#include <array>
#include <cstdint>

#include "common/scalar.h"

namespace zyr::texture {

inline constexpr int kColourIndexBits = 2;
inline constexpr int kAlphaIndexBits = 3;
inline constexpr int kExplicitAlphaBits = 4;
inline constexpr int kAlphaPaletteSize = 8;
inline constexpr int kColourPaletteSize = 4;
inline constexpr int kOpaque = 255;

// 565 fields.
inline constexpr int kRedShift = 11, kGreenShift = 5;
inline constexpr uint32_t kFiveBits = 0x1F, kSixBits = 0x3F;

// The 8-bit expansions of the fields of a 565 colour: the top bits repeated
// into the free low bits.
struct Rgb {
  int r, g, b;
};
constexpr Rgb expand565(uint32_t c) {
  const uint32_t r5 = c >> kRedShift & kFiveBits, g6 = c >> kGreenShift & kSixBits, b5 = c & kFiveBits;
  return {static_cast<int>(r5 << 3 | r5 >> 2), static_cast<int>(g6 << 2 | g6 >> 4), static_cast<int>(b5 << 3 | b5 >> 2)};
}

// RGBA packed as the 4 bytes R, G, B, A of a little-endian 32-bit word.
constexpr uint32_t packRgba(int r, int g, int b, int a) {
  return static_cast<uint32_t>(r) | static_cast<uint32_t>(g) << 8 | static_cast<uint32_t>(b) << 16 |
         static_cast<uint32_t>(a) << 24;
}

// The colour palette as four packed RGBA values.  Four-colour mode: P2 and P3
// at a third and two thirds from P0 to P1, truncated; three-colour mode: P2
// the truncated mean, P3 transparent black.  The A of P0..P2 (and of P3 in
// four-colour mode) is `alpha`: 255 for DXT1, 0 where the alpha comes from an
// alpha block.
constexpr std::array<uint32_t, kColourPaletteSize> colourPalette(uint32_t c0, uint32_t c1, bool fourColours,
                                                                  int alpha) {
  const Rgb p0 = expand565(c0), p1 = expand565(c1);
  if (fourColours)
    return {packRgba(p0.r, p0.g, p0.b, alpha), packRgba(p1.r, p1.g, p1.b, alpha),
            packRgba((2 * p0.r + p1.r) / 3, (2 * p0.g + p1.g) / 3, (2 * p0.b + p1.b) / 3, alpha),
            packRgba((p0.r + 2 * p1.r) / 3, (p0.g + 2 * p1.g) / 3, (p0.b + 2 * p1.b) / 3, alpha)};
  return {packRgba(p0.r, p0.g, p0.b, alpha), packRgba(p1.r, p1.g, p1.b, alpha),
          packRgba((p0.r + p1.r) / 2, (p0.g + p1.g) / 2, (p0.b + p1.b) / 2, alpha), 0};
}

// The alpha palette: eight values (a0 > a1) or six values with 0 and 255
// (a0 <= a1); the interpolation rounds to nearest.
constexpr std::array<uint8_t, kAlphaPaletteSize> alphaPalette(int a0, int a1) {
  std::array<uint8_t, kAlphaPaletteSize> p{};
  p[0] = static_cast<uint8_t>(a0);
  p[1] = static_cast<uint8_t>(a1);
  if (a0 > a1) {
    for (int k = 1; k <= 6; ++k) p[k + 1] = static_cast<uint8_t>(((7 - k) * a0 + k * a1 + 3) / 7);
  } else {
    for (int k = 1; k <= 4; ++k) p[k + 1] = static_cast<uint8_t>(((5 - k) * a0 + k * a1 + 2) / 5);
    p[6] = 0;
    p[7] = kOpaque;
  }
  return p;
}

// Fields of the blocks.
inline uint32_t colourEndpoint(const uint8_t* block, int which) { return loadUnaligned<uint16_t>(block + 2 * which); }
inline uint32_t colourIndexWord(const uint8_t* block) { return loadUnaligned<uint32_t>(block + 4); }
inline uint64_t blockWord(const uint8_t* block) { return loadUnaligned<uint64_t>(block); }
// The 48-bit index field of an interpolated-alpha block, texel i in bits 3i..3i+2.
inline uint64_t alphaIndexField(const uint8_t* block) { return blockWord(block) >> 16; }

}  // namespace zyr::texture
