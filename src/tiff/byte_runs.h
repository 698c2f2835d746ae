// Exact copies and fills of the runs of PackBits packets (1 to 128 bytes),
// in place of a general copy or fill whose set-up costs as much as the
// packet.  The unpacker's runs are two spans of the largest power of two
// s < n (s <= 64), one from the start and one ending at the last byte, which
// overlap where n < 2s: one choice of s and a fixed set of vector moves.  The
// packer's copy is whole vectors from the start and one ending at the last
// byte.  All write exactly n bytes and read exactly n source bytes.
#pragma once

#include <cstdint>
#include <cstring>
#include <tuple>
#include <utility>

#include "common/simd.h"
#include "tiff/packbits.h"

namespace zyr::packbits {

// The widest span: two of them cover the longest run.
constexpr int32_t kWidestSpan = kMaxRunBytes / 2;

// A span of kBytes (16 to kWidestSpan) as vectors of at most kBytes.
template <int32_t kBytes>
using SpanTag = hn::CappedTag<uint8_t, kBytes>;
template <int32_t kBytes>
constexpr int32_t kSpanVectors = kBytes / static_cast<int32_t>(hn::MaxLanes(SpanTag<kBytes>()));

// The two spans of kBytes at src and src + n - kBytes to the same places at
// dst; every load comes before the first store, so the loads of a run issue
// together.
template <int32_t kBytes, size_t... I>
HWY_INLINE void copyVectorSpans(uint8_t* dst, const uint8_t* src, int32_t n, std::index_sequence<I...>) {
  const SpanTag<kBytes> d;
  constexpr size_t lanes = hn::MaxLanes(d);
  const uint8_t* last = src + n - kBytes;
  const auto head = std::make_tuple(hn::LoadU(d, src + I * lanes)...);
  const auto tail = std::make_tuple(hn::LoadU(d, last + I * lanes)...);
  (hn::StoreU(std::get<I>(head), d, dst + I * lanes), ...);
  (hn::StoreU(std::get<I>(tail), d, dst + n - kBytes + I * lanes), ...);
}

template <int32_t kBytes>
HWY_INLINE void copySpans(uint8_t* dst, const uint8_t* src, int32_t n) {
  if constexpr (kBytes >= 16) {
    copyVectorSpans<kBytes>(dst, src, n, std::make_index_sequence<kSpanVectors<kBytes>>());
  } else {
    uint8_t head[kBytes], tail[kBytes];
    std::memcpy(head, src, kBytes);
    std::memcpy(tail, src + n - kBytes, kBytes);
    std::memcpy(dst, head, kBytes);
    std::memcpy(dst + n - kBytes, tail, kBytes);
  }
}

template <int32_t kBytes, size_t... I>
HWY_INLINE void fillVectorSpans(uint8_t* dst, uint8_t value, int32_t n, std::index_sequence<I...>) {
  const SpanTag<kBytes> d;
  constexpr size_t lanes = hn::MaxLanes(d);
  const auto v = hn::Set(d, value);
  (hn::StoreU(v, d, dst + I * lanes), ...);
  (hn::StoreU(v, d, dst + n - kBytes + I * lanes), ...);
}

template <int32_t kBytes>
HWY_INLINE void fillSpans(uint8_t* dst, uint8_t value, int32_t n) {
  if constexpr (kBytes >= 16) {
    fillVectorSpans<kBytes>(dst, value, n, std::make_index_sequence<kSpanVectors<kBytes>>());
  } else {
    constexpr uint64_t kEveryByte = 0x0101010101010101ull;
    const uint64_t pattern = value * kEveryByte;
    std::memcpy(dst, &pattern, kBytes);
    std::memcpy(dst + n - kBytes, &pattern, kBytes);
  }
}

// Vectors of V cover n >= Lanes(V) bytes: whole vectors from the start, then
// one ending at the last byte.
template <class D, class Store>
HWY_INLINE void coverWithVectors(D d, int32_t n, Store store) {
  const int32_t lanes = static_cast<int32_t>(hn::Lanes(d));
  for (int32_t k = 0; k + lanes < n; k += lanes) store(d, k);
  store(d, n - lanes);
}

// Copies n >= 1 bytes; the ranges must not overlap.  The packer's copy: in
// its loop this form measured faster than the two spans below (AVX2, 32 rows
// of the photograph: 17.5 against 19.5 us), where the unpacker's loop gains
// from the spans.
HWY_INLINE void copyExact(uint8_t* dst, const uint8_t* src, int32_t n) {
  const auto store = [&](auto d, int32_t at) { hn::StoreU(hn::LoadU(d, src + at), d, dst + at); };
  const simd::U8 d;
  if (n >= static_cast<int32_t>(hn::Lanes(d))) return coverWithVectors(d, n, store);
  if constexpr (hn::MaxLanes(simd::U8()) > 16) {
    if (n >= 16) return coverWithVectors(simd::Block<uint8_t>(), n, store);
  }
  if (n >= 8) {
    std::memcpy(dst, src, 8);
    std::memcpy(dst + n - 8, src + n - 8, 8);
  } else if (n >= 4) {
    std::memcpy(dst, src, 4);
    std::memcpy(dst + n - 4, src + n - 4, 4);
  } else {
    dst[0] = src[0];
    dst[n / 2] = src[n / 2];
    dst[n - 1] = src[n - 1];
  }
}

// Calls moveSpans<s>(n) for the span s of a run of n bytes, 1 <= n <= 2 *
// kWidestSpan; the longest runs are tested first, as they are the common
// ones in a photograph's packets.
template <class Move>
HWY_INLINE void bySpan(int32_t n, Move moveSpans) {
  if (n > 64) return moveSpans(std::integral_constant<int32_t, 64>());
  if (n > 32) return moveSpans(std::integral_constant<int32_t, 32>());
  if (n > 16) return moveSpans(std::integral_constant<int32_t, 16>());
  if (n > 8) return moveSpans(std::integral_constant<int32_t, 8>());
  if (n > 4) return moveSpans(std::integral_constant<int32_t, 4>());
  if (n > 2) return moveSpans(std::integral_constant<int32_t, 2>());
  moveSpans(std::integral_constant<int32_t, 1>());
}

// Copies n bytes, 1 <= n <= 128, as two spans; the ranges must not overlap.
HWY_INLINE void copyRun(uint8_t* dst, const uint8_t* src, int32_t n) {
  bySpan(n, [&](auto span) { copySpans<span()>(dst, src, n); });
}

// Sets n bytes to value, 1 <= n <= 128, as two spans.
HWY_INLINE void fillRun(uint8_t* dst, uint8_t value, int32_t n) {
  bySpan(n, [&](auto span) { fillSpans<span()>(dst, value, n); });
}

// Runs of the largest kind, kMaxRunBytes, with every store but the first and
// the last aligned to the vector: unaligned stores that cross a cache line
// cost about twice, and a row of noise-like bytes (a photograph's) packs into
// such literals almost throughout, a row of long runs into such replicates.
// One unaligned vector at each end and kLongestRunInner aligned ones from the
// first aligned byte after the start, which end at most one vector before
// the end.
constexpr size_t kLongestRunInner = kMaxRunBytes / hn::MaxLanes(simd::U8()) - 1;

// The first byte after p that starts a vector-aligned address.
HWY_INLINE uint8_t* alignedAfter(uint8_t* p) {
  constexpr uintptr_t lanes = hn::MaxLanes(simd::U8());
  return reinterpret_cast<uint8_t*>((reinterpret_cast<uintptr_t>(p) + lanes) & ~(lanes - 1));
}

template <size_t... I>
HWY_INLINE void copyLongestRun(uint8_t* dst, const uint8_t* src, std::index_sequence<I...>) {
  const simd::U8 d;
  constexpr size_t lanes = hn::MaxLanes(d);
  uint8_t* const inner = alignedAfter(dst);
  const uint8_t* const innerSrc = src + (inner - dst);
  const auto head = hn::LoadU(d, src);
  const auto tail = hn::LoadU(d, src + kMaxRunBytes - lanes);
  const auto middle = std::make_tuple(hn::LoadU(d, innerSrc + I * lanes)...);
  hn::StoreU(head, d, dst);
  (hn::Store(std::get<I>(middle), d, inner + I * lanes), ...);
  hn::StoreU(tail, d, dst + kMaxRunBytes - lanes);
}

// Copies kMaxRunBytes bytes; the ranges must not overlap.
HWY_INLINE void copyLongestRun(uint8_t* dst, const uint8_t* src) {
  copyLongestRun(dst, src, std::make_index_sequence<kLongestRunInner>());
}

template <size_t... I>
HWY_INLINE void fillLongestRun(uint8_t* dst, uint8_t value, std::index_sequence<I...>) {
  const simd::U8 d;
  constexpr size_t lanes = hn::MaxLanes(d);
  uint8_t* const inner = alignedAfter(dst);
  const auto v = hn::Set(d, value);
  hn::StoreU(v, d, dst);
  (hn::Store(v, d, inner + I * lanes), ...);
  hn::StoreU(v, d, dst + kMaxRunBytes - lanes);
}

// Sets kMaxRunBytes bytes to value.
HWY_INLINE void fillLongestRun(uint8_t* dst, uint8_t value) {
  fillLongestRun(dst, value, std::make_index_sequence<kLongestRunInner>());
}

}  // namespace zyr::packbits
