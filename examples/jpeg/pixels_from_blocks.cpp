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
  // Sample planes of the whole frame (grey: of one MCU row), in whole blocks.
  for (const ComponentLayout& c : layout.components) {
    const int step = layout.mcusWide * c.h * 8;
    const int rows = grey ? 8 : layout.mcusHigh * c.v * 8;
    planes_.emplace_back(static_cast<std::size_t>(step) * rows);
    planeStep_.push_back(step);
  }
  if (!grey) {
    cbRow_.resize(static_cast<std::size_t>(layout.components[1].width) * 2);
    crRow_.resize(cbRow_.size());
  }
}

bool PixelsFromBlocks::mcuRow(int r, FrameBlocks& blocks) {
  blocks.moveToMcuRow(r);
  if (layout_.components.size() == 1) return greyRow(r, blocks);
  if (replicate_) return replicatedRow(r, blocks);
  if (!inverseToPlanes(r, blocks)) return false;
  // Up-sampling a chroma row needs the rows above and below it: hand out the
  // image rows whose chroma neighbours are decoded, all of them at the end.
  const bool last = r + 1 == layout_.mcusHigh;
  const int lumaRows = (r + 1) * layout_.mcuHeight;
  return emitRows(last ? layout_.height : std::min(layout_.height, lumaRows - (layout_.components[0].v == 2 ? 2 : 0)));
}

bool PixelsFromBlocks::greyRow(int r, FrameBlocks& blocks) {
  const int step = planeStep_[0];
  uint8_t* band = planes_[0].data();
  {
    // Dequantisation, inverse DCT and level shift into a band of 8 rows.
    StepTimer timer(times_ ? &times_->dct : nullptr);
    const uint16_t* table = quant_[0]->inverse.data();
    for (int bx = 0; bx < layout_.mcusWide; ++bx)
      if (!ZYR_CALL(status_,
                    zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(blocks.components[0].block(bx, r), band + bx * 8, step, table)))
        return false;
  }
  StepTimer timer(times_ ? &times_->colour : nullptr);
  const int y0 = r * 8, rows = std::min(8, layout_.height - y0);
  for (int y = 0; y < rows; ++y)
    std::memcpy(image_.pixels.data() + static_cast<std::size_t>(y0 + y) * image_.step(),
                band + static_cast<std::size_t>(y) * step, static_cast<std::size_t>(layout_.width));
  return true;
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
// the sample planes.
bool PixelsFromBlocks::inverseToPlanes(int r, FrameBlocks& blocks) {
  StepTimer timer(times_ ? &times_->dct : nullptr);
  for (std::size_t c = 0; c < layout_.components.size(); ++c) {
    const ComponentLayout& l = layout_.components[c];
    const int step = planeStep_[c];
    const uint16_t* table = quant_[c]->inverse.data();
    const int16_t* block = blocks.components[c].mcu(0, r);
    for (int mx = 0; mx < layout_.mcusWide; ++mx)
      for (int y = 0; y < l.v; ++y)
        for (int x = 0; x < l.h; ++x, block += 64) {
          uint8_t* dst = planes_[c].data() + static_cast<std::size_t>((r * l.v + y) * 8) * step + (mx * l.h + x) * 8;
          if (!ZYR_CALL(status_, zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(block, dst, step, table))) return false;
        }
  }
  return true;
}

// Writes image rows up to (not including) row end: chroma up-sampled with the
// triangle filter, the edge rows and columns repeated as JPEG decoders do,
// then converted to R, G, B.
bool PixelsFromBlocks::emitRows(int end) {
  StepTimer timer(times_ ? &times_->colour : nullptr);
  const ComponentLayout& luma = layout_.components[0];
  const ComponentLayout& chroma = layout_.components[1];
  const int yStep = planeStep_[0], cStep = planeStep_[1];
  for (; emitted_ < end; ++emitted_) {
    const int y = emitted_;
    const uint8_t* yRow = planes_[0].data() + static_cast<std::size_t>(y) * yStep;
    const uint8_t* rows[3] = {yRow, nullptr, nullptr};
    uint8_t* dst = image_.pixels.data() + static_cast<std::size_t>(y) * image_.step();
    if (luma.h == 1) {
      // 4:4:4: the planes are the image's samples.
      const std::size_t at = static_cast<std::size_t>(y) * cStep;
      const uint8_t* p[3] = {yRow, planes_[1].data() + at, planes_[2].data() + at};
      if (!ZYR_CALL(status_, zyriYCbCrToRGB_JPEG_8u_P3C3R(p, yStep, dst, image_.step(), RegionSize{layout_.width, 1})))
        return false;
      continue;
    }
    uint8_t* up[2] = {cbRow_.data(), crRow_.data()};
    for (int c = 1; c <= 2; ++c) {
      const uint8_t* plane = planes_[c].data();
      if (luma.v == 1) {
        // 4:2:2: each chroma row doubled across.
        if (!ZYR_CALL(status_, zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(plane + static_cast<std::size_t>(y) * cStep,
                                                                         chroma.width, up[c - 1])))
          return false;
      } else {
        // 4:2:0: image row y lies between chroma row y / 2 (weight 3) and the
        // row above (even y) or below (odd y), the edge rows repeated.
        const int near = y / 2;
        const int far = std::clamp(y % 2 == 0 ? near - 1 : near + 1, 0, chroma.height - 1);
        if (!ZYR_CALL(status_, zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(
                                   plane + static_cast<std::size_t>(near) * cStep,
                                   plane + static_cast<std::size_t>(far) * cStep, chroma.width, up[c - 1])))
          return false;
      }
    }
    rows[1] = up[0];
    rows[2] = up[1];
    if (!ZYR_CALL(status_, zyriYCbCrToRGB_JPEG_8u_P3C3R(rows, yStep, dst, image_.step(), RegionSize{layout_.width, 1})))
      return false;
  }
  return true;
}

}  // namespace jpeg_example
