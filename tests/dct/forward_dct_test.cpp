// 8-bit forward DCT with quantisation: worked values, the vector kernels
// against the plain forms, every path and alignment, checks.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "block_support.h"
#include "exact_dct.h"
#include "forward_plain.h"
#include "jpeg/dct/forward_dct.h"
#include "support/guarded_buffer.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Block;
using zyr::test::filled;
using zyr::test::filledTable;
using zyr::test::GuardedBuffer;
using zyr::test::GuardedImage;
using zyr::test::kJunk;
using zyr::test::OffsetArray;
using zyr::test::Table;
using zyr::test::toVector;

using zyr::test::plainForward;

// The status check is an EXPECT because the ASSERT macros return without a value and cannot be
// used in a function that returns a Block, so a failed call is reported and the test goes on.
Block forwardOf(const Block& values, const Table& table) {
  Block out;
  EXPECT_EQ(zyriDCTQuantFwd8x8_JPEG_16s_C1(values.data(), out.data(), table.data()), zyrStatusOk);
  return out;
}

// The quantiser computes c * t / 2^15, so an entry of 32768 = 2^15 multiplies by 1 and the tests
// see the bare DCT coefficients.
const Table kIdentity = filledTable(32768);

TEST(DctFwd, WorkedTransforms) {
  struct Case {
    int w;
    int16_t dc;
  };
  // A constant block has only a DC term, and that term is 8 times the value: 255 * 8 = 2040 and
  // -256 * 8 = -2048, the ends of the range the transform handles without saturating.
  for (const Case c : {Case{255, 2040}, Case{-256, -2048}, Case{0, 0}, Case{1, 8}, Case{-128, -1024}}) {
    Block want = filled(0);
    want[0] = c.dc;
    EXPECT_EQ(forwardOf(filled(static_cast<int16_t>(c.w)), kIdentity), want) << c.w;
  }
  // Outside -256..255 the 16-bit sums saturate and the row sum wraps.
  for (const int w : {256, 300, -257, -512}) EXPECT_EQ(forwardOf(filled(static_cast<int16_t>(w)), kIdentity)[0], -2048) << w;

  // 100 * cos((2x + 1) * pi / 16), rounded: the first horizontal basis function. All rows are
  // equal, so only the first eight coefficients can differ from zero.
  const int16_t cosineRow[8] = {98, 83, 56, 20, -20, -56, -83, -98};
  Block cosine, checker;
  for (int i = 0; i < 64; ++i) {
    cosine[i] = cosineRow[i % 8];
    checker[i] = static_cast<int16_t>((i / 8 + i % 8) % 2 == 0 ? 127 : -128);
  }
  // The exact coefficient 1 is about 566.09. The -2 and 2 at 3 and 5 come from rounding the cosine
  // samples to integers (exactly about -2.10 and 1.68), so they belong to the input and are not
  // errors of the transform.
  Block want = filled(0);
  want[1] = 566;
  want[3] = -2;
  want[5] = 2;
  EXPECT_EQ(forwardOf(cosine, kIdentity), want);
  // The checkerboard has 32 values of 127 and 32 of -128. Their sum is -32, and DC is the sum over
  // 8, hence -4. Nearly all the energy lands in coefficient 63, the highest frequency in both
  // directions.
  const Block got = forwardOf(checker, kIdentity);
  EXPECT_EQ(got[0], -4);
  EXPECT_EQ(got[63], 837);
}

TEST(DctFwd, LevelShiftedSamples) {
  struct Case {
    uint8_t sample;
    uint16_t entry;
    int16_t dc;
  };
  // 0 - 128 = -128: DC -1024, quantised by 16 -64; 255: DC 1016, 63.5 rounds to 64.
  for (const Case c : {Case{128, 2048, 0}, Case{0, 32768, -1024}, Case{0, 2048, -64}, Case{255, 32768, 1016},
                       Case{255, 2048, 64}}) {
    // A step of 13 for rows of 8 leaves five bytes between rows, so code that took the samples as
    // packed would read the wrong ones.
    GuardedImage src(8, 8, 13);
    for (int y = 0; y < 8; ++y) std::fill(src.row(y), src.row(y) + 8, c.sample);
    Block out;
    const Table table = filledTable(c.entry);
    ASSERT_EQ(zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(src.data(), 13, out.data(), table.data()), zyrStatusOk);
    Block want = filled(0);
    want[0] = c.dc;
    EXPECT_EQ(out, want) << int(c.sample);
  }
}

TEST(QuantFwdMul, RoundsHalfToEvenAndSaturates) {
  struct Case {
    int16_t c;
    uint16_t t;
    int16_t q;
  };
  // With shift 15, an entry of 2048 divides by 16: 24 gives 1.5 and 40 gives 2.5, both rounded to
  // the even 2, while 8 gives 0.5 and so 0. 3277 is slightly more than 2^15 / 10, so 5 * 3277 /
  // 2^15 is just above a half and rounds up to 1, where an exact tenth would tie and give 0. 32767
  // * 65535 / 2^15 is about 65533 and saturates.
  const Case kCases[] = {{24, 2048, 2},   {40, 2048, 2},   {8, 2048, 0},          {-8, 2048, 0},
                         {-24, 2048, -2}, {1000, 2048, 62}, {32767, 65535, 32767}, {-32768, 65535, -32768},
                         {5, 16384, 2},   {-3, 16384, -2},  {3, 16384, 2},         {5, 3277, 1},
                         {15, 3277, 2},   {1234, 32768, 1234}};
  // Every case at every position of a 64-value run, so that both the vector
  // body and the scalar tail see it.
  for (const Case& c : kCases) {
    std::vector<int16_t> src(67, c.c), dst(67);
    std::vector<uint16_t> mul(67, c.t);
    // 64 is one whole block, 67 leaves three values after the last group of eight, and 7 is too
    // short for a group of eight.
    for (const int n : {64, 67, 7}) {
      zyr::ownzj_QuantFwdMul_JPEG_16s_C1(mul.data(), src.data(), dst.data(), n, 15);
      for (int i = 0; i < n; ++i) ASSERT_EQ(dst[i], c.q) << c.c << " * " << c.t << " at " << i;
    }
  }
}

TEST(QuantFwdMul, VectorMatchesPlainForAnyShift) {
  zyr::test::Rng rng(11);
  // The DCT itself quantises with shift 15 only; the other shifts pin the kernel's general
  // contract.
  for (int shift = 2; shift <= 16; ++shift) {
    // Lengths on both sides of a group of 8 or 16: 15 is one short of two groups, and 71 is a
    // block with a tail of seven.
    for (const int n : {1, 8, 15, 16, 64, 71}) {
      const auto src = rng.values<int16_t>(n, -32768, 32767);
      const auto mul = rng.values<uint16_t>(n, 0, 65535);
      std::vector<int16_t> got(n), want(n);
      zyr::ownzj_QuantFwdMul_JPEG_16s_C1(mul.data(), src.data(), got.data(), n, shift);
      zyr::scalar::quantFwdMul(mul.data(), src.data(), want.data(), n, shift);
      ASSERT_EQ(got, want) << "shift " << shift << " n " << n;
    }
  }
}

// Random blocks, extremes included, through all three exports and every
// alignment, against the plain forms.
TEST(DctFwd, ExportsMatchPlainFormsEverywhere) {
  zyr::test::Rng rng(12);
  // Full-range values make the 16-bit sums saturate and wrap. The vector code must reproduce the
  // plain result there too, so a change in the order of additions can fail here while the in-range
  // blocks still pass.
  const auto blocks = zyr::test::randomBlocks(rng, 40, -32768, 32767);
  const auto inRange = zyr::test::randomBlocks(rng, 40, -256, 255);
  const auto tables = zyr::test::randomTables(rng, 4, 0, 65535);
  std::vector<Table> all = tables;
  all.push_back(zyr::test::reciprocals(filledTable(1)));
  all.push_back(zyr::test::reciprocals(filledTable(255)));
  for (const auto* set : {&blocks, &inRange}) {
    for (const Block& values : *set) {
      for (const Table& table : all) {
        const Block want = plainForward(values, table);
        for (const int offset : zyr::test::kOffsets) {
          // For offsets 0 to 15 the source never shares its alignment with the destination or the
          // table: offset 0 goes with 15 and 5.
          OffsetArray<int16_t> src(64, offset), dst(64, 15 - offset);
          OffsetArray<uint16_t> tab(64, (offset + 5) % 16);
          src.set(values);
          tab.set(table);
          ASSERT_EQ(zyriDCTQuantFwd8x8_JPEG_16s_C1(src.get(), dst.get(), tab.get()), zyrStatusOk);
          ASSERT_EQ(dst.values(), toVector(want));
          // This has to come before the in-place call below, which overwrites src with the result.
          ASSERT_EQ(src.values(), toVector(values));
          ASSERT_TRUE(dst.slackUntouched());
          ASSERT_EQ(zyriDCTQuantFwd8x8_JPEG_16s_C1I(src.get(), tab.get()), zyrStatusOk);
          ASSERT_EQ(src.values(), toVector(want));
        }
        // The same block as source and destination of the out-of-place form.
        Block inPlace = values;
        // Passes only if no source value is read after a result has been stored over it.
        ASSERT_EQ(zyriDCTQuantFwd8x8_JPEG_16s_C1(inPlace.data(), inPlace.data(), table.data()), zyrStatusOk);
        ASSERT_EQ(inPlace, want);
      }
    }
  }
}

TEST(DctFwd, SamplesAtAnyStepMatchPlainForms) {
  zyr::test::Rng rng(13);
  const Table table = zyr::test::reciprocals(filledTable(3));
  for (int n = 0; n < 50; ++n) {
    for (const int step : {8, 9, 16, 27}) {
      for (const int offset : {0, 1, 5}) {
        // The buffer ends with the eighth sample of the last row, not with a full step, so a wider
        // load on row 7 runs past its end.
        GuardedBuffer buf(7 * step + 8 + offset);
        uint8_t* src = buf.data() + offset;
        rng.fill(buf.data(), buf.size(), 0, 255);
        if (n < 2) buf.fill(n == 0 ? 0 : 255);
        Block shifted, widened;
        for (int i = 0; i < 64; ++i) {
          // Two versions of the input: widened keeps the samples at 0..255 for the kernel that
          // transforms them without a level shift, and shifted holds them less 128 for the others.
          widened[i] = src[(i / 8) * step + i % 8];
          shifted[i] = static_cast<int16_t>(widened[i] - 128);
        }
        Block got;
        ASSERT_EQ(zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(src, step, got.data(), table.data()), zyrStatusOk);
        ASSERT_EQ(got, plainForward(shifted, table));

        Block level;
        zyr::ownzj_Sub128_8x8_JPEG_8u16s_C1R(src, static_cast<uint32_t>(step), level.data());
        ASSERT_EQ(level, shifted);
        Block plain, kernel;
        zyr::scalar::dctFwd8x8(widened.data(), plain.data());
        zyr::ownzj_DCTFwd8x8_JPEG_8u16s_C1R(src, step, kernel.data());
        ASSERT_EQ(kernel, plain);
        std::vector<int16_t> rows(8 * step);
        for (int i = 0; i < 64; ++i) rows[(i / 8) * step + i % 8] = shifted[i];
        // plain is recomputed from the shifted values here; until this line it holds the transform
        // of the widened ones.
        zyr::scalar::dctFwd8x8(shifted.data(), plain.data());
        // The step is in bytes, hence 2 * step for rows laid out step 16-bit values apart.
        zyr::ownzj_DCTFwd8x8_JPEG_16s_C1R(rows.data(), 2 * step, kernel.data());
        ASSERT_EQ(kernel, plain);
        zyr::ownzj_DCTFwd8x8_JPEG_16s_C1(shifted.data(), kernel.data());
        ASSERT_EQ(kernel, plain);
      }
    }
  }
}

// Within 1 of the exact T.81 coefficient, rounded, for values in -256..255.
TEST(DctFwd, CloseToExactTransform) {
  zyr::test::Rng rng(14);
  // The bound of 1 holds only for this input range: a constant block of 256 already yields a DC of
  // -2048 instead of 2048.
  for (const Block& values : zyr::test::randomBlocks(rng, 200, -256, 255)) {
    const Block got = forwardOf(values, kIdentity);
    const auto exact = zyr::test::exactForward(values);
    for (int v = 0; v < 8; ++v)
      for (int u = 0; u < 8; ++u)
        ASSERT_LE(std::abs(got[8 * v + u] - std::lround(exact[8 * v + u])), 1) << v << "," << u;
  }
}

TEST(DctFwd, ChecksInOrderWriteNothing) {
  GuardedBuffer src(128), dst(128), table(128);
  const auto* s8 = src.data();
  const auto* s16 = src.as<int16_t>();
  auto* d = dst.as<int16_t>();
  const auto* t = table.as<uint16_t>();
  struct Case {
    zyrStatusCode got, want;
  };
  // The calls run while this array is initialised, so the loop only compares stored codes. The
  // order pinned is source and destination pointers, then step, then table: a null table with step
  // 0 reports the bad step.
  const Case kCases[] = {
      {zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(nullptr, 0, nullptr, nullptr), zyrStatusNullPointer},
      {zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(s8, 0, nullptr, t), zyrStatusNullPointer},
      {zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(s8, 0, d, nullptr), zyrStatusBadStep},
      {zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(s8, -8, d, t), zyrStatusBadStep},
      {zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(s8, 8, d, nullptr), zyrStatusNullPointer},
      {zyriDCTQuantFwd8x8_JPEG_16s_C1(nullptr, nullptr, nullptr), zyrStatusNullPointer},
      {zyriDCTQuantFwd8x8_JPEG_16s_C1(s16, nullptr, t), zyrStatusNullPointer},
      {zyriDCTQuantFwd8x8_JPEG_16s_C1(s16, d, nullptr), zyrStatusNullPointer},
      {zyriDCTQuantFwd8x8_JPEG_16s_C1I(nullptr, t), zyrStatusNullPointer},
      {zyriDCTQuantFwd8x8_JPEG_16s_C1I(d, nullptr), zyrStatusNullPointer},
  };
  for (const Case& c : kCases) EXPECT_EQ(c.got, c.want);
  // All cases share one destination, so this single comparison covers every call above, the
  // in-place ones included.
  EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(128, kJunk));
}

}  // namespace
