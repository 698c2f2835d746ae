// The parts of the baseline symbols of one block (T.81 F.1.2), found for all
// 64 coefficients at once so that the encoder's loop over the non-zero ones
// is a table load and a few shifts per symbol.
//
// With vectors: the magnitudes packed to bytes, their categories from nibble
// tables, the extra-bit masks from the categories; then the categories moved
// to zig-zag order by byte shuffles, where the non-zero mask is read off them.
#pragma once

#include <array>
#include <cstdint>

#include "common/simd.h"
#include "jpeg/huffman/huffman_tables.h"
#include "jpeg/zigzag.h"

namespace zyr::huffman {

struct BaselineSymbols {
  // Natural order: the extra bits of each coefficient of category 1 to 15
  // (the low bits of v, or of v - 1 when v is negative).  Entries of other
  // coefficients carry no meaning.
  // Whole vectors of any width are stored here, unaligned: a wider alignment
  // would have the encoder realign its stack.
  alignas(16) uint16_t extra[64];
  // Zig-zag order: the category of each coefficient (0 to 16).
  alignas(16) uint8_t size[64];
  // Zig-zag order: 16k + size[k].  Less 16 times the position after the
  // previous coefficient coded, it is the AC symbol 16 x run + size (256 or
  // more for runs of 16 or more).
  alignas(16) uint16_t key[64];
  // Bit k set when the coefficient at zig-zag position k is not 0.
  uint64_t nonzero;
  // An AC coefficient is -32768: category 16, which no AC symbol codes.
  bool acCategory16;
};

namespace symbols_detail {

// Zig-zag gather of the 64 category bytes held as four 16-byte vectors (two
// rows each): kGather[g][p] picks from vector p the bytes of output vector g
// (zig-zag positions 16g to 16g + 15), 0x80 (zero) for the others.
inline constexpr int kGroups = 4;
inline constexpr int kGroupBytes = 16;
inline constexpr uint8_t kNone = 0x80;
using GatherTable = std::array<std::array<std::array<uint8_t, kGroupBytes>, kGroups>, kGroups>;
alignas(16) inline constexpr GatherTable kGather = [] {
  GatherTable t{};
  for (int g = 0; g < kGroups; ++g)
    for (int p = 0; p < kGroups; ++p)
      for (int i = 0; i < kGroupBytes; ++i) {
        const int n = jpeg::kZigzagToNatural[g * kGroupBytes + i];
        t[g][p][i] = n / kGroupBytes == p ? static_cast<uint8_t>(n % kGroupBytes) : kNone;
      }
  return t;
}();
// Whether output vector g takes any byte of vector p (10 of the 16 pairs do).
constexpr bool uses(int g, int p) {
  for (uint8_t i : kGather[g][p])
    if (i != kNone) return true;
  return false;
}

// 16k for the zig-zag positions k of the keys.
using KeyBase = std::array<uint16_t, 64>;
alignas(16) inline constexpr KeyBase kKeyBase = [] {
  KeyBase t{};
  for (int k = 0; k < 64; ++k) t[k] = static_cast<uint16_t>(16 * k);
  return t;
}();

// Byte tables indexed by a nibble n or a category c (0 to 15):
//   bit lengths of n in the low and in the high nibble of a byte (0 stays 0);
//   the low and the high byte of 2^c - 1, the mask of c extra bits.
constexpr std::array<uint8_t, 16> nibbleTable(int shift, bool mask, bool high) {
  std::array<uint8_t, 16> t{};
  for (int i = 0; i < 16; ++i) {
    if (mask) {
      const uint32_t m = (uint32_t{1} << i) - 1;
      t[i] = static_cast<uint8_t>(high ? m >> 8 : m);
    } else {
      t[i] = i ? static_cast<uint8_t>(huffman::category(static_cast<uint32_t>(i)) + shift) : 0;
    }
  }
  return t;
}
alignas(16) inline constexpr std::array<uint8_t, 16> kLowNibble = nibbleTable(0, false, false);
alignas(16) inline constexpr std::array<uint8_t, 16> kHighNibble = nibbleTable(4, false, false);
alignas(16) inline constexpr std::array<uint8_t, 16> kMaskLowByte = nibbleTable(0, true, false);
alignas(16) inline constexpr std::array<uint8_t, 16> kMaskHighByte = nibbleTable(0, true, true);
inline constexpr uint8_t kHighByteBits = 8;

template <int G, int P = 0>
HWY_INLINE hn::Vec128<uint8_t> gatherGroup(const hn::Vec128<uint8_t> (&src)[kGroups], hn::Vec128<uint8_t> acc) {
  if constexpr (P == kGroups) {
    return acc;
  } else {
    const hn::Full128<uint8_t> d8;
    if constexpr (uses(G, P))
      acc = hn::Or(acc, hn::TableLookupBytesOr0(src[P], hn::Load(d8, kGather[G][P].data())));
    return gatherGroup<G, P + 1>(src, acc);
  }
}

}  // namespace symbols_detail

// Fills *pOut from the natural-order block (any alignment).
HWY_INLINE void findSymbols(const int16_t* pBlock, BaselineSymbols* pOut) {
  using namespace symbols_detail;
  const simd::I16 d;
  const simd::U16 du;
  const hn::Repartition<uint8_t, simd::I16> d8;
  const size_t lanes = hn::Lanes(d);
  const auto lowNibble = hn::LoadDup128(d8, kLowNibble.data()), highNibble = hn::LoadDup128(d8, kHighNibble.data());
  const auto highByteBits = hn::Set(d8, kHighByteBits);
  const auto maskLow = hn::LoadDup128(d8, kMaskLowByte.data()), maskHigh = hn::LoadDup128(d8, kMaskHighByte.data());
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
    // Extra bits: v, or v - 1 when negative, masked to 2^size - 1 (the mask
    // bytes interleaved back into the lanes of v0 and v1).  Size 16 (-32768)
    // takes entry 16 & 15 = 0, no extra bits, as the plain form gives for
    // every size above 15.
    const auto maskBytesLow = simd::shuffleBytesLow4(maskLow, sizes);
    const auto maskBytesHigh = simd::shuffleBytesLow4(maskHigh, sizes);
    const auto m0 = hn::BitCast(d, hn::InterleaveLower(d8, maskBytesLow, maskBytesHigh));
    const auto m1 = hn::BitCast(d, hn::InterleaveUpper(d8, maskBytesLow, maskBytesHigh));
    hn::StoreU(hn::BitCast(du, hn::And(hn::Add(v0, hn::ShiftRight<15>(v0)), m0)), du, pOut->extra + i);
    hn::StoreU(hn::BitCast(du, hn::And(hn::Add(v1, hn::ShiftRight<15>(v1)), m1)), du, pOut->extra + i + lanes);
  }

  const hn::Full128<uint8_t> b8;
  const hn::Vec128<uint8_t> zig[kGroups] = {gatherGroup<0>(src, hn::Zero(b8)), gatherGroup<1>(src, hn::Zero(b8)),
                                            gatherGroup<2>(src, hn::Zero(b8)), gatherGroup<3>(src, hn::Zero(b8))};
  const hn::Full128<uint16_t> b16;
  uint64_t zero = 0;
  for (int g = 0; g < kGroups; ++g) {
    hn::Store(zig[g], b8, pOut->size + g * kGroupBytes);
    const uint16_t* base = kKeyBase.data() + g * kGroupBytes;
    uint16_t* key = pOut->key + g * kGroupBytes;
    hn::Store(hn::Add(hn::ZipLower(b16, zig[g], hn::Zero(b8)), hn::Load(b16, base)), b16, key);
    hn::Store(hn::Add(hn::ZipUpper(b16, zig[g], hn::Zero(b8)), hn::Load(b16, base + 8)), b16, key + 8);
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
