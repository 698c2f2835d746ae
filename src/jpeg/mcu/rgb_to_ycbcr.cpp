// One MCU of 8-bit RGB or BGR pixels to level-shifted Y, Cb, Cr blocks
// (JFIF colour transform; T.81 A.3.1 level shift).
#include "common/rows.h"
#include "common/simd.h"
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
// The byte shuffle of four pixels starting at byte `first` of a 16-byte
// load: channel c0 of each pixel to the low byte of its first 16-bit lane,
// c1 (or zero where c1 < 0) to the second, zero elsewhere.  It fills 32 bytes,
// the same for both 128-bit blocks, so that a 256-bit kernel reads it whole
// and the compiler can take it as a memory operand.
struct alignas(32) PairShuffle {
  uint8_t at[32];
};
constexpr PairShuffle pairShuffle(int first, int c0, int c1) {
  constexpr uint8_t kNone = 0x80;  // pshufb: zero byte
  PairShuffle t{};
  for (int k = 0; k < 32; ++k) {
    const int pixel = k % 16 / 4, byte = k % 4;
    const int channel = byte == 0 ? c0 : byte == 2 ? c1 : -1;
    t.at[k] = channel < 0 ? kNone : static_cast<uint8_t>(first + 3 * pixel + channel);
  }
  return t;
}
template <class Format>
struct PairShuffles {
  static constexpr PairShuffle kRg[2] = {pairShuffle(0, Format::kR, Format::kG), pairShuffle(4, Format::kR, Format::kG)};
  static constexpr PairShuffle kB[2] = {pairShuffle(0, Format::kB, -1), pairShuffle(4, Format::kB, -1)};
};

// Block b of the vector from p + b * step: the rows taken at once.
template <class D8>
HWY_INLINE hn::Vec<D8> loadRows(D8 d8, const uint8_t* p, std::ptrdiff_t step) {
  if constexpr (hn::MaxLanes(D8()) == 32) {
    // Two broadcast loads and a blend: a 128-bit insert from memory would
    // take a lane-crossing shuffle, the scarcer resource in this kernel.
    return hn::ConcatUpperLower(d8, hn::LoadDup128(d8, p + step), hn::LoadDup128(d8, p));
  } else {
    return hn::LoadU(d8, p);
  }
}
// Block b of v to p + b * step.
template <class V>
HWY_INLINE void storeRows(V v, int16_t* p, std::ptrdiff_t step) {
  const mcu::vec::D16 d;
  if constexpr (hn::MaxLanes(hn::DFromV<V>()) == 16) {
    hn::StoreU(hn::LowerHalf(v), d, p);
    hn::StoreU(hn::UpperHalf(d, v), d, p + step);
  } else {
    hn::StoreU(v, d, p);
  }
}

// One chroma row from each pixel group's sums of adjacent pixel pairs (rg,
// b), cbOf and crOf giving Cb and Cr as 32-bit lanes.  With 128-bit vectors
// the sums are already over both rows and give samples 0-3 and 4-7 in turn;
// with 256-bit ones each row is in its block, and the lower blocks of both
// groups meet the upper ones, so that one vector holds samples 0-3 in its
// lower block and 4-7 in its upper: each product and shift covers the row at
// once, and one pack gives Cb and Cr.
template <class VR, class CbOf, class CrOf>
HWY_INLINE void storeChromaRow(const VR (&rg)[2], const VR (&b)[2], CbOf cbOf, CrOf crOf, int16_t* cbRow,
                               int16_t* crRow) {
  const mcu::vec::D16 d;
  if constexpr (hn::MaxLanes(hn::DFromV<VR>()) == 2 * hn::MaxLanes(d)) {
    const hn::DFromV<VR> dr;
    // [g0 lower + g0 upper | g1 lower + g1 upper] as [g0 upper | g1 lower]
    // plus [g0 lower | g1 upper]: one lane-crossing permute and a blend.
    const auto rowsMet = [dr](VR g0, VR g1) {
      return hn::Add(hn::ConcatLowerUpper(dr, g1, g0), hn::ConcatUpperLower(dr, g1, g0));
    };
    const VR rgSum = rowsMet(rg[0], rg[1]), bSum = rowsMet(b[0], b[1]);
    const VR both = simd::lowerHalvesFirst(simd::packI16InBlocks(cbOf(rgSum, bSum), crOf(rgSum, bSum)));
    hn::StoreU(hn::LowerHalf(both), d, cbRow);
    hn::StoreU(hn::UpperHalf(d, both), d, crRow);
  } else {
    hn::StoreU(mcu::vec::narrowSaturate(cbOf(rg[0], b[0]), cbOf(rg[1], b[1])), d, cbRow);
    hn::StoreU(mcu::vec::narrowSaturate(crOf(rg[0], b[0]), crOf(rg[1], b[1])), d, crRow);
  }
}

// Where 256-bit vectors exist, the two pixel rows of a chroma row go side by
// side, the upper row in the lower 128-bit block: the shuffles and the luma
// multiply-adds work within blocks, so each block computes what the 128-bit
// form does; the rows' sums then meet so that one 256-bit vector holds the
// whole chroma row.
template <class Format>
HWY_INLINE void rgbToYCbCr420(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr) {
  using namespace mcu::vec;
  mcu::prefetchPixelsToRead<mcu::Mcu420, Format::kBytes>(pSrc, srcStep);
  mcu::prefetchBlocksToWrite<mcu::Mcu420, false>(pCr);
  using DR = hn::CappedTag<int16_t, 2 * mcu::kBlockSide>;  // the rows taken at once
  using VR = hn::Vec<DR>;
  constexpr int kRowsAtOnce = static_cast<int>(hn::MaxLanes(DR()) / mcu::kBlockSide);
  const DR dr;
  const hn::Repartition<uint8_t, DR> d8r;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const auto table = [&](const PairShuffle& t) { return hn::Load(d8r, t.at); };
  const hn::Vec<decltype(d8r)> rgMask[2] = {table(PairShuffles<Format>::kRg[0]), table(PairShuffles<Format>::kRg[1])};
  const hn::Vec<decltype(d8r)> bMask[2] = {table(PairShuffles<Format>::kB[0]), table(PairShuffles<Format>::kB[1])};
  constexpr int kLoadAt[4] = {0, 8, 24, 32};
  const auto pairs = [](auto d16, int a, int b) { return pairVector<hn::Vec<decltype(d16)>>(a, b); };
  // The addends ride in the (B, 0) pairs: their zero lane is set to kLane
  // (a 2x2 sum of them is 4 kLane), and each B coefficient pairs with
  // addend / kLane, exact in 16 bits (-2088960 = -16320 * 128, 32768 = 64 * 512).
  constexpr int kLane = 128, kLumaAdd = -2088960, kChromaAdd = 32768;
  static_assert(kLumaAdd % kLane == 0 && kChromaAdd % (4 * kLane) == 0, "addends ride the lanes exactly");
  const VR lane = pairs(dr, 0, kLane);
  const VR yRg = pairs(dr, 4899, 9617), yB = pairs(dr, 1868, kLumaAdd / kLane);
  const VR cbRg = pairs(dr, -2764, -5428), cbB = pairs(dr, 8192, kChromaAdd / (4 * kLane));
  const VR crRg = pairs(dr, 8192, -6860), crB = pairs(dr, -1332, kChromaAdd / (4 * kLane));
  const auto dot = [](auto rg, auto b, auto kRg, auto kB) {
    return hn::Add(simd::mulAddPairs(rg, kRg), simd::mulAddPairs(b, kB));
  };
  // Cb and Cr, as 32-bit lanes, of the 2x2 sums of pixel pairs.
  const auto cbOf = [&](VR rg, VR b) { return hn::ShiftRight<16>(dot(rg, b, cbRg, cbB)); };
  const auto crOf = [&](VR rg, VR b) { return hn::ShiftRight<16>(dot(rg, b, crRg, crB)); };
  // Chroma rows 4 band .. 4 band + 3 take their pixels from the band's two
  // luma blocks side by side: rows 2c and 2c + 1 of the band's left block
  // start at `luma`, the right block's 64 samples on, each row 8 samples on.
  constexpr int kChromaRowsPerBand = mcu::kBlockSide / 2;
  for (int band = 0; band < 2; ++band)
  for (int c = 0; c < kChromaRowsPerBand; ++c) {
    const int chromaRow = kChromaRowsPerBand * band + c;
    int16_t* const luma = pY + 2 * mcu::kBlockSamples * band + 2 * mcu::kBlockSide * c;
    // The pairs of pixels 8g .. 8g + 7 summed over the rows taken so far;
    // once both rows are in, each group's sums of adjacent pixels.  Each
    // group is done as soon as its loads are, so that no more than one
    // group's pairs are live at a time.  Summing adjacent pixels is linear,
    // so with 128-bit vectors the rows are added first (half the pair sums),
    // with 256-bit ones the pixels are (the rows then meet in
    // storeChromaRow, half the row additions).
    VR rg[4], b[4];
    VR sumRg[2], sumB[2];
    for (int v = 0; v < 2; v += kRowsAtOnce) {
      const int row = 2 * chromaRow + v;
      for (int g = 0; g < 2; ++g) {
        VR rgNow[2], bNow[2];
        for (int h = 0; h < 2; ++h) {
          const int q = 2 * g + h;
          const auto bytes = loadRows(d8r, src.row(row) + kLoadAt[q], srcStep);
          rgNow[h] = hn::BitCast(dr, hn::TableLookupBytesOr0(bytes, rgMask[h]));
          bNow[h] = hn::Or(hn::BitCast(dr, hn::TableLookupBytesOr0(bytes, bMask[h])), lane);
          rg[q] = v == 0 ? rgNow[h] : hn::Add(rg[q], rgNow[h]);
          b[q] = v == 0 ? bNow[h] : hn::Add(b[q], bNow[h]);
        }
        const auto lo = dot(rgNow[0], bNow[0], yRg, yB), hi = dot(rgNow[1], bNow[1], yRg, yB);
        storeRows(simd::packI16InBlocks(hn::ShiftRight<14>(lo), hn::ShiftRight<14>(hi)),
                  luma + mcu::kBlockSamples * g + mcu::kBlockSide * v, mcu::kBlockSide);
        if (v + kRowsAtOnce == 2) {
          sumRg[g] = simd::formedHere(simd::addAdjacentPairsInBlocks(rg[2 * g], rg[2 * g + 1]));
          sumB[g] = simd::formedHere(simd::addAdjacentPairsInBlocks(b[2 * g], b[2 * g + 1]));
        }
      }
    }
    storeChromaRow(sumRg, sumB, cbOf, crOf, pCb + mcu::kBlockSide * chromaRow, pCr + mcu::kBlockSide * chromaRow);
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
