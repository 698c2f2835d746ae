// The forward DCT of the 8-bit kernels as plain formulas, for them to be held
// against: the 16-bit column butterfly value by value, then each row's sums
// and differences weighted in 64 bits and rounded as the pair multiply-adds
// round.
#include "common/scalar.h"
#include "jpeg/dct/dct_constants.h"
#include "jpeg/dct/fixed_point.h"
#include "jpeg/dct/forward_dct.h"

namespace zyr {
namespace {

namespace dct = jpeg::dct;
using dct::kBlockValues;
using dct::kRows;
using dct::kRowWeights;
using dct::kWeightSetOfRow;
namespace fx = dct::fx;

}  // namespace

// The column loop reads all 64 inputs into `mid` before the row loop stores anything, so pDst may
// equal pSrc.
void scalar::dctFwd8x8(const int16_t* pSrc, int16_t* pDst) {
  using namespace fx;
  int16_t mid[kBlockValues];
  for (int c = 0; c < kRows; ++c) {
    int16_t x[kRows], y[kRows];
    for (int r = 0; r < kRows; ++r) x[r] = loadAt<int16_t>(pSrc, kRows * r + c);
    const int16_t p1 = shl(adds(x[1], x[6]), 3), p2 = shl(adds(x[2], x[5]), 3);
    const int16_t m12 = subs(p1, p2), s12 = adds(p1, p2);
    const int16_t p0 = adds(x[0], x[7]), p3 = adds(x[3], x[4]);
    const int16_t m03 = shl(subs(p0, p3), 3), s03 = shl(adds(p0, p3), 3);
    // A column of ones gives s03 = s12 = 32, so y[0] = 64 and y[4] = 0; eight such columns make
    // pDst[0] = (512 * 2^14 + 2^19) >> 20 = 8.
    y[0] = adds(s03, s12);
    y[4] = subs(s03, s12);
    y[2] = odd(adds(hi(m12, dct::kTan2), m03));
    y[6] = odd(subs(hi(m03, dct::kTan2), m12));
    // One bit more than q4 and q7 get: cos(pi/4) * 2^16 does not fit a signed 16-bit multiplier,
    // so `hi` returns half the product.
    const int16_t q6 = shl(subs(x[1], x[6]), 4), q5 = shl(subs(x[2], x[5]), 4);
    const int16_t e = odd(hi(adds(q6, q5), dct::kCos4)), f = hi(subs(q6, q5), dct::kCos4);
    const int16_t q4 = shl(subs(x[3], x[4]), 3), q7 = shl(subs(x[0], x[7]), 3);
    const int16_t a4 = adds(q4, f), b4 = subs(q4, f), a7 = adds(q7, e), b7 = subs(q7, e);
    y[1] = odd(adds(hi(a4, dct::kTan1), a7));
    y[7] = subs(hi(a7, dct::kTan1), a4);
    // tan(3 pi/16), about 0.668, is also too large for `hi`; the constant holds it less one, and
    // adding b4 back restores the full product.
    y[3] = subs(b7, adds(hi(b4, dct::kTan3m), b4));
    y[5] = adds(adds(hi(b7, dct::kTan3m), b7), b4);
    for (int v = 0; v < kRows; ++v) mid[kRows * v + c] = y[v];
  }
  for (int v = 0; v < kRows; ++v) {
    // The tangent butterfly leaves each row short of a cosine factor, which the weights of its
    // group supply.
    const auto& t = kRowWeights[kWeightSetOfRow[v]];
    const int64_t a = t[0], c1 = t[1], c2 = t[2], c3 = t[3], c5 = t[5], c6 = t[6], c7 = t[7];
    int64_t s[4], d[4];
    for (int i = 0; i < 4; ++i) {
      // Saturates before widening, as the 16-bit lanes do: 32767 - (-32768) gives 32767 here, not
      // 65535.
      s[i] = adds(mid[kRows * v + i], mid[kRows * v + 7 - i]);
      d[i] = subs(mid[kRows * v + i], mid[kRows * v + 7 - i]);
    }
    const int64_t p[kRows] = {
        a * (s[0] + s[1] + s[2] + s[3]),
        c1 * d[0] + c3 * d[1] + c5 * d[2] + c7 * d[3],
        c2 * s[0] + c6 * s[1] - c6 * s[2] - c2 * s[3],
        c3 * d[0] - c7 * d[1] - c1 * d[2] - c5 * d[3],
        a * (s[0] - s[1] - s[2] + s[3]),
        c5 * d[0] - c1 * d[1] + c7 * d[2] + c3 * d[3],
        c6 * s[0] - c2 * s[1] + c2 * s[2] - c6 * s[3],
        c7 * d[0] - c5 * d[1] + c3 * d[2] - c1 * d[3],
    };
    // wrap32 mirrors the 32-bit lanes: four sums of 32767 in row 0 pass 2^31 once the rounder is
    // added, and give -2048.
    for (int u = 0; u < kRows; ++u)
      storeAt<int16_t>(pDst, kRows * v + u, saturateI16(wrap32(p[u] + dct::kForwardRowRounder) >> dct::kForwardRowShift));
  }
}

}  // namespace zyr
