// The zig-zag order of T.81 Figure A.6, shared by the quantisation tables and
// the Huffman block coders.
#pragma once

#include <array>
#include <cstdint>

namespace zyr::jpeg {

inline constexpr int kBlockSize = 64;

// kZigzagToNatural[k]: the natural (row-major) index of zig-zag position k.
// Built by walking the anti-diagonals of the 8x8 block, alternating direction.
inline constexpr std::array<uint8_t, kBlockSize> kZigzagToNatural = [] {
  std::array<uint8_t, kBlockSize> order{};
  int k = 0;
  for (int diagonal = 0; diagonal < 15; ++diagonal) {
    const int first = diagonal < 8 ? 0 : diagonal - 7, last = diagonal < 8 ? diagonal : 7;
    for (int i = first; i <= last; ++i) {
      const int row = diagonal % 2 == 0 ? diagonal - i : i;  // even diagonals run upwards
      order[k++] = static_cast<uint8_t>(row * 8 + (diagonal - row));
    }
  }
  return order;
}();

// kNaturalToZigzag[n]: the zig-zag position of natural index n.
inline constexpr std::array<uint8_t, kBlockSize> kNaturalToZigzag = [] {
  std::array<uint8_t, kBlockSize> inverse{};
  for (int k = 0; k < kBlockSize; ++k) inverse[kZigzagToNatural[k]] = static_cast<uint8_t>(k);
  return inverse;
}();

static_assert(kZigzagToNatural[1] == 1 && kZigzagToNatural[2] == 8 && kZigzagToNatural[3] == 16 &&
              kZigzagToNatural[5] == 2 && kZigzagToNatural[63] == 63 && kZigzagToNatural[62] == 62 &&
              kZigzagToNatural[61] == 55);

}  // namespace zyr::jpeg
