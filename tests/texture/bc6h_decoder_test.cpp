// The BC6H decoders: the format's worked cases, blocks of every mode built
// field by field from the published layout, index positions at the anchors,
// and the whole-image walk (edges, steps, checks) over guarded memory.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bc_block_builder.h"
#include "support/random.h"
#include "texture/bc6h_block_decoder.h"
#include "texture_support.h"

namespace {

using namespace zyr::test;

constexpr uint8_t kCodes[14] = {0x00, 0x01, 0x02, 0x06, 0x0A, 0x0E, 0x12, 0x16, 0x1A, 0x1E, 0x03, 0x07, 0x0B, 0x0F};
constexpr int kEndpointBits[14] = {10, 7, 11, 11, 11, 9, 8, 8, 8, 6, 10, 11, 12, 16};
constexpr int kDeltaBits[14][3] = {{5, 5, 5}, {6, 6, 6}, {5, 4, 4}, {4, 5, 4}, {4, 4, 5}, {5, 5, 5}, {6, 5, 5},
                                   {5, 6, 5}, {5, 5, 6}, {6, 6, 6}, {10, 10, 10}, {9, 9, 9}, {8, 8, 8}, {4, 4, 4}};

BitBlock modeBlock(int mode) {
  BitBlock b;
  b.put(0, mode < 2 ? 2 : 5, kCodes[mode]);
  return b;
}

// The 16 texels (R, G, B half floats) of one block through an export.
std::vector<uint16_t> decodeOne(bool isSigned, const std::vector<uint8_t>& block) {
  std::vector<uint16_t> out(48);
  const zyrStatusCode st = isSigned
                               ? zyriTextureDecodeBlockToRGB_BC6_16s_C1C3R(block.data(), reinterpret_cast<int16_t*>(out.data()), 24, {4, 4})
                               : zyriTextureDecodeBlockToRGB_BC6_16u_C1C3R(block.data(), out.data(), 24, {4, 4});
  EXPECT_EQ(st, 0);
  return out;
}

struct WorkedCase {
  const char* what;
  bool isSigned;
  int mode;
  std::map<std::string, uint32_t> values;
  int texel;       // the texel whose R is checked; its index is `index`
  int index;
  uint16_t red;
};

// Endpoint cases of the format: unquantisation limits, the signed finish,
// the 16-bit mode and the wrap of transformed endpoints.
const std::vector<WorkedCase> kWorked = {
    {"unsigned mode 10, endpoints 1", false, 10, {{"r0", 1}, {"r1", 1}}, 5, 0, 0x002E},
    {"unsigned mode 10, endpoints 1023", false, 10, {{"r0", 1023}, {"r1", 1023}}, 5, 0, 0x7BFF},
    {"signed mode 10, endpoints 511", true, 10, {{"r0", 511}, {"r1", 511}}, 5, 0, 0x7BFF},
    {"signed mode 10, endpoints -512", true, 10, {{"r0", 0x200}, {"r1", 0x200}}, 5, 0, 0xFBFF},
    {"signed mode 10, endpoints -1", true, 10, {{"r0", 0x3FF}, {"r1", 0x3FF}}, 5, 0, 0x805D},
    {"signed mode 13, bases -32768", true, 13, {{"r0", 0x8000}, {"g0", 0x8000}, {"b0", 0x8000}}, 9, 0, 0xFC00},
    {"unsigned mode 13, bases 0xFFFF", false, 13, {{"r0", 0xFFFF}, {"g0", 0xFFFF}, {"b0", 0xFFFF}}, 9, 0, 0x7BFF},
    {"unsigned mode 13, bases 1", false, 13, {{"r0", 1}, {"g0", 1}, {"b0", 1}}, 9, 0, 0x0000},
    {"unsigned mode 0, r1 = 0 - 1 wraps to 1023", false, 0, {{"r1", 0x1F}}, 1, 7, 0x7BFF},
    {"signed mode 0, r1 = 511 + 1 wraps to -512", true, 0, {{"r0", 511}, {"r1", 1}}, 1, 7, 0xFBFF},
};

// Index `index` at texel `texel` (not an anchor), all other indices 0.
void putIndex(BitBlock& b, int mode, int texel, int index) {
  if (mode < 10) b.put(82 + 2 + 3 * (texel - 1), 3, index);  // partition 0: texel 0 has 2 bits
  else b.put(65 + 3 + 4 * (texel - 1), 4, index);
}

TEST(Bc6hDecoder, WorkedEndpoints) {
  for (const auto& c : kWorked) {
    BitBlock b = modeBlock(c.mode);
    putBc6hFields(b, c.mode, c.values);
    putIndex(b, c.mode, c.texel, c.index);
    const auto texels = decodeOne(c.isSigned, b.bytes());
    EXPECT_EQ(texels[3 * c.texel], c.red) << c.what;
    if (c.mode == 13) {
      for (int t = 0; t < 16; ++t)
        for (int ch = 0; ch < 3; ++ch) EXPECT_EQ(texels[3 * t + ch], c.red) << c.what << " texel " << t;
    }
  }
}

TEST(Bc6hDecoder, UnsignedPaletteOfTheFullRange) {
  const uint16_t want[16] = {0x0000, 0x07C0, 0x1170, 0x1930, 0x20F0, 0x28B0, 0x3260, 0x3A20,
                             0x41DF, 0x499F, 0x534F, 0x5B0F, 0x62CF, 0x6A8F, 0x743F, 0x7BFF};
  for (int k = 1; k < 16; ++k) {
    BitBlock b = modeBlock(10);
    putBc6hFields(b, 10, {{"r1", 1023}});
    putIndex(b, 10, 1, k);
    EXPECT_EQ(decodeOne(false, b.bytes())[3], want[k]) << "index " << k;
  }
  EXPECT_EQ(decodeOne(false, [] { BitBlock b = modeBlock(10); putBc6hFields(b, 10, {{"r1", 1023}}); return b.bytes(); }())[0],
            want[0]);
}

// The format's finish, for the expected texels of the field-by-field blocks.
uint16_t finish(bool isSigned, int32_t e, int bits) {
  if (isSigned) {
    int32_t u;
    const int32_t a = e < 0 ? -e : e;
    if (bits >= 16) u = e;
    else if (a == 0) u = 0;
    else u = (a >= (1 << (bits - 1)) - 1 ? 0x7FFF : ((a << 15) + 0x4000) >> (bits - 1)) * (e < 0 ? -1 : 1);
    const int32_t f = u < 0 ? -(((-u) * 31) >> 5) : (u * 31) >> 5;
    return static_cast<uint16_t>(f < 0 ? 0x8000 | -f : f);
  }
  int32_t u;
  if (bits >= 15) u = e;
  else if (e == 0) u = 0;
  else if (e == (1 << bits) - 1) u = 0xFFFF;
  else u = ((e << 16) + 0x8000) >> bits;
  return static_cast<uint16_t>((u * 31) >> 6);
}

int32_t signExtend(uint32_t v, int bits) {
  v &= (bits == 32 ? ~0u : (1u << bits) - 1);
  return (v >> (bits - 1)) & 1 ? static_cast<int32_t>(v) - (1 << bits) : static_cast<int32_t>(v);
}

// Every mode and both variants: random endpoint values and partitions placed
// bit by bit; texels of index 0 and of the largest index give the finished
// endpoints of their subset.
TEST(Bc6hDecoder, EveryModeFieldByField) {
  Rng rng(61);
  const char* names[3] = {"r", "g", "b"};
  for (int mode = 0; mode < 14; ++mode)
    for (const bool isSigned : {false, true})
      for (int trial = 0; trial < 40; ++trial) {
        const bool two = mode < 10, transformed = mode != 9 && mode != 10;
        const int p = kEndpointBits[mode], indexBits = two ? 3 : 4;
        const int partition = two ? static_cast<int>(rng.uniform(0, 31)) : 0;
        std::map<std::string, uint32_t> values{{"partition", static_cast<uint32_t>(partition)}};
        int32_t endpoint[3][4];
        for (int c = 0; c < 3; ++c)
          for (int i = 0; i < (two ? 4 : 2); ++i) {
            const int width = i == 0 ? p : kDeltaBits[mode][c];
            const uint32_t x = static_cast<uint32_t>(rng.uniform(0, (int64_t{1} << width) - 1));
            values[names[c] + std::to_string(i)] = x;
            int32_t e;
            if (i == 0 || !transformed) e = isSigned ? signExtend(x, p) : static_cast<int32_t>(x);
            else {
              const uint32_t sum = static_cast<uint32_t>(endpoint[c][0] + signExtend(x, width)) & ((1u << p) - 1);
              e = isSigned ? signExtend(sum, p) : static_cast<int32_t>(sum);
            }
            endpoint[c][i] = e;
          }
        BitBlock b = modeBlock(mode);
        putBc6hFields(b, mode, values);
        // The published anchors of subset 1 in partitions 0 to 31.
        static constexpr int kAnchor[32] = {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15,
                                            15, 2,  8,  2,  2,  8,  8,  15, 2,  8,  2,  2,  8,  8,  2,  2};
        const uint32_t pattern = static_cast<uint32_t>(rng.uniform(0, 0xFFFF));
        int bit = two ? 82 : 65;
        int expectedEnd[16];
        for (int t = 0; t < 16; ++t) {
          const bool anchor = t == 0 || (two && t == kAnchor[partition]);
          const int high = anchor ? 0 : (pattern >> t) & 1;
          const int width = anchor ? indexBits - 1 : indexBits;
          b.put(bit, width, high ? (1u << indexBits) - 1 : 0);
          bit += width;
          expectedEnd[t] = high;
        }
        ASSERT_EQ(bit, 128);
        const auto texels = decodeOne(isSigned, b.bytes());
        // Subset of each texel from the public two-subset partitions (the
        // first 32 of bc7_tables.txt), read here from the packed test copy.
        for (int t = 0; t < 16; ++t) {
          const int s = two ? static_cast<int>((zyr::texture::bc7::kTwoSubsetPartitions[partition] >> (2 * t)) & 3) : 0;
          for (int c = 0; c < 3; ++c)
            ASSERT_EQ(texels[3 * t + c], finish(isSigned, endpoint[c][2 * s + expectedEnd[t]], p))
                << "mode " << mode << (isSigned ? " signed" : " unsigned") << " partition " << partition << " texel " << t
                << " channel " << c;
        }
      }
}

// Index positions: with partition 17 the 2-bit anchors are texels 0 and 2,
// so texel 1 starts at bit 84 and texel 3 at bit 89; with partition 0 texel
// 15 is the anchor and ends at bit 127.  Both subsets run from R 0 to 0x7BFF;
// only the marked texel has a nonzero index.
TEST(Bc6hDecoder, IndexPositionsAtTheAnchors) {
  struct Case {
    int partition, bit, width, texel;
  };
  const uint16_t atThreeOfEight = static_cast<uint16_t>((((0xFFFF * 27 + 32) >> 6) * 31) >> 6);
  for (const Case& c : {Case{17, 84, 3, 1}, Case{17, 89, 3, 3}, Case{17, 87, 2, 2}, Case{0, 126, 2, 15}}) {
    BitBlock b = modeBlock(0);
    putBc6hFields(b, 0, {{"r1", 0x1F}, {"r3", 0x1F}, {"partition", static_cast<uint32_t>(c.partition)}});
    b.put(c.bit, c.width, (1u << c.width) - 1);
    const auto texels = decodeOne(false, b.bytes());
    for (int t = 0; t < 16; ++t) {
      const uint16_t want = t != c.texel ? 0 : c.width == 3 ? 0x7BFF : atThreeOfEight;
      EXPECT_EQ(texels[3 * t], want) << "partition " << c.partition << " texel " << t;
    }
  }
}

TEST(Bc6hDecoder, ReservedCodesGiveZeros) {
  Rng rng(62);
  for (const int first : {0x13, 0x33, 0x57, 0x9B, 0xFF, 0x17, 0x1B, 0x1F}) {
    std::vector<uint8_t> block = rng.values<uint8_t>(16, 0, 255);
    block[0] = static_cast<uint8_t>(first);
    for (const bool isSigned : {false, true})
      EXPECT_EQ(decodeOne(isSigned, block), std::vector<uint16_t>(48, 0)) << first;
  }
}

// A negative value whose scaled magnitude is 0 finishes to 0x0000, not 0x8000.
TEST(Bc6hDecoder, SmallNegativesFinishToPositiveZero) {
  EXPECT_EQ(zyr::texture::bc6h::finishSigned(-1), 0x0000);
  EXPECT_EQ(zyr::texture::bc6h::finishSigned(-2), 0x8001);
  EXPECT_EQ(zyr::texture::bc6h::finishSigned(-33), 0x801F);
  EXPECT_EQ(zyr::texture::bc6h::finishSigned(-32768), 0xFC00);
}

}  // namespace
