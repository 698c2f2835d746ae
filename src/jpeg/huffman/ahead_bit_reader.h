// The read-ahead policy of the baseline block decoder (T.81 F.2.2), for
// blocks whose bytes hold no marker.
//
// The general reader (BitReader) refills its 40-bit register with one to four
// bytes at fixed points: before a symbol when fewer than 8 bits are valid,
// before extra bits when fewer than they need.  The state a call leaves --
// position, validBits, bitBuffer -- follows from those points, and this
// reader must leave the very same state.  It reads ahead instead: a 64-bit
// buffer with the next bit at bit 63, topped up from eight bytes at once
// before every pair of symbols (prepare), which two symbols of a lookahead
// code cannot exhaust, so that a symbol is one lookup and a shift.  Beside it
// runs only the general reader's bookkeeping: its count of valid bits, one
// more lookup a symbol (deficitAfterSymbol), off the path of the bits.  The
// position and bitBuffer of the general reader are rebuilt from the source
// when the block is done (commit).
//
// Every byte this reader takes has been looked at: a 0xFF not followed by
// 0x00 (a marker or fill byte), a code that matches nothing, or fewer than
// kAheadMargin bytes left at a refill make it decline (kDecline), and the
// general reader then decodes the block again from the caller's unchanged
// state.  The general reader may end the block a byte past those read here
// (when its valid bits outnumber this reader's, after a long code or a
// refill byte by byte); commit looks at such bytes and declines where one
// would be a marker.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "common/byte_tests.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/huffman_tables.h"

namespace zyr::huffman {

// deficitAfterSymbol (in AheadTables below): the general reader's deficit
// (the bits it lacks of 32) after a symbol of a code of L = 1..8 bits and
// s = 0..15 extra bits, by the deficit d before it, at index
// d * 128 + (L - 1) * 16 + s, and itself times 128: its refill before the
// symbol (when fewer than 8 bits are valid) and the one before the extra bits
// (when fewer than s are) leave 0 to 7, each byte it takes being 8 bits less.
// One lookup for what is otherwise two compares and conditional moves a
// coefficient.
inline constexpr int kDeficitShift = 7;

// The bounds of s = 1..15 extra bits (T.81 F.2.2.1).
struct ExtraBounds {
  uint32_t mask;  // 2^s - 1
  int32_t half;   // 2^(s-1)
};

// The constant tables of the symbol loop in one object, so that one base
// register reaches them all (each its own object, the loop lacks registers
// and reloads their addresses).
struct AheadTables {
  std::array<uint16_t, (kMaxStateValidBits + 1) << kDeficitShift> deficitAfterSymbol;
  std::array<ExtraBounds, kMaxAcCategory + 1> extraBounds;  // by s
  std::array<uint8_t, kZigzagReach + 1> zigzagBefore;       // as kZigzagBefore
};
inline constexpr AheadTables kAheadTables = [] {
  AheadTables t{};
  for (int d = 0; d <= kMaxStateValidBits; ++d)
    for (int length = 1; length <= kLookaheadBits; ++length)
      for (int s = 0; s <= kMaxAcCategory; ++s) {
        int u = d;
        if (u > kMaxStateValidBits - kLookaheadBits) u &= 7;
        u += length;
        if (s && u > kMaxStateValidBits - s) u &= 7;
        u += s;
        const size_t at = static_cast<size_t>((d << kDeficitShift) + ((length - 1) << 4) + s);
        t.deficitAfterSymbol[at] = static_cast<uint16_t>(u << kDeficitShift);
      }
  for (int s = 1; s <= kMaxAcCategory; ++s)
    t.extraBounds[static_cast<size_t>(s)] = {(uint32_t{1} << s) - 1, int32_t{1} << (s - 1)};
  for (size_t k = 1; k < t.zigzagBefore.size(); ++k) t.zigzagBefore[k] = kZigzagGuarded[k - 1];
  return t;
}();

class AheadReader {
 public:
  static constexpr int kBufferBits = 64;
  static constexpr int kAheadMargin = 16;  // a refill reads 8 bytes, or up to 7 stuffed pairs
  static constexpr int kFullAfterRefill = 56;
  // A code of up to 8 bits with its up to 15 extra bits (an AC size or the
  // low four bits of a DC symbol): two of them follow every refill.
  static constexpr int kShortSymbolBits = kLookaheadBits + kMaxAcCategory;
  // A longer code with its extra bits, and the short symbol that may follow
  // it before the next refill.
  static constexpr int kLongSymbolAhead = kMaxCodeLength + kMaxAcCategory + kShortSymbolBits;
  static_assert(2 * kShortSymbolBits + kLookaheadBits <= kFullAfterRefill && kLongSymbolAhead <= kFullAfterRefill);
  static constexpr int kRegisterBytes = 5;  // a BitReader refill keeps the last 40 bits it took

  // Bytes looked at for 0xFF at once when the block starts: the refills
  // that stay before the first of them need no test of their own.
  static constexpr int kScanBytes = 32;

  AheadReader(const uint8_t* src, int32_t len, int32_t pos, uint64_t bits, int32_t validBits)
      : first_(scans(len, pos) ? firstWord(src + pos) : 0),
        next_(src + pos),
        limit_(len - pos >= kAheadMargin ? src + len - kAheadMargin : src + pos - 1),
        plain_(scans(len, pos) ? src + pos + plainRefills(src + pos) : src + pos - 1),
        // Two shifts, so that no valid bits (a shift by 64) leave 0.
        acc_((bits << (kBufferBits - kMaxStateValidBits)) << (kMaxStateValidBits - validBits)),
        avail_(validBits),
        deficit_(static_cast<uint64_t>(kMaxStateValidBits - validBits) << kDeficitShift) {}

  // The reader policy of decodeBlock (baseline_block_decoder.h).
  static constexpr bool endsAtMarker() { return false; }
  // Its copy of kZigzagBefore, beside its other tables.
  static constexpr const uint8_t* zigzagBefore() { return kAheadTables.zigzagBefore.data(); }
  // Any outcome but 0 is declined: the general reader decodes the block again.
  static constexpr bool kRedecodesRefused = true;

  // Tops the buffer up for the block's first two symbols.  False: decline.
  [[gnu::always_inline]] bool begin() {
    bool ok = true;
    if (__builtin_expect(next_ > plain_, 0))
      ok = refillChecked();
    else
      take(first_);
    peek_ = acc_;  // fewer than 8 bits may have been in hand
    return ok;
  }
  // Tops the buffer up for the next two symbols.  False: decline.  At least
  // 8 bits are in hand here, so the next lookup needs none of the bytes
  // this refill adds: it reads peek_, the buffer before them, and waits only
  // for the last symbol's shift, not for this OR too.
  [[gnu::always_inline]] bool prepare() { return refill(); }

  // One symbol (as decodeSymbol): its code and extra bits leave the buffer
  // together (consume), so that the next lookup waits only for that; extra()
  // then extends the extra bits from the buffer as it was.  0 or kDecline.
  [[gnu::always_inline]] zyrStatusCode symbol(const DecodeTable& table, uint32_t* value) {
    const uint32_t entry = table.lookahead(static_cast<uint32_t>(peek_ >> (kBufferBits - kLookaheadBits)));
    if (__builtin_expect(entry != 0, 1)) {
      const uint32_t s = entry & 15;
      // The general reader's refill points of the code and of its extra
      // bits (the low four bits of the value, for DC and AC alike) at once.
      // The value takes the low 8 bits of the entry: shifted by 4 less than
      // the length field, the entry is the code length times 16, and s
      // fills its low four bits.
      deficit_ = kAheadTables.deficitAfterSymbol[deficit_ + uint64_t{(entry >> (kLengthShift - 4)) | s} - 16];
      consume(static_cast<int>(entryLength(entry)), static_cast<int>(s));
      *value = entryCode(entry);
      return zyrStatusOk;
    }
    generalRefill(kLookaheadBits);
    const int symbol = longSymbol(table);
    if (symbol < 0) return kDecline;
    const int s = symbol & 15;
    generalRefill(s);
    deficit_ += static_cast<uint32_t>(s) << kDeficitShift;
    consume(codeLength_, s);
    // A short symbol may follow before the next refill, which must then find
    // 8 bits still in hand.
    if (avail_ < kShortSymbolBits + kLookaheadBits && !refill()) return kDecline;
    *value = static_cast<uint32_t>(symbol);
    return zyrStatusOk;
  }

  // The s (1 to 15) extra bits after the symbol, extended (T.81 F.2.2.1).
  [[gnu::always_inline]] zyrStatusCode extra(int s, int32_t* value) {
    // The extra bits come from the one shift count the symbol has: the top
    // L + s bits of the buffer as it was are the code and then the s bits r
    // (a shift by 64 - (L + s), one by its negation, the count taken modulo
    // 64).  r less 2^s - 1 when its top bit is 0, that is when r < 2^(s-1):
    // a conditional move (a branch here would follow the data's signs).
    // Fewer shifts than extending from the sign bit, which matters where
    // shifts issue on half the integer ports (measured on AVX2 builds too).
    const uint64_t w = symbolBits_ >> ((0u - static_cast<uint32_t>(symbolShift_)) & (kBufferBits - 1));
    const ExtraBounds& bounds = kAheadTables.extraBounds[static_cast<uint32_t>(s)];
    const int32_t r = static_cast<int32_t>(static_cast<uint32_t>(w) & bounds.mask);
    *value = selectIfLess(r, bounds.half, r - static_cast<int32_t>(bounds.mask), r);
    return zyrStatusOk;
  }

  // A symbol without extra bits: symbol() has dropped its code already.
  [[gnu::always_inline]] void dropCode() {}

  // Where the general reader would stand after the block: its position
  // (*pos, the position of the call) and bitBuffer (*bits, the bitBuffer of
  // the call), from the source of the call (again, rather than kept in a
  // register through the block); its valid bits are validBits().  False: a byte
  // the general reader takes beyond those read here is not a data byte, or
  // lies past the data (the caller declines).
  bool commit(const uint8_t* src, int32_t len, int32_t* pos, uint64_t* bits) const {
    // Both readers end on whole data bytes: the general one is valid bits
    // ahead of what was consumed, this one avail_ bits.
    const int32_t read = static_cast<int32_t>(next_ - (src + *pos)) - stuffedZeros_;
    const int32_t taken = read - ((avail_ - validBits()) >> 3);  // avail_ - validBits(): a multiple of 8
    int32_t stuffed = stuffedZeros_;
    if (taken > read && !dataBytesFollow(src + len, taken - read, &stuffed)) return false;
    if (__builtin_expect(stuffed == 0 && *pos + taken >= 8, 1)) {
      // Each byte taken shifts the register left by 8 and ORs it in, 40 bits
      // kept: after n >= 1 of them it is (bitBuffer << 8n | the n bytes) in
      // 40 bits, the last five bytes alone from n = 5 on; after none it is
      // as it was.  One load of the 8 bytes that end at the new position,
      // no branch on n.
      const int shift = 8 * std::min(taken, kRegisterBytes);
      const uint64_t word = __builtin_bswap64(loadUnaligned<uint64_t>(src + *pos + taken - 8));
      const uint64_t kept = taken ? kLow40 : ~uint64_t{0};
      *bits = ((*bits << shift) | (word & ((uint64_t{1} << shift) - 1))) & kept;
      *pos += taken;
      return true;
    }
    // Byte by byte as the general reader took them, with 0xFF 0x00 as one.
    uint64_t b = *bits;
    int32_t p = *pos;
    for (int i = 0; i < taken; ++i) {
      const uint32_t byte = src[p];
      p += byte == kMarkerPrefix ? 2 : 1;
      if (i >= taken - kRegisterBytes) b = ((b & kLow32) << 8) | byte;
    }
    *pos = p;
    *bits = b;
    return true;
  }

  // The general reader's validBits.
  int32_t validBits() const { return kMaxStateValidBits - static_cast<int32_t>(deficit_ >> kDeficitShift); }

 private:
  // The next n data bytes from next_ (before end), each 0xFF among them
  // followed by 0x00 (counted into *stuffed).
  bool dataBytesFollow(const uint8_t* end, int32_t n, int32_t* stuffed) const {
    const uint8_t* p = next_;
    for (int32_t i = 0; i < n; ++i) {
      if (p >= end) return false;
      if (*p++ == kMarkerPrefix) {
        if (p >= end || *p++ != 0) return false;
        ++*stuffed;
      }
    }
    return true;
  }

  // Tops the buffer up to 56 to 63 bits.  False: decline.
  [[gnu::always_inline]] bool refill() {
    if (__builtin_expect(next_ > plain_, 0)) return refillChecked();
    take(__builtin_bswap64(loadUnaligned<uint64_t>(next_)));
    return true;
  }
  // Past the scanned bytes: each word tested for 0xFF.
  [[gnu::always_inline]] bool refillChecked() {
    if (next_ > limit_) return false;  // fewer than kAheadMargin bytes left
    const uint64_t word = __builtin_bswap64(loadUnaligned<uint64_t>(next_));
    if (__builtin_expect(anyByteIs0xFF(word), 0)) return refillStuffed();
    take(word);
    return true;
  }
  // The 8 bytes at next_ (the first highest in word), none of them 0xFF,
  // into the buffer: the bits past its whole bytes are those of the next
  // refill.
  [[gnu::always_inline]] void take(uint64_t word) {
    acc_ |= word >> avail_;
    next_ += static_cast<uint32_t>(avail_ ^ (kBufferBits - 1)) >> 3;  // (63 - avail_) / 8 whole bytes
    avail_ |= kFullAfterRefill;
  }
  // Whether the block starts with kScanBytes looked at for 0xFF at once (the
  // common case, laid out as the straight path).
  static bool scans(int32_t len, int32_t pos) { return __builtin_expect(len - pos >= kScanBytes, 1); }
  // The 8 bytes at p, the first highest, kept at this point of the code
  // (ahead of the scan that decides whether they are used).
  [[gnu::always_inline]] static uint64_t firstWord(const uint8_t* p) {
    uint64_t word = __builtin_bswap64(loadUnaligned<uint64_t>(p));
    asm volatile("" : "+r"(word));
    return word;
  }
  // The offset of the last refill start whose 8 bytes lie before the first
  // 0xFF among the kScanBytes at p, or a negative one (p holds kScanBytes
  // bytes).
  static int32_t plainRefills(const uint8_t* p) {
    const hn::Full128<uint8_t> d;
    const auto ff = hn::Set(d, kMarkerPrefix);
    const uint64_t at = simd::byteTopBits(hn::VecFromMask(d, hn::Eq(hn::LoadU(d, p), ff))) |
                        uint64_t{simd::byteTopBits(hn::VecFromMask(d, hn::Eq(hn::LoadU(d, p + 16), ff)))} << 16 |
                        uint64_t{1} << kScanBytes;
    return static_cast<int32_t>(__builtin_ctzll(at)) - 8;
  }
  [[gnu::always_inline]] bool ensure(int bits) { return avail_ >= bits || refill(); }

  // A refill point of the general reader: when fewer than `needed` bits are
  // valid it takes whole data bytes until 25 to 32 are, which leaves a
  // deficit of 0 to 7, the count modulo 8 unchanged.  (A branch here
  // mispredicts at the irregular refill points.)
  [[gnu::always_inline]] void generalRefill(int needed) {
    const int32_t d = static_cast<int32_t>(deficit_);
    deficit_ = static_cast<uint32_t>(
        selectIfLess(d, (kMaxStateValidBits + 1 - needed) << kDeficitShift, d, d & (7 << kDeficitShift)));
  }

  // The rare steps stay inline: a call would clobber the caller-saved
  // registers, and the block decoder's position would then live in memory.
  [[gnu::always_inline]] bool refillStuffed() {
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

  // The code of `length` bits and its s extra bits leave the buffer at once,
  // by one shift: the next lookup then waits for the entry and one add, not
  // for two shifts in turn.  The extra bits are taken from the buffer as it
  // was (symbolBits_), off that path.
  [[gnu::always_inline]] void consume(int length, int s) {
    symbolBits_ = acc_;
    symbolShift_ = length + s;
    acc_ <<= symbolShift_;
    avail_ -= symbolShift_;
    peek_ = acc_;
  }

  // Bit by bit from 9 bits on, as decodeLongSymbol; the code stays in the
  // buffer, its length goes to codeLength_.  -1: no code matches.
  [[gnu::always_inline]] int longSymbol(const DecodeTable& table) {
    if (!ensure(kLongSymbolAhead)) return -1;
    int length = kLookaheadBits + 1;
    generalRefill(length);
    deficit_ += static_cast<uint32_t>(length) << kDeficitShift;
    uint32_t code = static_cast<uint32_t>(acc_ >> (kBufferBits - length));
    for (;;) {
      const uint32_t maxcode = table.maxcode(length);
      if (maxcode != kNoCodes && code <= maxcode) break;
      generalRefill(1);
      deficit_ += 1u << kDeficitShift;
      if (++length > kMaxCodeLength) return -1;
      code = static_cast<uint32_t>(acc_ >> (kBufferBits - length));
    }
    const int32_t index = static_cast<int32_t>(table.valptr(length)) + static_cast<int32_t>(code) -
                          static_cast<int32_t>(table.mincode(length));
    if (index < 0 || index >= 256) return -1;
    codeLength_ = length;
    return static_cast<int>(table.huffval(static_cast<uint32_t>(index)));
  }

  // The first refill's word, loaded before the scan for 0xFF (when that
  // runs: else unused), since the whole block waits for it.
  const uint64_t first_;
  const uint8_t* next_;   // the next byte not yet in the buffer
  const uint8_t* limit_;  // the last position with kAheadMargin bytes to read
  const uint8_t* plain_;  // the last position whose 8 bytes are known to hold no 0xFF
  int32_t stuffedZeros_ = 0;  // 0x00 bytes after 0xFF taken so far
  uint64_t acc_;  // next bit at bit 63; below the avail_ bits only bits of the following bytes
  // acc_, or acc_ before the refill since the last symbol: the same top 8
  // bits, which the next lookup takes.
  uint64_t peek_ = 0;
  int32_t avail_;
  // Bits the general reader lacks of 32 (32 - its validBits), times
  // 2^kDeficitShift: kept so, its refill is one mask, and the deficit indexes
  // deficitAfterSymbol as it stands.
  uint64_t deficit_;  // a whole register: it indexes deficitAfterSymbol without an extension
  uint64_t symbolBits_ = 0;  // the buffer as it stood before the symbol last found
  int codeLength_ = 0;  // of the long code last found (longSymbol)
  int symbolShift_ = 0;  // the code length and extra bits of the symbol last found
};

}  // namespace zyr::huffman
