// Decodes hostile high-pass blocks one after another.  Input: flags (bit 0
// the scan, bit 1 chroma, bit 2 the 16-bit form, bit 3 adapt after every
// block), the pending count, two bytes of pending bits, then the stream.
// Each call may read 116 bytes ahead; a block that the decoder counts 15 or
// fewer levels for is valid data, and encoding its values again from the
// same state must give back exactly the bits read and the same state.
#include <cstring>

#include "jpegxr_fuzz.h"
#include "jpegxr/block_syntax.h"

using namespace zyr::fuzz::jxr;
using zyr::fuzz::require;

namespace {
constexpr std::size_t kBound = 116;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in;
  if (!takeInput(data, size, in)) return 0;
  Stream stream(in, kBound);
  alignas(8) zyriVLCState_JPEGXR st, before;
  readyState(&st, in.flags);
  const int chroma = in.flags >> 1 & 1;
  const bool narrow = in.flags >> 2 & 1;
  const uint8_t* p = stream.start();
  uint32_t buf = in.bitBuf, n = in.numBits;
  for (int block = 0; block < kMaxBlocks && stream.more(p); ++block) {
    std::memcpy(&before, &st, sizeof st);
    before.currentScan = reinterpret_cast<zyr::jpegxr::VLCScanEntry*>(reinterpret_cast<uint8_t*>(&before) +
                                                                       (reinterpret_cast<uint8_t*>(st.currentScan) -
                                                                        reinterpret_cast<uint8_t*>(&st)));
    const uint8_t* const at = p;
    const uint32_t bufAt = buf, nAt = n;
    int32_t values[16];
    uint32_t count = 0;
    if (narrow) {
      int16_t out[16];
      require(zyr::zyriVLCDecode4x4_JPEGXR_1u16s_C1R(&p, &buf, &n, 1, out, 8, chroma, &count, &st) == zyrStatusOk);
      for (int i = 0; i < 16; ++i) values[i] = out[i];
    } else {
      require(zyr::zyriVLCDecode4x4_JPEGXR_1u32s_C1R(&p, &buf, &n, 1, values, 16, chroma, &count, &st) ==
              zyrStatusOk);
    }
    requireBound(at, p, n, kBound);
    require(count >= 1 && count <= 16);
    if (count <= 15 && !narrow) {
      values[0] = 0;
      uint8_t again[160] = {};
      uint8_t* q = again;
      uint32_t qb = 0, qn = 0, nz = 0;
      require(zyr::zyriVLCEncode4x4_JPEGXR_32s1u_C1R(values, 16, chroma, 0, &q, &qb, &qn, &nz, &before) ==
              zyrStatusOk);
      require(nz == count);
      // Bits read: from the position before the call to the one after.
      require(sameBits(at, bufAt, nAt, 8 * (p - at) - n + nAt, again, q, qb, qn));
      require(std::memcmp(before.discriminant1, st.discriminant1, sizeof st.discriminant1) == 0);
      require(std::memcmp(before.highpassScan0, st.highpassScan0, sizeof st.highpassScan0) == 0);
      require(std::memcmp(before.highpassScan1, st.highpassScan1, sizeof st.highpassScan1) == 0);
    }
    if (in.flags & 8) require(zyr::zyriVLCAdapt_JPEGXR(&st, 1) == zyrStatusOk);
  }
  return 0;
}
