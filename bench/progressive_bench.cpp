// Decoding the progressive scans of the photograph, written by libjpeg-turbo
// with its default progression (jpeg_simple_progression, quality 75, 4:2:0):
// our block decoders over every scan into whole-image coefficient planes,
// against libjpeg-turbo's jpeg_read_coefficients of the same file.  Both sides
// start from the file in memory and end with every coefficient decoded; ours
// clears its planes and builds its tables inside the timed loop, as the peer
// allocates and clears its own.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <omp.h>

#include <cstdio>
#include <vector>

#include "support/image.h"
#include "support/progressive_jfif.h"

namespace {

using namespace zyr::test;

struct Photograph {
  std::vector<uint8_t> file;
  progressive::File parsed;
  Photograph() {
    const RgbImage& img = photograph();
    if (img.width == 0) return;
    file = progressive::turboCompress(img.pixels.data(), img.width, img.height, 3, 75, true, 0);
    parsed = progressive::parse(file);
  }
};

const Photograph& progressivePhotograph() {
  static const Photograph p;
  return p;
}

void DecodeOurs(benchmark::State& state) {
  omp_set_num_threads(1);
  const Photograph& p = progressivePhotograph();
  if (p.file.empty()) return state.SkipWithError("no photograph");
  const progressive::Geometry g(p.parsed);
  progressive::Coefficients coefs(g);
  for (auto _ : state) {
    coefs.clear();
    for (const auto& s : p.parsed.scans) {
      const progressive::DecodeTables tables(s);
      if (progressive::decodeScan(p.parsed, g, s, tables, coefs, s.data.data(), int(s.data.size())) != zyrStatusOk)
        return state.SkipWithError("decoding failed");
    }
    benchmark::DoNotOptimize(coefs.planes[0].data());
    benchmark::ClobberMemory();
  }
}

void DecodeTurbo(benchmark::State& state) {
  const Photograph& p = progressivePhotograph();
  if (p.file.empty()) return state.SkipWithError("no photograph");
  for (auto _ : state) {
    jpeg_decompress_struct d;
    jpeg_error_mgr err;
    d.err = jpeg_std_error(&err);
    jpeg_create_decompress(&d);
    jpeg_mem_src(&d, p.file.data(), static_cast<unsigned long>(p.file.size()));
    jpeg_read_header(&d, TRUE);
    jvirt_barray_ptr* arrays = jpeg_read_coefficients(&d);
    benchmark::DoNotOptimize(arrays);
    jpeg_finish_decompress(&d);
    jpeg_destroy_decompress(&d);
  }
}

}  // namespace

BENCHMARK(DecodeOurs)->Name("Progressive/DecodePhotograph/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(DecodeTurbo)->Name("Progressive/DecodePhotograph/peer:libjpeg-turbo")->Unit(benchmark::kMillisecond);
