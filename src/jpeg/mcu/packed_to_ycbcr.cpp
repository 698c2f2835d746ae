// One MCU of packed BGR555 or BGR565 pixels to level-shifted Y, Cb, Cr
// blocks, with the Q14 arithmetic of the 8-bit conversions at every
// alignment.
#include "frame/implementations.h"
#include "jpeg/mcu/kernels.h"
#include "jpeg/mcu/pixels_to_mcu.h"

namespace zyr {
namespace {

using Bgr555 = mcu::PackedReader<jpeg::Bgr555>;
using Bgr565 = mcu::PackedReader<jpeg::Bgr565>;
using Q14 = mcu::JfifQ14<8192>;

// Shared body of the status-returning entry points below. The kernel returns void and so cannot
// report an error, which leaves this function to find every failure before the call.
zyrStatusCode convert(const uint16_t* pSrc, int srcStep, int16_t* pDst[3],
                      void (*kernel)(const uint16_t*, int, int16_t*, int16_t*, int16_t*)) {
  // Has to precede the kernel call, which indexes pDst and hands over pointers that pixelsToMcu
  // uses without testing them.
  if (const auto failure = mcu::checkPixelsToMcu<3>(pSrc, srcStep, pDst)) return failure;
  kernel(pSrc, srcStep, pDst[0], pDst[1], pDst[2]);
  return zyrStatusOk;
}

template <class Geo, class Reader>
void kernel(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  // The reader takes byte addresses and loads its 16-bit words unaligned. srcStep passes through
  // unscaled, so it counts bytes, not pixels. pK keeps its null default because PackedReader has
  // kHasBlack false, which compiles out the black store.
  mcu::pixelsToMcu<Geo, Reader, Q14>(reinterpret_cast<const uint8_t*>(pSrc), srcStep, pY, pCb, pCr);
}

}  // namespace

// Unchecked form: the arguments must already be valid. A white pixel has fields of 31, widened to
// 248, giving Y = (16384 * 248 - 2088960) >> 14 = 120 and zero chroma, so luma never reaches 127.
void ownzj_BGR555ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr) {
  kernel<mcu::Mcu444, Bgr555>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_BGR555ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr) {
  kernel<mcu::Mcu422, Bgr555>(pSrc, srcStep, pY, pCb, pCr);
}
// Named 411 but sampled as 4:2:0: each chroma sample sums a 2x2 pixel square, then adds 32768 and
// shifts by 16.
void ownzj_BGR555ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr) {
  kernel<mcu::Mcu420, Bgr555>(pSrc, srcStep, pY, pCb, pCr);
}
// Green has six bits here, so white reads as 248, 252, 248 and is not quite neutral: Y = 122, Cb =
// -1, Cr = -2.
void ownzj_BGR565ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr) {
  kernel<mcu::Mcu444, Bgr565>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_BGR565ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr) {
  kernel<mcu::Mcu422, Bgr565>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_BGR565ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb,
                                               int16_t* pCr) {
  kernel<mcu::Mcu420, Bgr565>(pSrc, srcStep, pY, pCb, pCr);
}

zyrStatusCode zyriBGR555ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert(pSrc, srcStep, pDst, ownzj_BGR555ToYCbCr444LS_MCU_16u16s_C3P3R);
}
zyrStatusCode zyriBGR555ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert(pSrc, srcStep, pDst, ownzj_BGR555ToYCbCr422LS_MCU_16u16s_C3P3R);
}
zyrStatusCode zyriBGR555ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert(pSrc, srcStep, pDst, ownzj_BGR555ToYCbCr411LS_MCU_16u16s_C3P3R);
}
zyrStatusCode zyriBGR565ToYCbCr444LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert(pSrc, srcStep, pDst, ownzj_BGR565ToYCbCr444LS_MCU_16u16s_C3P3R);
}
zyrStatusCode zyriBGR565ToYCbCr422LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert(pSrc, srcStep, pDst, ownzj_BGR565ToYCbCr422LS_MCU_16u16s_C3P3R);
}
// pDst[0] needs room for 256 luma samples, pDst[1] and pDst[2] for 64 each.
zyrStatusCode zyriBGR565ToYCbCr411LS_MCU_16u16s_C3P3R(const uint16_t* pSrc, int srcStep, int16_t* pDst[3]) {
  return convert(pSrc, srcStep, pDst, ownzj_BGR565ToYCbCr411LS_MCU_16u16s_C3P3R);
}

}  // namespace zyr
