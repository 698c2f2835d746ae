// zyrjp_jpeg_interop: the example codec against libjpeg-turbo.
//
//  - Files the example writes are decoded by libjpeg-turbo (tjDecompress2)
//    to a PSNR at most 0.1 dB below that of libjpeg-turbo's own file at the
//    same settings (TurboJPEG's defaults, whose forward DCT is its fast one),
//    and are at most 1% larger.  They come out 1-4% smaller at about the same
//    PSNR, so only a loss counts.  Against libjpeg-turbo's 32-bit accurate
//    DCT the library's 16-bit forward transform gives up to 0.2 dB (at q95)
//    for those smaller files.
//  - Files libjpeg-turbo writes, baseline and progressive, with and without
//    restart intervals, are decoded by the example to within 45 dB of
//    libjpeg-turbo's own decoding of them (the largest difference is shown).
//  - Tiny images (a pixel, a row, a column) decode from the files the
//    example writes to within 40 dB of their source.
//  - The standard tables are those libjpeg-turbo writes, and damaged files
//    end in an error or an image, never in a crash.
// Prints one line per case and "N passed, M failed"; exits non-zero on a
// failure.
#include <omp.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "codec.h"
#include "jfif.h"
#include "standard_tables.h"
#include "turbo_peer.h"
#include <zyrjp/zyrjp.h>

using namespace jpeg_example;

namespace {

constexpr const char* kPhotograph = "/usr/share/libjxl-testdata/jxl/flower/flower.pnm";
constexpr double kPsnrTolerance = 0.1;     // dB
constexpr double kSizeTolerance = 0.01;    // relative
constexpr double kDecoderPsnr = 45;        // dB
constexpr double kEdgeSizePsnr = 40;       // dB, a tiny image at quality 90 against its source

int passed = 0, failed = 0;

void report(bool ok, const std::string& name, const std::string& detail) {
  (ok ? passed : failed)++;
  std::printf("%-4s %-44s %s\n", ok ? "ok" : "FAIL", name.c_str(), detail.c_str());
}

const char* samplingName(Sampling s) {
  switch (s) {
    case Sampling::k444: return "4:4:4";
    case Sampling::k422: return "4:2:2";
    case Sampling::k420: return "4:2:0";
    default: return "grey";
  }
}

std::string caseName(const Image& image, const EncodeSettings& s) {
  char b[96];
  std::snprintf(b, sizeof b, "%dx%d q%d %s %s%s r%d", image.width, image.height, s.quality, samplingName(s.sampling),
                s.progressive ? "progressive" : "baseline", s.optimalTables ? " optimal" : "", s.restartInterval);
  return b;
}

// The luma of an RGB image, through the library: the reference of grey files.
Image lumaOf(const Image& rgb) {
  Image y;
  y.resize(rgb.width, rgb.height, 1);
  zyriRGBToY_JPEG_8u_C3C1R(rgb.pixels.data(), rgb.step(), y.pixels.data(), y.step(), RegionSize{rgb.width, rgb.height});
  return y;
}

// Our file, decoded by libjpeg-turbo, against libjpeg-turbo's file.
void writerCase(const Image& source, const EncodeSettings& s) {
  const std::string name = "writer " + caseName(source, s);
  std::string error;
  std::vector<uint8_t> ours, peer;
  Image ourDecoded, peerDecoded;
  if (!encode(source, s, ours, error)) return report(false, name, "encode: " + error);
  if (!turboDecode(ours, false, ourDecoded, error)) return report(false, name, "libjpeg-turbo rejects it: " + error);
  if (!turboEncode(source, s, peer, error) || !turboDecode(peer, false, peerDecoded, error))
    return report(false, name, "libjpeg-turbo: " + error);
  const Image reference = s.sampling == Sampling::kGrey ? lumaOf(source) : source;
  const double ourPsnr = compare(ourDecoded, reference).psnr, peerPsnr = compare(peerDecoded, reference).psnr;
  const double sizeChange = static_cast<double>(ours.size()) / static_cast<double>(peer.size()) - 1;
  char detail[160];
  std::snprintf(detail, sizeof detail, "size %zu vs %zu (%+.2f%%), PSNR %.3f vs %.3f dB", ours.size(), peer.size(),
                100 * sizeChange, ourPsnr, peerPsnr);
  report(ourPsnr >= peerPsnr - kPsnrTolerance && sizeChange <= kSizeTolerance, name, detail);
}

// A tiny image: too few samples for the size and PSNR of two encoders to
// follow each other closely, so our file, decoded by libjpeg-turbo, is held
// against the source alone.
void edgeSizeCase(const Image& source, const EncodeSettings& s) {
  const std::string name = "writer " + caseName(source, s);
  std::string error;
  std::vector<uint8_t> ours;
  Image decoded;
  if (!encode(source, s, ours, error)) return report(false, name, "encode: " + error);
  if (!turboDecode(ours, false, decoded, error)) return report(false, name, "libjpeg-turbo rejects it: " + error);
  const Difference diff = compare(decoded, s.sampling == Sampling::kGrey ? lumaOf(source) : source);
  char detail[96];
  std::snprintf(detail, sizeof detail, "PSNR %.2f dB, largest difference %d", diff.psnr, diff.largest);
  report(diff.psnr > kEdgeSizePsnr, name, detail);
}

// libjpeg-turbo's file, decoded by us, against libjpeg-turbo's decoding.
void readerCase(const Image& source, const EncodeSettings& s, bool replicateChroma) {
  const std::string name = std::string(replicateChroma ? "reader/fast " : "reader ") + caseName(source, s);
  std::string error;
  std::vector<uint8_t> peer;
  Image ours, theirs;
  if (!turboEncode(source, s, peer, error) || !turboDecode(peer, replicateChroma, theirs, error))
    return report(false, name, "libjpeg-turbo: " + error);
  DecodeSettings d;
  d.replicateChroma = replicateChroma;
  if (!decode(peer, d, ours, error)) return report(false, name, "decode: " + error);
  const Difference diff = compare(ours, theirs);
  char detail[96];
  std::snprintf(detail, sizeof detail, "PSNR %.2f dB, largest difference %d", diff.psnr, diff.largest);
  report(diff.psnr > kDecoderPsnr, name, detail);
}

// The Annex K tables of a baseline file of libjpeg-turbo equal ours.
void standardTablesCase(const Image& source) {
  EncodeSettings s;
  std::vector<uint8_t> peer;
  std::string error;
  ParsedFile parsed;
  if (!turboEncode(source, s, peer, error) || !parse(peer, parsed, error))
    return report(false, "standard Huffman tables", error);
  const Scan& scan = parsed.scans[0];
  const HuffmanTable expected[2][2] = {{luminanceDc(), chrominanceDc()}, {luminanceAc(), chrominanceAc()}};
  bool same = true;
  for (int c = 0; c < 2; ++c)
    for (int id = 0; id < 2; ++id)
      same = same && scan.tableDefined[c][id] && scan.tables[c][id].bits == expected[c][id].bits &&
             scan.tables[c][id].values == expected[c][id].values;
  report(same, "standard Huffman tables", same ? "as libjpeg-turbo writes them" : "differ from libjpeg-turbo's");
}

// Damaged files: each cut short and each with a byte changed must end in an
// error or an image, and never read outside the file (run it under ASan).
void damagedCase(const Image& source, bool progressive) {
  EncodeSettings s;
  s.progressive = progressive;
  s.restartInterval = progressive ? 0 : 3;
  std::vector<uint8_t> file;
  std::string error;
  if (!turboEncode(source, s, file, error)) return report(false, "damaged files", error);
  int errors = 0, images = 0;
  for (std::size_t cut = 0; cut < file.size(); cut += 1 + file.size() / 97) {
    std::vector<uint8_t> shorter(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
    Image out;
    (decode(shorter, DecodeSettings{}, out, error) ? images : errors)++;
  }
  uint32_t seed = 12345;
  for (int i = 0; i < 200; ++i) {
    std::vector<uint8_t> changed = file;
    seed = seed * 1664525u + 1013904223u;
    changed[(seed >> 8) % changed.size()] ^= static_cast<uint8_t>(1u << (seed & 7));
    Image out;
    (decode(changed, DecodeSettings{}, out, error) ? images : errors)++;
  }
  report(true, std::string("damaged ") + (progressive ? "progressive" : "baseline") + " files",
         std::to_string(errors) + " errors, " + std::to_string(images) + " images, no crash");
}

}  // namespace

int main() {
  omp_set_num_threads(1);
  Image photo;
  std::string error;
  if (!readPnm(kPhotograph, photo, error)) {
    std::printf("FAIL the photograph: %s\n0 passed, 1 failed\n", error.c_str());
    return 1;
  }
  // An odd-sized crop: partial MCUs on the right and at the bottom.
  const Image crop = jpeg_example::crop(photo, 601, 403, 333, 217);

  const Sampling samplings[] = {Sampling::k420, Sampling::k422, Sampling::k444, Sampling::kGrey};
  for (Sampling sampling : samplings)
    for (bool progressive : {false, true})
      for (int restart : {0, 7}) {
        EncodeSettings s;
        s.sampling = sampling;
        s.progressive = progressive;
        s.restartInterval = restart;
        writerCase(crop, s);
        readerCase(crop, s, false);
      }
  for (int quality : {50, 75, 95}) {
    EncodeSettings s;
    s.quality = quality;
    writerCase(crop, s);
  }
  EncodeSettings optimal;
  optimal.optimalTables = true;
  writerCase(crop, optimal);
  optimal.restartInterval = 5;
  writerCase(crop, optimal);
  for (Sampling sampling : {Sampling::k420, Sampling::k422, Sampling::k444}) {
    EncodeSettings s;
    s.sampling = sampling;
    readerCase(crop, s, true);
  }

  // Sizes at the edges of the colour conversions, which take pixel pairs:
  // one pixel, one row or column, and an even width over an odd height
  // (pairs across, an odd last row in the last MCU row).
  const int edgeSizes[][2] = {{1, 1}, {2, 1}, {1, 2}, {17, 1}, {1, 17}, {2, 2}, {18, 17}};
  for (const auto& size : edgeSizes)
    for (Sampling sampling : samplings) {
      EncodeSettings s;
      s.sampling = sampling;
      const Image small = jpeg_example::crop(photo, 601, 403, size[0], size[1]);
      edgeSizeCase(small, s);
      readerCase(small, s, false);
    }
  for (Sampling sampling : samplings) {
    EncodeSettings s;
    s.sampling = sampling;
    writerCase(jpeg_example::crop(photo, 601, 403, 334, 217), s);
  }

  // The photograph itself, at the settings of the demo and its neighbours.
  for (bool progressive : {false, true}) {
    EncodeSettings s;
    s.progressive = progressive;
    writerCase(photo, s);
    readerCase(photo, s, false);
  }
  EncodeSettings s444;
  s444.sampling = Sampling::k444;
  writerCase(photo, s444);
  readerCase(photo, s444, false);

  standardTablesCase(crop);
  damagedCase(jpeg_example::crop(photo, 0, 0, 61, 45), false);
  damagedCase(jpeg_example::crop(photo, 0, 0, 61, 45), true);

  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
