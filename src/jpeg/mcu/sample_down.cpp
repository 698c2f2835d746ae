// One MCU of interleaved Y, Cb, Cr pixels to level-shifted blocks, chroma
// averaged (floor) over the pixels that share a sample; no colour
// conversion.
#include "frame/implementations.h"
#include "jpeg/mcu/kernels.h"
#include "jpeg/mcu/pixels_to_mcu.h"

namespace zyr {
namespace {

// Y, Cb, Cr in byte order, read as the r, g, b of the reader.
using Ycc = mcu::InterleavedReader<jpeg::Rgb24>;

zyrStatusCode convert(const uint8_t* pSrc, int srcStep, int16_t* pDst[3],
                      void (*kernel)(const uint8_t*, int, int16_t*, int16_t*, int16_t*)) {
  if (const auto failure = mcu::checkPixelsToMcu<3>(pSrc, srcStep, pDst)) return failure;
  kernel(pSrc, srcStep, pDst[0], pDst[1], pDst[2]);
  return zyrStatusOk;
}

}  // namespace

void ownzj_SampleDown444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu444, Ycc, mcu::NoColour>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_SampleDown422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu422, Ycc, mcu::NoColour>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_SampleDown411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu420, Ycc, mcu::NoColour>(pSrc, srcStep, pY, pCb, pCr);
}

zyrStatusCode zyriSampleDown444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert(pSrc, srcStep, pDst, ownzj_SampleDown444LS_MCU_8u16s_C3P3R);
}
zyrStatusCode zyriSampleDown422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert(pSrc, srcStep, pDst, ownzj_SampleDown422LS_MCU_8u16s_C3P3R);
}
zyrStatusCode zyriSampleDown411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert(pSrc, srcStep, pDst, ownzj_SampleDown411LS_MCU_8u16s_C3P3R);
}

}  // namespace zyr
