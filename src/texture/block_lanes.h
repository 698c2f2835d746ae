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
#include "texture/reciprocals.h"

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

// The alpha palette of a0, a1 in bytes 0..7 (and again in 8..15), computed
// in 16-bit lanes: lane j = (w0[j] a0 + w1[j] a1 + bias) / divisor for the
// mode's weights, the six-value mode's lanes 6 and 7 then set to 0 and 255.
alignas(16) inline constexpr uint16_t kEightWeights0[8] = {7, 0, 6, 5, 4, 3, 2, 1};
alignas(16) inline constexpr uint16_t kEightWeights1[8] = {0, 7, 1, 2, 3, 4, 5, 6};
alignas(16) inline constexpr uint16_t kSixWeights0[8] = {5, 0, 4, 3, 2, 1, 0, 0};
alignas(16) inline constexpr uint16_t kSixWeights1[8] = {0, 5, 1, 2, 3, 4, 0, 0};
alignas(16) inline constexpr uint16_t kSixEnds[8] = {0, 0, 0, 0, 0, 0, 0, kOpaque};

HWY_INLINE ByteVec alphaPaletteVector(int a0, int a1) {
  const Words d;
  const auto v0 = hn::Set(d, static_cast<uint16_t>(a0)), v1 = hn::Set(d, static_cast<uint16_t>(a1));
  const auto weighted = [&](const uint16_t* w0, const uint16_t* w1, uint16_t bias) {
    return hn::Add(hn::Add(hn::Mul(v0, hn::Load(d, w0)), hn::Mul(v1, hn::Load(d, w1))), hn::Set(d, bias));
  };
  const auto eight = hn::MulHigh(weighted(kEightWeights0, kEightWeights1, 3), hn::Set(d, kSeventh));
  const auto six = hn::Or(hn::MulHigh(weighted(kSixWeights0, kSixWeights1, 2), hn::Set(d, kFifth)), hn::Load(d, kSixEnds));
  const auto palette = hn::BitCast(hn::Full128<int16_t>(), hn::IfThenElse(hn::Gt(v0, v1), eight, six));
  return simd::packU8InBlocks(palette, palette);
}

// The 16 values of an interpolated-alpha block, texel order.
HWY_INLINE ByteVec alphaValues(const uint8_t* half) {
  return hn::TableLookupBytes(alphaPaletteVector(half[0], half[1]), alphaIndices(half));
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

// The colour palette as four RGBA values in one vector, computed in 16-bit
// lanes holding the channels of two entries.  The fields of c0 and c1 are
// moved to the top of their lanes by a multiply and kept, and the 8-bit
// expansion (top bits repeated below) is the sum of two high multiplies;
// then P2, P3 = (2 P0 + P1) / 3, (P0 + 2 P1) / 3 (four colours) or
// P2 = (P0 + P1) / 2, P3 = 0 (three colours), from P0, P1 and the same with
// the halves exchanged.  The A of every entry but a three-colour P3 is `alpha`.
alignas(16) inline constexpr uint16_t kFieldToTop[8] = {1, 1 << 5, 1 << 11, 0, 1, 1 << 5, 1 << 11, 0};
alignas(16) inline constexpr uint16_t kFieldKeep[8] = {0xF800, 0xFC00, 0xF800, 0, 0xF800, 0xFC00, 0xF800, 0};
alignas(16) inline constexpr uint16_t kFieldRepeat[8] = {1 << 3, 1 << 2, 1 << 3, 0, 1 << 3, 1 << 2, 1 << 3, 0};
alignas(16) inline constexpr uint16_t kAlphaLanes[8] = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
alignas(16) inline constexpr uint16_t kFirstEntry[8] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0};
inline constexpr uint16_t kTopByte = 1 << 8;  // x * 2^8 >> 16 = x >> 8

template <bool kAlwaysFourColours>
HWY_INLINE ByteVec colourPaletteVector(uint32_t c0, uint32_t c1, uint16_t alpha) {
  const Words d;
  const hn::Full128<uint64_t> d64;
  const auto ends = hn::BitCast(d, hn::InterleaveLower(d64, hn::BitCast(d64, hn::Set(d, static_cast<uint16_t>(c0))),
                                                      hn::BitCast(d64, hn::Set(d, static_cast<uint16_t>(c1)))));
  const auto top = hn::And(hn::Mul(ends, hn::Load(d, kFieldToTop)), hn::Load(d, kFieldKeep));
  const auto p01 = hn::Or(hn::Or(hn::MulHigh(top, hn::Set(d, kTopByte)), hn::MulHigh(top, hn::Load(d, kFieldRepeat))),
                          hn::And(hn::Set(d, alpha), hn::Load(d, kAlphaLanes)));
  const auto p10 = hn::BitCast(d, hn::Shuffle01(hn::BitCast(d64, p01)));
  const auto third = hn::Set(d, kThird);
  auto p23 = hn::MulHigh(hn::Add(hn::Add(p01, p01), p10), third);
  if constexpr (!kAlwaysFourColours) {
    const auto three = hn::And(hn::ShiftRight<1>(hn::Add(p01, p10)), hn::Load(d, kFirstEntry));
    const auto four = hn::BitCast(d, hn::VecFromMask(hn::Full128<int32_t>(), hn::Gt(hn::Set(hn::Full128<int32_t>(), static_cast<int32_t>(c0)),
                                                                                  hn::Set(hn::Full128<int32_t>(), static_cast<int32_t>(c1)))));
    p23 = hn::IfVecThenElse(four, p23, three);
  }
  const hn::Full128<int16_t> di;
  return simd::packU8InBlocks(hn::BitCast(di, p01), hn::BitCast(di, p23));
}

}  // namespace zyr::texture::lanes
