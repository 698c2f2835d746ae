// The texture block kernels against their plain forms: decoders on random
// blocks and on blocks with equal or swapped endpoints at every output offset
// 0..3 and odd steps; encoders on tiles made to tie in distance and on the
// thresholds, block by block.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "registry.h"
#include "texture/block_decoders.h"
#include "texture/block_encoders.h"
#include "texture/texture_support.h"

namespace zyr::test {
namespace {

using kernels::enter;

struct DecoderKernel {
  const char* name;
  BlockFn kernel, plain;
  int blockBytes, pixelBytes;
};

const DecoderKernel kDecoders[] = {
    {"DXT1", zyr::ownzj_DecodeBlock_DXT1, zyr::scalar::decodeBlockDxt1, 8, 4},
    {"DXT3", zyr::ownzj_DecodeBlock_DXT3, zyr::scalar::decodeBlockDxt3, 16, 4},
    {"DXT5", zyr::ownzj_DecodeBlock_DXT5, zyr::scalar::decodeBlockDxt5, 16, 4},
    {"BC4", zyr::ownzj_DecodeBlock_BC4, zyr::scalar::decodeBlockBc4, 8, 1},
    {"BC5", zyr::ownzj_DecodeBlock_BC5, zyr::scalar::decodeBlockBc5, 16, 2},
};

using TileFn = void (*)(const uint8_t*, uint8_t*);

// The YCoCg coder scales the chroma of its working tile: each form gets a copy.
template <void (*F)(uint8_t*, uint8_t*)>
void onCopy(const uint8_t* tile, uint8_t* block) {
  uint8_t copy[48];
  std::memcpy(copy, tile, 48);
  F(copy, block);
}

struct EncoderKernel {
  const char* name;
  TileFn kernel, plain;
  int blockBytes, pixelBytes;
};

const EncoderKernel kEncoders[] = {
    {"DXT1", zyr::ownzj_EncodeBlock_DXT1, zyr::scalar::encodeBlockDxt1, 8, 4},
    {"DXT3", zyr::ownzj_EncodeBlock_DXT3, zyr::scalar::encodeBlockDxt3, 16, 4},
    {"DXT5", zyr::ownzj_EncodeBlock_DXT5, zyr::scalar::encodeBlockDxt5, 16, 4},
    {"BC4", zyr::ownzj_EncodeBlock_BC4, zyr::scalar::encodeBlockBc4, 8, 1},
    {"BC5", zyr::ownzj_EncodeBlock_BC5, zyr::scalar::encodeBlockBc5, 16, 2},
    {"YCoCg", onCopy<zyr::ownzj_EncodeBlock_YCoCgDXT5>, onCopy<zyr::scalar::encodeBlockYCoCgDxt5>, 16, 3},
};

void benchEncoders(kernels::BenchTable& table) {
  Rng rng(32);
  for (const auto& c : kEncoders) {
    std::vector<Bytes> tiles;
    for (int i = 0; i < 64; ++i) tiles.push_back(testTile(rng, c.pixelBytes, i));
    Bytes block(c.blockBytes);
    table.row(std::string(c.name) + " 64 tiles",
              [&] {
                for (const Bytes& t : tiles) c.kernel(t.data(), block.data());
              },
              [&] {
                for (const Bytes& t : tiles) c.plain(t.data(), block.data());
              });
  }
}

// Random blocks, and blocks with equal or swapped endpoints, at every output
// offset 0..3 and odd steps: the vector kernels equal the plain forms.
void checkTextureDecodersKernelsMatchPlainForms() {
  Rng rng(21);
  for (const auto& c : kDecoders) {
    for (int trial = 0; trial < 4000; ++trial) {
      Bytes block = rng.values<uint8_t>(c.blockBytes, 0, 255);
      if (trial % 4 == 1) std::memcpy(&block[c.blockBytes - 6], &block[c.blockBytes - 8], 2);  // equal endpoints
      if (trial % 4 == 2) block[1] = block[0];
      const int offset = trial % 4, step = 4 * c.pixelBytes + trial % 7;
      GuardedBuffer got(offset + 3 * step + 4 * c.pixelBytes), want(offset + 3 * step + 4 * c.pixelBytes);
      c.kernel(block.data(), got.data() + offset, step);
      c.plain(block.data(), want.data() + offset, step);
      ASSERT_EQ(got.bytes(), want.bytes()) << c.name << " trial " << trial;
    }
  }
}

void checkTextureEncodersKernelsMatchPlainForms() {
  Rng rng(31);
  for (const auto& c : kEncoders)
    for (int trial = 0; trial < 20000; ++trial) {
      const Bytes tile = testTile(rng, c.pixelBytes, trial);
      Bytes got(c.blockBytes), want(c.blockBytes);
      c.kernel(tile.data(), got.data());
      c.plain(tile.data(), want.data());
      ASSERT_EQ(got, want) << c.name << " trial " << trial;
    }
}

const bool kEntered = enter({"TextureDecoders", "KernelsMatchPlainForms", checkTextureDecodersKernelsMatchPlainForms, {}}) &&
                      enter({"TextureEncoders", "KernelsMatchPlainForms", checkTextureEncodersKernelsMatchPlainForms, benchEncoders});

}  // namespace
}  // namespace zyr::test
