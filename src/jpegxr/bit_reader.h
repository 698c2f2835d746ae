// The JPEG XR bit reader: the caller's stream pointer, a 32-bit buffer whose
// top n bits are pending, and n.  Units of 16 bits, big-endian, are loaded
// one at a time whenever fewer than 16 bits are pending, so every field of up
// to 16 bits can be peeked without a check and a call loads at most one unit
// past the one that holds its last consumed bit.
#pragma once

#include <cstdint>

namespace zyr::jpegxr {

inline constexpr uint32_t kUnitBits = 16;
inline constexpr uint32_t kBufferBits = 32;

struct BitReader {
  const uint8_t* p;
  uint32_t buf;
  uint32_t n;

  void prime() {
    if (n < kUnitBits) {
      const uint32_t unit = static_cast<uint32_t>(p[0]) << 8 | p[1];
      buf |= unit << (kUnitBits - n);
      p += 2;
      n += kUnitBits;
    }
  }
  // The top k bits, 0 <= k <= 16.
  uint32_t peek(uint32_t k) const { return k == 0 ? 0 : buf >> (kBufferBits - k); }
  void consume(uint32_t k) {
    buf = k == kBufferBits ? 0 : buf << k;
    n -= k;
    prime();
  }
  uint32_t read(uint32_t k) {
    const uint32_t v = peek(k);
    consume(k);
    return v;
  }
  // A field of up to 32 bits: its top part of up to 16 bits first.
  uint32_t readLong(uint32_t k) {
    if (k <= kUnitBits) return read(k);
    const uint32_t high = read(k - kUnitBits);
    return high << kUnitBits | read(kUnitBits);
  }
};

// The most bytes a decoder loads for a given number of consumed bits: after
// its last refill at most 31 bits are pending, so units x 16 <= bits + 31.
constexpr uint32_t maxBytesLoaded(uint32_t consumedBits) { return 2 * ((consumedBits + 31) / kUnitBits); }

}  // namespace zyr::jpegxr

