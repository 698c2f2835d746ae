// The photograph converted MCU by MCU to 4:2:0 blocks and back, against
// libjpeg-turbo converting the same pixels to 4:2:0 planes and back.
//
// The image is padded to whole MCUs by repeating its last column and row, so
// both sides do the same work and neither handles a ragged edge.  Our blocks
// are 16-bit and in MCU order, the peer's planes 8-bit.  Two forms: the Row
// cases keep the blocks of one MCU row at a time, as a baseline codec does
// between its DCT and the conversion; the others keep them for the whole
// image (as a progressive encoder or a buffered decoder keeps its
// coefficients), which adds twice the peer's plane traffic to ours.
// Decoding is measured against the peer's replicating chroma up-sampling,
// which is our work, and against its default (triangle) one.  The peer runs
// the best vector code of the machine (AVX2 where there is one) in every
// program unless ZYR_PEER_SSE2=1 holds it to SSE2 (see the bench main).
#include <benchmark/benchmark.h>
#include <omp.h>
#include <turbojpeg.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "support/image.h"
#include "zyrjp/zyrjp.h"
#include "support/rounds.h"

namespace {

constexpr int kMcu = 16;
constexpr int kBlocksPerMcu = 6;  // four luma, Cb, Cr
constexpr int kMcuSamples = kBlocksPerMcu * 64;

struct Photo {
  int width = 0, height = 0;  // padded to whole MCUs
  std::vector<uint8_t> rgb, decoded;
  int16_t* blocks = nullptr;  // 16-aligned, MCU after MCU
  std::vector<unsigned char> yuv;
  Photo() {
    const zyr::test::RgbImage& src = zyr::test::photograph();
    if (src.width == 0) return;
    width = (src.width + kMcu - 1) / kMcu * kMcu;
    height = (src.height + kMcu - 1) / kMcu * kMcu;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x)
        std::memcpy(&rgb[(static_cast<size_t>(y) * width + x) * 3],
                    &src.pixels[(static_cast<size_t>(std::min(y, src.height - 1)) * src.width + std::min(x, src.width - 1)) * 3], 3);
    decoded.resize(rgb.size());
    blocks = static_cast<int16_t*>(std::aligned_alloc(64, mcus() * kMcuSamples * sizeof(int16_t)));
    yuv.resize(tjBufSizeYUV2(width, 4, height, TJSAMP_420));
  }
  size_t mcus() const { return static_cast<size_t>(width / kMcu) * (height / kMcu); }
  int step() const { return width * 3; }
};

Photo& photo() {
  static Photo p;
  return p;
}

void Encode(benchmark::State& state) {
  omp_set_num_threads(1);
  Photo& p = photo();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  for (auto _ : state) {
    int16_t* out = p.blocks;
    for (int my = 0; my < p.height; my += kMcu)
      for (int mx = 0; mx < p.width; mx += kMcu, out += kMcuSamples) {
        int16_t* planes[3] = {out, out + 256, out + 320};
        zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R(&p.rgb[static_cast<size_t>(my) * p.step() + mx * 3], p.step(), planes);
      }
    benchmark::ClobberMemory();
  }
}

// The same, with the blocks of one MCU row kept at a time, as a baseline
// encoder that transforms each row's blocks at once keeps them.
void EncodeRow(benchmark::State& state) {
  omp_set_num_threads(1);
  Photo& p = photo();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  for (auto _ : state) {
    for (int my = 0; my < p.height; my += kMcu) {
      int16_t* out = p.blocks;
      for (int mx = 0; mx < p.width; mx += kMcu, out += kMcuSamples) {
        int16_t* planes[3] = {out, out + 256, out + 320};
        zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R(&p.rgb[static_cast<size_t>(my) * p.step() + mx * 3], p.step(), planes);
      }
      benchmark::ClobberMemory();
    }
  }
}

void Decode(benchmark::State& state) {
  omp_set_num_threads(1);
  Photo& p = photo();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  int16_t* in = p.blocks;
  for (int my = 0; my < p.height; my += kMcu)  // blocks of the real image
    for (int mx = 0; mx < p.width; mx += kMcu, in += kMcuSamples) {
      int16_t* planes[3] = {in, in + 256, in + 320};
      zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R(&p.rgb[static_cast<size_t>(my) * p.step() + mx * 3], p.step(), planes);
    }
  for (auto _ : state) {
    const int16_t* blocks = p.blocks;
    for (int my = 0; my < p.height; my += kMcu)
      for (int mx = 0; mx < p.width; mx += kMcu, blocks += kMcuSamples) {
        const int16_t* planes[3] = {blocks, blocks + 256, blocks + 320};
        zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R(planes, &p.decoded[static_cast<size_t>(my) * p.step() + mx * 3], p.step());
      }
    benchmark::ClobberMemory();
  }
}

// The same, with the blocks of one MCU row at a time, as a baseline decoder
// that inverse-transforms each row's blocks just before keeps them.
void DecodeRow(benchmark::State& state) {
  omp_set_num_threads(1);
  Photo& p = photo();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  const size_t rowSamples = static_cast<size_t>(p.width / kMcu) * kMcuSamples;
  std::vector<int16_t, std::allocator<int16_t>> unused;
  for (auto _ : state) {
    for (int my = 0; my < p.height; my += kMcu) {
      // The row's blocks as the inverse DCT would leave them: in cache.
      const int16_t* blocks = p.blocks + (static_cast<size_t>(my) / kMcu % 8) * rowSamples;
      for (int mx = 0; mx < p.width; mx += kMcu, blocks += kMcuSamples) {
        const int16_t* planes[3] = {blocks, blocks + 256, blocks + 320};
        zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R(planes, &p.decoded[static_cast<size_t>(my) * p.step() + mx * 3], p.step());
      }
    }
    benchmark::ClobberMemory();
  }
}

void PeerEncode(benchmark::State& state) {
  Photo& p = photo();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  tjhandle tj = tjInitCompress();
  for (auto _ : state) {
    tjEncodeYUV3(tj, p.rgb.data(), p.width, p.step(), p.height, TJPF_RGB, p.yuv.data(), 4, TJSAMP_420, 0);
    benchmark::ClobberMemory();
  }
  tjDestroy(tj);
}

void PeerDecode(benchmark::State& state, int flags) {
  Photo& p = photo();
  if (p.width == 0) return state.SkipWithError("no test photograph");
  tjhandle enc = tjInitCompress();
  tjEncodeYUV3(enc, p.rgb.data(), p.width, p.step(), p.height, TJPF_RGB, p.yuv.data(), 4, TJSAMP_420, 0);
  tjDestroy(enc);
  tjhandle tj = tjInitDecompress();
  for (auto _ : state) {
    tjDecodeYUV(tj, p.yuv.data(), 4, TJSAMP_420, p.decoded.data(), p.width, p.step(), p.height, TJPF_RGB, flags);
    benchmark::ClobberMemory();
  }
  tjDestroy(tj);
}

// Ours and the peer alternate, case by case, for a few rounds.
using zyr::bench::kRounds;
using zyr::bench::addToRound;

const bool kRegistered = [] {
  for (int round = 0; round < kRounds; ++round) {
    addToRound("Mcu/RGBToYCbCr420Row/ours", EncodeRow);
    addToRound("Mcu/RGBToYCbCr420Row/peer:tjEncodeYUV3", PeerEncode);
    addToRound("Mcu/RGBToYCbCr420/ours", Encode);
    addToRound("Mcu/RGBToYCbCr420/peer:tjEncodeYUV3", PeerEncode);
    addToRound("Mcu/YCbCr420ToRGBRow/ours", DecodeRow);
    addToRound("Mcu/YCbCr420ToRGBRow/peer:tjDecodeYUV-replicate",
        [](benchmark::State& state) { PeerDecode(state, TJFLAG_FASTUPSAMPLE); });
    addToRound("Mcu/YCbCr420ToRGB/ours", Decode);
    addToRound("Mcu/YCbCr420ToRGB/peer:tjDecodeYUV-replicate",
        [](benchmark::State& state) { PeerDecode(state, TJFLAG_FASTUPSAMPLE); });
    addToRound("Mcu/YCbCr420ToRGB/peer:tjDecodeYUV", [](benchmark::State& state) { PeerDecode(state, 0); });
  }
  return true;
}();

}  // namespace
