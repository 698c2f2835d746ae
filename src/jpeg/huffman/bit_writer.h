// Bit output of the byte-buffer encoders.
//
//   BitWriter      the general writer (ownzj_PutBits): the pending bits
//                  left-aligned below bit 24, whole bytes emitted at once
//                  with 0xFF 0x00 stuffing, every byte tested for room
//   BlockBitWriter the fast writer of one block: up to 64 bits right-aligned
//                  in 64, eight bytes emitted at a time; on a shortage of room
//                  it declines (kDecline) and the general writer runs
//
// Both emit the same bytes for the same items, and at the end of a block the
// fast one hands back exactly the state the general one would leave: the
// pending bits at bits 23 down, and above them the last byte emitted by the
// call (the general writer shifts its accumulator as a 32-bit value), or the
// state's old bits there when no byte was emitted.  The fast writer keeps
// the stream's bits before the pending ones in its register for this (the
// state's old bits first), so that the state is one shift of it.
#pragma once

#include <algorithm>
#include <cstdint>

#include "common/byte_tests.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_state.h"

namespace zyr::huffman {

inline constexpr uint64_t kWriterBitsMask = (uint64_t{1} << kWriterTop) - 1;

// Most bits the general writer holds between calls: the rest of a byte.
inline constexpr int kMaxWriterPending = 7;

class BitWriter {
 public:
  // A state the library did not write has its pending count clamped to
  // 0..7, so no shift below can go out of range; this never changes a valid
  // state.
  BitWriter(uint8_t* dst, int32_t len, int32_t pos, uint64_t accumulator, int32_t pending)
      : dst_(dst), len_(len), pos(pos), accumulator(accumulator), pending(std::clamp(pending, 0, kMaxWriterPending)) {}

  // ownzj_PutBits: length 1 to 16.
  zyrStatusCode put(uint32_t code, uint32_t length) {
    if (length == 0) return zyrStatusBadHuffmanTable;
    int n = pending + static_cast<int>(length);
    uint64_t acc = accumulator | (static_cast<uint64_t>(lowBits(code, static_cast<int>(length))) << (kWriterTop - n));
    for (; n >= 8; n -= 8) {
      const uint8_t byte = static_cast<uint8_t>(acc >> 16);
      if (pos >= len_) return zyrStatusStreamExhausted;  // accumulator and pending as before
      dst_[pos++] = byte;
      if (byte == kMarkerPrefix) {
        if (pos == len_) return zyrStatusStreamExhausted;
        dst_[pos++] = 0;
      }
      acc = (acc << 8) & kLow32;
    }
    accumulator = acc;
    pending = n;
    return zyrStatusOk;
  }
  // A code entry of an encoding table followed by `extraLength` extra bits.
  zyrStatusCode putSymbol(uint32_t entry, uint32_t extra, int extraLength) {
    if (const zyrStatusCode st = put(entryCode(entry), entryLength(entry))) return st;
    return extraLength ? put(extra, static_cast<uint32_t>(extraLength)) : zyrStatusOk;
  }

 private:
  uint8_t* dst_;
  int32_t len_;

 public:
  int32_t pos;
  uint64_t accumulator;
  int32_t pending;
};

// Policies of the room a BlockBitWriter has.
struct BoundedRoom {  // a byte buffer of known length: decline when short
  static constexpr bool kChecked = true;
};
struct CallerRoom {  // the Direct encoder: the caller guarantees the room
  static constexpr bool kChecked = false;
};

// The first `bytes` bytes of `word` (the highest first), each 0xFF followed by
// 0x00.  Returns the position after them.
[[gnu::noinline]] inline int32_t putStuffedBytes(uint8_t* dst, int32_t pos, uint64_t word, int bytes) {
  for (int i = 0; i < bytes; ++i) {
    const uint8_t byte = static_cast<uint8_t>(word >> (56 - 8 * i));
    dst[pos++] = byte;
    if (byte == kMarkerPrefix) dst[pos++] = 0;
  }
  return pos;
}

template <class Room>
class BlockBitWriter {
 public:
  // Bytes an emission of up to eight data bytes may need (each may be
  // stuffed); the eight-byte store needs eight of them.
  static constexpr int kWordRoom = 16;
  static constexpr int kWordBits = 64;

  // pendingCount bits pending in the low bits of `history`; the bits above
  // them are those written before.
  BlockBitWriter(uint8_t* dst, int32_t len, int32_t pos, uint64_t history, int pendingCount)
      : cur_(dst + pos), room_(len - pos), acc_(history), count_(pendingCount) {}

  // Appends an item of 1 to 32 bits with nothing set above them.  When it
  // does not fit beside the bits held, its top part completes 64 bits, which
  // are emitted.
  [[gnu::always_inline]] zyrStatusCode put(uint64_t item, int length) {
    count_ += length;
    if (count_ > kWordBits) [[unlikely]] {
      const int spill = count_ - kWordBits;  // 1..32 bits that stay
      const uint64_t word = (acc_ << (length - spill)) | (item >> spill);
      acc_ = (acc_ << length) | item;
      count_ = spill;
      return emit(word, kWordBits / 8);
    }
    acc_ = (acc_ << length) | item;
    return zyrStatusOk;
  }

  // put() for an item known to fit beside the bits held (count() + length at
  // most 64): no test.
  [[gnu::always_inline]] void append(uint64_t item, int length) {
    count_ += length;
    acc_ = (acc_ << length) | item;
  }

  // Emits the whole bytes still held, none or up to eight with no branch on
  // their count; count() % 8 bits stay.  Declines when short of room even
  // when there is no whole byte.
  [[gnu::always_inline]] zyrStatusCode finish() {
    const int bytes = count_ >> 3;
    // The bits held at the top, zeros below them.  With none held the word
    // is the bits before them, none of which is emitted.
    const uint64_t word = acc_ << ((kWordBits - count_) & (kWordBits - 1));
    count_ &= 7;
    return emit(word, bytes);
  }

  // The position after the bytes emitted, in the destination `dst` given to
  // the constructor.
  int32_t position(const uint8_t* dst) const { return static_cast<int32_t>(cur_ - dst); }
  int count() const { return count_; }
  // The register and its count of pending bits, for a caller's loop of its
  // own that appends items only while they fit (count + length <= 64).
  uint64_t& word() { return acc_; }
  int& pendingCount() { return count_; }
  uint32_t heldBits() const { return static_cast<uint32_t>(acc_) & ((uint32_t{1} << count_) - 1); }
  // The register in the general writer's form, after finish(): the bits held
  // at bits 23 down, the bits before them above (the last byte emitted, when
  // anything was, at bits 24 to 31).
  uint64_t writerAccumulator() const { return acc_ << (kWriterTop - count_); }

 private:
  // The first `bytes` (0 to 8) bytes of word, the highest first; the other
  // bytes of the word are 0.
  [[gnu::always_inline]] zyrStatusCode emit(uint64_t word, int bytes) {
    if constexpr (Room::kChecked) {
      if (room_ < kWordRoom) [[unlikely]] return kDecline;
    }
    int32_t written = bytes;
    if (simd::anyByteIs0xFF(word)) [[unlikely]] {
      written = putStuffedBytes(cur_, 0, word, bytes);
    } else {
      storeUnaligned<uint64_t>(cur_, __builtin_bswap64(word));
    }
    cur_ += written;
    room_ -= written;
    return zyrStatusOk;
  }

  uint8_t* cur_;   // the next byte to write
  int32_t room_;   // bytes from cur_ to the end of the destination (checked room only)
  uint64_t acc_;   // the low count_ bits are pending, the first one highest; above them the bits before
  int count_;
};

}  // namespace zyr::huffman

namespace zyr {

// Appends the low `length` (1 to 16) bits of `code`, emitting whole bytes with
// 0xFF 0x00 stuffing.  0; -64 for length 0 (nothing changes); -62 when the
// destination is full (the bytes written stay and the position counts them;
// accumulator and pendingBits are as before the call).
zyrStatusCode ownzj_PutBits(uint32_t code, uint32_t length, uint8_t* pDst, int dstLen, int* pDstCurrPos,
                            EncodeHuffmanState* pEncHuffState);

// The end of an entropy-coded segment: ownzj_PutBits(0x7F, 7) to complete the
// last byte with 1-bits, then ownzj_ResetEncodeHuffmanState whatever the
// writer returned; returns the writer's status.
zyrStatusCode ownzj_FlushEncodeHuffmanState(uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                            EncodeHuffmanState* pEncHuffState);

}  // namespace zyr
