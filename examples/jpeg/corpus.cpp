// zyrjp_jpeg_corpus: the example decoder on files other encoders write.
//
// libjpeg-turbo's cjpeg makes a corpus from a crop of the photograph: RGB
// without a colour transform, grey, every luma sampling pair it accepts and
// mixed factors, progressive, restart intervals, optimal tables, small sizes
// from 1x1 to 17x17, and arithmetic coding.  Its compressor writes CMYK and
// YCCK files and a two-component one, and the test strips the JFIF or Adobe
// segment from some files so that only the component names tell the colour
// space.  Each file either decodes to within 40 dB of libjpeg-turbo's own
// decoding (its libjpeg API set as tjDecompress2 sets it: accurate DCT, fancy
// up-sampling; TurboJPEG itself refuses unusual samplings), or is refused
// with a message, as the table of cases expects.  Never a wrong picture with
// success.
//
// Prints one line per case and a summary; exits non-zero on a failure.
#include <cstdio>  // before jpeglib.h, which uses FILE and size_t

#include <jpeglib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "codec.h"
#include "image.h"
#include "jfif.h"

extern char** environ;

using namespace jpeg_example;

namespace {

constexpr const char* kPhotograph = "/usr/share/libjxl-testdata/jxl/flower/flower.pnm";
constexpr double kMinimumPsnr = 40;  // dB against libjpeg-turbo's decoding
// The crop of the photograph that most cases code: not a whole number of
// MCUs either way, so that edge blocks and edge rows are exercised.
constexpr int kCropX = 900, kCropY = 600, kCropWidth = 101, kCropHeight = 75;
constexpr int kLargestSmallSide = 17;
constexpr int kMaxBlocksInMcu = 10;  // T.81 B.2.3

int decoded = 0, refused = 0, skipped = 0, failed = 0;

void line(const char* verdict, const std::string& name, const std::string& detail) {
  std::printf("%-7s %-40s %s\n", verdict, name.c_str(), detail.c_str());
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Runs cjpeg with fixed arguments (no shell); true when it wrote the file.
bool cjpeg(const std::vector<std::string>& options, const std::string& in, const std::string& out) {
  std::vector<std::string> args = {"cjpeg"};
  args.insert(args.end(), options.begin(), options.end());
  args.insert(args.end(), {"-outfile", out, in});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const int spawned = posix_spawnp(&pid, "cjpeg", &quiet, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    std::fprintf(stderr, "cannot run cjpeg (Debian libjpeg-turbo-progs)\n");
    std::exit(2);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// libjpeg's errors end in a long jump back to the caller.
struct ErrorJump {
  jpeg_error_mgr manager;
  std::jmp_buf back;
};
void jumpBack(j_common_ptr info) { std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->back, 1); }

// libjpeg-turbo's decoding: to RGB, grey or CMYK as it chooses; with
// replicated chroma where `fast` (TJFLAG_FASTUPSAMPLE).
bool referenceDecode(const std::vector<uint8_t>& file, bool fast, Image& image) {
  jpeg_decompress_struct info{};
  ErrorJump error{};
  info.err = jpeg_std_error(&error.manager);
  error.manager.error_exit = jumpBack;
  if (setjmp(error.back)) {
    jpeg_destroy_decompress(&info);
    return false;
  }
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), file.size());
  jpeg_read_header(&info, TRUE);
  info.dct_method = JDCT_ISLOW;
  info.do_fancy_upsampling = fast ? FALSE : TRUE;
  jpeg_start_decompress(&info);
  image.resize(static_cast<int>(info.output_width), static_cast<int>(info.output_height), info.output_components);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = image.pixels.data() + static_cast<std::size_t>(info.output_scanline) * image.step();
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return true;
}

// libjpeg-turbo's compressor on `components` planes of the image's first
// channels (the last one repeated where it has fewer), in a colour space of
// its own choosing.
std::vector<uint8_t> referenceEncode(const Image& rgb, int components, J_COLOR_SPACE in, J_COLOR_SPACE stored) {
  std::vector<uint8_t> pixels(static_cast<std::size_t>(rgb.width) * rgb.height * components);
  for (std::size_t p = 0; p < static_cast<std::size_t>(rgb.width) * rgb.height; ++p)
    for (int c = 0; c < components; ++c) pixels[p * components + c] = rgb.pixels[p * 3 + std::min(c, 2)];
  jpeg_compress_struct info{};
  jpeg_error_mgr error{};
  info.err = jpeg_std_error(&error);
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &buffer, &size);
  info.image_width = static_cast<JDIMENSION>(rgb.width);
  info.image_height = static_cast<JDIMENSION>(rgb.height);
  info.input_components = components;
  info.in_color_space = in;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, stored);
  jpeg_set_quality(&info, 90, TRUE);
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = pixels.data() + static_cast<std::size_t>(info.next_scanline) * rgb.width * components;
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  std::vector<uint8_t> file(buffer, buffer + size);
  std::free(buffer);
  return file;
}

// The file without its first segment of marker `m` (an APPn).
std::vector<uint8_t> withoutSegment(const std::vector<uint8_t>& file, uint8_t m) {
  for (std::size_t p = 2; p + 4 <= file.size() && file[p] == 0xFF;) {
    const std::size_t length = static_cast<std::size_t>(file[p + 2] << 8 | file[p + 3]);
    if (file[p + 1] == m) {
      std::vector<uint8_t> out(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(p));
      out.insert(out.end(), file.begin() + static_cast<std::ptrdiff_t>(p + 2 + length), file.end());
      return out;
    }
    p += 2 + length;
  }
  return file;
}

enum class Expect { kDecodes, kRefused };

// One file: ours against libjpeg-turbo's decoding, or our refusal; with
// replicated chroma on both sides where `fast`.
void check(const std::string& name, const std::vector<uint8_t>& file, Expect expect, bool fast = false) {
  Image ours, theirs;
  std::string error;
  DecodeSettings settings;
  settings.replicateChroma = fast;
  const bool ok = decode(file, settings, ours, error);
  if (expect == Expect::kRefused) {
    if (ok) return ++failed, line("FAIL", name, "decoded, but should be refused");
    if (error.empty()) return ++failed, line("FAIL", name, "refused without a message");
    return ++refused, line("refused", name, error);
  }
  if (!ok) return ++failed, line("FAIL", name, "refused: " + error);
  if (!referenceDecode(file, fast, theirs)) return ++failed, line("FAIL", name, "libjpeg-turbo cannot decode it");
  const Difference d = compare(ours, theirs);
  char detail[96];
  std::snprintf(detail, sizeof detail, "%d channel%s, PSNR %.2f dB, largest difference %d", ours.channels,
                ours.channels == 1 ? "" : "s", d.psnr, d.largest);
  if (ours.channels != theirs.channels || d.psnr < kMinimumPsnr) return ++failed, line("FAIL", name, detail);
  ++decoded, line("ok", name, detail);
}

// A file cjpeg makes from `source` with `options`; refusals by cjpeg itself
// (more than ten blocks in an MCU) are listed and skipped.
void cjpegCase(const std::filesystem::path& dir, const std::string& name, const std::vector<std::string>& options,
               const std::string& source, Expect expect) {
  const std::string out = (dir / "case.jpg").string();
  if (!cjpeg(options, source, out)) return ++skipped, line("skipped", name, "cjpeg writes no such file");
  check(name, readFile(out), expect);
}

std::string pair(int h, int v) { return std::to_string(h) + "x" + std::to_string(v); }

}  // namespace

int main(int argc, char** argv) {
  Image photo;
  std::string error;
  if (!readPnm(argc > 1 ? argv[1] : kPhotograph, photo, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 2;
  char pattern[] = "/tmp/zyrjp_corpus_XXXXXX";
  if (!mkdtemp(pattern)) return std::perror("mkdtemp"), 2;
  const std::filesystem::path dir = pattern;
  const Image crop = jpeg_example::crop(photo, kCropX, kCropY, kCropWidth, kCropHeight);
  const std::string source = (dir / "crop.ppm").string();
  if (!writePnm(source, crop, error)) return std::fprintf(stderr, "%s\n", error.c_str()), 2;

  struct Case {
    const char* name;
    std::vector<std::string> options;
    Expect expect;
  };
  const Case cases[] = {
      {"default (4:2:0, JFIF)", {}, Expect::kDecodes},
      {"RGB, Adobe transform 0", {"-rgb"}, Expect::kDecodes},
      {"RGB progressive", {"-rgb", "-progressive"}, Expect::kDecodes},
      {"grey", {"-grayscale"}, Expect::kDecodes},
      {"grey progressive", {"-grayscale", "-progressive"}, Expect::kDecodes},
      {"progressive 4:2:0", {"-progressive"}, Expect::kDecodes},
      {"progressive 4:4:0", {"-progressive", "-sample", "1x2"}, Expect::kDecodes},
      {"restart every row", {"-restart", "1"}, Expect::kDecodes},
      {"restart every 3 MCUs", {"-restart", "3B"}, Expect::kDecodes},
      {"progressive, restart every 2 MCUs", {"-progressive", "-restart", "2B"}, Expect::kDecodes},
      {"optimal tables", {"-optimize"}, Expect::kDecodes},
      {"quality 100", {"-quality", "100", "-sample", "1x1"}, Expect::kDecodes},
      {"quality 20", {"-quality", "20"}, Expect::kDecodes},
      {"mixed 1x1,2x2,2x2", {"-sample", "1x1,2x2,2x2"}, Expect::kDecodes},
      {"mixed 2x2,1x2,2x1", {"-sample", "2x2,1x2,2x1"}, Expect::kDecodes},
      {"mixed 1x2,1x1,1x2", {"-sample", "1x2,1x1,1x2"}, Expect::kDecodes},
      {"mixed 4x1,2x1,1x1", {"-sample", "4x1,2x1,1x1"}, Expect::kDecodes},
      {"mixed 2x2,2x1,1x1 progressive", {"-sample", "2x2,2x1,1x1", "-progressive"}, Expect::kDecodes},
      {"arithmetic", {"-arithmetic"}, Expect::kRefused},
      {"arithmetic progressive", {"-arithmetic", "-progressive"}, Expect::kRefused},
  };
  for (const Case& c : cases) cjpegCase(dir, c.name, c.options, source, c.expect);

  // Every luma sampling pair, chroma at 1x1: those of more than ten blocks in
  // an MCU cjpeg does not write.
  for (int v = 1; v <= kMaxSamplingFactor; ++v)
    for (int h = 1; h <= kMaxSamplingFactor; ++h) {
      const std::string name = "sampling " + pair(h, v) + ",1x1,1x1";
      if (h * v + 2 > kMaxBlocksInMcu) {
        ++skipped, line("skipped", name, "more than 10 blocks in an MCU: no encoder writes it");
        continue;
      }
      cjpegCase(dir, name, {"-sample", pair(h, v)}, source, Expect::kDecodes);
    }

  // Small images: every side from 1 to 17, square and with the other side
  // 18 - n, at the samplings halved across, down and both.
  for (int n = 1; n <= kLargestSmallSide; ++n)
    for (const int m : {n, kLargestSmallSide + 1 - n})
      for (const char* sampling : {"2x2", "2x1", "1x2"}) {
        const std::string small = (dir / "small.ppm").string();
        if (!writePnm(small, jpeg_example::crop(photo, kCropX, kCropY, n, m), error))
          return std::fprintf(stderr, "%s\n", error.c_str()), 2;
        cjpegCase(dir, pair(n, m) + " pixels, sampling " + sampling, {"-sample", sampling}, small, Expect::kDecodes);
      }

  // Replicated chroma, through the MCU conversions where they serve and
  // the general path elsewhere.
  const std::string out = (dir / "case.jpg").string();
  for (const char* sampling : {"2x2", "2x1", "1x1", "1x2", "4x1", "1x1,2x2,2x2"})
    if (cjpeg({"-sample", sampling}, source, out))
      check(std::string("replicated chroma, sampling ") + sampling, readFile(out), Expect::kDecodes, true);

  // Files whose colour space only their names, or an Adobe segment, tell.
  if (cjpeg({"-rgb"}, source, out))
    check("RGB named R, G, B, no Adobe segment", withoutSegment(readFile(out), kAPP14), Expect::kDecodes);
  if (cjpeg({}, source, out)) check("YCbCr named 1, 2, 3, no JFIF segment", withoutSegment(readFile(out), kAPP0), Expect::kDecodes);
  check("CMYK, Adobe transform 0", referenceEncode(crop, 4, JCS_CMYK, JCS_CMYK), Expect::kDecodes);
  check("YCCK, Adobe transform 2", referenceEncode(crop, 4, JCS_CMYK, JCS_YCCK), Expect::kDecodes);
  check("CMYK, no Adobe segment", withoutSegment(referenceEncode(crop, 4, JCS_CMYK, JCS_CMYK), kAPP14),
        Expect::kDecodes);
  check("two components", referenceEncode(crop, 2, JCS_UNKNOWN, JCS_UNKNOWN), Expect::kRefused);

  std::filesystem::remove_all(dir);
  std::printf("%d decode like libjpeg-turbo, %d refused as expected, %d skipped, %d failed\n", decoded, refused,
              skipped, failed);
  return failed == 0 ? 0 : 1;
}
