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
#include "jpeg/mcu/prefetch.h"
#include "jpeg/pixel_format.h"

namespace zyr::mcu {

// Eight pixels' channels before clamping (k only with black); as V16x2, the
// same for two rows.
template <class V>
struct PixelOutOf {
  V r, g, b, k;
};
using PixelOut = PixelOutOf<vec::V16>;

// ---- Arithmetic ------------------------------------------------------------

// An arithmetic turns a chroma row into a `Row` once (row), and that into
// the terms of its 8 samples (whole, 4:4:4) or of samples 0-3 and 4-7, each
// doubled for the two pixels that share it (lower, upper); channels adds a
// luma row to the terms.

// YCbCr to RGB with the terms of vec::terms<kForm>; channels are Y plus term,
// wrapping at 16 bits.
struct JfifChannels {
  using Terms = vec::Terms;
  template <class V>
  static HWY_INLINE PixelOutOf<V> channels(V y, const vec::TermsOf<V>& t) {
    return {hn::Add(y, t.r), hn::Add(y, t.g), hn::Add(y, t.b), hn::Zero(hn::DFromV<V>())};
  }
};

template <vec::TermForm kForm>
struct JfifTerms : JfifChannels {
  using Row = vec::Terms;
  static HWY_INLINE Row row(vec::V16 cb, vec::V16 cr) { return vec::terms<kForm>(cb, cr); }
  static HWY_INLINE Terms whole(const Row& t) { return t; }
  static HWY_INLINE Terms lower(const Row& t) { return vec::doubledLower(t); }
  static HWY_INLINE Terms upper(const Row& t) { return vec::doubledUpper(t); }
};

// The split form reduced to 16 bits: the same terms as vec::terms<kWrapped>,
// but the green sums stay in 32-bit lanes until one byte shuffle takes the
// term out of each and doubles it.
template <>
struct JfifTerms<vec::TermForm::kWrapped> : JfifChannels {
  using Row = vec::WrappedRow;
  template <class V>
  static HWY_INLINE vec::WrappedRowOf<V> row(V cb, V cr) {
    return vec::wrappedRow(cb, cr);
  }
  static HWY_INLINE Terms whole(const Row& t) { return {t.r, vec::upperHalves(t.g.lo, t.g.hi), t.b}; }
  template <class V>
  static HWY_INLINE vec::TermsOf<V> lower(const vec::WrappedRowOf<V>& t) {
    return {vec::doubleLower(t.r), vec::upperHalvesTwice(t.g.lo), vec::doubleLower(t.b)};
  }
  template <class V>
  static HWY_INLINE vec::TermsOf<V> upper(const vec::WrappedRowOf<V>& t) {
    return {vec::doubleUpper(t.r), vec::upperHalvesTwice(t.g.hi), vec::doubleUpper(t.b)};
  }
};

// No colour conversion: each sample plus 128 with saturation, so that the
// clamp to bytes that follows gives exactly clamp(s + 128, 0, 255).
struct NoColourTerms {
  template <class V>
  struct TermsOf {
    V cb, cr;
  };
  using Terms = TermsOf<vec::V16>;
  using Row = Terms;
  template <class V>
  static HWY_INLINE TermsOf<V> row(V cb, V cr) {
    const V shift = vec::set16<V>(kLevelShift);
    return {hn::SaturatedAdd(cb, shift), hn::SaturatedAdd(cr, shift)};
  }
  static HWY_INLINE Terms whole(const Row& t) { return t; }
  template <class V>
  static HWY_INLINE TermsOf<V> lower(const TermsOf<V>& t) {
    return {vec::doubleLower(t.cb), vec::doubleLower(t.cr)};
  }
  template <class V>
  static HWY_INLINE TermsOf<V> upper(const TermsOf<V>& t) {
    return {vec::doubleUpper(t.cb), vec::doubleUpper(t.cr)};
  }
  template <class V>
  static HWY_INLINE PixelOutOf<V> channels(V y, const TermsOf<V>& t) {
    const hn::DFromV<V> d;
    return {hn::SaturatedAdd(y, hn::Set(d, static_cast<int16_t>(kLevelShift))), t.cb, t.cr, hn::Zero(d)};
  }
};

// ---- Writers ---------------------------------------------------------------

// Interleaved 8-bit pixels: each channel clamped to 0..255.
template <class Format>
struct InterleavedWriter {
  static_assert(Format::kBytes == 3);
  static constexpr int kPixelBytes = Format::kBytes;
  static constexpr bool kHasBlack = false;
  static constexpr bool kRowPairs = vec::kRowPairs;
  template <int kGroups>
  static HWY_INLINE void write(const PixelOut (&px)[kGroups], uint8_t* p) {
    // The channels in byte order.
    vec::V16 c[kGroups][3];
    for (int g = 0; g < kGroups; ++g) {
      c[g][Format::kR] = px[g].r;
      c[g][Format::kG] = px[g].g;
      c[g][Format::kB] = px[g].b;
    }
    if constexpr (kGroups == 1) {
      vec::storeInterleaved3(c[0][0], c[0][1], c[0][2], p);
    } else {
      static_assert(kGroups == 2);
      vec::storeInterleaved3(c[0][0], c[1][0], c[0][1], c[1][1], c[0][2], c[1][2], p);
    }
  }
  // Sixteen pixels of four rows: `even` holds rows 0 and 2 (lower, upper
  // block), `odd` rows 1 and 3; the rows are stored top to bottom, each left
  // to right, so that where rows overlap the later row's bytes stand, as in
  // the plain form.
  static HWY_INLINE void writeRowQuad(const PixelOutOf<vec::V16x2> (&even)[2], const PixelOutOf<vec::V16x2> (&odd)[2],
                                      uint8_t* row, std::ptrdiff_t step) {
    const auto e = pieces(even), o = pieces(odd);
    vec::storeBlocks(e, 0, row);
    vec::storeBlocks(o, 0, row + step);
    vec::storeBlocks(e, 1, row + 2 * step);
    vec::storeBlocks(o, 1, row + 3 * step);
  }

 private:
  static HWY_INLINE auto pieces(const PixelOutOf<vec::V16x2> (&px)[2]) {
    vec::V16x2 c[2][3];
    for (int g = 0; g < 2; ++g) {
      c[g][Format::kR] = px[g].r;
      c[g][Format::kG] = px[g].g;
      c[g][Format::kB] = px[g].b;
    }
    return interleave3::blendedWords(c[0][0], c[1][0], c[0][1], c[1][1], c[0][2], c[1][2]);
  }
};

// Packed 16-bit words: each channel clamped to 0..255, then its top 5 or 6
// bits placed in its field (no rounding); bits above the fields are 0.
template <class Format>
struct PackedWriter {
  static constexpr int kPixelBytes = 2;
  static constexpr bool kHasBlack = false;
  static constexpr bool kRowPairs = false;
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
  static constexpr int kPixelBytes = 4;
  static constexpr bool kHasBlack = true;
  static constexpr bool kRowPairs = false;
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
// pixel rows below, each row stored whole before the next.  A band is one
// row of luma blocks.  Kernels that run only for 16-aligned planes read each
// block row with an aligned load (kPlanes = kAligned), the others unaligned.
enum class Planes { kAligned, kAnyAddress };

template <class Geo, class Arithmetic, class Writer, Planes kPlanes = Planes::kAligned>
HWY_INLINE void mcuToPixels(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, const int16_t* pK,
                            uint8_t* pDst, int dstStep) {
  const vec::D16 d;
  constexpr int kChromaRowsPerBand = kBlockSide / Geo::kV;
  constexpr int kBandSamples = Geo::kH * kBlockSamples;
  prefetchBlocksToRead<Geo, Writer::kHasBlack>(Writer::kHasBlack ? pK : pCr);
  prefetchPixelsToWrite<Geo, Writer::kPixelBytes>(pDst, dstStep);
  const std::ptrdiff_t step = dstStep;
  uint8_t* row = pDst;
  const auto load = [d](const int16_t* p) {
    if constexpr (kPlanes == Planes::kAligned) {
      return hn::Load(d, p);
    } else {
      return hn::LoadU(d, p);
    }
  };
  for (int band = 0; band < Geo::kV; ++band) {
    const int16_t* cb = pCb + band * kChromaRowsPerBand * kBlockSide;
    const int16_t* cr = pCr + band * kChromaRowsPerBand * kBlockSide;
    const int16_t* y = pY + band * kBandSamples;
    const int16_t* k = Writer::kHasBlack ? pK + band * kBandSamples : nullptr;
    if constexpr (Geo::kV == 2 && Writer::kRowPairs) {
      // Two chroma rows at once, row c in the lower 128-bit block and row
      // c + 1 in the upper, so that each term is formed once for the four
      // pixel rows 2c .. 2c + 3 that show it.  The luma vectors pair pixel
      // rows 2c and 2c + 2 (`even`), 2c + 1 and 2c + 3 (`odd`): each block
      // meets the chroma row of its own block, and no term crosses blocks.
      static_assert(kChromaRowsPerBand % 2 == 0);
      const vec::D16x2 d2;
      // Each row by a broadcast load (a load alone) and the two met by a
      // blend, which any vector pipe runs, where an insert takes a shuffle.
      const auto rowsTwoApart = [d2](const int16_t* p) {
        return hn::ConcatUpperLower(d2, hn::LoadDup128(d2, p + 2 * kBlockSide), hn::LoadDup128(d2, p));
      };
      for (int c = 0; c < kChromaRowsPerBand; c += 2, cb += 2 * kBlockSide, cr += 2 * kBlockSide) {
        const auto chroma = Arithmetic::row(hn::LoadU(d2, cb), hn::LoadU(d2, cr));
        const auto left = Arithmetic::lower(chroma), right = Arithmetic::upper(chroma);
        const PixelOutOf<vec::V16x2> even[2] = {Arithmetic::channels(rowsTwoApart(y), left),
                                                Arithmetic::channels(rowsTwoApart(y + kBlockSamples), right)};
        const PixelOutOf<vec::V16x2> odd[2] = {
            Arithmetic::channels(rowsTwoApart(y + kBlockSide), left),
            Arithmetic::channels(rowsTwoApart(y + kBlockSide + kBlockSamples), right)};
        Writer::writeRowQuad(even, odd, row, step);
        row += 4 * step;
        y += 4 * kBlockSide;
      }
      continue;
    }
    for (int c = 0; c < kChromaRowsPerBand; ++c, cb += kBlockSide, cr += kBlockSide) {
      const typename Arithmetic::Row chroma = Arithmetic::row(load(cb), load(cr));
      typename Arithmetic::Terms group[Geo::kH];
      if constexpr (Geo::kH == 1) {
        group[0] = Arithmetic::whole(chroma);
      } else {
        group[0] = Arithmetic::lower(chroma);
        group[1] = Arithmetic::upper(chroma);
      }
      for (int v = 0; v < Geo::kV; ++v, row += step, y += kBlockSide) {
        PixelOut px[Geo::kH];
        for (int g = 0; g < Geo::kH; ++g) {
          px[g] = Arithmetic::channels(load(y + g * kBlockSamples), group[g]);
          if constexpr (Writer::kHasBlack) {
            px[g].k = load(k + g * kBlockSamples);
          }
        }
        if constexpr (Writer::kHasBlack) k += kBlockSide;
        Writer::template write<Geo::kH>(px, row);
      }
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
