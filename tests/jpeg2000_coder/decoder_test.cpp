// The progressive decoder's schedule and bit plane, the one-shot decoder's
// masking, midpoint rebuild and error plane, and the end-of-pass checks.
#include <gtest/gtest.h>

#include <vector>

#include "jpeg2000/coder/decoder_state.h"
#include "jpeg2000/coder/mq_encoder.h"
#include "jpeg2000_coder/coder_support.h"

namespace {

using zyr::test::Block;
using zyr::test::Coded;
using zyr::test::GuardedBuffer;
using zyr::test::sm;
using Bytes = std::vector<uint8_t>;

// Encodes small blocks with the helpers of coder_support.h, decodes them again and compares
// samples, bit plane, pass state and pass counter. The progressive tests keep one order:
// initialize the state, attach a destination, set the pass counter, then step once per segment
// while an offset moves through the coded bytes. The one-shot tests pass the segments in a single
// call and look at masking, midpoints and the reported error plane. This shared 4x4 block has a
// largest magnitude of 62, so it takes six planes and 16 passes, enough for raw segments to appear
// under ZYR_J2K_BYPASS.
const Block kBypass{4, 4, sm({-35, 60, 1, -8, 15, 6, -43, 4, 51, -2, 9, 0, -7, 14, 5, -62})};

// A progressive decoder on a guarded buffer of exactly its size.
struct Progressive {
  explicit Progressive(RegionSize max) : buf(size(max)) { EXPECT_EQ(zyriDecodeCBProgrInit_JPEG2K(state()), 0); }
  // This is static because the constructor calls it to size buf, before any member exists.
  static std::size_t size(RegionSize max) {
    int n = 0;
    EXPECT_EQ(zyriDecodeCBProgrGetStateSize_JPEG2K(max, &n), 0);
    return static_cast<std::size_t>(n);
  }
  DecodeCBProgrState_JPEG2K* state() { return buf.as<DecodeCBProgrState_JPEG2K>(); }
  int plane() {
    // -1 is a real answer, given when no plane is left, so the start value has to be a different
    // number to show a missing write.
    int p = -99;
    EXPECT_EQ(zyriDecodeCBProgrGetCurBitPlaneNum_JPEG2K(state(), &p), 0);
    return p;
  }
  GuardedBuffer buf;
};

TEST(ProgressiveDecoder, StateSize) {
  int n = 0;
  EXPECT_EQ(zyriDecodeCBProgrGetStateSize_JPEG2K({64, 64}, &n), 0);
  EXPECT_EQ(n, 472 + 288 * 34);
  EXPECT_EQ(zyriDecodeGetBufSize_JPEG2K({64, 64}, &n), 0);
  // 472 + 288 * 34 is also 10264, so both decoders report the same size for a 64x64 block.
  EXPECT_EQ(n, 10264);
  // The null pointer is wrong here as well, so this shows that the size is checked before it.
  EXPECT_EQ(zyriDecodeCBProgrGetStateSize_JPEG2K({0, 1}, nullptr), zyrStatusBadSize);
  EXPECT_EQ(zyriDecodeCBProgrGetStateSize_JPEG2K({1, 1}, nullptr), zyrStatusNullPointer);
}

TEST(ProgressiveDecoder, StepsThatReadNothing) {
  Progressive d({4, 4});
  GuardedBuffer nothing(0);  // any read faults
  // The 7s let the test see that Attach clears the destination itself, before any step has run.
  std::vector<int32_t> dst(16, 7);
  EXPECT_EQ(zyriDecodeCBProgrStep_JPEG2K(nothing.data(), 100, d.state()), zyrStatusNotAttached);
  ASSERT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.data(), 16, {4, 4}, d.state(), 0, 3, 0), 0);
  EXPECT_EQ(dst, std::vector<int32_t>(16, 0));
  EXPECT_EQ(zyriDecodeCBProgrStep_JPEG2K(nothing.data(), 100, d.state()), 0);  // counter 0
  // Attaching again replaces the earlier attachment. With zero planes the current plane is -1 from
  // the start.
  ASSERT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.data(), 16, {4, 4}, d.state(), 0, 0, 0), 0);
  EXPECT_EQ(d.plane(), -1);
  ASSERT_EQ(zyriDecodeCBProgrSetPassCounter_JPEG2K(5, d.state()), 0);
  EXPECT_EQ(zyriDecodeCBProgrStep_JPEG2K(nothing.data(), 100, d.state()), 0);  // no planes
  int counter = 0;
  EXPECT_EQ(zyriDecodeCBProgrGetPassCounter_JPEG2K(d.state(), &counter), 0);
  // The step had no plane to decode, so it returned without using up any of the five passes.
  EXPECT_EQ(counter, 5);
}

TEST(ProgressiveDecoder, TermAllScheduleOfTwoPlanes) {
  const Block b{1, 1, {3}};
  const Coded c = zyr::test::encode(b, {.flags = ZYR_J2K_TERMALL});
  ASSERT_EQ(c.sfBits, 2);
  Progressive d({1, 1});
  int32_t dst = 0;
  ASSERT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(&dst, 4, {1, 1}, d.state(), 0, 2, ZYR_J2K_TERMALL), 0);
  // Two planes take four passes: one cleanup on plane 1, then significance, refinement and cleanup
  // on plane 0. With ZYR_J2K_TERMALL each is a segment and needs its own step.
  ASSERT_EQ(zyriDecodeCBProgrSetPassCounter_JPEG2K(4, d.state()), 0);
  // The list starts with the state before the first step, so four steps give five entries.
  std::vector<int> states{d.state()->passState};
  int offset = 0;
  for (int s = 0; s < 4; ++s) {
    ASSERT_EQ(zyriDecodeCBProgrStep_JPEG2K(c.bytes.data() + offset, c.segmentLengths[s], d.state()), 0);
    offset += c.segmentLengths[s];
    states.push_back(d.state()->passState);
  }
  EXPECT_EQ(states, (std::vector<int>{0, 2, 1, 0, 5}));
  EXPECT_EQ(d.plane(), -1);
  EXPECT_EQ(dst, 3);
}

TEST(ProgressiveDecoder, BypassSegmentsOneStepEach) {
  const Coded c = zyr::test::encode(kBypass, {.flags = ZYR_J2K_BYPASS});
  Progressive d({4, 4});
  std::vector<int32_t> dst(16);
  ASSERT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.data(), 16, {4, 4}, d.state(), 0, 6, ZYR_J2K_BYPASS), 0);
  ASSERT_EQ(zyriDecodeCBProgrSetPassCounter_JPEG2K(16, d.state()), 0);
  struct After {
    int plane, passState, counter;
  };
  // The 16 passes fall into segments of 10, 2, 1, 2 and 1, which takes the counter through 6, 4,
  // 3, 1 and 0. The first ten are the cleanup of plane 5 and three passes each on planes 4, 3 and
  // 2, so decoding goes on at plane 1. A raw segment of two passes leaves the cleanup of its plane
  // to the next step, so the plane stays put.
  const After want[] = {{1, 5, 6}, {1, 3, 4}, {0, 5, 3}, {0, 3, 1}, {0, 3, 0}};
  int offset = 0;
  for (int s = 0; s < 5; ++s) {
    ASSERT_EQ(zyriDecodeCBProgrStep_JPEG2K(c.bytes.data() + offset, c.segmentLengths[s], d.state()), 0);
    offset += c.segmentLengths[s];
    int counter = 0;
    zyriDecodeCBProgrGetPassCounter_JPEG2K(d.state(), &counter);
    EXPECT_EQ(d.plane(), want[s].plane) << s;
    EXPECT_EQ(d.state()->passState, want[s].passState) << s;
    EXPECT_EQ(counter, want[s].counter) << s;
  }
  EXPECT_EQ(dst, kBypass.samples);
}

TEST(ProgressiveDecoder, CounterOfTwoStopsOnTheSecondPlane) {
  const Coded c = zyr::test::encode(kBypass, {});
  Progressive d({4, 4});
  std::vector<int32_t> dst(16);
  ASSERT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.data(), 16, {4, 4}, d.state(), 0, 6, 0), 0);
  ASSERT_EQ(zyriDecodeCBProgrSetPassCounter_JPEG2K(2, d.state()), 0);
  ASSERT_EQ(zyriDecodeCBProgrStep_JPEG2K(c.bytes.data(), static_cast<int>(c.bytes.size()), d.state()), 0);
  // The top plane, 5, has only a cleanup pass, so the second pass is already the first one on
  // plane 4. The step stops there by the counter, although it was given the bytes of the whole
  // block.
  EXPECT_EQ(d.plane(), 4);
}

TEST(ProgressiveDecoder, KeepDestinationLeavesInsignificantSamples) {
  const Block b{2, 1, {0, 6}};
  const Coded c = zyr::test::encode(b, {});
  Progressive d({2, 1});
  // With ZYR_J2K_DEC_KEEP_DST Attach does not clear these. Sample 0 is coded as zero, never
  // becomes significant and keeps 1234, while 99 is replaced by the decoded 6.
  int32_t dst[2] = {1234, 99};
  ASSERT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst, 8, {2, 1}, d.state(), 0, c.sfBits, ZYR_J2K_DEC_KEEP_DST), 0);
  ASSERT_EQ(zyriDecodeCBProgrSetPassCounter_JPEG2K(c.passes, d.state()), 0);
  ASSERT_EQ(zyriDecodeCBProgrStep_JPEG2K(c.bytes.data(), static_cast<int>(c.bytes.size()), d.state()), 0);
  EXPECT_EQ(dst[0], 1234);
  EXPECT_EQ(dst[1], 6);
}

// Issue: a state made by InitAlloc refuses a block larger than it was made
// for, before writing anything, and stays attachable.
TEST(ProgressiveDecoder, InitAllocRefusesLargerBlocks) {
  DecodeCBProgrState_JPEG2K* s = nullptr;
  ASSERT_EQ(zyriDecodeCBProgrInitAlloc_JPEG2K(&s, {8, 6}), 0);
  // The destination has room for 9 by 7 samples, so the refusals are about the state's size and
  // not the caller's memory.
  std::vector<int32_t> dst(9 * 7, 5);
  EXPECT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.data(), 36, {9, 6}, s, 0, 3, 0), zyrStatusBadSize);
  EXPECT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.data(), 36, {8, 7}, s, 0, 3, 0), zyrStatusBadSize);
  EXPECT_EQ(dst, std::vector<int32_t>(9 * 7, 5));
  // A refused Attach must not count as an attachment, so a step is still turned away.
  EXPECT_EQ(zyriDecodeCBProgrStep_JPEG2K(reinterpret_cast<const uint8_t*>(""), 0, s), zyrStatusNotAttached);
  const Block b{8, 6, std::vector<int32_t>(48, 0)};
  Block blk = b;
  for (int i = 0; i < 48; ++i) blk.samples[i] = sm((i * 37) % 29 - 14);
  const Coded c = zyr::test::encode(blk, {});
  EXPECT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.data(), 32, {8, 6}, s, 0, c.sfBits, 0), 0);
  zyriDecodeCBProgrSetPassCounter_JPEG2K(c.passes, s);
  EXPECT_EQ(zyriDecodeCBProgrStep_JPEG2K(c.bytes.data(), static_cast<int>(c.bytes.size()), s), 0);
  // Cutting at plane 0 removes nothing, so this asks for the exact samples. The accepted Attach
  // used a step of 32 bytes, so the block lies in the first 48 entries without gaps.
  EXPECT_EQ(std::vector<int32_t>(dst.begin(), dst.begin() + 48), zyr::test::truncated(blk.samples, 0));
  EXPECT_EQ(zyriDecodeCBProgrFree_JPEG2K(s), 0);
}

// Guarded state buffers of exactly the reported size, flush against the guard
// after them and before them: decoding the largest block touches nothing
// outside.
TEST(ProgressiveDecoder, StaysInsideItsBuffer) {
  const int w = 13, h = 7;
  Block b{w, h, std::vector<int32_t>(w * h)};
  for (int i = 0; i < w * h; ++i) b.samples[i] = sm((i * 53) % 61 - 30);
  // The flags give three segment layouts: one segment for the whole block, one per pass, and the
  // mix of coded and raw segments under bypass.
  for (int flags : {0, int{ZYR_J2K_TERMALL}, ZYR_J2K_BYPASS | ZYR_J2K_CAUSAL})
    for (auto flush : {zyr::test::Flush::kEnd, zyr::test::Flush::kStart}) {
      const Coded c = zyr::test::encode(b, {.flags = flags});
      // A guard lies right against one end of the buffer at a time, so both placements are needed
      // to catch an access past the end and one before the start.
      GuardedBuffer mem(Progressive::size({w, h}), flush);
      auto* s = mem.as<DecodeCBProgrState_JPEG2K>();
      GuardedBuffer dst(w * h * 4);
      ASSERT_EQ(zyriDecodeCBProgrInit_JPEG2K(s), 0);
      ASSERT_EQ(zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst.as<int32_t>(), w * 4, {w, h}, s, 1, c.sfBits, flags), 0);
      zyriDecodeCBProgrSetPassCounter_JPEG2K(c.passes, s);
      int offset = 0;
      for (int seg = 0; seg < c.segments; ++seg) {
        ASSERT_EQ(zyriDecodeCBProgrStep_JPEG2K(c.bytes.data() + offset, c.segmentLengths[seg], s), 0);
        offset += c.segmentLengths[seg];
      }
      EXPECT_EQ(std::vector<int32_t>(dst.as<int32_t>(), dst.as<int32_t>() + w * h), zyr::test::truncated(b.samples, 0));
    }
}

// ---- One-shot ----

TEST(OneShotDecoder, NoSegmentsClearsTheBlock) {
  const Coded c = zyr::test::encode(kBypass, {});
  // The last argument sets the segment count to 0 while the pass count stays full, so the absence
  // of segments alone has to give a cleared block and a good status.
  const auto d = zyr::test::decodeOneShot(c, kBypass, 0, 0, c.passes, 0);
  EXPECT_EQ(d.status, 0);
  EXPECT_EQ(d.samples, std::vector<int32_t>(16, 0));
}

TEST(OneShotDecoder, KeepMidpointsAfterTheTopCleanup) {
  const Block b{1, 1, {9}};
  const Coded c = zyr::test::encode(b, {});
  // 9 is binary 1001. The first pass finds only the bit worth 8, and the kept midpoint adds half
  // of that, giving 12. Without the flag the midpoint is masked off and 8 remains; with all passes
  // the exact 9 comes back.
  EXPECT_EQ(zyr::test::decodeOneShot(c, b, 0, ZYR_J2K_DEC_KEEP_MIDPOINTS, 1).samples[0], 12);
  EXPECT_EQ(zyr::test::decodeOneShot(c, b, 0, 0, 1).samples[0], 8);
  EXPECT_EQ(zyr::test::decodeOneShot(c, b, 0, 0, c.passes).samples[0], 9);
}

// Segments from decisions coded with the MQ encoder directly, predictably
// terminated.
Bytes predictable(const std::vector<std::pair<int, int>>& decisions) {
  zyr::j2k::MqEncoder e{};
  e.start();
  e.contexts = zyr::j2k::kInitialContexts;
  Bytes out;
  uint8_t buf[16];
  for (auto [d, cx] : decisions) {
    // Both queue positions go back to the start before each decision, as the previous drain has
    // already moved its bytes to out.
    e.queueWrite = e.queueRead = 0;
    e.encode(static_cast<uint32_t>(d), cx);
    // The call to drain fills buf and returns the byte count before insert starts to copy, so the
    // range covers just the new bytes.
    out.insert(out.end(), buf, buf + e.drain(buf, 16));
  }
  e.queueWrite = e.queueRead = 0;
  e.terminate(ZYR_J2K_TERM_PREDICTABLE);
  // Termination releases the last bytes of the segment, so they need a drain of their own.
  out.insert(out.end(), buf, buf + e.drain(buf, 16));
  return out;
}

TEST(OneShotDecoder, BadSegmentationSymbolAfterAWholePass) {
  // 1x1, plane 0: significance 1 (context 2), sign 0 (context 11), then the
  // segmentation symbol 1, 0, 1, 1.
  const Bytes seg = predictable({{1, 2}, {0, 11}, {1, 0}, {0, 0}, {1, 0}, {1, 0}});
  // The block is put together by hand, because the encoder helper would write a correct
  // segmentation symbol.
  const Coded c{.sfBits = 1,
                .passes = 1,
                .segments = 1,
                .bytes = seg,
                .segmentLengths = {static_cast<int>(seg.size())},
                .rates = {},
                .dist = {}};
  const Block shape{1, 1, {0}};
  const int flags = ZYR_J2K_TERMALL | ZYR_J2K_SEGSYM | ZYR_J2K_DEC_CHECK_TERMINATION | ZYR_J2K_DEC_MIDPOINT_ON_ERROR;
  const auto d = zyr::test::decodeOneShot(c, shape, 0, flags, 1);
  EXPECT_EQ(d.status, zyrStatusCorruptCodeBlock);
  EXPECT_EQ(d.samples[0], 1);  // decoded before the check; no rebuild on plane -1
  EXPECT_EQ(d.errorPlane, -1);
  // Only the last decision differs, 0 in place of 1, which makes the symbol 1, 0, 1, 0. That this
  // one passes under the same flags ties the failure above to the symbol and not to the
  // termination.
  const Bytes good = predictable({{1, 2}, {0, 11}, {1, 0}, {0, 0}, {1, 0}, {0, 0}});
  const Coded ok{.sfBits = 1,
                 .passes = 1,
                 .segments = 1,
                 .bytes = good,
                 .segmentLengths = {static_cast<int>(good.size())},
                 .rates = {},
                 .dist = {}};
  EXPECT_EQ(zyr::test::decodeOneShot(ok, shape, 0, flags, 1).status, 0);
}

TEST(OneShotDecoder, MidpointRebuildOnTheErrorPlane) {
  // 6x1 with only sample 0 significant on plane 3; samples 3 to 5 are no
  // neighbours of it and keep the destination's 9, 13 and -3.
  const Block b{6, 1, {8, 0, 0, 0, 0, 0}};
  const Coded c = zyr::test::encode(b, {.termType = ZYR_J2K_TERM_PREDICTABLE, .flags = ZYR_J2K_TERMALL});
  ASSERT_EQ(c.sfBits, 4);
  const int flags =
      ZYR_J2K_TERMALL | ZYR_J2K_DEC_CHECK_TERMINATION | ZYR_J2K_DEC_MIDPOINT_ON_ERROR | ZYR_J2K_DEC_KEEP_DST;
  int bufSize = 0;
  zyriDecodeGetBufSize_JPEG2K({6, 1}, &bufSize);
  std::vector<uint8_t> scratch(bufSize);
  // The significance pass of plane 2 gets one byte where its terminated
  // bytes belong: the first such byte whose check fails.
  const int lens[] = {c.segmentLengths[0], 1};
  int32_t dst[6];
  int errorPlane = -99;
  Bytes src;
  zyrStatusCode status = 0;
  // The loop stops at the first byte value that the termination check rejects. If none were
  // rejected, status would still be 0 and the expectation after the loop would fail.
  for (int byte = 0; byte < 256 && status == 0; ++byte) {
    src.assign(c.bytes.begin(), c.bytes.begin() + c.segmentLengths[0]);
    src.push_back(static_cast<uint8_t>(byte));
    // Decoding writes to dst even when it succeeds, so the start values are put back before each
    // try.
    const int32_t before[6] = {0, 0, 0, 9, 13, zyr::test::sm(-3)};
    std::copy(before, before + 6, dst);
    status = zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(src.data(), dst, 24, {6, 1}, 0, 4, 2, lens, 2, flags, &errorPlane,
                                                  scratch.data());
  }
  EXPECT_EQ(status, zyrStatusCorruptCodeBlock);
  EXPECT_EQ(errorPlane, 2);
  // The error is on plane 2, so the rebuild keeps the bits from plane 3 up and sets bit 2 if
  // anything is left. 8, 9 and 13 all keep 8 and become 12; -3 has no bit that high and becomes 0.
  // Samples kept from the destination are rebuilt too, not just decoded ones.
  EXPECT_EQ(dst[0], 12);
  EXPECT_EQ(dst[3], 12);
  EXPECT_EQ(dst[4], 12);
  EXPECT_EQ(dst[5], 0);
  // The status does not depend on the error plane's pointer.
  EXPECT_EQ(zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(src.data(), dst, 24, {6, 1}, 0, 4, 2, lens, 2, flags, nullptr,
                                                 scratch.data()),
            zyrStatusCorruptCodeBlock);
}

}  // namespace
