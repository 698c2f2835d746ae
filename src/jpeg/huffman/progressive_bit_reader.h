// Bit input of the progressive AC decoders: up to 64 bits right-aligned in
// the DecodeHuffmanState's bit buffer, refilled 8 bytes at a time.
//
// A step refills only when it needs more bits than are valid (8 for a table
// lookup, L for a code of L bits, s extra bits, r run bits, 1 sign or
// correction bit), so the position and the bits left after a call follow
// from the stream alone.  The refill:
//   - reads nothing once a marker is stored; a shortage is then -63;
//   - with 8 bytes left and no 0xFF among them, takes as many whole bytes as
//     fit beside the valid bits (57 to 64 valid afterwards);
//   - otherwise takes bytes one by one by the marker rule of T.81 F.2.2.5
//     while 24 or fewer bits are valid and bytes remain; a 0xFF that ends the
//     data (after any fill bytes) is -62 at once;
//   - a shortage after reading is -62.
//
// The reader keeps the caller's position, marker and bits in registers for
// one call and loads and stores each state field on its own, at its own
// width: the decoders run once per block, and a wide copy of the state would
// read back bytes that the previous call stored in narrower pieces, which
// the store buffer cannot forward (a stall of a dozen cycles per block).
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "common/byte_tests.h"
#include "common/scalar.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/huffman_tables.h"

namespace zyr::huffman {

inline constexpr int kWideBufferBits = 64;
inline constexpr int kWideRefillBytes = 8;
inline constexpr int kByteRefillLimit = 24;  // the careful refill reads while at most this many are valid

// True when one of the 8 bytes of w is 0xFF.
constexpr bool hasMarkerPrefix(uint64_t w) { return anyByteIs0xFF(w); }

// The fields of a DecodeHuffmanState by byte offset (see DecodeStateFields).
namespace state_field {
inline constexpr int kBitBuffer = 0;  // u64
inline constexpr int kValidBits = 8;  // i32
inline constexpr int kEobRun = 12;    // i32
inline const uint8_t* bytes(const DecodeHuffmanState* s) { return reinterpret_cast<const uint8_t*>(s); }
inline uint8_t* bytes(DecodeHuffmanState* s) { return reinterpret_cast<uint8_t*>(s); }
static_assert(offsetof(DecodeStateFields, bitBuffer) == kBitBuffer &&
              offsetof(DecodeStateFields, validBits) == kValidBits &&
              offsetof(DecodeStateFields, eobRun) == kEobRun);

inline uint64_t loadBits(const DecodeHuffmanState* s) { return loadUnaligned<uint64_t>(bytes(s) + kBitBuffer); }
inline int32_t loadValid(const DecodeHuffmanState* s) { return loadUnaligned<int32_t>(bytes(s) + kValidBits); }
inline int32_t loadEobRun(const DecodeHuffmanState* s) { return loadUnaligned<int32_t>(bytes(s) + kEobRun); }
inline void storeBits(DecodeHuffmanState* s, uint64_t v) { storeUnaligned(bytes(s) + kBitBuffer, v); }
inline void storeValid(DecodeHuffmanState* s, int32_t v) { storeUnaligned(bytes(s) + kValidBits, v); }
inline void storeEobRun(DecodeHuffmanState* s, int32_t v) { storeUnaligned(bytes(s) + kEobRun, v); }
}  // namespace state_field

class ProgressiveBitReader : public BitSource {
 public:
  static constexpr bool kPadsLookahead = false;

  // A state the library did not write has its bit count bounded to 0..64.
  ProgressiveBitReader(const uint8_t* src, int32_t len, int32_t pos, int32_t marker, uint64_t bits, int32_t valid)
      : BitSource(src, len, pos, marker, bits, std::clamp(valid, 0, kWideBufferBits)) {}
  ProgressiveBitReader(const uint8_t* src, int32_t len, const int* pPos, const int* pMarker,
                       const DecodeHuffmanState* state)
      : ProgressiveBitReader(src, len, *pPos, *pMarker, state_field::loadBits(state), state_field::loadValid(state)) {}

  // Where the reader's position, marker and bits go back at the end of a
  // call, failure or not.
  void store(int* pPos, int* pMarker, DecodeHuffmanState* state) const {
    *pPos = pos;
    *pMarker = marker;
    state_field::storeBits(state, bits);
    state_field::storeValid(state, valid);
  }

  [[gnu::always_inline]] zyrStatusCode need(int n) { return valid >= n ? zyrStatusOk : fill(n); }

  [[gnu::noinline]] zyrStatusCode fill(int requested) {
    if (marker != 0) return requested > valid ? zyrStatusBadHuffmanData : zyrStatusOk;
    if (len_ - pos >= kWideRefillBytes) {
      const uint64_t word = __builtin_bswap64(loadUnaligned<uint64_t>(src_ + pos));
      if (!hasMarkerPrefix(word)) {
        const int n = (kWideBufferBits - valid) >> 3;  // 1 to 8 bytes
        bits = n == kWideRefillBytes ? word : (bits << (8 * n)) | (word >> (kWideBufferBits - 8 * n));
        valid += 8 * n;
        pos += n;
        return requested > valid ? zyrStatusStreamExhausted : zyrStatusOk;
      }
    }
    while (valid <= kByteRefillLimit && pos < len_) {
      const int byte = nextByte();
      if (byte == kEndsInPrefix) return zyrStatusStreamExhausted;
      if (byte == kMarkerMet) return requested > valid ? zyrStatusStreamExhausted : zyrStatusOk;
      bits = (bits << 8) | static_cast<uint32_t>(byte);
      valid += 8;
    }
    return requested > valid ? zyrStatusStreamExhausted : zyrStatusOk;
  }

  // One symbol as ownzj_DecodeHuffSymbol finds it: the 8-bit lookahead when
  // 8 bits are in hand after the refill of the lookup, then bit by bit (from
  // length 9, or from length 1 with fewer bits); 0, -62 or -63.
  [[gnu::always_inline]] zyrStatusCode decodeSymbol(const DecodeTable& table, uint32_t* value) {
    return huffman::decodeSymbol(*this, table, value);
  }
};

}  // namespace zyr::huffman
