// The JPEG 2000 row and column wavelet transforms over the photograph's luma
// (2268 x 1512): each row transform over every row, each column transform
// over every column, both directions, against memcpy of the same bytes, the
// bandwidth bound.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "support/image.h"
#include "support/rounds.h"
#include "zyrjp/zyrjp.h"

namespace {

constexpr int kBorder = 4;  // samples (rows) of caller-provided border on each side

// The luma plane as samples of type T, with room for the border around every
// row and above and below the plane; the bands and the output beside it.
template <class T>
struct Plane {
  int width = 0, height = 0;
  int rowStep = 0;  // bytes, a row and its border
  std::vector<T> src, low, high, dst;
  Plane() {
    const zyr::test::RgbImage& photo = zyr::test::photograph();
    width = photo.width & ~1;
    height = photo.height & ~1;
    if (width == 0) return;
    const int padded = width + 2 * kBorder;
    rowStep = padded * static_cast<int>(sizeof(T));
    src.assign(static_cast<size_t>(padded) * (height + 2 * kBorder), T{});
    for (int y = -kBorder; y < height + kBorder; ++y)
      for (int x = -kBorder; x < width + kBorder; ++x) {
        const int sy = y < 0 ? -y : (y >= height ? 2 * height - 2 - y : y);
        const int sx = x < 0 ? -x : (x >= width ? 2 * width - 2 - x : x);
        const uint8_t* p = &photo.pixels[(static_cast<size_t>(sy) * photo.width + sx) * 3];
        const int luma = (77 * p[0] + 150 * p[1] + 29 * p[2]) >> 8;
        src[static_cast<size_t>(y + kBorder) * padded + (x + kBorder)] = static_cast<T>(luma - 128);
      }
    low = high = src;
    dst.assign(src.size(), T{});
  }
  T* at(std::vector<T>& v, int y, int x) { return v.data() + static_cast<size_t>(y + kBorder) * (width + 2 * kBorder) + x + kBorder; }
  size_t bytes() const { return static_cast<size_t>(width) * height * sizeof(T); }
};

template <class T>
Plane<T>& plane() {
  static Plane<T> p;
  return p;
}

// Rows: every row of 2n = width samples; the bands live in the low and high
// planes at the same step.
template <class T, class Fn>
void forwardRows(benchmark::State& state, Fn fn) {
  Plane<T>& p = plane<T>();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  const RegionSize bands{p.width / 2, p.height};
  for (auto _ : state) {
    fn(p.at(p.src, 0, 0), p.rowStep, p.at(p.low, 0, 0), p.rowStep, p.at(p.high, 0, 0), p.rowStep, bands, 0);
    benchmark::ClobberMemory();
  }
}
template <class T, class Fn>
void inverseRows(benchmark::State& state, Fn fn) {
  Plane<T>& p = plane<T>();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  const RegionSize bands{p.width / 2, p.height};
  for (auto _ : state) {
    fn(p.at(p.low, 0, 0), p.rowStep, p.at(p.high, 0, 0), p.rowStep, bands, p.at(p.dst, 0, 0), p.rowStep, 0);
    benchmark::ClobberMemory();
  }
}
// Columns: every column of 2H = height samples.
template <class T, class Fn>
void forwardColumns(benchmark::State& state, Fn fn) {
  Plane<T>& p = plane<T>();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  const RegionSize bands{p.width, p.height / 2};
  for (auto _ : state) {
    fn(p.at(p.src, 0, 0), p.rowStep, p.at(p.low, 0, 0), p.rowStep, p.at(p.high, 0, 0), p.rowStep, bands, 0);
    benchmark::ClobberMemory();
  }
}
template <class T, class Fn>
void inverseColumns(benchmark::State& state, Fn fn) {
  Plane<T>& p = plane<T>();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  const RegionSize bands{p.width, p.height / 2};
  for (auto _ : state) {
    fn(p.at(p.low, 0, 0), p.rowStep, p.at(p.high, 0, 0), p.rowStep, bands, p.at(p.dst, 0, 0), p.rowStep, 0);
    benchmark::ClobberMemory();
  }
}

// memcpy of the plane's bytes.
template <class T>
void copyBound(benchmark::State& state) {
  Plane<T>& p = plane<T>();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  for (auto _ : state) {
    std::memcpy(p.dst.data(), p.src.data(), p.bytes());
    benchmark::ClobberMemory();
  }
}

using zyr::bench::addToRound;
using zyr::bench::kRounds;

template <class T, class Fn>
void both(const char* name, void (*kernel)(benchmark::State&, Fn), Fn fn) {
  const std::string base = std::string("J2KLines/") + name;
  addToRound((base + "/ours").c_str(), [kernel, fn](benchmark::State& s) { kernel(s, fn); });
  addToRound((base + "/peer:memcpy").c_str(), copyBound<T>);
}

const bool kRegistered = [] {
  for (int round = 0; round < kRounds; ++round) {
    both<int16_t>("FwdRow_B53_16s", forwardRows<int16_t>, zyriWTFwdRow_B53_JPEG2K_16s_C1R);
    both<int16_t>("InvRow_B53_16s", inverseRows<int16_t>, zyriWTInvRow_B53_JPEG2K_16s_C1R);
    both<int32_t>("FwdRow_B53_32s", forwardRows<int32_t>, zyriWTFwdRow_B53_JPEG2K_32s_C1R);
    both<int32_t>("InvRow_B53_32s", inverseRows<int32_t>, zyriWTInvRow_B53_JPEG2K_32s_C1R);
    both<int16_t>("FwdRow_D97_16s", forwardRows<int16_t>, zyriWTFwdRow_D97_JPEG2K_16s_C1R);
    both<int16_t>("InvRow_D97_16s", inverseRows<int16_t>, zyriWTInvRow_D97_JPEG2K_16s_C1R);
    both<int32_t>("FwdRow_D97_32s", forwardRows<int32_t>, zyriWTFwdRow_D97_JPEG2K_32s_C1R);
    both<int32_t>("InvRow_D97_32s", inverseRows<int32_t>, zyriWTInvRow_D97_JPEG2K_32s_C1R);
    both<float>("FwdRow_D97_32f", forwardRows<float>, zyriWTFwdRow_D97_JPEG2K_32f_C1R);
    both<float>("InvRow_D97_32f", inverseRows<float>, zyriWTInvRow_D97_JPEG2K_32f_C1R);
    both<int16_t>("FwdCol_B53_16s", forwardColumns<int16_t>, zyriWTFwdCol_B53_JPEG2K_16s_C1R);
    both<int16_t>("InvCol_B53_16s", inverseColumns<int16_t>, zyriWTInvCol_B53_JPEG2K_16s_C1R);
    both<int32_t>("FwdCol_B53_32s", forwardColumns<int32_t>, zyriWTFwdCol_B53_JPEG2K_32s_C1R);
    both<int32_t>("InvCol_B53_32s", inverseColumns<int32_t>, zyriWTInvCol_B53_JPEG2K_32s_C1R);
    both<float>("FwdCol_D97_32f", forwardColumns<float>, zyriWTFwdCol_D97_JPEG2K_32f_C1R);
    both<float>("InvCol_D97_32f", inverseColumns<float>, zyriWTInvCol_D97_JPEG2K_32f_C1R);
  }
  return true;
}();

}  // namespace
