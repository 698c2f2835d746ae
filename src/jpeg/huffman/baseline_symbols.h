// The parts of the baseline symbols of one block (T.81 F.1.2): which
// coefficients are coded, found for all 64 at once, and tables that give a
// coefficient's category and extra bits by its value, so that the encoder's
// loop over the non-zero ones is a few table loads and shifts per symbol.
//
// With vectors: the magnitudes packed to bytes with signed saturation and
// moved to zig-zag order by byte shuffles, where the non-zero mask is read
// off them; their OR tells whether the tables reach every AC value.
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

// The magnitude bits at and above kTableReach, and the DC lane left out of
// their test (its difference is coded apart).
alignas(16) inline constexpr std::array<uint16_t, 8> kAcLanes = {0, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF, 0xFFFF};
inline constexpr uint16_t kWideBits = static_cast<uint16_t>(~(kTableReach - 1));

// Fills *pOut from the natural-order block (any alignment).
HWY_INLINE void findSymbols(const int16_t* pBlock, BaselineSymbols* pOut) {
  using namespace zigzag_detail;
  const hn::Full128<int16_t> d;
  const hn::Full128<uint16_t> du;
  const hn::Full128<uint8_t> d8;
  constexpr int kLanes = 8;
  hn::Vec128<uint8_t> src[kGroups];  // natural order: saturated magnitudes (non-zero stays so)
  hn::Vec128<uint16_t> any;          // the OR of the AC magnitudes
  for (int p = 0; p < kGroups; ++p) {
    const auto a0 = hn::Abs(hn::LoadU(d, pBlock + 2 * kLanes * p));
    const auto a1 = hn::Abs(hn::LoadU(d, pBlock + 2 * kLanes * p + kLanes));
    const auto ac0 = p == 0 ? hn::And(hn::BitCast(du, a0), hn::Load(du, kAcLanes.data())) : hn::BitCast(du, a0);
    const auto both = hn::Or(ac0, hn::BitCast(du, a1));
    any = p == 0 ? both : hn::Or(any, both);
    src[p] = hn::BitCast(d8, simd::packI8InBlocks(a0, a1));
  }
  pOut->nonzero = ~(zeroBits<0>(src) | zeroBits<1>(src) | zeroBits<2>(src) | zeroBits<3>(src));
  pOut->wide = !hn::AllFalse(du, hn::Ne(hn::And(any, hn::Set(du, kWideBits)), hn::Zero(du)));
}

}  // namespace zyr::huffman

namespace zyr {

// findSymbols out of line, and its plain form.
void ownzj_BaselineSymbols(const int16_t* pBlock, huffman::BaselineSymbols* pOut);
namespace scalar {
void baselineSymbols(const int16_t* pBlock, huffman::BaselineSymbols* pOut);
}

}  // namespace zyr
