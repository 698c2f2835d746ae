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

PixelsFromBlocks::PixelsFromBlocks(const FrameLayout& layout, ColourSpace space,
                                   std::vector<const QuantTables*> quant, std::vector<ComponentUpSampling> upSampling,
                                   bool mcuConversion, Image& image, Status& status, StepTimes* times)
    : layout_(layout), space_(space), quant_(std::move(quant)), upSampling_(std::move(upSampling)),
      mcuConversion_(mcuConversion), image_(image), status_(status), times_(times) {
  image_.resize(layout.width, layout.height, channelsOf(space));
  if (mcuConversion_) {
    edge_.resize(static_cast<std::size_t>(layout.mcuWidth) * layout.mcuHeight * 3);
    return;
  }
  // A component halved vertically makes the first image row of an MCU row
  // lean on the sample row above it and the last two wait for the next MCU
  // row's first sample row: two rows of each plane are kept from one band to
  // the next.
  for (const ComponentUpSampling& u : upSampling_)
    if (u.kind == UpSampling::kTriangleH2V2 || u.kind == UpSampling::kTriangleH1V2) keptRows_ = 2;
  const std::size_t fullRow = static_cast<std::size_t>(layout.mcusWide) * layout.mcuWidth;
  for (std::size_t c = 0; c < layout.components.size(); ++c) {
    const ComponentLayout& l = layout.components[c];
    const int step = layout.mcusWide * l.h * 8;
    planes_.emplace_back(static_cast<std::size_t>(step) * (keptRows_ + l.v * 8));
    planeStep_.push_back(step);
    up_.emplace_back(upSampling_[c].kind == UpSampling::kNone ? 0 : fullRow);
  }
}

bool PixelsFromBlocks::mcuRow(int r, FrameBlocks& blocks) {
  blocks.moveToMcuRow(r);
  if (mcuConversion_) return replicatedRow(r, blocks);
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
  for (; emitted_ < end; ++emitted_)
    if (!emitRow(emitted_)) return false;
  return true;
}

// Row y of component c at the image's resolution: its own row, or one made
// in up_[c], the edge rows and columns repeated as JPEG decoders do.
const uint8_t* PixelsFromBlocks::fullResolutionRow(int c, int y) {
  const ComponentLayout& l = layout_.components[c];
  const ComponentUpSampling& u = upSampling_[c];
  uint8_t* out = up_[c].data();
  // Halved vertically, image row y lies between sample row y / 2 (weight 3)
  // and the row above (even y) or below (odd y).
  const int near = y / u.ratioV;
  const int far = std::clamp(y % 2 == 0 ? near - 1 : near + 1, 0, l.height - 1);
  switch (u.kind) {
    case UpSampling::kNone:
      return bandRow(c, y);
    case UpSampling::kTriangleH2V1:
      return ZYR_CALL(status_, zyriSampleUpRowH2V1_Triangle_JPEG_8u_C1(bandRow(c, y), l.width, out)) ? out : nullptr;
    case UpSampling::kTriangleH2V2:
      return ZYR_CALL(status_, zyriSampleUpRowH2V2_Triangle_JPEG_8u_C1(bandRow(c, near), bandRow(c, far), l.width,
                                                                         out))
                 ? out
                 : nullptr;
    case UpSampling::kTriangleH1V2: {
      // The library has no vertical-only doubling; this is libjpeg-turbo's,
      // whose rounding leans down in the upper row and up in the lower one.
      const uint8_t* n = bandRow(c, near);
      const uint8_t* f = bandRow(c, far);
      const int bias = y % 2 == 0 ? 1 : 2;
      for (int x = 0; x < l.width; ++x) out[x] = static_cast<uint8_t>((3 * n[x] + f[x] + bias) >> 2);
      return out;
    }
    case UpSampling::kReplicate: {
      const uint8_t* src = bandRow(c, near);
      for (int x = 0; x < layout_.width; ++x) out[x] = src[x / u.ratioH];
      return out;
    }
  }
  return nullptr;
}

// One image row: every component at full resolution, then converted (YCbCr
// to RGB, YCCK to CMYK) or interleaved as it stands.
bool PixelsFromBlocks::emitRow(int y) {
  const int channels = image_.channels;
  const uint8_t* rows[kMaxComponents] = {};
  for (int c = 0; c < channels; ++c)
    if (!(rows[c] = fullResolutionRow(c, y))) return false;
  uint8_t* dst = image_.pixels.data() + static_cast<std::size_t>(y) * image_.step();
  const RegionSize row{layout_.width, 1};
  const int oneRowStep = image_.step();  // any step serves a region of one row
  switch (space_) {
    case ColourSpace::kGrey:
      std::memcpy(dst, rows[0], static_cast<std::size_t>(layout_.width));
      return true;
    case ColourSpace::kYCbCr:
      return ZYR_CALL(status_, zyriYCbCrToRGB_JPEG_8u_P3C3R(rows, oneRowStep, dst, image_.step(), row));
    case ColourSpace::kYcck:
      return ZYR_CALL(status_, zyriYCCKToCMYK_JPEG_8u_P4C4R(rows, oneRowStep, dst, image_.step(), row));
    case ColourSpace::kRgb:
    case ColourSpace::kCmyk:
      // Stored without a colour transform: interleaved as they are.
      for (int x = 0; x < layout_.width; ++x)
        for (int c = 0; c < channels; ++c) dst[x * channels + c] = rows[c][x];
      return true;
  }
  return false;
}

}  // namespace jpeg_example
