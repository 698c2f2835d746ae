// Kernels of progressive JPEG coding (T.81 Annex G): one 8x8 block of one
// scan per call, the end-of-band run (and, for AC refinement, the correction
// bits) carried from block to block in the coder state.  Arguments are
// checked by the exported functions; these trust them.
#pragma once

#include <cstdint>

#include "zyrjp/huffman.h"

namespace zyr {

namespace progressive {
inline constexpr int kMaxPointTransform = 13;
inline constexpr int kFirstAc = 1, kLastAc = 63;
// A run of end-of-band blocks is written (or counted) at once when it
// reaches this many: EOB14 with fourteen 1-bits.
inline constexpr int32_t kMaxEobRun = 32767;
// The refinement encoder writes its run once more correction bits than this
// wait, so its buffer never holds more than 937 + 63 = 1000.
inline constexpr int32_t kMaxBufferedCorrectionBits = 937;
inline constexpr int32_t kCorrectionBufferBits = 1000;
inline constexpr int kMaxDcCategory = 11;
inline constexpr int kMaxAcCategory = 11;

// The checks shared by the AC functions, after the pointers: -5 unless
// 1 <= Ss <= Se <= 63 and Al is 0..13 (Al compared unsigned).
constexpr zyrStatusCode checkBand(int Ss, int Se, int Al) {
  return Ss >= kFirstAc && Ss <= kLastAc && Se >= Ss && Se <= kLastAc &&
                 static_cast<unsigned>(Al) <= static_cast<unsigned>(kMaxPointTransform)
             ? zyrStatusOk
             : zyrStatusParameterOutOfRange;
}
constexpr zyrStatusCode checkPointTransform(int Al) {
  return static_cast<unsigned>(Al) <= static_cast<unsigned>(kMaxPointTransform) ? zyrStatusOk
                                                                                 : zyrStatusParameterOutOfRange;
}
constexpr zyrStatusCode checkPosition(int pos, int len) {
  return pos >= 0 && pos <= len ? zyrStatusOk : zyrStatusParameterOutOfRange;
}
}  // namespace progressive

zyrStatusCode ownzj_EncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                           int* pDstCurrPos, int Ss, int Se, int Al,
                                                           const EncodeHuffmanSpec* pAcTable,
                                                           EncodeHuffmanState* pEncHuffState);
zyrStatusCode ownzj_EncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(const int16_t* pSrc, uint8_t* pDst, int dstLen,
                                                            int* pDstCurrPos, int Ss, int Se, int Al,
                                                            const EncodeHuffmanSpec* pAcTable,
                                                            EncodeHuffmanState* pEncHuffState);
// The end of an AC scan or restart interval: the pending run, the buffered
// correction bits, 1-bits to the byte boundary, then a reset state.
zyrStatusCode ownzj_FlushProgressiveAC(uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                       const EncodeHuffmanSpec* pAcTable, EncodeHuffmanState* pEncHuffState);

zyrStatusCode ownzj_DecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                           int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                           const DecodeHuffmanSpec* pAcTable,
                                                           DecodeHuffmanState* pDecHuffState);
zyrStatusCode ownzj_DecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(const uint8_t* pSrc, int srcLen, int* pSrcCurrPos,
                                                            int16_t* pDst, int* pMarker, int Ss, int Se, int Al,
                                                            const DecodeHuffmanSpec* pAcTable,
                                                            DecodeHuffmanState* pDecHuffState);

// Bit k set when the coefficient at zig-zag position k of the block (natural
// order, no alignment needed) is non-zero.
uint64_t ownzj_ZigzagNonZero_JPEG_16s(const int16_t* pBlock);
namespace scalar {
uint64_t zigzagNonZero(const int16_t* pBlock);
}  // namespace scalar

zyrStatusCode ownzj_GetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pAcStatistics,
                                                                 int Ss, int Se, int Al,
                                                                 EncodeHuffmanState* pEncHuffState);
zyrStatusCode ownzj_FlushStatisticsProgressiveAC(uint32_t* pAcStatistics, EncodeHuffmanState* pEncHuffState);
namespace scalar {
// The refinement counting kernel one coefficient at a time.
zyrStatusCode progressiveRefineStatistics(const int16_t* pSrc, uint32_t* pAcStatistics, int Ss, int Se, int Al,
                                          EncodeHuffmanState* pEncHuffState);
}  // namespace scalar

}  // namespace zyr
