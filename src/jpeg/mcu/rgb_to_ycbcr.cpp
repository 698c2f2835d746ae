// One MCU of 8-bit RGB or BGR pixels to level-shifted Y, Cb, Cr blocks
// (JFIF colour transform; T.81 A.3.1 level shift).
#include "frame/implementations.h"
#include "jpeg/mcu/kernels.h"
#include "jpeg/mcu/pixels_to_mcu.h"

namespace zyr {
namespace {

using Rgb = mcu::InterleavedReader<jpeg::Rgb24>;
using Bgr = mcu::InterleavedReader<jpeg::Bgr24>;
using Q14 = mcu::JfifQ14<8192>;

// Every member has its kernel; the 4:2:0 members take their Q16 scalar path
// instead when the luma plane is not 16-aligned (the 4:2:0 kernel's luma
// rows are whole 16-byte stores).
template <class Geo, class Reader>
zyrStatusCode convert(const uint8_t* pSrc, int srcStep, int16_t* pDst[3],
                      void (*kernel)(const uint8_t*, int, int16_t*, int16_t*, int16_t*)) {
  if (const auto failure = mcu::checkPixelsToMcu<3>(pSrc, srcStep, pDst)) return failure;
  if (Geo::kV == 2 && !mcu::aligned16(pDst[0])) {
    mcu::pixelsToMcuQ16<Geo, Reader>(pSrc, srcStep, pDst[0], pDst[1], pDst[2]);
  } else {
    kernel(pSrc, srcStep, pDst[0], pDst[1], pDst[2]);
  }
  return zyrStatusOk;
}

}  // namespace

void ownzj_BGRToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu444, Bgr, Q14>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_BGRToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu422, Bgr, Q14>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_BGRToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu420, Bgr, Q14>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_RGBToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu444, Rgb, Q14>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_RGBToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu422, Rgb, Q14>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_RGBToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu420, Rgb, Q14>(pSrc, srcStep, pY, pCb, pCr);
}

zyrStatusCode zyriBGRToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert<mcu::Mcu444, Bgr>(pSrc, srcStep, pDst, ownzj_BGRToYCbCr444LS_MCU_8u16s_C3P3R);
}
zyrStatusCode zyriBGRToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert<mcu::Mcu422, Bgr>(pSrc, srcStep, pDst, ownzj_BGRToYCbCr422LS_MCU_8u16s_C3P3R);
}
zyrStatusCode zyriBGRToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert<mcu::Mcu420, Bgr>(pSrc, srcStep, pDst, ownzj_BGRToYCbCr411LS_MCU_8u16s_C3P3R);
}
zyrStatusCode zyriRGBToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert<mcu::Mcu444, Rgb>(pSrc, srcStep, pDst, ownzj_RGBToYCbCr444LS_MCU_8u16s_C3P3R);
}
zyrStatusCode zyriRGBToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert<mcu::Mcu422, Rgb>(pSrc, srcStep, pDst, ownzj_RGBToYCbCr422LS_MCU_8u16s_C3P3R);
}
zyrStatusCode zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert<mcu::Mcu420, Rgb>(pSrc, srcStep, pDst, ownzj_RGBToYCbCr411LS_MCU_8u16s_C3P3R);
}

}  // namespace zyr
