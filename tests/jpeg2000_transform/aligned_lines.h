// Lines at chosen absolute addresses: a 64-byte aligned block and a byte
// offset into it, for the tests that pin which samples take which code.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace zyr::test {

class AlignedBlock {
 public:
  explicit AlignedBlock(size_t bytes) : bytes_((bytes + 63) / 64 * 64), data_(static_cast<uint8_t*>(std::aligned_alloc(64, bytes_))) {
    std::memset(data_.get(), 0, bytes_);
  }
  // A line whose sample 0 lies `offset` bytes into the block (offset past
  // the border the line needs).
  template <class T>
  T* at(size_t offset) {
    return reinterpret_cast<T*>(data_.get() + offset);
  }

 private:
  struct Free {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  size_t bytes_;
  std::unique_ptr<uint8_t, Free> data_;
};

template <class T>
void setAt(T* line, std::ptrdiff_t i, T v) {
  std::memcpy(reinterpret_cast<uint8_t*>(line) + i * static_cast<std::ptrdiff_t>(sizeof(T)), &v, sizeof(T));
}
template <class T>
T getAt(const T* line, std::ptrdiff_t i) {
  T v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(line) + i * static_cast<std::ptrdiff_t>(sizeof(T)), sizeof(T));
  return v;
}

}  // namespace zyr::test
