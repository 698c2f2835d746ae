// Float 9/7 column transforms of caller-extended regions: a first stage, one
// row-pair step per middle pair (lifting_97_float.h) and a last stage, each
// across all columns; the band rows and destination rows hold the lifting
// values until they are final.  The first and last stages sum their edge
// values in the association written here.  A band height of 1 takes the
// direct taps.  Every column is computed by the same operations, so vectors
// change no result.
//
// Written once over kPlain: false for the vector kernels of the exports, true
// for the plain forms that the tests hold them against.
#pragma once

#include "common/rows.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/column_transforms_97_32f.h"
#include "jpeg2000/transform/lifting_97_float.h"
#include "jpeg2000/transform/line_regions.h"
#include "jpeg2000/transform/wavelet_filters.h"

namespace zyr::j2k::col97f {

using namespace f97;

// Runs one stage over the full width before returning, so the next stage can read the rows this
// one stored. The kernel f receives a lanes object and a column index, which lets one body serve
// both vector and single-value code.
template <bool kPlain, class F>
void across(size_t width, F&& f) {
  if constexpr (kPlain)
    eachColumnPlain<float>(0, width, f);
  else
    eachColumn<float>(0, width, f);
}

// Direct taps down a column: pairs of rows around a centre row, the
// outermost pair first, the centre last; a pair's rows are given as (first,
// second) in the order of the sum.
template <class L, size_t kPairs>
HWY_INLINE auto columnTaps(L lanes, size_t c, const float* const (&pairA)[kPairs], const float* const (&pairB)[kPairs],
                           const float (&w)[kPairs], const float* centre, float wc) {
  // Float addition is not associative, so the order of the sum is part of the result: changing it
  // could alter the last bits.
  auto sum = mul(add(lanes.load(pairA[0], c), lanes.load(pairB[0], c)), lanes.set(w[0]));
  for (size_t i = 1; i < kPairs; ++i) sum = add(sum, mul(add(lanes.load(pairA[i], c), lanes.load(pairB[i], c)), lanes.set(w[i])));
  return add(sum, mul(lanes.load(centre, c), lanes.set(wc)));
}

// For band height H, phase 0 reads source rows -4 to 2H + 2 and phase 1 rows -3 to 2H + 3; the
// caller must provide them. Band rows are read back as working storage, so they must not overlap
// the source or each other.
template <bool kPlain>
void forwardRegion(const float* pSrc, int srcStep, float* pDstLow, int dstLowStep, float* pDstHigh, int dstHighStep,
                   RegionSize bandSize, int phase) {
  const Rows<const float> x(pSrc, srcStep);
  const Rows<float> low(pDstLow, dstLowStep), high(pDstHigh, dstHighStep);
  const size_t width = static_cast<size_t>(bandSize.width);
  const int H = bandSize.height;
  const int o = phaseOf(phase);
  const auto X = [&](int j) { return x.row(j); };
  // The lifting stages below touch band rows 0 and 1 and, at the end, H - 2 and H - 1, so they
  // need at least two band rows.
  if (H == 1) {
    const DirectTaps& lt = kForwardLowTaps;
    const DirectTaps& ht = kForwardHighTaps;
    // Centre rows of the two outputs: the low one sits on row 0 in phase 0 and on row 1 in phase
    // 1, the high one on the other row.
    const int u = o, v = 1 - o;
    across<kPlain>(width, [&](auto L, size_t c) {
      // Weights and rows are both listed from the farthest pair inward, as columnTaps adds them:
      // in phase 0 rows -4 and 4 go with lt.pair[3].
      const float* la[4] = {X(u - 4), X(u - 3), X(u - 2), X(u - 1)};
      const float* lb[4] = {X(u + 4), X(u + 3), X(u + 2), X(u + 1)};
      const float lw[4] = {lt.pair[3], lt.pair[2], lt.pair[1], lt.pair[0]};
      const float* ha[3] = {X(v - 3), X(v - 2), X(v - 1)};
      const float* hb[3] = {X(v + 3), X(v + 2), X(v + 1)};
      const float hw[3] = {ht.pair[2], ht.pair[1], ht.pair[0]};
      L.store(low.row(0), c, columnTaps(L, c, la, lb, lw, X(u), lt.centre));
      L.store(high.row(0), c, columnTaps(L, c, ha, hb, hw, X(v), ht.centre));
    });
    return;
  }
  if (o == 0) {
    // In these names s is a low and d a high position, the first digit counts the lifting steps
    // done on that kind, and the rest is the source row, with m for minus: d1m3 is row -3 after
    // its A step, d21 is row 1 after its C step.
    across<kPlain>(width, [&](auto L, size_t c) {
      const auto x0 = L.load(X(0), c), x2 = L.load(X(2), c), xm2 = L.load(X(-2), c);
      const auto d1m3 = add(mul(add(L.load(X(-4), c), xm2), L.set(kA)), L.load(X(-3), c));
      const auto d1m1 = add(mul(add(xm2, x0), L.set(kA)), L.load(X(-1), c));
      const auto s1m2 = add(mul(add(d1m3, d1m1), L.set(kB)), xm2);
      const auto d11 = add(mul(add(x0, x2), L.set(kA)), L.load(X(1), c));
      const auto s10 = add(mul(add(d11, d1m1), L.set(kB)), x0);
      const auto d2m1 = add(mul(add(s10, s1m2), L.set(kC)), d1m1);
      const auto d13 = add(mul(add(x2, L.load(X(4), c)), L.set(kA)), L.load(X(3), c));
      const auto s12 = add(mul(add(d11, d13), L.set(kB)), x2);
      const auto d21 = add(mul(add(s10, s12), L.set(kC)), d11);
      // Only low row 0 is final after this stage. High row 1 has had its A step, low row 1 its B
      // step, and high row 0 its C step but no scaling; the following stages take the rows up in
      // exactly these states.
      L.store(high.row(1), c, d13);
      L.store(low.row(1), c, s12);
      L.store(high.row(0), c, d21);
      L.store(low.row(0), c, mul(add(mul(add(d2m1, d21), L.set(kD)), s10), L.set(kInvScaleK)));
    });
    // Each step brings in source rows 2n to 2n + 2 and works on bands up to two rows back, so n
    // must rise. With H = 2 the loop is empty and the last stage follows the first directly.
    for (int n = 2; n < H; ++n)
      across<kPlain>(width, [&](auto L, size_t c) {
        forwardPair97(L, c, X(2 * n), X(2 * n + 1), X(2 * n + 2), high.row(n), low.row(n), high.row(n - 1),
                      low.row(n - 1), high.row(n - 2));
      });
    // Rows beyond the bands have nowhere to be stored, so their lifting values are folded into
    // sums. Here t is the A-step values of rows 2H - 1 and 2H + 1 added together, and u the B-step
    // values of rows 2H - 2 and 2H added together.
    across<kPlain>(width, [&](auto L, size_t c) {
      const auto xe = L.load(X(2 * H), c);
      const auto hm = L.load(high.row(H - 1), c);
      const auto t = add(add(L.load(X(2 * H + 1), c), hm), mul(add(xe, L.load(X(2 * H + 2), c)), L.set(kA)));
      const auto u = add(add(L.load(low.row(H - 1), c), xe), mul(t, L.set(kB)));
      const auto h1 = add(mul(u, L.set(kC)), hm);
      const auto hp = L.load(high.row(H - 2), c);
      // The D step needs both high values unscaled, so scaling by kScaleK comes only in the stores
      // below.
      const auto l1 = add(mul(add(hp, h1), L.set(kD)), L.load(low.row(H - 1), c));
      L.store(high.row(H - 2), c, mul(hp, L.set(kScaleK)));
      L.store(low.row(H - 1), c, mul(l1, L.set(kInvScaleK)));
      L.store(high.row(H - 1), c, mul(h1, L.set(kScaleK)));
    });
    return;
  }
  // In phase 1 the low positions are the odd rows and the high ones the even rows, so band row k
  // comes from source rows 2k + 1 and 2k.
  across<kPlain>(width, [&](auto L, size_t c) {
    const auto xm1 = L.load(X(-1), c), x1 = L.load(X(1), c);
    const auto d1m2 = add(mul(add(L.load(X(-3), c), xm1), L.set(kA)), L.load(X(-2), c));
    const auto d10 = add(mul(add(xm1, x1), L.set(kA)), L.load(X(0), c));
    const auto d12 = add(mul(add(x1, L.load(X(3), c)), L.set(kA)), L.load(X(2), c));
    const auto s1m1 = add(mul(add(d1m2, d10), L.set(kB)), xm1);
    const auto s11 = add(mul(add(d10, d12), L.set(kB)), x1);
    // No band row is final yet: high row 1 has had its A step, low row 0 its B step, and high row
    // 0 its C step without scaling.
    L.store(high.row(1), c, d12);
    L.store(low.row(0), c, s11);
    L.store(high.row(0), c, add(mul(add(s1m1, s11), L.set(kC)), d10));
  });
  // Stops one pair earlier than in phase 0, because each step already fills high row n + 1. Low
  // row H - 1 is left for the last stage to compute from the source.
  for (int n = 1; n + 1 < H; ++n)
    across<kPlain>(width, [&](auto L, size_t c) {
      forwardPair97(L, c, X(2 * n + 1), X(2 * n + 2), X(2 * n + 3), high.row(n + 1), low.row(n), high.row(n),
                    low.row(n - 1), high.row(n - 1));
    });
  // Completes two low and two high rows at once. Here p and q are the A-step values of rows 2H and
  // 2H + 2, r the B-step value of row 2H - 1, and s the C-step value of row 2H - 2.
  across<kPlain>(width, [&](auto L, size_t c) {
    const auto xa = L.load(X(2 * H - 1), c), xb = L.load(X(2 * H + 1), c);
    const auto p = add(mul(add(xa, xb), L.set(kA)), L.load(X(2 * H), c));
    const auto q = add(mul(add(xb, L.load(X(2 * H + 3), c)), L.set(kA)), L.load(X(2 * H + 2), c));
    const auto r = add(mul(add(L.load(high.row(H - 1), c), p), L.set(kB)), xa);
    const auto lp = L.load(low.row(H - 2), c);
    const auto s = add(mul(add(lp, r), L.set(kC)), L.load(high.row(H - 1), c));
    const auto hp = L.load(high.row(H - 2), c);
    L.store(low.row(H - 2), c, mul(add(mul(add(hp, s), L.set(kD)), lp), L.set(kInvScaleK)));
    L.store(high.row(H - 2), c, mul(hp, L.set(kScaleK)));
    // t is the C-step increment for row 2H, so p + t is that row's finished high value before
    // scaling; the next line sums it as (s + p) + t, an order that fixes the rounding.
    const auto t = mul(add(add(mul(add(p, q), L.set(kB)), r), xb), L.set(kC));
    L.store(low.row(H - 1), c, mul(add(mul(add(add(s, p), t), L.set(kD)), r), L.set(kInvScaleK)));
    L.store(high.row(H - 1), c, mul(s, L.set(kScaleK)));
  });
}

// For band height H both phases read high rows -2 to H + 1; low rows run from -1 to H + 1 in phase
// 0 and from -2 to H in phase 1. Destination rows hold unfinished values between stages, so they
// must not overlap the bands.
template <bool kPlain>
void inverseRegion(const float* pSrcLow, int srcLowStep, const float* pSrcHigh, int srcHighStep, RegionSize bandSize,
                   float* pDst, int dstStep, int phase) {
  const Rows<const float> low(pSrcLow, srcLowStep), high(pSrcHigh, srcHighStep);
  const Rows<float> x(pDst, dstStep);
  const size_t width = static_cast<size_t>(bandSize.width);
  const int H = bandSize.height;
  const int o = phaseOf(phase);
  const auto Lo = [&](int k) { return low.row(k); };
  const auto Hi = [&](int k) { return high.row(k); };
  if (H == 1) {
    const DirectTaps& et = kInverseEvenTaps;
    const DirectTaps& ot = kInverseOddTaps;
    // Phase-0 numbering from low - phase: the even output is band index o,
    // the odd one index 0.
    const auto L = [&](int k) { return low.row(k - o); };
    across<kPlain>(width, [&](auto V, size_t c) {
      // In phase 1, e is 1 and L(1) is low row 0, so this output lands on row 1 and the other on
      // row 0; in phase 0 they land on rows 0 and 1.
      const int e = o;
      const float* ea[3] = {L(e - 1), Hi(e - 2), Hi(e - 1)};
      const float* eb[3] = {L(e + 1), Hi(e + 1), Hi(e)};
      // Written out instead of using columnTaps because the order differs: the low pair, the
      // centre, then the outer and the inner high pair, whereas columnTaps adds the centre last.
      const auto lowPair = mul(add(V.load(ea[0], c), V.load(eb[0], c)), V.set(et.pair[0]));
      auto even = add(lowPair, mul(V.load(L(e), c), V.set(et.centre)));
      even = add(even, mul(add(V.load(ea[1], c), V.load(eb[1], c)), V.set(et.pair[2])));
      even = add(even, mul(add(V.load(ea[2], c), V.load(eb[2], c)), V.set(et.pair[1])));
      V.store(x.row(o), c, even);
      const float* oa[4] = {L(-1), L(0), Hi(-2), Hi(-1)};
      const float* ob[4] = {L(2), L(1), Hi(2), Hi(1)};
      const float ow[4] = {ot.pair[1], ot.pair[0], ot.pair[3], ot.pair[2]};
      V.store(x.row(1 - o), c, columnTaps(V, c, oa, ob, ow, Hi(0), ot.centre));
    });
    return;
  }
  const auto X = [&](int j) { return x.row(j); };
  if (o == 0) {
    // Undoes the forward steps in reverse order: scaling and D, then C, B and A. kDK applies the D
    // step directly to the scaled high rows, without rescaling them first.
    across<kPlain>(width, [&](auto L, size_t c) {
      const auto hm1 = L.load(Hi(-1), c), h0 = L.load(Hi(0), c), h1 = L.load(Hi(1), c);
      const auto s1m2 = sub(mul(L.load(Lo(-1), c), L.set(kScaleK)), mul(add(L.load(Hi(-2), c), hm1), L.set(kDK)));
      const auto s10 = sub(mul(L.load(Lo(0), c), L.set(kScaleK)), mul(add(hm1, h0), L.set(kDK)));
      const auto d1m1 = sub(mul(hm1, L.set(kInvScaleK)), mul(add(s1m2, s10), L.set(kC)));
      const auto s12 = sub(mul(L.load(Lo(1), c), L.set(kScaleK)), mul(add(h0, h1), L.set(kDK)));
      const auto d11 = sub(mul(h0, L.set(kInvScaleK)), mul(add(s10, s12), L.set(kC)));
      // Only row 0 is final. Row 2 still lacks the removal of its B step and row 1 that of its A
      // step, since both need rows further down.
      L.store(X(2), c, s12);
      L.store(X(1), c, d11);
      L.store(X(0), c, sub(s10, mul(add(d1m1, d11), L.set(kB))));
    });
    // Each step finishes the rows left open by the one before, so m must rise. On exit rows up to
    // 2H - 4 are final; row 2H - 3 still awaits A and row 2H - 2 awaits B.
    for (int m = 1; m + 1 < H; ++m)
      across<kPlain>(width, [&](auto L, size_t c) {
        inversePair97(L, c, Lo(m + 1), Hi(m), Hi(m + 1), X(2 * m - 2), X(2 * m - 1), X(2 * m), X(2 * m + 1), X(2 * m + 2));
      });
    across<kPlain>(width, [&](auto L, size_t c) {
      const auto hH = L.load(Hi(H), c), hH1 = L.load(Hi(H - 1), c);
      // This value belongs to row 2H, one past the destination, so it stays in a local.
      const auto s = sub(mul(L.load(Lo(H), c), L.set(kScaleK)), mul(add(hH, hH1), L.set(kDK)));
      const auto d1 = sub(mul(hH1, L.set(kInvScaleK)), mul(add(L.load(X(2 * H - 2), c), s), L.set(kC)));
      const auto e = sub(L.load(X(2 * H - 2), c), mul(add(L.load(X(2 * H - 3), c), d1), L.set(kB)));
      // Row 2H - 3 is overwritten only now because e, just above, needed its value from before the
      // A step was undone.
      L.store(X(2 * H - 3), c, sub(L.load(X(2 * H - 3), c), mul(add(L.load(X(2 * H - 4), c), e), L.set(kA))));
      L.store(X(2 * H - 2), c, e);
      const auto u = add(e, s);
      // v adds the values of rows 2H and 2H + 2, and w those of rows 2H - 1 and 2H + 1, so u - w *
      // kB is the sum of the finished even rows on either side of row 2H - 1.
      const auto v = sub(add(s, mul(L.load(Lo(H + 1), c), L.set(kScaleK))), mul(add(L.load(Hi(H + 1), c), hH), L.set(kDK)));
      const auto w = sub(add(mul(hH, L.set(kInvScaleK)), d1), mul(v, L.set(kC)));
      L.store(X(2 * H - 1), c, sub(d1, mul(sub(u, mul(w, L.set(kB))), L.set(kA))));
    });
    return;
  }
  // Low band row k now belongs to output row 2k + 1, so low rows -2 and -1 stand for rows -3 and
  // -1. The value of row -1 is finished in xm1 merely to complete row 0.
  across<kPlain>(width, [&](auto L, size_t c) {
    const auto hm1 = L.load(Hi(-1), c), h0 = L.load(Hi(0), c), h1 = L.load(Hi(1), c);
    const auto s1m1 = sub(mul(L.load(Lo(-1), c), L.set(kScaleK)), mul(add(h0, hm1), L.set(kDK)));
    const auto s11 = sub(mul(L.load(Lo(0), c), L.set(kScaleK)), mul(add(h1, h0), L.set(kDK)));
    const auto s1m3 = sub(mul(L.load(Lo(-2), c), L.set(kScaleK)), mul(add(L.load(Hi(-2), c), hm1), L.set(kDK)));
    const auto d10 = sub(mul(h0, L.set(kInvScaleK)), mul(add(s11, s1m1), L.set(kC)));
    const auto d1m2 = sub(mul(hm1, L.set(kInvScaleK)), mul(add(s1m3, s1m1), L.set(kC)));
    const auto xm1 = sub(s1m1, mul(add(d1m2, d10), L.set(kB)));
    const auto s13 = sub(mul(L.load(Lo(1), c), L.set(kScaleK)), mul(add(h1, L.load(Hi(2), c)), L.set(kDK)));
    const auto d12 = sub(mul(h1, L.set(kInvScaleK)), mul(add(s11, s13), L.set(kC)));
    const auto x1 = sub(s11, mul(add(d10, d12), L.set(kB)));
    // Rows 0 and 1 are final after this stage; row 3 still awaits the undoing of B and row 2 that
    // of A.
    L.store(X(3), c, s13);
    L.store(X(2), c, d12);
    L.store(X(1), c, x1);
    L.store(X(0), c, sub(d10, mul(add(x1, xm1), L.set(kA))));
  });
  for (int m = 1; m + 1 < H; ++m)
    across<kPlain>(width, [&](auto L, size_t c) {
      inversePair97(L, c, Lo(m + 1), Hi(m + 1), Hi(m + 2), X(2 * m - 1), X(2 * m), X(2 * m + 1), X(2 * m + 2), X(2 * m + 3));
    });
  // Rows up to 2H - 3 are already final. v sums rows 2H - 1 and 2H + 1 before their B step is
  // undone, w rows 2H - 2 and 2H before their A step is undone, so no value past the destination
  // needs storing.
  across<kPlain>(width, [&](auto L, size_t c) {
    const auto hH = L.load(Hi(H), c);
    const auto v = sub(add(mul(L.load(Lo(H), c), L.set(kScaleK)), L.load(X(2 * H - 1), c)), mul(add(L.load(Hi(H + 1), c), hH), L.set(kDK)));
    const auto w = sub(add(mul(hH, L.set(kInvScaleK)), L.load(X(2 * H - 2), c)), mul(v, L.set(kC)));
    const auto e = sub(L.load(X(2 * H - 1), c), mul(w, L.set(kB)));
    L.store(X(2 * H - 1), c, e);
    // Uses the finished e, not the older content of row 2H - 1, because undoing the A step takes
    // final neighbours on both sides.
    L.store(X(2 * H - 2), c, sub(L.load(X(2 * H - 2), c), mul(add(L.load(X(2 * H - 3), c), e), L.set(kA))));
  });
}

}  // namespace zyr::j2k::col97f
