// Guarded buffers: caller memory with inaccessible pages on both sides, so a
// single byte read or written outside it faults at once.
//
//   GuardedBuffer buf(bytes);                  // flush against the guard after it
//   GuardedBuffer buf(bytes, Flush::kStart);   // flush against the guard before it
//
// The bytes start out as kJunk, so a test can check what a function left alone.
#pragma once

#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace zyr::test {

inline constexpr uint8_t kJunk = 0xA5;

enum class Flush { kEnd, kStart };

class GuardedBuffer {
 public:
  explicit GuardedBuffer(std::size_t bytes, Flush flush = Flush::kEnd) : bytes_(bytes) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    const std::size_t inner = (bytes + page - 1) / page * page;
    mapBytes_ = inner + 2 * page;
    void* m = mmap(nullptr, mapBytes_, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (m == MAP_FAILED) std::abort();
    map_ = static_cast<uint8_t*>(m);
    if (inner && mprotect(map_ + page, inner, PROT_READ | PROT_WRITE) != 0) std::abort();
    data_ = flush == Flush::kEnd ? map_ + page + inner - bytes : map_ + page;
    std::memset(data_, kJunk, bytes);
  }
  GuardedBuffer(const GuardedBuffer&) = delete;
  GuardedBuffer& operator=(const GuardedBuffer&) = delete;
  ~GuardedBuffer() { munmap(map_, mapBytes_); }

  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  template <class T>
  T* as() { return reinterpret_cast<T*>(data_); }
  std::size_t size() const { return bytes_; }
  void fill(uint8_t v) { std::memset(data_, v, bytes_); }
  std::vector<uint8_t> bytes() const { return {data_, data_ + bytes_}; }
  void readOnly() { protect(PROT_READ); }

 private:
  void protect(int prot) {
    const std::size_t page = static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
    if (mapBytes_ > 2 * page) mprotect(map_ + page, mapBytes_ - 2 * page, prot);
  }
  std::size_t bytes_;
  std::size_t mapBytes_ = 0;
  uint8_t* map_ = nullptr;
  uint8_t* data_ = nullptr;
};

// An image of `height` rows `step` bytes apart whose last row of `rowBytes`
// ends flush against the guard: (height - 1) * step + rowBytes bytes.
class GuardedImage : public GuardedBuffer {
 public:
  GuardedImage(int rowBytes, int height, int step, Flush flush = Flush::kEnd)
      : GuardedBuffer(static_cast<std::size_t>(height - 1) * step + rowBytes, flush), step_(step) {}
  uint8_t* row(int y) { return data() + static_cast<std::ptrdiff_t>(y) * step_; }
  int step() const { return step_; }

 private:
  int step_;
};

}  // namespace zyr::test
