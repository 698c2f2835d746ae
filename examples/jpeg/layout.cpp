#include "layout.h"

#include <algorithm>

namespace jpeg_example {

namespace {
int ceilDiv(int a, int b) { return (a + b - 1) / b; }
// log2 of a factor of 1, 2 or 4; -1 for 3.
int factorShift(int factor) { return factor == 1 ? 0 : factor == 2 ? 1 : factor == 4 ? 2 : -1; }
}  // namespace

FrameLayout::FrameLayout(const Frame& frame) : width(frame.width), height(frame.height) {
  const int maxH = frame.maxH(), maxV = frame.maxV();
  // The one component of a grey frame is coded in MCUs of one block whatever
  // its factors (a non-interleaved scan, T.81 A.2.2).
  const bool single = frame.components.size() == 1;
  mcuWidth = single ? 8 : 8 * maxH;
  mcuHeight = single ? 8 : 8 * maxV;
  mcusWide = ceilDiv(width, mcuWidth);
  mcusHigh = ceilDiv(height, mcuHeight);
  for (const Component& c : frame.components) {
    ComponentLayout l;
    l.h = single ? 1 : c.h;
    l.v = single ? 1 : c.v;
    l.width = ceilDiv(width * c.h, maxH);
    l.height = ceilDiv(height * c.v, maxV);
    l.blocksWide = ceilDiv(l.width, 8);
    l.blocksHigh = ceilDiv(l.height, 8);
    components.push_back(l);
  }
}

void BlockStore::allocate(const FrameLayout& frame, const ComponentLayout& component, bool wholeFrame) {
  h_ = component.h;
  v_ = component.v;
  hShift_ = factorShift(h_);
  vShift_ = factorShift(v_);
  const std::size_t mcuValues = static_cast<std::size_t>(h_) * v_ * 64;
  mcuStride_ = wholeFrame ? mcuValues : 0;
  rowStride_ = wholeFrame ? mcuValues * frame.mcusWide : 0;
  data_.assign(wholeFrame ? rowStride_ * frame.mcusHigh : mcuValues, 0);
}

FrameBlocks::FrameBlocks(const FrameLayout& layout, bool wholeFrame) {
  for (const ComponentLayout& c : layout.components) {
    BlockStore s;
    s.allocate(layout, c, wholeFrame);
    components.push_back(std::move(s));
  }
}

}  // namespace jpeg_example
