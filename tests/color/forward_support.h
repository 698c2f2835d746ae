// Helpers of the forward colour conversion tests: guarded planes at odd
// addresses, and comparison of a converted image with its plain form.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/random.h"

namespace zyr::test::forward {

// A guarded image whose rows start at odd distances: step = rowBytes + pad.
struct Plane {
  Plane(int rowBytes, int height, int pad = 3) : rowBytes(rowBytes), image(rowBytes, height, rowBytes + pad) {}
  uint8_t* row(int y) { return image.row(y); }
  int step() const { return image.step(); }
  std::vector<uint8_t> rowBytesAt(int y) { return {row(y), row(y) + rowBytes}; }
  // The bytes between rows (step - rowBytes after every row but the last).
  bool gapsUntouched() {
    for (int y = 0; y + 1 < height(); ++y)
      for (int x = rowBytes; x < step(); ++x)
        if (row(y)[x] != kJunk) return false;
    return true;
  }
  int height() const { return static_cast<int>((image.size() - rowBytes) / image.step()) + 1; }
  int rowBytes;
  GuardedImage image;
};

inline std::unique_ptr<Plane> randomPlane(Rng& rng, int rowBytes, int height, int pad = 3) {
  auto p = std::make_unique<Plane>(rowBytes, height, pad);
  rng.fill(p->image.data(), p->image.size(), 0, 255);
  return p;
}

// The widths every fast path is held against its plain form at.
inline std::vector<int> allWidths() {
  std::vector<int> w;
  for (int i = 1; i <= 70; ++i) w.push_back(i);
  return w;
}
inline constexpr int kOddHeights[] = {1, 3};

}  // namespace zyr::test::forward
