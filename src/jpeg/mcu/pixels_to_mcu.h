// Pixels to MCU, written once: a reader turns 8 or 16 pixels of a row into
// 16-bit channel lanes, an arithmetic policy turns channels into level-shifted
// luma and channel sums into chroma, and the sampling policy says which
// pixels feed which samples.
//
//   vector form    pixelsToMcu<Sampling, Reader, Arithmetic>(...)
//   Q16 form       pixelsToMcuQ16<Sampling, Reader>(...): the plain floor
//                  arithmetic of the scalar paths
#pragma once

#include <cstdint>

#include "common/rows.h"
#include "common/scalar.h"
#include "jpeg/mcu/mcu_layout.h"
#include "jpeg/mcu/mcu_vector.h"
#include "jpeg/mcu/prefetch.h"
#include "jpeg/pixel_format.h"

namespace zyr::mcu {

// Eight pixels, one channel a vector of 16-bit lanes (k only with black).
struct PixelGroup {
  vec::V16 r, g, b, k;
};

// ---- Readers -------------------------------------------------------------

// Interleaved 8-bit pixels (RGB, BGR, or Y, Cb, Cr read as r, g, b).
template <class Format>
struct InterleavedReader {
  static constexpr int kPixelBytes = Format::kBytes;
  static constexpr bool kHasBlack = false;
  template <int kGroups>
  static HWY_INLINE void read(const uint8_t* p, PixelGroup (&px)[kGroups]) {
    if constexpr (kGroups == 1) {
      vec::V8 r, g, b;
      Format::loadVectors(vec::D8(), p, r, g, b);
      px[0] = {vec::widen(r), vec::widen(g), vec::widen(b), hn::Zero(vec::D16())};
    } else {
      static_assert(kGroups == 2);
      vec::V8x16 r, g, b;
      Format::loadVectors(vec::D8x16(), p, r, g, b);
      px[0] = {vec::widenLower(r), vec::widenLower(g), vec::widenLower(b), hn::Zero(vec::D16())};
      px[1] = {vec::widenUpper(r), vec::widenUpper(g), vec::widenUpper(b), hn::Zero(vec::D16())};
    }
  }
  struct Pixel {
    int32_t r, g, b, k;
  };
  static Pixel pixel(const uint8_t* row, int x) {
    const jpeg::Rgb c = Format::load(row, x);
    return {c.r, c.g, c.b, 0};
  }
};

// Packed 16-bit words; each field is moved to the top of a byte, the low
// bits left zero (T.81 says nothing of packed pixels; this is the plain
// widening a 5- or 6-bit value to 8 bits by a shift).
template <class Format>
struct PackedReader {
  static constexpr int kPixelBytes = 2;
  static constexpr bool kHasBlack = false;
  template <int kShift, int kBits>
  static HWY_INLINE vec::VU16 field(vec::VU16 w) {
    constexpr int kMove = kShift - (8 - kBits);
    constexpr uint16_t kMask = static_cast<uint16_t>(((1u << kBits) - 1u) << (8 - kBits));
    const vec::DU16 d;
    if constexpr (kMove >= 0) {
      return hn::And(hn::ShiftRight<kMove>(w), hn::Set(d, kMask));
    } else {
      return hn::And(hn::ShiftLeft<-kMove>(w), hn::Set(d, kMask));
    }
  }
  template <int kGroups>
  static HWY_INLINE void read(const uint8_t* p, PixelGroup (&px)[kGroups]) {
    const vec::DU16 d;
    const vec::D16 di;
    for (int i = 0; i < kGroups; ++i) {
      const vec::VU16 w = hn::LoadU(d, reinterpret_cast<const uint16_t*>(p) + 8 * i);
      px[i] = {hn::BitCast(di, field<Format::kRShift, Format::kRBits>(w)),
               hn::BitCast(di, field<Format::kGShift, Format::kGBits>(w)),
               hn::BitCast(di, field<Format::kBShift, Format::kBBits>(w)), hn::Zero(vec::D16())};
    }
  }
};

// CMYK bytes: cyan, magenta and yellow inverted are read as r, g, b; black
// is k.
struct CmykReader {
  static constexpr int kPixelBytes = 4;
  static constexpr bool kHasBlack = true;
  template <int kGroups>
  static HWY_INLINE void read(const uint8_t* p, PixelGroup (&px)[kGroups]) {
    if constexpr (kGroups == 1) {
      vec::V8 c, m, y, k;
      hn::LoadInterleaved4(vec::D8(), p, c, m, y, k);
      px[0] = {vec::widen(hn::Not(c)), vec::widen(hn::Not(m)), vec::widen(hn::Not(y)), vec::widen(k)};
    } else {
      static_assert(kGroups == 2);
      vec::V8x16 c, m, y, k;
      hn::LoadInterleaved4(vec::D8x16(), p, c, m, y, k);
      c = hn::Not(c);
      m = hn::Not(m);
      y = hn::Not(y);
      px[0] = {vec::widenLower(c), vec::widenLower(m), vec::widenLower(y), vec::widenLower(k)};
      px[1] = {vec::widenUpper(c), vec::widenUpper(m), vec::widenUpper(y), vec::widenUpper(k)};
    }
  }
  struct Pixel {
    int32_t r, g, b, k;
  };
  static Pixel pixel(const uint8_t* row, int x) {
    const uint8_t* p = row + 4 * x;
    return {255 - p[jpeg::Cmyk32::kC], 255 - p[jpeg::Cmyk32::kM], 255 - p[jpeg::Cmyk32::kY], p[jpeg::Cmyk32::kK]};
  }
};

// ---- Arithmetic ------------------------------------------------------------

// The JFIF transform in Q14, rounded half up (T.81 leaves the transform to
// JFIF; these are its coefficients times 16384, each row summing to 16384 or
// 0):
//   Y  = (4899 R + 9617 G + 1868 B - 2088960) >> 14, where 2088960 is
//        128 * 16384 - 8192: the level shift and the rounding half
//   Cb = (-2764 sR - 5428 sG + 8192 sB + rnd) >> sh
//   Cr = (8192 sR - 6860 sG - 1332 sB + rnd) >> sh
// over the sums of the n = 1, 2 or 4 pixels of a chroma sample, with
// (rnd, sh) = (kAdd444, 14), (16384, 15), (32768, 16).  kAdd444 is 8192 but
// for CMYK, whose 4:4:4 chroma carries 8133.
template <int32_t kAdd444>
struct JfifQ14 {
  static HWY_INLINE vec::V16 luma(vec::V16 r, vec::V16 g, vec::V16 b) {
    constexpr int32_t kAdd = -2088960;
    return vec::weightedSum<4899, 9617, 1868, kAdd, 14>(vec::ChannelPairs<vec::laneFor(kAdd)>(r, g, b));
  }
  template <int kPixels>
  static HWY_INLINE void chroma(vec::V16 sR, vec::V16 sG, vec::V16 sB, vec::V16& cb, vec::V16& cr) {
    constexpr int32_t kAdd = kPixels == 1 ? kAdd444 : kPixels == 2 ? 16384 : 32768;
    constexpr int kShift = kPixels == 1 ? 14 : kPixels == 2 ? 15 : 16;
    const vec::ChannelPairs<vec::laneFor(kAdd)> pairs(sR, sG, sB);
    cb = vec::weightedSum<-2764, -5428, 8192, kAdd, kShift>(pairs);
    cr = vec::weightedSum<8192, -6860, -1332, kAdd, kShift>(pairs);
  }
};

// No colour conversion: r, g, b are Y, Cb, Cr.  Luma minus 128; chroma the
// floor of the mean minus 128, (sum - 128 n) >> log2 n, all in 16 bits.
struct NoColour {
  static HWY_INLINE vec::V16 luma(vec::V16 y, vec::V16, vec::V16) { return hn::Sub(y, vec::set16(kLevelShift)); }
  template <int kPixels>
  static HWY_INLINE void chroma(vec::V16, vec::V16 sCb, vec::V16 sCr, vec::V16& cb, vec::V16& cr) {
    constexpr int kShift = kPixels == 1 ? 0 : kPixels == 2 ? 1 : 2;
    const vec::V16 offset = vec::set16(kLevelShift * kPixels);
    cb = hn::ShiftRight<kShift>(hn::Sub(sCb, offset));
    cr = hn::ShiftRight<kShift>(hn::Sub(sCr, offset));
  }
};

// ---- The conversion ----------------------------------------------------------

// Chroma row by chroma row: its 1 or 2 pixel rows are read once each, give
// their luma (and K) rows, and are summed down and then across into the
// chroma row.
template <class Geo, class Reader, class Arithmetic>
HWY_INLINE void pixelsToMcu(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr,
                            int16_t* pK = nullptr) {
  prefetchPixelsToRead<Geo, Reader::kPixelBytes>(pSrc, srcStep);
  prefetchBlocksToWrite<Geo, Reader::kHasBlack>(Reader::kHasBlack ? pK : pCr);
  const vec::D16 d;
  const Rows<const uint8_t> src(pSrc, srcStep);
  for (int chromaRow = 0; chromaRow < kBlockSide; ++chromaRow) {
    PixelGroup sum[Geo::kH];
    for (int v = 0; v < Geo::kV; ++v) {
      const int row = chromaRow * Geo::kV + v;
      PixelGroup px[Geo::kH];
      Reader::template read<Geo::kH>(src.row(row), px);
      for (int g = 0; g < Geo::kH; ++g) {
        hn::StoreU(Arithmetic::luma(px[g].r, px[g].g, px[g].b), d, pY + Geo::lumaRow(row, g));
        if constexpr (Reader::kHasBlack) hn::StoreU(hn::Sub(px[g].k, vec::set16(kLevelShift)), d, pK + Geo::lumaRow(row, g));
        if (v == 0) {
          sum[g] = px[g];
        } else {
          sum[g].r = hn::Add(sum[g].r, px[g].r);
          sum[g].g = hn::Add(sum[g].g, px[g].g);
          sum[g].b = hn::Add(sum[g].b, px[g].b);
        }
      }
    }
    vec::V16 sR = sum[0].r, sG = sum[0].g, sB = sum[0].b;
    if constexpr (Geo::kH == 2) {
      sR = vec::pairSums(sum[0].r, sum[1].r);
      sG = vec::pairSums(sum[0].g, sum[1].g);
      sB = vec::pairSums(sum[0].b, sum[1].b);
    }
    vec::V16 cb, cr;
    Arithmetic::template chroma<Geo::kPixelsPerChroma>(sR, sG, sB, cb, cr);
    hn::StoreU(cb, d, pCb + kBlockSide * chromaRow);
    hn::StoreU(cr, d, pCr + kBlockSide * chromaRow);
  }
}

// The Q16 floor form of the scalar paths, no rounding anywhere:
//   Y  = ((19595 R + 38470 G + 7471 B) >> 16) - 128   (unsigned sum)
//   Cb = (-11059 sR - 21709 sG + 32768 sB) >> (16 + log2 n)
//   Cr = (32768 sR - 27439 sG - 5329 sB) >> (16 + log2 n)
template <class Geo, class Reader>
void pixelsToMcuQ16(const uint8_t* pSrc, int srcStep, int16_t* pY, int16_t* pCb, int16_t* pCr,
                    int16_t* pK = nullptr) {
  constexpr int kShift = 16 + (Geo::kPixelsPerChroma == 1 ? 0 : Geo::kPixelsPerChroma == 2 ? 1 : 2);
  const Rows<const uint8_t> src(pSrc, srcStep);
  int32_t sR[kBlockSamples] = {}, sG[kBlockSamples] = {}, sB[kBlockSamples] = {};
  for (int y = 0; y < Geo::kHeight; ++y) {
    for (int x = 0; x < Geo::kWidth; ++x) {
      const auto p = Reader::pixel(src.row(y), x);
      const uint32_t luma = 19595u * static_cast<uint32_t>(p.r) + 38470u * static_cast<uint32_t>(p.g) +
                            7471u * static_cast<uint32_t>(p.b);
      storeAt<int16_t>(pY, Geo::lumaIndex(y, x), static_cast<int16_t>(static_cast<int32_t>(luma >> 16) - kLevelShift));
      if constexpr (Reader::kHasBlack) storeAt<int16_t>(pK, Geo::lumaIndex(y, x), static_cast<int16_t>(p.k - kLevelShift));
      const int c = Geo::chromaIndex(y, x);
      sR[c] += p.r;
      sG[c] += p.g;
      sB[c] += p.b;
    }
  }
  for (int c = 0; c < kBlockSamples; ++c) {
    storeAt<int16_t>(pCb, c, static_cast<int16_t>((-11059 * sR[c] - 21709 * sG[c] + 32768 * sB[c]) >> kShift));
    storeAt<int16_t>(pCr, c, static_cast<int16_t>((32768 * sR[c] - 27439 * sG[c] - 5329 * sB[c]) >> kShift));
  }
}

}  // namespace zyr::mcu
