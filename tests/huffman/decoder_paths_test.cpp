// The byte-buffer block decoder reads ahead when no marker is near and falls
// back to the careful reader otherwise; both must give the same blocks,
// statuses, positions, markers, predictors and whole states.  Here every byte
// offset of a real segment is damaged in each of the ways a stream goes wrong
// (cut short, a marker or fill bytes mid-block, a stuffed pair, a bad code),
// and the state is compared after every block.
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "baseline_support.h"
#include "jpeg/huffman/baseline_coding.h"

namespace zyr::test {
namespace {

enum class Damage { kCut, kMarker, kFillThenMarker, kStuffedPair, kStuffedPairThenMarker, kLoneFF, kFlippedByte };

std::vector<uint8_t> damaged(std::vector<uint8_t> bytes, size_t at, Damage how) {
  const auto where = bytes.begin() + static_cast<std::ptrdiff_t>(at);
  switch (how) {
    case Damage::kCut: bytes.resize(at); break;
    case Damage::kMarker: bytes.insert(where, {0xFF, 0xD3}); break;
    case Damage::kFillThenMarker: bytes.insert(where, {0xFF, 0xFF, 0xFF, 0xD5}); break;
    case Damage::kStuffedPair: bytes.insert(where, {0xFF, 0x00}); break;
    case Damage::kStuffedPairThenMarker: bytes.insert(where, {0xFF, 0x00, 0xFF, 0xD4}); break;
    case Damage::kLoneFF:
      if (at < bytes.size()) bytes[at] = 0xFF;
      break;
    case Damage::kFlippedByte:
      if (at < bytes.size()) bytes[at] = static_cast<uint8_t>(~bytes[at]);
      break;
  }
  return bytes;
}

struct Path {
  GuardedBuffer state{24};
  int pos = 0, marker = 0;
  int16_t lastDC = 0;
  explicit Path(const DecodeHuffmanState* start) { std::memcpy(state.data(), start, 24); }
};

// Decodes block by block on both paths until either fails or meets a marker.
void expectSamePaths(const std::vector<uint8_t>& bytes, const DecodeTables& t, const DecodeHuffmanState* start,
                     int blocks, const char* what) {
  GuardedBuffer src(bytes.size());
  if (!bytes.empty()) std::memcpy(src.data(), bytes.data(), bytes.size());
  Path fast(start), careful(start);
  const int len = static_cast<int>(bytes.size());
  for (int block = 0; block < blocks; ++block) {
    GuardedBuffer outFast(128), outCareful(128);
    const zyrStatusCode a = zyriDecodeHuffman8x8_JPEG_1u16s_C1(src.data(), len, &fast.pos, outFast.as<int16_t>(),
                                                               &fast.lastDC, &fast.marker, t.dcSpec(), t.acSpec(),
                                                               fast.state.as<DecodeHuffmanState>());
    const zyrStatusCode b = ownzj_DecodeHuffman8x8_General(src.data(), len, &careful.pos, outCareful.as<int16_t>(),
                                                           &careful.lastDC, &careful.marker, t.dcSpec(), t.acSpec(),
                                                           careful.state.as<DecodeHuffmanState>());
    ASSERT_EQ(a, b) << what << " block " << block;
    ASSERT_EQ(fast.pos, careful.pos) << what << " block " << block;
    ASSERT_EQ(fast.marker, careful.marker) << what << " block " << block;
    ASSERT_EQ(fast.lastDC, careful.lastDC) << what << " block " << block;
    ASSERT_EQ(std::memcmp(outFast.data(), outCareful.data(), 128), 0) << what << " block " << block;
    const size_t compared = a == zyrStatusRunPastBlockEnd ? 16 : 24;  // endPosition has no meaning after -2
    ASSERT_EQ(std::memcmp(fast.state.data(), careful.state.data(), compared), 0) << what << " block " << block;
    if (a != zyrStatusOk || fast.marker) return;
  }
}

TEST(HuffmanDecoderPaths, AgreeWithEveryOffsetDamaged) {
  const EncodeTables enc(jfif::luminanceDc(), jfif::luminanceAc());
  const DecodeTables dec(jfif::luminanceDc(), jfif::luminanceAc());
  Rng rng(24);
  std::vector<Block> blocks;
  // Wide values make long codes and many 0xFF 0x00 pairs from the encoder.
  for (int i = 0; i < 12; ++i) blocks.push_back(randomBlock(rng, i % 3 ? 600 : 30));
  const std::vector<uint8_t> segment = encodeSegment(blocks, enc, 0xD9);
  ASSERT_GT(segment.size(), 64u);

  GuardedBuffer fresh(24);
  ASSERT_EQ(zyriDecodeHuffmanStateInit_JPEG_8u(fresh.as<DecodeHuffmanState>()), 0);
  const Damage kinds[] = {Damage::kCut,    Damage::kMarker,       Damage::kFillThenMarker, Damage::kStuffedPair,
                          Damage::kStuffedPairThenMarker, Damage::kLoneFF, Damage::kFlippedByte};
  for (const Damage how : kinds)
    for (size_t at = 0; at <= segment.size(); ++at) {
      const std::string what = "damage " + std::to_string(static_cast<int>(how)) + " at " + std::to_string(at);
      expectSamePaths(damaged(segment, at, how), dec, fresh.as<DecodeHuffmanState>(), 16, what.c_str());
      if (testing::Test::HasFatalFailure()) return;
    }
}

// An AC table (any T.81 allows) whose run-0 sizes 8 to 14 have codes of 8
// bits and size 15 one of 16: symbols of up to 23 and 31 bits, so that a
// pair of them can leave fewer bits in the fast reader's hands than the
// general reader holds.
jfif::HuffmanTable wideAcTable() {
  jfif::HuffmanTable t;
  t.tableClass = 1;
  t.bits[7] = 200;  // 8 bits
  t.bits[8] = 55;   // 9 bits
  t.bits[15] = 1;   // 16 bits
  std::vector<uint8_t> rest;
  for (int size = 14; size >= 8; --size) t.vals.push_back(static_cast<uint8_t>(size));
  for (int symbol = 0; symbol < 256; ++symbol)
    if ((symbol >> 4) != 0 || (symbol & 15) < 8) rest.push_back(static_cast<uint8_t>(symbol));
  t.vals.insert(t.vals.end(), rest.begin(), rest.end());
  t.vals.push_back(15);
  return t;
}

// The general reader keeps up to 32 bits in hand, so at the end of a block
// it can stand a byte past those the fast reader has taken, and a marker
// there changes its state though no symbol reaches it.  Short segments of
// large coefficients, a marker after a stuffed pair (which the fast reader
// takes byte by byte, looking no further) at every offset: the ends of
// blocks fall at every distance from it.
TEST(HuffmanDecoderPaths, AgreeWithAMarkerJustPastTheFastReader) {
  const EncodeTables enc(jfif::luminanceDc(), wideAcTable());
  const DecodeTables dec(jfif::luminanceDc(), wideAcTable());
  GuardedBuffer fresh(24);
  ASSERT_EQ(zyriDecodeHuffmanStateInit_JPEG_8u(fresh.as<DecodeHuffmanState>()), 0);
  for (uint64_t seed = 0; seed < 6; ++seed) {
    Rng rng(100 + seed);
    std::vector<Block> blocks;
    for (int i = 0; i < 6; ++i) {
      // Every position coded, the last without an end of block after it:
      // sizes 8 to 15 under 8-bit codes, 16 to 23 bits a symbol.
      Block b{};
      for (int k = 0; k < 64; ++k) {
        const int size = static_cast<int>(rng.uniform(k ? 8 : 1, k ? 15 : 10));
        const int magnitude = static_cast<int>(rng.uniform(1 << (size - 1), (1 << size) - 1));
        b[jpeg::kZigzagToNatural[k]] = static_cast<int16_t>(rng.uniform(0, 1) ? magnitude : -magnitude);
      }
      blocks.push_back(i ? b : randomBlock(rng, 32767));
    }
    const std::vector<uint8_t> segment = encodeSegment(blocks, enc, 0xD9);
    for (size_t at = 0; at <= segment.size(); ++at) {
      const std::string what = "seed " + std::to_string(seed) + " marker at " + std::to_string(at);
      expectSamePaths(damaged(segment, at, Damage::kStuffedPairThenMarker), dec, fresh.as<DecodeHuffmanState>(), 8,
                      what.c_str());
      if (testing::Test::HasFatalFailure()) return;
    }
  }
}

// Pairs of a 31-bit symbol (the 16-bit code of size 15 and its extra bits)
// and a 22-bit one (the 8-bit code of size 14 and its bits), which use all
// but a few of the bits a refill leaves, each pair followed by a symbol of
// size 8, whose code 00000110 differs from that of size 14 (00000000) only
// in its last bits.  Extra bits all ones make the stream mostly 0xFF 0x00
// pairs, which the fast reader takes byte by byte, holding no bits past
// those it counts: the lookup after such a pair needs the next refill's
// bytes, and zeros in their place would find the wrong code.
TEST(HuffmanDecoderPaths, AgreeWhenLongSymbolsFollowStuffedRefills) {
  const EncodeTables enc(jfif::luminanceDc(), wideAcTable());
  const DecodeTables dec(jfif::luminanceDc(), wideAcTable());
  GuardedBuffer fresh(24);
  ASSERT_EQ(zyriDecodeHuffmanStateInit_JPEG_8u(fresh.as<DecodeHuffmanState>()), 0);
  constexpr int16_t kAllOnes[] = {32767, 16383, 255, 16383};  // sizes 15, 14, 8, 14
  for (int lead = 0; lead < 8; ++lead) {
    std::vector<Block> blocks;
    for (int i = 0; i < 8; ++i) {
      Block b{};
      for (int k = 1; k < 64; ++k)  // size 14 up to lead, so the pairs fall at every offset from the refills
        b[jpeg::kZigzagToNatural[k]] = k < lead ? kAllOnes[1] : kAllOnes[(k - lead) % 4];
      blocks.push_back(b);
    }
    const std::vector<uint8_t> segment = encodeSegment(blocks, enc, 0xD9);
    const std::string what = "lead " + std::to_string(lead);
    expectSamePaths(segment, dec, fresh.as<DecodeHuffmanState>(), 8, what.c_str());
    if (testing::Test::HasFatalFailure()) return;
  }
}

// The same segment resumed from states an earlier call could leave: every
// count of valid bits with the buffer's bits above them set or clear, and a
// stream that starts at any offset of the segment; and from counts no call
// leaves, which the general reader clamps to 0..32.
TEST(HuffmanDecoderPaths, AgreeFromEveryValidBitCount) {
  const EncodeTables enc(jfif::luminanceDc(), jfif::luminanceAc());
  const DecodeTables dec(jfif::luminanceDc(), jfif::luminanceAc());
  Rng rng(25);
  std::vector<Block> blocks;
  for (int i = 0; i < 8; ++i) blocks.push_back(randomBlock(rng, 200));
  const std::vector<uint8_t> segment = encodeSegment(blocks, enc, 0xD0);
  GuardedBuffer start(24);
  std::vector<int32_t> counts;
  for (int valid = 0; valid <= huffman::kMaxStateValidBits; ++valid) counts.push_back(valid);
  for (const int32_t outside : {-1, 33, 64, INT32_MIN, INT32_MAX}) counts.push_back(outside);
  for (const int32_t valid : counts)
    for (const uint64_t bits : {uint64_t{0}, ~uint64_t{0}, uint64_t{0xA5C3F00F1E2D3C4Bull}})
      for (size_t offset = 0; offset < 24 && offset < segment.size(); offset += 5) {
        huffman::DecodeStateFields f;
        f.bitBuffer = bits;
        f.validBits = valid;
        huffman::storeState(start.as<DecodeHuffmanState>(), f);
        const std::vector<uint8_t> tail(segment.begin() + static_cast<std::ptrdiff_t>(offset), segment.end());
        const std::string what = "valid " + std::to_string(valid) + " offset " + std::to_string(offset);
        expectSamePaths(tail, dec, start.as<DecodeHuffmanState>(), 10, what.c_str());
        if (testing::Test::HasFatalFailure()) return;
      }
}

}  // namespace
}  // namespace zyr::test
