// Decodes hostile low-pass blocks one after another.  Input: flags (bits 1-2
// the sampling: 0 4:2:0, 1 4:2:2, 2 4:4:4 luma, 3 4:4:4 chroma; bit 3 adapt
// after every block), the pending count, two bytes of pending bits, then the
// stream.  Each call may read its bound ahead (56, 116 or 124 bytes); when the
// decoder counts the pairs, encoding them again gives back the bits read.
#include <cstring>

#include "jpegxr_fuzz.h"

using namespace zyr::fuzz::jxr;
using zyr::fuzz::require;

namespace {
constexpr std::size_t kBounds[4] = {56, 116, 124, 124};
constexpr int kSlots[4] = {6, 14, 16, 16};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in;
  if (!takeInput(data, size, in)) return 0;
  const int sampling = in.flags >> 1 & 3;
  const std::size_t bound = kBounds[sampling];
  Stream stream(in, bound);
  alignas(8) zyriVLCState_JPEGXR st, before;
  readyState(&st, in.flags);
  const uint8_t* p = stream.start();
  uint32_t buf = in.bitBuf, n = in.numBits;
  for (int block = 0; block < kMaxBlocks && stream.more(p); ++block) {
    std::memcpy(&before, &st, sizeof st);
    before.currentScan = before.lowpassScan;
    const uint8_t* const at = p;
    const uint32_t bufAt = buf, nAt = n;
    zyr::test::GuardedBuffer out(static_cast<std::size_t>(kSlots[sampling]) * 4);
    out.fill(0);
    int32_t* v = out.as<int32_t>();
    int count = -1;
    zyrStatusCode status;
    if (sampling == 0)
      status = zyr::zyriVLCDecodeDC420_JPEGXR_1u32s(&p, &buf, &n, v, &count, &st);
    else if (sampling == 1)
      status = zyr::zyriVLCDecodeDC422_JPEGXR_1u32s(&p, &buf, &n, v, &count, &st);
    else
      status = zyr::zyriVLCDecodeDC444_JPEGXR_1u32s(&p, &buf, &n, v, sampling == 3, &count, &st);
    require(status == zyrStatusOk);
    requireBound(at, p, n, bound);
    if (count >= 0 && sampling < 2) {
      // Valid data: the values make the same pairs, and the same bits.
      RunLevelPair pairs[16];
      int np = 0, run = 0;
      for (int j = 0; j < kSlots[sampling]; ++j) {
        if (v[j] == 0) {
          ++run;
          continue;
        }
        pairs[np++] = {run, v[j]};
        run = 0;
      }
      require(np == count);
      uint8_t again[160] = {};
      uint8_t* q = again;
      uint32_t qb = 0, qn = 0;
      require((sampling == 0 ? zyr::zyriVLCEncodeDC420_JPEGXR_32s1u(pairs, np, &q, &qb, &qn, &before)
                             : zyr::zyriVLCEncodeDC422_JPEGXR_32s1u(pairs, np, &q, &qb, &qn, &before)) == zyrStatusOk);
      // A continuation after a level at location 15 ends the block at once:
      // not canonical, so not the encoder's bits; every other block is.
      if (!sameBits(at, bufAt, nAt, 8 * (p - at) - n + nAt, again, q, qb, qn)) {
        require(v[kSlots[sampling] - 1] != 0);
        continue;
      }
      require(std::memcmp(before.discriminant1, st.discriminant1, sizeof st.discriminant1) == 0);
    }
    if (in.flags & 8) require(zyr::zyriVLCAdapt_JPEGXR(&st, 0) == zyrStatusOk);
  }
  return 0;
}
