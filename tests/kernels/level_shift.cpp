// The JPEG level shift of regions against its plain row forms.
#include "buffers.h"
#include "jpeg/dct/level_shift.h"
#include "registry.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace zyr::kernels {
namespace {

// Every width of interest at every offset modulo 16 of both rows; rows three
// apart, so that the bytes between rows are padding too.
const Grid kGrid{{1, 3, 4, 7, 8, 15, 16, 31, 33, 63, 64, 127, 128, 129, 300}, span(0, 15)};
// Three rows give two gaps between rows, so a wrong step shows in the second and third row even
// when the first is right.
constexpr int kRows = 3;

// Pairs a region function, whose steps count bytes, with the row form that takes a width in
// elements and knows no step. The salt seeds both the check and the bench, so a failing run can be
// repeated.
template <class In, class Out>
struct RegionShift {
  zyrStatusCode (*fast)(const In*, int, Out*, int, RegionSize);
  void (*plainRow)(const In*, Out*, uint32_t);
  uint64_t salt;
};

template <class In, class Out>
void check(const RegionShift<In, Out>& k) {
  test::Rng rng(k.salt);
  for (const int width : kGrid.widths) {
    for (const int offset : kGrid.offsets) {
      // The gaps of 5 and 3 bytes are odd on purpose of coverage: one int16_t at offset 0 gives a
      // step of 2 + 5 = 7, so the second row starts at an odd address.
      const int srcStep = static_cast<int>(width * sizeof(In)) + 5 + offset;
      const int dstStep = static_cast<int>(width * sizeof(Out)) + 3 + offset;
      // The last row ends at its last sample with no step padding behind it. Width 1 of int16_t at
      // offset 0 takes 2 * 7 + 2 = 16 bytes, so a read past the last row leaves the input.
      std::vector<uint8_t> bytes(static_cast<size_t>(kRows - 1) * srcStep + width * sizeof(In));
      rng.fill(bytes.data(), bytes.size(), 0, 255);
      GuardedInput<uint8_t> src(bytes);
      PaddedImage dst(static_cast<int>(width * sizeof(Out)), kRows, dstStep, offset);
      ASSERT_EQ(k.fast(reinterpret_cast<const In*>(src.data()), srcStep, dst.as<Out>(), dstStep, {width, kRows}), 0);
      for (int y = 0; y < kRows; ++y) {
        std::vector<Out> want(width), got(width);
        k.plainRow(reinterpret_cast<const In*>(src.data() + y * srcStep), want.data(), width);
        // Copied out bytewise because a destination row may start at an address not aligned for
        // Out.
        std::memcpy(got.data(), dst.row(y), width * sizeof(Out));
        ASSERT_EQ(got, want) << "width " << width << " offset " << offset << " row " << y;
      }
      ASSERT_TRUE(dst.padIntact()) << "width " << width << " offset " << offset;
    }
  }
}

template <class In, class Out>
void bench(const RegionShift<In, Out>& k, BenchTable& table) {
  constexpr int kWidth = 1024, kHeight = 4;  // below the size that takes threads
  std::vector<In> src(kWidth * kHeight);
  std::vector<Out> dst(kWidth * kHeight);
  test::Rng(k.salt).fill(src.data(), src.size(), 0, 255);
  const int srcStep = kWidth * sizeof(In), dstStep = kWidth * sizeof(Out);
  table.row("1024x4", [&] { k.fast(src.data(), srcStep, dst.data(), dstStep, {kWidth, kHeight}); },
            [&] {
              // The row form advances in elements while the region call above takes its steps in
              // bytes; both cover the same 1024x4 samples.
              for (int y = 0; y < kHeight; ++y) k.plainRow(src.data() + y * kWidth, dst.data() + y * kWidth, kWidth);
            });
}

template <class In, class Out>
Entry entry(const char* name, RegionShift<In, Out> k) {
  // Both lambdas hold their own copy of k, since the parameter is gone by the time the stored
  // entry is run.
  return {"LevelShift", name, [k] { check(k); }, [k](BenchTable& t) { bench(k, t); }};
}

const bool kEntered = enter(entry("Add128Rows", RegionShift<int16_t, uint8_t>{zyriAdd128_JPEG_16s8u_C1R,
                                                                               scalar::add128Row, 1})) &&
                      enter(entry("Sub128Rows", RegionShift<uint8_t, int16_t>{zyriSub128_JPEG_8u16s_C1R,
                                                                               scalar::sub128Row, 2}));

}  // namespace
}  // namespace zyr::kernels
