// Which coefficients of a block are not zero, as a 64-bit mask in zig-zag
// order, for coders that then visit the non-zero ones by bit scans.
//
// The 64 coefficients are packed to bytes with signed saturation (a non-zero
// 16-bit value stays non-zero), the four row pairs' flags combined as bits
// of one byte vector, and the bits moved to zig-zag order by byte shuffles.
#pragma once

#include <array>
#include <cstdint>
#include <type_traits>

#include "common/simd.h"
#include "jpeg/zigzag.h"

namespace zyr::huffman {

namespace zigzag_detail {

// The 64 bytes are held as four 16-byte vectors (two rows each): kGather[g][p]
// picks from vector p the bytes of output vector g (zig-zag positions 16g to
// 16g + 15), 0x80 (zero) for the others.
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

// For masks, the four vectors' flags are combined into one byte vector,
// vector p giving bit p of each byte, so that each output vector takes its
// bytes by one shuffle of it (from four vectors it takes 14) and keeps its
// own source's bit: for zig-zag position 16g + i, kPick.index[g][i] is the
// byte and bit[g][i] the bit.
struct PickTable {
  std::array<std::array<uint8_t, kGroupBytes>, kGroups> index, bit;
};
alignas(16) inline constexpr PickTable kPick = [] {
  PickTable t{};
  for (int g = 0; g < kGroups; ++g)
    for (int i = 0; i < kGroupBytes; ++i) {
      const int n = jpeg::kZigzagToNatural[g * kGroupBytes + i];
      t.index[g][i] = static_cast<uint8_t>(n % kGroupBytes);
      t.bit[g][i] = static_cast<uint8_t>(1 << (n / kGroupBytes));
    }
  return t;
}();

// The flags of rows 2P and 2P + 1 (1 for a lane that is not 0) at bit P of
// their bytes.
template <int P>
HWY_INLINE hn::Vec128<uint8_t> rowPairBits(hn::Vec128<int16_t> r0, hn::Vec128<int16_t> r1) {
  const hn::Full128<uint8_t> d8;
  const hn::Full128<uint16_t> du;
  // Signed saturation keeps a non-zero lane non-zero (0x8000 too).
  const auto flags = hn::Min(hn::BitCast(d8, simd::packI8InBlocks(r0, r1)), hn::Set(d8, 1));
  return hn::BitCast(d8, hn::ShiftLeft<P>(hn::BitCast(du, flags)));  // below 16: no byte carries into the next
}

// f(std::integral_constant<int, P>) for the row pairs P = 0 to 3 in order.
template <class F>
HWY_INLINE void forEachRowPair(F&& f) {
  f(std::integral_constant<int, 0>{});
  f(std::integral_constant<int, 1>{});
  f(std::integral_constant<int, 2>{});
  f(std::integral_constant<int, 3>{});
}

// The set bits of zig-zag positions 16G to 16G + 15 of the combined flags,
// at bits 16G up.
template <int G>
HWY_INLINE uint64_t groupBits(hn::Vec128<uint8_t> bits) {
  const hn::Full128<uint8_t> d8;
  const auto picked = hn::TableLookupBytes(bits, hn::Load(d8, kPick.index[G].data()));  // indices 0 to 15
  const auto set = hn::TestBit(picked, hn::Load(d8, kPick.bit[G].data()));
  return uint64_t{simd::byteTopBits(hn::VecFromMask(d8, set))} << (G * kGroupBytes);
}
// The 64-bit zig-zag mask of the combined flags.
HWY_INLINE uint64_t zigzagBits(hn::Vec128<uint8_t> bits) {
  return groupBits<0>(bits) | groupBits<1>(bits) | groupBits<2>(bits) | groupBits<3>(bits);
}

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

// The zig-zag bytes of output vector G, stored at zigzag + 16G when asked
// for, and their zero bits at bits 16G up.
template <int G>
HWY_INLINE uint64_t zeroBits(const hn::Vec128<uint8_t> (&src)[kGroups], hn::Vec128<uint8_t>& zig) {
  const hn::Full128<uint8_t> d8;
  zig = gatherGroup<G>(src, hn::Zero(d8));
  return uint64_t{simd::byteTopBits(hn::VecFromMask(d8, hn::Eq(zig, hn::Zero(d8))))} << (G * kGroupBytes);
}
template <int G>
HWY_INLINE uint64_t zeroBits(const hn::Vec128<uint8_t> (&src)[kGroups]) {
  hn::Vec128<uint8_t> zig;
  return zeroBits<G>(src, zig);
}

// Bit lengths of a nibble n (0 for 0), as it stands in the low nibble of a
// byte and in the high one.
constexpr std::array<uint8_t, 16> nibbleLengths(int shift) {
  std::array<uint8_t, 16> t{};
  for (int i = 1; i < 16; ++i) t[static_cast<size_t>(i)] = static_cast<uint8_t>(32 - __builtin_clz(static_cast<uint32_t>(i)) + shift);
  return t;
}
alignas(16) inline constexpr std::array<uint8_t, 16> kLowNibbleLength = nibbleLengths(0);
alignas(16) inline constexpr std::array<uint8_t, 16> kHighNibbleLength = nibbleLengths(4);
inline constexpr int kByteBits = 8;
inline constexpr uint8_t kCategory16 = 16;

}  // namespace zigzag_detail

// Bit k set when the coefficient at zig-zag position k of the natural-order
// block (any alignment) is not 0.
HWY_INLINE uint64_t zigzagNonZeroMask(const int16_t* pBlock) {
  using namespace zigzag_detail;
  const hn::Full128<int16_t> d;
  constexpr int kLanes = 8;
  hn::Vec128<uint8_t> bits;  // natural order, bit p from row pair p
  forEachRowPair([&](auto pair) {
    constexpr int P = decltype(pair)::value;
    const auto b = rowPairBits<P>(hn::LoadU(d, pBlock + 2 * kLanes * P), hn::LoadU(d, pBlock + 2 * kLanes * P + kLanes));
    if constexpr (P == 0) bits = b;
    else bits = hn::Or(bits, b);
  });
  return zigzagBits(bits);
}

// The category (bit length of the magnitude, T.81 F.1.2.1) of each
// coefficient of the natural-order block (any alignment) into pSizes[k] in
// zig-zag order: 0 to 16, 16 for -32768.  Returns zigzagNonZeroMask, and in
// *pAcCategory16, when asked for, whether an AC coefficient (zig-zag 1 to 63)
// is -32768.
HWY_INLINE uint64_t zigzagCategories(const int16_t* pBlock, uint8_t* pSizes, bool* pAcCategory16 = nullptr) {
  using namespace zigzag_detail;
  const hn::Full128<int16_t> d;
  const hn::Full128<uint16_t> du;
  const hn::Full128<uint8_t> d8;
  constexpr int kLanes = 8;
  const auto lowNibble = hn::Load(d8, kLowNibbleLength.data()), highNibble = hn::Load(d8, kHighNibbleLength.data());
  const auto nibble = hn::Set(d8, 0x0F), byteBits = hn::Set(d8, kByteBits);
  hn::Vec128<uint8_t> src[kGroups];  // natural order
  for (int p = 0; p < kGroups; ++p) {
    // Magnitudes (|-32768| = 0x8000), packed to bytes twice: the high bytes,
    // and the low bytes limited to 255 (0 for 0x8000), which count only when
    // the high byte is 0.
    const auto a0 = hn::Abs(hn::LoadU(d, pBlock + 2 * kLanes * p));
    const auto a1 = hn::Abs(hn::LoadU(d, pBlock + 2 * kLanes * p + kLanes));
    const auto high = simd::packU8InBlocks(hn::BitCast(d, hn::ShiftRight<8>(hn::BitCast(du, a0))),
                                           hn::BitCast(d, hn::ShiftRight<8>(hn::BitCast(du, a1))));
    const auto highZero = hn::Eq(high, hn::Zero(d8));
    const auto byte = hn::Or(high, hn::IfThenElseZero(highZero, simd::packU8InBlocks(a0, a1)));
    // A byte's bit length from its two nibbles; 8 more for a high byte.
    const auto upper = hn::And(hn::BitCast(d8, hn::ShiftRight<4>(hn::BitCast(du, byte))), nibble);
    src[p] = hn::Add(hn::Max(hn::TableLookupBytes(lowNibble, hn::And(byte, nibble)), hn::TableLookupBytes(highNibble, upper)),
                     hn::IfThenZeroElse(highZero, byteBits));
  }
  hn::Vec128<uint8_t> zig[kGroups];
  const uint64_t zero = zeroBits<0>(src, zig[0]) | zeroBits<1>(src, zig[1]) | zeroBits<2>(src, zig[2]) |
                        zeroBits<3>(src, zig[3]);
  for (int g = 0; g < kGroups; ++g) hn::StoreU(zig[g], d8, pSizes + g * kGroupBytes);
  if (!pAcCategory16) return ~zero;
  // Category 16 has bit 4, which no lower one has; the DC (byte 0) is left out.
  const auto firstAc = hn::Ne(hn::Iota(d8, 0), hn::Zero(d8));
  const auto any = hn::Or(hn::Or(hn::IfThenElseZero(firstAc, zig[0]), zig[1]), hn::Or(zig[2], zig[3]));
  *pAcCategory16 = !hn::AllFalse(d8, hn::TestBit(any, hn::Set(d8, kCategory16)));
  return ~zero;
}

// For a progressive AC scan of point transform `shift` (0 to 13): bit k set
// when the magnitude of the coefficient at zig-zag position k (|-32768| =
// 32768), shifted right by `shift`, is not 0; in *pOnes, when asked for, bit
// k set when it is 1.
HWY_INLINE uint64_t zigzagShiftedMasks(const int16_t* pBlock, int shift, uint64_t* pOnes = nullptr) {
  using namespace zigzag_detail;
  const hn::Full128<int16_t> d;
  const hn::Full128<uint16_t> du;
  constexpr int kLanes = 8;
  const auto one = hn::Set(d, 1);
  hn::Vec128<uint8_t> nonZero, ones;  // natural order, bit p from row pair p
  forEachRowPair([&](auto pair) {
    constexpr int P = decltype(pair)::value;
    // Magnitudes as unsigned (|-32768| = 32768), shifted.
    const auto a0 = hn::BitCast(d, simd::shiftRightSame(hn::BitCast(du, hn::Abs(hn::LoadU(d, pBlock + 2 * kLanes * P))), shift));
    const auto a1 =
        hn::BitCast(d, simd::shiftRightSame(hn::BitCast(du, hn::Abs(hn::LoadU(d, pBlock + 2 * kLanes * P + kLanes))), shift));
    const auto b = rowPairBits<P>(a0, a1);
    if constexpr (P == 0) nonZero = b;
    else nonZero = hn::Or(nonZero, b);
    if (pOnes) {
      const auto o = rowPairBits<P>(hn::VecFromMask(d, hn::Eq(a0, one)), hn::VecFromMask(d, hn::Eq(a1, one)));
      if constexpr (P == 0) ones = o;
      else ones = hn::Or(ones, o);
    }
  });
  if (pOnes) *pOnes = zigzagBits(ones);
  return zigzagBits(nonZero);
}

// The set bits of a zig-zag mask from position `first` on, in order, each
// with the count of clear bits before it (a zero run): the coders' walk over
// the coefficients that they code.
class ZigzagScan {
 public:
  ZigzagScan(uint64_t mask, int first) : rest_(mask >> first), next_(first) {}
  // The next set position and the clear ones before it; false after the last.
  bool next(int& position, int& gap) {
    if (!rest_) return false;
    gap = __builtin_ctzll(rest_);
    rest_ = rest_ >> gap >> 1;  // two shifts: gap + 1 can be 64
    position = next_ + gap;
    next_ = position + 1;
    return true;
  }
  // The position after the last one visited (`first` when none was).
  int end() const { return next_; }

 private:
  uint64_t rest_;  // bit 0 stands for position next_
  int next_;
};

// Bits Ss to Se (0 <= Ss <= Se <= 63) set.
constexpr uint64_t bandMask(int Ss, int Se) { return (~uint64_t{0} >> (63 - Se)) & (~uint64_t{0} << Ss); }

}  // namespace zyr::huffman
