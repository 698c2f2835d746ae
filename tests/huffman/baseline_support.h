// Shared pieces of the baseline coder tests: tables in guarded memory, a
// stream encoder over the exported functions, realistic random blocks.
#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <vector>

#include "common/scalar.h"
#include "jpeg/huffman/huffman_state.h"
#include "jpeg/zigzag.h"
#include "support/guarded_buffer.h"
#include "support/jfif.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {

using Block = std::array<int16_t, 64>;

struct EncodeTables {
  GuardedBuffer dc{1024}, ac{1024};
  EncodeTables(const jfif::HuffmanTable& dcTable, const jfif::HuffmanTable& acTable) {
    EXPECT_EQ(zyriEncodeHuffmanSpecInit_JPEG_8u(dcTable.bits, dcTable.vals.data(), dc.as<EncodeHuffmanSpec>()), 0);
    EXPECT_EQ(zyriEncodeHuffmanSpecInit_JPEG_8u(acTable.bits, acTable.vals.data(), ac.as<EncodeHuffmanSpec>()), 0);
  }
  const EncodeHuffmanSpec* dcSpec() const { return reinterpret_cast<const EncodeHuffmanSpec*>(dc.data()); }
  const EncodeHuffmanSpec* acSpec() const { return reinterpret_cast<const EncodeHuffmanSpec*>(ac.data()); }
};

struct DecodeTables {
  GuardedBuffer dc{1644}, ac{1644};
  DecodeTables(const jfif::HuffmanTable& dcTable, const jfif::HuffmanTable& acTable) {
    EXPECT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(dcTable.bits, dcTable.vals.data(), dc.as<DecodeHuffmanSpec>()), 0);
    EXPECT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(acTable.bits, acTable.vals.data(), ac.as<DecodeHuffmanSpec>()), 0);
  }
  const DecodeHuffmanSpec* dcSpec() const { return reinterpret_cast<const DecodeHuffmanSpec*>(dc.data()); }
  const DecodeHuffmanSpec* acSpec() const { return reinterpret_cast<const DecodeHuffmanSpec*>(ac.data()); }
};

// Quantised-looking blocks: magnitudes falling with the zig-zag index, most
// high frequencies zero; `spread` widens them (up to the 8-bit DCT range).
inline Block randomBlock(Rng& rng, int spread = 64) {
  Block b{};
  b[0] = static_cast<int16_t>(rng.uniform(-1024, 1023));
  const int last = static_cast<int>(rng.uniform(0, 63));
  for (int k = 1; k <= last; ++k) {
    if (rng.uniform(0, 99) < 45) continue;
    const int64_t m = std::max<int64_t>(1, spread / (1 + k / 4));
    b[jpeg::kZigzagToNatural[k]] = static_cast<int16_t>(rng.uniform(-m, m));
  }
  return b;
}

// Bits (one a value, the first highest) completed with 1-bits to whole bytes,
// each 0xFF followed by 0x00: an entropy-coded segment as T.81 F.1.2.3 and
// B.1.1.5 write it.
template <class Bit>
std::vector<uint8_t> stuffedBytes(std::vector<Bit> bits) {
  while (bits.size() % 8) bits.push_back(1);
  std::vector<uint8_t> out;
  for (size_t i = 0; i < bits.size(); i += 8) {
    uint8_t v = 0;
    for (size_t j = 0; j < 8; ++j) v = static_cast<uint8_t>(v << 1 | (bits[i + j] & 1));
    out.push_back(v);
    if (v == 0xFF) out.push_back(0);
  }
  return out;
}

// A whole entropy-coded segment of `blocks` through the exported encoder,
// flushed, followed by `marker` (0: none).
inline std::vector<uint8_t> encodeSegment(const std::vector<Block>& blocks, const EncodeTables& t, int marker = 0xD9) {
  std::vector<uint8_t> out(blocks.size() * 640 + 16);
  GuardedBuffer state(1048);
  zyriEncodeHuffmanStateInit_JPEG_8u(state.as<EncodeHuffmanState>());
  int pos = 0;
  int16_t lastDC = 0;
  for (const Block& b : blocks)
    EXPECT_EQ(zyriEncodeHuffman8x8_JPEG_16s1u_C1(b.data(), out.data(), static_cast<int>(out.size()), &pos, &lastDC,
                                                 t.dcSpec(), t.acSpec(), state.as<EncodeHuffmanState>(), 0),
              0);
  EXPECT_EQ(zyriEncodeHuffman8x8_JPEG_16s1u_C1(nullptr, out.data(), static_cast<int>(out.size()), &pos, nullptr,
                                               nullptr, nullptr, state.as<EncodeHuffmanState>(), 1),
            0);
  out.resize(static_cast<size_t>(pos));
  if (marker) out.insert(out.end(), {0xFF, static_cast<uint8_t>(marker)});
  return out;
}

// The tables of T.81 K.3 and K.5 (luminance DC and AC), built once.
inline const EncodeTables& standardEncode() {
  static const EncodeTables t(jfif::luminanceDc(), jfif::luminanceAc());
  return t;
}
inline const DecodeTables& standardDecode() {
  static const DecodeTables t(jfif::luminanceDc(), jfif::luminanceAc());
  return t;
}

// The outputs of decoding `blocks` blocks one call at a time: every status,
// block, position and the state after each call.
struct DecodeRun {
  std::vector<Block> blocks;
  std::vector<zyrStatusCode> results;
  std::vector<int> positions, endPositions;
  int marker = 0;
};

template <class Decode>
DecodeRun decodeAll(const GuardedBuffer& src, int blocks, Decode decode) {
  DecodeRun r;
  GuardedBuffer state(24);
  zyriDecodeHuffmanStateInit_JPEG_8u(state.as<DecodeHuffmanState>());
  int pos = 0;
  int16_t dc = 0;
  for (int i = 0; i < blocks; ++i) {
    GuardedBuffer out(128);
    const zyrStatusCode st = decode(src.data(), static_cast<int>(src.size()), &pos, out.as<int16_t>(), &dc, &r.marker,
                                    state.as<DecodeHuffmanState>());
    Block b;
    std::memcpy(b.data(), out.data(), 128);
    r.blocks.push_back(b);
    r.results.push_back(st);
    r.positions.push_back(pos);
    r.endPositions.push_back(huffman::loadState(state.as<DecodeHuffmanState>()).endPosition);
    r.positions.push_back(huffman::loadState(state.as<DecodeHuffmanState>()).validBits);
    r.positions.push_back(static_cast<int>(huffman::loadState(state.as<DecodeHuffmanState>()).bitBuffer & 0xFFFFFFFFFF));
    r.positions.push_back(dc);
    if (st < 0) break;
  }
  return r;
}

// A copy of `bytes` flush against a guard page.
inline std::unique_ptr<GuardedBuffer> guarded(const std::vector<uint8_t>& bytes) {
  auto b = std::make_unique<GuardedBuffer>(bytes.size());
  if (!bytes.empty()) std::memcpy(b->data(), bytes.data(), bytes.size());
  return b;
}

}  // namespace zyr::test
