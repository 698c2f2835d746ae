// YCbCr planes made from the photograph back to R, G, B pixels, 4:2:0, 4:2:2
// and 4:4:4, against libjpeg-turbo's planar decoder with the same sampling
// (which repeats chroma, as ours does).  One thread.  The peer picks its
// vector code at run time (ZYR_PEER_SSE2=1 holds it to SSE2, see the bench main).
#include <benchmark/benchmark.h>
#include <omp.h>
#include <turbojpeg.h>

#include <cstdio>  // before jpeglib.h, which needs FILE
#include <jpeglib.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "support/image.h"
#include "zyrjp/zyrjp.h"

namespace {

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

// The per-row path of a JPEG decoder: for every image row the two chroma rows
// up-sampled with the triangle filter, then the one row converted to R, G, B.
// A decoder converts each band of rows while its planes are in cache, and so
// does the peer (below): the source rows here are those of one band of the
// photograph's planes (its second, so that every row has both chroma
// neighbours), taken again for every band, and every row of the image is
// written.
template <int Subsamp>
void oursRows(benchmark::State& state) {
  omp_set_num_threads(1);
  YuvImage& im = const_cast<YuvImage&>(yuv(Subsamp));
  if (im.width == 0) return state.SkipWithError("photograph missing");
  const int chromaWidth = im.strides[1];
  std::vector<uint8_t> cbRow(2 * static_cast<size_t>(chromaWidth)), crRow(cbRow.size());
  const auto chromaRow = [&](int c, int row) {
    return im.planes[1 + c].data() + static_cast<size_t>(row) * chromaWidth;
  };
  for (auto _ : state) {
    for (int y = 0; y < im.height; ++y) {
      const int source = kBandRows + y % kBandRows;
      uint8_t* up[2] = {cbRow.data(), crRow.data()};
      for (int c = 0; c < 2; ++c) {
        if constexpr (Subsamp == TJSAMP_422) {
          zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(chromaRow(c, source), chromaWidth, up[c]);
        } else {
          const int nearRow = source / 2, farRow = source % 2 == 0 ? nearRow - 1 : nearRow + 1;
          zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(chromaRow(c, nearRow), chromaRow(c, farRow), chromaWidth, up[c]);
        }
      }
      const uint8_t* rows[3] = {im.planes[0].data() + static_cast<size_t>(source) * im.strides[0], up[0], up[1]};
      zyriYCbCrToRGB_JPEG_8u_P3C3R(rows, im.strides[0], im.rgb.data() + static_cast<size_t>(y) * 3 * im.width,
                                   3 * im.width, RegionSize{im.width, 1});
    }
    benchmark::ClobberMemory();
  }
}

// libjpeg-turbo's decode of a file to its planes, with no conversion: the
// raw-data path of tjDecompressToYUVPlanes, each band of rows decoded into one
// band buffer that stays in cache, as its decode to RGB decodes each band
// into its own strip buffers before it up-samples and converts them.  (Its
// tjDecompressToYUVPlanes writes whole planes to memory, and copies every row
// of every plane once more whenever a plane's width is not a whole number of
// blocks, as the photograph's 2268 columns are not: neither is work its
// decode to RGB does, so timing them made the peer's difference too small.)
class PeerPlanesDecoder {
 public:
  PeerPlanesDecoder() {
    info_.err = jpeg_std_error(&err_);
    jpeg_create_decompress(&info_);
  }
  ~PeerPlanesDecoder() { jpeg_destroy_decompress(&info_); }
  PeerPlanesDecoder(const PeerPlanesDecoder&) = delete;
  PeerPlanesDecoder& operator=(const PeerPlanesDecoder&) = delete;

  void decode(const unsigned char* jpeg, unsigned long size) {
    jpeg_mem_src(&info_, jpeg, size);
    jpeg_read_header(&info_, TRUE);
    info_.raw_data_out = TRUE;
    jpeg_start_decompress(&info_);
    const int bandRows = info_.max_v_samp_factor * DCTSIZE;
    if (band_[0].empty()) allocate();
    JSAMPARRAY bands[MAX_COMPONENTS];
    for (int k = 0; k < info_.num_components; ++k) bands[k] = rowPointers_[k].data();
    for (int row = 0; row < static_cast<int>(info_.output_height); row += bandRows)
      jpeg_read_raw_data(&info_, bands, static_cast<JDIMENSION>(bandRows));
    jpeg_finish_decompress(&info_);
  }

 private:
  void allocate() {
    for (int k = 0; k < info_.num_components; ++k) {
      const jpeg_component_info& c = info_.comp_info[k];
      const size_t stride = static_cast<size_t>(c.width_in_blocks) * DCTSIZE;
      const size_t rows = static_cast<size_t>(c.v_samp_factor) * DCTSIZE;
      band_[k].resize(stride * rows);
      for (size_t r = 0; r < rows; ++r) rowPointers_[k].push_back(band_[k].data() + r * stride);
    }
  }

  jpeg_decompress_struct info_;
  jpeg_error_mgr err_;
  std::vector<uint8_t> band_[MAX_COMPONENTS];
  std::vector<JSAMPROW> rowPointers_[MAX_COMPONENTS];
};

// The peer's up-sampling and colour conversion: its decode to RGB less its
// decode of the same file to planes.  Each time is the fastest of a few runs
// taken in turn, so that a run slowed by the machine's load on one side does
// not move the difference.
template <int Subsamp>
void peerRows(benchmark::State& state) {
  YuvImage& im = const_cast<YuvImage&>(yuv(Subsamp));
  if (im.width == 0) return state.SkipWithError("photograph missing");
  const auto& photo = zyr::test::photograph();
  tjhandle encoder = tjInitCompress(), decoder = tjInitDecompress();
  unsigned char* jpeg = nullptr;
  unsigned long jpegSize = 0;
  constexpr int kQuality = 90;
  tjCompress2(encoder, photo.pixels.data(), im.width, 3 * im.width, im.height, TJPF_RGB, &jpeg, &jpegSize, Subsamp,
              kQuality, 0);
  PeerPlanesDecoder planes;
  using Clock = std::chrono::steady_clock;
  const auto timed = [](auto&& run) {
    const auto start = Clock::now();
    run();
    return Clock::now() - start;
  };
  constexpr int kRunsEachSide = 3;
  for (auto _ : state) {
    Clock::duration toRgb = Clock::duration::max(), toPlanes = Clock::duration::max();
    for (int run = 0; run < kRunsEachSide; ++run) {
      toRgb = std::min(toRgb, timed([&] {
        tjDecompress2(decoder, jpeg, jpegSize, im.rgb.data(), im.width, 3 * im.width, im.height, TJPF_RGB, 0);
      }));
      toPlanes = std::min(toPlanes, timed([&] { planes.decode(jpeg, jpegSize); }));
    }
    state.SetIterationTime(std::chrono::duration<double>(toRgb - toPlanes).count());
    benchmark::ClobberMemory();
  }
  tjFree(jpeg);
  tjDestroy(encoder);
  tjDestroy(decoder);
}

}  // namespace

BENCHMARK(oursRows<TJSAMP_420>)->Name("ColorInverse/Rows420UpAndRGB/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(peerRows<TJSAMP_420>)
    ->Name("ColorInverse/Rows420UpAndRGB/peer:tjDecompress2-less-planes")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(oursRows<TJSAMP_422>)->Name("ColorInverse/Rows422UpAndRGB/ours")->Unit(benchmark::kMicrosecond);
BENCHMARK(peerRows<TJSAMP_422>)
    ->Name("ColorInverse/Rows422UpAndRGB/peer:tjDecompress2-less-planes")
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

#define ZYR_INVERSE_CASE(Case, Subsamp)                                                                   \
  BENCHMARK(ours<Subsamp, kWhole>)->Name("ColorInverse/" Case "/ours")->Unit(benchmark::kMicrosecond);       \
  BENCHMARK(peer<Subsamp, kWhole>)->Name("ColorInverse/" Case "/peer:tjDecodeYUV")->Unit(benchmark::kMicrosecond); \
  BENCHMARK(ours<Subsamp, kBandRows>)->Name("ColorInverse/" Case "Band16/ours");                             \
  BENCHMARK(peer<Subsamp, kBandRows>)->Name("ColorInverse/" Case "Band16/peer:tjDecodeYUV");

ZYR_INVERSE_CASE("YCbCr420ToRGB", TJSAMP_420)
ZYR_INVERSE_CASE("YCbCr422ToRGB", TJSAMP_422)
ZYR_INVERSE_CASE("YCbCr444ToRGB", TJSAMP_444)
