// The parts of the baseline symbols of one block (T.81 F.1.2), found for all
// 64 coefficients at once so that the encoder's loop over the non-zero ones
// is a table load and a few shifts per symbol.
//
// With vectors: the magnitudes packed to bytes, their categories from nibble
// tables, the extra bits unmasked (one AND of a table entry per symbol costs
// less than masks for all 64); then the categories moved to zig-zag order by
// byte shuffles, where the non-zero mask is read off them.
#pragma once

#include <array>
#include <cstdint>

#include "common/simd.h"
#include "jpeg/huffman/huffman_tables.h"
#include "jpeg/huffman/zigzag_mask.h"
#include "jpeg/zigzag.h"

namespace zyr::huffman {

struct BaselineSymbols {
  // Natural order: v, or v - 1 when v is negative, whose low size bits are
  // the extra bits of the coefficient (T.81 F.1.2.1); the encoder masks them.
  // Entries of zero coefficients carry no meaning.
  // Whole vectors of any width are stored here, unaligned: a wider alignment
  // would have the encoder realign its stack.
  alignas(16) uint16_t extra[64];
  // Zig-zag order: the category of each coefficient (0 to 16).
  alignas(16) uint8_t size[64];
  // Bit k set when the coefficient at zig-zag position k is not 0.
  uint64_t nonzero;
  // An AC coefficient is -32768: category 16, which no AC symbol codes.
  bool acCategory16;
};

// The encoder's constant tables in one object, reached from one base
// register: by a category s (0 to 15) the mask of its s extra bits, and the
// natural position of each zig-zag position.
struct SymbolTables {
  std::array<uint32_t, 16> extraMask;
  std::array<uint8_t, 64> zigzagToNatural;
};
alignas(64) inline constexpr SymbolTables kSymbolTables = [] {
  SymbolTables t{};
  for (int s = 0; s < 16; ++s) t.extraMask[static_cast<size_t>(s)] = (uint32_t{1} << s) - 1;
  for (int k = 0; k < 64; ++k) t.zigzagToNatural[static_cast<size_t>(k)] = jpeg::kZigzagToNatural[static_cast<size_t>(k)];
  return t;
}();

namespace symbols_detail {

// The zig-zag gather of zigzag_mask.h moves the 64 category bytes, held as
// four 16-byte vectors (two rows each), to zig-zag order.
using zigzag_detail::gatherGroup;
using zigzag_detail::kGroupBytes;
using zigzag_detail::kGroups;

// The bit lengths of a nibble in the low and in the high nibble of a byte
// (zigzag_mask.h).
using zigzag_detail::kHighNibbleLength;
using zigzag_detail::kLowNibbleLength;
inline constexpr uint8_t kHighByteBits = zigzag_detail::kByteBits;

}  // namespace symbols_detail

// Fills *pOut from the natural-order block (any alignment).
HWY_INLINE void findSymbols(const int16_t* pBlock, BaselineSymbols* pOut) {
  using namespace symbols_detail;
  const simd::I16 d;
  const simd::U16 du;
  const hn::Repartition<uint8_t, simd::I16> d8;
  const size_t lanes = hn::Lanes(d);
  const auto lowNibble = hn::LoadDup128(d8, kLowNibbleLength.data()),
             highNibble = hn::LoadDup128(d8, kHighNibbleLength.data());
  const auto highByteBits = hn::Set(d8, kHighByteBits);
  const auto nibble = hn::Set(d8, 0x0F);
  hn::Vec128<uint8_t> src[kGroups];  // natural order, 16 categories each
  for (size_t i = 0; i < 64; i += 2 * lanes) {
    const auto v0 = hn::LoadU(d, pBlock + i), v1 = hn::LoadU(d, pBlock + i + lanes);
    // The high frequencies of quantised blocks are mostly zero: with 8 lanes
    // the last two rows are skipped when they are (their extra bits are
    // never read).
    if (lanes == 8 && i + 2 * lanes == 64 && hn::AllTrue(d, hn::Eq(hn::Or(v0, v1), hn::Zero(d)))) {
      src[kGroups - 1] = hn::Zero(hn::Full128<uint8_t>());
      break;
    }
    // Magnitudes (|-32768| = 0x8000), packed to bytes twice: the high bytes,
    // and the low bytes limited to 255 (0 for 0x8000), which matter only
    // when the high byte is 0.  Per 128-bit block, v0's lanes come first.
    const auto a0 = hn::Abs(v0), a1 = hn::Abs(v1);
    const auto high = simd::packU8InBlocks(hn::BitCast(d, hn::ShiftRight<8>(hn::BitCast(du, a0))),
                                           hn::BitCast(d, hn::ShiftRight<8>(hn::BitCast(du, a1))));
    const auto low = simd::packU8InBlocks(a0, a1);
    // Category = bit length: that of the high byte plus 8 when it is not 0,
    // else that of the low byte; a byte's from its two nibbles.
    const auto highZero = hn::Eq(high, hn::Zero(d8));
    const auto byte = hn::Or(high, hn::IfThenElseZero(highZero, low));
    const auto upper = hn::And(hn::BitCast(d8, hn::ShiftRight<4>(hn::BitCast(du, byte))), nibble);
    const auto sizes = hn::Add(hn::Max(hn::TableLookupBytes(lowNibble, hn::And(byte, nibble)),
                                       hn::TableLookupBytes(highNibble, upper)),
                               hn::IfThenZeroElse(highZero, highByteBits));
    simd::splitBlocks(simd::lowerHalvesFirst(sizes), src + i / kGroupBytes);
    // v, or v - 1 when negative: the extra bits below the category.
    hn::StoreU(hn::BitCast(du, hn::Add(v0, hn::ShiftRight<15>(v0))), du, pOut->extra + i);
    hn::StoreU(hn::BitCast(du, hn::Add(v1, hn::ShiftRight<15>(v1))), du, pOut->extra + i + lanes);
  }

  const hn::Full128<uint8_t> b8;
  const hn::Vec128<uint8_t> zig[kGroups] = {gatherGroup<0>(src, hn::Zero(b8)), gatherGroup<1>(src, hn::Zero(b8)),
                                            gatherGroup<2>(src, hn::Zero(b8)), gatherGroup<3>(src, hn::Zero(b8))};
  uint64_t zero = 0;
  for (int g = 0; g < kGroups; ++g) {
    hn::Store(zig[g], b8, pOut->size + g * kGroupBytes);
    zero |= uint64_t{simd::byteTopBits(hn::VecFromMask(b8, hn::Eq(zig[g], hn::Zero(b8))))} << (g * kGroupBytes);
  }
  pOut->nonzero = ~zero;
  // Category 16 at any AC position: the DC (byte 0) taken out of the first
  // group, the groups' bytes merged by OR.
  alignas(16) static constexpr uint8_t kAcBytes[16] = {0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                                                       0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
  const auto ac = hn::Or(hn::Or(hn::And(zig[0], hn::Load(b8, kAcBytes)), zig[1]), hn::Or(zig[2], zig[3]));
  pOut->acCategory16 = !hn::AllFalse(b8, hn::TestBit(ac, hn::Set(b8, 16)));  // no lower category has bit 4
}

}  // namespace zyr::huffman

namespace zyr {

// findSymbols out of line, and its plain form.
void ownzj_BaselineSymbols(const int16_t* pBlock, huffman::BaselineSymbols* pOut);
namespace scalar {
void baselineSymbols(const int16_t* pBlock, huffman::BaselineSymbols* pOut);
}

}  // namespace zyr
