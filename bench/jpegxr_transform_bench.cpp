// The photo core transform of every 4x4 block of the photograph's luma, as
// 16-bit and 32-bit coefficients, forward and inverse, through the region
// function (the whole 2268x1512 image) and through the 16x16 function (every
// whole macroblock, 141x94 of them), against memcpy of the same bytes, the
// bandwidth bound.  The transform runs in place, so its area stays a mix of
// samples and coefficients from round to round; that changes no timing.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/image.h"
#include "support/rounds.h"
#include "zyrjp/zyrjp.h"

namespace {

constexpr int kMacroblock = 16;

// JFIF luma in 8 bits, level-shifted to signed values as a codec holds them.
template <class T>
struct Luma {
  int width = 0, height = 0;
  std::vector<T> values, copy;
  Luma() {
    const auto& photo = zyr::test::photograph();
    if (photo.pixels.empty()) return;
    width = photo.width;
    height = photo.height;
    values.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < values.size(); ++i) {
      const uint8_t* px = &photo.pixels[3 * i];
      values[i] = static_cast<T>(((19595 * px[0] + 38470 * px[1] + 7471 * px[2] + 32768) >> 16) - 128);
    }
    copy.resize(values.size());
  }
  int step() const { return width * static_cast<int>(sizeof(T)); }
};

template <class T>
Luma<T>& luma() {
  static Luma<T> l;
  return l;
}

template <class T>
using RegionFn = zyrStatusCode (*)(T*, int, RegionSize);
template <class T>
using MacroblockFn = zyrStatusCode (*)(T*, int);

template <class T>
void region(benchmark::State& state, RegionFn<T> fn) {
  Luma<T>& l = luma<T>();
  if (l.values.empty()) return state.SkipWithError("no photograph");
  for (auto _ : state) {
    fn(l.values.data(), l.step(), {l.width, l.height});
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(l.values.size() * sizeof(T)));
}

template <class T>
void macroblocks(benchmark::State& state, MacroblockFn<T> fn) {
  Luma<T>& l = luma<T>();
  if (l.values.empty()) return state.SkipWithError("no photograph");
  const int across = l.width / kMacroblock, down = l.height / kMacroblock;
  for (auto _ : state) {
    for (int my = 0; my < down; ++my) {
      T* row = l.values.data() + static_cast<size_t>(my) * kMacroblock * l.width;
      for (int mx = 0; mx < across; ++mx) fn(row + mx * kMacroblock, l.step());
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(across) * down * kMacroblock * kMacroblock *
                          static_cast<int64_t>(sizeof(T)));
}

// memcpy of the bytes that `macroblocksOnly` or the whole image covers.
template <class T>
void copyBound(benchmark::State& state, bool macroblocksOnly) {
  Luma<T>& l = luma<T>();
  if (l.values.empty()) return state.SkipWithError("no photograph");
  const int width = macroblocksOnly ? l.width / kMacroblock * kMacroblock : l.width;
  const int height = macroblocksOnly ? l.height / kMacroblock * kMacroblock : l.height;
  const size_t rowBytes = static_cast<size_t>(width) * sizeof(T);
  for (auto _ : state) {
    if (width == l.width) {
      std::memcpy(l.copy.data(), l.values.data(), rowBytes * height);
    } else {
      for (int y = 0; y < height; ++y)
        std::memcpy(l.copy.data() + static_cast<size_t>(y) * l.width, l.values.data() + static_cast<size_t>(y) * l.width,
                    rowBytes);
    }
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(rowBytes) * height);
}

template <class T>
void addCases(const std::string& type, RegionFn<T> fwd, RegionFn<T> inv, MacroblockFn<T> fwd16, MacroblockFn<T> inv16) {
  using zyr::bench::addToRound;
  const std::string base = "JpegxrPCT/" + type;
  addToRound((base + "/FwdRegion/ours").c_str(), [fwd](benchmark::State& s) { region<T>(s, fwd); });
  addToRound((base + "/FwdRegion/peer:memcpy").c_str(), [](benchmark::State& s) { copyBound<T>(s, false); });
  addToRound((base + "/InvRegion/ours").c_str(), [inv](benchmark::State& s) { region<T>(s, inv); });
  addToRound((base + "/InvRegion/peer:memcpy").c_str(), [](benchmark::State& s) { copyBound<T>(s, false); });
  addToRound((base + "/Fwd16x16/ours").c_str(), [fwd16](benchmark::State& s) { macroblocks<T>(s, fwd16); });
  addToRound((base + "/Fwd16x16/peer:memcpy").c_str(), [](benchmark::State& s) { copyBound<T>(s, true); });
  addToRound((base + "/Inv16x16/ours").c_str(), [inv16](benchmark::State& s) { macroblocks<T>(s, inv16); });
  addToRound((base + "/Inv16x16/peer:memcpy").c_str(), [](benchmark::State& s) { copyBound<T>(s, true); });
}

const bool kRegistered = [] {
  for (int round = 0; round < zyr::bench::kRounds; ++round) {
    addCases<int16_t>("16s", zyriPCTFwd_JPEGXR_16s_C1IR, zyriPCTInv_JPEGXR_16s_C1IR, zyriPCTFwd16x16_JPEGXR_16s_C1IR,
                      zyriPCTInv16x16_JPEGXR_16s_C1IR);
    addCases<int32_t>("32s", zyriPCTFwd_JPEGXR_32s_C1IR, zyriPCTInv_JPEGXR_32s_C1IR, zyriPCTFwd16x16_JPEGXR_32s_C1IR,
                      zyriPCTInv16x16_JPEGXR_32s_C1IR);
  }
  return true;
}();

}  // namespace
