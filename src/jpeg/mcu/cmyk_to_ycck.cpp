// One MCU of CMYK pixels to level-shifted Y, Cb, Cr and K blocks: the inks
// inverted are converted as R, G, B; black is only level-shifted.
#include "frame/implementations.h"
#include "jpeg/mcu/kernels.h"
#include "jpeg/mcu/pixels_to_mcu.h"

namespace zyr {
namespace {

// 4:4:4 chroma of this family rounds with 8133, not half of 16384.
using Q14 = mcu::JfifQ14<8133>;

// The kernels store Y and K rows (and for 4:4:4 the chroma rows) as whole
// 16-byte rows, so those planes decide between kernel and Q16 scalar path.
template <class Geo>
zyrStatusCode convert(const uint8_t* pSrc, int srcStep, int16_t* pDst[4],
                      void (*kernel)(const uint8_t*, int, int16_t*, int16_t*, int16_t*, int16_t*)) {
  if (const auto failure = mcu::checkPixelsToMcu<4>(pSrc, srcStep, pDst)) return failure;
  const bool aligned = Geo::kH == 1 ? mcu::allAligned16<4>(pDst) : mcu::aligned16(pDst[0]) && mcu::aligned16(pDst[3]);
  if (aligned) {
    kernel(pSrc, srcStep, pDst[0], pDst[1], pDst[2], pDst[3]);
  } else {
    mcu::pixelsToMcuQ16<Geo, mcu::CmykReader>(pSrc, srcStep, pDst[0], pDst[1], pDst[2], pDst[3]);
  }
  return zyrStatusOk;
}

}  // namespace

void ownzj_CMYKToYCCK444LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr,
                                           int16_t* pK) {
  mcu::pixelsToMcu<mcu::Mcu444, mcu::CmykReader, Q14>(pSrc, srcStep, pY, pCb, pCr, pK);
}
void ownzj_CMYKToYCCK422LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr,
                                           int16_t* pK) {
  mcu::pixelsToMcu<mcu::Mcu422, mcu::CmykReader, Q14>(pSrc, srcStep, pY, pCb, pCr, pK);
}
void ownzj_CMYKToYCCK411LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr,
                                           int16_t* pK) {
  mcu::pixelsToMcu<mcu::Mcu420, mcu::CmykReader, Q14>(pSrc, srcStep, pY, pCb, pCr, pK);
}

zyrStatusCode zyriCMYKToYCCK444LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pDst[4]) {
  return convert<mcu::Mcu444>(pSrc, srcStep, pDst, ownzj_CMYKToYCCK444LS_MCU_8u16s_C4P4R);
}
zyrStatusCode zyriCMYKToYCCK422LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pDst[4]) {
  return convert<mcu::Mcu422>(pSrc, srcStep, pDst, ownzj_CMYKToYCCK422LS_MCU_8u16s_C4P4R);
}
zyrStatusCode zyriCMYKToYCCK411LS_MCU_8u16s_C4P4R(const uint8_t* pSrc, int srcStep, int16_t* pDst[4]) {
  return convert<mcu::Mcu420>(pSrc, srcStep, pDst, ownzj_CMYKToYCCK411LS_MCU_8u16s_C4P4R);
}

}  // namespace zyr
