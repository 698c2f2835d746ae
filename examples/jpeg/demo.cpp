// zyrjp_jpeg_demo: encodes a photograph with the example codec, decodes it
// back, and sets size, quality and the time of each step beside
// libjpeg-turbo's on the same work.  One thread on both sides.
//
//   zyrjp_jpeg_demo [options] [input.ppm]
//     -q N            quality 1..100 (90)
//     -s 444|422|420|grey   chroma sampling (420)
//     -p              progressive
//     -o              optimal Huffman tables (baseline; progressive always)
//     -r N            restart interval in MCUs (0)
//     -f              replicate chroma when decoding (faster; no smoothing)
//     -n N            rounds to time, the best one counts (5)
//     -w out.jpg      write the encoded file
//     -d out.ppm      write the decoded image
//     -c DB           check: fail (exit 1) when our PSNR is more than DB below
//                     libjpeg-turbo's, or when this example was compiled
//                     without optimisation
//     -b ssse3|v3|v4  check: fail unless the loader picked this build
#include <omp.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

#include "build_info.h"
#include "codec.h"
#include "turbo_peer.h"
#include <zyrjp/zyrjp.h>

using namespace jpeg_example;

namespace {

constexpr const char* kDefaultInput = "/usr/share/libjxl-testdata/jxl/flower/flower.pnm";

struct Options {
  EncodeSettings encode;
  DecodeSettings decode;
  int rounds = 5;
  std::string input = kDefaultInput, jpegOut, imageOut;
  double psnrTolerance = -1;  // dB; negative: no check
  std::string expectedBuild;
};

bool parseOptions(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "-q" && hasValue) o.encode.quality = std::atoi(argv[++i]);
    else if (a == "-s" && hasValue) {
      const std::string s = argv[++i];
      if (s == "444") o.encode.sampling = Sampling::k444;
      else if (s == "422") o.encode.sampling = Sampling::k422;
      else if (s == "420") o.encode.sampling = Sampling::k420;
      else if (s == "grey" || s == "gray") o.encode.sampling = Sampling::kGrey;
      else return false;
    } else if (a == "-p") o.encode.progressive = true;
    else if (a == "-o") o.encode.optimalTables = true;
    else if (a == "-r" && hasValue) o.encode.restartInterval = std::atoi(argv[++i]);
    else if (a == "-f") o.decode.replicateChroma = true;
    else if (a == "-n" && hasValue) o.rounds = std::max(1, std::atoi(argv[++i]));
    else if (a == "-w" && hasValue) o.jpegOut = argv[++i];
    else if (a == "-d" && hasValue) o.imageOut = argv[++i];
    else if (a == "-c" && hasValue) o.psnrTolerance = std::atof(argv[++i]);
    else if (a == "-b" && hasValue) o.expectedBuild = argv[++i];
    else if (!a.empty() && a[0] != '-') o.input = a;
    else return false;
  }
  return true;
}

// Runs f `rounds` times; returns the best time in milliseconds, or a negative
// value when f fails.
template <class F>
double bestMs(int rounds, F&& f) {
  double best = 1e30;
  for (int i = 0; i < rounds; ++i) {
    const auto t = std::chrono::steady_clock::now();
    if (!f()) return -1;
    best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
  }
  return best;
}

const char* samplingName(Sampling s) {
  switch (s) {
    case Sampling::k444: return "4:4:4";
    case Sampling::k422: return "4:2:2";
    case Sampling::k420: return "4:2:0";
    default: return "grey";
  }
}

void printRow(const char* step, double ours, double peer) {
  if (peer > 0)
    std::printf("  %-34s %9.2f ms %9.2f ms   %5.2fx\n", step, ours, peer, peer / ours);
  else
    std::printf("  %-34s %9.2f ms\n", step, ours);
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!parseOptions(argc, argv, o)) {
    std::fprintf(stderr, "usage: %s [-q N] [-s 444|422|420|grey] [-p] [-o] [-r N] [-f] [-n N] [-w out.jpg] "
                 "[-d out.ppm] [-c DB] [-b ssse3|v3|v4] [input.ppm]\n", argv[0]);
    return 2;
  }
  omp_set_num_threads(1);  // one thread, as libjpeg-turbo
  std::string error;
  Image source;
  if (!readPnm(o.input, source, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (source.channels == 1) o.encode.sampling = Sampling::kGrey;
  // The reference for PSNR: the source itself, or its luma for a grey file.
  Image reference = source;
  if (o.encode.sampling == Sampling::kGrey && source.channels == 3) {
    reference.resize(source.width, source.height, 1);
    if (zyriRGBToY_JPEG_8u_C3C1R(source.pixels.data(), source.step(), reference.pixels.data(), reference.step(),
                                 RegionSize{source.width, source.height}) != zyrStatusOk) {
      std::fprintf(stderr, "luma conversion failed\n");
      return 1;
    }
  }

  // Ours: encode and decode, the best of the rounds; then, in rounds of
  // their own (the clock readings cost a little), the time of each step.
  std::vector<uint8_t> ours, peer;
  Image ourImage, peerImage;
  const double encodeMs = bestMs(o.rounds, [&] { return encode(source, o.encode, ours, error); });
  if (encodeMs < 0) {
    std::fprintf(stderr, "encode: %s\n", error.c_str());
    return 1;
  }
  const double decodeMs = bestMs(o.rounds, [&] { return decode(ours, o.decode, ourImage, error); });
  if (decodeMs < 0) {
    std::fprintf(stderr, "decode: %s\n", error.c_str());
    return 1;
  }
  StepTimes bestEncode, bestDecode;
  bestEncode.colour = bestDecode.colour = 1e30;
  for (int i = 0; i < o.rounds; ++i) {
    StepTimes encodeSteps, decodeSteps;
    if (!encode(source, o.encode, ours, error, &encodeSteps) || !decode(ours, o.decode, ourImage, error, &decodeSteps)) {
      std::fprintf(stderr, "timed steps: %s\n", error.c_str());
      return 1;
    }
    if (encodeSteps.total() < bestEncode.total()) bestEncode = encodeSteps;
    if (decodeSteps.total() < bestDecode.total()) bestDecode = decodeSteps;
  }

  // libjpeg-turbo on the same work.
  const double peerEncodeMs = bestMs(o.rounds, [&] { return turboEncode(source, o.encode, peer, error); });
  const double peerDecodeMs =
      bestMs(o.rounds, [&] { return turboDecode(peer, o.decode.replicateChroma, peerImage, error); });
  if (peerEncodeMs < 0 || peerDecodeMs < 0) {
    std::fprintf(stderr, "libjpeg-turbo: %s\n", error.c_str());
    return 1;
  }
  TurboSteps peerSteps;
  const bool haveSteps = turboSteps(source, o.encode, peer, o.rounds, peerSteps, error);

  const Difference ourQuality = compare(ourImage, reference), peerQuality = compare(peerImage, reference);
  std::printf("%s: %dx%d, quality %d, %s, %s%s, restart interval %d, one thread\n", o.input.c_str(), source.width,
              source.height, o.encode.quality, samplingName(o.encode.sampling),
              o.encode.progressive ? "progressive" : "baseline",
              o.encode.optimalTables && !o.encode.progressive ? " with optimal tables" : "", o.encode.restartInterval);
  const LibraryBuild build = loadedLibraryBuild();
  std::printf("library build: %s, %s\n", build.description.c_str(), build.path.c_str());
  if (!exampleOptimised())
    std::printf("warning: this example was compiled without optimisation; its timings are not the library's\n");
  std::printf("  %-34s %12s %12s\n", "", "zyrjp", "libjpeg-turbo");
  std::printf("  %-34s %9zu B  %9zu B\n", "file size", ours.size(), peer.size());
  std::printf("  %-34s %9.2f dB %9.2f dB\n", "PSNR against the source", ourQuality.psnr, peerQuality.psnr);
  std::printf("encode                                  zyrjp  libjpeg-turbo  peer/ours\n");
  printRow("colour conversion and sampling", bestEncode.colour * 1e3, haveSteps ? peerSteps.encodeColour * 1e3 : 0);
  printRow("DCT and quantisation", bestEncode.dct * 1e3, 0);
  printRow("Huffman coding", bestEncode.entropy * 1e3, 0);
  // TurboJPEG's step calls take no optimal-table or restart setting, so
  // with those its coding step does other work than ours and is not shown.
  const bool sameCoding = !(o.encode.optimalTables && !o.encode.progressive) && o.encode.restartInterval == 0;
  printRow("DCT, quantisation and Huffman", (bestEncode.dct + bestEncode.entropy) * 1e3,
           haveSteps && sameCoding ? peerSteps.encodeCoding * 1e3 : 0);
  printRow("whole encode", encodeMs, peerEncodeMs);
  std::printf("decode\n");
  printRow("Huffman decoding", bestDecode.entropy * 1e3, 0);
  printRow("inverse DCT", bestDecode.dct * 1e3, 0);
  printRow("Huffman decoding and inverse DCT", (bestDecode.entropy + bestDecode.dct) * 1e3,
           haveSteps ? peerSteps.decodeCoding * 1e3 : 0);
  printRow(o.decode.replicateChroma ? "colour conversion (replicated)" : "up-sampling and colour conversion",
           bestDecode.colour * 1e3, haveSteps ? peerSteps.decodeColour * 1e3 : 0);
  printRow("whole decode", decodeMs, peerDecodeMs);
  if (haveSteps)
    std::printf("(libjpeg-turbo's steps: tjEncodeYUV3 + tjCompressFromYUV, tjDecompressToYUV2 + tjDecodeYUV)\n");

  bool checked = true;
  if (!o.expectedBuild.empty() && build.name != o.expectedBuild) {
    std::printf("build check: FAIL, the loader picked %s, not %s\n", build.name.c_str(), o.expectedBuild.c_str());
    checked = false;
  }
  if (o.psnrTolerance >= 0) {
    const bool close = ourQuality.psnr >= peerQuality.psnr - o.psnrTolerance;
    std::printf("quality check: %s, PSNR %.2f dB against libjpeg-turbo's %.2f dB (at most %.2f dB below)\n",
                close ? "ok" : "FAIL", ourQuality.psnr, peerQuality.psnr, o.psnrTolerance);
    if (!exampleOptimised()) std::printf("optimisation check: FAIL, the example was compiled without it\n");
    checked = checked && close && exampleOptimised();
  }

  if (!o.jpegOut.empty()) {
    std::ofstream f(o.jpegOut, std::ios::binary);
    f.write(reinterpret_cast<const char*>(ours.data()), static_cast<std::streamsize>(ours.size()));
  }
  if (!o.imageOut.empty() && !writePnm(o.imageOut, ourImage, error)) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  return checked ? 0 : 1;
}
