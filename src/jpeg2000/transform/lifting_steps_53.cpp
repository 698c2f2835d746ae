// 5/3 column lifting steps: one row pair of a line-based transform per call,
// every operation in the sample type's wrapping arithmetic in every column, so
// vector and scalar columns agree.
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/lifting_53.h"

namespace zyr {
namespace {

// Runs one row pair of the 5/3 column transform per call, forward or inverse, on 16-bit or 32-bit
// samples. The exported functions only fix the sample type; the two templates check the arguments,
// then apply the shared pair formula to every column. Nothing is kept between calls, so the caller
// passes the previous high or even row back in.
zyrStatusCode width(int w) { return w >= 1 ? zyrStatusOk : zyrStatusBadSize; }

template <class T>
zyrStatusCode forward(const T* pSrc0, const T* pSrc1, const T* pSrc2, T* pLow, const T* pHighPrev, T* pHigh, int w) {
  if (const auto failure =
          check::inOrder(check::pointers(pSrc0, pSrc1, pSrc2, pLow, pHighPrev, pHigh), width(w)))
    return failure;
  // The width check must come first, since a negative w cast to size_t would be a huge column
  // count.
  j2k::eachColumn<T>(0, static_cast<size_t>(w), [&](auto lanes, size_t c) {
    // Sources 10, 20, 13 with previous high 3 give high 20 - (23 >> 1) = 9 and low 10 + (14 >> 2)
    // = 13.
    j2k::forwardPair53(lanes, c, pSrc0, pSrc1, pSrc2, pHighPrev, pHigh, pLow);
  });
  return zyrStatusOk;
}

template <class T>
zyrStatusCode inverse(const T* pLow, const T* pHighPrev, const T* pHigh, const T* pDstPrev, T* pDst1, T* pDst2, int w) {
  if (const auto failure =
          check::inOrder(check::pointers(pLow, pHighPrev, pHigh, pDstPrev, pDst1, pDst2), width(w)))
    return failure;
  j2k::eachColumn<T>(0, static_cast<size_t>(w), [&](auto lanes, size_t c) {
    // pDst2 goes before pDst1 because the even row is solved first; the odd row between pDstPrev
    // and pDst2 needs it.
    j2k::inversePair53(lanes, c, pLow, pHighPrev, pHigh, pDstPrev, pDst2, pDst1);
  });
  return zyrStatusOk;
}

}  // namespace

// Pair sums wrap at 16 bits: 20000 + 20000 becomes -25536, halved to -12768. The inverse forms the
// same wrapped terms, so it still undoes the step.
zyrStatusCode zyriWTFwdColLift_B53_JPEG2K_16s_C1(const int16_t* pSrc0, const int16_t* pSrc1, const int16_t* pSrc2,
                                                 int16_t* pLow, const int16_t* pHighPrev, int16_t* pHigh, int width) {
  return forward(pSrc0, pSrc1, pSrc2, pLow, pHighPrev, pHigh, width);
}
zyrStatusCode zyriWTFwdColLift_B53_JPEG2K_32s_C1(const int32_t* pSrc0, const int32_t* pSrc1, const int32_t* pSrc2,
                                                 int32_t* pLow, const int32_t* pHighPrev, int32_t* pHigh, int width) {
  return forward(pSrc0, pSrc1, pSrc2, pLow, pHighPrev, pHigh, width);
}
zyrStatusCode zyriWTInvColLift_B53_JPEG2K_16s_C1(const int16_t* pLow, const int16_t* pHighPrev, const int16_t* pHigh,
                                                 const int16_t* pDstPrev, int16_t* pDst1, int16_t* pDst2, int width) {
  return inverse(pLow, pHighPrev, pHigh, pDstPrev, pDst1, pDst2, width);
}
zyrStatusCode zyriWTInvColLift_B53_JPEG2K_32s_C1(const int32_t* pLow, const int32_t* pHighPrev, const int32_t* pHigh,
                                                 const int32_t* pDstPrev, int32_t* pDst1, int32_t* pDst2, int width) {
  return inverse(pLow, pHighPrev, pHigh, pDstPrev, pDst1, pDst2, width);
}

}  // namespace zyr
