// Encodes any 64 bytes as a 4x4 RGBA tile in the BC7 mode named by the first
// input byte (mod 8).  Input: the mode byte, then the 64 bytes of the tile,
// read as four rows 16 bytes apart from a guarded buffer.  The block must be
// of that mode, and the error reported must be the squared error of the
// texels it decodes to.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "frame/implementations.h"
#include "fuzz_support.h"
#include "support/guarded_buffer.h"
#include "texture/bc7_block_decoder.h"

using zyr::fuzz::require;

namespace {
constexpr std::size_t kTileBytes = 64;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 + kTileBytes) return 0;
  const int mode = data[0] % 8;
  zyr::test::GuardedBuffer tile(kTileBytes), block(16);
  std::memcpy(tile.data(), data + 1, kTileBytes);
  tile.readOnly();
  int error = -1;
  require(zyr::zyriTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(tile.data(), 16, block.data(), &error, mode) ==
          zyrStatusOk);
  require(zyr::texture::bc7::kModeOfFirstByte[block.data()[0]] == static_cast<uint32_t>(mode));
  uint8_t decoded[kTileBytes];
  zyr::texture::bc7::decodeBlock(block.data(), decoded, 16);
  int sum = 0;
  for (std::size_t i = 0; i < kTileBytes; ++i) sum += (decoded[i] - tile.data()[i]) * (decoded[i] - tile.data()[i]);
  require(sum == error);
  return 0;
}
