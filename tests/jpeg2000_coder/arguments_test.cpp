// Argument checks of every code-block export in their order, and the sound
// behaviour where sizes and ranges would otherwise reach past the buffers:
// 64-bit size products, blocks larger than the state, plane counts above 31,
// sfBits outside 0 to 31, negative segment lengths.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

#include "jpeg2000/coder/encoder_state.h"
#include "jpeg2000_coder/coder_support.h"

namespace {

using zyr::test::Block;
using zyr::test::Coded;

// Calls the code-block encoder, the progressive decoder and the one-shot decoder with bad
// arguments and compares the exact status of each call. Where two arguments are bad at once, the
// status shows which check comes first, so these tests fix the order of the checks as well as
// their presence. Most calls go through a small lambda or a table of cases that keeps the other
// arguments steady. Encoder owns one state for the length of a test and frees it on the way out,
// also when an ASSERT returns early.
struct Encoder {
  explicit Encoder(RegionSize max) { EXPECT_EQ(zyriEncodeInitAlloc_JPEG2K(&state, max), zyrStatusOk); }
  ~Encoder() { zyriEncodeFree_JPEG2K(state); }
  // This initializer runs before the constructor's body, so the pointer is null and not
  // indeterminate when InitAlloc receives its address.
  EncodeState_JPEG2K* state = nullptr;
};

TEST(EncoderArguments, InitAllocAndFree) {
  // The start value is neither null nor a real object, so the null found further down must have
  // been stored by one of the failing calls.
  EncodeState_JPEG2K* s = reinterpret_cast<EncodeState_JPEG2K*>(1);
  EXPECT_EQ(zyriEncodeInitAlloc_JPEG2K(nullptr, {1, 1}), zyrStatusNullPointer);
  EXPECT_EQ(zyriEncodeInitAlloc_JPEG2K(&s, {0, 1}), zyrStatusBadSize);
  EXPECT_EQ(zyriEncodeInitAlloc_JPEG2K(&s, {1, 0}), zyrStatusBadSize);
  // Symbol lists of 2^20 * 1090 * 2^18 bytes wrap as a 32-bit product.
  EXPECT_EQ(zyriEncodeInitAlloc_JPEG2K(&s, {1 << 20, 1 << 20}), zyrStatusOutOfMemory);
  EXPECT_EQ(s, nullptr);
  EXPECT_EQ(zyriEncodeInitAlloc_JPEG2K(&s, {INT_MAX, INT_MAX}), zyrStatusOutOfMemory);
  EXPECT_EQ(zyriEncodeFree_JPEG2K(nullptr), zyrStatusNullPointer);
  // Free does not look at the tag.
  ASSERT_EQ(zyriEncodeInitAlloc_JPEG2K(&s, {4, 4}), zyrStatusOk);
  // With its tag cleared the state would count as a wrong object elsewhere, yet it must still be
  // freed.
  std::memset(s->tag, 0, 4);
  EXPECT_EQ(zyriEncodeFree_JPEG2K(s), zyrStatusOk);
}

TEST(EncoderArguments, LoadChecksInOrder) {
  Encoder e({8, 8});
  // Zero initialization leaves a tag that no InitAlloc has set, which is what the wrong-object
  // rows rely on.
  EncodeState_JPEG2K wrong{};
  // There is room for 9 by 9 samples, so the rows that ask for 9x8 and 8x9 describe memory that
  // exists and are refused for the state's size alone.
  int32_t src[81] = {5};
  int sf = -1, np = -1, nt = -1;
  const auto load = [&](const int32_t* p, int step, RegionSize size, EncodeState_JPEG2K* st, int planes, int* a, int* b,
                        int* c) {
    return zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(p, step, size, st, 0, planes, 0, 0, 0, a, b, c);
  };
  struct Case {
    zyrStatusCode want;
    zyrStatusCode got;
  };
  // The calls run in row order while the array is filled. A zero size is reported ahead of a null
  // source and a zero step, and with a good size the null source is reported ahead of the zero
  // step. Steps are in bytes: 8 samples of 4 bytes make 32.
  const Case cases[] = {
      {zyrStatusNullPointer, load(src, 32, {8, 8}, nullptr, 31, &sf, &np, &nt)},
      {zyrStatusWrongObject, load(src, 32, {8, 8}, &wrong, 31, &sf, &np, &nt)},
      {zyrStatusNullPointer, load(src, 32, {8, 8}, e.state, 31, nullptr, &np, &nt)},
      {zyrStatusNullPointer, load(src, 32, {8, 8}, e.state, 31, &sf, nullptr, &nt)},
      {zyrStatusNullPointer, load(src, 32, {8, 8}, e.state, 31, &sf, &np, nullptr)},
      {zyrStatusBadSize, load(nullptr, 0, {0, 0}, e.state, 31, &sf, &np, &nt)},
      {zyrStatusBadSize, load(nullptr, 0, {0, 8}, e.state, 31, &sf, &np, &nt)},
      {zyrStatusNullPointer, load(nullptr, 0, {8, 8}, e.state, 31, &sf, &np, &nt)},
      {zyrStatusBadStep, load(src, 0, {8, 8}, e.state, 31, &sf, &np, &nt)},
      // Larger than the state was made for, or more planes than there are.
      {zyrStatusBadSize, load(src, 36, {9, 8}, e.state, 31, &sf, &np, &nt)},
      {zyrStatusBadSize, load(src, 32, {8, 9}, e.state, 31, &sf, &np, &nt)},
      {zyrStatusParameterOutOfRange, load(src, 32, {8, 8}, e.state, 32, &sf, &np, &nt)},
  };
  // The reference points into the array, so its distance from the start prints as the row number
  // of a failing case.
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << &c - cases;
  EXPECT_EQ(sf, -1);  // nothing written by a refused load
  EXPECT_EQ(load(src, 32, {8, 8}, e.state, 31, &sf, &np, &nt), zyrStatusOk);
  // The largest magnitude is 5, binary 101, which takes three bit planes.
  EXPECT_EQ(sf, 3);
}

TEST(EncoderArguments, StoreAndQueries) {
  Encoder e({4, 4});
  EncodeState_JPEG2K wrong{};
  uint8_t buf[64];
  int len = 64, more = -1, v = 0;
  double d = 0;
  EXPECT_EQ(zyriEncodeStoreBits_JPEG2K_1u(buf, &len, nullptr, &more), zyrStatusNullPointer);
  EXPECT_EQ(zyriEncodeStoreBits_JPEG2K_1u(buf, &len, &wrong, &more), zyrStatusWrongObject);
  EXPECT_EQ(zyriEncodeStoreBits_JPEG2K_1u(nullptr, &len, e.state, &more), zyrStatusNullPointer);
  EXPECT_EQ(zyriEncodeStoreBits_JPEG2K_1u(buf, nullptr, e.state, &more), zyrStatusNullPointer);
  EXPECT_EQ(zyriEncodeStoreBits_JPEG2K_1u(buf, &len, e.state, nullptr), zyrStatusNullPointer);
  // Room for zero bytes is an error in its own right, though the buffer and the other pointers are
  // good.
  len = 0;
  EXPECT_EQ(zyriEncodeStoreBits_JPEG2K_1u(buf, &len, e.state, &more), zyrStatusBadSize);

  // Samples are sign and magnitude, so 0x80000001 is -1. The largest magnitude is 3, which gives
  // two bit planes.
  const int32_t block[16] = {3, 0, 0, 0, 0, static_cast<int32_t>(0x80000001u)};
  int sf, np, nt;
  ASSERT_EQ(zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(block, 16, {4, 4}, e.state, 0, 31, 0, 0, 0, &sf, &np, &nt), 0);
  len = 64;
  ASSERT_EQ(zyriEncodeStoreBits_JPEG2K_1u(buf, &len, e.state, &more), 0);
  EXPECT_EQ(more, 0);
  // A complete block: nothing more, every record as it was.
  int rate = 0;
  zyriEncodeGetRate_JPEG2K(e.state, np - 1, &rate);
  // The length goes in as the room available and comes back as the bytes written, so it has to be
  // set again before another store.
  len = 64;
  EXPECT_EQ(zyriEncodeStoreBits_JPEG2K_1u(buf, &len, e.state, &more), 0);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(more, 0);
  zyriEncodeGetRate_JPEG2K(e.state, np - 1, &v);
  EXPECT_EQ(v, rate);

  EXPECT_EQ(zyriEncodeGetRate_JPEG2K(nullptr, 0, &v), zyrStatusNullPointer);
  EXPECT_EQ(zyriEncodeGetRate_JPEG2K(&wrong, 0, &v), zyrStatusWrongObject);
  EXPECT_EQ(zyriEncodeGetRate_JPEG2K(e.state, 0, nullptr), zyrStatusNullPointer);
  // Passes are numbered from 0, so np is the first number out of range.
  EXPECT_EQ(zyriEncodeGetRate_JPEG2K(e.state, np, &v), zyrStatusPassOutOfRange);
  EXPECT_EQ(zyriEncodeGetRate_JPEG2K(e.state, -1, &v), zyrStatusPassOutOfRange);
  EXPECT_EQ(zyriEncodeGetDist_JPEG2K(nullptr, 0, &d), zyrStatusNullPointer);
  EXPECT_EQ(zyriEncodeGetDist_JPEG2K(&wrong, 0, &d), zyrStatusWrongObject);
  EXPECT_EQ(zyriEncodeGetDist_JPEG2K(e.state, 0, nullptr), zyrStatusNullPointer);
  EXPECT_EQ(zyriEncodeGetDist_JPEG2K(e.state, np, &d), zyrStatusPassOutOfRange);
  // passNum 0: the first figure times 2^(2 (sfBits - 1 - lowestPlane) - 13).
  EXPECT_EQ(zyriEncodeGetDist_JPEG2K(e.state, 0, &d), 0);
  // Plane 0 is the lowest one coded here and sf is 2, so the factor is 2^(2 * 1 - 13), or 2^-11.
  // Scaling by a power of two is exact for a normal double, which is why the test can ask for
  // equality.
  EXPECT_EQ(d, std::ldexp(e.state->passDist[0], 2 * (sf - 1) - 13));
  EXPECT_EQ(zyriEncodeGetTermPassLen_JPEG2K(nullptr, 0, &v), zyrStatusNullPointer);
  EXPECT_EQ(zyriEncodeGetTermPassLen_JPEG2K(&wrong, 0, &v), zyrStatusWrongObject);
  EXPECT_EQ(zyriEncodeGetTermPassLen_JPEG2K(e.state, 0, nullptr), zyrStatusNullPointer);
  // Segments are numbered from 0 as well, so nt is one past the last.
  EXPECT_EQ(zyriEncodeGetTermPassLen_JPEG2K(e.state, nt, &v), zyrStatusPassOutOfRange);

  // No passes: segment 0 has 0 bytes, and there is no segment with flag 4.
  const int32_t zeros[16] = {};
  // The same state takes a second block without a new InitAlloc, and the queries from here on
  // answer for the new block.
  ASSERT_EQ(zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(zeros, 16, {4, 4}, e.state, 0, 31, 0, 0, 0, &sf, &np, &nt), 0);
  EXPECT_EQ(zyriEncodeGetTermPassLen_JPEG2K(e.state, 0, &v), 0);
  EXPECT_EQ(v, 0);
  len = 64;
  EXPECT_EQ(zyriEncodeStoreBits_JPEG2K_1u(buf, &len, e.state, &more), 0);
  EXPECT_EQ(len, 0);
  EXPECT_EQ(more, 0);
  ASSERT_EQ(
      zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(zeros, 16, {4, 4}, e.state, 0, 31, 0, 0, ZYR_J2K_TERMALL, &sf, &np, &nt),
      0);
  // With ZYR_J2K_TERMALL each pass ends a segment of its own, so no passes means no segments and
  // even number 0 is out of range. Without the flag the same empty block has a segment 0 of length
  // 0.
  EXPECT_EQ(zyriEncodeGetTermPassLen_JPEG2K(e.state, 0, &v), zyrStatusPassOutOfRange);
}

TEST(DecoderArguments, ProgressiveChecksInOrder) {
  DecodeCBProgrState_JPEG2K* s = nullptr;
  EXPECT_EQ(zyriDecodeCBProgrInitAlloc_JPEG2K(nullptr, {1, 1}), zyrStatusNullPointer);
  EXPECT_EQ(zyriDecodeCBProgrInitAlloc_JPEG2K(&s, {1, 0}), zyrStatusBadSize);
  EXPECT_EQ(zyriDecodeCBProgrInitAlloc_JPEG2K(&s, {1 << 30, 1 << 30}), zyrStatusOutOfMemory);
  EXPECT_EQ(s, nullptr);
  int size = 0;
  // The size query refuses the same dimensions as InitAlloc, because the total cannot be returned
  // in an int.
  EXPECT_EQ(zyriDecodeCBProgrGetStateSize_JPEG2K({1 << 30, 1 << 30}, &size), zyrStatusOutOfMemory);
  EXPECT_EQ(zyriDecodeCBProgrInit_JPEG2K(nullptr), zyrStatusNullPointer);
  ASSERT_EQ(zyriDecodeCBProgrInitAlloc_JPEG2K(&s, {4, 4}), zyrStatusOk);

  // The tag check has to read the object it refuses, so the wrong state is real, zeroed and
  // aligned memory, not an invented address.
  alignas(8) uint8_t wrongMem[512] = {};
  auto* wrong = reinterpret_cast<DecodeCBProgrState_JPEG2K*>(wrongMem);
  int32_t dst[16];
  int v = 0;
  const uint8_t data[1] = {0};
  struct Case {
    zyrStatusCode got, want;
  };
  // Attach reports a null destination first, then a zero step, then a zero size, whereas the
  // encoder's load and the one-shot decoder put the size first. The Step row that expects
  // zyrStatusNotAttached depends on the Attach rows before it having all been refused; a
  // successful Attach added above it would change its result.
  const Case cases[] = {
      {zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst, 16, {4, 4}, nullptr, 0, 3, 0), zyrStatusNullPointer},
      {zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst, 16, {4, 4}, wrong, 0, 3, 0), zyrStatusWrongObject},
      {zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(nullptr, 0, {0, 0}, s, 0, 3, 0), zyrStatusNullPointer},
      {zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst, 0, {0, 0}, s, 0, 3, 0), zyrStatusBadStep},
      {zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst, 16, {4, 0}, s, 0, 3, 0), zyrStatusBadSize},
      {zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst, 16, {0, 4}, s, 0, 3, 0), zyrStatusBadSize},
      {zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst, 16, {4, 4}, s, 0, 32, 0), zyrStatusParameterOutOfRange},
      {zyriDecodeCBProgrAttach_JPEG2K_32s_C1R(dst, 16, {4, 4}, s, 0, -1, 0), zyrStatusParameterOutOfRange},
      {zyriDecodeCBProgrSetPassCounter_JPEG2K(1, nullptr), zyrStatusNullPointer},
      {zyriDecodeCBProgrSetPassCounter_JPEG2K(1, wrong), zyrStatusWrongObject},
      {zyriDecodeCBProgrGetPassCounter_JPEG2K(s, nullptr), zyrStatusNullPointer},
      {zyriDecodeCBProgrGetPassCounter_JPEG2K(nullptr, &v), zyrStatusNullPointer},
      {zyriDecodeCBProgrGetPassCounter_JPEG2K(wrong, &v), zyrStatusWrongObject},
      {zyriDecodeCBProgrGetCurBitPlaneNum_JPEG2K(nullptr, &v), zyrStatusNullPointer},
      {zyriDecodeCBProgrGetCurBitPlaneNum_JPEG2K(wrong, &v), zyrStatusWrongObject},
      {zyriDecodeCBProgrGetCurBitPlaneNum_JPEG2K(s, nullptr), zyrStatusNullPointer},
      {zyriDecodeCBProgrStep_JPEG2K(nullptr, 1, s), zyrStatusNullPointer},
      {zyriDecodeCBProgrStep_JPEG2K(data, 1, nullptr), zyrStatusNullPointer},
      {zyriDecodeCBProgrStep_JPEG2K(data, 1, wrong), zyrStatusWrongObject},
      {zyriDecodeCBProgrStep_JPEG2K(data, 1, s), zyrStatusNotAttached},
      {zyriDecodeCBProgrFree_JPEG2K(nullptr), zyrStatusNullPointer},
      {zyriDecodeCBProgrFree_JPEG2K(wrong), zyrStatusWrongObject},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << &c - cases;
  // Both Free rows in the table were refused, so the real state is still alive and is released
  // here.
  EXPECT_EQ(zyriDecodeCBProgrFree_JPEG2K(s), zyrStatusOk);
}

TEST(DecoderArguments, OneShotChecksInOrder) {
  int size = 0;
  zyriDecodeGetBufSize_JPEG2K({4, 4}, &size);
  std::vector<uint8_t> buf(size);
  const uint8_t src[8] = {};
  int32_t dst[16];
  // The two good lengths add up to the eight bytes of src.
  const int lens[2] = {4, 4}, negative[2] = {4, -4};
  // The lambda fixes subband 0, three passes, two segments, no flags and no error plane pointer,
  // leaving the arguments under test to vary.
  const auto run = [&](const uint8_t* s, int32_t* d, int step, RegionSize sz, int sfBits, const int* l, uint8_t* b) {
    return zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(s, d, step, sz, 0, sfBits, 3, l, 2, 0, nullptr, b);
  };
  EXPECT_EQ(run(nullptr, dst, 16, {4, 4}, 3, lens, buf.data()), zyrStatusNullPointer);
  EXPECT_EQ(run(src, dst, 16, {4, 4}, 3, lens, nullptr), zyrStatusNullPointer);
  // Size wins over the null destination, the zero step and the null lengths, all of which are
  // wrong in this call too.
  EXPECT_EQ(run(src, nullptr, 0, {0, 0}, 3, nullptr, buf.data()), zyrStatusBadSize);
  EXPECT_EQ(run(src, nullptr, 0, {0, 4}, 3, nullptr, buf.data()), zyrStatusBadSize);
  EXPECT_EQ(run(src, nullptr, 0, {4, 4}, 3, nullptr, buf.data()), zyrStatusNullPointer);
  // The lengths are given this time, so the null status can come only from the destination.
  EXPECT_EQ(run(src, nullptr, 0, {4, 4}, 3, lens, buf.data()), zyrStatusNullPointer);
  EXPECT_EQ(run(src, dst, 0, {4, 4}, 3, lens, buf.data()), zyrStatusBadStep);
  EXPECT_EQ(run(src, dst, 16, {4, 4}, 32, lens, buf.data()), zyrStatusParameterOutOfRange);
  // A negative length would move the read position back before the data.
  EXPECT_EQ(run(src, dst, 16, {4, 4}, 3, negative, buf.data()), zyrStatusParameterOutOfRange);
  // The same helper succeeds once its arguments are in range, so the refusals above are due to the
  // arguments that were changed.
  EXPECT_EQ(run(src, dst, 16, {4, 4}, 3, lens, buf.data()), zyrStatusOk);
}

}  // namespace
