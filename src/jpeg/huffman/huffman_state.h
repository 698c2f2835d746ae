// The two coder states, as laid out in caller memory, and the bit-writer
// routines (the bit-reader ones are in bit_reader.h).
//
// A state is copied into a small struct of registers at the start of a call
// and stored back at its end (memcpy: caller buffers need no alignment).
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "zyrjp/huffman.h"

namespace zyr::huffman {

// ---- DecodeHuffmanState: 24 bytes -----------------------------------------
struct DecodeStateFields {
  // Bits read and not yet consumed: the low validBits bits, the next one to
  // consume being bit validBits - 1; bits above carry no meaning.
  uint64_t bitBuffer = 0;
  // 0 to 32 between calls of the baseline and lossless coders; up to 64
  // after a progressive AC decoder.
  int32_t validBits = 0;
  int32_t eobRun = 0;       // further blocks of an end-of-band run (progressive AC)
  int32_t endPosition = 0;  // zig-zag index after the last coefficient of the last baseline block
  int32_t reserved = 0;
};
inline constexpr int kDecodeStateBytes = 24;
static_assert(sizeof(DecodeStateFields) == kDecodeStateBytes);

// Most valid bits a state holds between calls of the baseline and lossless
// coders.
inline constexpr int kMaxStateValidBits = 32;

// For the baseline and lossless decoders (the progressive ones load their
// wider form themselves).  A state the library did not write has its count
// of valid bits clamped to 0..32, so no shift of the readers can go out of
// range; this never changes a valid state.
inline DecodeStateFields loadState(const DecodeHuffmanState* s) {
  DecodeStateFields f;
  std::memcpy(static_cast<void*>(&f), s, kDecodeStateBytes);
  f.validBits = std::clamp(f.validBits, 0, kMaxStateValidBits);
  return f;
}
inline void storeState(DecodeHuffmanState* s, const DecodeStateFields& f) { std::memcpy(s, &f, kDecodeStateBytes); }

// ---- EncodeHuffmanState: 1048 bytes ---------------------------------------
//   accumulator         u64 at 0
//   pendingBits         i32 at 8
//   eobRun              i32 at 12
//   correctionBitCount  i32 at 16
//   correctionBits      1024 x u8 at 20 (one bit per byte, in bit 0)
struct EncodeStateHead {
  // Bits written and not yet emitted.  For the bit writer they are
  // left-aligned below bit 24 (the first pending bit is bit 23); the
  // progressive AC encoders keep them right-aligned instead.
  uint64_t accumulator = 0;
  int32_t pendingBits = 0;  // 0 to 7 between calls of the bit writer
  int32_t eobRun = 0;
  int32_t correctionBitCount = 0;
};
inline constexpr int kEncodeStateBytes = 1048;
inline constexpr int kEncodeHeadBytes = 20;
inline constexpr int kCorrectionBitsOffset = 20;
inline constexpr int kCorrectionBitsBytes = 1024;
static_assert(kCorrectionBitsOffset + kCorrectionBitsBytes <= kEncodeStateBytes);

inline EncodeStateHead loadState(const EncodeHuffmanState* s) {
  EncodeStateHead h;
  std::memcpy(static_cast<void*>(&h), s, kEncodeHeadBytes);
  return h;
}
inline void storeState(EncodeHuffmanState* s, const EncodeStateHead& h) { std::memcpy(s, &h, kEncodeHeadBytes); }
inline uint8_t* correctionBits(EncodeHuffmanState* s) {
  return reinterpret_cast<uint8_t*>(s) + kCorrectionBitsOffset;
}

// Bit-writer form of the accumulator (see EncodeStateHead).
inline constexpr int kWriterTop = 24;

// A stream position must lie within 0..length: -5 otherwise, checked by every
// exported byte-stream coder before it reads or writes.
constexpr zyrStatusCode checkPosition(int32_t position, int32_t length) {
  return position >= 0 && position <= length ? zyrStatusOk : zyrStatusParameterOutOfRange;
}

}  // namespace zyr::huffman

namespace zyr {

// Sets accumulator, pendingBits, eobRun and correctionBitCount to 0 and
// zeroes the 1024 correction-bit bytes.  Returns 0.
zyrStatusCode ownzj_ResetEncodeHuffmanState(EncodeHuffmanState* pEncHuffState);

// Appends the low `length` (1 to 16) bits of `code`, emitting whole bytes with
// 0xFF 0x00 stuffing.  0; -64 for length 0 (nothing changes); -62 when the
// destination is full (the bytes written stay and the position counts them;
// accumulator and pendingBits are as before the call).
zyrStatusCode ownzj_PutBits(uint32_t code, uint32_t length, uint8_t* pDst, int dstLen, int* pDstCurrPos,
                            EncodeHuffmanState* pEncHuffState);

// The end of an entropy-coded segment: ownzj_PutBits(0x7F, 7) to complete the
// last byte with 1-bits, then ownzj_ResetEncodeHuffmanState whatever the
// writer returned; returns the writer's status.
zyrStatusCode ownzj_FlushEncodeHuffmanState(uint8_t* pDst, int dstLen, int* pDstCurrPos,
                                            EncodeHuffmanState* pEncHuffState);

}  // namespace zyr
