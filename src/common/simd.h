// The vector layer: Highway compiled for the one static target of this build.
//
// Every build is compiled with -mssse3, -march=x86-64-v3 or -march=x86-64-v4
// and HWY_COMPILE_ONLY_STATIC, so HWY_TARGET is fixed per build; the asserts
// below catch a build that quietly came out narrower than its flags.
// Operations that Highway lacks live here too, each with its plain meaning.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include <hwy/cache_control.h>
#include <hwy/highway.h>

namespace hn = hwy::HWY_NAMESPACE;

#if defined(ZYR_ISA_ssse3)
static_assert(HWY_TARGET == HWY_SSSE3, "baseline build must target SSSE3");
#elif defined(ZYR_ISA_v3)
static_assert(HWY_TARGET == HWY_AVX2, "x86-64-v3 build must target AVX2");
#elif defined(ZYR_ISA_v4)
static_assert(HWY_TARGET == HWY_AVX3, "x86-64-v4 build must target AVX-512");
#endif

namespace zyr::simd {

#if defined(ZYR_CHECK_LANES)
inline constexpr bool kCheckLanes = true;
#else
inline constexpr bool kCheckLanes = false;
#endif

// Reports a vector operation given an operand outside its defined range and
// stops the process: the result would differ between builds.
[[noreturn]] HWY_NOINLINE inline void laneFault(const char* what, std::size_t lane, std::uint64_t value,
                                                std::size_t laneBytes) {
  std::fprintf(stderr, "zyrjp: %s: lane %zu is 0x%0*llx\n", what, lane, static_cast<int>(2 * laneBytes),
               static_cast<unsigned long long>(value));
  std::abort();
}

// The mask whose lane i is set when lane i of v is all ones.  Every lane of v
// must be all ones or all zeros: Highway defines MaskFromVec only for those.
// Elsewhere the targets differ: on SSSE3 and AVX2 a mask is the vector itself,
// so a select with it picks bit by bit, while an AVX-512 mask is one bit per
// lane taken from the lane's top bit.  A byte pattern in wider lanes (0xFF00)
// then selects whole lanes.  Builds with ZYR_CHECK_LANES (the test and
// sanitizer builds) check every lane and abort with the first one outside,
// so the fault shows on every processor, not only on AVX-512 ones.  For a
// bitwise select of arbitrary bits use hn::IfVecThenElse instead.
template <class D>
HWY_INLINE hn::Mask<D> maskFromLanes(D d, hn::Vec<D> v) {
  if constexpr (kCheckLanes) {
    const hn::RebindToUnsigned<D> du;
    const auto u = hn::BitCast(du, v);
    const auto zero = hn::Zero(du);
    const auto outside = hn::AndNot(hn::Eq(u, zero), hn::Ne(u, hn::Not(zero)));
    const intptr_t lane = hn::FindFirstTrue(du, outside);
    if (HWY_UNLIKELY(lane >= 0))
      laneFault("maskFromLanes: lane not all ones or all zeros", static_cast<std::size_t>(lane),
                hn::ExtractLane(u, static_cast<std::size_t>(lane)), sizeof(hn::TFromD<D>));
  }
  return hn::MaskFromVec(hn::BitCast(d, v));
}

// Every lane of v shifted by `bits`, which must be 0 to the lane's bit count
// minus 1: Highway defines ShiftLeftSame and ShiftRightSame only there (x86
// gives 0 or the sign above it, other processors other results).  Builds
// with ZYR_CHECK_LANES abort on a count outside.
[[noreturn]] HWY_NOINLINE inline void countFault(const char* what, int bits, std::size_t laneBytes) {
  std::fprintf(stderr, "zyrjp: %s: count %d outside 0..%zu\n", what, bits, 8 * laneBytes - 1);
  std::abort();
}
template <class V>
HWY_INLINE V shiftLeftSame(V v, int bits) {
  if (kCheckLanes && HWY_UNLIKELY(bits < 0 || bits >= static_cast<int>(8 * sizeof(hn::TFromV<V>))))
    countFault("shiftLeftSame", bits, sizeof(hn::TFromV<V>));
  return hn::ShiftLeftSame(v, bits);
}
template <class V>
HWY_INLINE V shiftRightSame(V v, int bits) {
  if (kCheckLanes && HWY_UNLIKELY(bits < 0 || bits >= static_cast<int>(8 * sizeof(hn::TFromV<V>))))
    countFault("shiftRightSame", bits, sizeof(hn::TFromV<V>));
  return hn::ShiftRightSame(v, bits);
}

// Tags for full vectors of each lane type, and for 128-bit blocks.
using U8 = hn::ScalableTag<uint8_t>;
using I16 = hn::ScalableTag<int16_t>;
using U16 = hn::ScalableTag<uint16_t>;
using I32 = hn::ScalableTag<int32_t>;
using F32 = hn::ScalableTag<float>;
template <class T>
using Block = hn::Full128<T>;

// The single-precision reciprocal estimate of SSE (rcpps, relative error at
// most 1.5 * 2^-12) on four lanes.  Highway's ApproximateReciprocal may use a
// more precise instruction on wider targets; results that depend on the
// estimate need exactly this one.
HWY_INLINE hn::Vec128<float> reciprocalEstimate128(hn::Vec128<float> x) {
  return hn::Vec128<float>{_mm_rcp_ps(x.raw)};
}

// Orders the non-temporal stores before it ahead of every later store of the
// calling thread (sfence).
HWY_INLINE void storeFence() { _mm_sfence(); }

// Per 128-bit block, the 16-bit lanes of a's block followed by those of b's,
// each limited to 0..255 (packuswb).  ZipLower and ZipUpper also work per
// block, so packing their two results restores the bytes' original order.
HWY_INLINE hn::Vec128<uint8_t> packU8InBlocks(hn::Vec128<int16_t> a, hn::Vec128<int16_t> b) {
  return hn::Vec128<uint8_t>{_mm_packus_epi16(a.raw, b.raw)};
}
// Per 128-bit block, the 32-bit lanes of a's block followed by those of b's,
// each limited to -32768..32767 (packssdw).
HWY_INLINE hn::Vec128<int16_t> packI16InBlocks(hn::Vec128<int32_t> a, hn::Vec128<int32_t> b) {
  return hn::Vec128<int16_t>{_mm_packs_epi32(a.raw, b.raw)};
}
// 32-bit lane i = a[2i] * b[2i] + a[2i + 1] * b[2i + 1], exact unless both
// products are -32768 * -32768 (pmaddwd).
HWY_INLINE hn::Vec128<int32_t> mulAddPairs(hn::Vec128<int16_t> a, hn::Vec128<int16_t> b) {
  return hn::Vec128<int32_t>{_mm_madd_epi16(a.raw, b.raw)};
}
// Per 128-bit block, the 16-bit lanes of a's block followed by those of b's,
// each limited to -128..127 (packsswb).
HWY_INLINE hn::Vec128<int8_t> packI8InBlocks(hn::Vec128<int16_t> a, hn::Vec128<int16_t> b) {
  return hn::Vec128<int8_t>{_mm_packs_epi16(a.raw, b.raw)};
}
// The low 8 bytes of v to `low` and the high 8 to `high` (movq and movhps:
// the high half's store takes no shuffle, where GCC spells
// StoreU(UpperHalf) as a byte shift and a movq).
HWY_INLINE void storeHalves(hn::Vec128<uint8_t> v, uint8_t* low, uint8_t* high) {
  _mm_storel_epi64(reinterpret_cast<__m128i*>(low), v.raw);
  // storeh_pi, not storeh_pd: GCC spells the latter as a store of a double,
  // which needs an 8-byte-aligned address.
  _mm_storeh_pi(reinterpret_cast<__m64*>(high), _mm_castsi128_ps(v.raw));
}
// 16-bit lane i = a[2i] * b[2i] + a[2i + 1] * b[2i + 1] of unsigned bytes a
// and signed bytes b, limited to -32768..32767 (pmaddubsw).
HWY_INLINE hn::Vec128<int16_t> mulAddBytePairs(hn::Vec128<uint8_t> a, hn::Vec128<int8_t> b) {
  return hn::Vec128<int16_t>{_mm_maddubs_epi16(a.raw, b.raw)};
}
// Per 128-bit block, byte i = byte (idx[i] & 15) of table's block, or 0 when
// idx[i] has its top bit set, for every index byte (pshufb).  Highway's
// TableLookupBytes leaves indices 16 to 127 undefined; code whose indices
// can reach them and relies on the low four bits uses this.
HWY_INLINE hn::Vec128<uint8_t> shuffleBytesLow4(hn::Vec128<uint8_t> table, hn::Vec128<uint8_t> idx) {
  return hn::Vec128<uint8_t>{_mm_shuffle_epi8(table.raw, idx.raw)};
}
// Bit i set when byte i of v has its top bit set (pmovmskb).
HWY_INLINE uint32_t byteTopBits(hn::Vec128<uint8_t> v) { return static_cast<uint32_t>(_mm_movemask_epi8(v.raw)); }
// True when one of the eight bytes of w is 0xFF: zyr::anyByteIs0xFF in one
// vector compare, with no 64-bit constants in general registers.
HWY_INLINE bool anyByteIs0xFF(uint64_t w) {
  const __m128i v = _mm_cvtsi64_si128(static_cast<long long>(w));  // the upper eight bytes 0
  return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_set1_epi8(-1))) != 0;
}
// The 64-bit halves of v, the lower half of every 128-bit block first (in
// block order), then the upper halves: a vector of one block is unchanged.
template <class T>
HWY_INLINE hn::Vec128<T> lowerHalvesFirst(hn::Vec128<T> v) {
  return v;
}
#if HWY_TARGET <= HWY_AVX2
HWY_INLINE hn::Vec256<uint8_t> packU8InBlocks(hn::Vec256<int16_t> a, hn::Vec256<int16_t> b) {
  return hn::Vec256<uint8_t>{_mm256_packus_epi16(a.raw, b.raw)};
}
HWY_INLINE hn::Vec256<int16_t> packI16InBlocks(hn::Vec256<int32_t> a, hn::Vec256<int32_t> b) {
  return hn::Vec256<int16_t>{_mm256_packs_epi32(a.raw, b.raw)};
}
HWY_INLINE hn::Vec256<int32_t> mulAddPairs(hn::Vec256<int16_t> a, hn::Vec256<int16_t> b) {
  return hn::Vec256<int32_t>{_mm256_madd_epi16(a.raw, b.raw)};
}
HWY_INLINE hn::Vec256<int8_t> packI8InBlocks(hn::Vec256<int16_t> a, hn::Vec256<int16_t> b) {
  return hn::Vec256<int8_t>{_mm256_packs_epi16(a.raw, b.raw)};
}
HWY_INLINE hn::Vec256<int16_t> mulAddBytePairs(hn::Vec256<uint8_t> a, hn::Vec256<int8_t> b) {
  return hn::Vec256<int16_t>{_mm256_maddubs_epi16(a.raw, b.raw)};
}
HWY_INLINE hn::Vec256<uint8_t> shuffleBytesLow4(hn::Vec256<uint8_t> table, hn::Vec256<uint8_t> idx) {
  return hn::Vec256<uint8_t>{_mm256_shuffle_epi8(table.raw, idx.raw)};
}
template <class T>
HWY_INLINE hn::Vec256<T> lowerHalvesFirst(hn::Vec256<T> v) {
  return hn::Vec256<T>{_mm256_permute4x64_epi64(v.raw, 0xD8)};
}
#endif
#if HWY_TARGET <= HWY_AVX3
HWY_INLINE hn::Vec512<uint8_t> packU8InBlocks(hn::Vec512<int16_t> a, hn::Vec512<int16_t> b) {
  return hn::Vec512<uint8_t>{_mm512_packus_epi16(a.raw, b.raw)};
}
HWY_INLINE hn::Vec512<int16_t> packI16InBlocks(hn::Vec512<int32_t> a, hn::Vec512<int32_t> b) {
  return hn::Vec512<int16_t>{_mm512_packs_epi32(a.raw, b.raw)};
}
HWY_INLINE hn::Vec512<int32_t> mulAddPairs(hn::Vec512<int16_t> a, hn::Vec512<int16_t> b) {
  return hn::Vec512<int32_t>{_mm512_madd_epi16(a.raw, b.raw)};
}
HWY_INLINE hn::Vec512<int8_t> packI8InBlocks(hn::Vec512<int16_t> a, hn::Vec512<int16_t> b) {
  return hn::Vec512<int8_t>{_mm512_packs_epi16(a.raw, b.raw)};
}
HWY_INLINE hn::Vec512<int16_t> mulAddBytePairs(hn::Vec512<uint8_t> a, hn::Vec512<int8_t> b) {
  return hn::Vec512<int16_t>{_mm512_maddubs_epi16(a.raw, b.raw)};
}
HWY_INLINE hn::Vec512<uint8_t> shuffleBytesLow4(hn::Vec512<uint8_t> table, hn::Vec512<uint8_t> idx) {
  return hn::Vec512<uint8_t>{_mm512_shuffle_epi8(table.raw, idx.raw)};
}
template <class T>
HWY_INLINE hn::Vec512<T> lowerHalvesFirst(hn::Vec512<T> v) {
  return hn::Vec512<T>{_mm512_permutexvar_epi64(_mm512_setr_epi64(0, 2, 4, 6, 1, 3, 5, 7), v.raw)};
}
#endif


// ---- DCT, JPEG 2000 and texture kernels: groups of blocks, conversions ------

// Loads that widen as they read (pmovzx, SSE4.1 onwards): without them a
// PromoteTo is a load and an unpack with zero per half, so kernels may widen
// one full load by two unpacks instead.
inline constexpr bool kHasWideningLoads = HWY_TARGET < HWY_SSSE3;

// The number of 128-bit blocks in a vector of tag d.
template <class D>
constexpr std::size_t blocksIn(D d) {
  return hn::MaxLanes(d) * sizeof(hn::TFromD<D>) / 16;
}

// The vector of d whose 128-bit blocks are blocks[0], blocks[1], ..., the
// first lowest (reads blocksIn(d) blocks).
template <class T>
HWY_INLINE hn::Vec128<T> joinBlocks(hn::Full128<T>, const hn::Vec128<T>* blocks) {
  return blocks[0];
}
// The 128-bit blocks of v, the lowest first, to out[0], out[1], ...
template <class T>
HWY_INLINE void splitBlocks(hn::Vec128<T> v, hn::Vec128<T>* out) {
  out[0] = v;
}
#if HWY_TARGET <= HWY_AVX2
template <class T>
HWY_INLINE hn::Vec256<T> joinBlocks(hn::Full256<T> d, const hn::Vec128<T>* blocks) {
  return hn::Combine(d, blocks[1], blocks[0]);
}
template <class T>
HWY_INLINE void splitBlocks(hn::Vec256<T> v, hn::Vec128<T>* out) {
  out[0] = hn::LowerHalf(v);
  out[1] = hn::UpperHalf(hn::Full128<T>(), v);
}
#endif
#if HWY_TARGET <= HWY_AVX3
template <class T>
HWY_INLINE hn::Vec512<T> joinBlocks(hn::Full512<T> d, const hn::Vec128<T>* blocks) {
  const hn::Full256<T> dh;
  return hn::Combine(d, joinBlocks(dh, blocks + 2), joinBlocks(dh, blocks));
}
template <class T>
HWY_INLINE void splitBlocks(hn::Vec512<T> v, hn::Vec128<T>* out) {
  splitBlocks(hn::LowerHalf(v), out);
  splitBlocks(hn::UpperHalf(hn::Full256<T>(), v), out + 2);
}
#endif

// kValue in every lane, loaded from memory.  For a constant GCC otherwise
// forms the broadcast from an immediate (with AVX2 a move, vmovd and
// vpbroadcast: three instructions on each call of a kernel), where a load
// folds into the instruction that reads it.  For kernels whose constants are
// formed once per call, not for loops (`held` keeps those).  The table has
// internal linkage: an inline variable is a unique global symbol, which
// position-independent code reaches through the GOT (one more load before
// every use).
template <class T, T kValue>
alignas(HWY_MAX_BYTES) static constexpr auto kLanesOf = [] {
  std::array<T, HWY_MAX_BYTES / sizeof(T)> lanes{};
  lanes.fill(kValue);
  return lanes;
}();
template <class D, hn::TFromD<D> kValue>
HWY_INLINE hn::Vec<D> loadedConstant(D d) {
#if HWY_TARGET <= HWY_AVX2
  // An empty asm hides what the pointer points to, or GCC folds the load
  // back into the broadcast.
  const hn::TFromD<D>* lanes = kLanesOf<hn::TFromD<D>, kValue>.data();
  asm("" : "+r"(lanes));
  return hn::Load(d, lanes);
#else
  return hn::Set(d, kValue);  // SSSE3 code takes constants from memory as it is
#endif
}

// The 16 bytes at `block` in every 128-bit block of a vector, loaded from
// memory: GCC otherwise forms a constant table's copies from immediates (two
// 64-bit moves, vmovq, vpunpcklqdq and vinserti128 on AVX2) on every call.
template <class D>
HWY_INLINE hn::Vec<D> loadedBlock(D d, const hn::TFromD<D>* block) {
#if HWY_TARGET <= HWY_AVX2
  asm("" : "+r"(block));
#endif
  return hn::LoadDup128(d, block);
}

// Four floats to 32-bit integers as SSE converts them (cvtps2dq rounding to
// nearest even, cvttps2dq towards zero): a value outside the 32-bit range or
// NaN gives -2^31.  Highway's NearestInt and ConvertTo saturate such values
// instead on some targets; results that depend on the -2^31 need these.
HWY_INLINE hn::Vec128<int32_t> roundToI32Sse(hn::Vec128<float> v) {
  return hn::Vec128<int32_t>{_mm_cvtps_epi32(v.raw)};
}
HWY_INLINE hn::Vec128<int32_t> truncateToI32Sse(hn::Vec128<float> v) {
  return hn::Vec128<int32_t>{_mm_cvttps_epi32(v.raw)};
}

// ---- Colour and MCU conversions: build features and register hints ----------

// mulAddPairs on a partial vector of N 16-bit lanes (N even): the colour
// kernels' four-pixel row ends.
template <size_t N>
HWY_INLINE hn::Vec128<int32_t, N / 2> mulAddPairs(hn::Vec128<int16_t, N> a, hn::Vec128<int16_t, N> b) {
  static_assert(N % 2 == 0, "whole pairs");
  return hn::Vec128<int32_t, N / 2>{_mm_madd_epi16(a.raw, b.raw)};
}

// A byte blend in one instruction (pblendvb, SSE4.1 onwards): without it a
// select by mask costs three operations, so kernels may pick zeroing shuffles
// ORed together instead.
inline constexpr bool kHasByteBlend = HWY_TARGET < HWY_SSSE3;

// Three-operand (VEX) forms: an operation leaves its inputs as they were, so
// a second operation on the same value costs no register copy.  Without them
// (SSSE3) a kernel may prefer fewer live values to fewer operations.
inline constexpr bool kHasThreeOperandForms = HWY_TARGET < HWY_SSSE3;

// Mask registers (AVX-512): selects and blends take a mask register rather
// than a vector of lane masks.
inline constexpr bool kHasMaskRegisters = HWY_TARGET <= HWY_AVX3;

// 256-bit vectors, two 128-bit blocks that every in-block operation (packs,
// byte shuffles, interleaves) treats alike, so that two rows of 128-bit work
// run side by side.  BlockPair<T> is their tag; where kHasBlockPairs is
// false it names 128-bit vectors only so that code behind
// `if constexpr (kHasBlockPairs)` compiles, and must not be used.
#if HWY_TARGET <= HWY_AVX2
inline constexpr bool kHasBlockPairs = true;
template <class T>
using BlockPair = hn::Full256<T>;
#else
inline constexpr bool kHasBlockPairs = false;
template <class T>
using BlockPair = hn::Full128<T>;
#endif

// Per 128-bit block, 32-bit lane k of the result is the sum of lanes 2k and
// 2k + 1 of a's block (k = 0, 1) or of lanes 2k - 4 and 2k - 3 of b's block
// (k = 2, 3), added as two 16-bit halves with wrapping: the sums of adjacent
// pixels' 16-bit pairs (two shufps and a paddw).
HWY_INLINE hn::Vec128<int16_t> addAdjacentPairsInBlocks(hn::Vec128<int16_t> a, hn::Vec128<int16_t> b) {
  const __m128 fa = _mm_castsi128_ps(a.raw), fb = _mm_castsi128_ps(b.raw);
  return hn::Vec128<int16_t>{_mm_add_epi16(_mm_castps_si128(_mm_shuffle_ps(fa, fb, 0x88)),
                                           _mm_castps_si128(_mm_shuffle_ps(fa, fb, 0xDD)))};
}
// The 16-bit sums of v's 128-bit blocks, with wrapping: v itself here.
HWY_INLINE hn::Vec128<int16_t> addBlocks(hn::Vec128<int16_t> v) { return v; }
#if HWY_TARGET <= HWY_AVX2
HWY_INLINE hn::Vec256<int16_t> addAdjacentPairsInBlocks(hn::Vec256<int16_t> a, hn::Vec256<int16_t> b) {
  const __m256 fa = _mm256_castsi256_ps(a.raw), fb = _mm256_castsi256_ps(b.raw);
  return hn::Vec256<int16_t>{_mm256_add_epi16(_mm256_castps_si256(_mm256_shuffle_ps(fa, fb, 0x88)),
                                              _mm256_castps_si256(_mm256_shuffle_ps(fa, fb, 0xDD)))};
}
// The 16-bit sums of v's two 128-bit blocks, with wrapping (vextracti128 and
// paddw: GCC spells LowerHalf plus UpperHalf as a store and two reloads).
HWY_INLINE hn::Vec128<int16_t> addBlocks(hn::Vec256<int16_t> v) {
  return hn::Vec128<int16_t>{_mm_add_epi16(_mm256_castsi256_si128(v.raw), _mm256_extracti128_si256(v.raw, 1))};
}
#endif

// v as it stands, formed here: an empty asm hides where the value came from,
// so GCC can neither re-form it at each use nor sink the work that formed it
// into a later use (keeping that work's wide inputs on the stack meanwhile).
// Only 256-bit and wider builds need it; elsewhere it is v.
template <class V>
HWY_INLINE V formedHere(V v) {
#if HWY_TARGET <= HWY_AVX3
  asm("" : "+v"(v.raw));
#elif HWY_TARGET <= HWY_AVX2
  asm("" : "+x"(v.raw));
#endif
  return v;
}

// v in every lane, as a value the compiler keeps.  With 256-bit vectors GCC
// forms a broadcast constant again from an immediate wherever a loop uses it
// (move, vmovd, vpbroadcast: three instructions) rather than keep it in a
// register or on the stack, where a reload folds into the instruction that
// reads it.  formedHere hides where the value came from, so a kernel that
// forms its constants before its loop keeps them so.  On SSSE3 constants come
// from memory and need no such hint.
template <class D>
HWY_INLINE hn::Vec<D> held(D d, hn::TFromD<D> v) {
  return formedHere(hn::Set(d, v));
}

// Asks for the cache lines that hold bytes [offset, offset + bytes) from p,
// one hint per 64-byte line touched, ahead of a later read.  A prefetch reads
// nothing and never faults, so the bytes may lie outside every buffer the
// caller gave (a guess at where its next data sits); the addresses are formed
// as integers, never as pointers past the caller's object.
inline constexpr std::uintptr_t kCacheLineBytes = 64;
HWY_INLINE void prefetch(const void* p, std::ptrdiff_t offset, std::ptrdiff_t bytes) {
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(p) + static_cast<std::uintptr_t>(offset);
  const std::uintptr_t last = first + static_cast<std::uintptr_t>(bytes) - 1;
  for (std::uintptr_t line = first & ~(kCacheLineBytes - 1); line <= last; line += kCacheLineBytes)
    hwy::Prefetch(reinterpret_cast<const uint8_t*>(line));
}
// The one line that holds byte `offset` from p, ahead of a later read.
HWY_INLINE void prefetchLine(const void* p, std::ptrdiff_t offset) {
  hwy::Prefetch(reinterpret_cast<const uint8_t*>(reinterpret_cast<std::uintptr_t>(p) + static_cast<std::uintptr_t>(offset)));
}

// The one line that holds byte `offset` from p, ahead of a later write
// (prefetchw: the line arrives held for writing, so the stores that
// follow need no read for ownership of their own; processors without the
// instruction take it as a no-op).  Like prefetch, it reads nothing, never
// faults, and the byte may lie outside every buffer the caller gave.
HWY_INLINE void prefetchLineForWrite(const void* p, std::ptrdiff_t offset) {
  // The operand names the byte for its address alone ("m" lets the
  // displacement fold into the instruction); nothing is read through it.
  const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(p) + static_cast<std::uintptr_t>(offset);
  asm volatile("prefetchw %0" : : "m"(*reinterpret_cast<const char*>(at)));
}

}  // namespace zyr::simd
