/*
 * Loads and saves unpadded 8-bit images as binary PGM or PPM, cuts rectangles out of them and
 * measures how far two of them differ. Reading sizes the pixel buffer from the file's header, and
 * the other functions rely on that buffer matching width, height and channels. The file functions
 * report failure through a false result and an error text, while compare puts a mismatch into its
 * result.
 */
#include "image.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>

namespace jpeg_example {

bool readPnm(const std::string& path, Image& image, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return error = "cannot open " + path, false;
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  // A header with a comment line is refused too, as '#' does not parse as a number.
  if (!(in >> magic >> width >> height >> maxval) || (magic != "P5" && magic != "P6") || maxval != 255 ||
      width < 1 || height < 1 || width > 65535 || height > 65535)
    return error = path + ": not an 8-bit binary PGM or PPM", false;
  // Left unread, it would become the first sample and shift all others by one byte.
  in.get();  // the single white-space byte before the samples
  image.resize(width, height, magic == "P6" ? 3 : 1);
  if (!in.read(reinterpret_cast<char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size())))
    return error = path + ": truncated", false;
  return true;
}

bool writePnm(const std::string& path, const Image& image, std::string& error) {
  std::ofstream out(path, std::ios::binary);
  out << (image.channels == 3 ? "P6" : "P5") << '\n' << image.width << ' ' << image.height << "\n255\n";
  out.write(reinterpret_cast<const char*>(image.pixels.data()), static_cast<std::streamsize>(image.pixels.size()));
  // Also catches a failed open, since writes to a failed stream do nothing.
  if (!out) return error = "cannot write " + path, false;
  return true;
}

// The rectangle must lie wholly inside the image; the offsets are used as given.
Image crop(const Image& image, int x, int y, int width, int height) {
  Image out;
  out.resize(width, height, image.channels);
  for (int row = 0; row < height; ++row)
    std::memcpy(out.pixels.data() + static_cast<std::size_t>(row) * out.step(),
                image.pixels.data() + static_cast<std::size_t>(y + row) * image.step() +
                    static_cast<std::size_t>(x) * image.channels,
                static_cast<std::size_t>(out.step()));
  return out;
}

Difference compare(const Image& a, const Image& b) {
  Difference d;
  // Images that cannot be compared get PSNR 0 and difference 255, the worst values, so a
  // minimum-PSNR test fails.
  if (a.width != b.width || a.height != b.height || a.channels != b.channels || a.pixels.empty()) {
    d.largest = 255;
    return d;
  }
  double squares = 0;
  for (std::size_t i = 0; i < a.pixels.size(); ++i) {
    const int e = std::abs(a.pixels[i] - b.pixels[i]);
    squares += static_cast<double>(e) * e;
    if (e > d.largest) d.largest = e;
  }
  const double mse = squares / static_cast<double>(a.pixels.size());
  // A mean squared error of 1 gives 10 * log10(65025), about 48.13 dB; zero is handled apart to
  // avoid dividing by it.
  d.psnr = mse == 0 ? std::numeric_limits<double>::infinity() : 10 * std::log10(255.0 * 255.0 / mse);
  return d;
}

}  // namespace jpeg_example
