// The checks every JPEG XR coder shares: the three bit-stream values (the
// stream pointer they name included) and the pending count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "jpegxr/bit_reader.h"
#include "zyrjp/types.h"

namespace zyr::jpegxr {

template <class Byte>
constexpr zyrStatusCode streamPointers(Byte* const* ppBitStream, const uint32_t* pBitBuf, const uint32_t* pNumBits) {
  return ppBitStream && *ppBitStream && pBitBuf && pNumBits ? zyrStatusOk : zyrStatusNullPointer;
}

constexpr zyrStatusCode pendingCount(uint32_t numBits) {
  return numBits <= kBufferBits ? zyrStatusOk : zyrStatusValueOutOfRange;
}

constexpr zyrStatusCode atMost(uint32_t value, uint32_t limit) {
  return value <= limit ? zyrStatusOk : zyrStatusValueOutOfRange;
}

// The luma (0) or chroma (1) tables: any other selector would index past them.
constexpr zyrStatusCode chromaSelector(int64_t chroma) {
  return chroma == 0 || chroma == 1 ? zyrStatusOk : zyrStatusParameterOutOfRange;
}

// Element (column, row) of a 4x4 block whose rows lie step bytes apart.  No
// alignment is asked of the block or the step, so elements move by memcpy.
template <class T>
T loadElement(const T* block, uint32_t step, uint32_t column, uint32_t row) {
  T v;
  std::memcpy(&v, reinterpret_cast<const uint8_t*>(block) + static_cast<std::size_t>(step) * row + column * sizeof(T),
              sizeof v);
  return v;
}
template <class T>
void storeElement(T* block, uint32_t step, uint32_t column, uint32_t row, T v) {
  std::memcpy(reinterpret_cast<uint8_t*>(block) + static_cast<std::size_t>(step) * row + column * sizeof(T), &v,
              sizeof v);
}

}  // namespace zyr::jpegxr
