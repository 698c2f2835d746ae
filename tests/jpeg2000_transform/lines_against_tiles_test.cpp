// The row and column transforms, given the symmetric extension as their
// border, compute what the in-place tile transform computes: a 5/3 tile of an
// even width and height is its column transform followed by the row
// transform of every row, both phases, and the inverse row and column
// transforms undo the tile's bands exactly.
#include <gtest/gtest.h>

#include <vector>

#include "jpeg2000/transform/wavelet_filters.h"
#include "line_region.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {
namespace {

using j2k::symmetricIndex;

template <class T>
struct Ops;
template <>
struct Ops<int16_t> {
  static constexpr auto fwdRow = zyriWTFwdRow_B53_JPEG2K_16s_C1R;
  static constexpr auto invRow = zyriWTInvRow_B53_JPEG2K_16s_C1R;
  static constexpr auto fwdCol = zyriWTFwdCol_B53_JPEG2K_16s_C1R;
  static constexpr auto invCol = zyriWTInvCol_B53_JPEG2K_16s_C1R;
  static constexpr auto tile = zyriWTFwd_B53_JPEG2K_16s_C1IR;
  static constexpr auto size = zyriWTGetBufSize_B53_JPEG2K_16s_C1IR;
  static constexpr int64_t kRange = 8000;
};
template <>
struct Ops<int32_t> {
  static constexpr auto fwdRow = zyriWTFwdRow_B53_JPEG2K_32s_C1R;
  static constexpr auto invRow = zyriWTInvRow_B53_JPEG2K_32s_C1R;
  static constexpr auto fwdCol = zyriWTFwdCol_B53_JPEG2K_32s_C1R;
  static constexpr auto invCol = zyriWTInvCol_B53_JPEG2K_32s_C1R;
  static constexpr auto tile = zyriWTFwd_B53_JPEG2K_32s_C1IR;
  static constexpr auto size = zyriWTGetBufSize_B53_JPEG2K_32s_C1IR;
  static constexpr int64_t kRange = 1 << 27;  // no sum of the two passes leaves 32 bits
};

using Image = std::vector<std::vector<int64_t>>;  // [row][column]

// Forward: columns (rows -2 .. 2m+1 by extension), then rows.
template <class T>
Image linesForward(const Image& in, int px, int py) {
  const int H = static_cast<int>(in.size()), W = static_cast<int>(in[0].size()), m = H / 2, n = W / 2;
  LineRegion<T> src(H + 4, 0, W, 0, 1);
  for (int j = -2; j < H + 2; ++j)
    for (int c = 0; c < W; ++c) src.set(j + 2, c, static_cast<T>(in[symmetricIndex(j, H)][c]));
  LineRegion<T> low(m, 0, W, 0, 3), high(m, 0, W, 0, 5);
  EXPECT_EQ(Ops<T>::fwdCol(src.line(2), src.step(), low.line(0), low.step(), high.line(0), high.step(), {W, m}, py), 0);
  Image out(H, std::vector<int64_t>(W));
  for (int r = 0; r < H; ++r) {
    LineRegion<T> row(1, 2, W, 2, 7), lo(1, 0, n, 0), hi(1, 0, n, 0);
    for (int i = -2; i < W + 2; ++i) {
      const int s = symmetricIndex(i, W);
      row.set(0, i, r < m ? low.get(r, s) : high.get(r - m, s));
    }
    EXPECT_EQ(Ops<T>::fwdRow(row.line(0), row.step(), lo.line(0), lo.step(), hi.line(0), hi.step(), {n, 1}, px), 0);
    for (int k = 0; k < n; ++k) out[r][k] = lo.get(0, k), out[r][n + k] = hi.get(0, k);
  }
  return out;
}

// Inverse of one deinterleaved line of 2n samples at phase p into x[0..2n):
// the band borders are the samples that the symmetric extension of the
// interleaved line puts there.
template <class T>
std::vector<int64_t> lineInverse(const std::vector<int64_t>& bands, int p, bool rows, int& status) {
  const int N = static_cast<int>(bands.size()), n = N / 2;
  const auto atPosition = [&](int i) {
    const int s = symmetricIndex(i, N);
    return ((s + p) & 1) == 0 ? bands[(s - p) / 2] : bands[n + (s - 1 + p) / 2];
  };
  LineRegion<T> low(1, 1, n, 1), high(1, 1, n, 1), x(1, 0, N, 0);
  for (int k = -1; k <= n; ++k) low.set(0, k, static_cast<T>(atPosition(2 * k + p))), high.set(0, k, static_cast<T>(atPosition(2 * k + 1 - p)));
  std::vector<int64_t> out(N);
  if (rows) {
    status = Ops<T>::invRow(low.line(0), low.step(), high.line(0), high.step(), {n, 1}, x.line(0), x.step(), p);
    for (int i = 0; i < N; ++i) out[i] = x.get(0, i);
  } else {
    // One column: each band sample a row of width 1.
    LineRegion<T> lc(n + 2, 0, 1, 0), hc(n + 2, 0, 1, 0), xc(N, 0, 1, 0);
    for (int k = -1; k <= n; ++k) lc.set(k + 1, 0, low.get(0, k)), hc.set(k + 1, 0, high.get(0, k));
    status = Ops<T>::invCol(lc.line(1), lc.step(), hc.line(1), hc.step(), {1, n}, xc.line(0), xc.step(), p);
    for (int i = 0; i < N; ++i) out[i] = xc.get(i, 0);
  }
  return out;
}

template <class T>
void agree(uint64_t salt) {
  Rng rng(salt);
  for (int m = 1; m <= 6; ++m)
    for (int n = 1; n <= 6; ++n)
      for (int px : {0, 1})
        for (int py : {0, 1}) {
          const int H = 2 * m, W = 2 * n;
          Image in(H, std::vector<int64_t>(W));
          for (auto& row : in)
            for (auto& v : row) v = rng.uniform(-Ops<T>::kRange, Ops<T>::kRange);
          // The tile transform in place.
          std::vector<T> tile(H * W);
          for (int r = 0; r < H; ++r)
            for (int c = 0; c < W; ++c) tile[r * W + c] = static_cast<T>(in[r][c]);
          const TileRect rect{px, py, W, H};
          int bytes = 0;
          ASSERT_EQ(Ops<T>::size(&rect, &bytes), 0);
          std::vector<uint8_t> scratch(bytes + 1);
          ASSERT_EQ(Ops<T>::tile(tile.data(), W * static_cast<int>(sizeof(T)), &rect, scratch.data()), 0);
          const Image lines = linesForward<T>(in, px, py);
          for (int r = 0; r < H; ++r)
            for (int c = 0; c < W; ++c)
              ASSERT_EQ(lines[r][c], tile[r * W + c]) << W << "x" << H << " phases " << px << py << " at " << r << "," << c;
          // Inverse: rows, then columns, back to the samples.
          Image back(H, std::vector<int64_t>(W));
          int status = 0;
          for (int r = 0; r < H; ++r) {
            back[r] = lineInverse<T>(lines[r], px, true, status);
            ASSERT_EQ(status, 0);
          }
          for (int c = 0; c < W; ++c) {
            std::vector<int64_t> column(H);
            for (int r = 0; r < H; ++r) column[r] = back[r][c];
            const auto restored = lineInverse<T>(column, py, false, status);
            ASSERT_EQ(status, 0);
            for (int r = 0; r < H; ++r) ASSERT_EQ(restored[r], in[r][c]) << W << "x" << H << " phases " << px << py;
          }
        }
}

TEST(LinesAgainstTiles, B53SixteenBits) { agree<int16_t>(110); }
TEST(LinesAgainstTiles, B53ThirtyTwoBits) { agree<int32_t>(111); }

}  // namespace
}  // namespace zyr::test
