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
  // Reconstructs MCU row r.  Rows are handed out in order, every one by the
  // call for the last MCU row.
  bool mcuRow(int r, FrameBlocks& blocks);

 private:
  bool greyRow(int r, FrameBlocks& blocks);
  bool replicatedRow(int r, FrameBlocks& blocks);
  bool inverseToPlanes(int r, FrameBlocks& blocks);
  bool emitRows(int rows);

  const FrameLayout& layout_;
  std::vector<const QuantTables*> quant_;
  bool replicate_;
  Image& image_;
  Status& status_;
  StepTimes* times_;
  std::vector<std::vector<uint8_t>> planes_;  // samples of each component (triangle path, grey band)
  std::vector<int> planeStep_;
  std::vector<uint8_t> edge_;             // an MCU of pixels that reaches past the image
  std::vector<uint8_t> cbRow_, crRow_;    // one row of up-sampled chroma
  int emitted_ = 0;                       // image rows written so far
};

}  // namespace jpeg_example
