// The inverse DCT, to samples or to 16-bit values, of the blocks a shortcut
// for sparse blocks would have to tell apart: blocks whose dequantised
// coefficients are zero outside the top-left 4x4 corner, blocks with one
// coefficient just outside it, and blocks whose coefficients outside it
// dequantise to zero modulo 2^16, against the plain form.
#include <gtest/gtest.h>

#include <vector>

#include "block_support.h"
#include "jpeg/dct/inverse_dct.h"
#include "support/guarded_buffer.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Block;
using zyr::test::GuardedImage;
using zyr::test::Table;

void expectPlainSamples(const Block& coefficients, const Table& table) {
  Block want;
  zyr::scalar::dctQuantInv8x8(coefficients.data(), want.data(), table.data());
  constexpr int kStep = 13;
  GuardedImage got(8, 8, kStep), shifted(8, 8, kStep);
  ASSERT_EQ(zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(coefficients.data(), got.data(), kStep, table.data()), zyrStatusOk);
  ASSERT_EQ(zyriAdd128_JPEG_16s8u_C1R(want.data(), 16, shifted.data(), kStep, {8, 8}), zyrStatusOk);
  ASSERT_EQ(got.bytes(), shifted.bytes());
  Block values = coefficients;
  ASSERT_EQ(zyriDCTQuantInv8x8_JPEG_16s_C1I(values.data(), table.data()), zyrStatusOk);
  ASSERT_EQ(values, want);
  // The transform alone, of the dequantised values.
  Block dequantised, transformed;
  for (int i = 0; i < 64; ++i) dequantised[i] = static_cast<int16_t>(coefficients[i] * table[i]);
  zyr::ownzj_DCTInv8x8_JPEG_16s_C1(dequantised.data(), transformed.data());
  ASSERT_EQ(transformed, want);
}

// A random block that keeps its top-left side x side corner only.
Block cornerBlock(zyr::test::Rng& rng, int side, int lo, int hi) {
  Block b{};
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) b[8 * y + x] = static_cast<int16_t>(rng.uniform(lo, hi));
  return b;
}

TEST(DctInvCorner, CornerBlocksAndTheirNeighboursMatchPlainForm) {
  zyr::test::Rng rng(43);
  std::vector<Table> tables = zyr::test::randomTables(rng, 3, 1, 255);
  tables.push_back(zyr::test::randomTables(rng, 1, 0, 65535).back());
  for (const Table& table : tables) {
    for (int n = 0; n < 60; ++n) {
      const int range = n % 3 == 0 ? 32767 : n % 3 == 1 ? 2047 : 64;
      for (const int side : {1, 2, 3, 4}) {
        const Block corner = cornerBlock(rng, side, -range - (n % 2), range);
        expectPlainSamples(corner, table);
        // One coefficient just outside the corner in each direction, and the
        // farthest one.
        for (const int outside : {4, 8 * 4, 8 * 3 + 4, 8 * 4 + 4, 8 * 7 + 7, 8 * 4 + 3}) {
          Block b = corner;
          b[outside] = static_cast<int16_t>(rng.uniform(0, 1) ? 1 : -range);
          expectPlainSamples(b, table);
        }
      }
    }
  }
}

TEST(DctInvCorner, OutsideValuesThatDequantiseToZero) {
  zyr::test::Rng rng(44);
  Table table = zyr::test::reciprocals(zyr::test::filledTable(3));
  for (int i = 0; i < 64; ++i)
    if (i / 8 >= 4 || i % 8 >= 4) table[i] = 256;  // 256 * 256 = 2^16: low 16 bits zero
  for (int n = 0; n < 40; ++n) {
    Block b = cornerBlock(rng, 4, -2048, 2047);
    for (int i = 0; i < 64; ++i)
      if (i / 8 >= 4 || i % 8 >= 4) b[i] = static_cast<int16_t>(256 * rng.uniform(-128, 127));
    expectPlainSamples(b, table);
    b[8 * 5 + 1] = 255;  // dequantises to 255 * 256, not zero
    expectPlainSamples(b, table);
  }
}

}  // namespace
