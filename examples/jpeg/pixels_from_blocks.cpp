#include "pixels_from_blocks.h"

#include <algorithm>
#include <cstring>

#include "step_timer.h"

namespace jpeg_example {

namespace {

// The library's one-MCU conversion of Y, Cb, Cr blocks (no level shift) to
// R, G, B pixels, chosen by the luma sampling factors.
using McuConversion = zyrStatusCode (*)(const int16_t* [3], uint8_t*, int);
McuConversion mcuConversion(const ComponentLayout& luma) {
  if (luma.h == 1) return zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R;
  if (luma.v == 1) return zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R;
  return zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R;
}

}  // namespace

PixelsFromBlocks::PixelsFromBlocks(const FrameLayout& layout, std::vector<const QuantTables*> quant,
                                   bool replicateChroma, Image& image, Status& status, StepTimes* times)
    : layout_(layout), quant_(std::move(quant)), replicate_(replicateChroma && layout.components.size() == 3),
      image_(image), status_(status), times_(times) {
  const bool grey = layout.components.size() == 1;
  image_.resize(layout.width, layout.height, grey ? 1 : 3);
  if (replicate_) {
    edge_.resize(static_cast<std::size_t>(layout.mcuWidth) * layout.mcuHeight * 3);
    return;
  }
  // With chroma halved vertically, the first image row of an MCU row leans
  // on the chroma row above it and the last two wait for the next MCU row's
  // first chroma row: two rows of each plane are kept from one band to the
  // next.
  keptRows_ = !grey && layout.components[0].v == 2 ? 2 : 0;
  for (const ComponentLayout& c : layout.components) {
    const int step = layout.mcusWide * c.h * 8;
    planes_.emplace_back(static_cast<std::size_t>(step) * (keptRows_ + c.v * 8));
    planeStep_.push_back(step);
  }
  if (!grey) {
    cbRow_.resize(static_cast<std::size_t>(layout.components[1].width) * 2);
    crRow_.resize(cbRow_.size());
  }
}

bool PixelsFromBlocks::mcuRow(int r, FrameBlocks& blocks) {
  blocks.moveToMcuRow(r);
  if (replicate_) return replicatedRow(r, blocks);
  if (!inverseToBand(r, blocks)) return false;
  const bool last = r + 1 == layout_.mcusHigh;
  return emitRows(last ? layout_.height : std::min(layout_.height, (r + 1) * layout_.mcuHeight - keptRows_));
}

bool PixelsFromBlocks::replicatedRow(int r, FrameBlocks& blocks) {
  {
    // Dequantisation and inverse DCT of every block of the row, in place.
    StepTimer timer(times_ ? &times_->dct : nullptr);
    for (std::size_t c = 0; c < 3; ++c) {
      int16_t* block = blocks.components[c].mcu(0, r);
      const uint16_t* table = quant_[c]->inverse.data();
      for (int b = 0; b < blocks.components[c].blocksPerMcuRow(); ++b, block += 64)
        if (!ZYR_CALL(status_, zyriDCTQuantInv8x8_JPEG_16s_C1I(block, table))) return false;
    }
  }
  // Each MCU's blocks to pixels, straight into the image where the MCU fits.
  StepTimer timer(times_ ? &times_->colour : nullptr);
  const McuConversion convert = mcuConversion(layout_.components[0]);
  const int y0 = r * layout_.mcuHeight, rows = std::min(layout_.mcuHeight, layout_.height - y0);
  for (int mx = 0; mx < layout_.mcusWide; ++mx) {
    const int x0 = mx * layout_.mcuWidth, columns = std::min(layout_.mcuWidth, layout_.width - x0);
    const int16_t* planes[3] = {blocks.components[0].mcu(mx, r), blocks.components[1].mcu(mx, r),
                                blocks.components[2].mcu(mx, r)};
    uint8_t* dst = image_.pixels.data() + static_cast<std::size_t>(y0) * image_.step() + static_cast<std::size_t>(x0) * 3;
    const bool fits = rows == layout_.mcuHeight && columns == layout_.mcuWidth;
    const int edgeStep = layout_.mcuWidth * 3;
    if (!ZYR_CALL(status_, convert(planes, fits ? dst : edge_.data(), fits ? image_.step() : edgeStep))) return false;
    if (!fits)
      for (int y = 0; y < rows; ++y)
        std::memcpy(dst + static_cast<std::size_t>(y) * image_.step(), &edge_[static_cast<std::size_t>(y) * edgeStep],
                    static_cast<std::size_t>(columns) * 3);
  }
  return true;
}

// Dequantisation, inverse DCT and level shift of the blocks of MCU row r into
// the band, below the rows kept from the MCU row before.
bool PixelsFromBlocks::inverseToBand(int r, FrameBlocks& blocks) {
  StepTimer timer(times_ ? &times_->dct : nullptr);
  bandRow_ = r;
  for (std::size_t c = 0; c < planes_.size(); ++c) {
    const ComponentLayout& l = layout_.components[c];
    const int step = planeStep_[c];
    uint8_t* plane = planes_[c].data();
    if (keptRows_ > 0)
      std::memcpy(plane, plane + static_cast<std::size_t>(l.v) * 8 * step, static_cast<std::size_t>(keptRows_) * step);
    uint8_t* band = plane + static_cast<std::size_t>(keptRows_) * step;
    const uint16_t* table = quant_[c]->inverse.data();
    const int16_t* block = blocks.components[c].mcu(0, r);
    for (int mx = 0; mx < layout_.mcusWide; ++mx)
      for (int y = 0; y < l.v; ++y)
        for (int x = 0; x < l.h; ++x, block += 64) {
          uint8_t* dst = band + static_cast<std::size_t>(y) * 8 * step + (mx * l.h + x) * 8;
          if (!ZYR_CALL(status_, zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(block, dst, step, table))) return false;
        }
  }
  return true;
}

// Row `row` of component c's samples, which the band holds.
const uint8_t* PixelsFromBlocks::bandRow(int c, int row) const {
  const int first = bandRow_ * layout_.components[c].v * 8 - keptRows_;  // the band's first row
  return planes_[c].data() + static_cast<std::size_t>(row - first) * planeStep_[c];
}

// Writes image rows up to (not including) row end.
bool PixelsFromBlocks::emitRows(int end) {
  StepTimer timer(times_ ? &times_->colour : nullptr);
  const bool grey = planes_.size() == 1;
  for (; emitted_ < end; ++emitted_)
    if (!(grey ? emitGreyRow(emitted_) : emitColourRow(emitted_))) return false;
  return true;
}

bool PixelsFromBlocks::emitGreyRow(int y) {
  std::memcpy(image_.pixels.data() + static_cast<std::size_t>(y) * image_.step(), bandRow(0, y),
              static_cast<std::size_t>(layout_.width));
  return true;
}

// One image row: chroma up-sampled with the triangle filter, the edge rows
// and columns repeated as JPEG decoders do, then converted to R, G, B.
bool PixelsFromBlocks::emitColourRow(int y) {
  const ComponentLayout& luma = layout_.components[0];
  const ComponentLayout& chroma = layout_.components[1];
  uint8_t* dst = image_.pixels.data() + static_cast<std::size_t>(y) * image_.step();
  const RegionSize row{layout_.width, 1};
  if (luma.h == 1) {
    // 4:4:4: the planes are the image's samples.
    const uint8_t* p[3] = {bandRow(0, y), bandRow(1, y), bandRow(2, y)};
    return ZYR_CALL(status_, zyriYCbCrToRGB_JPEG_8u_P3C3R(p, planeStep_[0], dst, image_.step(), row));
  }
  uint8_t* up[2] = {cbRow_.data(), crRow_.data()};
  for (int c = 1; c <= 2; ++c) {
    if (luma.v == 1) {
      // 4:2:2: each chroma row doubled across.
      if (!ZYR_CALL(status_, zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(bandRow(c, y), chroma.width, up[c - 1])))
        return false;
    } else {
      // 4:2:0: image row y lies between chroma row y / 2 (weight 3) and the
      // row above (even y) or below (odd y), the edge rows repeated.
      const int near = y / 2;
      const int far = std::clamp(y % 2 == 0 ? near - 1 : near + 1, 0, chroma.height - 1);
      if (!ZYR_CALL(status_, zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(bandRow(c, near), bandRow(c, far), chroma.width,
                                                                       up[c - 1])))
        return false;
    }
  }
  const uint8_t* rows[3] = {bandRow(0, y), up[0], up[1]};
  return ZYR_CALL(status_, zyriYCbCrToRGB_JPEG_8u_P3C3R(rows, planeStep_[0], dst, image_.step(), row));
}

}  // namespace jpeg_example
