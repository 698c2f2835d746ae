// The 16-bit 9/7 column lifting steps' plain forms (every column in single
// samples) and the rule for their vector columns.
#pragma once

#include <cstddef>
#include <cstdint>

namespace zyr {
namespace j2k {

// The columns [first, first + count) of the 16-bit inverse OddNew step
// computed in vector code, whose d1 difference wraps instead of saturating.
struct VectorColumns {
  size_t first = 0, count = 0;
};
VectorColumns inverseLiftVectorColumns(const int16_t* pHighPrev, const int16_t* pEvenPending, const int16_t* pOddNew,
                                       const int16_t* pEvenNew, size_t width);

}  // namespace j2k

namespace plain {
void inverseColLift97(const int16_t* pLow, const int16_t* pHighPrev, const int16_t* pHigh, const int16_t* pDstPrev,
                      int16_t* pOddPending, int16_t* pEvenPending, int16_t* pOddNew, int16_t* pEvenNew, int width);
}  // namespace plain

}  // namespace zyr
