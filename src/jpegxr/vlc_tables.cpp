// The code tables as bit strings, and everything else derived from them at
// compile time: the increments are differences of code lengths between
// neighbouring tables, the decode tables list every 8-bit pattern's symbol.
#include "jpegxr/vlc_tables.h"

#include <array>
#include <string_view>

namespace zyr::jpegxr {
namespace {

constexpr int kMaxTables = 5;

// One alphabet size with its alternative code tables, indexed by table and then symbol. Slots past
// info.tables or info.symbols are not read.
struct Family {
  CodeFamily info;
  std::string_view codes[kMaxTables][kMaxSymbols];
};

constexpr Family kFamilies[] = {
    {{5, 2, 0, false},
     {{"1", "01", "001", "0000", "0001"}, {"1", "000", "001", "010", "011"}}},
    {{6, 4, 1, true},
     {{"1", "00000", "001", "00001", "01", "0001"},
      {"01", "0000", "10", "0001", "11", "001"},
      {"0000", "0001", "01", "10", "11", "001"},
      {"00000", "00001", "01", "1", "0001", "001"}}},
    {{7, 2, 0, false},
     {{"01", "10", "11", "001", "0001", "00000", "00001"},
      {"1", "01", "001", "0001", "00001", "000000", "000001"}}},
    {{12, 5, 1, true},
     {{"00001", "000001", "0000000", "0000001", "00100", "010", "00101", "1", "00110", "0001", "00111", "011"},
      {"0010", "00010", "000000", "000001", "0011", "010", "00011", "11", "011", "100", "00001", "101"},
      {"11", "001", "0000000", "0000001", "00001", "010", "0000010", "011", "100", "101", "0000011", "0001"},
      {"001", "11", "0000000", "00001", "00010", "010", "0000001", "011", "00011", "100", "000001", "101"},
      {"010", "1", "0000001", "0001", "0000010", "011", "00000000", "0010", "0000011", "0011", "00000001",
       "00001"}}},
};
constexpr int kFamilyCount = sizeof(kFamilies) / sizeof(kFamilies[0]);

// Leading zeros vanish in the value: "001" and "0001" both give 1, so a code is identified by its
// value and length together.
constexpr uint32_t codeValue(std::string_view bits) {
  uint32_t v = 0;
  for (const char c : bits) v = v << 1 | static_cast<uint32_t>(c == '1');
  return v;
}

// Each codes row is the symbol count followed by value and length pairs, so symbol s sits at 1 +
// 2s and 2 + 2s.
struct Built {
  std::array<std::array<uint32_t, 1 + 2 * kMaxSymbols>, kMaxTables> codes{};
  std::array<std::array<int32_t, kMaxSymbols>, kMaxTables> inc1{}, inc2{};
  std::array<std::array<uint16_t, kDecodeEntries>, kMaxTables> decode{};
};

constexpr int length(const Family& f, int t, int s) { return static_cast<int>(f.codes[t][s].size()); }

constexpr Built build(const Family& f) {
  Built b{};
  const int S = f.info.symbols, T = f.info.tables;
  for (int t = 0; t < T; ++t) {
    b.codes[t][0] = static_cast<uint32_t>(S);
    for (int s = 0; s < S; ++s) {
      const uint32_t len = static_cast<uint32_t>(length(f, t, s));
      const uint32_t value = codeValue(f.codes[t][s]);
      b.codes[t][1 + 2 * s] = value;
      b.codes[t][2 + 2 * s] = len;
      // A code shorter than the index owns every pattern that begins with it. In the first
      // 5-symbol table "01" has value 1 and length 2, so it fills entries 64 to 127 with 1 << 4 |
      // 2 = 18.
      const uint32_t first = value << (kDecodeIndexBits - len);
      for (uint32_t k = 0; k < (1u << (kDecodeIndexBits - len)); ++k)
        b.decode[t][first + k] = static_cast<uint16_t>(s << 4 | len);
      // The first discriminant weighs the table below against this one, the
      // second this one against the table above; at the ends the nearest
      // boundary serves.
      const int below = t == 0 ? 0 : t - 1;
      const int above = t == T - 1 ? T - 2 : t;
      // A positive increment means the higher table codes the symbol in fewer bits. For symbol 0
      // of the 6-symbol family at table 1, the lengths 1, 2 and 4 of tables 0 to 2 give inc1 = -1
      // and inc2 = -2, both favouring the lower table.
      if (f.info.twoDiscriminants) {
        b.inc1[t][s] = length(f, below, s) - length(f, below + 1, s);
        b.inc2[t][s] = length(f, above, s) - length(f, above + 1, s);
      } else {
        // These families have two tables and thus a single boundary, so both tables share the same
        // increments.
        b.inc1[t][s] = length(f, 0, s) - length(f, 1, s);
      }
    }
  }
  return b;
}

// Must list the families in the order of kFamilies, because the lookups use one index for both
// arrays. A new family needs an entry here and in the static_assert below; an omitted entry would
// be silently zero-filled.
constexpr std::array<Built, kFamilyCount> kBuilt = {build(kFamilies[0]), build(kFamilies[1]),
                                                     build(kFamilies[2]), build(kFamilies[3])};

// Every code table is complete and prefix-free: each 8-bit pattern decodes.
constexpr bool complete(const Family& f, const Built& b) {
  for (int t = 0; t < f.info.tables; ++t) {
    // Each code claims its share of the 256 patterns. The first 5-symbol table gives 128 + 64 + 32
    // + 16 + 16 = 256, so no pattern is left over.
    uint32_t kraft = 0;
    for (int s = 0; s < f.info.symbols; ++s) kraft += 1u << (kMaxCodeBits - length(f, t, s));
    if (kraft != 1u << kMaxCodeBits) return false;
    for (int k = 0; k < kDecodeEntries; ++k) {
      const uint16_t e = b.decode[t][k];
      const uint32_t s = decodedSymbol(e), len = decodedLength(e);
      // The leading len bits of the pattern must equal the code of the symbol found there, which
      // fails if two codes overlap; length 0 marks an entry that was not filled.
      if (len == 0 || (k >> (kMaxCodeBits - len)) != static_cast<int>(codeValue(f.codes[t][s]))) return false;
    }
  }
  return true;
}
static_assert(complete(kFamilies[0], kBuilt[0]) && complete(kFamilies[1], kBuilt[1]) &&
              complete(kFamilies[2], kBuilt[2]) && complete(kFamilies[3], kBuilt[3]));

// The symbol count is the key, so no two families may share one.
constexpr int familyOf(int symbols) {
  for (int i = 0; i < kFamilyCount; ++i)
    if (kFamilies[i].info.symbols == symbols) return i;
  return -1;
}

}  // namespace

// Null for an unknown symbol count. The lookups below do not test for it, nor for the index range,
// so callers must hold a count known here and an index from 0 to tables - 1.
const CodeFamily* codeFamily(int symbols) {
  const int i = familyOf(symbols);
  return i < 0 ? nullptr : &kFamilies[i].info;
}
// Points into constant data that lives as long as the program, so the VLC state can keep the
// pointer without owning it.
const uint32_t* codeTable(int symbols, int index) { return kBuilt[familyOf(symbols)].codes[index].data(); }
const int32_t* increments1(int symbols, int index) { return kBuilt[familyOf(symbols)].inc1[index].data(); }
const int32_t* increments2(int symbols, int index) {
  const int i = familyOf(symbols);
  // Null rather than the zero-filled row when the family uses one discriminant.
  return kFamilies[i].info.twoDiscriminants ? kBuilt[i].inc2[index].data() : nullptr;
}
const uint16_t* decodeTable(int symbols, int index) { return kBuilt[familyOf(symbols)].decode[index].data(); }

}  // namespace zyr::jpegxr
