// One baseline block from a bit reader (T.81 F.2.2), written once for every
// reader policy: the general byte-buffer reader (BitReader), the Direct
// reader that runs to a marker (baseline_decoder.cpp) and the byte-buffer
// decoder's read-ahead fast path (AheadReader, ahead_bit_reader.h).
//
// A reader policy offers either the careful steps of bit_reader.h (fill,
// fillExtra, take; the symbols through decodeSymbol) or its own symbol(),
// extra() and dropCode(); endsAtMarker() says whether the data may end
// between symbols.
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <utility>

#include "common/scalar.h"
#include "common/simd.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_tables.h"

namespace zyr::huffman {

inline constexpr int kAcPositions = 63;
inline constexpr int kBlockCoefficients = 64;

// Internal status: the Direct reader met the end of the data before a
// symbol; the block ends there with 0.
inline constexpr zyrStatusCode kEndsAtMarker = 2;

// 64 zero coefficients by whole vector stores (a loop of them would become a
// call or a string store).  16-byte stores on every build: a 32-byte vector in
// a function makes GCC keep a frame pointer for a stack it may realign, and
// the decoder's fast path, inline in the exported entry, then lacks a
// register and spills its block pointer and bounds in the symbol loop.
[[gnu::always_inline]] inline void clearBlock(int16_t* dst) {
  const hn::Full128<int16_t> d;
  constexpr size_t kLanes = hn::MaxLanes(d);
  [&]<size_t... i>(std::index_sequence<i...>) {
    (hn::StoreU(hn::Zero(d), d, dst + i * kLanes), ...);
  }(std::make_index_sequence<kBlockCoefficients / kLanes>());
}

// The natural index of the zig-zag position before k (kZigzagGuarded one
// place on), so that a coefficient's position and the next are one add.
inline constexpr auto kZigzagBefore = [] {
  std::array<uint8_t, kZigzagReach + 1> t{};
  for (size_t k = 1; k < t.size(); ++k) t[k] = kZigzagGuarded[k - 1];
  return t;
}();

// kZigzagBefore, or the reader's copy of it beside its other tables.
template <class Reader>
[[gnu::always_inline]] inline const uint8_t* zigzagBefore() {
  if constexpr (requires { Reader::zigzagBefore(); })
    return Reader::zigzagBefore();
  else
    return kZigzagBefore.data();
}

// The next symbol of a table.
template <class Reader>
[[gnu::always_inline]] inline zyrStatusCode readSymbol(Reader& in, const DecodeTable& table, uint32_t* symbol) {
  if constexpr (requires { in.symbol(table, symbol); })
    return in.symbol(table, symbol);
  else
    return decodeSymbol(in, table, symbol);
}

// The s (1 to 16) extra bits after a symbol, extended.
template <class Reader>
[[gnu::always_inline]] inline zyrStatusCode readExtra(Reader& in, int s, int32_t* value) {
  if constexpr (requires { in.extra(s, value); }) {
    return in.extra(s, value);
  } else {
    if (in.valid < s) {
      if (const zyrStatusCode st = in.fillExtra(s)) return st;
    }
    *value = extend(in.take(s), s);
    return zyrStatusOk;
  }
}

// A symbol without extra bits is done with.
template <class Reader>
[[gnu::always_inline]] inline void dropCode(Reader& in) {
  if constexpr (requires { in.dropCode(); }) in.dropCode();
}

// A reader whose caller decodes a refused block again from the start (the
// read-ahead fast path) can store a run past the block into the guards and
// refuse it once, after the block, rather than test every coefficient.  The
// refusal is then all it gives: pDst may hold a guard's store.
template <class Reader>
concept RefusesRunAfterBlock = Reader::kRedecodesRefused;

// A reader that tops its buffer up before each pair of symbols (begin before
// the first, prepare before the others: true, or false to decline) rather
// than before every symbol: the refill then falls at fixed points, where a
// test before each symbol would mispredict at the irregular ones.
template <class Reader>
concept RefillsPerPair = requires(Reader& in) {
  { in.begin() } -> std::same_as<bool>;
  { in.prepare() } -> std::same_as<bool>;
};

// Outcome of one AC symbol besides the statuses: the block is complete.
inline constexpr zyrStatusCode kBlockComplete = 3;

// The AC symbol at zig-zag position k (below 64): 0 while positions are left,
// kBlockComplete at the end of the block, or a failure (endPosition set).
template <class Reader>
[[gnu::always_inline]] inline zyrStatusCode decodeAcSymbol(Reader& in, const DecodeTable& ac, int16_t* pDst,
                                                           uint32_t& k, uint32_t& symbol, int32_t* endPosition) {
  if (in.endsAtMarker()) return *endPosition = static_cast<int32_t>(k), kEndsAtMarker;
  if (const zyrStatusCode st = readSymbol(in, ac, &symbol)) return *endPosition = static_cast<int32_t>(k), st;
  const uint32_t run = symbol >> 4;
  const int size = static_cast<int>(symbol & 15);
  if (__builtin_expect(size != 0, 1)) {  // a coefficient: the end of block and the zero run are one symbol a block
    k += run + 1;  // past the coefficient: one add
    int32_t value;
    if (const zyrStatusCode st = readExtra(in, size, &value)) return *endPosition = static_cast<int32_t>(k), st;
    if constexpr (!RefusesRunAfterBlock<Reader>) {
      if (k > kZigzagGuardedSize) return zyrStatusRunPastBlockEnd;
    }
    storeAt<int16_t>(pDst, zigzagBefore<Reader>()[k], static_cast<int16_t>(value));
  } else {
    dropCode(in);
    if (run < 15) return kBlockComplete;  // end of block
    k += kZeroRunLength;
  }
  return k < kBlockCoefficients ? zyrStatusOk : kBlockComplete;
}

// Decodes a block into pDst (cleared first).  *pLastDC takes the DC
// difference, endPosition the zig-zag index after the last coefficient (0
// when the DC part failed).  Returns 0, -2, -62, -63, kDecline (fast reader)
// or kEndsAtMarker (at an AC symbol; at the DC symbol with the block zero and
// the predictor untouched).
template <class Reader>
[[gnu::always_inline]] inline zyrStatusCode decodeBlock(Reader& in, const DecodeTable& dc, const DecodeTable& ac,
                                                        int16_t* pDst, int16_t* pLastDC, int32_t* endPosition) {
  // The first refill before the clearing: its loads, which the whole block
  // waits for, then issue that much sooner after the call starts (the
  // stores wait for nothing).  A decline here leaves pDst and endPosition
  // as they were, for the general reader to write.
  if constexpr (RefillsPerPair<Reader>) {
    if (!in.begin()) return kDecline;
  }
  clearBlock(pDst);
  *endPosition = 0;
  if (in.endsAtMarker()) return kEndsAtMarker;
  uint32_t symbol;
  if (const zyrStatusCode st = readSymbol(in, dc, &symbol)) return st;
  const int dcCategory = static_cast<int>(symbol & 15);
  if (dcCategory) {
    int32_t difference;
    if (const zyrStatusCode st = readExtra(in, dcCategory, &difference)) return st;
    *pLastDC = addWrapI16(*pLastDC, static_cast<int16_t>(difference));
  } else {
    dropCode(in);
  }
  storeAt<int16_t>(pDst, 0, *pLastDC);

  // Two AC symbols a round: the DC symbol and the first AC one share the
  // first refill, every later pair one of its own.
  uint32_t k = 1;  // the next zig-zag position (unsigned: an index without extension)
  zyrStatusCode st;
  for (;;) {
    if ((st = decodeAcSymbol(in, ac, pDst, k, symbol, endPosition))) break;
    if constexpr (RefillsPerPair<Reader>) {
      if (!in.prepare()) return *endPosition = static_cast<int32_t>(k), kDecline;
    }
    if ((st = decodeAcSymbol(in, ac, pDst, k, symbol, endPosition))) break;
  }
  if (st != kBlockComplete) return st;
  if constexpr (RefusesRunAfterBlock<Reader>) {
    // Only the last symbol can have run past the block; a zero run (no
    // size) ending there is no fault.
    if (k > kZigzagGuardedSize && (symbol & 15) != 0) return zyrStatusRunPastBlockEnd;
  }
  *endPosition = static_cast<int32_t>(k);
  return zyrStatusOk;
}

}  // namespace zyr::huffman
