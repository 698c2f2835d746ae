// Vector steps of the block decoders.  Every 128-bit block of a vector
// belongs to one texture block (for the DXT formats: to one tile row of four
// RGBA pixels of it), so a vector of N 128-bit blocks decodes N adjacent
// blocks side by side and every operation works within 128-bit blocks: each
// block gets the same texels at every vector width.  The palettes are
// computed in 16-bit lanes from the block's own bytes, and the texels are
// byte shuffles of them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/simd.h"
#include "texture/dxt_blocks.h"
#include "texture/reciprocals.h"

namespace zyr::texture::lanes {

using Bytes = hn::Full128<uint8_t>;
using ByteVec = hn::Vec128<uint8_t>;
using Shuffle = std::array<uint8_t, 16>;

inline constexpr uint8_t kZeroByte = 0x80;  // a shuffle index that gives 0

template <class D>
inline constexpr bool kOneBlock = sizeof(hn::Vec<D>) == 16;
// 128-bit blocks in a vector of D.
template <class D>
HWY_INLINE std::ptrdiff_t blocksIn(D d) {
  return static_cast<std::ptrdiff_t>(hn::Lanes(d) * sizeof(hn::TFromD<D>) / 16);
}

// A 16-byte pattern repeated in every 128-bit block.
template <class D, class T>
HWY_INLINE hn::Vec<D> perBlock(D d, const T* pattern) {
  return hn::BitCast(d, hn::LoadDup128(hn::Repartition<T, D>(), pattern));
}

// The 8 bytes at `first`, `first + stride`, ... (one per 128-bit block of
// D), each twice in its block.
template <class D>
HWY_INLINE hn::Vec<D> halvesOf(D d, const uint8_t* first, std::ptrdiff_t stride) {
  if constexpr (kOneBlock<D>) {
    return hn::BitCast(d, hn::Set(hn::Repartition<uint64_t, D>(), blockWord(first)));
  } else {
    const hn::Half<D> h;
    return hn::Combine(d, halvesOf(h, first + blocksIn(h) * stride, stride), halvesOf(h, first, stride));
  }
}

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

// The row-r shuffles of the colour blocks at `colour`, `colour + stride`, ...
template <class D>
HWY_INLINE hn::Vec<D> rowShufflesOf(D d, const uint8_t* colour, std::ptrdiff_t stride, int r) {
  constexpr int kIndexWordByte = 4;
  if constexpr (kOneBlock<D>) {
    return hn::Load(d, kColourRowShuffles[colour[kIndexWordByte + r]].data());
  } else {
    const hn::Half<D> h;
    return hn::Combine(d, rowShufflesOf(h, colour + blocksIn(h) * stride, stride, r), rowShufflesOf(h, colour, stride, r));
  }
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

// The 16 alpha indices of the interpolated-alpha block in each 128-bit block
// of `halves`, one byte each in texel order.
template <class D>
HWY_INLINE hn::Vec<D> alphaIndices(D d, hn::Vec<D> halves) {
  const hn::Repartition<uint16_t, D> d16;
  const auto seven = hn::Set(d16, 7);
  const auto select = [&](int part) {
    const auto window = hn::BitCast(d16, hn::TableLookupBytesOr0(halves, perBlock(d, kAlphaIndexSteps.windows[part].data())));
    const auto index = hn::And(hn::MulHigh(window, perBlock(d16, kAlphaIndexSteps.multipliers[part].data())), seven);
    return hn::BitCast(hn::Repartition<int16_t, D>(), index);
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
// Byte 0 (a0) and byte 1 (a1) of the block into every 16-bit lane.
alignas(16) inline constexpr uint8_t kFirstByteWords[16] = {0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80,
                                                            0, 0x80, 0, 0x80, 0, 0x80, 0, 0x80};
alignas(16) inline constexpr uint8_t kSecondByteWords[16] = {1, 0x80, 1, 0x80, 1, 0x80, 1, 0x80,
                                                             1, 0x80, 1, 0x80, 1, 0x80, 1, 0x80};

template <class D>
HWY_INLINE hn::Vec<D> alphaPalettes(D d, hn::Vec<D> halves) {
  const hn::Repartition<uint16_t, D> d16;
  const auto v0 = hn::BitCast(d16, hn::TableLookupBytesOr0(halves, perBlock(d, kFirstByteWords)));
  const auto v1 = hn::BitCast(d16, hn::TableLookupBytesOr0(halves, perBlock(d, kSecondByteWords)));
  const auto weighted = [&](const uint16_t* w0, const uint16_t* w1, uint16_t bias) {
    return hn::Add(hn::Add(hn::Mul(v0, perBlock(d16, w0)), hn::Mul(v1, perBlock(d16, w1))), hn::Set(d16, bias));
  };
  const auto eight = hn::MulHigh(weighted(kEightWeights0, kEightWeights1, 3), hn::Set(d16, kSeventh));
  const auto six = hn::Or(hn::MulHigh(weighted(kSixWeights0, kSixWeights1, 2), hn::Set(d16, kFifth)), perBlock(d16, kSixEnds));
  const hn::Repartition<int16_t, D> di16;
  // a0 and a1 are below 2^15: the signed comparison is the unsigned one.
  const auto palette = hn::BitCast(di16, hn::IfThenElse(hn::RebindMask(d16, hn::Gt(hn::BitCast(di16, v0), hn::BitCast(di16, v1))), eight, six));
  return simd::packU8InBlocks(palette, palette);
}

// The 16 values of the interpolated-alpha block in each 128-bit block of
// `halves`, texel order.
template <class D>
HWY_INLINE hn::Vec<D> alphaValues(D d, hn::Vec<D> halves) {
  return hn::TableLookupBytes(alphaPalettes(d, halves), alphaIndices(d, halves));
}

// The 16 alpha bytes n * 17 of the explicit-alpha block in each 128-bit
// block of `halves`, texel order: byte k holds texel 2k in its low nibble
// and texel 2k + 1 in its high nibble.
template <class D>
HWY_INLINE hn::Vec<D> explicitAlphas(D d, hn::Vec<D> halves) {
  const auto low = hn::And(halves, hn::Set(d, 0x0F)), high = hn::ShiftRight<4>(hn::And(halves, hn::Set(d, 0xF0)));
  const auto nibbles = hn::InterleaveLower(d, low, high);
  return hn::Or(nibbles, hn::ShiftLeft<4>(nibbles));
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

template <class D>
HWY_INLINE hn::Vec<D> alphaOfRow(D d, hn::Vec<D> alphas, int r) {
  return hn::TableLookupBytesOr0(alphas, perBlock(d, kAlphaToRow[r].data()));
}

// The colour palette as four RGBA values in each 128-bit block, from the
// colour block in it, computed in 16-bit lanes holding the channels of two
// entries.  The fields of c0 and c1 are moved to the top of their lanes by a
// multiply and kept, and the 8-bit expansion (top bits repeated below) is
// the sum of two high multiplies; then P2, P3 = (2 P0 + P1) / 3,
// (P0 + 2 P1) / 3 (four colours) or P2 = (P0 + P1) / 2, P3 = 0 (three
// colours), from P0, P1 and the same with the halves exchanged.  The A of
// every entry but a three-colour P3 is `alpha`.
alignas(16) inline constexpr uint8_t kEndpointWords[16] = {0, 1, 0, 1, 0, 1, 0, 1, 2, 3, 2, 3, 2, 3, 2, 3};
alignas(16) inline constexpr uint16_t kFieldToTop[8] = {1, 1 << 5, 1 << 11, 0, 1, 1 << 5, 1 << 11, 0};
alignas(16) inline constexpr uint16_t kFieldKeep[8] = {0xF800, 0xFC00, 0xF800, 0, 0xF800, 0xFC00, 0xF800, 0};
alignas(16) inline constexpr uint16_t kFieldRepeat[8] = {1 << 3, 1 << 2, 1 << 3, 0, 1 << 3, 1 << 2, 1 << 3, 0};
alignas(16) inline constexpr uint16_t kAlphaLanes[8] = {0, 0, 0, 0xFFFF, 0, 0, 0, 0xFFFF};
alignas(16) inline constexpr uint16_t kFirstEntry[8] = {0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0, 0, 0};
inline constexpr uint16_t kTopByte = 1 << 8;  // x * 2^8 >> 16 = x >> 8
inline constexpr uint16_t kSignBit = 0x8000;

template <bool kAlwaysFourColours, class D>
HWY_INLINE hn::Vec<D> colourPalettes(D d, hn::Vec<D> halves, uint16_t alpha) {
  const hn::Repartition<uint16_t, D> d16;
  const hn::Repartition<int16_t, D> di16;
  const hn::Repartition<uint64_t, D> d64;
  const auto ends = hn::BitCast(d16, hn::TableLookupBytes(halves, perBlock(d, kEndpointWords)));
  const auto top = hn::And(hn::Mul(ends, perBlock(d16, kFieldToTop)), perBlock(d16, kFieldKeep));
  const auto p01 = hn::Or(hn::Or(hn::MulHigh(top, hn::Set(d16, kTopByte)), hn::MulHigh(top, perBlock(d16, kFieldRepeat))),
                          hn::And(hn::Set(d16, alpha), perBlock(d16, kAlphaLanes)));
  const auto p10 = hn::BitCast(d16, hn::Shuffle01(hn::BitCast(d64, p01)));
  auto p23 = hn::MulHigh(hn::Add(hn::Add(p01, p01), p10), hn::Set(d16, kThird));
  if constexpr (!kAlwaysFourColours) {
    const auto three = hn::And(hn::ShiftRight<1>(hn::Add(p01, p10)), perBlock(d16, kFirstEntry));
    // c0 > c1 as unsigned numbers: a signed comparison with the sign bits
    // flipped, lanes 0..3 then copied into lanes 4..7.
    const auto sign = hn::Set(d16, kSignBit);
    const auto ends10 = hn::BitCast(d16, hn::Shuffle01(hn::BitCast(d64, ends)));
    const auto greater = hn::VecFromMask(di16, hn::Gt(hn::BitCast(di16, hn::Xor(ends, sign)), hn::BitCast(di16, hn::Xor(ends10, sign))));
    const auto four = hn::BitCast(d16, hn::InterleaveLower(d64, hn::BitCast(d64, greater), hn::BitCast(d64, greater)));
    p23 = hn::IfVecThenElse(four, p23, three);
  }
  return simd::packU8InBlocks(hn::BitCast(di16, p01), hn::BitCast(di16, p23));
}

// Rows r0..r3 of four tiles side by side (four 32-bit words each) into the
// four tiles (or four tiles into their rows: the transpose is its own
// inverse).
HWY_INLINE void transposeWords(const ByteVec (&in)[4], ByteVec (&out)[4]) {
  const hn::Full128<uint32_t> d32;
  const hn::Full128<uint64_t> d64;
  const Bytes d;
  const auto w = [&](int r) { return hn::BitCast(d32, in[r]); };
  const auto lower01 = hn::BitCast(d64, hn::InterleaveLower(d32, w(0), w(1)));
  const auto lower23 = hn::BitCast(d64, hn::InterleaveLower(d32, w(2), w(3)));
  const auto upper01 = hn::BitCast(d64, hn::InterleaveUpper(d32, w(0), w(1)));
  const auto upper23 = hn::BitCast(d64, hn::InterleaveUpper(d32, w(2), w(3)));
  out[0] = hn::BitCast(d, hn::InterleaveLower(d64, lower01, lower23));
  out[1] = hn::BitCast(d, hn::InterleaveUpper(d64, lower01, lower23));
  out[2] = hn::BitCast(d, hn::InterleaveLower(d64, upper01, upper23));
  out[3] = hn::BitCast(d, hn::InterleaveUpper(d64, upper01, upper23));
}

}  // namespace zyr::texture::lanes
