// Chroma down-sampling: 2:1 box filters over whole planes and single rows.
#include "jpeg/color/sample_down.h"

#include <cstddef>

#include "common/parallel_rows.h"
#include "common/rows.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"

namespace zyr {
namespace {

// Whole-plane kernels round with a fixed addend; the one-row kernels
// alternate two addends by output index (even, odd).
constexpr uint16_t kH2V1Addend = 1, kH2V2Addend = 3;
// An exact half goes down at even outputs and up at odd ones, so the rounding does not lean one
// way: the pair 10, 11 gives 21 >> 1 = 10 at an even output and 22 >> 1 = 11 at an odd one. The
// fixed addends above round every fraction up instead.
constexpr uint16_t kBoxH2V1Even = 0, kBoxH2V1Odd = 1, kBoxH2V2Even = 1, kBoxH2V2Odd = 2;

// Sums of the byte pairs of 2 * Lanes(du16) samples at p, as 16-bit lanes.
template <class DU16>
HWY_INLINE hn::Vec<DU16> pairSums(DU16 du16, const uint8_t* p) {
  const hn::Repartition<uint8_t, DU16> d8;
  // Each 16-bit lane holds two neighbouring samples; the mask takes one and the shift the other,
  // without a shuffle. Bytes 10 and 11 give 21, and the largest sum, 510, fits easily.
  const auto words = hn::BitCast(du16, hn::LoadU(d8, p));
  return hn::Add(hn::And(words, hn::Set(du16, 0xFF)), hn::ShiftRight<8>(words));
}

// addend lanes for outputs counted from an even index.
template <class DU16>
HWY_INLINE hn::Vec<DU16> alternating(DU16 du16, uint16_t even, uint16_t odd) {
  const hn::Repartition<uint32_t, DU16> du32;
  // The even addend sits in the low half of each 32-bit lane and so lands in 16-bit lanes 0, 2,
  // and so on. Addends 1 and 2 make 0x00020001.
  return hn::BitCast(du16, hn::Set(du32, static_cast<uint32_t>(odd) << 16 | even));
}

// Calls step(du16, i) over the outputs [0, n) with the widest vectors first,
// down to 4 outputs; every step starts at an even output.  Returns the
// outputs done.
template <class Step>
HWY_INLINE size_t forOutputSteps(size_t n, Step&& step) {
  const hn::ScalableTag<uint16_t> dFull;
  size_t i = 0;
  for (; i + hn::Lanes(dFull) <= n; i += hn::Lanes(dFull)) step(dFull, i);
  // With 128-bit vectors the loop above has already done every group of 8, so this one is compiled
  // only for wider vectors.
  if constexpr (hn::MaxLanes(dFull) > 8) {
    const hn::Full128<uint16_t> d8;
    for (; i + 8 <= n; i += 8) step(d8, i);
  }
  const hn::Simd<uint16_t, 4, 0> d4;
  // At most 3 outputs remain after this loop. With 16 lanes, n = 31 goes as 16 + 8 + 4 and leaves
  // 3 to the caller. Every step is a multiple of 4, which keeps i even as alternating requires.
  for (; i + 4 <= n; i += 4) step(d4, i);
  return i;
}

template <class DU16>
HWY_INLINE void storeNarrow(DU16 du16, hn::Vec<DU16> v, uint8_t* p) {
  const hn::Rebind<uint8_t, DU16> d8;
  // The signed demotion saturates, but no value reaches its limits: the largest inputs give (510 +
  // 1) >> 1 = 255 and (1020 + 3) >> 2 = 255.
  hn::StoreU(hn::DemoteTo(d8, hn::BitCast(hn::RebindToSigned<DU16>(), v)), d8, p);
  (void)du16;
}

void h2v1(const uint8_t* s, uint8_t* d, size_t n, uint16_t even, uint16_t odd) {
  const size_t done = forOutputSteps(n, [&](auto du16, size_t i) {
    storeNarrow(du16, hn::ShiftRight<1>(hn::Add(pairSums(du16, s + 2 * i), alternating(du16, even, odd))), d + i);
  });
  // The parity comes from the index in the whole row, so the tail carries on the alternation of
  // the vector part.
  for (size_t i = done; i < n; ++i) d[i] = static_cast<uint8_t>((s[2 * i] + s[2 * i + 1] + (i & 1 ? odd : even)) >> 1);
}

void h2v2(const uint8_t* a, const uint8_t* b, uint8_t* d, size_t n, uint16_t even, uint16_t odd) {
  const size_t done = forOutputSteps(n, [&](auto du16, size_t i) {
    // All four samples are summed before the single shift, so each output is rounded once;
    // averaging each row first would round twice. The sum is at most 1023 with its addend.
    const auto sum = hn::Add(hn::Add(pairSums(du16, a + 2 * i), pairSums(du16, b + 2 * i)), alternating(du16, even, odd));
    storeNarrow(du16, hn::ShiftRight<2>(sum), d + i);
  });
  for (size_t i = done; i < n; ++i)
    d[i] = static_cast<uint8_t>((a[2 * i] + a[2 * i + 1] + b[2 * i] + b[2 * i + 1] + (i & 1 ? odd : even)) >> 2);
}

// Planes: the source must cover 2 * dst.width columns and rowsPerOutput *
// dst.height rows.  Products in 64 bits, so huge sizes cannot wrap.
zyrStatusCode coversDestination(RegionSize src, RegionSize dst, int rowsPerOutput) {
  // The source may be larger than needed; its extra columns and rows are not read. In 32 bits a
  // destination width of 2^30 would already overflow when doubled.
  const bool covers = src.width >= 2 * static_cast<int64_t>(dst.width) &&
                      src.height >= static_cast<int64_t>(rowsPerOutput) * dst.height;
  return covers ? zyrStatusOk : zyrStatusBadSize;
}

zyrStatusCode planeChecks(const uint8_t* pSrc, int srcStep, RegionSize srcSize, const uint8_t* pDst, int dstStep,
                          RegionSize dstSize, int rowsPerOutput) {
  // The coverage test comes last, so a bad pointer, step or size is reported ahead of it.
  return check::inOrder(check::pointer(pSrc), check::step(srcStep), check::size(srcSize), check::pointer(pDst),
                        check::step(dstStep), check::size(dstSize), coversDestination(srcSize, dstSize, rowsPerOutput));
}

}  // namespace

void ownzj_SampleDownH2V1_JPEG_8u_C1(const uint8_t* pSrc, uint8_t* pDst, uint32_t n) {
  // Equal addends turn the alternation into a constant.
  h2v1(pSrc, pDst, n, kH2V1Addend, kH2V1Addend);
}

void ownzj_SampleDownH2V2_JPEG_8u_C1(const uint8_t* pSrc, int srcStep, uint8_t* pDst, uint32_t n) {
  h2v2(pSrc, pSrc + srcStep, pDst, n, kH2V2Addend, kH2V2Addend);
}

void ownzj_SampleDownRowH2V1_Box_JPEG_8u_C1(const uint8_t* pSrc, int srcWidth, uint8_t* pDst) {
  // The halving drops the last sample of an odd width: 7 samples give 3 outputs, and 1 gives none.
  h2v1(pSrc, pDst, static_cast<size_t>(srcWidth / 2), kBoxH2V1Even, kBoxH2V1Odd);
}

void ownzj_SampleDownRowH2V2_Box_JPEG_8u_C1(const uint8_t* pSrc1, const uint8_t* pSrc2, int srcWidth, uint8_t* pDst) {
  h2v2(pSrc1, pSrc2, pDst, static_cast<size_t>(srcWidth / 2), kBoxH2V2Even, kBoxH2V2Odd);
}

zyrStatusCode zyriSampleDownH2V1_JPEG_8u_C1R(const uint8_t* pSrc, int srcStep, RegionSize srcSize, uint8_t* pDst,
                                             int dstStep, RegionSize dstSize) {
  if (const auto failure = planeChecks(pSrc, srcStep, srcSize, pDst, dstStep, dstSize, 1)) return failure;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> dst(pDst, dstStep);
  const auto n = static_cast<uint32_t>(dstSize.width);
  // Each call touches only its own source and destination rows, so the result does not depend on
  // the order of rows as long as the planes do not overlap.
  forEachRow(wrappedArea(dstSize.width, dstSize.height), dstSize.height,
             [&](int32_t y) { ownzj_SampleDownH2V1_JPEG_8u_C1(src.row(y), dst.row(y), n); });
  return zyrStatusOk;
}

zyrStatusCode zyriSampleDownH2V2_JPEG_8u_C1R(const uint8_t* pSrc, int srcStep, RegionSize srcSize, uint8_t* pDst,
                                             int dstStep, RegionSize dstSize) {
  if (const auto failure = planeChecks(pSrc, srcStep, srcSize, pDst, dstStep, dstSize, 2)) return failure;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const Rows<uint8_t> dst(pDst, dstStep);
  const auto n = static_cast<uint32_t>(dstSize.width);
  // Output row y averages source rows 2y and 2y + 1, so y = 3 reads rows 6 and 7. The last row
  // read is 2 * height - 1, which the check with 2 rows per output has covered.
  forEachRow(wrappedArea(dstSize.width, dstSize.height), dstSize.height,
             [&](int32_t y) { ownzj_SampleDownH2V2_JPEG_8u_C1(src.row(2 * y), srcStep, dst.row(y), n); });
  return zyrStatusOk;
}

zyrStatusCode zyriSampleDownRowH2V1_Box_JPEG_8u_C1(const uint8_t* pSrc, int srcWidth, uint8_t* pDst) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::pointer(pDst), check::length(srcWidth)))
    return failure;
  ownzj_SampleDownRowH2V1_Box_JPEG_8u_C1(pSrc, srcWidth, pDst);
  return zyrStatusOk;
}

zyrStatusCode zyriSampleDownRowH2V2_Box_JPEG_8u_C1(const uint8_t* pSrc1, const uint8_t* pSrc2, int srcWidth,
                                                   uint8_t* pDst) {
  constexpr int kKernelMinWidth = 32;
  if (const auto failure = check::inOrder(check::pointer(pSrc1), check::pointer(pSrc2), check::pointer(pDst),
                                          check::length(srcWidth)))
    return failure;
  // Both branches use the addends 1, 2, 1, 2, so the width chooses the path but not the result. A
  // change of rounding has to be made in both.
  if (srcWidth >= kKernelMinWidth) {
    ownzj_SampleDownRowH2V2_Box_JPEG_8u_C1(pSrc1, pSrc2, srcWidth, pDst);
  } else {
    scalar::sampleDownRowH2V2Box(pSrc1, pSrc2, srcWidth, pDst);
  }
  return zyrStatusOk;
}

}  // namespace zyr
