// A whole image through the code-block coder: the band rectangles of a tile
// after its levels of wavelet decomposition (bands side by side in one plane,
// each level's low band in the top-left corner), and every 64x64 code-block
// of every band encoded (or decoded) with the library, ready for
// writeImageCodestream of j2k_codestream.h.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "support/image.h"
#include "support/j2k_codestream.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test::j2k {

struct Rect {
  int x, y, w, h;
};

// Band b of resolution r (0: LL; later ones 0 HL, 1 LH, 2 HH) in a plane of
// width x height decomposed `levels` times, the tile at the origin.
inline Rect bandRect(int width, int height, int levels, int r, int b) {
  std::vector<int> ws{width}, hs{height};
  for (int d = 1; d <= levels; ++d) {
    ws.push_back((ws.back() + 1) / 2);
    hs.push_back((hs.back() + 1) / 2);
  }
  if (r == 0) return {0, 0, ws[levels], hs[levels]};
  const int d = levels - r + 1;
  const int lw = ws[d], lh = hs[d], fw = ws[d - 1], fh = hs[d - 1];
  if (b == 0) return {lw, 0, fw - lw, lh};
  if (b == 1) return {0, lh, lw, fh - lh};
  return {lw, lh, fw - lw, fh - lh};
}

// T.800 F.4.8: one level of the forward 5/3 over n samples `stride` apart,
// symmetric extension at both ends, low samples first.
inline void forward53(int32_t* x, int n, std::ptrdiff_t stride, std::vector<int32_t>& tmp) {
  if (n < 2) return;
  tmp.resize(static_cast<std::size_t>(n));
  const auto at = [&](int i) { return x[(i < 0 ? -i : i >= n ? 2 * (n - 1) - i : i) * stride]; };
  for (int i = 1; i < n; i += 2) tmp[i] = at(i) - ((at(i - 1) + at(i + 1)) >> 1);
  const auto high = [&](int i) { return tmp[i < 0 ? -i : i >= n ? 2 * (n - 1) - i : i]; };
  for (int i = 0; i < n; i += 2) tmp[i] = at(i) + ((high(i - 1) + high(i + 1) + 2) >> 2);
  const int lows = (n + 1) / 2;
  for (int i = 0; i < n; ++i) x[(i % 2 ? lows + i / 2 : i / 2) * stride] = tmp[i];
}

// Level shift and RCT (T.800 G.2), then the levels, columns before rows.
inline std::vector<std::vector<int32_t>> forwardImage(const RgbImage& img, int levels) {
  const std::size_t n = static_cast<std::size_t>(img.width) * img.height;
  std::vector<std::vector<int32_t>> planes(3, std::vector<int32_t>(n));
  for (std::size_t i = 0; i < n; ++i) {
    const int r = img.pixels[3 * i] - 128, g = img.pixels[3 * i + 1] - 128, b = img.pixels[3 * i + 2] - 128;
    planes[0][i] = (r + 2 * g + b) >> 2;
    planes[1][i] = b - g;
    planes[2][i] = r - g;
  }
  std::vector<int32_t> tmp;
  for (auto& p : planes) {
    int w = img.width, h = img.height;
    for (int d = 0; d < levels; ++d) {
      for (int x = 0; x < w; ++x) forward53(p.data() + x, h, img.width, tmp);
      for (int y = 0; y < h; ++y) forward53(p.data() + static_cast<std::ptrdiff_t>(y) * img.width, w, 1, tmp);
      w = (w + 1) / 2;
      h = (h + 1) / 2;
    }
  }
  return planes;
}

// The library's subband code of a band (2 HL, 3 HH, else LL and LH).
inline int subbandCode(int r, int b) { return r == 0 ? 0 : b == 0 ? 2 : b == 1 ? 1 : 3; }

inline int32_t toSignMagnitude(int32_t v) {
  return v < 0 ? static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(-v)) : v;
}
inline int32_t fromSignMagnitude(int32_t v) {
  const int32_t m = v & 0x7FFFFFFF;
  return v < 0 ? -m : m;
}

// Codes every code-block of one plane of coefficients (row step `step`
// samples) into the bands of one component.
class ImageEncoder {
 public:
  explicit ImageEncoder(int blockSide) : side_(blockSide), block_(static_cast<std::size_t>(blockSide) * blockSide) {
    zyriEncodeInitAlloc_JPEG2K(&state_, {blockSide, blockSide});
  }
  ~ImageEncoder() { zyriEncodeFree_JPEG2K(state_); }
  ImageEncoder(const ImageEncoder&) = delete;
  ImageEncoder& operator=(const ImageEncoder&) = delete;

  Resolutions encode(const int32_t* plane, int step, int width, int height, int levels, int precision, int guardBits,
                     int flags) {
    Resolutions out(static_cast<std::size_t>(levels) + 1);
    for (int r = 0; r <= levels; ++r)
      for (int b = 0; b < (r == 0 ? 1 : 3); ++b) {
        const Rect rc = bandRect(width, height, levels, r, b);
        Band band{
            (rc.w + side_ - 1) / side_, (rc.h + side_ - 1) / side_, guardBits + bandExponent(precision, r, b) - 1, {}};
        for (int by = 0; by < band.gridH; ++by)
          for (int bx = 0; bx < band.gridW; ++bx) {
            const int x0 = rc.x + bx * side_, y0 = rc.y + by * side_;
            const int w = std::min(side_, rc.x + rc.w - x0), h = std::min(side_, rc.y + rc.h - y0);
            band.blocks.push_back(
                encodeBlock(plane + static_cast<std::ptrdiff_t>(y0) * step + x0, step, w, h, subbandCode(r, b), flags));
          }
        out[r].push_back(std::move(band));
      }
    return out;
  }

  CodedBlock encodeBlock(const int32_t* at, int step, int w, int h, int subband, int flags) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) block_[y * w + x] = toSignMagnitude(at[static_cast<std::ptrdiff_t>(y) * step + x]);
    CodedBlock cb;
    int segments = 0;
    zyriEncodeLoadCodeBlock_JPEG2K_32s_C1R(block_.data(), w * 4, {w, h}, state_, subband, 31, 0, 0, flags, &cb.sfBits,
                                           &cb.passes, &segments);
    cb.data.resize(static_cast<std::size_t>(w) * h * 8 + 64);
    int len = static_cast<int>(cb.data.size()), more = 0;
    zyriEncodeStoreBits_JPEG2K_1u(cb.data.data(), &len, state_, &more);
    cb.data.resize(static_cast<std::size_t>(len));
    for (int s = 0; s < segments && cb.passes > 0; ++s) {
      int l = 0;
      zyriEncodeGetTermPassLen_JPEG2K(state_, s, &l);
      cb.segmentLengths.push_back(l);
    }
    return cb;
  }

 private:
  int side_;
  std::vector<int32_t> block_;
  EncodeState_JPEG2K* state_ = nullptr;
};

}  // namespace zyr::test::j2k
