// The MQ arithmetic encoder of ITU-T T.800 Annex C with a 16-entry output
// queue, so that coding can stop at a full caller buffer and resume in the
// next call, and its three terminations.
#pragma once

#include <cstdint>

#include "jpeg2000/coder/coding_model.h"

namespace zyr::j2k {

inline constexpr int kQueueEntries = 16;
inline constexpr uint32_t kMqStartInterval = 0x8000;
inline constexpr int32_t kMqStartCount = 12;
inline constexpr uint32_t kCarryBit = 0x8000000;  // bit 27 of C

// The coding registers.  Invariants between decisions: 0x8000 <= A <=
// 0xFFFF; C < 2^28 (bit 27 the carry into pendingByte); 1 <= CT <= 12.
// Bytes leave through `push`, so that storing can write them straight into
// the caller's buffer or into the queue.
struct MqRegisters {
  uint32_t A, C;
  int32_t CT;
  uint32_t pendingByte;  // register B: the last byte formed, still open to a carry
  int32_t bytesFormed;   // bytes pushed since the last (re)start

  // BYTEOUT: moves pendingByte out (or absorbs the carry into it) and takes
  // the next 8 bits of C (7 after 0xFF, whose successor has a stuffed bit 7).
  template <class Push>
  void byteOut(Push& push) {
    uint32_t x = C;
    if (pendingByte != 0xFF && x >= kCarryBit) {
      pendingByte = (pendingByte + 1) & 0xFF;
      if (pendingByte == 0xFF) {
        x &= kCarryBit - 1;
      } else {
        push(pendingByte);
        ++bytesFormed;
        pendingByte = (x >> 19) & 0xFF;
        C = x & 0x7FFFF;
        CT = 8;
        return;
      }
    }
    push(pendingByte);
    ++bytesFormed;
    if (pendingByte == 0xFF) {
      pendingByte = (x >> 20) & 0xFF;
      C = x & 0xFFFFF;
      CT = 7;
    } else {
      pendingByte = (x >> 19) & 0xFF;
      C = x & 0x7FFFF;
      CT = 8;
    }
  }

  // RENORME: shifts until bit 15 of A is set, forming a byte whenever CT
  // reaches 0; the shifts between two bytes go at once.
  template <class Push>
  void renormalise(Push& push) {
    int n = __builtin_clz(A) - 16;  // A is below 0x8000 and not 0
    while (n >= CT) {
      A <<= CT;
      C <<= CT;
      n -= CT;
      byteOut(push);
    }
    A <<= n;
    C <<= n;
    CT -= n;
  }

  // ENCODE of decision d in context cx (CODEMPS / CODELPS).  Both take the
  // upper sub-interval (C += Qe, A -= Qe) or the lower one (A = Qe): the
  // upper for an MPS unless the exchange applies (A - Qe < Qe), for an LPS
  // only then; an MPS that leaves A at or above 0x8000 is done at once.
  template <class Push>
  void encode(Contexts& contexts, uint32_t d, int cx, Push& push) {
    uint32_t& ctx = contexts[cx];
    const uint32_t word = ctx;
    const uint32_t qe = contextQe(word);
    const uint32_t a = A - qe;
    const bool mps = d == contextMps(word);
    const bool upper = mps != (a < qe);
    A = upper ? a : qe;
    C += upper ? qe : 0;
    if (A & 0x8000) return;
    ctx = mps ? contextAfterMps(word) : contextAfterLps(word);
    renormalise(push);
  }
};

// The encoder as storing keeps it: registers, contexts and the queue of
// formed bytes not yet delivered (at most those of one decision or of one
// termination; queueRead <= queueWrite <= kQueueEntries).
struct MqEncoder {
  uint32_t outQueue[kQueueEntries];
  int32_t queueWrite, queueRead;
  int32_t discardFirst;  // the first byte queued after a (re)start stands for the byte before the segment
  MqRegisters r;
  Contexts contexts;

  void start() {
    r.A = kMqStartInterval;
    r.C = 0;
    r.CT = kMqStartCount;
    r.pendingByte = 0;
    r.bytesFormed = 0;
    queueWrite = queueRead = 0;
    discardFirst = 1;
  }

  void push(uint32_t byte) { outQueue[queueWrite++] = byte; }

  void encode(uint32_t d, int cx) {
    auto toQueue = [this](uint32_t b) { push(b); };
    r.encode(contexts, d, cx, toQueue);
  }

  // Copies queued bytes into dst (room bytes at most), dropping the first byte
  // after a (re)start.  Returns the bytes copied.
  int drain(uint8_t* dst, int room) {
    int n = queueWrite - queueRead;
    dropFirst(n);
    const int take = n < room ? n : room;
    for (int i = 0; i < take; ++i) dst[i] = static_cast<uint8_t>(outQueue[queueRead + i]);
    queueRead += take;
    return take;
  }

  void dropFirst(int& n) {
    if (discardFirst && n > 0) {
      ++queueRead;
      --n;
      discardFirst = 0;
    }
  }

  // Predictable termination (T.800 D.4.2): the bits after the code string
  // are such that a decoder can check the segment's end.
  void terminatePredictable() {
    auto toQueue = [this](uint32_t b) { push(b); };
    int k = 12 - r.CT;
    while (k > 0) {
      r.C <<= r.CT;
      r.byteOut(toQueue);
      k -= r.CT;
    }
    if (r.pendingByte != 0xFF) {
      r.C <<= r.CT;
      r.byteOut(toQueue);
    }
  }

  // FLUSH with SETBITS (T.800 C.2.9).
  void terminateStandard() {
    auto toQueue = [this](uint32_t b) { push(b); };
    const uint32_t t = r.C + r.A;
    r.C |= 0xFFFF;
    if (r.C >= t) r.C -= 0x8000;
    r.C <<= r.CT;
    r.byteOut(toQueue);
    r.C <<= r.CT;
    r.byteOut(toQueue);
    if (r.pendingByte != 0xFF) {
      r.C <<= r.CT;
      r.byteOut(toQueue);
    }
  }

  // The shortest termination: bytes are emitted only until every string
  // that continues them with 0xFF bytes (what a decoder reads past the end)
  // lies in the final interval [C, C + A).  lo and hi are the next byte of the
  // interval's ends; the loop ends when they differ by more than the padding
  // can hide.
  void terminateShortest() {
    uint32_t lowEnd = r.C << r.CT, highEnd = (r.C + r.A) << r.CT;
    bool started = false;
    int32_t lo, hi;
    const auto put = [&](uint32_t b) {
      if (started) {
        push(r.pendingByte);
        ++r.bytesFormed;
      }
      started = true;
      r.pendingByte = b & 0xFF;
    };
    enum { kCompare, kAfterFF, kPut, kEnd } step;
    if (r.pendingByte == 0xFF && (lowEnd & kCarryBit)) {
      lo = static_cast<int32_t>(lowEnd >> 20);
      hi = static_cast<int32_t>(highEnd >> 20);
      lowEnd <<= 7;
      highEnd = (highEnd & 0xFFFFF) << 7;
      started = true;
      step = kPut;
    } else {
      lo = static_cast<int32_t>(r.pendingByte + ((lowEnd >> 27) & 1));
      hi = static_cast<int32_t>(r.pendingByte + ((highEnd >> 27) & 1));
      step = kCompare;
    }
    for (;;) {
      if (step == kCompare) {
        step = hi > 0xFF ? kEnd : lo == 0xFF ? kAfterFF : kPut;
      } else if (step == kAfterFF) {
        // The byte after 0xFF carries 7 bits.
        hi = static_cast<int32_t>((static_cast<uint32_t>(hi - lo) << 7) | ((highEnd >> 20) & 0x7F));
        lo = static_cast<int32_t>((lowEnd >> 20) & 0x7F);
        lowEnd <<= 7;
        highEnd <<= 7;
        if (hi > 0x7F) {
          step = kEnd;
        } else {
          put(0xFF);
          step = kPut;
        }
      } else if (step == kPut) {
        put(static_cast<uint32_t>(lo));
        hi = static_cast<int32_t>((static_cast<uint32_t>(hi - lo) << 8) | ((highEnd >> 19) & 0xFF));
        lo = static_cast<int32_t>((lowEnd >> 19) & 0xFF);
        lowEnd <<= 8;
        highEnd <<= 8;
        step = kCompare;
      } else {
        if (started) {
          push(r.pendingByte);
          ++r.bytesFormed;
        }
        return;
      }
    }
  }

  void terminate(int termType) {
    if (termType == 2)
      terminatePredictable();
    else if (termType == 1)
      terminateShortest();
    else
      terminateStandard();
  }
};

// The raw (bypass) packer: bits from bit 7 down, 7 bits after a byte 0xFF.
struct RawPacker {
  int32_t afterFF;
  uint32_t byte;
  int32_t bitPos;  // next bit to fill: 7, or 6 after 0xFF

  void start() {
    afterFF = 0;
    byte = 0;
    bitPos = 7;
  }
  bool holdsBits() const { return bitPos != (afterFF ? 6 : 7); }
  // Adds one bit; returns true when a byte is complete (then in `out`).
  bool add(uint32_t bit, uint8_t& out) {
    byte |= bit << bitPos;
    if (--bitPos >= 0) return false;
    out = static_cast<uint8_t>(byte);
    afterFF = out == 0xFF;
    bitPos = afterFF ? 6 : 7;
    byte = 0;
    return true;
  }
  // The last byte of a segment with its free low bits set to 0, 1, 0, 1, ...
  uint8_t paddedByte() const { return static_cast<uint8_t>(byte | ((kRawPadding >> 1) >> (6 - bitPos))); }
};

}  // namespace zyr::j2k
