// Images of the example: 8-bit pixels, 1 (grey) or 3 (R, G, B) channels,
// rows without padding; binary PGM / PPM input and output; PSNR.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace jpeg_example {

struct Image {
  int width = 0, height = 0, channels = 0;
  std::vector<uint8_t> pixels;  // rows of width * channels bytes
  int step() const { return width * channels; }
  void resize(int w, int h, int c) {
    width = w;
    height = h;
    channels = c;
    pixels.resize(static_cast<std::size_t>(w) * h * c);
  }
};

// Reads a binary PGM (P5) or PPM (P6) of maximum value 255.
bool readPnm(const std::string& path, Image& image, std::string& error);
bool writePnm(const std::string& path, const Image& image, std::string& error);

// A rectangle of an image, copied.
Image crop(const Image& image, int x, int y, int width, int height);

struct Difference {
  double psnr = 0;     // in dB over all samples; infinite when identical
  int largest = 0;     // the largest absolute difference of one sample
};

// Compares two images of the same size and channel count.
Difference compare(const Image& a, const Image& b);

}  // namespace jpeg_example
