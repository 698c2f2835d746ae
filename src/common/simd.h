// The vector layer: Highway compiled for the one static target of this build.
//
// Every build is compiled with -mssse3, -march=x86-64-v3 or -march=x86-64-v4
// and HWY_COMPILE_ONLY_STATIC, so HWY_TARGET is fixed per build; the asserts
// below catch a build that quietly came out narrower than its flags.
// Operations that Highway lacks live here too, each with its plain meaning.
#pragma once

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

}  // namespace zyr::simd
