// The one-shot code-block decoder on any segments.  Input: the block header
// of j2k_fuzz.h, one length byte per segment, then the data, which ends flush
// against the input's guard page; lengths are cut so that the segments lie in
// the data, as the caller guarantees.  The scratch and the destination are
// guarded; the result must be 0 or -112, and a failure must report a plane.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "frame/implementations.h"
#include "fuzz_support.h"
#include "j2k_fuzz.h"
#include "support/guarded_buffer.h"

using zyr::fuzz::require;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < zyr::fuzz::kBlockHeaderBytes) return 0;
  const auto h = zyr::fuzz::takeBlockHeader(data, size);
  if (size < static_cast<std::size_t>(h.segments)) return 0;
  std::vector<int> lengths(h.segments);
  std::size_t left = size - h.segments;
  for (int i = 0; i < h.segments; ++i) {
    lengths[i] = static_cast<int>(data[i] < left ? data[i] : left);
    left -= lengths[i];
  }
  data += h.segments;

  int bufBytes = 0;
  require(zyr::zyriDecodeGetBufSize_JPEG2K({h.width, h.height}, &bufBytes) == zyrStatusOk);
  zyr::test::GuardedBuffer scratch(static_cast<std::size_t>(bufBytes));
  zyr::test::GuardedBuffer dst(static_cast<std::size_t>(h.width) * h.height * 4);
  int errorPlane = 99;
  const zyrStatusCode st = zyr::zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(
      data, dst.as<int32_t>(), h.width * 4, {h.width, h.height}, h.subband, h.sfBits, h.passes, lengths.data(),
      h.segments, h.flags, &errorPlane, scratch.data());
  require(st == zyrStatusOk || st == zyrStatusCorruptCodeBlock);
  require(st == zyrStatusOk ? errorPlane == 99 : errorPlane >= -1 && errorPlane <= 30);
  return 0;
}
