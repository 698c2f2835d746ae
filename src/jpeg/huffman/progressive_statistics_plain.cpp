// The symbol counts of a progressive AC refinement block, one coefficient at
// a time as T.81 G.1.2.3 walks the band: the plain form the tests hold the
// counting kernel's mask walk against (not part of the shipped library).
#include <algorithm>
#include <cstdlib>

#include "common/scalar.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/progressive.h"
#include "jpeg/zigzag.h"

namespace zyr {

zyrStatusCode scalar::progressiveRefineStatistics(const int16_t* pSrc, uint32_t* pAcStatistics, int Ss, int Se,
                                                  int Al, EncodeHuffmanState* pEncHuffState) {
  huffman::EncodeStateHead head = huffman::loadState(pEncHuffState);
  int32_t run = std::clamp(head.eobRun, 0, progressive::kMaxEobRun);
  int32_t buffered = std::clamp(head.correctionBitCount, 0, progressive::kMaxBufferedCorrectionBits);
  const auto countRun = [&] {
    if (run > 0) ++pAcStatistics[16 * (31 - __builtin_clz(static_cast<uint32_t>(run)))];
    run = 0;
  };
  int a[64] = {};
  int last = -1;  // E: the last position whose magnitude is 1
  for (int k = Ss; k <= Se; ++k) {
    a[k] = std::abs(static_cast<int32_t>(loadAt<int16_t>(pSrc, jpeg::kZigzagToNatural[k]))) >> Al;
    if (a[k] == 1) last = k;
  }
  int r = 0, b = 0;
  for (int k = Ss; k <= Se; ++k) {
    if (a[k] == 0) {
      ++r;
      continue;
    }
    for (; r > 15 && k <= last; r -= 16) {
      countRun();
      ++pAcStatistics[0xF0];
      buffered = 0;
      b = 0;
    }
    if (a[k] > 1) {
      ++b;
      continue;
    }
    countRun();
    buffered = 0;
    b = 0;
    ++pAcStatistics[16 * r + 1];
    r = 0;
  }
  if (r > 0 || b > 0) {
    ++run;
    buffered += b;
    if (buffered > progressive::kMaxBufferedCorrectionBits || run == progressive::kMaxEobRun) {
      countRun();
      buffered = 0;
    }
  }
  head.eobRun = run;
  head.correctionBitCount = buffered;
  huffman::storeState(pEncHuffState, head);
  return zyrStatusOk;
}

}  // namespace zyr
