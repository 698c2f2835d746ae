// The back of the decoder: quantised coefficient blocks of one MCU row to
// pixels, through the library's dequantisation and inverse DCT and then
// either its MCU conversion (chroma replicated) or its triangle-filter chroma
// up-sampling and row colour conversion (the smoother output JPEG decoders
// give by default).
#pragma once

#include <vector>

#include "codec.h"
#include "layout.h"
#include "library_tables.h"
#include "status.h"

namespace jpeg_example {

class PixelsFromBlocks {
 public:
  // quant[c] is the table of component c; image is sized here.
  PixelsFromBlocks(const FrameLayout& layout, std::vector<const QuantTables*> quant, bool replicateChroma,
                   Image& image, Status& status, StepTimes* times);
  // Reconstructs MCU row r.  Rows are handed in order; the image rows of one
  // MCU row may wait for the next one's chroma, and all are written by the
  // call for the last MCU row.
  bool mcuRow(int r, FrameBlocks& blocks);

 private:
  bool replicatedRow(int r, FrameBlocks& blocks);
  bool inverseToBand(int r, FrameBlocks& blocks);
  const uint8_t* bandRow(int c, int row) const;
  bool emitRows(int end);
  bool emitGreyRow(int y);
  bool emitColourRow(int y);

  const FrameLayout& layout_;
  std::vector<const QuantTables*> quant_;
  bool replicate_;
  Image& image_;
  Status& status_;
  StepTimes* times_;
  // The band (triangle path, grey): the samples of one MCU row of each
  // component in whole blocks, below kept rows of the MCU row before it that
  // the chroma up-sampling of its last image rows still needs.
  std::vector<std::vector<uint8_t>> planes_;
  std::vector<int> planeStep_;
  int keptRows_ = 0;                      // rows of the MCU row before, in each plane
  int bandRow_ = 0;                       // the MCU row in the band
  std::vector<uint8_t> edge_;             // an MCU of pixels that reaches past the image
  std::vector<uint8_t> cbRow_, crRow_;    // one row of up-sampled chroma
  int emitted_ = 0;                       // image rows written so far
};

}  // namespace jpeg_example
