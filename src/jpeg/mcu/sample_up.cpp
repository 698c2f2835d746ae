// One MCU of level-shifted Y, Cb, Cr blocks to interleaved Y, Cb, Cr pixels:
// every byte its sample plus 128 limited to 0..255, chroma replicated.  The
// kernels read whole 16-byte block rows and run for 16-aligned planes; the
// scalar path serves the others with the same bytes.
#include "frame/implementations.h"
#include "jpeg/mcu/kernels.h"
#include "jpeg/mcu/mcu_to_pixels.h"

namespace zyr {
namespace {

using Ycc = mcu::InterleavedWriter<jpeg::Rgb24>;
using Kernel = void (*)(const int16_t*, const int16_t*, const int16_t*, uint8_t*, int);

template <class Geo>
void scalarPath(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst, int dstStep) {
  const Rows<uint8_t> dst(pDst, dstStep);
  for (int y = 0; y < Geo::kHeight; ++y) {
    uint8_t* row = dst.row(y);
    for (int x = 0; x < Geo::kWidth; ++x) {
      row[3 * x] = saturateU8(loadAt<int16_t>(pY, Geo::lumaIndex(y, x)) + mcu::kLevelShift);
      row[3 * x + 1] = saturateU8(loadAt<int16_t>(pCb, Geo::chromaIndex(y, x)) + mcu::kLevelShift);
      row[3 * x + 2] = saturateU8(loadAt<int16_t>(pCr, Geo::chromaIndex(y, x)) + mcu::kLevelShift);
    }
  }
}

template <class Geo>
zyrStatusCode convert(const int16_t* pSrc[3], uint8_t* pDst, int dstStep, Kernel kernel) {
  if (const auto failure = mcu::checkMcuToPixels<3>(pSrc, pDst, dstStep)) return failure;
  if (mcu::allAligned16<3>(pSrc)) {
    kernel(pSrc[0], pSrc[1], pSrc[2], pDst, dstStep);
  } else {
    scalarPath<Geo>(pSrc[0], pSrc[1], pSrc[2], pDst, dstStep);
  }
  return zyrStatusOk;
}

template <class Geo>
HWY_INLINE void kernel(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst, int dstStep) {
  mcu::mcuToPixels<Geo, mcu::NoColourTerms, Ycc>(pY, pCb, pCr, nullptr, pDst, dstStep);
}

}  // namespace

void ownzj_SampleUp444LS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                         int dstStep) {
  kernel<mcu::Mcu444>(pY, pCb, pCr, pDst, dstStep);
}
void ownzj_SampleUp422LS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                         int dstStep) {
  kernel<mcu::Mcu422>(pY, pCb, pCr, pDst, dstStep);
}
void q6_ownzj_SampleUp422LS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                            uint8_t* pDst, int dstStep) {
  kernel<mcu::Mcu422>(pY, pCb, pCr, pDst, dstStep);
}
void ownzj_SampleUp411LS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                         int dstStep) {
  kernel<mcu::Mcu420>(pY, pCb, pCr, pDst, dstStep);
}

zyrStatusCode zyriSampleUp444LS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu444>(pSrc, pDst, dstStep, ownzj_SampleUp444LS_MCU_16s8u_P3C3R);
}
zyrStatusCode zyriSampleUp422LS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu422>(pSrc, pDst, dstStep, ownzj_SampleUp422LS_MCU_16s8u_P3C3R);
}
// The Orvex variant's implementation: the same checks, gate and paths over
// its own copy of the kernel.
zyrStatusCode q6_zyriSampleUp422LS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu422>(pSrc, pDst, dstStep, q6_ownzj_SampleUp422LS_MCU_16s8u_P3C3R);
}
zyrStatusCode zyriSampleUp411LS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu420>(pSrc, pDst, dstStep, ownzj_SampleUp411LS_MCU_16s8u_P3C3R);
}

}  // namespace zyr
