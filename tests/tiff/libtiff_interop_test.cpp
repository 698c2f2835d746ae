// PackBits strips shared with libtiff: rows we pack, stored as the raw strips
// of an in-memory TIFF, decode in libtiff to the same bytes; strips libtiff
// packs unpack here, row by row with the position carried, to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/image.h"
#include "tiff/memory_tiff.h"
#include "tiff/packbits_rows.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Bytes;
using zyr::test::GuardedBuffer;
using zyr::test::MemoryTiff;
using Layout = MemoryTiff::Layout;

// Drives both tests from one list, images(), whose entries pair a strip layout with tightly packed
// pixels; strip() and stripBytes() find the rows of one strip, and the last strip may be shorter.
// Each test takes a MemoryTiff through create, strip writes, TIFFClose, openForReading and strip
// reads. That order matters, because libtiff completes the file's directory in the close. Our
// packer and unpacker work row by row on buffers of exact size, with one position carried through
// a strip.
struct Image {
  std::string name;
  Layout layout;
  Bytes pixels;
  const uint8_t* strip(int s) const {
    return pixels.data() + static_cast<size_t>(s) * layout.rowsPerStrip * layout.rowBytes();
  }
  size_t stripBytes(int s) const { return static_cast<size_t>(layout.stripRows(s)) * layout.rowBytes(); }
};

std::vector<Image> images() {
  std::vector<Image> all;
  const auto& photo = zyr::test::photograph();
  // Without the photograph the tests still run, on the three synthetic images.
  if (!photo.pixels.empty()) all.push_back({"photograph", {photo.width, photo.height, 3, 16}, photo.pixels});
  all.push_back({"long runs", {1500, 64, 1, 8}, zyr::test::longRunImage(1500, 64)});
  zyr::test::Rng rng(30);
  Bytes structured;
  for (int y = 0; y < 60; ++y) {
    const Bytes row = zyr::test::structuredRow(rng, 3001);
    structured.insert(structured.end(), row.begin(), row.end());
  }
  // 60 rows at 7 a strip give 9 strips, the last of 4 rows, so a short final strip is covered.
  all.push_back({"structured", {3001, 60, 1, 7}, structured});
  // Equal bytes in neighbouring rows must not merge into a run: each row is packed alone into 2
  // bytes, so the first strip takes 8.
  all.push_back({"rows of one byte", {1, 9, 1, 4}, {1, 1, 2, 3, 3, 3, 0x80, 0x7F, 0xFF}});
  return all;
}

TEST(PackBitsInterop, LibtiffReadsOurStrips) {
  for (const Image& img : images()) {
    const Layout& l = img.layout;
    MemoryTiff file;
    TIFF* tif = file.create(l);
    ASSERT_NE(tif, nullptr);
    for (int s = 0; s < l.strips(); ++s) {
      // The worst case is counted per row, since packets stop at row ends: 3001 bytes need at most
      // 3025, a strip of 7 rows 21175.
      const int room = l.stripRows(s) * zyr::test::maxPackedBytes(l.rowBytes());
      GuardedBuffer packed(room);
      int pos = 0;
      for (int y = 0; y < l.stripRows(s); ++y) {
        GuardedBuffer row(l.rowBytes());
        std::copy_n(img.strip(s) + static_cast<size_t>(y) * l.rowBytes(), l.rowBytes(), row.data());
        // The packer takes the room left after pos, not the size of the whole buffer.
        ASSERT_EQ(zyriPackBitsRow_TIFF_8u_C1(row.data(), l.rowBytes(), packed.data(), &pos, room - pos), 0);
      }
      // A raw write bypasses libtiff's encoder, so the stored strip is exactly our packets.
      ASSERT_EQ(TIFFWriteRawStrip(tif, s, packed.data(), pos), pos) << img.name;
    }
    TIFFClose(tif);

    tif = file.openForReading();
    ASSERT_NE(tif, nullptr) << img.name;
    for (int s = 0; s < l.strips(); ++s) {
      Bytes out(img.stripBytes(s));
      ASSERT_EQ(TIFFReadEncodedStrip(tif, s, out.data(), static_cast<tmsize_t>(out.size())),
                static_cast<tmsize_t>(out.size()))
          << img.name << " strip " << s;
      ASSERT_TRUE(std::equal(out.begin(), out.end(), img.strip(s))) << img.name << " strip " << s;
    }
    TIFFClose(tif);
  }
}

TEST(PackBitsInterop, WeUnpackLibtiffStrips) {
  for (const Image& img : images()) {
    const Layout& l = img.layout;
    MemoryTiff file;
    TIFF* tif = file.create(l);
    ASSERT_NE(tif, nullptr);
    for (int s = 0; s < l.strips(); ++s) {
      // TIFFWriteEncodedStrip takes a non-const buffer, hence the copy.
      Bytes in(img.strip(s), img.strip(s) + img.stripBytes(s));
      ASSERT_EQ(TIFFWriteEncodedStrip(tif, s, in.data(), static_cast<tmsize_t>(in.size())),
                static_cast<tmsize_t>(in.size()));
    }
    TIFFClose(tif);

    tif = file.openForReading();
    ASSERT_NE(tif, nullptr) << img.name;
    // libtiff owns this array; it is valid only until TIFFClose.
    uint64_t* counts = nullptr;
    ASSERT_TRUE(TIFFGetField(tif, TIFFTAG_STRIPBYTECOUNTS, &counts));
    for (int s = 0; s < l.strips(); ++s) {
      const int srcLen = static_cast<int>(counts[s]);
      GuardedBuffer packed(srcLen);
      ASSERT_EQ(TIFFReadRawStrip(tif, s, packed.data(), srcLen), srcLen);
      packed.readOnly();
      int pos = 0;
      for (int y = 0; y < l.stripRows(s); ++y) {
        GuardedBuffer row(l.rowBytes());
        // Here srcLen is the end of the whole strip, not what remains after pos, unlike the
        // packer's room.
        ASSERT_EQ(zyriUnpackBitsRow_TIFF_8u_C1(packed.data(), &pos, srcLen, row.data(), l.rowBytes()), 0)
            << img.name << " strip " << s << " row " << y;
        ASSERT_TRUE(std::equal(row.data(), row.data() + l.rowBytes(),
                               img.strip(s) + static_cast<size_t>(y) * l.rowBytes()))
            << img.name << " strip " << s << " row " << y;
      }
      // The last row must use up the strip, with no packet left over.
      EXPECT_EQ(pos, srcLen) << img.name << " strip " << s;
    }
    TIFFClose(tif);
  }
}

}  // namespace
