// The YCoCg-DXT5 encoder: each tile copied into a local working tile (its
// block coder rewrites the chroma) and coded there, the 16 texels of each
// channel in the bytes of one vector.  The per-block values (scale code,
// endpoints, the diagonal decision) are scalars taken from the vector
// minima and maxima; every per-texel step is a vector of 16 bytes or two
// vectors of 8 16-bit lanes.
#include <array>
#include <algorithm>
#include <cstring>

#include "common/scalar.h"
#include "common/simd.h"
#include "frame/implementations.h"
#include "texture/block_encoders.h"
#include "texture/encoder_lanes.h"
#include "texture/texture_frame.h"

namespace zyr {
namespace {

namespace tx = texture;
namespace ln = texture::lanes;

using Bytes = simd::Block<uint8_t>;
using ByteVec = hn::Vec<Bytes>;
using Shuffle = std::array<uint8_t, 16>;

constexpr int kPixel = tx::YCoCg8::kPixelBytes;
constexpr int kChannels = 3;  // Y, Co, Cg
constexpr int kParts = tx::kTileBytes<tx::YCoCg8> / 16;
constexpr uint8_t kZero = 0x80;
constexpr int kNeutral = 128;  // chroma zero

// Shuffles between the 48 bytes of the tile (three 16-byte parts) and the
// 16 texels of one channel: toChannel[c][p] picks channel c's bytes of part p
// into their texel positions; toPart[p][c] puts them back.
struct TileShuffles {
  Shuffle toChannel[kChannels][kParts];
  Shuffle toPart[kParts][kChannels];
};
constexpr TileShuffles makeTileShuffles() {
  TileShuffles s{};
  for (int c = 0; c < kChannels; ++c)
    for (int p = 0; p < kParts; ++p)
      for (int j = 0; j < 16; ++j) {
        const int byte = kPixel * j + c;  // channel c of texel j
        s.toChannel[c][p][j] = byte / 16 == p ? static_cast<uint8_t>(byte % 16) : kZero;
        const int at = 16 * p + j;  // byte j of part p
        s.toPart[p][c][j] = at % kPixel == c ? static_cast<uint8_t>(at / kPixel) : kZero;
      }
  return s;
}
alignas(16) constexpr TileShuffles kTileShuffles = makeTileShuffles();

HWY_INLINE ByteVec shuffled(ByteVec v, const Shuffle& s) { return hn::TableLookupBytesOr0(v, hn::Load(Bytes(), s.data())); }

struct Endpoints {
  int high, low;
};

// The inset range of a scaled channel in 4 fraction bits, cut to `bits` and
// expanded back to 8 bits.
Endpoints chromaEndpoints(int lo, int hi, int bits) {
  const int d = (hi - lo) - 7;
  const int high = (16 * hi - d) >> 4, low = std::max(0, (16 * lo + d) >> 4);
  const int keep = (0xFF << (8 - bits)) & 0xFF;
  return {(high & keep) | (high >> bits), (low & keep) | (low >> bits)};
}

}  // namespace

void ownzj_EncodeBlock_YCoCgDXT5(uint8_t* tile, uint8_t* block) {
  const Bytes d;
  const hn::Full128<int16_t> di16;
  const hn::Full128<int8_t> di8;
  const hn::Full128<uint16_t> d16;
  const hn::Full128<uint32_t> d32;
  const ByteVec part[kParts] = {hn::LoadU(d, tile), hn::LoadU(d, tile + 16), hn::LoadU(d, tile + 32)};
  ByteVec channel[kChannels];
  for (int c = 0; c < kChannels; ++c)
    channel[c] = hn::Or(hn::Or(shuffled(part[0], kTileShuffles.toChannel[c][0]), shuffled(part[1], kTileShuffles.toChannel[c][1])),
                        shuffled(part[2], kTileShuffles.toChannel[c][2]));
  ByteVec min[kChannels], max[kChannels];
  for (int c = 0; c < kChannels; ++c) ln::blockRange(d, channel[c], min[c], max[c]);

  // Chroma scale from the largest distance from 128, reached at an extreme.
  const auto neutral = hn::Set(d, kNeutral);
  const auto distance = hn::Max(hn::Max(hn::SaturatedSub(max[1], neutral), hn::SaturatedSub(neutral, min[1])),
                                hn::Max(hn::SaturatedSub(max[2], neutral), hn::SaturatedSub(neutral, min[2])));
  const int m = hn::GetLane(distance);
  const int q = m <= 31 ? 3 : m <= 63 ? 1 : 0, s = q + 1;
  // s (v - 128) + 128, exact in bytes modulo 256 since it lies in 0..255:
  // 2v + 128 and 4v + 128 are 2v and 4v with the top bit flipped.
  const auto scale = [&](ByteVec v) {
    const auto twice = hn::Add(v, v), fourTimes = hn::Add(twice, twice);
    const auto select = [&](bool on) { return hn::Set(d, static_cast<uint8_t>(on ? 0xFF : 0)); };
    return hn::Or(hn::And(select(s == 1), v), hn::Xor(hn::Or(hn::And(select(s == 2), twice), hn::And(select(s == 4), fourTimes)),
                                                      hn::And(select(s != 1), neutral)));
  };
  const ByteVec co = scale(channel[1]), cg = scale(channel[2]);
  const auto scaled = [&](const ByteVec& v) { return s * (hn::GetLane(v) - kNeutral) + kNeutral; };
  const Endpoints coEnds = chromaEndpoints(scaled(min[1]), scaled(max[1]), 5);
  Endpoints cgEnds = chromaEndpoints(scaled(min[2]), scaled(max[2]), 6);

  // More than 8 texels off the diagonal: the Cg endpoints exchanged.
  const auto atOrAbove = [&](ByteVec v, int mid) {
    const auto midV = hn::Set(d, static_cast<uint8_t>(mid));
    return hn::VecFromMask(d, hn::Eq(hn::Max(v, midV), v));
  };
  const auto off = hn::Xor(atOrAbove(co, (coEnds.low + coEnds.high + 1) >> 1), atOrAbove(cg, (cgEnds.low + cgEnds.high + 1) >> 1));
  if (__builtin_popcount(simd::byteTopBits(off)) > 8) std::swap(cgEnds.high, cgEnds.low);
  const uint32_t c0 = static_cast<uint32_t>((coEnds.high >> 3) << 11 | (cgEnds.high >> 2) << 5 | q);
  const uint32_t c1 = static_cast<uint32_t>((coEnds.low >> 3) << 11 | (cgEnds.low >> 2) << 5 | q);

  // Colour indices: the network over |dCo| + |dCg|, eight texels a vector.
  const int palette[4][2] = {{coEnds.high, cgEnds.high},
                             {coEnds.low, cgEnds.low},
                             {(2 * coEnds.high + coEnds.low) / 3, (2 * cgEnds.high + cgEnds.low) / 3},
                             {(coEnds.high + 2 * coEnds.low) / 3, (cgEnds.high + 2 * cgEnds.low) / 3}};
  const auto ones = hn::BitCast(di8, hn::Set(d16, 0x0101));
  const auto halfIndices = [&](ByteVec pairs) {
    hn::Vec<decltype(di16)> e[4];
    for (int k = 0; k < 4; ++k) {
      const auto entry = hn::BitCast(d, hn::Set(d16, static_cast<uint16_t>(palette[k][0] | palette[k][1] << 8)));
      e[k] = simd::mulAddBytePairs(hn::Or(hn::SaturatedSub(pairs, entry), hn::SaturatedSub(entry, pairs)), ones);
    }
    const auto b0 = hn::Gt(e[0], e[3]), b1 = hn::Gt(e[1], e[2]), b2 = hn::Gt(e[0], e[2]), b3 = hn::Gt(e[1], e[3]),
               b4 = hn::Gt(e[2], e[3]);
    const auto x2 = hn::And(b0, b4), x01 = hn::Or(hn::And(b1, b2), hn::And(b0, b3));
    return hn::Or(hn::IfThenElseZero(x2, hn::Set(di16, 1)), hn::IfThenElseZero(x01, hn::Set(di16, 2)));
  };
  const auto texels = simd::packU8InBlocks(halfIndices(hn::InterleaveLower(co, cg)), halfIndices(hn::InterleaveUpper(d, co, cg)));
  const auto pairs = simd::mulAddBytePairs(texels, hn::BitCast(di8, hn::Set(d16, 0x0401)));
  const auto rows = simd::mulAddPairs(pairs, hn::BitCast(di16, hn::Set(d32, 0x00100001u)));
  const auto rows16 = simd::packI16InBlocks(rows, rows);
  const uint32_t indexWord = hn::GetLane(hn::BitCast(d32, simd::packU8InBlocks(rows16, rows16)));

  // Luma: the thresholds between the exact extremes.
  ln::storeLowLanes(d, ln::alphaBlockFromEndpoints(d, channel[0], max[0], min[0]), block);
  storeUnaligned(block + 8, static_cast<uint16_t>(c0));
  storeUnaligned(block + 10, static_cast<uint16_t>(c1));
  storeUnaligned(block + 12, indexWord);

  // The working tile takes the scaled chroma.
  const ByteVec values[kChannels] = {channel[0], co, cg};
  for (int p = 0; p < kParts; ++p)
    hn::StoreU(hn::Or(hn::Or(shuffled(values[0], kTileShuffles.toPart[p][0]), shuffled(values[1], kTileShuffles.toPart[p][1])),
                      shuffled(values[2], kTileShuffles.toPart[p][2])),
               d, tile + 16 * p);
}

template <>
void tx::YCoCgDxt5Encoder::encodeBlocks(const uint8_t* pixels, std::ptrdiff_t step, int64_t count, uint8_t* blocks) {
  constexpr int kRowBytes = kTileRowBytes<YCoCg8>;
  uint8_t tile[kTileBytes<YCoCg8>];
  for (int64_t k = 0; k < count; ++k) {
    for (int r = 0; r < kTileSide; ++r) std::memcpy(tile + r * kRowBytes, pixels + k * kRowBytes + r * step, kRowBytes);
    ownzj_EncodeBlock_YCoCgDXT5(tile, blocks + k * kBlockBytes);
  }
}

zyrStatusCode zyriTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R(const uint8_t* pSrc, int srcStep, RegionSize roiSize,
                                                            uint8_t* pDst) {
  return tx::encodeChecked<tx::YCoCgDxt5Encoder>(pSrc, srcStep, roiSize, pDst);
}

}  // namespace zyr
