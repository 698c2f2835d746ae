// Sparse and reduced inverse DCTs: worked values, the identities with the
// full inverse, the coefficients each form ignores, checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "block_support.h"
#include "exact_dct.h"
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

using InverseFn = zyrStatusCode (*)(const int16_t*, uint8_t*, int, const uint16_t*);

// Tests five inverse DCTs that dequantise a block and write 8-bit samples: three that read just a
// low-frequency corner and fill 8x8, and two that produce a reduced 4x4 or 2x2 block. A table of
// forms lets the tests share one guarded runner. Results are compared with worked values, with the
// full inverse, with the same form after unused coefficients were replaced by noise, and with
// means of an exact floating-point inverse. Alignment and argument checks follow.
struct Form {
  const char* name;
  InverseFn fn;
  int side;  // output rows and columns
};

// The references below pick entries by index, so the order here must not change without them.
const Form kForms[] = {
    {"1x1", zyriDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R, 8},
    {"2x2", zyriDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R, 8},
    {"4x4", zyriDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R, 8},
    {"To4x4", zyriDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R, 4},
    {"To2x2", zyriDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R, 2},
};
const Form& k1x1 = kForms[0];
const Form& k2x2 = kForms[1];
const Form& k4x4 = kForms[2];
const Form& kTo4x4 = kForms[3];
const Form& kTo2x2 = kForms[4];

// The output block as side x side samples, written through a guarded image
// whose bytes outside the block must keep their junk.
std::vector<uint8_t> run(const Form& form, const Block& coefficients, const Table& table, int step = 11) {
  // The default step of 11 leaves three gap bytes after an 8-sample row and nine after a 2-sample
  // one, where a write past the row would show.
  GuardedImage dst(form.side, form.side, step);
  EXPECT_EQ(form.fn(coefficients.data(), dst.data(), step, table.data()), zyrStatusOk);
  std::vector<uint8_t> out;
  for (int y = 0; y < form.side; ++y) {
    out.insert(out.end(), dst.row(y), dst.row(y) + form.side);
    if (y + 1 < form.side) {
      for (int x = form.side; x < step; ++x) EXPECT_EQ(dst.row(y)[x], kJunk) << form.name;
    }
  }
  return out;
}

// Builds a block whose rows are each constant, with one listed value per output row.
std::vector<uint8_t> rowsOf(const Form& form, std::initializer_list<uint8_t> perRow) {
  std::vector<uint8_t> out;
  for (const uint8_t v : perRow) out.insert(out.end(), form.side, v);
  return out;
}

// Reference for the corner forms, written with step 8 so that the samples are packed.
std::vector<uint8_t> fullInverse(const Block& coefficients, const Table& table) {
  std::vector<uint8_t> s(64);
  EXPECT_EQ(zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(coefficients.data(), s.data(), 8, table.data()), zyrStatusOk);
  return s;
}

Block dcOnly(int16_t dc) {
  Block b = filled(0);
  b[0] = dc;
  return b;
}

const Table kOnes = filledTable(1);

TEST(SparseInverse, WorkedValues) {
  // With zero coefficients the table cannot matter, and the level shift alone gives 128.
  for (const Form& f : kForms) EXPECT_EQ(run(f, filled(0), filledTable(57)), std::vector<uint8_t>(f.side * f.side, 128));

  // A DC of 12 is 12 / 8 = 1.5 above 128, a tie. These rows pin down how it falls: 129 in the two
  // middle rows and 130 elsewhere.
  const std::vector<uint8_t> dc12Full = rowsOf(k2x2, {130, 130, 130, 129, 129, 130, 130, 130});
  EXPECT_EQ(run(k1x1, dcOnly(12), kOnes), std::vector<uint8_t>(64, 129));
  EXPECT_EQ(run(k2x2, dcOnly(12), kOnes), dc12Full);
  EXPECT_EQ(run(k4x4, dcOnly(12), kOnes), dc12Full);
  EXPECT_EQ(run(kTo4x4, dcOnly(12), kOnes), rowsOf(kTo4x4, {130, 129, 129, 130}));
  EXPECT_EQ(run(kTo2x2, dcOnly(12), kOnes), rowsOf(kTo2x2, {130, 129}));
  for (const Form& f : kForms) {
    EXPECT_EQ(run(f, dcOnly(8), kOnes), std::vector<uint8_t>(f.side * f.side, 129)) << f.name;
    // 13 / 8 = 1.625 rounds to 2 in the other forms, while the DC-only form drops the fraction and
    // adds 1.
    EXPECT_EQ(run(f, dcOnly(13), kOnes), std::vector<uint8_t>(f.side * f.side, &f == &k1x1 ? 129 : 130)) << f.name;
  }

  // The DC-only form keeps the whole product; its 16-bit sum wraps.
  EXPECT_EQ(run(k1x1, dcOnly(1000), filledTable(40)), std::vector<uint8_t>(64, 255));
  // 1000 * 40 = 40000 wraps to -25536 in 16 bits, so the output clamps to 0 instead of 255.
  EXPECT_EQ(run(k2x2, dcOnly(1000), filledTable(40)), std::vector<uint8_t>(64, 0));
  EXPECT_EQ(run(k4x4, dcOnly(1000), filledTable(40)), std::vector<uint8_t>(64, 0));
  // The product over 8 is 32639, and adding 128 gives 32767, which still clamps to 255. One more
  // makes 32768, which wraps negative and clamps to 0.
  EXPECT_EQ(run(k1x1, dcOnly(32639), filledTable(8)), std::vector<uint8_t>(64, 255));
  EXPECT_EQ(run(k1x1, dcOnly(32640), filledTable(8)), std::vector<uint8_t>(64, 0));

  Block one = filled(0);
  // Index 1 is the first horizontal frequency, so rows are alike and values fall from left to
  // right. The first two exact samples are about 17.3 and 14.7 above 128, and their mean of 16.0
  // gives 144.
  one[1] = 100;
  std::vector<uint8_t> want4, want2;
  for (int y = 0; y < 4; ++y) want4.insert(want4.end(), {144, 135, 121, 112});
  for (int y = 0; y < 2; ++y) want2.insert(want2.end(), {139, 117});
  EXPECT_EQ(run(kTo4x4, one, kOnes), want4);
  EXPECT_EQ(run(kTo2x2, one, kOnes), want2);
}

// Zero outside the corner: exactly the full inverse, extremes and wrapping
// products included; anything outside the corner is ignored.
TEST(SparseInverse, CornerFormsEqualFullInverse) {
  zyr::test::Rng rng(51);
  // Entries up to 65535 make the products overflow 16 bits, so wrapping has to match too.
  std::vector<Table> tables = zyr::test::randomTables(rng, 3, 0, 65535);
  tables.push_back(kOnes);
  tables.push_back(filledTable(255));
  for (const auto& [form, corner] : {std::pair{&k2x2, 2}, std::pair{&k4x4, 4}}) {
    for (const int range : {32767, 2047}) {
      for (const Block& random : zyr::test::randomBlocks(rng, 60, -range - 1, range)) {
        for (const Table& table : tables) {
          Block cornerOnly = filled(0);
          for (int v = 0; v < corner; ++v)
            for (int u = 0; u < corner; ++u) cornerOnly[8 * v + u] = random[8 * v + u];
          const std::vector<uint8_t> want = fullInverse(cornerOnly, table);
          ASSERT_EQ(run(*form, cornerOnly, table), want) << form->name;
          // The same expected block as for the cleared one: coefficients outside the corner must
          // have no effect.
          ASSERT_EQ(run(*form, random, table), want) << form->name;
        }
      }
    }
  }
}

// The coefficients the reduced forms must not depend on: row and column 4 for
// the 4x4 output, and also rows and columns 2 and 6 for the 2x2 one, replaced
// by noise.  (Their agreement with the plain formulas is the kernel
// registry's.)
TEST(ReducedInverse, IgnoreUnusedCoefficients) {
  zyr::test::Rng rng(52);
  std::vector<Table> tables = zyr::test::randomTables(rng, 3, 0, 65535);
  tables.push_back(kOnes);
  for (const Table& t : zyr::test::randomTables(rng, 2, 1, 255)) tables.push_back(t);
  for (const int range : {32767, 2047}) {
    for (const Block& coefficients : zyr::test::randomBlocks(rng, 60, -range - 1, range)) {
      for (const Table& table : tables) {
        // Taken before the noise goes in, as the reference for both comparisons.
        const std::vector<uint8_t> want4 = run(kTo4x4, coefficients, table);
        const std::vector<uint8_t> want2 = run(kTo2x2, coefficients, table);
        Block noise = coefficients;
        for (int i = 0; i < 8; ++i) {
          // Overwrites row 4, and the next line column 4.
          noise[8 * 4 + i] = static_cast<int16_t>(rng.uniform(-32768, 32767));
          noise[8 * i + 4] = static_cast<int16_t>(rng.uniform(-32768, 32767));
        }
        ASSERT_EQ(run(kTo4x4, noise, table), want4);
        // The noise in row and column 4 stays in place, so the 2x2 form is tested with all three
        // rows and columns replaced.
        for (const int k : {2, 6}) {
          for (int i = 0; i < 8; ++i) {
            noise[8 * k + i] = static_cast<int16_t>(rng.uniform(-32768, 32767));
            noise[8 * i + k] = static_cast<int16_t>(rng.uniform(-32768, 32767));
          }
        }
        ASSERT_EQ(run(kTo2x2, noise, table), want2);
      }
    }
  }
}

// Against the exact mean of the T.81 inverse over each area: within one, on
// coefficient blocks of natural 8-bit images.
TEST(ReducedInverse, CloseToMeansOfExactInverse) {
  std::vector<int16_t> coefficients(64);
  int blocks = 0;
  for (const auto& samples : zyr::test::photographBlocks(97)) {
    Block shifted, c;
    // Moves samples from 0..255 to -128..127 before the forward transform.
    for (int i = 0; i < 64; ++i) shifted[i] = static_cast<int16_t>(samples[i] - 128);
    // 32768 is the reciprocal entry of quantiser 1, so the coefficients are not scaled down.
    const Table identity = filledTable(32768);
    ASSERT_EQ(zyriDCTQuantFwd8x8_JPEG_16s_C1(shifted.data(), c.data(), identity.data()), zyrStatusOk);
    std::array<double, 64> exact = zyr::test::exactInverse(c);
    for (double& s : exact) s += 128;  // the level shift
    // The area is 8 / side, the edge of the square of full-size samples behind one output sample.
    for (const auto& [form, area] : {std::pair{&kTo4x4, 2}, std::pair{&kTo2x2, 4}}) {
      const std::vector<uint8_t> got = run(*form, c, kOnes);
      for (int y = 0; y < form->side; ++y)
        for (int x = 0; x < form->side; ++x) {
          double mean = 0;
          // For the 2x2 form, output row 1 and column 0 average rows 4 to 7 and columns 0 to 3.
          for (int dy = 0; dy < area; ++dy)
            for (int dx = 0; dx < area; ++dx) mean += exact[8 * (y * area + dy) + x * area + dx];
          // Clamping comes after averaging, so single samples beyond 0..255 still count in full
          // towards the mean.
          mean = std::clamp(mean / (area * area), 0.0, 255.0);
          ASSERT_LE(std::abs(got[form->side * y + x] - std::lround(mean)), 1) << form->name;
        }
    }
    ++blocks;
  }
  // Without blocks the loop compared nothing, so the test is reported as skipped, not passed.
  if (blocks == 0) GTEST_SKIP() << "photograph missing";
}

TEST(SparseInverse, SameAtEveryAlignment) {
  zyr::test::Rng rng(53);
  const auto blocks = zyr::test::randomBlocks(rng, 10, -2048, 2047);
  const Table table = zyr::test::randomTables(rng, 1, 0, 255).back();
  for (const Form& f : kForms) {
    for (const Block& coefficients : blocks) {
      const std::vector<uint8_t> want = run(f, coefficients, table);
      for (const int offset : zyr::test::kOffsets) {
        OffsetArray<int16_t> src(64, offset);
        // The two offsets add up to 15, so one is always odd and the coefficients and table never
        // share an alignment.
        OffsetArray<uint16_t> tab(64, 15 - offset);
        src.set(coefficients);
        tab.set(table);
        // The block ends exactly at the end of the buffer, so a store wider than the last row
        // would run into the guard.
        GuardedBuffer dst(f.side * f.side + offset);
        ASSERT_EQ(f.fn(src.get(), dst.data() + offset, f.side, tab.get()), zyrStatusOk);
        ASSERT_EQ(std::vector<uint8_t>(dst.data() + offset, dst.data() + dst.size()), want) << f.name;
      }
    }
  }
}

TEST(SparseInverse, ChecksInOrderWriteNothing) {
  for (const Form& f : kForms) {
    GuardedBuffer src(128), dst(128), table(128);
    const auto* s = src.as<int16_t>();
    const auto* t = table.as<uint16_t>();
    uint8_t* d = dst.data();
    // Step 0 is wrong too, so a null pointer among the first arguments is reported before it.
    EXPECT_EQ(f.fn(nullptr, nullptr, 0, nullptr), zyrStatusNullPointer) << f.name;
    EXPECT_EQ(f.fn(s, nullptr, 0, t), zyrStatusNullPointer) << f.name;
    // The null table is reported only once the step is valid: with step 0 the status is the step
    // error, and with step 8 below it is the null pointer.
    EXPECT_EQ(f.fn(s, d, 0, nullptr), zyrStatusBadStep) << f.name;
    EXPECT_EQ(f.fn(s, d, -1, t), zyrStatusBadStep) << f.name;
    EXPECT_EQ(f.fn(s, d, 8, nullptr), zyrStatusNullPointer) << f.name;
    EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(128, kJunk)) << f.name;
  }
}

}  // namespace
