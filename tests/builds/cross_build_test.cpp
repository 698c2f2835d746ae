// One result for every build: each export with a vector kernel, run on the
// same inputs in every instruction-set build this processor can run, gives
// the same status and the same bytes in every destination buffer, down to
// the bytes around what it writes (they start as junk and must stay so).
//
// The program is built for the baseline and linked to no build of the
// library: it loads each build's libzyrjp.so.7 (listed by CMake in
// ZYR_BUILD_LIBRARIES as "isa=path,...") into this process with dlopen, looks
// each export up by name, and compares every build with the first one.
// Inputs are random (seeded per export and case, so every build sees the
// same), of odd sizes, at odd addresses, on one thread and on many.
//
// Adding an export: one line in the table kExports below,
//   EXPORT(zyriSomething_8u_C1R, Shape),
// where Shape is the argument layout.  A shape is a struct with one static
// overload `run` per signature it knows; overload resolution on the export's
// type picks the one that fits, so a new line needs no other code as long as
// some shape has the signature.  For a new layout add a shape beside the
// others: it takes its inputs from c.input(), its destinations from
// c.output() (both guarded, at the case's odd offset), reads the case's size
// from c.size(), calls the export once, and returns its status.  Inputs that
// are tables or states built by other exports are built with the same
// build's exports through c.lib (see the Huffman shapes).
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <omp.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/jfif.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::GuardedBuffer;
using zyr::test::Rng;

// ---- The builds ------------------------------------------------------------

struct Library {
  std::string isa;
  void* handle = nullptr;
  void* symbol(const char* name) const { return dlsym(handle, name); }
};

const std::vector<Library>& libraries() {
  static const std::vector<Library> libs = [] {
    std::vector<Library> out;
    std::stringstream list(ZYR_BUILD_LIBRARIES);
    std::string item;
    while (std::getline(list, item, ',')) {
      const auto eq = item.find('=');
      Library lib{item.substr(0, eq), dlopen(item.substr(eq + 1).c_str(), RTLD_NOW | RTLD_LOCAL)};
      if (!lib.handle) {
        std::fprintf(stderr, "cannot load %s: %s\n", item.c_str(), dlerror());
        std::abort();
      }
      std::printf("build %s: %s\n", lib.isa.c_str(), item.substr(eq + 1).c_str());
      out.push_back(lib);
    }
    return out;
  }();
  return libs;
}

// An export of the library being called, by name and type.
#define LIB_FN(c, name) reinterpret_cast<decltype(&::name)>((c).lib.symbol(#name))

// ---- Cases -----------------------------------------------------------------

struct Case {
  int width, height;  // pixels (or samples) of the region; shapes of one block ignore them
  int offset;         // elements every buffer starts past a page-aligned end, for odd addresses
  int threads;
};

// Odd sizes, sizes around the vector widths (16, 32, 64 bytes), and regions
// above the area at which the library forks threads (8192 pixels).
constexpr int kSizes[][2] = {{1, 1}, {2, 2}, {7, 3}, {15, 2}, {16, 5}, {33, 4}, {63, 3}, {64, 2}, {97, 7}, {131, 71}};
constexpr int kOffsets[] = {0, 1, 3};
constexpr int kThreads[] = {1, 7};

std::vector<Case> cases() {
  std::vector<Case> out;
  for (const auto& s : kSizes)
    for (int o : kOffsets)
      for (int t : kThreads) out.push_back({s[0], s[1], o, t});
  return out;
}

// One call of one export in one build: its buffers and what it wrote.
class Call {
 public:
  Call(const Library& library, const Case& c, uint64_t salt) : lib(library), case_(c), rng_(salt) {}

  // `count` random elements in [lo, hi].
  template <class T>
  T* input(std::size_t count, int64_t lo, int64_t hi) {
    T* p = place<T>(count);
    rng_.fill(p, count, lo, hi);
    return p;
  }
  template <class T>
  T* input(std::size_t count) {
    if constexpr (std::is_floating_point_v<T>) {
      constexpr int64_t kFloatMagnitude = int64_t{1} << 20;  // whole numbers, exact in single precision
      return input<T>(count, -kFloatMagnitude, kFloatMagnitude);
    } else {
      return input<T>(count, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    }
  }
  // `count` elements of junk, compared after the call.
  template <class T>
  T* output(std::size_t count) {
    T* p = place<T>(count);
    outputs_.push_back({reinterpret_cast<uint8_t*>(p), count * sizeof(T)});
    return p;
  }
  // A value of the same random stream (for scalar arguments).
  int64_t uniform(int64_t lo, int64_t hi) { return rng_.uniform(lo, hi); }
  RegionSize size() const { return {case_.width, case_.height}; }
  // Shapes that call an export many times on hostile input count the calls
  // that succeeded, so that a case ending in an error still counts as one
  // that reached the work.
  void succeeded() { ++succeeded_; }
  int succeededCalls() const { return succeeded_; }

  // The status and every output byte.
  std::vector<uint8_t> result(zyrStatusCode status) const {
    std::vector<uint8_t> out(sizeof status);
    std::memcpy(out.data(), &status, sizeof status);
    for (const auto& o : outputs_) out.insert(out.end(), o.first, o.first + o.second);
    return out;
  }

  const Library& lib;

 private:
  template <class T>
  T* place(std::size_t count) {
    const std::size_t bytes = (count + case_.offset) * sizeof(T);
    buffers_.push_back(std::make_unique<GuardedBuffer>(bytes));
    return reinterpret_cast<T*>(buffers_.back()->data()) + case_.offset;
  }

  Case case_;
  Rng rng_;
  int succeeded_ = 0;
  std::vector<std::unique_ptr<GuardedBuffer>> buffers_;
  std::vector<std::pair<uint8_t*, std::size_t>> outputs_;
};

// ---- Shapes ----------------------------------------------------------------
// Buffers are sized for the largest reading of the arguments (four channels,
// full-size planes), so one shape serves every sampling and channel count of
// its layout; what an export leaves of them is compared too.

constexpr int kPad = 5;  // elements past a row, so that steps are not multiples of the vector width

template <class T>
int rowStep(int elements) {
  return (elements + kPad) * static_cast<int>(sizeof(T));
}

// Images with a region: pixels or planes in, pixels or planes out, with
// one step or one step per plane, with or without an alpha value.
struct Image {
  static constexpr int kMaxChannels = 4;

  template <class T>
  struct Planes {
    T* p[kMaxChannels];
    int steps[kMaxChannels];
  };
  template <class T>
  static Planes<const T> inPlanes(Call& c) {
    Planes<const T> s{};
    const RegionSize r = c.size();
    for (int k = 0; k < kMaxChannels; ++k) {
      s.steps[k] = rowStep<T>(r.width + k);
      s.p[k] = c.input<T>(static_cast<std::size_t>(s.steps[k] / sizeof(T)) * r.height);
    }
    return s;
  }
  template <class T>
  static Planes<T> outPlanes(Call& c) {
    Planes<T> s{};
    const RegionSize r = c.size();
    const int step = rowStep<T>(r.width);
    for (int k = 0; k < kMaxChannels; ++k) {
      s.steps[k] = step;
      s.p[k] = c.output<T>(static_cast<std::size_t>(step / sizeof(T)) * r.height);
    }
    return s;
  }
  template <class T>
  static const T* inPixels(Call& c, int& step) {
    const RegionSize r = c.size();
    step = rowStep<T>(kMaxChannels * r.width);
    return c.input<T>(static_cast<std::size_t>(step / sizeof(T)) * r.height);
  }
  template <class T>
  static T* outPixels(Call& c, int& step) {
    const RegionSize r = c.size();
    step = rowStep<T>(kMaxChannels * r.width);
    return c.output<T>(static_cast<std::size_t>(step / sizeof(T)) * r.height);
  }

  // Pixels to planes.
  template <class S, class D>
  static zyrStatusCode run(zyrStatusCode (*f)(const S*, int, D* const*, int, RegionSize), Call& c) {
    int step;
    const S* src = inPixels<S>(c, step);
    auto dst = outPlanes<D>(c);
    return f(src, step, dst.p, dst.steps[0], c.size());
  }
  template <class S, class D>
  static zyrStatusCode run(zyrStatusCode (*f)(const S*, int, D* const*, const int*, RegionSize), Call& c) {
    int step;
    const S* src = inPixels<S>(c, step);
    auto dst = outPlanes<D>(c);
    return f(src, step, dst.p, dst.steps, c.size());
  }
  // Planes to pixels, with or without an alpha value.
  template <class S, class D>
  static zyrStatusCode run(zyrStatusCode (*f)(const S* const*, int, D*, int, RegionSize), Call& c) {
    auto src = inPlanes<S>(c);
    int step;
    D* dst = outPixels<D>(c, step);
    return f(src.p, src.steps[0], dst, step, c.size());
  }
  template <class S, class D>
  static zyrStatusCode run(zyrStatusCode (*f)(const S* const*, int, D*, int, RegionSize, uint8_t), Call& c) {
    auto src = inPlanes<S>(c);
    int step;
    D* dst = outPixels<D>(c, step);
    return f(src.p, src.steps[0], dst, step, c.size(), static_cast<uint8_t>(c.uniform(0, 255)));
  }
  template <class S, class D>
  static zyrStatusCode run(zyrStatusCode (*f)(const S* const*, const int*, D*, int, RegionSize), Call& c) {
    auto src = inPlanes<S>(c);
    int step;
    D* dst = outPixels<D>(c, step);
    return f(src.p, src.steps, dst, step, c.size());
  }
  template <class S, class D>
  static zyrStatusCode run(zyrStatusCode (*f)(const S* const*, const int*, D*, int, RegionSize, uint8_t), Call& c) {
    auto src = inPlanes<S>(c);
    int step;
    D* dst = outPixels<D>(c, step);
    return f(src.p, src.steps, dst, step, c.size(), static_cast<uint8_t>(c.uniform(0, 255)));
  }
  // Planes to planes.
  template <class S, class D>
  static zyrStatusCode run(zyrStatusCode (*f)(const S* const*, int, D* const*, int, RegionSize), Call& c) {
    auto src = inPlanes<S>(c);
    auto dst = outPlanes<D>(c);
    return f(src.p, src.steps[0], dst.p, dst.steps[0], c.size());
  }
  // Pixels (or one plane) to pixels (or one plane).
  template <class S, class D>
  static zyrStatusCode run(zyrStatusCode (*f)(const S*, int, D*, int, RegionSize), Call& c) {
    int srcStep, dstStep;
    const S* src = inPixels<S>(c, srcStep);
    D* dst = outPixels<D>(c, dstStep);
    return f(src, srcStep, dst, dstStep, c.size());
  }
};

// One plane resampled by two across and by kDown down (H2V1, H2V2): the
// case's size is the smaller plane's.
template <bool kDown, int kVertical>
struct Resample {
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, int, RegionSize, uint8_t*, int, RegionSize), Call& c) {
    const RegionSize small = c.size(), large{2 * small.width, kVertical * small.height};
    const RegionSize src = kDown ? large : small, dst = kDown ? small : large;
    // Up-sampling reads a frame of one sample around the source region.
    const int frame = kDown ? 0 : 1;
    const int srcStep = rowStep<uint8_t>(src.width + 2 * frame), dstStep = rowStep<uint8_t>(dst.width);
    const uint8_t* s = c.input<uint8_t>(static_cast<std::size_t>(srcStep) * (src.height + 2 * frame));
    uint8_t* d = c.output<uint8_t>(static_cast<std::size_t>(dstStep) * dst.height);
    return f(s + frame * (srcStep + 1), srcStep, src, d, dstStep, dst);
  }
  // Rows: the case's width is the source's.
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, int, uint8_t*), Call& c) {
    const int n = c.size().width;
    const uint8_t* s = c.input<uint8_t>(n);
    return f(s, n, c.output<uint8_t>(2 * n));
  }
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, const uint8_t*, int, uint8_t*), Call& c) {
    const int n = c.size().width;
    const uint8_t* s0 = c.input<uint8_t>(n);
    const uint8_t* s1 = c.input<uint8_t>(n);
    return f(s0, s1, n, c.output<uint8_t>(2 * n));
  }
};
using SampleDownH2V1 = Resample<true, 1>;
using SampleDownH2V2 = Resample<true, 2>;
using SampleUpH2V1 = Resample<false, 1>;
using SampleUpH2V2 = Resample<false, 2>;

// One MCU between pixels and blocks: 16 x 16 pixels of up to 4 bytes, planes
// of up to four blocks.
struct Mcu {
  static constexpr int kPixels = 16, kPixelBytes = 4, kPlaneValues = 4 * 64, kPlanes = 4;
  static constexpr int16_t kLow = -600, kHigh = 600;  // beyond the level-shifted range, for the limits

  template <class S>
  static const S* pixels(Call& c, int& step) {
    step = rowStep<uint8_t>(kPixels * kPixelBytes) + 2 * static_cast<int>(c.uniform(0, 3));
    return c.input<S>(static_cast<std::size_t>(step) * kPixels / sizeof(S));
  }
  template <class S>
  static zyrStatusCode run(zyrStatusCode (*f)(const S*, int, int16_t**), Call& c) {
    int step;
    const S* src = pixels<S>(c, step);
    int16_t* planes[kPlanes];
    for (auto& p : planes) p = c.output<int16_t>(kPlaneValues);
    return f(src, step, planes);
  }
  template <class D>
  static zyrStatusCode run(zyrStatusCode (*f)(const int16_t**, D*, int), Call& c) {
    const int16_t* planes[kPlanes];
    for (auto& p : planes) p = c.input<int16_t>(kPlaneValues, kLow, kHigh);
    const int step = rowStep<uint8_t>(kPixels * kPixelBytes) + 2 * static_cast<int>(c.uniform(0, 3));
    return f(planes, c.output<D>(static_cast<std::size_t>(step) * kPixels / sizeof(D)), step);
  }
};

// One 8x8 block through a DCT or a quantisation, with a table.
struct Block {
  static constexpr int kValues = 64, kRows = 8;

  static const uint16_t* table(Call& c) { return c.input<uint16_t>(kValues, 1, 65535); }
  static const float* table(Call& c, bool forward) {
    float* t = c.input<float>(kValues, 0, 0);
    for (int i = 0; i < kValues; ++i)
      t[i] = forward ? 1.0f / static_cast<float>(c.uniform(1, 255)) : static_cast<float>(c.uniform(1, 255));
    return t;
  }
  // Samples in, coefficients out.
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, int, int16_t*, const uint16_t*), Call& c) {
    const int step = rowStep<uint8_t>(kRows);
    const uint8_t* src = c.input<uint8_t>(static_cast<std::size_t>(step) * kRows);
    int16_t* dst = c.output<int16_t>(kValues);
    return f(src, step, dst, table(c));
  }
  static zyrStatusCode run(zyrStatusCode (*f)(const uint16_t*, int, int16_t*, const float*), Call& c) {
    const int step = rowStep<uint16_t>(kRows);
    const uint16_t* src = c.input<uint16_t>(static_cast<std::size_t>(step / 2) * kRows, 0, 4095);
    int16_t* dst = c.output<int16_t>(kValues);
    return f(src, step, dst, table(c, true));
  }
  // Coefficients in, samples out.
  static zyrStatusCode run(zyrStatusCode (*f)(const int16_t*, uint8_t*, int, const uint16_t*), Call& c) {
    const int16_t* src = c.input<int16_t>(kValues);
    const int step = rowStep<uint8_t>(kRows);
    uint8_t* dst = c.output<uint8_t>(static_cast<std::size_t>(step) * kRows);
    return f(src, dst, step, table(c));
  }
  static zyrStatusCode run(zyrStatusCode (*f)(const int16_t*, uint16_t*, int, const float*), Call& c) {
    const int16_t* src = c.input<int16_t>(kValues, -2048, 2047);
    const int step = rowStep<uint16_t>(kRows);
    uint16_t* dst = c.output<uint16_t>(static_cast<std::size_t>(step / 2) * kRows);
    return f(src, dst, step, table(c, false));
  }
  // Quantisation tables from raw ones (zeros included).
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, uint16_t*), Call& c) {
    const uint8_t* raw = c.input<uint8_t>(kValues);
    return f(raw, c.output<uint16_t>(kValues));
  }
  // Block to block, and in place.
  static zyrStatusCode run(zyrStatusCode (*f)(const int16_t*, int16_t*, const uint16_t*), Call& c) {
    const int16_t* src = c.input<int16_t>(kValues);
    int16_t* dst = c.output<int16_t>(kValues);
    return f(src, dst, table(c));
  }
  static zyrStatusCode run(zyrStatusCode (*f)(int16_t*, const uint16_t*), Call& c) {
    int16_t* block = c.output<int16_t>(kValues);
    const int16_t* values = c.input<int16_t>(kValues);
    std::memcpy(block, values, kValues * sizeof(int16_t));
    return f(block, table(c));
  }
};

// Lossless prediction rows (T.81 H.1.2), predictor 1..7 and point transform
// from the case; the case's width is the row's.
struct PredictionRow {
  static constexpr int16_t kLow = -32768, kHigh = 32767;
  static zyrStatusCode run(zyrStatusCode (*f)(const int16_t*, const int16_t*, int16_t*, int, int), Call& c) {
    const int n = c.size().width;
    const int16_t* cur = c.input<int16_t>(n, kLow, kHigh);
    const int16_t* prev = c.input<int16_t>(n, kLow, kHigh);
    return f(cur, prev, c.output<int16_t>(n), n, static_cast<int>(c.uniform(1, 7)));
  }
  static zyrStatusCode run(zyrStatusCode (*f)(const int16_t*, int16_t*, int, int, int), Call& c) {
    const int n = c.size().width;
    const int16_t* cur = c.input<int16_t>(n, kLow, kHigh);
    const int p = static_cast<int>(c.uniform(2, 16)), pt = static_cast<int>(c.uniform(0, p - 1));
    return f(cur, c.output<int16_t>(n), n, p, pt);
  }
};

// TIFF rows: 16-bit samples split into byte planes and joined back, and
// PackBits, with the case's width as the row's samples.
struct TiffRow {
  static zyrStatusCode run(zyrStatusCode (*f)(const uint16_t*, uint8_t* const*, int), Call& c) {
    const int n = c.size().width;
    const uint16_t* src = c.input<uint16_t>(n);
    uint8_t* planes[2] = {c.output<uint8_t>(n), c.output<uint8_t>(n)};
    return f(src, planes, n);
  }
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t* const*, uint16_t*, int), Call& c) {
    const int n = c.size().width;
    const uint8_t* planes[2] = {c.input<uint8_t>(n), c.input<uint8_t>(n)};
    return f(planes, c.output<uint16_t>(n), n);
  }
  // Runs: few distinct bytes, so that replicates and literals alternate.
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, int, uint8_t*, int*, int), Call& c) {
    const int n = c.size().width * c.size().height;
    const uint8_t* src = c.input<uint8_t>(n, 0, 2);
    const int capacity = n + (n + 127) / 128 + 1;
    int* pos = c.output<int>(1);
    *pos = 0;
    return f(src, n, c.output<uint8_t>(capacity), pos, capacity);
  }
  // Unpacking what the same build packed from a row of runs, or (one case in
  // three) random bytes: hostile input gives the same error everywhere.
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, int*, int, uint8_t*, int), Call& c) {
    const int n = c.size().width * c.size().height;
    const int capacity = n + (n + 127) / 128 + 1;
    uint8_t* packed = c.input<uint8_t>(capacity);
    int srcLen = capacity;
    if (c.uniform(0, 2) != 0) {
      const uint8_t* row = c.input<uint8_t>(n, 0, 2);
      int end = 0;
      EXPECT_EQ(LIB_FN(c, zyriPackBitsRow_TIFF_8u_C1)(row, n, packed, &end, capacity), 0);
      srcLen = end;
    }
    int* pos = c.output<int>(1);
    *pos = 0;
    return f(packed, pos, srcLen, c.output<uint8_t>(n), n);
  }
};

// Huffman coding with the T.81 Annex K tables, built by the build under test.
struct Huffman {
  static constexpr int kBlocks = 24;

  template <class Table, class Init>
  static const Table* built(Call& c, Init init, const zyr::test::jfif::HuffmanTable& t, int bytes) {
    auto* s = reinterpret_cast<Table*>(c.input<uint8_t>(bytes, 0, 0));
    EXPECT_EQ(init(t.bits, t.vals.data(), s), 0);
    return s;
  }
  static const EncodeHuffmanSpec* encodeSpec(Call& c, bool ac) {
    return built<EncodeHuffmanSpec>(c, LIB_FN(c, zyriEncodeHuffmanSpecInit_JPEG_8u),
                                    ac ? zyr::test::jfif::luminanceAc() : zyr::test::jfif::luminanceDc(), 1024);
  }
  static const DecodeHuffmanSpec* decodeSpec(Call& c, bool ac) {
    return built<DecodeHuffmanSpec>(c, LIB_FN(c, zyriDecodeHuffmanSpecInit_JPEG_8u),
                                    ac ? zyr::test::jfif::luminanceAc() : zyr::test::jfif::luminanceDc(), 1644);
  }
  // Blocks with magnitudes falling along the zig-zag order and zero runs,
  // and now and then the extremes -32768 and 32767 (sizes 16 and 15).
  static int16_t* blocks(Call& c) {
    int16_t* b = c.input<int16_t>(kBlocks * 64, 0, 0);
    for (int i = 0; i < kBlocks * 64; ++i)
      if (c.uniform(0, 99) < 40) b[i] = static_cast<int16_t>(c.uniform(-1023 >> (i % 64 / 8), 1023 >> (i % 64 / 8)));
    if (c.uniform(0, 3) == 0) b[c.uniform(0, kBlocks * 64 - 1)] = static_cast<int16_t>(c.uniform(0, 1) ? 32767 : -32768);
    return b;
  }

  static zyrStatusCode run(zyrStatusCode (*f)(const int16_t*, uint8_t*, int, int*, int16_t*, const EncodeHuffmanSpec*,
                                              const EncodeHuffmanSpec*, EncodeHuffmanState*, int),
                           Call& c) {
    const int16_t* b = blocks(c);
    const int len = kBlocks * 640;
    uint8_t* dst = c.output<uint8_t>(len);
    int* pos = c.output<int>(1);
    int16_t* lastDc = c.output<int16_t>(1);
    *pos = 0, *lastDc = 0;
    auto* state = reinterpret_cast<EncodeHuffmanState*>(c.output<uint8_t>(1048));
    LIB_FN(c, zyriEncodeHuffmanStateInit_JPEG_8u)(state);
    const EncodeHuffmanSpec *dc = encodeSpec(c, false), *ac = encodeSpec(c, true);
    for (int i = 0; i < kBlocks; ++i)
      if (const zyrStatusCode s = f(b + 64 * i, dst, len, pos, lastDc, dc, ac, state, 0)) return s;
    return f(nullptr, dst, len, pos, nullptr, nullptr, nullptr, state, 1);
  }
  // Blocks at a bit position, with no state.
  static zyrStatusCode run(zyrStatusCode (*f)(const int16_t*, uint8_t*, int*, int16_t*, const EncodeHuffmanSpec*,
                                              const EncodeHuffmanSpec*),
                           Call& c) {
    const int16_t* b = blocks(c);
    uint8_t* dst = c.output<uint8_t>((kBlocks + 1) * 520);
    int* bits = c.output<int>(1);
    int16_t* lastDc = c.output<int16_t>(1);
    *bits = 0, *lastDc = 0;
    dst[0] = 0;
    const EncodeHuffmanSpec *dc = encodeSpec(c, false), *ac = encodeSpec(c, true);
    for (int i = 0; i < kBlocks; ++i)
      if (const zyrStatusCode s = f(b + 64 * i, dst, bits, lastDc, dc, ac)) return s;
    return zyrStatusOk;
  }
  // Random bytes ended by a marker (the caller's guarantee).
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, int*, int16_t*, int16_t*, int*, uint32_t*, int*,
                                              const DecodeHuffmanSpec*, const DecodeHuffmanSpec*),
                           Call& c) {
    const int len = static_cast<int>(c.uniform(2, 400));
    uint8_t* src = c.input<uint8_t>(len);
    src[len - 2] = 0xFF, src[len - 1] = 0xD9;
    const DecodeHuffmanSpec *dc = decodeSpec(c, false), *ac = decodeSpec(c, true);
    int* ints = c.output<int>(3);  // bit position, marker, valid prefetched bits
    uint32_t* prefetched = c.output<uint32_t>(1);
    int16_t* lastDc = c.output<int16_t>(1);
    ints[0] = ints[1] = ints[2] = 0, *prefetched = 0, *lastDc = 0;
    int16_t* dst = c.output<int16_t>(kBlocks * 64);
    for (int i = 0; i < kBlocks; ++i) {
      if (const zyrStatusCode s = f(src, ints, dst + 64 * i, lastDc, ints + 1, prefetched, ints + 2, dc, ac)) return s;
      c.succeeded();
    }
    return zyrStatusOk;
  }
  static zyrStatusCode run(zyrStatusCode (*f)(const int16_t*, uint32_t*, uint32_t*, int16_t*), Call& c) {
    const int16_t* b = blocks(c);
    uint32_t* dcStats = c.output<uint32_t>(256);
    uint32_t* acStats = c.output<uint32_t>(256);
    std::memset(dcStats, 0, 256 * 4), std::memset(acStats, 0, 256 * 4);
    int16_t* lastDc = c.output<int16_t>(1);
    *lastDc = 0;
    for (int i = 0; i < kBlocks; ++i)
      if (const zyrStatusCode s = f(b + 64 * i, dcStats, acStats, lastDc)) return s;
    return zyrStatusOk;
  }
  // Decoding random bytes: blocks until the first error, the same in every build.
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, int, int*, int16_t*, int16_t*, int*,
                                              const DecodeHuffmanSpec*, const DecodeHuffmanSpec*,
                                              DecodeHuffmanState*),
                           Call& c) {
    const int len = static_cast<int>(c.uniform(0, 400));
    const uint8_t* src = c.input<uint8_t>(len);
    auto* state = reinterpret_cast<DecodeHuffmanState*>(c.output<uint8_t>(24));
    LIB_FN(c, zyriDecodeHuffmanStateInit_JPEG_8u)(state);
    const DecodeHuffmanSpec *dc = decodeSpec(c, false), *ac = decodeSpec(c, true);
    int* pos = c.output<int>(2);
    int16_t* lastDc = c.output<int16_t>(1);
    pos[0] = pos[1] = 0, *lastDc = 0;
    int16_t* dst = c.output<int16_t>(kBlocks * 64);
    for (int i = 0; i < kBlocks; ++i)
      if (const zyrStatusCode s = f(src, len, pos, dst + 64 * i, lastDc, pos + 1, dc, ac, state)) return s;
      else c.succeeded();
    return zyrStatusOk;
  }
  // Progressive AC scans of random bytes, first or refining, the band and
  // the point transform drawn per case.
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, int, int*, int16_t*, int*, int, int, int,
                                              const DecodeHuffmanSpec*, DecodeHuffmanState*),
                           Call& c) {
    const int len = static_cast<int>(c.uniform(1, 400));
    const uint8_t* src = c.input<uint8_t>(len);
    auto* state = reinterpret_cast<DecodeHuffmanState*>(c.output<uint8_t>(24));
    LIB_FN(c, zyriDecodeHuffmanStateInit_JPEG_8u)(state);
    const DecodeHuffmanSpec* ac = decodeSpec(c, true);
    int* pos = c.output<int>(2);
    pos[0] = pos[1] = 0;
    const int ss = static_cast<int>(c.uniform(1, 63)), se = static_cast<int>(c.uniform(ss, 63));
    const int al = static_cast<int>(c.uniform(0, 3));
    int16_t* dst = c.output<int16_t>(kBlocks * 64);
    const int16_t* before = c.input<int16_t>(kBlocks * 64, -3, 3);  // a refinement's earlier bits
    std::memcpy(dst, before, kBlocks * 64 * sizeof(int16_t));
    for (int i = 0; i < kBlocks; ++i)
      if (const zyrStatusCode s = f(src, len, pos, dst + 64 * i, pos + 1, ss, se, al, ac, state)) return s;
      else c.succeeded();
    return zyrStatusOk;
  }
};

// In-place work: a buffer of random elements that the export rewrites,
// compared after the call like any output.
template <class T>
T* inPlace(Call& c, std::size_t count, int64_t lo, int64_t hi) {
  T* p = c.output<T>(count);
  for (std::size_t i = 0; i < count; ++i) p[i] = static_cast<T>(c.uniform(lo, hi));
  return p;
}
// Sample ranges of the transforms: every 16-bit value; 32-bit and float
// samples within the magnitudes of images of up to 16 bits.
template <class T>
constexpr int64_t kTransformLow = std::is_same_v<T, int16_t> ? -32768 : -(int64_t{1} << 20);
template <class T>
constexpr int64_t kTransformHigh = std::is_same_v<T, int16_t> ? 32767 : (int64_t{1} << 20);

// Texture blocks: a stream of ceil(w / 4) x ceil(h / 4) blocks of up to 16
// bytes (any bytes are a valid stream) to pixels of up to four channels, and
// back.
struct Texture {
  static constexpr int kBlockSide = 4, kMaxBlockBytes = 16;
  static std::size_t blocks(RegionSize r) {
    return static_cast<std::size_t>((r.width + kBlockSide - 1) / kBlockSide) * ((r.height + kBlockSide - 1) / kBlockSide);
  }
  template <class D>
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, D*, int, RegionSize), Call& c) {
    const uint8_t* src = c.input<uint8_t>(blocks(c.size()) * kMaxBlockBytes);
    int step;
    D* dst = Image::outPixels<D>(c, step);
    return f(src, dst, step, c.size());
  }
  static zyrStatusCode run(zyrStatusCode (*f)(const uint8_t*, int, RegionSize, uint8_t*), Call& c) {
    int step;
    const uint8_t* src = Image::inPixels<uint8_t>(c, step);
    return f(src, step, c.size(), c.output<uint8_t>(blocks(c.size()) * kMaxBlockBytes));
  }
};

// Planes transformed in place (the component transforms), one step.
struct PlanesInPlace {
  static constexpr int kPlanes = 3;
  template <class T>
  static zyrStatusCode run(zyrStatusCode (*f)(T* const*, int, RegionSize), Call& c) {
    const RegionSize r = c.size();
    const int step = rowStep<T>(r.width);
    T* planes[kPlanes];
    for (auto& p : planes)
      p = inPlace<T>(c, static_cast<std::size_t>(step / sizeof(T)) * r.height, kTransformLow<T>, kTransformHigh<T>);
    return f(planes, step, r);
  }
};

// 4x4 blocks transformed in place: a fixed area of kWidth x kHeight, or a
// region (the case's size rounded down to whole blocks, at least one).
template <int kWidth, int kHeight>
struct BlocksInPlace {
  static constexpr int kSide = 4;
  template <class T>
  static T* area(Call& c, RegionSize r, int& step) {
    step = rowStep<T>(r.width);
    return inPlace<T>(c, static_cast<std::size_t>(step / sizeof(T)) * r.height, kTransformLow<T>, kTransformHigh<T>);
  }
  template <class T>
  static zyrStatusCode run(zyrStatusCode (*f)(T*, int), Call& c) {
    int step;
    T* p = area<T>(c, {kWidth, kHeight}, step);
    return f(p, step);
  }
  template <class T>
  static zyrStatusCode run(zyrStatusCode (*f)(T*, int, RegionSize), Call& c) {
    const RegionSize r{std::max(kSide, c.size().width / kSide * kSide), std::max(kSide, c.size().height / kSide * kSide)};
    int step;
    T* p = area<T>(c, r, step);
    return f(p, step, r);
  }
};
using PctArea16x16 = BlocksInPlace<16, 16>;
using PctArea8x16 = BlocksInPlace<8, 16>;
using PctArea8x8 = BlocksInPlace<8, 8>;
using PctRegion = BlocksInPlace<0, 0>;

// One level of a tile wavelet transform in place: the case's size with
// random phases, the scratch sized by the same build's query (Query names
// it); the scratch is the library's own, so it is not compared.
template <class Query>
struct TileInPlace {
  template <class T>
  static zyrStatusCode run(zyrStatusCode (*f)(T*, int, const TileRect*, uint8_t*), Call& c) {
    const RegionSize r = c.size();
    const TileRect tile{static_cast<int32_t>(c.uniform(0, 1)), static_cast<int32_t>(c.uniform(0, 1)), r.width,
                        r.height};
    int bytes = 0;
    const auto query = reinterpret_cast<zyrStatusCode (*)(const TileRect*, int*)>(c.lib.symbol(Query::kName));
    if (const zyrStatusCode st = query(&tile, &bytes)) return st;
    uint8_t* scratch = c.input<uint8_t>(static_cast<std::size_t>(std::max(bytes, 1)));
    const int step = rowStep<T>(r.width);
    T* p = inPlace<T>(c, static_cast<std::size_t>(step / sizeof(T)) * r.height, kTransformLow<T>, kTransformHigh<T>);
    return f(p, step, &tile, scratch);
  }
};
#define TILE_QUERY(Shape, query) \
  struct Shape##Query {          \
    static constexpr const char* kName = #query; \
  };                             \
  using Shape = TileInPlace<Shape##Query>
TILE_QUERY(TileB53x16, zyriWTGetBufSize_B53_JPEG2K_16s_C1IR);
TILE_QUERY(TileB53x32, zyriWTGetBufSize_B53_JPEG2K_32s_C1IR);
TILE_QUERY(TileD97x16, zyriWTGetBufSize_D97_JPEG2K_16s_C1IR);
TILE_QUERY(TileD97x32, zyriWTGetBufSize_D97_JPEG2K_32s_C1IR);
#undef TILE_QUERY

// Wavelet transforms of caller-extended lines: rows (kColumns false) or
// columns of bands of the case's size, with a border wider than any filter
// reads around every line they read, and a random phase.
template <bool kColumns>
struct Lines {
  static constexpr int kBorder = 8;  // samples (rows, for columns) on each side
  // A region of `length` samples along the lines and `across` lines, with
  // the border along the lines; returns where its first line's first sample is.
  template <class T>
  static T* region(Call& c, int length, int across, bool input, int& step) {
    const int rowLength = kColumns ? across : length + 2 * kBorder;
    const int rows = kColumns ? length + 2 * kBorder : across;
    step = rowStep<T>(rowLength);
    const std::size_t count = static_cast<std::size_t>(step / sizeof(T)) * rows;
    T* p = input ? inPlace<T>(c, count, kTransformLow<T>, kTransformHigh<T>) : c.output<T>(count);
    return kColumns ? p + static_cast<std::size_t>(step / sizeof(T)) * kBorder : p + kBorder;
  }
  template <class T>
  static zyrStatusCode run(zyrStatusCode (*f)(const T*, int, T*, int, T*, int, RegionSize, int), Call& c) {
    const RegionSize band = c.size();
    const int n = kColumns ? band.height : band.width, across = kColumns ? band.width : band.height;
    int srcStep, lowStep, highStep;
    const T* src = region<T>(c, 2 * n, across, true, srcStep);
    T* low = region<T>(c, n, across, false, lowStep);
    T* high = region<T>(c, n, across, false, highStep);
    return f(src, srcStep, low, lowStep, high, highStep, band, static_cast<int>(c.uniform(0, 1)));
  }
  template <class T>
  static zyrStatusCode run(zyrStatusCode (*f)(const T*, int, const T*, int, RegionSize, T*, int, int), Call& c) {
    const RegionSize band = c.size();
    const int n = kColumns ? band.height : band.width, across = kColumns ? band.width : band.height;
    int lowStep, highStep, dstStep;
    const T* low = region<T>(c, n, across, true, lowStep);
    const T* high = region<T>(c, n, across, true, highStep);
    T* dst = region<T>(c, 2 * n, across, false, dstStep);
    return f(low, lowStep, high, highStep, band, dst, dstStep, static_cast<int>(c.uniform(0, 1)));
  }
};
using RowLines = Lines<false>;
using ColumnLines = Lines<true>;

// One vertical lifting step over rows of the case's width.  Every row starts
// random and is compared after the call: those it only reads must come out
// as they went in, those it writes (some also read) alike in every build.
struct LiftingStep {
  template <class T>
  static T* row(Call& c) {
    return inPlace<T>(c, static_cast<std::size_t>(c.size().width + kPad), kTransformLow<T>, kTransformHigh<T>);
  }
  template <class T>
  static zyrStatusCode run(zyrStatusCode (*f)(const T*, const T*, const T*, T*, const T*, T*, int), Call& c) {
    const T *a = row<T>(c), *b = row<T>(c), *d = row<T>(c);
    T* e = row<T>(c);
    const T* g = row<T>(c);
    return f(a, b, d, e, g, row<T>(c), c.size().width);
  }
  template <class T>
  static zyrStatusCode run(zyrStatusCode (*f)(const T*, const T*, const T*, T*, T*, T*, T*, T*, int), Call& c) {
    const T *a = row<T>(c), *b = row<T>(c), *d = row<T>(c);
    T *e = row<T>(c), *g = row<T>(c), *h = row<T>(c), *k = row<T>(c);
    return f(a, b, d, e, g, h, k, row<T>(c), c.size().width);
  }
  template <class T>
  static zyrStatusCode run(zyrStatusCode (*f)(const T*, const T*, const T*, const T*, T*, T*, int), Call& c) {
    const T *a = row<T>(c), *b = row<T>(c), *d = row<T>(c), *e = row<T>(c);
    T* g = row<T>(c);
    return f(a, b, d, e, g, row<T>(c), c.size().width);
  }
  template <class T>
  static zyrStatusCode run(zyrStatusCode (*f)(const T*, const T*, const T*, const T*, T*, T*, T*, T*, int), Call& c) {
    const T *a = row<T>(c), *b = row<T>(c), *d = row<T>(c), *e = row<T>(c);
    T *g = row<T>(c), *h = row<T>(c), *k = row<T>(c);
    return f(a, b, d, e, g, h, k, row<T>(c), c.size().width);
  }
};

// ---- The table -------------------------------------------------------------

struct Export {
  const char* name;
  std::function<zyrStatusCode(void*, Call&)> run;
};

#define EXPORT(name, Shape) \
  Export { #name, [](void* f, Call& c) { return Shape::run(reinterpret_cast<decltype(&::name)>(f), c); } }

const Export kExports[] = {
    // JPEG colour conversion and sampling
    EXPORT(zyriBGR555ToYCbCr_JPEG_16u8u_C3P3R, Image),
    EXPORT(zyriBGR565ToYCbCr_JPEG_16u8u_C3P3R, Image),
    EXPORT(zyriBGRToYCbCr411_JPEG_8u_C3P3R, Image),
    EXPORT(zyriBGRToYCbCr411_JPEG_8u_C4P3R, Image),
    EXPORT(zyriBGRToYCbCr422_JPEG_8u_C3P3R, Image),
    EXPORT(zyriBGRToYCbCr422_JPEG_8u_C4P3R, Image),
    EXPORT(zyriBGRToYCbCr_JPEG_8u_C3P3R, Image),
    EXPORT(zyriBGRToYCbCr_JPEG_8u_C4P3R, Image),
    EXPORT(zyriBGRToY_JPEG_8u_C3C1R, Image),
    EXPORT(zyriCMYKToYCCK_JPEG_8u_C4P4R, Image),
    EXPORT(zyriCMYKToYCCK_JPEG_8u_P4R, Image),
    EXPORT(zyriRGB555ToYCbCr_JPEG_16u8u_C3P3R, Image),
    EXPORT(zyriRGB565ToYCbCr_JPEG_16u8u_C3P3R, Image),
    EXPORT(zyriRGBToYCbCr411_JPEG_8u_C3P3R, Image),
    EXPORT(zyriRGBToYCbCr411_JPEG_8u_C4P3R, Image),
    EXPORT(zyriRGBToYCbCr422_JPEG_8u_C3P3R, Image),
    EXPORT(zyriRGBToYCbCr422_JPEG_8u_C4P3R, Image),
    EXPORT(zyriRGBToYCbCr_JPEG_8u_C3P3R, Image),
    EXPORT(zyriRGBToYCbCr_JPEG_8u_C4P3R, Image),
    EXPORT(zyriRGBToYCbCr_JPEG_8u_P3R, Image),
    EXPORT(zyriRGBToY_JPEG_8u_C3C1R, Image),
    EXPORT(zyriRGBToY_JPEG_8u_P3C1R, Image),
    EXPORT(zyriSampleDownH2V1_JPEG_8u_C1R, SampleDownH2V1),
    EXPORT(zyriSampleDownH2V2_JPEG_8u_C1R, SampleDownH2V2),
    EXPORT(zyriSampleDownRowH2V1_Box_JPEG_8u_C1, SampleDownH2V1),
    EXPORT(zyriSampleDownRowH2V2_Box_JPEG_8u_C1, SampleDownH2V2),
    EXPORT(zyriSampleUpH2V1_JPEG_8u_C1R, SampleUpH2V1),
    EXPORT(zyriSampleUpH2V2_JPEG_8u_C1R, SampleUpH2V2),
    EXPORT(zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1, SampleUpH2V1),
    EXPORT(zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1, SampleUpH2V2),
    EXPORT(zyriYCCKToCMYK_JPEG_8u_P4C4R, Image),
    EXPORT(zyriYCCKToCMYK_JPEG_8u_P4R, Image),
    EXPORT(zyriYCbCr411ToBGR_JPEG_8u_P3C3R, Image),
    EXPORT(zyriYCbCr411ToBGR_JPEG_8u_P3C4R, Image),
    EXPORT(zyriYCbCr411ToRGB_JPEG_8u_P3C3R, Image),
    EXPORT(zyriYCbCr411ToRGB_JPEG_8u_P3C4R, Image),
    EXPORT(zyriYCbCr422ToBGR_JPEG_8u_P3C3R, Image),
    EXPORT(zyriYCbCr422ToBGR_JPEG_8u_P3C4R, Image),
    EXPORT(zyriYCbCr422ToRGB_JPEG_8u_C2C3R, Image),
    EXPORT(zyriYCbCr422ToRGB_JPEG_8u_P3C3R, Image),
    EXPORT(zyriYCbCr422ToRGB_JPEG_8u_P3C4R, Image),
    EXPORT(zyriYCbCrToBGR555_JPEG_8u16u_P3C3R, Image),
    EXPORT(zyriYCbCrToBGR565_JPEG_8u16u_P3C3R, Image),
    EXPORT(zyriYCbCrToBGR_JPEG_8u_P3C3R, Image),
    EXPORT(zyriYCbCrToBGR_JPEG_8u_P3C4R, Image),
    EXPORT(zyriYCbCrToRGB555_JPEG_8u16u_P3C3R, Image),
    EXPORT(zyriYCbCrToRGB565_JPEG_8u16u_P3C3R, Image),
    EXPORT(zyriYCbCrToRGB_JPEG_8u_P3C3R, Image),
    EXPORT(zyriYCbCrToRGB_JPEG_8u_P3C4R, Image),
    EXPORT(zyriYCbCrToRGB_JPEG_8u_P3R, Image),
    // JPEG MCU conversion
    EXPORT(zyriBGR555ToYCbCr411LS_MCU_16u16s_C3P3R, Mcu),
    EXPORT(zyriBGR555ToYCbCr422LS_MCU_16u16s_C3P3R, Mcu),
    EXPORT(zyriBGR555ToYCbCr444LS_MCU_16u16s_C3P3R, Mcu),
    EXPORT(zyriBGR565ToYCbCr411LS_MCU_16u16s_C3P3R, Mcu),
    EXPORT(zyriBGR565ToYCbCr422LS_MCU_16u16s_C3P3R, Mcu),
    EXPORT(zyriBGR565ToYCbCr444LS_MCU_16u16s_C3P3R, Mcu),
    EXPORT(zyriBGRToYCbCr411LS_MCU_8u16s_C3P3R, Mcu),
    EXPORT(zyriBGRToYCbCr422LS_MCU_8u16s_C3P3R, Mcu),
    EXPORT(zyriBGRToYCbCr444LS_MCU_8u16s_C3P3R, Mcu),
    EXPORT(zyriCMYKToYCCK411LS_MCU_8u16s_C4P4R, Mcu),
    EXPORT(zyriCMYKToYCCK422LS_MCU_8u16s_C4P4R, Mcu),
    EXPORT(zyriCMYKToYCCK444LS_MCU_8u16s_C4P4R, Mcu),
    EXPORT(zyriJoin422LS_MCU_16s8u_P3C2R, Mcu),
    EXPORT(zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R, Mcu),
    EXPORT(zyriRGBToYCbCr422LS_MCU_8u16s_C3P3R, Mcu),
    EXPORT(zyriRGBToYCbCr444LS_MCU_8u16s_C3P3R, Mcu),
    EXPORT(zyriSampleDown411LS_MCU_8u16s_C3P3R, Mcu),
    EXPORT(zyriSampleDown422LS_MCU_8u16s_C3P3R, Mcu),
    EXPORT(zyriSampleDown444LS_MCU_8u16s_C3P3R, Mcu),
    EXPORT(zyriSampleUp411LS_MCU_16s8u_P3C3R, Mcu),
    EXPORT(zyriSampleUp422LS_MCU_16s8u_P3C3R, Mcu),
    EXPORT(zyriSampleUp444LS_MCU_16s8u_P3C3R, Mcu),
    EXPORT(zyriSplit422LS_MCU_8u16s_C2P3R, Mcu),
    EXPORT(zyriYCCK411ToCMYKLS_MCU_16s8u_P4C4R, Mcu),
    EXPORT(zyriYCCK422ToCMYKLS_MCU_16s8u_P4C4R, Mcu),
    EXPORT(zyriYCCK444ToCMYKLS_MCU_16s8u_P4C4R, Mcu),
    EXPORT(zyriYCbCr411ToBGR555LS_MCU_16s16u_P3C3R, Mcu),
    EXPORT(zyriYCbCr411ToBGR565LS_MCU_16s16u_P3C3R, Mcu),
    EXPORT(zyriYCbCr411ToBGRLS_MCU_16s8u_P3C3R, Mcu),
    EXPORT(zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R, Mcu),
    EXPORT(zyriYCbCr422ToBGR555LS_MCU_16s16u_P3C3R, Mcu),
    EXPORT(zyriYCbCr422ToBGR565LS_MCU_16s16u_P3C3R, Mcu),
    EXPORT(zyriYCbCr422ToBGRLS_MCU_16s8u_P3C3R, Mcu),
    EXPORT(zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R, Mcu),
    EXPORT(zyriYCbCr444ToBGR555LS_MCU_16s16u_P3C3R, Mcu),
    EXPORT(zyriYCbCr444ToBGR565LS_MCU_16s16u_P3C3R, Mcu),
    EXPORT(zyriYCbCr444ToBGRLS_MCU_16s8u_P3C3R, Mcu),
    EXPORT(zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R, Mcu),
    // JPEG DCT, quantisation, level shift
    EXPORT(zyriAdd128_JPEG_16s8u_C1R, Image),
    EXPORT(zyriDCTQuantFwd8x8LS_JPEG_16u16s_C1R, Block),
    EXPORT(zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R, Block),
    EXPORT(zyriDCTQuantFwd8x8_JPEG_16s_C1, Block),
    EXPORT(zyriDCTQuantFwd8x8_JPEG_16s_C1I, Block),
    EXPORT(zyriDCTQuantInv8x8LS_1x1_JPEG_16s8u_C1R, Block),
    EXPORT(zyriDCTQuantInv8x8LS_2x2_JPEG_16s8u_C1R, Block),
    EXPORT(zyriDCTQuantInv8x8LS_4x4_JPEG_16s8u_C1R, Block),
    EXPORT(zyriDCTQuantInv8x8LS_JPEG_16s16u_C1R, Block),
    EXPORT(zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R, Block),
    EXPORT(zyriDCTQuantInv8x8To2x2LS_JPEG_16s8u_C1R, Block),
    EXPORT(zyriDCTQuantInv8x8To4x4LS_JPEG_16s8u_C1R, Block),
    EXPORT(zyriDCTQuantInv8x8_JPEG_16s_C1, Block),
    EXPORT(zyriDCTQuantInv8x8_JPEG_16s_C1I, Block),
    EXPORT(zyriQuantFwd8x8_JPEG_16s_C1I, Block),
    EXPORT(zyriQuantFwdTableInit_JPEG_8u16u, Block),
    EXPORT(zyriQuantInv8x8_JPEG_16s_C1I, Block),
    EXPORT(zyriQuantInvTableInit_JPEG_8u16u, Block),
    EXPORT(zyriSub128_JPEG_8u16s_C1R, Image),
    // JPEG Huffman and lossless coding
    EXPORT(zyriDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1, Huffman),
    EXPORT(zyriDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1, Huffman),
    EXPORT(zyriDecodeHuffman8x8_Direct_JPEG_1u16s_C1, Huffman),
    EXPORT(zyriDecodeHuffman8x8_JPEG_1u16s_C1, Huffman),
    EXPORT(zyriDiffPredFirstRow_JPEG_16s_C1, PredictionRow),
    EXPORT(zyriDiffPredRow_JPEG_16s_C1, PredictionRow),
    EXPORT(zyriEncodeHuffman8x8_Direct_JPEG_16s1u_C1, Huffman),
    EXPORT(zyriEncodeHuffman8x8_JPEG_16s1u_C1, Huffman),
    EXPORT(zyriGetHuffmanStatistics8x8_JPEG_16s_C1, Huffman),
    EXPORT(zyriReconstructPredFirstRow_JPEG_16s_C1, PredictionRow),
    EXPORT(zyriReconstructPredRow_JPEG_16s_C1, PredictionRow),
    // JPEG 2000 tile and component transforms
    EXPORT(zyriWTFwd_B53_JPEG2K_16s_C1IR, TileB53x16),
    EXPORT(zyriWTInv_B53_JPEG2K_16s_C1IR, TileB53x16),
    EXPORT(zyriWTFwd_B53_JPEG2K_32s_C1IR, TileB53x32),
    EXPORT(zyriWTInv_B53_JPEG2K_32s_C1IR, TileB53x32),
    EXPORT(zyriWTFwd_D97_JPEG2K_16s_C1IR, TileD97x16),
    EXPORT(zyriWTInv_D97_JPEG2K_16s_C1IR, TileD97x16),
    EXPORT(zyriWTFwd_D97_JPEG2K_32s_C1IR, TileD97x32),
    EXPORT(zyriWTInv_D97_JPEG2K_32s_C1IR, TileD97x32),
    EXPORT(zyriRCTFwd_JPEG2K_16s_C3P3R, Image),
    EXPORT(zyriRCTFwd_JPEG2K_32s_C3P3R, Image),
    EXPORT(zyriRCTInv_JPEG2K_16s_P3C3R, Image),
    EXPORT(zyriRCTInv_JPEG2K_32s_P3C3R, Image),
    EXPORT(zyriICTFwd_JPEG2K_32f_C3P3R, Image),
    EXPORT(zyriICTInv_JPEG2K_32f_P3C3R, Image),
    EXPORT(zyriRCTFwd_JPEG2K_16s_P3IR, PlanesInPlace),
    EXPORT(zyriRCTFwd_JPEG2K_32s_P3IR, PlanesInPlace),
    EXPORT(zyriRCTInv_JPEG2K_16s_P3IR, PlanesInPlace),
    EXPORT(zyriRCTInv_JPEG2K_32s_P3IR, PlanesInPlace),
    EXPORT(zyriICTFwd_JPEG2K_16s_P3IR, PlanesInPlace),
    EXPORT(zyriICTFwd_JPEG2K_32s_P3IR, PlanesInPlace),
    EXPORT(zyriICTFwd_JPEG2K_32f_P3IR, PlanesInPlace),
    EXPORT(zyriICTInv_JPEG2K_16s_P3IR, PlanesInPlace),
    EXPORT(zyriICTInv_JPEG2K_32s_P3IR, PlanesInPlace),
    EXPORT(zyriICTInv_JPEG2K_32f_P3IR, PlanesInPlace),
    // JPEG 2000 row, column and lifting transforms
    EXPORT(zyriWTFwdRow_B53_JPEG2K_16s_C1R, RowLines),
    EXPORT(zyriWTFwdRow_B53_JPEG2K_32s_C1R, RowLines),
    EXPORT(zyriWTFwdRow_D97_JPEG2K_16s_C1R, RowLines),
    EXPORT(zyriWTFwdRow_D97_JPEG2K_32f_C1R, RowLines),
    EXPORT(zyriWTFwdRow_D97_JPEG2K_32s_C1R, RowLines),
    EXPORT(zyriWTFwdCol_B53_JPEG2K_16s_C1R, ColumnLines),
    EXPORT(zyriWTFwdCol_B53_JPEG2K_32s_C1R, ColumnLines),
    EXPORT(zyriWTFwdCol_D97_JPEG2K_32f_C1R, ColumnLines),
    EXPORT(zyriWTFwdColLift_B53_JPEG2K_16s_C1, LiftingStep),
    EXPORT(zyriWTFwdColLift_B53_JPEG2K_32s_C1, LiftingStep),
    EXPORT(zyriWTFwdColLift_D97_JPEG2K_16s_C1, LiftingStep),
    EXPORT(zyriWTFwdColLift_D97_JPEG2K_32f_C1, LiftingStep),
    EXPORT(zyriWTFwdColLift_D97_JPEG2K_32s_C1, LiftingStep),
    EXPORT(zyriWTInvRow_B53_JPEG2K_16s_C1R, RowLines),
    EXPORT(zyriWTInvRow_B53_JPEG2K_32s_C1R, RowLines),
    EXPORT(zyriWTInvRow_D97_JPEG2K_16s_C1R, RowLines),
    EXPORT(zyriWTInvRow_D97_JPEG2K_32f_C1R, RowLines),
    EXPORT(zyriWTInvRow_D97_JPEG2K_32s_C1R, RowLines),
    EXPORT(zyriWTInvCol_B53_JPEG2K_16s_C1R, ColumnLines),
    EXPORT(zyriWTInvCol_B53_JPEG2K_32s_C1R, ColumnLines),
    EXPORT(zyriWTInvCol_D97_JPEG2K_32f_C1R, ColumnLines),
    EXPORT(zyriWTInvColLift_B53_JPEG2K_16s_C1, LiftingStep),
    EXPORT(zyriWTInvColLift_B53_JPEG2K_32s_C1, LiftingStep),
    EXPORT(zyriWTInvColLift_D97_JPEG2K_16s_C1, LiftingStep),
    EXPORT(zyriWTInvColLift_D97_JPEG2K_32f_C1, LiftingStep),
    EXPORT(zyriWTInvColLift_D97_JPEG2K_32s_C1, LiftingStep),
    // JPEG XR photo core transform
    EXPORT(zyriPCTFwd16x16_JPEGXR_16s_C1IR, PctArea16x16),
    EXPORT(zyriPCTFwd16x16_JPEGXR_32s_C1IR, PctArea16x16),
    EXPORT(zyriPCTFwd16x16_JPEGXR_32f_C1IR, PctArea16x16),
    EXPORT(zyriPCTFwd8x16_JPEGXR_16s_C1IR, PctArea8x16),
    EXPORT(zyriPCTFwd8x16_JPEGXR_32s_C1IR, PctArea8x16),
    EXPORT(zyriPCTFwd8x16_JPEGXR_32f_C1IR, PctArea8x16),
    EXPORT(zyriPCTFwd8x8_JPEGXR_16s_C1IR, PctArea8x8),
    EXPORT(zyriPCTFwd8x8_JPEGXR_32s_C1IR, PctArea8x8),
    EXPORT(zyriPCTFwd8x8_JPEGXR_32f_C1IR, PctArea8x8),
    EXPORT(zyriPCTFwd_JPEGXR_16s_C1IR, PctRegion),
    EXPORT(zyriPCTFwd_JPEGXR_32s_C1IR, PctRegion),
    EXPORT(zyriPCTFwd_JPEGXR_32f_C1IR, PctRegion),
    EXPORT(zyriPCTInv16x16_JPEGXR_16s_C1IR, PctArea16x16),
    EXPORT(zyriPCTInv16x16_JPEGXR_32s_C1IR, PctArea16x16),
    EXPORT(zyriPCTInv16x16_JPEGXR_32f_C1IR, PctArea16x16),
    EXPORT(zyriPCTInv8x16_JPEGXR_16s_C1IR, PctArea8x16),
    EXPORT(zyriPCTInv8x16_JPEGXR_32s_C1IR, PctArea8x16),
    EXPORT(zyriPCTInv8x16_JPEGXR_32f_C1IR, PctArea8x16),
    EXPORT(zyriPCTInv8x8_JPEGXR_16s_C1IR, PctArea8x8),
    EXPORT(zyriPCTInv8x8_JPEGXR_32s_C1IR, PctArea8x8),
    EXPORT(zyriPCTInv8x8_JPEGXR_32f_C1IR, PctArea8x8),
    EXPORT(zyriPCTInv_JPEGXR_16s_C1IR, PctRegion),
    EXPORT(zyriPCTInv_JPEGXR_32s_C1IR, PctRegion),
    EXPORT(zyriPCTInv_JPEGXR_32f_C1IR, PctRegion),
    // Texture blocks
    EXPORT(zyriTextureDecodeBlockToRGBA_BC7_8u_C1C4R, Texture),
    EXPORT(zyriTextureDecodeBlockToRGBA_DXT1_8u_C1C4R, Texture),
    EXPORT(zyriTextureDecodeBlockToRGBA_DXT3_8u_C1C4R, Texture),
    EXPORT(zyriTextureDecodeBlockToRGBA_DXT5_8u_C1C4R, Texture),
    EXPORT(zyriTextureDecodeBlockToRGB_BC6_16s_C1C3R, Texture),
    EXPORT(zyriTextureDecodeBlockToRGB_BC6_16u_C1C3R, Texture),
    EXPORT(zyriTextureDecodeBlockToRG_BC5_8u_C1C2R, Texture),
    EXPORT(zyriTextureDecodeBlock_BC4_8u_C1R, Texture),
    EXPORT(zyriTextureEncodeBlockFromRGBA_DXT1_8u_C4C1R, Texture),
    EXPORT(zyriTextureEncodeBlockFromRGBA_DXT3_8u_C4C1R, Texture),
    EXPORT(zyriTextureEncodeBlockFromRGBA_DXT5_8u_C4C1R, Texture),
    EXPORT(zyriTextureEncodeBlockFromRG_BC5_8u_C2C1R, Texture),
    EXPORT(zyriTextureEncodeBlockFromYCoCg_DXT5_8u_C3C1R, Texture),
    EXPORT(zyriTextureEncodeBlock_BC4_8u_C1R, Texture),
    // TIFF
    EXPORT(zyriJoinRow_TIFF_8u16u_C1, TiffRow),
    EXPORT(zyriPackBitsRow_TIFF_8u_C1, TiffRow),
    EXPORT(zyriSplitRow_TIFF_16u8u_C1, TiffRow),
    EXPORT(zyriUnpackBitsRow_TIFF_8u_C1, TiffRow),
};

void PrintTo(const Export& e, std::ostream* os) { *os << e.name; }

// ---- The comparison --------------------------------------------------------

// Every build serves the code variant the run asks for (q5: 0, q6: 1).
TEST(Builds, ServeTheExpectedVariant) {
  const char* expected = std::getenv("ZYR_EXPECT_VARIANT");
  if (!expected) GTEST_SKIP() << "ZYR_EXPECT_VARIANT not set";
  for (const Library& lib : libraries()) {
    const auto version = reinterpret_cast<decltype(&::zyrjGetLibVersion)>(lib.symbol("zyrjGetLibVersion"));
    ASSERT_NE(version, nullptr);
    EXPECT_EQ(std::string(version()->cpuCode, 2), std::string(expected) == "1" ? "q6" : "q5") << lib.isa;
  }
}

class EveryBuild : public ::testing::TestWithParam<Export> {};

TEST_P(EveryBuild, GivesTheFirstBuildsBytes) {
  const Export& e = GetParam();
  const auto& libs = libraries();
  ASSERT_FALSE(libs.empty());
  const std::vector<Case> all = cases();
  int succeeded = 0;
  for (std::size_t i = 0; i < all.size(); ++i) {
    const Case& k = all[i];
    std::vector<uint8_t> first;
    for (const Library& lib : libs) {
      void* f = lib.symbol(e.name);
      ASSERT_NE(f, nullptr) << e.name << " missing from build " << lib.isa;
      const int previous = omp_get_max_threads();
      omp_set_num_threads(k.threads);
      Call call(lib, k, std::hash<std::string>()(e.name) ^ (i * 0x9E3779B97F4A7C15ull));
      const zyrStatusCode status = e.run(f, call);
      omp_set_num_threads(previous);
      const std::vector<uint8_t> bytes = call.result(status);
      if (&lib == &libs.front()) {
        first = bytes;
        succeeded += status >= 0 || call.succeededCalls() > 0;
        continue;
      }
      ASSERT_EQ(bytes.size(), first.size());
      std::size_t at = 0;
      while (at < bytes.size() && bytes[at] == first[at]) ++at;
      ASSERT_EQ(at, bytes.size()) << e.name << ": build " << lib.isa << " differs from build " << libs.front().isa
                                  << " at byte " << at << " of the status and outputs (" << int{bytes[at]}
                                  << " against " << int{first[at]} << "), size " << k.width << "x" << k.height
                                  << ", offset " << k.offset << ", " << k.threads << " threads";
    }
  }
  // A table line whose calls all fail compares nothing: its shape is wrong.
  EXPECT_GT(succeeded, 0) << e.name << " failed in every case";
}

INSTANTIATE_TEST_SUITE_P(Exports, EveryBuild, ::testing::ValuesIn(kExports),
                         [](const ::testing::TestParamInfo<Export>& info) { return std::string(info.param.name); });

}  // namespace
