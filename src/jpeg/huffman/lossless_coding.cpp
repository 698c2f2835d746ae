// Huffman coding of lossless JPEG prediction differences (T.81 H.1.2.2):
// the symbol of a difference is its category (0 to 16, Table H.2), followed
// by that many extra bits for categories 1 to 15; category 16 stands alone
// for 32768, which 16-bit storage holds as -32768.  Rows interleave up to
// four components column by column (component 0 first).
#include <algorithm>
#include <cstdlib>

#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/bit_reader.h"
#include "jpeg/huffman/bit_writer.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/huffman_tables.h"
#include "jpeg/huffman/progressive.h"

namespace zyr {
namespace {

using huffman::BitReader;
using huffman::BitWriter;
using huffman::DecodeTable;
using huffman::EncodeTable;

// Sizes the interleave only. Rows and tables arrive as caller arrays of nComps pointers, so
// nothing here is dimensioned by it.
constexpr int kMaxComponents = 4;
// The encoder and the decoder branch on this same value, so both agree on where a symbol has no
// extra bits behind it.
constexpr int kNoExtraBitsCategory = 16;
// Fewer than eight bits wait between calls, since a full byte can be written out.
constexpr int kMaxBitWriterPending = 7;

// Codes v as symbol plus extra bits. For v = -3 the magnitude 3 has category 2, and the low two
// bits of v - 1 = -4 are 00; the decoder's extend(0, 2) gives 0 - 4 + 1 = -3 back. The magnitude
// is taken in 32 bits because 32768, the magnitude of -32768, does not fit int16_t.
zyrStatusCode putDifference(BitWriter& out, const EncodeTable& table, int16_t v) {
  const int s = huffman::category(static_cast<uint32_t>(std::abs(static_cast<int32_t>(v))));
  const uint32_t entry = table.entry(static_cast<uint32_t>(s));
  // Length 0 marks a category the table has no code for. Returning before putSymbol leaves the
  // writer as it was.
  if (huffman::entryLength(entry) == 0) return zyrStatusBadHuffmanTable;
  return out.putSymbol(entry, huffman::extraBits(v, s), s < kNoExtraBitsCategory ? s : 0);
}

// Inverse of putDifference, for either reader policy. *v is written only when the result is
// zyrStatusOk; a refill or symbol failure, kDecline included, passes straight to the caller.
template <class Reader>
zyrStatusCode takeDifference(Reader& in, const DecodeTable& table, int16_t* v) {
  uint32_t s;
  if (const zyrStatusCode st = huffman::decodeSymbol(in, table, &s)) return st;
  if (s == 0) {
    *v = 0;
  } else if (s >= kNoExtraBitsCategory) {
    *v = -32768;
  } else {
    // n is 1 to 15 here, as 0 and everything from 16 up were handled above. extend needs n >= 1
    // because it shifts by n - 1. With n = 3, bits 101 give 5 and bits 010 give 2 - 8 + 1 = -5.
    const int n = static_cast<int>(s);
    if (in.valid < n) {
      if (const zyrStatusCode st = in.fill(n)) return st;
    }
    *v = static_cast<int16_t>(huffman::extend(in.take(n), n));
  }
  return zyrStatusOk;
}

// The writer works on copies of position and state, so callers must store pos, accumulator and
// pending back themselves. pendingBits comes from caller memory and is clamped to 0..7 first.
BitWriter writerOf(uint8_t* pDst, int dstLen, const int* pDstCurrPos, const huffman::EncodeStateHead& h) {
  return BitWriter(pDst, dstLen, *pDstCurrPos, h.accumulator, std::clamp(h.pendingBits, 0, kMaxBitWriterPending));
}

// Covers just the arguments that flushing needs too, so both encoders run it before they look at
// bFlushState. The position is dereferenced only after its pointer has passed.
zyrStatusCode checkEncoder(const uint8_t* pDst, int dstLen, const int* pDstCurrPos,
                           const EncodeHuffmanState* pEncHuffState) {
  if (const auto failure = check::inOrder(check::pointer(pDst), check::length(dstLen), check::pointer(pDstCurrPos),
                                          check::pointer(pEncHuffState)))
    return failure;
  return progressive::checkPosition(*pDstCurrPos, dstLen);
}

zyrStatusCode checkComponents(int nComps) { return nComps >= 1 && nComps <= kMaxComponents ? zyrStatusOk : zyrStatusBadSize; }

// Decodes the interleaved row with one reader policy; stores the results as
// the reader leaves them.  kDecline from a fast reader leaves the caller's
// state and position untouched.
template <class Reader>
zyrStatusCode decodeRow(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int16_t* const* pDstRows, int nCols,
                        int nComps, int* pMarker, const DecodeHuffmanSpec* const* pTables,
                        DecodeHuffmanState* pDecHuffState) {
  // Works on a local copy; the caller's state changes only at storeState below.
  auto f = huffman::loadState(pDecHuffState);
  Reader in(pSrc, srcLen, *pSrcCurrPos, *pMarker, f.bitBuffer, std::clamp(f.validBits, 0, 32));
  zyrStatusCode st = zyrStatusOk;
  // Both loops test st, so decoding stops at the first failure with earlier samples already
  // stored. With three components and a failure at i = 2, c = 1, columns 0 and 1 are complete and
  // only row 0 has column 2.
  for (int i = 0; i < nCols && st == zyrStatusOk; ++i)
    for (int c = 0; c < nComps && st == zyrStatusOk; ++c) {
      int16_t v;
      st = takeDifference(in, DecodeTable(pTables[c]), &v);
      if (st == zyrStatusOk) storeAt<int16_t>(pDstRows[c], i, v);
    }
  // Must come before the write-back: the caller decodes the row again from the old position and
  // state. Any other status, errors included, stores how far the reader got.
  if (st == huffman::kDecline) return st;
  *pSrcCurrPos = in.pos;
  *pMarker = in.marker;
  f.bitBuffer = in.bits;
  f.validBits = in.valid;
  huffman::storeState(pDecHuffState, f);
  return st;
}

}  // namespace

zyrStatusCode zyriEncodeHuffmanOne_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                                 const EncodeHuffmanSpec* pEncHuffSpec,
                                                 EncodeHuffmanState* pEncHuffState, int bFlushState) {
  if (const auto failure = checkEncoder(pDst, dstLen, pDstCurrPos, pEncHuffState)) return failure;
  // Flushing codes no sample, so pSrc and pEncHuffSpec are checked only after this branch.
  if (bFlushState) return ownzj_FlushEncodeHuffmanState(pDst, dstLen, pDstCurrPos, pEncHuffState);
  if (const auto failure = check::pointers(pSrc, pEncHuffSpec)) return failure;
  auto h = huffman::loadState(pEncHuffState);
  BitWriter out = writerOf(pDst, dstLen, pDstCurrPos, h);
  // The status is held back until position and state are stored, unlike in the row encoder, which
  // returns at once on failure.
  const zyrStatusCode st = putDifference(out, EncodeTable(pEncHuffSpec), loadAt<int16_t>(pSrc, 0));
  *pDstCurrPos = out.pos;
  h.accumulator = out.accumulator;
  h.pendingBits = out.pending;
  huffman::storeState(pEncHuffState, h);
  return st;
}

zyrStatusCode zyriDecodeHuffmanOne_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos, int16_t* pDst,
                                                 int* pMarker, const DecodeHuffmanSpec* pDecHuffSpec,
                                                 DecodeHuffmanState* pDecHuffState) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::length(srcLen),
                                          check::pointers(pSrcCurrPos, pDst, pMarker, pDecHuffSpec, pDecHuffState)))
    return failure;
  if (const auto failure = progressive::checkPosition(*pSrcCurrPos, srcLen)) return failure;
  // One sample is a row of one column and one component, which lets decodeRow serve both entry
  // points.
  int16_t* rows[1] = {pDst};
  const DecodeHuffmanSpec* tables[1] = {pDecHuffSpec};
  return decodeRow<BitReader>(pSrc, srcLen, pSrcCurrPos, rows, 1, 1, pMarker, tables, pDecHuffState);
}

zyrStatusCode zyriEncodeHuffmanRow_JPEG_16s1u_P4C1(const int16_t* const* pSrcRows, int nCols, int nComps,
                                                   uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                                   const EncodeHuffmanSpec* const* pEncHuffTables,
                                                   EncodeHuffmanState* pEncHuffState, int bFlushState) {
  if (const auto failure = checkEncoder(pDst, dstLen, pDstCurrPos, pEncHuffState)) return failure;
  if (bFlushState) return ownzj_FlushEncodeHuffmanState(pDst, dstLen, pDstCurrPos, pEncHuffState);
  if (const auto failure = check::inOrder(check::pointer(pSrcRows), check::length(nCols), check::length(nComps),
                                          checkComponents(nComps), check::pointer(pEncHuffTables)))
    return failure;
  // All rows and tables are checked before the first symbol is coded.
  for (int c = 0; c < nComps; ++c)
    if (const auto failure = check::pointers(pSrcRows[c], pEncHuffTables[c])) return failure;
  // The row is coded in registers; a failure leaves position and state as
  // they were (bytes written past the position carry no meaning).
  auto h = huffman::loadState(pEncHuffState);
  BitWriter out = writerOf(pDst, dstLen, pDstCurrPos, h);
  // With two components the order is row 0 column 0, row 1 column 0, row 0 column 1, and so on;
  // decodeRow reads in the same order.
  for (int i = 0; i < nCols; ++i)
    for (int c = 0; c < nComps; ++c)
      if (const zyrStatusCode st = putDifference(out, EncodeTable(pEncHuffTables[c]), loadAt<int16_t>(pSrcRows[c], i)))
        return st;
  *pDstCurrPos = out.pos;
  h.accumulator = out.accumulator;
  h.pendingBits = out.pending;
  huffman::storeState(pEncHuffState, h);
  return zyrStatusOk;
}

zyrStatusCode zyriDecodeHuffmanRow_JPEG_1u16s_C1P4(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                   int16_t* const* pDstRows, int nCols, int nComps, int* pMarker,
                                                   const DecodeHuffmanSpec* const* pDecHuffTables,
                                                   DecodeHuffmanState* pDecHuffState) {
  if (const auto failure = check::inOrder(check::pointer(pSrc), check::length(srcLen),
                                          check::pointers(pSrcCurrPos, pDstRows), check::length(nCols),
                                          check::length(nComps), checkComponents(nComps),
                                          check::pointers(pMarker, pDecHuffTables, pDecHuffState)))
    return failure;
  for (int c = 0; c < nComps; ++c)
    if (const auto failure = check::pointers(pDstRows[c], pDecHuffTables[c])) return failure;
  // Reads *pSrcCurrPos, so it has to follow the pointer checks.
  if (const auto failure = progressive::checkPosition(*pSrcCurrPos, srcLen)) return failure;
  // Several bytes at a time while no marker, fill byte or end of data is
  // near; the same refills, so the same state, as byte by byte.
  if (*pMarker == 0) {
    const zyrStatusCode st = decodeRow<huffman::FastBitReader>(pSrc, srcLen, pSrcCurrPos, pDstRows, nCols, nComps,
                                                               pMarker, pDecHuffTables, pDecHuffState);
    // kDecline is internal and must not reach the caller; success or a real error from the fast
    // reader is final.
    if (st != huffman::kDecline) return st;
  }
  // Starts the whole row again, overwriting samples a declined attempt stored.
  return decodeRow<BitReader>(pSrc, srcLen, pSrcCurrPos, pDstRows, nCols, nComps, pMarker, pDecHuffTables,
                              pDecHuffState);
}

zyrStatusCode zyriGetHuffmanStatisticsOne_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pStatistics) {
  if (const auto failure = check::pointers(pSrc, pStatistics)) return failure;
  // Counts the symbol putDifference would code: 0 adds to entry 0, -5 to entry 3, -32768 to entry
  // 16. Entries accumulate over calls, so the caller clears them beforehand.
  // zyriEncodeHuffmanRawTableInit_JPEG_8u reads 256 counts, so an array meant for it needs that
  // size.
  ++pStatistics[huffman::category(static_cast<uint32_t>(std::abs(static_cast<int32_t>(loadAt<int16_t>(pSrc, 0)))))];
  return zyrStatusOk;
}

}  // namespace zyr
