// PackBits rows: the packetisation rules at their edges, the vector packer
// against the plain form, rooms and sources that end anywhere, positions
// carried from row to row, and the argument checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <tuple>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/random.h"
#include "tiff/byte_runs.h"
#include "tiff/packbits.h"
#include "tiff/packbits_cases.h"
#include "tiff/packbits_rows.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Bytes;
using zyr::test::distinct;
using zyr::test::GuardedBuffer;
using zyr::test::kJunk;
using zyr::test::maxPackedBytes;
using zyr::test::run;
using zyr::test::operator+;
using namespace zyr::test::packbits_cases;

// Packs `row` through the export into a room of exactly the worst-case size;
// the packets must fill the start of the room and leave the rest as it was.
Bytes pack(const Bytes& row) {
  GuardedBytes src(row);
  const int room = maxPackedBytes(static_cast<int>(row.size()));
  GuardedBuffer dst(room);
  int pos = 0;
  EXPECT_EQ(zyriPackBitsRow_TIFF_8u_C1(src.data(), static_cast<int>(row.size()), dst.data(), &pos, room), 0);
  EXPECT_LE(pos, room);
  for (int i = pos; i < room; ++i) EXPECT_EQ(dst.data()[i], kJunk) << "byte " << i << " after the packets";
  return Bytes(dst.data(), dst.data() + pos);
}

TEST(PackBitsRow, RulesAtTheirEdges) {
  for (const PackCase& c : kPackCases) EXPECT_EQ(pack(c.row), c.packed) << c.what;
}

// A row of n bytes never packs into more than n + ceil(n / 128) bytes, and
// the rows below need exactly that.
TEST(PackBitsRow, WorstCaseSize) {
  Bytes group = distinct(126) + run(2, kX), worst;
  for (int k = 0; k < 5; ++k) worst = worst + group;
  EXPECT_EQ(static_cast<int>(pack(worst).size()), maxPackedBytes(static_cast<int>(worst.size())));
  EXPECT_EQ(static_cast<int>(pack({kP, kQ, kQ}).size()), maxPackedBytes(3));
  EXPECT_EQ(static_cast<int>(pack(distinct(129)).size()), maxPackedBytes(129));

  zyr::test::Rng rng(11);
  for (int i = 0; i < 2000; ++i) {
    const Bytes row = zyr::test::structuredRow(rng, static_cast<int>(rng.uniform(1, 1500)));
    ASSERT_LE(static_cast<int>(pack(row).size()), maxPackedBytes(static_cast<int>(row.size())));
  }
}

// Every room smaller than the packed row, behind a start position: -124 with
// the position at the end of the last whole packet that fits, those packets
// in place, nothing written before the position or past the room.
TEST(PackBitsRow, EveryRoomTooSmall) {
  zyr::test::Rng rng(12);
  std::vector<Bytes> rows = {{kP}, run(129, kP), distinct(127) + run(3, kX)};
  for (int i = 0; i < 12; ++i) rows.push_back(zyr::test::structuredRow(rng, static_cast<int>(rng.uniform(1, 700))));
  constexpr int kStart = 5;
  for (const Bytes& row : rows) {
    const Bytes packed = pack(row);
    const auto ends = zyr::test::packetEnds(packed);
    GuardedBytes src(row);
    for (int room = 1; room <= static_cast<int>(packed.size()); ++room) {
      GuardedBuffer dst(kStart + room);
      int pos = kStart;
      const zyrStatusCode status = zyriPackBitsRow_TIFF_8u_C1(src.data(), static_cast<int>(row.size()), dst.data(),
                                                              &pos, room);
      int fits = 0;
      for (const auto& e : ends)
        if (e.packed <= room) fits = e.packed;
      ASSERT_EQ(status, room == static_cast<int>(packed.size()) ? 0 : zyrStatusRowOverflow) << "room " << room;
      ASSERT_EQ(pos, kStart + fits) << "room " << room;
      const Bytes out = dst.bytes();
      for (int i = 0; i < kStart; ++i) ASSERT_EQ(out[i], kJunk);
      ASSERT_TRUE(std::equal(packed.begin(), packed.begin() + fits, out.begin() + kStart)) << "room " << room;
    }
  }
}

// The room ends where the position would pass INT32_MAX.
TEST(PackBitsRow, PositionStaysRepresentable) {
  constexpr int kStart = INT_MAX - 2;
  GuardedBuffer dst(2);
  uint8_t* base = dst.data() - kStart;
  for (const auto& [row, status, end] : {std::tuple{run(3, kP), 0, INT_MAX},
                                         std::tuple{Bytes{kP, kQ, kR}, int{zyrStatusRowOverflow}, kStart}}) {
    GuardedBytes src(row);
    int pos = kStart;
    EXPECT_EQ(zyriPackBitsRow_TIFF_8u_C1(src.data(), 3, base, &pos, 100), status);
    EXPECT_EQ(pos, end);
  }
  EXPECT_EQ(dst.bytes(), replicate(3, kP));
}

struct UnpackCase {
  const char* what;
  Bytes packed;
  int start;
  int dstLen;
  zyrStatusCode status;
  int pos;
  Bytes out;  // the bytes produced; the rest of the row stays junk
};

const UnpackCase kUnpackCases[] = {
    {"no-operation skipped", {0x80, 0x01, kP, kQ}, 0, 2, 0, 4, {kP, kQ}},
    {"replicate header on the last byte", {0xFE}, 0, 3, zyrStatusRowOverflow, 1, {}},
    {"source ends between packets", {0x01, kP, kQ}, 0, 5, zyrStatusRowOverflow, 3, {kP, kQ}},
    {"source ends inside a literal", {0x03, kP, kQ}, 0, 4, zyrStatusRowOverflow, 1, {}},
    {"literal header on the last byte", {0x00, kP, 0x02}, 0, 4, zyrStatusRowOverflow, 3, {kP}},
    {"replicate overruns the row", {0xFD, kP}, 0, 3, zyrStatusRowOverflow, 1, {}},
    {"literal overruns the row", {0x03, kP, kQ, kR, kX}, 0, 2, zyrStatusRowOverflow, 1, {}},
    {"second packet overruns the row", {0x00, kP, 0xFE, kQ}, 0, 3, zyrStatusRowOverflow, 3, {kP}},
    {"only no-operations", {0x80, 0x80}, 0, 1, zyrStatusRowOverflow, 2, {}},
    {"packets after the row are not read", {0x00, kP, 0x80, 0xFF}, 0, 1, 0, 2, {kP}},
    {"start inside the buffer", {0x00, kP, 0xFF, kQ}, 2, 2, 0, 4, {kQ, kQ}},
    {"start at the end", {0x00, kP}, 2, 1, zyrStatusRowOverflow, 2, {}},
    {"start past the end", {0x00, kP}, 9, 1, zyrStatusRowOverflow, 9, {}},
    {"replicate of 128", {0x81, kP}, 0, 128, 0, 2, run(128, kP)},
    {"literal of 128", literal(distinct(128)), 0, 128, 0, 129, distinct(128)},
    {"literal of 128 one byte short", slice(literal(distinct(128)), 0, 128), 0, 128, zyrStatusRowOverflow, 1, {}},
};

TEST(UnpackBitsRow, PacketsAtTheirEdges) {
  for (const UnpackCase& c : kUnpackCases) {
    GuardedBytes src(c.packed);
    GuardedBuffer dst(c.dstLen);
    int pos = c.start;
    EXPECT_EQ(zyriUnpackBitsRow_TIFF_8u_C1(src.data(), &pos, static_cast<int>(c.packed.size()), dst.data(), c.dstLen),
              c.status)
        << c.what;
    EXPECT_EQ(pos, c.pos) << c.what;
    Bytes want = c.out;
    want.resize(static_cast<std::size_t>(c.dstLen), kJunk);
    EXPECT_EQ(dst.bytes(), want) << c.what;
  }
}

// A packed row cut at every length, and unpacked into every row length
// shorter and one longer than its own: -124 at the packet that does not fit
// (the position just after its header, or the end of the source between
// packets), the whole packets before it in place, the rest left alone;
// source and row end flush against guard pages.
TEST(UnpackBitsRow, EveryTruncatedAndOverlongRow) {
  zyr::test::Rng rng(13);
  std::vector<Bytes> rows = {{kP}, run(129, kP), distinct(129)};
  for (int i = 0; i < 12; ++i) rows.push_back(zyr::test::structuredRow(rng, static_cast<int>(rng.uniform(1, 700))));
  for (const Bytes& row : rows) {
    const Bytes packed = pack(row);
    const auto ends = zyr::test::packetEnds(packed);
    const int n = static_cast<int>(row.size());

    for (int cut = 1; cut < static_cast<int>(packed.size()); ++cut) {
      GuardedBytes src(slice(packed, 0, cut));
      GuardedBuffer dst(n);
      int pos = 0, whole = 0, produced = 0;
      for (const auto& e : ends)
        if (e.packed <= cut) whole = e.packed, produced = e.row;
      ASSERT_EQ(zyriUnpackBitsRow_TIFF_8u_C1(src.data(), &pos, cut, dst.data(), n), zyrStatusRowOverflow);
      ASSERT_EQ(pos, whole == cut ? cut : whole + 1) << "cut " << cut;
      Bytes want(row.begin(), row.begin() + produced);
      want.resize(static_cast<std::size_t>(n), kJunk);
      ASSERT_EQ(dst.bytes(), want) << "cut " << cut;
    }

    GuardedBytes src(packed);
    const int srcLen = static_cast<int>(packed.size());
    for (int dstLen = 1; dstLen <= n + 1; ++dstLen) {
      GuardedBuffer dst(dstLen);
      int pos = 0, whole = 0, produced = 0;
      for (const auto& e : ends)
        if (e.row <= dstLen) whole = e.packed, produced = e.row;
      const zyrStatusCode status = zyriUnpackBitsRow_TIFF_8u_C1(src.data(), &pos, srcLen, dst.data(), dstLen);
      if (produced == dstLen) {
        ASSERT_EQ(status, 0) << "row " << dstLen;
        ASSERT_EQ(pos, whole);
      } else {
        ASSERT_EQ(status, zyrStatusRowOverflow) << "row " << dstLen;
        ASSERT_EQ(pos, whole == srcLen ? srcLen : whole + 1) << "row " << dstLen;
      }
      Bytes want(row.begin(), row.begin() + produced);
      want.resize(static_cast<std::size_t>(dstLen), kJunk);
      ASSERT_EQ(dst.bytes(), want) << "row " << dstLen;
    }
  }
}

// Rows packed one after another into one buffer, carrying the position, come
// back one after another.
TEST(PackBitsRow, PositionsCarryFromRowToRow) {
  zyr::test::Rng rng(14);
  std::vector<Bytes> rows;
  int room = 0;
  for (int i = 0; i < 40; ++i) {
    rows.push_back(zyr::test::structuredRow(rng, static_cast<int>(rng.uniform(1, 900))));
    room += maxPackedBytes(static_cast<int>(rows.back().size()));
  }
  GuardedBuffer packed(room);
  int pos = 0;
  for (const Bytes& row : rows) {
    GuardedBytes src(row);
    ASSERT_EQ(zyriPackBitsRow_TIFF_8u_C1(src.data(), static_cast<int>(row.size()), packed.data(), &pos, room - pos), 0);
  }
  const int used = pos;
  pos = 0;
  for (const Bytes& row : rows) {
    GuardedBuffer dst(row.size());
    ASSERT_EQ(zyriUnpackBitsRow_TIFF_8u_C1(packed.data(), &pos, used, dst.data(), static_cast<int>(row.size())), 0);
    ASSERT_EQ(dst.bytes(), row);
  }
  EXPECT_EQ(pos, used);
}

// The short copies and fills that move packet runs write exactly n bytes at
// any address, for every run length: the packer's copy and the unpacker's
// two-span copy and fill.
TEST(PackBitsRuns, ExactAtEveryLengthAndOffset) {
  zyr::test::Rng rng(15);
  using Copy = void (*)(uint8_t*, const uint8_t*, int32_t);
  for (const Copy copy : {Copy{zyr::packbits::copyExact}, Copy{zyr::packbits::copyRun}}) {
    for (int n = 1; n <= zyr::packbits::kMaxRunBytes; ++n) {
      for (int offset = 0; offset < 16; ++offset) {
        GuardedBuffer src(n + offset), copied(n + 2 * offset, zyr::test::Flush::kStart), filled(n + offset);
        rng.fill(src.data(), src.size(), 0, 255);
        copy(copied.data() + offset, src.data() + offset, n);
        zyr::packbits::fillRun(filled.data() + offset, kP, n);
        Bytes want(static_cast<size_t>(offset), kJunk);
        want = want + Bytes(src.data() + offset, src.data() + offset + n) + Bytes(static_cast<size_t>(offset), kJunk);
        ASSERT_EQ(copied.bytes(), want) << n << " at " << offset;
        ASSERT_EQ(filled.bytes(), Bytes(static_cast<size_t>(offset), kJunk) + run(n, kP)) << n << " at " << offset;
      }
    }
  }
  // The longest run with its inner stores aligned, at every offset within
  // the widest vector, between guards on both sides.
  constexpr int kLongest = zyr::packbits::kMaxRunBytes, kWidestVector = 64;
  for (int offset = 0; offset < kWidestVector; ++offset) {
    GuardedBuffer src(kLongest + offset), copied(kLongest + 2 * offset, zyr::test::Flush::kStart),
        filled(kLongest + 2 * offset, zyr::test::Flush::kStart);
    rng.fill(src.data(), src.size(), 0, 255);
    zyr::packbits::copyLongestRun(copied.data() + offset, src.data() + offset);
    zyr::packbits::fillLongestRun(filled.data() + offset, kP);
    const Bytes around(static_cast<size_t>(offset), kJunk);
    ASSERT_EQ(copied.bytes(), around + Bytes(src.data() + offset, src.data() + offset + kLongest) + around) << offset;
    ASSERT_EQ(filled.bytes(), around + run(kLongest, kP) + around) << offset;
  }
}

struct CheckCase {
  bool nullSrc, nullPos, nullDst;
  int srcLen, dstLen, pos;
  zyrStatusCode want;
};

// In the order of the checks: the three pointers, the two lengths, then the
// position (a negative one would reach before the buffer).
const CheckCase kChecks[] = {
    {true, false, false, 0, 0, -1, zyrStatusNullPointer},
    {false, true, false, 0, 0, -1, zyrStatusNullPointer},
    {false, false, true, 0, 0, -1, zyrStatusNullPointer},
    {false, false, false, 0, 8, -1, zyrStatusBadSize},
    {false, false, false, -5, 8, 0, zyrStatusBadSize},
    {false, false, false, 8, 0, -1, zyrStatusBadSize},
    {false, false, false, 8, INT_MIN, 0, zyrStatusBadSize},
    {false, false, false, 8, 8, -1, zyrStatusParameterOutOfRange},
    {false, false, false, 8, 8, INT_MIN, zyrStatusParameterOutOfRange},
};

TEST(PackBitsRow, ChecksInOrderWriteNothing) {
  for (const CheckCase& c : kChecks) {
    GuardedBuffer src(16), dst(16);
    int pos = c.pos;
    EXPECT_EQ(zyriPackBitsRow_TIFF_8u_C1(c.nullSrc ? nullptr : src.data(), c.srcLen, c.nullDst ? nullptr : dst.data(),
                                         c.nullPos ? nullptr : &pos, c.dstLen),
              c.want);
    EXPECT_EQ(pos, c.pos);
    EXPECT_EQ(dst.bytes(), Bytes(16, kJunk));
  }
}

TEST(UnpackBitsRow, ChecksInOrderWriteNothing) {
  for (const CheckCase& c : kChecks) {
    GuardedBuffer src(16), dst(16);
    src.fill(0);
    int pos = c.pos;
    EXPECT_EQ(zyriUnpackBitsRow_TIFF_8u_C1(c.nullSrc ? nullptr : src.data(), c.nullPos ? nullptr : &pos, c.srcLen,
                                           c.nullDst ? nullptr : dst.data(), c.dstLen),
              c.want);
    EXPECT_EQ(pos, c.pos);
    EXPECT_EQ(dst.bytes(), Bytes(16, kJunk));
  }
}

}  // namespace
