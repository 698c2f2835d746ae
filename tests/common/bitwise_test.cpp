// Bitwise operations on 32-bit images: the checked AND with a constant and the
// family of unchecked members, each against the plain formula.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/array.h"
#include "common/bitwise.h"
#include "support/guarded_buffer.h"
#include "support/random.h"

namespace {

using zyr::test::Flush;
using zyr::test::GuardedBuffer;
using zyr::test::kJunk;

// Every member through one signature; `value` holds four channel constants.
using Call = void (*)(const uint32_t* value, const uint32_t* src, int srcStep, const uint32_t* src2, int src2Step,
                      uint32_t* dst, int dstStep, int width, int height);

// Elements count 32-bit values and channels is how many make one pixel. With keepAlpha the fourth
// element of each pixel must keep what the destination held. image says that the second operand is
// src2 and not the constants.
struct Member {
  const char* name;
  char op;  // '&', '|', '^'
  int channels;
  bool keepAlpha, image;
  Call call;
};

// The lambda captures nothing, so it converts to the plain function pointer Call. The second
// source is left unnamed because these functions take only the constants, and #fn supplies the
// name shown when a comparison fails.
#define CONSTANT(fn, op, ch, keep)                                                                   \
  Member {                                                                                           \
    #fn, op, ch, keep, false, [](const uint32_t* v, const uint32_t* s, int ss, const uint32_t*, int, \
                                 uint32_t* d, int ds, int w, int h) { zyr::fn(v, s, ss, d, ds, w, h); } \
  }
// Differs from CONSTANT in passing v[0] by value, as the single-channel functions take one
// constant and not an array of them.
#define CONSTANT_C1(fn, op)                                                                          \
  Member {                                                                                           \
    #fn, op, 1, false, false, [](const uint32_t* v, const uint32_t* s, int ss, const uint32_t*, int, \
                                 uint32_t* d, int ds, int w, int h) { zyr::fn(v[0], s, ss, d, ds, w, h); } \
  }
// Here the constants are the unnamed parameter and s2 with its step is passed on.
#define IMAGE(fn, op, ch, keep)                                                                            \
  Member {                                                                                                 \
    #fn, op, ch, keep, true, [](const uint32_t*, const uint32_t* s, int ss, const uint32_t* s2, int ss2,   \
                                uint32_t* d, int ds, int w, int h) { zyr::fn(s, ss, s2, ss2, d, ds, w, h); } \
  }

// The first entry is written out by hand because that function takes the source before the
// constant, wants a size struct and returns a status, none of which fits the macros.
const Member kMembers[] = {
    Member{"ownzj_AndC_32u_C1R", '&', 1, false, false,
           [](const uint32_t* v, const uint32_t* s, int ss, const uint32_t*, int, uint32_t* d, int ds, int w, int h) {
             // A failed ASSERT leaves only this lambda, so expectPlainFormula still goes on to
             // compare the buffers.
             ASSERT_EQ(zyr::ownzj_AndC_32u_C1R(s, ss, v[0], d, ds, {w, h}), zyrStatusOk);
           }},
    CONSTANT(ownzj_AndC_32u_C3R, '&', 3, false),
    CONSTANT(ownzj_AndC_32u_C4R, '&', 4, false),
    CONSTANT(ownzj_AndCKeepAlpha_32u_C4R, '&', 4, true),
    IMAGE(ownzj_And_32u_C1R, '&', 1, false),
    IMAGE(ownzj_AndKeepAlpha_32u_C4R, '&', 4, true),
    CONSTANT_C1(ownzj_OrC_32u_C1R, '|'),
    CONSTANT(ownzj_OrC_32u_C3R, '|', 3, false),
    CONSTANT(ownzj_OrC_32u_C4R, '|', 4, false),
    CONSTANT(ownzj_OrCKeepAlpha_32u_C4R, '|', 4, true),
    IMAGE(ownzj_Or_32u_C1R, '|', 1, false),
    IMAGE(ownzj_OrKeepAlpha_32u_C4R, '|', 4, true),
    CONSTANT_C1(ownzj_XorC_32u_C1R, '^'),
    CONSTANT(ownzj_XorC_32u_C3R, '^', 3, false),
    CONSTANT(ownzj_XorC_32u_C4R, '^', 4, false),
    CONSTANT(ownzj_XorCKeepAlpha_32u_C4R, '^', 4, true),
    IMAGE(ownzj_Xor_32u_C1R, '^', 1, false),
    IMAGE(ownzj_XorKeepAlpha_32u_C4R, '^', 4, true),
};

// Any op other than '&' and '|' is taken as exclusive or.
uint32_t combine(char op, uint32_t a, uint32_t b) { return op == '&' ? a & b : op == '|' ? (a | b) : a ^ b; }

// A region of 32-bit elements `offset` bytes past a page boundary, rows `step`
// bytes apart, with a margin after the last row.
struct Region {
  // Bytes kept behind the last row, so that a write running past its end lands in memory that gets
  // compared.
  static constexpr int kMargin = 16;
  int rowBytes, height, step, offset;
  GuardedBuffer buf;
  // The last row carries no gap, hence height - 1 steps plus one row. With rowBytes 12, height 2,
  // step 16 and offset 5 the buffer has 5 + 16 + 12 + 16 = 49 bytes.
  Region(int rowBytes_, int height_, int step_, int offset_)
      : rowBytes(rowBytes_), height(height_), step(step_), offset(offset_),
        buf(offset_ + static_cast<std::size_t>(height_ - 1) * step_ + rowBytes_ + kMargin, Flush::kStart) {}
  uint8_t* base() { return buf.data() + offset; }
  // Offsets and steps need not be multiples of 4, so elements are read by memcpy and not through a
  // uint32_t pointer.
  uint32_t get(int y, int e) {
    uint32_t v;
    std::memcpy(&v, base() + y * step + 4 * e, 4);
    return v;
  }
  // Writes into a copy of the whole buffer, not into the region itself; bytes must have the
  // buffer's layout, as the index starts from its first byte and adds offset.
  void set(std::vector<uint8_t>& bytes, int y, int e, uint32_t v) { std::memcpy(&bytes[offset + y * step + 4 * e], &v, 4); }
};

// Runs a member on random data and compares every byte of the destination
// buffer with the plain formula: computed elements changed, all else kept.
void expectPlainFormula(const Member& m, int width, int height, int dstOffset, int srcOffset, int gapBytes,
                        zyr::test::Rng& rng, const uint32_t* value) {
  const int rowBytes = 4 * width * m.channels;
  // The extra 3 bytes keep the source step different from the destination step, so the two images
  // change alignment against each other from row to row.
  Region src(rowBytes, height, rowBytes + gapBytes + 3, srcOffset);
  // Shifting by 7 modulo 16 gives the second source another alignment than the first: srcOffset 12
  // leads to 3.
  Region src2(rowBytes, height, rowBytes + 5, (srcOffset + 7) % 16);
  Region dst(rowBytes, height, rowBytes + gapBytes, dstOffset);
  rng.fill(src.buf.data(), src.buf.size(), 0, 255);
  rng.fill(src2.buf.data(), src2.buf.size(), 0, 255);
  rng.fill(dst.buf.data(), dst.buf.size(), 0, 255);
  // The expectation starts as a snapshot of the random destination. Whatever the loop below leaves
  // alone, such as alpha, gaps, the bytes before offset and the margin, is therefore expected
  // unchanged.
  std::vector<uint8_t> want = dst.buf.bytes();
  for (int y = 0; y < height; ++y)
    for (int e = 0; e < width * m.channels; ++e) {
      const int c = e % m.channels;
      if (m.keepAlpha && c == 3) continue;
      // Constants repeat per pixel: with three channels, element 5 is channel 2 of the second
      // pixel and uses value[2].
      const uint32_t other = m.image ? src2.get(y, e) : value[c];
      dst.set(want, y, e, combine(m.op, src.get(y, e), other));
    }
  m.call(value, reinterpret_cast<const uint32_t*>(src.base()), src.step, reinterpret_cast<const uint32_t*>(src2.base()),
         src2.step, reinterpret_cast<uint32_t*>(dst.base()), dst.step, width, height);
  ASSERT_EQ(dst.buf.bytes(), want) << m.name << " width " << width << " height " << height << " dst offset "
                                   << dstOffset << " src offset " << srcOffset;
}

TEST(Bitwise, EveryMemberMatchesThePlainFormula) {
  zyr::test::Rng rng(31);
  // Four different constants, so a member that applied them to the wrong channels would miss the
  // formula.
  const uint32_t value[4] = {0xF0F0A5A5u, 0x0FF00FF0u, 0x12345678u, 0xDEADBEEFu};
  for (const Member& m : kMembers)
    for (int trial = 0; trial < 60; ++trial) {
      const int width = static_cast<int>(rng.uniform(1, 45));
      const int height = static_cast<int>(rng.uniform(1, 4));
      expectPlainFormula(m, width, height, static_cast<int>(rng.uniform(0, 15)), static_cast<int>(rng.uniform(0, 15)),
                         static_cast<int>(rng.uniform(0, 9)), rng, value);
    }
}

// Rows of 1, 2 and 3 elements and the three-channel rows of 31 and 32 pixels
// at every destination offset, rows with and without a gap.
TEST(Bitwise, ShortAndThreeChannelRowsAtEveryOffset) {
  zyr::test::Rng rng(32);
  const uint32_t value[4] = {0xFFFFFF00u, 0x80000001u, 0x7FFF0000u, 0x0000FFFFu};
  // As 5 and 16 share no factor, the source offset offset * 5 % 16 also takes each value from 0 to
  // 15 once, in the order 0, 5, 10, 15, 4 and so on.
  for (int offset = 0; offset < 16; ++offset)
    for (const Member& m : kMembers) {
      // Widths are in pixels: three-channel rows have 93 and 96 elements, one a multiple of four
      // and one not, while four-channel rows have 4, 8 and 12.
      const std::vector<int> widths = m.channels == 3 ? std::vector<int>{31, 32} : std::vector<int>{1, 2, 3};
      for (int width : widths)
        for (int gap : {0, 4, 7}) expectPlainFormula(m, width, 3, offset, (offset * 5) % 16, gap, rng, value);
    }
}

TEST(Bitwise, AndWithConstantCopiesClearsAndMasks) {
  zyr::test::Rng rng(33);
  // A row is 148 bytes and the step 160, which leaves a gap of 12. The buffers end with the last
  // element, at 2 * 160 + 148 = 468 bytes.
  const int width = 37, height = 3, step = 4 * width + 12;
  GuardedBuffer src(static_cast<std::size_t>(height - 1) * step + 4 * width);
  rng.fill(src.data(), src.size(), 0, 255);
  // All ones must copy the source, zero must clear, and the other two keep only the upper 28 and
  // 16 bits.
  for (uint32_t value : {0xFFFFFFFFu, 0u, 0xFFFFFFF0u, 0xFFFF0000u}) {
    GuardedBuffer dst(src.size());
    ASSERT_EQ(zyr::ownzj_AndC_32u_C1R(src.as<uint32_t>(), step, value, dst.as<uint32_t>(), step, {width, height}),
              zyrStatusOk);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        uint32_t s, d;
        std::memcpy(&s, src.data() + y * step + 4 * x, 4);
        std::memcpy(&d, dst.data() + y * step + 4 * x, 4);
        ASSERT_EQ(d, s & value);
      }
    // In place: the same elements, and the gap bytes untouched.
    GuardedBuffer in(src.size());
    std::memcpy(in.data(), src.data(), src.size());
    ASSERT_EQ(zyr::ownzj_AndC_32u_C1IR(value, in.as<uint32_t>(), step, {width, height}), zyrStatusOk);
    for (int y = 0; y < height; ++y) {
      // dst has just been checked against s & value, so it serves as the reference for the
      // in-place result.
      ASSERT_EQ(std::memcmp(in.data() + y * step, dst.data() + y * step, 4 * width), 0);
      // The last row is left out because its gap would begin at byte 468, where the buffer ends.
      if (y + 1 < height) ASSERT_EQ(std::memcmp(in.data() + y * step + 4 * width, src.data() + y * step + 4 * width, 12), 0);
    }
  }
}

TEST(Bitwise, XorTwiceRestoresAndNeutralConstantsCopy) {
  zyr::test::Rng rng(34);
  const int width = 29, height = 2, rowBytes = 4 * 3 * width;
  GuardedBuffer src(height * rowBytes), once(height * rowBytes), twice(height * rowBytes), copy(height * rowBytes);
  rng.fill(src.data(), src.size(), 0, 255);
  const uint32_t key[4] = {0x01020304u, 0xA0B0C0D0u, 0xFFFFFFFFu, 0};
  zyr::ownzj_XorC_32u_C3R(key, src.as<uint32_t>(), rowBytes, once.as<uint32_t>(), rowBytes, width, height);
  // Without this, a member that merely copied its source would pass the round trip below.
  EXPECT_NE(once.bytes(), src.bytes());
  zyr::ownzj_XorC_32u_C3R(key, once.as<uint32_t>(), rowBytes, twice.as<uint32_t>(), rowBytes, width, height);
  EXPECT_EQ(twice.bytes(), src.bytes());
  // Zero is neutral for OR and all ones for AND, so both calls must reproduce the source.
  const uint32_t zeros[4] = {}, ones[4] = {~0u, ~0u, ~0u, ~0u};
  zyr::ownzj_OrC_32u_C3R(zeros, src.as<uint32_t>(), rowBytes, copy.as<uint32_t>(), rowBytes, width, height);
  EXPECT_EQ(copy.bytes(), src.bytes());
  // The OR has already left the source's bytes in copy; unless they are cleared, an AND that wrote
  // nothing would pass.
  copy.fill(0);
  zyr::ownzj_AndC_32u_C3R(ones, src.as<uint32_t>(), rowBytes, copy.as<uint32_t>(), rowBytes, width, height);
  EXPECT_EQ(copy.bytes(), src.bytes());
}

// The checks of the AND with a constant: pointers, then the source step, the
// destination step, the size; a failure writes nothing.
struct CheckCase {
  bool nullSrc, nullDst;
  int srcStep, dstStep;
  RegionSize size;
  zyrStatusCode want;
};
// Several rows are wrong in more than one way to pin the order. The first has a null source, zero
// steps and an empty size, yet expects the pointer error; steps 16 and 0 with width 0 expect the
// step error.
const CheckCase kChecks[] = {
    {true, false, 0, 0, {0, 0}, zyrStatusNullPointer},   {false, true, 0, 16, {4, 1}, zyrStatusNullPointer},
    {false, false, 0, 0, {0, 1}, zyrStatusBadStep},      {false, false, -16, 16, {4, 1}, zyrStatusBadStep},
    {false, false, 16, 0, {0, 1}, zyrStatusBadStep},     {false, false, 16, -4, {4, 1}, zyrStatusBadStep},
    {false, false, 16, 16, {0, 1}, zyrStatusBadSize},    {false, false, 16, 16, {4, 0}, zyrStatusBadSize},
    {false, false, 16, 16, {-4, 2}, zyrStatusBadSize},
};

TEST(Bitwise, AndWithConstantChecksInOrderWriteNothing) {
  for (const CheckCase& c : kChecks) {
    GuardedBuffer src(64), dst(64);
    EXPECT_EQ(zyr::ownzj_AndC_32u_C1R(c.nullSrc ? nullptr : src.as<uint32_t>(), c.srcStep, 0,
                                      c.nullDst ? nullptr : dst.as<uint32_t>(), c.dstStep, c.size),
              c.want);
    EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(64, kJunk));
    // The in-place form has one pointer and one step, so only rows where both sides agree carry
    // over: the one with both steps 0 and the three with both steps 16.
    if (c.nullSrc != c.nullDst || c.srcStep != c.dstStep) continue;
    EXPECT_EQ(zyr::ownzj_AndC_32u_C1IR(0, c.nullDst ? nullptr : dst.as<uint32_t>(), c.dstStep, c.size), c.want);
    EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(64, kJunk));
  }
}

}  // namespace
