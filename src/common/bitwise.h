// Bitwise image operations on 32-bit elements beside the AND with a constant
// of array.h: AND, OR and XOR with per-channel constants or with a second
// image, over 1, 3 or 4 channels.  Internal and unchecked: width and height
// are at least 1, steps are byte distances between rows, no pointer needs any
// alignment.  Keep-alpha members compute channels 0 to 2 of each 4-element
// pixel and leave the destination's fourth element as it was.
#pragma once

#include <cstdint>

namespace zyr {

// With constants: value[c] for channel c (3 of them for C3 and keep-alpha).
#define ZYR_BITWISE_CONSTANT_MEMBERS(Op)                                                                  \
  void ownzj_##Op##C_32u_C1R(uint32_t value, const uint32_t* pSrc, int srcStep, uint32_t* pDst,          \
                             int dstStep, int width, int height);                                         \
  void ownzj_##Op##C_32u_C3R(const uint32_t* value, const uint32_t* pSrc, int srcStep, uint32_t* pDst,   \
                             int dstStep, int width, int height);                                         \
  void ownzj_##Op##C_32u_C4R(const uint32_t* value, const uint32_t* pSrc, int srcStep, uint32_t* pDst,   \
                             int dstStep, int width, int height);                                         \
  void ownzj_##Op##CKeepAlpha_32u_C4R(const uint32_t* value, const uint32_t* pSrc, int srcStep,          \
                                      uint32_t* pDst, int dstStep, int width, int height);
// With a second image, element by element.
#define ZYR_BITWISE_IMAGE_MEMBERS(Op)                                                                     \
  void ownzj_##Op##_32u_C1R(const uint32_t* pSrc1, int src1Step, const uint32_t* pSrc2, int src2Step,    \
                            uint32_t* pDst, int dstStep, int width, int height);                          \
  void ownzj_##Op##KeepAlpha_32u_C4R(const uint32_t* pSrc1, int src1Step, const uint32_t* pSrc2,         \
                                     int src2Step, uint32_t* pDst, int dstStep, int width, int height);

// The C1 AND with a constant is the kernel of ownzj_AndC_32u_C1R (array.h);
// every other member is here.
void ownzj_AndC_32u_C3R(const uint32_t* value, const uint32_t* pSrc, int srcStep, uint32_t* pDst, int dstStep,
                        int width, int height);
void ownzj_AndC_32u_C4R(const uint32_t* value, const uint32_t* pSrc, int srcStep, uint32_t* pDst, int dstStep,
                        int width, int height);
void ownzj_AndCKeepAlpha_32u_C4R(const uint32_t* value, const uint32_t* pSrc, int srcStep, uint32_t* pDst,
                                 int dstStep, int width, int height);
ZYR_BITWISE_IMAGE_MEMBERS(And)
ZYR_BITWISE_CONSTANT_MEMBERS(Or)
ZYR_BITWISE_IMAGE_MEMBERS(Or)
ZYR_BITWISE_CONSTANT_MEMBERS(Xor)
ZYR_BITWISE_IMAGE_MEMBERS(Xor)

#undef ZYR_BITWISE_CONSTANT_MEMBERS
#undef ZYR_BITWISE_IMAGE_MEMBERS

}  // namespace zyr
