// What the code-block tests share: sign-magnitude samples, a block encoded
// and stored through the exported encoder, and decodes through the exported
// progressive and one-shot decoders.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <numeric>
#include <vector>

#include "support/guarded_buffer.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {

inline int32_t sm(int32_t v) { return v < 0 ? static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(-v)) : v; }
inline std::vector<int32_t> sm(const std::vector<int32_t>& v) {
  std::vector<int32_t> out;
  for (int32_t x : v) out.push_back(sm(x));
  return out;
}

struct Block {
  int width, height;
  std::vector<int32_t> samples;  // sign-magnitude, rows width samples apart
};

struct Coded {
  int sfBits = 0, passes = 0, segments = 0;
  std::vector<uint8_t> bytes;
  std::vector<int> segmentLengths, rates;
  std::vector<double> dist;
};

struct EncodeOptions {
  int subband = 0, magnitudePlanes = 31, termType = 0, flags = 0;
  int chunk = 1 << 20;  // room given to each store call
};

// Encodes and stores a block with an encoder made for `maxSize` (the block's
// own size by default).
inline Coded encode(const Block& b, const EncodeOptions& o, RegionSize maxSize = {0, 0}) {
  if (maxSize.width == 0) maxSize = {b.width, b.height};
  EncodeState_JPEG2K* st = nullptr;
  Coded c;
  EXPECT_EQ(zyriEncodeInitAlloc_JPEG2K(&st, maxSize), zyrStatusOk);
  if (!st) return c;
  EXPECT_EQ(zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(b.samples.data(), b.width * 4, {b.width, b.height}, st, o.subband,
                                                   o.magnitudePlanes, o.termType, 0, o.flags, &c.sfBits, &c.passes,
                                                   &c.segments),
            zyrStatusOk);
  int notFinished = 1;
  for (int calls = 0; notFinished; ++calls) {
    std::vector<uint8_t> buf(o.chunk);
    int len = o.chunk;
    EXPECT_EQ(zyriEncodeStoreBits_JPEG2K_1u(buf.data(), &len, st, &notFinished), zyrStatusOk);
    if (notFinished) EXPECT_EQ(len, o.chunk);
    c.bytes.insert(c.bytes.end(), buf.begin(), buf.begin() + len);
    if (calls > (1 << 22)) break;
  }
  for (int s = 0; s < c.segments; ++s) {
    int len = -1;
    EXPECT_EQ(zyriEncodeGetTermPassLen_JPEG2K(st, s, &len), zyrStatusOk);
    c.segmentLengths.push_back(len);
  }
  for (int p = 0; p < c.passes; ++p) {
    int rate = -1;
    double d = 0;
    EXPECT_EQ(zyriEncodeGetRate_JPEG2K(st, p, &rate), zyrStatusOk);
    EXPECT_EQ(zyriEncodeGetDist_JPEG2K(st, p, &d), zyrStatusOk);
    c.rates.push_back(rate);
    c.dist.push_back(d);
  }
  zyriEncodeFree_JPEG2K(st);
  return c;
}

// The passes of each codeword segment of a block with `passes` passes.
inline std::vector<int> passesPerSegment(int passes, int sfBits, int flags) {
  std::vector<int> out;
  if (flags & ZYR_J2K_TERMALL) return std::vector<int>(passes, 1);
  if (!(flags & ZYR_J2K_BYPASS) || sfBits <= 4) return {passes};
  const int first = 10;
  if (passes <= first) return {passes};
  out.push_back(first);
  for (int left = passes - first; left > 0;) {
    const int raw = left < 2 ? left : 2;
    out.push_back(raw);
    left -= raw;
    if (left > 0) {
      out.push_back(1);
      left -= 1;
    }
  }
  return out;
}

// Decodes the first `passes` passes one-shot; the segments are those of
// `c`, cut at the segment that holds the last pass.
struct Decoded {
  zyrStatusCode status;
  int errorPlane;
  std::vector<int32_t> samples;
};

inline Decoded decodeOneShot(const Coded& c, const Block& shape, int subband, int flags, int passes,
                             int segments = -1) {
  if (segments < 0) segments = c.segments;
  int bufSize = 0;
  EXPECT_EQ(zyriDecodeGetBufSize_JPEG2K({shape.width, shape.height}, &bufSize), zyrStatusOk);
  GuardedBuffer scratch(static_cast<std::size_t>(bufSize));
  GuardedBuffer dst(static_cast<std::size_t>(shape.width) * shape.height * 4);
  GuardedBuffer src(c.bytes.size() ? c.bytes.size() : 1);
  std::copy(c.bytes.begin(), c.bytes.end(), src.data());
  const uint8_t* s = c.bytes.size() ? src.data() : src.data() + 1;
  std::vector<int> lens(c.segmentLengths.begin(), c.segmentLengths.begin() + segments);
  lens.push_back(0);
  Decoded d{0, -99, {}};
  d.status = zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(s, dst.as<int32_t>(), shape.width * 4, {shape.width, shape.height},
                                                  subband, c.sfBits, passes, lens.data(), segments, flags,
                                                  &d.errorPlane, scratch.data());
  d.samples.assign(dst.as<int32_t>(), dst.as<int32_t>() + shape.width * shape.height);
  return d;
}

// The block truncated to its planes at and above q.
inline std::vector<int32_t> truncated(const std::vector<int32_t>& s, int q) {
  std::vector<int32_t> out;
  for (int32_t v : s) {
    const uint32_t m = static_cast<uint32_t>(v) & 0x7FFFFFFF & (~0u << q);
    out.push_back(m ? static_cast<int32_t>(m | (static_cast<uint32_t>(v) & 0x80000000u)) : 0);
  }
  return out;
}

}  // namespace zyr::test
