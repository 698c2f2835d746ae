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

constexpr int kRunShift = 4;
constexpr uint32_t kSizeMask = 0x0F;
constexpr uint32_t kZeroRunSymbolRun = 15;  // ZRL: run 15, size 0

int16_t coefficient(const int16_t* block, int natural) { return loadAt<int16_t>(block, natural); }
void setCoefficient(int16_t* block, int natural, int32_t v) { storeAt<int16_t>(block, natural, wrapI16(v)); }

// The reader of a call and where it goes back at the end, failure or not.
// A bit count that the library cannot have written is bounded to 0..64.
template <class Reader>
struct StreamCall {
  int* pPos;
  int* pMarker;
  DecodeHuffmanState* pState;
  huffman::DecodeStateFields fields;
  Reader in;

  StreamCall(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int* pMarker_, DecodeHuffmanState* pDecHuffState)
      : pPos(pSrcCurrPos),
        pMarker(pMarker_),
        pState(pDecHuffState),
        fields(huffman::loadState(pDecHuffState)),
        in(pSrc, srcLen, *pSrcCurrPos, *pMarker_, fields.bitBuffer, std::clamp(fields.validBits, 0, 64)) {}

  zyrStatusCode finish(zyrStatusCode st) {
    *pPos = in.pos;
    *pMarker = in.marker;
    fields.bitBuffer = in.bits;
    fields.validBits = in.valid;
    huffman::storeState(pState, fields);
    return st;
  }
};

// The one correction bit of each non-zero coefficient at zig-zag k..Se
// (T.81 G.1.2.3): a 1 adds p1 away from zero unless that bit is set already.
// Returns the status of the first failing refill.
[[gnu::always_inline]] inline zyrStatusCode refineNonZero(ProgressiveBitReader& in, int16_t* block, int k, int Se,
                                                          int32_t p1) {
  for (; k <= Se; ++k) {
    const int natural = jpeg::kZigzagToNatural[k];
    const int16_t c = coefficient(block, natural);
    if (c == 0) continue;
    if (const zyrStatusCode st = in.need(1)) return st;
    if (in.take(1) && (c & p1) == 0) setCoefficient(block, natural, c >= 0 ? c + p1 : c - p1);
  }
  return zyrStatusOk;
}

}  // namespace

// ---- AC first ----

zyrStatusCode ownzj_DecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                           int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                           const DecodeHuffmanSpec* pAcTable,
                                                           DecodeHuffmanState* pDecHuffState) {
  auto f = huffman::loadState(pDecHuffState);
  if (f.eobRun > 0) {  // a block of the current end-of-band run: nothing read
    --f.eobRun;
    huffman::storeState(pDecHuffState, f);
    return zyrStatusOk;
  }
  StreamCall<ProgressiveBitReader> call(pSrc, srcLen, pSrcCurrPos, pMarker, pDecHuffState);
  ProgressiveBitReader& in = call.in;
  const DecodeTable table(pAcTable);
  for (int k = Ss; k <= Se;) {
    uint32_t symbol;
    if (const zyrStatusCode st = huffman::decodeSymbol(in, table, &symbol)) return call.finish(st);
    const int r = static_cast<int>(symbol >> kRunShift) & 0x0F;
    const int s = static_cast<int>(symbol & kSizeMask);
    if (s != 0) {
      k += r;
      if (k > Se) return call.finish(zyrStatusRunPastBlockEnd);
      if (const zyrStatusCode st = in.need(s)) return call.finish(st);
      const int32_t v = huffman::extend(in.take(s), s);
      setCoefficient(pDst, jpeg::kZigzagToNatural[k], static_cast<int32_t>(static_cast<uint32_t>(v) << Al));
      ++k;
    } else if (static_cast<uint32_t>(r) == kZeroRunSymbolRun) {
      k += 16;
    } else {  // EOBn: this block and 2^n + b - 1 more end here
      int32_t run = int32_t{1} << r;
      if (r != 0) {
        if (const zyrStatusCode st = in.need(r)) {
          call.fields.eobRun = run;
          return call.finish(st);
        }
        run += static_cast<int32_t>(in.take(r));
      }
      call.fields.eobRun = run - 1;
      break;
    }
  }
  return call.finish(zyrStatusOk);
}

// ---- AC refinement ----

zyrStatusCode ownzj_DecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                            int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                            const DecodeHuffmanSpec* pAcTable,
                                                            DecodeHuffmanState* pDecHuffState) {
  StreamCall<ProgressiveBitReader> call(pSrc, srcLen, pSrcCurrPos, pMarker, pDecHuffState);
  ProgressiveBitReader& in = call.in;
  const int32_t p1 = int32_t{1} << Al;
  int32_t& eobRun = call.fields.eobRun;
  if (eobRun > 0) {
    const zyrStatusCode st = refineNonZero(in, pDst, Ss, Se, p1);
    if (st == zyrStatusOk) --eobRun;
    return call.finish(st);
  }
  const DecodeTable table(pAcTable);
  int k = Ss;
  while (k <= Se) {
    uint32_t symbol;
    if (const zyrStatusCode st = huffman::decodeSymbol(in, table, &symbol)) return call.finish(st);
    int r = static_cast<int>(symbol >> kRunShift) & 0x0F;
    const int s = static_cast<int>(symbol & kSizeMask);
    int32_t newValue = 0;
    if (s != 0) {  // any size counts as 1: one sign bit
      if (const zyrStatusCode st = in.need(1)) return call.finish(st);
      newValue = in.take(1) ? p1 : -p1;
    } else if (static_cast<uint32_t>(r) != kZeroRunSymbolRun) {  // EOBn
      eobRun = int32_t{1} << r;
      if (r != 0) {
        if (const zyrStatusCode st = in.need(r)) return call.finish(st);
        eobRun += static_cast<int32_t>(in.take(r));
      }
      break;
    }
    // Pass r zero coefficients (the new value lands on the next zero),
    // refining the non-zero ones on the way.
    for (; k <= Se; ++k) {
      const int natural = jpeg::kZigzagToNatural[k];
      const int16_t c = coefficient(pDst, natural);
      if (c != 0) {
        if (const zyrStatusCode st = in.need(1)) return call.finish(st);
        if (in.take(1) && (c & p1) == 0) setCoefficient(pDst, natural, c >= 0 ? c + p1 : c - p1);
      } else {
        if (r == 0) break;
        --r;
      }
    }
    if (newValue != 0) {
      if (k > Se) return call.finish(zyrStatusRunPastBlockEnd);
      setCoefficient(pDst, jpeg::kZigzagToNatural[k], newValue);
    }
    ++k;
  }
  if (eobRun > 0) {  // after an EOBn: the rest of the band, then this block leaves the run
    if (const zyrStatusCode st = refineNonZero(in, pDst, k, Se, p1)) return call.finish(st);
    --eobRun;
  }
  return call.finish(zyrStatusOk);
}

// ---- DC first and refinement ----

namespace {

zyrStatusCode decodeDcFirst(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int16_t* pDst, int16_t* pLastDC,
                            int* pMarker, int Al, const DecodeHuffmanSpec* pDcTable,
                            DecodeHuffmanState* pDecHuffState) {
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
zyrStatusCode checkAcDecoder(const uint8_t* pSrc, int srcLen, const int* pSrcCurrPos, const int16_t* pDst,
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
  return ownzj_DecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(pSrc, srcLen, pSrcCurrPos, pDst, pMarker, Ss, Se, Al,
                                                      pAcTable, pDecHuffState);
}

zyrStatusCode zyriDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                          int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                          const DecodeHuffmanSpec* pAcTable,
                                                          DecodeHuffmanState* pDecHuffState) {
  if (const auto failure =
          checkAcDecoder(pSrc, srcLen, pSrcCurrPos, pDst, pMarker, Ss, Se, Al, pAcTable, pDecHuffState))
    return failure;
  return ownzj_DecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(pSrc, srcLen, pSrcCurrPos, pDst, pMarker, Ss, Se, Al,
                                                       pAcTable, pDecHuffState);
}

}  // namespace zyr
