// The fast path of the byte-buffer block decoder (T.81 F.2.2).
//
// The general reader (BitReader) refills its 40-bit register with one to four
// bytes at fixed points: before a symbol when fewer than 8 bits are valid,
// before extra bits when fewer than they need.  The state a call leaves --
// position, validBits, bitBuffer -- follows from those points, and the fast
// path must leave the very same state.  It reads ahead instead: a 64-bit
// buffer with the next bit at bit 63, topped up eight bytes at once, so that
// a symbol is one lookup and two shifts.  Beside it runs only the general
// reader's bookkeeping: its count of valid bits and of the data bytes it has
// taken, a few integer steps per refill point that stay off the path of the
// bits.  The position and bitBuffer of the general reader are rebuilt from
// the source when the block is done.
//
// The buffer is always at least as far ahead as the general reader would be
// (avail >= valid), so every byte the general reader would take has been
// looked at here first: a 0xFF not followed by 0x00 (a marker or fill byte)
// or fewer than kAheadMargin bytes left at a refill make the fast path
// decline, and the general path then decodes the block again from the
// caller's unchanged state.
#pragma once

#include <array>
#include <cstdint>

#include "common/scalar.h"
#include "common/simd.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/huffman_tables.h"

namespace zyr::huffman {

class AheadReader {
 public:
  static constexpr int kBufferBits = 64;
  static constexpr int kAheadMargin = 16;  // a refill reads 8 bytes, or up to 7 stuffed pairs
  static constexpr int kFullAfterRefill = 56;
  // Bits held at the start of a symbol: a code of up to 8 bits, and the
  // general reader's up to 32 valid bits after it.
  static constexpr int kSymbolAhead = kLookaheadBits + 32;
  // A code of up to 16 bits, read bit by bit from 9 on, during which the
  // general reader may refill once its valid bits run out.
  static constexpr int kLongSymbolAhead = 48;

  AheadReader(const uint8_t* src, int32_t len, int32_t pos, uint64_t bits, int32_t validBits)
      : valid(validBits),
        start_(src + pos),
        next_(src + pos),
        limit_(len - pos >= kAheadMargin ? src + len - kAheadMargin : nullptr),
        acc_(validBits ? bits << (kBufferBits - validBits) : 0),
        avail_(validBits) {}

  // Tops the buffer up to 56 to 63 bits.  False: decline.
  [[gnu::always_inline]] bool refill() {
    if (next_ > limit_) return false;  // fewer than kAheadMargin bytes left (or none at all when null)
    const uint64_t word = __builtin_bswap64(loadUnaligned<uint64_t>(next_));
    if (hasByteFF(word)) return outOfLine(&AheadReader::refillStuffed);
    acc_ |= word >> avail_;  // the bits past the whole bytes are those of the next refill
    next_ += (kBufferBits - 1 - avail_) >> 3;
    avail_ |= kFullAfterRefill;
    return true;
  }
  bool ensure(int bits) { return avail_ >= bits || refill(); }
  // A refill point of the general reader: when fewer than `needed` bits are
  // valid it takes whole data bytes until 25 to 32 are.
  [[gnu::always_inline]] void account(int needed) {
    // Without a branch: whether it refills depends on the data.
    // The bytes it takes are counted at the end, from the bits in hand.
    const int refilled = valid + ((32 - valid) & ~7);
    valid = valid < needed ? refilled : valid;
  }

  // One symbol (as decodeSymbol) and, when its low 4 bits s are not 0, the
  // value of the s extra bits that follow it, extended (T.81 F.2.2.1).  The
  // code and the extra bits leave the buffer with one shift, so that the
  // next lookup waits only for that.  Needs ensure(kSymbolAhead); -1:
  // decline.
  [[gnu::always_inline]] int symbolAndValue(const DecodeTable& table, int32_t* value) {
    account(kLookaheadBits);
    const uint32_t entry = table.lookahead(static_cast<uint32_t>(acc_ >> (kBufferBits - kLookaheadBits)));
    int length, symbol;
    if (__builtin_expect(entry != 0, 1)) {
      length = static_cast<int>(entryLength(entry));
      symbol = static_cast<int>(entryCode(entry));
      valid -= length;
    } else {
      symbol = outOfLine(&AheadReader::longSymbol, table, &length);
      if (symbol < 0) return -1;
    }
    const int s = symbol & 15;
    account(s);
    valid -= s;
    const int total = length + s;
    if (s) {
      const uint64_t bits = acc_ << length;
      const uint32_t r = static_cast<uint32_t>(bits >> (kBufferBits - s));
      // All ones when the top extra bit is 0: the value is then r - 2^s + 1.
      const uint32_t low = ~static_cast<uint32_t>(static_cast<int64_t>(bits) >> 63);
      *value = static_cast<int32_t>(r + (low & kExtendOffset[static_cast<unsigned>(s)]));
    }
    acc_ <<= total;
    avail_ -= total;
    return symbol;
  }

  // Where the general reader would stand after the block: its position and
  // its bitBuffer, from the start position and bitBuffer of the call.
  void finish(const uint8_t* src, int32_t pos0, uint64_t bits0, int32_t* pos, uint64_t* bits) const {
    constexpr int kRegisterBytes = 5;  // a BitReader refill keeps the last 40 bits it took
    // Both readers end on whole data bytes: the general one is valid bits
    // ahead of what was consumed, this one avail_ bits.
    const int32_t taken = static_cast<int32_t>(next_ - start_) - stuffedZeros_ - (avail_ - valid) / 8;
    if (taken == 0) {
      *pos = pos0;
      *bits = bits0;
      return;
    }
    if (stuffedZeros_ == 0) {
      const int32_t end = pos0 + taken;
      *pos = end;
      if (taken >= kRegisterBytes && end >= 8) {
        *bits = __builtin_bswap64(loadUnaligned<uint64_t>(src + end - 8)) & kLow40;
        return;
      }
    }
    // Byte by byte as the general reader took them, with 0xFF 0x00 as one.
    int32_t p = pos0;
    uint64_t b = bits0;
    for (int i = 0; i < taken; ++i) {
      const uint32_t byte = src[p];
      p += byte == kMarkerPrefix ? 2 : 1;
      if (i >= taken - kRegisterBytes) b = ((b & kLow32) << 8) | byte;
    }
    *pos = p;
    *bits = b;
  }

  int32_t valid;  // the general reader's validBits

 private:
  // 1 - 2^s: what EXTEND adds to s extra bits whose top bit is 0.
  static constexpr std::array<uint32_t, 16> kExtendOffset = [] {
    std::array<uint32_t, 16> t{};
    for (int s = 0; s < 16; ++s) t[static_cast<unsigned>(s)] = 1u - (1u << s);
    return t;
  }();

  static bool hasByteFF(uint64_t word) {
    const uint64_t inverted = ~word;  // a byte 0xFF is a zero byte here
    return ((inverted - 0x0101010101010101ull) & ~inverted & 0x8080808080808080ull) != 0;
  }

  // The rare steps work on a copy, so that the reader itself never has its
  // address taken and stays in registers.
  template <class R, class... Params, class... Args>
  [[gnu::always_inline]] R outOfLine(R (AheadReader::*step)(Params...), const Args&... args) {
    AheadReader copy = *this;
    const R result = (copy.*step)(args...);
    *this = copy;
    return result;
  }

  [[gnu::noinline]] bool refillStuffed() {
    acc_ &= avail_ ? ~uint64_t{0} << (kBufferBits - avail_) : 0;
    while (avail_ < kFullAfterRefill) {  // within the margin: at most 7 bytes, each perhaps stuffed
      const uint64_t byte = next_[0];
      if (byte == kMarkerPrefix) {
        if (next_[1] != 0) return false;  // a marker or fill byte
        ++next_;
        ++stuffedZeros_;
      }
      ++next_;
      acc_ |= byte << (kFullAfterRefill - avail_);
      avail_ += 8;
    }
    return true;
  }

  // Bit by bit from 9 bits on, as decodeLongSymbol; the code stays in the
  // buffer, its length goes to *codeLength.
  [[gnu::noinline]] int longSymbol(const DecodeTable& table, int* codeLength) {
    if (!ensure(kLongSymbolAhead)) return -1;
    int length = kLookaheadBits + 1;
    account(length);
    valid -= length;
    uint32_t code = static_cast<uint32_t>(acc_ >> (kBufferBits - length));
    for (;;) {
      const uint32_t maxcode = table.maxcode(length);
      if (maxcode != kNoCodes && code <= maxcode) break;
      account(1);
      --valid;
      if (++length > kMaxCodeLength) return -1;
      code = static_cast<uint32_t>(acc_ >> (kBufferBits - length));
    }
    const int32_t index = static_cast<int32_t>(table.valptr(length)) + static_cast<int32_t>(code) -
                          static_cast<int32_t>(table.mincode(length));
    if (index < 0 || index >= 256) return -1;
    *codeLength = length;
    return static_cast<int>(table.huffval(static_cast<uint32_t>(index)));
  }

  const uint8_t* start_;
  const uint8_t* next_;  // the next byte not yet in the buffer
  const uint8_t* limit_;  // the last position with kAheadMargin bytes to read
  int32_t stuffedZeros_ = 0;  // 0x00 bytes after 0xFF taken so far
  uint64_t acc_;  // next bit at bit 63; below the avail_ bits only bits of the following bytes
  int32_t avail_;
};

// Decodes one block as decodeBlock does with a BitReader, or declines.  On 0
// the block, *lastDC, *pos and the state are those of the general path.
[[gnu::always_inline]] inline zyrStatusCode decodeBlockAhead(const uint8_t* src, int32_t len, int32_t* pos,
                                                             DecodeStateFields* state, const DecodeTable& dc,
                                                             const DecodeTable& ac, int16_t* dst, int16_t* lastDC) {
  constexpr int kMaxValidBits = 32;
  if (state->validBits < 0 || state->validBits > kMaxValidBits) return kDecline;
  AheadReader in(src, len, *pos, state->bitBuffer, state->validBits);
  const simd::I16 d;
  for (size_t i = 0; i < 64; i += hn::Lanes(d)) hn::StoreU(hn::Zero(d), d, dst + i);

  if (!in.ensure(AheadReader::kSymbolAhead)) return kDecline;
  int32_t value = 0;
  const int dcSymbol = in.symbolAndValue(dc, &value);
  if (dcSymbol < 0) return kDecline;
  int16_t predictor = *lastDC;
  if (dcSymbol & 15) predictor = addWrapI16(predictor, static_cast<int16_t>(value));
  storeAt<int16_t>(dst, 0, predictor);

  int k = 1;  // the next zig-zag position
  do {
    if (!in.ensure(AheadReader::kSymbolAhead)) return kDecline;
    const int symbol = in.symbolAndValue(ac, &value);
    if (symbol < 0) return kDecline;
    const int run = symbol >> 4, size = symbol & 15;
    if (size) {
      k += run;
      if (k >= kZigzagGuardedSize) return kDecline;
      storeAt<int16_t>(dst, kZigzagGuarded[static_cast<unsigned>(k)], static_cast<int16_t>(value));
      ++k;
    } else if (run < 15) {
      break;  // end of block
    } else {
      k += kZeroRunLength;
    }
  } while (k < 64);

  *lastDC = predictor;
  in.finish(src, *pos, state->bitBuffer, pos, &state->bitBuffer);
  state->validBits = in.valid;
  state->endPosition = k;
  return zyrStatusOk;
}

}  // namespace zyr::huffman
