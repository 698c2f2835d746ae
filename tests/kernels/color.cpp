// Colour conversion and sampling kernels against their plain forms: the row
// kernels of the inverse conversions at every count and at odd addresses,
// triangle up-sampling against its formula, CMYK to YCCK and the chroma
// down-sampling of whole planes at every width.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "color/forward_cases.h"
#include "color/forward_support.h"
#include "color/inverse_support.h"
#include "jpeg/color/cmyk_to_ycck.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/packed_to_ycbcr.h"
#include "jpeg/color/to_luminance.h"
#include "jpeg/color/sample_down.h"
#include "registry.h"
#include "zyrjp/zyrjp.h"

namespace zyr::kernels {
namespace {

using zyr::test::GuardedBuffer;
using zyr::test::Planes;
using zyr::test::Rng;
using zyr::test::forward::InterleavedCase;
using zyr::test::forward::kInterleaved;
using zyr::test::forward::Plane;
using zyr::test::forward::randomPlane;

using RowKernel3 = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, uint8_t*, int);
using PackedKernel = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, uint16_t*, int);
using PlanarKernel = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, uint8_t*, uint8_t*, uint8_t*, int);

// The triangle filter's two-tap step, written out apart from the library.
int left(int c, int l, int shift, int round) { return (3 * c + l + round) >> shift; }

// Gives each fast row kernel and its zyr::scalar form the same random row and compares the whole
// outputs, for counts that are multiples of 4 up to 72. The kernels are grouped by signature:
// interleaved bytes, packed 16-bit pixels and separate planes.
void checkInverseRowKernelsFastMatchesPlainAtEveryCountAndOffset() {
  Rng rng(70);
  const struct {
    RowKernel3 fast, plain;
    // Output bytes per pixel, which sizes the buffers. The YCCK kernel also takes just three input
    // planes, though it has four bytes per pixel to write into.
    int bytes;
  } pixelKernels[] = {{zyr::ownzj_YCbCrToRGB_JPEG_8u_P3C3, zyr::scalar::ownzj_YCbCrToRGB_JPEG_8u_P3C3, 3},
                      {zyr::ownzj_YCbCrToBGR_JPEG_8u_P3C3, zyr::scalar::ownzj_YCbCrToBGR_JPEG_8u_P3C3, 3},
                      {zyr::ownzj_YCCKToCMYK_JPEG_8u_P4C4, zyr::scalar::ownzj_YCCKToCMYK_JPEG_8u_P4C4, 4}};
  const struct {
    PackedKernel fast, plain;
  } packedKernels[] = {
      {zyr::ownzj_YCbCrToRGB555_JPEG_8u16u_P3C3, zyr::scalar::ownzj_YCbCrToRGB555_JPEG_8u16u_P3C3},
      {zyr::ownzj_YCbCrToBGR555_JPEG_8u16u_P3C3, zyr::scalar::ownzj_YCbCrToBGR555_JPEG_8u16u_P3C3},
      {zyr::ownzj_YCbCrToRGB565_JPEG_8u16u_P3C3, zyr::scalar::ownzj_YCbCrToRGB565_JPEG_8u16u_P3C3},
      {zyr::ownzj_YCbCrToBGR565_JPEG_8u16u_P3C3, zyr::scalar::ownzj_YCbCrToBGR565_JPEG_8u16u_P3C3}};
  const struct {
    PlanarKernel fast, plain;
  } planarKernels[] = {{zyr::ownzj_YCbCrToRGB_JPEG_8u_P3, zyr::scalar::ownzj_YCbCrToRGB_JPEG_8u_P3},
                       {zyr::ownzj_YCCKToCMYK_JPEG_8u_P4, zyr::scalar::ownzj_YCCKToCMYK_JPEG_8u_P4}};
  for (int n = 4; n <= 72; n += 4) {
    Planes in(3, n, 1, n);
    in.randomize(rng);
    const uint8_t* const* s = in.in();
    for (const auto& k : pixelKernels) {
      // Both buffers start out with the same junk, so a byte that neither form writes compares
      // equal, while one that only the fast form touches shows up as a difference.
      GuardedBuffer fast(n * k.bytes), plain(n * k.bytes);
      k.fast(s[0], s[1], s[2], fast.data(), n);
      k.plain(s[0], s[1], s[2], plain.data(), n);
      ASSERT_EQ(fast.bytes(), plain.bytes()) << n;
    }
    for (const auto& k : packedKernels) {
      GuardedBuffer fast(2 * n), plain(2 * n);  // odd addresses: flush against the guard
      k.fast(s[0], s[1], s[2], fast.as<uint16_t>(), n);
      k.plain(s[0], s[1], s[2], plain.as<uint16_t>(), n);
      ASSERT_EQ(fast.bytes(), plain.bytes()) << n;
    }
    for (const auto& k : planarKernels) {
      Planes fast(3, n, 1, n), plain(3, n, 1, n);
      k.fast(s[0], s[1], s[2], fast.out()[0], fast.out()[1], fast.out()[2], n);
      k.plain(s[0], s[1], s[2], plain.out()[0], plain.out()[1], plain.out()[2], n);
      // Three planes are all the YCCK kernel is given as well, so the same comparison serves both
      // planar kernels.
      for (int p = 0; p < 3; ++p) ASSERT_EQ(fast[p].bytes(), plain[p].bytes()) << n;
    }
  }
}

// Checks the up-sampling kernels twice over: fast against plain, then plain against the formula,
// so that an error shared by both forms is still found. The first loop tests kernels that read a
// neighbour on each side of their input, the second those that take a whole row and treat its ends
// themselves.
void checkSampleUpKernelsFastMatchesPlainAndFormula() {
  Rng rng(90);
  for (int n = 1; n <= 300; ++n) {
    // Output x reads sample x / 2 and one neighbour. For n = 4 the last output, x = 3, needs s[1]
    // and s[2]; for n = 5 it is x = 4, which needs s[2] and s[1]. Either way s[n / 2] is the last
    // sample read.
    const int readable = n / 2 + 2;  // s[-1] .. s[n / 2]
    for (int offset = 0; offset < 2; ++offset) {
      GuardedBuffer nearRow(readable + offset), farRow(readable), fast(n), plain(n);
      rng.fill(nearRow.data(), nearRow.size(), 0, 255);
      rng.fill(farRow.data(), farRow.size(), 0, 255);
      // s[0] one byte in: s[-1] .. s[n / 2] are all that exist, the last
      // flush against the guard.
      const uint8_t* s = nearRow.data() + 1 + offset;
      // The far row needs the same sample before its start, as the two-row filter blends both rows
      // at i - 1 too.
      const uint8_t* f = farRow.data() + 1;
      zyr::ownzj_SampleUpH2V1_JPEG_8u_C1(s, fast.data(), n);
      zyr::scalar::ownzj_SampleUpH2V1_JPEG_8u_C1(s, plain.data(), n);
      ASSERT_EQ(fast.bytes(), plain.bytes()) << n;
      for (int x = 0; x < n; ++x) {
        const int i = x / 2;
        // Even outputs lean on the sample before, odd ones on the sample after, and the rounding
        // differs. With s[i] = 10 and neighbours 20 and 13 the results are (30 + 20 + 1) >> 2 = 12
        // and (30 + 13 + 2) >> 2 = 11.
        const int want = x % 2 == 0 ? left(s[i], s[i - 1], 2, 1) : left(s[i], s[i + 1], 2, 2);
        ASSERT_EQ(plain.data()[x], want) << n << " " << x;
      }
      zyr::ownzj_SampleUpH2V2_JPEG_8u_C1(s, f, fast.data(), n);
      zyr::scalar::ownzj_SampleUpH2V2_JPEG_8u_C1(s, f, plain.data(), n);
      ASSERT_EQ(fast.bytes(), plain.bytes()) << n;
      // The vertical blend, left unrounded: up to 3 * 255 + 255 = 1020. Rounding here as well as
      // after the horizontal step would change results.
      const auto t = [&](int i) { return 3 * s[i] + f[i]; };
      for (int x = 0; x < n; ++x) {
        const int i = x / 2;
        // The rounding terms 8 and 7 send exact halves opposite ways: a weighted sum of 8 gives (8
        // + 8) >> 4 = 1 on an even output and (8 + 7) >> 4 = 0 on an odd one. The largest sum,
        // 4080, gives 255 with either, so no clamp is needed.
        const int want = x % 2 == 0 ? left(t(i), t(i - 1), 4, 8) : left(t(i), t(i + 1), 4, 7);
        ASSERT_EQ(plain.data()[x], want) << n << " " << x;
      }
    }
  }
  // Random rows, and rows at the ends of the range: sums of 0 (the rounding
  // that subtracts one goes below zero) and of 255s (the largest sums).
  enum Pattern { kRandom, kZeros, kFull, kZerosAndFull, kPatterns };
  for (int w = 1; w <= 200; ++w) {  // several full vectors at 32 lanes
    // The inputs hold exactly w samples with no neighbour outside them, unlike the rows above, so
    // these kernels must not look for s[-1] or s[w].
    GuardedBuffer nearRow(w), farRow(w), fast(2 * w), plain(2 * w);
    rng.fill(nearRow.data(), w, 0, 255);
    rng.fill(farRow.data(), w, 0, 255);
    // The width picks the pattern: 4, 8 and so on are random, 5 is all zeros, 6 all 255, and 7 has
    // runs of three zeros and three 255s, which put the largest jumps between neighbours.
    const int pattern = w % kPatterns;
    for (int i = 0; i < w && pattern != kRandom; ++i) {
      const bool full = pattern == kFull || (pattern == kZerosAndFull && i / 3 % 2 == 1);
      nearRow.data()[i] = farRow.data()[i] = full ? 255 : 0;
    }
    const uint8_t* s = nearRow.data();
    zyr::ownzj_SampleUpRowH2V1_Triangle_JPEG_8u_C1(s, w, fast.data());
    zyr::scalar::ownzj_SampleUpRowH2V1_Triangle_JPEG_8u_C1(s, w, plain.data());
    ASSERT_EQ(fast.bytes(), plain.bytes()) << w;
    // Repeats the end samples outwards. At w = 1 both neighbours are the sample itself, and (4 * s
    // + 1) >> 2 and (4 * s + 2) >> 2 both give s back.
    const auto at = [&](const uint8_t* r, int i) { return r[i < 0 ? 0 : i >= w ? w - 1 : i]; };
    for (int x = 0; x < 2 * w; ++x) {
      const int i = x / 2;
      const int want = x % 2 == 0 ? left(s[i], at(s, i - 1), 2, 1) : left(s[i], at(s, i + 1), 2, 2);
      ASSERT_EQ(plain.data()[x], want) << w << " " << x;
    }
    zyr::ownzj_SampleUpRowH2V2_Triangle_JPEG_8u_C1(s, farRow.data(), w, fast.data());
    zyr::scalar::ownzj_SampleUpRowH2V2_Triangle_JPEG_8u_C1(s, farRow.data(), w, plain.data());
    ASSERT_EQ(fast.bytes(), plain.bytes()) << w;
    // Both rows are clamped at the same index, so the blend beyond an end equals the blend at that
    // end.
    const auto t = [&](int i) { return 3 * at(s, i) + at(farRow.data(), i); };
    for (int x = 0; x < 2 * w; ++x) {
      const int i = x / 2;
      const int want = x % 2 == 0 ? left(t(i), t(i - 1), 4, 8) : left(t(i), t(i + 1), 4, 7);
      ASSERT_EQ(plain.data()[x], want) << w << " " << x;
    }
  }
}

// Compares the two forms of the 4:2:2 kernel, which reads two bytes per pixel and writes three, at
// counts that are multiples of 8 up to 80.
void checkInverseTwoChannelKernelFastMatchesPlain() {
  Rng rng(83);
  for (int n = 8; n <= 80; n += 8) {
    GuardedBuffer src(2 * n), fast(3 * n), plain(3 * n);
    rng.fill(src.data(), src.size(), 0, 255);
    zyr::ownzj_YCbCr422ToRGB_JPEG_8u_C2C3(src.data(), fast.data(), n);
    zyr::scalar::ownzj_YCbCr422ToRGB_JPEG_8u_C2C3(src.data(), plain.data(), n);
    ASSERT_EQ(fast.bytes(), plain.bytes()) << n;
  }
}

// Converts an interleaved and then a planar random CMYK image of each size and compares all four
// output planes, K among them, with the plain row forms.
void checkCmykToYcckMatchesPlainFormsAndCarriesK() {
  Rng rng(18);
  for (int width : zyr::test::forward::allWidths())
    for (int height : zyr::test::forward::kOddHeights) {
      auto src = randomPlane(rng, width * 4, height);
      std::unique_ptr<Plane> planes[4];
      uint8_t* dst[4];
      for (int k = 0; k < 4; ++k) {
        planes[k] = std::make_unique<Plane>(width, height);
        dst[k] = planes[k]->row(0);
      }
      // One step serves all four destination planes, which is valid because they are built with
      // the same width and height.
      ASSERT_EQ(zyriCMYKToYCCK_JPEG_8u_C4P4R(src->row(0), src->step(), dst, planes[0]->step(), {width, height}), 0);
      std::vector<uint8_t> want[4];
      for (auto& w : want) w.resize(width);
      for (int row = 0; row < height; ++row) {
        zyr::scalar::cmykToYccRow(src->row(row), want[0].data(), want[1].data(), want[2].data(), want[3].data(), width);
        for (int k = 0; k < 4; ++k) ASSERT_EQ(planes[k]->rowBytesAt(row), want[k]) << width << " plane " << k;
      }

      // The planar half draws new random input but writes to the same destination planes, so rows
      // left over from the interleaved call would not match what is wanted now.
      std::unique_ptr<Plane> in[4];
      const uint8_t* srcPlanes[4];
      for (int k = 0; k < 4; ++k) {
        in[k] = randomPlane(rng, width, height);
        srcPlanes[k] = in[k]->row(0);
      }
      ASSERT_EQ(zyriCMYKToYCCK_JPEG_8u_P4R(srcPlanes, in[0]->step(), dst, planes[0]->step(), {width, height}), 0);
      for (int row = 0; row < height; ++row) {
        const uint8_t* s[4] = {in[0]->row(row), in[1]->row(row), in[2]->row(row), in[3]->row(row)};
        uint8_t* w[4] = {want[0].data(), want[1].data(), want[2].data(), want[3].data()};
        // Overwrites the wanted rows of the interleaved half; the buffers are reused because the
        // widths are the same.
        zyr::scalar::planarCmykToYccRow(s, w, width);
        for (int k = 0; k < 4; ++k) ASSERT_EQ(planes[k]->rowBytesAt(row), want[k]) << width << " planar " << k;
      }
    }
}

// Halves random planes with both exports and compares every output row with the plain form. The
// source is twice the output size in both directions, which the H2V2 export needs.
void checkSampleDownPlanesMatchPlainFormAtOddAddresses() {
  Rng rng(23);
  for (int width : zyr::test::forward::allWidths())
    for (int height : zyr::test::forward::kOddHeights) {
      auto src = randomPlane(rng, 2 * width, 2 * height, 5);
      Plane h21(width, height), h22(width, height);
      // This export halves only the width, so it is told of the first height rows and leaves the
      // rest of the source unused.
      ASSERT_EQ(zyriSampleDownH2V1_JPEG_8u_C1R(src->row(0), src->step(), {2 * width, height}, h21.row(0), h21.step(),
                                               {width, height}),
                0);
      ASSERT_EQ(zyriSampleDownH2V2_JPEG_8u_C1R(src->row(0), src->step(), {2 * width, 2 * height}, h22.row(0),
                                               h22.step(), {width, height}),
                0);
      std::vector<uint8_t> want(width);
      for (int row = 0; row < height; ++row) {
        zyr::scalar::sampleDownH2V1(src->row(row), want.data(), width);
        ASSERT_EQ(h21.rowBytesAt(row), want) << width;
        // Output row r comes from source rows 2r and 2r + 1, so row 3 averages over rows 6 and 7,
        // while the H2V1 row above comes from source row r alone.
        zyr::scalar::sampleDownH2V2(src->row(2 * row), src->row(2 * row + 1), want.data(), width);
        ASSERT_EQ(h22.rowBytesAt(row), want) << width;
      }
      // Looked at once both exports have run, since a row comparison cannot see bytes written
      // between the rows.
      EXPECT_TRUE(h21.gapsUntouched() && h22.gapsUntouched());
    }
}

// ---- forward conversions ----

using LumaExport = zyrStatusCode (*)(const uint8_t*, int, uint8_t*, int, RegionSize);
using PackedExport = zyrStatusCode (*)(const uint16_t*, int, uint8_t* const*, int, RegionSize);

// Every width 1..70 and odd heights, through each planar export, against the
// plain rows; nothing written between rows.
void checkToYCbCrPlanarMatchesPlainForm() {
  Rng rng(14);
  for (int width : zyr::test::forward::allWidths())
    for (int height : zyr::test::forward::kOddHeights) {
      // The three sources are equal in size, so the step of one can stand for all of them in the
      // call below.
      auto r = randomPlane(rng, width, height), g = randomPlane(rng, width, height), b = randomPlane(rng, width, height);
      Plane y(width, height), cb(width, height), cr(width, height);
      const uint8_t* src[3] = {r->row(0), g->row(0), b->row(0)};
      uint8_t* dst[3] = {y.row(0), cb.row(0), cr.row(0)};
      ASSERT_EQ(zyriRGBToYCbCr_JPEG_8u_P3R(src, r->step(), dst, y.step(), {width, height}), 0);
      std::vector<uint8_t> wy(width), wcb(width), wcr(width);
      for (int row = 0; row < height; ++row) {
        zyr::scalar::planarToYCbCrRow(r->row(row), g->row(row), b->row(row), wy.data(), wcb.data(), wcr.data(), width);
        ASSERT_EQ(y.rowBytesAt(row), wy) << width;
        ASSERT_EQ(cb.rowBytesAt(row), wcb) << width;
        ASSERT_EQ(cr.rowBytesAt(row), wcr) << width;
      }
      EXPECT_TRUE(y.gapsUntouched() && cb.gapsUntouched() && cr.gapsUntouched());
    }
}

// Compares the luma exports for the two three-byte orders with the plain row of the same pixel
// type. Each export must stay paired with its own type: with the types swapped, red and blue would
// trade weights.
void checkToLumaThreeByteMatchesPlainForm() {
  Rng rng(15);
  const struct {
    LumaExport fn;
    void (*plain)(const uint8_t*, uint8_t*, int);
  } cases[] = {{zyriRGBToY_JPEG_8u_C3C1R, zyr::scalar::toLumaRow<zyr::jpeg::Rgb24>},
               {zyriBGRToY_JPEG_8u_C3C1R, zyr::scalar::toLumaRow<zyr::jpeg::Bgr24>}};
  for (const auto& c : cases)
    for (int width : zyr::test::forward::allWidths())
      for (int height : zyr::test::forward::kOddHeights) {
        auto src = randomPlane(rng, width * 3, height);
        Plane y(width, height);
        ASSERT_EQ(c.fn(src->row(0), src->step(), y.row(0), y.step(), {width, height}), 0);
        std::vector<uint8_t> want(width);
        for (int row = 0; row < height; ++row) {
          c.plain(src->row(row), want.data(), width);
          ASSERT_EQ(y.rowBytesAt(row), want) << width;
        }
        EXPECT_TRUE(y.gapsUntouched());
      }
}

// The same comparison for three separate source planes and a single output plane.
void checkToLumaPlanarMatchesPlainForm() {
  Rng rng(16);
  for (int width : zyr::test::forward::allWidths())
    for (int height : zyr::test::forward::kOddHeights) {
      auto r = randomPlane(rng, width, height), g = randomPlane(rng, width, height), b = randomPlane(rng, width, height);
      Plane y(width, height);
      const uint8_t* src[3] = {r->row(0), g->row(0), b->row(0)};
      ASSERT_EQ(zyriRGBToY_JPEG_8u_P3C1R(src, r->step(), y.row(0), y.step(), {width, height}), 0);
      std::vector<uint8_t> want(width);
      for (int row = 0; row < height; ++row) {
        zyr::scalar::planarToLumaRow(r->row(row), g->row(row), b->row(row), want.data(), width);
        ASSERT_EQ(y.rowBytesAt(row), want) << width;
      }
      EXPECT_TRUE(y.gapsUntouched());
    }
}

// Compares the four 16-bit exports with the plain row for the matching pixel layout, over all
// three output planes.
void checkPackedToYCbCrMatchesPlainForm() {
  Rng rng(17);
  const struct {
    PackedExport fn;
    void (*plain)(const uint16_t*, uint8_t*, uint8_t*, uint8_t*, int);
  } cases[] = {{zyriRGB555ToYCbCr_JPEG_16u8u_C3P3R, zyr::scalar::packedToYCbCrRow<zyr::jpeg::Rgb555>},
               {zyriBGR555ToYCbCr_JPEG_16u8u_C3P3R, zyr::scalar::packedToYCbCrRow<zyr::jpeg::Bgr555>},
               {zyriRGB565ToYCbCr_JPEG_16u8u_C3P3R, zyr::scalar::packedToYCbCrRow<zyr::jpeg::Rgb565>},
               {zyriBGR565ToYCbCr_JPEG_16u8u_C3P3R, zyr::scalar::packedToYCbCrRow<zyr::jpeg::Bgr565>}};
  for (const auto& c : cases)
    for (int width : zyr::test::forward::allWidths())
      for (int height : zyr::test::forward::kOddHeights) {
        auto src = randomPlane(rng, width * 2, height);  // odd step: rows at odd addresses
        Plane y(width, height), cb(width, height), cr(width, height);
        uint8_t* dst[3] = {y.row(0), cb.row(0), cr.row(0)};
        // The step counts bytes although the pointer is to 16-bit pixels; the rows read back below
        // are found by the same byte distance.
        ASSERT_EQ(c.fn(reinterpret_cast<const uint16_t*>(src->row(0)), src->step(), dst, y.step(), {width, height}), 0);
        std::vector<uint8_t> wy(width), wcb(width), wcr(width);
        for (int row = 0; row < height; ++row) {
          c.plain(reinterpret_cast<const uint16_t*>(src->row(row)), wy.data(), wcb.data(), wcr.data(), width);
          ASSERT_EQ(y.rowBytesAt(row), wy) << width;
          ASSERT_EQ(cb.rowBytesAt(row), wcb) << width;
          ASSERT_EQ(cr.rowBytesAt(row), wcr) << width;
        }
      }
}


// Every width 1..70, odd heights, rows at odd addresses: the export writes
// exactly what the plain form computes, and nothing between rows.
void checkToYCbCrInterleavedMatchesPlainForm() {
  Rng rng(11);
  for (const InterleavedCase& c : kInterleaved)
    for (int width : zyr::test::forward::allWidths())
      for (int height : zyr::test::forward::kOddHeights) {
        // Each case brings its own pixel size, so the row length in bytes is the width times
        // c.bytes.
        auto src = randomPlane(rng, width * c.bytes, height, 5);
        Plane y(width, height), cb(width, height), cr(width, height);
        uint8_t* dst[3] = {y.row(0), cb.row(0), cr.row(0)};
        ASSERT_EQ(c.fn(src->row(0), src->step(), dst, y.step(), {width, height}), zyrStatusOk);
        std::vector<uint8_t> wy(width), wcb(width), wcr(width);
        for (int row = 0; row < height; ++row) {
          c.plain(src->row(row), wy.data(), wcb.data(), wcr.data(), width);
          ASSERT_EQ(y.rowBytesAt(row), wy) << c.name << " width " << width;
          ASSERT_EQ(cb.rowBytesAt(row), wcb) << c.name << " width " << width;
          ASSERT_EQ(cr.rowBytesAt(row), wcr) << c.name << " width " << width;
        }
        EXPECT_TRUE(y.gapsUntouched() && cb.gapsUntouched() && cr.gapsUntouched());
      }
}

// Every colour through the Q15 vector path (rows of 256 columns are all
// blocks of eight), YCbCr and luma alike, against the plain form: the
// saturated chroma of pure blue and red included.
void checkToYCbCrEveryColourInTheVectorPath() {
  // 256 x 32 pixels per call: 8192, converted on the calling thread.
  constexpr int kSide = 256, kRows = 32;
  // Rows follow each other without gaps, so every step below is simply the row length: 768 bytes
  // for the source and 256 for a plane.
  std::vector<uint8_t> src(3 * kSide * kRows), y(kSide * kRows), cb(y.size()), cr(y.size()), luma(y.size());
  std::vector<uint8_t> wy(kSide), wcb(kSide), wcr(kSide), wluma(kSide);
  for (int r = 0; r < 256; ++r)
    for (int g0 = 0; g0 < 256; g0 += kRows) {
      for (int row = 0; row < kRows; ++row)
        for (int b = 0; b < kSide; ++b) {
          uint8_t* p = &src[3 * (row * kSide + b)];
          p[0] = static_cast<uint8_t>(r);
          p[1] = static_cast<uint8_t>(g0 + row);
          p[2] = static_cast<uint8_t>(b);
        }
      uint8_t* dst[3] = {y.data(), cb.data(), cr.data()};
      ASSERT_EQ(zyriRGBToYCbCr_JPEG_8u_C3P3R(src.data(), 3 * kSide, dst, kSide, {kSide, kRows}), zyrStatusOk);
      ASSERT_EQ(zyriRGBToY_JPEG_8u_C3C1R(src.data(), 3 * kSide, luma.data(), kSide, {kSide, kRows}), zyrStatusOk);
      for (int row = 0; row < kRows; ++row) {
        const uint8_t* pixels = &src[3 * row * kSide];
        zyr::scalar::toYCbCrRow<zyr::jpeg::Rgb24>(pixels, wy.data(), wcb.data(), wcr.data(), kSide);
        zyr::scalar::toLumaRow<zyr::jpeg::Rgb24>(pixels, wluma.data(), kSide);
        // Compares one row of a whole plane with a single wanted row, so the offset applies to the
        // plane alone.
        const auto same = [&](const std::vector<uint8_t>& plane, const std::vector<uint8_t>& want) {
          return std::memcmp(plane.data() + row * kSide, want.data(), kSide) == 0;
        };
        // Stops at the first wrong row; the message names red and green, and the blue value is the
        // column within that row.
        ASSERT_TRUE(same(y, wy) && same(cb, wcb) && same(cr, wcr) && same(luma, wluma))
            << "R " << r << " G " << g0 + row;
      }
    }
}

// Every (Cb, Cr) pair under black, mid-grey, white and random luma through
// the three-byte 4:4:4 row kernels and the 4:2:0 image kernels, fast against
// plain: the clamps at both ends and every chroma value of each vector term.
void checkInverseEveryChromaPairInTheVectorPaths() {
  constexpr int kSide = 256;  // Cb along a row, Cr down the rows
  Rng rng(73);
  // The two planes together hold each of the 65,536 chroma pairs exactly once.
  std::vector<uint8_t> cb(kSide * kSide), cr(cb.size());
  for (int y = 0; y < kSide; ++y)
    for (int x = 0; x < kSide; ++x) {
      cb[y * kSide + x] = static_cast<uint8_t>(x);
      cr[y * kSide + x] = static_cast<uint8_t>(y);
    }
  const struct {
    RowKernel3 fast, plain;
  } rowKernels[] = {{zyr::ownzj_YCbCrToRGB_JPEG_8u_P3C3, zyr::scalar::ownzj_YCbCrToRGB_JPEG_8u_P3C3},
                    {zyr::ownzj_YCbCrToBGR_JPEG_8u_P3C3, zyr::scalar::ownzj_YCbCrToBGR_JPEG_8u_P3C3}};
  // The 4:2:0 kernels take one chroma sample for 2 x 2 luma samples, so 256 x 256 chroma needs 512
  // x 512 luma. kRandom is negative and so cannot be mistaken for a luma level.
  constexpr int kLumaSide = 2 * kSide, kRandom = -1;
  std::vector<uint8_t> luma(kLumaSide * kLumaSide), fast(3 * luma.size()), plain(fast.size());
  for (const int level : {0, 128, 255, kRandom}) {
    if (level == kRandom) {
      rng.fill(luma.data(), luma.size(), 0, 255);
    } else {
      std::fill(luma.begin(), luma.end(), static_cast<uint8_t>(level));
    }
    for (const auto& k : rowKernels) {
      for (int y = 0; y < kSide; ++y) {
        // The 4:4:4 rows use the luma buffer as rows of 256, so they read only its first quarter.
        // That does no harm, as the luma is either constant or random.
        const size_t at = static_cast<size_t>(y) * kSide;
        k.fast(luma.data() + at, cb.data() + at, cr.data() + at, fast.data() + 3 * at, kSide);
        k.plain(luma.data() + at, cb.data() + at, cr.data() + at, plain.data() + 3 * at, kSide);
      }
      // Only the part the row kernels wrote is compared, 3 * 65,536 bytes; the buffers are four
      // times as long for the 4:2:0 images.
      ASSERT_EQ(std::memcmp(fast.data(), plain.data(), 3 * cb.size()), 0) << "4:4:4, luma " << level;
    }
    const uint8_t* planes[3] = {luma.data(), cb.data(), cr.data()};
    const int steps[3] = {kLumaSide, kSide, kSide};
    for (const int order : {0, 1}) {
      zyr::ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(planes, steps, fast.data(), 3 * kLumaSide, {kLumaSide, kLumaSide}, order);
      zyr::scalar::ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(planes, steps, plain.data(), 3 * kLumaSide,
                                                     {kLumaSide, kLumaSide}, order);
      // The 4:2:0 image fills both buffers to the end, so here the whole vectors can be compared.
      ASSERT_EQ(fast, plain) << "4:2:0, luma " << level << ", order " << order;
    }
  }
}

// Times the fast and plain forms on the same random rows. Both write to one output buffer, as the
// results are not compared here.
void benchInverseRows(BenchTable& table) {
  constexpr int kWidth = 2048;
  Rng rng(71);
  Planes in(3, kWidth, 1, kWidth);
  in.randomize(rng);
  const uint8_t* const* s = in.in();
  // Four bytes per pixel is more than either benchmark writes: the first needs three, the second
  // one.
  std::vector<uint8_t> out(4 * kWidth);
  table.row("YCbCrToRGB 2048", [&] { zyr::ownzj_YCbCrToRGB_JPEG_8u_P3C3(s[0], s[1], s[2], out.data(), kWidth); },
            [&] { zyr::scalar::ownzj_YCbCrToRGB_JPEG_8u_P3C3(s[0], s[1], s[2], out.data(), kWidth); });
  table.row("SampleUpH2V2 2048",
            [&] { zyr::ownzj_SampleUpH2V2_JPEG_8u_C1(s[0] + 1, s[1] + 1, out.data(), kWidth); },
            [&] { zyr::scalar::ownzj_SampleUpH2V2_JPEG_8u_C1(s[0] + 1, s[1] + 1, out.data(), kWidth); });
}

// The demo's chroma row of the photograph: 2268 / 2 samples.
void benchSampleUpRows(BenchTable& table) {
  constexpr int kWidth = 1134;
  Rng rng(72);
  // The whole-row kernels count input samples, not outputs, so 1134 samples fill 2268 bytes. No
  // sample is needed before the row, as its ends are treated inside the kernel.
  std::vector<uint8_t> nearRow(kWidth), farRow(kWidth), out(2 * kWidth);
  rng.fill(nearRow.data(), kWidth, 0, 255);
  rng.fill(farRow.data(), kWidth, 0, 255);
  table.row("RowH2V2 1134",
            [&] { zyr::ownzj_SampleUpRowH2V2_Triangle_JPEG_8u_C1(nearRow.data(), farRow.data(), kWidth, out.data()); },
            [&] {
              zyr::scalar::ownzj_SampleUpRowH2V2_Triangle_JPEG_8u_C1(nearRow.data(), farRow.data(), kWidth, out.data());
            });
  table.row("RowH2V1 1134", [&] { zyr::ownzj_SampleUpRowH2V1_Triangle_JPEG_8u_C1(nearRow.data(), kWidth, out.data()); },
            [&] { zyr::scalar::ownzj_SampleUpRowH2V1_Triangle_JPEG_8u_C1(nearRow.data(), kWidth, out.data()); });
}

// Enters each check in the registry while the program's static objects are set up. The checks are
// local to this file, so a new one runs only once it has a line here. The last field is the
// benchmark, or {} for none. The && chain works from left to right, and an enter that returned
// false would keep all later entries out.
const bool kEntered = enter({"ToYCbCr", "InterleavedMatchesPlainForm", checkToYCbCrInterleavedMatchesPlainForm, {}}) &&
                      enter({"ToYCbCr", "EveryColourInTheVectorPath", checkToYCbCrEveryColourInTheVectorPath, {}}) &&
                      enter({"ToYCbCr", "PlanarMatchesPlainForm", checkToYCbCrPlanarMatchesPlainForm, {}}) &&
                      enter({"ToLuma", "ThreeByteMatchesPlainForm", checkToLumaThreeByteMatchesPlainForm, {}}) &&
                      enter({"ToLuma", "PlanarMatchesPlainForm", checkToLumaPlanarMatchesPlainForm, {}}) &&
                      enter({"PackedToYCbCr", "MatchesPlainForm", checkPackedToYCbCrMatchesPlainForm, {}}) &&
                      enter({"InverseRowKernels", "FastMatchesPlainAtEveryCountAndOffset", checkInverseRowKernelsFastMatchesPlainAtEveryCountAndOffset, benchInverseRows}) &&
                      enter({"InverseKernels", "EveryChromaPairInTheVectorPaths", checkInverseEveryChromaPairInTheVectorPaths, {}}) &&
                      enter({"SampleUpKernels", "FastMatchesPlainAndFormula", checkSampleUpKernelsFastMatchesPlainAndFormula, benchSampleUpRows}) &&
                      enter({"InverseTwoChannel", "KernelFastMatchesPlain", checkInverseTwoChannelKernelFastMatchesPlain, {}}) &&
                      enter({"CmykToYcck", "MatchesPlainFormsAndCarriesK", checkCmykToYcckMatchesPlainFormsAndCarriesK, {}}) &&
                      enter({"SampleDown", "PlanesMatchPlainFormAtOddAddresses", checkSampleDownPlanesMatchPlainFormAtOddAddresses, {}});

}  // namespace
}  // namespace zyr::kernels
