// Divisions of 16-bit, complex 16-bit and 8-bit elements with a scale factor,
// by a second array or by a constant.  Internal and unchecked: len >= 1, pointers need no alignment.
//
// The exact value of a scaled division is the quotient times 2^-sf; each
// result is that rounded to the nearest integer (halves to even, except that
// a halfway quotient may go to either neighbour where a reciprocal estimate or
// a rounded reciprocal is used) and saturated to the element's range.  The
// kernels that return an int32_t return non-zero when a divisor was zero.
#pragma once

#include <cstdint>

namespace zyr {

// A complex 16-bit element: real part first.
struct Int16Complex {
  int16_t re, im;
};

// pDst[i] = pSrc2[i] / pSrc1[i] * 2^-sf, sf in -1022..111.  A zero divisor
// gives 32767, -32768 or 0 as the dividend is positive, negative or 0.
int32_t ownzyrsDivScaled_16s(const int16_t* pSrc1, const int16_t* pSrc2, int16_t* pDst, int len, int sf);

// pDst[i] = pSrc2[i] / pSrc1[i] * 2^-sf, sf in -1023..1022; 0 / 0 gives 0.
int32_t ownzyrsDivScaled_16sc(const Int16Complex* pSrc1, const Int16Complex* pSrc2, Int16Complex* pDst, int len,
                              int sf);

// pDst[i] = pSrc[i] / val * 2^-sf, val non-zero, sf in -127..126.
void ownzyrsDivCScaled_16s(const int16_t* pSrc, int16_t val, int16_t* pDst, int len, int sf);

// pDst[i] = pSrc[i] / val * 2^-sf; val holds the real part in its low and the
// imaginary part in its high 16 bits, non-zero; sf in -1023..1022.
void ownzyrsDivCScaled_16sc(const Int16Complex* pSrc, uint32_t val, Int16Complex* pDst, int len, int sf);

// pDst[i] = pSrc2[i] / pSrc1[i] * 2^-sf, sf >= -23.  A zero divisor gives 255,
// or 0 for a zero dividend.
int32_t ownzyrsDivScaled_8u(const uint8_t* pSrc1, const uint8_t* pSrc2, uint8_t* pDst, int len, int sf);

// pDst[i] = pSrc[i] / val * 2^-sf, val non-zero, sf in -23..126.
void ownzyrsDivCScaled_8u(const uint8_t* pSrc, uint8_t val, uint8_t* pDst, int len, int sf);

}  // namespace zyr
