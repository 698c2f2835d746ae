// The front of the encoder: pixels of one MCU row to quantised coefficient
// blocks, through the library's MCU conversion (colour) or luma conversion
// (grey) and its forward DCT with quantisation.
#pragma once

#include <vector>

#include "codec.h"
#include "layout.h"
#include "library_tables.h"
#include "status.h"

namespace jpeg_example {

class BlocksFromPixels {
 public:
  // quant[c] is the table of component c.
  BlocksFromPixels(const Image& image, const FrameLayout& layout, Sampling sampling,
                   std::vector<const QuantTables*> quant, Status& status, StepTimes* times);
  bool mcuRow(int r, FrameBlocks& blocks);

 private:
  bool colourRow(int r, FrameBlocks& blocks);
  bool greyRow(int r, FrameBlocks& blocks);
  const uint8_t* mcuPixels(int mx, int r, int& step);

  const Image& image_;
  const FrameLayout& layout_;
  Sampling sampling_;
  std::vector<const QuantTables*> quant_;
  Status& status_;
  StepTimes* times_;
  std::vector<uint8_t> edge_;  // an MCU of pixels that reaches past the image, edges repeated
  std::vector<uint8_t> band_;  // grey: 8 rows of luma, padded to whole blocks
};

}  // namespace jpeg_example
