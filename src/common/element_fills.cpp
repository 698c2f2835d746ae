// Element fills over the pattern engine of the byte fills: the value's bytes
// repeated in phase from pDst, long runs streamed past the caches.
#include "common/element_fills.h"

#include <cstring>

#include "common/fill.h"

namespace zyr {
namespace {

template <std::size_t kElementBytes>
void fillElements(const void* pVal, void* pDst, int len) {
  uint8_t pattern[fill::kVectorBytes];
  for (std::size_t i = 0; i < fill::kVectorBytes; i += kElementBytes) std::memcpy(pattern + i, pVal, kElementBytes);
  fill::repeat(static_cast<uint8_t*>(pDst), fill::byteCount(len, kElementBytes), pattern, fill::kElementStream);
}

}  // namespace

int16_t* ownzyrsSet_16s(const int16_t* pVal, int16_t* pDst, int len) {
  fillElements<sizeof(int16_t)>(pVal, pDst, len);
  return pDst;
}

int64_t* ownzyrsSet_64s(const int64_t* pVal, int64_t* pDst, int len) {
  fillElements<sizeof(int64_t)>(pVal, pDst, len);
  return pDst;
}

uint8_t* ownzyrsSet_128u(const uint8_t* pVal, uint8_t* pDst, int len) {
  fillElements<fill::kVectorBytes>(pVal, pDst, len);
  return pDst;
}

}  // namespace zyr
