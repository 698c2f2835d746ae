// The four-band tile transforms against the in-place ones, their band layout,
// the size queries (64-bit sizes; -6 where a size does not fit an int), and
// the argument checks.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "tile_support.h"

namespace {

using namespace zyr::test;

// Runs four-band wavelet transforms beside the in-place ones on the same random tile and requires
// identical samples from both. The in-place result holds the bands as four rectangles of one tile;
// place computes those rectangles, Bands gives each band its own guarded memory, and
// expectMatchesInPlace compares the two layouts sample by sample, then does the same for the
// inverses. Scratch is sized by the matching size query for the same tile before a transform runs.
// The remaining tests pin small worked tiles, the query results and the order in which bad
// arguments are refused.
template <class T>
using Forward4 = zyrStatusCode (*)(const T*, int, const TileRect*, T* const[4], const int[4], uint8_t*);
// Arguments follow the data: the bands and their steps come first as the source, then the tile
// they are written to.
template <class T>
using Inverse4 = zyrStatusCode (*)(const T* const[4], const int[4], T*, int, const TileRect*, uint8_t*);

// One four-band pair together with the in-place pair that serves as its reference. Each pair has
// its own size query because the scratch sizes differ, so the queries must not be swapped.
template <class T>
struct FourBand {
  const char* name;
  Forward4<T> forward;
  Inverse4<T> inverse;
  SizeQuery size;
  InPlace<T> forwardInPlace, inverseInPlace;
  SizeQuery inPlaceSize;
};

// There is one table per sample type, since the function pointer types depend on T. A new row must
// name the in-place functions of the same filter and type, or the comparison is meaningless.
const FourBand<int16_t> kFourBand16[] = {
    {"B53_16s", zyriWTFwd_B53_JPEG2K_16s_C1R, zyriWTInv_B53_JPEG2K_16s_C1R, zyriWTGetBufSize_B53_JPEG2K_16s_C1R,
     zyriWTFwd_B53_JPEG2K_16s_C1IR, zyriWTInv_B53_JPEG2K_16s_C1IR, zyriWTGetBufSize_B53_JPEG2K_16s_C1IR},
    {"D97_16s", zyriWTFwd_D97_JPEG2K_16s_C1R, zyriWTInv_D97_JPEG2K_16s_C1R, zyriWTGetBufSize_D97_JPEG2K_16s_C1R,
     zyriWTFwd_D97_JPEG2K_16s_C1IR, zyriWTInv_D97_JPEG2K_16s_C1IR, zyriWTGetBufSize_D97_JPEG2K_16s_C1IR},
};
const FourBand<int32_t> kFourBand32[] = {
    {"B53_32s", zyriWTFwd_B53_JPEG2K_32s_C1R, zyriWTInv_B53_JPEG2K_32s_C1R, zyriWTGetBufSize_B53_JPEG2K_32s_C1R,
     zyriWTFwd_B53_JPEG2K_32s_C1IR, zyriWTInv_B53_JPEG2K_32s_C1IR, zyriWTGetBufSize_B53_JPEG2K_32s_C1IR},
    {"D97_32s", zyriWTFwd_D97_JPEG2K_32s_C1R, zyriWTInv_D97_JPEG2K_32s_C1R, zyriWTGetBufSize_D97_JPEG2K_32s_C1R,
     zyriWTFwd_D97_JPEG2K_32s_C1IR, zyriWTInv_D97_JPEG2K_32s_C1IR, zyriWTGetBufSize_D97_JPEG2K_32s_C1IR},
};

// Band b (LL, LH, HL, HH) of a tile: its place after the in-place transform.
struct Place {
  // In samples, relative to the tile's first sample and not to its absolute x and y.
  int column, row, width, height;
};
// Low bands take the samples at even absolute coordinates, so the split depends on the parity of
// the origin. Width 5 gives (5 + 1 - 0) >> 1 = 3 low columns at x = 0 and (5 + 1 - 1) >> 1 = 2 at
// x = 1. Either part can be empty when a side is 1.
Place place(int band, const TileRect& t) {
  const int lw = (t.width + 1 - (t.x & 1)) >> 1, lh = (t.height + 1 - (t.y & 1)) >> 1;
  // Bit 1 of the band number selects the right half and bit 0 the lower half, which gives the
  // order LL, LH, HL, HH.
  const bool right = band >= 2, down = band & 1;
  return {right ? lw : 0, down ? lh : 0, right ? t.width - lw : lw, down ? t.height - lh : lh};
}

// Four band regions in guarded memory; an empty band gets one guarded sample
// of junk, so that a write to it shows.
template <class T>
struct Bands {
  // Owns the memory that pointers refers to, so the pointers hold only while this object lives.
  std::array<std::unique_ptr<GuardedTile<T>>, 4> band;
  std::array<T*, 4> pointers{};
  std::array<int, 4> steps{};
  Bands(const TileRect& t, int pad) {
    for (int b = 0; b < 4; ++b) {
      const Place p = place(b, t);
      // An empty band with no padding would get step 0, which the transforms refuse even for a
      // band without samples. A 1 by 3 tile at x = 0 is such a case: HL has width 0 and pad is (1
      // + 3) % 4 = 0.
      steps[b] = std::max(1, p.width * static_cast<int>(sizeof(T)) + pad);
      band[b] = std::make_unique<GuardedTile<T>>(std::max(p.width, 1), std::max(p.height, 1), steps[b]);
      pointers[b] = band[b]->data();
    }
  }
};

template <class T>
void expectMatchesInPlace(const FourBand<T>& f, const TileRect& t, Rng& rng, int64_t range) {
  // Padding of 0 to 3 bytes varies with the tile, so rows also start at addresses that are not a
  // multiple of the sample size.
  const int pad = (t.width + t.height) % 4;
  const int step = t.width * static_cast<int>(sizeof(T)) + pad;
  GuardedTile<T> source(t.width, t.height, step);
  source.fillRandom(rng, -range, range);
  GuardedTile<T> inPlace(t.width, t.height, step);
  inPlace.assign(source.bytes());
  // The in-place query may answer 0, and data() of an empty vector may be null; one byte avoids
  // that.
  std::vector<uint8_t> lineScratch(static_cast<std::size_t>(std::max(querySize(f.inPlaceSize, t), 1)));
  ASSERT_EQ(f.forwardInPlace(inPlace.data(), step, &t, lineScratch.data()), zyrStatusOk);

  // Exactly the queried size, so a transform that needs more than its query reports runs into the
  // guard.
  GuardedBuffer scratch(static_cast<std::size_t>(querySize(f.size, t)));
  Bands<T> bands(t, pad);
  const auto junk = [&](int b) { return bands.band[b]->bytes(); };
  std::array<std::vector<uint8_t>, 4> before;
  // Taken before the forward call, as the reference for bands that must stay untouched.
  for (int b = 0; b < 4; ++b) before[b] = junk(b);
  ASSERT_EQ(f.forward(source.data(), step, &t, bands.pointers.data(), bands.steps.data(), scratch.data()), zyrStatusOk);
  for (int b = 0; b < 4; ++b) {
    const Place p = place(b, t);
    // An empty band has no counterpart in the in-place result; its stand-by sample must still hold
    // the junk it started with.
    if (p.width == 0 || p.height == 0) {
      EXPECT_EQ(junk(b), before[b]) << f.name << " " << describe(t) << " empty band " << b << " was written";
      continue;
    }
    for (int y = 0; y < p.height; ++y)
      for (int x = 0; x < p.width; ++x)
        ASSERT_EQ(bands.band[b]->get(x, y), inPlace.get(p.column + x, p.row + y))
            << f.name << " " << describe(t) << " band " << b << " at " << x << "," << y;
  }

  // And back: the inverse four-band equals the in-place inverse of the same bands.
  ASSERT_EQ(f.inverseInPlace(inPlace.data(), step, &t, lineScratch.data()), zyrStatusOk);
  GuardedTile<T> back(t.width, t.height, step);
  const std::array<const T*, 4> in = {bands.pointers[0], bands.pointers[1], bands.pointers[2], bands.pointers[3]};
  // The scratch still holds what the forward call left there, so the inverse must not count on
  // cleared memory.
  ASSERT_EQ(f.inverse(in.data(), bands.steps.data(), back.data(), step, &t, scratch.data()), zyrStatusOk);
  // The reference is the in-place inverse and not the source, so the check also holds for a filter
  // whose rounding loses bits.
  EXPECT_TRUE(back.bytes() == inPlace.bytes()) << f.name << " " << describe(t);
}

TEST(FourBandTransform, EqualsTheInPlaceTransform) {
  Rng rng(21);
  for (int w = 1; w <= 13; ++w)
    for (int h = 1; h <= 13; ++h)
      for (int phase = 0; phase < 4; ++phase) {
        // The low bit of phase is the parity of x and the high bit that of y, which covers all
        // four origins. Sides of 1 bring in the empty bands.
        const TileRect t{phase & 1, phase >> 1, w, h};
        for (const auto& f : kFourBand16) expectMatchesInPlace(f, t, rng, 1000);
        // A range of 100000 takes the 32-bit samples beyond what 16 bits can hold.
        for (const auto& f : kFourBand32) expectMatchesInPlace(f, t, rng, 100000);
      }
  // Rows past 64 bytes and a tile over the one-block copy.
  for (const TileRect& t : {TileRect{1, 0, 77, 30}, TileRect{0, 1, 256, 300}}) {
    for (const auto& f : kFourBand16) expectMatchesInPlace(f, t, rng, 1000);
    for (const auto& f : kFourBand32) expectMatchesInPlace(f, t, rng, 100000);
  }
}

TEST(FourBandTransform, FiveByFourRoundTripIsExact) {
  Rng rng(22);
  for (const int x : {0, 1}) {
    const TileRect t{x, 0, 5, 4};
    // Columns 0 to 4 contain three even ones, columns 1 to 5 only two (2 and 4).
    EXPECT_EQ(place(0, t).width, x ? 2 : 3);
    EXPECT_EQ(place(2, t).width, x ? 3 : 2);
    EXPECT_EQ(place(0, t).height, 2);
    EXPECT_EQ(place(1, t).height, 2);
    GuardedTile<int32_t> source(5, 4, 20), back(5, 4, 20);
    source.fillRandom(rng, -5000, 5000);
    GuardedBuffer scratch(static_cast<std::size_t>(querySize(zyriWTGetBufSize_B53_JPEG2K_32s_C1R, t)));
    Bands<int32_t> bands(t, 0);
    ASSERT_EQ(zyriWTFwd_B53_JPEG2K_32s_C1R(source.data(), 20, &t, bands.pointers.data(), bands.steps.data(), scratch.data()),
              zyrStatusOk);
    const std::array<const int32_t*, 4> in = {bands.pointers[0], bands.pointers[1], bands.pointers[2], bands.pointers[3]};
    ASSERT_EQ(zyriWTInv_B53_JPEG2K_32s_C1R(in.data(), bands.steps.data(), back.data(), 20, &t, scratch.data()), zyrStatusOk);
    // Compared with the source itself, since the 5/3 filter is reversible in integers.
    EXPECT_TRUE(back.bytes() == source.bytes());
  }
}

TEST(FourBandTransform, OneSampleGoesToItsBand) {
  for (const int x : {0, 1}) {
    const TileRect t{x, 0, 1, 1};
    GuardedTile<int16_t> source(1, 1, 2);
    source.set(0, 0, -321);
    GuardedBuffer scratch(static_cast<std::size_t>(querySize(zyriWTGetBufSize_B53_JPEG2K_16s_C1R, t)));
    Bands<int16_t> bands(t, 0);
    ASSERT_EQ(zyriWTFwd_B53_JPEG2K_16s_C1R(source.data(), 2, &t, bands.pointers.data(), bands.steps.data(), scratch.data()),
              zyrStatusOk);
    // A single sample has no neighbours to filter with: it passes unchanged at even x and doubled
    // at odd x, where it counts as a high-pass sample.
    const int target = x ? 2 : 0;  // HL at odd x (doubled), else LL
    for (int b = 0; b < 4; ++b) {
      const int16_t got = bands.band[b]->get(0, 0);
      if (b == target)
        EXPECT_EQ(got, x ? -642 : -321);
      else
        EXPECT_EQ(static_cast<uint16_t>(got), kJunk * 0x101) << "band " << b << " written";
    }
  }
}

TEST(FourBandTransform, SizeQueries) {
  const TileRect t{0, 0, 2, 2};
  EXPECT_EQ(querySize(zyriWTGetBufSize_B53_JPEG2K_16s_C1IR, t), 0);
  EXPECT_EQ(querySize(zyriWTGetBufSize_D97_JPEG2K_16s_C1IR, t), 20);
  // The same filter and tile need no scratch in place but 64 bytes here.
  EXPECT_EQ(querySize(zyriWTGetBufSize_B53_JPEG2K_16s_C1R, t), 64);
  // 17 samples of 4 bytes are 68, and three times 64 is 192, so 260 in all; one row of the tile is
  // 9 * 4 = 36 bytes.
  EXPECT_EQ(querySize(zyriWTGetBufSize_D97_JPEG2K_32s_C1R, TileRect{1, 1, 9, 3}), (9 + 8) * 4 + 3 * 64);
  EXPECT_EQ(querySize(zyriWTGetBufSize_B53_JPEG2K_32s_C1IR, TileRect{0, 0, 1, 3}), 7 * 4);
  EXPECT_EQ(querySize(zyriWTGetBufSize_D97_JPEG2K_16s_C1IR, TileRect{0, 0, 1, 1}), 0);
  // A tile with no samples: status 0, size 0.
  int size = -1;
  // size starts at -1, so the 0 expected below must have been written by the query.
  const TileRect empty{0, 0, 0, 5};
  EXPECT_EQ(zyriWTGetBufSize_B53_JPEG2K_16s_C1R(&empty, &size), zyrStatusOk);
  EXPECT_EQ(size, 0);
  EXPECT_EQ(zyriWTGetBufSize_B53_JPEG2K_16s_C1R(nullptr, &size), zyrStatusNullPointer);
  EXPECT_EQ(zyriWTGetBufSize_B53_JPEG2K_16s_C1R(&t, nullptr), zyrStatusNullPointer);
}

// 65537 rows of 65536 16-bit samples need 2^33 + 2^17 bytes, which a 32-bit
// product wraps to 2^17: a size that fits an int and is far too small.  The
// queries and the transforms refuse it.
TEST(FourBandTransform, SizesThatDoNotFitAnIntAreRefused) {
  const TileRect wraps{0, 0, 65536, 65537};
  // A single row is already too long: INT32_MAX samples of 2 bytes are 4294967294 bytes.
  const TileRect wide{0, 0, INT32_MAX, 1};
  const SizeQuery queries[] = {zyriWTGetBufSize_B53_JPEG2K_16s_C1R, zyriWTGetBufSize_D97_JPEG2K_16s_C1R,
                               zyriWTGetBufSize_B53_JPEG2K_32s_C1R, zyriWTGetBufSize_D97_JPEG2K_32s_C1R};
  for (const SizeQuery q : queries)
    for (const TileRect& t : {wraps, wide}) {
      // The preset value shows that a refused query leaves its output alone.
      int size = 12345;
      EXPECT_EQ(q(&t, &size), zyrStatusBadSize) << describe(t);
      EXPECT_EQ(size, 12345);
    }
  for (const SizeQuery q : {zyriWTGetBufSize_B53_JPEG2K_32s_C1IR, zyriWTGetBufSize_D97_JPEG2K_16s_C1IR}) {
    int size = 12345;
    EXPECT_EQ(q(&wide, &size), zyrStatusBadSize);
    EXPECT_EQ(size, 12345);
  }
  // The transforms refuse it before touching anything: every buffer here is
  // one guarded sample.
  GuardedBuffer one(4), scratch(4);
  // All bands and the tile share the same four bytes, which is harmless only because the calls
  // must return before reading or writing samples.
  int16_t* bands16[4] = {one.as<int16_t>(), one.as<int16_t>(), one.as<int16_t>(), one.as<int16_t>()};
  const int16_t* in16[4] = {bands16[0], bands16[1], bands16[2], bands16[3]};
  // Positive steps and non-null pointers get the calls past the earlier checks, so the size alone
  // decides the result.
  const int steps[4] = {2, 2, 2, 2};
  EXPECT_EQ(zyriWTFwd_B53_JPEG2K_16s_C1R(one.as<int16_t>(), 131072, &wraps, bands16, steps, scratch.data()), zyrStatusBadSize);
  EXPECT_EQ(zyriWTInv_D97_JPEG2K_16s_C1R(in16, steps, one.as<int16_t>(), 131072, &wraps, scratch.data()), zyrStatusBadSize);
  int32_t* bands32[4] = {one.as<int32_t>(), one.as<int32_t>(), one.as<int32_t>(), one.as<int32_t>()};
  EXPECT_EQ(zyriWTFwd_D97_JPEG2K_32s_C1R(one.as<int32_t>(), 4, &wide, bands32, steps, scratch.data()), zyrStatusBadSize);
}

TEST(FourBandTransform, ArgumentChecksInOrder) {
  int16_t tile[4] = {}, b0[4] = {}, b1[4] = {}, b2[4] = {}, b3[4] = {};
  uint8_t buffer[256];
  int16_t* bands[4] = {b0, b1, b2, b3};
  int16_t* missing[4] = {b0, b1, nullptr, b3};
  const int steps[4] = {4, 4, 4, 4}, badSteps[4] = {4, 4, 4, 0};
  const TileRect ok{0, 0, 2, 2}, empty{0, 0, 0, 2};
  struct Case {
    const int16_t* src;
    int step;
    const TileRect* tile;
    int16_t* const* bands;
    const int* steps;
    uint8_t* buffer;
    zyrStatusCode expected;
  };
  // Together the rows fix the order: the outer pointers, the tile step, the four band pointers,
  // the band steps, the size. With the tile step at 0 a missing band still gives the step error;
  // with a good tile step the missing band is reported ahead of the bad band step.
  const Case cases[] = {
      {nullptr, 0, &ok, bands, steps, buffer, zyrStatusNullPointer},
      {tile, 0, &ok, nullptr, steps, buffer, zyrStatusNullPointer},
      {tile, 0, &ok, bands, nullptr, buffer, zyrStatusNullPointer},
      {tile, 0, nullptr, bands, steps, buffer, zyrStatusNullPointer},
      {tile, 0, &ok, bands, steps, nullptr, zyrStatusNullPointer},
      {tile, 0, &ok, missing, badSteps, buffer, zyrStatusBadStep},
      {tile, 4, &empty, missing, badSteps, buffer, zyrStatusNullPointer},
      {tile, 4, &empty, bands, badSteps, buffer, zyrStatusBadStep},
      {tile, 4, &empty, bands, steps, buffer, zyrStatusBadSize},
      {tile, 4, &ok, bands, steps, buffer, zyrStatusOk},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(zyriWTFwd_D97_JPEG2K_16s_C1R(c.src, c.step, c.tile, c.bands, c.steps, c.buffer), c.expected);
    // The inverse takes the same case with the roles exchanged: the bands become the source and
    // src stands for the destination, so a null in either place stays a null. The entries are read
    // only when bands itself is not null.
    const int16_t* in[4] = {c.bands ? c.bands[0] : nullptr, c.bands ? c.bands[1] : nullptr,
                            c.bands ? c.bands[2] : nullptr, c.bands ? c.bands[3] : nullptr};
    EXPECT_EQ(zyriWTInv_D97_JPEG2K_16s_C1R(c.bands ? in : nullptr, c.steps, c.src ? tile : nullptr, c.step, c.tile,
                                          c.buffer),
              c.expected);
  }
}

}  // namespace
