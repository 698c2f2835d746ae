// The checks every JPEG XR coder shares: the three bit-stream values (the
// stream pointer they name included) and the pending count.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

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

// Element (column, row) of a 4x4 block whose rows lie step bytes apart.
template <class T>
T* blockElement(T* block, uint32_t step, uint32_t column, uint32_t row) {
  using Byte = std::conditional_t<std::is_const_v<T>, const uint8_t, uint8_t>;
  return reinterpret_cast<T*>(reinterpret_cast<Byte*>(block) + static_cast<std::size_t>(step) * row) + column;
}

}  // namespace zyr::jpegxr
