// The 4x4 photo core transform as ITU-T T.832 writes it, for checking the
// library against: its 2x2 Hadamard step T2x2h, the odd rotation T_odd, the
// odd-odd rotation T_odd_odd and the two stages over a block, in the
// standard's own C-like notation.  One text, three number types:
//  - int16_t: C's arithmetic on 16-bit variables is the 16s form (each
//    expression evaluated in int, each assignment reduced to 16 bits);
//  - Wrap32: every operation wraps to 32 bits, the 32s form;
//  - Real: double precision with each shift a product and the rounding
//    constants dropped, the float form up to rounding.
#pragma once

#include <cstdint>

namespace zyr::test::t832 {

struct Wrap32 {
  int32_t v = 0;
  Wrap32() = default;
  Wrap32(int64_t x) : v(static_cast<int32_t>(static_cast<uint32_t>(x))) {}  // NOLINT: implicit on purpose
  friend Wrap32 operator+(Wrap32 a, Wrap32 b) { return int64_t{a.v} + b.v; }
  friend Wrap32 operator-(Wrap32 a, Wrap32 b) { return int64_t{a.v} - b.v; }
  friend Wrap32 operator*(Wrap32 a, Wrap32 b) { return int64_t{a.v} * b.v; }
  friend Wrap32 operator-(Wrap32 a) { return -int64_t{a.v}; }
  friend Wrap32 operator>>(Wrap32 a, int k) { return a.v >> k; }
  Wrap32& operator+=(Wrap32 b) { return *this = *this + b; }
  Wrap32& operator-=(Wrap32 b) { return *this = *this - b; }
};

struct Real {
  double v = 0;
  Real() = default;
  explicit Real(double x) : v(x) {}
  friend Real operator+(Real a, Real b) { return Real(a.v + b.v); }
  friend Real operator-(Real a, Real b) { return Real(a.v - b.v); }
  friend Real operator-(Real a) { return Real(-a.v); }
  friend Real operator*(int k, Real a) { return Real(k * a.v); }
  friend Real operator+(Real a, int) { return a; }  // a rounding constant
  friend Real operator>>(Real a, int k) { return Real(a.v / (1 << k)); }
  Real& operator+=(Real b) { return *this = *this + b; }
  Real& operator-=(Real b) { return *this = *this - b; }
};

template <class N>
void T2x2h(N& a, N& b, N& c, N& d, int R) {
  a += d;
  b -= c;
  const N t1 = ((a - b + R) >> 1);
  const N t2 = c;
  c = t1 - d;
  d = t1 - t2;
  a -= d;
  b += c;
}

template <class N>
void fwdT_odd(N& a, N& b, N& c, N& d) {
  b -= c;
  a += d;
  c += ((b + 1) >> 1);
  d = ((a + 1) >> 1) - d;
  b -= ((3 * a + 4) >> 3);
  a += ((3 * b + 4) >> 3);
  d -= ((3 * c + 4) >> 3);
  c += ((3 * d + 4) >> 3);
  d += (b >> 1);
  c -= ((a + 1) >> 1);
  b -= d;
  a += c;
}

template <class N>
void invT_odd(N& a, N& b, N& c, N& d) {
  b += d;
  a -= c;
  d -= (b >> 1);
  c += ((a + 1) >> 1);
  a -= ((3 * b + 4) >> 3);
  b += ((3 * a + 4) >> 3);
  c -= ((3 * d + 4) >> 3);
  d += ((3 * c + 4) >> 3);
  c -= ((b + 1) >> 1);
  d = ((a + 1) >> 1) - d;
  b += c;
  a -= d;
}

template <class N>
void fwdT_odd_odd(N& a, N& b, N& c, N& d) {
  b = -b;
  c = -c;
  d += a;
  c -= b;
  const N t1 = d >> 1;
  const N t2 = c >> 1;
  a -= t1;
  b += t2;
  a += ((3 * b + 4) >> 3);
  b -= ((3 * a + 3) >> 2);
  a += ((3 * b + 3) >> 3);
  b -= t2;
  a += t1;
  c += b;
  d -= a;
}

template <class N>
void invT_odd_odd(N& a, N& b, N& c, N& d) {
  d += a;
  c -= b;
  const N t1 = d >> 1;
  const N t2 = c >> 1;
  a -= t1;
  b += t2;
  a -= ((3 * b + 3) >> 3);
  b += ((3 * a + 3) >> 2);
  a -= ((3 * b + 4) >> 3);
  b -= t2;
  a += t1;
  c += b;
  d -= a;
  b = -b;
  c = -c;
}

template <class N>
void fwdCoreTransform4x4(N (&p)[16]) {
  T2x2h(p[0], p[3], p[12], p[15], 0);
  T2x2h(p[1], p[2], p[13], p[14], 0);
  T2x2h(p[5], p[6], p[9], p[10], 0);
  T2x2h(p[4], p[7], p[8], p[11], 0);
  T2x2h(p[0], p[1], p[4], p[5], 1);
  fwdT_odd(p[2], p[3], p[6], p[7]);
  fwdT_odd(p[8], p[12], p[9], p[13]);
  fwdT_odd_odd(p[10], p[11], p[14], p[15]);
}

template <class N>
void invCoreTransform4x4(N (&p)[16]) {
  T2x2h(p[0], p[1], p[4], p[5], 1);
  invT_odd(p[2], p[3], p[6], p[7]);
  invT_odd(p[8], p[12], p[9], p[13]);
  invT_odd_odd(p[10], p[11], p[14], p[15]);
  T2x2h(p[0], p[3], p[12], p[15], 0);
  T2x2h(p[1], p[2], p[13], p[14], 0);
  T2x2h(p[5], p[6], p[9], p[10], 0);
  T2x2h(p[4], p[7], p[8], p[11], 0);
}

}  // namespace zyr::test::t832
