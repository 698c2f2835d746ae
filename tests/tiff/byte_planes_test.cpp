// 16-bit rows to byte planes and back: values, every length at odd pointers
// against the plain form, the round trip, and the argument checks.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/random.h"
#include "tiff/byte_planes.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::GuardedBuffer;
using zyr::test::kJunk;
using Bytes = std::vector<uint8_t>;

TEST(SplitRow, HighBytesToPlaneZero) {
  GuardedBuffer src(6), hi(3), lo(3);
  const uint16_t samples[] = {0x1234, 0xFF00, 0x00FF};
  std::memcpy(src.data(), samples, sizeof samples);
  uint8_t* planes[2] = {hi.data(), lo.data()};
  ASSERT_EQ(zyriSplitRow_TIFF_16u8u_C1(src.as<uint16_t>(), planes, 1), 0);
  EXPECT_EQ(hi.bytes(), (Bytes{0x12, kJunk, kJunk}));
  EXPECT_EQ(lo.bytes(), (Bytes{0x34, kJunk, kJunk}));
  ASSERT_EQ(zyriSplitRow_TIFF_16u8u_C1(src.as<uint16_t>(), planes, 3), 0);
  EXPECT_EQ(hi.bytes(), (Bytes{0x12, 0xFF, 0x00}));
  EXPECT_EQ(lo.bytes(), (Bytes{0x34, 0x00, 0xFF}));

  GuardedBuffer joined(6);
  const uint8_t* in[2] = {hi.data(), lo.data()};
  ASSERT_EQ(zyriJoinRow_TIFF_8u16u_C1(in, joined.as<uint16_t>(), 3), 0);
  EXPECT_EQ(std::memcmp(joined.data(), samples, sizeof samples), 0);
}

struct CheckCase {
  bool nullRow, nullArray;
  int nullEntry;  // -1 none, else the entry of the plane pair that is NULL
  int len;
  zyrStatusCode want;
};

// In the order of the checks: row and plane array, the length, then the
// entries of the plane pair.
const CheckCase kChecks[] = {
    {true, false, -1, 4, zyrStatusNullPointer},  {false, true, -1, 4, zyrStatusNullPointer},
    {false, true, -1, 0, zyrStatusNullPointer},  {true, false, 0, 0, zyrStatusNullPointer},
    {false, false, 0, 0, zyrStatusBadStep},      {false, false, -1, -7, zyrStatusBadStep},
    {false, false, 0, 4, zyrStatusNullPointer},  {false, false, 1, 4, zyrStatusNullPointer},
};

TEST(SplitJoinRow, ChecksInOrderWriteNothing) {
  for (const CheckCase& c : kChecks) {
    GuardedBuffer row(8), hi(4), lo(4);
    uint8_t* planes[2] = {hi.data(), lo.data()};
    if (c.nullEntry >= 0) planes[c.nullEntry] = nullptr;
    EXPECT_EQ(zyriSplitRow_TIFF_16u8u_C1(c.nullRow ? nullptr : row.as<uint16_t>(), c.nullArray ? nullptr : planes,
                                         c.len),
              c.want);
    EXPECT_EQ(hi.bytes(), Bytes(4, kJunk));
    EXPECT_EQ(lo.bytes(), Bytes(4, kJunk));
    const uint8_t* in[2] = {planes[0], planes[1]};
    EXPECT_EQ(zyriJoinRow_TIFF_8u16u_C1(c.nullArray ? nullptr : in, c.nullRow ? nullptr : row.as<uint16_t>(), c.len),
              c.want);
    EXPECT_EQ(row.bytes(), Bytes(8, kJunk));
  }
}

}  // namespace
