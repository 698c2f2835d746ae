// The baseline block encoder against a reference written from T.81 F.1.2
// alone (bit by bit, with its own stuffing), on hand-made blocks: end of
// block at every position, zero runs around 16, 32 and 48, every category,
// the densest block, and tables whose codes are all short or all 16 bits
// long.  Then output buffers that are exactly full, and one byte short, and
// the symbol statistics of the same blocks.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "baseline_support.h"
#include "jpeg/huffman/zigzag_mask.h"
#include "jpeg/zigzag.h"

namespace zyr::test {
namespace {

// A table that codes every value 0 to `count` - 1: 8-bit codes, or (long)
// one 15-bit code and the rest of 16 bits, so that a code and its extra
// bits make up to 31 bits.
jfif::HuffmanTable completeTable(int tableClass, int count, bool longCodes) {
  jfif::HuffmanTable t;
  t.tableClass = tableClass;
  if (longCodes) {
    t.bits[14] = 1;
    t.bits[15] = static_cast<uint8_t>(count - 1);
  } else if (count <= 255) {
    t.bits[7] = static_cast<uint8_t>(count);
  } else {
    t.bits[7] = 255;
    t.bits[8] = static_cast<uint8_t>(count - 255);
  }
  for (int v = 0; v < count; ++v) t.vals.push_back(static_cast<uint8_t>(v));
  return t;
}

// Codes of a table as T.81 Annex C assigns them: (length, code) by value.
std::vector<std::pair<int, uint32_t>> codesOf(const jfif::HuffmanTable& t) {
  std::vector<std::pair<int, uint32_t>> codes(256, {0, 0});
  uint32_t code = 0;
  size_t k = 0;
  for (int length = 1; length <= 16; ++length, code <<= 1)
    for (int i = 0; i < t.bits[length - 1]; ++i) codes[t.vals[k++]] = {length, code++};
  return codes;
}

int categoryOf(int v) {
  int m = v < 0 ? -v : v, s = 0;
  for (; m; m >>= 1) ++s;
  return s;
}

// The symbols of a block as T.81 F.1.2 defines them, in order:
// emit(ac, symbol, size, value) for the DC difference (ac false) and each AC
// symbol; stops at the first false.  Returns whether all were emitted.
template <class Emit>
bool referenceSymbols(const Block& b, int16_t* lastDc, Emit&& emit) {
  const int diff = b[0] - *lastDc;
  *lastDc = b[0];
  if (!emit(false, static_cast<uint32_t>(categoryOf(diff)), categoryOf(diff), diff)) return false;
  int run = 0;
  for (int k = 1; k < 64; ++k) {
    const int v = b[jpeg::kZigzagToNatural[static_cast<size_t>(k)]];
    if (v == 0) {
      ++run;
      continue;
    }
    for (; run >= 16; run -= 16)
      if (!emit(true, 0xF0u, 0, 0)) return false;
    if (!emit(true, static_cast<uint32_t>(run * 16 + categoryOf(v)), categoryOf(v), v)) return false;
    run = 0;
  }
  return !run || emit(true, 0x00u, 0, 0);
}

class ReferenceEncoder {
 public:
  ReferenceEncoder(const jfif::HuffmanTable& dc, const jfif::HuffmanTable& ac) : dc_(codesOf(dc)), ac_(codesOf(ac)) {}

  void block(const Block& b) {
    referenceSymbols(b, &lastDc_, [&](bool ac, uint32_t s, int size, int v) {
      const auto& codes = ac ? ac_ : dc_;
      EXPECT_GT(codes[s].first, 0) << "symbol " << s << " has no code";
      put(codes[s].second, codes[s].first);
      if (size) put(static_cast<uint32_t>(v < 0 ? v - 1 : v) & ((1u << size) - 1), size);
      return true;
    });
  }
  // The segment completed with 1-bits.
  std::vector<uint8_t> finish() const { return stuffedBytes(bits_); }

 private:
  void put(uint32_t value, int length) {
    for (int i = length - 1; i >= 0; --i) bits_.push_back(static_cast<uint8_t>(value >> i & 1));
  }

  std::vector<std::pair<int, uint32_t>> dc_, ac_;
  std::vector<uint8_t> bits_;
  int16_t lastDc_ = 0;
};

Block withCoefficients(int dc, std::initializer_list<std::pair<int, int>> zigzagValues) {
  Block b{};
  b[0] = static_cast<int16_t>(dc);
  for (const auto& [k, v] : zigzagValues) b[jpeg::kZigzagToNatural[static_cast<size_t>(k)]] = static_cast<int16_t>(v);
  return b;
}

struct Case {
  std::string name;
  std::vector<Block> blocks;
};

std::vector<Case> cases() {
  std::vector<Case> c;
  c.push_back({"all zero", {Block{}, Block{}, Block{}}});
  Case eob{"end of block after every position", {}};
  for (int k = 1; k < 64; ++k) eob.blocks.push_back(withCoefficients(k - 32, {{k, k % 2 ? 1 : -1}}));
  c.push_back(eob);
  Case runs{"zero runs around 16, 32 and 48", {}};
  for (int run : {14, 15, 16, 17, 30, 31, 32, 33, 46, 47, 48, 49, 61})
    runs.blocks.push_back(withCoefficients(0, {{1, 3}, {2 + run, -5}}));
  runs.blocks.push_back(withCoefficients(0, {{63, 7}}));         // 62 zeros, then the last position
  runs.blocks.push_back(withCoefficients(0, {{17, 1}, {63, 1}}));  // 16 zeros twice
  c.push_back(runs);
  Case categories{"every category, both signs", {}};
  for (int s = 1; s <= 15; ++s) {
    const int top = (1 << s) - 1, bottom = 1 << (s - 1);
    categories.blocks.push_back(withCoefficients(s <= 11 ? top : 0, {{1, top}, {2, -top}, {5, bottom}, {9, -bottom}}));
  }
  categories.blocks.push_back(withCoefficients(-2047, {{1, 32767}, {2, -32767}}));
  categories.blocks.push_back(withCoefficients(2047, {}));  // DC difference 4094: category 12
  c.push_back(categories);
  // Every AC coefficient 32767: 63 symbols of 15 extra bits, all ones, so
  // that stuffing nearly doubles the block.
  Block dense{}, denseNegative{};
  dense.fill(32767);
  denseNegative.fill(-32767);
  dense[0] = denseNegative[0] = 0;
  c.push_back({"densest blocks", {dense, denseNegative, dense}});
  return c;
}

// The exported encoder over `blocks`, each read from an odd address, into a
// guarded buffer of `len` bytes, then flushed.  Returns the first status
// that is not 0 (and stops there), else 0; *pOut gets the bytes written.
zyrStatusCode encodeInto(const std::vector<Block>& blocks, const EncodeTables& t, int len, std::vector<uint8_t>* pOut) {
  GuardedBuffer dst(static_cast<size_t>(len)), src(2 * 64 + 1), state(1048);
  int16_t* const block = reinterpret_cast<int16_t*>(src.data() + 1);
  zyriEncodeHuffmanStateInit_JPEG_8u(state.as<EncodeHuffmanState>());
  int pos = 0;
  int16_t lastDC = 0;
  zyrStatusCode st = zyrStatusOk;
  for (const Block& b : blocks) {
    std::memcpy(static_cast<void*>(block), b.data(), sizeof(Block));
    st = zyriEncodeHuffman8x8_JPEG_16s1u_C1(block, dst.data(), len, &pos, &lastDC, t.dcSpec(), t.acSpec(),
                                            state.as<EncodeHuffmanState>(), 0);
    if (st) break;
  }
  if (!st)
    st = zyriEncodeHuffman8x8_JPEG_16s1u_C1(nullptr, dst.data(), len, &pos, nullptr, nullptr, nullptr,
                                            state.as<EncodeHuffmanState>(), 1);
  pOut->assign(dst.data(), dst.data() + pos);
  return st;
}

TEST(HuffmanBaselineEncoder, MatchesTheReferenceOnHandMadeBlocks) {
  for (const bool longCodes : {false, true}) {
    const jfif::HuffmanTable dc = completeTable(0, 16, longCodes), ac = completeTable(1, 256, longCodes);
    const EncodeTables t(dc, ac);
    for (const Case& c : cases()) {
      ReferenceEncoder ref(dc, ac);
      for (const Block& b : c.blocks) ref.block(b);
      const std::vector<uint8_t> expected = ref.finish();
      std::vector<uint8_t> got;
      ASSERT_EQ(encodeInto(c.blocks, t, static_cast<int>(c.blocks.size()) * 640 + 16, &got), 0) << c.name;
      EXPECT_EQ(got, expected) << c.name << (longCodes ? ", 16-bit codes" : ", 8-bit codes");
    }
  }
}

// A buffer exactly as long as the segment holds it, the last byte written
// by the flush; one byte less ends in -62 with every byte written being the
// segment's, and nothing outside the buffer touched (it is guarded).
TEST(HuffmanBaselineEncoder, ExactlyFullBuffers) {
  const jfif::HuffmanTable dc = completeTable(0, 16, true), ac = completeTable(1, 256, true);
  const EncodeTables t(dc, ac);
  for (const Case& c : cases()) {
    std::vector<uint8_t> whole, full, shorter;
    ASSERT_EQ(encodeInto(c.blocks, t, static_cast<int>(c.blocks.size()) * 640 + 16, &whole), 0) << c.name;
    const int n = static_cast<int>(whole.size());
    ASSERT_EQ(encodeInto(c.blocks, t, n, &full), 0) << c.name;
    EXPECT_EQ(full, whole) << c.name;
    EXPECT_EQ(encodeInto(c.blocks, t, n - 1, &shorter), zyrStatusStreamExhausted) << c.name;
    ASSERT_LE(shorter.size(), whole.size()) << c.name;
    EXPECT_TRUE(std::equal(shorter.begin(), shorter.end(), whole.begin())) << c.name;
  }
}

// The symbol counts of optimal-table statistics, written out directly: the
// symbols the encoder writes, each counted; a DC category above 15 or an AC
// one above 14 ends the block with -63, the symbols before it counted.
zyrStatusCode referenceStatistics(const Block& b, int16_t* lastDc, std::vector<uint32_t>& dc,
                                  std::vector<uint32_t>& ac) {
  const bool all = referenceSymbols(b, lastDc, [&](bool isAc, uint32_t s, int size, int) {
    if (size > (isAc ? 14 : 15)) return false;
    ++(isAc ? ac : dc)[s];
    return true;
  });
  return all ? zyrStatusOk : zyrStatusBadHuffmanData;
}

// Statistics against the reference on the hand-made blocks and on random
// ones of every density, with categories 15 and 16 (-32768) among the AC
// values, each block read from an odd address.
TEST(HuffmanBaselineEncoder, StatisticsMatchTheReference) {
  std::vector<Block> blocks;
  for (const Case& c : cases()) blocks.insert(blocks.end(), c.blocks.begin(), c.blocks.end());
  Rng rng(24);
  for (int i = 0; i < 3000; ++i) {
    Block b = randomBlock(rng, i % 2 ? 64 : 4000);
    if (i % 11 == 0) b[jpeg::kZigzagToNatural[static_cast<size_t>(rng.uniform(1, 63))]] = i % 22 ? 16384 : -32768;
    blocks.push_back(b);
  }
  GuardedBuffer src(2 * 64 + 1);
  int16_t* const block = reinterpret_cast<int16_t*>(src.data() + 1);
  std::vector<uint32_t> dc(256), ac(256), refDc(256), refAc(256);
  int16_t last = 0, refLast = 0;
  for (size_t i = 0; i < blocks.size(); ++i) {
    std::memcpy(static_cast<void*>(block), blocks[i].data(), sizeof(Block));
    const zyrStatusCode st = zyriGetHuffmanStatistics8x8_JPEG_16s_C1(block, dc.data(), ac.data(), &last);
    ASSERT_EQ(st, referenceStatistics(blocks[i], &refLast, refDc, refAc)) << i;
    ASSERT_EQ(last, refLast) << i;
    ASSERT_EQ(dc, refDc) << i;
    ASSERT_EQ(ac, refAc) << i;
  }
}

// The vector masks of the coders against their plain meaning: categories
// and non-zero bits, and the masks of a point transform of every count, on
// values of every bit length and -32768, read from odd addresses.
TEST(HuffmanBaselineEncoder, ZigzagMasksMatchPlainForms) {
  Rng rng(25);
  GuardedBuffer buf(2 * 64 + 1);
  int16_t* const block = reinterpret_cast<int16_t*>(buf.data() + 1);
  for (int iter = 0; iter < 3000; ++iter) {
    const int bits = static_cast<int>(rng.uniform(1, 16));
    for (int i = 0; i < 64; ++i)
      storeAt<int16_t>(block, i,
                       static_cast<int16_t>(rng.uniform(0, 2) ? 0 : rng.uniform(-(int64_t{1} << bits), (int64_t{1} << bits) - 1)));
    if (iter % 3 == 0) storeAt<int16_t>(block, static_cast<int>(rng.uniform(0, 63)), -32768);
    const int shift = iter % 14;
    uint64_t nonZero = 0, ones = 0, shiftedNonZero = 0, acCategory16 = 0;
    uint8_t sizes[64];
    for (int k = 0; k < 64; ++k) {
      const int v = loadAt<int16_t>(block, jpeg::kZigzagToNatural[static_cast<size_t>(k)]);
      const uint32_t m = static_cast<uint32_t>(v < 0 ? -v : v);
      sizes[k] = static_cast<uint8_t>(m ? 32 - __builtin_clz(m) : 0);
      nonZero |= uint64_t{m != 0} << k;
      shiftedNonZero |= uint64_t{(m >> shift) != 0} << k;
      ones |= uint64_t{(m >> shift) == 1} << k;
      acCategory16 |= k > 0 && sizes[k] == 16;
    }
    uint8_t fastSizes[64];
    bool fastCategory16 = false;
    ASSERT_EQ(huffman::zigzagCategories(block, fastSizes, &fastCategory16), nonZero) << iter;
    ASSERT_EQ(std::memcmp(fastSizes, sizes, 64), 0) << iter;
    ASSERT_EQ(fastCategory16, acCategory16 != 0) << iter;
    ASSERT_EQ(huffman::zigzagNonZeroMask(block), nonZero) << iter;
    uint64_t fastOnes = 0;
    ASSERT_EQ(huffman::zigzagShiftedMasks(block, shift, &fastOnes), shiftedNonZero) << iter << " shift " << shift;
    ASSERT_EQ(fastOnes, ones) << iter << " shift " << shift;
  }
}

}  // namespace
}  // namespace zyr::test
