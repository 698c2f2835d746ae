// Row views over caller images: a base pointer and a row step in bytes, with
// row offsets computed at pointer width so that large images cannot wrap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace zyr {

template <class T>
class Rows {
 public:
  using Byte = std::conditional_t<std::is_const_v<T>, const uint8_t, uint8_t>;

  Rows(T* base, int stepBytes) : base_(reinterpret_cast<Byte*>(base)), step_(stepBytes) {}

  // The first element of row y.  The pointer may be misaligned for T: reach
  // elements through loadAt/storeAt or unaligned vector loads.
  T* row(int y) const { return reinterpret_cast<T*>(base_ + static_cast<std::ptrdiff_t>(y) * step_); }
  Byte* rowBytes(int y) const { return base_ + static_cast<std::ptrdiff_t>(y) * step_; }
  std::ptrdiff_t step() const { return step_; }

 private:
  Byte* base_;
  std::ptrdiff_t step_;
};

}  // namespace zyr
