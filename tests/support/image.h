// The test photograph: a 2268x1512 RGB PNM shipped by Debian's
// libjxl-testdata.  Loaded once; tests skip when it is absent.
#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace zyr::test {

struct RgbImage {
  int width = 0, height = 0;
  std::vector<uint8_t> pixels;  // R, G, B interleaved, rows width * 3 bytes apart
};

inline constexpr const char* kPhotographPath = "/usr/share/libjxl-testdata/jxl/flower/flower.pnm";

// Reads a binary PPM (P6, maxval 255).  Returns an empty image on failure.
inline RgbImage readPpm(const std::string& path) {
  RgbImage img;
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int maxval = 0;
  if (!(in >> magic >> img.width >> img.height >> maxval) || magic != "P6" || maxval != 255) return {};
  in.get();
  img.pixels.resize(static_cast<std::size_t>(img.width) * img.height * 3);
  if (!in.read(reinterpret_cast<char*>(img.pixels.data()), static_cast<std::streamsize>(img.pixels.size())))
    return {};
  return img;
}

inline const RgbImage& photograph() {
  static const RgbImage img = readPpm(kPhotographPath);
  return img;
}

}  // namespace zyr::test
