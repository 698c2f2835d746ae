// The frame every whole-image texture function shares: the checks and their
// order (nothing written on a failure), the block grid at 64 bits, and the
// address-space test of the stream and the image.
#include <gtest/gtest.h>

#include <sys/mman.h>

#include <climits>
#include <cstring>
#include <vector>

#include "texture/texture_frame.h"
#include "texture_support.h"

namespace {

using namespace zyr::test;
namespace tx = zyr::texture;

struct Entry {
  const char* name;
  DecodeImageFn decode;  // one of the two is set
  EncodeImageFn encode;
};

std::vector<Entry> entries() {
  return {
      {"DXT1 decoder", zyriTextureDecodeBlockToRGBA_DXT1_8u_C1C4R, nullptr},
      {"DXT3 decoder", zyriTextureDecodeBlockToRGBA_DXT3_8u_C1C4R, nullptr},
      {"DXT5 decoder", zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R, nullptr},
      {"BC4 decoder", zyriTextureDecodeBlock_BC4_8u_C1R, nullptr},
      {"BC5 decoder", zyriTextureDecodeBlockToRG_BC5_8u_C1C2R, nullptr},
      {"DXT1 encoder", nullptr, zyriTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R},
      {"DXT3 encoder", nullptr, zyriTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R},
      {"DXT5 encoder", nullptr, zyriTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R},
      {"BC4 encoder", nullptr, zyriTextureEncodeBlock_BC4_8u_C1R},
      {"BC5 encoder", nullptr, zyriTextureEncodeBlockFromRG_BC5_8u_C2C1R},
      {"YCoCg-DXT5 encoder", nullptr, zyriTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R},
  };
}

struct CheckCase {
  bool nullSrc, nullDst;
  int step, width, height;
  zyrStatusCode want;
};

// Each failure in the order pSrc, pDst, step, width, height; a null pSrc
// with a step of 0, a step of 0 with a width of 0, a width of 0 with a
// height of -1.
const CheckCase kChecks[] = {
    {true, false, 16, 4, 4, zyrStatusNullPointer},  {true, true, 0, 0, 0, zyrStatusNullPointer},
    {false, true, 0, 0, 0, zyrStatusNullPointer},   {false, false, 0, 0, -1, zyrStatusBadStep},
    {false, false, 16, 0, -1, zyrStatusBadSize},    {false, false, -16, 4, 0, zyrStatusBadSize},
    {false, false, 16, INT_MIN, 4, zyrStatusBadSize}, {false, false, 16, 4, INT_MIN, zyrStatusBadSize},
};

TEST(TextureFrame, ChecksInOrderWriteNothing) {
  GuardedBuffer src(64), dst(64);
  for (const auto& e : entries())
    for (const auto& c : kChecks) {
      dst.fill(kJunk);
      const uint8_t* s = c.nullSrc ? nullptr : src.data();
      uint8_t* d = c.nullDst ? nullptr : dst.data();
      const RegionSize roi{c.width, c.height};
      const zyrStatusCode got = e.decode ? e.decode(s, d, c.step, roi) : e.encode(s, c.step, roi, d);
      EXPECT_EQ(got, c.want) << e.name << " step " << c.step << " size " << c.width << "x" << c.height;
      EXPECT_EQ(dst.bytes(), Bytes(64, kJunk)) << e.name;
    }
}

// Negative steps and a step of 1 (rows overlapping) pass the checks.
TEST(TextureFrame, AnyStepButZeroPasses) {
  GuardedBuffer src(64), dst(64);
  for (const auto& e : entries())
    for (const int step : {1, -1}) {
      uint8_t* d = dst.data();
      const zyrStatusCode got = e.decode ? e.decode(src.data(), d, step, {1, 1}) : e.encode(src.data(), step, {1, 1}, d);
      EXPECT_EQ(got, zyrStatusOk) << e.name << " step " << step;
    }
}

TEST(TextureFrame, GridAtSixtyFourBits) {
  const tx::BlockGrid g({INT_MAX, INT_MAX});
  EXPECT_EQ(g.columns, (int64_t{INT_MAX} + 3) / 4);
  EXPECT_EQ(g.rows, 536870912);
  EXPECT_EQ(g.streamBytes(16), uint64_t{536870912} * 536870912 * 16);
  EXPECT_EQ(g.validColumns(g.columns - 1), 3);
  const tx::BlockGrid one({1, 5});
  EXPECT_EQ(one.columns, 1);
  EXPECT_EQ(one.rows, 2);
  EXPECT_EQ(one.validRows(1), 1);
}

// The stream and the image's span of rows against the address space, here
// against small limits: a stream of 2 x 2 blocks of 16 bytes is 64 bytes;
// the span of 8 rows of 8 RGBA pixels with a step of +-100 is 7 * 100 + 32.
TEST(TextureFrame, StreamAndImageMustFitTheAddressSpace) {
  const tx::BlockGrid g({8, 8});
  EXPECT_TRUE(tx::fitsAddressSpace(g, 16, 4, 100, 732));
  EXPECT_TRUE(tx::fitsAddressSpace(g, 16, 4, -100, 732));
  EXPECT_FALSE(tx::fitsAddressSpace(g, 16, 4, 100, 731));
  EXPECT_FALSE(tx::fitsAddressSpace(g, 16, 4, -100, 731));
  EXPECT_TRUE(tx::fitsAddressSpace(g, 16, 4, 1, 64));
  EXPECT_FALSE(tx::fitsAddressSpace(g, 16, 4, 1, 63));
  // With 64-bit pointers every 32-bit size and step fits.
  EXPECT_TRUE(tx::fitsAddressSpace(tx::BlockGrid({INT_MAX, INT_MAX}), 16, 6, INT_MIN));
}

// Rows a gigabyte apart: row offsets y * step pass 2^32 from row 4 on, so
// they must be formed at pointer width.  Eight rows of a sparse mapping, of
// which only the pages of the pixels are touched.
TEST(TextureFrame, RowOffsetsAtPointerWidth) {
  constexpr int kStep = 1 << 30, kRows = 8;
  const std::size_t bytes = static_cast<std::size_t>(kRows) * kStep;
  void* map = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  if (map == MAP_FAILED) GTEST_SKIP() << "no 8 GiB of address space";
  auto* base = static_cast<uint8_t*>(map);
  Rng rng(11);
  for (const bool bottomUp : {false, true}) {
    const int step = bottomUp ? -kStep : kStep;
    uint8_t* origin = bottomUp ? base + static_cast<std::size_t>(kRows - 1) * kStep : base;
    const auto row = [&](int y) { return origin + static_cast<std::ptrdiff_t>(y) * step; };
    // Encode 4 x 8 RGBA pixels from the far rows, decode them back there.
    Bytes pixels = rng.values<uint8_t>(4 * 4 * kRows, 0, 255);
    for (int y = 0; y < kRows; ++y) std::memcpy(row(y), &pixels[16 * y], 16);
    Bytes stream(2 * 16), tight(2 * 16);
    ASSERT_EQ(zyriTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R(row(0), step, {4, kRows}, stream.data()), 0);
    ASSERT_EQ(zyriTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R(pixels.data(), 16, {4, kRows}, tight.data()), 0);
    EXPECT_EQ(stream, tight) << bottomUp;
    for (int y = 0; y < kRows; ++y) std::memset(row(y), 0, 16);
    ASSERT_EQ(zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R(stream.data(), row(0), step, {4, kRows}), 0);
    Bytes want(4 * 4 * kRows), got;
    ASSERT_EQ(zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R(stream.data(), want.data(), 16, {4, kRows}), 0);
    for (int y = 0; y < kRows; ++y) got.insert(got.end(), row(y), row(y) + 16);
    EXPECT_EQ(got, want) << bottomUp;
  }
  munmap(map, bytes);
}

}  // namespace
