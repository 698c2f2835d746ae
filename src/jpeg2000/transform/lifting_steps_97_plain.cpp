// The plain forms of lifting_steps_97_forms.h: each value in turn, for
// the vector kernels to be held against.
#include "jpeg2000/transform/lifting_steps_97.h"
#include "jpeg2000/transform/lifting_steps_97_forms.h"

namespace zyr {
namespace j2k {
using namespace lift97;
}  // namespace j2k

void plain::inverseColLift97(const int16_t* pLow, const int16_t* pHighPrev, const int16_t* pHigh,
                             const int16_t* pDstPrev, int16_t* pOddPending, int16_t* pEvenPending, int16_t* pOddNew,
                             int16_t* pEvenNew, int width) {
  j2k::inverseQ15<true>(pLow, pHighPrev, pHigh, pDstPrev, pOddPending, pEvenPending, pOddNew, pEvenNew,
                        static_cast<size_t>(width));
}

}  // namespace zyr
