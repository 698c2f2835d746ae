// Vector steps of the block encoders.  Every 128-bit block of a vector
// belongs to one texture block: for the colour encoder it holds one tile row
// of four RGBA pixels, for the alpha encoder the 16 values of the tile; a
// vector of N 128-bit blocks codes N texture blocks side by side, and every
// operation below works within 128-bit blocks, so each texture block gets
// the same bytes at every vector width.  Divisions by 3, 7 and 14 are high
// multiplies by reciprocals, exact over the ranges used (reciprocals.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/simd.h"
#include "texture/block_lanes.h"
#include "texture/reciprocals.h"

namespace zyr::texture::lanes {


template <class D>
using U64Of = hn::Repartition<uint64_t, D>;
template <class D>
using U64Vec = hn::Vec<U64Of<D>>;

// The minimum and the maximum of the 16 bytes of each 128-bit block, in
// every byte of it.
template <class D>
HWY_INLINE void blockRange(D d, hn::Vec<D> v, hn::Vec<D>& min, hn::Vec<D>& max) {
  const U64Of<D> d64;
  const hn::Repartition<uint32_t, D> d32;
  const hn::Repartition<uint16_t, D> d16;
  min = max = v;
  const auto step = [&](auto swap) {
    min = hn::Min(min, swap(min));
    max = hn::Max(max, swap(max));
  };
  step([&](hn::Vec<D> x) { return hn::BitCast(d, hn::Shuffle01(hn::BitCast(d64, x))); });
  step([&](hn::Vec<D> x) { return hn::BitCast(d, hn::Shuffle2301(hn::BitCast(d32, x))); });
  step([&](hn::Vec<D> x) { return hn::BitCast(d, hn::RotateRight<16>(hn::BitCast(d32, x))); });
  step([&](hn::Vec<D> x) {
    const auto w = hn::BitCast(d16, x);
    return hn::BitCast(d, hn::Or(hn::ShiftLeft<8>(w), hn::ShiftRight<8>(w)));
  });
}

alignas(16) inline constexpr uint8_t kLevelWeights[16] = {0, 0, 1, 0, 2, 0, 3, 0, 4, 0, 5, 0, 6, 0, 7, 0};
alignas(16) inline constexpr uint8_t kLevelComplements[16] = {7, 0, 6, 0, 5, 0, 4, 0, 3, 0, 2, 0, 1, 0, 0, 0};
// Index by the number of thresholds at or above the value: (c + 1) mod 8 with
// 0 and 1 exchanged.
alignas(16) inline constexpr uint8_t kCountToIndex[16] = {0, 2, 3, 4, 5, 6, 7, 1, 0, 0, 0, 0, 0, 0, 0, 0};

// The interpolated-alpha block of the 16 values of each 128-bit block, from
// endpoints hi >= lo (in every byte of the block), in the low 64-bit lane of
// the block: hi, lo, then each value's index against the seven thresholds
// t_k = (k hi + (7 - k) lo) / 7 + (hi - lo) / 14, the value taking the
// entry on the lo side of every threshold it does not exceed.
template <class D>
HWY_INLINE U64Vec<D> alphaBlockFromEndpoints(D d, hn::Vec<D> v, hn::Vec<D> hi, hn::Vec<D> lo) {
  const U64Of<D> d64;
  const hn::Repartition<uint32_t, D> d32;
  const hn::Repartition<uint16_t, D> d16;
  const hn::Repartition<int16_t, D> di16;
  const hn::Repartition<int8_t, D> di8;
  const auto zero = hn::Zero(d);
  // Thresholds t_0..t_6 (and an unused t_7) in bytes 0..7 of each block.
  const auto hi16 = hn::BitCast(d16, hn::InterleaveLower(d, hi, zero));
  const auto lo16 = hn::BitCast(d16, hn::InterleaveLower(d, lo, zero));
  const auto levels = hn::Add(hn::Mul(hi16, hn::BitCast(d16, perBlock(d, kLevelWeights))),
                              hn::Mul(lo16, hn::BitCast(d16, perBlock(d, kLevelComplements))));
  const auto half = hn::MulHigh(hn::Sub(hi16, lo16), hn::Set(d16, kFourteenth));
  const auto t16 = hn::BitCast(di16, hn::Add(hn::MulHigh(levels, hn::Set(d16, kSeventh)), half));
  const auto thresholds = simd::packU8InBlocks(t16, t16);
  auto count = zero;
  for (int k = 0; k < 7; ++k) {
    const auto t = hn::TableLookupBytes(thresholds, hn::Set(d, static_cast<uint8_t>(k)));
    count = hn::Sub(count, hn::VecFromMask(d, hn::Eq(hn::Min(v, t), v)));
  }
  const auto index = hn::TableLookupBytes(perBlock(d, kCountToIndex), count);
  // 3 bits a texel: pairs (6 bits), quads (12 bits), then 24 bits in each
  // 64-bit lane and 48 in the low one.
  const auto pairs = simd::mulAddBytePairs(index, hn::BitCast(di8, hn::Set(d16, 0x0801)));
  const auto quads = hn::BitCast(d64, simd::mulAddPairs(pairs, hn::BitCast(di16, hn::Set(d32, 0x00400001u))));
  const auto halves = hn::Or(hn::And(quads, hn::Set(d64, 0xFFFu)), hn::ShiftRight<20>(quads));
  const auto field = hn::Or(halves, hn::ShiftLeft<24>(hn::InterleaveUpper(d64, halves, halves)));
  const auto ends = hn::And(hn::BitCast(d64, hn::InterleaveLower(d, hi, lo)), hn::Set(d64, 0xFFFFu));
  return hn::Or(ends, hn::ShiftLeft<16>(field));
}

// The interpolated-alpha block with the inset range as endpoints:
// inset = (max - min) >> 4, hi = max - inset, lo = min + inset.
template <class D>
HWY_INLINE U64Vec<D> alphaBlocks(D d, hn::Vec<D> v) {
  hn::Vec<D> min, max;
  blockRange(d, v, min, max);
  const auto inset = hn::ShiftRight<4>(hn::Sub(max, min));
  return alphaBlockFromEndpoints(d, v, hn::Sub(max, inset), hn::Add(min, inset));
}

// Per-channel byte masks of an RGBA pixel (as a little-endian 32-bit word).
inline constexpr uint32_t k565Keep = 0x00F8FCF8u;  // the bits a 565 colour keeps
inline constexpr uint32_t kFiveBitChannels = 0x00FF00FFu, kSixBitChannel = 0x0000FF00u;
inline constexpr uint32_t kRgbWeights = 0x00010101u;  // R + G + B, A left out

// The 565 colour of kept RGBA bytes (A zero), in each 32-bit lane.
template <class D32>
HWY_INLINE hn::Vec<D32> packed565(D32 d32, hn::Vec<D32> x) {
  const auto byte = hn::Set(d32, 0xFFu);
  return hn::Or(hn::Or(hn::ShiftLeft<8>(hn::And(x, byte)), hn::ShiftLeft<3>(hn::And(hn::ShiftRight<8>(x), byte))),
                hn::ShiftRight<19>(hn::And(x, hn::Set(d32, 0xFF0000u))));
}

// The colour block of each 128-bit block's tile (rows r0..r3, four RGBA
// pixels each; A not used) in the low 64-bit lane of the block: the bounding
// box inset by a sixteenth, its corners truncated to 565 (the maximum first),
// the four-colour palette of the quantised endpoints, and each texel's index
// by the comparison network over the sums of absolute differences.
template <class D>
HWY_INLINE U64Vec<D> colourBlocks(D d, hn::Vec<D> r0, hn::Vec<D> r1, hn::Vec<D> r2, hn::Vec<D> r3) {
  const U64Of<D> d64;
  const hn::Repartition<uint32_t, D> d32;
  const hn::Repartition<uint16_t, D> d16;
  const hn::Repartition<int16_t, D> di16;
  const hn::Repartition<int8_t, D> di8;
  using V = hn::Vec<D>;
  V min = hn::Min(hn::Min(r0, r1), hn::Min(r2, r3)), max = hn::Max(hn::Max(r0, r1), hn::Max(r2, r3));
  const auto acrossPixels = [&](auto op, V x) {
    x = op(x, hn::BitCast(d, hn::Shuffle2301(hn::BitCast(d32, x))));
    return op(x, hn::BitCast(d, hn::Shuffle1032(hn::BitCast(d32, x))));
  };
  min = acrossPixels([](V a, V b) { return hn::Min(a, b); }, min);
  max = acrossPixels([](V a, V b) { return hn::Max(a, b); }, max);
  const auto inset = hn::ShiftRight<4>(hn::Sub(max, min));
  const auto keep = hn::BitCast(d, hn::Set(d32, k565Keep));
  const auto high = hn::And(hn::Sub(max, inset), keep), low = hn::And(hn::Add(min, inset), keep);

  // The palette: the expansions of the endpoints, then a third and two thirds.
  const auto fiveBit = hn::BitCast(d, hn::Set(d32, kFiveBitChannels)), sixBit = hn::BitCast(d, hn::Set(d32, kSixBitChannel));
  const auto expand = [&](V q) {
    return hn::Or(q, hn::Or(hn::And(hn::ShiftRight<5>(q), fiveBit), hn::And(hn::ShiftRight<6>(q), sixBit)));
  };
  const V p0 = expand(high), p1 = expand(low);
  const auto w0 = hn::BitCast(d16, hn::InterleaveLower(d, p0, hn::Zero(d)));
  const auto w1 = hn::BitCast(d16, hn::InterleaveLower(d, p1, hn::Zero(d)));
  const auto third = hn::Set(d16, kThird);
  const auto p23 = simd::packU8InBlocks(hn::BitCast(di16, hn::MulHigh(hn::Add(hn::Add(w0, w0), w1), third)),
                                        hn::BitCast(di16, hn::MulHigh(hn::Add(w0, hn::Add(w1, w1)), third)));
  const V p2 = hn::BitCast(d, hn::Broadcast<0>(hn::BitCast(d32, p23)));
  const V p3 = hn::BitCast(d, hn::Broadcast<2>(hn::BitCast(d32, p23)));

  const auto weights = hn::BitCast(di8, hn::Set(d32, kRgbWeights));
  const auto ones = hn::Set(di16, 1);
  const auto distance = [&](V row, V p) {
    const auto diff = hn::Or(hn::SaturatedSub(row, p), hn::SaturatedSub(p, row));
    return simd::mulAddPairs(simd::mulAddBytePairs(diff, weights), ones);
  };
  // Two rows at a time: the distances of their eight texels in 16-bit lanes.
  const auto rowPairIndices = [&](V ra, V rb) {
    hn::Vec<decltype(di16)> e[4];
    const V p[4] = {p0, p1, p2, p3};
    for (int k = 0; k < 4; ++k) e[k] = simd::packI16InBlocks(distance(ra, p[k]), distance(rb, p[k]));
    const auto b0 = hn::Gt(e[0], e[3]), b1 = hn::Gt(e[1], e[2]), b2 = hn::Gt(e[0], e[2]), b3 = hn::Gt(e[1], e[3]),
               b4 = hn::Gt(e[2], e[3]);
    const auto x2 = hn::And(b0, b4), x01 = hn::Or(hn::And(b1, b2), hn::And(b0, b3));
    return hn::Or(hn::IfThenElseZero(x2, hn::Set(di16, 1)), hn::IfThenElseZero(x01, hn::Set(di16, 2)));
  };
  const auto texels = simd::packU8InBlocks(rowPairIndices(r0, r1), rowPairIndices(r2, r3));
  // 2 bits a texel: pairs, then one byte a row, then the four row bytes.
  const auto pairs = simd::mulAddBytePairs(texels, hn::BitCast(di8, hn::Set(d16, 0x0401)));
  const auto rows = simd::mulAddPairs(pairs, hn::BitCast(di16, hn::Set(d32, 0x00100001u)));
  const auto rows16 = simd::packI16InBlocks(rows, rows);
  const auto word = hn::BitCast(d32, simd::packU8InBlocks(rows16, rows16));
  const auto endpoints = hn::Or(packed565(d32, hn::BitCast(d32, high)), hn::ShiftLeft<16>(packed565(d32, hn::BitCast(d32, low))));
  return hn::BitCast(d64, hn::InterleaveLower(d32, endpoints, word));
}

// The alpha bytes (byte 3 of each pixel) of the four rows of each block's
// tile, texel order.
alignas(16) inline constexpr uint8_t kAlphaOfRow[4][16] = {
    {3, 7, 11, 15, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {0x80, 0x80, 0x80, 0x80, 3, 7, 11, 15, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80},
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 3, 7, 11, 15, 0x80, 0x80, 0x80, 0x80},
    {0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 3, 7, 11, 15}};
template <class D>
HWY_INLINE hn::Vec<D> tileAlphas(D d, hn::Vec<D> r0, hn::Vec<D> r1, hn::Vec<D> r2, hn::Vec<D> r3) {
  const auto pick = [&](hn::Vec<D> row, int r) { return hn::TableLookupBytesOr0(row, perBlock(d, kAlphaOfRow[r])); };
  return hn::Or(hn::Or(pick(r0, 0), pick(r1, 1)), hn::Or(pick(r2, 2), pick(r3, 3)));
}

// The explicit-alpha block of 16 alphas: the upper nibble of each, texel 2k
// in the low nibble of byte k.
template <class D>
HWY_INLINE U64Vec<D> explicitAlphaBlocks(D, hn::Vec<D> alphas) {
  const hn::Repartition<uint16_t, D> d16;
  const hn::Repartition<int8_t, D> di8;
  const auto pairs = simd::mulAddBytePairs(hn::ShiftRight<4>(alphas), hn::BitCast(di8, hn::Set(d16, 0x1001)));
  return hn::BitCast(U64Of<D>(), simd::packU8InBlocks(pairs, pairs));
}

// Stores the low 64-bit lane of every 128-bit block, one after another.
template <class D>
HWY_INLINE void storeLowLanes(D d, U64Vec<D> v, uint8_t* out) {
  const hn::Half<D> half;
  hn::StoreU(hn::LowerHalf(half, simd::lowerHalvesFirst(hn::BitCast(d, v))), half, out);
}
// Stores the low 64-bit lanes of a and b of every 128-bit block as 16-byte
// blocks: a's, then b's.
template <class D>
HWY_INLINE void storePairs(D d, U64Vec<D> a, U64Vec<D> b, uint8_t* out) {
  hn::StoreU(hn::BitCast(d, hn::InterleaveLower(U64Of<D>(), a, b)), d, out);
}

}  // namespace zyr::texture::lanes
