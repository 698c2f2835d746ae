// The fourteen BC6H modes (Direct3D 11 BC6H format; mode m here is the
// published mode m + 1): the mode of a first byte, the widths of each mode,
// and where every bit of every endpoint value lies.
//
// The bit layouts are written below exactly as the format publishes them
// ("p-q x[h:l]": bits l to h of x at block bits p to q, ascending; "p x[k]":
// bit k of x at block bit p) and turned into runs of bits at compile time.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "texture/bc7_partitions.h"
#include "texture/bc7_tables.h"

namespace zyr::texture::bc6h {

inline constexpr int kModes = 14;
inline constexpr uint32_t kFirstReservedMode = 14;  // table entries 14 to 17: reserved codes 0x13 to 0x1F

// Byte 0's two lowest bits 00 and 01 are modes 0 and 1.  Otherwise its five
// lowest bits are the code: 0x02 + 4j is mode 2 + j (j = 0 to 7), 0x03 + 4j
// is mode 10 + j, of which j = 4 to 7 (0x13 to 0x1F) are reserved.
inline constexpr std::array<uint32_t, 256> kModeOfFirstByte = [] {
  std::array<uint32_t, 256> t{};
  for (int b = 0; b < 256; ++b) {
    const int low2 = b & 3, code = b & 0x1F;
    t[b] = low2 < 2 ? static_cast<uint32_t>(low2) : static_cast<uint32_t>((low2 == 2 ? 2 : 10) + (code >> 2));
  }
  return t;
}();

struct ModeWidths {
  int endpointBits;
  int deltaBits[3];  // stored width of values 1 to 3 per channel R, G, B
  bool transformed;
};

inline constexpr std::array<ModeWidths, kModes> kModeWidths = {{
    {10, {5, 5, 5}, true},    {7, {6, 6, 6}, true},     {11, {5, 4, 4}, true},   {11, {4, 5, 4}, true},
    {11, {4, 4, 5}, true},    {9, {5, 5, 5}, true},     {8, {6, 5, 5}, true},    {8, {5, 6, 5}, true},
    {8, {5, 5, 6}, true},     {6, {6, 6, 6}, false},    {10, {10, 10, 10}, false}, {11, {9, 9, 9}, true},
    {12, {8, 8, 8}, true},    {16, {4, 4, 4}, true},
}};

constexpr int subsetsOf(int mode) { return mode < 10 ? 2 : 1; }
constexpr int ownzj_IndexBits_BC6(int mode) { return mode < 10 ? 3 : 4; }

// The published layouts, fields in order of block bit position.
inline constexpr std::array<std::string_view, kModes> kLayouts = {
    "2 g2[4]; 3 b2[4]; 4 b3[4]; 5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-39 r1[4:0]; 40 g3[4]; "
    "41-44 g2[3:0]; 45-49 g1[4:0]; 50 b3[0]; 51-54 g3[3:0]; 55-59 b1[4:0]; 60 b3[1]; 61-64 b2[3:0]; "
    "65-69 r2[4:0]; 70 b3[2]; 71-75 r3[4:0]; 76 b3[3]; 77-81 partition[4:0]",
    "2 g2[5]; 3-4 g3[5:4]; 5-11 r0[6:0]; 12-13 b3[1:0]; 14 b2[4]; 15-21 g0[6:0]; 22 b2[5]; 23 b3[2]; "
    "24 g2[4]; 25-31 b0[6:0]; 32 b3[3]; 33 b3[5]; 34 b3[4]; 35-40 r1[5:0]; 41-44 g2[3:0]; 45-50 g1[5:0]; "
    "51-54 g3[3:0]; 55-60 b1[5:0]; 61-64 b2[3:0]; 65-70 r2[5:0]; 71-76 r3[5:0]; 77-81 partition[4:0]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-39 r1[4:0]; 40 r0[10]; 41-44 g2[3:0]; 45-48 g1[3:0]; "
    "49 g0[10]; 50 b3[0]; 51-54 g3[3:0]; 55-58 b1[3:0]; 59 b0[10]; 60 b3[1]; 61-64 b2[3:0]; 65-69 r2[4:0]; "
    "70 b3[2]; 71-75 r3[4:0]; 76 b3[3]; 77-81 partition[4:0]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-38 r1[3:0]; 39 r0[10]; 40 g3[4]; 41-44 g2[3:0]; "
    "45-49 g1[4:0]; 50 g0[10]; 51-54 g3[3:0]; 55-58 b1[3:0]; 59 b0[10]; 60 b3[1]; 61-64 b2[3:0]; "
    "65-68 r2[3:0]; 69 b3[0]; 70 b3[2]; 71-74 r3[3:0]; 75 g2[4]; 76 b3[3]; 77-81 partition[4:0]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-38 r1[3:0]; 39 r0[10]; 40 b2[4]; 41-44 g2[3:0]; "
    "45-48 g1[3:0]; 49 g0[10]; 50 b3[0]; 51-54 g3[3:0]; 55-59 b1[4:0]; 60 b0[10]; 61-64 b2[3:0]; "
    "65-68 r2[3:0]; 69-70 b3[2:1]; 71-74 r3[3:0]; 75 b3[4]; 76 b3[3]; 77-81 partition[4:0]",
    "5-13 r0[8:0]; 14 b2[4]; 15-23 g0[8:0]; 24 g2[4]; 25-33 b0[8:0]; 34 b3[4]; 35-39 r1[4:0]; 40 g3[4]; "
    "41-44 g2[3:0]; 45-49 g1[4:0]; 50 b3[0]; 51-54 g3[3:0]; 55-59 b1[4:0]; 60 b3[1]; 61-64 b2[3:0]; "
    "65-69 r2[4:0]; 70 b3[2]; 71-75 r3[4:0]; 76 b3[3]; 77-81 partition[4:0]",
    "5-12 r0[7:0]; 13 g3[4]; 14 b2[4]; 15-22 g0[7:0]; 23 b3[2]; 24 g2[4]; 25-32 b0[7:0]; 33-34 b3[4:3]; "
    "35-40 r1[5:0]; 41-44 g2[3:0]; 45-49 g1[4:0]; 50 b3[0]; 51-54 g3[3:0]; 55-59 b1[4:0]; 60 b3[1]; "
    "61-64 b2[3:0]; 65-70 r2[5:0]; 71-76 r3[5:0]; 77-81 partition[4:0]",
    "5-12 r0[7:0]; 13 b3[0]; 14 b2[4]; 15-22 g0[7:0]; 23 g2[5]; 24 g2[4]; 25-32 b0[7:0]; 33 g3[5]; "
    "34 b3[4]; 35-39 r1[4:0]; 40 g3[4]; 41-44 g2[3:0]; 45-50 g1[5:0]; 51-54 g3[3:0]; 55-59 b1[4:0]; "
    "60 b3[1]; 61-64 b2[3:0]; 65-69 r2[4:0]; 70 b3[2]; 71-75 r3[4:0]; 76 b3[3]; 77-81 partition[4:0]",
    "5-12 r0[7:0]; 13 b3[1]; 14 b2[4]; 15-22 g0[7:0]; 23 b2[5]; 24 g2[4]; 25-32 b0[7:0]; 33 b3[5]; "
    "34 b3[4]; 35-39 r1[4:0]; 40 g3[4]; 41-44 g2[3:0]; 45-49 g1[4:0]; 50 b3[0]; 51-54 g3[3:0]; "
    "55-60 b1[5:0]; 61-64 b2[3:0]; 65-69 r2[4:0]; 70 b3[2]; 71-75 r3[4:0]; 76 b3[3]; 77-81 partition[4:0]",
    "5-10 r0[5:0]; 11 g3[4]; 12-13 b3[1:0]; 14 b2[4]; 15-20 g0[5:0]; 21 g2[5]; 22 b2[5]; 23 b3[2]; "
    "24 g2[4]; 25-30 b0[5:0]; 31 g3[5]; 32 b3[3]; 33 b3[5]; 34 b3[4]; 35-40 r1[5:0]; 41-44 g2[3:0]; "
    "45-50 g1[5:0]; 51-54 g3[3:0]; 55-60 b1[5:0]; 61-64 b2[3:0]; 65-70 r2[5:0]; 71-76 r3[5:0]; "
    "77-81 partition[4:0]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-44 r1[9:0]; 45-54 g1[9:0]; 55-64 b1[9:0]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-43 r1[8:0]; 44 r0[10]; 45-53 g1[8:0]; 54 g0[10]; "
    "55-63 b1[8:0]; 64 b0[10]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-42 r1[7:0]; 43 r0[11]; 44 r0[10]; 45-52 g1[7:0]; "
    "53 g0[11]; 54 g0[10]; 55-62 b1[7:0]; 63 b0[11]; 64 b0[10]",
    "5-14 r0[9:0]; 15-24 g0[9:0]; 25-34 b0[9:0]; 35-38 r1[3:0]; 39 r0[15]; 40 r0[14]; 41 r0[13]; "
    "42 r0[12]; 43 r0[11]; 44 r0[10]; 45-48 g1[3:0]; 49 g0[15]; 50 g0[14]; 51 g0[13]; 52 g0[12]; "
    "53 g0[11]; 54 g0[10]; 55-58 b1[3:0]; 59 b0[15]; 60 b0[14]; 61 b0[13]; 62 b0[12]; 63 b0[11]; "
    "64 b0[10]",
};

// Value numbers: channel * 4 + n for rn, gn, bn (n = 0 to 3); the partition
// number is value 12.
inline constexpr int kPartitionValue = 12;
inline constexpr int kValues = 13;

// Bits lsb to lsb + length - 1 of value `value` at block bits first to
// first + length - 1.
struct Run {
  uint8_t first, length, value, lsb;
};
inline constexpr int kMaxRuns = 40;
struct Runs {
  std::array<Run, kMaxRuns> run{};
  int count = 0;
};

namespace detail {
constexpr int parseNumber(std::string_view s, std::size_t& i) {
  int n = 0;
  while (i < s.size() && s[i] >= '0' && s[i] <= '9') n = n * 10 + (s[i++] - '0');
  return n;
}
constexpr void expect(bool ok) {
  if (!ok) throw "malformed BC6H layout";  // a compile-time error in a constant expression
}
}  // namespace detail

constexpr Runs parseLayout(std::string_view s) {
  Runs r;
  std::size_t i = 0;
  while (i < s.size()) {
    const int first = detail::parseNumber(s, i);
    int last = first;
    if (s[i] == '-') {
      ++i;
      last = detail::parseNumber(s, i);
    }
    detail::expect(s[i++] == ' ');
    int value;
    if (s.substr(i, 9) == "partition") {
      value = kPartitionValue;
      i += 9;
    } else {
      const char c = s[i++];
      const int channel = c == 'r' ? 0 : c == 'g' ? 1 : c == 'b' ? 2 : -1;
      detail::expect(channel >= 0);
      value = channel * 4 + (s[i++] - '0');
    }
    detail::expect(s[i++] == '[');
    const int high = detail::parseNumber(s, i);
    int low = high;
    if (s[i] == ':') {
      ++i;
      low = detail::parseNumber(s, i);
    }
    detail::expect(s[i++] == ']' && high - low == last - first);
    r.run[r.count++] = {static_cast<uint8_t>(first), static_cast<uint8_t>(last - first + 1),
                        static_cast<uint8_t>(value), static_cast<uint8_t>(low)};
    if (i < s.size()) {
      detail::expect(s[i] == ';' && s[i + 1] == ' ');
      i += 2;
    }
  }
  return r;
}

inline constexpr std::array<Runs, kModes> kRuns = [] {
  std::array<Runs, kModes> t{};
  for (int m = 0; m < kModes; ++m) t[m] = parseLayout(kLayouts[m]);
  return t;
}();

// Every bit of a layout lies between the mode code and the index field, and
// each is stored once.
constexpr bool coversExactly(int mode) {
  const int codeBits = mode < 2 ? 2 : 5, end = subsetsOf(mode) == 2 ? 82 : 65;
  bool used[128] = {};
  for (int k = 0; k < kRuns[mode].count; ++k) {
    const Run& run = kRuns[mode].run[k];
    for (int b = run.first; b < run.first + run.length; ++b) {
      if (b < codeBits || b >= end || used[b]) return false;
      used[b] = true;
    }
  }
  for (int b = codeBits; b < end; ++b)
    if (!used[b]) return false;
  return true;
}
static_assert([] {
  for (int m = 0; m < kModes; ++m)
    if (!coversExactly(m)) return false;
  return true;
}());

// Two-subset modes use BC7's two-subset partitions 0 to 31 and their anchors.
inline constexpr int kPartitions = 32;

}  // namespace zyr::texture::bc6h
