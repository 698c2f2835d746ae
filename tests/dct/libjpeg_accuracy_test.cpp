// Accuracy against an independent implementation: libjpeg-turbo's exported
// integer DCTs, on blocks of the photograph.  A sanity check, not the
// contract: both approximate the T.81 transforms in fixed point.
#include <gtest/gtest.h>

#include <cstdlib>

#include "block_support.h"
#include "islow_peer.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Block;
using zyr::test::Table;

TEST(LibjpegAccuracy, PeerSelfCheck) {
  // A constant block of 10 after the level shift: DC 80, scaled by 8.
  int16_t data[64];
  std::fill(data, data + 64, int16_t{10});
  jpeg_fdct_islow(data);
  EXPECT_EQ(data[0], 640);
  EXPECT_EQ(data[1], 0);
  Block dc = zyr::test::filled(0);
  dc[0] = 80;
  const Table ones = zyr::test::filledTable(1);
  zyr::test::IslowInverse inverse(ones.data());
  uint8_t out[64];
  inverse.inverse(dc.data(), out, 8);
  EXPECT_EQ(out[0], 138);
  EXPECT_EQ(out[63], 138);
}

TEST(LibjpegAccuracy, WithinOneOnPhotographBlocks) {
  const auto blocks = zyr::test::photographBlocks(7);
  if (blocks.empty()) GTEST_SKIP() << "photograph missing";
  // Quality 100, 90 and 50 versions of the T.81 Annex K luminance table.
  for (const int quality : {100, 90, 50}) {
    std::array<uint8_t, 64> raw = zyr::test::kAnnexKLuminanceZigzag;
    ASSERT_EQ(zyriQuantFwdRawTableInit_JPEG_8u(raw.data(), quality), zyrStatusOk);
    Table fwd, inv;
    ASSERT_EQ(zyriQuantFwdTableInit_JPEG_8u16u(raw.data(), fwd.data()), zyrStatusOk);
    ASSERT_EQ(zyriQuantInvTableInit_JPEG_8u16u(raw.data(), inv.data()), zyrStatusOk);
    const zyr::test::IslowQuantiser quantiser(inv.data());
    zyr::test::IslowInverse inverse(inv.data());
    for (const auto& samples : blocks) {
      Block ours, peer;
      ASSERT_EQ(zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(samples.data(), 8, ours.data(), fwd.data()), zyrStatusOk);
      int16_t work[64];
      for (int i = 0; i < 64; ++i) work[i] = static_cast<int16_t>(samples[i] - 128);
      jpeg_fdct_islow(work);
      quantiser.quantise(work, peer.data());
      for (int i = 0; i < 64; ++i) {
        ASSERT_LE(std::abs(ours[i] - peer[i]), 1) << "quality " << quality << " coefficient " << i;
      }
      uint8_t ourSamples[64], peerSamples[64];
      ASSERT_EQ(zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(peer.data(), ourSamples, 8, inv.data()), zyrStatusOk);
      inverse.inverse(peer.data(), peerSamples, 8);
      for (int i = 0; i < 64; ++i) ASSERT_LE(std::abs(ourSamples[i] - peerSamples[i]), 1) << "quality " << quality;
    }
  }
}

}  // namespace
