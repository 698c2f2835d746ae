// One MCU of Y, Cb, Cr and K blocks to CMYK pixels: R, G, B from the split
// form of the terms, each ink 255 minus its colour; black is K plus 128.  The
// kernels run when all four planes are 16-aligned, else the Q16 scalar path.
#include "frame/implementations.h"
#include "jpeg/mcu/kernels.h"
#include "jpeg/mcu/mcu_to_pixels.h"

namespace zyr {
namespace {

using Saturated = mcu::JfifTerms<mcu::vec::TermForm::kSaturated>;
using Wrapped = mcu::JfifTerms<mcu::vec::TermForm::kWrapped>;

template <class Geo>
zyrStatusCode convert(const int16_t* pSrc[4], uint8_t* pDst, int dstStep,
                      void (*kernel)(const int16_t*, const int16_t*, const int16_t*, const int16_t*, uint8_t*, int)) {
  if (const auto failure = mcu::checkMcuToPixels<4>(pSrc, pDst, dstStep)) return failure;
  if (mcu::allAligned16<4>(pSrc)) {
    kernel(pSrc[0], pSrc[1], pSrc[2], pSrc[3], pDst, dstStep);
  } else {
    mcu::mcuToPixelsQ16<Geo, mcu::CmykQ16Writer>(pSrc[0], pSrc[1], pSrc[2], pSrc[3], pDst, dstStep);
  }
  return zyrStatusOk;
}

}  // namespace

void ownzj_YCCK444ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                           const int16_t* pK, uint8_t* pDst, int dstStep) {
  mcu::mcuToPixels<mcu::Mcu444, Saturated, mcu::CmykWriter>(pY, pCb, pCr, pK, pDst, dstStep);
}
void ownzj_YCCK422ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                           const int16_t* pK, uint8_t* pDst, int dstStep) {
  mcu::mcuToPixels<mcu::Mcu422, Wrapped, mcu::CmykWriter>(pY, pCb, pCr, pK, pDst, dstStep);
}
void ownzj_YCCK411ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                           const int16_t* pK, uint8_t* pDst, int dstStep) {
  mcu::mcuToPixels<mcu::Mcu420, Wrapped, mcu::CmykWriter>(pY, pCb, pCr, pK, pDst, dstStep);
}

zyrStatusCode zyriYCCK444ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pSrc[4], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu444>(pSrc, pDst, dstStep, ownzj_YCCK444ToCMYKLS_MCU_16s8u_P4C4R);
}
zyrStatusCode zyriYCCK422ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pSrc[4], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu422>(pSrc, pDst, dstStep, ownzj_YCCK422ToCMYKLS_MCU_16s8u_P4C4R);
}
zyrStatusCode zyriYCCK411ToCMYKLS_MCU_16s8u_P4C4R(const int16_t* pSrc[4], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu420>(pSrc, pDst, dstStep, ownzj_YCCK411ToCMYKLS_MCU_16s8u_P4C4R);
}

}  // namespace zyr
