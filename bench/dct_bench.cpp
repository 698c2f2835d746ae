// 8x8 DCTs over every block of the photograph's luminance plane, one thread:
// the forward DCT with quantisation against libjpeg-turbo's exported
// jpeg_fdct_islow plus its C quantiser, and the inverse DCT with
// dequantisation and level shift against its exported jpeg_idct_islow.
#include <benchmark/benchmark.h>
#include <omp.h>

#include <array>
#include <cstdint>
#include <vector>

#include "dct/block_support.h"
#include "dct/islow_peer.h"
#include "support/image.h"
#include "zyrjp/zyrjp.h"

namespace {

struct Plane {
  int width = 0, height = 0, blocksWide = 0, blocksHigh = 0;
  std::vector<uint8_t> luma, decoded;
  std::vector<std::array<int16_t, 64>> coefficients;
  std::array<uint16_t, 64> fwd{}, inv{};

  Plane() {
    const zyr::test::RgbImage& img = zyr::test::photograph();
    width = img.width;
    height = img.height;
    blocksWide = width / 8;
    blocksHigh = height / 8;
    luma.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < luma.size(); ++i) {
      const uint8_t* p = &img.pixels[3 * i];
      luma[i] = static_cast<uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8);
    }
    decoded.resize(luma.size());
    std::array<uint8_t, 64> raw = zyr::test::kAnnexKLuminanceZigzag;
    zyriQuantFwdRawTableInit_JPEG_8u(raw.data(), 75);
    zyriQuantFwdTableInit_JPEG_8u16u(raw.data(), fwd.data());
    zyriQuantInvTableInit_JPEG_8u16u(raw.data(), inv.data());
    coefficients.resize(static_cast<size_t>(blocksWide) * blocksHigh);
    forEachBlock([&](const uint8_t* block, size_t i) {
      zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(block, width, coefficients[i].data(), fwd.data());
    });
  }
  template <class Fn>
  void forEachBlock(Fn fn) {
    size_t i = 0;
    for (int by = 0; by < blocksHigh; ++by)
      for (int bx = 0; bx < blocksWide; ++bx, ++i) fn(&luma[(static_cast<size_t>(by) * 8) * width + bx * 8], i);
  }
  uint8_t* decodedBlock(size_t i) {
    const size_t by = i / blocksWide, bx = i % blocksWide;
    return &decoded[by * 8 * width + bx * 8];
  }
};

Plane& plane() {
  static Plane p;
  return p;
}

void ForwardOurs(benchmark::State& state) {
  omp_set_num_threads(1);
  Plane& p = plane();
  alignas(16) int16_t out[64];
  for (auto _ : state) {
    p.forEachBlock([&](const uint8_t* block, size_t) {
      zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(block, p.width, out, p.fwd.data());
      benchmark::DoNotOptimize(out);
    });
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.coefficients.size()));
}

void ForwardPeer(benchmark::State& state) {
  Plane& p = plane();
  const zyr::test::IslowQuantiser quantiser(p.inv.data());
  alignas(16) int16_t work[64], out[64];
  for (auto _ : state) {
    p.forEachBlock([&](const uint8_t* block, size_t) {
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) work[8 * y + x] = static_cast<int16_t>(block[y * p.width + x] - 128);
      jpeg_fdct_islow(work);
      quantiser.quantise(work, out);
      benchmark::DoNotOptimize(out);
    });
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.coefficients.size()));
}

void InverseOurs(benchmark::State& state) {
  omp_set_num_threads(1);
  Plane& p = plane();
  for (auto _ : state) {
    for (size_t i = 0; i < p.coefficients.size(); ++i)
      zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(p.coefficients[i].data(), p.decodedBlock(i), p.width, p.inv.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.coefficients.size()));
}

void InversePeer(benchmark::State& state) {
  Plane& p = plane();
  zyr::test::IslowInverse inverse(p.inv.data());
  for (auto _ : state) {
    for (size_t i = 0; i < p.coefficients.size(); ++i)
      inverse.inverse(p.coefficients[i].data(), p.decodedBlock(i), p.width);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.coefficients.size()));
}

}  // namespace

BENCHMARK(ForwardOurs)->Name("DCT/ForwardQuant8x8/ours");
BENCHMARK(ForwardPeer)->Name("DCT/ForwardQuant8x8/peer:jpeg_fdct_islow+quantise");
BENCHMARK(InverseOurs)->Name("DCT/InverseQuant8x8LS/ours");
BENCHMARK(InversePeer)->Name("DCT/InverseQuant8x8LS/peer:jpeg_idct_islow");
