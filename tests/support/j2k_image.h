// A whole image through the library: its transforms and code-block coder.
// The band rectangles of a tile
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

// The library's tile transforms over a whole image: the DC level shift and
// the RCT (T.800 G.1, G.2), then `levels` levels of the 5/3 transform, each
// on the previous level's low band at the tile's top-left; and back.
class TileTransform {
 public:
  TileTransform(int width, int height, int levels)
      : w_(width), h_(height), levels_(levels), pixels_(static_cast<std::size_t>(width) * height * 3) {
    const TileRect tile{0, 0, width, height};
    int bytes = 0;
    zyriWTGetBufSize_B53_JPEG2K_32s_C1IR(&tile, &bytes);
    scratch_.resize(static_cast<std::size_t>(bytes));
  }
  std::size_t samples() const { return static_cast<std::size_t>(w_) * h_; }

  // rgb: interleaved 8-bit samples; planes: three of samples() each.
  void forward(const uint8_t* rgb, std::vector<std::vector<int32_t>>& planes) {
    for (std::size_t i = 0; i < pixels_.size(); ++i) pixels_[i] = rgb[i] - kLevelShift;
    int32_t* const dst[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
    zyriRCTFwd_JPEG2K_32s_C3P3R(pixels_.data(), w_ * 12, dst, w_ * 4, {w_, h_});
    for (auto& p : planes) {
      int w = w_, h = h_;
      for (int d = 0; d < levels_; ++d) {
        const TileRect tile{0, 0, w, h};
        zyriWTFwd_B53_JPEG2K_32s_C1IR(p.data(), w_ * 4, &tile, scratch_.data());
        w = (w + 1) / 2;
        h = (h + 1) / 2;
      }
    }
  }

  // The planes are transformed back in place.
  void inverse(std::vector<std::vector<int32_t>>& planes, uint8_t* rgb) {
    for (auto& p : planes)
      for (int d = levels_ - 1; d >= 0; --d) {
        int w = w_, h = h_;
        for (int k = 0; k < d; ++k) {
          w = (w + 1) / 2;
          h = (h + 1) / 2;
        }
        const TileRect tile{0, 0, w, h};
        zyriWTInv_B53_JPEG2K_32s_C1IR(p.data(), w_ * 4, &tile, scratch_.data());
      }
    const int32_t* const src[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
    zyriRCTInv_JPEG2K_32s_P3C3R(src, w_ * 4, pixels_.data(), w_ * 12, {w_, h_});
    for (std::size_t i = 0; i < pixels_.size(); ++i) rgb[i] = static_cast<uint8_t>(pixels_[i] + kLevelShift);
  }

 private:
  static constexpr int kLevelShift = 128;
  int w_, h_, levels_;
  std::vector<int32_t> pixels_;
  std::vector<uint8_t> scratch_;
};

inline std::vector<std::vector<int32_t>> forwardImage(const RgbImage& img, int levels) {
  TileTransform t(img.width, img.height, levels);
  std::vector<std::vector<int32_t>> planes(3, std::vector<int32_t>(t.samples()));
  t.forward(img.pixels.data(), planes);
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

// Decodes every code-block of one component's bands back into a plane of
// coefficients (row step `step` samples) with the one-shot decoder.
class ImageDecoder {
 public:
  explicit ImageDecoder(int blockSide) : side_(blockSide), block_(static_cast<std::size_t>(blockSide) * blockSide) {
    int bytes = 0;
    zyriDecodeGetBufSize_JPEG2K({blockSide, blockSide}, &bytes);
    scratch_.resize(static_cast<std::size_t>(bytes));
  }

  // Returns the first status that is not 0, or 0.
  zyrStatusCode decode(const Resolutions& bands, int32_t* plane, int step, int width, int height, int levels) {
    zyrStatusCode status = zyrStatusOk;
    for (int r = 0; r <= levels; ++r)
      for (int b = 0; b < (r == 0 ? 1 : 3); ++b) {
        const Rect rc = bandRect(width, height, levels, r, b);
        const Band& band = bands[r][b];
        for (int by = 0; by < band.gridH; ++by)
          for (int bx = 0; bx < band.gridW; ++bx) {
            const CodedBlock& cb = band.blocks[static_cast<std::size_t>(by) * band.gridW + bx];
            const int x0 = rc.x + bx * side_, y0 = rc.y + by * side_;
            const int w = std::min(side_, rc.x + rc.w - x0), h = std::min(side_, rc.y + rc.h - y0);
            const zyrStatusCode st = zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(
                cb.data.data(), block_.data(), w * 4, {w, h}, subbandCode(r, b), cb.sfBits, cb.passes,
                cb.segmentLengths.data(), static_cast<int>(cb.segmentLengths.size()), 0, nullptr, scratch_.data());
            if (status == zyrStatusOk) status = st;
            int32_t* at = plane + static_cast<std::ptrdiff_t>(y0) * step + x0;
            for (int y = 0; y < h; ++y)
              for (int x = 0; x < w; ++x) at[static_cast<std::ptrdiff_t>(y) * step + x] = fromSignMagnitude(block_[y * w + x]);
          }
      }
    return status;
  }

 private:
  int side_;
  std::vector<int32_t> block_;
  std::vector<uint8_t> scratch_;
};

}  // namespace zyr::test::j2k
