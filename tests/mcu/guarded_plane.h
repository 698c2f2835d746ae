// A plane of 16-bit samples at a chosen offset from a multiple of 16 bytes,
// ending (but for the few bytes that reach the next multiple of 16) at a
// guard page; those bytes stay junk unless something writes past the plane.
#pragma once

#include <cstring>
#include <vector>

#include "support/guarded_buffer.h"

namespace zyr::test::mcu {

class GuardedPlane {
 public:
  GuardedPlane(int samples, int offset)
      : bytes_(2 * static_cast<std::size_t>(samples)),
        pad_(static_cast<std::size_t>((16 - offset % 16) % 16)),
        buffer_(bytes_ + pad_) {}
  int16_t* data() { return reinterpret_cast<int16_t*>(buffer_.data()); }
  std::vector<int16_t> values() const {
    std::vector<int16_t> v(bytes_ / 2);
    std::memcpy(v.data(), buffer_.data(), bytes_);
    return v;
  }
  void set(const std::vector<int16_t>& v) { std::memcpy(buffer_.data(), v.data(), bytes_); }
  bool untouched() const {
    const auto b = buffer_.bytes();
    return std::vector<uint8_t>(b.begin(), b.begin() + static_cast<std::ptrdiff_t>(bytes_)) ==
           std::vector<uint8_t>(bytes_, kJunk);
  }
  bool padUntouched() const {
    const auto b = buffer_.bytes();
    for (std::size_t i = bytes_; i < b.size(); ++i)
      if (b[i] != kJunk) return false;
    return true;
  }

 private:
  std::size_t bytes_, pad_;
  GuardedBuffer buffer_;
};

}  // namespace zyr::test::mcu
