// RGB and BGR to YCbCr 4:2:0 and 4:2:2 in one pass, and the chroma
// down-sampling functions: values, plain forms, the odd-size warning and
// what is left unconverted, checks, threads, and libjpeg-turbo's encoder-side
// conversion on the photograph.
#include <gtest/gtest.h>
#include <turbojpeg.h>

#include <array>
#include <cstdlib>
#include <vector>

#include "forward_support.h"
#include "jpeg/color/rgb_to_ycbcr_tables.h"
#include "jpeg/color/sample_down.h"
#include "jpeg/color/to_ycbcr_subsampled.h"
#include "support/image.h"
#include "support/threads.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::kJunk;
using zyr::test::Rng;
using zyr::test::forward::Plane;
using zyr::test::forward::randomPlane;

using SubsampledExport = zyrStatusCode (*)(const uint8_t*, int, uint8_t* const*, const int*, RegionSize);
using SubsampledPlain = void (*)(const uint8_t*, int, uint8_t* const*, const int*, RegionSize);

// One export paired with the plain form it is checked against. The tests use rows to size the
// chroma planes and to decide which heights count as odd, so it has to agree with the Chroma type
// given to the plain form.
struct SubsampledCase {
  // The first letter is read by the tests: 'B' means blue comes first in the source pixel, so a
  // new entry has to keep to that naming.
  const char* name;
  SubsampledExport fn;
  SubsampledPlain plain;
  int bytes, rows;  // bytes a pixel; source rows per chroma row
};

using zyr::jpeg::Bgr24;
using zyr::jpeg::Bgra32;
using zyr::jpeg::Chroma420;
using zyr::jpeg::Chroma422;
using zyr::jpeg::Rgb24;
using zyr::jpeg::Rgba32;

// The exports with 411 in their names are paired with Chroma420 and two source rows per chroma
// row; those with 422 take one.
const SubsampledCase kSubsampled[] = {
    {"RGB 420 C3", zyriRGBToYCbCr411_JPEG_8u_C3P3R, zyr::scalar::toYCbCrSubsampled<Rgb24, Chroma420>, 3, 2},
    {"RGB 420 C4", zyriRGBToYCbCr411_JPEG_8u_C4P3R, zyr::scalar::toYCbCrSubsampled<Rgba32, Chroma420>, 4, 2},
    {"BGR 420 C3", zyriBGRToYCbCr411_JPEG_8u_C3P3R, zyr::scalar::toYCbCrSubsampled<Bgr24, Chroma420>, 3, 2},
    {"BGR 420 C4", zyriBGRToYCbCr411_JPEG_8u_C4P3R, zyr::scalar::toYCbCrSubsampled<Bgra32, Chroma420>, 4, 2},
    {"RGB 422 C3", zyriRGBToYCbCr422_JPEG_8u_C3P3R, zyr::scalar::toYCbCrSubsampled<Rgb24, Chroma422>, 3, 1},
    {"RGB 422 C4", zyriRGBToYCbCr422_JPEG_8u_C4P3R, zyr::scalar::toYCbCrSubsampled<Rgba32, Chroma422>, 4, 1},
    {"BGR 422 C3", zyriBGRToYCbCr422_JPEG_8u_C3P3R, zyr::scalar::toYCbCrSubsampled<Bgr24, Chroma422>, 3, 1},
    {"BGR 422 C4", zyriBGRToYCbCr422_JPEG_8u_C4P3R, zyr::scalar::toYCbCrSubsampled<Bgra32, Chroma422>, 4, 1},
};

// Guarded Y, Cb and Cr planes for an image of w x h pixels.
struct SubsampledPlanes {
  // Chroma sizes are rounded down because an odd last column or row gets no chroma, and are held
  // at 1 or more so that a plane is never empty. A 15 x 3 image with two rows per chroma row gets
  // 7 x 1 chroma planes.
  SubsampledPlanes(int w, int h, int rows)
      : y(w, h), cb(std::max(w / 2, 1), std::max(h / rows, 1)), cr(std::max(w / 2, 1), std::max(h / rows, 1)) {}
  // Storage behind planes() and stepArray(). Both return pointers into this object, so it has to
  // outlive the call that uses them.
  uint8_t* dst[3];
  int steps[3];
  Plane y, cb, cr;
  // Refills the array on each call. It shares nothing with stepArray(), so the two can be
  // evaluated in either order within one argument list.
  uint8_t* const* planes() {
    dst[0] = y.row(0), dst[1] = cb.row(0), dst[2] = cr.row(0);
    return dst;
  }
  const int* stepArray() {
    steps[0] = y.step(), steps[1] = cb.step(), steps[2] = cr.step();
    return steps;
  }
};

// Widths run through odd and even values, and the heights start at the smallest that yields a
// chroma row: 2 for 4:2:0 and 1 for 4:2:2.
TEST(ToYCbCrSubsampled, MatchesPlainFormAndLeavesOddEdges) {
  Rng rng(21);
  for (const SubsampledCase& c : kSubsampled)
    for (int width = 2; width <= 70; ++width)
      for (int height : {c.rows, 3, 5}) {
        auto src = randomPlane(rng, width * c.bytes, height, 7);
        SubsampledPlanes got(width, height, c.rows), want(width, height, c.rows);
        const zyrStatusCode status = c.fn(src->row(0), src->step(), got.planes(), got.stepArray(), {width, height});
        // Height counts as odd only where two rows share a chroma row: 8 x 3 expects the warning
        // for 4:2:0 but plain success for 4:2:2, while 7 x 3 expects it for both. The warning is
        // not a failure, since the even part is still converted and compared below.
        const bool odd = width % 2 != 0 || height % c.rows != 0;
        ASSERT_EQ(status, odd ? zyrStatusOddSizeWarning : zyrStatusOk) << c.name << " " << width << "x" << height;
        c.plain(src->row(0), src->step(), want.planes(), want.stepArray(), {width, height});
        // The plain form writes the same samples; unwritten ones stay junk in both.
        ASSERT_EQ(got.y.image.bytes(), want.y.image.bytes()) << c.name << " " << width << "x" << height;
        ASSERT_EQ(got.cb.image.bytes(), want.cb.image.bytes()) << c.name << " " << width << "x" << height;
        ASSERT_EQ(got.cr.image.bytes(), want.cr.image.bytes()) << c.name << " " << width << "x" << height;
      }
}

// Pins the exact bytes for one colour whose luma and blue chroma lie close to a rounding boundary,
// together with the column and rows that stay unwritten.
TEST(ToYCbCrSubsampled, UniformImageOfWidth15) {
  for (const SubsampledCase& c : kSubsampled) {
    const int width = 15, height = 3;
    const bool bgr = c.name[0] == 'B';
    std::vector<uint8_t> src(width * height * c.bytes);
    for (size_t i = 0; i < src.size(); i += c.bytes) {
      // Red is 192, green and blue 100, in either channel order. The fourth byte of a C4 pixel
      // stays at zero from the vector's initialisation.
      src[i] = bgr ? 100 : 192, src[i + 1] = 100, src[i + 2] = bgr ? 192 : 100;
    }
    SubsampledPlanes p(width, height, c.rows);
    ASSERT_EQ(c.fn(src.data(), width * c.bytes, p.planes(), p.stepArray(), {width, height}), zyrStatusOddSizeWarning);
    // By the usual JPEG weights Y is 0.299 * 192 + 0.701 * 100 = 127.5, just above the half. The
    // first eight columns are expected to give 127 and the next six 128, so the two stretches of a
    // row do not round alike. Column 14 has no partner and stays junk.
    const std::vector<uint8_t> y0 = {127, 127, 127, 127, 127, 127, 127, 127, 128, 128, 128, 128, 128, 128, kJunk};
    // Cb works out near 112.48. The four samples from columns 0..7 are expected as 113 and the
    // three from columns 8..13 as 112; Cr, near 173.98, is 174 throughout.
    const std::vector<uint8_t> cb0 = {113, 113, 113, 113, 112, 112, 112}, cr0(7, 174);
    const int chromaRows = height / c.rows;
    for (int row = 0; row < height; ++row) {
      // With two rows per chroma row, 3 / 2 = 1 chroma row covers rows 0 and 1, so luma row 2 must
      // stay junk too. With one row per chroma row, the three rows are converted.
      const bool converted = row < chromaRows * c.rows;
      EXPECT_EQ(p.y.rowBytesAt(row), converted ? y0 : std::vector<uint8_t>(width, kJunk)) << c.name << " row " << row;
    }
    for (int row = 0; row < chromaRows; ++row) {
      EXPECT_EQ(p.cb.rowBytesAt(row), cb0) << c.name;
      EXPECT_EQ(p.cr.rowBytesAt(row), cr0) << c.name;
    }
  }
}

// Saturated colours, unlike the uniform colour above, must give the same value in both stretches
// of the row.
TEST(ToYCbCrSubsampled, PrimariesAgreeInBlockAndRowEndColumns) {
  // Colours are held as red, green, blue and swapped when the source is filled. Pure blue puts Cb
  // at 128 + 127.5, which must stop at 255 rather than wrap; pure red does the same to Cr.
  const struct {
    std::array<uint8_t, 3> rgb;
    std::array<int, 3> yuv;
  } colours[] = {{{0, 0, 255}, {29, 255, 107}},
                 {{255, 0, 0}, {76, 85, 255}},
                 {{0, 255, 0}, {150, 44, 21}},
                 {{255, 255, 255}, {255, 128, 128}},
                 {{0, 0, 0}, {0, 128, 128}}};
  for (const SubsampledCase& c : kSubsampled)
    for (const auto& colour : colours) {
      const int width = 14, height = 2;  // columns 0..7 block, 8..13 row end
      const bool bgr = c.name[0] == 'B';
      std::vector<uint8_t> src(width * height * c.bytes);
      for (size_t i = 0; i < src.size(); i += c.bytes)
        src[i] = colour.rgb[bgr ? 2 : 0], src[i + 1] = colour.rgb[1], src[i + 2] = colour.rgb[bgr ? 0 : 2];
      SubsampledPlanes p(width, height, c.rows);
      ASSERT_EQ(c.fn(src.data(), width * c.bytes, p.planes(), p.stepArray(), {width, height}), 0);
      for (int x : {0, 7, 8, 13}) EXPECT_EQ(p.y.row(0)[x], colour.yuv[0]) << c.name;
      // Chroma columns 0 and 3 are the ends of the part made from luma columns 0..7, and 4 and 6
      // the ends of the part made from 8..13.
      for (int j : {0, 3, 4, 6}) {
        EXPECT_EQ(p.cb.row(0)[j], colour.yuv[1]) << c.name;
        EXPECT_EQ(p.cr.row(0)[j], colour.yuv[2]) << c.name;
      }
    }
}

// Runs the same picture top-down and then with negative source and destination steps, and expects
// equal samples.
TEST(ToYCbCrSubsampled, StepsAreTakenAsTheyAre) {
  Rng rng(22);
  // The height is even so that no row is left over; a leftover row would sit at the opposite end
  // of the flipped buffers and spoil the comparison.
  const int width = 40, height = 6;
  for (const SubsampledCase& c : kSubsampled) {
    auto src = randomPlane(rng, width * c.bytes, height, 0);
    // Bottom-up: the source read upwards from its last row and the planes
    // written upwards from theirs.
    SubsampledPlanes down(width, height, c.rows), up(width, height, c.rows);
    ASSERT_EQ(c.fn(src->row(0), src->step(), down.planes(), down.stepArray(), {width, height}), 0);
    // Holds the source rows in reverse order at the same step, so row 0 lands at 5 * step. Read
    // upwards from there, the picture is the same as in the first call, including which rows pair
    // up for 4:2:0.
    std::vector<uint8_t> flipped(src->image.size());
    for (int row = 0; row < height; ++row)
      std::copy(src->row(row), src->row(row) + width * c.bytes, flipped.begin() + (height - 1 - row) * src->step());
    const int chromaRows = height / c.rows;
    // Each plane starts at its own last row: luma row 5, and chroma row 2 for 4:2:0 or row 5 for
    // 4:2:2.
    uint8_t* dst[3] = {up.y.row(height - 1), up.cb.row(chromaRows - 1), up.cr.row(chromaRows - 1)};
    const int steps[3] = {-up.y.step(), -up.cb.step(), -up.cr.step()};
    ASSERT_EQ(c.fn(flipped.data() + (height - 1) * src->step(), -src->step(), dst, steps, {width, height}), 0);
    // Source row i lands in destination row i counted from the bottom.
    for (int row = 0; row < height; ++row) EXPECT_EQ(up.y.rowBytesAt(height - 1 - row), down.y.rowBytesAt(row)) << c.name;
    for (int row = 0; row < chromaRows; ++row) {
      EXPECT_EQ(up.cb.rowBytesAt(chromaRows - 1 - row), down.cb.rowBytesAt(row)) << c.name;
      EXPECT_EQ(up.cr.rowBytesAt(chromaRows - 1 - row), down.cr.rowBytesAt(row)) << c.name;
    }
  }
}

// Null pointers give -8 and sizes too small for one chroma sample give -6. The null cases with a 1
// x 1 size are wrong in both ways and expect -8, which fixes the pointer checks ahead of the size
// check.
TEST(ToYCbCrSubsampled, ChecksInOrderWriteNothing) {
  struct Case {
    int nullPlane;  // -1 none, 0..2 pDst[k], 10 pDst, 20 pSrc, 30 dstStep
    RegionSize size;
    // The two differ only for 4 x 1: one row is too few for 4:2:0 but enough for 4:2:2.
    zyrStatusCode want420, want422;
  } cases[] = {
      {20, {1, 1}, -8, -8}, {10, {1, 1}, -8, -8}, {2, {1, 1}, -8, -8}, {0, {8, 8}, -8, -8},
      {30, {1, 1}, -8, -8}, {-1, {1, 4}, -6, -6}, {-1, {4, 1}, -6, 0}, {-1, {4, 0}, -6, -6},
      {-1, {-2, 4}, -6, -6},
  };
  for (const SubsampledCase& c : kSubsampled)
    for (const Case& k : cases) {
      const zyrStatusCode want = c.rows == 2 ? k.want420 : k.want422;
      // A valid size would write to the planes, so it cannot go through the untouched-junk check
      // below.
      if (want == 0) continue;
      zyr::test::GuardedBuffer src(256), y(64), cb(64), cr(64);
      uint8_t* planes[3] = {y.data(), cb.data(), cr.data()};
      if (k.nullPlane >= 0 && k.nullPlane < 3) planes[k.nullPlane] = nullptr;
      const int steps[3] = {16, 8, 8};
      EXPECT_EQ(c.fn(k.nullPlane == 20 ? nullptr : src.data(), 0, k.nullPlane == 10 ? nullptr : planes,
                     k.nullPlane == 30 ? nullptr : steps, k.size),
                want)
          << c.name << " case " << k.nullPlane;
      for (auto* b : {&y, &cb, &cr}) EXPECT_EQ(b->bytes(), std::vector<uint8_t>(64, kJunk)) << c.name;
    }
}

// ---- Down-sampling ----

TEST(SampleDown, PlaneValuesAndReads) {
  // 1 x 1 destinations read exactly two samples (H2V1) or the 2x2 block
  // (H2V2), whatever srcSize says beyond that.
  zyr::test::GuardedBuffer two(2), block(2 + 2);
  two.data()[0] = 1, two.data()[1] = 2;
  uint8_t d = 0;
  // (1 + 2) / 2 is a half and is expected to round up to 2, whereas the row function tested below
  // turns the same first pair into 1.
  ASSERT_EQ(zyriSampleDownH2V1_JPEG_8u_C1R(two.data(), 2, {2, 1}, &d, 1, {1, 1}), 0);
  EXPECT_EQ(d, 2);
  const struct {
    // A single 1 among four samples still gives 1, so this is not the mean rounded to nearest.
    // Averaging in pairs with halves rounded up gives these results: 0 and 1 become 1, then 0 and
    // 1 become 1 again.
    uint8_t a, b, c, d, want;
  } squares[] = {{1, 1, 1, 0, 1}, {0, 0, 0, 1, 1}, {0, 0, 0, 0, 0}, {1, 1, 0, 0, 1}, {255, 255, 255, 255, 255}};
  for (const auto& s : squares) {
    uint8_t* p = block.data();
    p[0] = s.a, p[1] = s.b, p[2] = s.c, p[3] = s.d;
    ASSERT_EQ(zyriSampleDownH2V2_JPEG_8u_C1R(p, 2, {2, 2}, &d, 1, {1, 1}), 0);
    EXPECT_EQ(d, s.want);
  }
}

// The one-row functions are held against their plain forms, then against small rows with known
// results.
TEST(SampleDown, RowsAlternateTheirRounding) {
  Rng rng(24);
  for (int width = 1; width <= 140; ++width)
    for (int offset = 0; offset < 3; ++offset) {
      // The destination ends exactly with the last output sample, and offset moves its start to
      // try different alignments. An odd width drops its last source sample, so width 1 produces
      // no output.
      zyr::test::GuardedBuffer a(width), b(width), d(width / 2 + offset, zyr::test::Flush::kEnd);
      rng.fill(a.data(), width, 0, 255);
      rng.fill(b.data(), width, 0, 255);
      std::vector<uint8_t> want(width / 2);
      uint8_t* dst = d.data() + offset;
      ASSERT_EQ(zyriSampleDownRowH2V1_Box_JPEG_8u_C1(a.data(), width, dst), 0);
      zyr::scalar::sampleDownRowH2V1Box(a.data(), width, want.data());
      ASSERT_EQ(std::vector<uint8_t>(dst, dst + width / 2), want) << width;
      ASSERT_EQ(zyriSampleDownRowH2V2_Box_JPEG_8u_C1(a.data(), b.data(), width, dst), 0);
      zyr::scalar::sampleDownRowH2V2Box(a.data(), b.data(), width, want.data());
      ASSERT_EQ(std::vector<uint8_t>(dst, dst + width / 2), want) << width;
      // Bytes ahead of the shifted start must stay untouched.
      for (int i = 0; i < offset; ++i) ASSERT_EQ(d.data()[i], kJunk);
    }
  // Each pair sums to 3. Adding 0 and 1 in turn before halving gives 1, 2, 1, 2.
  const uint8_t row[8] = {1, 2, 1, 2, 1, 2, 1, 2};
  uint8_t out[4];
  ASSERT_EQ(zyriSampleDownRowH2V1_Box_JPEG_8u_C1(row, 8, out), 0);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{1, 2, 1, 2}));
  // The first square holds 1, 1 over 0, 0; its sum of 2 must round down in the first column,
  // giving 0.
  const uint8_t ones[40] = {1, 1};  // squares summing to 2 at the start: 0, then 1
  const uint8_t zeros[40] = {};
  uint8_t out16[20];
  ASSERT_EQ(zyriSampleDownRowH2V2_Box_JPEG_8u_C1(ones, zeros, 4, out16), 0);
  EXPECT_EQ(out16[0], 0);
  // Width 1 succeeds without writing, so the 7 survives.
  uint8_t one = 7;
  ASSERT_EQ(zyriSampleDownRowH2V1_Box_JPEG_8u_C1(row, 1, &one), 0);
  EXPECT_EQ(one, 7);
}

// The cases mend one argument at a time and leave later ones wrong, which fixes the order: source
// pointer, step and size, then the same for the destination, then coverage.
TEST(SampleDown, ChecksInOrderWriteNothing) {
  zyr::test::GuardedBuffer src(64), dst(64);
  const uint8_t* s = src.data();
  uint8_t* d = dst.data();
  const struct {
    const uint8_t* src;
    int srcStep;
    RegionSize srcSize;
    uint8_t* dst;
    int dstStep;
    RegionSize dstSize;
    zyrStatusCode h2v1, h2v2;
  } cases[] = {
      {nullptr, 0, {0, 0}, nullptr, 0, {0, 0}, -8, -8},
      {s, 0, {0, 0}, nullptr, 0, {0, 0}, -14, -14},
      {s, 8, {0, 1}, nullptr, 0, {0, 0}, -6, -6},
      {s, 8, {8, 0}, nullptr, 0, {0, 0}, -6, -6},
      {s, 8, {8, 8}, nullptr, 0, {0, 0}, -8, -8},
      {s, 8, {8, 8}, d, -1, {0, 0}, -14, -14},
      {s, 8, {8, 8}, d, 8, {0, 1}, -6, -6},
      {s, 8, {8, 8}, d, 8, {4, 0}, -6, -6},
      // The source must cover the destination (2w columns; h or 2h rows).
      {s, 8, {7, 8}, d, 8, {4, 4}, -6, -6},
      {s, 8, {8, 7}, d, 8, {4, 4}, 0, -6},
      {s, 8, {8, 3}, d, 8, {4, 4}, -6, -6},
      {s, 8, {0x7FFFFFFF, 8}, d, 8, {0x40000000, 1}, -6, -6},
  };
  // In the last case twice the destination width is 0x80000000, which does not fit a 32-bit int.
  // The expected -6 requires the coverage comparison to hold even there, not to pass on a wrapped
  // negative value.
  for (const auto& c : cases) {
    // The case with zero here has seven source rows for four destination rows, which is enough for
    // H2V1. Calling it would write to dst and break the final junk check.
    if (c.h2v1) EXPECT_EQ(zyriSampleDownH2V1_JPEG_8u_C1R(c.src, c.srcStep, c.srcSize, c.dst, c.dstStep, c.dstSize), c.h2v1);
    EXPECT_EQ(zyriSampleDownH2V2_JPEG_8u_C1R(c.src, c.srcStep, c.srcSize, c.dst, c.dstStep, c.dstSize), c.h2v2);
  }
  // The row functions take no steps or destination size, so just null pointers and widths below 1
  // are refused.
  EXPECT_EQ(zyriSampleDownRowH2V1_Box_JPEG_8u_C1(nullptr, 4, d), -8);
  EXPECT_EQ(zyriSampleDownRowH2V1_Box_JPEG_8u_C1(s, 4, nullptr), -8);
  EXPECT_EQ(zyriSampleDownRowH2V1_Box_JPEG_8u_C1(s, 0, d), -6);
  EXPECT_EQ(zyriSampleDownRowH2V2_Box_JPEG_8u_C1(s, nullptr, 4, d), -8);
  EXPECT_EQ(zyriSampleDownRowH2V2_Box_JPEG_8u_C1(s, s, 4, nullptr), -8);
  EXPECT_EQ(zyriSampleDownRowH2V2_Box_JPEG_8u_C1(s, s, -3, d), -6);
  // Covers the loop and the row calls together, since both were given this buffer.
  EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(64, kJunk));
}

TEST(SampleDown, PlanesIndependentOfThreads) {
  Rng rng(25);
  for (const RegionSize dstSize : {RegionSize{128, 64}, RegionSize{129, 64}, RegionSize{4100, 3}}) {
    const int w = dstSize.width, h = dstSize.height;
    std::vector<uint8_t> src(static_cast<size_t>(4) * w * h);
    rng.fill(src.data(), src.size(), 0, 255);
    std::vector<uint8_t> ref1, ref2;
    // The first thread count supplies the reference and the later ones must reproduce it byte for
    // byte.
    for (int threads : zyr::test::kThreadCounts) {
      std::vector<uint8_t> a(static_cast<size_t>(w) * h), b(a.size());
      // A failed ASSERT leaves just the lambda, so the comparisons after it still run.
      zyr::test::withThreads(threads, [&] {
        ASSERT_EQ(zyriSampleDownH2V1_JPEG_8u_C1R(src.data(), 2 * w, {2 * w, 2 * h}, a.data(), w, dstSize), 0);
        ASSERT_EQ(zyriSampleDownH2V2_JPEG_8u_C1R(src.data(), 2 * w, {2 * w, 2 * h}, b.data(), w, dstSize), 0);
      });
      if (ref1.empty()) ref1 = a, ref2 = b;
      EXPECT_EQ(a, ref1);
      EXPECT_EQ(b, ref2);
    }
  }
}

// ---- Against libjpeg-turbo's encoder-side conversion ----

struct TurboPlanes {
  std::vector<uint8_t> y, cb, cr;
};

// Converts RGB to planar YCbCr with the peer library and cuts its single packed buffer into three
// planes.
TurboPlanes turboEncode(const zyr::test::RgbImage& img, int subsamp) {
  tjhandle h = tjInitCompress();
  const int w = img.width, hgt = img.height;
  // Chroma sizes round up here, while the tests below use w / 2 and h / 2. The two agree when the
  // image has even width and height.
  const int cw = subsamp == TJSAMP_444 ? w : (w + 1) / 2, ch = subsamp == TJSAMP_420 ? (hgt + 1) / 2 : hgt;
  std::vector<uint8_t> buf(static_cast<size_t>(w) * hgt + 2 * static_cast<size_t>(cw) * ch);
  // Row alignment 1 leaves no padding between rows, which the cuts below depend on. EXPECT is used
  // because ASSERT cannot stand in a function that returns a value.
  EXPECT_EQ(tjEncodeYUV3(h, img.pixels.data(), w, 3 * w, hgt, TJPF_RGB, buf.data(), 1, subsamp, 0), 0);
  tjDestroy(h);
  TurboPlanes p;
  p.y.assign(buf.begin(), buf.begin() + static_cast<std::ptrdiff_t>(w) * hgt);
  p.cb.assign(buf.begin() + static_cast<std::ptrdiff_t>(w) * hgt, buf.begin() + static_cast<std::ptrdiff_t>(w) * hgt + cw * ch);
  p.cr.assign(buf.begin() + static_cast<std::ptrdiff_t>(w) * hgt + cw * ch, buf.end());
  return p;
}

// Walks the length of a, so b must be at least as long. The bytes are promoted to int before
// subtracting, so a negative difference does not wrap.
int maxDifference(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int m = 0;
  for (size_t i = 0; i < a.size(); ++i) m = std::max(m, std::abs(a[i] - b[i]));
  return m;
}

TEST(AgainstTurbo, PhotographWithinOne) {
  const auto& img = zyr::test::photograph();
  if (img.width == 0) GTEST_SKIP() << "no photograph";
  const int w = img.width, h = img.height;
  // The 4:4:4 entry has no subsampled export; its null fn and zero rows select full-size chroma
  // and the plain three-plane export below.
  const struct {
    int subsamp;
    int rows;
    SubsampledExport fn;
  } cases[] = {{TJSAMP_420, 2, zyriRGBToYCbCr411_JPEG_8u_C3P3R}, {TJSAMP_422, 1, zyriRGBToYCbCr422_JPEG_8u_C3P3R},
               {TJSAMP_444, 0, nullptr}};
  for (const auto& c : cases) {
    const TurboPlanes peer = turboEncode(img, c.subsamp);
    // Testing rows first also keeps the zero of the 4:4:4 entry out of the division.
    const int cw = c.fn ? w / 2 : w, ch = c.rows ? h / c.rows : h;
    std::vector<uint8_t> y(static_cast<size_t>(w) * h), cb(static_cast<size_t>(cw) * ch), cr(cb.size());
    uint8_t* dst[3] = {y.data(), cb.data(), cr.data()};
    if (c.fn) {
      const int steps[3] = {w, cw, cw};
      ASSERT_EQ(c.fn(img.pixels.data(), 3 * w, dst, steps, {w, h}), 0);
    } else {
      ASSERT_EQ(zyriRGBToYCbCr_JPEG_8u_C3P3R(img.pixels.data(), 3 * w, dst, w, {w, h}), 0);
    }
    EXPECT_LE(maxDifference(y, peer.y), 1) << c.subsamp;
    EXPECT_LE(maxDifference(cb, peer.cb), 1) << c.subsamp;
    EXPECT_LE(maxDifference(cr, peer.cr), 1) << c.subsamp;
  }
}

// The Q16 tables are the peer's own arithmetic, and its 4:2:2 and 4:2:0
// down-sampling is the alternating box of the one-row functions: the two
// together give the peer's planes exactly.
TEST(AgainstTurbo, TablesAndBoxRowsMatchExactly) {
  const auto& img = zyr::test::photograph();
  if (img.width == 0) GTEST_SKIP() << "no photograph";
  const int w = img.width, h = img.height;
  std::vector<uint8_t> y(static_cast<size_t>(w) * h), cb(y.size()), cr(y.size());
  for (size_t i = 0; i < y.size(); ++i) {
    const uint8_t* p = &img.pixels[3 * i];
    const zyr::TableYCbCr t = zyr::tableYCbCr(p[0], p[1], p[2]);
    y[i] = t.y, cb[i] = t.cb, cr[i] = t.cr;
  }
  // At 4:4:4 there is no down-sampling, so this compares the colour arithmetic alone before the
  // box rows are added to it.
  const TurboPlanes p444 = turboEncode(img, TJSAMP_444);
  EXPECT_EQ(y, p444.y);
  EXPECT_EQ(cb, p444.cb);
  EXPECT_EQ(cr, p444.cr);

  const TurboPlanes p422 = turboEncode(img, TJSAMP_422), p420 = turboEncode(img, TJSAMP_420);
  std::vector<uint8_t> c422(static_cast<size_t>(w / 2) * h), c420(static_cast<size_t>(w / 2) * (h / 2));
  // The same two output buffers serve Cb and then Cr; each pass overwrites them in full.
  for (const auto& [full, peer422, peer420] :
       {std::tuple{&cb, &p422.cb, &p420.cb}, std::tuple{&cr, &p422.cr, &p420.cr}}) {
    // One call per row, so the alternating rounding begins afresh at column 0 of each row.
    for (int row = 0; row < h; ++row)
      ASSERT_EQ(zyriSampleDownRowH2V1_Box_JPEG_8u_C1(full->data() + row * w, w, c422.data() + row * (w / 2)), 0);
    // Comparing vectors also compares their lengths, so the peer's chroma plane must have exactly
    // w / 2 by h samples.
    EXPECT_EQ(c422, *peer422);
    for (int row = 0; row < h / 2; ++row)
      ASSERT_EQ(zyriSampleDownRowH2V2_Box_JPEG_8u_C1(full->data() + 2 * row * w, full->data() + (2 * row + 1) * w, w,
                                                     c420.data() + row * (w / 2)),
                0);
    EXPECT_EQ(c420, *peer420);
  }
}

}  // namespace
