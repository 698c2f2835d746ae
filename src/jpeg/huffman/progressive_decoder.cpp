// Progressive JPEG decoding of one 8x8 block per call (T.81 G.2): DC first and
// refinement scans through the bit input of the baseline decoders, AC first
// and refinement scans through the 64-bit reader of progressive_bit_reader.h,
// with the end-of-band run carried in the state from block to block.
//
// A run that would carry a coefficient (or the refinement walk's new value)
// past Se is corrupt data: it is refused with -2 before anything is stored,
// so no store ever leaves the band.
#include <algorithm>
#include <cstddef>

#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/huffman_tables.h"
#include "jpeg/huffman/progressive.h"
#include "jpeg/huffman/progressive_bit_reader.h"
#include "jpeg/zigzag.h"

namespace zyr {
namespace {

using huffman::BitReader;
using huffman::DecodeTable;
using huffman::ProgressiveBitReader;
namespace state_field = huffman::state_field;

constexpr int kRunShift = 4;
constexpr uint32_t kSizeMask = 0x0F;
constexpr uint32_t kZeroRunSymbolRun = 15;  // ZRL: run 15, size 0
constexpr int kLookaheadBitsForDc = 8;

int16_t coefficient(const int16_t* block, int natural) { return loadAt<int16_t>(block, natural); }
void setCoefficient(int16_t* block, int natural, int32_t v) { storeAt<int16_t>(block, natural, wrapI16(v)); }

// The reader of a call and where it goes back at the end, failure or not.
// The fields are loaded and stored one by one (see progressive_bit_reader.h).
// A bit count that the library cannot have written is bounded to 0..64.
template <class Reader>
struct StreamCall {
  int* pPos;
  int* pMarker;
  DecodeHuffmanState* pState;
  Reader in;

  StreamCall(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int* pMarker_, DecodeHuffmanState* pDecHuffState)
      : pPos(pSrcCurrPos),
        pMarker(pMarker_),
        pState(pDecHuffState),
        in(pSrc, srcLen, *pSrcCurrPos, *pMarker_, state_field::loadBits(pDecHuffState),
           std::clamp(state_field::loadValid(pDecHuffState), 0, huffman::kWideBufferBits)) {}

  zyrStatusCode finish(zyrStatusCode st) {
    *pPos = in.pos;
    *pMarker = in.marker;
    state_field::storeBits(pState, in.bits);
    state_field::storeValid(pState, in.valid);
    return st;
  }
};

// Decoders of whole images keep their blocks in rows, so the block a few
// places after this one in memory is usually decoded soon after it: asking
// for its cache lines now hides most of the latency of the coefficient
// planes, which outgrow the inner caches.  A prefetch never faults, and the
// address is formed as an integer, so a block at the end of its buffer is
// no concern.
constexpr uintptr_t kPrefetchDistance = 8 * jpeg::kBlockSize * sizeof(int16_t);  // bytes: 8 blocks ahead
constexpr uintptr_t kCacheLine = 64;
template <bool kWholeBlock>
[[gnu::always_inline]] inline void prefetchAhead(const int16_t* block) {
  const uintptr_t ahead = reinterpret_cast<uintptr_t>(block) + kPrefetchDistance;
  __builtin_prefetch(reinterpret_cast<const void*>(ahead), 1);
  if constexpr (kWholeBlock) __builtin_prefetch(reinterpret_cast<const void*>(ahead + kCacheLine), 1);
}

// Bits k..last (inclusive) of a 64-bit mask, 0 <= k, last <= 63.
constexpr uint64_t positions(int k, int last) {
  return k > last ? 0 : (~uint64_t{0} << k) & (~uint64_t{0} >> (63 - last));
}

// One correction bit (T.81 G.1.2.3) for each coefficient of `nonZero` (a
// mask by zig-zag position), in zig-zag order: a 1 moves the coefficient
// away from zero by p1 unless that bit is set already.  Each bit is its own
// step: a refill comes only when no bit is valid.
[[gnu::always_inline]] inline zyrStatusCode refine(ProgressiveBitReader& in, int16_t* block, uint64_t nonZero,
                                                   int32_t p1) {
  while (nonZero) {
    if (in.valid == 0) {
      if (const zyrStatusCode st = in.fill(1)) return st;
    }
    do {
      const int natural = jpeg::kZigzagToNatural[__builtin_ctzll(nonZero)];
      nonZero &= nonZero - 1;
      // Without branches: the bits are as good as random.
      const int32_t c = coefficient(block, natural);
      const int32_t sign = c >> 31;                          // 0 or -1
      const int32_t away = (p1 ^ sign) - sign;               // p1 or -p1
      const int32_t apply = -static_cast<int32_t>(in.take(1) & static_cast<uint32_t>((c & p1) == 0));
      setCoefficient(block, natural, c + (away & apply));
    } while (nonZero && in.valid);
  }
  return zyrStatusOk;
}

}  // namespace

// The zig-zag mask of non-zero coefficients: natural-order bytes of 0 or -1,
// gathered into zig-zag order 16 positions at a time.
namespace {
struct ZigzagGather {
  alignas(16) int8_t index[4][4][16];  // [output group][input group][lane]
};
constexpr ZigzagGather kZigzagGather = [] {
  ZigzagGather g{};
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i)
      for (int t = 0; t < 16; ++t) {
        const int n = jpeg::kZigzagToNatural[16 * j + t];
        g.index[j][i][t] = static_cast<int8_t>(n / 16 == i ? n % 16 : -128);  // -128: lane of zero
      }
  return g;
}();

// Inlined into the refinement decoder, which needs it for every block.
[[gnu::always_inline]] inline uint64_t zigzagNonZero(const int16_t* pBlock) {
  const hn::Full128<int16_t> d16;
  const hn::Full128<int8_t> d8;
  const hn::Rebind<int8_t, decltype(d16)> dHalf;
  hn::Vec128<int8_t> natural[4];
  for (int i = 0; i < 4; ++i) {
    const auto lo = hn::VecFromMask(d16, hn::Ne(hn::LoadU(d16, pBlock + 16 * i), hn::Zero(d16)));
    const auto hi = hn::VecFromMask(d16, hn::Ne(hn::LoadU(d16, pBlock + 16 * i + 8), hn::Zero(d16)));
    natural[i] = hn::Combine(d8, hn::DemoteTo(dHalf, hi), hn::DemoteTo(dHalf, lo));
  }
  uint64_t mask = 0;
  for (int j = 0; j < 4; ++j) {
    auto z = hn::Zero(d8);
    for (int i = 0; i < 4; ++i)
      z = hn::Or(z, hn::TableLookupBytesOr0(natural[i], hn::Load(d8, kZigzagGather.index[j][i])));
    // Bytes of z are 0 or 0xFF: their top bits are the 16 flags.
    mask |= uint64_t{simd::byteTopBits(hn::BitCast(hn::Full128<uint8_t>(), z))} << (16 * j);
  }
  return mask;
}
}  // namespace

uint64_t ownzj_ZigzagNonZero_JPEG_16s(const int16_t* pBlock) { return zigzagNonZero(pBlock); }

// ---- AC first ----

namespace {

// The symbols of one block of an AC first scan, from k = Ss (T.81 G.2.2).
// Sets *eobRun after an EOBn: 2^r + b - 1, or 2^r when its r bits fail.
[[gnu::always_inline]] inline zyrStatusCode decodeAcFirstBlock(ProgressiveBitReader& in, const DecodeTable& table,
                                                                int16_t* block, int Ss, int Se, int Al,
                                                                int32_t* eobRun) {
  for (int k = Ss;;) {
    uint32_t symbol;
    if (const zyrStatusCode st = in.decodeSymbol(table, &symbol)) return st;
    const int r = static_cast<int>(symbol >> kRunShift);
    const int s = static_cast<int>(symbol & kSizeMask);
    if (s != 0) {
      k += r;
      if (k > Se) return zyrStatusRunPastBlockEnd;
      if (const zyrStatusCode st = in.need(s)) return st;
      const int32_t v = huffman::extend(in.take(s), s);
      setCoefficient(block, jpeg::kZigzagToNatural[k], static_cast<int32_t>(static_cast<uint32_t>(v) << Al));
      if (++k > Se) return zyrStatusOk;
    } else if (static_cast<uint32_t>(r) == kZeroRunSymbolRun) {
      k += 16;
      if (k > Se) return zyrStatusOk;
    } else {  // EOBn: this block and 2^n + b - 1 more end here
      const int32_t run = int32_t{1} << r;
      if (r != 0) {
        if (const zyrStatusCode st = in.need(r)) return *eobRun = run, st;
        return *eobRun = run + static_cast<int32_t>(in.take(r)) - 1, zyrStatusOk;
      }
      return *eobRun = 0, zyrStatusOk;
    }
  }
}

[[gnu::always_inline]] inline zyrStatusCode decodeAcFirst(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                           int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                           const DecodeHuffmanSpec* pAcTable,
                                                           DecodeHuffmanState* pDecHuffState) {
  prefetchAhead<true>(pDst);
  const int32_t pendingRun = state_field::loadEobRun(pDecHuffState);
  if (pendingRun > 0) {  // a block of the current end-of-band run: nothing read
    state_field::storeEobRun(pDecHuffState, pendingRun - 1);
    return zyrStatusOk;
  }
  ProgressiveBitReader in(pSrc, srcLen, pSrcCurrPos, pMarker, pDecHuffState);
  int32_t eobRun = pendingRun;
  const zyrStatusCode st = decodeAcFirstBlock(in, DecodeTable(pAcTable), pDst, Ss, Se, Al, &eobRun);
  in.store(pSrcCurrPos, pMarker, pDecHuffState);
  if (eobRun != pendingRun) state_field::storeEobRun(pDecHuffState, eobRun);
  return st;
}

}  // namespace

zyrStatusCode ownzj_DecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                           int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                           const DecodeHuffmanSpec* pAcTable,
                                                           DecodeHuffmanState* pDecHuffState) {
  return decodeAcFirst(pSrc, srcLen, pSrcCurrPos, pDst, pMarker, Ss, Se, Al, pAcTable, pDecHuffState);
}

// ---- AC refinement ----

namespace {

// The symbols of one block of an AC refinement scan (T.81 G.2.2), after the
// run of an earlier EOBn or from k = Ss.
[[gnu::always_inline]] inline zyrStatusCode decodeAcRefineBlock(ProgressiveBitReader& in, const DecodeTable& table,
                                                                 int16_t* block, int Ss, int Se, int Al,
                                                                 int32_t& eobRun) {
  const int32_t p1 = int32_t{1} << Al;
  // Non-zero before this block's symbols: a refined coefficient stays
  // non-zero, and a new one is placed behind the walk, so the mask of the
  // positions not yet walked stays true.
  const uint64_t nonZero = zigzagNonZero(block);
  if (eobRun > 0) {
    const zyrStatusCode st = refine(in, block, nonZero & positions(Ss, Se), p1);
    if (st == zyrStatusOk) --eobRun;
    return st;
  }
  const uint64_t zeros = ~nonZero & positions(Ss, Se);
  int k = Ss;
  while (k <= Se) {
    uint32_t symbol;
    if (const zyrStatusCode st = in.decodeSymbol(table, &symbol)) return st;
    int r = static_cast<int>(symbol >> kRunShift);
    const int s = static_cast<int>(symbol & kSizeMask);
    int32_t newValue = 0;
    if (s != 0) {  // any size counts as 1: one sign bit
      if (const zyrStatusCode st = in.need(1)) return st;
      newValue = in.take(1) ? p1 : -p1;
    } else if (static_cast<uint32_t>(r) != kZeroRunSymbolRun) {  // EOBn
      eobRun = int32_t{1} << r;
      if (r != 0) {
        if (const zyrStatusCode st = in.need(r)) return st;
        eobRun += static_cast<int32_t>(in.take(r));
      }
      break;
    }
    // Pass r zero coefficients: the walk stops at the (r + 1)-th zero from
    // k (or after Se), refining the non-zero ones on the way.
    uint64_t ahead = zeros & positions(k, Se);
    for (; r > 0 && ahead; --r) ahead &= ahead - 1;
    const int stop = ahead ? __builtin_ctzll(ahead) : Se + 1;
    if (const zyrStatusCode st = refine(in, block, nonZero & positions(k, stop - 1), p1)) return st;
    k = stop;
    if (newValue != 0) {
      if (k > Se) return zyrStatusRunPastBlockEnd;
      setCoefficient(block, jpeg::kZigzagToNatural[k], newValue);
    }
    ++k;
  }
  if (eobRun > 0) {  // after an EOBn: the rest of the band, then this block leaves the run
    if (const zyrStatusCode st = refine(in, block, nonZero & positions(k, Se), p1)) return st;
    --eobRun;
  }
  return zyrStatusOk;
}

[[gnu::always_inline]] inline zyrStatusCode decodeAcRefine(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                            int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                            const DecodeHuffmanSpec* pAcTable,
                                                            DecodeHuffmanState* pDecHuffState) {
  prefetchAhead<true>(pDst);
  ProgressiveBitReader in(pSrc, srcLen, pSrcCurrPos, pMarker, pDecHuffState);
  const int32_t pendingRun = state_field::loadEobRun(pDecHuffState);
  int32_t eobRun = pendingRun;
  const zyrStatusCode st = decodeAcRefineBlock(in, DecodeTable(pAcTable), pDst, Ss, Se, Al, eobRun);
  in.store(pSrcCurrPos, pMarker, pDecHuffState);
  if (eobRun != pendingRun) state_field::storeEobRun(pDecHuffState, eobRun);
  return st;
}

}  // namespace

zyrStatusCode ownzj_DecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                            int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                            const DecodeHuffmanSpec* pAcTable,
                                                            DecodeHuffmanState* pDecHuffState) {
  return decodeAcRefine(pSrc, srcLen, pSrcCurrPos, pDst, pMarker, Ss, Se, Al, pAcTable, pDecHuffState);
}

// ---- DC first and refinement ----

namespace {

zyrStatusCode decodeDcFirst(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int16_t* pDst, int16_t* pLastDC,
                            int* pMarker, int Al, const DecodeHuffmanSpec* pDcTable,
                            DecodeHuffmanState* pDecHuffState) {
  prefetchAhead<false>(pDst);
  // Most blocks find their code and extra bits among the bits in hand: no
  // refill, so only the bit count changes.
  const int32_t validBits = state_field::loadValid(pDecHuffState);
  if (validBits >= kLookaheadBitsForDc && validBits <= 64) {
    const uint64_t bitBuffer = state_field::loadBits(pDecHuffState);
    const DecodeTable table(pDcTable);
    const uint32_t entry = table.lookahead(static_cast<uint32_t>(bitBuffer >> (validBits - 8)) & 0xFF);
    const int length = static_cast<int>(huffman::entryLength(entry));
    const int t = static_cast<int>(huffman::entryCode(entry) & kSizeMask);
    if (entry != 0 && validBits - length >= t) {
      int valid = validBits - length;
      if (t != 0) {
        valid -= t;
        const uint32_t bits = static_cast<uint32_t>(bitBuffer >> valid) & ((uint32_t{1} << t) - 1);
        *pLastDC = addWrapI16(*pLastDC, static_cast<int16_t>(huffman::extend(bits, t)));
      }
      storeAt<int16_t>(pDst, 0, wrapI16(static_cast<int32_t>(static_cast<uint32_t>(*pLastDC) << Al)));
      state_field::storeValid(pDecHuffState, valid);
      return zyrStatusOk;
    }
  }
  StreamCall<BitReader> call(pSrc, srcLen, pSrcCurrPos, pMarker, pDecHuffState);
  BitReader& in = call.in;
  uint32_t symbol;
  if (const zyrStatusCode st = huffman::decodeSymbol(in, DecodeTable(pDcTable), &symbol)) return call.finish(st);
  const int t = static_cast<int>(symbol & kSizeMask);
  if (t != 0) {
    if (in.valid < t) {
      if (const zyrStatusCode st = in.fill(t)) return call.finish(st);
    }
    *pLastDC = addWrapI16(*pLastDC, static_cast<int16_t>(huffman::extend(in.take(t), t)));
  }
  storeAt<int16_t>(pDst, 0, wrapI16(static_cast<int32_t>(static_cast<uint32_t>(*pLastDC) << Al)));
  return call.finish(zyrStatusOk);
}

zyrStatusCode decodeDcRefine(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int16_t* pDst, int* pMarker, int Al,
                             DecodeHuffmanState* pDecHuffState) {
  prefetchAhead<false>(pDst);
  const int32_t validBits = state_field::loadValid(pDecHuffState);
  if (validBits >= 1 && validBits <= 64) {  // a bit in hand: no refill
    const int valid = validBits - 1;
    const uint32_t bit = static_cast<uint32_t>(state_field::loadBits(pDecHuffState) >> valid) & 1;
    storeAt<int16_t>(pDst, 0, static_cast<int16_t>(loadAt<int16_t>(pDst, 0) | (bit << Al)));
    state_field::storeValid(pDecHuffState, valid);
    return zyrStatusOk;
  }
  StreamCall<BitReader> call(pSrc, srcLen, pSrcCurrPos, pMarker, pDecHuffState);
  BitReader& in = call.in;
  if (in.valid < 1) {
    if (const zyrStatusCode st = in.fill(1)) return call.finish(st);
  }
  if (in.take(1)) storeAt<int16_t>(pDst, 0, static_cast<int16_t>(loadAt<int16_t>(pDst, 0) | (1 << Al)));
  return call.finish(zyrStatusOk);
}

}  // namespace

// ---- exported functions ----

zyrStatusCode zyriDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                         int16_t* pDst, int16_t* pLastDC, int* pMarker, int Al,
                                                         const DecodeHuffmanSpec* pDcTable,
                                                         DecodeHuffmanState* pDecHuffState) {
  if (const auto failure = check::inOrder(
          check::pointer(pSrc), check::length(srcLen), check::pointers(pSrcCurrPos, pDst, pLastDC, pMarker),
          progressive::checkPointTransform(Al), check::pointers(pDcTable, pDecHuffState)))
    return failure;
  if (const auto failure = progressive::checkPosition(*pSrcCurrPos, srcLen)) return failure;
  return decodeDcFirst(pSrc, srcLen, pSrcCurrPos, pDst, pLastDC, pMarker, Al, pDcTable, pDecHuffState);
}

zyrStatusCode zyriDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                          int16_t* pDst, int* pMarker, int Al,
                                                          DecodeHuffmanState* pDecHuffState) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::length(srcLen),
                                          check::pointers(pSrcCurrPos, pDst, pMarker),
                                          progressive::checkPointTransform(Al), check::pointer(pDecHuffState)))
    return failure;
  if (const auto failure = progressive::checkPosition(*pSrcCurrPos, srcLen)) return failure;
  return decodeDcRefine(pSrc, srcLen, pSrcCurrPos, pDst, pMarker, Al, pDecHuffState);
}

namespace {
[[gnu::always_inline]] inline zyrStatusCode checkAcDecoder(const uint8_t* pSrc, int srcLen, const int* pSrcCurrPos, const int16_t* pDst,
                             const int* pMarker, int Ss, int Se, int Al, const DecodeHuffmanSpec* pAcTable,
                             const DecodeHuffmanState* pDecHuffState) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::length(srcLen),
                                          check::pointers(pSrcCurrPos, pDst, pMarker),
                                          progressive::checkBand(Ss, Se, Al), check::pointers(pAcTable, pDecHuffState)))
    return failure;
  return progressive::checkPosition(*pSrcCurrPos, srcLen);
}
}  // namespace

zyrStatusCode zyriDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                         int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                         const DecodeHuffmanSpec* pAcTable,
                                                         DecodeHuffmanState* pDecHuffState) {
  if (const auto failure =
          checkAcDecoder(pSrc, srcLen, pSrcCurrPos, pDst, pMarker, Ss, Se, Al, pAcTable, pDecHuffState))
    return failure;
  return decodeAcFirst(pSrc, srcLen, pSrcCurrPos, pDst, pMarker, Ss, Se, Al, pAcTable, pDecHuffState);
}

zyrStatusCode zyriDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                          int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                          const DecodeHuffmanSpec* pAcTable,
                                                          DecodeHuffmanState* pDecHuffState) {
  if (const auto failure =
          checkAcDecoder(pSrc, srcLen, pSrcCurrPos, pDst, pMarker, Ss, Se, Al, pAcTable, pDecHuffState))
    return failure;
  return decodeAcRefine(pSrc, srcLen, pSrcCurrPos, pDst, pMarker, Ss, Se, Al, pAcTable, pDecHuffState);
}

}  // namespace zyr
