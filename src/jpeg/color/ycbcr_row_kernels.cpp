// The 4:4:4 row kernels: Y, Cb and Cr rows to planes, pixels, inks or packed
// pixels with the Q14 arithmetic, one template over the output.  Callers give
// the largest multiple of 4 pixels of a row and convert the rest with the
// tables.
#include <cstring>
#include <type_traits>

#include "common/simd.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/inverse_outputs.h"
#include "jpeg/color/ycbcr_to_rgb_arithmetic.h"

namespace zyr {
namespace {

using namespace ycc;

// Reference form of a row: one pixel per step through the scalar rgbQ14, which clamps with
// saturateU8. It takes the constant set from Out just as the vector path does, so a change to the
// arithmetic must reach both forms or their results part. Neutral chroma leaves luma alone: for Cr
// 128, 22970 * 128 - 2932015 = 8145, and 8145 >> 14 is 0.
template <class Out>
void plainRow(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, typename Out::Dest dst, int n) {
  for (int x = 0; x < n; ++x) Out::storePixel(dst, x, rgbQ14<typename Out::Set>(pY[x], pCb[x], pCr[x]));
}

// Lanes(d8) pixels from x on.  Zipping with zero widens the bytes per block,
// and the pack per block puts them back in order.
template <class Out, class D8>
HWY_INLINE void block(D8 d8, const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, typename Out::Dest dst,
                      std::ptrdiff_t x) {
  // Both 16-bit types span the same vector as d8 with half as many lanes, so a block has to be
  // converted in two halves.
  const hn::Repartition<uint16_t, D8> du16;
  const hn::Repartition<int16_t, D8> d16;
  const auto zero = hn::Zero(d8);
  // Whole vectors are read with no alignment needed, so the caller must ensure that x + Lanes(d8)
  // does not pass the row end.
  const auto y = hn::LoadU(d8, pY + x), cb = hn::LoadU(d8, pCb + x), cr = hn::LoadU(d8, pCr + x);
  // The sample becomes the low byte and zero the high byte of each lane, so 200 turns into 0x00C8
  // and stays positive when viewed as signed.
  const auto widen = [&](auto lower, auto v) {
    return hn::BitCast(d16, lower ? hn::ZipLower(du16, v, zero) : hn::ZipUpper(du16, v, zero));
  };
  // With 32-byte vectors lo holds pixels 0-7 and 16-23, and hi holds 8-15 and 24-31. All three
  // channels must be widened from the same half, or luma meets the chroma of other pixels.
  const auto lo = rgbQ14<typename Out::Set>(d16, widen(true, y), widen(true, cb), widen(true, cr));
  const auto hi = rgbQ14<typename Out::Set>(d16, widen(false, y), widen(false, cb), widen(false, cr));
  // The sums are still unclamped here, and the saturating pack is the clamp: Y 255 with a blue
  // term of 225 gives 480 and is stored as 255, while Y 0 with -227 is stored as 0.
  Out::storeVectors(d8, dst, x, simd::packU8InBlocks(lo.r, hi.r), simd::packU8InBlocks(lo.g, hi.g),
                    simd::packU8InBlocks(lo.b, hi.b));
}

// The constants of the three-byte kernel, formed once per row.
template <class D8>
using PairsConstants = PixelPairsVectors<hn::Repartition<int16_t, D8>>;

// Three-byte pixels: Lanes(d8) pixels from x on, luma zero-extended and the
// chroma zipped into (Cb, Cr) pairs per 128-bit block, in pixel order.
template <class Format, class D8>
HWY_INLINE void pairsBlock(D8 d8, const PairsConstants<D8>& k, const uint8_t* pY, const uint8_t* pCb,
                           const uint8_t* pCr, uint8_t* dst, std::ptrdiff_t x) {
  const hn::Repartition<uint16_t, D8> du16;
  const hn::Repartition<int16_t, D8> d16;
  const auto zero = hn::Zero(d8);
  const auto y = hn::LoadU(d8, pY + x), cb = hn::LoadU(d8, pCb + x), cr = hn::LoadU(d8, pCr + x);
  // Cb goes first so that it lands in the low byte, where PixelPairsVectors puts the Cb weight;
  // swapping the arguments would mix up the colours. For Cr 255 red adds 135 + ((31 * 255 - 6942)
  // * 2964 >> 16) = 135 + 43 = 178, the same as the Q14 term.
  const auto lo = rgbFromPairs(d16, k, hn::BitCast(d16, hn::ZipLower(du16, y, zero)),
                               hn::BitCast(d8, hn::ZipLower(du16, cb, cr)));
  const auto hi = rgbFromPairs(d16, k, hn::BitCast(d16, hn::ZipUpper(du16, y, zero)),
                               hn::BitCast(d8, hn::ZipUpper(du16, cb, cr)));
  constexpr std::ptrdiff_t kBlockBytes = WordsToThreeBytes::kBlockPixels * Format::kBytes;
  // x counts pixels while dst counts bytes, hence the scaling: pixel 32 of a three-byte format
  // starts at byte 96. The words passed on are not yet clamped.
  WordsToThreeBytes::store<Format>(d16, lo, hi, dst + x * Format::kBytes, kBlockBytes);
}

// Lets fastRow recognise PixelsOut at compile time; an output type that doesn't match the
// specialisation takes the generic path.
template <class Out>
struct IsPixelsOut : std::false_type {};
template <class Format>
struct IsPixelsOut<PixelsOut<Format>> : std::true_type {};

// The last 4, 8 or 12 three-byte pixels through a block on copies, so that
// nothing past the row ends is read or written; spare lanes are zero.
template <class Format>
void stagedRest(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* dst, std::ptrdiff_t count) {
  constexpr int kPixels = 16;
  // The count must lie in 0..16, since the copies below are not bounded by anything else.
  alignas(16) uint8_t y[kPixels] = {}, cb[kPixels] = {}, cr[kPixels] = {}, pixels[kPixels * Format::kBytes];
  const auto n = static_cast<std::size_t>(count);
  std::memcpy(y, pY, n);
  std::memcpy(cb, pCb, n);
  std::memcpy(cr, pCr, n);
  const hn::Full128<uint8_t> d128;
  // The constants are formed anew for 128-bit vectors, and x is 0 because the copies already begin
  // at the first remaining pixel.
  pairsBlock<Format>(d128, PairsConstants<decltype(d128)>(hn::Full128<int16_t>()), y, cb, cr, pixels, 0);
  // Only the real pixels leave the buffer: for a count of 12 and three bytes each, 36 bytes.
  std::memcpy(dst, pixels, n * Format::kBytes);
}

// Works from wide blocks to 16-pixel blocks to one overlapping block. With 32-byte vectors and n =
// 60 it converts 0-31, then 32-47, then 44-59. The overlap reads some inputs a second time, so dst
// must not share memory with the source rows. n must not be negative.
template <class Format>
void pixelsRow(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* dst, int n) {
  const simd::U8 d8;
  const hn::Full128<uint8_t> d128;
  constexpr std::ptrdiff_t kBlock = 16;
  std::ptrdiff_t x = 0;
  // Rows shorter than one full vector skip forming the wide constants.
  if (n >= static_cast<std::ptrdiff_t>(hn::Lanes(d8))) {
    const PairsConstants<decltype(d8)> k{hn::Repartition<int16_t, decltype(d8)>()};
    for (; x + static_cast<std::ptrdiff_t>(hn::Lanes(d8)) <= n; x += hn::Lanes(d8))
      pairsBlock<Format>(d8, k, pY, pCb, pCr, dst, x);
  }
  if (x == n) return;
  // An overlapping block would start at n - 16, before the row, so rows under 16 pixels go through
  // the staged copies instead.
  if (n < kBlock) return stagedRest<Format>(pY + x, pCb + x, pCr + x, dst + x * Format::kBytes, n - x);
  const PairsConstants<decltype(d128)> k128{hn::Full128<int16_t>()};
  // Only vectors wider than 16 bytes can leave 16 or more pixels over, so this loop is compiled
  // for those targets alone.
  if constexpr (hn::MaxLanes(simd::U8()) > kBlock)
    for (; x + kBlock <= n; x += kBlock) pairsBlock<Format>(d128, k128, pY, pCb, pCr, dst, x);
  // The last pixels as a block overlapping the one before: it writes the
  // same bytes again.
  if (x < n) pairsBlock<Format>(d128, k128, pY, pCb, pCr, dst, n - kBlock);
}

// Picks the path at compile time: PixelsOut goes to the byte-pair kernel, and other outputs use
// block for whole vectors and single pixels for the rest.
template <class Out>
void fastRow(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, typename Out::Dest dst, int n) {
  if constexpr (IsPixelsOut<Out>::value) {
    pixelsRow<typename Out::PixelFormat>(pY, pCb, pCr, dst, n);
  } else {
    const simd::U8 d8;
    const hn::Full128<uint8_t> d128;
    std::ptrdiff_t x = 0;
    for (; x + static_cast<std::ptrdiff_t>(hn::Lanes(d8)) <= n; x += hn::Lanes(d8)) block<Out>(d8, pY, pCb, pCr, dst, x);
    if constexpr (hn::MaxLanes(simd::U8()) > 16)
      for (; x + 16 <= n; x += 16) block<Out>(d128, pY, pCb, pCr, dst, x);
    // Finishes with the scalar form, whose results match the vector lanes, so the seam doesn't
    // show. With 16-byte vectors and n = 28, pixels 16-27 are done here.
    for (; x < n; ++x) Out::storePixel(dst, x, rgbQ14<typename Out::Set>(pY[x], pCb[x], pCr[x]));
  }
}

}  // namespace

// Each kernel is one instantiation; its plain form beside it.
using Rgb555Out = PackedOut<jpeg::Rgb555>;
using Bgr555Out = PackedOut<jpeg::Bgr555>;
using Rgb565Out = PackedOut<jpeg::Rgb565>;
using Bgr565Out = PackedOut<jpeg::Bgr565>;

void ownzj_YCbCrToRGB_JPEG_8u_P3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pR, uint8_t* pG,
                                 uint8_t* pB, int n) {
  // The brace order fixes which plane receives which channel: R, G, then B.
  fastRow<RgbPlanesOut>(pY, pCb, pCr, {{pR, pG, pB}}, n);
}
void scalar::ownzj_YCbCrToRGB_JPEG_8u_P3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pR,
                                         uint8_t* pG, uint8_t* pB, int n) {
  plainRow<RgbPlanesOut>(pY, pCb, pCr, {{pR, pG, pB}}, n);
}

void ownzj_YCbCrToRGB_JPEG_8u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pDst, int n) {
  // PixelsOut sends this to pixelsRow, so a short or uneven tail is still converted with vectors.
  fastRow<PixelsOut<jpeg::Rgb24>>(pY, pCb, pCr, pDst, n);
}
void scalar::ownzj_YCbCrToRGB_JPEG_8u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pDst,
                                           int n) {
  plainRow<PixelsOut<jpeg::Rgb24>>(pY, pCb, pCr, pDst, n);
}

void ownzj_YCbCrToBGR_JPEG_8u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pDst, int n) {
  fastRow<PixelsOut<jpeg::Bgr24>>(pY, pCb, pCr, pDst, n);
}
void scalar::ownzj_YCbCrToBGR_JPEG_8u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pDst,
                                           int n) {
  plainRow<PixelsOut<jpeg::Bgr24>>(pY, pCb, pCr, pDst, n);
}

// The K samples are not an argument, so nothing derived from them is written here.
void ownzj_YCCKToCMYK_JPEG_8u_P4(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pC, uint8_t* pM,
                                 uint8_t* pYellow, int n) {
  fastRow<InkPlanesOut>(pY, pCb, pCr, {{pC, pM, pYellow}}, n);
}
void scalar::ownzj_YCCKToCMYK_JPEG_8u_P4(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pC,
                                         uint8_t* pM, uint8_t* pYellow, int n) {
  plainRow<InkPlanesOut>(pY, pCb, pCr, {{pC, pM, pYellow}}, n);
}

void ownzj_YCCKToCMYK_JPEG_8u_P4C4(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pDst, int n) {
  fastRow<InkPixelsOut>(pY, pCb, pCr, pDst, n);
}
void scalar::ownzj_YCCKToCMYK_JPEG_8u_P4C4(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint8_t* pDst,
                                           int n) {
  plainRow<InkPixelsOut>(pY, pCb, pCr, pDst, n);
}

void ownzj_YCbCrToRGB555_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint16_t* pDst,
                                         int n) {
  // pDst is indexed in 16-bit pixels, not bytes. The output type receives channels already clamped
  // to 8 bits, so any narrowing to packed fields comes after the clamp.
  fastRow<Rgb555Out>(pY, pCb, pCr, pDst, n);
}
void scalar::ownzj_YCbCrToRGB555_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr,
                                                 uint16_t* pDst, int n) {
  plainRow<Rgb555Out>(pY, pCb, pCr, pDst, n);
}

void ownzj_YCbCrToBGR555_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint16_t* pDst,
                                         int n) {
  fastRow<Bgr555Out>(pY, pCb, pCr, pDst, n);
}
void scalar::ownzj_YCbCrToBGR555_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr,
                                                 uint16_t* pDst, int n) {
  plainRow<Bgr555Out>(pY, pCb, pCr, pDst, n);
}

void ownzj_YCbCrToRGB565_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint16_t* pDst,
                                         int n) {
  fastRow<Rgb565Out>(pY, pCb, pCr, pDst, n);
}
void scalar::ownzj_YCbCrToRGB565_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr,
                                                 uint16_t* pDst, int n) {
  plainRow<Rgb565Out>(pY, pCb, pCr, pDst, n);
}

void ownzj_YCbCrToBGR565_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr, uint16_t* pDst,
                                         int n) {
  fastRow<Bgr565Out>(pY, pCb, pCr, pDst, n);
}
void scalar::ownzj_YCbCrToBGR565_JPEG_8u16u_P3C3(const uint8_t* pY, const uint8_t* pCb, const uint8_t* pCr,
                                                 uint16_t* pDst, int n) {
  // The same output type as in the fast form selects the same constant set, which keeps the two
  // comparable pixel by pixel.
  plainRow<Bgr565Out>(pY, pCb, pCr, pDst, n);
}

}  // namespace zyr
