// The component transforms over regions: pixels to planes, planes to pixels,
// and planes in place, each row in vectors of pixels and a plain tail.
#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "common/rows.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg2000/transform/component_kernels.h"

namespace zyr {
namespace {

using namespace j2k::component;

// Runs a three-component colour kernel over each pixel of a region, for samples held as
// interleaved pixels, as three planes, or as planes overwritten where they lie. Each exported
// function binds one kernel to one of three drivers, which checks the arguments, turns base
// pointers and byte steps into row pointers, and hands the rows to transformRow. Pixels and Planes
// offer the same four members there, so a single loop serves each pairing of source and sink. No
// state passes between pixels, rows or calls.
constexpr int kComponents = 3;

// Where a row's pixels come from and go to: interleaved pixels (C3) or three
// planes (P3), a vector of pixels or one pixel at a time.
template <class T>
struct Pixels {
  using V = std::remove_const_t<T>;
  // T is const for a source, and V drops that const so get can fill local values. The const view
  // still compiles because store and put are instantiated only where they are called.
  T* p;
  template <class D>
  HWY_INLINE void load(D d, int i, hn::Vec<D>& a, hn::Vec<D>& b, hn::Vec<D>& c) const {
    // Pixel i starts at sample 3 * i, so i = 8 reads from sample 24. The cast comes before the
    // product, which is therefore formed in ptrdiff_t.
    hn::LoadInterleaved3(d, p + static_cast<std::ptrdiff_t>(kComponents) * i, a, b, c);
  }
  template <class D>
  HWY_INLINE void store(D d, int i, hn::Vec<D> a, hn::Vec<D> b, hn::Vec<D> c) const {
    hn::StoreInterleaved3(a, b, c, d, p + static_cast<std::ptrdiff_t>(kComponents) * i);
  }
  void get(int i, V& a, V& b, V& c) const {
    a = loadAt<V>(p, kComponents * i), b = loadAt<V>(p, kComponents * i + 1), c = loadAt<V>(p, kComponents * i + 2);
  }
  void put(int i, V a, V b, V c) const {
    storeAt<T>(p, kComponents * i, a), storeAt<T>(p, kComponents * i + 1, b), storeAt<T>(p, kComponents * i + 2, c);
  }
};

template <class T>
struct Planes {
  using V = std::remove_const_t<T>;
  T* p0;
  T* p1;
  T* p2;
  template <class D>
  HWY_INLINE void load(D d, int i, hn::Vec<D>& a, hn::Vec<D>& b, hn::Vec<D>& c) const {
    // LoadU asks for no vector alignment, so planes may start at any sample.
    a = hn::LoadU(d, p0 + i), b = hn::LoadU(d, p1 + i), c = hn::LoadU(d, p2 + i);
  }
  template <class D>
  HWY_INLINE void store(D d, int i, hn::Vec<D> a, hn::Vec<D> b, hn::Vec<D> c) const {
    hn::StoreU(a, d, p0 + i);
    hn::StoreU(b, d, p1 + i);
    hn::StoreU(c, d, p2 + i);
  }
  void get(int i, V& a, V& b, V& c) const { a = loadAt<V>(p0, i), b = loadAt<V>(p1, i), c = loadAt<V>(p2, i); }
  void put(int i, V a, V b, V c) const { storeAt<T>(p0, i, a), storeAt<T>(p1, i, b), storeAt<T>(p2, i, c); }
};

// One row of width pixels.  In place (from and to the same planes) every
// pixel's three components are read before any is written.
template <class Kernel, class Source, class Sink>
void transformRow(const Source& from, const Sink& to, int width) {
  using T = typename Kernel::T;
  const hn::ScalableTag<T> d;
  const int lanes = static_cast<int>(hn::Lanes(d));
  int i = 0;
  // The bound keeps whole vectors inside the row: with 8 lanes and width 21, vectors start at 0
  // and 8, and pixels 16 to 20 fall to the loop below.
  for (; i + lanes <= width; i += lanes) {
    hn::Vec<decltype(d)> a, b, c;
    from.load(d, i, a, b, c);
    Kernel::many(d, a, b, c);
    to.store(d, i, a, b, c);
  }
  // The split point does not show in the output because one() and many() agree bit for bit; a
  // change to either has to be made in both.
  for (; i < width; ++i) {
    T a, b, c;
    from.get(i, a, b, c);
    Kernel::one(a, b, c);
    to.put(i, a, b, c);
  }
}

template <class P>
zyrStatusCode checkPlanes(P* const planes[3]) {
  // Arguments are evaluated before inOrder runs, so testing the array first does not by itself
  // keep planes[0] from being read through a null array. The conditional does that.
  return check::inOrder(check::pointer(planes), planes ? check::pointers(planes[0], planes[1], planes[2]) : zyrStatusOk);
}

template <class Kernel, class T = typename Kernel::T>
zyrStatusCode pixelsToPlanes(const T* pSrc, int srcStep, T* const pDst[3], int dstStep, RegionSize size) {
  // Nothing is written until the pointers, both steps and the size have passed.
  if (const auto failure = check::inOrder(check::pointer(pSrc), checkPlanes(pDst), check::step(srcStep),
                                          check::step(dstStep), check::size(size)))
    return failure;
  const Rows<const T> src(pSrc, srcStep);
  // One byte step serves all three planes, so they need the same row pitch, though each has its
  // own base.
  const Rows<T> d0(pDst[0], dstStep), d1(pDst[1], dstStep), d2(pDst[2], dstStep);
  for (int y = 0; y < size.height; ++y)
    transformRow<Kernel>(Pixels<const T>{src.row(y)}, Planes<T>{d0.row(y), d1.row(y), d2.row(y)}, size.width);
  return zyrStatusOk;
}

template <class Kernel, class T = typename Kernel::T>
zyrStatusCode planesToPixels(const T* const pSrc[3], int srcStep, T* pDst, int dstStep, RegionSize size) {
  if (const auto failure = check::inOrder(checkPlanes(pSrc), check::pointer(pDst), check::step(srcStep),
                                          check::step(dstStep), check::size(size)))
    return failure;
  const Rows<const T> s0(pSrc[0], srcStep), s1(pSrc[1], srcStep), s2(pSrc[2], srcStep);
  const Rows<T> dst(pDst, dstStep);
  for (int y = 0; y < size.height; ++y)
    transformRow<Kernel>(Planes<const T>{s0.row(y), s1.row(y), s2.row(y)}, Pixels<T>{dst.row(y)}, size.width);
  return zyrStatusOk;
}

template <class Kernel, class T = typename Kernel::T>
zyrStatusCode planesInPlace(T* const pSrcDst[3], int srcDstStep, RegionSize size) {
  if (const auto failure = check::inOrder(checkPlanes(pSrcDst), check::step(srcDstStep), check::size(size)))
    return failure;
  const Rows<T> p0(pSrcDst[0], srcDstStep), p1(pSrcDst[1], srcDstStep), p2(pSrcDst[2], srcDstStep);
  for (int y = 0; y < size.height; ++y) {
    // The one view is both source and sink, so each kernel output lands on the input of the same
    // position: after a forward transform the R plane holds Y.
    const Planes<T> planes{p0.row(y), p1.row(y), p2.row(y)};
    transformRow<Kernel>(planes, planes, size.width);
  }
  return zyrStatusOk;
}

}  // namespace

// R, G, B = 10, 20, 30 gives Y = (10 + 40 + 30) >> 2 = 20, U = B - G = 10 and V = R - G = -10.
zyrStatusCode zyriRCTFwd_JPEG2K_16s_C3P3R(const int16_t* pSrc, int srcStep, int16_t* const pDst[3], int dstStep,
                                         RegionSize roiSize) {
  return pixelsToPlanes<RctForward16>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriRCTFwd_JPEG2K_32s_C3P3R(const int32_t* pSrc, int srcStep, int32_t* const pDst[3], int dstStep,
                                         RegionSize roiSize) {
  return pixelsToPlanes<RctForward32>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriRCTFwd_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize) {
  return planesInPlace<RctForward16>(pSrcDst, srcDstStep, roiSize);
}
zyrStatusCode zyriRCTFwd_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize) {
  return planesInPlace<RctForward32>(pSrcDst, srcDstStep, roiSize);
}
// Y, U, V = 20, 10, -10 gives G = 20 - (0 >> 2) = 20, R = V + G = 10 and B = U + G = 30.
// Exchanging the U and V planes would exchange red and blue.
zyrStatusCode zyriRCTInv_JPEG2K_16s_P3C3R(const int16_t* const pSrc[3], int srcStep, int16_t* pDst, int dstStep,
                                         RegionSize roiSize) {
  return planesToPixels<RctInverse16>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriRCTInv_JPEG2K_32s_P3C3R(const int32_t* const pSrc[3], int srcStep, int32_t* pDst, int dstStep,
                                         RegionSize roiSize) {
  return planesToPixels<RctInverse32>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriRCTInv_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize) {
  return planesInPlace<RctInverse16>(pSrcDst, srcDstStep, roiSize);
}
zyrStatusCode zyriRCTInv_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize) {
  return planesInPlace<RctInverse32>(pSrcDst, srcDstStep, roiSize);
}
zyrStatusCode zyriICTFwd_JPEG2K_32f_C3P3R(const float* pSrc, int srcStep, float* const pDst[3], int dstStep,
                                         RegionSize roiSize) {
  return pixelsToPlanes<IctForward32f>(pSrc, srcStep, pDst, dstStep, roiSize);
}
// The Y weights sum to 16384, so a grey pixel keeps its value: 100, 100, 100 gives Y = 100 and Cb
// = Cr = 0.
zyrStatusCode zyriICTFwd_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize) {
  return planesInPlace<IctForward16>(pSrcDst, srcDstStep, roiSize);
}
// Sums wrap here instead of saturating. The absolute weights of each output total 16384, so
// samples within +-131071 stay clear of the wrap.
zyrStatusCode zyriICTFwd_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize) {
  return planesInPlace<IctForward32>(pSrcDst, srcDstStep, roiSize);
}
zyrStatusCode zyriICTFwd_JPEG2K_32f_P3IR(float* const pSrcDst[3], int srcDstStep, RegionSize roiSize) {
  return planesInPlace<IctForward32f>(pSrcDst, srcDstStep, roiSize);
}
zyrStatusCode zyriICTInv_JPEG2K_32f_P3C3R(const float* const pSrc[3], int srcStep, float* pDst, int dstStep,
                                         RegionSize roiSize) {
  return planesToPixels<IctInverse32f>(pSrc, srcStep, pDst, dstStep, roiSize);
}
zyrStatusCode zyriICTInv_JPEG2K_16s_P3IR(int16_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize) {
  return planesInPlace<IctInverse16>(pSrcDst, srcDstStep, roiSize);
}
// G adds a negated, rounded sum, where the 16-bit form subtracts a rounded one, so the two can
// differ by one on an exact half.
zyrStatusCode zyriICTInv_JPEG2K_32s_P3IR(int32_t* const pSrcDst[3], int srcDstStep, RegionSize roiSize) {
  return planesInPlace<IctInverse32>(pSrcDst, srcDstStep, roiSize);
}
zyrStatusCode zyriICTInv_JPEG2K_32f_P3IR(float* const pSrcDst[3], int srcDstStep, RegionSize roiSize) {
  return planesInPlace<IctInverse32f>(pSrcDst, srcDstStep, roiSize);
}

}  // namespace zyr
