// The back of the decoder: quantised coefficient blocks of one MCU row to
// pixels, through the library's dequantisation and inverse DCT and then
// either its MCU conversion (chroma replicated; YCbCr at 4:4:4, 4:2:2 and
// 4:2:0) or, for every file, the up-sampling of each component to the image's
// resolution (colour_space.h) and a colour conversion row by row.
#pragma once

#include <vector>

#include "codec.h"
#include "colour_space.h"
#include "layout.h"
#include "library_tables.h"
#include "status.h"
#include "step_timer.h"

namespace jpeg_example {

class PixelsFromBlocks {
 public:
  // quant[c] and upSampling[c] belong to component c; image is sized here.
  // mcuConversion asks for the library's one-MCU conversions, which the
  // caller has found to serve the frame.  The time of each step goes to
  // clock.
  PixelsFromBlocks(const FrameLayout& layout, ColourSpace space, std::vector<const QuantTables*> quant,
                   std::vector<ComponentUpSampling> upSampling, bool mcuConversion, Image& image, Status& status,
                   StepClock& clock);
  // Reconstructs MCU row r: beginMcuRow(r), then mcu(m, r, blocks) for each
  // MCU m in turn as soon as its blocks are decoded, then endMcuRow(r).  Rows
  // are handed in order; the image rows of one MCU row may wait for the next
  // one's samples, and all are written by the call for the last MCU row.
  void beginMcuRow(int r);
  bool mcu(int m, int r, FrameBlocks& blocks);
  bool endMcuRow(int r);
  // All three for a store of every block of the frame.
  bool mcuRow(int r, FrameBlocks& blocks);

 private:
  bool replicatedMcu(int m, int r, FrameBlocks& blocks);
  const uint8_t* bandRow(int c, int row) const;
  bool emitRows(int end);
  bool emitRow(int y);
  const uint8_t* fullResolutionRow(int c, int y);

  const FrameLayout& layout_;
  ColourSpace space_;
  std::vector<const QuantTables*> quant_;
  std::vector<ComponentUpSampling> upSampling_;
  bool mcuConversion_;
  zyrStatusCode (*convert_)(const int16_t* [3], uint8_t*, int) = nullptr;  // the MCU conversion, when it serves
  Image& image_;
  Status& status_;
  StepClock& clock_;
  // The band (every path but the MCU conversion): the samples of one MCU row
  // of each component in whole blocks, below kept rows of the MCU row before
  // it that the vertical triangle filters of its last image rows still need.
  std::vector<std::vector<uint8_t>> planes_;
  std::vector<int> planeStep_;
  std::vector<BandBlock<uint8_t>> bandBlocks_;  // the blocks of an MCU in store order
  int keptRows_ = 0;                      // rows of the MCU row before, in each plane
  int bandRow_ = 0;                       // the MCU row in the band
  std::vector<uint8_t> edge_;             // an MCU of pixels that reaches past the image
  std::vector<std::vector<uint8_t>> up_;  // one up-sampled row of each component
  int emitted_ = 0;                       // image rows written so far
};

}  // namespace jpeg_example
