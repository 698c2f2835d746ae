#include "pixels_from_blocks.h"

#include <algorithm>
#include <cstring>

namespace jpeg_example {

namespace {

// The library's one-MCU conversion of Y, Cb, Cr blocks (no level shift) to
// R, G, B pixels, chosen by the luma sampling factors.
using McuConversion = zyrStatusCode (*)(const int16_t* [3], uint8_t*, int);
McuConversion conversionFor(const ComponentLayout& luma) {
  if (luma.h == 1) return zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R;
  if (luma.v == 1) return zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R;
  return zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R;
}

}  // namespace

PixelsFromBlocks::PixelsFromBlocks(const FrameLayout& layout, ColourSpace space,
                                   std::vector<const QuantTables*> quant, std::vector<ComponentUpSampling> upSampling,
                                   bool mcuConversion, Image& image, Status& status, StepClock& clock)
    : layout_(layout), space_(space), quant_(std::move(quant)), upSampling_(std::move(upSampling)),
      mcuConversion_(mcuConversion), image_(image), status_(status), clock_(clock) {
  image_.resize(layout.width, layout.height, channelsOf(space));
  if (mcuConversion_) {
    convert_ = conversionFor(layout.components[0]);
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
    addBandBlocks(bandBlocks_, static_cast<int>(c), l, planes_[c].data() + static_cast<std::size_t>(keptRows_) * step, step,
                  quant_[c]->inverse.data());
  }
}

bool PixelsFromBlocks::mcuRow(int r, FrameBlocks& blocks) {
  beginMcuRow(r);
  for (int m = 0; m < layout_.mcusWide; ++m)
    if (!mcu(m, r, blocks)) return false;
  return endMcuRow(r);
}

// The band takes MCU row r below the rows kept from the one before.
void PixelsFromBlocks::beginMcuRow(int r) {
  bandRow_ = r;
  if (mcuConversion_ || keptRows_ == 0) return;
  for (std::size_t c = 0; c < planes_.size(); ++c) {
    const std::size_t step = static_cast<std::size_t>(planeStep_[c]);
    uint8_t* plane = planes_[c].data();
    std::memcpy(plane, plane + layout_.components[c].v * 8 * step, keptRows_ * step);
  }
  clock_.lap(&StepTimes::dct);
}

// Dequantisation, inverse DCT and level shift of the blocks of MCU m into
// the band, each block written straight to its place in the planes.
bool PixelsFromBlocks::mcu(int m, int r, FrameBlocks& blocks) {
  if (mcuConversion_) return replicatedMcu(m, r, blocks);
  const int16_t* first[kMaxComponents];  // the MCU's first block of each component
  for (std::size_t c = 0; c < planes_.size(); ++c) first[c] = blocks.components[c].mcu(m, r);
  for (const BandBlock<uint8_t>& b : bandBlocks_)
    if (!ZYR_CALL(status_, zyriDCTQuantInv8x8LS_JPEG_16s8u_C1R(first[b.component] + b.offset,
                                                                b.samples + static_cast<std::size_t>(m) * b.mcuWidth,
                                                                b.step, b.table)))
      return false;
  clock_.lap(&StepTimes::dct);
  return true;
}

bool PixelsFromBlocks::endMcuRow(int r) {
  if (mcuConversion_) return true;
  const bool last = r + 1 == layout_.mcusHigh;
  return emitRows(last ? layout_.height : std::min(layout_.height, (r + 1) * layout_.mcuHeight - keptRows_));
}

// Dequantisation and inverse DCT of the blocks of MCU m in place, then the
// MCU to pixels, straight into the image where it fits.
bool PixelsFromBlocks::replicatedMcu(int m, int r, FrameBlocks& blocks) {
  const int16_t* planes[3];
  for (std::size_t c = 0; c < 3; ++c) {
    int16_t* block = blocks.components[c].mcu(m, r);
    planes[c] = block;
    const ComponentLayout& l = layout_.components[c];
    const uint16_t* table = quant_[c]->inverse.data();
    for (int b = 0; b < l.h * l.v; ++b, block += 64)
      if (!ZYR_CALL(status_, zyriDCTQuantInv8x8_JPEG_16s_C1I(block, table))) return false;
  }
  clock_.lap(&StepTimes::dct);
  const int y0 = r * layout_.mcuHeight, rows = std::min(layout_.mcuHeight, layout_.height - y0);
  const int x0 = m * layout_.mcuWidth, columns = std::min(layout_.mcuWidth, layout_.width - x0);
  uint8_t* dst = image_.pixels.data() + static_cast<std::size_t>(y0) * image_.step() + static_cast<std::size_t>(x0) * 3;
  const bool fits = rows == layout_.mcuHeight && columns == layout_.mcuWidth;
  const int edgeStep = layout_.mcuWidth * 3;
  if (!ZYR_CALL(status_, convert_(planes, fits ? dst : edge_.data(), fits ? image_.step() : edgeStep))) return false;
  if (!fits)
    for (int y = 0; y < rows; ++y)
      std::memcpy(dst + static_cast<std::size_t>(y) * image_.step(), &edge_[static_cast<std::size_t>(y) * edgeStep],
                  static_cast<std::size_t>(columns) * 3);
  clock_.lap(&StepTimes::colour);
  return true;
}

// Row `row` of component c's samples, which the band holds.
const uint8_t* PixelsFromBlocks::bandRow(int c, int row) const {
  const int first = bandRow_ * layout_.components[c].v * 8 - keptRows_;  // the band's first row
  return planes_[c].data() + static_cast<std::size_t>(row - first) * planeStep_[c];
}

// Writes image rows up to (not including) row end.
bool PixelsFromBlocks::emitRows(int end) {
  for (; emitted_ < end; ++emitted_)
    if (!emitRow(emitted_)) return false;
  clock_.lap(&StepTimes::colour);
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
