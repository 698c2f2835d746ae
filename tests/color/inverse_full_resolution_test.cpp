// Conversions of full-resolution Y, Cb, Cr (and YCCK) planes to pixels and
// planes: the fixed values of each arithmetic, every export against a plain
// model built from the scalar kernels and the tables at every width 1..70,
// the argument checks, and independence of the thread count.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "color/inverse_support.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/ycbcr_to_rgb_arithmetic.h"
#include "jpeg/color/ycbcr_to_rgb_tables.h"
#include "jpeg/pixel_format.h"
#include "support/threads.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::GuardedBuffer;
using zyr::test::GuardedImage;
using zyr::test::kJunk;
using zyr::test::Planes;
using zyr::test::Rng;

// Passed both to the four-byte exports and to fourByteModel, so the fourth byte of each pixel
// takes part in the comparison.
constexpr uint8_t kAlpha = 0x5C;

// ---- the arithmetics -------------------------------------------------------

struct RgbCase {
  int y, cb, cr, r, g, b;
};

TEST(InverseArithmetic, Q14SetsAtKnownPoints) {
  using zyr::ycc::PixelSet;
  using zyr::ycc::PlanarSet;
  // The two sets part by one level at two of the points: (100, 7, 117) has green 149 in the planar
  // set and 150 in the pixel set, and (255, 16, 128) has blue 56 against 57. The other points they
  // share agree, so these two tell the sets apart.
  const RgbCase planar[] = {{0, 0, 0, 0, 135, 0},   {255, 255, 255, 255, 121, 255}, {128, 0, 255, 255, 81, 0},
                            {100, 7, 117, 0, 149, 0}, {255, 16, 128, 255, 255, 56}};
  const RgbCase pixel[] = {{0, 0, 0, 0, 135, 0}, {255, 255, 255, 255, 121, 255}, {100, 7, 117, 0, 150, 0},
                           {255, 16, 128, 255, 255, 57}};
  for (const RgbCase& c : planar) {
    const auto v = zyr::ycc::rgbQ14<PlanarSet>(c.y, c.cb, c.cr);
    EXPECT_EQ(v.g, c.g) << c.y << " " << c.cb << " " << c.cr;
    // Blue is compared here only when the row has a nonzero red or blue. {128, 0, 255, 255, 81, 0}
    // qualifies through its red and holds blue to 0; a row with both at 0 holds green alone.
    if (c.r || c.b) {
      EXPECT_EQ(v.b, c.b);
    }
  }
  for (const RgbCase& c : pixel) {
    const auto v = zyr::ycc::rgbQ14<PixelSet>(c.y, c.cb, c.cr);
    EXPECT_EQ(v.g, c.g) << c.y << " " << c.cb << " " << c.cr;
    if (c.b) {
      EXPECT_EQ(v.b, c.b);
    }
  }
  for (int y = 0; y < 256; ++y) {
    const auto p = zyr::ycc::rgbQ14<PlanarSet>(y, 128, 128), q = zyr::ycc::rgbQ14<PixelSet>(y, 128, 128);
    ASSERT_TRUE(p.r == y && p.g == y && p.b == y && q.r == y && q.g == y && q.b == y) << y;
  }
}

TEST(InverseArithmetic, Q4AtKnownPoints) {
  const RgbCase cases[] = {{0, 0, 0, 0, 135, 0},       {255, 255, 255, 255, 121, 255}, {128, 0, 255, 255, 81, 0},
                           {128, 255, 0, 0, 176, 255}, {76, 85, 255, 254, 0, 0},       {150, 44, 21, 0, 255, 1},
                           {29, 255, 107, 0, 0, 254},  {100, 128, 179, 172, 64, 100}};
  for (const RgbCase& c : cases) {
    const auto v = zyr::ycc::rgbQ4(c.y, c.cb, c.cr);
    EXPECT_EQ(v.r, c.r);
    EXPECT_EQ(v.g, c.g);
    EXPECT_EQ(v.b, c.b) << c.y << " " << c.cb << " " << c.cr;
  }
  // Neutral chroma leaves only the rounding in the terms, counted in sixteenths: 8 is half a
  // level. Green gives 2167 - 704 - 1462 + 8 = 9, because 704.75 and 1462.5 are each floored; 9 /
  // 16 is still below one level, so grey stays grey.
  const auto neutral = zyr::ycc::chromaTermsQ4(128, 128);
  EXPECT_EQ(neutral.r, 8);
  EXPECT_EQ(neutral.g, 9);
  EXPECT_EQ(neutral.b, 8);
}

// The green term floors its two products apart: it differs from one floor
// of the summed products at (Cb, Cr) = (1, 0) already.
TEST(InverseArithmetic, Q4GreenFloorsEachProduct) {
  int differ = 0;
  for (int cb = 0; cb < 256; ++cb)
    for (int cr = 0; cr < 256; ++cr) {
      // At (1, 2) the separate floors are 2819 >> 9 = 5 and 11700 >> 9 = 22, 27 in all, while the
      // joined sum is 14519 >> 9 = 28. The green term is then 2148 in the first way and 2147 in
      // the second.
      const int separate = zyr::ycc::chromaTermsQ4(cb, cr).g;
      const int merged = 2167 - ((2819 * cb + 5850 * cr) >> 9) + 8;
      differ += separate != merged;
      ASSERT_EQ(separate, 2167 - ((2819 * cb) >> 9) - ((5850 * cr) >> 9) + 8);
    }
  EXPECT_GT(differ, 0);
}

TEST(InverseArithmetic, TwoChannelAtKnownPoints) {
  // Green sits one level lower than in Q4 at several points: 120, 80 and 175 here against 121, 81
  // and 176. Even neutral chroma loses one, so luma 100 gives 100, 99, 100, and luma 0 stays at 0
  // rather than going below.
  const RgbCase cases[] = {{0, 0, 0, 0, 135, 0},       {255, 255, 255, 255, 120, 255}, {128, 0, 255, 255, 80, 0},
                           {128, 255, 0, 0, 175, 255}, {0, 128, 128, 0, 0, 0},         {100, 128, 128, 100, 99, 100}};
  for (const RgbCase& c : cases) {
    const auto v = zyr::ycc::twoChannelPixel(c.y, zyr::ycc::twoChannelTerms(c.cb, c.cr));
    EXPECT_EQ(v.r, c.r);
    EXPECT_EQ(v.g, c.g);
    EXPECT_EQ(v.b, c.b) << c.y << " " << c.cb << " " << c.cr;
  }
}

TEST(InverseArithmetic, TablesFollowTheirRules) {
  const auto& t = zyr::ownzj_YCbCrToRGBTables;
  for (int i = 0; i < 256; ++i) {
    // The factors are 1.402, 1.772, 0.714136 and 0.344136 in units of 1/65536. Red and blue are
    // rounded and shifted on their own, but the two green entries stay unshifted, because their
    // sum is shifted once; so the rounding 32768 sits in cbG alone. At index 0 the sum is 2919680
    // + 5990656 = 8910336, and >> 16 gives 135.
    EXPECT_EQ(t.crR[i], (91881 * (i - 128) + 32768) >> 16);
    EXPECT_EQ(t.cbB[i], (116130 * (i - 128) + 32768) >> 16);
    EXPECT_EQ(t.crG[i], -46802 * (i - 128));
    EXPECT_EQ(t.cbG[i], -22554 * (i - 128) + 32768);
  }
  EXPECT_EQ(t.crR[0] + 0, -179);
  EXPECT_EQ(((t.cbG[0] + t.crG[0]) >> 16), 135);
  EXPECT_EQ(t.cbB[0], -227);
  const auto neutral = zyr::tableRgb(77, 128, 128);
  EXPECT_TRUE(neutral.r == 77 && neutral.g == 77 && neutral.b == 77);
}

// ---- row kernels: fast against plain ---------------------------------------

using RowKernel3 = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, uint8_t*, int);
using PackedKernel = void (*)(const uint8_t*, const uint8_t*, const uint8_t*, uint16_t*, int);

// ---- exports against plain models -------------------------------------------

// A row model: the plain kernel over the largest multiple of 4 pixels, the
// tables over the rest.
template <class Format>
void tableEnd(const uint8_t* const* s, uint8_t* out, int w) {
  // w & ~3 is the first column the kernel left: at width 7 the tables do columns 4, 5 and 6, at
  // width 3 the whole row, and at width 8 none.
  for (int x = w & ~3; x < w; ++x) {
    const auto c = zyr::tableRgb(s[0][x], s[1][x], s[2][x]);
    Format::store(out, x, static_cast<uint8_t>(c.r), static_cast<uint8_t>(c.g), static_cast<uint8_t>(c.b));
  }
}

using Export = std::function<zyrStatusCode(const uint8_t* const*, int, uint8_t*, int, RegionSize)>;
using Model = std::function<void(const uint8_t* const*, uint8_t*, int)>;

// One export with the row model it is held against. planes counts the source planes and bytes the
// size of a destination pixel; run converts a whole image while model fills one row and knows no
// steps, so the callers loop over the rows themselves.
struct PixelExport {
  const char* name;
  int planes, bytes;
  Export run;
  Model model;
};

// Builds the model for a 16-bit format. The kernel is called only when it has at least four pixels
// to do, and x counts pixels, not bytes, in storeAt. The kernel and Format must name the same
// layout, or the row would change layout at column w & ~3.
template <class Format>
Model packedModel(PackedKernel kernel) {
  return [kernel](const uint8_t* const* s, uint8_t* out, int w) {
    if (w >= 4) kernel(s[0], s[1], s[2], reinterpret_cast<uint16_t*>(out), w & ~3);
    for (int x = w & ~3; x < w; ++x) {
      const auto c = zyr::tableRgb(s[0][x], s[1][x], s[2][x]);
      zyr::storeAt<uint16_t>(out, x, Format::pack(c.r, c.g, c.b));
    }
  };
}

template <class Format>
Model threeByteModel(RowKernel3 kernel) {
  return [kernel](const uint8_t* const* s, uint8_t* out, int w) {
    if (w >= 4) kernel(s[0], s[1], s[2], out, w & ~3);
    tableEnd<Format>(s, out, w);
  };
}

// The four-byte forms have no split, so one scalar function does the full width. Its steps can be
// 0 because only one row is asked for. order is 0 for RGB and 1 for BGR.
Model fourByteModel(int order) {
  return [order](const uint8_t* const* s, uint8_t* out, int w) {
    zyr::scalar::ownzj_YCbCrToRGB_JPEG_8u_P3C4R(s, 0, out, 0, {w, 1}, kAlpha, order);
  };
}

void cmykModel(const uint8_t* const* s, uint8_t* out, int w) {
  if (w >= 4) zyr::scalar::ownzj_YCCKToCMYK_JPEG_8u_P4C4(s[0], s[1], s[2], out, w & ~3);
  for (int x = w & ~3; x < w; ++x) {
    const auto c = zyr::tableRgb(s[0][x], s[1][x], s[2][x]);
    out[4 * x] = static_cast<uint8_t>(255 - c.r);
    out[4 * x + 1] = static_cast<uint8_t>(255 - c.g);
    out[4 * x + 2] = static_cast<uint8_t>(255 - c.b);
  }
  // K is copied for the full width after the colour, so the fourth byte comes from the K plane
  // both where the kernel ran and where the tables did.
  for (int x = 0; x < w; ++x) out[4 * x + 3] = s[3][x];
}

// Wraps a 16-bit export so that it fits Export, which hands out byte pointers. Only the pointer
// type changes; the step stays in bytes. F is a template argument, so the lambda captures nothing.
template <auto F>
Export packedExport() {
  return [](const uint8_t* const* s, int ss, uint8_t* d, int ds, RegionSize r) {
    return F(s, ss, reinterpret_cast<uint16_t*>(d), ds, r);
  };
}

const std::vector<PixelExport>& pixelExports() {
  // Built once on first use and then shared by the width test and the thread test, so an entry
  // added here is covered by both.
  static const std::vector<PixelExport> v = {
      {"YCbCrToRGB_P3C3R", 3, 3, zyriYCbCrToRGB_JPEG_8u_P3C3R,
       threeByteModel<zyr::jpeg::Rgb24>(zyr::scalar::ownzj_YCbCrToRGB_JPEG_8u_P3C3)},
      {"YCbCrToBGR_P3C3R", 3, 3, zyriYCbCrToBGR_JPEG_8u_P3C3R,
       threeByteModel<zyr::jpeg::Bgr24>(zyr::scalar::ownzj_YCbCrToBGR_JPEG_8u_P3C3)},
      {"YCbCrToRGB_P3C4R", 3, 4,
       [](const uint8_t* const* s, int ss, uint8_t* d, int ds, RegionSize r) {
         return zyriYCbCrToRGB_JPEG_8u_P3C4R(s, ss, d, ds, r, kAlpha);
       },
       fourByteModel(0)},
      {"YCbCrToBGR_P3C4R", 3, 4,
       [](const uint8_t* const* s, int ss, uint8_t* d, int ds, RegionSize r) {
         return zyriYCbCrToBGR_JPEG_8u_P3C4R(s, ss, d, ds, r, kAlpha);
       },
       fourByteModel(1)},
      {"YCbCrToRGB555", 3, 2, packedExport<zyriYCbCrToRGB555_JPEG_8u16u_P3C3R>(),
       packedModel<zyr::jpeg::Rgb555>(zyr::scalar::ownzj_YCbCrToRGB555_JPEG_8u16u_P3C3)},
      {"YCbCrToBGR555", 3, 2, packedExport<zyriYCbCrToBGR555_JPEG_8u16u_P3C3R>(),
       packedModel<zyr::jpeg::Bgr555>(zyr::scalar::ownzj_YCbCrToBGR555_JPEG_8u16u_P3C3)},
      {"YCbCrToRGB565", 3, 2, packedExport<zyriYCbCrToRGB565_JPEG_8u16u_P3C3R>(),
       packedModel<zyr::jpeg::Rgb565>(zyr::scalar::ownzj_YCbCrToRGB565_JPEG_8u16u_P3C3)},
      {"YCbCrToBGR565", 3, 2, packedExport<zyriYCbCrToBGR565_JPEG_8u16u_P3C3R>(),
       packedModel<zyr::jpeg::Bgr565>(zyr::scalar::ownzj_YCbCrToBGR565_JPEG_8u16u_P3C3)},
      {"YCCKToCMYK_P4C4R", 4, 4, zyriYCCKToCMYK_JPEG_8u_P4C4R, cmykModel},
  };
  return v;
}

// Every width 1..70, heights 1 and 3, even and odd steps and addresses;
// bytes between destination rows stay untouched.
TEST(InverseFullResolution, PixelExportsMatchModelAtEveryWidth) {
  Rng rng(71);
  for (const PixelExport& e : pixelExports()) {
    for (int w = 1; w <= 70; ++w) {
      for (int height : {1, 3}) {
        for (int odd = 0; odd < 2; ++odd) {
          Planes in(e.planes, w, height, w + odd);
          in.randomize(rng);
          // The gap is 2 or 3 bytes, so for 16-bit pixels the step is even and then odd: at width
          // 5 the row is 10 bytes and the step 12 or 13. With 13, the second of three rows starts
          // an odd distance from the first.
          const int rowBytes = w * e.bytes, dstStep = rowBytes + 2 + odd;
          GuardedImage dst(rowBytes, height, dstStep);
          ASSERT_EQ(e.run(in.in(), in.step(), dst.data(), dstStep, {w, height}), zyrStatusOk) << e.name;
          std::vector<uint8_t> want(rowBytes);
          for (int y = 0; y < height; ++y) {
            std::vector<const uint8_t*> rows;
            for (int p = 0; p < e.planes; ++p) rows.push_back(in[p].row(y));
            e.model(rows.data(), want.data(), w);
            ASSERT_EQ(zyr::test::rowOf(dst, y, rowBytes), want) << e.name << " width " << w << " row " << y;
          }
          ASSERT_TRUE(zyr::test::gapsUntouched(dst, height, rowBytes)) << e.name << " width " << w;
        }
      }
    }
  }
}

using PlanarExport = std::function<zyrStatusCode(const uint8_t* const*, int, uint8_t* const*, int, RegionSize)>;

TEST(InverseFullResolution, PlanarExportsMatchModelAtEveryWidth) {
  Rng rng(72);
  for (int cmyk = 0; cmyk < 2; ++cmyk) {
    const int planes = cmyk ? 4 : 3;
    const PlanarExport run = cmyk ? PlanarExport(zyriYCCKToCMYK_JPEG_8u_P4R) : PlanarExport(zyriYCbCrToRGB_JPEG_8u_P3R);
    for (int w = 1; w <= 70; ++w) {
      const int height = 3;
      Planes in(planes, w, height, w + 1), out(planes, w, height, w + 3);
      in.randomize(rng);
      ASSERT_EQ(run(in.in(), in.step(), out.out(), out.step(), {w, height}), zyrStatusOk);
      for (int y = 0; y < height; ++y) {
        std::vector<uint8_t> want[4];
        for (auto& v : want) v.resize(w);
        // The three-plane case has no fourth row, and the null entry is never read there, since
        // the one use of s[3] sits under cmyk.
        const uint8_t* s[4] = {in[0].row(y), in[1].row(y), in[2].row(y), cmyk ? in[3].row(y) : nullptr};
        const int n = w & ~3;
        if (cmyk) {
          if (n) zyr::scalar::ownzj_YCCKToCMYK_JPEG_8u_P4(s[0], s[1], s[2], want[0].data(), want[1].data(), want[2].data(), n);
          std::memcpy(want[3].data(), s[3], w);
        } else if (n) {
          zyr::scalar::ownzj_YCbCrToRGB_JPEG_8u_P3(s[0], s[1], s[2], want[0].data(), want[1].data(), want[2].data(), n);
        }
        for (int x = n; x < w; ++x) {
          const auto c = zyr::tableRgb(s[0][x], s[1][x], s[2][x]);
          const int v[3] = {c.r, c.g, c.b};
          // YCCK yields the complement, so the R, G, B of the tables are turned into C, M, Y by
          // 255 - v, as in cmykModel. The K row is left to the copy above.
          for (int p = 0; p < 3; ++p) want[p][x] = static_cast<uint8_t>(cmyk ? 255 - v[p] : v[p]);
        }
        for (int p = 0; p < planes; ++p)
          ASSERT_EQ(zyr::test::rowOf(out[p], y, w), want[p]) << "cmyk " << cmyk << " width " << w << " plane " << p;
      }
      for (int p = 0; p < planes; ++p) ASSERT_TRUE(zyr::test::gapsUntouched(out[p], height, w));
    }
  }
}

// The values the row split gives at width 5: the kernel in columns 0..3,
// the tables in column 4.
TEST(InverseFullResolution, RowSplitValuesAtWidthFive) {
  Planes in(4, 5, 1, 5);
  // Cr 179 is 51 above neutral, and 1.402 * 51 = 71.502 lies just past a half. The tables round it
  // up and give red 172; the three-byte kernel stays at 171. The four-byte form has no split and
  // gives 172 in every column.
  in.fill(0, 100);
  in.fill(1, 128);
  in.fill(2, 179);
  in.fill(3, 7);
  GuardedBuffer rgb(15), rgba(20);
  ASSERT_EQ(zyriYCbCrToRGB_JPEG_8u_P3C3R(in.in(), 5, rgb.data(), 15, {5, 1}), 0);
  ASSERT_EQ(zyriYCbCrToRGB_JPEG_8u_P3C4R(in.in(), 5, rgba.data(), 20, {5, 1}, 9), 0);
  for (int x = 0; x < 5; ++x) {
    EXPECT_EQ(rgb.data()[3 * x], x < 4 ? 171 : 172);
    EXPECT_EQ(rgb.data()[3 * x + 1], 64);
    EXPECT_EQ(rgb.data()[3 * x + 2], 100);
    const uint8_t want[4] = {172, 64, 100, 9};
    EXPECT_EQ(std::memcmp(rgba.data() + 4 * x, want, 4), 0);
  }

  // Luma 104 puts red at 175 from the kernel and 176 from the tables, either side of a five-bit
  // step: 175 >> 3 = 21 and 176 >> 3 = 22. With luma 100, 171 and 172 would both pack to 21 and
  // hide the split.
  in.fill(0, 104);
  struct {
    zyrStatusCode (*f)(const uint8_t* const*, int, uint16_t*, int, RegionSize);
    uint16_t kernel, table;
  } packed[] = {{zyriYCbCrToRGB555_JPEG_8u16u_P3C3R, 0x3515, 0x3516},
                {zyriYCbCrToRGB565_JPEG_8u16u_P3C3R, 0x6A35, 0x6A36},
                {zyriYCbCrToBGR555_JPEG_8u16u_P3C3R, 0x550D, 0x590D}};
  for (const auto& p : packed) {
    GuardedBuffer out(10);
    ASSERT_EQ(p.f(in.in(), 5, out.as<uint16_t>(), 10, {5, 1}), 0);
    for (int x = 0; x < 5; ++x) EXPECT_EQ(zyr::loadAt<uint16_t>(out.data(), x), x < 4 ? p.kernel : p.table);
  }

  // Same inputs, complemented: 255 - 175 = 80 and 255 - 176 = 79 for red, 255 - 68 = 187 for green
  // and 255 - 104 = 151 for blue. K passes through as 7.
  GuardedBuffer cmyk(20);
  ASSERT_EQ(zyriYCCKToCMYK_JPEG_8u_P4C4R(in.in(), 5, cmyk.data(), 20, {5, 1}), 0);
  for (int x = 0; x < 5; ++x) {
    const uint8_t want[4] = {static_cast<uint8_t>(x < 4 ? 80 : 79), 187, 151, 7};
    EXPECT_EQ(std::memcmp(cmyk.data() + 4 * x, want, 4), 0) << x;
  }

  // Blue is 250 + 1.772 * (16 - 128) = 51.536, which the tables round to 52 while the planar
  // kernel gives 51.
  in.fill(0, 250);
  in.fill(1, 16);
  in.fill(2, 128);
  Planes out(3, 5, 1, 5);
  ASSERT_EQ(zyriYCbCrToRGB_JPEG_8u_P3R(in.in(), 5, out.out(), 5, {5, 1}), 0);
  for (int x = 0; x < 5; ++x) EXPECT_EQ(out[2].data()[x], x < 4 ? 51 : 52);
}

TEST(InverseFullResolution, FourByteFormsTakeAnyStep) {
  Rng rng(73);
  const int w = 21, h = 4;
  Planes in(3, w, 1, w);
  in.randomize(rng);
  // A zero source step converts the first row every time; a negative
  // destination step walks up from the last row in memory.
  std::vector<uint8_t> rows(static_cast<size_t>(4 * w + 5) * h, kJunk);
  // Start of the last row in memory, 3 * 89 = 267 bytes in. Row y of the call lands at last - y *
  // 89, so its fourth row ends up at the start of the buffer.
  uint8_t* last = rows.data() + static_cast<std::ptrdiff_t>(h - 1) * (4 * w + 5);
  ASSERT_EQ(zyriYCbCrToBGR_JPEG_8u_P3C4R(in.in(), 0, last, -(4 * w + 5), {w, h}, 1), 0);
  std::vector<uint8_t> want(4 * w);
  zyr::scalar::ownzj_YCbCrToRGB_JPEG_8u_P3C4R(in.in(), 0, want.data(), 0, {w, 1}, 1, 1);
  for (int y = 0; y < h; ++y) EXPECT_EQ(std::vector<uint8_t>(last - y * (4 * w + 5), last - y * (4 * w + 5) + 4 * w), want);
}

// ---- checks -----------------------------------------------------------------

struct CheckCase {
  bool nullSrc, nullDst;
  int nullEntry;  // index of a null source entry, or -1
  int nullDstEntry;
  int srcStep, dstStep;
  RegionSize size;
  zyrStatusCode want;
};

// The order of the row-split forms: pSrc, pDst, the entries, the steps, the
// size.  The planar forms test their destination entries after the source's.
const CheckCase kRowSplitChecks[] = {
    {true, true, 0, -1, 0, 0, {0, 0}, zyrStatusNullPointer},
    {false, true, 0, -1, 0, 0, {0, 0}, zyrStatusNullPointer},
    {false, false, 2, -1, 0, 0, {0, 0}, zyrStatusNullPointer},
    {false, false, -1, 1, 0, 0, {0, 0}, zyrStatusNullPointer},
    {false, false, -1, -1, 0, 0, {0, 0}, zyrStatusBadStep},
    {false, false, -1, -1, 64, -1, {0, 0}, zyrStatusBadStep},
    {false, false, -1, -1, 64, 256, {0, 1}, zyrStatusBadSize},
    {false, false, -1, -1, 64, 256, {4, -1}, zyrStatusBadSize},
};

TEST(InverseFullResolution, ChecksInOrderWriteNothing) {
  for (const CheckCase& c : kRowSplitChecks) {
    for (int planes : {3, 4}) {
      Planes in(planes, 64, 1, 64), out(4, 256, 1, 256);
      std::vector<const uint8_t*> src(in.in(), in.in() + planes);
      std::vector<uint8_t*> dstPlanes(out.out(), out.out() + 4);
      if (c.nullEntry >= 0) src[c.nullEntry] = nullptr;
      const uint8_t* const* s = c.nullSrc ? nullptr : src.data();
      GuardedBuffer dst(256);
      uint8_t* d = c.nullDst ? nullptr : dst.data();
      std::vector<zyrStatusCode> got;
      if (planes == 3) {
        got.push_back(zyriYCbCrToRGB_JPEG_8u_P3C3R(s, c.srcStep, d, c.dstStep, c.size));
        got.push_back(zyriYCbCrToBGR_JPEG_8u_P3C3R(s, c.srcStep, d, c.dstStep, c.size));
        auto* d16 = reinterpret_cast<uint16_t*>(d);
        got.push_back(zyriYCbCrToRGB555_JPEG_8u16u_P3C3R(s, c.srcStep, d16, c.dstStep, c.size));
        got.push_back(zyriYCbCrToBGR555_JPEG_8u16u_P3C3R(s, c.srcStep, d16, c.dstStep, c.size));
        got.push_back(zyriYCbCrToRGB565_JPEG_8u16u_P3C3R(s, c.srcStep, d16, c.dstStep, c.size));
        got.push_back(zyriYCbCrToBGR565_JPEG_8u16u_P3C3R(s, c.srcStep, d16, c.dstStep, c.size));
      } else {
        got.push_back(zyriYCCKToCMYK_JPEG_8u_P4C4R(s, c.srcStep, d, c.dstStep, c.size));
      }
      // A null destination entry is no pointer fault for the interleaved forms, which have one
      // destination. They go on to that row's steps, both 0, and return zyrStatusBadStep, while
      // the planar form below returns the listed null-pointer status.
      for (zyrStatusCode g : got) EXPECT_EQ(g, c.nullDstEntry >= 0 ? zyrStatusBadStep : c.want);
      if (c.nullDstEntry >= 0) dstPlanes[c.nullDstEntry] = nullptr;
      uint8_t* const* dp = c.nullDst ? nullptr : dstPlanes.data();
      const zyrStatusCode planar = planes == 3 ? zyriYCbCrToRGB_JPEG_8u_P3R(s, c.srcStep, dp, c.dstStep, c.size)
                                               : zyriYCCKToCMYK_JPEG_8u_P4R(s, c.srcStep, dp, c.dstStep, c.size);
      EXPECT_EQ(planar, c.want);
      EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(256, kJunk));
      for (int p = 0; p < 4; ++p) EXPECT_EQ(out[p].bytes(), std::vector<uint8_t>(256, kJunk));
    }
  }
}

// The four-byte forms: pDst, pSrc, entries, then width or height; no steps.
TEST(InverseFullResolution, FourByteChecksInOrder) {
  Planes in(3, 16, 1, 16);
  GuardedBuffer dst(64);
  std::vector<const uint8_t*> holed(in.in(), in.in() + 3);
  holed[1] = nullptr;
  EXPECT_EQ(zyriYCbCrToRGB_JPEG_8u_P3C4R(nullptr, 0, nullptr, 0, {0, 0}, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriYCbCrToRGB_JPEG_8u_P3C4R(nullptr, 0, dst.data(), 0, {0, 0}, 0), zyrStatusNullPointer);
  EXPECT_EQ(zyriYCbCrToBGR_JPEG_8u_P3C4R(holed.data(), 0, dst.data(), 0, {0, 0}, 0), zyrStatusNullPointer);
  // A source step of -5 and a destination step of 0 go unremarked: the status is about the size,
  // first for width 0 and then for height 0.
  EXPECT_EQ(zyriYCbCrToBGR_JPEG_8u_P3C4R(in.in(), -5, dst.data(), 0, {0, 1}, 0), zyrStatusBadSize);
  EXPECT_EQ(zyriYCbCrToRGB_JPEG_8u_P3C4R(in.in(), -5, dst.data(), 0, {1, 0}, 0), zyrStatusBadSize);
  EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(64, kJunk));
}

// ---- threads ----------------------------------------------------------------

TEST(InverseFullResolution, ResultsIndependentOfThreads) {
  Rng rng(74);
  for (const RegionSize size : {RegionSize{128, 64}, RegionSize{129, 64}, RegionSize{301, 77}}) {
    Planes in(4, size.width, size.height, size.width + 1);
    in.randomize(rng);
    for (const PixelExport& e : pixelExports()) {
      std::vector<uint8_t> reference;
      const int step = size.width * e.bytes + 1;
      for (int threads : zyr::test::kThreadCounts) {
        // Junk also fills the one byte after each row, and whole buffers are compared, so a thread
        // count that wrote into the gaps differently would fail as well.
        std::vector<uint8_t> dst(static_cast<size_t>(step) * size.height, kJunk);
        zyr::test::withThreads(threads, [&] { ASSERT_EQ(e.run(in.in(), in.step(), dst.data(), step, size), 0); });
        if (reference.empty()) reference = dst;
        EXPECT_EQ(dst, reference) << e.name << " threads " << threads;
      }
    }
  }
}

}  // namespace
