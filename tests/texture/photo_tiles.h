// The photograph as the texture tests and benchmarks use it: RGBA with a
// synthetic alpha ramp (for DXT3 and DXT5), its red channel alone (BC4) and
// its red and green (BC5), cut to whole 4x4 tiles.
#pragma once

#include <cstdint>
#include <vector>

#include "support/image.h"

namespace zyr::test {

struct PhotoTiles {
  int width = 0, height = 0;   // multiples of 4
  std::vector<uint8_t> rgba;   // 4 bytes a pixel, alpha (x + y) * 255 / (width + height - 2)
  std::vector<uint8_t> red;    // 1 byte a pixel
  std::vector<uint8_t> rg;     // 2 bytes a pixel
  bool empty() const { return rgba.empty(); }
};

inline const PhotoTiles& photoTiles() {
  static const PhotoTiles tiles = [] {
    PhotoTiles t;
    const RgbImage& photo = photograph();
    if (photo.pixels.empty()) return t;
    t.width = photo.width / 4 * 4;
    t.height = photo.height / 4 * 4;
    const std::size_t n = static_cast<std::size_t>(t.width) * t.height;
    t.rgba.resize(4 * n);
    t.red.resize(n);
    t.rg.resize(2 * n);
    for (int y = 0; y < t.height; ++y)
      for (int x = 0; x < t.width; ++x) {
        const uint8_t* p = &photo.pixels[(static_cast<std::size_t>(y) * photo.width + x) * 3];
        const std::size_t i = static_cast<std::size_t>(y) * t.width + x;
        t.rgba[4 * i] = p[0];
        t.rgba[4 * i + 1] = p[1];
        t.rgba[4 * i + 2] = p[2];
        t.rgba[4 * i + 3] = static_cast<uint8_t>((x + y) * 255 / (t.width + t.height - 2));
        t.red[i] = p[0];
        t.rg[2 * i] = p[0];
        t.rg[2 * i + 1] = p[1];
      }
    return t;
  }();
  return tiles;
}

}  // namespace zyr::test
