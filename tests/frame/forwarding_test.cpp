// The exported entry points pass every argument, registers and stack alike,
// to the implementation untouched, and return its result untouched.
//
// The Huffman block coders take nine arguments: on x86-64 the last three
// travel on the stack, so a forwarder that built a frame or touched the stack
// would shift them.  Each case is run through the exported entry point and
// through the implementation directly, and both must agree to the byte.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "examples/jpeg/standard_tables.h"
#include "frame/implementations.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace {

// T.81 Table K.3 (luminance DC) and a small AC table that codes end-of-block
// and every run/size symbol with size 1..3 after runs 0..3.
const jpeg_example::HuffmanTable kDc = jpeg_example::luminanceDc();
const uint8_t* const kDcBits = kDc.bits.data();
const uint8_t* const kDcVals = kDc.values.data();
constexpr uint8_t kAcBits[16] = {0, 0, 0, 1, 12, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
constexpr uint8_t kAcVals[13] = {0x00, 0x01, 0x02, 0x03, 0x11, 0x12, 0x13, 0x21, 0x22, 0x23, 0x31, 0x32, 0x33};

struct Tables {
  alignas(16) std::array<uint8_t, 1024> enc[2];
  alignas(16) std::array<uint8_t, 1644> dec[2];
  EncodeHuffmanSpec* encDc() { return reinterpret_cast<EncodeHuffmanSpec*>(enc[0].data()); }
  EncodeHuffmanSpec* encAc() { return reinterpret_cast<EncodeHuffmanSpec*>(enc[1].data()); }
  DecodeHuffmanSpec* decDc() { return reinterpret_cast<DecodeHuffmanSpec*>(dec[0].data()); }
  DecodeHuffmanSpec* decAc() { return reinterpret_cast<DecodeHuffmanSpec*>(dec[1].data()); }
  Tables() {
    EXPECT_EQ(zyriEncodeHuffmanSpecInit_JPEG_8u(kDcBits, kDcVals, encDc()), 0);
    EXPECT_EQ(zyriEncodeHuffmanSpecInit_JPEG_8u(kAcBits, kAcVals, encAc()), 0);
    EXPECT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(kDcBits, kDcVals, decDc()), 0);
    EXPECT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(kAcBits, kAcVals, decAc()), 0);
  }
};

using EncodeFn = decltype(&::zyriEncodeHuffman8x8_JPEG_16s1u_C1);
using DecodeFn = decltype(&::zyriDecodeHuffman8x8_JPEG_1u16s_C1);

struct Encoded {
  std::vector<uint8_t> bytes;
  int position = 0;
  int16_t lastDc = 0;
  std::vector<zyrStatusCode> statuses;
};

Encoded encode(EncodeFn fn, Tables& t, const std::vector<std::array<int16_t, 64>>& blocks) {
  Encoded out;
  out.bytes.assign(256, 0);
  alignas(8) std::array<uint8_t, 1048> state{};
  auto* s = reinterpret_cast<EncodeHuffmanState*>(state.data());
  EXPECT_EQ(zyriEncodeHuffmanStateInit_JPEG_8u(s), 0);
  for (const auto& b : blocks)
    out.statuses.push_back(fn(b.data(), out.bytes.data(), 256, &out.position, &out.lastDc, t.encDc(), t.encAc(), s, 0));
  // The flush request is the ninth argument: only a forwarder that keeps the
  // stack intact delivers it.
  out.statuses.push_back(fn(nullptr, out.bytes.data(), 256, &out.position, &out.lastDc, nullptr, nullptr, s, 1));
  return out;
}

TEST(Forwarding, NineArgumentCodersAgreeWithTheirImplementations) {
  Tables t;
  zyr::test::Rng rng(7);
  std::vector<std::array<int16_t, 64>> blocks(5);
  for (auto& b : blocks) {
    b.fill(0);
    b[0] = static_cast<int16_t>(rng.uniform(-200, 200));
    for (int k : {1, 2, 8, 16, 9}) b[k] = static_cast<int16_t>(rng.uniform(-7, 7));
  }
  const Encoded viaExport = encode(&::zyriEncodeHuffman8x8_JPEG_16s1u_C1, t, blocks);
  const Encoded direct = encode(&zyr::zyriEncodeHuffman8x8_JPEG_16s1u_C1, t, blocks);
  EXPECT_EQ(viaExport.statuses, direct.statuses);
  EXPECT_EQ(viaExport.position, direct.position);
  EXPECT_EQ(viaExport.lastDc, direct.lastDc);
  EXPECT_EQ(viaExport.bytes, direct.bytes);
  ASSERT_GT(direct.position, 0);
  for (zyrStatusCode s : direct.statuses) ASSERT_EQ(s, 0);

  for (DecodeFn fn : {&::zyriDecodeHuffman8x8_JPEG_1u16s_C1, &zyr::zyriDecodeHuffman8x8_JPEG_1u16s_C1}) {
    alignas(8) std::array<uint8_t, 24> state{};
    auto* s = reinterpret_cast<DecodeHuffmanState*>(state.data());
    ASSERT_EQ(zyriDecodeHuffmanStateInit_JPEG_8u(s), 0);
    int position = 0, marker = 0;
    int16_t lastDc = 0;
    for (const auto& want : blocks) {
      alignas(16) std::array<int16_t, 64> got{};
      ASSERT_EQ(fn(direct.bytes.data(), direct.position, &position, got.data(), &lastDc, &marker, t.decDc(), t.decAc(), s), 0);
      EXPECT_EQ(got, want);
    }
    EXPECT_EQ(marker, 0);
  }
}

// The first check failure of each stack argument shows that the argument, and
// no neighbour, arrived where the implementation reads it.
TEST(Forwarding, StackArgumentsArriveInTheirOwnSlots) {
  Tables t;
  std::array<uint8_t, 16> src{};
  int position = 0, marker = 0;
  int16_t lastDc = 0, block[64];
  alignas(8) std::array<uint8_t, 24> state{};
  auto* s = reinterpret_cast<DecodeHuffmanState*>(state.data());
  EXPECT_EQ(zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 16, &position, block, &lastDc, &marker, nullptr, t.decAc(), s),
            zyrStatusNullPointer);
  EXPECT_EQ(zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 16, &position, block, &lastDc, &marker, t.decDc(), nullptr, s),
            zyrStatusNullPointer);
  EXPECT_EQ(zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), 16, &position, block, &lastDc, &marker, t.decDc(), t.decAc(),
                                               nullptr),
            zyrStatusNullPointer);
  EXPECT_EQ(position, 0);
}

}  // namespace
