// The lifting steps of the 4x4 photo core transform (T.832), written once
// over a number form F: the plain forms of photo_core_forms.h work on one
// block, the vector forms on one block per lane.
//
// A form supplies add, sub, neg and the six shifted terms of the steps:
//   halfDifference<R>(a, b)   (a - b + R) >> 1
//   half(x)                   x >> 1
//   halfUp(x)                 (x + 1) >> 1
//   threeEighthsUp(x)         (3x + 4) >> 3
//   threeEighths(x)           (3x + 3) >> 3
//   threeQuarters(x)          (3x + 3) >> 2
// (the float forms multiply by 0.5, 0.375 and 0.75 instead).  Every step is
// forced inline: a block lives in registers only when the whole transform is
// one function.
#pragma once

namespace zyr::pct {

enum class Direction { kForward, kInverse };

// How step 4 of a Hadamard step forms the new d = d + t - c.  The integer
// forms do not care; in float, (d - c) + t and (d + t) - c round apart.
enum class DSum { kDifferenceFirst, kTermFirst };

template <class F>
struct Lifting {
  using V = typename F::V;

  // 2x2 Hadamard step H(a, b, c, d; R); its own inverse.
  template <int R, DSum kSum = DSum::kDifferenceFirst>
  [[gnu::always_inline]] static inline void hadamard(const F& f, V& a, V& b, V& c, V& d) {
    a = f.add(a, d);
    b = f.sub(b, c);
    const V t = f.sub(f.template halfDifference<R>(a, b), d);
    d = kSum == DSum::kDifferenceFirst ? f.add(f.sub(d, c), t) : f.sub(f.add(d, t), c);
    c = t;
    b = f.add(b, t);
    a = f.sub(a, d);
  }

  // Odd rotation O(a, b, c, d) and its inverse, step by step in reverse.
  [[gnu::always_inline]] static inline void odd(const F& f, V& a, V& b, V& c, V& d) {
    b = f.sub(b, c);
    a = f.add(a, d);
    c = f.add(c, f.halfUp(b));
    d = f.sub(f.halfUp(a), d);
    b = f.sub(b, f.threeEighthsUp(a));
    a = f.add(a, f.threeEighthsUp(b));
    d = f.sub(d, f.threeEighthsUp(c));
    c = f.add(c, f.threeEighthsUp(d));
    d = f.add(d, f.half(b));
    c = f.sub(c, f.halfUp(a));
    b = f.sub(b, d);
    a = f.add(a, c);
  }
  [[gnu::always_inline]] static inline void oddInverse(const F& f, V& a, V& b, V& c, V& d) {
    b = f.add(b, d);
    a = f.sub(a, c);
    d = f.sub(d, f.half(b));
    c = f.add(c, f.halfUp(a));
    a = f.sub(a, f.threeEighthsUp(b));
    b = f.add(b, f.threeEighthsUp(a));
    c = f.sub(c, f.threeEighthsUp(d));
    d = f.add(d, f.threeEighthsUp(c));
    c = f.sub(c, f.halfUp(b));
    d = f.sub(f.halfUp(a), d);
    b = f.add(b, c);
    a = f.sub(a, d);
  }

  // Odd-odd rotation OO(a, b, c, d) and its inverse.
  [[gnu::always_inline]] static inline void oddOdd(const F& f, V& a, V& b, V& c, V& d) {
    b = f.neg(b);
    c = f.neg(c);
    d = f.add(d, a);
    c = f.sub(c, b);
    const V t1 = f.half(d);
    const V t2 = f.half(c);
    a = f.sub(a, t1);
    b = f.add(b, t2);
    a = f.add(a, f.threeEighthsUp(b));
    b = f.sub(b, f.threeQuarters(a));
    a = f.add(a, f.threeEighths(b));
    b = f.sub(b, t2);
    a = f.add(a, t1);
    c = f.add(c, b);
    d = f.sub(d, a);
  }
  [[gnu::always_inline]] static inline void oddOddInverse(const F& f, V& a, V& b, V& c, V& d) {
    d = f.add(d, a);
    c = f.sub(c, b);
    const V t1 = f.half(d);
    const V t2 = f.half(c);
    a = f.sub(a, t1);
    b = f.add(b, t2);
    a = f.sub(a, f.threeEighths(b));
    b = f.add(b, f.threeQuarters(a));
    a = f.sub(a, f.threeEighthsUp(b));
    b = f.sub(b, t2);
    a = f.add(a, t1);
    c = f.add(c, b);
    d = f.sub(d, a);
    b = f.neg(b);
    c = f.neg(c);
  }

  // The whole block, places p[4r + c] in raster order.  kFirstSum is how the
  // first Hadamard step of the direction forms d; the others take
  // (d - c) + t.  The operations of one stage touch disjoint places.
  template <DSum kFirstSum>
  [[gnu::always_inline]] static inline void forward(const F& f, V (&p)[16]) {
    hadamard<0, kFirstSum>(f, p[0], p[3], p[12], p[15]);
    hadamard<0>(f, p[1], p[2], p[13], p[14]);
    hadamard<0>(f, p[4], p[7], p[8], p[11]);
    hadamard<0>(f, p[5], p[6], p[9], p[10]);

    hadamard<1>(f, p[0], p[1], p[4], p[5]);
    odd(f, p[2], p[3], p[6], p[7]);
    odd(f, p[8], p[12], p[9], p[13]);
    oddOdd(f, p[10], p[11], p[14], p[15]);
  }
  template <DSum kFirstSum>
  [[gnu::always_inline]] static inline void inverse(const F& f, V (&p)[16]) {
    oddInverse(f, p[2], p[3], p[6], p[7]);
    oddInverse(f, p[8], p[12], p[9], p[13]);
    oddOddInverse(f, p[10], p[11], p[14], p[15]);
    hadamard<1, kFirstSum>(f, p[0], p[1], p[4], p[5]);

    hadamard<0>(f, p[0], p[3], p[12], p[15]);
    hadamard<0>(f, p[1], p[2], p[13], p[14]);
    hadamard<0>(f, p[4], p[7], p[8], p[11]);
    hadamard<0>(f, p[5], p[6], p[9], p[10]);
  }
  template <Direction kDir, DSum kFirstSum>
  [[gnu::always_inline]] static inline void block(const F& f, V (&p)[16]) {
    if constexpr (kDir == Direction::kForward)
      forward<kFirstSum>(f, p);
    else
      inverse<kFirstSum>(f, p);
  }
};

}  // namespace zyr::pct
