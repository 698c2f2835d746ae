// BC7 and BC6H decoding of the whole photograph against Mesa's software
// decoder, and the BC7 encoder's time per block in each mode.
//
// The BC7 stream is the photograph (alpha 255) encoded by our encoder, each
// tile in the best-scoring of a small fixed set of modes (one- and
// two-subset).  Encoding it takes minutes of processor time, so it is done on
// all threads and kept in the temporary directory while a sample of its
// tiles still encodes the same.  The BC6H stream is built from the pixels as
// unsigned half floats: alternate tiles in mode 10 (one subset) and mode 0
// (two subsets, transformed endpoints).
//
// Mesa decodes in glGetTexImage; its texture is uploaded once, outside the
// timed loop, so only its decoding is timed.  Both sides run on one thread:
// ours with an OpenMP thread count of 1, Mesa's software renderer with no
// worker threads (LP_NUM_THREADS=0, unless the environment says otherwise).
#include <benchmark/benchmark.h>
#include <omp.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/image.h"
#include "support/rounds.h"
#include "texture/mesa_bptc.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::MesaBptc;
using Bytes = std::vector<uint8_t>;

constexpr int kEncoderModes[] = {1, 5, 6};  // the fixed set of the BC7 stream
constexpr int kSampleTiles = 64;             // tiles per mode in the encoder rows

struct Photo {
  int width = 0, height = 0;
  Bytes rgba;
  const uint8_t* pixel(int x, int y) const { return &rgba[(static_cast<std::size_t>(y) * width + x) * 4]; }
  int columns() const { return (width + 3) / 4; }
  int rows() const { return (height + 3) / 4; }
  // The tile of block (bx, by), edge pixels repeated.
  std::array<uint8_t, 64> tile(int bx, int by) const {
    std::array<uint8_t, 64> t;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c)
        std::memcpy(&t[16 * r + 4 * c], pixel(std::min(4 * bx + c, width - 1), std::min(4 * by + r, height - 1)), 4);
    return t;
  }
};

const Photo& photo() {
  static const Photo p = [] {
    Photo q;
    const auto& rgb = zyr::test::photograph();
    q.width = rgb.width;
    q.height = rgb.height;
    q.rgba.resize(static_cast<std::size_t>(q.width) * q.height * 4);
    for (std::size_t i = 0; i < static_cast<std::size_t>(q.width) * q.height; ++i) {
      std::memcpy(&q.rgba[4 * i], &rgb.pixels[3 * i], 3);
      q.rgba[4 * i + 3] = 255;
    }
    return q;
  }();
  return p;
}

// Tile i in the best-scoring mode of the set.
void encodeTile(const Photo& p, int i, uint8_t* out) {
  const auto tile = p.tile(i % p.columns(), i / p.columns());
  int best = INT32_MAX;
  for (const int mode : kEncoderModes) {
    uint8_t block[16];
    int error = 0;
    zyriTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(tile.data(), 16, block, &error, mode);
    if (error < best) {
      best = error;
      std::memcpy(out, block, 16);
    }
  }
}

Bytes encodeBc7(const Photo& p) {
  const int n = p.columns() * p.rows();
  Bytes stream(static_cast<std::size_t>(n) * 16);
#pragma omp parallel for schedule(dynamic, 64) num_threads(omp_get_num_procs())
  for (int i = 0; i < n; ++i) encodeTile(p, i, &stream[16 * static_cast<std::size_t>(i)]);
  return stream;
}

// Whether a kept stream is what the encoder makes now, by a sample of tiles.
bool stillCurrent(const Photo& p, const Bytes& s) {
  const int n = p.columns() * p.rows();
  for (int i = 0; i < n; i += n / 97 + 1) {
    uint8_t block[16];
    encodeTile(p, i, block);
    if (std::memcmp(block, &s[16 * static_cast<std::size_t>(i)], 16) != 0) return false;
  }
  return true;
}

const Bytes& bc7Stream() {
  static const Bytes stream = [] {
    const Photo& p = photo();
    if (p.rgba.empty()) return Bytes{};
    const std::size_t bytes = static_cast<std::size_t>(p.columns()) * p.rows() * 16;
    const auto cache = std::filesystem::temp_directory_path() / "zyrjp_bench_flower_bc7_1_5_6.bin";
    Bytes s(bytes);
    std::ifstream in(cache, std::ios::binary);
    if (in.read(reinterpret_cast<char*>(s.data()), static_cast<std::streamsize>(bytes)) &&
        in.gcount() == static_cast<std::streamsize>(bytes) && stillCurrent(p, s))
      return s;
    std::fprintf(stderr, "encoding the photograph to BC7 (kept in %s)\n", cache.c_str());
    s = encodeBc7(p);
    std::ofstream(cache, std::ios::binary).write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(bytes));
    return s;
  }();
  return stream;
}

// A byte value as an unsigned BC6H endpoint of `bits` bits whose finished
// half float is close to value / 255.
uint32_t halfEndpoint(int value, int bits) {
  // The half pattern of v in [0, 1], then the inverse of the unsigned finish
  // (x 64/31) and of the unquantisation (x 2^bits / 65536).
  const float v = static_cast<float>(value) / 255.0f;
  uint32_t half = 0;
  if (v > 0) {
    int e;
    const float m = std::frexp(v, &e);  // v = m * 2^e, m in [0.5, 1)
    half = static_cast<uint32_t>(std::max(0, e + 14)) << 10 | (static_cast<uint32_t>(m * 2048) & 0x3FF);
  }
  const uint32_t unquantised = std::min<uint32_t>(half * 64 / 31, 0xFFFF);
  return std::min<uint32_t>(unquantised >> (16 - bits), (1u << bits) - 1);
}

struct Bits {
  uint8_t b[16] = {};
  void put(int first, int width, uint32_t value) {
    for (int i = 0; i < width; ++i)
      if ((value >> i) & 1) b[(first + i) / 8] |= static_cast<uint8_t>(1u << ((first + i) % 8));
  }
};

// Mode 10: endpoints the per-channel least and greatest pixel, indices by
// luminance.  Mode 0, partition 13 (top half, bottom half): the same per half,
// second endpoints as 5-bit differences, clamped.
Bytes buildBc6(const Photo& p) {
  const int n = p.columns() * p.rows();
  Bytes stream(static_cast<std::size_t>(n) * 16);
  for (int i = 0; i < n; ++i) {
    const int bx = i % p.columns(), by = i / p.columns();
    const auto tile = p.tile(bx, by);
    Bits blk;
    const bool twoSubsets = (bx + by) % 2 == 1;
    const auto luma = [&](int t) { return tile[4 * t] + 2 * tile[4 * t + 1] + tile[4 * t + 2]; };
    const auto range = [&](int from, int to, int c, bool high) {
      int v = high ? 0 : 255;
      for (int t = from; t < to; ++t) v = high ? std::max<int>(v, tile[4 * t + c]) : std::min<int>(v, tile[4 * t + c]);
      return v;
    };
    const auto index = [&](int t, int from, int to, int levels) {
      int lo = 1 << 30, hi = -1;
      for (int k = from; k < to; ++k) lo = std::min(lo, luma(k)), hi = std::max(hi, luma(k));
      return hi == lo ? 0 : (luma(t) - lo) * (levels - 1) / (hi - lo);
    };
    if (!twoSubsets) {
      blk.put(0, 5, 0x03);
      for (int c = 0; c < 3; ++c) {
        blk.put(5 + 10 * c, 10, halfEndpoint(range(0, 16, c, false), 10));
        blk.put(35 + 10 * c, 10, halfEndpoint(range(0, 16, c, true), 10));
      }
      int bit = 65;
      for (int t = 0; t < 16; ++t) {
        int ix = index(t, 0, 16, 16);
        if (t == 0) ix = std::min(ix, 7);
        const int w = t == 0 ? 3 : 4;
        blk.put(bit, w, static_cast<uint32_t>(ix));
        bit += w;
      }
    } else {
      blk.put(0, 2, 0x00);
      // Published mode-0 positions: r0 5-14, g0 15-24, b0 25-34; r1 35-39,
      // g1 45-49, b1 55-59; r2 65-69, r3 71-75; partition 77-81.  g2, g3, b2
      // and b3 (split fields) stay 0: the bottom half repeats the base in G, B.
      const int base[3] = {5, 15, 25}, delta[3] = {35, 45, 55};
      for (int c = 0; c < 3; ++c) {
        const int e0 = static_cast<int>(halfEndpoint(range(0, 8, c, false), 10));
        const int e1 = static_cast<int>(halfEndpoint(range(0, 8, c, true), 10));
        blk.put(base[c], 10, static_cast<uint32_t>(e0));
        blk.put(delta[c], 5, static_cast<uint32_t>(std::clamp(e1 - e0, -16, 15)) & 31);
        if (c == 0) {
          const int e2 = static_cast<int>(halfEndpoint(range(8, 16, 0, false), 10));
          const int e3 = static_cast<int>(halfEndpoint(range(8, 16, 0, true), 10));
          blk.put(65, 5, static_cast<uint32_t>(std::clamp(e2 - e0, -16, 15)) & 31);
          blk.put(71, 5, static_cast<uint32_t>(std::clamp(e3 - e0, -16, 15)) & 31);
        }
      }
      blk.put(77, 5, 13);
      int bit = 82;
      for (int t = 0; t < 16; ++t) {
        const bool top = t < 8;
        int ix = top ? index(t, 0, 8, 8) : index(t, 8, 16, 8);
        const bool anchor = t == 0 || t == 15;
        if (anchor) ix = std::min(ix, 3);
        const int w = anchor ? 2 : 3;
        blk.put(bit, w, static_cast<uint32_t>(ix));
        bit += w;
      }
    }
    std::memcpy(&stream[16 * static_cast<std::size_t>(i)], blk.b, 16);
  }
  return stream;
}

const Bytes& bc6Stream() {
  static const Bytes stream = photo().rgba.empty() ? Bytes{} : buildBc6(photo());
  return stream;
}

void decodeBc7Ours(benchmark::State& state) {
  const Photo& p = photo();
  const Bytes& s = bc7Stream();
  if (s.empty()) return state.SkipWithError("no photograph");
  omp_set_num_threads(1);
  Bytes out(p.rgba.size());
  for (auto _ : state) {
    zyriTextureDecodeBlockToRGBA_BC7_8u_C1C4R(s.data(), out.data(), p.width * 4, {p.width, p.height});
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * p.columns() * p.rows());
}

void decodeBc6Ours(benchmark::State& state, bool isSigned) {
  const Photo& p = photo();
  const Bytes& s = bc6Stream();
  if (s.empty()) return state.SkipWithError("no photograph");
  omp_set_num_threads(1);
  std::vector<uint16_t> out(static_cast<std::size_t>(p.width) * p.height * 3);
  for (auto _ : state) {
    if (isSigned)
      zyriTextureDecodeBlockToRGB_BC6_16s_C1C3R(s.data(), reinterpret_cast<int16_t*>(out.data()), p.width * 6,
                                                {p.width, p.height});
    else
      zyriTextureDecodeBlockToRGB_BC6_16u_C1C3R(s.data(), out.data(), p.width * 6, {p.width, p.height});
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * p.columns() * p.rows());
}

// Mesa decodes the texture stored beforehand (the upload is not timed).
void decodeMesa(benchmark::State& state, MesaBptc::Format format) {
  const Photo& p = photo();
  MesaBptc& mesa = MesaBptc::instance();
  if (!mesa.ready()) return state.SkipWithError("no OSMesa context");
  const bool bc7 = format == MesaBptc::Format::kBc7;
  const Bytes& s = bc7 ? bc7Stream() : bc6Stream();
  if (s.empty()) return state.SkipWithError("no photograph");
  mesa.upload(format, s.data(), p.width, p.height);
  Bytes out(static_cast<std::size_t>(p.width) * p.height * (bc7 ? 4 : 6));
  for (auto _ : state) {
    if (bc7) mesa.readRgba8(out.data());
    else mesa.readRgb16f(reinterpret_cast<uint16_t*>(out.data()));
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * p.columns() * p.rows());
}

// The encoder in one mode over a fixed sample of the photograph's tiles;
// the time per block is the time per item.
void encodeMode(benchmark::State& state, int mode) {
  const Photo& p = photo();
  if (p.rgba.empty()) return state.SkipWithError("no photograph");
  std::vector<std::array<uint8_t, 64>> tiles;
  for (int i = 0; i < kSampleTiles; ++i)
    tiles.push_back(p.tile((i * 37 + 11) % p.columns(), (i * 23 + 5) % p.rows()));
  uint8_t block[16];
  int error = 0;
  for (auto _ : state) {
    for (const auto& t : tiles) zyriTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(t.data(), 16, block, &error, mode);
    benchmark::DoNotOptimize(block);
  }
  state.SetItemsProcessed(state.iterations() * kSampleTiles);
  state.counters["us_per_block"] =
      benchmark::Counter(static_cast<double>(state.iterations()) * kSampleTiles,
                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert, benchmark::Counter::kIs1000);
}

const bool kRegistered = [] {
  using zyr::test::MesaBptc;
  setenv("LP_NUM_THREADS", "0", 0);  // read when the first context is made
  for (int round = 0; round < zyr::bench::kRounds; ++round) {
    benchmark::RegisterBenchmark("TextureBC7/Decode/Photo/ours", decodeBc7Ours)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextureBC7/Decode/Photo/peer:mesa", decodeMesa, MesaBptc::Format::kBc7)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextureBC6H/DecodeUnsigned/Photo/ours", decodeBc6Ours, false)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextureBC6H/DecodeUnsigned/Photo/peer:mesa", decodeMesa, MesaBptc::Format::kBc6Unsigned)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextureBC6H/DecodeSigned/Photo/ours", decodeBc6Ours, true)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("TextureBC6H/DecodeSigned/Photo/peer:mesa", decodeMesa, MesaBptc::Format::kBc6Signed)
        ->Unit(benchmark::kMillisecond);
  }
  for (int mode = 0; mode < 8; ++mode)
    benchmark::RegisterBenchmark(("TextureBC7/EncodeBlock/Mode" + std::to_string(mode)).c_str(), encodeMode, mode)
        ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
