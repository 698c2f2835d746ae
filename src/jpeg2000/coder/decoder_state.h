// The progressive decoder's state: the attached block, the readers, the pass
// schedule, and the context rows stored in the object from the first 32-byte
// boundary at or after byte kFieldBytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "jpeg2000/coder/coding_model.h"
#include "jpeg2000/coder/mq_decoder.h"
#include "zyrjp/jpeg2000_coder.h"

namespace zyr::j2k {

inline constexpr char kDecodeTag[4] = {'P', 'A', 'M', 'C'};
inline constexpr int kFieldBytes = 440;
inline constexpr int kStateOverheadBytes = kFieldBytes + kRowAlignBytes;  // fields and alignment slack

// Which pass comes next.
enum PassState : int32_t {
  kNextCleanup = 0,
  kNextRefinement = 1,
  kNextSignificance = 2,
  kNextCleanupAfterRaw = 3,
  kNextRawRefinement = 4,
  kNextRawSignificance = 5
};

inline constexpr int64_t decoderStateBytes(int64_t w, int64_t h) {
  const int64_t rows = contextBytes(w, h);
  return rows > kTooLarge - kStateOverheadBytes ? kTooLarge : rows + kStateOverheadBytes;
}

}  // namespace zyr::j2k

struct DecodeCBProgrState_JPEG2K {
  char tag[4];
  int32_t* pDst;
  int32_t width, height, dstStep;
  int32_t bitPlane;
  const uint8_t* zeroCoding;
  uint32_t* ctxRows;
  int32_t stride;
  uint8_t* ctxArea;
  zyr::j2k::MqDecoder mq;
  zyr::j2k::Contexts contexts;
  zyr::j2k::RawReader raw;
  int32_t passState;
  int32_t passCounter;
  int32_t bypassPlane;
  uint32_t flags;
  int32_t attached;
  // The largest block an InitAlloc'd state was made for; 0 for a state built
  // by Init in caller memory, which records no size.
  int32_t maxWidth, maxHeight;
};
static_assert(sizeof(DecodeCBProgrState_JPEG2K) <= zyr::j2k::kFieldBytes);

namespace zyr::j2k {
inline bool isDecodeState(const DecodeCBProgrState_JPEG2K* s) {
  return s->tag[0] == kDecodeTag[0] && s->tag[1] == kDecodeTag[1] && s->tag[2] == kDecodeTag[2] &&
         s->tag[3] == kDecodeTag[3];
}

// Decodes the passes of one codeword segment (the Step after its checks):
// 0, or 1 when a pass found corrupt data.
int decodeSegment(DecodeCBProgrState_JPEG2K& state, const uint8_t* src, int32_t srcLen);
}  // namespace zyr::j2k
