// JPEG 2000 transforms on the photograph: one level of each in-place tile
// transform over its luma as one 2268x1512 tile (32-bit and 16-bit samples,
// both directions), and the component transforms over its three planes in
// place, each against memcpy of the same bytes, the bandwidth bound.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "support/image.h"
#include "support/rounds.h"
#include "zyrjp/zyrjp.h"

namespace {

// Moves 8-bit values from 0..255 to the signed range -128..127 that the integer planes below hold.
constexpr int kLevelShift = 128;  // T.800 G.1.2 for 8-bit samples

// The planes are tightly packed, width samples to a row, so a row step is simply width times the
// sample size. Without a photograph the sizes stay 0 and the vectors empty, which is what the
// benchmarks test before they run.
struct Photo {
  int width = 0, height = 0;
  std::vector<int32_t> luma32, r32, g32, b32;
  std::vector<int16_t> luma16, r16, g16, b16;
  std::vector<float> rf, gf, bf;
  Photo() {
    const auto& img = zyr::test::photograph();
    if (img.pixels.empty()) return;
    width = img.width, height = img.height;
    const std::size_t n = static_cast<std::size_t>(width) * height;
    for (std::size_t i = 0; i < n; ++i) {
      const int r = img.pixels[3 * i], g = img.pixels[3 * i + 1], b = img.pixels[3 * i + 2];
      // The weights add up to 256 and the 128 inside the shift rounds to nearest: white gives
      // (65280 + 128) >> 8 = 255, stored as 127, and black gives -128, so the value always fits 16
      // bits.
      const int y = ((77 * r + 150 * g + 29 * b + 128) >> 8) - kLevelShift;
      luma32.push_back(y), luma16.push_back(static_cast<int16_t>(y));
      r32.push_back(r - kLevelShift), g32.push_back(g - kLevelShift), b32.push_back(b - kLevelShift);
      r16.push_back(static_cast<int16_t>(r - kLevelShift)), g16.push_back(static_cast<int16_t>(g - kLevelShift)),
          b16.push_back(static_cast<int16_t>(b - kLevelShift));
      // Unlike the integer planes, the float planes keep 0..255 without the level shift.
      rf.push_back(static_cast<float>(r)), gf.push_back(static_cast<float>(g)), bf.push_back(static_cast<float>(b));
    }
  }
  TileRect tile() const { return {0, 0, width, height}; }
};

// Built on the first call and shared by all benchmarks, hence const: whatever transforms in place
// must work on its own copy.
const Photo& photo() {
  static const Photo p;
  return p;
}

template <class T>
using InPlace = zyrStatusCode (*)(T*, int, const TileRect*, uint8_t*);
using SizeQuery = zyrStatusCode (*)(const TileRect*, int*);

// The forward transform is timed on the luma; the inverse on its forward
// transform.  Repeating a transform in place keeps the work the same.
template <class T>
void tileOurs(benchmark::State& state, const std::vector<T>& luma, InPlace<T> forward, InPlace<T> inverse,
              SizeQuery query, bool timeInverse) {
  const Photo& p = photo();
  if (luma.empty()) return state.SkipWithError("no photograph");
  const TileRect t = p.tile();
  int size = 0;
  // The scratch size depends on the tile, so it is queried before the buffer is allocated.
  query(&t, &size);
  std::vector<uint8_t> scratch(static_cast<std::size_t>(size));
  // A private copy, since the transform overwrites its input and luma refers to the shared
  // photograph.
  std::vector<T> tile = luma;
  const int step = p.width * static_cast<int>(sizeof(T));
  // Prepares real coefficients for the inverse, outside the loop so that the forward pass is not
  // timed.
  if (timeInverse) forward(tile.data(), step, &t, scratch.data());
  InPlace<T> timed = timeInverse ? inverse : forward;
  for (auto _ : state) {
    timed(tile.data(), step, &t, scratch.data());
    // Makes the compiler treat the results as read, so the writes to memory cannot be dropped.
    benchmark::ClobberMemory();
  }
}

// Both buffers are filled before the loop, so the cost of first touching their pages stays out of
// the timing.
void copyBytes(benchmark::State& state, std::size_t bytes) {
  if (photo().width == 0) return state.SkipWithError("no photograph");
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
}

template <class T>
using Component = zyrStatusCode (*)(T* const[3], int, RegionSize);

// The planes come by value because f overwrites them; the copies are made at the call, before
// timing starts.
template <class T>
void componentOurs(benchmark::State& state, std::vector<T> r, std::vector<T> g, std::vector<T> b, Component<T> f) {
  const Photo& p = photo();
  if (r.empty()) return state.SkipWithError("no photograph");
  T* planes[3] = {r.data(), g.data(), b.data()};
  for (auto _ : state) {
    f(planes, p.width * static_cast<int>(sizeof(T)), {p.width, p.height});
    benchmark::ClobberMemory();
  }
}

// Here sample is the bytes per pixel over all planes copied: 4 for 2268x1512 gives 13,716,864. The
// cast comes first so that the product is formed in size_t.
std::size_t tileBytes(std::size_t sample) { return static_cast<std::size_t>(photo().width) * photo().height * sample; }

using zyr::bench::addToRound;
using zyr::bench::kRounds;

// The initialiser runs during static initialisation and does the registering; the stored bool
// carries no information.
const bool kRegistered = [] {
  for (int round = 0; round < kRounds; ++round) {
    for (const bool inverse : {false, true}) {
      const std::string dir = inverse ? "Inv" : "Fwd";
      // Queues each case directly followed by its memcpy peer of equal size. The inner lambda
      // captures sample by value, as it must not refer to this call's parameter when it runs
      // later.
      const auto add = [&](const std::string& name, std::size_t sample, auto ours) {
        addToRound(("Jpeg2000Transform/" + name + "/ours").c_str(), ours);
        addToRound(("Jpeg2000Transform/" + name + "/peer:memcpy").c_str(),
                   [sample](benchmark::State& s) { copyBytes(s, tileBytes(sample)); });
      };
      // The photograph is first touched inside the lambda, so registering does not load it.
      add("WT" + dir + "_B53_32s", 4, [inverse](benchmark::State& s) {
        tileOurs<int32_t>(s, photo().luma32, zyriWTFwd_B53_JPEG2K_32s_C1IR, zyriWTInv_B53_JPEG2K_32s_C1IR,
                          zyriWTGetBufSize_B53_JPEG2K_32s_C1IR, inverse);
      });
      add("WT" + dir + "_D97_32s", 4, [inverse](benchmark::State& s) {
        tileOurs<int32_t>(s, photo().luma32, zyriWTFwd_D97_JPEG2K_32s_C1IR, zyriWTInv_D97_JPEG2K_32s_C1IR,
                          zyriWTGetBufSize_D97_JPEG2K_32s_C1IR, inverse);
      });
      add("WT" + dir + "_B53_16s", 2, [inverse](benchmark::State& s) {
        tileOurs<int16_t>(s, photo().luma16, zyriWTFwd_B53_JPEG2K_16s_C1IR, zyriWTInv_B53_JPEG2K_16s_C1IR,
                          zyriWTGetBufSize_B53_JPEG2K_16s_C1IR, inverse);
      });
      add("WT" + dir + "_D97_16s", 2, [inverse](benchmark::State& s) {
        tileOurs<int16_t>(s, photo().luma16, zyriWTFwd_D97_JPEG2K_16s_C1IR, zyriWTInv_D97_JPEG2K_16s_C1IR,
                          zyriWTGetBufSize_D97_JPEG2K_16s_C1IR, inverse);
      });
      // The component transforms on the three planes, against copying them.
      add("RCT" + dir + "_16s_P3IR", 6, [inverse](benchmark::State& s) {
        // 6 bytes per pixel are three 16-bit planes. Both directions start from the pixel planes;
        // the inverse is not fed a forward result, as it is in tileOurs.
        const Photo& p = photo();
        componentOurs<int16_t>(s, p.r16, p.g16, p.b16, inverse ? zyriRCTInv_JPEG2K_16s_P3IR : zyriRCTFwd_JPEG2K_16s_P3IR);
      });
      add("RCT" + dir + "_32s_P3IR", 12, [inverse](benchmark::State& s) {
        const Photo& p = photo();
        componentOurs<int32_t>(s, p.r32, p.g32, p.b32, inverse ? zyriRCTInv_JPEG2K_32s_P3IR : zyriRCTFwd_JPEG2K_32s_P3IR);
      });
      add("ICT" + dir + "_16s_P3IR", 6, [inverse](benchmark::State& s) {
        const Photo& p = photo();
        componentOurs<int16_t>(s, p.r16, p.g16, p.b16, inverse ? zyriICTInv_JPEG2K_16s_P3IR : zyriICTFwd_JPEG2K_16s_P3IR);
      });
      add("ICT" + dir + "_32s_P3IR", 12, [inverse](benchmark::State& s) {
        const Photo& p = photo();
        componentOurs<int32_t>(s, p.r32, p.g32, p.b32, inverse ? zyriICTInv_JPEG2K_32s_P3IR : zyriICTFwd_JPEG2K_32s_P3IR);
      });
      // Three planes of 4-byte floats make 12 bytes per pixel, the same copy size as the 32-bit
      // integer cases.
      add("ICT" + dir + "_32f_P3IR", 12, [inverse](benchmark::State& s) {
        const Photo& p = photo();
        componentOurs<float>(s, p.rf, p.gf, p.bf, inverse ? zyriICTInv_JPEG2K_32f_P3IR : zyriICTFwd_JPEG2K_32f_P3IR);
      });
    }
  }
  return true;
}();

}  // namespace
