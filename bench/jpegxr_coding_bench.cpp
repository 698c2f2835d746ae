// JPEG XR coding of the photograph, one thread, lossless, 4:4:4, one tile,
// no overlap filter: jxrlib's encoder and decoder through JXRGlue.h against
// the per-block work a codec built on the library does.
//
//  - peer: RGB pixels to a complete file and back (PKImageEncode/PKImageDecode
//    on memory streams, quantiser index 1, lossless).  That includes its
//    colour transform, DC and coded-block-pattern coding and container, which
//    the library leaves to its callers.
//  - ours: the same RGB pixels to coded bits and back, the three channels
//    coded as they stand (no colour transform), one macroblock row at a time
//    in 32-bit strips that stay in cache: the photo core transform of every
//    4x4 block and of the DC coefficients, then per macroblock and plane the
//    low-pass scan, its run/level coding and flexbits, and the 16 high-pass
//    blocks with their flexbits, the tables adapted after every macroblock;
//    decoding the same in reverse.  Model bits follow the macroblock before,
//    as an adaptive codec's do: the mean low-pass magnitude, the count of
//    high-pass levels.  The DC coefficient of each macroblock and the block
//    counts travel beside the bits (a codec codes them itself).
// The two sides do not do identical work; the set-up checks that ours is
// lossless.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/image.h"
#include "support/rounds.h"
#include "zyrjp/zyrjp.h"

// jxrlib's headers define min, max and more: after every other header.
#include <JXRGlue.h>
#undef min
#undef max

namespace {

constexpr int kMb = 16;     // macroblock side
constexpr int kBlocks = 16; // 4x4 blocks per macroblock
constexpr int kPlanes = 3;
constexpr uint32_t kMaxModelBits = 15;

// Coefficient index -> (column, row) of a 4x4 block.
constexpr int kColumn[16] = {0, 1, 0, 1, 3, 2, 3, 2, 0, 1, 0, 1, 3, 2, 3, 2};
constexpr int kRow[16] = {0, 0, 1, 1, 0, 0, 1, 1, 3, 3, 2, 2, 3, 3, 2, 2};

struct Photo {
  int width = 0, height = 0;  // whole macroblocks
  std::vector<uint8_t> rgb;
  bool ok = false;
  Photo() {
    const zyr::test::RgbImage& p = zyr::test::photograph();
    if (p.pixels.empty()) return;
    width = p.width / kMb * kMb;
    height = p.height / kMb * kMb;
    rgb.resize(static_cast<size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
      std::memcpy(&rgb[static_cast<size_t>(y) * width * 3], &p.pixels[static_cast<size_t>(y) * p.width * 3],
                  static_cast<size_t>(width) * 3);
    ok = true;
  }
};

const Photo& photo() {
  static const Photo p;
  return p;
}

// ---- ours ----

// High-pass model bits from the count of levels the macroblock's blocks had
// (out of 240 coefficients): one more bit above half, one fewer below a
// fifth (the smallest file of the thresholds tried on the photograph); the
// count is known to both sides at no cost.
constexpr uint32_t kManyLevels = 120, kFewLevels = 50;
uint32_t nextHighpassBits(uint32_t bits, uint32_t levels) {
  if (levels > kManyLevels && bits < kMaxModelBits) return bits + 1;
  if (levels < kFewLevels && bits > 0) return bits - 1;
  return bits;
}

uint32_t modelBitsFor(uint64_t sum, uint32_t count) {
  return std::min(kMaxModelBits, static_cast<uint32_t>(std::bit_width(sum / count)));
}

struct Codec {
  int width, height, mbx, mby;
  int step;                            // bytes between plane rows
  int dcWidth, dcStep;                 // the DC plane: one element per 4x4 block
  const uint8_t* rgbIn;
  std::vector<uint8_t> rgbOut;
  int stripRow = 0;                    // the macroblock row in the strips
  std::vector<int32_t> plane[kPlanes]; // 16 rows of each plane
  std::vector<int32_t> dc[kPlanes];    // their 4 rows of DC coefficients
  std::vector<uint8_t> stream;
  std::vector<int32_t> mbDc;           // beside the bits: the DC of every macroblock and plane
  std::vector<uint8_t> counts;         // and which blocks carry levels
  alignas(8) uint8_t stateMemory[2208];
  zyriVLCState_JPEGXR* state() { return reinterpret_cast<zyriVLCState_JPEGXR*>(stateMemory); }

  explicit Codec(const Photo& p)
      : width(p.width), height(p.height), mbx(p.width / kMb), mby(p.height / kMb), step(p.width * 4),
        dcWidth(p.width / 4), dcStep(p.width / 4 * 4), rgbIn(p.rgb.data()), rgbOut(p.rgb.size()) {
    for (int c = 0; c < kPlanes; ++c) {
      plane[c].resize(static_cast<size_t>(width) * kMb);
      dc[c].resize(static_cast<size_t>(dcWidth) * 4);
    }
    stream.resize(static_cast<size_t>(width) * height * kPlanes * 8 + 4096);
    mbDc.resize(static_cast<size_t>(mbx) * mby * kPlanes);
    counts.resize(static_cast<size_t>(mbx) * mby * kPlanes * (kBlocks + 1));
  }

  void resetState() {
    zyriVLCInit_JPEGXR(state());
    for (int k = 0; k < 3; ++k) zyriVLCScanReset_JPEGXR(state(), k);
  }
  // By block and DC coordinates in the image, within the current strips.
  int32_t* block(int c, int bx, int by) {
    return &plane[c][static_cast<size_t>(by - stripRow * 4) * 4 * width + bx * 4];
  }
  int32_t* dcAt(int c, int x, int y) { return &dc[c][static_cast<size_t>(y - stripRow * 4) * dcWidth + x]; }

  void loadStrip(int my) {
    stripRow = my;
    const uint8_t* src = rgbIn + static_cast<size_t>(my) * kMb * width * 3;
    for (size_t i = 0; i < static_cast<size_t>(width) * kMb; ++i)
      for (int c = 0; c < kPlanes; ++c) plane[c][i] = src[i * 3 + c];
  }
  void storeStrip(int my) {
    uint8_t* dst = rgbOut.data() + static_cast<size_t>(my) * kMb * width * 3;
    for (size_t i = 0; i < static_cast<size_t>(width) * kMb; ++i)
      for (int c = 0; c < kPlanes; ++c) dst[i * 3 + c] = static_cast<uint8_t>(plane[c][i]);
  }

  // One macroblock row at a time, so that its blocks stay in cache from the
  // transform to the coding: 16 rows of the plane, 4 rows of the DC plane.
  void forwardRow(int my) {
    for (int c = 0; c < kPlanes; ++c) {
      zyriPCTFwd_JPEGXR_32s_C1IR(block(c, 0, my * 4), step, RegionSize{width, kMb});
      for (int y = my * 4; y < my * 4 + 4; ++y)
        for (int x = 0; x < dcWidth; ++x) *dcAt(c, x, y) = *block(c, x, y);
      zyriPCTFwd_JPEGXR_32s_C1IR(dcAt(c, 0, my * 4), dcStep, RegionSize{dcWidth, 4});
    }
  }
  void inverseRow(int my) {
    for (int c = 0; c < kPlanes; ++c) {
      zyriPCTInv_JPEGXR_32s_C1IR(dcAt(c, 0, my * 4), dcStep, RegionSize{dcWidth, 4});
      for (int y = my * 4; y < my * 4 + 4; ++y)
        for (int x = 0; x < dcWidth; ++x) *block(c, x, y) = *dcAt(c, x, y);
      zyriPCTInv_JPEGXR_32s_C1IR(block(c, 0, my * 4), step, RegionSize{width, kMb});
    }
  }

  // Returns the bytes written.
  size_t encode() {
    resetState();
    uint8_t* p = stream.data();
    uint32_t buf = 0, n = 0;
    uint32_t lpBits[kPlanes] = {}, hpBits[kPlanes] = {};
    uint8_t* count = counts.data();
    int32_t* mbDcOut = mbDc.data();
    for (int my = 0; my < mby; ++my) {
      loadStrip(my);
      forwardRow(my);
      for (int mx = 0; mx < mbx; ++mx) {
        for (int c = 0; c < kPlanes; ++c) {
          // Low-pass: the 4x4 block of the DC plane at this macroblock.
          int32_t lp[16];
          uint64_t lpSum = 0;
          for (int i = 0; i < 16; ++i) {
            lp[i] = *dcAt(c, mx * 4 + kColumn[i], my * 4 + kRow[i]);
            if (i) lpSum += static_cast<uint64_t>(std::abs(lp[i]));
          }
          *mbDcOut++ = lp[0];
          uint32_t flex[16];
          RunLevelPair pairs[15];
          int np = 0;
          zyriVLCScan4x4DC_JPEGXR_32s(lp, lpBits[c], flex, pairs, &np, state());
          *count++ = static_cast<uint8_t>(np);
          zyriVLCEncodeDC444_JPEGXR_32s1u(pairs, np, c > 0, &p, &buf, &n, state());
          if (lpBits[c]) zyriFLCEncode4x4_JPEGXR_32s1u_C1R(lp, 16, flex, &p, &buf, &n, lpBits[c], 0, 1);
          // High-pass: the 16 blocks.
          zyriVLCScanSet_JPEGXR(state(), 0);
          uint32_t hpLevels = 0;
          for (int b = 0; b < kBlocks; ++b) {
            const int32_t* blk = block(c, mx * 4 + b % 4, my * 4 + b / 4);
            uint32_t nz = 0;
            zyriVLCEncode4x4Flex_JPEGXR_32s1u_C1R(blk, static_cast<uint32_t>(step), c > 0, hpBits[c], 0, flex, &p,
                                                  &buf, &n, &nz, state());
            *count++ = static_cast<uint8_t>(nz);
            hpLevels += nz;
            if (hpBits[c])
              zyriFLCEncode4x4_JPEGXR_32s1u_C1R(blk, static_cast<uint32_t>(step), flex, &p, &buf, &n, hpBits[c], 0,
                                                1);
          }
          lpBits[c] = modelBitsFor(lpSum, 15);
          hpBits[c] = nextHighpassBits(hpBits[c], hpLevels);
        }
        zyriVLCAdapt_JPEGXR(state(), 0);
        zyriVLCAdapt_JPEGXR(state(), 1);
      }
    }
    // End the stream: the pending bits as one more unit.
    while (n > 0) {
      p[0] = static_cast<uint8_t>(buf >> 24);
      p[1] = static_cast<uint8_t>(buf >> 16);
      p += 2;
      buf <<= 16;
      n = n > 16 ? n - 16 : 0;
    }
    return static_cast<size_t>(p - stream.data());
  }

  void decode() {
    resetState();
    const uint8_t* p = stream.data();
    uint32_t buf = 0, n = 0;
    uint32_t lpBits[kPlanes] = {}, hpBits[kPlanes] = {};
    const uint8_t* count = counts.data();
    const int32_t* mbDcIn = mbDc.data();
    for (int my = 0; my < mby; ++my) {
      stripRow = my;
      for (int mx = 0; mx < mbx; ++mx) {
        for (int c = 0; c < kPlanes; ++c) {
          int32_t levels[16] = {};
          levels[0] = *mbDcIn++;
          int np = 0;
          if (*count++) zyriVLCDecodeDC444_JPEGXR_1u32s(&p, &buf, &n, levels, c > 0, &np, state());
          int32_t* lpBlock = dcAt(c, mx * 4, my * 4);
          uint64_t lpSum = 0;
          for (int i = 0; i < 16; ++i)
            lpBlock[kRow[i] * dcWidth + kColumn[i]] = i ? levels[i] * (1 << lpBits[c]) : levels[0];
          if (lpBits[c])
            zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(&p, &buf, &n, lpBlock, static_cast<uint32_t>(dcStep), lpBits[c], 1, 1);
          for (int i = 1; i < 16; ++i) lpSum += static_cast<uint64_t>(std::abs(lpBlock[kRow[i] * dcWidth + kColumn[i]]));
          zyriVLCScanSet_JPEGXR(state(), 0);
          uint32_t hpLevels = 0;
          for (int b = 0; b < kBlocks; ++b) {
            int32_t* blk = block(c, mx * 4 + b % 4, my * 4 + b / 4);
            uint32_t nz = 0;
            if (*count++) {
              zyriVLCDecode4x4_JPEGXR_1u32s_C1R(&p, &buf, &n, 1 << hpBits[c], blk, static_cast<uint32_t>(step), c > 0,
                                                &nz, state());
            } else {
              for (int r = 0; r < 4; ++r)
                for (int k = r == 0; k < 4; ++k) blk[r * width + k] = 0;
            }
            hpLevels += nz;
            if (hpBits[c])
              zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(&p, &buf, &n, blk, static_cast<uint32_t>(step), hpBits[c], 1, 1);
          }
          lpBits[c] = modelBitsFor(lpSum, 15);
          hpBits[c] = nextHighpassBits(hpBits[c], hpLevels);
        }
        zyriVLCAdapt_JPEGXR(state(), 0);
        zyriVLCAdapt_JPEGXR(state(), 1);
      }
      inverseRow(my);
      storeStrip(my);
    }
  }
};

struct Ours {
  Codec codec;
  bool ok = false;
  explicit Ours(const Photo& p) : codec(p) {
    codec.encode();
    codec.decode();
    ok = codec.rgbOut == p.rgb;
  }
};

Ours* ours() {
  static Ours* o = photo().ok ? new Ours(photo()) : nullptr;
  return o;
}

void EncodeOurs(benchmark::State& state) {
  Ours* o = ours();
  if (!o || !o->ok) return state.SkipWithError(o ? "not lossless" : "no photograph");
  size_t bytes = 0;
  for (auto _ : state) {
    bytes = o->codec.encode();
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(bytes);
}

void DecodeOurs(benchmark::State& state) {
  Ours* o = ours();
  if (!o || !o->ok) return state.SkipWithError(o ? "not lossless" : "no photograph");
  o->codec.encode();
  for (auto _ : state) {
    o->codec.decode();
    benchmark::ClobberMemory();
  }
}

// ---- jxrlib ----

struct PeerFile {
  std::vector<uint8_t> bytes;  // the file, then zeros
  size_t size = 0;
  bool ok = false;
};

bool encodePeer(const Photo& ph, std::vector<uint8_t>& out) {
  PKImageEncode* enc = nullptr;
  if (PKImageEncode_Create_WMP(&enc) != WMP_errSuccess) return false;
  struct WMPStream* ws = nullptr;
  CreateWS_Memory(&ws, out.data(), out.size());
  CWMIStrCodecParam p = {};
  p.uiDefaultQPIndex = 1;  // lossless
  p.cfColorFormat = YUV_444;
  p.bdBitDepth = BD_LONG;
  p.olOverlap = OL_NONE;
  p.bfBitstreamFormat = SPATIAL;
  p.cChannel = 3;
  p.sbSubband = SB_ALL;
  bool ok = enc->Initialize(enc, ws, &p, sizeof p) == WMP_errSuccess &&
            enc->SetPixelFormat(enc, GUID_PKPixelFormat24bppRGB) == WMP_errSuccess &&
            enc->SetSize(enc, ph.width, ph.height) == WMP_errSuccess &&
            enc->SetResolution(enc, 96, 96) == WMP_errSuccess &&
            enc->WritePixels(enc, static_cast<U32>(ph.height), const_cast<U8*>(ph.rgb.data()),
                             static_cast<U32>(ph.width * 3)) == WMP_errSuccess;
  enc->Release(&enc);
  return ok;
}

bool decodePeer(const Photo& ph, std::vector<uint8_t>& file, std::vector<uint8_t>& rgb) {
  PKImageDecode* dec = nullptr;
  if (PKImageDecode_Create_WMP(&dec) != WMP_errSuccess) return false;
  struct WMPStream* rs = nullptr;
  CreateWS_Memory(&rs, file.data(), file.size());
  const PKRect r = {0, 0, ph.width, ph.height};
  const bool ok = dec->Initialize(dec, rs) == WMP_errSuccess &&
                  dec->Copy(dec, &r, rgb.data(), static_cast<U32>(ph.width * 3)) == WMP_errSuccess;
  dec->Release(&dec);
  return ok;
}

PeerFile& peerFile() {
  static PeerFile f = [] {
    PeerFile pf;
    const Photo& ph = photo();
    if (!ph.ok) return pf;
    pf.bytes.resize(ph.rgb.size() * 2 + (1 << 20));
    std::vector<uint8_t> back(ph.rgb.size());
    pf.ok = encodePeer(ph, pf.bytes) && decodePeer(ph, pf.bytes, back) && back == ph.rgb;
    pf.size = pf.bytes.size();
    while (pf.size > 0 && pf.bytes[pf.size - 1] == 0) --pf.size;
    return pf;
  }();
  return f;
}

void EncodePeer(benchmark::State& state) {
  PeerFile& f = peerFile();
  if (!f.ok) return state.SkipWithError("jxrlib round trip failed");
  std::vector<uint8_t> out(f.bytes.size());
  for (auto _ : state) {
    if (!encodePeer(photo(), out)) return state.SkipWithError("jxrlib encode failed");
    benchmark::ClobberMemory();
  }
  state.counters["bytes"] = static_cast<double>(f.size);
}

void DecodePeer(benchmark::State& state) {
  PeerFile& f = peerFile();
  if (!f.ok) return state.SkipWithError("jxrlib round trip failed");
  std::vector<uint8_t> rgb(photo().rgb.size());
  for (auto _ : state) {
    if (!decodePeer(photo(), f.bytes, rgb)) return state.SkipWithError("jxrlib decode failed");
    benchmark::ClobberMemory();
  }
}

using zyr::bench::addToRound;
using zyr::bench::kRounds;

const bool kRegistered = [] {
  for (int round = 0; round < kRounds; ++round) {
    addToRound("JpegXr/EncodeLossless444/ours", EncodeOurs);
    addToRound("JpegXr/EncodeLossless444/peer:jxrlib", EncodePeer);
    addToRound("JpegXr/DecodeLossless444/ours", DecodeOurs);
    addToRound("JpegXr/DecodeLossless444/peer:jxrlib", DecodePeer);
  }
  return true;
}();

}  // namespace
