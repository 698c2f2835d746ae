// One 16 x 8 MCU of two-channel 4:2:2 pixels (Y0, Cb, Y1, Cr per pixel pair)
// to level-shifted blocks and back; every byte is exactly one sample.
#include "frame/implementations.h"
#include "jpeg/mcu/kernels.h"
#include "jpeg/mcu/mcu_layout.h"
#include "jpeg/mcu/mcu_vector.h"
#include "common/rows.h"
#include "common/scalar.h"

namespace zyr {
namespace {

constexpr int kRows = mcu::Mcu422::kHeight;

// Row y of the four blocks: byte 4k is luma column 2k, byte 4k + 2 luma
// column 2k + 1, bytes 4k + 1 and 4k + 3 Cb and Cr column k.
void joinScalar(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst, int dstStep) {
  const Rows<uint8_t> dst(pDst, dstStep);
  for (int y = 0; y < kRows; ++y) {
    uint8_t* row = dst.row(y);
    for (int k = 0; k < 8; ++k) {
      row[4 * k] = saturateU8(loadAt<int16_t>(pY, mcu::Mcu422::lumaIndex(y, 2 * k)) + mcu::kLevelShift);
      row[4 * k + 1] = saturateU8(loadAt<int16_t>(pCb, 8 * y + k) + mcu::kLevelShift);
      row[4 * k + 2] = saturateU8(loadAt<int16_t>(pY, mcu::Mcu422::lumaIndex(y, 2 * k + 1)) + mcu::kLevelShift);
      row[4 * k + 3] = saturateU8(loadAt<int16_t>(pCr, 8 * y + k) + mcu::kLevelShift);
    }
  }
}

}  // namespace

void ownzj_Split422LS_MCU_8u16s_C2P3R(const uint8_t* pSrc, int srcStep, int16_t* const* pDst) {
  using namespace mcu::vec;
  const D16 d;
  const DU16 du;
  const Rows<const uint8_t> src(pSrc, srcStep);
  const VU16 lowByte = hn::Set(du, 0x00FF);
  const V16 shift = set16(mcu::kLevelShift);
  for (int y = 0; y < kRows; ++y) {
    const VU16 left = hn::LoadU(du, reinterpret_cast<const uint16_t*>(src.row(y)));
    const VU16 right = hn::LoadU(du, reinterpret_cast<const uint16_t*>(src.row(y) + 16));
    // Low bytes of the words are luma, high bytes alternate Cb, Cr.
    hn::StoreU(hn::Sub(hn::BitCast(d, hn::And(left, lowByte)), shift), d, pDst[0] + 8 * y);
    hn::StoreU(hn::Sub(hn::BitCast(d, hn::And(right, lowByte)), shift), d, pDst[0] + 64 + 8 * y);
    const VU16 chromaLeft = hn::ShiftRight<8>(left), chromaRight = hn::ShiftRight<8>(right);
    hn::StoreU(hn::Sub(hn::BitCast(d, hn::ConcatEven(du, chromaRight, chromaLeft)), shift), d, pDst[1] + 8 * y);
    hn::StoreU(hn::Sub(hn::BitCast(d, hn::ConcatOdd(du, chromaRight, chromaLeft)), shift), d, pDst[2] + 8 * y);
  }
}

void ownzj_Join422LS_MCU_16s8u_P3C2R(const int16_t* pY, const int16_t* pCb, const int16_t* pCr, uint8_t* pDst,
                                     int dstStep) {
  using namespace mcu::vec;
  const D16 d;
  const D8x16 d8;
  const Rows<uint8_t> dst(pDst, dstStep);
  const V16 shift = set16(mcu::kLevelShift);
  for (int y = 0; y < kRows; ++y) {
    // Plus 128 saturated, then clamped to bytes: exactly clamp(s + 128).
    const V16 left = hn::SaturatedAdd(hn::LoadU(d, pY + 8 * y), shift);
    const V16 right = hn::SaturatedAdd(hn::LoadU(d, pY + 64 + 8 * y), shift);
    const V16 cb = hn::SaturatedAdd(hn::LoadU(d, pCb + 8 * y), shift);
    const V16 cr = hn::SaturatedAdd(hn::LoadU(d, pCr + 8 * y), shift);
    const V8x16 luma = clampToBytes(left, right);
    const V8x16 chroma = clampToBytes(hn::InterleaveLower(cb, cr), hn::InterleaveUpper(d, cb, cr));
    hn::StoreU(hn::InterleaveLower(luma, chroma), d8, dst.row(y));
    hn::StoreU(hn::InterleaveUpper(d8, luma, chroma), d8, dst.row(y) + 16);
  }
}

zyrStatusCode zyriSplit422LS_MCU_8u16s_C2P3R(const uint8_t* pSrc, int srcStep, int16_t* pDst[3]) {
  if (const auto failure = mcu::checkPixelsToMcu<3>(pSrc, srcStep, pDst)) return failure;
  ownzj_Split422LS_MCU_8u16s_C2P3R(pSrc, srcStep, pDst);
  return zyrStatusOk;
}

zyrStatusCode zyriJoin422LS_MCU_16s8u_P3C2R(const int16_t* pSrc[3], uint8_t* pDst, int dstStep) {
  if (const auto failure = mcu::checkMcuToPixels<3>(pSrc, pDst, dstStep)) return failure;
  if (mcu::allAligned16<3>(pSrc)) {
    ownzj_Join422LS_MCU_16s8u_P3C2R(pSrc[0], pSrc[1], pSrc[2], pDst, dstStep);
  } else {
    joinScalar(pSrc[0], pSrc[1], pSrc[2], pDst, dstStep);
  }
  return zyrStatusOk;
}

}  // namespace zyr
