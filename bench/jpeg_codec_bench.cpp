// The headline: the example JPEG codec (examples/jpeg, every coding step a
// library call) against libjpeg-turbo on the photograph, quality 90, 4:2:0,
// baseline, one thread.  Encode is pixels to a complete file; decode is a
// complete file (libjpeg-turbo's, the same bytes for both) to pixels, with
// the triangle-filter chroma of both decoders' defaults, and with replicated
// chroma (TJFLAG_FASTUPSAMPLE) as a second case.  libjpeg-turbo runs twice:
// with TurboJPEG's default (fast, less accurate) DCT, and with the accurate
// integer DCT (TJFLAG_ACCURATEDCT), the precision of the library's.  The peer
// runs the best vector code of the machine (AVX2 where there is one) in every
// program unless ZYR_PEER_SSE2=1 holds it to SSE2 (see the bench main).  Our
// encode writes into the same vector every time, as the peer writes into one
// buffer (TJFLAG_NOREALLOC).
#include <benchmark/benchmark.h>
#include <omp.h>
#include <turbojpeg.h>

#include <vector>

#include "jpeg/codec.h"
#include "support/image.h"
#include "support/rounds.h"

namespace {

constexpr int kQuality = 90;

struct Work {
  jpeg_example::Image image;
  std::vector<uint8_t> peerFile;  // libjpeg-turbo's file of the photograph
  bool ok = false;
  Work() {
    const zyr::test::RgbImage& photo = zyr::test::photograph();
    if (photo.pixels.empty()) return;
    image.width = photo.width;
    image.height = photo.height;
    image.channels = 3;
    image.pixels = photo.pixels;
    tjhandle h = tjInitCompress();
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    ok = tjCompress2(h, image.pixels.data(), image.width, image.step(), image.height, TJPF_RGB, &buffer, &size,
                     TJSAMP_420, kQuality, 0) == 0;
    if (ok) peerFile.assign(buffer, buffer + size);
    tjFree(buffer);
    tjDestroy(h);
  }
};

Work& work() {
  static Work w;
  return w;
}

void EncodeOurs(benchmark::State& state) {
  omp_set_num_threads(1);
  Work& w = work();
  if (!w.ok) return state.SkipWithError("photograph missing");
  jpeg_example::EncodeSettings s;  // quality 90, 4:2:0, baseline
  std::vector<uint8_t> file;
  std::string error;
  for (auto _ : state) {
    if (!jpeg_example::encode(w.image, s, file, error)) return state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(file.data());
  }
  state.counters["bytes"] = static_cast<double>(file.size());
}

void EncodePeer(benchmark::State& state, int flags) {
  Work& w = work();
  if (!w.ok) return state.SkipWithError("photograph missing");
  tjhandle h = tjInitCompress();
  std::vector<uint8_t> buffer(tjBufSize(w.image.width, w.image.height, TJSAMP_420));
  unsigned long size = 0;
  for (auto _ : state) {
    unsigned char* out = buffer.data();
    size = buffer.size();
    if (tjCompress2(h, w.image.pixels.data(), w.image.width, w.image.step(), w.image.height, TJPF_RGB, &out, &size,
                    TJSAMP_420, kQuality, flags | TJFLAG_NOREALLOC) != 0)
      return state.SkipWithError(tjGetErrorStr2(h));
    benchmark::DoNotOptimize(out);
  }
  state.counters["bytes"] = static_cast<double>(size);
  tjDestroy(h);
}

void DecodeOurs(benchmark::State& state, bool replicateChroma) {
  omp_set_num_threads(1);
  Work& w = work();
  if (!w.ok) return state.SkipWithError("photograph missing");
  jpeg_example::DecodeSettings s;
  s.replicateChroma = replicateChroma;
  jpeg_example::Image out;
  std::string error;
  for (auto _ : state) {
    if (!jpeg_example::decode(w.peerFile, s, out, error)) return state.SkipWithError(error.c_str());
    benchmark::DoNotOptimize(out.pixels.data());
  }
}

void DecodePeer(benchmark::State& state, bool replicateChroma, int flags) {
  Work& w = work();
  if (!w.ok) return state.SkipWithError("photograph missing");
  tjhandle h = tjInitDecompress();
  std::vector<uint8_t> out(w.image.pixels.size());
  for (auto _ : state) {
    if (tjDecompress2(h, w.peerFile.data(), w.peerFile.size(), out.data(), w.image.width, w.image.step(),
                      w.image.height, TJPF_RGB, flags | (replicateChroma ? TJFLAG_FASTUPSAMPLE : 0)) != 0)
      return state.SkipWithError(tjGetErrorStr2(h));
    benchmark::DoNotOptimize(out.data());
  }
  tjDestroy(h);
}

// Ours and the peer alternate, case by case, for a few rounds.
using zyr::bench::kRounds;
using zyr::bench::addToRound;

const bool kRegistered = [] {
  for (int round = 0; round < kRounds; ++round) {
    addToRound("JpegCodec/Encode420q90/ours", EncodeOurs);
    addToRound("JpegCodec/Encode420q90/peer:libjpeg-turbo", [](benchmark::State& s) { EncodePeer(s, 0); });
    addToRound("JpegCodec/Encode420q90/peer:libjpeg-turbo-accurate",
        [](benchmark::State& s) { EncodePeer(s, TJFLAG_ACCURATEDCT); });
    addToRound("JpegCodec/Decode420q90/ours", [](benchmark::State& s) { DecodeOurs(s, false); });
    addToRound("JpegCodec/Decode420q90/peer:libjpeg-turbo", [](benchmark::State& s) { DecodePeer(s, false, 0); });
    addToRound("JpegCodec/Decode420q90/peer:libjpeg-turbo-accurate",
        [](benchmark::State& s) { DecodePeer(s, false, TJFLAG_ACCURATEDCT); });
    addToRound("JpegCodec/Decode420q90Replicated/ours", [](benchmark::State& s) { DecodeOurs(s, true); });
    addToRound("JpegCodec/Decode420q90Replicated/peer:libjpeg-turbo", [](benchmark::State& s) { DecodePeer(s, true, 0); });
    addToRound("JpegCodec/Decode420q90Replicated/peer:libjpeg-turbo-accurate",
        [](benchmark::State& s) { DecodePeer(s, true, TJFLAG_ACCURATEDCT); });
  }
  return true;
}();

}  // namespace
