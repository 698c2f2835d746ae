#include "blocks_from_pixels.h"

#include <algorithm>
#include <cstring>

#include "step_timer.h"

namespace jpeg_example {

namespace {

// The library's one-MCU conversion of R, G, B pixels to level-shifted Y, Cb,
// Cr blocks for a chroma sampling.
using McuConversion = zyrStatusCode (*)(const uint8_t*, int, int16_t* [3]);
McuConversion mcuConversion(Sampling s) {
  switch (s) {
    case Sampling::k444: return zyriRGBToYCbCr444LS_MCU_8u16s_C3P3R;
    case Sampling::k422: return zyriRGBToYCbCr422LS_MCU_8u16s_C3P3R;
    default: return zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R;  // the library's name for 4:2:0
  }
}

}  // namespace

BlocksFromPixels::BlocksFromPixels(const Image& image, const FrameLayout& layout, Sampling sampling,
                                   std::vector<const QuantTables*> quant, Status& status, StepTimes* times)
    : image_(image), layout_(layout), sampling_(sampling), quant_(std::move(quant)), status_(status), times_(times) {
  edge_.resize(static_cast<std::size_t>(layout.mcuWidth) * layout.mcuHeight * 3);
  if (sampling == Sampling::kGrey) band_.resize(static_cast<std::size_t>(layout.mcusWide) * 8 * 8);
}

bool BlocksFromPixels::mcuRow(int r, FrameBlocks& blocks) {
  blocks.moveToMcuRow(r);
  return sampling_ == Sampling::kGrey ? greyRow(r, blocks) : colourRow(r, blocks);
}

// The pixels of MCU mx of MCU row r: in the image itself, or, for an MCU that
// reaches past the right or bottom edge, a copy with the last column and row
// repeated (T.81 leaves the padding to the encoder; repetition codes cheaply).
const uint8_t* BlocksFromPixels::mcuPixels(int mx, int r, int& step) {
  const int x0 = mx * layout_.mcuWidth, y0 = r * layout_.mcuHeight;
  if (x0 + layout_.mcuWidth <= image_.width && y0 + layout_.mcuHeight <= image_.height) {
    step = image_.step();
    return image_.pixels.data() + static_cast<std::size_t>(y0) * image_.step() + static_cast<std::size_t>(x0) * 3;
  }
  step = layout_.mcuWidth * 3;
  for (int y = 0; y < layout_.mcuHeight; ++y) {
    const uint8_t* row = image_.pixels.data() + static_cast<std::size_t>(std::min(y0 + y, image_.height - 1)) * image_.step();
    for (int x = 0; x < layout_.mcuWidth; ++x)
      std::memcpy(&edge_[static_cast<std::size_t>(y) * step + x * 3], row + std::min(x0 + x, image_.width - 1) * 3, 3);
  }
  return edge_.data();
}

bool BlocksFromPixels::colourRow(int r, FrameBlocks& blocks) {
  {
    // Pixels to level-shifted blocks, written straight into the block stores.
    StepTimer timer(times_ ? &times_->colour : nullptr);
    const McuConversion convert = mcuConversion(sampling_);
    for (int mx = 0; mx < layout_.mcusWide; ++mx) {
      int step = 0;
      const uint8_t* pixels = mcuPixels(mx, r, step);
      int16_t* planes[3] = {blocks.components[0].mcu(mx, r), blocks.components[1].mcu(mx, r),
                            blocks.components[2].mcu(mx, r)};
      if (!ZYR_CALL(status_, convert(pixels, step, planes))) return false;
    }
  }
  // Forward DCT and quantisation of every block of the row, in place.
  StepTimer timer(times_ ? &times_->dct : nullptr);
  for (std::size_t c = 0; c < 3; ++c) {
    int16_t* block = blocks.components[c].mcu(0, r);
    const uint16_t* table = quant_[c]->forward.data();
    for (int b = 0; b < blocks.components[c].blocksPerMcuRow(); ++b, block += 64)
      if (!ZYR_CALL(status_, zyriDCTQuantFwd8x8_JPEG_16s_C1I(block, table))) return false;
  }
  return true;
}

bool BlocksFromPixels::greyRow(int r, FrameBlocks& blocks) {
  const int width = layout_.mcusWide * 8;  // the band's row step
  const int y0 = r * 8, rows = std::min(8, image_.height - y0);
  {
    // Luma of the band's rows, the last column and row repeated to whole blocks.
    StepTimer timer(times_ ? &times_->colour : nullptr);
    const uint8_t* src = image_.pixels.data() + static_cast<std::size_t>(y0) * image_.step();
    if (image_.channels == 3) {
      if (!ZYR_CALL(status_, zyriRGBToY_JPEG_8u_C3C1R(src, image_.step(), band_.data(), width,
                                                      RegionSize{image_.width, rows})))
        return false;
    } else {
      for (int y = 0; y < rows; ++y)
        std::memcpy(&band_[static_cast<std::size_t>(y) * width], src + static_cast<std::size_t>(y) * image_.step(),
                    static_cast<std::size_t>(image_.width));
    }
    for (int y = 0; y < 8; ++y) {
      uint8_t* row = &band_[static_cast<std::size_t>(y) * width];
      if (y >= rows) std::memcpy(row, row - width, static_cast<std::size_t>(width));
      std::fill(row + image_.width, row + width, row[image_.width - 1]);
    }
  }
  // Level shift, forward DCT and quantisation straight from the band.
  StepTimer timer(times_ ? &times_->dct : nullptr);
  const uint16_t* table = quant_[0]->forward.data();
  for (int bx = 0; bx < layout_.mcusWide; ++bx)
    if (!ZYR_CALL(status_, zyriDCTQuantFwd8x8LS_JPEG_8u16s_C1R(&band_[static_cast<std::size_t>(bx) * 8], width,
                                                               blocks.components[0].block(bx, r), table)))
      return false;
  return true;
}

}  // namespace jpeg_example
