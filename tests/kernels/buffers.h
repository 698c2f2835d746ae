// Outputs padded with junk bytes on both sides, at a chosen offset from a
// 64-byte boundary; after a call, padIntact() says whether the kernel wrote
// only where it may.  Inputs go flush against a guard page instead
// (support/guarded_buffer.h), so that a read past their end faults.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "support/guarded_buffer.h"

namespace zyr::kernels {

using test::kJunk;

// Junk bytes before and after every output; a multiple of the widest vector.
inline constexpr int kPadBytes = 64;

// `height` rows of `rowBytes` bytes, `step` bytes apart, the first one
// `offset` bytes past a 64-byte boundary.  The bytes between rows are padding
// too.
class PaddedImage {
 public:
  PaddedImage(int rowBytes, int height, int step, int offset)
      : rowBytes_(rowBytes), height_(height), step_(step), lead_(kPadBytes + offset),
        buffer_(static_cast<std::size_t>(kPadBytes + offset) + static_cast<std::size_t>(height - 1) * step +
                    rowBytes + kPadBytes,
                test::Flush::kStart) {}

  uint8_t* data() { return buffer_.data() + lead_; }
  template <class T>
  T* as() { return reinterpret_cast<T*>(data()); }
  uint8_t* row(int y) { return data() + static_cast<std::ptrdiff_t>(y) * step_; }
  int step() const { return step_; }
  std::vector<uint8_t> rowBytes(int y) { return {row(y), row(y) + rowBytes_}; }

  // Every byte outside the rows still holds kJunk.
  ::testing::AssertionResult padIntact() const {
    const uint8_t* base = buffer_.data();
    const std::size_t total = buffer_.size();
    std::size_t at = 0;
    for (int y = 0; y <= height_; ++y) {
      const std::size_t end = y < height_ ? lead_ + static_cast<std::size_t>(y) * step_ : total;
      for (; at < end; ++at)
        if (base[at] != kJunk)
          return ::testing::AssertionFailure() << "byte " << static_cast<std::ptrdiff_t>(at - lead_)
                                               << " from the start changed to " << int{base[at]};
      at = end + rowBytes_;
    }
    return ::testing::AssertionSuccess();
  }

 private:
  int rowBytes_, height_, step_;
  std::size_t lead_;
  test::GuardedBuffer buffer_;
};

// One row of `bytes` bytes.
class PaddedBuffer : public PaddedImage {
 public:
  PaddedBuffer(std::size_t bytes, int offset) : PaddedImage(static_cast<int>(bytes), 1, static_cast<int>(bytes), offset),
                                                bytes_(bytes) {}
  std::vector<uint8_t> bytes() { return {data(), data() + bytes_}; }
  template <class T>
  std::vector<T> values() {
    std::vector<T> v(bytes_ / sizeof(T));
    std::memcpy(v.data(), data(), v.size() * sizeof(T));
    return v;
  }

 private:
  std::size_t bytes_;
};

// A copy of `values` starting `offset` bytes past a 64-byte boundary and
// ending as near the guard page after it as that allows (flush when the
// offset is that of the end): a read past the end reads junk or faults.
template <class T>
class GuardedInput {
 public:
  explicit GuardedInput(const std::vector<T>& values, int offset = -1)
      : buffer_(values.size() * sizeof(T) + slack(values.size() * sizeof(T), offset)) {
    std::memcpy(buffer_.data(), values.data(), values.size() * sizeof(T));
  }
  const T* data() { return reinterpret_cast<const T*>(buffer_.data()); }
  T* mutableData() { return reinterpret_cast<T*>(buffer_.data()); }

 private:
  // Bytes after the values that put their start at `offset` modulo 64, the
  // end of the buffer being page-aligned; none for offset -1.
  static std::size_t slack(std::size_t bytes, int offset) {
    if (offset < 0) return 0;
    return (static_cast<std::size_t>(kPadBytes) * 2 - bytes % kPadBytes - static_cast<std::size_t>(offset)) % kPadBytes;
  }
  test::GuardedBuffer buffer_;
};

}  // namespace zyr::kernels
