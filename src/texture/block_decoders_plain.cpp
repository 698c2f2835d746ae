// The plain forms of the block decoders: texel by texel through the
// palettes, for the vector kernels to be held against.
#include <cstring>

#include "common/scalar.h"
#include "texture/block_decoders.h"
#include "texture/dxt_blocks.h"

namespace zyr {

namespace tx = texture;

namespace {

// Decodes one block into a 4 by 4 tile at out, with rows step bytes apart. Each decoder walks the
// texels in index order, looks index bits up in a palette or widens them, and leaves it to
// storeTexel to turn texel i into a row and a column. The formats with an alpha half build all 16
// alphas first and hand them to the shared colour step.
void storeTexel(uint8_t* out, std::ptrdiff_t step, int i, const uint8_t* bytes, int n) {
  std::memcpy(out + (i / tx::kTileSide) * step + (i % tx::kTileSide) * n, bytes, static_cast<std::size_t>(n));
}

uint8_t alphaTexel(const uint8_t* half, int i) {
  const auto palette = tx::alphaPalette(half[0], half[1]);
  // The shift comes before the mask: texel 5 takes bits 15 to 17 of the field.
  return palette[tx::alphaIndexField(half) >> (tx::kAlphaIndexBits * i) & 7];
}

void decodeColourTexels(const uint8_t* colour, bool threeColourAllowed, const uint8_t* alphas, uint8_t* out,
                        std::ptrdiff_t step) {
  const uint32_t c0 = tx::colourEndpoint(colour, 0), c1 = tx::colourEndpoint(colour, 1);
  // Only DXT1 allows three colours, chosen by c0 <= c1; entry 3 then decodes to four zero bytes.
  // With an alpha half the order of c0 and c1 has no effect.
  const auto palette = tx::colourPalette(c0, c1, !threeColourAllowed || c0 > c1, tx::kOpaque);
  for (int i = 0; i < tx::kTileTexels; ++i) {
    uint8_t rgba[4];
    storeUnaligned(rgba, palette[tx::colourIndexWord(colour) >> (tx::kColourIndexBits * i) & 3]);
    // This must follow the store above, which writes the palette's own A of 255.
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
  // The factor 17 spreads 0 to 15 exactly over 0 to 255: a nibble of 8 gives 136.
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
