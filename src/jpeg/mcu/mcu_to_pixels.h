// MCU to pixels, written once: an arithmetic policy turns a chroma row into
// per-sample terms (once, for every pixel that shows the sample) and a luma
// row plus terms into channels; a writer clamps and stores one pixel row.
//
//   vector form    mcuToPixels<Sampling, Arithmetic, Writer>(...)
//   Q16 form       mcuToPixelsQ16<Sampling, Writer>(...): the plain floor
//                  arithmetic of the scalar paths
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/rows.h"
#include "common/scalar.h"
#include "jpeg/mcu/mcu_layout.h"
#include "jpeg/mcu/mcu_vector.h"
#include "jpeg/pixel_format.h"

namespace zyr::mcu {

// Eight pixels' channels before clamping (k only with black).
struct PixelOut {
  vec::V16 r, g, b, k;
};

// ---- Arithmetic ------------------------------------------------------------

// YCbCr to RGB with the terms of vec::terms<kForm>; channels are Y plus term,
// wrapping at 16 bits.
template <vec::TermForm kForm>
struct JfifTerms {
  using Terms = vec::Terms;
  static HWY_INLINE Terms terms(vec::V16 cb, vec::V16 cr) { return vec::terms<kForm>(cb, cr); }
  static HWY_INLINE Terms lower(const Terms& t) { return vec::doubledLower(t); }
  static HWY_INLINE Terms upper(const Terms& t) { return vec::doubledUpper(t); }
  static HWY_INLINE PixelOut channels(vec::V16 y, const Terms& t) {
    const vec::Channels c = vec::addTerms(y, t);
    return {c.r, c.g, c.b, hn::Zero(vec::D16())};
  }
};

// No colour conversion: each sample plus 128 with saturation, so that the
// clamp to bytes that follows gives exactly clamp(s + 128, 0, 255).
struct NoColourTerms {
  struct Terms {
    vec::V16 cb, cr;
  };
  static HWY_INLINE Terms terms(vec::V16 cb, vec::V16 cr) {
    const vec::V16 shift = vec::set16(kLevelShift);
    return {hn::SaturatedAdd(cb, shift), hn::SaturatedAdd(cr, shift)};
  }
  static HWY_INLINE Terms lower(const Terms& t) { return {vec::doubleLower(t.cb), vec::doubleLower(t.cr)}; }
  static HWY_INLINE Terms upper(const Terms& t) { return {vec::doubleUpper(t.cb), vec::doubleUpper(t.cr)}; }
  static HWY_INLINE PixelOut channels(vec::V16 y, const Terms& t) {
    return {hn::SaturatedAdd(y, vec::set16(kLevelShift)), t.cb, t.cr, hn::Zero(vec::D16())};
  }
};

// ---- Writers ---------------------------------------------------------------

// Interleaved 8-bit pixels: each channel clamped to 0..255.
template <class Format>
struct InterleavedWriter {
  static constexpr bool kHasBlack = false;
  template <int kGroups>
  static HWY_INLINE void write(const PixelOut (&px)[kGroups], uint8_t* p) {
    if constexpr (kGroups == 1) {
      const vec::V8 r = vec::clampToBytes(px[0].r);
      Format::storeVectors(vec::D8(), r, vec::clampToBytes(px[0].g), vec::clampToBytes(px[0].b), r, p);
    } else {
      static_assert(kGroups == 2);
      const vec::V8x16 r = vec::clampToBytes(px[0].r, px[1].r);
      Format::storeVectors(vec::D8x16(), r, vec::clampToBytes(px[0].g, px[1].g), vec::clampToBytes(px[0].b, px[1].b),
                           r, p);
    }
  }
};

// Packed 16-bit words: each channel clamped to 0..255, then its top 5 or 6
// bits placed in its field (no rounding); bits above the fields are 0.
template <class Format>
struct PackedWriter {
  static constexpr bool kHasBlack = false;
  template <int kShift, int kBits>
  static HWY_INLINE vec::VU16 field(vec::VU16 c) {
    constexpr int kMove = kShift - (8 - kBits);
    constexpr uint16_t kMask = static_cast<uint16_t>(((1u << kBits) - 1u) << (8 - kBits));
    if constexpr (kMove >= 0) {
      return hn::ShiftLeft<kMove>(hn::And(c, hn::Set(vec::DU16(), kMask)));
    } else {
      return hn::ShiftRight<-kMove>(c);  // c <= 255: nothing above the field survives
    }
  }
  static HWY_INLINE vec::VU16 clamp(vec::V16 v) {
    return hn::BitCast(vec::DU16(), hn::Min(hn::Max(v, hn::Zero(vec::D16())), vec::set16(255)));
  }
  template <int kGroups>
  static HWY_INLINE void write(const PixelOut (&px)[kGroups], uint8_t* p) {
    for (int i = 0; i < kGroups; ++i) {
      const vec::VU16 w = hn::Or(hn::Or(field<Format::kRShift, Format::kRBits>(clamp(px[i].r)),
                                        field<Format::kGShift, Format::kGBits>(clamp(px[i].g))),
                                 field<Format::kBShift, Format::kBBits>(clamp(px[i].b)));
      hn::StoreU(w, vec::DU16(), reinterpret_cast<uint16_t*>(p) + 8 * i);
    }
  }
};

// CMYK bytes: each ink 255 minus its channel and black k + 128, both in
// 16-bit wrapping arithmetic, then clamped to 0..255.
struct CmykWriter {
  static constexpr bool kHasBlack = true;
  static HWY_INLINE PixelOut inks(const PixelOut& c) {
    const vec::V16 full = vec::set16(255);
    return {hn::Sub(full, c.r), hn::Sub(full, c.g), hn::Sub(full, c.b), hn::Add(c.k, vec::set16(kLevelShift))};
  }
  template <int kGroups>
  static HWY_INLINE void write(const PixelOut (&px)[kGroups], uint8_t* p) {
    if constexpr (kGroups == 1) {
      const PixelOut i = inks(px[0]);
      hn::StoreInterleaved4(vec::clampToBytes(i.r), vec::clampToBytes(i.g), vec::clampToBytes(i.b),
                            vec::clampToBytes(i.k), vec::D8(), p);
    } else {
      static_assert(kGroups == 2);
      const PixelOut a = inks(px[0]), b = inks(px[1]);
      hn::StoreInterleaved4(vec::clampToBytes(a.r, b.r), vec::clampToBytes(a.g, b.g), vec::clampToBytes(a.b, b.b),
                            vec::clampToBytes(a.k, b.k), vec::D8x16(), p);
    }
  }
};

// ---- The conversion ----------------------------------------------------------

// Chroma row by chroma row: the terms are formed once and serve the 1 or 2
// pixel rows below, each row stored whole before the next.
template <class Geo, class Arithmetic, class Writer>
HWY_INLINE void mcuToPixels(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, const int16_t* pK,
                            uint8_t* pDst, int dstStep) {
  const vec::D16 d;
  const Rows<uint8_t> dst(pDst, dstStep);
  for (int chromaRow = 0; chromaRow < kBlockSide; ++chromaRow) {
    const auto terms =
        Arithmetic::terms(hn::LoadU(d, pCb + kBlockSide * chromaRow), hn::LoadU(d, pCr + kBlockSide * chromaRow));
    typename Arithmetic::Terms group[Geo::kH];
    if constexpr (Geo::kH == 1) {
      group[0] = terms;
    } else {
      group[0] = Arithmetic::lower(terms);
      group[1] = Arithmetic::upper(terms);
    }
    for (int v = 0; v < Geo::kV; ++v) {
      const int row = chromaRow * Geo::kV + v;
      PixelOut px[Geo::kH];
      for (int g = 0; g < Geo::kH; ++g) {
        px[g] = Arithmetic::channels(hn::LoadU(d, pY + Geo::lumaRow(row, g)), group[g]);
        if constexpr (Writer::kHasBlack) px[g].k = hn::LoadU(d, pK + Geo::lumaRow(row, g));
      }
      Writer::template write<Geo::kH>(px, dst.row(row));
    }
  }
}

// The Q16 floor form of the scalar paths, per pixel:
//   R = Y + ((91881 Cr) >> 16), G = Y + ((-22554 Cb - 46802 Cr) >> 16),
//   B = Y + ((116130 Cb) >> 16)
// where products and the green sum wrap at 32 bits; the writer adds 128
// exactly and clamps.
struct Q16Rgb {
  int32_t r, g, b;
};
inline Q16Rgb q16Rgb(int32_t y, int32_t cb, int32_t cr) {
  const int32_t g = addWrapI32(mulWrapI32(-22554, cb), mulWrapI32(-46802, cr));
  return {y + (mulWrapI32(91881, cr) >> 16), y + (g >> 16), y + (mulWrapI32(116130, cb) >> 16)};
}

template <class Format>
struct InterleavedQ16Writer {
  static void write(uint8_t* row, int x, const Q16Rgb& c, int32_t) {
    Format::store(row, x, saturateU8(c.r + kLevelShift), saturateU8(c.g + kLevelShift), saturateU8(c.b + kLevelShift));
  }
};
struct CmykQ16Writer {
  static void write(uint8_t* row, int x, const Q16Rgb& c, int32_t k) {
    uint8_t* p = row + 4 * x;
    p[jpeg::Cmyk32::kC] = static_cast<uint8_t>(255 - saturateU8(c.r + kLevelShift));
    p[jpeg::Cmyk32::kM] = static_cast<uint8_t>(255 - saturateU8(c.g + kLevelShift));
    p[jpeg::Cmyk32::kY] = static_cast<uint8_t>(255 - saturateU8(c.b + kLevelShift));
    p[jpeg::Cmyk32::kK] = saturateU8(k + kLevelShift);
  }
};

template <class Geo, class Writer>
void mcuToPixelsQ16(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, const int16_t* pK, uint8_t* pDst,
                    int dstStep) {
  const Rows<uint8_t> dst(pDst, dstStep);
  for (int y = 0; y < Geo::kHeight; ++y) {
    for (int x = 0; x < Geo::kWidth; ++x) {
      const int c = Geo::chromaIndex(y, x), l = Geo::lumaIndex(y, x);
      const int32_t k = pK ? loadAt<int16_t>(pK, l) : 0;
      Writer::write(dst.row(y), x, q16Rgb(loadAt<int16_t>(pY, l), loadAt<int16_t>(pCb, c), loadAt<int16_t>(pCr, c)), k);
    }
  }
}

}  // namespace zyr::mcu
