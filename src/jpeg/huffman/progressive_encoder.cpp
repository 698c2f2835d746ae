// Progressive JPEG encoding of one 8x8 block per call (T.81 G.1.2): DC first
// and refinement scans through the baseline bit writer, AC first and
// refinement scans through the 64-bit writer of progressive_bit_writer.h,
// with end-of-band runs (EOBn) that span blocks and, in refinement scans, the
// correction bits of those blocks buffered in the state until the run is
// written.
#include <algorithm>
#include <cstdlib>

#include "common/scalar.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/bit_writer.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/huffman_tables.h"
#include "jpeg/huffman/progressive.h"
#include "jpeg/huffman/progressive_ac_symbols.h"
#include "jpeg/huffman/progressive_bit_writer.h"
#include "jpeg/huffman/zigzag_mask.h"
#include "jpeg/zigzag.h"

namespace zyr {
namespace {

using huffman::EncodeTable;
using huffman::ProgressiveBitWriter;
using progressive::kCorrectionBufferBits;
using progressive::kMaxBufferedCorrectionBits;
using progressive::kMaxEobRun;

using progressive::kMaxRunInSymbol;
using progressive::kZrl;
using progressive::kZrlRun;
using progressive::magnitudeAt;

constexpr int kBlockBitsAsOneItem = 32;  // up to this many of a block's correction bits form one item

// An AC call: the writer in registers, stored back at the end, failure or not.
// Counts that the library cannot have written are bounded to their ranges.
struct AcEncodeCall {
  int* pPos;
  EncodeHuffmanState* pState;
  huffman::EncodeStateHead head;
  ProgressiveBitWriter out;
  EncodeTable table;
  uint8_t* buffered;  // the state's correction bits, one per byte

  AcEncodeCall(uint8_t* pDst, int dstLen, int* pDstCurrPos, const EncodeHuffmanSpec* pAcTable,
               EncodeHuffmanState* pEncHuffState)
      : pPos(pDstCurrPos),
        pState(pEncHuffState),
        head(huffman::loadState(pEncHuffState)),
        out(pDst, dstLen, *pDstCurrPos, head.accumulator, head.pendingBits),
        table(pAcTable),
        buffered(huffman::correctionBits(pEncHuffState)) {
    head.eobRun = std::clamp(head.eobRun, 0, kMaxEobRun);
    head.correctionBitCount = std::clamp(head.correctionBitCount, 0, kCorrectionBufferBits);
  }

  zyrStatusCode finish(zyrStatusCode st) {
    *pPos = out.pos;
    head.accumulator = out.accumulator;
    head.pendingBits = out.pending;
    huffman::storeState(pState, head);
    return st;
  }

  // A symbol's code followed by `extraLength` bits, as one item.
  zyrStatusCode putSymbol(uint32_t symbol, uint32_t extra, int extraLength) {
    const uint32_t entry = table.entry(symbol);
    const int length = static_cast<int>(huffman::entryLength(entry));
    if (length == 0) return zyrStatusBadHuffmanTable;
    return out.put((huffman::entryCode(entry) << extraLength) | extra, length + extraLength);
  }

  // Routine W: EOBn for the pending run R (n = the index of its top bit),
  // then the n low bits of R as their own item.
  zyrStatusCode writeEobRun() {
    const int32_t run = head.eobRun;
    const int n = 31 - __builtin_clz(static_cast<uint32_t>(run));
    const uint32_t entry = table.entry(static_cast<uint32_t>(16 * n));
    const int length = static_cast<int>(huffman::entryLength(entry));
    if (length == 0) return zyrStatusBadHuffmanTable;
    if (const zyrStatusCode st = out.put(huffman::entryCode(entry), length)) return st;
    if (n > 0) {
      if (const zyrStatusCode st = out.put(huffman::lowBits(static_cast<uint32_t>(run), n), n)) return st;
    }
    head.eobRun = 0;
    return zyrStatusOk;
  }
  zyrStatusCode writeEobRunIfAny() { return head.eobRun > 0 ? writeEobRun() : zyrStatusOk; }

  // The buffered correction bits of earlier blocks, one item each.
  zyrStatusCode putBuffered() {
    const zyrStatusCode st = out.putEach(buffered, head.correctionBitCount);
    if (st == zyrStatusOk) head.correctionBitCount = 0;
    return st;
  }
};

}  // namespace

// ---- AC first ----

zyrStatusCode ownzj_EncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                           int* pDstCurrPos, int Ss, int Se, int Al,
                                                           const EncodeHuffmanSpec* pAcTable,
                                                           EncodeHuffmanState* pEncHuffState) {
  AcEncodeCall call(pDst, dstLen, pDstCurrPos, pAcTable, pEncHuffState);
  // The coefficients that stay non-zero, by bit scans of their mask.
  huffman::ZigzagScan scan(huffman::zigzagShiftedMasks(pSrc, Al) & huffman::bandMask(Ss, Se), Ss);
  int r = 0;
  for (int at, gap; scan.next(at, gap);) {
    r += gap;
    const uint32_t m = magnitudeAt(pSrc, at, Al);
    if (const zyrStatusCode st = call.writeEobRunIfAny()) return call.finish(st);
    for (; r > kMaxRunInSymbol; r -= kZrlRun) {
      if (const zyrStatusCode st = call.putSymbol(kZrl, 0, 0)) return call.finish(st);
    }
    const int s = huffman::category(m);
    if (s > progressive::kMaxAcCategory) return call.finish(zyrStatusBadHuffmanData);
    const bool negative = loadAt<int16_t>(pSrc, jpeg::kZigzagToNatural[at]) < 0;
    const uint32_t extra = huffman::lowBits(negative ? ~m : m, s);
    if (const zyrStatusCode st = call.putSymbol(static_cast<uint32_t>(16 * r + s), extra, s)) return call.finish(st);
    r = 0;
  }
  r += Se + 1 - scan.end();  // the zeros after the last coefficient coded
  if (r > 0 && ++call.head.eobRun == kMaxEobRun) return call.finish(call.writeEobRun());
  return call.finish(zyrStatusOk);
}

// ---- AC refinement ----

zyrStatusCode ownzj_EncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                            int* pDstCurrPos, int Ss, int Se, int Al,
                                                            const EncodeHuffmanSpec* pAcTable,
                                                            EncodeHuffmanState* pEncHuffState) {
  AcEncodeCall call(pDst, dstLen, pDstCurrPos, pAcTable, pEncHuffState);
  // Between calls at most 937 bits wait, so the block's own 63 fit the buffer.
  call.head.correctionBitCount = std::min(call.head.correctionBitCount, kMaxBufferedCorrectionBits);
  // The coefficients whose magnitudes are not 0 after the point transform,
  // by bit scans of their mask; the zeros between them only lengthen the run.  `last` is E,
  // the last position that becomes non-zero in this scan (Ss - 1 if none).
  uint64_t ones;
  const uint64_t band = huffman::bandMask(Ss, Se);
  huffman::ZigzagScan scan(huffman::zigzagShiftedMasks(pSrc, Al, &ones) & band, Ss);
  ones &= band;
  const int last = ones ? 63 - __builtin_clzll(ones) : Ss - 1;
  // The block's own b correction bits wait right behind the buffered ones,
  // at buffered[correctionBitCount ...] (where the state keeps them), and in
  // `own` (the first highest) for the items they form.
  int32_t& count = call.head.correctionBitCount;
  int r = 0, b = 0;
  uint64_t own = 0;  // its low b bits (the older ones shifted out count only past 32)
  for (int at, gap; scan.next(at, gap);) {
    r += gap;
    while (r > kMaxRunInSymbol && at <= last) {
      if (const zyrStatusCode st = call.writeEobRunIfAny()) return call.finish(st);
      const uint8_t* ownBytes = call.buffered + count;
      if (const zyrStatusCode st = call.putBuffered()) return call.finish(st);
      if (const zyrStatusCode st = call.putSymbol(kZrl, 0, 0)) return call.finish(st);
      r -= kZrlRun;
      if (const zyrStatusCode st = call.out.putEach(ownBytes, b)) return call.finish(st);
      b = 0;
    }
    if (!(ones >> at & 1)) {  // non-zero before this scan: one correction bit
      const uint32_t bit = magnitudeAt(pSrc, at, Al) & 1;
      call.buffered[count + b] = static_cast<uint8_t>(bit);
      own = (own << 1) | bit;
      ++b;
      continue;
    }
    // Becomes non-zero: 16 r + 1 with its sign bit, then the waiting bits.
    if (const zyrStatusCode st = call.writeEobRunIfAny()) return call.finish(st);
    const uint8_t* ownBytes = call.buffered + count;
    if (const zyrStatusCode st = call.putBuffered()) return call.finish(st);
    const uint32_t positive = loadAt<int16_t>(pSrc, jpeg::kZigzagToNatural[at]) > 0 ? 1 : 0;
    if (const zyrStatusCode st = call.putSymbol(static_cast<uint32_t>(16 * r + 1), positive, 1))
      return call.finish(st);
    if (b > 0 && b <= kBlockBitsAsOneItem) {
      const auto item = static_cast<uint32_t>(own & ((uint64_t{1} << b) - 1));
      if (const zyrStatusCode st = call.out.put(item, b)) return call.finish(st);
    } else if (const zyrStatusCode st = call.out.putEach(ownBytes, b)) {
      return call.finish(st);
    }
    b = 0;
    r = 0;
  }
  r += Se + 1 - scan.end();  // the zeros after the last non-zero magnitude
  if (r > 0 || b > 0) {  // the band ends in the run: its bits join the buffered ones
    ++call.head.eobRun;
    count += b;
    if (count > kMaxBufferedCorrectionBits || call.head.eobRun == kMaxEobRun) {
      if (const zyrStatusCode st = call.writeEobRun()) return call.finish(st);
      return call.finish(call.putBuffered());
    }
  }
  return call.finish(zyrStatusOk);
}

// ---- the flush of both AC scans ----

zyrStatusCode ownzj_FlushProgressiveAC(uint8_t* pDst, int dstLen, int* pDstCurrPos, const EncodeHuffmanSpec* pAcTable,
                                       EncodeHuffmanState* pEncHuffState) {
  AcEncodeCall call(pDst, dstLen, pDstCurrPos, pAcTable, pEncHuffState);
  const zyrStatusCode runStatus = call.writeEobRunIfAny();
  zyrStatusCode st = runStatus;
  if (st == zyrStatusOk) st = call.putBuffered();
  if (st != zyrStatusStreamExhausted) {
    const int pad = (8 - call.out.pending % 8) % 8;  // 1-bits to the byte boundary (T.81 F.1.2.3)
    zyrStatusCode written = pad ? call.out.put((1u << pad) - 1, pad) : zyrStatusOk;
    if (written == zyrStatusOk) written = call.out.drain();
    if (st == zyrStatusOk) st = written;
  }
  const int32_t keptRun = runStatus != zyrStatusOk ? call.head.eobRun : 0;
  *pDstCurrPos = call.out.pos;
  ownzj_ResetEncodeHuffmanState(pEncHuffState);
  if (keptRun) {
    auto head = huffman::loadState(pEncHuffState);
    head.eobRun = keptRun;
    huffman::storeState(pEncHuffState, head);
  }
  return st;
}

// ---- DC first and refinement ----

namespace {

// A DC call on the baseline bit writer; a count of pending bits that the
// library cannot have written is bounded to the writer's 0..7.
struct DcEncodeCall {
  int* pPos;
  EncodeHuffmanState* pState;
  huffman::EncodeStateHead head;
  huffman::BitWriter out;

  DcEncodeCall(uint8_t* pDst, int dstLen, int* pDstCurrPos, EncodeHuffmanState* pEncHuffState)
      : pPos(pDstCurrPos),
        pState(pEncHuffState),
        head(huffman::loadState(pEncHuffState)),
        out(pDst, dstLen, *pDstCurrPos, head.accumulator, std::clamp(head.pendingBits, 0, 7)) {}

  zyrStatusCode finish(zyrStatusCode st) {
    *pPos = out.pos;
    head.accumulator = out.accumulator;
    head.pendingBits = out.pending;
    huffman::storeState(pState, head);
    return st;
  }
};

zyrStatusCode encodeDcFirst(const int16_t* pSrc, uint8_t* pDst, int dstLen, int* pDstCurrPos, int16_t* pLastDC,
                            int Al, const EncodeHuffmanSpec* pDcTable, EncodeHuffmanState* pEncHuffState) {
  const int32_t v = static_cast<int32_t>(loadAt<int16_t>(pSrc, 0)) >> Al;
  const int32_t diff = v - *pLastDC;
  *pLastDC = static_cast<int16_t>(v);  // before anything can fail
  const int s = huffman::category(static_cast<uint32_t>(std::abs(diff)));
  if (s > progressive::kMaxDcCategory) return zyrStatusBadHuffmanData;
  DcEncodeCall call(pDst, dstLen, pDstCurrPos, pEncHuffState);
  return call.finish(call.out.putSymbol(EncodeTable(pDcTable).entry(static_cast<uint32_t>(s)),
                                        huffman::extraBits(diff, s), s));
}

zyrStatusCode encodeDcRefine(const int16_t* pSrc, uint8_t* pDst, int dstLen, int* pDstCurrPos, int Al,
                             EncodeHuffmanState* pEncHuffState) {
  DcEncodeCall call(pDst, dstLen, pDstCurrPos, pEncHuffState);
  const uint32_t bit = static_cast<uint32_t>(static_cast<int32_t>(loadAt<int16_t>(pSrc, 0)) >> Al) & 1;
  return call.finish(call.out.put(bit, 1));
}

// The checks every encoder makes first, in their order.
zyrStatusCode checkStream(const uint8_t* pDst, int dstLen, const int* pDstCurrPos) {
  return check::inOrder(check::pointer(pDst), check::length(dstLen), check::pointer(pDstCurrPos));
}

}  // namespace

// ---- exported functions ----

zyrStatusCode zyriEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                         int* pDstCurrPos, int16_t* pLastDC, int Al,
                                                         const EncodeHuffmanSpec* pDcTable,
                                                         EncodeHuffmanState* pEncHuffState, int bFlushState) {
  if (const auto failure = check::inOrder(checkStream(pDst, dstLen, pDstCurrPos), check::pointer(pEncHuffState)))
    return failure;
  if (const auto failure = progressive::checkPosition(*pDstCurrPos, dstLen)) return failure;
  if (bFlushState) return ownzj_FlushEncodeHuffmanState(pDst, dstLen, pDstCurrPos, pEncHuffState);
  if (const auto failure = check::inOrder(check::pointers(pSrc, pLastDC), progressive::checkPointTransform(Al),
                                          check::pointer(pDcTable)))
    return failure;
  return encodeDcFirst(pSrc, pDst, dstLen, pDstCurrPos, pLastDC, Al, pDcTable, pEncHuffState);
}

zyrStatusCode zyriEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                          int* pDstCurrPos, int Al, EncodeHuffmanState* pEncHuffState,
                                                          int bFlushState) {
  if (const auto failure = check::inOrder(checkStream(pDst, dstLen, pDstCurrPos), check::pointer(pEncHuffState)))
    return failure;
  if (const auto failure = progressive::checkPosition(*pDstCurrPos, dstLen)) return failure;
  if (bFlushState) return ownzj_FlushEncodeHuffmanState(pDst, dstLen, pDstCurrPos, pEncHuffState);
  if (const auto failure = check::inOrder(check::pointer(pSrc), progressive::checkPointTransform(Al)))
    return failure;
  return encodeDcRefine(pSrc, pDst, dstLen, pDstCurrPos, Al, pEncHuffState);
}

namespace {

using AcEncoder = zyrStatusCode (*)(const int16_t*, uint8_t*, int, int*, int, int, int, const EncodeHuffmanSpec*,
                                    EncodeHuffmanState*);

// The checks of both AC encoders in order, the flush when asked, then the block.
template <AcEncoder kEncode>
zyrStatusCode checkedAcEncode(const int16_t* pSrc, uint8_t* pDst, int dstLen, int* pDstCurrPos, int Ss, int Se,
                              int Al, const EncodeHuffmanSpec* pAcTable, EncodeHuffmanState* pEncHuffState,
                              int bFlushState) {
  if (const auto failure =
          check::inOrder(checkStream(pDst, dstLen, pDstCurrPos), check::pointers(pAcTable, pEncHuffState)))
    return failure;
  if (const auto failure = progressive::checkPosition(*pDstCurrPos, dstLen)) return failure;
  if (bFlushState) return ownzj_FlushProgressiveAC(pDst, dstLen, pDstCurrPos, pAcTable, pEncHuffState);
  if (const auto failure = check::inOrder(check::pointer(pSrc), progressive::checkBand(Ss, Se, Al))) return failure;
  return kEncode(pSrc, pDst, dstLen, pDstCurrPos, Ss, Se, Al, pAcTable, pEncHuffState);
}

}  // namespace

zyrStatusCode zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                         int* pDstCurrPos, int Ss, int Se, int Al,
                                                         const EncodeHuffmanSpec* pAcTable,
                                                         EncodeHuffmanState* pEncHuffState, int bFlushState) {
  return checkedAcEncode<ownzj_EncodeHuffman8x8_ACFirst_JPEG_16s1u_C1>(pSrc, pDst, dstLen, pDstCurrPos, Ss, Se, Al,
                                                                       pAcTable, pEncHuffState, bFlushState);
}

zyrStatusCode zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                          int* pDstCurrPos, int Ss, int Se, int Al,
                                                          const EncodeHuffmanSpec* pAcTable,
                                                          EncodeHuffmanState* pEncHuffState, int bFlushState) {
  return checkedAcEncode<ownzj_EncodeHuffman8x8_ACRefine_JPEG_16s1u_C1>(pSrc, pDst, dstLen, pDstCurrPos, Ss, Se, Al,
                                                                        pAcTable, pEncHuffState, bFlushState);
}

}  // namespace zyr
