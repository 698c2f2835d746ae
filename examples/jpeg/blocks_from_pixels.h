// The front of the encoder: pixels of one MCU row to quantised coefficient
// blocks.  The library's colour conversion (with chroma down-sampling) turns
// the row's pixels into a band of sample planes, and its forward DCT with
// level shift and quantisation reads the blocks straight from the band, which
// stays in the cache between the two steps.
#pragma once

#include <vector>

#include "codec.h"
#include "layout.h"
#include "library_tables.h"
#include "status.h"
#include "step_timer.h"

namespace jpeg_example {

class BlocksFromPixels {
 public:
  // quant[c] is the table of component c.  The time of each step goes to
  // clock.
  BlocksFromPixels(const Image& image, const FrameLayout& layout, Sampling sampling,
                   std::vector<const QuantTables*> quant, Status& status, StepClock& clock);
  // Makes the blocks of MCU row r: beginMcuRow(r) converts its pixels, then
  // mcu(m, r, blocks) makes the blocks of each MCU m just before they are
  // coded.
  bool beginMcuRow(int r);
  bool mcu(int m, int r, FrameBlocks& blocks);
  // Both for a store of every block of the frame.
  bool mcuRow(int r, FrameBlocks& blocks);

 private:
  bool convert(const uint8_t* pixels, int step, RegionSize region);
  const uint8_t* padded(int y0, int rows);
  void repeatEdges(RegionSize converted);

  const Image& image_;
  const FrameLayout& layout_;
  Sampling sampling_;
  std::vector<const QuantTables*> quant_;
  Status& status_;
  StepClock& clock_;
  // The band: the samples of one MCU row of each component, in whole blocks.
  std::vector<std::vector<uint8_t>> planes_;
  std::vector<int> planeStep_;
  std::vector<BandBlock<const uint8_t>> bandBlocks_;  // the blocks of an MCU in store order
  std::vector<uint8_t> padded_;  // an MCU row of pixels, the last column and row repeated to whole MCUs
};

}  // namespace jpeg_example
