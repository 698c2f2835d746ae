// Progressive JPEG files for tests and benchmarks: the markers (frame,
// tables, scans, restart intervals) as the example codec's reader gives them,
// the scan and MCU order of T.81 A.2 and G, drivers that run the library's progressive block coders
// over whole scans, a SOF2 writer, and the libjpeg-turbo side (compressing,
// writing progressively from coefficients, reading coefficients).
#pragma once

#include <jpeglib.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "examples/jpeg/jfif.h"
#include "zyrjp/huffman.h"

namespace zyr::test::progressive {

struct HuffmanTable {
  std::array<uint8_t, 16> bits{};
  std::vector<uint8_t> vals;
};

struct Component {
  int id = 0, h = 1, v = 1, tq = 0;
};

struct ScanHeader {
  std::vector<int> comps;  // indexes into the frame's components
  std::vector<int> dcTable, acTable;
  int Ss = 0, Se = 0, Ah = 0, Al = 0;
};

struct Scan {
  ScanHeader header;
  std::array<HuffmanTable, 4> dc, ac;  // the tables in force at the scan
  int restartInterval = 0;
  std::vector<uint8_t> data;  // entropy-coded segments with their RSTn markers
};

struct File {
  int width = 0, height = 0;
  bool progressive = false;
  std::vector<Component> comps;
  std::vector<Scan> scans;
};

// ---- geometry (T.81 A.1.1, A.2) ----

struct Geometry {
  int hmax = 1, vmax = 1, mcusX = 0, mcusY = 0;
  std::vector<int> blocksX, blocksY;  // the component's own blocks
  std::vector<int> storedX, storedY;  // blocks kept: whole MCUs
  explicit Geometry(const File& f) {
    for (const auto& c : f.comps) hmax = std::max(hmax, c.h), vmax = std::max(vmax, c.v);
    mcusX = (f.width + 8 * hmax - 1) / (8 * hmax);
    mcusY = (f.height + 8 * vmax - 1) / (8 * vmax);
    for (const auto& c : f.comps) {
      const int w = (f.width * c.h + hmax - 1) / hmax, hgt = (f.height * c.v + vmax - 1) / vmax;
      blocksX.push_back((w + 7) / 8);
      blocksY.push_back((hgt + 7) / 8);
      storedX.push_back(mcusX * c.h);
      storedY.push_back(mcusY * c.v);
    }
  }
};

// One coefficient block per stored block of each component, natural order.
struct Coefficients {
  std::vector<std::vector<int16_t>> planes;
  std::vector<int> storedX;
  explicit Coefficients(const Geometry& g) : storedX(g.storedX) {
    for (size_t c = 0; c < g.storedX.size(); ++c) planes.emplace_back(size_t(g.storedX[c]) * g.storedY[c] * 64, 0);
  }
  int16_t* block(int c, int bx, int by) { return planes[c].data() + (size_t(by) * storedX[c] + bx) * 64; }
  const int16_t* block(int c, int bx, int by) const {
    return planes[c].data() + (size_t(by) * storedX[c] + bx) * 64;
  }
  void clear() {
    for (auto& p : planes) std::memset(p.data(), 0, p.size() * 2);
  }
};

// ---- reading markers ----

// By the example codec's reader (jpeg_example::parse); throws with its
// message on a file it refuses.
inline File parse(const std::vector<uint8_t>& b) {
  jpeg_example::ParsedFile parsed;
  std::string error;
  if (!jpeg_example::parse(b, parsed, error)) throw std::runtime_error(error);
  File f;
  f.width = parsed.frame.width;
  f.height = parsed.frame.height;
  f.progressive = parsed.frame.progressive;
  for (const jpeg_example::Component& c : parsed.frame.components) f.comps.push_back({c.id, c.h, c.v, c.quantTable});
  for (const jpeg_example::Scan& ps : parsed.scans) {
    Scan s;
    for (const jpeg_example::ScanComponent& c : ps.components) {
      s.header.comps.push_back(c.index);
      s.header.dcTable.push_back(c.dcTable);
      s.header.acTable.push_back(c.acTable);
    }
    s.header.Ss = ps.ss;
    s.header.Se = ps.se;
    s.header.Ah = ps.ah;
    s.header.Al = ps.al;
    for (size_t id = 0; id < 4; ++id) {
      s.dc[id] = {ps.tables[0][id].bits, ps.tables[0][id].values};
      s.ac[id] = {ps.tables[1][id].bits, ps.tables[1][id].values};
    }
    s.restartInterval = ps.restartInterval;
    s.data.assign(b.begin() + long(ps.dataBegin), b.begin() + long(ps.dataEnd));
    f.scans.push_back(std::move(s));
  }
  return f;
}

// ---- running the library's coders over scans ----

struct DecodeTables {
  std::vector<std::vector<uint8_t>> dc, ac;  // DecodeHuffmanSpec storage by table slot
  explicit DecodeTables(const Scan& s) : dc(4), ac(4) {
    for (int i = 0; i < 4; ++i) {
      dc[i].resize(1644);
      ac[i].resize(1644);
      zyriDecodeHuffmanSpecInit_JPEG_8u(s.dc[i].bits.data(), s.dc[i].vals.data(),
                                        reinterpret_cast<DecodeHuffmanSpec*>(dc[i].data()));
      zyriDecodeHuffmanSpecInit_JPEG_8u(s.ac[i].bits.data(), s.ac[i].vals.data(),
                                        reinterpret_cast<DecodeHuffmanSpec*>(ac[i].data()));
    }
  }
  const DecodeHuffmanSpec* dcSpec(int i) const { return reinterpret_cast<const DecodeHuffmanSpec*>(dc[i].data()); }
  const DecodeHuffmanSpec* acSpec(int i) const { return reinterpret_cast<const DecodeHuffmanSpec*>(ac[i].data()); }
};

enum class ScanKind { kDcFirst, kDcRefine, kAcFirst, kAcRefine };
inline ScanKind kindOf(const ScanHeader& h) {
  return h.Ss == 0 ? (h.Ah ? ScanKind::kDcRefine : ScanKind::kDcFirst) : (h.Ah ? ScanKind::kAcRefine : ScanKind::kAcFirst);
}

// Calls block(blk, i) for every block of a scan in stream order (T.81 A.2; i
// the scan component: whole MCUs when several components are interleaved,
// the component's own blocks in raster order when it is alone), and
// restart() before every MCU but the first that starts a restart interval.
// A block call that returns a status other than zyrStatusOk ends the walk
// with that status.  With kPrefetch the blocks a few places ahead are
// prefetched: an encoder's DC scan reads one value a block, 128 bytes apart,
// and would otherwise wait on memory for each.
template <bool kPrefetch, class Coefs, class Block, class Restart>
zyrStatusCode walkScanBlocks(const File& f, const Geometry& g, const ScanHeader& s, Coefs& coefs,
                             int restartInterval, Block&& block, Restart&& restart) {
  constexpr int kBlockValues = 64;
  constexpr int kLineValues = 32;  // 64-byte cache lines: two a block
  constexpr int kAheadBlocks = 16, kAheadMcus = 4;
  const bool wholeBlocks = s.Ss != 0;  // AC scans read both lines of a block
  const auto prefetch = [&](const int16_t* blk) {
    if constexpr (kPrefetch) {
      __builtin_prefetch(blk);
      if (wholeBlocks) __builtin_prefetch(blk + kLineValues);
    }
  };
  int untilRestart = restartInterval;
  const auto nextMcu = [&] {
    if (restartInterval == 0 || --untilRestart > 0) return;
    untilRestart = restartInterval;
    restart();
  };
  if (s.comps.size() == 1) {
    const int c = s.comps[0];
    for (int by = 0; by < g.blocksY[c]; ++by) {
      auto* blk = coefs.block(c, 0, by);
      const int16_t* rowEnd = blk + ptrdiff_t(g.blocksX[c]) * kBlockValues;
      for (int bx = 0; bx < g.blocksX[c]; ++bx, blk += kBlockValues) {
        if (bx != 0 || by != 0) nextMcu();
        // Within the row; the next row's first blocks follow in memory only
        // when no padding blocks lie between.
        if (blk + kAheadBlocks * kBlockValues < rowEnd) prefetch(blk + kAheadBlocks * kBlockValues);
        if (const zyrStatusCode st = block(blk, 0)) return st;
      }
    }
    return zyrStatusOk;
  }
  for (int my = 0; my < g.mcusY; ++my)
    for (int mx = 0; mx < g.mcusX; ++mx) {
      if (mx != 0 || my != 0) nextMcu();
      const bool ahead = mx + kAheadMcus < g.mcusX;
      for (size_t i = 0; i < s.comps.size(); ++i) {
        const int c = s.comps[i];
        const Component& comp = f.comps[c];
        for (int v = 0; v < comp.v; ++v) {
          auto* blk = coefs.block(c, mx * comp.h, my * comp.v + v);
          if (ahead)
            for (int hb = 0; hb < comp.h; ++hb) prefetch(blk + (kAheadMcus * comp.h + hb) * kBlockValues);
          for (int hb = 0; hb < comp.h; ++hb, blk += kBlockValues)
            if (const zyrStatusCode st = block(blk, int(i))) return st;
        }
      }
    }
  return zyrStatusOk;
}

// Decodes one scan into the coefficients; returns the first failing status.
// At each restart interval the marker is found (when the decoder has not met
// it yet), cleared, and the state and predictors start again.
//
// Blocks are visited in stream order (T.81 A.2): whole MCUs when several
// components are interleaved, the component's own blocks in raster order
// when it is alone.
template <ScanKind kKind>
zyrStatusCode decodeScanAs(const File& f, const Geometry& g, const Scan& s, const DecodeTables& tables,
                           Coefficients& coefs, const uint8_t* data, int len) {
  std::array<uint8_t, 24> state{};
  auto* st = reinterpret_cast<DecodeHuffmanState*>(state.data());
  zyriDecodeHuffmanStateInit_JPEG_8u(st);
  int pos = 0, marker = 0;
  const ScanHeader& h = s.header;
  const DecodeHuffmanSpec* ac = tables.acSpec(h.acTable[0]);
  struct Part {
    const DecodeHuffmanSpec* dc;
    int16_t lastDC;
  };
  std::array<Part, 4> parts{};
  const size_t n = h.comps.size();
  for (size_t i = 0; i < n; ++i) parts[i] = {tables.dcSpec(h.dcTable[i]), 0};
  const auto decode = [&](int16_t* blk, int i) {
    Part& part = parts[i];
    if constexpr (kKind == ScanKind::kDcFirst)
      return zyriDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(data, len, &pos, blk, &part.lastDC, &marker, h.Al, part.dc, st);
    else if constexpr (kKind == ScanKind::kDcRefine)
      return zyriDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(data, len, &pos, blk, &marker, h.Al, st);
    else if constexpr (kKind == ScanKind::kAcFirst)
      return zyriDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(data, len, &pos, blk, &marker, h.Ss, h.Se, h.Al, ac, st);
    else
      return zyriDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(data, len, &pos, blk, &marker, h.Ss, h.Se, h.Al, ac, st);
  };
  // The restart marker when one is due.
  const auto restart = [&] {
    if (marker == 0) {
      while (pos + 1 < len && !(data[pos] == 0xFF && data[pos + 1] >= 0xD0 && data[pos + 1] <= 0xD7)) ++pos;
      pos += 2;
    }
    marker = 0;
    zyriDecodeHuffmanStateInit_JPEG_8u(st);
    for (Part& part : parts) part.lastDC = 0;
  };
  return walkScanBlocks<false>(f, g, h, coefs, s.restartInterval, decode, restart);
}

inline zyrStatusCode decodeScan(const File& f, const Geometry& g, const Scan& s, const DecodeTables& tables,
                                Coefficients& coefs, const uint8_t* data, int len) {
  switch (kindOf(s.header)) {
    case ScanKind::kDcFirst: return decodeScanAs<ScanKind::kDcFirst>(f, g, s, tables, coefs, data, len);
    case ScanKind::kDcRefine: return decodeScanAs<ScanKind::kDcRefine>(f, g, s, tables, coefs, data, len);
    case ScanKind::kAcFirst: return decodeScanAs<ScanKind::kAcFirst>(f, g, s, tables, coefs, data, len);
    default: return decodeScanAs<ScanKind::kAcRefine>(f, g, s, tables, coefs, data, len);
  }
}

inline zyrStatusCode decodeFile(const File& f, Coefficients& coefs) {
  const Geometry g(f);
  for (const Scan& s : f.scans) {
    const DecodeTables tables(s);
    if (const zyrStatusCode st = decodeScan(f, g, s, tables, coefs, s.data.data(), int(s.data.size()))) return st;
  }
  return zyrStatusOk;
}

// ---- writing a SOF2 file with the library's encoders and optimal tables ----

class Writer {
 public:
  void u8(int v) { out.push_back(uint8_t(v)); }
  void u16(int v) { u8(v >> 8), u8(v & 255); }
  void marker(int m) { u8(0xFF), u8(m); }
  std::vector<uint8_t> out;
};

// The scan script of libjpeg-turbo's jpeg_simple_progression for 1 or 3
// components.
inline std::vector<ScanHeader> simpleProgression(int components) {
  const auto scan = [](std::vector<int> comps, int Ss, int Se, int Ah, int Al) {
    ScanHeader s;
    s.comps = comps;
    s.dcTable.assign(comps.size(), 0);
    s.acTable.assign(comps.size(), 0);
    for (size_t i = 0; i < comps.size(); ++i) s.dcTable[i] = comps[i] ? 1 : 0;
    if (comps.size() == 1) s.acTable[0] = comps[0] ? 1 : 0;
    s.Ss = Ss, s.Se = Se, s.Ah = Ah, s.Al = Al;
    return s;
  };
  if (components == 1)
    return {scan({0}, 0, 0, 0, 1),  scan({0}, 1, 5, 0, 2),  scan({0}, 6, 63, 0, 2),
            scan({0}, 1, 63, 2, 1), scan({0}, 0, 0, 1, 0),  scan({0}, 1, 63, 1, 0)};
  return {scan({0, 1, 2}, 0, 0, 0, 1), scan({0}, 1, 5, 0, 2),     scan({2}, 1, 63, 0, 1),
          scan({1}, 1, 63, 0, 1),      scan({0}, 6, 63, 0, 2),    scan({0}, 1, 63, 2, 1),
          scan({0, 1, 2}, 0, 0, 1, 0), scan({2}, 1, 63, 1, 0),    scan({1}, 1, 63, 1, 0),
          scan({0}, 1, 63, 1, 0)};
}

// Encodes one scan with tables fitted by the library's statistics: counts,
// zyriEncodeHuffmanRawTableInit_JPEG_8u, then the encoding pass.  Appends
// DHT, SOS and the entropy-coded data (with RSTn every restartInterval
// MCUs).  Returns the first failing status.  The kind of scan is a template
// argument, so that the loops over the blocks call one coder each.
template <ScanKind kKind>
zyrStatusCode encodeScanAs(const File& f, const Geometry& g, const ScanHeader& h, const Coefficients& coefs,
                           int restartInterval, Writer& w) {
  constexpr bool kDc = kKind == ScanKind::kDcFirst || kKind == ScanKind::kDcRefine;
  constexpr bool kCounted = kKind != ScanKind::kDcRefine;  // raw bits: no table
  const size_t n = h.comps.size();
  std::vector<std::array<uint32_t, 256>> stats(n);
  for (auto& s : stats) s.fill(0);
  std::vector<uint8_t> state(1048);
  auto* st = reinterpret_cast<EncodeHuffmanState*>(state.data());
  zyrStatusCode result = zyrStatusOk;
  // Keeps the first failing status; the coding goes on to the scan's end.
  const auto keep = [&](zyrStatusCode s) {
    if (result == zyrStatusOk) result = s;
    return zyrStatusOk;
  };
  int16_t lastDC[4] = {0, 0, 0, 0};
  const auto clearPredictors = [&] {
    for (auto& d : lastDC) d = 0;
  };
  // Pass 1: counts, with the encoder's flush points.
  if constexpr (kCounted) {
    zyriEncodeHuffmanStateInit_JPEG_8u(st);
    const auto flush = [&] {
      if constexpr (kKind == ScanKind::kAcRefine)
        keep(zyriGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(nullptr, stats[0].data(), 0, 0, 0, st, 1));
      else if constexpr (kKind == ScanKind::kAcFirst)
        keep(zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(nullptr, stats[0].data(), 0, 0, 0, st, 1));
    };
    walkScanBlocks<true>(
        f, g, h, coefs, restartInterval,
        [&](const int16_t* blk, int i) {
          if constexpr (kKind == ScanKind::kDcFirst)
            return keep(zyriGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(blk, stats[i].data(), &lastDC[i], h.Al));
          else if constexpr (kKind == ScanKind::kAcRefine)
            return keep(zyriGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(blk, stats[i].data(), h.Ss, h.Se, h.Al, st, 0));
          else
            return keep(zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(blk, stats[i].data(), h.Ss, h.Se, h.Al, st, 0));
        },
        [&] {
          flush();
          clearPredictors();
        });
    flush();
    clearPredictors();
  }
  // Tables, one per scan component (a DC refinement scan needs none).
  std::vector<std::vector<uint8_t>> specs(n, std::vector<uint8_t>(1024));
  if constexpr (kCounted) {
    w.marker(0xC4);
    std::vector<uint8_t> body;
    for (size_t i = 0; i < n; ++i) {
      uint8_t bits[16], vals[256];
      keep(zyriEncodeHuffmanRawTableInit_JPEG_8u(stats[i].data(), bits, vals));
      keep(zyriEncodeHuffmanSpecInit_JPEG_8u(bits, vals, reinterpret_cast<EncodeHuffmanSpec*>(specs[i].data())));
      int total = 0;
      for (int b : bits) total += b;
      body.push_back(uint8_t((kDc ? 0x00 : 0x10) | int(i)));
      body.insert(body.end(), bits, bits + 16);
      body.insert(body.end(), vals, vals + total);
    }
    w.u16(int(body.size()) + 2);
    w.out.insert(w.out.end(), body.begin(), body.end());
  }
  w.marker(0xDA);
  w.u16(6 + 2 * int(n));
  w.u8(int(n));
  for (size_t i = 0; i < n; ++i) {
    w.u8(f.comps[h.comps[i]].id);
    w.u8(kDc ? int(i) << 4 : int(i));
  }
  w.u8(h.Ss), w.u8(h.Se), w.u8(h.Ah << 4 | h.Al);
  // Pass 2: the data, into a buffer far above any scan's size, left
  // uninitialised (only the bytes the encoders write are kept; clearing it
  // would cost more than coding the scan).
  size_t blocks = 0;
  if (n == 1) {
    blocks = size_t(g.blocksX[h.comps[0]]) * g.blocksY[h.comps[0]];
  } else {
    for (const int c : h.comps) blocks += size_t(g.mcusX) * g.mcusY * f.comps[c].h * f.comps[c].v;
  }
  const int len = int(blocks * 64 * 4 + 4096);
  const std::unique_ptr<uint8_t[]> data(new uint8_t[size_t(len)]);
  int pos = 0, rst = 0;
  zyriEncodeHuffmanStateInit_JPEG_8u(st);
  const auto spec = [&](int i) { return reinterpret_cast<const EncodeHuffmanSpec*>(specs[i].data()); };
  const auto flush = [&] {
    if constexpr (kKind == ScanKind::kDcRefine)
      keep(zyriEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(nullptr, data.get(), len, &pos, 0, st, 1));
    else if constexpr (kKind == ScanKind::kDcFirst)
      keep(zyriEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(nullptr, data.get(), len, &pos, nullptr, 0, nullptr, st, 1));
    else if constexpr (kKind == ScanKind::kAcRefine)
      keep(zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(nullptr, data.get(), len, &pos, 0, 0, 0, spec(0), st, 1));
    else
      keep(zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(nullptr, data.get(), len, &pos, 0, 0, 0, spec(0), st, 1));
  };
  walkScanBlocks<true>(
      f, g, h, coefs, restartInterval,
      [&](const int16_t* blk, int i) {
        if constexpr (kKind == ScanKind::kDcRefine)
          return keep(zyriEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(blk, data.get(), len, &pos, h.Al, st, 0));
        else if constexpr (kKind == ScanKind::kDcFirst)
          return keep(zyriEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(blk, data.get(), len, &pos, &lastDC[i], h.Al, spec(i), st, 0));
        else if constexpr (kKind == ScanKind::kAcRefine)
          return keep(zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(blk, data.get(), len, &pos, h.Ss, h.Se, h.Al, spec(i), st, 0));
        else
          return keep(zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(blk, data.get(), len, &pos, h.Ss, h.Se, h.Al, spec(i), st, 0));
      },
      [&] {
        flush();
        data[pos++] = 0xFF;
        data[pos++] = uint8_t(0xD0 + (rst++ & 7));
        clearPredictors();
      });
  flush();
  w.out.insert(w.out.end(), data.get(), data.get() + pos);
  return result;
}

inline zyrStatusCode encodeScan(const File& f, const Geometry& g, const ScanHeader& h, const Coefficients& coefs,
                                int restartInterval, Writer& w) {
  switch (kindOf(h)) {
    case ScanKind::kDcFirst: return encodeScanAs<ScanKind::kDcFirst>(f, g, h, coefs, restartInterval, w);
    case ScanKind::kDcRefine: return encodeScanAs<ScanKind::kDcRefine>(f, g, h, coefs, restartInterval, w);
    case ScanKind::kAcFirst: return encodeScanAs<ScanKind::kAcFirst>(f, g, h, coefs, restartInterval, w);
    default: return encodeScanAs<ScanKind::kAcRefine>(f, g, h, coefs, restartInterval, w);
  }
}

// A whole SOF2 file of 8-bit precision: quantisation tables of all 1s (the
// coefficients are taken as they stand), the frame, then every scan.
inline zyrStatusCode writeProgressive(const File& frame, const std::vector<ScanHeader>& script,
                                      const Coefficients& coefs, int restartInterval, std::vector<uint8_t>& out) {
  Writer w;
  w.marker(0xD8);
  for (int t = 0; t < 2; ++t) {
    w.marker(0xDB), w.u16(67), w.u8(t);
    for (int i = 0; i < 64; ++i) w.u8(1);
  }
  w.marker(0xC2);
  w.u16(8 + 3 * int(frame.comps.size()));
  w.u8(8), w.u16(frame.height), w.u16(frame.width), w.u8(int(frame.comps.size()));
  for (const auto& c : frame.comps) w.u8(c.id), w.u8(c.h << 4 | c.v), w.u8(c.tq);
  if (restartInterval) w.marker(0xDD), w.u16(4), w.u16(restartInterval);
  const Geometry g(frame);
  for (const auto& h : script)
    if (const zyrStatusCode st = encodeScan(frame, g, h, coefs, restartInterval, w)) return st;
  w.marker(0xD9);
  out = std::move(w.out);
  return zyrStatusOk;
}

// ---- libjpeg-turbo ----

// Compresses 8-bit samples (components 1 or 3, RGB for 3) with 4:2:0 chroma.
inline std::vector<uint8_t> turboCompress(const uint8_t* pixels, int width, int height, int components, int quality,
                                          bool progressive, int restartInterval) {
  jpeg_compress_struct c;
  jpeg_error_mgr err;
  c.err = jpeg_std_error(&err);
  jpeg_create_compress(&c);
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buf, &size);
  c.image_width = JDIMENSION(width);
  c.image_height = JDIMENSION(height);
  c.input_components = components;
  c.in_color_space = components == 3 ? JCS_RGB : JCS_GRAYSCALE;
  jpeg_set_defaults(&c);
  jpeg_set_quality(&c, quality, TRUE);
  if (progressive) jpeg_simple_progression(&c);
  c.restart_interval = static_cast<unsigned>(restartInterval);
  jpeg_start_compress(&c, TRUE);
  const int stride = width * components;
  while (c.next_scanline < c.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(pixels + size_t(c.next_scanline) * stride);
    jpeg_write_scanlines(&c, &row, 1);
  }
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  std::vector<uint8_t> out(buf, buf + size);
  free(buf);
  return out;
}

// The coefficients libjpeg-turbo reads from a file, in our block layout
// (blocks beyond a component's own ones, inside whole MCUs, as it keeps them).
inline Coefficients turboReadCoefficients(const std::vector<uint8_t>& file, const File& f) {
  const Geometry g(f);
  Coefficients coefs(g);
  jpeg_decompress_struct d;
  jpeg_error_mgr err;
  d.err = jpeg_std_error(&err);
  jpeg_create_decompress(&d);
  jpeg_mem_src(&d, file.data(), static_cast<unsigned long>(file.size()));
  jpeg_read_header(&d, TRUE);
  jvirt_barray_ptr* arrays = jpeg_read_coefficients(&d);
  for (int c = 0; c < d.num_components; ++c) {
    const jpeg_component_info& ci = d.comp_info[c];
    for (int by = 0; by < g.blocksY[c]; ++by) {
      JBLOCKARRAY rows = d.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&d), arrays[c], JDIMENSION(by), 1, FALSE);
      for (int bx = 0; bx < int(ci.width_in_blocks); ++bx)
        for (int k = 0; k < 64; ++k) coefs.block(c, bx, by)[k] = rows[0][bx][k];
    }
  }
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  return coefs;
}

// Writes given coefficients progressively (jpeg_simple_progression) with
// libjpeg-turbo's own optimal tables: the frame of `baseline` is taken and its
// coefficients replaced.
inline std::vector<uint8_t> turboWriteProgressive(const std::vector<uint8_t>& baseline, const Coefficients& coefs,
                                                  int restartInterval) {
  jpeg_decompress_struct d;
  jpeg_compress_struct c;
  jpeg_error_mgr derr, cerr;
  d.err = jpeg_std_error(&derr);
  c.err = jpeg_std_error(&cerr);
  jpeg_create_decompress(&d);
  jpeg_create_compress(&c);
  jpeg_mem_src(&d, baseline.data(), static_cast<unsigned long>(baseline.size()));
  jpeg_read_header(&d, TRUE);
  jvirt_barray_ptr* arrays = jpeg_read_coefficients(&d);
  for (int ci = 0; ci < d.num_components; ++ci) {
    const jpeg_component_info& info = d.comp_info[ci];
    for (JDIMENSION by = 0; by < info.height_in_blocks; ++by) {
      JBLOCKARRAY rows = d.mem->access_virt_barray(reinterpret_cast<j_common_ptr>(&d), arrays[ci], by, 1, TRUE);
      for (JDIMENSION bx = 0; bx < info.width_in_blocks; ++bx)
        for (int k = 0; k < 64; ++k) rows[0][bx][k] = coefs.block(ci, int(bx), int(by))[k];
    }
  }
  unsigned char* buf = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&c, &buf, &size);
  jpeg_copy_critical_parameters(&d, &c);
  jpeg_simple_progression(&c);
  c.restart_interval = static_cast<unsigned>(restartInterval);
  jpeg_write_coefficients(&c, arrays);
  jpeg_finish_compress(&c);
  jpeg_destroy_compress(&c);
  jpeg_finish_decompress(&d);
  jpeg_destroy_decompress(&d);
  std::vector<uint8_t> out(buf, buf + size);
  free(buf);
  return out;
}

}  // namespace zyr::test::progressive
