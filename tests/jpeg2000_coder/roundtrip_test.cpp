// Random blocks of every width and height up to 64 and of 4x1024 and 1024x4,
// every subband, every mode-flag combination and termination: encoded and
// stored in random chunks, they decode back one-shot at every truncation
// point the segments allow (the segment holding the last pass cut at that
// pass's rate), and progressively with random splits of the segments, each
// state of which equals the one-shot decode of as many passes.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "jpeg2000_coder/coder_support.h"
#include "support/random.h"

namespace {

using zyr::test::Block;
using zyr::test::Coded;
using zyr::test::EncodeOptions;
using zyr::test::GuardedBuffer;
using zyr::test::Rng;
using zyr::test::truncated;

Block randomBlock(Rng& rng, int w, int h) {
  Block b{w, h, std::vector<int32_t>(static_cast<std::size_t>(w) * h)};
  const int bits = static_cast<int>(rng.uniform(1, rng.uniform(0, 3) == 0 ? 30 : 12));
  const int zeroPercent = static_cast<int>(rng.uniform(0, 3)) * 30;  // sparse blocks take run-length coding
  for (auto& s : b.samples) {
    const uint32_t mag =
        rng.uniform(0, 99) < zeroPercent ? 0 : static_cast<uint32_t>(rng.uniform(0, (int64_t{1} << bits) - 1));
    s = static_cast<int32_t>(mag | (rng.uniform(0, 1) ? 0x80000000u : 0));
  }
  return b;
}

struct Segments {
  std::vector<int> lengths;
  int bytes = 0;
};

// The segments that hold passes 0 to n - 1, the last cut at pass n - 1's rate.
Segments segmentsFor(const Coded& c, int n, int flags) {
  const std::vector<int> per = zyr::test::passesPerSegment(c.passes, c.sfBits, flags);
  Segments s;
  int passes = 0, start = 0;
  for (std::size_t i = 0; i < per.size() && passes < n; ++i) {
    passes += per[i];
    if (passes >= n) {
      // A rate can end before its segment starts: one that ends on a byte
      // 0xFF drops it, also for the empty segments after it.
      s.lengths.push_back(std::max(c.rates[n - 1] - start, 0));
    } else {
      s.lengths.push_back(c.segmentLengths[i]);
    }
    start += c.segmentLengths[i];
  }
  for (int l : s.lengths) s.bytes += l;
  return s;
}

struct Decode {
  zyrStatusCode status;
  std::vector<int32_t> samples;
};

Decode oneShot(const Coded& c, const Block& b, int subband, int flags, int n, const Segments& seg) {
  int bufSize = 0;
  zyriDecodeGetBufSize_JPEG2K({b.width, b.height}, &bufSize);
  GuardedBuffer scratch(static_cast<std::size_t>(bufSize));
  GuardedBuffer dst(b.samples.size() * 4);
  // The segments flush against the guard: a read past the cut faults.
  std::vector<uint8_t> bytes(c.bytes.begin(), c.bytes.begin() + std::min<std::size_t>(seg.bytes, c.bytes.size()));
  bytes.resize(seg.bytes, 0);
  GuardedBuffer src(bytes.size() + 1);
  std::copy(bytes.begin(), bytes.end(), src.data() + 1);
  std::vector<int> lens = seg.lengths;
  lens.push_back(0);
  Decode d;
  d.status = zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(src.data() + 1, dst.as<int32_t>(), b.width * 4, {b.width, b.height},
                                                  subband, c.sfBits, n, lens.data(),
                                                  static_cast<int>(seg.lengths.size()), flags, nullptr, scratch.data());
  d.samples.assign(dst.as<int32_t>(), dst.as<int32_t>() + b.samples.size());
  return d;
}

// Plane of pass k and whether it is a cleanup pass.
int planeOf(int sfBits, int k) { return sfBits - 1 - (k + 2) / 3; }
bool isCleanup(int k) { return k % 3 == 0; }

void checkBlock(Rng& rng, const Block& b, int subband, int flags, int termType) {
  SCOPED_TRACE(testing::Message() << b.width << "x" << b.height << " subband " << subband << " flags " << flags
                                  << " term " << termType);
  const int chunk = static_cast<int>(rng.uniform(0, 1) ? rng.uniform(1, 9) : 1 << 20);
  const Coded c = zyr::test::encode(b, {.subband = subband, .termType = termType, .flags = flags, .chunk = chunk});
  const Coded whole = zyr::test::encode(b, {.subband = subband, .termType = termType, .flags = flags});
  ASSERT_EQ(c.bytes, whole.bytes);
  ASSERT_EQ(c.segmentLengths, whole.segmentLengths);
  int total = 0;
  for (int l : c.segmentLengths) total += l;
  ASSERT_EQ(total, static_cast<int>(c.bytes.size()));
  ASSERT_EQ(c.segments, static_cast<int>(zyr::test::passesPerSegment(c.passes, c.sfBits, flags).size()));
  for (int k = 1; k < c.passes; ++k) ASSERT_LE(c.rates[k - 1], c.rates[k]);

  const bool termAll = flags & ZYR_J2K_TERMALL;
  const int check = termType == ZYR_J2K_TERM_PREDICTABLE ? ZYR_J2K_DEC_CHECK_TERMINATION : 0;
  for (int n = 0; n <= c.passes; ++n) {
    SCOPED_TRACE(testing::Message() << "passes " << n);
    const Segments seg = segmentsFor(c, n, flags);
    // A cut segment has no termination to check.
    const bool cut = n > 0 && seg.lengths.back() != c.segmentLengths[seg.lengths.size() - 1];
    const Decode d = oneShot(c, b, subband, flags | (cut ? 0 : check), n, seg);
    ASSERT_EQ(d.status, zyrStatusOk);
    if (n == 0) {
      ASSERT_EQ(d.samples, std::vector<int32_t>(b.samples.size(), 0));
      continue;
    }
    const int q = planeOf(c.sfBits, n - 1);
    const std::vector<int32_t> at = truncated(b.samples, q), above = truncated(b.samples, q + 1);
    if (isCleanup(n - 1)) {
      // With every pass terminated the plane has moved on: the midpoint bit
      // q - 1 of every significant sample stays.
      std::vector<int32_t> want = at;
      if (termAll && q >= 1)
        for (auto& v : want)
          if (v) v |= 1 << (q - 1);
      ASSERT_EQ(d.samples, want);
    } else {
      for (std::size_t i = 0; i < at.size(); ++i) {
        const int32_t mid = above[i] ? above[i] | 1 << q : 0;
        const bool wasSignificant = (static_cast<uint32_t>(b.samples[i]) & 0x7FFFFFFF) >> (q + 1);
        if (wasSignificant)
          ASSERT_EQ(d.samples[i], n % 3 == 0 ? at[i] : mid) << i;  // refined after the refinement pass
        else
          ASSERT_TRUE(d.samples[i] == at[i] || d.samples[i] == above[i]) << i;
      }
    }
  }

  // Progressive: random groups of segments, each after its own pass counter.
  int stateSize = 0;
  zyriDecodeCBProgrGetStateSize_JPEG2K({b.width, b.height}, &stateSize);
  GuardedBuffer state(static_cast<std::size_t>(stateSize));
  GuardedBuffer dst(b.samples.size() * 4);
  GuardedBuffer src(c.bytes.size() + 1);
  std::copy(c.bytes.begin(), c.bytes.end(), src.data() + 1);
  auto* s = reinterpret_cast<DecodeCBProgrState_JPEG2K*>(state.data());
  const int decFlags = flags | check;
  ASSERT_EQ(zyriDecodeCBProgrInit_JPEG2K(s), zyrStatusOk);
  ASSERT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.as<int32_t>(), b.width * 4, {b.width, b.height}, s, subband,
                                                   c.sfBits, decFlags),
            zyrStatusOk);
  const std::vector<int> per = zyr::test::passesPerSegment(c.passes, c.sfBits, flags);
  int offset = 0, decoded = 0;
  for (std::size_t i = 0; i < per.size();) {
    const std::size_t group = static_cast<std::size_t>(rng.uniform(1, 4));
    int passes = 0;
    for (std::size_t j = i; j < per.size() && j < i + group; ++j) passes += per[j];
    // A counter that runs out exactly at a segment's end leaves the decoder on
    // that segment's last pass; one more lets it move on to the next segment.
    const bool last = i + group >= per.size();
    ASSERT_EQ(zyriDecodeCBProgrSetPassCounter_JPEG2K(passes + (last ? 0 : 1), s), zyrStatusOk);
    for (std::size_t j = i; j < per.size() && j < i + group; ++j) {
      ASSERT_EQ(zyriDecodeCBProgrStep_JPEG2K(src.data() + 1 + offset, c.segmentLengths[j], s), zyrStatusOk);
      offset += c.segmentLengths[j];
    }
    decoded += passes;
    i += group;
    const Decode one =
        oneShot(c, b, subband, flags | ZYR_J2K_DEC_KEEP_MIDPOINTS, decoded, segmentsFor(c, decoded, flags));
    ASSERT_EQ(std::vector<int32_t>(dst.as<int32_t>(), dst.as<int32_t>() + b.samples.size()), one.samples)
        << "after " << decoded << " passes";
  }
  ASSERT_EQ(std::vector<int32_t>(dst.as<int32_t>(), dst.as<int32_t>() + b.samples.size()), truncated(b.samples, 0));
  int counter = -1;
  zyriDecodeCBProgrGetPassCounter_JPEG2K(s, &counter);
  EXPECT_EQ(counter, 0);
}

void checkSizes(Rng& rng, const std::vector<std::pair<int, int>>& sizes) {
  int combo = static_cast<int>(rng.uniform(0, 95));
  for (auto [w, h] : sizes) {
    const int flags = combo % 32, termType = (combo / 32) % 3;
    checkBlock(rng, randomBlock(rng, w, h), static_cast<int>(rng.uniform(0, 3)), flags, termType);
    if (testing::Test::HasFatalFailure()) return;
    combo += 1 + static_cast<int>(rng.uniform(0, 2));
  }
}

TEST(RoundTrip, EveryWidth) {
  Rng rng(1);
  std::vector<std::pair<int, int>> sizes;
  for (int w = 1; w <= 64; ++w) sizes.emplace_back(w, static_cast<int>(rng.uniform(1, 64)));
  checkSizes(rng, sizes);
}

TEST(RoundTrip, EveryHeight) {
  Rng rng(2);
  std::vector<std::pair<int, int>> sizes;
  for (int h = 1; h <= 64; ++h) sizes.emplace_back(static_cast<int>(rng.uniform(1, 64)), h);
  checkSizes(rng, sizes);
}

TEST(RoundTrip, EveryFlagCombinationAndTermination) {
  Rng rng(3);
  for (int flags = 0; flags < 32; ++flags)
    for (int termType = 0; termType < 3; ++termType)
      for (int subband = 0; subband < 4; ++subband) {
        const int w = static_cast<int>(rng.uniform(1, 24)), h = static_cast<int>(rng.uniform(1, 24));
        checkBlock(rng, randomBlock(rng, w, h), subband, flags, termType);
        if (HasFatalFailure()) return;
      }
}

TEST(RoundTrip, LongThinAndFullBlocks) {
  Rng rng(4);
  for (int flags : {0, 2, 4, 6, 31})
    for (auto [w, h] : {std::pair{4, 1024}, {1024, 4}, {64, 64}}) {
      checkBlock(rng, randomBlock(rng, w, h), static_cast<int>(rng.uniform(0, 3)), flags,
                 static_cast<int>(rng.uniform(0, 2)));
      if (HasFatalFailure()) return;
    }
}

}  // namespace
