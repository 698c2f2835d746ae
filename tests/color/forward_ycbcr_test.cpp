// RGB, BGR, packed and CMYK to full-resolution YCbCr, YCCK and luma: values
// the forms must give, checks, threads (the fast paths against their plain
// forms are in the kernel registry).
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <functional>
#include <vector>

#include "forward_cases.h"
#include "forward_support.h"
#include "jpeg/color/cmyk_to_ycck.h"
#include "jpeg/color/packed_to_ycbcr.h"
#include "jpeg/color/to_luminance.h"
#include "jpeg/color/to_ycbcr.h"
#include "support/threads.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::kJunk;
using zyr::test::Rng;
using zyr::test::forward::InterleavedCase;
using zyr::test::forward::kInterleaved;
using zyr::test::forward::Plane;
using zyr::test::forward::randomPlane;

using Yuv = std::array<int, 3>;

// One pixel value repeated over a row of `width`, converted; returns column x.
Yuv convertUniform(const InterleavedCase& c, std::array<uint8_t, 3> rgb, int width, int x, bool bgr = false) {
  // The colour arrives in R, G, B order and is stored in the order asked for: {12, 255, 0} with
  // bgr set lies in memory as 0, 255, 12. One set of expected values can so serve both orders.
  std::vector<uint8_t> src(static_cast<size_t>(width) * c.bytes);
  for (int i = 0; i < width; ++i) {
    src[i * c.bytes + 0] = bgr ? rgb[2] : rgb[0];
    src[i * c.bytes + 1] = rgb[1];
    src[i * c.bytes + 2] = bgr ? rgb[0] : rgb[2];
    // The fourth byte changes from pixel to pixel (0, 37, 74, and 3 at column 7, where 259 wraps),
    // so a form that let it into the sums would not give the one fixed triple the tests expect.
    if (c.bytes == 4) src[i * c.bytes + 3] = static_cast<uint8_t>(i * 37);
  }
  std::vector<uint8_t> y(width), cb(width), cr(width);
  uint8_t* dst[3] = {y.data(), cb.data(), cr.data()};
  EXPECT_EQ(c.fn(src.data(), width * c.bytes, dst, width, {width, 1}), zyrStatusOk);
  return {y[x], cb[x], cr[x]};
}

// One pixel of a uniform row and the triple wanted there. Width decides how the row divides into
// blocks and rest, and column, which must be below width, picks the part that is read. The colour
// is given as R, G, B even for the BGR entries.
struct ValueCase {
  int fn;  // index into kInterleaved
  std::array<uint8_t, 3> rgb;
  int width, column;
  Yuv want;
};

// Some colours appear twice so that both sides of a row split are held. In a row of 9, column 0
// belongs to the block of eight and gives Cb 42 for {12, 255, 0}, while column 8 is the rest and
// gives 41. Width 7 has no full block, so {0, 123, 0} there gives Cr 76 instead of 77.
const ValueCase kValues[] = {
    // Three-byte: Q15 in blocks of eight, Q14 after.
    {0, {12, 255, 0}, 9, 0, {153, 42, 27}},
    {0, {12, 255, 0}, 9, 8, {153, 41, 27}},
    {0, {0, 123, 0}, 8, 3, {72, 87, 77}},  // the Cr rounding term 4210704
    {0, {0, 123, 0}, 7, 3, {72, 87, 76}},
    {0, {255, 0, 0}, 16, 5, {76, 85, 255}},
    {0, {0, 0, 255}, 5, 2, {29, 255, 107}},
    {0, {0, 255, 0}, 8, 0, {150, 44, 21}},
    {0, {0, 255, 0}, 3, 0, {150, 44, 21}},
    {1, {12, 255, 0}, 9, 8, {153, 41, 27}},
    // Four-byte: block forms below 8 * floor(w / 8), Q14 after.
    {2, {192, 100, 100}, 24, 23, {127, 113, 174}},
    {2, {192, 100, 100}, 15, 14, {128, 112, 174}},
    {3, {192, 100, 100}, 8, 0, {127, 113, 174}},
    {2, {255, 0, 0}, 16, 1, {76, 85, 255}},
    {2, {255, 0, 0}, 7, 1, {76, 85, 255}},
    {2, {0, 0, 255}, 8, 1, {29, 255, 107}},
    {2, {0, 0, 255}, 7, 6, {29, 255, 107}},
};

TEST(ToYCbCr, ValuesOfEachForm) {
  for (const ValueCase& v : kValues) {
    const InterleavedCase& c = kInterleaved[v.fn];
    const bool bgr = v.fn == 1 || v.fn == 3;
    EXPECT_EQ(convertUniform(c, v.rgb, v.width, v.column, bgr), v.want)
        << c.name << " width " << v.width << " column " << v.column;
  }
}

TEST(ToYCbCr, GreyIsNeutralEverywhere) {
  // Equal channels read the same in either byte order, so no bgr flag is needed. The widths give
  // no full block of eight (7), exactly one (8), and two with three pixels left (19); the first
  // and last columns then reach both parts.
  for (const InterleavedCase& c : kInterleaved)
    for (int grey : {0, 1, 77, 128, 254, 255})
      for (int width : {7, 8, 19}) {
        for (int x : {0, width - 1}) {
          const auto g = static_cast<uint8_t>(grey);
          EXPECT_EQ(convertUniform(c, {g, g, g}, width, x), (Yuv{grey, 128, 128})) << c.name << " " << grey;
        }
      }
}

TEST(ToYCbCr, FourByteIgnoresTheFourthByteAndMatchesOrders) {
  Rng rng(12);
  const int width = 37, height = 3;
  // No padding here: the loop below walks the whole image in steps of four, and the default gap of
  // 3 bytes would shift the pixel boundaries after the first row. Width 37 is four blocks of eight
  // and five pixels over.
  auto rgba = randomPlane(rng, width * 4, height, 0);
  std::vector<uint8_t> bgra(rgba->image.bytes());
  for (size_t i = 0; i < bgra.size(); i += 4) {
    std::swap(bgra[i], bgra[i + 2]);
    bgra[i + 3] = static_cast<uint8_t>(~bgra[i + 3]);
  }
  std::vector<uint8_t> a(3 * width * height), b(3 * width * height);
  uint8_t* da[3] = {a.data(), a.data() + width * height, a.data() + 2 * width * height};
  uint8_t* db[3] = {b.data(), b.data() + width * height, b.data() + 2 * width * height};
  ASSERT_EQ(zyriRGBToYCbCr_JPEG_8u_C4P3R(rgba->row(0), width * 4, da, width, {width, height}), 0);
  ASSERT_EQ(zyriBGRToYCbCr_JPEG_8u_C4P3R(bgra.data(), width * 4, db, width, {width, height}), 0);
  EXPECT_EQ(a, b);
}

TEST(ToYCbCr, FourByteTakesAnyStep) {
  Rng rng(13);
  const int width = 21, height = 4;
  auto src = randomPlane(rng, width * 4, height, 0);
  std::vector<uint8_t> y(width * height), cb(width * height), cr(width * height);
  uint8_t* dst[3] = {y.data(), cb.data(), cr.data()};
  // A zero source step repeats the first row; a negative one walks up.
  ASSERT_EQ(zyriRGBToYCbCr_JPEG_8u_C4P3R(src->row(0), 0, dst, width, {width, height}), 0);
  for (int row = 1; row < height; ++row) EXPECT_TRUE(std::equal(y.begin(), y.begin() + width, y.begin() + row * width));
  // Both pointers start at the last row and both steps are negative, so the first row handled
  // reads source row 3 and writes offset 63 (3 * 21), and the fourth reads row 0 and writes offset
  // 0. Output row r therefore still belongs to source row r, as the loop below expects.
  uint8_t* up[3] = {y.data() + (height - 1) * width, cb.data() + (height - 1) * width, cr.data() + (height - 1) * width};
  ASSERT_EQ(zyriRGBToYCbCr_JPEG_8u_C4P3R(src->row(height - 1), -src->step(), up, -width, {width, height}), 0);
  std::vector<uint8_t> wy(width), wcb(width), wcr(width);
  for (int row = 0; row < height; ++row) {
    zyr::scalar::fourByteToYCbCrRow<zyr::jpeg::Rgba32>(src->row(row), wy.data(), wcb.data(), wcr.data(), width);
    EXPECT_TRUE(std::equal(wy.begin(), wy.end(), y.begin() + row * width));
  }
}

TEST(ToYCbCr, PlanarBlocksThenTables) {
  // Pure green: the Q16 block gives Cb 43, the tables 44.
  const uint8_t zero[8] = {}, full[8] = {255, 255, 255, 255, 255, 255, 255, 255};
  uint8_t y[5], cb[5], cr[5];
  const uint8_t* green[3] = {zero, full, zero};
  uint8_t* dst[3] = {y, cb, cr};
  ASSERT_EQ(zyriRGBToYCbCr_JPEG_8u_P3R(green, 8, dst, 5, {5, 1}), 0);
  EXPECT_EQ((Yuv{y[0], cb[0], cr[0]}), (Yuv{150, 43, 21}));
  EXPECT_EQ((Yuv{y[4], cb[4], cr[4]}), (Yuv{150, 44, 21}));
}

TEST(RgbToYCbCrTables, RulesAndExtremes) {
  for (int x = 0; x < 256; ++x) {
    const zyr::TableYCbCr t = zyr::tableYCbCr(x, x, x);
    EXPECT_EQ((Yuv{t.y, t.cb, t.cr}), (Yuv{x, 128, 128}));
  }
  const auto yuv = [](int r, int g, int b) {
    const zyr::TableYCbCr t = zyr::tableYCbCr(r, g, b);
    return Yuv{t.y, t.cb, t.cr};
  };
  // In exact terms red gives Cr 128 + 0.5 * 255 = 255.5; rounding that up would make 256, which
  // does not fit a byte, so 255 is the value to keep. Its Y is 0.299 * 255 = 76.2 and its Cb 128 -
  // 0.1687 * 255 = 85.0.
  EXPECT_EQ(yuv(255, 0, 0), (Yuv{76, 85, 255}));
  EXPECT_EQ(yuv(0, 0, 255), (Yuv{29, 255, 107}));
  EXPECT_EQ(yuv(0, 255, 0), (Yuv{150, 44, 21}));
}

using LumaExport = zyrStatusCode (*)(const uint8_t*, int, uint8_t*, int, RegionSize);

TEST(ToLuma, ThreeByteRoundingTerm) {
  // (0, 23, 0): 13 with the rounding term 16266 (16384 would give 14).
  const uint8_t px[3 * 17] = {0, 23, 0};
  uint8_t y[17];
  // 0.587 * 23 is 13.501. In units of 1/32768 the fraction is about 16417; adding 16266 gives
  // 32683, short of the next whole number, while 16384 would give 32801 and carry to 14.
  ASSERT_EQ(zyriRGBToY_JPEG_8u_C3C1R(px, 51, y, 17, {1, 1}), 0);
  EXPECT_EQ(y[0], 13);
}

TEST(ToLuma, PlanarFloatThenTables) {
  // (0, 0, 250): the float sum is exactly 28.5 and rounds to even; (2, 223, 0)
  // gives 131 in float and 132 from the tables.
  const uint8_t r[7] = {0, 2, 0, 0, 2, 2, 2}, g[7] = {0, 223, 0, 0, 223, 223, 223}, b[7] = {250, 0, 0, 0, 0, 0, 0};
  const uint8_t* src[3] = {r, g, b};
  uint8_t y[7];
  ASSERT_EQ(zyriRGBToY_JPEG_8u_P3C1R(src, 7, y, 7, {7, 1}), 0);
  // 0.114 * 250 is the 28.5 that goes to the even 28. Columns 1 and 4 hold the same colour, 0.598
  // + 130.901 = 131.499, on either side of the split after the first four pixels.
  EXPECT_EQ(y[0], 28);
  EXPECT_EQ(y[1], 131);
  EXPECT_EQ(y[4], 132);
}

using PackedExport = zyrStatusCode (*)(const uint16_t*, int, uint8_t* const*, int, RegionSize);

TEST(PackedToYCbCr, Values) {
  const auto one = [](PackedExport fn, uint16_t v) {
    uint16_t px[9];
    for (auto& p : px) p = v;
    uint8_t y[9], cb[9], cr[9];
    uint8_t* dst[3] = {y, cb, cr};
    EXPECT_EQ(fn(px, 18, dst, 9, {9, 1}), 0);
    EXPECT_EQ((Yuv{y[0], cb[0], cr[0]}), (Yuv{y[8], cb[8], cr[8]}));
    return Yuv{y[0], cb[0], cr[0]};
  };
  // Fields are widened by a shift alone: 31 becomes 31 * 8 = 248, not 255, which is why white has
  // Y 248. In 565 green has six bits and reaches 63 * 4 = 252, so 0xFFFF is not quite grey: Y =
  // 248 + 0.587 * 4 = 250.3, Cb 126.7 and Cr 126.3 round to 250, 127, 126.
  EXPECT_EQ(one(zyriRGB555ToYCbCr_JPEG_16u8u_C3P3R, 0x7FFF), (Yuv{248, 128, 128}));
  EXPECT_EQ(one(zyriRGB555ToYCbCr_JPEG_16u8u_C3P3R, 0x8000), (Yuv{0, 128, 128}));
  EXPECT_EQ(one(zyriRGB565ToYCbCr_JPEG_16u8u_C3P3R, 0xFFFF), (Yuv{250, 127, 126}));
  // The low five bits are red in the RGB forms and blue in the BGR ones: 0x001F gives Y 0.299 *
  // 248 = 74 here and 0.114 * 248 = 28 below.
  EXPECT_EQ(one(zyriRGB555ToYCbCr_JPEG_16u8u_C3P3R, 0x001F), (Yuv{74, 86, 252}));
  EXPECT_EQ(one(zyriRGB565ToYCbCr_JPEG_16u8u_C3P3R, 0x001F), (Yuv{74, 86, 252}));
  EXPECT_EQ(one(zyriBGR555ToYCbCr_JPEG_16u8u_C3P3R, 0x001F), (Yuv{28, 252, 108}));
  EXPECT_EQ(one(zyriBGR555ToYCbCr_JPEG_16u8u_C3P3R, 0x03E0), (Yuv{146, 46, 24}));
  EXPECT_EQ(one(zyriBGR565ToYCbCr_JPEG_16u8u_C3P3R, 0x07E0), (Yuv{148, 45, 22}));
}

TEST(CmykToYcck, KPlaneInPlaceAndValues) {
  const int width = 100;
  std::vector<uint8_t> c(width, 255), m(width, 255), y(width, 0), k(width);
  for (int x = 0; x < width; ++x) k[x] = static_cast<uint8_t>(x * 7);
  const std::vector<uint8_t> kBefore = k;
  std::vector<uint8_t> oy(width), ocb(width), ocr(width);
  const uint8_t* src[4] = {c.data(), m.data(), y.data(), k.data()};
  // The K plane is both source and destination. Its values x * 7 modulo 256 are all different over
  // 100 columns, so a copy that shifted or changed them would show against kBefore.
  uint8_t* dst[4] = {oy.data(), ocb.data(), ocr.data(), k.data()};
  ASSERT_EQ(zyriCMYKToYCCK_JPEG_8u_P4R(src, width, dst, width, {width, 1}), 0);
  EXPECT_EQ(k, kBefore);
  // The complemented colour is pure blue, in the Q16 part and the tables.
  EXPECT_EQ((Yuv{oy[0], ocb[0], ocr[0]}), (Yuv{29, 255, 107}));
  const int narrow = 3;
  ASSERT_EQ(zyriCMYKToYCCK_JPEG_8u_P4R(src, width, dst, width, {narrow, 1}), 0);
  EXPECT_EQ((Yuv{oy[2], ocb[2], ocr[2]}), (Yuv{29, 255, 107}));
}

// Around the 8192-pixel threshold, every threaded export gives one result at
// 1, 2 and 7 threads.
TEST(ForwardColour, ResultsIndependentOfThreads) {
  Rng rng(19);
  // The areas are 8192, 8193, 8281 and 13653 pixels. The second is a single row, which gives a
  // split by rows nothing to share out.
  const RegionSize sizes[] = {{128, 64}, {8193, 1}, {91, 91}, {333, 41}};
  for (const RegionSize size : sizes) {
    const int w = size.width, h = size.height;
    std::vector<uint8_t> src(static_cast<size_t>(w) * h * 4);
    rng.fill(src.data(), src.size(), 0, 255);
    const uint8_t* planes[4] = {src.data(), src.data() + w * h, src.data() + 2 * w * h, src.data() + 3 * w * h};
    const auto run = [&](int which) {
      // The luma exports fill only the first w * h bytes. The rest keeps kJunk in each run, so a
      // stray write there at one thread count would also break the comparison.
      std::vector<uint8_t> out(static_cast<size_t>(w) * h * 4, kJunk);
      uint8_t* dst[4] = {out.data(), out.data() + w * h, out.data() + 2 * w * h, out.data() + 3 * w * h};
      zyrStatusCode s = 0;
      switch (which) {
        case 0: s = zyriRGBToYCbCr_JPEG_8u_C3P3R(src.data(), 3 * w, dst, w, size); break;
        case 1: s = zyriRGBToYCbCr_JPEG_8u_P3R(planes, w, dst, w, size); break;
        case 2: s = zyriRGBToY_JPEG_8u_C3C1R(src.data(), 3 * w, dst[0], w, size); break;
        case 3: s = zyriRGBToY_JPEG_8u_P3C1R(planes, w, dst[0], w, size); break;
        case 4: s = zyriCMYKToYCCK_JPEG_8u_C4P4R(src.data(), 4 * w, dst, w, size); break;
        case 5: s = zyriCMYKToYCCK_JPEG_8u_P4R(planes, w, dst, w, size); break;
      }
      EXPECT_EQ(s, 0);
      return out;
    };
    for (int which = 0; which < 6; ++which) {
      std::vector<uint8_t> reference;
      for (int threads : zyr::test::kThreadCounts) {
        std::vector<uint8_t> out;
        zyr::test::withThreads(threads, [&] { out = run(which); });
        if (reference.empty()) reference = out;
        EXPECT_EQ(out, reference) << "function " << which << " " << w << "x" << h << " threads " << threads;
      }
    }
  }
}

// Argument checks, in each function's order; a failing call writes nothing.
struct CheckCase {
  const char* what;
  int nullPlane;  // -1 none, 0..3 the destination plane; 10 pDst itself; 20 pSrc; 21..24 source plane 0..3
  int srcStep, dstStep;
  RegionSize size;
  zyrStatusCode threeByte, planar, fourByte, packed;
};

// Several rows hold more than one fault, and the status then shows which is tested first. With
// dstStep 0 and width 0 together, the forms that test steps return -14, while the four-byte ones,
// which accept any step, get to the width and return -6.
const CheckCase kChecks[] = {
    {"pSrc", 20, 0, 0, {0, 0}, -8, -8, -8, -8},
    {"pDst", 10, 0, 0, {0, 0}, -8, -8, -8, -8},
    {"source plane 2", 23, 0, 0, {0, 0}, 0, -8, 0, 0},
    {"pDst[1] before steps", 1, 0, 0, {0, 0}, -8, -8, -8, -8},
    {"pDst[2]", 2, 16, 16, {4, 1}, -8, -8, -8, -8},
    {"srcStep 0", -1, 0, 16, {4, 1}, -14, -14, 0, -14},
    {"dstStep 0 before width 0", -1, 16, 0, {0, 1}, -14, -14, -6, -14},
    {"dstStep negative", -1, 16, -16, {4, 1}, -14, -14, 0, -14},
    {"width 0", -1, 16, 16, {0, 1}, -6, -6, -6, -6},
    {"height 0", -1, 16, 16, {4, 0}, -6, -6, -6, -6},
};

TEST(ForwardColour, ChecksInOrderWriteNothing) {
  for (const CheckCase& c : kChecks) {
    zyr::test::GuardedBuffer src(64), y(64), cb(64), cr(64), k(64);
    uint8_t* dstPlanes[4] = {y.data(), cb.data(), cr.data(), k.data()};
    if (c.nullPlane >= 0 && c.nullPlane < 4) dstPlanes[c.nullPlane] = nullptr;
    uint8_t* const* dst = c.nullPlane == 10 ? nullptr : dstPlanes;
    const uint8_t* srcPlanes[4] = {src.data(), src.data(), src.data(), src.data()};
    if (c.nullPlane > 20) srcPlanes[c.nullPlane - 21] = nullptr;
    const uint8_t* s = c.nullPlane == 20 ? nullptr : src.data();
    const uint8_t* const* sp = c.nullPlane == 20 ? nullptr : srcPlanes;
    // A valid call of a four-byte function writes; every case that must
    // fail is listed with its status, 0 only where the function has no such
    // check (then it is not called).
    const auto expect = [&](zyrStatusCode want, auto call) {
      if (want == 0) return;
      EXPECT_EQ(call(), want) << c.what;
    };
    expect(c.threeByte, [&] { return zyriRGBToYCbCr_JPEG_8u_C3P3R(s, c.srcStep, dst, c.dstStep, c.size); });
    expect(c.threeByte, [&] { return zyriBGRToYCbCr_JPEG_8u_C3P3R(s, c.srcStep, dst, c.dstStep, c.size); });
    expect(c.planar, [&] { return zyriRGBToYCbCr_JPEG_8u_P3R(sp, c.srcStep, dst, c.dstStep, c.size); });
    expect(c.fourByte, [&] { return zyriRGBToYCbCr_JPEG_8u_C4P3R(s, c.srcStep, dst, c.dstStep, c.size); });
    expect(c.fourByte, [&] { return zyriBGRToYCbCr_JPEG_8u_C4P3R(s, c.srcStep, dst, c.dstStep, c.size); });
    expect(c.packed, [&] {
      return zyriRGB565ToYCbCr_JPEG_16u8u_C3P3R(reinterpret_cast<const uint16_t*>(s), c.srcStep, dst, c.dstStep, c.size);
    });
    expect(c.threeByte, [&] { return zyriCMYKToYCCK_JPEG_8u_C4P4R(s, c.srcStep, dst, c.dstStep, c.size); });
    expect(c.planar, [&] { return zyriCMYKToYCCK_JPEG_8u_P4R(sp, c.srcStep, dst, c.dstStep, c.size); });
    // Luma has a single destination, so rows that null plane 1, 2 or 3 hold no fault for it and
    // are passed over.
    if (c.nullPlane <= 0 || c.nullPlane >= 10) {
      uint8_t* luma = c.nullPlane == 10 ? nullptr : dstPlanes[0];
      expect(c.threeByte, [&] { return zyriRGBToY_JPEG_8u_C3C1R(s, c.srcStep, luma, c.dstStep, c.size); });
      expect(c.planar, [&] { return zyriRGBToY_JPEG_8u_P3C1R(sp, c.srcStep, luma, c.dstStep, c.size); });
    }
    for (auto* b : {&y, &cb, &cr, &k}) EXPECT_EQ(b->bytes(), std::vector<uint8_t>(64, kJunk)) << c.what;
  }
  // The fourth plane of the CMYK functions is checked before any step.
  zyr::test::GuardedBuffer src(64), p(64);
  // Three planes may share one buffer since nothing is to be written. Both steps are 0, which
  // alone would give -14, so -8 means the null fourth destination is found earlier.
  uint8_t* dst[4] = {p.data(), p.data(), p.data(), nullptr};
  const uint8_t* planes[4] = {src.data(), src.data(), src.data(), nullptr};
  EXPECT_EQ(zyriCMYKToYCCK_JPEG_8u_C4P4R(src.data(), 0, dst, 0, {4, 1}), -8);
  uint8_t* dst4[4] = {p.data(), p.data(), p.data(), p.data()};
  EXPECT_EQ(zyriCMYKToYCCK_JPEG_8u_P4R(planes, 0, dst4, 0, {4, 1}), -8);
  EXPECT_EQ(p.bytes(), std::vector<uint8_t>(64, kJunk));
}

}  // namespace
