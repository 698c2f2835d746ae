// Bitwise combination of 32-bit image elements: one row template over an
// operation (AND, OR, XOR), a layout (channels per pixel, alpha kept or not)
// and a second operand (per-channel constants or a second image).
//
// A row is a run of width x channels elements.  Twelve elements (four C3
// pixels, three C4 pixels, three 16-byte vectors) are combined at a time with
// the constants laid out in phase once per call; the rest one element at a
// time.  Keep-alpha rows put back the destination's alpha element in the
// vector body and skip it in the tail.
#include "common/bitwise.h"

#include "common/array.h"
#include "common/rows.h"
#include "common/scalar.h"
#include "common/simd.h"
#include "frame/checks.h"

namespace zyr {
namespace {

using DU = hn::Full128<uint32_t>;
using VU = hn::Vec128<uint32_t>;
constexpr std::size_t kLanes = 4;
// Twelve is the smallest count that holds whole vectors of four and whole pixels of three. With
// three channels the vectors carry channels 0 1 2 0, then 1 2 0 1, then 2 0 1 2, after which the
// layout repeats.
constexpr std::size_t kPeriod = 12;  // elements: a whole number of 1-, 3- and 4-element pixels
constexpr std::size_t kAlphaChannel = 3;

// The scalar and vector overloads must compute the same function: the row body uses one and the
// tail the other, so a difference would show up only at some widths.
struct And {
  static uint32_t apply(uint32_t a, uint32_t b) { return a & b; }
  static VU apply(VU a, VU b) { return hn::And(a, b); }
};
struct Or {
  static uint32_t apply(uint32_t a, uint32_t b) { return a | b; }
  static VU apply(VU a, VU b) { return hn::Or(a, b); }
};
struct Xor {
  static uint32_t apply(uint32_t a, uint32_t b) { return a ^ b; }
  static VU apply(VU a, VU b) { return hn::Xor(a, b); }
};

// Fixes the pixel shape at compile time, so the alpha handling in the vector loop is compiled only
// into keep-alpha instances.
template <int kChannelsPerPixel, bool kKeepsAlpha = false>
struct Layout {
  static constexpr int kChannels = kChannelsPerPixel;
  static constexpr bool kKeepAlpha = kKeepsAlpha;
};
using C1 = Layout<1>;
using C3 = Layout<3>;
using C4 = Layout<4>;
using C4KeepAlpha = Layout<4, true>;

// Per-channel constants, spread over one period of elements.
class Constants {
 public:
  // Reads just the first `given` entries of value and fills the remaining channels with 0.
  // Keep-alpha callers supply three constants for four channels, so value[3] must not be touched;
  // the 0 put there never reaches the destination.
  Constants(const uint32_t* value, int channels, int given) {
    for (std::size_t e = 0; e < kPeriod; ++e) {
      const int c = static_cast<int>(e % channels);
      element_[e] = c < given ? value[c] : 0;
    }
    for (std::size_t j = 0; j < kPeriod / kLanes; ++j) vector_[j] = hn::LoadU(DU(), element_ + kLanes * j);
  }
  // Every row starts at channel 0, so the same constants serve whichever row is asked for. This
  // gives constants the same interface as Image.
  const Constants& row(int) const { return *this; }
  // The wrap keeps the channel phase: with three channels, element 13 maps to entry 1, which is
  // channel 1.
  uint32_t at(std::size_t e) const { return element_[e % kPeriod]; }
  // The vector of elements e .. e + 3, e a multiple of 4.
  VU vectorAt(std::size_t e) const { return vector_[e % kPeriod / kLanes]; }

 private:
  uint32_t element_[kPeriod];
  VU vector_[kPeriod / kLanes];
};

// Second operand taken from memory. Unlike Constants, its rows are real reads with no wrap, so an
// element index must stay inside the row and vectorAt needs four elements from e onwards.
class Image {
 public:
  class Row {
   public:
    explicit Row(const uint32_t* p) : p_(p) {}
    uint32_t at(std::size_t e) const { return loadAt<uint32_t>(p_, static_cast<std::ptrdiff_t>(e)); }
    VU vectorAt(std::size_t e) const { return hn::LoadU(DU(), p_ + e); }

   private:
    const uint32_t* p_;
  };
  Image(const uint32_t* p, int step) : rows_(p, step) {}
  Row row(int y) const { return Row(rows_.row(y)); }

 private:
  Rows<const uint32_t> rows_;
};

// Runs one operation over all rows. Three channels at width 5 give 15 elements: one pass of 12,
// then elements 12 to 14 singly. Source and destination may be the same image with the same step,
// because each element is loaded before its own position is stored.
template <class Op, class L, class Operand>
void combine(const uint32_t* pSrc, int srcStep, const Operand& operand, uint32_t* pDst, int dstStep, int width,
             int height) {
  const DU du;
  const Rows<const uint32_t> src(pSrc, srcStep);
  const Rows<uint32_t> dst(pDst, dstStep);
  // Widening before the multiplication keeps large rows from overflowing int: 600000000 pixels of
  // four channels are 2400000000 elements. A negative width would turn into a huge count, so
  // callers must rule it out.
  const std::size_t count = static_cast<std::size_t>(width) * L::kChannels;
  // Lane numbers 0 1 2 3 masked with 3 equal 3 in the last lane alone. One mask fits every vector
  // because k is a multiple of 4, so a four-channel pixel always begins in lane 0.
  const auto alpha = hn::Eq(hn::And(hn::Iota(du, 0), hn::Set(du, kAlphaChannel)), hn::Set(du, kAlphaChannel));
  for (int y = 0; y < height; ++y) {
    const uint32_t* s = src.row(y);
    uint32_t* d = dst.row(y);
    const auto o = operand.row(y);
    std::size_t e = 0;
    // The bound admits whole periods only, so no load or store goes past the row's last element
    // and padding between rows stays untouched.
    for (; e + kPeriod <= count; e += kPeriod) {
      for (std::size_t k = e; k < e + kPeriod; k += kLanes) {
        auto r = Op::apply(hn::LoadU(du, s + k), o.vectorAt(k));
        // Alpha is read from the destination and stored back unchanged, so those elements are
        // still written; another thread must not modify them meanwhile.
        if constexpr (L::kKeepAlpha) r = hn::IfThenElse(alpha, hn::LoadU(du, d + k), r);
        hn::StoreU(r, du, d + k);
      }
    }
    for (; e < count; ++e) {
      // Here alpha is neither read nor written. At width 5 the tail covers elements 12 to 19 and
      // skips 15 and 19.
      if (L::kKeepAlpha && e % 4 == kAlphaChannel) continue;
      storeAt<uint32_t>(d, static_cast<std::ptrdiff_t>(e),
                        Op::apply(loadAt<uint32_t>(s, static_cast<std::ptrdiff_t>(e)), o.at(e)));
    }
  }
}

// The Constants temporary lives until combine returns, so passing it by reference is sound.
template <class Op, class L>
void withConstants(const uint32_t* value, const uint32_t* pSrc, int srcStep, uint32_t* pDst, int dstStep, int width,
                   int height) {
  const int given = L::kKeepAlpha ? 3 : L::kChannels;
  combine<Op, L>(pSrc, srcStep, Constants(value, L::kChannels, given), pDst, dstStep, width, height);
}

// In keep-alpha layouts the fourth element comes from pDst, not from either source image.
template <class Op, class L>
void withImage(const uint32_t* pSrc1, int src1Step, const uint32_t* pSrc2, int src2Step, uint32_t* pDst,
               int dstStep, int width, int height) {
  combine<Op, L>(pSrc1, src1Step, Image(pSrc2, src2Step), pDst, dstStep, width, height);
}

}  // namespace

zyrStatusCode ownzj_AndC_32u_C1R(const uint32_t* pSrc, int srcStep, uint32_t value, uint32_t* pDst, int dstStep,
                                 RegionSize roiSize) {
  if (const auto failure = check::inOrder(check::pointers(pSrc, pDst), check::step(srcStep), check::step(dstStep),
                                          check::size(roiSize)))
    return failure;
  // The address of the by-value parameter serves as a one-entry array, since a single-channel
  // layout reads value[0] alone.
  withConstants<And, C1>(&value, pSrc, srcStep, pDst, dstStep, roiSize.width, roiSize.height);
  return zyrStatusOk;
}

zyrStatusCode ownzj_AndC_32u_C1IR(uint32_t value, uint32_t* pSrcDst, int srcDstStep, RegionSize roiSize) {
  // Passing one buffer as both source and destination relies on combine loading each position
  // before storing it.
  return ownzj_AndC_32u_C1R(pSrcDst, srcDstStep, value, pSrcDst, srcDstStep, roiSize);
}

// These macros turn template instances into the plain functions declared in the header. They add
// no argument checks.
#define ZYR_DEFINE_CONSTANT_MEMBER(Name, Op, L)                                                                   \
  void Name(const uint32_t* value, const uint32_t* pSrc, int srcStep, uint32_t* pDst, int dstStep, int width,   \
            int height) {                                                                                       \
    withConstants<Op, L>(value, pSrc, srcStep, pDst, dstStep, width, height);                                    \
  }
#define ZYR_DEFINE_IMAGE_MEMBER(Name, Op, L)                                                                      \
  void Name(const uint32_t* pSrc1, int src1Step, const uint32_t* pSrc2, int src2Step, uint32_t* pDst,           \
            int dstStep, int width, int height) {                                                               \
    withImage<Op, L>(pSrc1, src1Step, pSrc2, src2Step, pDst, dstStep, width, height);                            \
  }
// Single-channel members take the constant by value, so they need a signature of their own.
#define ZYR_DEFINE_C1_CONSTANT_MEMBER(Name, Op)                                                                   \
  void Name(uint32_t value, const uint32_t* pSrc, int srcStep, uint32_t* pDst, int dstStep, int width,          \
            int height) {                                                                                       \
    withConstants<Op, C1>(&value, pSrc, srcStep, pDst, dstStep, width, height);                                  \
  }

// Each expansion must match its declaration exactly; a different parameter list would define a
// separate overload and leave the declared function without a definition.
ZYR_DEFINE_CONSTANT_MEMBER(ownzj_AndC_32u_C3R, And, C3)
ZYR_DEFINE_CONSTANT_MEMBER(ownzj_AndC_32u_C4R, And, C4)
ZYR_DEFINE_CONSTANT_MEMBER(ownzj_AndCKeepAlpha_32u_C4R, And, C4KeepAlpha)
ZYR_DEFINE_IMAGE_MEMBER(ownzj_And_32u_C1R, And, C1)
ZYR_DEFINE_IMAGE_MEMBER(ownzj_AndKeepAlpha_32u_C4R, And, C4KeepAlpha)
ZYR_DEFINE_C1_CONSTANT_MEMBER(ownzj_OrC_32u_C1R, Or)
ZYR_DEFINE_CONSTANT_MEMBER(ownzj_OrC_32u_C3R, Or, C3)
ZYR_DEFINE_CONSTANT_MEMBER(ownzj_OrC_32u_C4R, Or, C4)
ZYR_DEFINE_CONSTANT_MEMBER(ownzj_OrCKeepAlpha_32u_C4R, Or, C4KeepAlpha)
ZYR_DEFINE_IMAGE_MEMBER(ownzj_Or_32u_C1R, Or, C1)
ZYR_DEFINE_IMAGE_MEMBER(ownzj_OrKeepAlpha_32u_C4R, Or, C4KeepAlpha)
ZYR_DEFINE_C1_CONSTANT_MEMBER(ownzj_XorC_32u_C1R, Xor)
ZYR_DEFINE_CONSTANT_MEMBER(ownzj_XorC_32u_C3R, Xor, C3)
ZYR_DEFINE_CONSTANT_MEMBER(ownzj_XorC_32u_C4R, Xor, C4)
ZYR_DEFINE_CONSTANT_MEMBER(ownzj_XorCKeepAlpha_32u_C4R, Xor, C4KeepAlpha)
ZYR_DEFINE_IMAGE_MEMBER(ownzj_Xor_32u_C1R, Xor, C1)
ZYR_DEFINE_IMAGE_MEMBER(ownzj_XorKeepAlpha_32u_C4R, Xor, C4KeepAlpha)

}  // namespace zyr
