// TIFF kernels against their plain forms: the PackBits packer on rows built
// around every packetisation rule, and the 16-bit rows split into byte planes
// and joined again.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "registry.h"
#include "support/guarded_buffer.h"
#include "support/random.h"
#include "tiff/byte_planes.h"
#include "tiff/packbits.h"
#include "tiff/packbits_cases.h"
#include "zyrjp/zyrjp.h"

namespace zyr::kernels {
namespace {

using zyr::test::Bytes;
using zyr::test::distinct;
using zyr::test::GuardedBuffer;
using zyr::test::kJunk;
using zyr::test::maxPackedBytes;
using zyr::test::operator+;
using namespace zyr::test::packbits_cases;

constexpr int kOffsets = 4;  // start offsets 0..3 bytes: odd pointers, odd 16-bit addresses

// The same edges inside long rows, where the vector kernel finds the packets;
// it must agree with the plain form of the rules packet for packet.
void checkPackBitsRowVectorKernelMatchesPlainForm() {
  zyr::test::Rng rng(10);
  std::vector<Bytes> rows;
  for (const PackCase& c : kPackCases)
    for (int prefix : {0, 1, 130, 131, 300})
      rows.push_back(zyr::test::structuredRow(rng, prefix) + c.row + distinct(300, 0x40));
  for (int i = 0; i < 3000; ++i) rows.push_back(zyr::test::structuredRow(rng, static_cast<int>(rng.uniform(1, 3000))));
  for (int v = 0; v < 4; ++v)  // few values: pairs and runs of three everywhere
    for (int i = 0; i < 200; ++i) rows.push_back(rng.values<uint8_t>(static_cast<size_t>(rng.uniform(1, 2000)), 0, v));

  for (const Bytes& row : rows) {
    const int n = static_cast<int>(row.size()), room = maxPackedBytes(n);
    GuardedBytes src(row);
    GuardedBuffer fast(room), plain(room);
    zyr::packbits::Cursor fastAt, plainAt;
    ASSERT_EQ(zyr::ownzj_PackBitsRow_TIFF_8u_C1(src.data(), n, fast.data(), room, fastAt), 0);
    ASSERT_EQ(zyr::scalar::packBitsRow(src.data(), n, plain.data(), room, plainAt), 0);
    ASSERT_EQ(fastAt.in, n);
    ASSERT_EQ(fastAt.out, plainAt.out) << "row of " << n;
    ASSERT_EQ(fast.bytes(), plain.bytes()) << "row of " << n;
  }
}

// Hostile packet streams (every header, no-operations among them), from any
// start, into rows of any length, the source cut anywhere: the unpacker's
// status, position and every row byte equal the plain form's, both where
// every packet fits unchecked and at the ends of source and row; source and
// row end flush against guard pages.
void checkUnpackBitsRowMatchesPlainForm() {
  zyr::test::Rng rng(17);
  for (int i = 0; i < 4000; ++i) {
    Bytes stream;
    const int packets = static_cast<int>(rng.uniform(1, 80));
    const int64_t noOperations = rng.uniform(0, 3), literals = rng.uniform(0, 4);  // of 4: 0 none .. 3 most
    for (int p = 0; p < packets; ++p) {
      const int64_t kind = rng.uniform(0, 3);
      if (kind < noOperations && rng.uniform(0, 3) == 0) {
        stream.push_back(0x80);
      } else if (kind < literals) {
        const int count = static_cast<int>(rng.uniform(0, 2) ? rng.uniform(1, 128) : rng.uniform(1, 8));
        stream.push_back(static_cast<uint8_t>(count - 1));
        for (int k = 0; k < count; ++k) stream.push_back(static_cast<uint8_t>(rng.uniform(0, 255)));
      } else {
        stream.push_back(static_cast<uint8_t>(1 - rng.uniform(2, 128)));
        stream.push_back(static_cast<uint8_t>(rng.uniform(0, 255)));
      }
    }
    int produces = 0;
    for (size_t at = 0; at < stream.size();) {
      const int header = static_cast<int8_t>(stream[at]);
      produces += header == -128 ? 0 : header < 0 ? 1 - header : header + 1;
      at += header == -128 ? 1 : header < 0 ? 2 : header + 2;
    }
    const int start = static_cast<int>(rng.uniform(0, 3));
    const Bytes source = Bytes(static_cast<size_t>(start), 0x7F) + stream;
    const int srcLen = rng.uniform(0, 3) ? static_cast<int>(source.size())
                                         : static_cast<int>(rng.uniform(1, static_cast<int64_t>(source.size())));
    const int dstLen = static_cast<int>(rng.uniform(0, 1) ? std::max<int64_t>(1, produces + rng.uniform(-3, 1))
                                                         : rng.uniform(1, std::max(1, produces + 200)));
    GuardedBytes src(Bytes(source.begin(), source.begin() + srcLen));
    GuardedBuffer fast(dstLen), plain(dstLen);
    int fastPos = start, plainPos = start;
    const zyrStatusCode fastStatus = zyriUnpackBitsRow_TIFF_8u_C1(src.data(), &fastPos, srcLen, fast.data(), dstLen);
    const zyrStatusCode plainStatus = zyr::scalar::unpackBitsRow(src.data(), plainPos, srcLen, plain.data(), dstLen);
    ASSERT_EQ(fastStatus, plainStatus) << "stream " << i;
    ASSERT_EQ(fastPos, plainPos) << "stream " << i;
    ASSERT_EQ(fast.bytes(), plain.bytes()) << "stream " << i;
  }
}

// Every length 1..70 and a few long ones, at every offset of each of the
// three buffers, flush against the guard: the vector kernels equal the plain
// forms, and a split joined again gives back the row.
void checkSplitJoinRowEveryLengthAtOddPointersMatchesPlainForm() {
  zyr::test::Rng rng(20);
  std::vector<int> lengths;
  for (int n = 1; n <= 70; ++n) lengths.push_back(n);
  for (int n : {127, 128, 129, 1000, 4099}) lengths.push_back(n);
  for (const int n : lengths) {
    for (int offset = 0; offset < kOffsets; ++offset) {
      const int so = offset, ho = (offset + 1) % kOffsets, lo = (offset + 3) % kOffsets;
      GuardedBuffer src(2 * n + so, zyr::test::Flush::kStart), hi(n + ho), low(n + lo);
      rng.fill(src.data(), src.size(), 0, 255);
      const auto* samples = reinterpret_cast<const uint16_t*>(src.data() + so);
      uint8_t* planes[2] = {hi.data() + ho, low.data() + lo};
      ASSERT_EQ(zyriSplitRow_TIFF_16u8u_C1(samples, planes, n), 0);
      Bytes wantHi(n), wantLo(n);
      zyr::scalar::splitRow(samples, wantHi.data(), wantLo.data(), static_cast<uint32_t>(n));
      ASSERT_EQ(Bytes(planes[0], planes[0] + n), wantHi) << n << " at " << offset;
      ASSERT_EQ(Bytes(planes[1], planes[1] + n), wantLo) << n << " at " << offset;
      for (int i = 0; i < ho; ++i) ASSERT_EQ(hi.data()[i], kJunk);
      for (int i = 0; i < lo; ++i) ASSERT_EQ(low.data()[i], kJunk);

      GuardedBuffer joined(2 * n + so);
      auto* out = reinterpret_cast<uint16_t*>(joined.data() + so);
      const uint8_t* in[2] = {planes[0], planes[1]};
      ASSERT_EQ(zyriJoinRow_TIFF_8u16u_C1(in, out, n), 0);
      ASSERT_EQ(std::memcmp(out, samples, 2 * static_cast<size_t>(n)), 0) << n << " at " << offset;
      for (int i = 0; i < so; ++i) ASSERT_EQ(joined.data()[i], kJunk);

      // The join against its plain form on planes that did not come from a split.
      rng.fill(planes[0], n, 0, 255);
      rng.fill(planes[1], n, 0, 255);
      Bytes want(2 * n);
      zyr::scalar::joinRow(planes[0], planes[1], reinterpret_cast<uint16_t*>(want.data()), static_cast<uint32_t>(n));
      ASSERT_EQ(zyriJoinRow_TIFF_8u16u_C1(in, out, n), 0);
      ASSERT_EQ(Bytes(joined.data() + so, joined.data() + so + 2 * n), want) << n << " at " << offset;
    }
  }
}

void benchPackBits(BenchTable& table) {
  zyr::test::Rng rng(16);
  const Bytes row = zyr::test::structuredRow(rng, 4096);
  const int room = maxPackedBytes(static_cast<int>(row.size()));
  std::vector<uint8_t> out(room);
  table.row("structured 4096",
            [&] {
              zyr::packbits::Cursor at;
              zyr::ownzj_PackBitsRow_TIFF_8u_C1(row.data(), static_cast<int>(row.size()), out.data(), room, at);
            },
            [&] {
              zyr::packbits::Cursor at;
              zyr::scalar::packBitsRow(row.data(), static_cast<int>(row.size()), out.data(), room, at);
            });
}

void benchUnpackBits(BenchTable& table) {
  zyr::test::Rng rng(18);
  const Bytes row = zyr::test::structuredRow(rng, 4096);
  const int room = maxPackedBytes(static_cast<int>(row.size()));
  std::vector<uint8_t> packed(room), out(row.size());
  int packedEnd = 0;
  zyriPackBitsRow_TIFF_8u_C1(row.data(), static_cast<int>(row.size()), packed.data(), &packedEnd, room);
  const int n = static_cast<int>(row.size());
  table.row("structured 4096",
            [&] {
              int pos = 0;
              zyriUnpackBitsRow_TIFF_8u_C1(packed.data(), &pos, packedEnd, out.data(), n);
            },
            [&] {
              int32_t pos = 0;
              zyr::scalar::unpackBitsRow(packed.data(), pos, packedEnd, out.data(), n);
            });
}

void benchSplit(BenchTable& table) {
  constexpr int kSamples = 4096;
  const auto samples = zyr::test::Rng(21).values<uint16_t>(kSamples, 0, 65535);
  std::vector<uint8_t> hi(kSamples), lo(kSamples);
  uint8_t* planes[2] = {hi.data(), lo.data()};
  table.row("4096 samples", [&] { zyriSplitRow_TIFF_16u8u_C1(samples.data(), planes, kSamples); },
            [&] { zyr::scalar::splitRow(samples.data(), hi.data(), lo.data(), kSamples); });
}

const bool kEntered = enter({"PackBitsRow", "VectorKernelMatchesPlainForm", checkPackBitsRowVectorKernelMatchesPlainForm, benchPackBits}) &&
                      enter({"UnpackBitsRow", "HostileStreamsMatchPlainForm", checkUnpackBitsRowMatchesPlainForm, benchUnpackBits}) &&
                      enter({"SplitJoinRow", "EveryLengthAtOddPointersMatchesPlainForm", checkSplitJoinRowEveryLengthAtOddPointersMatchesPlainForm, benchSplit});

}  // namespace
}  // namespace zyr::kernels
