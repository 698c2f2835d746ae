// Plain models of the one-MCU conversions, pixel by pixel from the formulas
// in include/zyrjp/mcu.h, with wide integers and explicit wrapping, written
// apart from the library's kernels and scalar paths.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zyr::test::mcu {

// Computes, in plain 64-bit arithmetic, the samples and bytes that a one-MCU conversion yields for
// a chosen pixel format, subsampling and variant of the formulas. Going forward, readPixel turns a
// pixel into channels, and forwardModel converts them to luma at once but sums them per chroma
// sample and converts the sums afterwards. Going back, inverseModel passes each pixel's samples
// through inverseChannels and packs the clamped result into rows, which writeRows lays into a
// junk-filled buffer. Both directions find samples through Geometry, so they share one block
// layout.
enum class Pixels { kRgb, kBgr, kBgr555, kBgr565, kCmyk, kYcc, kTwoChannel };

// kTwoChannel counts 2 because two pixels share four bytes, Y0 Cb Y1 Cr; a lone pixel has no
// complete colour of its own.
constexpr int bytesPerPixel(Pixels p) {
  switch (p) {
    case Pixels::kRgb:
    case Pixels::kBgr:
    case Pixels::kYcc:
      return 3;
    case Pixels::kBgr555:
    case Pixels::kBgr565:
    case Pixels::kTwoChannel:
      return 2;
    case Pixels::kCmyk:
      return 4;
  }
  return 0;
}

struct Geometry {
  int h, v;  // chroma subsampling across and down
  int width() const { return 8 * h; }
  int height() const { return 8 * v; }
  int lumaBlocks() const { return h * v; }
  // Whole 8x8 blocks follow one another, left to right and then down. With h = v = 2, pixel (y 9,
  // x 10) lies in block 3 at row 1, column 2: 64 * 3 + 8 + 2 = 202.
  int luma(int y, int x) const { return 64 * ((y / 8) * h + x / 8) + 8 * (y % 8) + x % 8; }
  int chroma(int y, int x) const { return 8 * (y / v) + x / h; }
};

struct Planes {
  // k stays empty except for CMYK; forwardModel tests that to decide whether to store black.
  std::vector<int16_t> y, cb, cr, k;
};

inline int64_t floorShift(int64_t v, int s) { return v >> s; }  // arithmetic: floor
inline int16_t low16(int64_t v) { return static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint64_t>(v) & 0xFFFF)); }
inline int32_t low32(int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(v))); }
inline int64_t sat16(int64_t v) { return std::clamp<int64_t>(v, -32768, 32767); }
inline uint8_t clamp8(int64_t v) { return static_cast<uint8_t>(std::clamp<int64_t>(v, 0, 255)); }

// ---- Pixels to MCU ------------------------------------------------------------

enum class Forward { kQ14, kQ16, kNoColour, kSplit };

struct Rgbk {
  int64_t r, g, b, k;
};

inline Rgbk readPixel(Pixels px, const uint8_t* row, int x) {
  switch (px) {
    case Pixels::kRgb:
    case Pixels::kYcc:
      return {row[3 * x], row[3 * x + 1], row[3 * x + 2], 0};
    case Pixels::kBgr:
      return {row[3 * x + 2], row[3 * x + 1], row[3 * x], 0};
    case Pixels::kBgr555: {
      // Low byte first. The fields are widened by a shift alone, so full intensity is 31 << 3 =
      // 248, not 255, and bit 15 has no effect.
      const int w = row[2 * x] | row[2 * x + 1] << 8;
      return {((w >> 10) & 31) << 3, ((w >> 5) & 31) << 3, (w & 31) << 3, 0};
    }
    case Pixels::kBgr565: {
      const int w = row[2 * x] | row[2 * x + 1] << 8;
      return {((w >> 11) & 31) << 3, ((w >> 5) & 63) << 2, (w & 31) << 3, 0};
    }
    case Pixels::kCmyk:
      return {255 - row[4 * x], 255 - row[4 * x + 1], 255 - row[4 * x + 2], row[4 * x + 3]};
    case Pixels::kTwoChannel:
      break;
  }
  return {};
}

// add444: the rounding addend of 4:4:4 chroma in the Q14 form.
inline Planes forwardModel(Geometry geo, Pixels px, Forward math, int add444, const uint8_t* src, int step) {
  Planes out;
  out.y.assign(64 * geo.lumaBlocks(), 0);
  out.cb.assign(64, 0);
  out.cr.assign(64, 0);
  if (px == Pixels::kCmyk) out.k.assign(64 * geo.lumaBlocks(), 0);
  const auto row = [&](int y) { return src + static_cast<std::ptrdiff_t>(y) * step; };
  // Bytes come as Y0 Cb Y1 Cr with chroma already halved across, so nothing is averaged. The index
  // 2 * k + 1 reaches 15, so the geometry must be 16 pixels wide.
  if (math == Forward::kSplit) {
    for (int y = 0; y < 8; ++y)
      for (int k = 0; k < 8; ++k) {
        const uint8_t* p = row(y) + 4 * k;
        out.y[geo.luma(y, 2 * k)] = static_cast<int16_t>(p[0] - 128);
        out.cb[8 * y + k] = static_cast<int16_t>(p[1] - 128);
        out.y[geo.luma(y, 2 * k + 1)] = static_cast<int16_t>(p[2] - 128);
        out.cr[8 * y + k] = static_cast<int16_t>(p[3] - 128);
      }
    return out;
  }
  int64_t sR[64] = {}, sG[64] = {}, sB[64] = {};
  for (int y = 0; y < geo.height(); ++y)
    for (int x = 0; x < geo.width(); ++x) {
      const Rgbk c = readPixel(px, row(y), x);
      int64_t luma = 0;
      switch (math) {
        // The subtrahend equals 128 * 16384 - 8192, which folds the level shift and rounding by
        // half into one step. Red 2 gives (9798 - 2088960) >> 14 = -127, where the truncating Q16
        // form gives 0 - 128 = -128.
        case Forward::kQ14: luma = sat16(floorShift(4899 * c.r + 9617 * c.g + 1868 * c.b - 2088960, 14)); break;
        case Forward::kQ16: luma = floorShift(19595 * c.r + 38470 * c.g + 7471 * c.b, 16) - 128; break;
        default: luma = c.r - 128; break;
      }
      out.y[geo.luma(y, x)] = static_cast<int16_t>(luma);
      if (!out.k.empty()) out.k[geo.luma(y, x)] = static_cast<int16_t>(c.k - 128);
      sR[geo.chroma(y, x)] += c.r;
      sG[geo.chroma(y, x)] += c.g;
      sB[geo.chroma(y, x)] += c.b;
    }
  const int n = geo.h * geo.v, log2n = n == 1 ? 0 : n == 2 ? 1 : 2;
  for (int i = 0; i < 64; ++i) {
    int64_t cb = 0, cr = 0;
    switch (math) {
      case Forward::kQ14: {
        // For n = 2 and 4 this is half the divisor. For 4:4:4 the caller's addend decides ties:
        // blue 255 gives Cb (2088960 + 8192) >> 14 = 128, but 127 with an addend of 8133.
        const int64_t rnd = n == 1 ? add444 : n == 2 ? 16384 : 32768;
        cb = sat16(floorShift(-2764 * sR[i] - 5428 * sG[i] + 8192 * sB[i] + rnd, 14 + log2n));
        cr = sat16(floorShift(8192 * sR[i] - 6860 * sG[i] - 1332 * sB[i] + rnd, 14 + log2n));
        break;
      }
      case Forward::kQ16:
        // No addend, so results round towards minus infinity: blue 1 in all four pixels of a 2x2
        // square gives Cr -21316 >> 18 = -1, not 0.
        cb = floorShift(-11059 * sR[i] - 21709 * sG[i] + 32768 * sB[i], 16 + log2n);
        cr = floorShift(32768 * sR[i] - 27439 * sG[i] - 5329 * sB[i], 16 + log2n);
        break;
      default:
        cb = floorShift(sG[i] - 128 * n, log2n);
        cr = floorShift(sB[i] - 128 * n, log2n);
        break;
    }
    out.cb[i] = static_cast<int16_t>(cb);
    out.cr[i] = static_cast<int16_t>(cr);
  }
  return out;
}

// ---- MCU to pixels ------------------------------------------------------------

enum class Inverse {
  kPerChannel,  // 8-bit 4:4:4 kernels
  kSaturated,   // split terms saturated (packed and CMYK 4:4:4)
  kWrapped,     // split terms, low 16 bits (4:2:2, 4:2:0 kernels)
  kQ16,         // the scalar paths
  kNoColour,    // sampling and join
};

struct Channels {
  int64_t r, g, b;  // before the clamp; for kQ16 with +128 already added
};

inline Channels inverseChannels(Inverse math, int64_t y, int64_t cb, int64_t cr) {
  switch (math) {
    case Inverse::kPerChannel: {
      // The addend holds 128 and a rounding half, so green is rounded as a whole here, while the
      // split form below rounds the negated term: Y 0, Cb 52, Cr -198 give 252 here and 251 there.
      const int64_t tr = sat16(floorShift(22970 * cr + 2105344, 14));
      const int64_t tg = sat16(floorShift(-5638 * cb - 11700 * cr + 2105344, 14));
      const int64_t tb = sat16(floorShift(29032 * cb + 2105344, 14));
      return {low16(y + tr), low16(y + tg), low16(y + tb)};
    }
    case Inverse::kSaturated:
    case Inverse::kWrapped: {
      // Matters only for large chroma: with Y 0, Cr 32767 gives a red term of 46067, which
      // saturates to 32767 and ends as 255, or wraps to -19469 and ends as 0.
      const auto narrow = [&](int64_t t) { return math == Inverse::kSaturated ? sat16(t) : low16(t); };
      const int64_t rt = narrow(floorShift(11485 * cr + 257 * 4096, 13));
      const int64_t bt = narrow(floorShift(14516 * cb + 257 * 4096, 13));
      const int64_t gt = narrow(floorShift(5638 * cb + 11700 * cr - 2088960, 14));
      return {low16(y + rt), low16(y - gt), low16(y + bt)};
    }
    case Inverse::kQ16: {
      // Products are cut to 32 bits: 91881 * 32767 exceeds the signed range and turns negative, so
      // red ends at 0 for Y 0. The sums with y are not narrowed.
      const int64_t r = floorShift(low32(91881 * cr), 16);
      const int64_t g = floorShift(low32(low32(-22554 * cb) + static_cast<int64_t>(low32(-46802 * cr))), 16);
      const int64_t b = floorShift(low32(116130 * cb), 16);
      return {y + r + 128, y + g + 128, y + b + 128};
    }
    case Inverse::kNoColour:
      return {y + 128, cb + 128, cr + 128};
  }
  return {};
}

// The bytes of each pixel row, in order.
inline std::vector<std::vector<uint8_t>> inverseModel(Geometry geo, Pixels px, Inverse math, const Planes& in) {
  std::vector<std::vector<uint8_t>> rows(geo.height());
  for (int y = 0; y < geo.height(); ++y) {
    std::vector<uint8_t>& row = rows[y];
    if (px == Pixels::kTwoChannel) {
      for (int k = 0; k < 8; ++k) {
        row.push_back(clamp8(in.y[geo.luma(y, 2 * k)] + 128));
        row.push_back(clamp8(in.cb[8 * y + k] + 128));
        row.push_back(clamp8(in.y[geo.luma(y, 2 * k + 1)] + 128));
        row.push_back(clamp8(in.cr[8 * y + k] + 128));
      }
      continue;
    }
    for (int x = 0; x < geo.width(); ++x) {
      const int l = geo.luma(y, x), c = geo.chroma(y, x);
      const Channels ch = inverseChannels(math, in.y[l], in.cb[c], in.cr[c]);
      const uint8_t r = clamp8(ch.r), g = clamp8(ch.g), b = clamp8(ch.b);
      switch (px) {
        case Pixels::kRgb:
        case Pixels::kYcc: row.insert(row.end(), {r, g, b}); break;
        case Pixels::kBgr: row.insert(row.end(), {b, g, r}); break;
        case Pixels::kBgr555: {
          // Low bits are dropped without rounding: 128 in every channel packs to 0x4210, stored as
          // 0x10, 0x42.
          const int w = (r >> 3) << 10 | (g >> 3) << 5 | b >> 3;
          row.insert(row.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)});
          break;
        }
        case Pixels::kBgr565: {
          const int w = (r >> 3) << 11 | (g >> 2) << 5 | b >> 3;
          row.insert(row.end(), {static_cast<uint8_t>(w), static_cast<uint8_t>(w >> 8)});
          break;
        }
        case Pixels::kCmyk:
          // The scalar form inverts after the clamp and does not wrap black: K 32640 gives 255
          // here, but in the other branch 32768 wraps to -32768 and gives 0.
          if (math == Inverse::kQ16) {
            row.insert(row.end(), {static_cast<uint8_t>(255 - r), static_cast<uint8_t>(255 - g),
                                   static_cast<uint8_t>(255 - b), clamp8(in.k[l] + 128)});
          } else {
            // Inks and black in 16-bit wrapping arithmetic, then clamped.
            row.insert(row.end(), {clamp8(low16(255 - ch.r)), clamp8(low16(255 - ch.g)), clamp8(low16(255 - ch.b)),
                                   clamp8(low16(in.k[l] + 128))});
          }
          break;
        case Pixels::kTwoChannel: break;
      }
    }
  }
  return rows;
}

// What a buffer of `bytes` junk bytes holds after the rows were written at
// `step` apart, top to bottom (later rows overwrite overlapping earlier ones).
inline std::vector<uint8_t> writeRows(const std::vector<std::vector<uint8_t>>& rows, int step, std::size_t bytes,
                                      uint8_t junk) {
  // The caller's `bytes` has to cover (rows - 1) * step plus the last row's length.
  std::vector<uint8_t> out(bytes, junk);
  for (std::size_t y = 0; y < rows.size(); ++y)
    std::memcpy(out.data() + y * static_cast<std::size_t>(step), rows[y].data(), rows[y].size());
  return out;
}

}  // namespace zyr::test::mcu
