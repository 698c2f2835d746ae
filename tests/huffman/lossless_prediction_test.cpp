// Lossless JPEG prediction: argument checks, the worked cases of T.81 H.1,
// and whole-image round trips
// checked against a direct reading of T.81 H.1 (first row, first column).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "jpeg/huffman/lossless_prediction.h"
#include "support/guarded_buffer.h"
#include "support/random.h"
#include "zyrjp/huffman.h"

namespace zyr::test {
namespace {

// A guarded row of int16 values starting `offset` bytes (0 or 1) into its
// buffer, so offset 1 gives an odd pointer; the row ends flush at the guard.
struct Row {
  GuardedBuffer buf;
  int16_t* p;
  Row(int width, int offset = 0) : buf(2 * static_cast<size_t>(width) + offset) {
    p = reinterpret_cast<int16_t*>(buf.data() + offset);
  }
  // Copies bytes because p may be odd, where access through an int16_t pointer would be
  // misaligned. v must not hold more than width values; the guard begins right after the row.
  void set(const std::vector<int16_t>& v) { std::memcpy(p, v.data(), 2 * v.size()); }
  std::vector<int16_t> get(int width) const {
    std::vector<int16_t> v(width);
    std::memcpy(v.data(), p, 2 * v.size());
    return v;
  }
};

// True while the buffer still has the fill it was created with; the argument tests use it to show
// that a refused call stored nothing.
bool allJunk(const GuardedBuffer& b) {
  for (size_t i = 0; i < b.size(); ++i)
    if (b.data()[i] != kJunk) return false;
  return true;
}

// ---- argument checks: the cases of each function in its order ----

struct FirstRowCase {
  bool nullSrc, nullDst;
  int width, P, Pt;
  zyrStatusCode expected;
};

TEST(LosslessPrediction, FirstRowChecksInOrderAndWriteNothing) {
  // The third case is wrong in each argument and reports the null pointer; the fourth is wrong in
  // width and P and reports the width. P may be 2 to 16 and Pt must not be negative; no upper
  // limit on Pt is tested here, and FirstRowStartValue passes values above P.
  const FirstRowCase cases[] = {
      {true, false, 4, 8, 0, zyrStatusNullPointer},   {false, true, 4, 8, 0, zyrStatusNullPointer},
      {true, true, 0, 1, -1, zyrStatusNullPointer},   {false, false, 0, 1, 0, zyrStatusBadSize},
      {false, false, -3, 8, 0, zyrStatusBadSize},     {false, false, 4, 1, 0, zyrStatusParameterOutOfRange},
      {false, false, 4, 17, 0, zyrStatusParameterOutOfRange}, {false, false, 4, 8, -1, zyrStatusParameterOutOfRange},
  };
  using Fn = zyrStatusCode (*)(const int16_t*, int16_t*, int, int, int);
  for (const Fn fn : {&zyriDiffPredFirstRow_JPEG_16s_C1, &zyriReconstructPredFirstRow_JPEG_16s_C1}) {
    for (const auto& c : cases) {
      Row src(4), dst(4);
      src.set({1, 2, 3, 4});
      EXPECT_EQ(fn(c.nullSrc ? nullptr : src.p, c.nullDst ? nullptr : dst.p, c.width, c.P, c.Pt), c.expected);
      EXPECT_TRUE(allJunk(dst.buf));
    }
  }
}

struct RowCase {
  bool nullSrc, nullPrev, nullDst;
  int width, predictor;
  zyrStatusCode expected;
};

TEST(LosslessPrediction, RowChecksInOrderAndWriteNothing) {
  // The fourth case joins a null row with width 0 and predictor 0, the fifth drops the null:
  // pointers come first, then the width, then the predictor. Predictors 0 and 8 lie just outside
  // the range 1 to 7.
  const RowCase cases[] = {
      {true, false, false, 4, 1, zyrStatusNullPointer},  {false, true, false, 4, 1, zyrStatusNullPointer},
      {false, false, true, 4, 1, zyrStatusNullPointer},  {false, true, false, 0, 0, zyrStatusNullPointer},
      {false, false, false, 0, 0, zyrStatusBadSize},     {false, false, false, 4, 0, zyrStatusParameterOutOfRange},
      {false, false, false, 4, 8, zyrStatusParameterOutOfRange},
  };
  using Fn = zyrStatusCode (*)(const int16_t*, const int16_t*, int16_t*, int, int);
  for (const Fn fn : {&zyriDiffPredRow_JPEG_16s_C1, &zyriReconstructPredRow_JPEG_16s_C1}) {
    for (const auto& c : cases) {
      Row src(4), prev(4), dst(4);
      src.set({1, 2, 3, 4});
      prev.set({5, 6, 7, 8});
      EXPECT_EQ(fn(c.nullSrc ? nullptr : src.p, c.nullPrev ? nullptr : prev.p, c.nullDst ? nullptr : dst.p,
                   c.width, c.predictor),
                c.expected);
      EXPECT_TRUE(allJunk(dst.buf));
    }
  }
}

// ---- worked cases ----

std::vector<int16_t> diffFirst(const std::vector<int16_t>& x, int P, int Pt) {
  const int w = static_cast<int>(x.size());
  Row src(w), dst(w);
  src.set(x);
  EXPECT_EQ(zyriDiffPredFirstRow_JPEG_16s_C1(src.p, dst.p, w, P, Pt), zyrStatusOk);
  return dst.get(w);
}

// Runs the row difference on fresh buffers sized to the row, so that access past the end would
// meet the guard. above must be as long as x.
std::vector<int16_t> diffRow(const std::vector<int16_t>& x, const std::vector<int16_t>& above, int predictor) {
  const int w = static_cast<int>(x.size());
  Row src(w), prev(w), dst(w);
  src.set(x);
  prev.set(above);
  EXPECT_EQ(zyriDiffPredRow_JPEG_16s_C1(src.p, prev.p, dst.p, w, predictor), zyrStatusOk);
  return dst.get(w);
}

std::vector<int16_t> reconstructRow(const std::vector<int16_t>& d, const std::vector<int16_t>& above,
                                    int predictor) {
  const int w = static_cast<int>(d.size());
  Row src(w), prev(w), dst(w);
  src.set(d);
  prev.set(above);
  EXPECT_EQ(zyriReconstructPredRow_JPEG_16s_C1(src.p, prev.p, dst.p, w, predictor), zyrStatusOk);
  return dst.get(w);
}

TEST(LosslessPrediction, FirstRowStartValue) {
  // The first sample is taken against 2^(P - Pt - 1), the others against their left neighbour.
  // Here that is 128 - 128, 130 - 128 and 129 - 130.
  EXPECT_EQ(diffFirst({128, 130, 129}, 8, 0), (std::vector<int16_t>{0, 2, -1}));
  EXPECT_EQ(diffFirst({512, 0}, 12, 2), (std::vector<int16_t>{0, -512}));
  EXPECT_EQ(diffFirst({5}, 2, 0), (std::vector<int16_t>{3}));  // start 2
  EXPECT_EQ(diffFirst({0}, 16, 0), (std::vector<int16_t>{-32768}));  // start 32768 as 16 bits
  // A point transform of P or more: 2^((P - Pt - 1) mod 32) modulo 2^16.
  EXPECT_EQ(diffFirst({7}, 8, 8), (std::vector<int16_t>{7}));  // 2^31 -> 0
  // 8 - 24 - 1 is -17, which is 15 modulo 32; with 26 it is -19, which is 13.
  EXPECT_EQ(diffFirst({7}, 8, 24), (std::vector<int16_t>{7 - 32768}));  // 2^15
  EXPECT_EQ(diffFirst({7}, 8, 26), (std::vector<int16_t>{7 - 8192}));  // 2^13
}

TEST(LosslessPrediction, WidthOneUsesOnlyTheStartOrTheSampleAbove) {
  for (int predictor = 1; predictor <= 7; ++predictor) {
    // Column 0 has no left neighbour, so the sample above serves as the prediction whatever the
    // predictor: 100 - 40 is 60.
    EXPECT_EQ(diffRow({100}, {40}, predictor), (std::vector<int16_t>{60}));
    EXPECT_EQ(reconstructRow({60}, {40}, predictor), (std::vector<int16_t>{100}));
  }
}

TEST(LosslessPrediction, PredictorsOfTableH1) {
  // The second sample of a row x = {Ra, X} below prev = {Rc, Rb}.
  struct Case {
    int predictor;
    int16_t ra, rb, rc, prediction;
  };
  // Halves are rounded down, also below zero: predictor 5 with Rb 3 and Rc 4 gives 9 + (-1 >> 1) =
  // 8, and predictor 6 with Ra 2 and Rc 5 gives 20 + (-3 >> 1) = 18. Division would give 9 and 19.
  const Case cases[] = {
      {1, 9, 20, 4, 9},  {2, 9, 20, 4, 20},   {3, 9, 20, 4, 4},   {4, 9, 20, 4, 25},
      {5, 9, 20, 4, 17}, {5, 9, 3, 4, 8},     {6, 9, 20, 4, 22},  {6, 2, 20, 5, 18},
      {7, 3, 4, 0, 3},   {7, -3, 0, 0, -2},   {7, -1, 1, 0, 0},   // 0xFFFF and 0x0001 predict 0
      {4, 32767, 32767, -32768, 32766},  // the 32-bit sum 98302 keeps its low 16 bits
  };
  for (const auto& c : cases) {
    const int16_t x = 1000;
    EXPECT_EQ(diffRow({c.ra, x}, {c.rc, c.rb}, c.predictor)[1], static_cast<int16_t>(x - c.prediction))
        << "predictor " << c.predictor << " Ra " << c.ra << " Rb " << c.rb << " Rc " << c.rc;
    // The first difference, Ra - Rc, lets the inverse rebuild Ra in column 0 before it predicts X
    // from it. In the last case it is 65535, which the cast turns into -1, and -32768 - 1 wraps
    // back to 32767.
    EXPECT_EQ(reconstructRow({static_cast<int16_t>(c.ra - c.rc), static_cast<int16_t>(x - c.prediction)},
                             {c.rc, c.rb}, c.predictor)[1],
              x);
  }
}

TEST(LosslessPrediction, PredictorTwoIgnoresTheLeftNeighbour) {
  // Each sample less the 1 above it. Had the left neighbour been used, the last three would be 1.
  EXPECT_EQ(diffRow({5, 6, 7, 8}, {1, 1, 1, 1}, 2), (std::vector<int16_t>{4, 5, 6, 7}));
}

TEST(LosslessPrediction, DifferencesWrapAndReconstructionRestores) {
  EXPECT_EQ(diffRow({32767}, {-32768}, 1), (std::vector<int16_t>{-1}));
  EXPECT_EQ(reconstructRow({-1}, {-32768}, 1), (std::vector<int16_t>{32767}));
}

TEST(LosslessPrediction, ReconstructionInPlaceEqualsSeparate) {
  Rng rng(11);
  const int w = 77;
  const auto d = rng.values<int16_t>(w, -32768, 32767), above = rng.values<int16_t>(w, -32768, 32767);
  for (int predictor = 1; predictor <= 7; ++predictor) {
    Row row(w), prev(w);
    row.set(d);
    prev.set(above);
    // Source and destination are one row, so each difference must be read before its sample is
    // stored over it, and what then stands to the left is a finished sample, no longer a
    // difference.
    ASSERT_EQ(zyriReconstructPredRow_JPEG_16s_C1(row.p, prev.p, row.p, w, predictor), zyrStatusOk);
    EXPECT_EQ(row.get(w), reconstructRow(d, above, predictor)) << "predictor " << predictor;
  }
  Row row(w), sep(w), dst(w);
  row.set(d);
  sep.set(d);
  ASSERT_EQ(zyriReconstructPredFirstRow_JPEG_16s_C1(row.p, row.p, w, 11, 1), zyrStatusOk);
  ASSERT_EQ(zyriReconstructPredFirstRow_JPEG_16s_C1(sep.p, dst.p, w, 11, 1), zyrStatusOk);
  EXPECT_EQ(row.get(w), dst.get(w));
}

// ---- whole images against T.81 H.1 ----

// The differences of an image by T.81 H.1 read directly: position (0, 0) from
// 2^(P - Pt - 1), the rest of row 0 from Ra, column 0 of later rows from Rb,
// everything else from the predictor; samples are unsigned, below 2^(P - Pt),
// and differences are taken modulo 2^16.
std::vector<int16_t> t81Differences(const std::vector<int32_t>& img, int w, int h, int P, int Pt, int predictor) {
  std::vector<int16_t> d(img.size());
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // img holds 32-bit values, so a sum of two 16-bit samples fits and a negative difference
      // keeps its sign for the shift.
      const auto s = [&](int yy, int xx) { return img[static_cast<size_t>(yy) * w + xx]; };
      int32_t prediction;
      if (y == 0 && x == 0) prediction = 1 << (P - Pt - 1);
      else if (y == 0) prediction = s(0, x - 1);
      else if (x == 0) prediction = s(y - 1, 0);
      else {
        const int32_t ra = s(y, x - 1), rb = s(y - 1, x), rc = s(y - 1, x - 1);
        const int32_t table[8] = {0, ra, rb, rc, ra + rb - rc, ra + ((rb - rc) >> 1), rb + ((ra - rc) >> 1),
                                  (ra + rb) >> 1};
        prediction = table[predictor];
      }
      d[static_cast<size_t>(y) * w + x] = static_cast<int16_t>(static_cast<uint16_t>(s(y, x) - prediction));
    }
  }
  return d;
}

// Samples lie in 0..2^bits - 1. The smooth kind is a slope to the right and down with noise of up
// to 2; the other is uniform noise over the range.
std::vector<int32_t> testImage(Rng& rng, int w, int h, int bits, bool smooth) {
  std::vector<int32_t> img(static_cast<size_t>(w) * h);
  const int32_t top = (1 << bits) - 1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int32_t v;
      if (smooth) {
        v = static_cast<int32_t>((static_cast<int64_t>(top) * (x + 2 * y)) / (w + 2 * h)) +
            static_cast<int32_t>(rng.uniform(-2, 2));
        // The noise can leave the range, as at (0, 0), where the slope is 0 and the noise may be
        // -2.
        v = std::clamp(v, 0, top);
      } else {
        v = static_cast<int32_t>(rng.uniform(0, top));
      }
      img[static_cast<size_t>(y) * w + x] = v;
    }
  return img;
}

TEST(LosslessPrediction, ImagesRoundTripForEveryPredictorPrecisionAndPointTransform) {
  Rng rng(14);
  const int w = 37, h = 5;
  for (int P = 2; P <= 16; ++P) {
    // Pt stays below P, so at least one bit is left and the shift P - Pt - 1 in t81Differences is
    // never negative.
    for (int Pt = 0; Pt < P; ++Pt) {
      for (int predictor = 1; predictor <= 7; ++predictor) {
        for (bool smooth : {false, true}) {
          const int bits = P - Pt;
          const auto img = testImage(rng, w, h, bits, smooth);
          std::vector<int16_t> samples(img.begin(), img.end()), diffs(img.size()), back(img.size());
          for (int y = 0; y < h; ++y) {
            const int16_t* row = samples.data() + static_cast<size_t>(y) * w;
            int16_t* out = diffs.data() + static_cast<size_t>(y) * w;
            // Row 0 has no row above and goes to the first-row function, which takes P and Pt;
            // later rows take the predictor and the row that starts w values before.
            ASSERT_EQ(y == 0 ? zyriDiffPredFirstRow_JPEG_16s_C1(row, out, w, P, Pt)
                             : zyriDiffPredRow_JPEG_16s_C1(row, row - w, out, w, predictor),
                      zyrStatusOk);
          }
          // Samples at or above 2^15 count as negative in predictors 5 to 7, so
          // T.81's unsigned arithmetic holds below 16 bits and for predictors 1 to 4.
          if (bits < 16 || predictor <= 4)
            EXPECT_EQ(diffs, t81Differences(img, w, h, P, Pt, predictor))
                << "P " << P << " Pt " << Pt << " predictor " << predictor << (smooth ? " smooth" : " random");
          // Rows are rebuilt from the top down, because row - w must already hold finished
          // samples. An error in one row would spread to those below.
          for (int y = 0; y < h; ++y) {
            const int16_t* in = diffs.data() + static_cast<size_t>(y) * w;
            int16_t* row = back.data() + static_cast<size_t>(y) * w;
            ASSERT_EQ(y == 0 ? zyriReconstructPredFirstRow_JPEG_16s_C1(in, row, w, P, Pt)
                             : zyriReconstructPredRow_JPEG_16s_C1(in, row - w, row, w, predictor),
                      zyrStatusOk);
          }
          ASSERT_EQ(back, samples) << "P " << P << " Pt " << Pt << " predictor " << predictor;
        }
      }
    }
  }
}

}  // namespace
}  // namespace zyr::test
