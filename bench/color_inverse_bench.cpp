// YCbCr planes made from the photograph back to R, G, B pixels, 4:2:0, 4:2:2
// and 4:4:4, against libjpeg-turbo's planar decoder with the same sampling
// (which repeats chroma, as ours does).  One thread.  The peer picks its
// vector code at run time; in the baseline build it is held to its SSE2 code
// (JSIMD_FORCESSE2), the same class as ours, unless ZYR_PEER_ANY_SIMD is set.
#include <benchmark/benchmark.h>
#include <omp.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <vector>

#include "support/image.h"
#include "zyrjp/zyrjp.h"

namespace {

#if defined(ZYR_ISA_ssse3)
// Read by the peer once, at its first call.
const bool kPeerHeldToSse2 = [] {
  if (!std::getenv("ZYR_PEER_ANY_SIMD")) setenv("JSIMD_FORCESSE2", "1", 0);
  return true;
}();
#endif

struct YuvImage {
  int width = 0, height = 0, subsamp = 0;
  std::vector<uint8_t> planes[3];
  int strides[3] = {};
  std::vector<uint8_t> rgb;
};

const YuvImage& yuv(int subsamp) {
  static YuvImage images[3];
  YuvImage& im = images[subsamp == TJSAMP_444 ? 0 : subsamp == TJSAMP_422 ? 1 : 2];
  if (!im.planes[0].empty()) return im;
  const auto& photo = zyr::test::photograph();
  im.width = photo.width;
  im.height = photo.height;
  im.subsamp = subsamp;
  unsigned char* ptrs[3];
  for (int k = 0; k < 3; ++k) {
    im.strides[k] = tjPlaneWidth(k, im.width, subsamp);
    im.planes[k].resize(static_cast<size_t>(im.strides[k]) * tjPlaneHeight(k, im.height, subsamp));
    ptrs[k] = im.planes[k].data();
  }
  tjhandle h = tjInitCompress();
  tjEncodeYUVPlanes(h, photo.pixels.data(), im.width, 3 * im.width, im.height, TJPF_RGB, ptrs, im.strides, subsamp, 0);
  tjDestroy(h);
  im.rgb.resize(static_cast<size_t>(im.width) * im.height * 3);
  return im;
}

// Rows converted per call: the whole photograph, or one 16-row band (an MCU
// row of 4:2:0, what a decoder converts at a time), which stays in cache.
constexpr int kWhole = 0, kBandRows = 16;

int rowsOf(const YuvImage& im, int rows) { return rows == kWhole ? im.height : rows; }

template <int Subsamp, int Rows>
void ours(benchmark::State& state) {
  omp_set_num_threads(1);
  YuvImage& im = const_cast<YuvImage&>(yuv(Subsamp));
  if (im.width == 0) return state.SkipWithError("photograph missing");
  const uint8_t* planes[3] = {im.planes[0].data(), im.planes[1].data(), im.planes[2].data()};
  const RegionSize size{im.width, rowsOf(im, Rows)};
  for (auto _ : state) {
    if constexpr (Subsamp == TJSAMP_444) {
      zyriYCbCrToRGB_JPEG_8u_P3C3R(planes, im.strides[0], im.rgb.data(), 3 * im.width, size);
    } else if constexpr (Subsamp == TJSAMP_422) {
      zyriYCbCr422ToRGB_JPEG_8u_P3C3R(planes, im.strides, im.rgb.data(), 3 * im.width, size);
    } else {
      zyriYCbCr411ToRGB_JPEG_8u_P3C3R(planes, im.strides, im.rgb.data(), 3 * im.width, size);
    }
    benchmark::ClobberMemory();
  }
}

template <int Subsamp, int Rows>
void peer(benchmark::State& state) {
  YuvImage& im = const_cast<YuvImage&>(yuv(Subsamp));
  if (im.width == 0) return state.SkipWithError("photograph missing");
  const unsigned char* planes[3] = {im.planes[0].data(), im.planes[1].data(), im.planes[2].data()};
  tjhandle h = tjInitDecompress();
  for (auto _ : state) {
    tjDecodeYUVPlanes(h, planes, im.strides, Subsamp, im.rgb.data(), im.width, 3 * im.width, rowsOf(im, Rows),
                      TJPF_RGB, 0);
    benchmark::ClobberMemory();
  }
  tjDestroy(h);
}

}  // namespace

#define ZYR_INVERSE_CASE(Case, Subsamp)                                                                   \
  BENCHMARK(ours<Subsamp, kWhole>)->Name("ColorInverse/" Case "/ours")->Unit(benchmark::kMicrosecond);       \
  BENCHMARK(peer<Subsamp, kWhole>)->Name("ColorInverse/" Case "/peer:tjDecodeYUV")->Unit(benchmark::kMicrosecond); \
  BENCHMARK(ours<Subsamp, kBandRows>)->Name("ColorInverse/" Case "Band16/ours");                             \
  BENCHMARK(peer<Subsamp, kBandRows>)->Name("ColorInverse/" Case "Band16/peer:tjDecodeYUV");

ZYR_INVERSE_CASE("YCbCr420ToRGB", TJSAMP_420)
ZYR_INVERSE_CASE("YCbCr422ToRGB", TJSAMP_422)
ZYR_INVERSE_CASE("YCbCr444ToRGB", TJSAMP_444)
