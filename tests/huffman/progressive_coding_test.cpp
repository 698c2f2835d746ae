// Progressive block coding, one block at a time: the worked cases of T.81 G
// (bit for bit, with a table whose code of symbol s is the byte s), argument
// checks, runs past the band, stream positions, and the statistics.
#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

#include "jpeg/huffman/huffman_state.h"
#include "jpeg/zigzag.h"
#include "support/guarded_buffer.h"
#include "support/random.h"
#include "zyrjp/huffman.h"

namespace zyr::test {
namespace {

using jpeg::kZigzagToNatural;

// 255 codes of 8 bits: symbol s (0..254) has the code s, so a stream reads
// as its symbols.  Symbol 255 has none.
struct ByteTables {
  std::array<uint8_t, 1644> dec{};
  std::array<uint8_t, 1024> enc{};
  ByteTables() {
    uint8_t bits[16] = {}, vals[255];
    // The codes of one length are handed out in rising order, so the i-th value gets code i. 255
    // codes fill the length but for 0xFF, which JPEG does not allow, as a code of all 1-bits is
    // reserved.
    bits[7] = 255;
    for (int i = 0; i < 255; ++i) vals[i] = uint8_t(i);
    EXPECT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(bits, vals, decSpec()), zyrStatusOk);
    EXPECT_EQ(zyriEncodeHuffmanSpecInit_JPEG_8u(bits, vals, encSpec()), zyrStatusOk);
  }
  DecodeHuffmanSpec* decSpec() { return reinterpret_cast<DecodeHuffmanSpec*>(dec.data()); }
  EncodeHuffmanSpec* encSpec() { return reinterpret_cast<EncodeHuffmanSpec*>(enc.data()); }
};

// Encoder state from creation to flush. Pending bits, the end-of-band run and the count of
// buffered correction bits pass from one block to the next in it, so a scan must keep to one
// object.
struct EncState {
  std::vector<uint8_t> bytes = std::vector<uint8_t>(1048);
  EncState() { zyriEncodeHuffmanStateInit_JPEG_8u(get()); }
  EncodeHuffmanState* get() { return reinterpret_cast<EncodeHuffmanState*>(bytes.data()); }
  huffman::EncodeStateHead head() { return huffman::loadState(get()); }
};
struct DecState {
  std::array<uint8_t, 24> bytes{};
  DecState() { zyriDecodeHuffmanStateInit_JPEG_8u(get()); }
  DecodeHuffmanState* get() { return reinterpret_cast<DecodeHuffmanState*>(bytes.data()); }
  huffman::DecodeStateFields fields() { return huffman::loadState(get()); }
};

// A block in a guarded buffer, given by zig-zag position.
struct Block {
  GuardedBuffer buf{128};
  Block() { std::memset(buf.data(), 0, 128); }
  int16_t* p() { return buf.as<int16_t>(); }
  // Takes a position in zig-zag order, in which bands are given, and reaches the natural order in
  // which the coders expect the block.
  int16_t& zz(int k) { return p()[kZigzagToNatural[k]]; }
};

// An encoder run over blocks into a guarded destination, then its flush.
struct Output {
  GuardedBuffer buf;
  int pos = 0;
  explicit Output(int len = 4096) : buf(size_t(len)) {}
  uint8_t* p() { return buf.data(); }
  int len() const { return int(buf.size()); }
  // Bytes up to pos, the part the encoder reports as written. Bits still held in the state are
  // missing until the flush.
  std::vector<uint8_t> written() const { return {buf.data(), buf.data() + pos}; }
};

using Bytes = std::vector<uint8_t>;

// ---- encoders ----

TEST(ProgressiveEncode, DcFirstPointTransformAndFlush) {
  ByteTables t;
  EncState st;
  Output out;
  Block b;
  b.p()[0] = -3;
  int16_t last = 0;
  // -3 shifted right by 1 is -2, rounding down as an arithmetic shift does. The difference to 0 is
  // -2, category 2, and its extra bits are -2 + 3 = 1, written as 01.
  ASSERT_EQ(zyriEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(b.p(), out.p(), out.len(), &out.pos, &last, 1, t.encSpec(),
                                                        st.get(), 0),
            zyrStatusOk);
  // The prediction is kept after the shift, so the next block's difference is taken between
  // shifted values.
  EXPECT_EQ(last, -2);
  ASSERT_EQ(zyriEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(nullptr, out.p(), out.len(), &out.pos, nullptr, 0, nullptr,
                                                        st.get(), 1),
            zyrStatusOk);
  EXPECT_EQ(out.written(), (Bytes{0x02, 0x7F}));  // symbol 2, bits 01, then 1-bits
}

TEST(ProgressiveEncode, DcFirstCategoryTwelveWritesNothing) {
  ByteTables t;
  EncState st;
  Output out;
  Block b;
  // 2048 needs 12 bits, one more than the DC categories 0 to 11 cover. last has already moved to
  // the new value when the refusal comes, while the output is untouched.
  b.p()[0] = 2048;
  int16_t last = 0;
  EXPECT_EQ(zyriEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(b.p(), out.p(), out.len(), &out.pos, &last, 0, t.encSpec(),
                                                        st.get(), 0),
            zyrStatusBadHuffmanData);
  EXPECT_EQ(last, 2048);
  EXPECT_EQ(out.pos, 0);
  EXPECT_EQ(out.p()[0], kJunk);
}

TEST(ProgressiveEncode, DcRefineWritesBitAl) {
  EncState st;
  Output out;
  Block b;
  // The bit is taken from the two's complement value: 6 ends in 0110 with bit 2 set, -6 ends in
  // 1010 with bit 2 clear.
  for (int16_t v : {6, -6}) {
    b.p()[0] = v;
    ASSERT_EQ(zyriEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(b.p(), out.p(), out.len(), &out.pos, 2, st.get(), 0),
              zyrStatusOk);
  }
  ASSERT_EQ(zyriEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(nullptr, out.p(), out.len(), &out.pos, 0, st.get(), 1),
            zyrStatusOk);
  EXPECT_EQ(out.written(), (Bytes{0xBF}));  // 1, 0, then six 1-bits
}

// Encodes blocks of one AC first or refinement scan, then flushes.
Bytes encodeAc(bool refine, std::vector<Block*> blocks, int Ss, int Se, int Al, EncState& st,
               zyrStatusCode expectLast = zyrStatusOk) {
  ByteTables t;
  Output out;
  const auto fn = refine ? &zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1 : &zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1;
  for (size_t i = 0; i < blocks.size(); ++i) {
    // The run lives in st, which the caller owns, so the blocks of the list form one scan and
    // empty bands add up between them.
    const zyrStatusCode r = fn(blocks[i]->p(), out.p(), out.len(), &out.pos, Ss, Se, Al, t.encSpec(), st.get(), 0);
    EXPECT_EQ(r, i + 1 == blocks.size() ? expectLast : zyrStatusOk);
  }
  // The AC flush is given the table, unlike the DC one, because a pending run still has to be
  // written as an EOB symbol.
  EXPECT_EQ(fn(nullptr, out.p(), out.len(), &out.pos, 0, 0, 0, t.encSpec(), st.get(), 1), zyrStatusOk);
  return out.written();
}

TEST(ProgressiveEncode, AcFirstWorkedCases) {
  {  // Al 1, -3 at Ss: m = 1, symbol 0x01 and extra bit 0
    Block b;
    EncState st;
    // The magnitude is shifted, not the signed value: 3 >> 1 = 1, where the DC rule would give -2.
    b.zz(3) = -3;
    EXPECT_EQ(encodeAc(false, {&b}, 3, 3, 1, st), (Bytes{0x01, 0x7F}));
  }
  {  // 20 zeros then 5: ZRL, then 0x43 and bits 101; the band ends there
    Block b;
    EncState st;
    // Positions 1 to 20 are zero. One ZRL takes 16 of them, which leaves run 4 and size 3, hence
    // 0x43.
    b.zz(21) = 5;
    EXPECT_EQ(encodeAc(false, {&b}, 1, 21, 0, st), (Bytes{0xF0, 0x43, 0xBF}));
  }
  {  // three empty bands: EOB1 with bit 1, 1-bits; 0xFF is stuffed
    Block a, b, c;
    EncState st;
    // A run of 3 falls in EOB1, which covers 2 and 3; the extra bit is 3 - 2 = 1. With seven
    // 1-bits of padding the byte becomes 0xFF, so a 0x00 follows it.
    EXPECT_EQ(encodeAc(false, {&a, &b, &c}, 1, 63, 0, st), (Bytes{0x10, 0xFF, 0x00}));
  }
  {  // a non-zero coefficient at Se leaves no run
    Block b;
    EncState st;
    b.zz(9) = 1;
    Output out;
    ByteTables t;
    ASSERT_EQ(zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(b.p(), out.p(), out.len(), &out.pos, 1, 9, 0, t.encSpec(),
                                                          st.get(), 0),
              zyrStatusOk);
    EXPECT_EQ(st.head().eobRun, 0);
  }
}

TEST(ProgressiveEncode, AcFirstCategoryLimit) {
  ByteTables t;
  // 1024 and 2047 need 11 bits, 2048 needs 12. The magnitude of -32768 does not fit in 16 signed
  // bits, so it has to be formed in a wider type to be refused for its size.
  for (const auto& [m, expected] : {std::pair{1024, zyrStatusOk}, std::pair{2047, zyrStatusOk},
                                    std::pair{2048, zyrStatusBadHuffmanData}, std::pair{-32768, zyrStatusBadHuffmanData}}) {
    Block b;
    EncState st;
    Output out;
    b.zz(1) = int16_t(m);
    EXPECT_EQ(zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(b.p(), out.p(), out.len(), &out.pos, 1, 63, 0, t.encSpec(),
                                                          st.get(), 0),
              expected)
        << m;
  }
}

TEST(ProgressiveEncode, AcFirstLongestRunIsWrittenAtOnce) {
  ByteTables t;
  EncState st;
  Output out(64);
  Block b;
  // Each empty band adds one to the run. 32767 is the largest run a symbol can express: EOB14
  // stands for 16384 plus 14 extra bits, at most 16383.
  for (int i = 0; i < 32767; ++i)
    ASSERT_EQ(zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(b.p(), out.p(), out.len(), &out.pos, 1, 63, 0, t.encSpec(),
                                                          st.get(), 0),
              zyrStatusOk);
  EXPECT_EQ(st.head().eobRun, 0);
  EXPECT_EQ(st.head().pendingBits, 22);  // EOB14 and fourteen 1-bits, not yet written
  EXPECT_EQ(out.pos, 0);
  ASSERT_EQ(zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(nullptr, out.p(), out.len(), &out.pos, 0, 0, 0, t.encSpec(),
                                                        st.get(), 1),
            zyrStatusOk);
  EXPECT_EQ(out.written(), (Bytes{0xE0, 0xFF, 0x00, 0xFF, 0x00}));
}

TEST(ProgressiveEncode, AcRefineWorkedCase) {
  Block b;
  EncState st;
  b.zz(2) = 3;
  b.zz(3) = 1;
  ByteTables t;
  Output out;
  // With Al 0, the 3 at position 2 was already non-zero in an earlier scan and gives a correction
  // bit, while the 1 at position 3 becomes non-zero now. The run counts the zeros passed, here
  // just position 1; old coefficients do not count.
  ASSERT_EQ(zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(b.p(), out.p(), out.len(), &out.pos, 1, 5, 0, t.encSpec(),
                                                         st.get(), 0),
            zyrStatusOk);
  // Positions 4 and 5 hold nothing new, so the block ends in a run of 1. The correction bit has
  // gone out with the new value and none is left in the buffer.
  EXPECT_EQ(st.head().eobRun, 1);
  EXPECT_EQ(st.head().correctionBitCount, 0);
  ASSERT_EQ(zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(nullptr, out.p(), out.len(), &out.pos, 0, 0, 0, t.encSpec(),
                                                         st.get(), 1),
            zyrStatusOk);
  // 0x11 (run 1, new value), sign 1, correction bit 1; EOB0 at the flush.
  EXPECT_EQ(out.written(), (Bytes{0x11, 0xC0, 0x3F}));
}

TEST(ProgressiveEncode, AcRefineCorrectionBitsWaitForTheRun) {
  // Old coefficients only: their bits wait until more than 937 are buffered.
  ByteTables t;
  EncState st;
  Output out(1 << 16);
  Block b;
  // Each coefficient has magnitude 2 or 3 and so is old at Al 0: a block adds 63 correction bits
  // and no new value, and the run grows by one.
  for (int k = 1; k <= 63; ++k) b.zz(k) = k % 2 ? 3 : -2;
  int blocks = 0;
  // Holds as long as each block has just lengthened the run. After 14 blocks 14 x 63 = 882 bits
  // are buffered, still within 937.
  while (st.head().eobRun == blocks) {
    ASSERT_EQ(zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(b.p(), out.p(), out.len(), &out.pos, 1, 63, 0, t.encSpec(),
                                                           st.get(), 0),
              zyrStatusOk);
    ++blocks;
    if (st.head().eobRun == 0) break;
  }
  EXPECT_EQ(blocks, 15);  // 15 x 63 = 945 > 937 bits: the run is written in the 15th block
  EXPECT_EQ(st.head().correctionBitCount, 0);
}

TEST(ProgressiveEncode, FlushWithNothingPendingWritesNothing) {
  ByteTables t;
  EncState st;
  Output out;
  EXPECT_EQ(zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(nullptr, out.p(), out.len(), &out.pos, 0, 0, 0, t.encSpec(),
                                                        st.get(), 1),
            zyrStatusOk);
  EXPECT_EQ(out.pos, 0);
  EXPECT_EQ(out.p()[0], kJunk);
}

TEST(ProgressiveEncode, DestinationFullIsReported) {
  // A run written into 2 bytes of room: 0xE0 fits, the stuffed 0xFF does not.
  ByteTables t;
  EncState st;
  Output out(2);
  Block b;
  for (int i = 0; i < 32767; ++i)
    zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(b.p(), out.p(), out.len(), &out.pos, 1, 63, 0, t.encSpec(), st.get(), 0);
  EXPECT_EQ(zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(nullptr, out.p(), out.len(), &out.pos, 0, 0, 0, t.encSpec(),
                                                        st.get(), 1),
            zyrStatusStreamExhausted);
  EXPECT_EQ(out.pos, 2);
}

struct AcEncodeCheck {
  bool nullSrc, nullDst;
  int dstLen;
  bool nullPos, nullTable, nullState;
  int pos, Ss, Se, Al, flush;
  zyrStatusCode expected;
};

TEST(ProgressiveEncode, AcChecksInOrderAndWriteNothing) {
  // The position is checked before the flush flag, as the case with pos -1 and flush 1 is refused.
  // Past that point a flush ignores source, band and Al. A coding call needs 1 <= Ss <= Se <= 63
  // and Al from 0 to 13.
  const AcEncodeCheck cases[] = {
      {false, true, 16, false, false, false, 0, 1, 63, 0, 0, zyrStatusNullPointer},
      {false, false, 0, false, false, false, 0, 1, 63, 0, 0, zyrStatusBadSize},
      {false, false, 16, true, false, false, 0, 1, 63, 0, 0, zyrStatusNullPointer},
      {false, false, 16, false, true, false, 0, 1, 63, 0, 0, zyrStatusNullPointer},
      {false, false, 16, false, false, true, 0, 1, 63, 0, 0, zyrStatusNullPointer},
      {false, false, 16, false, false, false, -1, 1, 63, 0, 1, zyrStatusParameterOutOfRange},
      {false, false, 16, false, false, false, 17, 1, 63, 0, 0, zyrStatusParameterOutOfRange},
      {true, false, 16, false, false, false, 0, 0, 64, 14, 1, zyrStatusOk},  // the flush looks at nothing else
      {true, false, 16, false, false, false, 0, 1, 63, 0, 0, zyrStatusNullPointer},
      {false, false, 16, false, false, false, 0, 0, 63, 0, 0, zyrStatusParameterOutOfRange},
      {false, false, 16, false, false, false, 0, 1, 64, 0, 0, zyrStatusParameterOutOfRange},
      {false, false, 16, false, false, false, 0, 5, 4, 0, 0, zyrStatusParameterOutOfRange},
      {false, false, 16, false, false, false, 0, 1, 63, 14, 0, zyrStatusParameterOutOfRange},
      {false, false, 16, false, false, false, 0, 1, 63, -1, 0, zyrStatusParameterOutOfRange},
  };
  for (const auto fn : {&zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1, &zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1}) {
    for (const auto& c : cases) {
      ByteTables t;
      EncState st;
      Block b;
      // A non-zero coefficient, so that a call which got past the checks would leave something in
      // the state or the output.
      b.zz(1) = 100;
      Output out(16);
      int pos = c.pos;
      const auto before = st.bytes;
      EXPECT_EQ(fn(c.nullSrc ? nullptr : b.p(), c.nullDst ? nullptr : out.p(), c.dstLen, c.nullPos ? nullptr : &pos,
                   c.Ss, c.Se, c.Al, c.nullTable ? nullptr : t.encSpec(), c.nullState ? nullptr : st.get(), c.flush),
                c.expected);
      EXPECT_EQ(pos, c.pos);
      EXPECT_EQ(st.bytes, before);
      for (int i = 0; i < 16; ++i) EXPECT_EQ(out.p()[i], kJunk);
    }
  }
}

// ---- decoders ----

struct Input {
  // Holds exactly the given bytes, so a read beyond them meets the guard. pos and marker belong to
  // the stream and carry over to the next call.
  GuardedBuffer buf;
  int pos = 0, marker = 0;
  explicit Input(const Bytes& b) : buf(b.size()) { std::copy(b.begin(), b.end(), buf.data()); }
  const uint8_t* p() const { return buf.data(); }
  int len() const { return int(buf.size()); }
};

TEST(ProgressiveDecode, DcFirstAndRefine) {
  ByteTables t;
  DecState st;
  Input in({0x02, 0x5F, 0xFE});  // symbol 2, bits 01, then DC refinement bits 0, 1 and padding
  Block b;
  int16_t last = 0;
  // The bits 01 in category 2 have a leading 0 and mean 1 - 3 = -2. The prediction keeps -2, and
  // the coefficient is stored shifted back by Al, as -4.
  ASSERT_EQ(zyriDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(in.p(), in.len(), &in.pos, b.p(), &last, &in.marker, 1,
                                                        t.decSpec(), st.get()),
            zyrStatusOk);
  EXPECT_EQ(last, -2);
  EXPECT_EQ(b.p()[0], -4);
  // 16 has bit 3 clear. A refinement bit of 0 leaves it and a 1 adds 8, so the second pass gives
  // 24.
  b.p()[0] = 16;
  for (int16_t expected : {16, 24}) {
    ASSERT_EQ(zyriDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(in.p(), in.len(), &in.pos, b.p(), &in.marker, 3, st.get()),
              zyrStatusOk);
    EXPECT_EQ(b.p()[0], expected);
  }
}

zyrStatusCode decodeAc(bool refine, Input& in, Block& b, int Ss, int Se, int Al, DecState& st) {
  ByteTables t;
  const auto fn = refine ? &zyriDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1 : &zyriDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1;
  return fn(in.p(), in.len(), &in.pos, b.p(), &in.marker, Ss, Se, Al, t.decSpec(), st.get());
}

TEST(ProgressiveDecode, AcFirstValueRunAndZrl) {
  {
    Input in({0x01, 0x7F});  // symbol 0x01, bit 0: -1, times 4
    Block b;
    DecState st;
    ASSERT_EQ(decodeAc(false, in, b, 7, 7, 2, st), zyrStatusOk);
    EXPECT_EQ(b.zz(7), -4);
  }
  {  // EOB2 with bits 01: this block and 4 more
    // The bytes from 0x40 on read 01, 00000001, 1, 00000000: the symbols after the run are not
    // aligned to bytes.
    Input in({0x20, 0x40, 0x60, 0x00});  // EOB2 01, then 0x01 with bit 1, EOB0
    Block b;
    DecState st;
    ASSERT_EQ(decodeAc(false, in, b, 1, 63, 0, st), zyrStatusOk);
    // EOB2 covers 4 + 1 = 5 blocks. This one is counted off already, so 4 are left.
    EXPECT_EQ(st.fields().eobRun, 4);
    for (int left : {3, 2, 1, 0}) {
      const int pos = in.pos;
      ASSERT_EQ(decodeAc(false, in, b, 1, 63, 0, st), zyrStatusOk);
      EXPECT_EQ(st.fields().eobRun, left);
      EXPECT_EQ(in.pos, pos);
    }
    ASSERT_EQ(decodeAc(false, in, b, 1, 63, 0, st), zyrStatusOk);  // the fifth decodes again
    EXPECT_EQ(b.zz(1), 1);
  }
  {  // ZRL with 10 positions left ends the block
    Input in({0xF0});
    Block b;
    DecState st;
    // A ZRL stores no value, so 54 + 16 = 70 ends the block without an error, unlike a run that
    // leads to a coefficient beyond the band.
    ASSERT_EQ(decodeAc(false, in, b, 54, 63, 0, st), zyrStatusOk);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(b.zz(k), 0);
  }
}

TEST(ProgressiveDecode, AcRefineWorkedCase) {
  Input in({0x11, 0xC0, 0x00});  // 0x11, sign 1, correction 1, then EOB0 (0x00 after 2 bits)
  Block b;
  DecState st;
  b.zz(2) = 2;
  // The walk passes the zero at 1 to use up the run of 1, reads a correction bit at 2 because that
  // coefficient is non-zero, and puts the new +1 at 3. The sign bit is read before the correction
  // bits.
  ASSERT_EQ(decodeAc(true, in, b, 1, 5, 0, st), zyrStatusOk);
  EXPECT_EQ(b.zz(1), 0);
  EXPECT_EQ(b.zz(2), 3);
  EXPECT_EQ(b.zz(3), 1);
  EXPECT_EQ(b.zz(4), 0);
  EXPECT_EQ(st.fields().eobRun, 0);  // the EOB0 ends this block's band
}

TEST(ProgressiveDecode, AcRefineInsideARunReadsCorrectionBits) {
  Input in({0xA0});
  Block b;
  DecState st;
  // fields() hands out a copy, so the changed run has to be stored back to take effect.
  auto f = st.fields();
  f.eobRun = 3;
  huffman::storeState(st.get(), f);
  b.zz(4) = 4;
  b.zz(9) = -4;
  // 0xA0 begins 1, 0. At Al 1 the first bit moves 4 to 6, the second leaves -4. No symbol is read,
  // so 6 of the 8 bits remain.
  ASSERT_EQ(decodeAc(true, in, b, 1, 63, 1, st), zyrStatusOk);  // bits 1, 0
  EXPECT_EQ(b.zz(4), 6);
  EXPECT_EQ(b.zz(9), -4);
  EXPECT_EQ(st.fields().eobRun, 2);
  EXPECT_EQ(st.fields().validBits, 6);
}

TEST(ProgressiveDecode, MarkerAfterFillBytes) {
  Input in({0x01, 0xFF, 0xFF, 0xD2});
  Block b;
  DecState st;
  // The refill met the marker; the extra bit, needed afterwards, is missing.
  EXPECT_EQ(decodeAc(false, in, b, 1, 63, 0, st), zyrStatusBadHuffmanData);
  // The marker code is reported without its 0xFF, and the position is behind it, past the extra
  // fill byte.
  EXPECT_EQ(in.marker, 0xD2);
  EXPECT_EQ(in.pos, 4);
}

TEST(ProgressiveDecode, LastCodesBeforeAMarkerDecodeFromTheBitsInHand) {
  // Codes 0 (EOB0) and 10 (0x01): bits 10, 0, 0 then 1-bits, then RST2.  The
  // refill meets the marker; the EOB0 is found bit by bit from 5 bits in hand.
  uint8_t bits[16] = {1, 1}, vals[2] = {0x00, 0x01};
  std::array<uint8_t, 1644> spec{};
  ASSERT_EQ(zyriDecodeHuffmanSpecInit_JPEG_8u(bits, vals, reinterpret_cast<DecodeHuffmanSpec*>(spec.data())), 0);
  Input in({0x8F, 0xFF, 0xD2});
  Block b;
  DecState st;
  ASSERT_EQ(zyriDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(in.p(), in.len(), &in.pos, b.p(), &in.marker, 1, 63, 0,
                                                        reinterpret_cast<DecodeHuffmanSpec*>(spec.data()), st.get()),
            zyrStatusOk);
  // Of 0x8F, 10 is the symbol 0x01, 0 the extra bit for -1, and 0 the EOB0. That is 4 bits; the
  // other 4 stay in the state although the marker has been reached.
  EXPECT_EQ(b.zz(1), -1);
  EXPECT_EQ(in.marker, 0xD2);
  EXPECT_EQ(in.pos, 3);
  EXPECT_EQ(st.fields().validBits, 4);
}

TEST(ProgressiveDecode, RunsPastTheBandAreRefusedWithoutStoring) {
  {  // AC first: run 5 at k 1 of the band 1..5 lands at 6
    // Position 6 is still inside the block, but the limit is Se, not 63. The bytes 0xFF 0x00 are
    // one stuffed data byte that supplies 1-bits.
    Input in({0x51, 0xFF, 0x00});
    Block b;
    DecState st;
    EXPECT_EQ(decodeAc(false, in, b, 1, 5, 0, st), zyrStatusRunPastBlockEnd);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(b.zz(k), 0) << k;
  }
  {  // AC first at the end of the block: run 15 from k 60
    Input in({0xF1, 0xFF, 0x00});
    Block b;
    DecState st;
    EXPECT_EQ(decodeAc(false, in, b, 60, 63, 0, st), zyrStatusRunPastBlockEnd);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(b.zz(k), 0) << k;
  }
  {  // refinement: a new value after the last zero of the band
    // Run 0 needs the next zero position, but 1 to 3 are all non-zero. Each takes a correction bit
    // on the way from 2 to 3, and the value would land at 4, outside the band.
    Input in({0x01, 0xFF, 0x00, 0xFF, 0x00});
    Block b;
    DecState st;
    for (int k = 1; k <= 3; ++k) b.zz(k) = 2;
    EXPECT_EQ(decodeAc(true, in, b, 1, 3, 0, st), zyrStatusRunPastBlockEnd);
    EXPECT_EQ(b.zz(4), 0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(b.zz(k), 3);  // refined on the way, correction bits 1
  }
}

TEST(ProgressiveDecode, PositionOutsideTheSourceIsRefused) {
  ByteTables t;
  for (int pos : {-1, 4, 1 << 30}) {
    Input in({0x01, 0x02, 0x03});
    Block b;
    DecState st;
    in.pos = pos;
    const auto before = st.bytes;
    int16_t last = 0;
    EXPECT_EQ(decodeAc(false, in, b, 1, 63, 0, st), zyrStatusParameterOutOfRange);
    EXPECT_EQ(decodeAc(true, in, b, 1, 63, 0, st), zyrStatusParameterOutOfRange);
    EXPECT_EQ(zyriDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(in.p(), in.len(), &in.pos, b.p(), &last, &in.marker, 0,
                                                          t.decSpec(), st.get()),
              zyrStatusParameterOutOfRange);
    EXPECT_EQ(zyriDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(in.p(), in.len(), &in.pos, b.p(), &in.marker, 0, st.get()),
              zyrStatusParameterOutOfRange);
    EXPECT_EQ(in.pos, pos);
    EXPECT_EQ(st.bytes, before);
  }
}

struct AcDecodeCheck {
  bool nullSrc;
  int srcLen;
  bool nullPos, nullDst, nullMarker;
  int Ss, Se, Al;
  bool nullTable, nullState;
  zyrStatusCode expected;
};

TEST(ProgressiveDecode, AcChecksInOrderAndWriteNothing) {
  // The band case with Ss 0 also has a null table and reports the range, so the band is checked
  // before the table.
  const AcDecodeCheck cases[] = {
      {true, 4, false, false, false, 1, 63, 0, false, false, zyrStatusNullPointer},
      {false, 0, false, false, false, 1, 63, 0, false, false, zyrStatusBadSize},
      {false, 4, true, false, false, 1, 63, 0, false, false, zyrStatusNullPointer},
      {false, 4, false, true, false, 1, 63, 0, false, false, zyrStatusNullPointer},
      {false, 4, false, false, true, 1, 63, 0, false, false, zyrStatusNullPointer},
      {false, 4, false, false, false, 0, 63, 0, true, false, zyrStatusParameterOutOfRange},
      {false, 4, false, false, false, 2, 1, 0, false, false, zyrStatusParameterOutOfRange},
      {false, 4, false, false, false, 1, 64, 0, false, false, zyrStatusParameterOutOfRange},
      {false, 4, false, false, false, 1, 63, 14, false, false, zyrStatusParameterOutOfRange},
      {false, 4, false, false, false, 1, 63, 0, true, false, zyrStatusNullPointer},
      {false, 4, false, false, false, 1, 63, 0, false, true, zyrStatusNullPointer},
  };
  for (const auto fn : {&zyriDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1, &zyriDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1}) {
    for (const auto& c : cases) {
      ByteTables t;
      Input in({0x01, 0x02, 0x03, 0x04});
      DecState st;
      // Not a Block, since that clears its memory; here the junk has to stay recognisable.
      GuardedBuffer blk(128);
      const auto before = st.bytes;
      EXPECT_EQ(fn(c.nullSrc ? nullptr : in.p(), c.srcLen, c.nullPos ? nullptr : &in.pos,
                   c.nullDst ? nullptr : blk.as<int16_t>(), c.nullMarker ? nullptr : &in.marker, c.Ss, c.Se, c.Al,
                   c.nullTable ? nullptr : t.decSpec(), c.nullState ? nullptr : st.get()),
                c.expected);
      EXPECT_EQ(in.pos, 0);
      EXPECT_EQ(st.bytes, before);
      for (size_t i = 0; i < blk.size(); ++i) EXPECT_EQ(blk.data()[i], kJunk);
    }
  }
}

// ---- statistics ----

struct Counts {
  std::array<uint32_t, 256> n{};
};

TEST(ProgressiveStatistics, DcFirst) {
  Counts c;
  Block b;
  int16_t last = 0;
  b.p()[0] = 5;
  // The first call counts 5 - 0, category 3; the second finds the same value and counts a
  // difference of 0.
  for (int i = 0; i < 2; ++i) ASSERT_EQ(zyriGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(b.p(), c.n.data(), &last, 0), 0);
  EXPECT_EQ(c.n[3], 1u);
  EXPECT_EQ(c.n[0], 1u);
  b.p()[0] = -2048 - 5;
  EXPECT_EQ(zyriGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(b.p(), c.n.data(), &last, 0), zyrStatusBadHuffmanData);
  EXPECT_EQ(last, -2053);
  EXPECT_EQ(zyriGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(b.p(), c.n.data(), &last, 14), zyrStatusParameterOutOfRange);
}

TEST(ProgressiveStatistics, AcFirstRunsAndZeros) {
  {
    Counts c;
    EncState st;
    Block b;
    for (int i = 0; i < 3; ++i)
      ASSERT_EQ(zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(b.p(), c.n.data(), 1, 63, 0, st.get(), 0), 0);
    ASSERT_EQ(zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(nullptr, c.n.data(), 0, 0, 0, st.get(), 1), 0);
    Counts expected;
    expected.n[0x10] = 1;
    EXPECT_EQ(c.n, expected.n);
  }
  {
    Counts c;
    EncState st;
    Block b;
    for (int i = 0; i < 32767; ++i)
      ASSERT_EQ(zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(b.p(), c.n.data(), 1, 63, 0, st.get(), 0), 0);
    // The 32767th block reaches the largest run, which is counted at once, so the flush must not
    // count it again.
    EXPECT_EQ(c.n[0xE0], 1u);
    ASSERT_EQ(zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(nullptr, c.n.data(), 0, 0, 0, st.get(), 1), 0);
    EXPECT_EQ(c.n[0xE0], 1u);
    EXPECT_EQ(c.n[0x00], 0u);
  }
  {
    Counts c;
    EncState st;
    Block b;
    // 40 zeros come before position 41: two ZRL for 32 of them, then run 8 with size 1, 0x81.
    b.zz(41) = 1;
    ASSERT_EQ(zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(b.p(), c.n.data(), 1, 63, 0, st.get(), 0), 0);
    EXPECT_EQ(c.n[0xF0], 2u);
    EXPECT_EQ(c.n[0x81], 1u);
  }
}

TEST(ProgressiveStatistics, AcFirstAcceptsWhatTheEncoderCodes) {
  Counts c;
  EncState st;
  Block b;
  b.zz(1) = 1024;
  b.zz(2) = -2047;
  ASSERT_EQ(zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(b.p(), c.n.data(), 1, 63, 0, st.get(), 0), zyrStatusOk);
  EXPECT_EQ(c.n[0x0B], 2u);
  b.zz(3) = 2048;
  EXPECT_EQ(zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(b.p(), c.n.data(), 1, 63, 0, st.get(), 0),
            zyrStatusBadHuffmanData);
}

TEST(ProgressiveStatistics, AcRefineWorkedCase) {
  Counts c;
  EncState st;
  Block b;
  b.zz(2) = 3;
  b.zz(3) = 1;
  // The block of the encoder's worked case. 0x11 is counted at once, and the closing EOB0 when the
  // flush ends the run of 1.
  ASSERT_EQ(zyriGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(b.p(), c.n.data(), 1, 5, 0, st.get(), 0), 0);
  EXPECT_EQ(c.n[0x11], 1u);
  EXPECT_EQ(st.head().eobRun, 1);
  EXPECT_EQ(st.head().correctionBitCount, 0);
  ASSERT_EQ(zyriGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(nullptr, c.n.data(), 0, 0, 0, st.get(), 1), 0);
  EXPECT_EQ(c.n[0x00], 1u);
  EXPECT_EQ(st.head().eobRun, 0);
}

// The counting state follows the encoder's flush points on random bands:
// after every block the run and the buffered bit count agree.
TEST(ProgressiveStatistics, FollowTheEncoderBlockByBlock) {
  Rng rng(61);
  ByteTables t;
  for (bool refine : {false, true}) {
    EncState enc, cnt;
    Output out(1 << 20);
    Counts c;
    Block b;
    for (int i = 0; i < 20000; ++i) {
      std::memset(b.p(), 0, 128);
      // A value of 0 leaves the block empty, which builds long runs. Above 0, a larger density
      // means fewer coefficients, about one in 8 times density.
      const int density = int(rng.uniform(0, 3));
      for (int k = 1; k < 64; ++k)
        if (density && rng.uniform(0, 8 * density) == 0) b.zz(k) = int16_t(rng.uniform(-3, 3));
      // The band shrinks every 5000 blocks, from 1..63 to 10..60, while the states carry on.
      const int Ss = 1 + int(i / 5000) * 3, Se = 63 - int(i / 5000);
      const auto encode = refine ? &zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1 : &zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1;
      const auto count = refine ? &zyriGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1 : &zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1;
      ASSERT_EQ(encode(b.p(), out.p(), out.len(), &out.pos, Ss, Se, 0, t.encSpec(), enc.get(), 0), 0);
      ASSERT_EQ(count(b.p(), c.n.data(), Ss, Se, 0, cnt.get(), 0), 0);
      // The counts decide which symbols get a code. If the two sides ended runs at different
      // blocks, the encoder could need an EOB symbol that was not counted.
      ASSERT_EQ(enc.head().eobRun, cnt.head().eobRun) << i;
      ASSERT_EQ(enc.head().correctionBitCount, cnt.head().correctionBitCount) << i;
    }
  }
}

}  // namespace
}  // namespace zyr::test

namespace zyr::test {
namespace {

// Random blocks through a first scan and a refinement scan of one band, and
// back: each decoded coefficient is the source with its low Al bits cleared
// (towards zero), as T.81 G.1.2 defines the successive approximation.
TEST(ProgressiveRoundTrip, RandomBandsThroughFirstAndRefinementScans) {
  Rng rng(71);
  ByteTables t;
  const int n = 3000;
  std::vector<std::array<int16_t, 64>> src(n), dst(n);
  for (auto& b : src) {
    b.fill(0);
    const int density = int(rng.uniform(0, 4));
    // Starts at 1, so DC stays zero. Magnitudes up to 700 need at most 10 bits, within what the AC
    // coder accepts.
    for (int k = 1; k < 64; ++k)
      if (density && rng.uniform(0, 2 * density) == 0) b[kZigzagToNatural[k]] = int16_t(rng.uniform(-700, 700));
  }
  for (const auto& [Ss, Se, Al] : {std::array{1, 63, 1}, std::array{1, 5, 2}, std::array{6, 63, 2}, std::array{3, 3, 0}}) {
    // Cleared for each band but not between the passes, since the refinement reads and completes
    // what the first scan stored.
    for (auto& b : dst) b.fill(0);
    for (int pass = 0; pass < 2; ++pass) {  // first at Al + 1, refinement at Al
      const bool refine = pass == 1;
      const int al = refine ? Al : Al + 1;
      // New states for each pass, as each scan is a stream of its own that ends with a flush.
      EncState enc;
      Output out(1 << 20);
      const auto encode = refine ? &zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1 : &zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1;
      for (auto& b : src) ASSERT_EQ(encode(b.data(), out.p(), out.len(), &out.pos, Ss, Se, al, t.encSpec(), enc.get(), 0), 0);
      ASSERT_EQ(encode(nullptr, out.p(), out.len(), &out.pos, 0, 0, 0, t.encSpec(), enc.get(), 1), 0);
      Input in(out.written());
      DecState dec;
      const auto decode = refine ? &zyriDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1 : &zyriDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1;
      for (int i = 0; i < n; ++i)
        ASSERT_EQ(decode(in.p(), in.len(), &in.pos, dst[i].data(), &in.marker, Ss, Se, al, t.decSpec(), dec.get()), 0)
            << "block " << i << " Ss " << Ss << " Se " << Se << " Al " << al;
    }
    for (int i = 0; i < n; ++i)
      for (int k = Ss; k <= Se; ++k) {
        // The magnitude is cut, so -7 at Al 1 becomes -6: the first pass at Al 2 stores -4, and
        // the refinement bit adds 2 to the magnitude.
        const int v = src[i][kZigzagToNatural[k]], m = (v < 0 ? -v : v) >> Al << Al;
        ASSERT_EQ(dst[i][kZigzagToNatural[k]], v < 0 ? -m : m) << "block " << i << " k " << k << " Al " << Al;
      }
  }
}

}  // namespace
}  // namespace zyr::test
