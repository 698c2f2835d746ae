// Decodes hostile flexbits one block after another.  Input: flags (bits 0-3
// the count of bits, bit 4 the mode with levels, bit 5 the 16-bit form), the
// pending count, two bytes of pending bits, then the stream.  Each call may
// read 32 bytes ahead and writes only inside its guarded block.
#include <cstring>

#include "jpegxr_fuzz.h"

using namespace zyr::fuzz::jxr;
using zyr::fuzz::require;

namespace {
constexpr std::size_t kBound = 32;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in;
  if (!takeInput(data, size, in)) return 0;
  Stream stream(in, kBound);
  const uint32_t flexBits = in.flags & 15;
  const int levels = in.flags >> 4 & 1;
  const bool narrow = in.flags >> 5 & 1;
  const int32_t scale = static_cast<int32_t>(in.bitBuf) | 1;
  const uint8_t* p = stream.start();
  uint32_t buf = in.bitBuf, n = in.numBits;
  zyr::test::GuardedBuffer block(narrow ? 4 * 8 : 4 * 16);
  block.fill(0);
  for (int b = 0; b < kMaxBlocks && stream.more(p); ++b) {
    const uint8_t* const at = p;
    const zyrStatusCode status =
        narrow ? zyr::zyriFLCDecode4x4_JPEGXR_1u16s_C1IR(&p, &buf, &n, block.as<int16_t>(), 8, flexBits, scale, levels)
               : zyr::zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(&p, &buf, &n, block.as<int32_t>(), 16, flexBits, scale,
                                                          levels);
    require(status == zyrStatusOk);
    requireBound(at, p, n, kBound);
  }
  return 0;
}
