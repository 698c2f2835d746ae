// Texture block coding of the photograph (whole 4x4 tiles; RGBA with a
// synthetic alpha ramp for DXT3 and DXT5, its red channel for BC4, red and
// green for BC5), one thread.
//  - Encoders: our whole-image encoders against stb_dxt's block encoders in
//    normal mode, called one gathered tile at a time (its only interface).
//  - Decoders: ours against libsquish's DecompressImage.  libsquish 1.15
//    does not decode BC4 or BC5, so those two run without a peer.
#include <benchmark/benchmark.h>
#include <omp.h>
#include <squish.h>

#include <cstring>
#include <string>
#include <vector>

#define STB_DXT_STATIC
#define STB_DXT_IMPLEMENTATION
#include <stb/stb_dxt.h>

#include "support/rounds.h"
#include "texture/photo_tiles.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::photoTiles;
using Bytes = std::vector<uint8_t>;

// The enumerator values index the five-entry cache in ourStream, so another kind also needs
// another slot there.
enum class Kind { kDxt1, kDxt3, kDxt5, kBc4, kBc5 };

// Everything the four benchmark functions need to know of one block format, so a single body of
// each serves all rows of kFormats.
struct Format {
  const char* name;
  Kind kind;
  // Bytes per coded 4x4 tile and per source pixel. pixelBytes also picks the source plane in
  // pixelsOf, so it has to match what encode reads and decode writes.
  int blockBytes, pixelBytes;
  // Takes the pixels, their row step in bytes, the image size and the output stream. The decoder
  // has the step after its output image instead, since the stream has no row step.
  zyrStatusCode (*encode)(const uint8_t*, int, RegionSize, uint8_t*);
  zyrStatusCode (*decode)(const uint8_t*, uint8_t*, int, RegionSize);
  int squishFlags;  // 0: no peer decoder
};

// The registered lambdas hold references to these elements, so the table must live as long as the
// program.
const Format kFormats[] = {
    {"DXT1", Kind::kDxt1, 8, 4, zyriTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R, zyriTextureDecodeBlockToRGBA_DXT1_8u_C1C4R,
     squish::kDxt1},
    {"DXT3", Kind::kDxt3, 16, 4, zyriTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R, zyriTextureDecodeBlockToRGBA_DXT3_8u_C1C4R,
     squish::kDxt3},
    {"DXT5", Kind::kDxt5, 16, 4, zyriTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R, zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R,
     squish::kDxt5},
    {"BC4", Kind::kBc4, 8, 1, zyriTextureEncodeBlock_BC4_8u_C1R, zyriTextureDecodeBlock_BC4_8u_C1R, 0},
    {"BC5", Kind::kBc5, 16, 2, zyriTextureEncodeBlockFromRG_BC5_8u_C2C1R, zyriTextureDecodeBlockToRG_BC5_8u_C1C2R, 0},
};

// Chooses by pixel size: 4 bytes give RGBA, 2 give red and green, and anything else the red plane.
const Bytes& pixelsOf(const Format& f) {
  const auto& p = photoTiles();
  return f.pixelBytes == 4 ? p.rgba : f.pixelBytes == 2 ? p.rg : p.red;
}

// One block per whole tile: a 64x32 image in 8-byte blocks takes 16 * 8 * 8 = 1024 bytes.
std::size_t streamBytes(const Format& f) {
  const auto& p = photoTiles();
  return static_cast<std::size_t>(p.width / 4) * (p.height / 4) * f.blockBytes;
}

// Our stream of the photograph, made once, as the decoders' input.
const Bytes& ourStream(const Format& f) {
  static Bytes streams[5];
  Bytes& s = streams[static_cast<int>(f.kind)];
  // An empty slot means not encoded yet. The decoder benchmarks test for a missing photograph
  // before calling, and they call ahead of their timed loops, so this encoding never counts as
  // decoding time.
  if (s.empty()) {
    const auto& p = photoTiles();
    s.resize(streamBytes(f));
    f.encode(pixelsOf(f).data(), p.width * f.pixelBytes, {p.width, p.height}, s.data());
  }
  return s;
}

void encodeOurs(benchmark::State& state, const Format& f) {
  // stb_dxt encodes on the calling thread, so our encoder is held to one thread for a like
  // comparison.
  omp_set_num_threads(1);
  const auto& p = photoTiles();
  if (p.empty()) return state.SkipWithError("no photograph");
  Bytes stream(streamBytes(f));
  for (auto _ : state) {
    f.encode(pixelsOf(f).data(), p.width * f.pixelBytes, {p.width, p.height}, stream.data());
    benchmark::ClobberMemory();
  }
}

void encodeStb(benchmark::State& state, const Format& f) {
  const auto& p = photoTiles();
  if (p.empty()) return state.SkipWithError("no photograph");
  Bytes stream(streamBytes(f));
  const uint8_t* pixels = pixelsOf(f).data();
  // tileRow is the width of four pixels in bytes: 16 for RGBA, 8 for BC5, 4 for BC4.
  const std::size_t rowBytes = static_cast<std::size_t>(p.width) * f.pixelBytes, tileRow = 4 * f.pixelBytes;
  for (auto _ : state) {
    uint8_t* out = stream.data();
    // Room for the largest tile, 4 * 4 * 4 bytes of RGBA; BC5 fills the first 32 bytes and BC4 the
    // first 16.
    alignas(16) uint8_t tile[64];
    for (int by = 0; by < p.height / 4; ++by)
      for (int bx = 0; bx < p.width / 4; ++bx, out += f.blockBytes) {
        // With RGBA rows of 256 bytes, tile (2, 1) starts at 4 * 1 * 256 + 2 * 16 = 1056.
        const uint8_t* src = pixels + 4 * by * rowBytes + bx * tileRow;
        // The rows are packed without gaps, as stb_dxt expects a tile. This gathering is inside
        // the timed loop and so is part of the peer's time.
        for (int y = 0; y < 4; ++y) std::memcpy(tile + y * tileRow, src + y * rowBytes, tileRow);
        // The DXT branch passes the alpha flag for DXT5 alone, which makes stb_dxt write an alpha
        // block before the colour block, 16 bytes in place of 8. DXT3 is never registered for this
        // function.
        if (f.kind == Kind::kBc4)
          stb_compress_bc4_block(out, tile);
        else if (f.kind == Kind::kBc5)
          stb_compress_bc5_block(out, tile);
        else
          stb_compress_dxt_block(out, tile, f.kind == Kind::kDxt5, STB_DXT_NORMAL);
      }
    benchmark::ClobberMemory();
  }
}

void decodeOurs(benchmark::State& state, const Format& f) {
  omp_set_num_threads(1);
  const auto& p = photoTiles();
  if (p.empty()) return state.SkipWithError("no photograph");
  const Bytes& stream = ourStream(f);
  // Decoding restores the layout the encoder read, so the output is as large as the source plane.
  Bytes image(pixelsOf(f).size());
  for (auto _ : state) {
    f.decode(stream.data(), image.data(), p.width * f.pixelBytes, {p.width, p.height});
    benchmark::ClobberMemory();
  }
}

void decodeSquish(benchmark::State& state, const Format& f) {
  const auto& p = photoTiles();
  if (p.empty()) return state.SkipWithError("no photograph");
  const Bytes& stream = ourStream(f);
  // libsquish writes four bytes per pixel whatever the format, which is also what our DXT decoders
  // write.
  Bytes image(static_cast<std::size_t>(p.width) * p.height * 4);
  for (auto _ : state) {
    squish::DecompressImage(image.data(), p.width, p.height, stream.data(), f.squishFlags);
    benchmark::ClobberMemory();
  }
}

// Initialising this constant registers the cases before main runs. A round holds 17 of them (four
// each for DXT1 and DXT5, three each for DXT3, BC4 and BC5), so five rounds register 85.
const bool kRegistered = [] {
  using zyr::bench::addToRound;
  // Rounds form the outer loop, so repeats of one case are spread over the run instead of
  // following each other.
  for (int round = 0; round < zyr::bench::kRounds; ++round)
    for (const Format& f : kFormats) {
      const std::string enc = std::string("TextureDxt/Encode") + f.name, dec = std::string("TextureDxt/Decode") + f.name;
      addToRound((enc + "/ours").c_str(), [&f](benchmark::State& s) { encodeOurs(s, f); });
      // stb_dxt has no DXT3 encoder, so that format's encoder runs without a peer.
      if (f.kind != Kind::kDxt3) addToRound((enc + "/peer:stb_dxt").c_str(), [&f](benchmark::State& s) { encodeStb(s, f); });
      addToRound((dec + "/ours").c_str(), [&f](benchmark::State& s) { decodeOurs(s, f); });
      if (f.squishFlags) addToRound((dec + "/peer:libsquish").c_str(), [&f](benchmark::State& s) { decodeSquish(s, f); });
    }
  return true;
}();

}  // namespace
