// JPEG 2000 lossless coding of the photograph, one thread: RCT, five levels
// of 5/3, 64x64 code-blocks, no mode flags.  Ours: level shift, RCT, the five
// levels and every code-block loaded, coded and stored (encode); every
// code-block decoded, the five inverse levels, inverse RCT and level shift
// (decode).  Peers:
// OpenJPEG's opj_encode of the same image with the same settings and
// opj_decode of our codestream; Grok's compress and decompress likewise, its
// thread pool held to one thread.
#include <benchmark/benchmark.h>
#include <grok.h>
#include <omp.h>

#include <cstdio>
#include <vector>

#include "support/image.h"
#include "support/j2k_codestream.h"
#include "support/j2k_image.h"
#include "support/openjpeg_memory.h"
#include "support/rounds.h"
#include "zyrjp/zyrjp.h"

namespace {

namespace cs = zyr::test::j2k;

// Times lossless JPEG 2000 encoding and decoding of one photograph by three libraries. The first
// call of work() prepares what the runs share: the pixels, the transformed planes, the list of
// coded blocks and a codestream of those blocks. Our runs walk the block list and call the
// transform and block coder directly, while OpenJPEG and Grok go through their whole-image calls,
// their decoders reading the codestream from Work. A static initialiser at the end registers the
// six runs in rounds.
constexpr int kLevels = 5, kPrecision = 8, kGuardBits = 2, kBlockExponent = 6, kBlockSide = 1 << kBlockExponent;

// One code-block. x and y are its top-left corner in the component's full plane, not in its
// subband, so plane[y * width + x] is its first coefficient. w and h are at most kBlockSide.
struct BlockRef {
  int component, x, y, w, h, subband;
  cs::CodedBlock coded;
};

// ok turns true only at the end of the constructor, so a missing photograph leaves it false and
// the containers empty.
struct Work {
  bool ok = false;
  int width = 0, height = 0;
  std::vector<std::vector<int32_t>> planes;  // the transformed components
  std::vector<BlockRef> blocks;
  cs::Bytes ourCodestream;
  std::vector<uint8_t> rgb;

  Work() {
    const zyr::test::RgbImage& img = zyr::test::photograph();
    if (img.width == 0) return;
    width = img.width;
    height = img.height;
    planes = cs::forwardImage(img, kLevels);
    cs::Image im{width, height, 3, kPrecision, kLevels, kGuardBits, kBlockExponent, true, 0, {}};
    cs::ImageEncoder encoder(kBlockSide);
    for (int c = 0; c < 3; ++c) {
      im.perComponent.push_back(
          encoder.encode(planes[c].data(), width, width, height, kLevels, kPrecision, kGuardBits, 0));
      // Resolution 0 has one subband and each further one three, so five levels give 1 + 5 * 3 =
      // 16 bands a component. The encoder's result, bandRect and subbandCode must agree on what r
      // and b mean.
      for (int r = 0; r <= kLevels; ++r)
        for (int b = 0; b < (r == 0 ? 1 : 3); ++b) {
          const cs::Rect rc = cs::bandRect(width, height, kLevels, r, b);
          const cs::Band& band = im.perComponent[c][r][b];
          for (int by = 0; by < band.gridH; ++by)
            for (int bx = 0; bx < band.gridW; ++bx) {
              // The block grid starts at the band's own corner, and its last column and row are
              // cut at the band's edge: in a band 1134 wide, block 17 starts at 17 * 64 = 1088 and
              // is 46 wide.
              const int x0 = rc.x + bx * kBlockSide, y0 = rc.y + by * kBlockSide;
              blocks.push_back({c, x0, y0, std::min(kBlockSide, rc.x + rc.w - x0),
                                std::min(kBlockSide, rc.y + rc.h - y0), cs::subbandCode(r, b),
                                band.blocks[static_cast<std::size_t>(by) * band.gridW + bx]});
            }
        }
    }
    ourCodestream = cs::writeImageCodestream(im);

    rgb = img.pixels;
    ok = true;
  }
};

Work& work() {
  static Work w;
  return w;
}

// Splits the interleaved pixels into OpenJPEG's planar components: sample c of pixel i comes from
// rgb[3 * i + c]. The caller owns the image and must destroy it.
opj_image_t* freshImage(const Work& w) {
  opj_image_cmptparm_t cp[3] = {};
  for (auto& p : cp) {
    p.dx = p.dy = 1;
    p.w = static_cast<OPJ_UINT32>(w.width);
    p.h = static_cast<OPJ_UINT32>(w.height);
    p.prec = kPrecision;
  }
  opj_image_t* image = opj_image_create(3, cp, OPJ_CLRSPC_SRGB);
  image->x1 = static_cast<OPJ_UINT32>(w.width);
  image->y1 = static_cast<OPJ_UINT32>(w.height);
  for (std::size_t i = 0; i < static_cast<std::size_t>(w.width) * w.height; ++i)
    for (int c = 0; c < 3; ++c) image->comps[c].data[i] = w.rgb[3 * i + c];
  return image;
}

void EncodeOurs(benchmark::State& state) {
  Work& w = work();
  if (!w.ok) return state.SkipWithError("photograph missing");
  EncodeState_JPEG2K* st = nullptr;
  zyriEncodeInitAlloc_JPEG2K(&st, {kBlockSide, kBlockSide});
  std::vector<int32_t> block(kBlockSide * kBlockSide);
  // Room for 8 bytes a coefficient, 64 * 64 * 8 = 32768 in all. Each block is stored from the
  // start again, so this run makes coded blocks but assembles no codestream.
  std::vector<uint8_t> out(kBlockSide * kBlockSide * 8);
  cs::TileTransform transform(w.width, w.height, kLevels);
  std::vector<std::vector<int32_t>> planes(3, std::vector<int32_t>(transform.samples()));
  for (auto _ : state) {
    transform.forward(w.rgb.data(), planes);
    for (const BlockRef& b : w.blocks) {
      // This pointer steps through the full plane, w.width values a row, while block is packed at
      // b.w values a row. That is why the coder's step is b.w * 4, in bytes.
      const int32_t* at = planes[b.component].data() + static_cast<std::ptrdiff_t>(b.y) * w.width + b.x;
      for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
          block[y * b.w + x] = cs::toSignMagnitude(at[static_cast<std::ptrdiff_t>(y) * w.width + x]);
      int sf, np, nt;
      zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(block.data(), b.w * 4, {b.w, b.h}, st, b.subband, 31, 0, 0, 0, &sf, &np,
                                             &nt);
      // len goes in by pointer as the capacity of out, so it is set afresh for each block rather
      // than carried over from the last.
      int len = static_cast<int>(out.size()), more = 0;
      zyriEncodeStoreBits_JPEG2K_1u(out.data(), &len, st, &more);
      benchmark::DoNotOptimize(out.data());
    }
  }
  zyriEncodeFree_JPEG2K(st);
}

void DecodeOurs(benchmark::State& state) {
  Work& w = work();
  if (!w.ok) return state.SkipWithError("photograph missing");
  int bufSize = 0;
  zyriDecodeGetBufSize_JPEG2K({kBlockSide, kBlockSide}, &bufSize);
  std::vector<uint8_t> scratch(bufSize);
  std::vector<int32_t> block(kBlockSide * kBlockSide);
  // A copy, because decoding writes into these planes and w.planes must stay intact for the next
  // run.
  std::vector<std::vector<int32_t>> planes = w.planes;
  cs::TileTransform transform(w.width, w.height, kLevels);
  std::vector<uint8_t> rgb(w.rgb.size());
  for (auto _ : state) {
    for (const BlockRef& b : w.blocks) {
      const cs::CodedBlock& cb = b.coded;
      const int segments = static_cast<int>(cb.segmentLengths.size());
      zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(cb.data.data(), block.data(), b.w * 4, {b.w, b.h}, b.subband, cb.sfBits,
                                           cb.passes, cb.segmentLengths.data(), segments, 0, nullptr, scratch.data());
      int32_t* at = planes[b.component].data() + static_cast<std::ptrdiff_t>(b.y) * w.width + b.x;
      for (int y = 0; y < b.h; ++y)
        for (int x = 0; x < b.w; ++x)
          at[static_cast<std::ptrdiff_t>(y) * w.width + x] = cs::fromSignMagnitude(block[y * b.w + x]);
    }
    // The inverse needs the coefficients of all subbands, so it runs once the loop has put every
    // block back in its place.
    transform.inverse(planes, rgb.data());
    benchmark::DoNotOptimize(rgb.data());
  }
  // The path is reversible, so the pixels must come back exactly. The comparison looks at the last
  // iteration's output, outside the timed loop.
  if (rgb != w.rgb) state.SkipWithError("decode differs from the photograph");
}

void EncodeOpenJpeg(benchmark::State& state) {
  Work& w = work();
  if (!w.ok) return state.SkipWithError("photograph missing");
  opj_cparameters_t params;
  opj_set_default_encoder_parameters(&params);
  // One layer at rate 0 sets no rate limit, which with the reversible 5/3 filter keeps the coding
  // lossless. Five levels mean six resolutions, as the lowest band counts as one.
  params.tcp_numlayers = 1;
  params.tcp_rates[0] = 0;
  params.cp_disto_alloc = 1;
  params.numresolution = kLevels + 1;
  params.cblockw_init = params.cblockh_init = kBlockSide;
  params.irreversible = 0;
  params.tcp_mct = 1;
  for (auto _ : state) {
    // opj_encode works on the image in place: a fresh copy each time, untimed.
    state.PauseTiming();
    opj_image_t* image = freshImage(w);
    state.ResumeTiming();
    benchmark::DoNotOptimize(zyr::test::opj::encode(image, params).size());
    state.PauseTiming();
    opj_image_destroy(image);
    state.ResumeTiming();
  }
}

void DecodeOpenJpeg(benchmark::State& state) {
  Work& w = work();
  if (!w.ok) return state.SkipWithError("photograph missing");
  // Freeing the decoded image is inside the timing, and so is parsing the codestream, which
  // DecodeOurs does not do: it starts from the blocks kept in Work.
  for (auto _ : state) opj_image_destroy(zyr::test::opj::decode(w.ourCodestream));
}

// Grok: one thread for the whole process, set before its first use.  The
// result only tells whether a plugin was loaded (none is wanted).
bool grokReady() {
  static const bool ok = (grk_initialize(nullptr, 1),
                           grk_set_msg_handlers(nullptr, nullptr, nullptr, nullptr,
                                                [](const char* m, void*) { std::fprintf(stderr, "grok: %s\n", m); },
                                                nullptr),
                           true);
  return ok;
}

constexpr const char* kGrokOutput = "/dev/shm/zyr_jpeg2000_coder_bench_grok.j2k";

void EncodeGrok(benchmark::State& state) {
  Work& w = work();
  if (!w.ok || !grokReady()) return state.SkipWithError("photograph or Grok missing");
  for (auto _ : state) {
    state.PauseTiming();
    grk_image_comp comps[3] = {};
    for (auto& c : comps) {
      c.w = static_cast<uint32_t>(w.width);
      c.h = static_cast<uint32_t>(w.height);
      c.dx = c.dy = 1;
      c.prec = kPrecision;
    }
    grk_image* image = grk_image_new(3, comps, GRK_CLRSPC_SRGB);
    image->x1 = static_cast<uint32_t>(w.width);
    image->y1 = static_cast<uint32_t>(w.height);
    // Rows are placed by the component's stride, which may be wider than w, so one running index
    // as in freshImage would put samples in the wrong place.
    for (int c = 0; c < 3; ++c)
      for (int y = 0; y < w.height; ++y)
        for (int x = 0; x < w.width; ++x)
          image->comps[c].data[static_cast<std::size_t>(y) * image->comps[c].stride + x] =
              w.rgb[3 * (static_cast<std::size_t>(y) * w.width + x) + c];
    grk_cparameters params;
    grk_compress_set_default_params(&params);
    params.numresolution = kLevels + 1;
    params.cblockw_init = params.cblockh_init = kBlockSide;
    params.irreversible = false;
    params.mct = 1;
    params.numThreads = 1;
    params.cod_format = GRK_FMT_J2K;
    // Grok 10 takes no memory stream for compression: a file in memory.
    grk_stream_params stream{};
    stream.file = kGrokOutput;
    state.ResumeTiming();
    grk_codec* codec = grk_compress_init(&stream, &params, image);
    const bool ok = codec && grk_compress(codec, nullptr);
    // The objects are released with the clock stopped and before ok is tested, so a failed run
    // frees them too.
    state.PauseTiming();
    if (codec) grk_object_unref(codec);
    grk_object_unref(&image->obj);
    state.ResumeTiming();
    if (!ok) return state.SkipWithError("grk_compress failed");
  }
}

void DecodeGrok(benchmark::State& state) {
  Work& w = work();
  if (!w.ok || !grokReady()) return state.SkipWithError("photograph or Grok missing");
  for (auto _ : state) {
    grk_stream_params stream{};
    stream.buf = w.ourCodestream.data();
    stream.len = w.ourCodestream.size();
    grk_decompress_core_params core;
    grk_decompress_set_default_params(&core);
    grk_codec* codec = grk_decompress_init(&stream, &core);
    grk_header_info header{};
    // The steps build on each other: the header is read before decompression, and the composited
    // image exists only after it. The && chain stops at the first that fails, a null codec
    // included.
    const bool ok = codec && grk_decompress_read_header(codec, &header) && grk_decompress(codec, nullptr) &&
                    grk_decompress_get_composited_image(codec);
    if (codec) grk_object_unref(codec);
    if (!ok) return state.SkipWithError("grk_decompress failed");
  }
}

using zyr::bench::addToRound;
using zyr::bench::kRounds;

// Initialising this constant runs the lambda before main, which registers the runs. Adding all six
// within each round places ours beside its peers, instead of all repeats of one run together.
const bool kRegistered = [] {
  omp_set_num_threads(1);
  for (int round = 0; round < kRounds; ++round) {
    addToRound("Jpeg2000Coder/EncodeLossless/ours", EncodeOurs);
    addToRound("Jpeg2000Coder/EncodeLossless/peer:openjpeg", EncodeOpenJpeg);
    addToRound("Jpeg2000Coder/EncodeLossless/peer:grok", EncodeGrok);
    addToRound("Jpeg2000Coder/DecodeLossless/ours", DecodeOurs);
    addToRound("Jpeg2000Coder/DecodeLossless/peer:openjpeg", DecodeOpenJpeg);
    addToRound("Jpeg2000Coder/DecodeLossless/peer:grok", DecodeGrok);
  }
  return true;
}();

}  // namespace
