// The parts of the baseline symbols of one block (T.81 F.1.2): which
// coefficients are coded, found for all 64 at once, and tables that give a
// coefficient's category and extra bits by its value, so that the encoder's
// loop over the non-zero ones is a few table loads and shifts per symbol.
//
// With vectors: the magnitudes packed to bytes with signed saturation, the
// four row pairs' non-zero flags combined as bits of one vector, which byte
// shuffles move to zig-zag order; the magnitudes' OR tells whether the
// tables reach every AC value.
#pragma once

#include <array>
#include <cstdint>

#include "common/simd.h"
#include "jpeg/huffman/huffman_tables.h"
#include "jpeg/huffman/zigzag_mask.h"
#include "jpeg/zigzag.h"

namespace zyr::huffman {

struct BaselineSymbols {
  // Bit k set when the coefficient at zig-zag position k is not 0.
  uint64_t nonzero;
  // An AC coefficient has a magnitude of kTableReach or more (-32768
  // included): kSymbolTables does not give its parts.
  bool wide;
};

// The values whose symbol parts kSymbolTables holds: magnitudes below 2^11,
// every AC value of 8-bit and most of 12-bit data.
inline constexpr int kTableReach = 2048;
inline constexpr int kTableValues = 2 * kTableReach - 1;  // -2047 to 2047

// The encoder's constant tables in one object, reached from one base
// register: by a value v of magnitude below kTableReach (at v + 2047) its
// extra bits (T.81 F.1.2.1: the low s bits of v, or of v - 1 when v is
// negative) and its category s; and the natural position of each zig-zag
// position.
struct SymbolTables {
  std::array<uint16_t, kTableValues> extraByValue;
  std::array<uint8_t, kTableValues> categoryByValue;
  std::array<uint8_t, 64> zigzagToNatural;
};
alignas(64) inline constexpr SymbolTables kSymbolTables = [] {
  SymbolTables t{};
  for (int v = -(kTableReach - 1); v < kTableReach; ++v) {
    const int s = category(static_cast<uint32_t>(v < 0 ? -v : v));
    t.extraByValue[static_cast<size_t>(v + kTableReach - 1)] = static_cast<uint16_t>(extraBits(v, s));
    t.categoryByValue[static_cast<size_t>(v + kTableReach - 1)] = static_cast<uint8_t>(s);
  }
  for (int k = 0; k < 64; ++k) t.zigzagToNatural[static_cast<size_t>(k)] = jpeg::kZigzagToNatural[static_cast<size_t>(k)];
  return t;
}();

namespace symbols_detail {

// The DC lane left out of the reach test (its difference is coded apart).
alignas(16) inline constexpr std::array<uint16_t, 8> kAcLanes = {0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
// A magnitude reaches kTableReach when its high byte does kTableReach / 256:
// a saturating add of this to each high byte sets its top bit just then.
static_assert(kTableReach % 256 == 0 && kTableReach / 256 <= 0x80);
inline constexpr uint16_t kReachCarry = static_cast<uint16_t>((0x80 - kTableReach / 256) << 8);
inline constexpr uint32_t kHighByteBits = 0xAAAA;  // the high bytes' top bits of eight words

// Row pair P: its flags into `bits`, its magnitudes (the DC's left out)
// into the OR `any`.
template <int P>
HWY_INLINE void addRowPair(const int16_t* pBlock, hn::Vec128<uint8_t>& bits, hn::Vec128<uint16_t>& any) {
  const hn::Full128<int16_t> d;
  const hn::Full128<uint16_t> du;
  constexpr int kLanes = 8;
  const auto a0 = hn::Abs(hn::LoadU(d, pBlock + 2 * kLanes * P));
  const auto a1 = hn::Abs(hn::LoadU(d, pBlock + 2 * kLanes * P + kLanes));
  const auto ac0 = P == 0 ? hn::And(hn::BitCast(du, a0), hn::Load(du, kAcLanes.data())) : hn::BitCast(du, a0);
  const auto both = hn::Or(ac0, hn::BitCast(du, a1));
  const auto pair = zigzag_detail::rowPairBits<P>(a0, a1);
  if constexpr (P == 0) {
    any = both;
    bits = pair;
  } else {
    any = hn::Or(any, both);
    bits = hn::Or(bits, pair);
  }
}

}  // namespace symbols_detail

// Fills *pOut from the natural-order block (any alignment).
HWY_INLINE void findSymbols(const int16_t* pBlock, BaselineSymbols* pOut) {
  using namespace symbols_detail;
  const hn::Full128<uint8_t> d8;
  const hn::Full128<uint16_t> du;
  hn::Vec128<uint8_t> bits;  // natural order, bit p from row pair p
  hn::Vec128<uint16_t> any;  // the OR of the AC magnitudes
  addRowPair<0>(pBlock, bits, any);
  addRowPair<1>(pBlock, bits, any);
  addRowPair<2>(pBlock, bits, any);
  addRowPair<3>(pBlock, bits, any);
  pOut->nonzero = zigzag_detail::zigzagBits(bits);
  // The OR of magnitudes below 2^11 is below 2^11: any reaching it shows.
  const auto reach = hn::SaturatedAdd(hn::BitCast(d8, any), hn::BitCast(d8, hn::Set(du, kReachCarry)));
  pOut->wide = (simd::byteTopBits(reach) & kHighByteBits) != 0;
}

}  // namespace zyr::huffman

namespace zyr {

// findSymbols out of line, and its plain form.
void ownzj_BaselineSymbols(const int16_t* pBlock, huffman::BaselineSymbols* pOut);
namespace scalar {
void baselineSymbols(const int16_t* pBlock, huffman::BaselineSymbols* pOut);
}

}  // namespace zyr
