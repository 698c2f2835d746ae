// RGB to YCbCr planes of the photograph, 4:2:0, 4:2:2 and 4:4:4, against
// libjpeg-turbo's encoder-side conversion and down-sampling (tjEncodeYUV3).
// The peer picks its vector code at run time (ZYR_PEER_SSE2=1 holds it to
// SSE2, see the bench main).
#include <benchmark/benchmark.h>
#include <omp.h>
#include <turbojpeg.h>

#include <vector>

#include "support/image.h"
#include "zyrjp/zyrjp.h"

namespace {

// Times turning one interleaved RGB photograph into separate Y, Cb and Cr planes at three chroma
// samplings. A Sampling value picks both the conversion and the chroma size, so ours and peer run
// from the same constant. Both read the shared photograph, allocate their output before the timed
// loop and overwrite it in each iteration.
struct Sampling {
  int tjSubsamp, chromaWidthDivisor, chromaHeightDivisor;
};
constexpr Sampling k420 = {TJSAMP_420, 2, 2}, k422 = {TJSAMP_422, 2, 1}, k444 = {TJSAMP_444, 1, 1};

struct Planes {
  std::vector<uint8_t> y, cb, cr;
  int chromaWidth = 0;
  // The divisors give the chroma size: a 2268-column image has chroma rows of 1134 samples for
  // 4:2:0 and 4:2:2, and of 2268 for 4:4:4.
  Planes(int w, int h, Sampling s) : chromaWidth(w / s.chromaWidthDivisor) {
    y.resize(static_cast<size_t>(w) * h);
    cb.resize(static_cast<size_t>(chromaWidth) * (h / s.chromaHeightDivisor));
    cr.resize(cb.size());
  }
};

void ours(benchmark::State& state, Sampling s) {
  omp_set_num_threads(1);
  const auto& img = zyr::test::photograph();
  if (img.width == 0) return state.SkipWithError("no photograph");
  const int w = img.width, h = img.height;
  Planes p(w, h, s);
  uint8_t* dst[3] = {p.y.data(), p.cb.data(), p.cr.data()};
  const int steps[3] = {w, p.chromaWidth, p.chromaWidth};
  for (auto _ : state) {
    // The subsampled calls take a step for each plane; the 4:4:4 call takes one step, since its
    // three planes are all w wide.
    if (s.tjSubsamp == TJSAMP_420)
      zyriRGBToYCbCr411_JPEG_8u_C3P3R(img.pixels.data(), 3 * w, dst, steps, {w, h});
    else if (s.tjSubsamp == TJSAMP_422)
      zyriRGBToYCbCr422_JPEG_8u_C3P3R(img.pixels.data(), 3 * w, dst, steps, {w, h});
    else
      zyriRGBToYCbCr_JPEG_8u_C3P3R(img.pixels.data(), 3 * w, dst, w, {w, h});
    benchmark::ClobberMemory();
  }
}

void peer(benchmark::State& state, Sampling s) {
  const auto& img = zyr::test::photograph();
  if (img.width == 0) return state.SkipWithError("no photograph");
  const int w = img.width, h = img.height;
  tjhandle handle = tjInitCompress();
  // One buffer holds the three planes one after another. The row alignment of 1, which leaves rows
  // unpadded, must match the one given to tjEncodeYUV3, or the size no longer fits what it writes.
  std::vector<uint8_t> buf(tjBufSizeYUV2(w, 1, h, s.tjSubsamp));
  for (auto _ : state) {
    tjEncodeYUV3(handle, img.pixels.data(), w, 3 * w, h, TJPF_RGB, buf.data(), 1, s.tjSubsamp, 0);
    benchmark::ClobberMemory();
  }
  tjDestroy(handle);
}

}  // namespace

BENCHMARK_CAPTURE(ours, 420, k420)->Name("ColorForward/RGBToYCbCr420/ours");
BENCHMARK_CAPTURE(peer, 420, k420)->Name("ColorForward/RGBToYCbCr420/peer:libjpeg-turbo");
BENCHMARK_CAPTURE(ours, 422, k422)->Name("ColorForward/RGBToYCbCr422/ours");
BENCHMARK_CAPTURE(peer, 422, k422)->Name("ColorForward/RGBToYCbCr422/peer:libjpeg-turbo");
BENCHMARK_CAPTURE(ours, 444, k444)->Name("ColorForward/RGBToYCbCr444/ours");
BENCHMARK_CAPTURE(peer, 444, k444)->Name("ColorForward/RGBToYCbCr444/peer:libjpeg-turbo");
