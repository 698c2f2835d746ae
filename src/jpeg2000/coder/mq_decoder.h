// The MQ arithmetic decoder of ITU-T T.800 C.3, with the code register kept
// in complemented form, the raw (bypass) bit reader, and the two end-of-
// segment checks.  Neither reader ever touches memory outside
// [data, data + dataLen): bytes from dataLen on read as 0xFF, so the MQ
// decoder meets a marker there and goes on with the code string extended by
// 1 bits, and the raw reader delivers 1 bits.
#pragma once

#include <cstdint>

#include "jpeg2000/coder/coding_model.h"

namespace zyr::j2k {

inline constexpr uint32_t kMarkerAbove = 0x8F;  // 0xFF followed by a byte above this ends the data

// The registers only: a pass copies them into a local, which the compiler
// keeps in machine registers, and passes the context words apart.
// Invariants between decisions: 0x8000 <= A <= 0xFFFF; 0 <= CT <= 8;
// 0 <= position <= max(dataLen, 0); once marker is 1 no byte is read.
struct MqDecoder {
  const uint8_t* data;
  int32_t dataLen;
  int32_t position;  // the byte most recently taken into C
  uint32_t A, C;
  int32_t CT;
  int32_t marker;

  uint32_t byteAt(int64_t i) const { return i < dataLen ? data[i] : 0xFFu; }

  // BYTEIN (T.800 C.3.4): C gains the complement of the next byte, 7 bits
  // of it after 0xFF; a marker (0xFF, then a byte above 0x8F) stops reading.
  void byteIn() {
    const uint32_t b = byteAt(position), b1 = byteAt(int64_t{position} + 1);
    if (b != 0xFF) {
      ++position;
      C += 0xFF00 - (b1 << 8);
      CT = 8;
    } else if (b1 > kMarkerAbove) {
      marker = 1;
      CT = 8;
    } else {
      ++position;
      C += 0xFE00 - (b1 << 9);
      CT = 7;
    }
  }

  // INITDEC; the contexts are left as they are.
  void start(const uint8_t* src, int32_t len) {
    data = src;
    dataLen = len;
    position = 0;
    marker = 0;
    C = (byteAt(0) ^ 0xFF) << 16;
    byteIn();
    C <<= 7;
    CT -= 7;
    A = 0x8000;
  }

  // RENORMD: shifts until bit 15 of A is set, taking a byte in whenever CT
  // reaches 0 before a shift; the shifts between two bytes go at once.
  void renormalise() {
    int n = __builtin_clz(A) - 16;  // A is below 0x8000 and not 0
    while (n > CT) {
      A <<= CT;
      C <<= CT;
      n -= CT;
      if (marker)
        CT = 8;
      else
        byteIn();
    }
    A <<= n;
    C <<= n;
    CT -= n;
  }

  // DECODE in context cx.  The common case, an MPS with A still at or above
  // 0x8000, is one subtraction, one comparison and one bit test.
  uint32_t decode(Contexts& contexts, int cx) {
    uint32_t& ctx = contexts[cx];
    const uint32_t word = ctx;
    const uint32_t qe = contextQe(word);
    const uint32_t a = A - qe;
    const uint32_t mps = contextMps(word);
    bool lps;
    if (a > (C >> 16)) [[likely]] {
      if (a & 0x8000) [[likely]] {
        A = a;
        return mps;
      }
      // MPS exchange: the sub-interval taken is the smaller one.
      lps = a < qe;
      A = a;
    } else {
      C -= a << 16;
      lps = a >= qe;
      A = qe;
    }
    ctx = lps ? contextAfterLps(word) : contextAfterMps(word);
    renormalise();
    return mps ^ lps;
  }

  // The predictable termination (T.800 D.4.2) leaves the decoder at a marker
  // or the end with the bits it reads matching: 0 when the segment ends so,
  // 1 (corrupt) otherwise.
  int checkTermination() {
    if (byteAt(position) != 0xFF && !marker) return 1;
    if (CT != 0) {
      if (!marker) return 1;
      if (CT == 1) return 0;
    } else {
      if (!marker && byteAt(int64_t{position} + 1) <= kMarkerAbove) return 1;
      CT = 8;
    }
    const uint32_t q = 0x8000u >> (CT - 1);
    const uint32_t a = A - q;
    if (a > (C >> 16)) {
      A = a;
      return 1;
    }
    C -= a << 16;
    A = q;
    renormalise();
    return 0;
  }
};

// Raw bits from bit 7 down; a byte after 0xFF gives only bits 6 to 0.
struct RawReader {
  const uint8_t* data;
  int32_t dataLen;
  int32_t position;  // bytes taken so far (it stops growing past the data)
  int32_t bitIndex;  // next bit of curByte, -1 when it is used up
  uint32_t curByte;

  void start(const uint8_t* src, int32_t len) {
    data = src;
    dataLen = len;
    position = 0;
    bitIndex = -1;
    curByte = 0;
  }

  uint32_t read() {
    if (bitIndex < 0) {
      bitIndex = curByte == 0xFF ? 6 : 7;
      if (position < dataLen) {
        curByte = data[position++];
      } else {
        curByte = 0xFF;
      }
    }
    return (curByte >> bitIndex--) & 1;
  }

  // A raw segment ends with its free low bits 0, 1, 0, 1, ...: 0 when the
  // unread bits of the last byte are that pattern (or none are left), else 1.
  int checkTermination() const {
    if (bitIndex < 0) return 0;
    const uint32_t unread = curByte & ((2u << bitIndex) - 1);
    return unread == (kRawPadding >> (7 - bitIndex)) ? 0 : 1;
  }
};

}  // namespace zyr::j2k
