// Baseline Huffman coding of the photograph's quantised coefficients (quality
// 90, 4:2:0), block by block, against libjpeg-turbo's coefficient interface
// on the same file: decoding against jpeg_read_coefficients (its blocks left
// where it puts them, as its users read them), encoding against
// jpeg_write_coefficients with the same tables from the block arrays it read
// (nothing copied in).
#include <benchmark/benchmark.h>
#include <omp.h>
#include <turbojpeg.h>

#include <cstring>
#include <memory>
#include <vector>

#include "support/image.h"
#include "support/peer_coefficients.h"
#include "jpeg/zigzag.h"
#include "support/jfif.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::jfif::Coefficients;

struct Photo {
  std::vector<uint8_t> file;
  zyr::test::jfif::File parsed;
  Coefficients coefs;
  zyr::test::jfif::WriteOptions options;
  std::vector<uint8_t> decSpecs[4], encSpecs[4];  // DC luma, AC luma, DC chroma, AC chroma
  std::vector<uint8_t> out;
  bool ok = false;

  Photo() {
    const auto& img = zyr::test::photograph();
    if (img.pixels.empty()) return;
    tjhandle tj = tjInitCompress();
    unsigned char* jpeg = nullptr;
    unsigned long size = 0;
    tjCompress2(tj, img.pixels.data(), img.width, 0, img.height, TJPF_RGB, &jpeg, &size, TJSAMP_420, 90, 0);
    file.assign(jpeg, jpeg + size);
    tjFree(jpeg);
    tjDestroy(tj);
    parsed = zyr::test::jfif::parse(file);
    coefs = zyr::test::jfif::readCoefficients(file);
    options.width = img.width;
    options.height = img.height;
    options.components = parsed.components;
    for (const auto& q : parsed.quantTables) {
      std::vector<uint16_t> natural(64);
      for (int k = 0; k < 64; ++k) natural[zyr::jpeg::kZigzagToNatural[static_cast<size_t>(k)]] = q[static_cast<size_t>(k)];
      options.quantTables.push_back(natural);
    }
    for (const auto& t : parsed.scans[0].tables) {
      const int slot = t.id * 2 + t.tableClass;
      decSpecs[slot].resize(1644);
      encSpecs[slot].resize(1024);
      zyriDecodeHuffmanSpecInit_JPEG_8u(t.bits, t.vals.data(), reinterpret_cast<DecodeHuffmanSpec*>(decSpecs[slot].data()));
      zyriEncodeHuffmanSpecInit_JPEG_8u(t.bits, t.vals.data(), reinterpret_cast<EncodeHuffmanSpec*>(encSpecs[slot].data()));
    }
    out.resize(file.size() * 2);
    ok = true;
  }
  const DecodeHuffmanSpec* dec(int slot) const { return reinterpret_cast<const DecodeHuffmanSpec*>(decSpecs[slot].data()); }
  const EncodeHuffmanSpec* enc(int slot) const { return reinterpret_cast<const EncodeHuffmanSpec*>(encSpecs[slot].data()); }

  // Calls fn(plane, block, dcSlot, acSlot) in the scan's MCU order.
  template <class Fn>
  void forEachBlock(Fn fn) {
    const int mcusX = coefs.planes[1].widthInBlocks, mcusY = coefs.planes[1].heightInBlocks;
    for (int my = 0; my < mcusY; ++my)
      for (int mx = 0; mx < mcusX; ++mx) {
        for (int y = 0; y < 2; ++y)
          for (int x = 0; x < 2; ++x) fn(0, coefs.planes[0].block(2 * mx + x, 2 * my + y), 0, 1);
        fn(1, coefs.planes[1].block(mx, my), 2, 3);
        fn(2, coefs.planes[2].block(mx, my), 2, 3);
      }
  }
};

Photo& photo() {
  static Photo p;
  return p;
}

void DecodeOurs(benchmark::State& state) {
  omp_set_num_threads(1);
  Photo& p = photo();
  if (!p.ok) return state.SkipWithError("no photograph");
  const std::vector<uint8_t>& data = p.parsed.scans[0].data;
  std::vector<int16_t> block(64);
  alignas(8) uint8_t decState[24];
  for (auto _ : state) {
    zyriDecodeHuffmanStateInit_JPEG_8u(reinterpret_cast<DecodeHuffmanState*>(decState));
    int pos = 0, marker = 0;
    int16_t lastDC[3] = {};
    p.forEachBlock([&](int c, int16_t* dst, int dc, int ac) {
      zyriDecodeHuffman8x8_JPEG_1u16s_C1(data.data(), static_cast<int>(data.size()), &pos, dst, &lastDC[c], &marker,
                                         p.dec(dc), p.dec(ac), reinterpret_cast<DecodeHuffmanState*>(decState));
    });
    benchmark::DoNotOptimize(pos);
    benchmark::ClobberMemory();
  }
  // Time per block beside the whole-segment time: the peer's figure also
  // holds its allocation and clearing of the coefficient arrays.
  int blocks = 0;
  p.forEachBlock([&](int, int16_t*, int, int) { ++blocks; });
  state.counters["per_block"] =
      benchmark::Counter(blocks, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// libjpeg-turbo's own decoding of the coefficients: header, allocation and
// entropy decoding into its block arrays, which its users then read in place
// (nothing is copied out).
void readCoefficientsInPlace(const std::vector<uint8_t>& file) {
  jpeg_decompress_struct info;
  jpeg_error_mgr err;
  info.err = jpeg_std_error(&err);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, file.data(), file.size());
  jpeg_read_header(&info, TRUE);
  jvirt_barray_ptr* arrays = jpeg_read_coefficients(&info);
  benchmark::DoNotOptimize(arrays);
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
}

void DecodePeer(benchmark::State& state) {
  omp_set_num_threads(1);
  Photo& p = photo();
  if (!p.ok) return state.SkipWithError("no photograph");
  for (auto _ : state) readCoefficientsInPlace(p.file);
}

void EncodeOurs(benchmark::State& state) {
  omp_set_num_threads(1);
  Photo& p = photo();
  if (!p.ok) return state.SkipWithError("no photograph");
  alignas(8) uint8_t encState[1048];
  const int len = static_cast<int>(p.out.size());
  for (auto _ : state) {
    zyriEncodeHuffmanStateInit_JPEG_8u(reinterpret_cast<EncodeHuffmanState*>(encState));
    int pos = 0;
    int16_t lastDC[3] = {};
    p.forEachBlock([&](int c, const int16_t* src, int dc, int ac) {
      zyriEncodeHuffman8x8_JPEG_16s1u_C1(src, p.out.data(), len, &pos, &lastDC[c], p.enc(dc), p.enc(ac),
                                         reinterpret_cast<EncodeHuffmanState*>(encState), 0);
    });
    zyriEncodeHuffman8x8_JPEG_16s1u_C1(nullptr, p.out.data(), len, &pos, nullptr, nullptr, nullptr,
                                       reinterpret_cast<EncodeHuffmanState*>(encState), 1);
    benchmark::DoNotOptimize(pos);
    benchmark::ClobberMemory();
  }
}

// Its encoding of those blocks with the standard tables (those of the file
// and of ours) into a buffer as large as ours: header, Huffman coding and
// all, nothing copied in or out.
void EncodePeer(benchmark::State& state) {
  omp_set_num_threads(1);
  Photo& p = photo();
  if (!p.ok) return state.SkipWithError("no photograph");
  static PeerCoefficients peer(p.file);
  for (auto _ : state) {
    jpeg_compress_struct info;
    jpeg_error_mgr err;
    info.err = jpeg_std_error(&err);
    jpeg_create_compress(&info);
    unsigned char* buffer = peer.out.data();
    unsigned long size = peer.out.size();
    jpeg_mem_dest(&info, &buffer, &size);
    jpeg_copy_critical_parameters(&peer.source, &info);
    jpeg_write_coefficients(&info, peer.arrays);
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    benchmark::DoNotOptimize(size);
    if (buffer != peer.out.data()) return state.SkipWithError("libjpeg-turbo outgrew its buffer");
  }
}

}  // namespace

BENCHMARK(DecodeOurs)->Name("Huffman/BaselineDecode/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(DecodePeer)->Name("Huffman/BaselineDecode/peer:libjpeg-turbo")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodeOurs)->Name("Huffman/BaselineEncode/ours")->Unit(benchmark::kMillisecond);
BENCHMARK(EncodePeer)->Name("Huffman/BaselineEncode/peer:libjpeg-turbo")->Unit(benchmark::kMillisecond);
