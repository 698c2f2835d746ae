// The symbol parts of a block with vectors: magnitudes, their bit masks and
// categories, the extra bits, then the categories moved to zig-zag order by
// byte shuffles, where the non-zero mask is read off them.
#include "jpeg/huffman/baseline_symbols.h"

#include <array>

#include "common/scalar.h"
#include "common/simd.h"
#include "jpeg/huffman/huffman_tables.h"
#include "jpeg/zigzag.h"

namespace zyr {
namespace {

using huffman::BaselineSymbols;

// Zig-zag gather of the 64 category bytes held as four 16-byte vectors (two
// rows each): kGather[g][p] picks from vector p the bytes of output vector g
// (zig-zag positions 16g to 16g + 15), 0x80 (zero) for the others.
constexpr int kGroups = 4;
constexpr int kGroupBytes = 16;
constexpr uint8_t kNone = 0x80;
using GatherTable = std::array<std::array<std::array<uint8_t, kGroupBytes>, kGroups>, kGroups>;
constexpr GatherTable kGather = [] {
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

// Bits set in each nibble value.
alignas(16) constexpr uint8_t kNibbleBits[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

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

}  // namespace

void scalar::baselineSymbols(const int16_t* pBlock, BaselineSymbols* pOut) {
  pOut->nonzero = 0;
  pOut->acCategory16 = false;
  for (int n = 0; n < 64; ++n) {
    const int32_t v = loadAt<int16_t>(pBlock, n);
    pOut->extra[n] = static_cast<uint16_t>(huffman::extraBits(v, huffman::category(static_cast<uint32_t>(v < 0 ? -v : v))));
  }
  for (int k = 0; k < 64; ++k) {
    const int32_t v = loadAt<int16_t>(pBlock, jpeg::kZigzagToNatural[k]);
    const int s = huffman::category(static_cast<uint32_t>(v < 0 ? -v : v));
    pOut->size[k] = static_cast<uint8_t>(s);
    if (s) pOut->nonzero |= uint64_t{1} << k;
    if (k && s > huffman::kMaxAcCategory) pOut->acCategory16 = true;
  }
}

void ownzj_BaselineSymbols(const int16_t* pBlock, BaselineSymbols* pOut) {
  const simd::I16 d;
  const simd::U16 du;
  const hn::Repartition<uint8_t, simd::I16> d8;
  const hn::Repartition<int8_t, simd::I16> d8s;
  const size_t lanes = hn::Lanes(d);
  const auto nibbleBits = hn::LoadDup128(d8, kNibbleBits);
  const auto lowNibbles = hn::Set(du, 0x0F0F);
  const auto ones = hn::Set(d8s, 1);
  alignas(64) uint8_t natural[64];
  for (size_t i = 0; i < 64; i += 2 * lanes) {
    hn::Vec<simd::I16> sizes[2];
    for (size_t h = 0; h < 2; ++h) {
      const auto v = hn::LoadU(d, pBlock + i + h * lanes);
      // |v| as unsigned (|-32768| = 0x8000), then every bit below its top
      // bit set: 2^category - 1, the mask of its extra bits.
      auto m = hn::BitCast(du, hn::Abs(v));
      m = hn::Or(m, hn::ShiftRight<1>(m));
      m = hn::Or(m, hn::ShiftRight<2>(m));
      m = hn::Or(m, hn::ShiftRight<4>(m));
      m = hn::Or(m, hn::ShiftRight<8>(m));
      const auto extra = hn::And(hn::BitCast(du, hn::Add(v, hn::ShiftRight<15>(v))), m);
      hn::Store(extra, du, pOut->extra + i + h * lanes);
      // The category is the number of bits of the mask: nibble counts,
      // added in pairs of bytes.
      const auto lo = hn::BitCast(d8, hn::And(m, lowNibbles));
      const auto hi = hn::BitCast(d8, hn::And(hn::ShiftRight<4>(m), lowNibbles));
      const auto counts = hn::Add(hn::TableLookupBytes(nibbleBits, lo), hn::TableLookupBytes(nibbleBits, hi));
      sizes[h] = simd::mulAddBytePairs(counts, ones);
    }
    hn::Store(simd::lowerHalvesFirst(simd::packU8InBlocks(sizes[0], sizes[1])), d8, natural + i);
  }

  const hn::Full128<uint8_t> b8;
  const hn::Vec128<uint8_t> src[kGroups] = {hn::Load(b8, natural), hn::Load(b8, natural + 16),
                                            hn::Load(b8, natural + 32), hn::Load(b8, natural + 48)};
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

}  // namespace zyr
