#include "blocks_from_pixels.h"

#include <algorithm>
#include <cstring>

namespace jpeg_example {

BlocksFromPixels::BlocksFromPixels(const Image& image, const FrameLayout& layout, Sampling sampling,
                                   std::vector<const QuantTables*> quant, Status& status, StepClock& clock)
    : image_(image), layout_(layout), sampling_(sampling), quant_(std::move(quant)), status_(status), clock_(clock) {
  for (const ComponentLayout& c : layout.components) {
    const int step = layout.mcusWide * c.h * 8;
    planes_.emplace_back(static_cast<std::size_t>(step) * c.v * 8);
    planeStep_.push_back(step);
    const int component = static_cast<int>(planes_.size()) - 1;
    addBandBlocks<const uint8_t>(bandBlocks_, component, c, planes_.back().data(), step, quant_[component]->forward.data());
  }
}

bool BlocksFromPixels::mcuRow(int r, FrameBlocks& blocks) {
  if (!beginMcuRow(r)) return false;
  for (int m = 0; m < layout_.mcusWide; ++m)
    if (!mcu(m, r, blocks)) return false;
  return true;
}

// Level shift, forward DCT and quantisation of the blocks of MCU m, read
// from the band and written in the store's MCU order.
bool BlocksFromPixels::mcu(int m, int r, FrameBlocks& blocks) {
  int16_t* first[kMaxComponents];  // the MCU's first block of each component
  for (std::size_t c = 0; c < planes_.size(); ++c) first[c] = blocks.components[c].mcu(m, r);
  for (const BandBlock<const uint8_t>& b : bandBlocks_)
    if (!ZYR_CALL(status_, zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(b.samples + static_cast<std::size_t>(m) * b.mcuWidth, b.step,
                                                                first[b.component] + b.offset, b.table)))
      return false;
  clock_.lap(&StepTimes::dct);
  return true;
}

// The pixels of MCU row r to the band.  The down-sampling conversions read
// pixel pairs and leave an odd last column or row out, so a row with one is
// converted from a copy padded to whole MCUs; any other is converted in
// place and its planes padded after.  T.81 leaves the padding to the
// encoder: repeating the last column and row codes cheaply.
bool BlocksFromPixels::beginMcuRow(int r) {
  const ComponentLayout& luma = layout_.components[0];
  const int y0 = r * layout_.mcuHeight, rows = std::min(layout_.mcuHeight, image_.height - y0);
  const bool oddPairs = (luma.h == 2 && image_.width % 2 != 0) || (luma.v == 2 && rows % 2 != 0);
  if (oddPairs) {
    const int width = layout_.mcusWide * layout_.mcuWidth;
    if (!convert(padded(y0, rows), width * image_.channels, RegionSize{width, layout_.mcuHeight})) return false;
  } else {
    const RegionSize region{image_.width, rows};
    if (!convert(image_.pixels.data() + static_cast<std::size_t>(y0) * image_.step(), image_.step(), region))
      return false;
    repeatEdges(region);
  }
  clock_.lap(&StepTimes::colour);
  return true;
}

// The library's conversion for the sampling: Y, Cb, Cr planes (chroma halved
// across for 4:2:2, both ways for 4:2:0, whose name in the library is 411),
// or the luma plane alone.
bool BlocksFromPixels::convert(const uint8_t* pixels, int step, RegionSize region) {
  uint8_t* const planes[3] = {planes_[0].data(), planes_.size() > 1 ? planes_[1].data() : nullptr,
                              planes_.size() > 2 ? planes_[2].data() : nullptr};
  switch (sampling_) {
    case Sampling::k444:
      return ZYR_CALL(status_, zyriRGBToYCbCr_JPEG_8u_C3P3R(pixels, step, planes, planeStep_[0], region));
    case Sampling::k422:
      return ZYR_CALL(status_, zyriRGBToYCbCr422_JPEG_8u_C3P3R(pixels, step, planes, planeStep_.data(), region));
    case Sampling::k420:
      return ZYR_CALL(status_, zyriRGBToYCbCr411_JPEG_8u_C3P3R(pixels, step, planes, planeStep_.data(), region));
    case Sampling::kGrey:
      if (image_.channels == 3)
        return ZYR_CALL(status_, zyriRGBToY_JPEG_8u_C3C1R(pixels, step, planes[0], planeStep_[0], region));
      for (int y = 0; y < region.height; ++y)
        std::memcpy(planes[0] + static_cast<std::size_t>(y) * planeStep_[0], pixels + static_cast<std::size_t>(y) * step,
                    static_cast<std::size_t>(region.width));
      return true;
  }
  return false;
}

// A copy of image rows y0 .. y0 + rows - 1 as a whole MCU row of pixels.
const uint8_t* BlocksFromPixels::padded(int y0, int rows) {
  const int channels = image_.channels, width = layout_.mcusWide * layout_.mcuWidth;
  const std::size_t rowBytes = static_cast<std::size_t>(width) * channels;
  padded_.resize(rowBytes * layout_.mcuHeight);
  for (int y = 0; y < layout_.mcuHeight; ++y) {
    const uint8_t* src = image_.pixels.data() + static_cast<std::size_t>(y0 + std::min(y, rows - 1)) * image_.step();
    uint8_t* dst = padded_.data() + y * rowBytes;
    std::memcpy(dst, src, static_cast<std::size_t>(image_.step()));
    for (int x = image_.width; x < width; ++x) std::memcpy(dst + x * channels, dst + (x - 1) * channels, channels);
  }
  return padded_.data();
}

// Repeats the last converted column and row of each plane to whole blocks.
void BlocksFromPixels::repeatEdges(RegionSize converted) {
  const int maxH = layout_.mcuWidth / 8, maxV = layout_.mcuHeight / 8;
  for (std::size_t c = 0; c < planes_.size(); ++c) {
    const ComponentLayout& l = layout_.components[c];
    const int step = planeStep_[c], columns = converted.width * l.h / maxH, rows = converted.height * l.v / maxV;
    uint8_t* plane = planes_[c].data();
    if (columns < step)
      for (int y = 0; y < rows; ++y) {
        uint8_t* row = plane + static_cast<std::size_t>(y) * step;
        std::memset(row + columns, row[columns - 1], static_cast<std::size_t>(step - columns));
      }
    for (int y = rows; y < l.v * 8; ++y)
      std::memcpy(plane + static_cast<std::size_t>(y) * step, plane + static_cast<std::size_t>(rows - 1) * step,
                  static_cast<std::size_t>(step));
  }
}

}  // namespace jpeg_example
