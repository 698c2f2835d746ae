// The parts of the baseline symbols of one block (T.81 F.1.2), found for all
// 64 coefficients at once so that the encoder's loop over the non-zero ones
// is a few table loads and shifts per symbol.
//
// With vectors: each coefficient v as v, or v - 1 when negative (its extra
// bits are the low bits of that, and its category is a table entry by it);
// the magnitudes packed to bytes with signed saturation and moved to zig-zag
// order by byte shuffles, where the non-zero mask is read off them.  Only
// |-32768| stays negative after the pack, which finds that value.
#pragma once

#include <array>
#include <cstdint>

#include "common/simd.h"
#include "jpeg/huffman/huffman_tables.h"
#include "jpeg/huffman/zigzag_mask.h"
#include "jpeg/zigzag.h"

namespace zyr::huffman {

struct BaselineSymbols {
  // Natural order: v, or v - 1 when v is negative.  Its low size bits are
  // the extra bits of the coefficient (T.81 F.1.2.1), and kSymbolTables
  // gives the category by it.  Whole vectors are stored, unaligned.
  alignas(16) uint16_t extra[64];
  // Bit k set when the coefficient at zig-zag position k is not 0.
  uint64_t nonzero;
  // An AC coefficient is -32768: category 16, which no AC symbol codes.
  bool acCategory16;
};

// The encoder's constant tables in one object, reached from one base
// register: by a category s (0 to 15) the mask of its s extra bits; the
// natural position of each zig-zag position; and the category of every
// coefficient v but -32768 by its extra-bit word (BaselineSymbols::extra),
// which is the bit length of v when v >= 0 and of ~(v - 1) = |v| when not.
struct SymbolTables {
  std::array<uint32_t, 16> extraMask;
  std::array<uint8_t, 64> zigzagToNatural;
  std::array<uint8_t, 65536> categoryByExtra;
};
alignas(64) inline constexpr SymbolTables kSymbolTables = [] {
  SymbolTables t{};
  for (int s = 0; s < 16; ++s) t.extraMask[static_cast<size_t>(s)] = (uint32_t{1} << s) - 1;
  for (int k = 0; k < 64; ++k) t.zigzagToNatural[static_cast<size_t>(k)] = jpeg::kZigzagToNatural[static_cast<size_t>(k)];
  for (int w = 0; w < 65536; ++w) {
    const int32_t e = static_cast<int16_t>(static_cast<uint16_t>(w));
    t.categoryByExtra[static_cast<size_t>(w)] = static_cast<uint8_t>(category(static_cast<uint32_t>(e >= 0 ? e : ~e)));
  }
  return t;
}();

// Fills *pOut from the natural-order block (any alignment).
HWY_INLINE void findSymbols(const int16_t* pBlock, BaselineSymbols* pOut) {
  using namespace zigzag_detail;
  const hn::Full128<int16_t> d;
  const hn::Full128<uint16_t> du;
  const hn::Full128<uint8_t> d8;
  constexpr int kLanes = 8;
  hn::Vec128<uint8_t> src[kGroups];  // natural order: saturated magnitudes
  for (int p = 0; p < kGroups; ++p) {
    const auto v0 = hn::LoadU(d, pBlock + 2 * kLanes * p), v1 = hn::LoadU(d, pBlock + 2 * kLanes * p + kLanes);
    hn::StoreU(hn::BitCast(du, hn::Add(v0, hn::ShiftRight<15>(v0))), du, pOut->extra + 2 * kLanes * p);
    hn::StoreU(hn::BitCast(du, hn::Add(v1, hn::ShiftRight<15>(v1))), du, pOut->extra + 2 * kLanes * p + kLanes);
    src[p] = hn::BitCast(d8, simd::packI8InBlocks(hn::Abs(v0), hn::Abs(v1)));
  }
  pOut->nonzero = ~(zeroBits<0>(src) | zeroBits<1>(src) | zeroBits<2>(src) | zeroBits<3>(src));
  // -32768 at an AC position: a negative byte anywhere but the DC's.
  const uint32_t negative =
      (simd::byteTopBits(src[0]) & ~uint32_t{1}) | simd::byteTopBits(hn::Or(hn::Or(src[1], src[2]), src[3]));
  pOut->acCategory16 = negative != 0;
}

}  // namespace zyr::huffman

namespace zyr {

// findSymbols out of line, and its plain form.
void ownzj_BaselineSymbols(const int16_t* pBlock, huffman::BaselineSymbols* pOut);
namespace scalar {
void baselineSymbols(const int16_t* pBlock, huffman::BaselineSymbols* pOut);
}

}  // namespace zyr
