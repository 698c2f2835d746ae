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
// all MCU rows of the frame (progressive coding, optimal tables) or one
// (firstMcuRow then tells which).
class BlockStore {
 public:
  void allocate(const FrameLayout& frame, const ComponentLayout& component, int mcuRows);
  // Block x, y of the component's block grid.
  // Factors of 1, 2 and 4 make the MCU and the place in it shifts and masks
  // (this runs for every block a scan codes); a factor of 3 divides.
  int16_t* block(int x, int y) {
    const int mx = hShift_ >= 0 ? x >> hShift_ : x / h_, my = vShift_ >= 0 ? y >> vShift_ : y / v_;
    const std::size_t mcu = static_cast<std::size_t>(my - firstMcuRow) * mcusWide_ + mx;
    const int inMcu = (y - my * v_) * h_ + (x - mx * h_);
    return data_.data() + (mcu * h_ * v_ + inMcu) * 64;
  }
  // The blocks of MCU mx of MCU row my, and all blocks of MCU row my.
  int16_t* mcu(int mx, int my) {
    return data_.data() + (static_cast<std::size_t>(my - firstMcuRow) * mcusWide_ + mx) * h_ * v_ * 64;
  }
  int blocksPerMcuRow() const { return mcusWide_ * h_ * v_; }
  int firstMcuRow = 0;

 private:
  int h_ = 1, v_ = 1, hShift_ = 0, vShift_ = 0, mcusWide_ = 0;  // a shift of -1: no power of two
  std::vector<int16_t> data_;  // 16-byte aligned, as are all blocks (128 bytes each)
};

// The block stores of all components, for the whole frame or one MCU row.
struct FrameBlocks {
  std::vector<BlockStore> components;
  bool wholeFrame = false;
  FrameBlocks(const FrameLayout& layout, bool wholeFrame);
  // Points the stores of one MCU row at MCU row r (nothing for a whole frame).
  void moveToMcuRow(int r);
};

}  // namespace jpeg_example
