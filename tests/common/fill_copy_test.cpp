// Zero, fill and copy: exact bytes at every alignment, checks, long runs.
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <vector>

#include "common/array.h"
#include "common/copy.h"
#include "common/fill.h"
#include "support/guarded_buffer.h"
#include "support/random.h"

namespace {

using zyr::test::Flush;
using zyr::test::GuardedBuffer;
using zyr::test::kJunk;

constexpr int kAlignment = 16;
// Short counts, every count around a vector, a copy block and a fill block.
const std::vector<int> kCounts = [] {
  std::vector<int> c;
  for (int n = 1; n <= 200; ++n) c.push_back(n);
  for (int n : {255, 256, 257, 1000, 4099}) c.push_back(n);
  return c;
}();

// A window of n bytes at `offset` from a 16-byte boundary, with a margin of
// junk on either side that must survive.
struct Window {
  static constexpr int kMargin = kAlignment;
  GuardedBuffer buf;
  int offset, n;
  Window(int offsetBytes, int bytes)
      : buf(kMargin + offsetBytes + bytes + kMargin, Flush::kStart), offset(offsetBytes), n(bytes) {}
  uint8_t* at() { return buf.data() + kMargin + offset; }
  // Bytes outside the window are junk and the window equals `want`.
  void expect(const std::vector<uint8_t>& want) {
    const auto all = buf.bytes();
    const auto inner = all.begin() + kMargin + offset;
    ASSERT_EQ(std::vector<uint8_t>(inner, inner + n), want) << "offset " << offset << " bytes " << n;
    for (auto it = all.begin(); it != inner; ++it) ASSERT_EQ(*it, kJunk) << "before, offset " << offset;
    for (auto it = inner + n; it != all.end(); ++it) ASSERT_EQ(*it, kJunk) << "after, offset " << offset;
  }
};

std::vector<uint8_t> repeated(const void* value, int valueBytes, int n) {
  std::vector<uint8_t> v(n);
  for (int i = 0; i < n; ++i) v[i] = static_cast<const uint8_t*>(value)[i % valueBytes];
  return v;
}

TEST(Fill, BytesAtEveryOffset) {
  for (int offset = 0; offset < kAlignment; ++offset)
    for (int n : kCounts) {
      Window z(offset, n);
      EXPECT_EQ(zyr::ownzyrsZero_8u(z.at(), n), z.at());
      z.expect(std::vector<uint8_t>(n, 0));
      Window s(offset, n);
      EXPECT_EQ(zyr::ownzyrsSet_8u(0x3C, s.at(), n), s.at());
      s.expect(std::vector<uint8_t>(n, 0x3C));
      Window c(offset, n);
      ASSERT_EQ(zyr::zyrsSet_8u(0xC3, c.at(), n), zyrStatusOk);
      c.expect(std::vector<uint8_t>(n, 0xC3));
    }
}

TEST(Fill, WideZerosClearTwoAndFourBytesAnElement) {
  for (int offset = 0; offset < kAlignment; ++offset)
    for (int n : {1, 2, 3, 7, 8, 9, 31, 100}) {
      Window h(offset, 2 * n);
      ASSERT_EQ(zyr::zyrsZero_16s(reinterpret_cast<int16_t*>(h.at()), n), zyrStatusOk);
      h.expect(std::vector<uint8_t>(2 * n, 0));
      Window f(offset, 4 * n);
      ASSERT_EQ(zyr::zyrsZero_32f(reinterpret_cast<float*>(f.at()), n), zyrStatusOk);
      f.expect(std::vector<uint8_t>(4 * n, 0));
      Window b(offset, n);
      ASSERT_EQ(zyr::zyrsZero_8u(b.at(), n), zyrStatusOk);
      b.expect(std::vector<uint8_t>(n, 0));
    }
}

// The byte count of the wide zero fills is formed at pointer width: the
// largest lengths the checks pass give 2^32 - 2 and 2^33 - 4 bytes, not a
// wrapped 32-bit product.
TEST(Fill, WideByteCountsDoNotWrap) {
  EXPECT_EQ(zyr::fill::byteCount(0x7fffffff, 2), 0xfffffffeull);
  EXPECT_EQ(zyr::fill::byteCount(0x7fffffff, 4), 0x1fffffffcull);
  EXPECT_EQ(zyr::fill::byteCount(0x40000000, 2), 0x80000000ull);
  EXPECT_EQ(zyr::fill::byteCount(0x40000000, 4), 0x100000000ull);
  EXPECT_EQ(zyr::fill::byteCount(1, 4), 4u);
}

TEST(Fill, Set32AtEveryByteOffset) {
  const int32_t value = 0x04030201;
  for (int offset = 0; offset < kAlignment; ++offset)
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 15, 16, 17, 63, 64, 65, 300}) {
      Window w(offset, 4 * n);
      EXPECT_EQ(zyr::ownzyrsSet_32s(value, reinterpret_cast<int32_t*>(w.at()), n),
                reinterpret_cast<int32_t*>(w.at()));
      w.expect(repeated(&value, 4, 4 * n));
    }
}

// Five elements two bytes past a 4-byte boundary, and at an odd address: the
// value's bytes in little-endian order at every 4-byte step.
TEST(Fill, Set32FiveElementsOffBoundary) {
  const std::vector<uint8_t> want = {0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22,
                                     0x33, 0x44, 0x11, 0x22, 0x33, 0x44, 0x11, 0x22, 0x33, 0x44};
  for (int offset : {2, 6, 1, 3}) {
    Window w(offset, 20);
    zyr::ownzyrsSet_32s(0x44332211, reinterpret_cast<int32_t*>(w.at()), 5);
    w.expect(want);
  }
}

TEST(Copy, BytesAtEverySourceAndDestinationOffset) {
  zyr::test::Rng rng(11);
  for (int dstOffset = 0; dstOffset < kAlignment; ++dstOffset)
    for (int srcOffset : {0, 1, 8, 15, dstOffset})
      for (int n : kCounts) {
        GuardedBuffer src(srcOffset + n, Flush::kStart);
        rng.fill(src.data(), srcOffset + n, 0, 255);
        src.readOnly();
        const uint8_t* from = src.data() + srcOffset;
        Window w(dstOffset, n);
        EXPECT_EQ(zyr::ownzyrsCopy_8u(from, w.at(), n), w.at());
        w.expect(std::vector<uint8_t>(from, from + n));
        Window c(dstOffset, n);
        ASSERT_EQ(zyr::zyrsCopy_8u(from, c.at(), n), zyrStatusOk);
        c.expect(std::vector<uint8_t>(from, from + n));
      }
}

TEST(Copy, ZeroCountCopiesNothing) {
  GuardedBuffer src(1), dst(1);
  EXPECT_EQ(zyr::ownzyrsCopy_8u(src.data(), dst.data(), 0), dst.data());
  EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(1, kJunk));
}

// Long runs take the non-temporal path when a cache size is reported and is
// small enough, the ordinary one otherwise; the bytes are the same.
std::optional<std::size_t> noCache() { return std::nullopt; }
std::optional<std::size_t> smallCache() { return 32768; }
std::optional<std::size_t> largeCache() { return std::size_t{1} << 40; }
constexpr zyr::CacheQuery kCaches[] = {noCache, smallCache, largeCache, zyr::largestCacheBytes};

TEST(Fill, LongRunsGiveTheSameBytesWhateverTheCache) {
  const int32_t value = 0x0A0B0C0D;
  for (zyr::CacheQuery cache : kCaches)
    for (int offset : {0, 3, 8}) {
      for (int n : {524288 + 1, 524288 + 16 + 15, 3 << 20}) {
        uint8_t zeros[16] = {};
        Window w(offset, n);
        zyr::fill::repeat(w.at(), n, zeros, zyr::fill::kByteStream, cache);
        w.expect(std::vector<uint8_t>(n, 0));
      }
      uint8_t pattern[16];
      zyr::fill::spread(value, pattern);
      const int n = 4 * (262144 + 3);
      Window w(offset, n);
      zyr::fill::repeat(w.at(), n, pattern, zyr::fill::kElementStream, cache);
      w.expect(repeated(&value, 4, n));
    }
  // And through the unchecked kernels with the platform's own answer.
  Window big(5, 600000);
  zyr::ownzyrsSet_8u(7, big.at(), 600000);
  big.expect(std::vector<uint8_t>(600000, 7));
  Window elements(6, 4 * 300001);
  zyr::ownzyrsSet_32s(value, reinterpret_cast<int32_t*>(elements.at()), 300001);
  elements.expect(repeated(&value, 4, 4 * 300001));
}

TEST(Copy, LongRunsGiveTheSameBytesWhateverTheCache) {
  zyr::test::Rng rng(12);
  for (zyr::CacheQuery cache : kCaches)
    for (int n : {131072 + 1, 131072 + 16 + 127, 1 << 21}) {
      GuardedBuffer src(n + 3, Flush::kStart);
      rng.fill(src.data(), n + 3, 0, 255);
      for (int srcOffset : {0, 3})
        for (int dstOffset : {0, 9}) {
          Window w(dstOffset, n);
          zyr::copy::forward(src.data() + srcOffset, w.at(), n, cache);
          w.expect(std::vector<uint8_t>(src.data() + srcOffset, src.data() + srcOffset + n));
        }
    }
}

// Argument checks: the pointer first, then the count; a failure writes nothing.
struct CheckCase {
  bool nullSrc, nullDst;
  int len;
  zyrStatusCode want;
};
const CheckCase kChecks[] = {
    {false, true, 0, zyrStatusNullPointer},  {false, true, 4, zyrStatusNullPointer},
    {false, true, -1, zyrStatusNullPointer}, {false, false, 0, zyrStatusBadSize},
    {false, false, -1, zyrStatusBadSize},    {false, false, INT32_MIN, zyrStatusBadSize},
    {true, false, 4, zyrStatusNullPointer},  {true, true, 0, zyrStatusNullPointer},
    {true, false, 0, zyrStatusNullPointer},
};

TEST(Fill, ChecksInOrderWriteNothing) {
  for (const CheckCase& c : kChecks) {
    if (c.nullSrc) continue;  // the fills have no source
    GuardedBuffer dst(64);
    uint8_t* d = c.nullDst ? nullptr : dst.data();
    EXPECT_EQ(zyr::zyrsZero_8u(d, c.len), c.want);
    EXPECT_EQ(zyr::zyrsZero_16s(reinterpret_cast<int16_t*>(d), c.len), c.want);
    EXPECT_EQ(zyr::zyrsZero_32f(reinterpret_cast<float*>(d), c.len), c.want);
    EXPECT_EQ(zyr::zyrsSet_8u(1, d, c.len), c.want);
    EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(64, kJunk));
  }
}

TEST(Copy, ChecksInOrderWriteNothing) {
  for (const CheckCase& c : kChecks) {
    GuardedBuffer src(64), dst(64);
    EXPECT_EQ(zyr::zyrsCopy_8u(c.nullSrc ? nullptr : src.data(), c.nullDst ? nullptr : dst.data(), c.len),
              c.want);
    EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(64, kJunk));
  }
}

}  // namespace
