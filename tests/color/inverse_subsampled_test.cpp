// 4:2:0 and 4:2:2 planes, and interleaved 4:2:2 pixels, to RGB-family
// pixels: kernels fast against plain at every width 1..70 and odd heights,
// the untouched odd column and row, the fourth byte, checks and warnings.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "color/inverse_support.h"
#include "jpeg/color/inverse_kernels.h"
#include "jpeg/color/ycbcr_to_rgb_arithmetic.h"
#include "jpeg/color/ycbcr_to_rgb_tables.h"
#include "support/threads.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::GuardedBuffer;
using zyr::test::GuardedImage;
using zyr::test::kJunk;
using zyr::test::Planes;
using zyr::test::Rng;

// Compares the subsampled conversions to RGB and BGR with plain kernels, the colour arithmetic and
// fixed values. The planar tests are driven by the table from exports(), which gives the functions
// one signature, and SubsampledPlanes supplies inputs that end where the conversion may stop
// reading. The export is held to the plain kernel, and the plain kernel in turn to the per-pixel
// formula, so the two tests support each other. The interleaved form is tested apart, because it
// splits a row between a kernel and lookup tables that round differently.
constexpr uint8_t kAlpha = 0xC3;

using PlanarExport = std::function<zyrStatusCode(const uint8_t* const*, const int*, uint8_t*, int, RegionSize)>;
using PlainKernel = std::function<void(const uint8_t* const*, const int*, uint8_t*, int, RegionSize)>;

// One planar conversion and its plain counterpart. The four-channel entries bind kAlpha inside a
// lambda, so the tests can call three- and four-byte forms alike.
struct SubsampledExport {
  const char* name;
  bool both;  // 4:2:0 (chroma halved in both directions) or 4:2:2
  int bytes;
  // 0 for RGB and 2 for BGR. G is at 1 in both, and B is at 2 - rOffset.
  int rOffset;  // where R lands in a pixel
  PlanarExport run;
  PlainKernel plain;
};

// The table is built on the first call and returned by reference, so the loops of the tests share
// one copy.
const std::vector<SubsampledExport>& exports() {
  using namespace zyr;
  static const std::vector<SubsampledExport> v = {
      {"411ToRGB_C3", true, 3, 0, zyriYCbCr411ToRGB_JPEG_8u_P3C3R,
       [](auto s, auto ss, auto d, int ds, RegionSize r) { scalar::ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(s, ss, d, ds, r, 0); }},
      {"411ToBGR_C3", true, 3, 2, zyriYCbCr411ToBGR_JPEG_8u_P3C3R,
       [](auto s, auto ss, auto d, int ds, RegionSize r) { scalar::ownzj_YCbCr411ToRGB_JPEG_8u_P3C3R(s, ss, d, ds, r, 1); }},
      {"411ToRGB_C4", true, 4, 0,
       [](auto s, auto ss, auto d, int ds, RegionSize r) { return zyriYCbCr411ToRGB_JPEG_8u_P3C4R(s, ss, d, ds, r, kAlpha); },
       [](auto s, auto ss, auto d, int ds, RegionSize r) {
         // The last argument of the plain kernel picks the channel order, and 0 is R first.
         scalar::ownzj_YCbCr411ToRGB_JPEG_8u_P3C4R(s, ss, d, ds, r, kAlpha, 0);
       }},
      {"411ToBGR_C4", true, 4, 2,
       [](auto s, auto ss, auto d, int ds, RegionSize r) { return zyriYCbCr411ToBGR_JPEG_8u_P3C4R(s, ss, d, ds, r, kAlpha); },
       [](auto s, auto ss, auto d, int ds, RegionSize r) {
         // This entry passes 7 where the other BGR entries pass 1, so the tests also require the
         // kernel to take a value other than 1 as B first.
         scalar::ownzj_YCbCr411ToRGB_JPEG_8u_P3C4R(s, ss, d, ds, r, kAlpha, 7);
       }},
      {"422ToRGB_C3", false, 3, 0, zyriYCbCr422ToRGB_JPEG_8u_P3C3R,
       [](auto s, auto ss, auto d, int ds, RegionSize r) { scalar::ownzj_YCbCr422ToRGB_JPEG_8u_P3C3R(s, ss, d, ds, r, 0); }},
      {"422ToBGR_C3", false, 3, 2, zyriYCbCr422ToBGR_JPEG_8u_P3C3R,
       [](auto s, auto ss, auto d, int ds, RegionSize r) { scalar::ownzj_YCbCr422ToRGB_JPEG_8u_P3C3R(s, ss, d, ds, r, 1); }},
      {"422ToRGB_C4", false, 4, 0,
       [](auto s, auto ss, auto d, int ds, RegionSize r) { return zyriYCbCr422ToRGB_JPEG_8u_P3C4R(s, ss, d, ds, r, kAlpha); },
       [](auto s, auto ss, auto d, int ds, RegionSize r) {
         scalar::ownzj_YCbCr422ToRGB_JPEG_8u_P3C4R(s, ss, d, ds, r, kAlpha, 0);
       }},
      {"422ToBGR_C4", false, 4, 2,
       [](auto s, auto ss, auto d, int ds, RegionSize r) { return zyriYCbCr422ToBGR_JPEG_8u_P3C4R(s, ss, d, ds, r, kAlpha); },
       [](auto s, auto ss, auto d, int ds, RegionSize r) {
         scalar::ownzj_YCbCr422ToRGB_JPEG_8u_P3C4R(s, ss, d, ds, r, kAlpha, 1);
       }},
  };
  return v;
}

// Three guarded planes sized exactly as the conversion reads them, so a read
// past the even part faults.
struct SubsampledPlanes {
  // Odd sizes are rounded down to the part that is converted: 9x5 in 4:2:0 gives 8x4 luma and 4x2
  // chroma. The odd argument widens the steps, and the Cb step always differs from the Cr step (5
  // and 4 here, or 7 and 5 with odd set), so a conversion that used one step for both would give
  // wrong pixels.
  SubsampledPlanes(Rng& rng, RegionSize size, bool both, int odd)
      : lumaRows(both ? size.height & ~1 : size.height),
        chromaRows(both ? size.height / 2 : size.height),
        y(size.width & ~1, lumaRows, (size.width & ~1) + odd),
        cb(size.width / 2, chromaRows, size.width / 2 + 2 * odd + 1),
        cr(size.width / 2, chromaRows, size.width / 2 + odd) {
    for (GuardedImage* p : {&y, &cb, &cr}) rng.fill(p->data(), p->size(), 0, 255);
    ptrs[0] = y.data();
    ptrs[1] = cb.data();
    ptrs[2] = cr.data();
    steps[0] = y.step();
    steps[1] = cb.step();
    steps[2] = cr.step();
  }
  // These two must stay declared before the images. Members are initialised in declaration order,
  // and the image sizes are computed from them.
  int lumaRows, chromaRows;
  GuardedImage y, cb, cr;
  // These point into the images above, so they are usable only while this object lives.
  const uint8_t* ptrs[3];
  int steps[3];
};

// Every width 2..70, heights 1..5 (4:2:0 from 2), against the plain kernel
// on a copy; the odd column and row keep their junk, the fourth byte holds
// alpha.
TEST(InverseSubsampled, ExportsMatchPlainAtEveryWidth) {
  Rng rng(80);
  for (const SubsampledExport& e : exports()) {
    for (int w = 2; w <= 70; ++w) {
      // 4:2:0 starts at height 2 because a single row is refused with a size error; 4:2:2 accepts
      // it.
      for (int h = e.both ? 2 : 1; h <= 5; ++h) {
        // Alternates between tight and padded luma and Cr rows as the size changes.
        const int odd = (w + h) & 1;
        SubsampledPlanes in(rng, {w, h}, e.both, odd);
        const int rowBytes = w * e.bytes, dstStep = rowBytes + 1 + odd;
        GuardedImage dst(rowBytes, h, dstStep);
        // Starts as junk over the whole buffer, gaps included, so the comparison below also
        // catches a stray write between rows.
        std::vector<uint8_t> want(dst.size(), kJunk);
        const zyrStatusCode status = e.run(in.ptrs, in.steps, dst.data(), dstStep, {w, h});
        e.plain(in.ptrs, in.steps, want.data(), dstStep, {w, h});
        // An odd height matters just to 4:2:0, where two rows share a chroma row: 24x3 is a
        // warning there and plain success in 4:2:2. The even part is converted in either case.
        const bool oddSize = (w & 1) || (e.both && (h & 1));
        ASSERT_EQ(status, oddSize ? zyrStatusOddSizeWarning : zyrStatusOk) << e.name << " " << w << "x" << h;
        ASSERT_EQ(dst.bytes(), want) << e.name << " " << w << "x" << h;
        for (int y = 0; y < h; ++y) {
          // The comparison above would still pass if both versions wrote the odd row or column, so
          // the junk is checked here on its own. For 5x3 in 4:2:0, row 2 and column 4 must be
          // untouched.
          const bool untouchedRow = e.both && (h & 1) && y == h - 1;
          for (int x = 0; x < w; ++x) {
            const uint8_t* p = dst.row(y) + x * e.bytes;
            const bool untouched = untouchedRow || ((w & 1) && x == w - 1);
            if (untouched) {
              for (int b = 0; b < e.bytes; ++b) ASSERT_EQ(p[b], kJunk) << e.name << " " << x << "," << y;
            } else if (e.bytes == 4) {
              ASSERT_EQ(p[3], kAlpha);
            }
          }
        }
      }
    }
  }
}

// The plain kernels follow the Q4 arithmetic with each chroma sample
// repeated over the pixels it covers.
TEST(InverseSubsampled, PlainKernelsRepeatChroma) {
  Rng rng(81);
  const RegionSize size{9, 5};
  for (const SubsampledExport& e : exports()) {
    SubsampledPlanes in(rng, size, e.both, 0);
    const int rowBytes = size.width * e.bytes;
    std::vector<uint8_t> out(static_cast<size_t>(rowBytes) * size.height, kJunk);
    e.plain(in.ptrs, in.steps, out.data(), rowBytes, size);
    for (int y = 0; y < in.lumaRows; ++y)
      for (int x = 0; x < (size.width & ~1); ++x) {
        // Pixel (5, 3) takes chroma sample (2, 1) in 4:2:0 and (2, 3) in 4:2:2.
        const int cy = e.both ? y / 2 : y;
        const auto c = zyr::ycc::rgbQ4(in.y.row(y)[x], in.cb.row(cy)[x / 2], in.cr.row(cy)[x / 2]);
        const uint8_t* p = out.data() + y * rowBytes + x * e.bytes;
        // R and B trade places through rOffset, so one set of checks serves both channel orders.
        ASSERT_EQ(p[e.rOffset], c.r);
        ASSERT_EQ(p[1], c.g);
        ASSERT_EQ(p[2 - e.rOffset], c.b);
      }
  }
}

TEST(InverseSubsampled, NegativeStepsWalkUp) {
  Rng rng(82);
  // The height is even so that the pairs survive the flip: luma rows 3 and 2 still share chroma
  // row 1. With an odd height, pairs counted from the bottom would cover other rows.
  const RegionSize size{22, 4};
  for (const SubsampledExport& e : exports()) {
    SubsampledPlanes in(rng, size, e.both, 0);
    // The same planes seen bottom-up: last row first, steps negated.
    const uint8_t* up[3];
    int upSteps[3];
    const int rows[3] = {in.lumaRows, in.chromaRows, in.chromaRows};
    for (int k = 0; k < 3; ++k) {
      // The last row of the plane, from which the negated step walks back to the first. The count
      // is 4 for luma but 2 for 4:2:0 chroma, so it is taken per plane. The cast keeps the offset
      // signed and pointer-sized.
      up[k] = in.ptrs[k] + static_cast<std::ptrdiff_t>(rows[k] - 1) * in.steps[k];
      upSteps[k] = -in.steps[k];
    }
    const int rowBytes = size.width * e.bytes;
    std::vector<uint8_t> down(rowBytes * size.height), flipped(rowBytes * size.height);
    ASSERT_EQ(e.run(in.ptrs, in.steps, down.data(), rowBytes, size), 0);
    // The destination is walked upwards too, which undoes the flip of the source, so both buffers
    // must hold the same upright image.
    ASSERT_EQ(e.run(up, upSteps, flipped.data() + (size.height - 1) * rowBytes, -rowBytes, size), 0);
    EXPECT_EQ(down, flipped) << e.name;
  }
}

TEST(InverseSubsampled, FixedValues) {
  // Sized for 8x8 pixels in 4:2:2: 64 luma and 4 * 8 chroma samples. 4:2:0 reads the first 16 of
  // each chroma plane.
  GuardedBuffer y(64), cb(32), cr(32);
  y.fill(100);
  cb.fill(128);
  cr.fill(179);
  const uint8_t* planes[3] = {y.data(), cb.data(), cr.data()};
  const int steps[3] = {8, 4, 4};
  GuardedBuffer rgb(8 * 8 * 3), bgra(8 * 8 * 4);
  ASSERT_EQ(zyriYCbCr411ToRGB_JPEG_8u_P3C3R(planes, steps, rgb.data(), 24, {8, 8}), 0);
  ASSERT_EQ(zyriYCbCr422ToBGR_JPEG_8u_P3C4R(planes, steps, bgra.data(), 32, {8, 8}, 42), 0);
  for (int i = 0; i < 64; ++i) {
    // Cr is 51 above neutral, so R = 100 + 1.402 * 51 = 171.5, rounded to 172, and G = 100 - 0.714
    // * 51 = 63.6, rounded to 64. B stays at 100 because Cb is neutral.
    const uint8_t wantRgb[3] = {172, 64, 100}, wantBgra[4] = {100, 64, 172, 42};
    ASSERT_EQ(std::memcmp(rgb.data() + 3 * i, wantRgb, 3), 0);
    ASSERT_EQ(std::memcmp(bgra.data() + 4 * i, wantBgra, 4), 0);
  }
}

// One set of arguments and the status for each subsampling. In the refused rows the later
// arguments are often bad as well, which pins down the order of the checks.
struct PlanarCheck {
  bool nullDst, nullSrc;
  // Index of the plane pointer to set to null, or -1 for none.
  int nullEntry;
  bool nullSteps;
  RegionSize size;
  zyrStatusCode want420, want422;
};

// pDst, pSrc, entries, the step array (a null one is refused), then sizes:
// 4:2:0 needs 2 x 2, 4:2:2 a width of 2 and a height of 1.  Steps of any
// value pass.
const PlanarCheck kPlanarChecks[] = {
    {true, true, -1, true, {0, 0}, zyrStatusNullPointer, zyrStatusNullPointer},
    {false, true, -1, true, {0, 0}, zyrStatusNullPointer, zyrStatusNullPointer},
    {false, false, 1, true, {0, 0}, zyrStatusNullPointer, zyrStatusNullPointer},
    {false, false, -1, true, {0, 0}, zyrStatusNullPointer, zyrStatusNullPointer},
    {false, false, -1, false, {1, 2}, zyrStatusBadSize, zyrStatusBadSize},
    {false, false, -1, false, {2, 1}, zyrStatusBadSize, zyrStatusOk},
    {false, false, -1, false, {2, 0}, zyrStatusBadSize, zyrStatusBadSize},
    {false, false, -1, false, {3, 3}, zyrStatusOddSizeWarning, zyrStatusOddSizeWarning},
    {false, false, -1, false, {24, 3}, zyrStatusOddSizeWarning, zyrStatusOk},
};

TEST(InverseSubsampled, ChecksInOrder) {
  for (const PlanarCheck& c : kPlanarChecks) {
    for (const SubsampledExport& e : exports()) {
      GuardedBuffer y(256), cb(128), cr(128), dst(512);
      const uint8_t* planes[3] = {y.data(), cb.data(), cr.data()};
      if (c.nullEntry >= 0) planes[c.nullEntry] = nullptr;
      const int steps[3] = {0, 0, 0};  // steps of 0 pass: every row reads the first
      // The destination step is 0 as well, so the converted rows land on top of each other. The
      // widest case needs 24 * 4 = 96 bytes, well within the buffers.
      const zyrStatusCode got = e.run(c.nullSrc ? nullptr : planes, c.nullSteps ? nullptr : steps,
                                      c.nullDst ? nullptr : dst.data(), 0, c.size);
      const zyrStatusCode want = e.both ? c.want420 : c.want422;
      EXPECT_EQ(got, want) << e.name << " " << c.size.width << "x" << c.size.height;
      // Refusals are negative. A warning still converts the even part, so the untouched
      // destination is asked of refused calls alone.
      if (want < 0) {
        EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(512, kJunk));
      }
    }
  }
}

// ---- interleaved two-channel 4:2:2 -------------------------------------------

// Pixels below the last multiple of 8 from the kernel, the rest of the even
// pixels from the tables, an odd last pixel untouched; rows exactly 2 w and
// 3 w bytes (guarded), every width 1..70.
TEST(InverseTwoChannel, ExportSplitsRowsAndLeavesOddPixel) {
  Rng rng(84);
  // Width 1 is accepted here, unlike in the planar forms: it has no complete pair, so the call
  // gives the warning and leaves its pixel alone.
  for (int w = 1; w <= 70; ++w) {
    for (int h : {1, 3}) {
      GuardedImage src(2 * w, h, 2 * w + (w & 1)), dst(3 * w, h, 3 * w + 1);
      rng.fill(src.data(), src.size(), 0, 255);
      // The warning depends on the width alone, since rows do not share chroma; height 3 is fine.
      ASSERT_EQ(zyriYCbCr422ToRGB_JPEG_8u_C2C3R(src.data(), src.step(), dst.data(), dst.step(), {w, h}),
                w & 1 ? zyrStatusOddSizeWarning : zyrStatusOk);
      // At width 13 there are 6 pairs. The kernel takes 4 of them, pixels 0 to 7, the tables take
      // pixels 8 to 11, and pixel 12 keeps its junk.
      const int pairs = w / 2, kernelPairs = (w & ~7) / 2;
      for (int y = 0; y < h; ++y) {
        std::vector<uint8_t> want(3 * w, kJunk);
        // The kernel counts pixels, not pairs, and is left out below width 8, where it has nothing
        // to convert.
        if (kernelPairs) zyr::scalar::ownzj_YCbCr422ToRGB_JPEG_8u_C2C3(src.row(y), want.data(), 2 * kernelPairs);
        for (int j = kernelPairs; j < pairs; ++j) {
          // A pair is four bytes: first Y, Cb, second Y, Cr. Both pixels use the chroma at 1 and
          // 3, and their luma is at 2 * k.
          const uint8_t* p = src.row(y) + 4 * j;
          for (int k = 0; k < 2; ++k) {
            const auto c = zyr::tableRgb(p[2 * k], p[1], p[3]);
            want[3 * (2 * j + k)] = static_cast<uint8_t>(c.r);
            want[3 * (2 * j + k) + 1] = static_cast<uint8_t>(c.g);
            want[3 * (2 * j + k) + 2] = static_cast<uint8_t>(c.b);
          }
        }
        ASSERT_EQ(zyr::test::rowOf(dst, y, 3 * w), want) << "width " << w << " row " << y;
      }
      ASSERT_TRUE(zyr::test::gapsUntouched(dst, h, 3 * w));
    }
  }
}

TEST(InverseTwoChannel, NeutralPairsAtWidthTen) {
  GuardedBuffer src(20), dst(30);
  for (int j = 0; j < 5; ++j) {
    const uint8_t pair[4] = {100, 128, 100, 128};
    std::memcpy(src.data() + 4 * j, pair, 4);
  }
  ASSERT_EQ(zyriYCbCr422ToRGB_JPEG_8u_C2C3R(src.data(), 20, dst.data(), 30, {10, 1}), 0);
  for (int x = 0; x < 10; ++x) {
    EXPECT_EQ(dst.data()[3 * x], 100);
    // Shows where the row is split. For neutral grey the kernel gives G as 99 and the tables give
    // 100, so at width 10 the value changes at pixel 8. Moving the split would change the output.
    EXPECT_EQ(dst.data()[3 * x + 1], x < 8 ? 99 : 100);
    EXPECT_EQ(dst.data()[3 * x + 2], 100);
  }
}

TEST(InverseTwoChannel, ChecksAndThreads) {
  GuardedBuffer buf(64);
  // Pointers are checked before sizes, and steps of 0 are not refused: the calls below get past
  // them to the size error.
  EXPECT_EQ(zyriYCbCr422ToRGB_JPEG_8u_C2C3R(nullptr, 0, nullptr, 0, {0, 0}), zyrStatusNullPointer);
  EXPECT_EQ(zyriYCbCr422ToRGB_JPEG_8u_C2C3R(buf.data(), 0, nullptr, 0, {0, 0}), zyrStatusNullPointer);
  EXPECT_EQ(zyriYCbCr422ToRGB_JPEG_8u_C2C3R(buf.data(), 0, buf.data(), 0, {0, 1}), zyrStatusBadSize);
  EXPECT_EQ(zyriYCbCr422ToRGB_JPEG_8u_C2C3R(buf.data(), 0, buf.data(), 0, {1, 0}), zyrStatusBadSize);
  EXPECT_EQ(buf.bytes(), std::vector<uint8_t>(64, kJunk));

  Rng rng(85);
  // 128 is all kernel work, 130 adds one pair from the tables, and 301 has 296 kernel pixels, 4
  // from the tables and one left unwritten.
  for (const RegionSize size : {RegionSize{128, 64}, RegionSize{130, 64}, RegionSize{301, 77}}) {
    std::vector<uint8_t> src(static_cast<size_t>(2 * size.width) * size.height);
    rng.fill(src.data(), src.size(), 0, 255);
    std::vector<uint8_t> reference;
    for (int threads : zyr::test::kThreadCounts) {
      // Filled with the same junk for each thread count, so the unwritten last column at width 301
      // compares equal between runs.
      std::vector<uint8_t> dst(static_cast<size_t>(3 * size.width) * size.height, kJunk);
      zyr::test::withThreads(threads, [&] {
        zyriYCbCr422ToRGB_JPEG_8u_C2C3R(src.data(), 2 * size.width, dst.data(), 3 * size.width, size);
      });
      if (reference.empty()) reference = dst;
      EXPECT_EQ(dst, reference) << threads;
    }
  }
}

}  // namespace
