// Encoding the photograph's coefficients progressively (quality 75, 4:2:0,
// the ten scans of jpeg_simple_progression), each scan with optimal tables:
// ours counts every scan's symbols with the statistics functions, builds its
// tables and codes it with the block encoders; libjpeg-turbo's
// jpeg_write_coefficients does the same from the block arrays it read (the
// transcoding path: nothing copied in), into a buffer it need not grow.
#include <benchmark/benchmark.h>
#include <jpeglib.h>
#include <omp.h>

#include <cstdio>
#include <vector>

#include "support/image.h"
#include "support/peer_coefficients.h"
#include "support/progressive_jfif.h"

namespace {

using namespace zyr::test;

struct Work {
  std::vector<uint8_t> file;
  progressive::File parsed;
  std::vector<progressive::Coefficients> coefs;  // one, when there is a photograph
  Work() {
    const RgbImage& img = photograph();
    if (img.width == 0) return;
    file = progressive::turboCompress(img.pixels.data(), img.width, img.height, 3, 75, true, 0);
    parsed = progressive::parse(file);
    coefs.push_back(progressive::turboReadCoefficients(file, parsed));
  }
};

const Work& work() {
  static const Work w;
  return w;
}

void EncodeOurs(benchmark::State& state) {
  omp_set_num_threads(1);
  const Work& w = work();
  if (w.coefs.empty()) return state.SkipWithError("no photograph");
  const std::vector<progressive::ScanHeader> script = progressive::simpleProgression(3);
  std::vector<uint8_t> out;
  for (auto _ : state) {
    if (progressive::writeProgressive(w.parsed, script, w.coefs[0], 0, out) != zyrStatusOk)
      return state.SkipWithError("encoding failed");
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["bytes"] = static_cast<double>(out.size());
}

void EncodeTurbo(benchmark::State& state) {
  const Work& w = work();
  if (w.coefs.empty()) return state.SkipWithError("no photograph");
  static PeerCoefficients peer(w.file);
  unsigned long size = 0;
  for (auto _ : state) {
    jpeg_compress_struct c;
    jpeg_error_mgr err;
    c.err = jpeg_std_error(&err);
    jpeg_create_compress(&c);
    unsigned char* buffer = peer.out.data();
    size = peer.out.size();
    jpeg_mem_dest(&c, &buffer, &size);
    jpeg_copy_critical_parameters(&peer.source, &c);
    jpeg_simple_progression(&c);
    jpeg_write_coefficients(&c, peer.arrays);
    jpeg_finish_compress(&c);
    jpeg_destroy_compress(&c);
    benchmark::DoNotOptimize(size);
    if (buffer != peer.out.data()) return state.SkipWithError("libjpeg-turbo outgrew its buffer");
  }
  state.counters["bytes"] = static_cast<double>(size);
}

}  // namespace

BENCHMARK(EncodeOurs)->Name("Progressive/EncodePhotograph/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeTurbo)->Name("Progressive/EncodePhotograph/peer:libjpeg-turbo")->Unit(benchmark::kMillisecond);
