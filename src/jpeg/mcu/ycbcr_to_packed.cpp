// One MCU of Y, Cb, Cr blocks to packed BGR555 or BGR565 pixels: the split
// form of the YCbCr to RGB terms (4:4:4 saturating them, 4:2:2 and 4:2:0
// keeping their low 16 bits) at every alignment.
#include "frame/implementations.h"
#include "jpeg/mcu/kernels.h"
#include "jpeg/mcu/mcu_to_pixels.h"

namespace zyr {
namespace {

using Saturated = mcu::JfifTerms<mcu::vec::TermForm::kSaturated>;
using Wrapped = mcu::JfifTerms<mcu::vec::TermForm::kWrapped>;
using Bgr555 = mcu::PackedWriter<jpeg::Bgr555>;
using Bgr565 = mcu::PackedWriter<jpeg::Bgr565>;

// The six kernels share this signature, so geometry, arithmetic and pixel format are already fixed
// in the pointer passed, and one plain function serves every entry below.
zyrStatusCode convert(const int16_t* pSrc[3], uint16_t* pDst, int dstStep,
                      void (*kernel)(const int16_t*, const int16_t*, const int16_t*, uint16_t*, int)) {
  // Has to precede the kernel call, since the kernels are handed raw pointers and have no status
  // to return; a failure goes back to the caller before any pixel is written.
  if (const auto failure = mcu::checkMcuToPixels<3>(pSrc, pDst, dstStep)) return failure;
  // No alignment gate or scalar fallback stands here, so a kernel that needs 16-aligned planes
  // could not be passed in without adding one.
  kernel(pSrc[0], pSrc[1], pSrc[2], pDst, dstStep);
  return zyrStatusOk;
}

// Planes at any address: these kernels serve every alignment.
template <class Geo, class Arithmetic, class Writer>
void kernel(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint16_t* pDst, int dstStep) {
  // The step goes on unscaled beside a byte pointer, so it counts bytes, not 16-bit pixels: a
  // tight row of 16 pixels has a step of 32. The nullptr fills the plane slot after Cr, as there
  // are only three sources.
  mcu::mcuToPixels<Geo, Arithmetic, Writer, mcu::Planes::kAnyAddress>(pY, pCb, pCr, nullptr, reinterpret_cast<uint8_t*>(pDst), dstStep);
}

}  // namespace

void ownzj_YCbCr444ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep) {
  kernel<mcu::Mcu444, Saturated, Bgr555>(pY, pCb, pCr, pDst, dstStep);
}
void ownzj_YCbCr422ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep) {
  // Wrapped and Saturated agree while a term fits 16 bits and part beyond it: 32768 becomes -32768
  // here but 32767 in the 4:4:4 kernels. Exchanging the aliases would change pixels for extreme
  // samples.
  kernel<mcu::Mcu422, Wrapped, Bgr555>(pY, pCb, pCr, pDst, dstStep);
}
void ownzj_YCbCr411ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep) {
  // Despite the 411 in the name, the geometry is 4:2:0: 16 x 16 pixels from four luma blocks (256
  // samples at pY) and one block each of Cb and Cr.
  kernel<mcu::Mcu420, Wrapped, Bgr555>(pY, pCb, pCr, pDst, dstStep);
}
void ownzj_YCbCr444ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep) {
  kernel<mcu::Mcu444, Saturated, Bgr565>(pY, pCb, pCr, pDst, dstStep);
}
void ownzj_YCbCr422ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep) {
  // The arithmetic follows the chroma sampling, not the pixel format, so this matches the BGR555
  // kernel of the same geometry in all but the writer.
  kernel<mcu::Mcu422, Wrapped, Bgr565>(pY, pCb, pCr, pDst, dstStep);
}
void ownzj_YCbCr411ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr,
                                               uint16_t* pDst, int dstStep) {
  kernel<mcu::Mcu420, Wrapped, Bgr565>(pY, pCb, pCr, pDst, dstStep);
}

zyrStatusCode zyriYCbCr444ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep) {
  // The compiler cannot catch a mismatched kernel here, because every one has the same type; the
  // sampling and format in both names must agree.
  return convert(pSrc, pDst, dstStep, ownzj_YCbCr444ToBGR555LS_MCU_16s16u_P3C3R);
}
zyrStatusCode zyriYCbCr422ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep) {
  return convert(pSrc, pDst, dstStep, ownzj_YCbCr422ToBGR555LS_MCU_16s16u_P3C3R);
}
zyrStatusCode zyriYCbCr411ToBGR555LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep) {
  return convert(pSrc, pDst, dstStep, ownzj_YCbCr411ToBGR555LS_MCU_16s16u_P3C3R);
}
zyrStatusCode zyriYCbCr444ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep) {
  return convert(pSrc, pDst, dstStep, ownzj_YCbCr444ToBGR565LS_MCU_16s16u_P3C3R);
}
zyrStatusCode zyriYCbCr422ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep) {
  return convert(pSrc, pDst, dstStep, ownzj_YCbCr422ToBGR565LS_MCU_16s16u_P3C3R);
}
zyrStatusCode zyriYCbCr411ToBGR565LS_MCU_16s16u_P3C3R(const int16_t* pSrc[3], uint16_t* pDst, int dstStep) {
  // Writes 16 rows of 32 bytes, so pDst needs room for that at dstStep apart, twice the rows of
  // the 4:2:2 entry.
  return convert(pSrc, pDst, dstStep, ownzj_YCbCr411ToBGR565LS_MCU_16s16u_P3C3R);
}

}  // namespace zyr
