// Bit output of the progressive AC encoders: up to 64 pending bits
// right-aligned in the EncodeHuffmanState's accumulator (the bit appended
// last is bit 0).
//
// Items (a code with its extra or sign bit, a code alone, the extra bits of
// an end-of-band run, correction bits) are appended whole.  Bytes are written
// only when an item does not fit beside the pending bits: then all whole
// pending bytes go out, most significant first, with 0xFF 0x00 stuffing and
// a test of room before every byte; at most 7 bits stay.  So the position and
// the pending bits after a call follow from the items alone.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/byte_tests.h"
#include "common/scalar.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_state.h"

namespace zyr::huffman {

inline constexpr int kAccumulatorBits = 64;
inline constexpr int kWideStoreBytes = 8;
inline constexpr int kWideStoreMinBits = 32;  // the 8-byte store serves 4 to 8 whole bytes

class ProgressiveBitWriter {
 public:
  // An item may fill the accumulator to exactly 64 bits, which then wait
  // for the next call.  A state the library did not write has its bit count
  // bounded to 0..64.
  ProgressiveBitWriter(uint8_t* dst, int32_t len, int32_t pos, uint64_t accumulator, int32_t pending)
      : dst_(dst), len_(len), pos(pos), accumulator(accumulator), pending(std::clamp(pending, 0, kAccumulatorBits)) {}

  // Appends an item of 1 to 32 bits.
  [[gnu::always_inline]] zyrStatusCode put(uint32_t item, int length) {
    if (length > kAccumulatorBits - pending) {
      if (const zyrStatusCode st = drain()) return st;
    }
    accumulator = (accumulator << length) | item;
    pending += length;
    return zyrStatusOk;
  }

  // Appends `count` bits, each a separate item of one bit, from one byte per
  // bit (bit 0 of each).  Grouped into runs that end where a single bit would
  // no longer fit, which writes the same bytes at the same moments.
  zyrStatusCode putEach(const uint8_t* bitBytes, int count) {
    int i = 0;
    while (i < count) {
      if (pending == kAccumulatorBits) {
        if (const zyrStatusCode st = drain()) return st;
      }
      const int run = std::min(count - i, kAccumulatorBits - pending);
      uint64_t group = 0;
      for (int j = 0; j < run; ++j) group = (group << 1) | (bitBytes[i + j] & 1u);
      accumulator = run == kAccumulatorBits ? group : (accumulator << run) | group;
      pending += run;
      i += run;
    }
    return zyrStatusOk;
  }

  // Writes all whole pending bytes.
  zyrStatusCode drain() {
    const int whole = pending >> 3;
    if (pending >= kWideStoreMinBits && len_ - pos >= kWideStoreBytes) {
      // The pending bits followed by zero bits; the 8-byte store leaves at
      // most 4 bytes of no meaning after the new position, inside dstLen.
      const uint64_t word = accumulator << (kAccumulatorBits - pending);
      if (!anyByteIs0xFF(word)) {
        storeUnaligned<uint64_t>(dst_ + pos, __builtin_bswap64(word));
        pos += whole;
        pending -= 8 * whole;
        return zyrStatusOk;
      }
    }
    for (int i = 0; i < whole; ++i) {
      const auto byte = static_cast<uint8_t>(accumulator >> (pending - 8));
      if (pos >= len_) return zyrStatusStreamExhausted;
      dst_[pos++] = byte;
      pending -= 8;
      if (byte == kMarkerPrefix) {
        if (pos >= len_) return zyrStatusStreamExhausted;
        dst_[pos++] = 0;
      }
    }
    return zyrStatusOk;
  }

 private:
  uint8_t* dst_;
  int32_t len_;

 public:
  int32_t pos;
  uint64_t accumulator;
  int32_t pending;
};

}  // namespace zyr::huffman
