// One MCU of Y, Cb, Cr blocks to 8-bit RGB or BGR pixels.  The kernels read
// whole 16-byte block rows, so they run only when the three planes are
// 16-aligned; otherwise the Q16 scalar path, with its own rounding, runs.
#include "frame/implementations.h"
#include "jpeg/mcu/kernels.h"
#include "jpeg/mcu/mcu_to_pixels.h"

namespace zyr {
namespace {

using PerChannel = mcu::JfifTerms<mcu::vec::TermForm::kPerChannel>;
using Split = mcu::JfifTerms<mcu::vec::TermForm::kWrapped>;
using Rgb = mcu::InterleavedWriter<jpeg::Rgb24>;
using Bgr = mcu::InterleavedWriter<jpeg::Bgr24>;

// Validates the arguments, then sends the whole MCU either to the given kernel or to the Q16 path.
// Geo and Format shape only the Q16 path; the kernel has its own geometry and writer fixed inside.
// All six kernels share one signature, so the compiler accepts a mismatched pair, and the output
// layout would then change with the alignment of the sources.
template <class Geo, class Format>
zyrStatusCode convert(const int16_t* pSrc[3], uint8_t* pDst, int dstStep,
                      void (*kernel)(const int16_t*, const int16_t*, const int16_t*, uint8_t*, int)) {
  // Must come first: the lines below read the pSrc entries, and the kernels are called with no
  // other check here. Any nonzero status goes back to the caller unchanged, before a pixel is
  // written.
  if (const auto failure = mcu::checkMcuToPixels<3>(pSrc, pDst, dstStep)) return failure;
  // One misaligned plane is enough to leave the kernel: planes at 0x1000, 0x1080 and 0x1108 take
  // the Q16 path, since 0x108 is not a multiple of 16. The alignment of pDst plays no part in the
  // choice.
  if (mcu::allAligned16<3>(pSrc)) {
    kernel(pSrc[0], pSrc[1], pSrc[2], pDst, dstStep);
  } else {
    // The nullptr fills the fourth plane's place, which the CMYK conversions use for K.
    mcu::mcuToPixelsQ16<Geo, mcu::InterleavedQ16Writer<Format>>(pSrc[0], pSrc[1], pSrc[2], nullptr, pDst, dstStep);
  }
  return zyrStatusOk;
}

}  // namespace

void ownzj_YCbCr444ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep) {
  // With one chroma sample per pixel this geometry takes the per-channel terms; the two subsampled
  // ones take the wrapped form.
  mcu::mcuToPixels<mcu::Mcu444, PerChannel, Bgr>(pY, pCb, pCr, nullptr, pDst, dstStep);
}
void ownzj_YCbCr422ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep) {
  // Two pixels across share a chroma sample: pixel (y 3, x 10) uses luma element 64 + 24 + 2 = 90
  // and chroma element 24 + 5 = 29.
  mcu::mcuToPixels<mcu::Mcu422, Split, Bgr>(pY, pCb, pCr, nullptr, pDst, dstStep);
}
void ownzj_YCbCr411ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep) {
  // Despite the 411 in the name the geometry is 4:2:0, 16 x 16 pixels from four luma blocks: pixel
  // (y 9, x 10) uses luma element 192 + 8 + 2 = 202 and chroma element 32 + 5 = 37.
  mcu::mcuToPixels<mcu::Mcu420, Split, Bgr>(pY, pCb, pCr, nullptr, pDst, dstStep);
}
void ownzj_YCbCr444ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep) {
  mcu::mcuToPixels<mcu::Mcu444, PerChannel, Rgb>(pY, pCb, pCr, nullptr, pDst, dstStep);
}
void ownzj_YCbCr422ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep) {
  mcu::mcuToPixels<mcu::Mcu422, Split, Rgb>(pY, pCb, pCr, nullptr, pDst, dstStep);
}
void ownzj_YCbCr411ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                           int dstStep) {
  // Differs from the BGR kernel only in the writer; geometry and terms must stay the same in both.
  mcu::mcuToPixels<mcu::Mcu420, Split, Rgb>(pY, pCb, pCr, nullptr, pDst, dstStep);
}

zyrStatusCode zyriYCbCr444ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu444, jpeg::Bgr24>(pSrc, pDst, dstStep, ownzj_YCbCr444ToBGRLS_MCU_16s8u_P3C3R);
}
zyrStatusCode zyriYCbCr422ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu422, jpeg::Bgr24>(pSrc, pDst, dstStep, ownzj_YCbCr422ToBGRLS_MCU_16s8u_P3C3R);
}
zyrStatusCode zyriYCbCr411ToBGRLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  // Mcu420 here has to match the geometry inside the 411 kernel, not the name.
  return convert<mcu::Mcu420, jpeg::Bgr24>(pSrc, pDst, dstStep, ownzj_YCbCr411ToBGRLS_MCU_16s8u_P3C3R);
}
zyrStatusCode zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu444, jpeg::Rgb24>(pSrc, pDst, dstStep, ownzj_YCbCr444ToRGBLS_MCU_16s8u_P3C3R);
}
zyrStatusCode zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  return convert<mcu::Mcu422, jpeg::Rgb24>(pSrc, pDst, dstStep, ownzj_YCbCr422ToRGBLS_MCU_16s8u_P3C3R);
}
zyrStatusCode zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  // pSrc must hold four consecutive luma blocks in its first plane, left to right and then top to
  // bottom, and one block in each chroma plane.
  return convert<mcu::Mcu420, jpeg::Rgb24>(pSrc, pDst, dstStep, ownzj_YCbCr411ToRGBLS_MCU_16s8u_P3C3R);
}

}  // namespace zyr
