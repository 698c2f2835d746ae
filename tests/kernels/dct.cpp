// The JPEG DCTs and quantisers against their plain forms: every export and
// kernel, at every alignment, on random blocks with their extremes and on
// coefficient blocks from the forward transform of random samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <vector>

#include "dct/block_support.h"
#include "dct/forward_plain.h"
#include "jpeg/dct/float_dct.h"
#include "jpeg/dct/forward_dct.h"
#include "jpeg/dct/inverse_dct.h"
#include "jpeg/dct/inverse_passes.h"
#include "jpeg/dct/quantise.h"
#include "jpeg/dct/sparse_inverse_dct.h"
#include "registry.h"
#include "support/guarded_buffer.h"
#include "zyrjp/zyrjp.h"

namespace zyr::kernels {
namespace {

using zyr::test::Block;
using zyr::test::filledTable;
using zyr::test::GuardedBuffer;
using zyr::test::GuardedImage;
using zyr::test::kJunk;
using zyr::test::OffsetArray;
using zyr::test::plainForward;
using zyr::test::Table;
using zyr::test::toVector;

using zyr::test::FloatTable;
using zyr::test::filledFloats;


// Quantised coefficients as an encoder makes them: the forward transform of
// level-shifted random samples, smooth or noisy, by the quantiser `q`.
std::vector<Block> codedBlocks(zyr::test::Rng& rng, int count, uint16_t q) {
  // One quantiser for all 64 positions, in the reciprocal form that plainForward takes.
  const Table table = zyr::test::reciprocals(filledTable(q));
  std::vector<Block> blocks;
  for (int n = 0; n < count; ++n) {
    Block samples;
    // Even blocks vary by at most 12 around their base, odd ones by up to 255, so many samples of
    // the odd ones end up clamped to 0 or 255.
    const int base = static_cast<int>(rng.uniform(0, 255)), spread = n % 2 ? 255 : 12;
    // Clamping comes before the level shift, which keeps the result in -128..127: base 250 plus 12
    // gives 262, then 255, then 127.
    for (auto& s : samples) s = static_cast<int16_t>(std::clamp<int64_t>(base + rng.uniform(-spread, spread), 0, 255) - 128);
    blocks.push_back(plainForward(samples, table));
  }
  return blocks;
}

void checkQuantiseMatchPlainFormsAtEveryAlignment() {
  zyr::test::Rng rng(21);
  const auto blocks = zyr::test::randomBlocks(rng, 30, -32768, 32767);
  const auto tables = zyr::test::randomTables(rng, 6, 0, 65535);
  for (const Block& values : blocks)
    for (const Table& table : tables)
      for (const int offset : zyr::test::kOffsets) {
        OffsetArray<int16_t> block(64, offset);
        // The table's offset never equals the block's, because 3 * offset + 1 and offset differ by
        // an odd number. Code that relies on the two sharing an alignment therefore fails here.
        OffsetArray<uint16_t> tab(64, (offset * 3 + 1) % 16);
        tab.set(table);
        Block want;

        block.set(values);
        zyr::scalar::quantFwd8x8(values.data(), want.data(), table.data());
        ASSERT_EQ(zyriQuantFwd8x8_JPEG_16s_C1I(block.get(), tab.get()), zyrStatusOk);
        ASSERT_EQ(block.values(), toVector(want));

        // The forward call has overwritten the block in place, so the inverse needs the original
        // values put back.
        block.set(values);
        zyr::scalar::quantInv8x8(values.data(), want.data(), table.data());
        ASSERT_EQ(zyriQuantInv8x8_JPEG_16s_C1I(block.get(), tab.get()), zyrStatusOk);
        ASSERT_EQ(block.values(), toVector(want));
        ASSERT_TRUE(block.slackUntouched());

        // Out of place, and the 16-bit product: low half of c * q.
        OffsetArray<int16_t> out(64, 15 - offset);
        // An offset and 15 minus it are never equal, so the destination is always aligned
        // differently from the block above.
        zyr::ownzj_QuantInv8x8_JPEG_16s_C1(values.data(), out.get(), tab.get());
        ASSERT_EQ(out.values(), toVector(want));
        // The product fits an int even at its extreme, -32768 * 65535 = -2147450880, and the cast
        // keeps its low 16 bits: 300 * 200 = 60000 becomes -5536.
        for (int k = 0; k < 64; ++k) ASSERT_EQ(want[k], static_cast<int16_t>(values[k] * table[k]));
      }
}

void checkQuantFwdMulVectorMatchesPlainForAnyShift() {
  zyr::test::Rng rng(11);
  for (int shift = 2; shift <= 16; ++shift) {
    // Lengths of 8, 16 and 64 fill whole vectors of eight 16-bit lanes, 1 fills less than one, and
    // 15 and 71 leave a tail of seven.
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
void checkDctFwdExportsMatchPlainFormsEverywhere() {
  zyr::test::Rng rng(12);
  const auto blocks = zyr::test::randomBlocks(rng, 40, -32768, 32767);
  // Level-shifted 8-bit samples lie in -128..127; this set covers twice that range, while the
  // other covers all 16-bit inputs.
  const auto inRange = zyr::test::randomBlocks(rng, 40, -256, 255);
  const auto tables = zyr::test::randomTables(rng, 4, 0, 65535);
  std::vector<Table> all = tables;
  // The ends of the 8-bit quantiser range, 1 and 255, give the largest and smallest reciprocals
  // such a table can hold.
  all.push_back(zyr::test::reciprocals(filledTable(1)));
  all.push_back(zyr::test::reciprocals(filledTable(255)));
  for (const auto* set : {&blocks, &inRange}) {
    for (const Block& values : *set) {
      for (const Table& table : all) {
        // Computed once for all offsets, as alignment must not change the result.
        const Block want = plainForward(values, table);
        for (const int offset : zyr::test::kOffsets) {
          OffsetArray<int16_t> src(64, offset), dst(64, 15 - offset);
          OffsetArray<uint16_t> tab(64, (offset + 5) % 16);
          src.set(values);
          tab.set(table);
          ASSERT_EQ(zyriDCTQuantFwd8x8_JPEG_16s_C1(src.get(), dst.get(), tab.get()), zyrStatusOk);
          ASSERT_EQ(dst.values(), toVector(want));
          // The out-of-place form must leave its source alone. This has to be checked before the
          // in-place call, which reuses src as its input and then overwrites it.
          ASSERT_EQ(src.values(), toVector(values));
          ASSERT_TRUE(dst.slackUntouched());
          ASSERT_EQ(zyriDCTQuantFwd8x8_JPEG_16s_C1I(src.get(), tab.get()), zyrStatusOk);
          ASSERT_EQ(src.values(), toVector(want));
        }
        // The same block as source and destination of the out-of-place form.
        Block inPlace = values;
        ASSERT_EQ(zyriDCTQuantFwd8x8_JPEG_16s_C1(inPlace.data(), inPlace.data(), table.data()), zyrStatusOk);
        ASSERT_EQ(inPlace, want);
      }
    }
  }
}

// The blocks of 0 and 255 that drive each coefficient to its extremes: 255
// where the cosine basis function of frequency (u, v) is positive, 0 where
// it is negative (or the reverse), so that the transform's sums of samples are
// as large as samples make them.
std::vector<Block> extremeSampleBlocks() {
  std::vector<Block> blocks;
  // There are 128 blocks, two for each frequency. For k = 0 the basis is 1 everywhere, which gives
  // one block all 255 and one all 0; for k = 1 the left four columns are 255 and the right four 0,
  // then the reverse.
  for (int k = 0; k < 64; ++k)
    for (const bool positive : {true, false}) {
      Block b;
      const int u = k % 8, v = k / 8;
      for (int i = 0; i < 64; ++i) {
        const int x = i % 8, y = i / 8;
        // The basis is never zero: that would take (2x + 1) * u or (2y + 1) * v to be an odd
        // multiple of 8, which is impossible with u and v below 8. The two blocks of a pair are
        // therefore exact complements.
        const double basis = std::cos((2 * x + 1) * u * M_PI / 16) * std::cos((2 * y + 1) * v * M_PI / 16);
        b[i] = static_cast<int16_t>((basis > 0) == positive ? 255 : 0);
      }
      blocks.push_back(b);
    }
  return blocks;
}

// Samples at every step and offset, the extreme blocks first; the quantised
// export with tables below 2^15 (quantisers 3 and 16: 2048 makes ties of both
// parities) and with entries of 2^15 and more (quantiser 1, random entries).
void checkDctFwdSamplesAtAnyStepMatchPlainForms() {
  zyr::test::Rng rng(13);
  std::vector<Table> tables = {zyr::test::reciprocals(filledTable(3)), zyr::test::reciprocals(filledTable(16)),
                               zyr::test::reciprocals(filledTable(1))};
  tables.push_back(zyr::test::randomTables(rng, 1, 0, 65535).back());
  const std::vector<Block> extremes = extremeSampleBlocks();
  const int kExtremes = static_cast<int>(extremes.size());
  // The first 128 rounds use the extreme blocks; the last 50 keep the random fill as their
  // samples.
  for (int n = 0; n < kExtremes + 50; ++n) {
    for (const int step : {8, 9, 16, 27}) {
      for (const int offset : {0, 1, 5}) {
        // The buffer ends exactly at the last sample, with no gap after row 7. At step 27 and
        // offset 5 it has 202 bytes, and the last sample is byte 5 + 189 + 7 = 201, so a kernel
        // that loads more than 8 bytes of the last row leaves the buffer.
        GuardedBuffer buf(7 * step + 8 + offset);
        uint8_t* src = buf.data() + offset;
        // The whole buffer is filled, gaps between rows included, so that a read at a wrong column
        // or step picks up random bytes. The extreme block must be written after this.
        rng.fill(buf.data(), buf.size(), 0, 255);
        if (n < kExtremes)
          for (int i = 0; i < 64; ++i) src[(i / 8) * step + i % 8] = static_cast<uint8_t>(extremes[n][i]);
        // Two views of the same samples: shifted is what the level-shifting export works on,
        // widened is the raw 0..255 that the 8-bit transform kernel takes without a shift.
        Block shifted, widened;
        for (int i = 0; i < 64; ++i) {
          widened[i] = src[(i / 8) * step + i % 8];
          shifted[i] = static_cast<int16_t>(widened[i] - 128);
        }
        for (const Table& table : tables) {
          Block got;
          ASSERT_EQ(zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(src, step, got.data(), table.data()), zyrStatusOk);
          ASSERT_EQ(got, plainForward(shifted, table));
        }

        Block level;
        zyr::ownzj_Sub128_8x8_JPEG_8u16s_C1R(src, static_cast<uint32_t>(step), level.data());
        ASSERT_EQ(level, shifted);
        Block plain, kernel;
        zyr::scalar::dctFwd8x8(widened.data(), plain.data());
        zyr::ownzj_DCTFwd8x8_JPEG_8u16s_C1R(src, step, kernel.data());
        ASSERT_EQ(kernel, plain);
        // Here step counts 16-bit elements, while the kernel below takes bytes, hence 2 * step: at
        // step 9 the rows are 18 bytes apart.
        std::vector<int16_t> rows(8 * step);
        for (int i = 0; i < 64; ++i) rows[(i / 8) * step + i % 8] = shifted[i];
        // The reference is computed anew, because the 16-bit kernels get the shifted samples and
        // the comparison above used the raw ones.
        zyr::scalar::dctFwd8x8(shifted.data(), plain.data());
        zyr::ownzj_DCTFwd8x8_JPEG_16s_C1R(rows.data(), 2 * step, kernel.data());
        ASSERT_EQ(kernel, plain);
        zyr::ownzj_DCTFwd8x8_JPEG_16s_C1(shifted.data(), kernel.data());
        ASSERT_EQ(kernel, plain);
      }
    }
  }
}

// Every export and kernel against the plain form, extremes included, at
// every alignment; the identities between the exports.
void checkDctInvMatchesPlainFormEverywhere() {
  zyr::test::Rng rng(41);
  std::vector<Block> blocks = zyr::test::randomBlocks(rng, 40, -32768, 32767);
  for (const Block& b : zyr::test::randomBlocks(rng, 40, -2047, 2047)) blocks.push_back(b);
  // Coded blocks bring the small and zero coefficients that full-range random blocks seldom have,
  // and more of them as the quantiser grows.
  for (const uint16_t q : {1, 4, 16})
    for (const Block& b : codedBlocks(rng, 20, q)) blocks.push_back(b);
  std::vector<Table> tables = zyr::test::randomTables(rng, 3, 0, 65535);
  tables.push_back(filledTable(255));
  // A table of ones leaves the coefficients as they are, so the inverse transform is compared
  // without the effect of dequantisation.
  tables.push_back(filledTable(1));
  for (const Table& t : zyr::test::randomTables(rng, 3, 1, 255)) tables.push_back(t);
  for (const Block& coefficients : blocks) {
    for (const Table& table : tables) {
      Block want;
      zyr::scalar::dctQuantInv8x8(coefficients.data(), want.data(), table.data());
      for (const int offset : zyr::test::kOffsets) {
        OffsetArray<int16_t> src(64, offset), dst(64, 15 - offset);
        OffsetArray<uint16_t> tab(64, (offset + 9) % 16);
        src.set(coefficients);
        tab.set(table);
        ASSERT_EQ(zyriDCTQuantInv8x8_JPEG_16s_C1(src.get(), dst.get(), tab.get()), zyrStatusOk);
        ASSERT_EQ(dst.values(), toVector(want));
        ASSERT_TRUE(dst.slackUntouched());

        // Offset 0 gives tightly packed rows of 8 bytes; larger offsets open a gap, 15 bytes wide
        // at offset 5.
        const int step = 8 + offset * 3;
        GuardedImage samples(8, 8, step);
        ASSERT_EQ(zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(src.get(), samples.data(), step, tab.get()), zyrStatusOk);
        // The 16-bit result plus the level shift gives the same samples.
        GuardedImage shifted(8, 8, step);
        // The source step of 16 bytes is one row of eight 16-bit values, as want is a packed
        // block.
        ASSERT_EQ(zyriAdd128_JPEG_16s8u_C1R(want.data(), 16, shifted.data(), step, {8, 8}), zyrStatusOk);
        ASSERT_EQ(samples.bytes(), shifted.bytes());
        // Row 7 is left out: only the gaps between two rows are checked for junk.
        for (int y = 0; y < 7; ++y)
          for (int x = 8; x < step; ++x) ASSERT_EQ(samples.row(y)[x], kJunk);

        // This call must come last, since it overwrites the coefficients in src that both exports
        // above read.
        ASSERT_EQ(zyriDCTQuantInv8x8_JPEG_16s_C1I(src.get(), tab.get()), zyrStatusOk);
        ASSERT_EQ(src.values(), toVector(want));
      }
      Block same = coefficients;
      ASSERT_EQ(zyriDCTQuantInv8x8_JPEG_16s_C1(same.data(), same.data(), table.data()), zyrStatusOk);
      ASSERT_EQ(same, want);
    }
  }
}

// The kernels that take dequantised values and write at a step.
void checkDctInvSteppedKernelsMatchBlockForm() {
  zyr::test::Rng rng(42);
  for (const Block& values : zyr::test::randomBlocks(rng, 30, -32768, 32767)) {
    Block want;
    zyr::jpeg::dct::scalar::inverseBlock(values.data(), want.data());
    Block got;
    zyr::ownzj_DCTInv8x8_JPEG_16s_C1(values.data(), got.data());
    ASSERT_EQ(got, want);
    // Steps are in bytes. 16 is the tightest that holds eight 16-bit values, and 19 puts every
    // other row of the wide image at an odd distance from its start.
    for (const int step : {16, 19, 40}) {
      GuardedImage wide(16, 8, step), narrow(8, 8, step);
      zyr::ownzj_DCTInv8x8_JPEG_16s_C1R(values.data(), reinterpret_cast<int16_t*>(wide.data()), step);
      zyr::ownzj_DCTInv8x8_JPEG_16s8u_C1R(values.data(), narrow.data(), step);
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
          int16_t v;
          // Copied bytewise, because at step 19 a row need not be aligned for int16_t.
          std::memcpy(&v, wide.row(y) + 2 * x, 2);
          ASSERT_EQ(v, want[8 * y + x]);
          // Unlike the LS exports, this kernel adds no 128: it only clamps the transform's output,
          // so -5 becomes 0 and 300 becomes 255.
          ASSERT_EQ(narrow.row(y)[x], std::clamp<int>(want[8 * y + x], 0, 255));
        }
    }
  }
}

// The reduced inverses (4x4 and 2x2 outputs), exports and kernels, against
// their plain formulas; the exports write through a guarded image at tight
// and loose steps and leave the junk beside each row alone.
void checkReducedInverseMatchesPlainForms() {
  zyr::test::Rng rng(52);
  std::vector<Table> tables = zyr::test::randomTables(rng, 3, 0, 65535);
  tables.push_back(filledTable(1));
  for (const Table& t : zyr::test::randomTables(rng, 2, 1, 255)) tables.push_back(t);
  using Export = zyrStatusCode (*)(const int16_t*, uint8_t*, int, const uint16_t*);
  using Kernel = void (*)(const int16_t*, int16_t*);
  // Ties an output size to its export, its kernel and the plain form of that kernel. The kernel
  // and the plain form share a signature and take dequantised values; the export takes raw
  // coefficients and a table.
  struct Reduced {
    int side;
    Export exported;
    Kernel kernel, plain;
  };
  const Reduced forms[] = {
      {4, zyriDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R, zyr::ownzj_DCTInv8x8To4x4_JPEG_16s_C1, zyr::scalar::dctInv8x8To4x4},
      {2, zyriDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R, zyr::ownzj_DCTInv8x8To2x2_JPEG_16s_C1, zyr::scalar::dctInv8x8To2x2},
  };
  // The lower bound is -range - 1, so the two passes cover -32768..32767 and -2048..2047.
  for (const int range : {32767, 2047}) {
    for (const Block& coefficients : zyr::test::randomBlocks(rng, 60, -range - 1, range)) {
      for (const Table& table : tables) {
        Block dequantised;
        // The export dequantises for itself, whereas the two transforms below need it done
        // beforehand. One dequantised block serves both sizes.
        zyr::scalar::quantInv8x8(coefficients.data(), dequantised.data(), table.data());
        for (const Reduced& f : forms) {
          const int values = f.side * f.side;
          std::vector<int16_t> want(values), got(values);
          f.plain(dequantised.data(), want.data());
          f.kernel(dequantised.data(), got.data());
          ASSERT_EQ(got, want) << "side " << f.side;
          // The tightest step, a gap of a single byte, and a wider gap.
          for (const int step : {f.side, f.side + 1, 11}) {
            GuardedImage dst(f.side, f.side, step);
            ASSERT_EQ(f.exported(coefficients.data(), dst.data(), step, table.data()), zyrStatusOk);
            for (int y = 0; y < f.side; ++y) {
              // The export adds the level shift and clamps. The sum here is an int, so it cannot
              // wrap: 32767 + 128 = 32895 becomes 255.
              for (int x = 0; x < f.side; ++x)
                ASSERT_EQ(dst.row(y)[x], std::clamp(want[f.side * y + x] + 128, 0, 255)) << "side " << f.side;
              if (y + 1 < f.side)
                for (int x = f.side; x < step; ++x) ASSERT_EQ(dst.row(y)[x], kJunk) << "side " << f.side;
            }
          }
        }
      }
    }
  }
}

// The transforms in the lanes of vectors give the plain forms' floats exactly.
void checkFloatDctTransformsMatchPlainFormsBitForBit() {
  zyr::test::Rng rng(61);
  for (int n = 0; n < 300; ++n) {
    std::array<float, 64> in, want, got;
    // Every third block holds whole numbers in the range of 12-bit coefficients; the others hold
    // fractions up to 40000 in size, where a different order of additions would show in the
    // rounding.
    for (float& v : in) v = static_cast<float>(n % 3 == 0 ? rng.uniform(-2048, 2047) : rng.real(-40000, 40000));
    zyr::scalar::dctFwd8x8f(in.data(), want.data());
    zyr::ownzj_DCTFwd8x8_JPEG_32f_C1I(in.data(), got.data());
    // Comparing bytes rather than values also tells 0.0 from -0.0.
    ASSERT_EQ(std::memcmp(got.data(), want.data(), sizeof got), 0);
    std::array<float, 64> inPlace = in;
    // The kernel takes a source and a destination, and must give the same floats when they are the
    // same array, so it may not read an input it has already overwritten.
    zyr::ownzj_DCTFwd8x8_JPEG_32f_C1I(inPlace.data(), inPlace.data());
    ASSERT_EQ(std::memcmp(inPlace.data(), want.data(), sizeof want), 0);

    zyr::scalar::dctInv8x8f(in.data(), want.data());
    zyr::ownzj_DCTInv8x8_JPEG_32f_C1I(in.data(), got.data());
    ASSERT_EQ(std::memcmp(got.data(), want.data(), sizeof got), 0);
    // The forward call left its result in inPlace, so the input is restored before the inverse.
    inPlace = in;
    zyr::ownzj_DCTInv8x8_JPEG_32f_C1I(inPlace.data(), inPlace.data());
    ASSERT_EQ(std::memcmp(inPlace.data(), want.data(), sizeof want), 0);
  }
}

void checkFloatDctExportsMatchPlainFormsEverywhere() {
  zyr::test::Rng rng(62);
  std::vector<FloatTable> tables = {filledFloats(1.0f), filledFloats(1.0f / 255), filledFloats(0.5f)};
  for (int n = 0; n < 4; ++n) {
    FloatTable t;
    for (float& v : t) v = static_cast<float>(rng.real(0.001, 3.0));
    tables.push_back(t);
  }
  for (int n = 0; n < 60; ++n) {
    std::array<uint16_t, 64> samples;
    // Block 0 is all zeros and block 1 all 4095, the 12-bit maximum. After that, every seventh
    // block (7, 14, ...) draws from the full 16 bits and the others from 12 bits.
    for (auto& s : samples) s = static_cast<uint16_t>(n == 0 ? 0 : n == 1 ? 4095 : rng.uniform(0, n % 7 ? 4095 : 65535));
    Block coefficients;
    // Odd rounds take any 16-bit coefficient, even ones stay within 2047 in size.
    for (auto& c : coefficients) c = static_cast<int16_t>(n % 2 ? rng.uniform(-32768, 32767) : rng.uniform(-2047, 2047));
    for (const FloatTable& table : tables) {
      for (const int offset : zyr::test::kOffsets) {
        // A row of eight 16-bit samples takes 16 bytes, and an odd offset makes the step odd:
        // offset 1 gives 19, offset 2 gives 20. Rows then start at odd distances, which is why
        // they are filled with memcpy.
        const int step = 16 + 2 * offset + offset % 2;
        GuardedImage src(16, 8, step);
        for (int y = 0; y < 8; ++y) std::memcpy(src.row(y), samples.data() + 8 * y, 16);
        OffsetArray<float> tab(64, offset);
        tab.set(table.data());
        OffsetArray<int16_t> dst(64, 15 - offset);
        Block want;
        zyr::scalar::dctQuantFwd8x8f(reinterpret_cast<uint16_t*>(src.data()), step, want.data(), table.data());
        ASSERT_EQ(zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R(reinterpret_cast<uint16_t*>(src.data()), step, dst.get(),
                                                       tab.get()),
                  zyrStatusOk);
        ASSERT_EQ(dst.values(), zyr::test::toVector(want));

        OffsetArray<int16_t> csrc(64, offset);
        csrc.set(coefficients);
        // Both images have the same shape and step, so their bytes can be compared directly once
        // each has been written by its own form.
        GuardedImage out(16, 8, step), plain(16, 8, step);
        zyr::scalar::dctQuantInv8x8f(coefficients.data(), reinterpret_cast<uint16_t*>(plain.data()), step, table.data());
        ASSERT_EQ(zyriDCTQuantInv8x8LS_JPEG_16s16u_C1R(csrc.get(), reinterpret_cast<uint16_t*>(out.data()), step,
                                                       tab.get()),
                  zyrStatusOk);
        ASSERT_EQ(out.bytes(), plain.bytes());
        for (int y = 0; y < 7; ++y)
          for (int x = 16; x < step; ++x) ASSERT_EQ(out.row(y)[x], kJunk);
      }
    }
  }
}

// The blocks are made before the two closures, so neither includes the cost of making them. The
// closures do the same work on the same input, the first through the export and the second through
// the plain form.
void benchInverse(BenchTable& table) {
  zyr::test::Rng rng(43);
  const std::vector<Block> blocks = codedBlocks(rng, 64, 4);
  const Table ones = filledTable(1);
  Block out;
  table.row("64 coded blocks",
            [&] {
              for (const Block& b : blocks) zyriDCTQuantInv8x8_JPEG_16s_C1(b.data(), out.data(), ones.data());
            },
            [&] {
              for (const Block& b : blocks) zyr::scalar::dctQuantInv8x8(b.data(), out.data(), ones.data());
            });
}

void benchForward(BenchTable& table) {
  zyr::test::Rng rng(44);
  // The range of level-shifted 8-bit samples, which is what this transform receives from an
  // encoder.
  const auto blocks = zyr::test::randomBlocks(rng, 64, -128, 127);
  const Table q = zyr::test::reciprocals(filledTable(4));
  Block out;
  table.row("64 blocks",
            [&] {
              for (const Block& b : blocks) zyriDCTQuantFwd8x8_JPEG_16s_C1(b.data(), out.data(), q.data());
            },
            [&] {
              for (const Block& b : blocks) out = plainForward(b, q);
            });
}

// Sets the bare float transform against its plain form, with no quantising or sample conversion in
// either closure.
void benchFloat(BenchTable& table) {
  zyr::test::Rng rng(64);
  std::vector<std::array<float, 64>> blocks(64);
  for (auto& b : blocks)
    for (float& v : b) v = static_cast<float>(rng.uniform(-2048, 2047));
  std::array<float, 64> out;
  table.row("64 forward blocks",
            [&] {
              for (const auto& b : blocks) zyr::ownzj_DCTFwd8x8_JPEG_32f_C1I(b.data(), out.data());
            },
            [&] {
              for (const auto& b : blocks) zyr::scalar::dctFwd8x8f(b.data(), out.data());
            });
}

// The && chain enters the checks from left to right during static initialisation and stops at the
// first enter that returns false, leaving the later ones out. The last field is the benchmark that
// goes with a check, or empty where there is none.
const bool kEntered = enter({"Quantise", "MatchPlainFormsAtEveryAlignment", checkQuantiseMatchPlainFormsAtEveryAlignment, {}}) &&
                      enter({"QuantFwdMul", "VectorMatchesPlainForAnyShift", checkQuantFwdMulVectorMatchesPlainForAnyShift, {}}) &&
                      enter({"DctFwd", "ExportsMatchPlainFormsEverywhere", checkDctFwdExportsMatchPlainFormsEverywhere, benchForward}) &&
                      enter({"DctFwd", "SamplesAtAnyStepMatchPlainForms", checkDctFwdSamplesAtAnyStepMatchPlainForms, {}}) &&
                      enter({"DctInv", "MatchesPlainFormEverywhere", checkDctInvMatchesPlainFormEverywhere, benchInverse}) &&
                      enter({"DctInv", "SteppedKernelsMatchBlockForm", checkDctInvSteppedKernelsMatchBlockForm, {}}) &&
                      enter({"ReducedInverse", "MatchesPlainForms", checkReducedInverseMatchesPlainForms, {}}) &&
                      enter({"FloatDct", "TransformsMatchPlainFormsBitForBit", checkFloatDctTransformsMatchPlainFormsBitForBit, benchFloat}) &&
                      enter({"FloatDct", "ExportsMatchPlainFormsEverywhere", checkFloatDctExportsMatchPlainFormsEverywhere, {}});

}  // namespace
}  // namespace zyr::kernels
