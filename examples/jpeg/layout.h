// The block structure of a frame (T.81 A.1 and A.2): component sizes, the MCU
// grid, and the store of quantised coefficient blocks of each component.
#pragma once

#include <cstdint>
#include <vector>

#include "jfif.h"

namespace jpeg_example {

// The geometry of one component.
struct ComponentLayout {
  int h = 1, v = 1;           // sampling factors (1 for the one component of a grey frame)
  int width = 0, height = 0;  // samples: ceil(frame size * factor / largest factor)
  int blocksWide = 0;         // blocks that hold samples: ceil(width / 8); a scan of
  int blocksHigh = 0;         // this component alone codes exactly these (T.81 A.2.2)
};

struct FrameLayout {
  int width = 0, height = 0;
  int mcuWidth = 8, mcuHeight = 8;  // in pixels
  int mcusWide = 0, mcusHigh = 0;
  std::vector<ComponentLayout> components;
  explicit FrameLayout(const Frame& frame);
};

// The quantised coefficient blocks of one component, each 64 int16_t in
// natural order, kept in MCU order: the h * v blocks of one MCU one after
// another (row by row inside the MCU), the MCUs of a row left to right.  This
// is the order in which the library's MCU conversions write and read the
// blocks of a component, so they work on the store directly.  A store holds
// every MCU of the frame (progressive coding, optimal tables) or one, which
// all MCUs then share in turn (one-pass coding: each MCU's blocks are made,
// coded and used while they are in the first-level cache).
class BlockStore {
 public:
  void allocate(const FrameLayout& frame, const ComponentLayout& component, bool wholeFrame);
  // Block x, y of the component's block grid.
  // Factors of 1, 2 and 4 make the MCU and the place in it shifts and masks
  // (this runs for every block a scan codes); a factor of 3 divides.
  int16_t* block(int x, int y) {
    const int mx = hShift_ >= 0 ? x >> hShift_ : x / h_, my = vShift_ >= 0 ? y >> vShift_ : y / v_;
    const int inMcu = (y - my * v_) * h_ + (x - mx * h_);
    return mcu(mx, my) + inMcu * 64;
  }
  // The blocks of MCU mx of MCU row my.
  int16_t* mcu(int mx, int my) {
    return data_.data() + static_cast<std::size_t>(my) * rowStride_ + static_cast<std::size_t>(mx) * mcuStride_;
  }

 private:
  int h_ = 1, v_ = 1, hShift_ = 0, vShift_ = 0;  // a shift of -1: no power of two
  // Values from one MCU to the next and from one MCU row to the next; both 0
  // in a store of one MCU.
  std::size_t mcuStride_ = 0, rowStride_ = 0;
  std::vector<int16_t> data_;  // 16-byte aligned, as are all blocks (128 bytes each)
};

// A block of an MCU and its samples in a band of planes that holds one MCU
// row of each component in whole blocks (the encoder's and the decoder's):
// where the block lies among its component's blocks of the MCU, and where
// its samples lie for the MCU at the left edge.  The list of an MCU's blocks
// is made once, so the work per block is one library call.
template <class Sample>
struct BandBlock {
  int component;
  int offset;       // values from the MCU's first block of the component
  Sample* samples;  // for MCU 0; MCU m lies m * mcuWidth samples further
  int mcuWidth;
  int step;
  const uint16_t* table;  // the component's quantisation table, in the form the DCT wants
};

// Appends the blocks of an MCU of component c (in store order) whose band
// plane begins at band.
template <class Sample>
void addBandBlocks(std::vector<BandBlock<Sample>>& list, int c, const ComponentLayout& l, Sample* band, int step,
                   const uint16_t* table) {
  for (int y = 0; y < l.v; ++y)
    for (int x = 0; x < l.h; ++x)
      list.push_back({c, (y * l.h + x) * 64, band + static_cast<std::size_t>(y) * 8 * step + x * 8, l.h * 8, step, table});
}

// The block stores of all components, for the whole frame or one MCU.
struct FrameBlocks {
  std::vector<BlockStore> components;
  FrameBlocks(const FrameLayout& layout, bool wholeFrame);
};

}  // namespace jpeg_example
