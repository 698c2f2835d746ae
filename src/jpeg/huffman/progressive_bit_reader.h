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
// The symbol decoder of bit_reader.h runs unchanged on this reader.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/scalar.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_state.h"

namespace zyr::huffman {

inline constexpr int kWideBufferBits = 64;
inline constexpr int kWideRefillBytes = 8;
inline constexpr int kByteRefillLimit = 24;  // the careful refill reads while at most this many are valid

// True when one of the 8 bytes of w is 0xFF (a zero byte of ~w; exact).
constexpr bool hasMarkerPrefix(uint64_t w) {
  const uint64_t inverted = ~w;
  return ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) != 0;
}

class ProgressiveBitReader : public BitReader {
 public:
  // A state the library did not write has its bit count bounded to 0..64.
  ProgressiveBitReader(const uint8_t* src, int32_t len, int32_t pos, int32_t marker, uint64_t bits, int32_t valid)
      : BitReader(src, len, pos, marker, bits, std::clamp(valid, 0, kWideBufferBits)) {}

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
      uint32_t byte = src_[pos++];
      if (byte == kMarkerPrefix) {
        for (;;) {
          if (pos >= len_) return zyrStatusStreamExhausted;  // a 0xFF whose meaning is not known yet
          const uint8_t next = src_[pos++];
          if (next == kMarkerPrefix) continue;  // fill byte
          if (next == 0) break;                 // stuffed data byte 0xFF
          marker = next;
          return requested > valid ? zyrStatusStreamExhausted : zyrStatusOk;
        }
      }
      bits = (bits << 8) | byte;
      valid += 8;
    }
    return requested > valid ? zyrStatusStreamExhausted : zyrStatusOk;
  }

  // n = 1..16 bits, after need(n).
  uint32_t take(int n) {
    valid -= n;
    return static_cast<uint32_t>(bits >> valid) & ((uint32_t{1} << n) - 1);
  }
  uint32_t peek(int n) const { return static_cast<uint32_t>(bits >> (valid - n)) & ((uint32_t{1} << n) - 1); }
};

}  // namespace zyr::huffman
