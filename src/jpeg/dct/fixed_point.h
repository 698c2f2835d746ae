// The 16-bit fixed-point operations of the 8-bit DCTs, in plain form and as
// vector operations, so that the vector kernels and their scalar forms read
// alike:
//   adds, subs   sum and difference limited to -32768..32767
//   shl          16-bit pattern shifted left, bits shifted out lost
//   hi           upper half of the signed 16 x 16-bit product, floor(a c / 65536)
//   odd          lowest bit set
#pragma once

#include <cstdint>

#include "common/scalar.h"
#include "common/simd.h"

namespace zyr::jpeg::dct {

namespace fx {

constexpr int16_t adds(int16_t a, int16_t b) { return saturateI16(int32_t{a} + b); }
constexpr int16_t subs(int16_t a, int16_t b) { return saturateI16(int32_t{a} - b); }
constexpr int16_t shl(int16_t a, int n) {
  return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint16_t>(a) << n));
}
constexpr int16_t hi(int16_t a, int16_t c) { return mulHigh(a, c); }
constexpr int16_t odd(int16_t a) { return static_cast<int16_t>(a | 1); }
// An exact sum of 16 x 16-bit products reduced modulo 2^32, as the
// multiply-add instructions produce it.
constexpr int32_t wrap32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }

}  // namespace fx

namespace vec {

// One row of eight 16-bit values per 128-bit vector.
using D16 = hn::Full128<int16_t>;
using V16 = hn::Vec<D16>;
using D32 = hn::Full128<int32_t>;

// The row passes work on whole 128-bit blocks, one row per block: two rows
// per vector where 256-bit vectors exist.
using RowsTag = hn::CappedTag<int16_t, 16>;
inline constexpr int kRowsPerVector = static_cast<int>(hn::MaxLanes(RowsTag()) / 8);

template <class V>
HWY_INLINE V adds(V a, V b) { return hn::SaturatedAdd(a, b); }
template <class V>
HWY_INLINE V subs(V a, V b) { return hn::SaturatedSub(a, b); }
template <int kBits, class V>
HWY_INLINE V shl(V a) { return hn::ShiftLeft<kBits>(a); }
template <class V>
HWY_INLINE V hi(V a, int16_t c) { return hn::MulHigh(a, hn::Set(hn::DFromV<V>(), c)); }
// hi with the constant from memory, for kernels that form it once per call.
template <int16_t kC, class V>
HWY_INLINE V hiBy(V a) { return hn::MulHigh(a, simd::loadedConstant<hn::DFromV<V>, kC>(hn::DFromV<V>())); }
template <class V>
HWY_INLINE V odd(V a) { return hn::Or(a, simd::loadedConstant<hn::DFromV<V>, int16_t{1}>(hn::DFromV<V>())); }

// 32-bit lane i of each block = a[2i] b[2i] + a[2i + 1] b[2i + 1] modulo 2^32
// (pmaddwd).
template <class V>
HWY_INLINE auto mulPairs(V a, V b) {
  return simd::mulAddPairs(a, b);
}

// Per block, the four 32-bit lanes of a then those of b, limited to 16 bits
// (packssdw).
template <class V>
HWY_INLINE auto packPerBlock(V a, V b) {
  return simd::packI16InBlocks(a, b);
}

// The byte shuffle `pattern` of one block, applied to every block of v.
template <class V>
HWY_INLINE V shuffleBytes(V v, const uint8_t (&pattern)[16]) {
  const hn::Repartition<uint8_t, hn::DFromV<V>> d8;
  return hn::BitCast(hn::DFromV<V>(), hn::TableLookupBytes(hn::BitCast(d8, v), hn::LoadDup128(d8, pattern)));
}

// Rows first .. first + kRowsPerVector - 1 of eight row vectors as one vector.
HWY_INLINE hn::Vec<RowsTag> joinRows(const V16* rows, int first) { return simd::joinBlocks(RowsTag(), rows + first); }
HWY_INLINE void splitRows(hn::Vec<RowsTag> v, V16* rows, int first) { simd::splitBlocks(v, rows + first); }

}  // namespace vec

}  // namespace zyr::jpeg::dct
