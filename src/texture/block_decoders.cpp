// One block into its tile: the palettes once per block, then one byte
// shuffle per tile row (colour) or per block (alpha).
#include "texture/block_decoders.h"

#include <cstring>

#include "texture/block_lanes.h"
#include "texture/texture_frame.h"
#include "texture/dxt_blocks.h"

namespace zyr {
namespace {

namespace tx = texture;
namespace ln = texture::lanes;
using ln::ByteVec;
using ln::Bytes;

enum class Alpha { kFromColour, kExplicit, kInterpolated };

// The DXT blocks at `blocks` (one per 128-bit block of D) into the tiles
// side by side at `out`: the colour palettes, then per tile row one shuffle
// of them, the alpha bytes ORed into the A bytes (the palettes then have
// A = 0).  DXT1 alone has the three-colour mode.
template <Alpha kAlpha, class D>
HWY_INLINE void decodeDxt(D d, const uint8_t* blocks, uint8_t* out, std::ptrdiff_t step) {
  constexpr std::ptrdiff_t kBlockBytes = kAlpha == Alpha::kFromColour ? tx::kHalfBlockBytes : tx::kFullBlockBytes;
  const uint8_t* colour = blocks + (kAlpha == Alpha::kFromColour ? 0 : tx::kHalfBlockBytes);
  const auto palette = ln::colourPalettes<kAlpha != Alpha::kFromColour>(d, ln::halvesOf(d, colour, kBlockBytes),
                                                                        kAlpha == Alpha::kFromColour ? tx::kOpaque : 0);
  hn::Vec<D> alphas = hn::Zero(d);
  if constexpr (kAlpha == Alpha::kExplicit) alphas = ln::explicitAlphas(d, ln::halvesOf(d, blocks, kBlockBytes));
  if constexpr (kAlpha == Alpha::kInterpolated) alphas = ln::alphaValues(d, ln::halvesOf(d, blocks, kBlockBytes));
  for (int r = 0; r < tx::kTileSide; ++r) {
    auto row = hn::TableLookupBytes(palette, ln::rowShufflesOf(d, colour, kBlockBytes, r));
    if constexpr (kAlpha != Alpha::kFromColour) row = hn::Or(row, ln::alphaOfRow(d, alphas, r));
    hn::StoreU(row, d, out + r * step);
  }
}

template <Alpha kAlpha>
void decodeDxtRun(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step) {
  constexpr int kBlockBytes = kAlpha == Alpha::kFromColour ? tx::kHalfBlockBytes : tx::kFullBlockBytes;
  constexpr int kRowBytes = tx::kTileRowBytes<tx::Rgba8>;
  const simd::U8 d;
  const int64_t wide = ln::blocksIn(d);
  int64_t k = 0;
  for (; k + wide <= count; k += wide) decodeDxt<kAlpha>(d, blocks + k * kBlockBytes, pixels + k * kRowBytes, step);
  for (; k < count; ++k) decodeDxt<kAlpha>(Bytes(), blocks + k * kBlockBytes, pixels + k * kRowBytes, step);
}

// The values of the interpolated-alpha blocks at `halves`, `halves + stride`,
// ... of four blocks, two a vector where vectors are that wide.
HWY_INLINE void alphaValuesOfFour(const uint8_t* halves, std::ptrdiff_t stride, ByteVec (&values)[4]) {
  using Pairs = hn::CappedTag<uint8_t, 32>;
  constexpr int kPerVector = static_cast<int>(simd::blocksIn(Pairs()));
  for (int k = 0; k < 4; k += kPerVector)
    simd::splitBlocks(ln::alphaValues(Pairs(), ln::halvesOf(Pairs(), halves + k * stride, stride)), values + k);
}

// Texel i of a one-channel tile of 16 values.
void storeByteTile(ByteVec values, uint8_t* out, std::ptrdiff_t step) {
  alignas(16) uint8_t v[tx::kTileTexels];
  hn::Store(values, Bytes(), v);
  for (int r = 0; r < tx::kTileSide; ++r) std::memcpy(out + r * step, v + tx::kTileSide * r, tx::kTileSide);
}

// The four tile rows of two R, G tiles.
HWY_INLINE void storeRgRows(ByteVec red, ByteVec green, uint8_t* out, std::ptrdiff_t step) {
  const hn::Full64<uint8_t> half;
  const auto rows01 = hn::InterleaveLower(red, green), rows23 = hn::InterleaveUpper(Bytes(), red, green);
  hn::StoreU(hn::LowerHalf(rows01), half, out);
  hn::StoreU(hn::UpperHalf(half, rows01), half, out + step);
  hn::StoreU(hn::LowerHalf(rows23), half, out + 2 * step);
  hn::StoreU(hn::UpperHalf(half, rows23), half, out + 3 * step);
}

}  // namespace

void ownzj_DecodeBlock_DXT1(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  decodeDxt<Alpha::kFromColour>(Bytes(), block, out, step);
}
void ownzj_DecodeBlock_DXT3(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  decodeDxt<Alpha::kExplicit>(Bytes(), block, out, step);
}
void ownzj_DecodeBlock_DXT5(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  decodeDxt<Alpha::kInterpolated>(Bytes(), block, out, step);
}
void ownzj_DecodeBlock_BC4(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  storeByteTile(ln::alphaValues(Bytes(), ln::halvesOf(Bytes(), block, 0)), out, step);
}
void ownzj_DecodeBlock_BC5(const uint8_t* block, uint8_t* out, std::ptrdiff_t step) {
  storeRgRows(ln::alphaValues(Bytes(), ln::halvesOf(Bytes(), block, 0)),
              ln::alphaValues(Bytes(), ln::halvesOf(Bytes(), block + tx::kHalfBlockBytes, 0)), out, step);
}

template <>
void tx::Dxt1Decoder::decodeBlocks(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step) {
  decodeDxtRun<Alpha::kFromColour>(blocks, count, pixels, step);
}
template <>
void tx::Dxt3Decoder::decodeBlocks(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step) {
  decodeDxtRun<Alpha::kExplicit>(blocks, count, pixels, step);
}
template <>
void tx::Dxt5Decoder::decodeBlocks(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step) {
  decodeDxtRun<Alpha::kInterpolated>(blocks, count, pixels, step);
}

// Four BC4 tiles side by side: their values transposed into four rows of 16.
template <>
void tx::Bc4Decoder::decodeBlocks(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step) {
  constexpr int kRun = 4;
  int64_t k = 0;
  for (; k + kRun <= count; k += kRun) {
    ByteVec values[4], rows[4];
    alphaValuesOfFour(blocks + k * kBlockBytes, kBlockBytes, values);
    ln::transposeWords(values, rows);
    for (int r = 0; r < kTileSide; ++r) hn::StoreU(rows[r], Bytes(), pixels + k * kTileSide + r * step);
  }
  for (; k < count; ++k) ownzj_DecodeBlock_BC4(blocks + k * kBlockBytes, pixels + k * kTileSide, step);
}

// Four BC5 tiles side by side: the rows of tile pairs as 16-byte stores.
template <>
void tx::Bc5Decoder::decodeBlocks(const uint8_t* blocks, int64_t count, uint8_t* pixels, std::ptrdiff_t step) {
  constexpr int kRun = 4, kRowBytes = kTileRowBytes<Rg8>;
  const hn::Full128<uint64_t> d64;
  int64_t k = 0;
  for (; k + kRun <= count; k += kRun) {
    ByteVec red[4], green[4];
    alphaValuesOfFour(blocks + k * kBlockBytes, kBlockBytes, red);
    alphaValuesOfFour(blocks + k * kBlockBytes + kHalfBlockBytes, kBlockBytes, green);
    uint8_t* out = pixels + k * kRowBytes;
    for (int pair = 0; pair < kRun; pair += 2) {
      const auto rows = [&](int t, bool upper) {
        return hn::BitCast(d64, upper ? hn::InterleaveUpper(Bytes(), red[t], green[t]) : hn::InterleaveLower(red[t], green[t]));
      };
      for (int half = 0; half < 2; ++half) {
        const auto a = rows(pair, half == 1), b = rows(pair + 1, half == 1);
        hn::StoreU(hn::BitCast(Bytes(), hn::InterleaveLower(d64, a, b)), Bytes(), out + pair * kRowBytes + (2 * half) * step);
        hn::StoreU(hn::BitCast(Bytes(), hn::InterleaveUpper(d64, a, b)), Bytes(), out + pair * kRowBytes + (2 * half + 1) * step);
      }
    }
  }
  for (; k < count; ++k) ownzj_DecodeBlock_BC5(blocks + k * kBlockBytes, pixels + k * kRowBytes, step);
}

}  // namespace zyr
