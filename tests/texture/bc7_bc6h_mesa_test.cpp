// BC7 and BC6H blocks against Mesa's decoder: random blocks of every mode
// (and of the reserved codes) decode to the same texels, BC6H to the same
// half-float bit patterns in both variants.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "support/random.h"
#include "texture/bc6h_block_decoder.h"
#include "texture/bc7_block_decoder.h"
#include "texture/mesa_bptc.h"

// Mesa keeps its context's framebuffers until the process ends; the leak
// checker of the sanitizer build is told so (it reads this hook when present).
extern "C" const char* __lsan_default_suppressions() { return "leak:libOSMesa.so\n"; }

namespace {

using zyr::test::MesaBptc;
using zyr::test::Rng;

constexpr int kSide = 64;  // pixels: 256 blocks per mode
constexpr int kBlocks = kSide / 4 * (kSide / 4);

// Random bytes whose first byte codes BC7 mode `mode` (8: reserved).
std::vector<uint8_t> randomBc7Blocks(Rng& rng, int mode) {
  std::vector<uint8_t> s = rng.values<uint8_t>(kBlocks * 16, 0, 255);
  for (int b = 0; b < kBlocks; ++b) {
    uint8_t& first = s[b * 16];
    // The lowest set bit gives the mode, so the shift clears bits 0 to mode, the OR sets bit mode,
    // and the bits above stay random. For mode 3, 0xFF becomes 0xF0 | 0x08 = 0xF8; for mode 7 the
    // cast drops every shifted bit and 0x80 remains.
    first = mode == 8 ? 0 : static_cast<uint8_t>((first << (mode + 1)) | (1u << mode));
  }
  return s;
}

// Random bytes whose first byte codes BC6H mode `mode` (14 to 17: reserved).
std::vector<uint8_t> randomBc6Blocks(Rng& rng, int mode) {
  static constexpr uint8_t kCodes[18] = {0x00, 0x01, 0x02, 0x06, 0x0A, 0x0E, 0x12, 0x16, 0x1A,
                                         0x1E, 0x03, 0x07, 0x0B, 0x0F, 0x13, 0x17, 0x1B, 0x1F};
  std::vector<uint8_t> s = rng.values<uint8_t>(kBlocks * 16, 0, 255);
  const int codeBits = mode < 2 ? 2 : 5;
  for (int b = 0; b < kBlocks; ++b) {
    uint8_t& first = s[b * 16];
    // Only the code bits are replaced. Modes 0 and 1 have two-bit codes; the five-bit codes end in
    // binary 10 or 11, so they cannot be taken for those two. For mode 10, 0xFF becomes 0xE0 |
    // 0x03 = 0xE3.
    first = static_cast<uint8_t>((first & ~((1u << codeBits) - 1)) | kCodes[mode]);
  }
  return s;
}

// Lays the blocks out row by row in a 16 by 16 grid, the pixel order the comparison expects. step
// is in bytes: with four 8-bit channels it is 256, so block 17 (bx 1, by 1) starts at byte 4 * 256
// + 16 = 1040.
template <class Pixel, class Decode>
std::vector<Pixel> decodeOurs(const std::vector<uint8_t>& blocks, int channels, Decode decode) {
  std::vector<Pixel> out(static_cast<std::size_t>(kSide) * kSide * channels);
  const std::ptrdiff_t step = kSide * channels * sizeof(Pixel);
  for (int b = 0; b < kBlocks; ++b) {
    const int bx = b % (kSide / 4), by = b / (kSide / 4);
    decode(blocks.data() + 16 * b, reinterpret_cast<uint8_t*>(out.data()) + by * 4 * step + bx * 4 * channels * sizeof(Pixel),
           step);
  }
  return out;
}

// Turns a differing element back into its block and texel, and stops after five reports to keep
// the log short. With 4 channels, element 1040 is pixel 260, at x 4 and y 4: texel 0 of block 17.
template <class Pixel>
void expectSameTexels(const std::vector<Pixel>& ours, const std::vector<Pixel>& mesa,
                      const std::vector<uint8_t>& blocks, int channels) {
  ASSERT_EQ(ours.size(), mesa.size());
  int reported = 0;
  for (std::size_t i = 0; i < ours.size() && reported < 5; ++i) {
    if (ours[i] == mesa[i]) continue;
    const std::size_t pixel = i / channels;
    const int x = static_cast<int>(pixel % kSide), y = static_cast<int>(pixel / kSide);
    const int block = y / 4 * (kSide / 4) + x / 4;
    std::string hex;
    for (int k = 0; k < 16; ++k) hex += testing::PrintToString(int{blocks[16 * block + k]}) + " ";
    ADD_FAILURE() << "texel " << (y % 4) * 4 + x % 4 << " channel " << i % channels << ": ours " << ours[i]
                  << ", Mesa " << mesa[i] << "; block " << hex;
    ++reported;
  }
}

class Bc7MesaTest : public testing::TestWithParam<int> {};

TEST_P(Bc7MesaTest, RandomBlocksDecodeAlike) {
  MesaBptc& mesa = MesaBptc::instance();
  if (!mesa.ready()) GTEST_SKIP() << "no OSMesa context";
  Rng rng(700 + GetParam());
  const std::vector<uint8_t> blocks = randomBc7Blocks(rng, GetParam());
  const auto ours = decodeOurs<uint8_t>(blocks, 4, zyr::texture::bc7::decodeBlock);
  const auto theirs = mesa.decodeBc7(blocks.data(), kSide, kSide);
  ASSERT_EQ(mesa.error(), 0u);
  expectSameTexels(ours, theirs, blocks, 4);
  // Two decoders that both gave one constant would also agree, so a spread of values is required.
  // Reserved blocks decode to zeros and are exempt.
  if (GetParam() != 8) EXPECT_GT(std::set<uint8_t>(ours.begin(), ours.end()).size(), 200u) << "texels vary";
}
INSTANTIATE_TEST_SUITE_P(EveryMode, Bc7MesaTest, testing::Range(0, 9));

class Bc6MesaTest : public testing::TestWithParam<std::tuple<bool, int>> {};

TEST_P(Bc6MesaTest, RandomBlocksDecodeAlike) {
  MesaBptc& mesa = MesaBptc::instance();
  if (!mesa.ready()) GTEST_SKIP() << "no OSMesa context";
  const auto [isSigned, mode] = GetParam();
  // Steps of 20 leave room for the 18 modes: unsigned cases use salts 800 to 817 and signed ones
  // 820 to 837, so no two share a salt.
  Rng rng(800 + 20 * isSigned + mode);
  const std::vector<uint8_t> blocks = randomBc6Blocks(rng, mode);
  using namespace zyr::texture::bc6h;
  const auto ours = isSigned ? decodeOurs<uint16_t>(blocks, 3, decodeBlock<Signed>)
                             : decodeOurs<uint16_t>(blocks, 3, decodeBlock<Unsigned>);
  const auto theirs = mesa.decodeBc6(isSigned, blocks.data(), kSide, kSide);
  ASSERT_EQ(mesa.error(), 0u);
  expectSameTexels(ours, theirs, blocks, 3);
  if (mode < 14) EXPECT_GT(std::set<uint16_t>(ours.begin(), ours.end()).size(), 1000u) << "texels vary";
}
INSTANTIATE_TEST_SUITE_P(EveryMode, Bc6MesaTest, testing::Combine(testing::Bool(), testing::Range(0, 18)));

}  // namespace
