// One MCU of 8-bit RGB or BGR pixels to level-shifted Y, Cb, Cr blocks
// (JFIF colour transform; T.81 A.3.1 level shift).
#include "common/rows.h"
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

// 4:2:0, shuffling the pixel bytes straight into the 16-bit pairs that the
// multiply-adds take: (R, G) and (B, 0) per pixel, four pixels a vector.  Each
// 48-byte row is read as four overlapping 16-byte loads at bytes 0, 8, 24 and
// 32, pixels 0-3, 4-7, 8-11 and 12-15 starting at byte 0 or 4 of them, so
// nothing past the row is read.  The arithmetic is that of JfifQ14: luma per
// pixel, chroma over the sums of each 2x2 square.
template <class Format>
struct PairShuffles {
  static constexpr uint8_t kNone = 0x80;  // pshufb: zero byte
  alignas(16) static constexpr uint8_t kRg[2][16] = {
      {Format::kR, kNone, Format::kG, kNone, 3 + Format::kR, kNone, 3 + Format::kG, kNone, 6 + Format::kR, kNone,
       6 + Format::kG, kNone, 9 + Format::kR, kNone, 9 + Format::kG, kNone},
      {4 + Format::kR, kNone, 4 + Format::kG, kNone, 7 + Format::kR, kNone, 7 + Format::kG, kNone, 10 + Format::kR,
       kNone, 10 + Format::kG, kNone, 13 + Format::kR, kNone, 13 + Format::kG, kNone}};
  alignas(16) static constexpr uint8_t kB[2][16] = {
      {Format::kB, kNone, kNone, kNone, 3 + Format::kB, kNone, kNone, kNone, 6 + Format::kB, kNone, kNone, kNone,
       9 + Format::kB, kNone, kNone, kNone},
      {4 + Format::kB, kNone, kNone, kNone, 7 + Format::kB, kNone, kNone, kNone, 10 + Format::kB, kNone, kNone, kNone,
       13 + Format::kB, kNone, kNone, kNone}};
};

template <class Format>
HWY_INLINE void rgbToYCbCr420(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  using namespace mcu::vec;
  const D16 d;
  const D8x16 d8;
  const D32 d32;
  const hn::Full128<uint32_t> du32;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const V8x16 rgMask[2] = {hn::Load(d8, PairShuffles<Format>::kRg[0]), hn::Load(d8, PairShuffles<Format>::kRg[1])};
  const V8x16 bMask[2] = {hn::Load(d8, PairShuffles<Format>::kB[0]), hn::Load(d8, PairShuffles<Format>::kB[1])};
  constexpr int kLoadAt[4] = {0, 8, 24, 32};
  const V16 yRg = pairVector(4899, 9617), yB = pairVector(1868, 0);
  const V16 cbRg = pairVector(-2764, -5428), cbB = pairVector(8192, 0);
  const V16 crRg = pairVector(8192, -6860), crB = pairVector(-1332, 0);
  const V32 yAdd = hn::Set(d32, -2088960), cAdd = hn::Set(d32, 32768);
  const auto dot = [](V16 rg, V16 b, V16 kRg, V16 kB, V32 add) { return hn::Add(hn::Add(mulPairs(rg, kRg), mulPairs(b, kB)), add); };
  // Sums of adjacent pixels' pairs: (pixels 0+1, 2+3) of v0, then of v1.
  const auto across = [&](V16 v0, V16 v1) {
    const auto a = hn::BitCast(du32, v0), b = hn::BitCast(du32, v1);
    return hn::Add(hn::BitCast(d, hn::ConcatEven(du32, b, a)), hn::BitCast(d, hn::ConcatOdd(du32, b, a)));
  };
  for (int chromaRow = 0; chromaRow < mcu::kBlockSide; ++chromaRow) {
    V16 sumRg[4], sumB[4];
    for (int v = 0; v < 2; ++v) {
      const int row = 2 * chromaRow + v;
      const uint8_t* p = src.row(row);
      V16 rg[4], b[4];
      for (int q = 0; q < 4; ++q) {
        const V8x16 bytes = hn::LoadU(d8, p + kLoadAt[q]);
        rg[q] = hn::BitCast(d, hn::TableLookupBytesOr0(bytes, rgMask[q & 1]));
        b[q] = hn::BitCast(d, hn::TableLookupBytesOr0(bytes, bMask[q & 1]));
        sumRg[q] = v == 0 ? rg[q] : hn::Add(sumRg[q], rg[q]);
        sumB[q] = v == 0 ? b[q] : hn::Add(sumB[q], b[q]);
      }
      for (int g = 0; g < 2; ++g) {
        const V32 lo = dot(rg[2 * g], b[2 * g], yRg, yB, yAdd), hi = dot(rg[2 * g + 1], b[2 * g + 1], yRg, yB, yAdd);
        hn::StoreU(narrowSaturate(hn::ShiftRight<14>(lo), hn::ShiftRight<14>(hi)), d,
                   pY + mcu::Mcu420::lumaRow(row, g));
      }
    }
    const V16 rgLo = across(sumRg[0], sumRg[1]), rgHi = across(sumRg[2], sumRg[3]);
    const V16 bLo = across(sumB[0], sumB[1]), bHi = across(sumB[2], sumB[3]);
    hn::StoreU(narrowSaturate(hn::ShiftRight<16>(dot(rgLo, bLo, cbRg, cbB, cAdd)),
                              hn::ShiftRight<16>(dot(rgHi, bHi, cbRg, cbB, cAdd))),
               d, pCb + mcu::kBlockSide * chromaRow);
    hn::StoreU(narrowSaturate(hn::ShiftRight<16>(dot(rgLo, bLo, crRg, crB, cAdd)),
                              hn::ShiftRight<16>(dot(rgHi, bHi, crRg, crB, cAdd))),
               d, pCr + mcu::kBlockSide * chromaRow);
  }
}

}  // namespace

void ownzj_BGRToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu444, Bgr, Q14>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_BGRToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu422, Bgr, Q14>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_BGRToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  rgbToYCbCr420<jpeg::Bgr24>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_RGBToYCbCr444LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu444, Rgb, Q14>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_RGBToYCbCr422LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  mcu::pixelsToMcu<mcu::Mcu422, Rgb, Q14>(pSrc, srcStep, pY, pCb, pCr);
}
void ownzj_RGBToYCbCr411LS_MCU_8u16s_C3P3R(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  rgbToYCbCr420<jpeg::Rgb24>(pSrc, srcStep, pY, pCb, pCr);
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
