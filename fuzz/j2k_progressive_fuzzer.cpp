// The progressive code-block decoder on any segments.  Input: the block
// header of j2k_fuzz.h, one length byte per segment, then the segment bytes;
// each segment is copied flush against a guard page, the state and the
// destination are guarded, and every Step must give 0 or -112.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/implementations.h"
#include "fuzz_support.h"
#include "j2k_fuzz.h"
#include "support/guarded_buffer.h"

using zyr::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < zyr::fuzz::kBlockHeaderBytes) return 0;
  const auto h = zyr::fuzz::takeBlockHeader(data, size);
  if (size < static_cast<std::size_t>(h.segments)) return 0;
  const uint8_t* lengths = data;
  data += h.segments;
  size -= h.segments;

  int stateBytes = 0;
  require(zyr::zyriDecodeCBProgrGetStateSize_JPEG2K({h.width, h.height}, &stateBytes) == zyrStatusOk);
  zyr::test::GuardedBuffer state(static_cast<std::size_t>(stateBytes));
  zyr::test::GuardedBuffer dst(static_cast<std::size_t>(h.width) * h.height * 4);
  auto* s = state.as<DecodeCBProgrState_JPEG2K>();
  require(zyr::zyriDecodeCBProgrInit_JPEG2K(s) == zyrStatusOk);
  require(zyr::zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.as<int32_t>(), h.width * 4, {h.width, h.height}, s, h.subband,
                                                      h.sfBits, h.flags) == zyrStatusOk);
  require(zyr::zyriDecodeCBProgrSetPassCounter_JPEG2K(h.passes, s) == zyrStatusOk);
  for (int i = 0; i < h.segments; ++i) {
    const std::size_t len = lengths[i] < size ? lengths[i] : size;
    zyr::test::GuardedBuffer segment(len);
    if (len) std::memcpy(segment.data(), data, len);
    const zyrStatusCode st = zyr::zyriDecodeCBProgrStep_JPEG2K(segment.data(), static_cast<int>(len), s);
    require(st == zyrStatusOk || st == zyrStatusCorruptCodeBlock);
    data += len;
    size -= len;
  }
  int plane = 0, counter = 0;
  require(zyr::zyriDecodeCBProgrGetCurBitPlaneNum_JPEG2K(s, &plane) == zyrStatusOk);
  require(zyr::zyriDecodeCBProgrGetPassCounter_JPEG2K(s, &counter) == zyrStatusOk);
  require(plane >= -1 && plane < h.sfBits + (h.sfBits == 0));
  // Every sample is a decoded value: magnitude bits at or below the top plane.
  for (int i = 0; i < h.width * h.height; ++i) {
    const uint32_t v = static_cast<uint32_t>(dst.as<int32_t>()[i]) & 0x7FFFFFFF;
    require(h.sfBits == 31 || v < (1u << h.sfBits));
  }
  return 0;
}
