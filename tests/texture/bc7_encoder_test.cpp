// The single-block BC7 encoder: its blocks in every mode decode (ours and
// Mesa's) to texels whose squared error is the error it reports; the
// estimate's worked endpoints; the packer's worked blocks and field cuts; the
// argument checks and negative steps.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/image.h"
#include "support/random.h"
#include "texture/bc7_block_decoder.h"
#include "texture/bc7_encoder.h"
#include "texture/mesa_bptc.h"
#include "zyrjp/zyrjp.h"

namespace {

using namespace zyr::test;
using Tile = std::array<uint8_t, 64>;

// Tiles of several kinds: photograph tiles with a varying alpha, random
// texels, flat colours, two-colour edges and smooth ramps.
std::vector<Tile> sampleTiles(int count, uint64_t salt) {
  Rng rng(salt);
  const RgbImage& photo = photograph();
  std::vector<Tile> tiles;
  for (int i = 0; i < count; ++i) {
    Tile t{};
    const int kind = i % 5;
    const int a = static_cast<int>(rng.uniform(0, 255)), b = static_cast<int>(rng.uniform(0, 255));
    for (int p = 0; p < 16; ++p)
      for (int c = 0; c < 4; ++c) {
        uint8_t& v = t[4 * p + c];
        if (kind == 0 && photo.width) {
          const int x = (i * 97) % (photo.width - 4) + p % 4;
          const int y = (i * 61) % (photo.height - 4) + p / 4;
          v = c < 3 ? photo.pixels[(static_cast<std::size_t>(y) * photo.width + x) * 3 + c] : static_cast<uint8_t>(160 + 6 * p);
        } else if (kind == 1) {
          v = static_cast<uint8_t>(rng.uniform(0, 255));
        } else if (kind == 2) {
          v = static_cast<uint8_t>(c == 3 ? 255 : a + c * 7);
        } else if (kind == 3) {
          v = static_cast<uint8_t>((p % 4 < 2 ? a : b) ^ (c * 40));
        } else {
          v = static_cast<uint8_t>((a + (p % 4) * 9 + (p / 4) * (b % 13) + c * 3) & 255);
        }
      }
    tiles.push_back(t);
  }
  return tiles;
}

int squaredError(const uint8_t* a, const uint8_t* b) {
  int e = 0;
  for (int i = 0; i < 64; ++i) e += (a[i] - b[i]) * (a[i] - b[i]);
  return e;
}

struct Encoded {
  std::array<uint8_t, 16> block;
  int error;
};

Encoded encode(const Tile& tile, int mode) {
  GuardedBuffer src(64), dst(16), err(sizeof(int));
  std::memcpy(src.data(), tile.data(), 64);
  src.readOnly();
  EXPECT_EQ(zyriTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(src.data(), 16, dst.data(), err.as<int>(), mode), 0);
  Encoded e;
  std::memcpy(e.block.data(), dst.data(), 16);
  e.error = *err.as<int>();
  return e;
}

class Bc7EncoderModeTest : public testing::TestWithParam<int> {};

// The block is of the mode asked for, decodes alike with ours and Mesa's
// decoder, and its decoded texels' squared error is the error reported.
TEST_P(Bc7EncoderModeTest, ReportsTheErrorOfTheBlockItWrote) {
  const int mode = GetParam();
  constexpr int kTilesPerSide = 8, kTiles = kTilesPerSide * kTilesPerSide;
  const std::vector<Tile> tiles = sampleTiles(kTiles, 90 + mode);
  std::vector<uint8_t> stream(kTiles * 16);
  long long total = 0;
  for (int i = 0; i < kTiles; ++i) {
    const Encoded e = encode(tiles[i], mode);
    std::memcpy(&stream[16 * i], e.block.data(), 16);
    EXPECT_EQ(zyr::texture::bc7::kModeOfFirstByte[e.block[0]], static_cast<uint32_t>(mode));
    uint8_t decoded[64];
    zyr::texture::bc7::decodeBlock(e.block.data(), decoded, 16);
    ASSERT_EQ(squaredError(decoded, tiles[i].data()), e.error) << "mode " << mode << " tile " << i;
    total += e.error;
  }
  EXPECT_GT(total, 0);

  MesaBptc& mesa = MesaBptc::instance();
  if (!mesa.ready()) GTEST_SKIP() << "no OSMesa context";
  const int side = 4 * kTilesPerSide;
  const std::vector<uint8_t> theirs = mesa.decodeBc7(stream.data(), side, side);
  for (int i = 0; i < kTiles; ++i) {
    uint8_t decoded[64];
    zyr::texture::bc7::decodeBlock(&stream[16 * i], decoded, 16);
    const int bx = i % kTilesPerSide, by = i / kTilesPerSide;
    for (int r = 0; r < 4; ++r)
      ASSERT_EQ(0, std::memcmp(decoded + 16 * r, &theirs[((4 * by + r) * side + 4 * bx) * 4], 16))
          << "mode " << mode << " tile " << i << " row " << r;
  }
}
INSTANTIATE_TEST_SUITE_P(EveryMode, Bc7EncoderModeTest, testing::Range(0, 8));

// Rows read upward with a negative step give the block of the same rows
// stored top-down.
TEST(Bc7Encoder, NegativeStepReadsRowsUpward) {
  const Tile tile = sampleTiles(1, 95)[0];
  GuardedBuffer src(4 * 24);
  for (int r = 0; r < 4; ++r) std::memcpy(src.data() + (3 - r) * 24, tile.data() + 16 * r, 16);
  for (const int mode : {1, 4, 6}) {
    uint8_t block[16];
    int error = -1;
    ASSERT_EQ(zyriTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(src.data() + 3 * 24, -24, block, &error, mode), 0);
    const Encoded want = encode(tile, mode);
    EXPECT_EQ(0, std::memcmp(block, want.block.data(), 16)) << mode;
    EXPECT_EQ(error, want.error);
  }
}

TEST(Bc7Encoder, ChecksInOrderWriteNothing) {
  GuardedBuffer src(64), dst(16), err(sizeof(int));
  struct Case {
    bool nullSrc, nullDst, nullError;
    int step, mode;
    zyrStatusCode want;
  };
  const Case cases[] = {{true, false, false, 0, 9, -8},  {false, true, false, 0, 9, -8},   {false, false, true, 0, 9, -8},
                        {false, false, false, 0, 9, -14}, {false, false, false, 16, 8, -9999},
                        {false, false, false, -16, -1, -9999}, {false, false, false, 1, INT32_MIN, -9999}};
  for (const Case& c : cases) {
    dst.fill(kJunk);
    err.fill(kJunk);
    EXPECT_EQ(zyriTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(c.nullSrc ? nullptr : src.data(), c.step,
                                                             c.nullDst ? nullptr : dst.data(),
                                                             c.nullError ? nullptr : err.as<int>(), c.mode),
              c.want)
        << "step " << c.step << " mode " << c.mode;
    EXPECT_EQ(dst.bytes(), std::vector<uint8_t>(16, kJunk));
    EXPECT_EQ(err.bytes(), std::vector<uint8_t>(sizeof(int), kJunk));
  }
}

// The estimate of a 16-texel subset along one axis: the sign of the axis
// decides which endpoint takes which end, and the palette holds every texel.
TEST(Bc7Encoder, EstimatedEndpointsAlongTheAxis) {
  constexpr int kRamp = -1, kMirror = -2;  // g = 97, 99, 101, 103 four times, or 200 - g
  struct Case {
    const char* what;
    int channel[4];  // a fixed value, kRamp or kMirror
    std::array<int, 4> e0, e1;
  };
  const Case cases[] = {
      {"green", {100, kRamp, 50, 200}, {100, 103, 50, 200}, {100, 97, 50, 200}},
      {"red", {kRamp, 100, 50, 200}, {97, 100, 50, 200}, {103, 100, 50, 200}},
      {"blue", {100, 50, kRamp, 200}, {100, 50, 97, 200}, {100, 50, 103, 200}},
      {"grey", {kRamp, kRamp, kRamp, 200}, {97, 97, 97, 200}, {103, 103, 103, 200}},
      {"red against green", {kRamp, kMirror, 50, 200}, {97, 103, 50, 200}, {103, 97, 50, 200}},
  };
  for (const Case& c : cases) {
    uint8_t block[16][4];
    for (int t = 0; t < 16; ++t) {
      const int g = 97 + 2 * (t % 4);
      for (int ch = 0; ch < 4; ++ch)
        block[t][ch] = static_cast<uint8_t>(c.channel[ch] == kRamp ? g : c.channel[ch] == kMirror ? 200 - g : c.channel[ch]);
    }
    zyr::BC7EndpointEstimate estimate{};
    const double error = zyr::ownzj_EstimatePartition_BC7(5, block, 0, 0, &estimate);
    for (int ch = 0; ch < 4; ++ch) {
      EXPECT_EQ(estimate.endpoint[0][0][ch], c.e0[ch]) << c.what << " channel " << ch;
      EXPECT_EQ(estimate.endpoint[0][1][ch], c.e1[ch]) << c.what << " channel " << ch;
    }
    EXPECT_EQ(error, 0) << c.what;
  }
}

// Quantisation to a channel's precision and back (the worked values).
TEST(Bc7Encoder, QuantisationOfAChannel) {
  struct Case {
    uint32_t value;
    int precision;
    int quantised;
  };
  for (const Case& c : {Case{3, 5, 0}, Case{4, 5, 1}, Case{252, 5, 31}, Case{255, 5, 31}, Case{0, 8, 0}, Case{77, 8, 77},
                        Case{255, 8, 255}, Case{77, 0, 255}, Case{0, 0, 255}})
    EXPECT_EQ(zyr::texture::bc7::quantize(c.value, c.precision), c.quantised) << c.value << " at " << c.precision;
  for (const Case& c : {Case{31, 5, 255}, Case{1, 5, 8}, Case{127, 7, 255}, Case{64, 7, 129}, Case{200, 8, 200},
                        Case{0, 0, 255}})
    EXPECT_EQ(zyr::texture::bc7::unquantize(c.value, c.precision), c.quantised) << c.value << " at " << c.precision;
}

// A subset of two members takes their texels as endpoints (three-subset
// partition 59: subset 1 is texels 13 and 14, subset 2 texels 12 and 15); a
// subset of equal texels has both endpoints at that colour.
TEST(Bc7Encoder, EstimatedEndpointsOfSmallAndFlatSubsets) {
  uint8_t block[16][4];
  for (int t = 0; t < 16; ++t)
    for (int c = 0; c < 4; ++c) block[t][c] = static_cast<uint8_t>(t < 12 ? 90 + c : 16 * t + c);
  zyr::BC7EndpointEstimate estimate{};
  zyr::ownzj_EstimatePartition_BC7(2, block, 59, 0, &estimate);
  for (int c = 0; c < 4; ++c) {
    EXPECT_EQ(estimate.endpoint[0][0][c], 90 + c);
    EXPECT_EQ(estimate.endpoint[0][1][c], 90 + c);
    EXPECT_EQ(estimate.endpoint[1][0][c], block[13][c]);
    EXPECT_EQ(estimate.endpoint[1][1][c], block[14][c]);
    EXPECT_EQ(estimate.endpoint[2][0][c], block[12][c]);
    EXPECT_EQ(estimate.endpoint[2][1][c], block[15][c]);
  }
}

// Mode 6: texels exactly at two endpoints of full precision give error 0
// before the p-bit vote, so nothing is refined.  An endpoint whose four
// lowest bits are two 1s and two 0s votes p-bit 0, three 1s vote 1; the
// block written then has those lowest bits, and the error reported is the
// one of that block, not the 0 measured before the vote.
TEST(Bc7Encoder, PBitVoteAndTheErrorOfTheBlockWritten) {
  struct Case {
    std::array<uint8_t, 4> e0, e1;
    std::array<int, 4> written0, written1;
    int writtenError;
  };
  const Case cases[] = {
      {{1, 3, 0, 2}, {201, 203, 200, 202}, {0, 2, 0, 2}, {200, 202, 200, 202}, 8 * 2 + 8 * 2},
      {{1, 3, 5, 2}, {201, 203, 200, 202}, {1, 3, 5, 3}, {200, 202, 200, 202}, 8 * 1 + 8 * 2},
  };
  for (const Case& c : cases) {
    uint8_t block[16][4];
    for (int t = 0; t < 16; ++t) std::memcpy(block[t], (t < 8 ? c.e0 : c.e1).data(), 4);
    zyr::BC7EndpointEstimate estimate{};
    std::memcpy(estimate.endpoint[0][0], c.e0.data(), 4);
    std::memcpy(estimate.endpoint[0][1], c.e1.data(), 4);
    uint8_t out[16], decoded[64];
    int32_t written = -1;
    EXPECT_EQ(zyr::ownzj_EncodePartition_BC7(6, block, 0, 0, 0, &estimate, out, &written), 0);
    EXPECT_EQ(written, c.writtenError);
    zyr::texture::bc7::decodeBlock(out, decoded, 16);
    EXPECT_EQ(squaredError(decoded, &block[0][0]), c.writtenError);
    for (int ch = 0; ch < 4; ++ch) {
      EXPECT_EQ(decoded[ch], c.written0[ch]) << ch;
      EXPECT_EQ(decoded[4 * 15 + ch], c.written1[ch]) << ch;
    }
  }
}

// ---- The packer ----

struct PackCase {
  const char* what;
  int mode, partition, rotation, selection;
  std::vector<std::array<uint8_t, 4>> endpoints;
  std::vector<int32_t> pBits;
  std::array<uint8_t, 16> indices1, indices2;
  std::array<uint8_t, 16> block;
};

const PackCase kPackCases[] = {
    {"mode 6, endpoints 127, p-bits 1", 6, 0, 0, 0, {{127, 127, 127, 127}, {127, 127, 127, 127}}, {1, 1}, {}, {},
     {0xC0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0, 0, 0, 0, 0}},
    {"mode 1, partition 17, indices t mod 4", 1, 17, 0, 0, {{0, 0, 0, 0}, {63, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}}, {1, 0},
     {0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3}, {},
     {0x46, 0xC0, 0x0F, 0, 0, 0, 0, 0, 0, 0, 0x11, 0x87, 0x68, 0x88, 0x86, 0x68}},
};

std::array<uint8_t, 16> pack(const PackCase& c, uint8_t junk) {
  uint8_t endpoints[6][4];
  std::memset(endpoints, junk, sizeof endpoints);
  for (std::size_t k = 0; k < c.endpoints.size() && k < 6; ++k) std::memcpy(endpoints[k], c.endpoints[k].data(), 4);
  int32_t pBits[6];
  for (int& p : pBits) p = junk;
  for (std::size_t i = 0; i < c.pBits.size() && i < 6; ++i) pBits[i] = c.pBits[i];
  std::array<uint8_t, 16> out;
  out.fill(junk);
  zyr::ownzj_PackBlock_BC7(c.mode, c.partition, c.rotation, c.selection, endpoints, pBits, c.indices1.data(),
                           c.indices2.data(), out.data());
  return out;
}

TEST(Bc7Packer, WorkedBlocks) {
  for (const PackCase& c : kPackCases) {
    EXPECT_EQ(pack(c, 0), c.block) << c.what;
    // Neither the previous content of the block nor the endpoints and p-bits
    // beyond the mode's count change it.
    EXPECT_EQ(pack(c, 0xFF), c.block) << c.what;
  }
}

// Too-wide values are cut to their fields and an anchor index loses its top
// bit: mode 4, red 0x25 in 5 bits reads back 5, rotation 5 reads back 1, an
// index 7 at texel 0 of the 3-bit set reads back 3.
TEST(Bc7Packer, ValuesAreCutToTheirFields) {
  uint8_t endpoints[6][4] = {{0x25, 0, 0, 0}, {0, 0, 0, 0}};
  int32_t pBits[6] = {};
  uint8_t set1[16] = {}, set2[16] = {7};
  uint8_t out[16];
  zyr::ownzj_PackBlock_BC7(4, 0, 5, 0, endpoints, pBits, set1, set2, out);
  const auto bits = zyr::texture::loadBlock(out);
  EXPECT_EQ((zyr::texture::field<8, 5>(bits)), 5u);
  EXPECT_EQ((zyr::texture::field<5, 2>(bits)), 1u);
  EXPECT_EQ((zyr::texture::field<81, 2>(bits)), 3u);
  // A p-bit of 2 is stored as 0 (mode 6).
  int32_t wide[6] = {2, 3};
  zyr::ownzj_PackBlock_BC7(6, 0, 0, 0, endpoints, wide, set1, set2, out);
  EXPECT_EQ((zyr::texture::field<63, 2>(zyr::texture::loadBlock(out))), 2u);
}

// Random in-range values of every mode, packed and decoded: the packer
// places what the decoder reads (indices with anchors at half range).
TEST(Bc7Packer, PackedBlocksReadBackThroughTheDecoder) {
  Rng rng(97);
  for (int mode = 0; mode < 8; ++mode) {
    const zyr::BC7ModeInfo& m = zyr::kBC7ModeInfo[mode];
    for (int trial = 0; trial < 100; ++trial) {
      const int partition = static_cast<int>(rng.uniform(0, (1 << m.partitionBits) - 1));
      uint8_t endpoints[6][4] = {};
      for (auto& e : endpoints)
        for (int c = 0; c < 4; ++c) e[c] = static_cast<uint8_t>(rng.uniform(0, (1 << m.colourBits[c]) - 1));
      int32_t pBits[6];
      for (auto& p : pBits) p = static_cast<int32_t>(rng.uniform(0, 1));
      uint8_t set1[16], set2[16];
      for (int t = 0; t < 16; ++t) {
        set1[t] = static_cast<uint8_t>(rng.uniform(0, (1 << m.indexBits) - 1));
        set2[t] = static_cast<uint8_t>(rng.uniform(0, m.secondaryIndexBits ? (1 << m.secondaryIndexBits) - 1 : 0));
      }
      const auto& anchors = zyr::texture::bc7::kAnchorsBySubsets[m.subsetsMinus1][partition];
      for (int s = 0; s <= m.subsetsMinus1; ++s) set1[anchors.texel[s]] &= static_cast<uint8_t>((1 << (m.indexBits - 1)) - 1);
      set2[0] &= static_cast<uint8_t>((1 << std::max(m.secondaryIndexBits - 1, 0)) - 1);
      uint8_t out[16], decoded[64];
      zyr::ownzj_PackBlock_BC7(mode, partition, 0, 0, endpoints, pBits, set1, set2, out);
      zyr::texture::bc7::decodeBlock(out, decoded, 16);
      const uint32_t map = zyr::texture::bc7::subsetMap(mode, partition);
      for (int t = 0; t < 16; ++t) {
        const int s = zyr::texture::bc7::subsetOf(map, t);
        for (int c = 0; c < 4; ++c) {
          const int bits = m.colourBits[c], withP = m.colourBitsWithP[c];
          const auto value = [&](int end) {
            if (bits == 0) return 255;
            const int k = 2 * s + end;
            const int p = m.pBitCount == 0 ? -1 : mode == 1 ? pBits[s] : pBits[k];
            const int v = p < 0 ? endpoints[k][c] : endpoints[k][c] << 1 | p;
            return (v << (8 - withP)) | (v >> (2 * withP - 8));
          };
          const bool alphaSet = m.secondaryIndexBits && c == 3;
          const int index = alphaSet ? set2[t] : set1[t];
          const int w = zyr::texture::bc7::weights(alphaSet ? m.secondaryIndexBits : m.indexBits)[index];
          ASSERT_EQ(decoded[4 * t + c], ((64 - w) * value(0) + w * value(1) + 32) >> 6)
              << "mode " << mode << " partition " << partition << " texel " << t << " channel " << c;
        }
      }
    }
  }
}

}  // namespace
