// What the JPEG XR decoder fuzz targets share: a state made ready from the
// input's first bytes (scans, adaptation), and the stream laid out so that
// every call has exactly its documented bytes readable ahead of it, the last
// one flush against a guard page.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/implementations.h"
#include "fuzz_support.h"
#include "jpegxr/vlc_state.h"
#include "support/guarded_buffer.h"

namespace zyr::fuzz::jxr {

inline constexpr std::size_t kHeaderBytes = 4;
inline constexpr int kMaxBlocks = 64;

struct Input {
  uint8_t flags;
  uint32_t numBits;  // 0 to 32
  uint32_t bitBuf;   // junk below the pending bits cleared
  const uint8_t* data;
  std::size_t size;
};

// False when the input is too short for its header.
inline bool takeInput(const uint8_t* data, std::size_t size, Input& in) {
  if (size < kHeaderBytes) return false;
  in.flags = data[0];
  in.numBits = data[1] % 33u;
  const uint32_t top = static_cast<uint32_t>(data[2]) << 24 | static_cast<uint32_t>(data[3]) << 16;
  in.bitBuf = in.numBits == 0 ? 0 : (top | top >> 16) & ~0u << (32 - in.numBits);
  in.data = data + kHeaderBytes;
  in.size = size - kHeaderBytes;
  return true;
}

// The input's bytes followed by `bound` zero bytes, then the guard.
class Stream {
 public:
  Stream(const Input& in, std::size_t bound) : buf_(in.size + bound), size_(in.size) {
    std::memcpy(buf_.data(), in.data, in.size);
    std::memset(buf_.data() + in.size, 0, bound);
  }
  const uint8_t* start() const { return buf_.data(); }
  // Whether another call may start at p: its bound bytes are all readable.
  bool more(const uint8_t* p) const { return p < buf_.data() + size_ || p == buf_.data(); }

 private:
  test::GuardedBuffer buf_;
  std::size_t size_;
};

// A state after Init, with every scan reset and scan (flags & 1) current.
inline void readyState(zyriVLCState_JPEGXR* s, uint8_t flags) {
  require(zyr::zyriVLCInit_JPEGXR(s) == zyrStatusOk);
  for (int k = 0; k < 3; ++k) require(zyr::zyriVLCScanReset_JPEGXR(s, k) == zyrStatusOk);
  require(zyr::zyriVLCScanSet_JPEGXR(s, flags & 1) == zyrStatusOk);
}

// After each call: at most `bound` bytes loaded, 16 to 32 bits pending.
inline void requireBound(const uint8_t* before, const uint8_t* after, uint32_t numBits, std::size_t bound) {
  require(after >= before && static_cast<std::size_t>(after - before) <= bound);
  require(numBits >= 16 && numBits <= 32);
}

// A valid block read from (bufAt, nAt pending bits, then the bytes at `at`)
// and written again into `again` (bytes up to q, then qn bits of qb): the
// same bits, as many as were read.
inline bool sameBits(const uint8_t* at, uint32_t bufAt, uint32_t nAt, int64_t readBits, const uint8_t* again,
                     const uint8_t* q, uint32_t qb, uint32_t qn) {
  const int64_t stored = 8 * (q - again);
  if (readBits != stored + qn) return false;
  for (int64_t i = 0; i < readBits; ++i) {
    const int rb = i < nAt ? bufAt >> (31 - i) & 1 : at[(i - nAt) / 8] >> (7 - (i - nAt) % 8) & 1;
    const int wb = i < stored ? again[i / 8] >> (7 - i % 8) & 1 : qb >> (31 - (i - stored)) & 1;
    if (rb != wb) return false;
  }
  return true;
}

}  // namespace zyr::fuzz::jxr
