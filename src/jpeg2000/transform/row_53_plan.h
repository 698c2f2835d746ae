// Which values of k a 16-bit 5/3 row loop computes in scalar code and which in
// blocks of 16-bit wrapping arithmetic.  The split is part of the results
// (the two differ once a sum leaves the 16-bit range), so it is fixed by the
// addresses where the loop starts, in bytes and samples, the same in every
// build whatever its vector width.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zyr::j2k {

// k in [0, head) scalar, [head, head + blocks) in blocks, the rest scalar.
struct RowSplit {
  size_t head = 0;
  size_t blocks = 0;
};

inline uintptr_t addressOf(const void* p) { return reinterpret_cast<uintptr_t>(p); }

// The forward loop: the source moves on by 4 bytes per k, the bands by 2.
inline RowSplit forwardRowSplit(const void* src, const void* low, const void* high, size_t count) {
  const uintptr_t s = addressOf(src), l = addressOf(low), h = addressOf(high);
  RowSplit split;
  if (s % 8 == 0 && l % 16 == 0 && h % 16 == 0) {
    split.blocks = count / 8 * 8;
    return split;
  }
  if (h % 2 != 0) {
    split.head = count;
    return split;
  }
  size_t head = 1;
  while ((h + 2 * head) % 16 != 0) ++head;
  if ((s + 4 * head) % 8 != 0 && (l + 2 * head) % 16 == 14) ++head;
  if (head >= count) {
    split.head = count;
    return split;
  }
  split.head = head;
  split.blocks = (count - head) / 8 * 8;
  return split;
}

// The inverse loop: the destination moves on by 4 bytes per k, the bands by 2.
inline RowSplit inverseRowSplit(const void* low, const void* high, const void* dst, size_t count) {
  const uintptr_t l = addressOf(low), h = addressOf(high), d = addressOf(dst);
  RowSplit split;
  const auto blocksWhile = [](size_t remaining, size_t size, size_t atLeast) {
    return remaining >= atLeast ? (remaining - atLeast) / size * size + size : 0;
  };
  if (l % 16 == 0 && h % 16 == 0 && d % 16 == 0) {
    split.blocks = blocksWhile(count, 8, 9);
    return split;
  }
  if (l % 2 != 0) {
    split.head = count;
    return split;
  }
  size_t head = 1;
  while ((l + 2 * head) % 16 != 0) ++head;
  if (head >= count) {
    split.head = count;
    return split;
  }
  split.head = head;
  const size_t remaining = count - head;
  const uintptr_t dAt = (d + 4 * head) % 16;
  if ((h + 2 * head) % 16 == 0 && (dAt == 0 || dAt == 12 || dAt == 14)) {
    split.blocks = blocksWhile(remaining, 8, 9);
  } else {
    split.blocks = blocksWhile(remaining, 4, 8);
  }
  return split;
}

}  // namespace zyr::j2k
