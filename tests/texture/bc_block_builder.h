// Test blocks built field by field from the formats' published layouts (not
// from the library's packer or tables): a 128-bit little-endian block with
// put(first, width, value), and the BC6H mode layouts as published.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace zyr::test {

struct BitBlock {
  // Bit b of the block is bit b % 8 of byte b / 8. Starting from zero means that bits no put
  // reaches read as 0.
  uint8_t byte[16] = {};
  // Bits 0 .. width-1 of value at block bits first .. first + width - 1.
  void put(int first, int width, uint64_t value) {
    // Working one bit at a time lets a field cross bytes: put(77, 5, v) fills bits 5..7 of byte 9
    // and bits 0..1 of byte 10. The width must not exceed 64, the size of value, and first + width
    // must not exceed 128.
    for (int i = 0; i < width; ++i) {
      const int b = first + i;
      // Zero bits are cleared as well as ones set, so a later put fully replaces an earlier one on
      // the same bits. Bits of value from width upwards are ignored.
      if ((value >> i) & 1) byte[b / 8] |= static_cast<uint8_t>(1u << (b % 8));
      else byte[b / 8] &= static_cast<uint8_t>(~(1u << (b % 8)));
    }
  }
  // The two pointers select the vector's range constructor, so this returns a copy of all 16
  // bytes.
  std::vector<uint8_t> bytes() const { return {byte, byte + 16}; }
};

// The BC6H layouts of modes 0 to 13 (published modes 1 to 14), as the format
// lists them: "p-q x[h:l]" puts bits l..h of x at block bits p..q ascending.
inline const char* const kBc6hPublishedLayouts[14] = {
    "2 g2[4]; 3 b2[4]; 4 b3[4]; 5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-39 r1[4:0]; 40 g3[4]; 41-44 g2[3:0]; "
    "45-49 g1[4:0]; 50 b3[0]; 51-54 g3[3:0]; 55-59 b1[4:0]; 60 b3[1]; 61-64 b2[3:0]; 65-69 r2[4:0]; 70 b3[2]; "
    "71-75 r3[4:0]; 76 b3[3]; 77-81 partition[4:0]",
    "2 g2[5]; 3-4 g3[5:4]; 5-11 r0[6:0]; 12-13 b3[1:0]; 14 b2[4]; 15-21 g0[6:0]; 22 b2[5]; 23 b3[2]; 24 g2[4]; "
    "25-31 b0[6:0]; 32 b3[3]; 33 b3[5]; 34 b3[4]; 35-40 r1[5:0]; 41-44 g2[3:0]; 45-50 g1[5:0]; 51-54 g3[3:0]; "
    "55-60 b1[5:0]; 61-64 b2[3:0]; 65-70 r2[5:0]; 71-76 r3[5:0]; 77-81 partition[4:0]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-39 r1[4:0]; 40 r0[10]; 41-44 g2[3:0]; 45-48 g1[3:0]; 49 g0[10]; "
    "50 b3[0]; 51-54 g3[3:0]; 55-58 b1[3:0]; 59 b0[10]; 60 b3[1]; 61-64 b2[3:0]; 65-69 r2[4:0]; 70 b3[2]; "
    "71-75 r3[4:0]; 76 b3[3]; 77-81 partition[4:0]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-38 r1[3:0]; 39 r0[10]; 40 g3[4]; 41-44 g2[3:0]; 45-49 g1[4:0]; "
    "50 g0[10]; 51-54 g3[3:0]; 55-58 b1[3:0]; 59 b0[10]; 60 b3[1]; 61-64 b2[3:0]; 65-68 r2[3:0]; 69 b3[0]; 70 b3[2]; "
    "71-74 r3[3:0]; 75 g2[4]; 76 b3[3]; 77-81 partition[4:0]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-38 r1[3:0]; 39 r0[10]; 40 b2[4]; 41-44 g2[3:0]; 45-48 g1[3:0]; "
    "49 g0[10]; 50 b3[0]; 51-54 g3[3:0]; 55-59 b1[4:0]; 60 b0[10]; 61-64 b2[3:0]; 65-68 r2[3:0]; 69-70 b3[2:1]; "
    "71-74 r3[3:0]; 75 b3[4]; 76 b3[3]; 77-81 partition[4:0]",
    "5-13 r0[8:0]; 14 b2[4]; 15-23 g0[8:0]; 24 g2[4]; 25-33 b0[8:0]; 34 b3[4]; 35-39 r1[4:0]; 40 g3[4]; "
    "41-44 g2[3:0]; 45-49 g1[4:0]; 50 b3[0]; 51-54 g3[3:0]; 55-59 b1[4:0]; 60 b3[1]; 61-64 b2[3:0]; 65-69 r2[4:0]; "
    "70 b3[2]; 71-75 r3[4:0]; 76 b3[3]; 77-81 partition[4:0]",
    "5-12 r0[7:0]; 13 g3[4]; 14 b2[4]; 15-22 g0[7:0]; 23 b3[2]; 24 g2[4]; 25-32 b0[7:0]; 33-34 b3[4:3]; "
    "35-40 r1[5:0]; 41-44 g2[3:0]; 45-49 g1[4:0]; 50 b3[0]; 51-54 g3[3:0]; 55-59 b1[4:0]; 60 b3[1]; 61-64 b2[3:0]; "
    "65-70 r2[5:0]; 71-76 r3[5:0]; 77-81 partition[4:0]",
    "5-12 r0[7:0]; 13 b3[0]; 14 b2[4]; 15-22 g0[7:0]; 23 g2[5]; 24 g2[4]; 25-32 b0[7:0]; 33 g3[5]; 34 b3[4]; "
    "35-39 r1[4:0]; 40 g3[4]; 41-44 g2[3:0]; 45-50 g1[5:0]; 51-54 g3[3:0]; 55-59 b1[4:0]; 60 b3[1]; 61-64 b2[3:0]; "
    "65-69 r2[4:0]; 70 b3[2]; 71-75 r3[4:0]; 76 b3[3]; 77-81 partition[4:0]",
    "5-12 r0[7:0]; 13 b3[1]; 14 b2[4]; 15-22 g0[7:0]; 23 b2[5]; 24 g2[4]; 25-32 b0[7:0]; 33 b3[5]; 34 b3[4]; "
    "35-39 r1[4:0]; 40 g3[4]; 41-44 g2[3:0]; 45-49 g1[4:0]; 50 b3[0]; 51-54 g3[3:0]; 55-60 b1[5:0]; 61-64 b2[3:0]; "
    "65-69 r2[4:0]; 70 b3[2]; 71-75 r3[4:0]; 76 b3[3]; 77-81 partition[4:0]",
    "5-10 r0[5:0]; 11 g3[4]; 12-13 b3[1:0]; 14 b2[4]; 15-20 g0[5:0]; 21 g2[5]; 22 b2[5]; 23 b3[2]; 24 g2[4]; "
    "25-30 b0[5:0]; 31 g3[5]; 32 b3[3]; 33 b3[5]; 34 b3[4]; 35-40 r1[5:0]; 41-44 g2[3:0]; 45-50 g1[5:0]; "
    "51-54 g3[3:0]; 55-60 b1[5:0]; 61-64 b2[3:0]; 65-70 r2[5:0]; 71-76 r3[5:0]; 77-81 partition[4:0]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-44 r1[9:0]; 45-54 g1[9:0]; 55-64 b1[9:0]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-43 r1[8:0]; 44 r0[10]; 45-53 g1[8:0]; 54 g0[10]; 55-63 b1[8:0]; "
    "64 b0[10]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-42 r1[7:0]; 43 r0[11]; 44 r0[10]; 45-52 g1[7:0]; 53 g0[11]; "
    "54 g0[10]; 55-62 b1[7:0]; 63 b0[11]; 64 b0[10]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-38 r1[3:0]; 39 r0[15]; 40 r0[14]; 41 r0[13]; 42 r0[12]; "
    "43 r0[11]; 44 r0[10]; 45-48 g1[3:0]; 49 g0[15]; 50 g0[14]; 51 g0[13]; 52 g0[12]; 53 g0[11]; 54 g0[10]; "
    "55-58 b1[3:0]; 59 b0[15]; 60 b0[14]; 61 b0[13]; 62 b0[12]; 63 b0[11]; 64 b0[10]",
};

// Places each named value ("r0" .. "b3", "partition") of `values` at the bits
// the mode's layout gives it.
inline void putBc6hFields(BitBlock& block, int mode, const std::map<std::string, uint32_t>& values) {
  // The mode must be 0..13, as it indexes the array unchecked. The layouts have no entry for the
  // mode bits at the bottom of the block, so this leaves them as they were and the caller has to
  // put them separately.
  const std::string layout = kBc6hPublishedLayouts[mode];
  std::size_t i = 0;
  while (i < layout.size()) {
    // The last entry has no semicolon; find then returns npos, which min cuts down to the end of
    // the string.
    const std::size_t end = std::min(layout.find(';', i), layout.size());
    const std::string entry = layout.substr(i, end - i);
    // Skips the semicolon and the space after it. Past the last entry this lands beyond size() and
    // ends the loop.
    i = end + 2;
    int p, q, h, l;
    // Room for the 15 characters the scan formats allow plus the terminating zero.
    char name[16];
    // Only a range such as "5-14 r0[9:0]" converts all five fields. A single bit such as "2 g2[4]"
    // stops at the missing dash, and the second format then reads it afresh.
    if (std::sscanf(entry.c_str(), "%d-%d %15[a-z0-9][%d:%d]", &p, &q, name, &h, &l) == 5) {
    } else if (std::sscanf(entry.c_str(), "%d %15[a-z0-9][%d]", &p, name, &h) == 3) {
      // A single bit is handled as a range of length one, with the same first and last position.
      q = p;
      l = h;
    } else {
      continue;
    }
    const auto it = values.find(name);
    // A name absent from values is written as zeros, not skipped, so it clears whatever the block
    // held there. Names in values that the layout lacks have no effect.
    const uint32_t v = it == values.end() ? 0 : it->second;
    // The shift brings bit l to the bottom and put takes only the entry's width. In mode 1, g3 =
    // 0x2A meets "3-4 g3[5:4]": 0x2A >> 4 is 2, so bit 3 becomes 0 and bit 4 becomes 1, while
    // "51-54 g3[3:0]" takes the remaining 1010.
    block.put(p, q - p + 1, v >> l);
  }
}

}  // namespace zyr::test
