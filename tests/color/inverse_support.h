// Helpers of the tests of the conversions from YCbCr: guarded planes filled
// with random samples, and plane-pointer arrays over them.
#pragma once

#include <memory>
#include <vector>

#include "support/guarded_buffer.h"
#include "support/random.h"

namespace zyr::test {

// `count` guarded planes of `height` rows of `rowBytes` bytes, `step` apart.
class Planes {
 public:
  Planes(int count, int rowBytes, int height, int step) {
    for (int k = 0; k < count; ++k) planes_.push_back(std::make_unique<GuardedImage>(rowBytes, height, step));
    for (auto& p : planes_) {
      pointers_.push_back(p->data());
      constPointers_.push_back(p->data());
    }
  }
  void randomize(Rng& rng, int lo = 0, int hi = 255) {
    for (auto& p : planes_) rng.fill(p->data(), p->size(), lo, hi);
  }
  void fill(int plane, uint8_t v) { planes_[plane]->fill(v); }
  GuardedImage& operator[](int k) { return *planes_[k]; }
  const uint8_t* const* in() const { return constPointers_.data(); }
  uint8_t* const* out() { return pointers_.data(); }
  int step() const { return planes_[0]->step(); }

 private:
  std::vector<std::unique_ptr<GuardedImage>> planes_;
  std::vector<uint8_t*> pointers_;
  std::vector<const uint8_t*> constPointers_;
};

// Rows of `rowBytes` of an image `step` apart, as vectors, and the bytes
// between rows (which a conversion must leave as kJunk).
inline std::vector<uint8_t> rowOf(GuardedImage& img, int y, int rowBytes) {
  return {img.row(y), img.row(y) + rowBytes};
}
inline bool gapsUntouched(GuardedImage& img, int height, int rowBytes) {
  for (int y = 0; y + 1 < height; ++y)
    for (int x = rowBytes; x < img.step(); ++x)
      if (img.row(y)[x] != kJunk) return false;
  return true;
}

}  // namespace zyr::test
