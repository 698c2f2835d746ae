// Interoperability with an independent codec: our entropy-coded data inside a
// minimal JFIF read back by libjpeg-turbo, libjpeg-turbo's files decoded by
// us (restart intervals included), and our optimal tables against the ones
// libjpeg-turbo derives from the same blocks.
#include <gtest/gtest.h>

#include "baseline_support.h"

namespace zyr::test {
namespace {

// Image size in pixels plus the sampling factors of its components. A layout with exactly one
// component is coded non-interleaved, so the functions below treat its MCU as one block whatever h
// and v say.
struct Layout {
  int width, height;
  std::vector<jfif::Component> components;
};

// Rounds up to whole MCUs, each 8 * hmax pixels wide: a width of 75 with hmax 2 gives (75 + 15) /
// 16 = 5 columns. Meant for interleaved layouts; the one-component case is counted in blocks by
// the callers.
int mcuColumns(const Layout& l) {
  int hmax = 1;
  for (const auto& c : l.components) hmax = std::max(hmax, c.h);
  return (l.width + 8 * hmax - 1) / (8 * hmax);
}
// The vertical counterpart: a height of 45 with vmax 2 gives (45 + 15) / 16 = 3 rows.
int mcuRows(const Layout& l) {
  int vmax = 1;
  for (const auto& c : l.components) vmax = std::max(vmax, c.v);
  return (l.height + 8 * vmax - 1) / (8 * vmax);
}

// Calls fn(component, bx, by) for every block in interleaved MCU order (one
// block per MCU when the scan has one component).
template <class Fn>
void forEachMcuBlock(const Layout& l, int mcu, Fn fn) {
  const int columns = l.components.size() == 1 ? (l.width + 7) / 8 : mcuColumns(l);
  // In the 75x45 4:2:0 layout with 5 columns, MCU 7 sits at mx 2, my 1. It visits luma blocks
  // (4,2), (5,2), (4,3), (5,3), then block (2,1) of each chroma plane.
  const int mx = mcu % columns, my = mcu / columns;
  if (l.components.size() == 1) return fn(0, mx, my);
  for (size_t c = 0; c < l.components.size(); ++c)
    for (int y = 0; y < l.components[c].v; ++y)
      for (int x = 0; x < l.components[c].h; ++x)
        fn(static_cast<int>(c), mx * l.components[c].h + x, my * l.components[c].v + y);
}
// Must agree with the column count in forEachMcuBlock, or the last MCUs would fall outside the
// planes. The grey 37x29 layout gives 5 * 4 = 20.
int mcuCount(const Layout& l) {
  if (l.components.size() == 1) return ((l.width + 7) / 8) * ((l.height + 7) / 8);
  return mcuColumns(l) * mcuRows(l);
}

// Fills the planes block by block in storage order, padding blocks included, so a comparison over
// whole planes has known values everywhere.
jfif::Coefficients randomCoefficients(const Layout& l, Rng& rng) {
  jfif::Coefficients c = jfif::blocksFor(l.width, l.height, l.components);
  for (auto& plane : c.planes)
    for (size_t b = 0; b < plane.values.size() / 64; ++b) {
      // One block in three gets the wide spread, which brings long codes and large categories in
      // among the small ones.
      const Block block = randomBlock(rng, b % 3 ? 60 : 1000);
      std::memcpy(plane.values.data() + b * 64, block.data(), 128);
    }
  return c;
}

// All ones. The tests compare coefficients and never pixels, so the quantiser steps have no effect
// on the result.
std::vector<uint8_t> flatQuant() { return std::vector<uint8_t>(64, 1); }

// Our encoder over a whole image, with restart markers every `interval` MCUs.
std::vector<uint8_t> encodeImage(const Layout& l, const jfif::Coefficients& coefs, int interval) {
  const EncodeTables luma(jfif::luminanceDc(), jfif::luminanceAc());
  const EncodeTables chroma(jfif::chrominanceDc(), jfif::chrominanceAc());
  // Room for six blocks an MCU, the 4 + 1 + 1 of 4:2:0, at 700 bytes a block; the vector is cut to
  // the bytes really written after the last flush.
  std::vector<uint8_t> out(static_cast<size_t>(mcuCount(l)) * 6 * 700 + 64);
  GuardedBuffer state(1048);
  zyriEncodeHuffmanStateInit_JPEG_8u(state.as<EncodeHuffmanState>());
  int pos = 0;
  // One DC predictor per component, while the bit state is shared: the components' codes follow
  // each other in a single bit stream.
  int16_t lastDC[3] = {};
  const int len = static_cast<int>(out.size());
  for (int mcu = 0; mcu < mcuCount(l); ++mcu) {
    // An interval of 0 means no markers, and the test on mcu keeps one from being written before
    // the first MCU.
    if (interval && mcu && mcu % interval == 0) {
      // The flush call, with a null block and a last argument of 1, writes out the pending bits so
      // that the marker starts on a byte boundary.
      EXPECT_EQ(zyriEncodeHuffman8x8_JPEG_16s1u_C1(nullptr, out.data(), len, &pos, nullptr, nullptr, nullptr,
                                                   state.as<EncodeHuffmanState>(), 1),
                0);
      out[static_cast<size_t>(pos++)] = 0xFF;
      // The marker number runs from 0 to 7 and wraps. With interval 5, MCU 5 is preceded by 0xD0
      // and MCU 10 by 0xD1; with interval 1, MCU 9 is preceded by 0xD0 again.
      out[static_cast<size_t>(pos++)] = static_cast<uint8_t>(0xD0 + (mcu / interval - 1) % 8);
      // DC prediction starts from zero after a restart marker; a reader resets its predictors
      // there too, so keeping the old values would shift the DC that follows.
      std::fill(std::begin(lastDC), std::end(lastDC), int16_t{0});
    }
    forEachMcuBlock(l, mcu, [&](int c, int bx, int by) {
      const EncodeTables& t = c == 0 ? luma : chroma;
      EXPECT_EQ(zyriEncodeHuffman8x8_JPEG_16s1u_C1(coefs.planes[static_cast<size_t>(c)].block(bx, by), out.data(), len,
                                                   &pos, &lastDC[c], t.dcSpec(), t.acSpec(),
                                                   state.as<EncodeHuffmanState>(), 0),
                0);
    });
  }
  EXPECT_EQ(zyriEncodeHuffman8x8_JPEG_16s1u_C1(nullptr, out.data(), len, &pos, nullptr, nullptr, nullptr,
                                               state.as<EncodeHuffmanState>(), 1),
            0);
  out.resize(static_cast<size_t>(pos));

  jfif::File f;
  f.width = l.width;
  f.height = l.height;
  f.components = l.components;
  f.quantTables = {flatQuant(), flatQuant()};
  f.restartInterval = interval;
  jfif::Scan scan;
  scan.tables = {jfif::luminanceDc(), jfif::luminanceAc()};
  if (l.components.size() > 1) scan.tables.insert(scan.tables.end(), {jfif::chrominanceDc(), jfif::chrominanceAc()});
  // Component 0 uses the tables with id 0 and the others those with id 1, the same choice the
  // encoding loop makes between luma and chroma.
  for (size_t c = 0; c < l.components.size(); ++c)
    scan.components.push_back({static_cast<int>(c), c ? 1 : 0, c ? 1 : 0});
  scan.data = std::move(out);
  f.scans.push_back(std::move(scan));
  return jfif::write(f);
}

// Our decoder over the single scan of a file, handling restart markers.
jfif::Coefficients decodeImage(const Layout& l, const std::vector<uint8_t>& file) {
  const jfif::File f = jfif::parse(file);
  EXPECT_EQ(f.scans.size(), 1u);
  const jfif::Scan& scan = f.scans[0];
  std::vector<std::unique_ptr<DecodeTables>> dcT(4), acT(4);
  std::vector<jfif::HuffmanTable> dcs(4), acs(4);
  // The tables are filed by class and id, so the scan components' td and ta can index them
  // directly.
  for (const auto& t : scan.tables) (t.tableClass ? acs : dcs)[static_cast<size_t>(t.id)] = t;
  jfif::Coefficients out = jfif::blocksFor(l.width, l.height, l.components);
  // Sized to the exact scan data, so that a read past its end runs into the guard page.
  GuardedBuffer src(scan.data.size());
  std::memcpy(src.data(), scan.data.data(), scan.data.size());
  GuardedBuffer state(24);
  zyriDecodeHuffmanStateInit_JPEG_8u(state.as<DecodeHuffmanState>());
  int pos = 0, marker = 0;
  int16_t lastDC[3] = {};
  const int len = static_cast<int>(src.size());
  for (int mcu = 0; mcu < mcuCount(l); ++mcu) {
    if (f.restartInterval && mcu && mcu % f.restartInterval == 0) {
      const int expected = 0xD0 + (mcu / f.restartInterval - 1) % 8;
      // The decoder may have stopped short of the marker or have run into it while filling its
      // bits. In the first case the two marker bytes still lie at pos and are skipped here; in the
      // second it has reported the code in marker and pos needs no move.
      if (marker == 0) {
        EXPECT_EQ(src.data()[pos], 0xFF);
        EXPECT_EQ(src.data()[pos + 1], expected);
        pos += 2;
      } else {
        EXPECT_EQ(marker, expected);
      }
      // Cleared for the next interval, where a stale code would be taken for a marker just met.
      marker = 0;
      // Drops the padding bits left from the finished interval, which are not part of the next
      // one.
      zyriDecodeHuffmanStateInit_JPEG_8u(state.as<DecodeHuffmanState>());
      std::fill(std::begin(lastDC), std::end(lastDC), int16_t{0});
    }
    forEachMcuBlock(l, mcu, [&](int c, int bx, int by) {
      const auto& comp = scan.components[static_cast<size_t>(c)];
      const DecodeTables t(dcs[static_cast<size_t>(comp.td)], acs[static_cast<size_t>(comp.ta)]);
      EXPECT_EQ(zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), len, &pos, out.planes[static_cast<size_t>(c)].block(bx, by),
                                                   &lastDC[c], &marker, t.dcSpec(), t.acSpec(),
                                                   state.as<DecodeHuffmanState>()),
                0);
    });
  }
  return out;
}

// The first layout has 5 x 3 MCUs covering 80x48 pixels, the second 4 x 6 MCUs that fit the image
// exactly, the third 5 x 4 single-block MCUs covering 40x32.
const Layout kLayouts[] = {
    {75, 45, {{1, 2, 2, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}}},  // 4:2:0, partial MCUs
    {64, 48, {{1, 2, 1, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}}},  // 4:2:2
    {37, 29, {{1, 1, 1, 0}}},                              // grey
};

TEST(HuffmanInterop, LibjpegTurboReadsOurStream) {
  Rng rng(21);
  for (const Layout& l : kLayouts)
    for (int interval : {0, 1, 5}) {
      const jfif::Coefficients coefs = randomCoefficients(l, rng);
      const jfif::Coefficients read = jfif::readCoefficients(encodeImage(l, coefs, interval));
      ASSERT_EQ(read.planes.size(), coefs.planes.size());
      for (size_t c = 0; c < coefs.planes.size(); ++c) {
        ASSERT_EQ(read.planes[c].widthInBlocks, coefs.planes[c].widthInBlocks);
        ASSERT_EQ(read.planes[c].heightInBlocks, coefs.planes[c].heightInBlocks);
        // Every block of every whole MCU, the padding blocks of the interleaved scan included.
        EXPECT_EQ(read.planes[c].values, coefs.planes[c].values) << l.width << " " << c << " " << interval;
      }
    }
}

jfif::WriteOptions optionsFor(const Layout& l, int interval, bool optimize) {
  jfif::WriteOptions o;
  o.width = l.width;
  o.height = l.height;
  o.components = l.components;
  o.quantTables = {std::vector<uint16_t>(64, 1), std::vector<uint16_t>(64, 1)};
  o.restartInterval = interval;
  o.optimize = optimize;
  return o;
}

TEST(HuffmanInterop, WeDecodeLibjpegTurboStreams) {
  Rng rng(22);
  for (const Layout& l : kLayouts)
    for (int interval : {0, 1, 3}) {
      const jfif::Coefficients coefs = randomCoefficients(l, rng);
      // Interval 3 also turns on optimised tables, so decodeImage has to work from the tables
      // carried in the file and not just the standard ones.
      const std::vector<uint8_t> file = jfif::writeCoefficients(coefs, optionsFor(l, interval, interval == 3));
      const jfif::Coefficients ours = decodeImage(l, file);
      // libjpeg-turbo codes blocks past the image edge as dummies of its own
      // making, so compare the blocks that hold the image.
      int hmax = 1, vmax = 1;
      for (const auto& c : l.components) hmax = std::max(hmax, c.h), vmax = std::max(vmax, c.v);
      for (size_t c = 0; c < coefs.planes.size(); ++c) {
        // The component's own size is rounded up first, then its block count. For width 75 with
        // hmax 2, luma gives 75 samples and 10 blocks, chroma 38 samples and 5 blocks.
        const int w = ((l.width * l.components[c].h + hmax - 1) / hmax + 7) / 8;
        const int h = ((l.height * l.components[c].v + vmax - 1) / vmax + 7) / 8;
        for (int by = 0; by < h; ++by)
          for (int bx = 0; bx < w; ++bx)
            ASSERT_EQ(std::memcmp(ours.planes[c].block(bx, by), coefs.planes[c].block(bx, by), 128), 0)
                << l.width << " c" << c << " " << bx << "," << by << " interval " << interval;
      }
    }
}

// libjpeg-turbo's optimize_coding derives its DHT segments from the same
// symbol counts (T.81 K.2) as zyriEncodeHuffmanRawTableInit_JPEG_8u.  Sizes of
// whole MCUs keep its edge dummies out of the counts.
TEST(HuffmanInterop, OptimalTablesMatchLibjpegTurbo) {
  Rng rng(23);
  const Layout l = {64, 48, {{1, 2, 2, 0}, {2, 1, 1, 1}, {3, 1, 1, 1}}};
  for (int round = 0; round < 4; ++round) {
    const jfif::Coefficients coefs = randomCoefficients(l, rng);
    const jfif::File f = jfif::parse(jfif::writeCoefficients(coefs, optionsFor(l, 0, true)));
    std::vector<uint32_t> dc[2], ac[2];
    // Index 0 counts the symbols of component 0 and index 1 those of both chroma components
    // together, because these share one pair of tables in the file.
    for (int t = 0; t < 2; ++t) dc[t].assign(256, 0), ac[t].assign(256, 0);
    // Carried through the whole image without a reset, since the file is written with restart
    // interval 0; other predictors would give other DC categories.
    int16_t lastDC[3] = {};
    for (int mcu = 0; mcu < mcuCount(l); ++mcu)
      forEachMcuBlock(l, mcu, [&](int c, int bx, int by) {
        const int t = c ? 1 : 0;
        ASSERT_EQ(zyriGetHuffmanStatistics8x8_JPEG_16s_C1(coefs.planes[static_cast<size_t>(c)].block(bx, by),
                                                          dc[t].data(), ac[t].data(), &lastDC[c]),
                  0);
      });
    ASSERT_EQ(f.scans.size(), 1u);
    ASSERT_EQ(f.scans[0].tables.size(), 4u);
    for (const jfif::HuffmanTable& theirs : f.scans[0].tables) {
      uint8_t bits[16], vals[256];
      // The table's class and id pick the matching counts.
      ASSERT_EQ(zyriEncodeHuffmanRawTableInit_JPEG_8u((theirs.tableClass ? ac : dc)[theirs.id].data(), bits, vals), 0);
      EXPECT_EQ(std::vector<uint8_t>(bits, bits + 16), std::vector<uint8_t>(theirs.bits, theirs.bits + 16))
          << "class " << theirs.tableClass << " id " << theirs.id;
      // vals has room for 256 symbols; only the leading ones, as many as their table lists, are
      // compared. The bits check above covers the number of codes of each length.
      EXPECT_EQ(std::vector<uint8_t>(vals, vals + theirs.vals.size()), theirs.vals);
    }
  }
}

}  // namespace
}  // namespace zyr::test
