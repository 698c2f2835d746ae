// The Huffman bit readers: one family on one core (BitSource: the caller's
// source, position and marker with the bits of a DecodeHuffmanState, held in
// registers for one call), with a refill policy each:
//
//   BitReader            the general refill, one byte at a time by the
//                        marker rule, to 25..32 valid bits
//   FastBitReader        the same refills, several bytes at once where no
//                        0xFF is among them; it declines (kDecline) where the
//                        general one would meet a marker, a fill byte or the
//                        end of the data
//   MarkerBoundReader    the general refill up to a marker the caller
//                        guarantees (baseline_decoder.cpp)
//   ProgressiveBitReader a 64-bit buffer refilled 8 bytes at a time
//                        (progressive_bit_reader.h)
//   AheadReader          the baseline block decoder's read-ahead policy,
//                        which keeps the general reader's bookkeeping
//                        (ahead_bit_reader.h)
//
// Symbols are decoded by decodeSymbol below for every policy but the last.
//
// Invariants of BitReader and FastBitReader (after every operation):
//   - 0 <= pos <= len, and pos never passed a marker without storing it;
//   - bits >> valid carries no meaning, the next bit is bit valid - 1;
//   - a refill reads nothing while 25 or more bits are valid, and stops at
//     25 to 32 valid bits unless the data or a marker ends it first; bitBuffer
//     becomes its low 32 bits shifted left by 8, OR the byte, per byte.
// Both policies therefore leave identical states after identical requests.
#pragma once

#include <cstdint>

#include "common/byte_tests.h"
#include "common/scalar.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/huffman_tables.h"

namespace zyr::huffman {

inline constexpr int kRefillTarget = 25;          // a refill stops at 25 or more valid bits
inline constexpr uint64_t kLow32 = 0xFFFFFFFFull;
inline constexpr uint64_t kLow40 = 0xFFFFFFFFFFull;  // what n >= 1 per-byte steps leave of the buffer
inline constexpr uint8_t kMarkerPrefix = 0xFF;

// Internal status of a fast path that leaves the work to the general path.
inline constexpr zyrStatusCode kDecline = 1;

// What every reader of the family holds, and its bit steps.
class BitSource {
 public:
  BitSource(const uint8_t* src, int32_t len, int32_t pos, int32_t marker, uint64_t bits, int32_t valid)
      : src_(src), len_(len), pos(pos), marker(marker), bits(bits), valid(valid) {}

  // The next n bits (n <= valid), not consumed.
  uint32_t peek(int n) const { return static_cast<uint32_t>(bits >> (valid - n)) & ((uint32_t{1} << n) - 1); }
  void skip(int n) { valid -= n; }
  uint32_t take(int n) {
    const uint32_t v = peek(n);
    valid -= n;
    return v;
  }
  int32_t remaining() const { return len_ - pos; }
  const uint8_t* source() const { return src_; }

  // What nextByte gives where no data byte follows.
  static constexpr int kMarkerMet = -1;     // a marker, now stored
  static constexpr int kEndsInPrefix = -2;  // the data ends within a 0xFF and its fill bytes

  // The next data byte by the marker rule of T.81 F.2.2.5 (pos < len): 0xFF
  // 0x00 is the data byte 0xFF, further 0xFF bytes are fill; or one of the
  // two values above.
  int nextByte() {
    const int byte = src_[pos++];
    if (byte != kMarkerPrefix) return byte;
    for (;;) {
      if (pos >= len_) return kEndsInPrefix;  // a 0xFF whose meaning is not known yet
      const uint8_t next = src_[pos++];
      if (next == kMarkerPrefix) continue;  // fill byte
      if (next == 0) return kMarkerPrefix;  // stuffed data byte 0xFF
      marker = next;
      return kMarkerMet;
    }
  }

 protected:
  const uint8_t* src_;
  int32_t len_;

 public:
  int32_t pos;
  int32_t marker;
  uint64_t bits;
  int32_t valid;
};

class BitReader : public BitSource {
 public:
  using BitSource::BitSource;

  // The general refill (ownzj_FillBitBuffer).
  zyrStatusCode fill(int requested) {
    if (marker != 0) return requested > valid ? zyrStatusBadHuffmanData : zyrStatusOk;
    while (valid < kRefillTarget) {
      if (pos >= len_) return requested > valid ? zyrStatusStreamExhausted : zyrStatusOk;
      const int byte = nextByte();
      if (byte == kEndsInPrefix) return zyrStatusStreamExhausted;
      if (byte == kMarkerMet) return requested > valid ? zyrStatusStreamExhausted : zyrStatusOk;
      appendByte(static_cast<uint32_t>(byte));
    }
    return zyrStatusOk;
  }

  // Refill for the extra bits of a coefficient.
  zyrStatusCode fillExtra(int requested) { return fill(requested); }
  // Byte-buffer readers decode every block they are asked for.
  static constexpr bool endsAtMarker() { return false; }
  static constexpr bool kPadsLookahead = false;

  void appendByte(uint32_t byte) {
    bits = ((bits & kLow32) << 8) | byte;
    valid += 8;
  }
};

class FastBitReader : public BitReader {
 public:
  using BitReader::BitReader;
  // Bytes a fast refill may look at: up to 4 data bytes, each perhaps stuffed.
  static constexpr int kRefillWindow = 8;

  zyrStatusCode fill(int /*requested*/) {
    if (valid >= kRefillTarget) return zyrStatusOk;
    if (len_ - pos < kRefillWindow) return kDecline;
    const int n = (32 - valid) >> 3;  // bytes that bring valid to 25..32
    const uint32_t word = loadBigEndian32(src_ + pos);
    const uint32_t window = ~uint32_t{0} << (32 - 8 * n);
    if (!anyByteIs0xFF(word & window)) {  // the bytes past the window become 0x00
      bits = ((bits << (8 * n)) | (word >> (32 - 8 * n))) & kLow40;
      valid += 8 * n;
      pos += n;
      return zyrStatusOk;
    }
    while (valid < kRefillTarget) {  // at most 4 bytes, 8 with stuffing: inside the window
      uint32_t byte = src_[pos];
      if (byte == kMarkerPrefix) {
        if (src_[pos + 1] != 0) return kDecline;  // a marker or fill byte
        ++pos;
      }
      ++pos;
      appendByte(byte);
    }
    return zyrStatusOk;
  }

  zyrStatusCode fillExtra(int requested) { return fill(requested); }

  static uint32_t loadBigEndian32(const uint8_t* p) { return __builtin_bswap32(loadUnaligned<uint32_t>(p)); }
};

// Bit by bit from `length` on (T.81 Figure F.16); maxcode 0xFFFF marks a
// length without codes.  An index outside huffval (a table whose long codes
// overrun the code space) matches no code.
template <class Reader>
[[gnu::noinline]] zyrStatusCode decodeLongSymbol(Reader& in, const DecodeTable& table, int length, uint32_t* value) {
  if (in.valid < length) {
    if (const zyrStatusCode st = in.fill(length)) return *value = 0, st;
  }
  uint32_t code = in.take(length);
  for (;;) {
    const uint32_t maxcode = table.maxcode(length);
    if (maxcode != kNoCodes && code <= maxcode) break;
    if (in.valid == 0) {
      if (const zyrStatusCode st = in.fill(1)) return *value = 0, st;
    }
    code = (code << 1) | in.take(1);
    if (++length > kMaxCodeLength) return *value = 0, zyrStatusBadHuffmanData;
  }
  const int32_t index = static_cast<int32_t>(table.valptr(length)) + static_cast<int32_t>(code) -
                        static_cast<int32_t>(table.mincode(length));
  if (index < 0 || index >= 256) return *value = 0, zyrStatusBadHuffmanData;
  *value = table.huffval(static_cast<uint32_t>(index));
  return zyrStatusOk;
}

// Decodes one symbol (T.81 F.2.2.3 with an 8-bit lookahead), as
// ownzj_DecodeHuffSymbol: 0, -62, -63, or kDecline from a fast reader.
// *value is 0 after a failure.
template <class Reader>
[[gnu::always_inline]] inline zyrStatusCode decodeSymbol(Reader& in, const DecodeTable& table, uint32_t* value) {
  int length = 1;
  if (in.valid < kLookaheadBits) {
    if (const zyrStatusCode st = in.fill(0)) return *value = 0, st;
  }
  if (in.valid >= kLookaheadBits) {
    const uint32_t entry = table.lookahead(in.peek(kLookaheadBits));
    if (entry) {
      in.skip(static_cast<int>(entryLength(entry)));
      *value = entryCode(entry);
      return zyrStatusOk;
    }
    length = kLookaheadBits + 1;
  } else if constexpr (Reader::kPadsLookahead) {
    // The valid bits followed by zero bits; a code longer than the bits in
    // hand would need bits past the marker.
    if (in.valid == 0) return *value = 0, zyrStatusBadHuffmanData;
    const uint32_t entry = table.lookahead(static_cast<uint32_t>(in.bits << (kLookaheadBits - in.valid)) & 0xFF);
    if (entry == 0 || static_cast<int>(entryLength(entry)) > in.valid) return *value = 0, zyrStatusBadHuffmanData;
    in.skip(static_cast<int>(entryLength(entry)));
    *value = entryCode(entry);
    return zyrStatusOk;
  }
  return decodeLongSymbol(in, table, length, value);
}

}  // namespace zyr::huffman

namespace zyr {

// Reads bytes by the marker rule while fewer than 25 bits are valid, so that
// at least `requested` (0 to 16) are.  0 when they are afterwards; -62 when
// the source ended, or a marker was met by this refill, first (and for a 0xFF
// at the end of the source, whatever was requested); -63 when a marker was
// already stored.  The position, marker and bits are stored in every case.
zyrStatusCode ownzj_FillBitBuffer(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int* pMarker, int requested,
                                  DecodeHuffmanState* pDecHuffState);

// Decodes one symbol (8-bit lookahead, then bit by bit up to 16 bits) into
// *pValue.  0, -62 or -63 (*pValue is then 0).
zyrStatusCode ownzj_DecodeHuffSymbol(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int* pMarker,
                                     uint32_t* pValue, const DecodeHuffmanSpec* pDecHuffSpec,
                                     DecodeHuffmanState* pDecHuffState);

}  // namespace zyr
