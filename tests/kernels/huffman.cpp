// The Huffman block coders' fast paths against their general paths, the
// whole coder state compared after every call (every block): encoder rooms
// from none to plenty, decoder streams from the encoder, damaged or not, and
// the symbol and mask kernels against their plain forms.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "huffman/baseline_support.h"
#include "jpeg/huffman/baseline_coding.h"
#include "jpeg/huffman/baseline_symbols.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/huffman/progressive.h"
#include "registry.h"

namespace zyr::test {
namespace {

using kernels::enter;

// The fast path against the general one: same bytes up to dstLen, position,
// state, predictor and status, for every room from none to plenty, with
// pending bits on entry, a table that lacks codes, values of every magnitude
// under a table that codes them, and the value -32768.
void checkHuffmanBaselineEncoderFastPathMatchesGeneral() {
  Rng rng(11);
  jfif::HuffmanTable shortDc = jfif::luminanceDc();  // categories 0 to 5 only
  std::memset(shortDc.bits, 0, 16);
  shortDc.bits[2] = 6;
  shortDc.vals.resize(6);
  // An AC table without the codes of its 60 last symbols (runs and sizes
  // that dense blocks meet): the fast path leaves them to the careful step.
  jfif::HuffmanTable shortAc = jfif::luminanceAc();
  shortAc.bits[15] = static_cast<uint8_t>(shortAc.bits[15] - 60);
  shortAc.vals.resize(shortAc.vals.size() - 60);
  // Tables that code every DC category and every AC symbol, for blocks of
  // every magnitude: within the reach of the encoder's value tables
  // (|v| < 2048), at its edge and beyond.
  jfif::HuffmanTable completeDc, completeAc;
  completeDc.tableClass = 0;
  completeDc.bits[4] = 17;  // 17 codes of 5 bits
  for (int v = 0; v < 17; ++v) completeDc.vals.push_back(static_cast<uint8_t>(v));
  completeAc.tableClass = 1;
  completeAc.bits[7] = 255;  // 255 codes of 8 bits and one of 9
  completeAc.bits[8] = 1;
  for (int v = 0; v < 256; ++v) completeAc.vals.push_back(static_cast<uint8_t>(v));
  const EncodeTables complete = EncodeTables(completeDc, completeAc);
  const EncodeTables standard = EncodeTables(jfif::luminanceDc(), jfif::luminanceAc());
  const EncodeTables lacking = EncodeTables(shortDc, jfif::luminanceAc());
  const EncodeTables lackingAc = EncodeTables(jfif::luminanceDc(), shortAc);
  int declined = 0;
  for (int iter = 0; iter < 6000; ++iter) {
    const bool wide = iter % 7 == 6;
    Block b = randomBlock(rng, wide ? 8191 : iter % 3 == 0 ? 1000 : 64);
    if (wide && iter % 2) {  // within reach but one value, at the edge or beyond
      for (int n = 1; n < 64; ++n) b[n] = static_cast<int16_t>(b[n] % 2048);
      constexpr int16_t kEdge[] = {2047, -2047, 2048, -2048, 32767, -32767};
      b[jpeg::kZigzagToNatural[rng.uniform(1, 63)]] = kEdge[rng.uniform(0, 5)];
    }
    if (iter % 97 == 0) b[jpeg::kZigzagToNatural[rng.uniform(1, 63)]] = -32768;
    if (iter % 89 == 0) b[0] = static_cast<int16_t>(rng.uniform(0, 1) ? 32767 : -32768);
    const EncodeTables& t = wide ? complete : iter % 5 == 4 ? lacking : iter % 5 == 3 ? lackingAc : standard;
    const int len = static_cast<int>(iter % 4 == 0 ? rng.uniform(1, 40) : rng.uniform(1, 400));
    const int start = static_cast<int>(rng.uniform(0, std::min(len, 8)));
    const int pending = static_cast<int>(rng.uniform(0, 7));
    const uint32_t pendingValue = static_cast<uint32_t>(rng.uniform(0, 255)) & ((1u << pending) - 1);
    const uint64_t above = static_cast<uint64_t>(rng.uniform(0, 255)) << 24;
    const int16_t lastDC = static_cast<int16_t>(rng.uniform(-2048, 2047));

    GuardedBuffer dstA(static_cast<size_t>(len)), dstB(static_cast<size_t>(len));
    GuardedBuffer stA(1048), stB(1048);
    huffman::EncodeStateHead h;
    h.accumulator = above | (uint64_t{pendingValue} << (24 - pending));
    h.pendingBits = pending;
    for (GuardedBuffer* s : {&stA, &stB}) {
      zyriEncodeHuffmanStateInit_JPEG_8u(s->as<EncodeHuffmanState>());
      huffman::storeState(s->as<EncodeHuffmanState>(), h);
    }
    int posA = start, posB = start;
    int16_t dcA = lastDC, dcB = lastDC;
    const zyrStatusCode a = zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), dstA.data(), len, &posA, &dcA, t.dcSpec(),
                                                               t.acSpec(), stA.as<EncodeHuffmanState>(), 0);
    const zyrStatusCode g = ownzj_EncodeHuffman8x8_General(b.data(), dstB.data(), len, &posB, &dcB, t.dcSpec(),
                                                           t.acSpec(), stB.as<EncodeHuffmanState>());
    ASSERT_EQ(a, g) << iter;
    ASSERT_EQ(posA, posB) << iter;
    ASSERT_EQ(dcA, dcB) << iter;
    ASSERT_EQ(std::memcmp(stA.data(), stB.data(), 1048), 0) << iter;
    ASSERT_EQ(std::memcmp(dstA.data(), dstB.data(), static_cast<size_t>(posA)), 0) << iter;
    for (int i = 0; i < start; ++i) ASSERT_EQ(dstA.data()[i], kJunk) << iter;
    declined += g != 0;
  }
  EXPECT_GT(declined, 100);  // the failing paths were met
}

// The decoder's fast path against its general path on damaged streams:
// flipped bytes, stray 0xFF, markers in odd places, truncation.  Every
// output of every call must agree, and nothing outside the source is read.
void checkHuffmanBaselineDecoderFastPathMatchesGeneralOnDamagedStreams() {
  Rng rng(13);
  const DecodeTables& t = standardDecode();
  for (int iter = 0; iter < 400; ++iter) {
    std::vector<Block> blocks;
    for (int i = 0; i < 20; ++i) blocks.push_back(randomBlock(rng, iter % 2 ? 1000 : 50));
    std::vector<uint8_t> bytes = encodeSegment(blocks, standardEncode(), iter % 3 ? 0xD9 : 0);
    const int damage = static_cast<int>(rng.uniform(0, 4));
    for (int d = 0; d < damage && !bytes.empty(); ++d) {
      const size_t at = static_cast<size_t>(rng.uniform(0, static_cast<int64_t>(bytes.size()) - 1));
      switch (rng.uniform(0, 3)) {
        case 0: bytes[at] = static_cast<uint8_t>(rng.uniform(0, 255)); break;
        case 1: bytes[at] = 0xFF; break;
        case 2: bytes.insert(bytes.begin() + static_cast<long>(at), {0xFF, static_cast<uint8_t>(0xD0 + d)}); break;
        default: bytes.resize(at); break;
      }
    }
    const auto srcHolder = guarded(bytes);
  const GuardedBuffer& src = *srcHolder;
    const auto viaExport = decodeAll(src, 24, [&](const uint8_t* s, int l, int* p, int16_t* o, int16_t* dc, int* m,
                                                  DecodeHuffmanState* st) {
      return zyriDecodeHuffman8x8_JPEG_1u16s_C1(s, l, p, o, dc, m, t.dcSpec(), t.acSpec(), st);
    });
    const auto viaGeneral = decodeAll(src, 24, [&](const uint8_t* s, int l, int* p, int16_t* o, int16_t* dc, int* m,
                                                   DecodeHuffmanState* st) {
      return ownzj_DecodeHuffman8x8_General(s, l, p, o, dc, m, t.dcSpec(), t.acSpec(), st);
    });
    ASSERT_EQ(viaExport.results, viaGeneral.results) << iter;
    ASSERT_EQ(viaExport.positions, viaGeneral.positions) << iter;
    ASSERT_EQ(viaExport.blocks, viaGeneral.blocks) << iter;
    ASSERT_EQ(viaExport.marker, viaGeneral.marker) << iter;
    for (size_t i = 0; i < viaExport.results.size(); ++i)
      if (viaExport.results[i] != zyrStatusRunPastBlockEnd) {
        ASSERT_EQ(viaExport.endPositions[i], viaGeneral.endPositions[i]);
      }
  }
}

// The fast path reads ahead of the general reader and rebuilds its state
// afterwards; that must hold for every way a block can meet the stream:
// codes of 9 to 16 bits, 0xFF 0x00 pairs in every place, any state left by
// an earlier call (0 to 32 valid bits, any bits above them), a stream that
// ends or meets a marker soon after the block.  The whole state, all 64 bits
// of the buffer included, must come out the same.
void checkHuffmanBaselineDecoderFastPathKeepsTheGeneralState() {
  // One code of each length 1 to 16 (1, 01, 001, ...): runs of one-bits make
  // long codes, and 0xFF bytes are runs of one-bits.
  jfif::HuffmanTable longCodes;
  for (int i = 0; i < 16; ++i) longCodes.bits[i] = 1;
  longCodes.vals = {0x01, 0x02, 0x00, 0x11, 0x23, 0x05, 0xF0, 0x0A, 0x31, 0x04, 0x52, 0x07, 0x61, 0x0F, 0x13, 0x22};
  const DecodeTables skewed(longCodes, longCodes);
  // Every size 1 to 15 under a code of 4 or 5 bits, for DC and AC alike: the
  // fast path extends the extra bits of each size its own way.
  jfif::HuffmanTable everySize;
  everySize.bits[3] = 14;
  everySize.bits[4] = 3;
  everySize.vals = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08,
                    0x09, 0x0A, 0x0B, 0x0C, 0x0D, 0x0E, 0x0F, 0xF0};
  const DecodeTables sizes(everySize, everySize);
  const DecodeTables* const tables[] = {&standardDecode(), &skewed, &sizes};
  Rng rng(14);
  for (int iter = 0; iter < 4500; ++iter) {
    const DecodeTables& t = *tables[iter / 3 % 3];  // each table with and without a marker
    std::vector<uint8_t> bytes;
    const int length = static_cast<int>(rng.uniform(0, 160));
    while (static_cast<int>(bytes.size()) < length) {
      const int64_t kind = rng.uniform(0, 9);
      if (kind < 2) {
        bytes.insert(bytes.end(), {0xFF, 0x00});
      } else if (kind < 5) {
        const uint8_t mostlyOnes[] = {0xFE, 0xFD, 0xFB, 0xF7, 0xEF, 0xDF, 0xBF, 0x7F};
        bytes.push_back(mostlyOnes[rng.uniform(0, 7)]);
      } else {
        const uint8_t b = static_cast<uint8_t>(rng.uniform(0, 254));
        bytes.push_back(b);
      }
    }
    if (iter % 3 == 0) bytes.insert(bytes.end(), {0xFF, static_cast<uint8_t>(0xD0 + iter % 8)});
    const auto src = guarded(bytes);
    GuardedBuffer stateA(24), stateB(24);
    huffman::DecodeStateFields start;
    start.bitBuffer = static_cast<uint64_t>(rng.uniform(0, INT64_MAX));
    start.validBits = static_cast<int32_t>(rng.uniform(0, 32));
    start.eobRun = static_cast<int32_t>(rng.uniform(0, 5));
    huffman::storeState(stateA.as<DecodeHuffmanState>(), start);
    huffman::storeState(stateB.as<DecodeHuffmanState>(), start);
    int posA = 0, posB = 0, markerA = 0, markerB = 0;
    int16_t dcA = static_cast<int16_t>(iter), dcB = dcA;
    for (int block = 0; block < 40; ++block) {
      GuardedBuffer outA(128), outB(128);
      const zyrStatusCode a = zyriDecodeHuffman8x8_JPEG_1u16s_C1(src->data(), static_cast<int>(src->size()), &posA,
                                                                 outA.as<int16_t>(), &dcA, &markerA, t.dcSpec(),
                                                                 t.acSpec(), stateA.as<DecodeHuffmanState>());
      const zyrStatusCode b = ownzj_DecodeHuffman8x8_General(src->data(), static_cast<int>(src->size()), &posB,
                                                             outB.as<int16_t>(), &dcB, &markerB, t.dcSpec(),
                                                             t.acSpec(), stateB.as<DecodeHuffmanState>());
      ASSERT_EQ(a, b) << iter << " " << block;
      ASSERT_EQ(posA, posB) << iter << " " << block;
      ASSERT_EQ(markerA, markerB) << iter << " " << block;
      ASSERT_EQ(dcA, dcB) << iter << " " << block;
      ASSERT_EQ(std::memcmp(outA.data(), outB.data(), 128), 0) << iter << " " << block;
      const size_t compared = a == zyrStatusRunPastBlockEnd ? 16 : 24;  // endPosition has no meaning after -2
      ASSERT_EQ(std::memcmp(stateA.data(), stateB.data(), compared), 0) << iter << " " << block;
      if (a < 0 || markerA) break;
    }
  }
}

void checkHuffmanBaselineZigzagMaskMatchesPlainForm() {
  Rng rng(16);
  GuardedBuffer buf(129);
  for (int iter = 0; iter < 2000; ++iter) {
    int16_t* block = reinterpret_cast<int16_t*>(buf.data() + (iter & 1));  // odd addresses too
    // Small values and values of every bit length: the vector form packs them
    // to bytes with saturation, which must keep each one non-zero.
    const int bits = static_cast<int>(rng.uniform(1, 16));
    for (int i = 0; i < 64; ++i)
      storeAt<int16_t>(block, i,
                       static_cast<int16_t>(rng.uniform(0, 3) ? 0 : rng.uniform(-(int64_t{1} << bits), (int64_t{1} << bits) - 1)));
    if (iter % 5 == 0) storeAt<int16_t>(block, static_cast<int>(rng.uniform(0, 63)), iter % 2 ? -32768 : 256);
    ASSERT_EQ(ownzj_ZigzagNonZeroMask(block), scalar::zigzagNonZeroMask(block)) << iter;
  }
}

// The symbol parts of a block against their plain form: sparse and dense
// blocks, zero high rows, every category (the value -32768 at the DC and at
// AC positions), magnitudes at the edge of the tables' reach in blocks that
// are otherwise narrow, odd addresses.
void checkHuffmanBaselineBlockSymbolsMatchPlainForm() {
  Rng rng(17);
  GuardedBuffer buf(129);
  for (int iter = 0; iter < 4000; ++iter) {
    int16_t* block = reinterpret_cast<int16_t*>(buf.data() + (iter & 1));
    const int density = static_cast<int>(rng.uniform(0, 4));
    for (int i = 0; i < 64; ++i) {
      const int bits = static_cast<int>(rng.uniform(0, 16));
      const int64_t v = rng.uniform(-(int64_t{1} << bits), (int64_t{1} << bits) - 1);
      storeAt<int16_t>(block, i, static_cast<int16_t>(rng.uniform(0, 3) < density ? std::clamp<int64_t>(v, -32768, 32767) : 0));
    }
    if (iter % 3 == 0)  // rows 4 to 7, or 6 and 7, zero
      for (int i = iter % 2 ? 32 : 48; i < 64; ++i) storeAt<int16_t>(block, i, 0);
    if (iter % 7 == 0) storeAt<int16_t>(block, static_cast<int>(rng.uniform(0, 63)), -32768);
    if (iter % 4 == 1) {  // narrow values, then one at the edge (the DC's does not count)
      for (int i = 0; i < 64; ++i) storeAt<int16_t>(block, i, static_cast<int16_t>(loadAt<int16_t>(block, i) % huffman::kTableReach));
      constexpr int16_t kEdge[] = {2047, -2047, 2048, -2048, 4095, -32767};
      storeAt<int16_t>(block, static_cast<int>(rng.uniform(0, 63)), kEdge[rng.uniform(0, 5)]);
    }
    huffman::BaselineSymbols fast, plain;
    std::memset(&fast, 0xA5, sizeof fast);
    std::memset(&plain, 0x5A, sizeof plain);
    ownzj_BaselineSymbols(block, &fast);
    scalar::baselineSymbols(block, &plain);
    ASSERT_EQ(fast.nonzero, plain.nonzero) << iter;
    ASSERT_EQ(fast.wide, plain.wide) << iter;
  }
  // The tables' parts of every value they reach, against T.81 F.1.2.1.
  for (int v = -(huffman::kTableReach - 1); v < huffman::kTableReach; ++v) {
    const int s = huffman::category(static_cast<uint32_t>(v < 0 ? -v : v));
    ASSERT_EQ(huffman::kSymbolTables.categoryByValue[static_cast<size_t>(v + huffman::kTableReach - 1)], s) << v;
    ASSERT_EQ(huffman::kSymbolTables.extraByValue[static_cast<size_t>(v + huffman::kTableReach - 1)], huffman::extraBits(v, s)) << v;
  }
}

// The vector mask of non-zero coefficients by zig-zag position against its
// plain form, on sparse and dense blocks at odd addresses.
void checkProgressiveKernelsZigzagNonZeroMaskMatchesPlainForm() {
  Rng rng(91);
  GuardedBuffer buf(129);
  auto* block = reinterpret_cast<int16_t*>(buf.data() + 1);
  for (int trial = 0; trial < 2000; ++trial) {
    const int density = int(rng.uniform(0, 5));
    for (int i = 0; i < 64; ++i) {
      const int16_t v = density && rng.uniform(0, density) == 0 ? int16_t(rng.uniform(-32768, 32767)) : 0;
      std::memcpy(buf.data() + 1 + 2 * i, &v, 2);
    }
    ASSERT_EQ(ownzj_ZigzagNonZero_JPEG_16s(block), scalar::zigzagNonZero(block)) << trial;
  }
}

// The refinement counting kernel's walk by masks against the plain walk over
// the band, the counters and the whole state compared after every block of
// a chain: blocks of every density with zero runs past 16 and 32, magnitudes
// above and at 1 after the point transform (and -32768), random bands and
// point transforms, states entering near the run and buffer limits.
void checkProgressiveKernelsRefineStatisticsMatchPlainForm() {
  Rng rng(93);
  GuardedBuffer buf(129);
  auto* block = reinterpret_cast<int16_t*>(buf.data() + 1);
  GuardedBuffer fastState(1048), plainState(1048);
  auto* fast = fastState.as<EncodeHuffmanState>();
  auto* plain = plainState.as<EncodeHuffmanState>();
  std::vector<uint32_t> fastCounts(256, 0), plainCounts(256, 0);
  for (int trial = 0; trial < 20000; ++trial) {
    if (trial % 64 == 0) {  // a new chain, from a state near the limits
      huffman::EncodeStateHead head;
      head.eobRun = int32_t(rng.uniform(0, 3) == 0 ? rng.uniform(32760, 32766) : rng.uniform(0, 40));
      head.correctionBitCount = int32_t(rng.uniform(0, 3) == 0 ? rng.uniform(900, 937) : rng.uniform(0, 60));
      for (EncodeHuffmanState* st : {fast, plain}) {
        zyriEncodeHuffmanStateInit_JPEG_8u(st);
        huffman::storeState(st, head);
      }
    }
    const int Al = int(rng.uniform(0, 3));
    const int density = int(rng.uniform(0, 6));
    for (int i = 0; i < 64; ++i) {
      int16_t v = 0;
      if (density && rng.uniform(0, 2 * density) == 0) v = int16_t(rng.uniform(-(4 << Al), 4 << Al));
      if (rng.uniform(0, 500) == 0) v = -32768;
      std::memcpy(buf.data() + 1 + 2 * i, &v, 2);
    }
    const int Ss = int(rng.uniform(1, 63)), Se = int(rng.uniform(Ss, 63));
    ASSERT_EQ(ownzj_GetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(block, fastCounts.data(), Ss, Se, Al, fast),
              scalar::progressiveRefineStatistics(block, plainCounts.data(), Ss, Se, Al, plain));
    ASSERT_EQ(fastCounts, plainCounts) << trial;
    ASSERT_EQ(std::memcmp(fastState.data(), plainState.data(), 1048), 0) << trial;
  }
}

void benchBaseline(kernels::BenchTable& table) {
  Rng rng(18);
  std::vector<Block> blocks;
  for (int i = 0; i < 64; ++i) blocks.push_back(randomBlock(rng, 50));
  const EncodeTables& t = standardEncode();
  std::vector<uint8_t> dst(64 * 1024);
  GuardedBuffer state(1048);
  const auto encode = [&](auto coder) {
    zyriEncodeHuffmanStateInit_JPEG_8u(state.as<EncodeHuffmanState>());
    int pos = 0;
    int16_t dc = 0;
    for (const Block& b : blocks)
      coder(b.data(), dst.data(), static_cast<int>(dst.size()), &pos, &dc, t.dcSpec(), t.acSpec(),
            state.as<EncodeHuffmanState>());
  };
  table.row("encode 64 blocks",
            [&] {
              encode([](const int16_t* b, uint8_t* d, int l, int* p, int16_t* dc, const EncodeHuffmanSpec* dcs,
                        const EncodeHuffmanSpec* acs, EncodeHuffmanState* st) {
                zyriEncodeHuffman8x8_JPEG_16s1u_C1(b, d, l, p, dc, dcs, acs, st, 0);
              });
            },
            [&] { encode(ownzj_EncodeHuffman8x8_General); });
}

const bool kEntered = enter({"HuffmanBaseline", "EncoderFastPathMatchesGeneral", checkHuffmanBaselineEncoderFastPathMatchesGeneral, benchBaseline}) &&
                      enter({"HuffmanBaseline", "DecoderFastPathMatchesGeneralOnDamagedStreams", checkHuffmanBaselineDecoderFastPathMatchesGeneralOnDamagedStreams, {}}) &&
                      enter({"HuffmanBaseline", "DecoderFastPathKeepsTheGeneralState", checkHuffmanBaselineDecoderFastPathKeepsTheGeneralState, {}}) &&
                      enter({"HuffmanBaseline", "ZigzagMaskMatchesPlainForm", checkHuffmanBaselineZigzagMaskMatchesPlainForm, {}}) &&
                      enter({"HuffmanBaseline", "BlockSymbolsMatchPlainForm", checkHuffmanBaselineBlockSymbolsMatchPlainForm, {}}) &&
                      enter({"ProgressiveKernels", "ZigzagNonZeroMaskMatchesPlainForm", checkProgressiveKernelsZigzagNonZeroMaskMatchesPlainForm, {}}) &&
                      enter({"ProgressiveKernels", "RefineStatisticsMatchPlainForm", checkProgressiveKernelsRefineStatisticsMatchPlainForm, {}});

}  // namespace
}  // namespace zyr::test
