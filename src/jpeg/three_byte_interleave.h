// Three channels of bytes to interleaved three-byte pixels, 16 pixels per
// 128-bit block: the 48 bytes c0[0] c1[0] c2[0] c0[1] ... of a block as three
// 16-byte pieces, piece q holding bytes 16 q .. 16 q + 15.  Every step works
// within 128-bit blocks, so a wider vector does several blocks' work side by
// side; where the pieces go is the caller's (its own store order).
//
// Two forms, each with its tables:
//  - spread and blend: each channel packed whole to 16 bytes, spread by one
//    byte shuffle so that each byte lands where one of the three pieces wants
//    it, and the pieces blended (or, without a byte blend, each piece three
//    zeroing shuffles ORed).  Byte j of piece q is channel (j + q) mod 3 (16
//    is 1 mod 3), and as 3 is prime to 16 the sixteen bytes of one channel
//    fall on sixteen distinct positions j: one spread serves all three pieces.
//  - paired packs: channels 0 and 1 of pixels 0-7 packed together, those of
//    pixels 8-15 together, channel 2 alone, so that piece 0 draws on two
//    packed vectors, piece 1 on three and piece 2 on two: seven zeroing
//    shuffles ORed, against nine for one packed vector per channel.
// A zeroing shuffle is pshufb: an index byte with its top bit set gives 0.
#pragma once

#include <cstdint>

#include "common/simd.h"

namespace zyr::interleave3 {

inline constexpr int kBlockPixels = 16, kChannels = 3, kPieces = 3;
inline constexpr int kBlockBytes = 16;
inline constexpr uint8_t kZeroLane = 0x80;  // a shuffle index that yields 0

// A table of one 128-bit block, written for two, so that a 256-bit kernel
// loads it whole (a plain load, which a shuffle can take as its operand,
// where a broadcast from 16 bytes could not).
struct alignas(32) BlockTable {
  uint8_t at[2 * kBlockBytes];
};
constexpr void setBoth(BlockTable& t, int j, int value) {
  t.at[j] = t.at[kBlockBytes + j] = static_cast<uint8_t>(value);
}
template <class D8>
HWY_INLINE hn::Vec<D8> load(D8 d8, const BlockTable& t) {
  if constexpr (hn::MaxLanes(D8()) <= 2 * kBlockBytes) {
    return hn::Load(d8, t.at);
  } else {
    return hn::LoadDup128(d8, t.at);
  }
}

template <class V>
struct Pieces {
  V at[kPieces];
};

// ---- Spread and blend ------------------------------------------------------

// Where pixel p of a block lies in its packed channel: the policy types.
struct PixelsInOrder {
  static constexpr int lane(int p) { return p; }
};
// Even pixels in lanes 0-7, odd ones in 8-15: the pack of 16-bit pixel pairs
// that hold the even pixel in the low byte and the odd one in the high byte.
struct PixelsEvenOdd {
  static constexpr int lane(int p) { return p % 2 == 0 ? p / 2 : kBlockPixels / 2 + p / 2; }
};

template <class Order>
struct SpreadTables {
  BlockTable spread[kChannels];  // [k]: byte j of spread k is channel k's lane spread[k].at[j]
  BlockTable pick[2];            // [m]: 0xFF where j mod 3 is m
  // [q][k]: spread[k] where byte j of piece q is of channel k, else
  // kZeroLane, so that a shuffle leaves only channel k's bytes of piece q.
  BlockTable spreadOr0[kPieces][kChannels];
};
template <class Order>
constexpr SpreadTables<Order> spreadTables() {
  SpreadTables<Order> t{};
  for (int k = 0; k < kChannels; ++k)
    for (int p = 0; p < kBlockPixels; ++p) setBoth(t.spread[k], (3 * p + k) % kBlockBytes, Order::lane(p));
  for (int m = 0; m < 2; ++m)
    for (int j = 0; j < kBlockBytes; ++j) setBoth(t.pick[m], j, j % kChannels == m ? 0xFF : 0);
  for (int q = 0; q < kPieces; ++q)
    for (int k = 0; k < kChannels; ++k)
      for (int j = 0; j < kBlockBytes; ++j)
        setBoth(t.spreadOr0[q][k], j, (j + q) % kChannels == k ? t.spread[k].at[j] : kZeroLane);
  return t;
}
template <class Order>
inline constexpr SpreadTables<Order> kSpreadTables = spreadTables<Order>();

// c0, c1, c2: the channels of bytes 0, 1, 2 of each pixel, 16 pixels a block
// in Order.  The pieces by byte blends.
template <class Order, class D8>
HWY_INLINE Pieces<hn::Vec<D8>> blended(D8 d8, hn::Vec<D8> c0, hn::Vec<D8> c1, hn::Vec<D8> c2) {
  const auto& t = kSpreadTables<Order>;
  const auto s0 = hn::TableLookupBytes(c0, load(d8, t.spread[0]));
  const auto s1 = hn::TableLookupBytes(c1, load(d8, t.spread[1]));
  const auto s2 = hn::TableLookupBytes(c2, load(d8, t.spread[2]));
  // Piece q takes channel q at j mod 3 = 0, q + 1 at 1, q + 2 at 2.
  const auto m0 = simd::maskFromLanes(d8, load(d8, t.pick[0]));
  const auto m1 = simd::maskFromLanes(d8, load(d8, t.pick[1]));
  return {{hn::IfThenElse(m0, s0, hn::IfThenElse(m1, s1, s2)), hn::IfThenElse(m0, s1, hn::IfThenElse(m1, s2, s0)),
           hn::IfThenElse(m0, s2, hn::IfThenElse(m1, s0, s1))}};
}
// The same pieces, each as three zeroing shuffles ORed: 5 operations a piece
// where a select without a byte blend costs three.
template <class Order, class D8>
HWY_INLINE Pieces<hn::Vec<D8>> zeroingSpreads(D8 d8, hn::Vec<D8> c0, hn::Vec<D8> c1, hn::Vec<D8> c2) {
  const auto& t = kSpreadTables<Order>;
  Pieces<hn::Vec<D8>> out;
  for (int q = 0; q < kPieces; ++q) {
    const auto part = [&](int k, hn::Vec<D8> c) { return hn::TableLookupBytesOr0(c, load(d8, t.spreadOr0[q][k])); };
    out.at[q] = hn::Or(hn::Or(part(0, c0), part(1, c1)), part(2, c2));
  }
  return out;
}

// From 16-bit lanes in pixel order (lo: pixels 0-7 of each block, hi: 8-15),
// each limited to 0..255: each channel packed whole, then blended.
template <class V16s>
HWY_INLINE auto blendedWords(V16s c0Lo, V16s c0Hi, V16s c1Lo, V16s c1Hi, V16s c2Lo, V16s c2Hi) {
  const hn::Repartition<uint8_t, hn::DFromV<V16s>> d8;
  return blended<PixelsInOrder>(d8, simd::packU8InBlocks(c0Lo, c0Hi), simd::packU8InBlocks(c1Lo, c1Hi),
                                simd::packU8InBlocks(c2Lo, c2Hi));
}

// ---- Paired packs ------------------------------------------------------------

enum Packed { kPairLow, kPairHigh, kThird, kPackedVectors };  // c0 c1 of pixels 0-7, of 8-15; c2 of 0-15

// [q][s]: the lane of packed vector s that byte j of piece q takes, or
// kZeroLane.
struct PairedTables {
  BlockTable take[kPieces][kPackedVectors];
};
constexpr PairedTables pairedTables() {
  PairedTables t{};
  constexpr int kHalf = kBlockPixels / 2;
  for (int q = 0; q < kPieces; ++q)
    for (int s = 0; s < kPackedVectors; ++s)
      for (int j = 0; j < kBlockBytes; ++j) {
        const int pos = kBlockBytes * q + j, pixel = pos / kChannels, channel = pos % kChannels;
        const int from = channel == 2 ? kThird : pixel < kHalf ? kPairLow : kPairHigh;
        const int lane = channel == 2 ? pixel : kHalf * channel + pixel % kHalf;
        setBoth(t.take[q][s], j, from == s ? lane : kZeroLane);
      }
  return t;
}
inline constexpr PairedTables kPairedTables = pairedTables();
constexpr bool takesFrom(int q, Packed source) {
  for (int j = 0; j < kBlockBytes; ++j)
    if (kPairedTables.take[q][source].at[j] != kZeroLane) return true;
  return false;
}
static_assert(!takesFrom(0, kPairHigh) && !takesFrom(2, kPairLow), "pieces 0 and 2 draw on two packed vectors");

// The bytes of packed vector v (which is `source`) that go to piece q, zero
// elsewhere.
template <class V>
HWY_INLINE V take(V v, int q, Packed source) {
  return hn::TableLookupBytesOr0(v, load(hn::DFromV<V>(), kPairedTables.take[q][source]));
}

// As blendedWords, by paired packs and seven zeroing shuffles.
template <class V16s>
HWY_INLINE auto pairedWords(V16s c0Lo, V16s c0Hi, V16s c1Lo, V16s c1Hi, V16s c2Lo, V16s c2Hi) {
  const auto low = simd::packU8InBlocks(c0Lo, c1Lo);    // c0 c1 of pixels 0-7
  const auto high = simd::packU8InBlocks(c0Hi, c1Hi);   // ... of 8-15
  const auto third = simd::packU8InBlocks(c2Lo, c2Hi);  // c2 of 0-15
  using V = decltype(low);
  return Pieces<V>{{hn::Or(take(low, 0, kPairLow), take(third, 0, kThird)),
                    hn::Or(hn::Or(take(low, 1, kPairLow), take(high, 1, kPairHigh)), take(third, 1, kThird)),
                    hn::Or(take(high, 2, kPairHigh), take(third, 2, kThird))}};
}

}  // namespace zyr::interleave3
