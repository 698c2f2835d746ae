// One block into its tile: the palettes once per block, then one byte
// shuffle per tile row (colour) or per block (alpha).
#include "texture/block_decoders.h"

#include <cstring>

#include "common/scalar.h"
#include "texture/block_lanes.h"
#include "texture/dxt_blocks.h"

namespace zyr {
namespace {

using texture::lanes::ByteVec;
using texture::lanes::Bytes;
namespace tx = texture;

// Four rows of RGBA pixels, the alpha bytes of each row ORed in when `alphas`
// holds the texels' alpha (the palette then has A = 0).
template <bool kWithAlpha>
HWY_INLINE void storeRgbaRows(ByteVec palette, uint32_t indexWord, ByteVec alphas, uint8_t* out, std::ptrdiff_t step) {
  const Bytes d;
  for (int r = 0; r < tx::kTileSide; ++r) {
    auto row = tx::lanes::colourRow(palette, indexWord, r);
    if constexpr (kWithAlpha) row = hn::Or(row, tx::lanes::alphaOfRow(alphas, r));
    hn::StoreU(row, d, out + r * step);
  }
}

// The colour half of a DXT3 or DXT5 block: four colours whatever the order
// of the endpoints, A = 0 for the alpha to be ORed in.
HWY_INLINE ByteVec fourColourPalette(const uint8_t* colour) {
  return tx::lanes::paletteVector(
      tx::colourPalette(tx::colourEndpoint(colour, 0), tx::colourEndpoint(colour, 1), true, 0));
}

// The 16 alpha bytes n * 17 of an explicit-alpha block, texel order: byte k
// holds texel 2k in its low nibble and texel 2k + 1 in its high nibble.
HWY_INLINE ByteVec explicitAlphas(const uint8_t* half) {
  const Bytes d;
  const auto bytes = hn::BitCast(d, hn::Set(hn::Full128<uint64_t>(), tx::blockWord(half)));
  const auto low = hn::And(bytes, hn::Set(d, 0x0F)), high = hn::ShiftRight<4>(hn::And(bytes, hn::Set(d, 0xF0)));
  const auto nibbles = hn::InterleaveLower(low, high);
  return hn::Or(nibbles, hn::ShiftLeft<4>(nibbles));
}

// Texel i of a one-channel tile of 16 values.
void storeByteTile(ByteVec values, uint8_t* out, std::ptrdiff_t step) {
  alignas(16) uint8_t v[tx::kTileTexels];
  hn::Store(values, Bytes(), v);
  for (int r = 0; r < tx::kTileSide; ++r) std::memcpy(out + r * step, v + tx::kTileSide * r, tx::kTileSide);
}

}  // namespace

void ownzj_DecodeBlock_DXT1(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  const uint32_t c0 = tx::colourEndpoint(block, 0), c1 = tx::colourEndpoint(block, 1);
  const auto palette = tx::lanes::paletteVector(tx::colourPalette(c0, c1, c0 > c1, tx::kOpaque));
  storeRgbaRows<false>(palette, tx::colourIndexWord(block), palette, out, step);
}

void ownzj_DecodeBlock_DXT3(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  const uint8_t* colour = block + tx::kHalfBlockBytes;
  storeRgbaRows<true>(fourColourPalette(colour), tx::colourIndexWord(colour), explicitAlphas(block), out, step);
}

void ownzj_DecodeBlock_DXT5(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  const uint8_t* colour = block + tx::kHalfBlockBytes;
  storeRgbaRows<true>(fourColourPalette(colour), tx::colourIndexWord(colour), tx::lanes::alphaValues(block), out, step);
}

void ownzj_DecodeBlock_BC4(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  storeByteTile(tx::lanes::alphaValues(block), out, step);
}

void ownzj_DecodeBlock_BC5(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  const Bytes d;
  const hn::Full64<uint8_t> half;
  const auto red = tx::lanes::alphaValues(block), green = tx::lanes::alphaValues(block + tx::kHalfBlockBytes);
  const auto rows01 = hn::InterleaveLower(red, green), rows23 = hn::InterleaveUpper(d, red, green);
  hn::StoreU(hn::LowerHalf(rows01), half, out);
  hn::StoreU(hn::UpperHalf(half, rows01), half, out + step);
  hn::StoreU(hn::LowerHalf(rows23), half, out + 2 * step);
  hn::StoreU(hn::UpperHalf(half, rows23), half, out + 3 * step);
}

// ---- plain forms ----

namespace {

void storeTexel(uint8_t* out, std::ptrdiff_t step, int i, const uint8_t* bytes, int n) {
  std::memcpy(out + (i / tx::kTileSide) * step + (i % tx::kTileSide) * n, bytes, static_cast<std::size_t>(n));
}

uint8_t alphaTexel(const uint8_t* half, int i) {
  const auto palette = tx::alphaPalette(half[0], half[1]);
  return palette[tx::alphaIndexField(half) >> (tx::kAlphaIndexBits * i) & 7];
}

void decodeColourTexels(const uint8_t* colour, bool threeColourAllowed, const uint8_t* alphas, uint8_t* out,
                        std::ptrdiff_t step) {
  const uint32_t c0 = tx::colourEndpoint(colour, 0), c1 = tx::colourEndpoint(colour, 1);
  const auto palette = tx::colourPalette(c0, c1, !threeColourAllowed || c0 > c1, tx::kOpaque);
  for (int i = 0; i < tx::kTileTexels; ++i) {
    uint8_t rgba[4];
    storeUnaligned(rgba, palette[tx::colourIndexWord(colour) >> (tx::kColourIndexBits * i) & 3]);
    if (alphas) rgba[3] = alphas[i];
    storeTexel(out, step, i, rgba, 4);
  }
}

}  // namespace

void scalar::decodeBlockDxt1(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  decodeColourTexels(block, true, nullptr, out, step);
}

void scalar::decodeBlockDxt3(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  uint8_t alphas[tx::kTileTexels];
  for (int i = 0; i < tx::kTileTexels; ++i)
    alphas[i] = static_cast<uint8_t>((tx::blockWord(block) >> (tx::kExplicitAlphaBits * i) & 15) * 17);
  decodeColourTexels(block + tx::kHalfBlockBytes, false, alphas, out, step);
}

void scalar::decodeBlockDxt5(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  uint8_t alphas[tx::kTileTexels];
  for (int i = 0; i < tx::kTileTexels; ++i) alphas[i] = alphaTexel(block, i);
  decodeColourTexels(block + tx::kHalfBlockBytes, false, alphas, out, step);
}

void scalar::decodeBlockBc4(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  for (int i = 0; i < tx::kTileTexels; ++i) {
    const uint8_t v = alphaTexel(block, i);
    storeTexel(out, step, i, &v, 1);
  }
}

void scalar::decodeBlockBc5(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  for (int i = 0; i < tx::kTileTexels; ++i) {
    const uint8_t rg[2] = {alphaTexel(block, i), alphaTexel(block + tx::kHalfBlockBytes, i)};
    storeTexel(out, step, i, rg, 2);
  }
}

}  // namespace zyr
