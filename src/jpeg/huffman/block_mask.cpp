// Which coefficients of a block are not zero, as a 64-bit mask in zig-zag
// order: the vector compare gives the mask in natural order, one byte per
// row, and a table per row moves each byte's bits to their zig-zag places.
#include <array>

#include "common/scalar.h"
#include "common/simd.h"
#include "jpeg/huffman/baseline_coding.h"
#include "jpeg/zigzag.h"

namespace zyr {
namespace {

using RowMasks = std::array<std::array<uint64_t, 256>, 8>;

// kRowToZigzag[row][bits]: the zig-zag bits of the coefficients of `row`
// whose bits (bit c for column c) are set.
constexpr RowMasks kRowToZigzag = [] {
  RowMasks t{};
  for (int row = 0; row < 8; ++row)
    for (int bits = 0; bits < 256; ++bits)
      for (int c = 0; c < 8; ++c)
        if (bits >> c & 1) t[row][bits] |= uint64_t{1} << jpeg::kNaturalToZigzag[row * 8 + c];
  return t;
}();

}  // namespace

uint64_t ownzj_ZigzagNonZeroMask(const int16_t* pBlock) {
  const simd::I16 d;
  constexpr size_t kMaxLanes = 64;
  const size_t lanes = hn::Lanes(d);
  // One bit per coefficient in natural order; StoreMaskBits may write up to
  // 8 bytes at each step.
  alignas(16) uint8_t rows[kMaxLanes / 8 + 8] = {};
  static_assert(kMaxLanes >= 8);
  for (size_t i = 0; i < 64; i += lanes)
    hn::StoreMaskBits(d, hn::Ne(hn::LoadU(d, pBlock + i), hn::Zero(d)), rows + i / 8);
  uint64_t mask = 0;
  for (int row = 0; row < 8; ++row) mask |= kRowToZigzag[row][rows[row]];
  return mask;
}

}  // namespace zyr
