// Fills of 16-, 64- and 128-bit values: the value at *pVal (read once, no
// alignment needed) written to len >= 1 consecutive elements at any address.
// Each returns pDst.
#pragma once

#include <cstdint>

namespace zyr {

int16_t* ownzyrsSet_16s(const int16_t* pVal, int16_t* pDst, int len);
int64_t* ownzyrsSet_64s(const int64_t* pVal, int64_t* pDst, int len);
// pVal and pDst address 16-byte values.
uint8_t* ownzyrsSet_128u(const uint8_t* pVal, uint8_t* pDst, int len);

}  // namespace zyr
