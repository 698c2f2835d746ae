// The flexbits encoders and decoders, 16-bit and 32-bit.
#include "jpegxr/flexbits.h"

#include "frame/checks.h"
#include "frame/implementations.h"

namespace zyr {
namespace {

using namespace jpegxr;

// Adds refinement bits to a block already in memory. Each coefficient takes flexBits bits and,
// when those are non-zero and no sign is known yet, one sign bit. Stream state is worked on in a
// local BitReader and written back only at the end, so a failed check leaves block and state as
// they were.
template <class T>
zyrStatusCode decodeFlexbits(const uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits, T* pSrcDst,
                             uint32_t srcDstStep, uint32_t flexBits, int32_t scale, int bHasLevels) {
  if (!pSrcDst) return zyrStatusNullPointer;
  // Must precede the next check, which dereferences pNumBits.
  if (const auto failure = streamPointers(ppBitStream, pBitBuf, pNumBits)) return failure;
  if (const auto failure = check::inOrder(pendingCount(*pNumBits), atMost(flexBits, kMaxFlexBits))) return failure;

  // Unsigned, so that the products below wrap modulo 2^32 instead of overflowing.
  const uint32_t factor = static_cast<uint32_t>(sizeof(T) == 2 ? static_cast<int16_t>(scale) : scale);
  BitReader r{*ppBitStream, *pBitBuf, *pNumBits};
  // The first peek needs 16 pending bits; after that each consume refills.
  r.prime();
  // The block is read whole first and written whole last, so that no load
  // waits behind a store; in between, no branch on the data: a coefficient
  // whose refinement is 0 is stored back unchanged.
  T c[kScanPlaces];
  for (int i = 1; i < kScanPlaces; ++i) c[i] = loadElement(pSrcDst, srcDstStep, kIndexColumn[i], kIndexRow[i]);
  // In 0/1 arithmetic, which compilers keep free of branches.
  const uint32_t levels = bHasLevels != 0;
  for (const uint8_t i : kFlexOrder) {
    // One bit more than the refinement is peeked: it is either this coefficient's sign or already
    // the next field, and consume decides which.
    const uint32_t field = r.peek(flexBits + 1);
    const uint32_t refinement = field >> 1;
    const uint32_t value = static_cast<uint32_t>(static_cast<int32_t>(c[i]));
    const uint32_t refined = refinement != 0;
    const uint32_t keepsSign = levels & (value != 0);  // else the sign bit follows
    // With a zero refinement this may pick up a bit of the next field, which is harmless because
    // step is then 0.
    const uint32_t negative = (keepsSign & value >> 31) | ((keepsSign ^ 1) & field);
    // The old value is dropped only when bHasLevels is 0 and the refinement is non-zero.
    const uint32_t base = value & (0u - (levels | (refined ^ 1)));
    const uint32_t step = refinement * factor;
    r.consume(flexBits + (refined & (keepsSign ^ 1)));
    // Negates step without a branch. With levels, flexBits 2, factor 4, value -8 and bits 11, step
    // is 12 and the result -20.
    c[i] = static_cast<T>(base + ((step ^ (0u - negative)) + negative));
  }
  // Starts at 1 like the load, so place 0 keeps the caller's value.
  for (int i = 1; i < kScanPlaces; ++i) storeElement(pSrcDst, srcDstStep, kIndexColumn[i], kIndexRow[i], c[i]);
  *ppBitStream = r.p;
  *pBitBuf = r.buf;
  *pNumBits = r.n;
  return zyrStatusOk;
}

}  // namespace

zyrStatusCode zyriFLCEncode4x4_JPEGXR_16s1u_C1R(const int16_t* pSrc, uint32_t srcStep, const uint32_t* pFlex,
                                                uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                uint32_t flexBits, uint32_t trimBits, int bHasLevels) {
  return encodeFlexbits<FastWriter>(pSrc, srcStep, pFlex, ppBitStream, pBitBuf, pNumBits, flexBits, trimBits,
                                    bHasLevels);
}

zyrStatusCode zyriFLCEncode4x4_JPEGXR_32s1u_C1R(const int32_t* pSrc, uint32_t srcStep, const uint32_t* pFlex,
                                                uint8_t** ppBitStream, uint32_t* pBitBuf, uint32_t* pNumBits,
                                                uint32_t flexBits, uint32_t trimBits, int bHasLevels) {
  return encodeFlexbits<FastWriter>(pSrc, srcStep, pFlex, ppBitStream, pBitBuf, pNumBits, flexBits, trimBits,
                                    bHasLevels);
}

// T is int16_t, so only the low 16 bits of scale count: 65537 acts as 1.
zyrStatusCode zyriFLCDecode4x4_JPEGXR_1u16s_C1IR(const uint8_t** ppBitStream, uint32_t* pBitBuf,
                                                 uint32_t* pNumBits, int16_t* pSrcDst, uint32_t srcDstStep,
                                                 uint32_t flexBits, int32_t scale, int bHasLevels) {
  return decodeFlexbits(ppBitStream, pBitBuf, pNumBits, pSrcDst, srcDstStep, flexBits, scale, bHasLevels);
}

// T is int32_t, so scale is used in full.
zyrStatusCode zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(const uint8_t** ppBitStream, uint32_t* pBitBuf,
                                                 uint32_t* pNumBits, int32_t* pSrcDst, uint32_t srcDstStep,
                                                 uint32_t flexBits, int32_t scale, int bHasLevels) {
  return decodeFlexbits(ppBitStream, pBitBuf, pNumBits, pSrcDst, srcDstStep, flexBits, scale, bHasLevels);
}

}  // namespace zyr
