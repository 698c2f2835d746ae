// The JPEG XR bit writers.  The stream state is the caller's pointer, a 32-bit
// buffer whose top n bits are pending and n; a unit of 16 bits, big-endian, is
// stored whenever more than 16 bits are pending, so n is at most 16 between
// fields and on return.
//
// Two writers with one interface (put up to 32 bits, finish):
//  - PlainWriter puts every field of up to 16 bits on its own, as the
//    contract is written (longer fields in two parts);
//  - FastWriter gathers fields right-aligned in a 64-bit register and stores
//    32 bits at a time, then brings the state to the plain writer's at
//    finish().
// The stored bytes and the final state depend only on the sequence of bits,
// so both give the same result; the tests hold them to that.
#pragma once

#include <cstdint>

#include "jpegxr/bit_reader.h"

namespace zyr::jpegxr {

// Bits 0..n-1 of v (n <= 32).
constexpr uint32_t lowBits(uint32_t v, uint32_t n) { return n >= 32 ? v : v & ((1u << n) - 1); }

inline void storeUnit(uint8_t*& p, uint32_t v16) {
  p[0] = static_cast<uint8_t>(v16 >> 8);
  p[1] = static_cast<uint8_t>(v16);
  p += 2;
}

struct StreamState {
  uint8_t* p;
  uint32_t buf;
  uint32_t n;
};

class PlainWriter {
 public:
  // Takes the caller's state and stores one unit when more than 16 bits are
  // pending.
  explicit PlainWriter(StreamState s) : s_(s) { storeIfFull(); }

  // The n (1..16) low bits of v, which is below 2^n; n + pending <= 32.
  void putBits(uint32_t v, uint32_t n) {
    s_.buf |= v << ((kBufferBits - s_.n - n) & 31);
    s_.n += n;
    storeIfFull();
  }
  // Exactly 16 bits; pending <= 16.
  void put16Bits(uint32_t v) {
    s_.buf |= v << (kUnitBits - s_.n);
    if (s_.n > 0) {
      storeUnit(s_.p, s_.buf >> kUnitBits);
      s_.buf <<= kUnitBits;
    } else {
      s_.n = kUnitBits;
    }
  }
  // Any field of up to 32 bits, masked to its n bits, in parts of at most 16
  // so that the precondition of putBits always holds.
  void put(uint32_t v, uint32_t n) {
    v = lowBits(v, n);
    if (n > kUnitBits) {
      putBits(v >> kUnitBits, n - kUnitBits);
      n = kUnitBits;
      v &= 0xFFFF;
    }
    if (n > 0) putBits(v, n);
  }
  StreamState finish() const { return s_; }

 private:
  void storeIfFull() {
    if (s_.n > kUnitBits) {
      storeUnit(s_.p, s_.buf >> kUnitBits);
      s_.buf <<= kUnitBits;
      s_.n -= kUnitBits;
    }
  }
  StreamState s_;
};

class FastWriter {
 public:
  explicit FastWriter(StreamState s)
      : p_(s.p), acc_(s.n == 0 ? 0 : s.buf >> (kBufferBits - s.n)), n_(s.n) {}

  // Any field of up to 32 bits, masked to its n bits; n = 0 writes nothing.
  void put(uint32_t v, uint32_t n) {
    acc_ = acc_ << n | lowBits(v, n);
    n_ += n;
    if (n_ > 2 * kUnitBits) store32();
  }
  // The state the plain writer would hold: at most 16 bits pending, or the
  // count unchanged when it was at most 16 and nothing was put.
  StreamState finish() {
    // At most 64 bits are pending: three units at most.
    for (int unit = 0; unit < 3 && n_ > kUnitBits; ++unit) {
      storeUnit(p_, static_cast<uint32_t>(acc_ >> (n_ - kUnitBits)) & 0xFFFF);
      n_ -= kUnitBits;
    }
    return {p_, n_ == 0 ? 0 : static_cast<uint32_t>(acc_ << (kBufferBits - n_)), n_};
  }

 private:
  // More than 32 bits gathered: the oldest 32 go out, at least one stays, so
  // that the stream holds what the plain writer would have stored by now.
  void store32() {
    const uint32_t top = static_cast<uint32_t>(acc_ >> (n_ - 2 * kUnitBits));
    p_[0] = static_cast<uint8_t>(top >> 24);
    p_[1] = static_cast<uint8_t>(top >> 16);
    p_[2] = static_cast<uint8_t>(top >> 8);
    p_[3] = static_cast<uint8_t>(top);
    p_ += 4;
    n_ -= 2 * kUnitBits;
  }
  uint8_t* p_;
  uint64_t acc_;  // the n_ pending bits, right-aligned (at most 64)
  uint32_t n_;
};

}  // namespace zyr::jpegxr
