// Symbol counts of progressive scans (T.81 K.2 applied to G.1.2): for the
// same blocks, scan parameters and order, each count equals the number of
// times the encoder of progressive_encoder.cpp writes that symbol's code,
// end-of-band runs included.  The AC functions keep the pending run (and,
// for refinement, the number of correction bits the encoder would buffer, so
// the run is counted in the block where the encoder writes it) in an
// EncodeHuffmanState.
#include <algorithm>
#include <cstdlib>

#include "common/scalar.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/huffman_tables.h"
#include "jpeg/huffman/progressive.h"
#include "jpeg/huffman/progressive_ac_symbols.h"
#include "jpeg/huffman/zigzag_mask.h"
#include "jpeg/zigzag.h"

namespace zyr {
namespace {

using progressive::kMaxBufferedCorrectionBits;
using progressive::kMaxEobRun;

using progressive::kMaxRunInSymbol;
using progressive::kZrl;
using progressive::kZrlRun;
using progressive::magnitudeAt;

// The set bits of a mask: one instruction on builds with POPCNT, a bit count
// in registers otherwise (the compiler would call the runtime library's).
[[gnu::always_inline]] inline int countBits(uint64_t m) {
#if defined(__POPCNT__)
  return __builtin_popcountll(m);
#else
  m -= (m >> 1) & 0x5555555555555555u;
  m = (m & 0x3333333333333333u) + ((m >> 2) & 0x3333333333333333u);
  m = (m + (m >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<int>((m * 0x0101010101010101u) >> 56);  // the bytes' sum in the top byte
#endif
}

// The run and correction-bit count of a state, bounded to what the library
// writes there, and where they go back.
struct RunCounter {
  uint32_t* stats;
  EncodeHuffmanState* pState;
  huffman::EncodeStateHead head;

  RunCounter(uint32_t* pAcStatistics, EncodeHuffmanState* pEncHuffState)
      : stats(pAcStatistics), pState(pEncHuffState), head(huffman::loadState(pEncHuffState)) {
    head.eobRun = std::clamp(head.eobRun, 0, kMaxEobRun);
    head.correctionBitCount = std::clamp(head.correctionBitCount, 0, kMaxBufferedCorrectionBits);
  }

  // Routine K: one count of EOBn, n the index of the run's top bit.
  void countRun() {
    ++stats[16 * (31 - __builtin_clz(static_cast<uint32_t>(head.eobRun)))];
    head.eobRun = 0;
  }
  void countRunIfAny() {
    if (head.eobRun > 0) countRun();
  }
  zyrStatusCode finish(zyrStatusCode st) {
    huffman::storeState(pState, head);
    return st;
  }
};

zyrStatusCode countAcFirst(const int16_t* pSrc, uint32_t* pAcStatistics, int Ss, int Se, int Al,
                           EncodeHuffmanState* pEncHuffState) {
  RunCounter counter(pAcStatistics, pEncHuffState);
  // As the encoder: bit scans of the mask of the coefficients that stay
  // non-zero.
  huffman::ZigzagScan scan(huffman::zigzagShiftedMasks(pSrc, Al) & huffman::bandMask(Ss, Se), Ss);
  int r = 0;
  for (int at, gap; scan.next(at, gap);) {
    r += gap;
    const uint32_t m = magnitudeAt(pSrc, at, Al);
    counter.countRunIfAny();
    for (; r > kMaxRunInSymbol; r -= kZrlRun) ++pAcStatistics[kZrl];
    const int s = huffman::category(m);
    if (s > progressive::kMaxAcCategory) return counter.finish(zyrStatusBadHuffmanData);
    ++pAcStatistics[16 * r + s];
    r = 0;
  }
  r += Se + 1 - scan.end();  // the zeros after the last coefficient counted
  if (r > 0 && ++counter.head.eobRun == kMaxEobRun) counter.countRun();
  return counter.finish(zyrStatusOk);
}

}  // namespace

zyrStatusCode ownzj_GetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pAcStatistics,
                                                                 int Ss, int Se, int Al,
                                                                 EncodeHuffmanState* pEncHuffState) {
  RunCounter counter(pAcStatistics, pEncHuffState);
  // Over the band, in zig-zag order: the magnitudes not 0 after the point
  // transform, those of 1 (they become non-zero in this scan: one symbol
  // each; the others add a correction bit) and the zeros.
  uint64_t ones;
  const uint64_t band = huffman::bandMask(Ss, Se);
  const uint64_t nonZero = huffman::zigzagShiftedMasks(pSrc, Al, &ones) & band;
  ones &= band;
  const uint64_t zeros = band & ~nonZero;
  int32_t& bufferedBits = counter.head.correctionBitCount;
  // Each coefficient that becomes non-zero ends a stretch from the one
  // before it.  The encoder writes a ZRL at a non-zero coefficient while
  // more than 15 zeros wait, so the stretch's z zeros give z / 16 ZRLs and
  // the symbol 16 (z % 16) + 1, the pending run before them; the correction
  // bits so far are written with them.
  uint64_t coded = 0;  // the positions up to the last symbol
  for (uint64_t rest = ones; rest; rest &= rest - 1) {
    const uint64_t upTo = rest ^ (rest - 1);  // up to the lowest set bit
    const int z = countBits(zeros & upTo & ~coded);
    counter.countRunIfAny();
    pAcStatistics[kZrl] += static_cast<uint32_t>(z / kZrlRun);
    ++pAcStatistics[16 * (z % kZrlRun) + 1];
    bufferedBits = 0;
    coded = upTo;
  }
  // After the last symbol: zeros and correction bits (no ZRL) end the band.
  const uint64_t after = band & ~coded;
  const int r = countBits(zeros & after), b = countBits(nonZero & after);
  if (r > 0 || b > 0) {
    ++counter.head.eobRun;
    bufferedBits += b;
    if (bufferedBits > kMaxBufferedCorrectionBits || counter.head.eobRun == kMaxEobRun) {
      counter.countRun();
      bufferedBits = 0;
    }
  }
  return counter.finish(zyrStatusOk);
}

zyrStatusCode ownzj_FlushStatisticsProgressiveAC(uint32_t* pAcStatistics, EncodeHuffmanState* pEncHuffState) {
  RunCounter counter(pAcStatistics, pEncHuffState);
  counter.countRunIfAny();
  return ownzj_ResetEncodeHuffmanState(pEncHuffState);
}

// ---- exported functions ----

zyrStatusCode zyriGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pDcStatistics,
                                                              int16_t* pLastDC, int Al) {
  if (const auto failure =
          check::inOrder(check::pointers(pSrc, pDcStatistics, pLastDC), progressive::checkPointTransform(Al)))
    return failure;
  const int32_t v = static_cast<int32_t>(loadAt<int16_t>(pSrc, 0)) >> Al;
  const int32_t diff = v - *pLastDC;
  *pLastDC = static_cast<int16_t>(v);
  const int s = huffman::category(static_cast<uint32_t>(std::abs(diff)));
  if (s > progressive::kMaxDcCategory) return zyrStatusBadHuffmanData;
  ++pDcStatistics[s];
  return zyrStatusOk;
}

namespace {

using AcCounter = zyrStatusCode (*)(const int16_t*, uint32_t*, int, int, int, EncodeHuffmanState*);

// The checks of both AC counters in order, the flush when asked, then the block.
template <AcCounter kCount>
zyrStatusCode checkedAcCount(const int16_t* pSrc, uint32_t* pAcStatistics, int Ss, int Se, int Al,
                             EncodeHuffmanState* pEncHuffState, int bFlushState) {
  if (const auto failure = check::pointers(pAcStatistics, pEncHuffState)) return failure;
  if (bFlushState) return ownzj_FlushStatisticsProgressiveAC(pAcStatistics, pEncHuffState);
  if (const auto failure = check::inOrder(check::pointer(pSrc), progressive::checkBand(Ss, Se, Al))) return failure;
  return kCount(pSrc, pAcStatistics, Ss, Se, Al, pEncHuffState);
}

}  // namespace

zyrStatusCode zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pAcStatistics, int Ss,
                                                              int Se, int Al, EncodeHuffmanState* pEncHuffState,
                                                              int bFlushState) {
  return checkedAcCount<countAcFirst>(pSrc, pAcStatistics, Ss, Se, Al, pEncHuffState, bFlushState);
}

zyrStatusCode zyriGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pAcStatistics, int Ss,
                                                               int Se, int Al, EncodeHuffmanState* pEncHuffState,
                                                               int bFlushState) {
  return checkedAcCount<ownzj_GetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1>(pSrc, pAcStatistics, Ss, Se, Al,
                                                                            pEncHuffState, bFlushState);
}

}  // namespace zyr
