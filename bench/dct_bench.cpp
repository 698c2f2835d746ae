// 8x8 DCTs over every block of the photograph's luminance plane, one thread:
// the forward DCT with quantisation against libjpeg-turbo's exported
// jpeg_fdct_islow plus its C quantiser, and against what its compressor runs
// itself (its forward-DCT module: the vector level shift, islow transform and
// quantiser, a whole row of blocks per call); the inverse DCT with
// dequantisation and level shift against its exported jpeg_idct_islow, and
// against what its decompressor runs itself (its inverse-DCT module: the
// vector islow inverse with dequantisation, one block per call).
#include <benchmark/benchmark.h>
#include <omp.h>
#include <turbojpeg.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>


#include "dct/block_support.h"
#include "dct/islow_peer.h"

extern "C" {
#include <jpegint.h>  // the compressor's and decompressor's module structs, after jpeglib.h
}
#include "support/image.h"
#include "zyrjp/zyrjp.h"

namespace {

struct Plane {
  int width = 0, height = 0, blocksWide = 0, blocksHigh = 0;
  std::vector<uint8_t> luma, decoded;
  std::vector<std::array<int16_t, 64>> coefficients;
  std::array<uint16_t, 64> fwd{}, inv{};

  Plane() {
    const zyr::test::RgbImage& img = zyr::test::photograph();
    width = img.width;
    height = img.height;
    blocksWide = width / 8;
    blocksHigh = height / 8;
    luma.resize(static_cast<size_t>(width) * height);
    for (size_t i = 0; i < luma.size(); ++i) {
      const uint8_t* p = &img.pixels[3 * i];
      luma[i] = static_cast<uint8_t>((77 * p[0] + 150 * p[1] + 29 * p[2] + 128) >> 8);
    }
    decoded.resize(luma.size());
    std::array<uint8_t, 64> raw = zyr::test::kAnnexKLuminanceZigzag;
    zyriQuantFwdRawTableInit_JPEG_8u(raw.data(), 75);
    zyriQuantFwdTableInit_JPEG_8u16u(raw.data(), fwd.data());
    zyriQuantInvTableInit_JPEG_8u16u(raw.data(), inv.data());
    coefficients.resize(static_cast<size_t>(blocksWide) * blocksHigh);
    forEachBlock([&](const uint8_t* block, size_t i) {
      zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(block, width, coefficients[i].data(), fwd.data());
    });
  }
  template <class Fn>
  void forEachBlock(Fn fn) {
    size_t i = 0;
    for (int by = 0; by < blocksHigh; ++by)
      for (int bx = 0; bx < blocksWide; ++bx, ++i) fn(&luma[(static_cast<size_t>(by) * 8) * width + bx * 8], i);
  }
  uint8_t* decodedBlock(size_t i) {
    const size_t by = i / blocksWide, bx = i % blocksWide;
    return &decoded[by * 8 * width + bx * 8];
  }
};

Plane& plane() {
  static Plane p;
  return p;
}

void ForwardOurs(benchmark::State& state) {
  omp_set_num_threads(1);
  Plane& p = plane();
  alignas(16) int16_t out[64];
  for (auto _ : state) {
    p.forEachBlock([&](const uint8_t* block, size_t) {
      zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(block, p.width, out, p.fwd.data());
      benchmark::DoNotOptimize(out);
    });
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.coefficients.size()));
}

void ForwardPeer(benchmark::State& state) {
  Plane& p = plane();
  const zyr::test::IslowQuantiser quantiser(p.inv.data());
  alignas(16) int16_t work[64], out[64];
  for (auto _ : state) {
    p.forEachBlock([&](const uint8_t* block, size_t) {
      for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) work[8 * y + x] = static_cast<int16_t>(block[y * p.width + x] - 128);
      jpeg_fdct_islow(work);
      quantiser.quantise(work, out);
      benchmark::DoNotOptimize(out);
    });
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.coefficients.size()));
}

// libjpeg-turbo's compressor set up for the plane (one grey component, the
// same quality-75 table) up to the start of its first pass, so that its
// forward-DCT module holds its divisors; its scan is never written.
class CompressorFdct {
 public:
  explicit CompressorFdct(const Plane& p) {
    cinfo_.err = jpeg_std_error(&err_);
    jpeg_create_compress(&cinfo_);
    jpeg_mem_dest(&cinfo_, &out_, &outSize_);
    cinfo_.image_width = static_cast<JDIMENSION>(p.width);
    cinfo_.image_height = static_cast<JDIMENSION>(p.height);
    cinfo_.input_components = 1;
    cinfo_.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&cinfo_);
    jpeg_set_quality(&cinfo_, 75, TRUE);
    cinfo_.dct_method = JDCT_ISLOW;
    jpeg_start_compress(&cinfo_, TRUE);
  }
  ~CompressorFdct() {
    jpeg_destroy_compress(&cinfo_);
    free(out_);
  }
  // The coefficients of `count` blocks side by side whose eight sample rows
  // start at rows[0..7].
  void forwardRow(JSAMPARRAY rows, JBLOCKROW blocks, JDIMENSION count) {
    cinfo_.fdct->forward_DCT(&cinfo_, cinfo_.comp_info, rows, blocks, 0, 0, count);
  }

 private:
  jpeg_compress_struct cinfo_{};
  jpeg_error_mgr err_{};
  unsigned char* out_ = nullptr;
  unsigned long outSize_ = 0;
};

void ForwardPeerModule(benchmark::State& state) {
  Plane& p = plane();
  CompressorFdct fdct(p);
  std::vector<JSAMPROW> rows(static_cast<size_t>(p.height));
  for (int y = 0; y < p.height; ++y) rows[static_cast<size_t>(y)] = &p.luma[static_cast<size_t>(y) * p.width];
  std::vector<JBLOCK> blocks(static_cast<size_t>(p.blocksWide));
  for (auto _ : state) {
    for (int by = 0; by < p.blocksHigh; ++by) {
      fdct.forwardRow(&rows[static_cast<size_t>(by) * 8], blocks.data(), static_cast<JDIMENSION>(p.blocksWide));
      benchmark::DoNotOptimize(blocks.data());
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.coefficients.size()));
}

// libjpeg-turbo's decompressor of a one-component file of the plane (the
// same quality-75 table) started, so that its inverse-DCT module holds its
// multiplier table and has chosen its fastest islow inverse; no scanline is
// ever read.
class DecompressorIdct {
 public:
  explicit DecompressorIdct(const Plane& p) {
    compressed(p);
    dinfo_.err = jpeg_std_error(&err_);
    jpeg_create_decompress(&dinfo_);
    jpeg_mem_src(&dinfo_, file_, fileSize_);
    jpeg_read_header(&dinfo_, TRUE);
    dinfo_.dct_method = JDCT_ISLOW;
    jpeg_start_decompress(&dinfo_);
    const JQUANT_TBL* table = dinfo_.comp_info[0].quant_table;
    for (int k = 0; k < 64; ++k)
      if (table == nullptr || table->quantval[k] != p.inv[static_cast<size_t>(k)]) {
        std::fprintf(stderr, "peer inverse: the decompressor's table differs from ours\n");
        std::abort();
      }
  }
  ~DecompressorIdct() {
    jpeg_destroy_decompress(&dinfo_);
    tjFree(file_);
  }
  // The samples of one block into rows[0..7] from column `column` on.
  void inverse(const int16_t* coefficients, JSAMPARRAY rows, JDIMENSION column) {
    dinfo_.idct->inverse_DCT[0](&dinfo_, dinfo_.comp_info, const_cast<JCOEFPTR>(coefficients), rows, column);
  }

 private:
  // The plane as a one-component baseline file at quality 75 (the table is
  // checked against ours above).
  void compressed(const Plane& p) {
    tjhandle h = tjInitCompress();
    if (h == nullptr || tjCompress2(h, p.luma.data(), p.width, p.width, p.height, TJPF_GRAY, &file_, &fileSize_,
                                    TJSAMP_GRAY, 75, 0) != 0) {
      std::fprintf(stderr, "peer inverse: compressing the plane failed\n");
      std::abort();
    }
    tjDestroy(h);
  }

  jpeg_decompress_struct dinfo_{};
  jpeg_error_mgr err_{};
  unsigned char* file_ = nullptr;
  unsigned long fileSize_ = 0;
};

void InverseOurs(benchmark::State& state) {
  omp_set_num_threads(1);
  Plane& p = plane();
  for (auto _ : state) {
    for (size_t i = 0; i < p.coefficients.size(); ++i)
      zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(p.coefficients[i].data(), p.decodedBlock(i), p.width, p.inv.data());
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.coefficients.size()));
}

void InversePeer(benchmark::State& state) {
  Plane& p = plane();
  zyr::test::IslowInverse inverse(p.inv.data());
  for (auto _ : state) {
    for (size_t i = 0; i < p.coefficients.size(); ++i)
      inverse.inverse(p.coefficients[i].data(), p.decodedBlock(i), p.width);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.coefficients.size()));
}

void InversePeerModule(benchmark::State& state) {
  Plane& p = plane();
  DecompressorIdct idct(p);
  std::vector<JSAMPROW> rows(static_cast<size_t>(p.height));
  for (int y = 0; y < p.height; ++y) rows[static_cast<size_t>(y)] = &p.decoded[static_cast<size_t>(y) * p.width];
  for (auto _ : state) {
    size_t i = 0;
    for (int by = 0; by < p.blocksHigh; ++by)
      for (int bx = 0; bx < p.blocksWide; ++bx, ++i)
        idct.inverse(p.coefficients[i].data(), &rows[static_cast<size_t>(by) * 8], static_cast<JDIMENSION>(bx) * 8);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(p.coefficients.size()));
}

}  // namespace

BENCHMARK(ForwardOurs)->Name("DCT/ForwardQuant8x8/ours");
BENCHMARK(ForwardPeer)->Name("DCT/ForwardQuant8x8/peer:jpeg_fdct_islow+quantise");
BENCHMARK(ForwardPeerModule)->Name("DCT/ForwardQuant8x8/peer:forward_DCT");
BENCHMARK(InverseOurs)->Name("DCT/InverseQuant8x8LS/ours");
BENCHMARK(InversePeer)->Name("DCT/InverseQuant8x8LS/peer:jpeg_idct_islow");
BENCHMARK(InversePeerModule)->Name("DCT/InverseQuant8x8LS/peer:inverse_DCT");
