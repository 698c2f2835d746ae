// Vector steps shared by the block decoders: the 2-bit colour indices and the
// 3-bit alpha indices of one block turned into byte shuffles, and the alpha
// bytes of 16 texels placed into the A bytes of RGBA rows.  All in 128-bit
// vectors: one block's tile row is one vector of RGBA pixels.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/simd.h"
#include "texture/dxt_blocks.h"

namespace zyr::texture::lanes {

using Bytes = hn::Full128<uint8_t>;
using Words = hn::Full128<uint16_t>;
using ByteVec = hn::Vec128<uint8_t>;
using Shuffle = std::array<uint8_t, 16>;

inline constexpr uint8_t kZeroByte = 0x80;  // a shuffle index that gives 0

// For each value b of one byte of a colour index word (the indices of four
// texels of a row), the shuffle that picks each texel's entry from a palette
// of four RGBA values: output byte 4p + c = byte 4 * index(p) + c.
constexpr std::array<Shuffle, 256> makeColourRowShuffles() {
  std::array<Shuffle, 256> t{};
  for (int b = 0; b < 256; ++b)
    for (int j = 0; j < 16; ++j) t[b][j] = static_cast<uint8_t>(4 * (b >> (2 * (j / 4)) & 3) + j % 4);
  return t;
}
alignas(16) inline constexpr std::array<Shuffle, 256> kColourRowShuffles = makeColourRowShuffles();

// Row r of a tile from a palette of four RGBA values and the index word.
HWY_INLINE ByteVec colourRow(ByteVec palette, uint32_t indexWord, int r) {
  const Bytes d;
  return hn::TableLookupBytes(palette, hn::Load(d, kColourRowShuffles[indexWord >> (8 * r) & 0xFF].data()));
}

// The 3-bit index of texel i lies at bit 16 + 3i of an interpolated-alpha
// block.  Each texel's index is read from the 16-bit window of bytes w, w + 1
// with w = (bit - 1) / 8, so that the shift s = bit - 8w is 1 to 8 and a
// high multiply by 2^(16 - s) does it; texels 0..7 form one vector of 16-bit
// lanes, texels 8..15 another.
struct AlphaIndexSteps {
  Shuffle windows[2];
  std::array<uint16_t, 8> multipliers[2];
};
constexpr AlphaIndexSteps makeAlphaIndexSteps() {
  AlphaIndexSteps s{};
  for (int i = 0; i < 16; ++i) {
    const int bit = 16 + kAlphaIndexBits * i, w = (bit - 1) / 8, shift = bit - 8 * w;
    s.windows[i / 8][2 * (i % 8)] = static_cast<uint8_t>(w);
    s.windows[i / 8][2 * (i % 8) + 1] = w + 1 < 8 ? static_cast<uint8_t>(w + 1) : kZeroByte;
    s.multipliers[i / 8][i % 8] = static_cast<uint16_t>(1u << (16 - shift));
  }
  return s;
}
alignas(16) inline constexpr AlphaIndexSteps kAlphaIndexSteps = makeAlphaIndexSteps();

// The 16 alpha indices of the interpolated-alpha block at `half`, one byte
// each in texel order.
HWY_INLINE ByteVec alphaIndices(const uint8_t* half) {
  const Bytes d8;
  const Words d16;
  const auto block = hn::BitCast(d8, hn::Set(hn::Full128<uint64_t>(), blockWord(half)));
  const auto seven = hn::Set(d16, 7);
  const auto select = [&](int part) {
    const auto window = hn::BitCast(d16, hn::TableLookupBytesOr0(block, hn::Load(d8, kAlphaIndexSteps.windows[part].data())));
    return hn::BitCast(hn::Full128<int16_t>(), hn::And(hn::MulHigh(window, hn::Load(d16, kAlphaIndexSteps.multipliers[part].data())), seven));
  };
  return simd::packU8InBlocks(select(0), select(1));
}

// The 16 values of an interpolated-alpha block, texel order.
HWY_INLINE ByteVec alphaValues(const uint8_t* half) {
  alignas(16) std::array<uint8_t, 16> palette{};
  const auto p = alphaPalette(half[0], half[1]);
  for (int k = 0; k < kAlphaPaletteSize; ++k) palette[k] = p[k];
  return hn::TableLookupBytes(hn::Load(Bytes(), palette.data()), alphaIndices(half));
}

// Shuffles that move the alpha bytes of the four texels of row r into the A
// bytes of four RGBA pixels, zero elsewhere.
constexpr std::array<Shuffle, 4> makeAlphaToRow() {
  std::array<Shuffle, 4> t{};
  for (int r = 0; r < 4; ++r)
    for (int j = 0; j < 16; ++j) t[r][j] = j % 4 == 3 ? static_cast<uint8_t>(4 * r + j / 4) : kZeroByte;
  return t;
}
alignas(16) inline constexpr std::array<Shuffle, 4> kAlphaToRow = makeAlphaToRow();

HWY_INLINE ByteVec alphaOfRow(ByteVec alphas, int r) {
  return hn::TableLookupBytesOr0(alphas, hn::Load(Bytes(), kAlphaToRow[r].data()));
}

// A palette of four packed RGBA values as one vector.
HWY_INLINE ByteVec paletteVector(const std::array<uint32_t, kColourPaletteSize>& palette) {
  return hn::LoadU(Bytes(), reinterpret_cast<const uint8_t*>(palette.data()));
}

}  // namespace zyr::texture::lanes
