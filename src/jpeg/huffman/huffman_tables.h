// The two Huffman table objects, as laid out in caller memory, and the rules
// of the baseline symbols that every coder of this folder shares.
//
// Tables are built once (decode_table.cpp, encode_table.cpp) and then only
// read.  Caller buffers need no alignment, so every field is reached through
// loadAt/storeAt at a fixed byte offset; on x86 each is one plain move.
#pragma once

#include <array>
#include <cstdint>

#include "common/scalar.h"
#include "jpeg/zigzag.h"
#include "zyrjp/huffman.h"

namespace zyr::huffman {

// ---- DecodeHuffmanSpec: 1644 bytes, fields in this order -----------------
//   huffval    256 x u16  values in code order, 0 past the total count
//   lookahead  256 x u32  by the next 8 stream bits (first bit highest):
//                         (L << 16) | value for the code of L <= 8 bits that
//                         prefixes the index, 0 where none does
//   mincode     18 x u16  [L]: first code of L bits (low 16 bits), 0 if none
//   maxcode     18 x u16  [L]: last code of L bits, kNoCodes if none; [17] too
//   valptr      18 x u16  [L]: index in huffval of the first value of L bits
inline constexpr int kDecodeSpecBytes = 1644;
inline constexpr int kHuffvalOffset = 0;
inline constexpr int kLookaheadOffset = kHuffvalOffset + 256 * 2;
inline constexpr int kMincodeOffset = kLookaheadOffset + 256 * 4;
inline constexpr int kMaxcodeOffset = kMincodeOffset + 18 * 2;
inline constexpr int kValptrOffset = kMaxcodeOffset + 18 * 2;
static_assert(kValptrOffset + 18 * 2 == kDecodeSpecBytes);

inline constexpr int kLookaheadBits = 8;
inline constexpr int kMaxCodeLength = 16;  // T.81 C: codes of 1 to 16 bits
inline constexpr uint16_t kNoCodes = 0xFFFF;  // maxcode of a length without codes
inline constexpr int kLengthShift = 16;        // length field of lookahead and codes entries

// ---- EncodeHuffmanSpec: 1024 bytes ----------------------------------------
//   codes  256 x u32  by value: (L << 16) | code, the code right-aligned in
//                     the low 16 bits; 0 (length 0) when the value has no code
inline constexpr int kEncodeSpecBytes = 1024;

// Read view of a built decoding table.
class DecodeTable {
 public:
  explicit DecodeTable(const DecodeHuffmanSpec* spec) : p_(reinterpret_cast<const uint8_t*>(spec)) {}
  uint32_t lookahead(uint32_t index) const { return loadAt<uint32_t>(p_ + kLookaheadOffset, index); }
  uint32_t huffval(uint32_t index) const { return loadAt<uint16_t>(p_ + kHuffvalOffset, index); }
  uint32_t mincode(int length) const { return loadAt<uint16_t>(p_ + kMincodeOffset, length); }
  uint32_t maxcode(int length) const { return loadAt<uint16_t>(p_ + kMaxcodeOffset, length); }
  uint32_t valptr(int length) const { return loadAt<uint16_t>(p_ + kValptrOffset, length); }

 private:
  const uint8_t* p_;
};

// Read view of a built encoding table.
class EncodeTable {
 public:
  explicit EncodeTable(const EncodeHuffmanSpec* spec) : p_(reinterpret_cast<const uint8_t*>(spec)) {}
  // (length << 16) | code; length 0 when the symbol has no code.
  uint32_t entry(size_t symbol) const { return loadAt<uint32_t>(p_, static_cast<std::ptrdiff_t>(symbol)); }

 private:
  const uint8_t* p_;
};

inline constexpr uint32_t entryLength(uint32_t entry) { return entry >> kLengthShift; }
inline constexpr uint32_t entryCode(uint32_t entry) { return entry & 0xFFFF; }

// Builders (decode_table.cpp, encode_table.cpp): 0 or -64, as the exported
// ...Init functions; the pointers are not checked.
zyrStatusCode buildDecodeTable(const uint8_t* pListBits, const uint8_t* pListVals, DecodeHuffmanSpec* pSpec);
zyrStatusCode buildEncodeTable(const uint8_t* pListBits, const uint8_t* pListVals, EncodeHuffmanSpec* pSpec);

// The shared release of every object a Huffman ...InitAlloc made.
zyrStatusCode ownzj_HuffmanFree(void* pObject);

// ---- Symbols (T.81 F.1.2) ---------------------------------------------------

// Category of a magnitude (T.81 Tables F.1, F.2): its number of significant
// bits; 0 for 0.  Magnitudes of 16-bit values and of DC differences taken in
// 32 bits reach 65535, category 16.
inline constexpr int category(uint32_t magnitude) { return magnitude ? 32 - __builtin_clz(magnitude) : 0; }

inline constexpr uint32_t lowBits(uint32_t v, int n) { return v & ((uint32_t{1} << n) - 1); }

// The s extra bits of v (category s): the low s bits of v, or of v - 1 when v
// is negative (T.81 F.1.2.1).
inline constexpr uint32_t extraBits(int32_t v, int s) {
  return lowBits(static_cast<uint32_t>(v) + static_cast<uint32_t>(v >> 31), s);
}

// The value of s extra bits r (T.81 F.2.2.1, EXTEND): r when its top bit is
// set, else r - 2^s + 1.  s = 1..16.
inline constexpr int32_t extend(uint32_t r, int s) {
  return (r >> (s - 1)) ? static_cast<int32_t>(r) : static_cast<int32_t>(r) - (int32_t{1} << s) + 1;
}

inline constexpr uint32_t kEndOfBlock = 0x00;   // EOB
inline constexpr uint32_t kZeroRun16 = 0xF0;    // ZRL, sixteen zeros
inline constexpr int kMaxAcCategory = 15;       // no AC symbol codes category 16
inline constexpr int kZeroRunLength = 16;

// Zig-zag positions of the block decoders: 64 positions and guards holding
// the last natural index, so a corrupt run that ends at zig-zag 64 to 71
// stores into position 63; 72 or more is refused.  The guards reach every
// position a run can end at (63 + 15), so that a decoder may store first and
// refuse after the block.
inline constexpr int kZigzagGuardedSize = 72;
inline constexpr int kZigzagReach = 63 + kMaxAcCategory + 1;
inline constexpr std::array<uint8_t, kZigzagReach> kZigzagGuarded = [] {
  std::array<uint8_t, kZigzagReach> t{};
  for (int k = 0; k < kZigzagReach; ++k) t[k] = jpeg::kZigzagToNatural[k < 64 ? k : 63];
  return t;
}();

}  // namespace zyr::huffman
