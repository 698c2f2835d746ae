// The constant code tables of the JPEG XR adaptive VLC coding (ITU-T T.832):
// for each symbol count (5, 6, 7, 12) its code tables in index order, with
// their adaptation increments and decode tables.  The adaptive state points
// at these; nothing here changes at run time.
#pragma once

#include <cstdint>

namespace zyr::jpegxr {

inline constexpr int kMaxSymbols = 12;
// Every code has at most this many bits, so one look-up decodes it.
inline constexpr uint32_t kMaxCodeBits = 8;

// A decode table entry: symbol << 4 | code length, indexed by the next 8 bits.
inline constexpr uint32_t kDecodeIndexBits = kMaxCodeBits;
inline constexpr int kDecodeEntries = 1 << kDecodeIndexBits;
constexpr uint32_t decodedSymbol(uint16_t entry) { return entry >> 4; }
constexpr uint32_t decodedLength(uint16_t entry) { return entry & 15; }

// The code tables of one symbol count.
struct CodeFamily {
  int symbols;  // S
  int tables;   // T, the number of code tables
  int initialIndex;
  bool twoDiscriminants;
};

// Families by symbol count; nullptr for a count without code tables.
const CodeFamily* codeFamily(int symbols);

// A code table: S, then per symbol its code value (right-aligned) and length.
const uint32_t* codeTable(int symbols, int index);
// The increments of the first and second discriminant at (S, index); the
// second is null for the families with one discriminant.
const int32_t* increments1(int symbols, int index);
const int32_t* increments2(int symbols, int index);
const uint16_t* decodeTable(int symbols, int index);

}  // namespace zyr::jpegxr
