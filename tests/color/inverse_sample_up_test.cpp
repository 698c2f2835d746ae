// Triangle up-sampling: fixed values, the border the whole-plane forms read,
// checks and threads.
#include <gtest/gtest.h>

#include <vector>

#include "color/inverse_support.h"
#include "jpeg/color/inverse_kernels.h"
#include "support/threads.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::GuardedBuffer;
using zyr::test::GuardedImage;
using zyr::test::kJunk;
using zyr::test::Rng;

// Checks the triangle up-sampling in its two forms. The one-row functions take a bare row and
// repeat its end samples, while the whole-plane functions read real neighbours around the source
// region, so their callers must pass a pointer inside a larger plane. The tests go from
// hand-worked values to the whole-plane forms against the scalar kernels, then to constant planes,
// the order of the argument checks and equal results under different thread counts.
TEST(SampleUp, FixedValues) {
  const uint8_t row[] = {10, 20};
  uint8_t out[4];
  // An output is three parts its own sample and one part the neighbour on its side. (3 * 10 + 20)
  // / 4 = 12.5 becomes 13 and (3 * 20 + 10) / 4 = 17.5 becomes 17, so ties go up on one side and
  // down on the other. The outer two keep 10 and 20.
  ASSERT_EQ(zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(row, 2, out), 0);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{10, 13, 17, 20}));
  // The same row with its end samples written out as a border. The source pointer starts one
  // sample in, so that index -1 and index 2 are readable, and the result equals the one-row form.
  const uint8_t bordered[] = {10, 10, 20, 20};
  ASSERT_EQ(zyriSampleUpH2V1_JPEG_8u_C1R(bordered + 1, 4, {2, 1}, out, 4, {4, 1}), 0);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{10, 13, 17, 20}));
  const uint8_t nearRow[] = {10, 20}, farRow[] = {30, 40};
  // Columns are blended first, three parts near to one part far: 60 and 100. Then (3 * 60 + 100) /
  // 16 = 17.5 becomes 17 and (3 * 100 + 60) / 16 = 22.5 becomes 23, the opposite tie rule to H2V1.
  // The ends are 60 / 4 = 15 and 100 / 4 = 25.
  ASSERT_EQ(zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(nearRow, farRow, 2, out), 0);
  EXPECT_EQ(std::vector<uint8_t>(out, out + 4), (std::vector<uint8_t>{15, 17, 23, 25}));
  // A lone sample is both first and last in its row, so both outputs repeat it.
  const uint8_t one[] = {77};
  ASSERT_EQ(zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(one, 1, out), 0);
  EXPECT_TRUE(out[0] == 77 && out[1] == 77);
  ASSERT_EQ(zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(one, one, 1, out), 0);
  EXPECT_TRUE(out[0] == 77 && out[1] == 77);
}

// The whole-plane forms over a region inside a larger plane: row y of the
// destination from the kernels with the neighbours the plane holds; the
// border the header names is all that is read (the plane ends flush against
// its guard right after it).
TEST(SampleUp, WholePlanesReadOnlyTheirBorder) {
  Rng rng(91);
  for (int dw = 1; dw <= 40; ++dw) {
    for (int dh = 1; dh <= 5; ++dh) {
      const int sw = (dw + 1) / 2, sh = (dh + 1) / 2;
      // An odd last pixel leans on the sample to its left, so it needs no column on the right.
      // Widths 4 and 5 both read columns -1 to 2, four in all.
      const int colsRead = dw / 2 + 2;  // -1 .. dw / 2
      const int step = colsRead + 3;
      for (int twoD = 0; twoD < 2; ++twoD) {
        const int rowsRead = twoD ? dh / 2 + 2 : dh;  // -1 .. dh / 2 for H2V2
        GuardedImage plane(colsRead, rowsRead, step);
        rng.fill(plane.data(), plane.size(), 0, 255);
        // Skips the border column, and for H2V2 the border row as well, so that src points at
        // sample (0, 0) and negative offsets stay inside the plane.
        const uint8_t* src = plane.data() + 1 + (twoD ? step : 0);
        GuardedImage dst(dw, dh, dw + 1);
        const auto run = twoD ? zyriSampleUpH2V2_JPEG_8u_C1R : zyriSampleUpH2V1_JPEG_8u_C1R;
        ASSERT_EQ(run(src, step, {sw, twoD ? sh : dh}, dst.data(), dst.step(), {dw, dh}), 0);
        std::vector<uint8_t> want(dw);
        for (int y = 0; y < dh; ++y) {
          if (twoD) {
            const uint8_t* nearRow = src + (y / 2) * step;
            // Odd rows blend with the source row below and even rows with the one above, so y = 0
            // reads border row -1.
            zyr::scalar::ownzj_SampleUpH2V2_JPEG_8u_C1(nearRow, nearRow + (y % 2 ? step : -step), want.data(), dw);
          } else {
            zyr::scalar::ownzj_SampleUpH2V1_JPEG_8u_C1(src + y * step, want.data(), dw);
          }
          ASSERT_EQ(zyr::test::rowOf(dst, y, dw), want) << dw << "x" << dh << " " << twoD;
        }
        // The destination step is one byte wider than the row, which shows a write past the width.
        ASSERT_TRUE(zyr::test::gapsUntouched(dst, dh, dw));
      }
    }
  }
}

TEST(SampleUp, ConstantPlanesStayConstant) {
  for (int v : {0, 1, 128, 254, 255}) {
    std::vector<uint8_t> plane(20 * 12, static_cast<uint8_t>(v)), out(32 * 16);
    // The region starts at row 1, column 1 of a 20 x 12 plane. It reads columns -1 to 16 and rows
    // -1 to 8, which the plane covers. A mean of equal samples must give that sample back, also at
    // 0 and 255, where a rounding slip could wrap.
    ASSERT_EQ(zyriSampleUpH2V2_JPEG_8u_C1R(plane.data() + 20 + 1, 20, {16, 8}, out.data(), 32, {32, 16}), 0);
    EXPECT_EQ(out, std::vector<uint8_t>(out.size(), static_cast<uint8_t>(v)));
    ASSERT_EQ(zyriSampleUpH2V1_JPEG_8u_C1R(plane.data() + 1, 20, {16, 8}, out.data(), 32, {31, 8}), 0);
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 31; ++x) ASSERT_EQ(out[32 * y + x], v);
  }
}

// One call and the status each function must give. Where a row fails an early check, the fields
// after it are mostly bad as well, so the returned code shows which check ran first.
struct PlaneCheck {
  bool nullSrc;
  int srcStep;
  RegionSize srcSize;
  bool nullDst;
  int dstStep;
  RegionSize dstSize;
  // The two differ where the destination has 3 rows for 2 source rows: H2V1 keeps the row count
  // and refuses, H2V2 has up to 4 rows to give.
  zyrStatusCode wantH2V1, wantH2V2;
};

// pSrc, srcStep, srcSize, pDst, dstStep, dstSize, then a destination past
// twice the source (past the source's rows for H2V1).
const PlaneCheck kPlaneChecks[] = {
    {true, 0, {0, 0}, true, 0, {0, 0}, zyrStatusNullPointer, zyrStatusNullPointer},
    {false, 0, {0, 0}, true, 0, {0, 0}, zyrStatusBadStep, zyrStatusBadStep},
    {false, 8, {0, 1}, true, 0, {0, 0}, zyrStatusBadSize, zyrStatusBadSize},
    {false, 8, {2, 0}, true, 0, {0, 0}, zyrStatusBadSize, zyrStatusBadSize},
    {false, 8, {2, 2}, true, 0, {0, 0}, zyrStatusNullPointer, zyrStatusNullPointer},
    {false, 8, {2, 2}, false, -1, {0, 0}, zyrStatusBadStep, zyrStatusBadStep},
    {false, 8, {2, 2}, false, 8, {0, 2}, zyrStatusBadSize, zyrStatusBadSize},
    {false, 8, {2, 2}, false, 8, {4, 0}, zyrStatusBadSize, zyrStatusBadSize},
    {false, 8, {2, 2}, false, 8, {5, 2}, zyrStatusBadSize, zyrStatusBadSize},
    {false, 8, {2, 2}, false, 8, {4, 3}, zyrStatusBadSize, zyrStatusOk},
    {false, 8, {2, 2}, false, 8, {4, 5}, zyrStatusBadSize, zyrStatusBadSize},
    {false, 8, {2, 2}, false, 8, {4, 2}, zyrStatusOk, zyrStatusOk},
};

TEST(SampleUp, ChecksInOrderWriteNothing) {
  for (const PlaneCheck& c : kPlaneChecks) {
    for (int twoD = 0; twoD < 2; ++twoD) {
      std::vector<uint8_t> plane(8 * 6, 50);
      GuardedBuffer dst(8 * 5);
      const auto run = twoD ? zyriSampleUpH2V2_JPEG_8u_C1R : zyriSampleUpH2V1_JPEG_8u_C1R;
      const zyrStatusCode want = twoD ? c.wantH2V2 : c.wantH2V1;
      // Offset 9 is row 1, column 1 at a step of 8, which leaves the border readable for the rows
      // of the table that succeed.
      EXPECT_EQ(run(c.nullSrc ? nullptr : plane.data() + 9, c.srcStep, c.srcSize, c.nullDst ? nullptr : dst.data(),
                    c.dstStep, c.dstSize),
                want)
          << twoD;
      if (want != zyrStatusOk) {
        EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(dst.size(), kJunk));
      }
    }
  }
  uint8_t row[2] = {1, 2}, out[4];
  // Pointers are checked before the length, so a null with length 0 reports the null. Zero and
  // negative lengths are both refused.
  EXPECT_EQ(zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(nullptr, 0, nullptr), zyrStatusNullPointer);
  EXPECT_EQ(zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(row, 0, nullptr), zyrStatusNullPointer);
  EXPECT_EQ(zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(row, 0, out), zyrStatusBadSize);
  EXPECT_EQ(zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(row, -3, out), zyrStatusBadSize);
  EXPECT_EQ(zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(nullptr, row, 0, out), zyrStatusNullPointer);
  EXPECT_EQ(zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(row, nullptr, 0, out), zyrStatusNullPointer);
  EXPECT_EQ(zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(row, row, 0, nullptr), zyrStatusNullPointer);
  EXPECT_EQ(zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(row, row, 0, out), zyrStatusBadSize);
}

TEST(SampleUp, H2V2ResultsIndependentOfThreads) {
  Rng rng(92);
  for (const RegionSize dstSize : {RegionSize{128, 64}, RegionSize{129, 64}, RegionSize{301, 77}}) {
    // Two columns and two rows more than the region passed below, which starts at (1, 1). For 128
    // x 64 that is a 68 x 35 plane and a 66 x 33 region.
    const int step = dstSize.width / 2 + 4, rows = dstSize.height / 2 + 3;
    std::vector<uint8_t> plane(static_cast<size_t>(step) * rows);
    rng.fill(plane.data(), plane.size(), 0, 255);
    std::vector<uint8_t> reference;
    for (int threads : zyr::test::kThreadCounts) {
      std::vector<uint8_t> dst(static_cast<size_t>(dstSize.width) * dstSize.height, kJunk);
      zyr::test::withThreads(threads, [&] {
        ASSERT_EQ(zyriSampleUpH2V2_JPEG_8u_C1R(plane.data() + step + 1, step, {step - 2, rows - 2}, dst.data(),
                                               dstSize.width, dstSize),
                  0);
      });
      // The first thread count supplies the reference, and the later ones must match it byte for
      // byte.
      if (reference.empty()) reference = dst;
      EXPECT_EQ(dst, reference) << threads;
    }
  }
}

}  // namespace
