// A TIFF file in memory for libtiff, through TIFFClientOpen: PackBits images
// of 8-bit samples in strips, written and read back without any file.
#pragma once

#include <tiffio.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace zyr::test {

// Gives libtiff a growable byte vector in place of a file: the object passes itself as the client
// handle, and the static callbacks turn it back into a MemoryTiff and work on bytes_ at pos_. The
// caller closes the handle from create() before calling openForReading(), since both share the one
// position. The object must outlive any open handle and stay at its address.
class MemoryTiff {
 public:
  struct Layout {
    int width;            // pixels per row
    int height;           // rows
    int samplesPerPixel;  // 1 or 3
    int rowsPerStrip;
    int rowBytes() const { return width * samplesPerPixel; }
    // Rounds up: 60 rows at 7 a strip give 66 / 7 = 9.
    int strips() const { return (height + rowsPerStrip - 1) / rowsPerStrip; }
    // Expects strip below strips(); strip 8 of that image has min(7, 60 - 56) = 4 rows.
    int stripRows(int strip) const { return std::min(rowsPerStrip, height - strip * rowsPerStrip); }
  };

  // The handler is global to the process, so this silences libtiff warnings everywhere; errors are
  // still reported.
  MemoryTiff() { TIFFSetWarningHandler(nullptr); }
  MemoryTiff(const MemoryTiff&) = delete;
  MemoryTiff& operator=(const MemoryTiff&) = delete;

  // Starts a new PackBits image; the file is complete after close().
  TIFF* create(const Layout& layout) {
    // Without this, a smaller image would leave the tail of the previous one behind it.
    bytes_.clear();
    TIFF* tif = open("w");
    if (!tif) return nullptr;
    TIFFSetField(tif, TIFFTAG_IMAGEWIDTH, layout.width);
    TIFFSetField(tif, TIFFTAG_IMAGELENGTH, layout.height);
    TIFFSetField(tif, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tif, TIFFTAG_SAMPLESPERPIXEL, layout.samplesPerPixel);
    TIFFSetField(tif, TIFFTAG_PHOTOMETRIC, layout.samplesPerPixel == 3 ? PHOTOMETRIC_RGB : PHOTOMETRIC_MINISBLACK);
    TIFFSetField(tif, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tif, TIFFTAG_COMPRESSION, COMPRESSION_PACKBITS);
    TIFFSetField(tif, TIFFTAG_ROWSPERSTRIP, layout.rowsPerStrip);
    return tif;
  }
  TIFF* openForReading() { return open("r"); }
  const std::vector<uint8_t>& bytes() const { return bytes_; }

 private:
  TIFF* open(const char* mode) {
    pos_ = 0;
    return TIFFClientOpen("memory", mode, this, &read, &write, &seek, &close, &size, &map, &unmap);
  }
  static MemoryTiff& self(thandle_t h) { return *static_cast<MemoryTiff*>(h); }
  static tmsize_t read(thandle_t h, void* buf, tmsize_t n) {
    MemoryTiff& m = self(h);
    const auto avail = static_cast<tmsize_t>(m.bytes_.size()) - static_cast<tmsize_t>(m.pos_);
    // A seek may have put pos_ past the end, which makes avail negative: size 100 and position 120
    // give -20, so nothing is read and the position stays.
    const tmsize_t take = std::max<tmsize_t>(0, std::min(n, avail));
    if (take) std::memcpy(buf, m.bytes_.data() + m.pos_, static_cast<size_t>(take));
    m.pos_ += static_cast<toff_t>(take);
    return take;
  }
  static tmsize_t write(thandle_t h, void* buf, tmsize_t n) {
    MemoryTiff& m = self(h);
    // Grows only when the write passes the end, so libtiff can go back and patch earlier offsets.
    // A gap left by a seek is filled with zeros.
    if (m.bytes_.size() < m.pos_ + n) m.bytes_.resize(m.pos_ + n);
    std::memcpy(m.bytes_.data() + m.pos_, buf, static_cast<size_t>(n));
    m.pos_ += static_cast<toff_t>(n);
    return n;
  }
  static toff_t seek(thandle_t h, toff_t off, int whence) {
    MemoryTiff& m = self(h);
    // Moving past the end does not resize the vector; only a write does.
    m.pos_ = whence == SEEK_SET ? off : whence == SEEK_CUR ? m.pos_ + off : m.bytes_.size() + off;
    return m.pos_;
  }
  // Keeps the bytes, so that the finished image can be reopened.
  static int close(thandle_t) { return 0; }
  static toff_t size(thandle_t h) { return self(h).bytes_.size(); }
  // Zero tells libtiff that mapping is unavailable, so it uses read and seek instead.
  static int map(thandle_t, void**, toff_t*) { return 0; }
  static void unmap(thandle_t, void*, toff_t) {}

  std::vector<uint8_t> bytes_;
  toff_t pos_ = 0;
};

}  // namespace zyr::test
