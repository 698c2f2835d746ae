// The photo core transform of 4x4 blocks, fixed areas and regions: worked
// examples, exact round trips, the transform as T.832 writes it, and the
// argument checks (the kernels against the plain form are in the kernel
// registry).
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "jpegxr/photo_core_reference.h"
#include "jpegxr/photo_core_support.h"
#include "jpegxr/photo_core_transform.h"
#include "support/guarded_buffer.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::pct::Direction;
using zyr::pct::DSum;
using zyr::test::GuardedImage;
using zyr::test::kJunk;
using zyr::test::Rng;
using namespace zyr::test::pct_support;

// Compares the stored bytes, not the values, so a float -0 and +0 count as different and two NaNs
// with one bit pattern count as equal.
template <class T>
bool sameBits(const Block<T>& a, const Block<T>& b) {
  return std::memcmp(a.data(), b.data(), sizeof a) == 0;
}

// One block through the region export (a 4x4 region), the 8x8 export (the
// block in each of its four places) and the plain form of each.  All must
// agree with `want` for the region variant and with `wantFixed` for the
// fixed-size one; the two are the same for the integer types.
template <class T>
void expectBlock(Block<T> in, Direction dir, const Block<T>& want, const Block<T>& wantFixed, const char* what) {
  // Names the example in each failure printed from here on. The ASSERT lines below leave only this
  // function, so a caller looping over examples still goes on to the next one.
  SCOPED_TRACE(what);
  Block<T> region = in;
  // The step counts bytes, so a packed row of 4 elements is 4 * sizeof(T).
  ASSERT_EQ(Exports<T>::region[index(dir)](region.data(), 4 * sizeof(T), {4, 4}), zyrStatusOk);
  EXPECT_TRUE(sameBits(region, want));
  Block<T> plainRegion = in;
  plain(plainRegion.data(), 4 * sizeof(T), 4, 4, dir, DSum::kTermFirst);
  EXPECT_TRUE(sameBits(plainRegion, want));

  T area[8 * 8];
  // Fills the four quadrants with copies of the block: the place x = 5, y = 6 takes in[4 * 2 + 1],
  // which is in[9]. A kernel that handles several blocks at once is thus checked in each position.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) area[8 * y + x] = in[4 * (y % 4) + x % 4];
  // Index 2 is the 8x8 entry of kFixedAreas.
  ASSERT_EQ(Exports<T>::fixed[index(dir)][2](area, 8 * sizeof(T)), zyrStatusOk);
  // Compares each element by its bytes, which keeps the float check as strict as sameBits, and
  // prints the place and both values when they differ.
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x)
      EXPECT_EQ(std::memcmp(&area[8 * y + x], &wantFixed[4 * (y % 4) + x % 4], sizeof(T)), 0)
          << "fixed 8x8 at " << x << "," << y << ": " << area[8 * y + x] << " want " << wantFixed[4 * (y % 4) + x % 4];
  // The plain form of the fixed-size variant differs from the one above only in the DSum argument,
  // which plain() drops for the integer types.
  Block<T> plainFixed = in;
  plain(plainFixed.data(), 4 * sizeof(T), 4, 4, dir, DSum::kDifferenceFirst);
  EXPECT_TRUE(sameBits(plainFixed, wantFixed));
}

// Builds a block from the values in row order and leaves the places after them at 0, so {131068}
// means a DC of 131068 and fifteen zeros. The list must not hold more than 16 values, since the
// index is not checked. Each value is narrowed to T, so it has to fit the type.
template <class T>
Block<T> blockOf(std::initializer_list<int64_t> values) {
  Block<T> b{};
  int i = 0;
  for (const int64_t v : values) b[i++] = static_cast<T>(v);
  return b;
}

// One integer example. for16 and for32 name the element types it holds for: results that depend on
// where the arithmetic wraps differ between 16 and 32 bits. The lists only refer to their arrays,
// which live as long as the namespace-scope table below.
struct IntExample {
  const char* what;
  bool for16, for32;
  Direction dir;
  std::initializer_list<int64_t> in, out;
};

constexpr int64_t kMax32 = std::numeric_limits<int32_t>::max();
constexpr int64_t kMin32 = std::numeric_limits<int32_t>::min();

// A constant block v gives 4v at DC and zeros elsewhere as long as nothing wraps. For all 32767
// that is 131068, which fits 32 bits but not 16, so the 16s result is quite different and has its
// own entry. The wrapped results are also fed back through the inverse, which must return the
// input exactly.
const IntExample kIntExamples[] = {
    {"1..16 forward", true, true, Direction::kForward, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
     {34, 0, -17, 0, 0, 0, 0, -2, -4, 0, 0, 0, 0, -1, 0, 0}},
    {"1..16 inverse", true, true, Direction::kInverse, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
     {30, -12, 7, -15, -8, 0, -1, -1, 6, -2, 3, 0, -2, -2, -2, 1}},
    // The difference 65535 in the first Hadamard step is shifted exactly.
    {"32767 and -32768 forward", true, true, Direction::kForward, {32767, 0, 0, -32768},
     {0, 0, 0, 0, 0, 0, 0, -1, 20224, 7936, 4608, 12287, 22528, 10239, 12287, 28159}},
    {"all 32767, 16s forward", true, false, Direction::kForward,
     {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767},
     {32764, -32768, 25088, 20480, -32768, -32768, 25088, -20480, 25088, 25088, 27008, 17408, 20480, -20480, 17408,
      -27008}},
    {"all 32767, 16s inverse of its forward", true, false, Direction::kInverse,
     {32764, -32768, 25088, 20480, -32768, -32768, 25088, -20480, 25088, 25088, 27008, 17408, 20480, -20480, 17408,
      -27008},
     {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767}},
    {"all 32767, 32s forward", false, true, Direction::kForward,
     {32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767, 32767},
     {131068}},
    // The difference wraps to 32 bits before the shift.
    {"INT32_MAX and INT32_MIN forward", false, true, Direction::kForward, {kMax32, 0, 0, kMin32},
     {-1073741824, -1073741824, -1258291200, 1207959552, -1073741824, -1073741824, -989855744, 939524095, 0, 0, 0, -1,
      0, -1, -1, -1}},
    {"INT32_MAX and INT32_MIN inverse of its forward", false, true, Direction::kInverse,
     {-1073741824, -1073741824, -1258291200, 1207959552, -1073741824, -1073741824, -989855744, 939524095, 0, 0, 0, -1,
      0, -1, -1, -1},
     {kMax32, 0, 0, kMin32}},
    {"constant -8192 forward", true, true, Direction::kForward,
     {-8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192},
     {-32768}},
    {"constant 8191 forward", true, true, Direction::kForward,
     {8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191},
     {32764}},
    {"4v at DC inverse", true, true, Direction::kInverse, {-32768},
     {-8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192, -8192}},
    {"4 * 8191 at DC inverse", true, true, Direction::kInverse, {32764},
     {8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191, 8191}},
};

// Passes the expected block twice, because the integer types have one result for the region and
// the fixed-size functions. An example valid for both types runs once for each.
TEST(PhotoCoreTransform, WorkedIntegerExamples) {
  for (const IntExample& e : kIntExamples) {
    if (e.for16) {
      const auto want = blockOf<int16_t>(e.out);
      expectBlock(blockOf<int16_t>(e.in), e.dir, want, want, e.what);
    }
    if (e.for32) {
      const auto want = blockOf<int32_t>(e.out);
      expectBlock(blockOf<int32_t>(e.in), e.dir, want, want, e.what);
    }
  }
}

// Checks float results bit for bit. This works because the expected values of the ramp and the
// constant block have exact binary forms.
TEST(PhotoCoreTransform, WorkedFloatExamples) {
  Block<float> ramp;
  for (int i = 0; i < kPlaces; ++i) ramp[i] = static_cast<float>(i + 1);
  // Float shifts are plain divisions without rounding, so fractions stay where the integer form
  // rounds: -16.75 here against -17 in the integer example, -4.1875 against -4 and -0.5 against
  // -1.
  const Block<float> rampOut = {34, 0, -16.75f, 0, 0, 0, 0, -2, -4.1875f, 0, 0, 0, 0, -0.5f, 0, 0};
  expectBlock(ramp, Direction::kForward, rampOut, rampOut, "1..16 forward");

  Block<float> constant, dc{};
  constant.fill(-1.5f);
  // Four times the constant: 4 * -1.5 = -6.
  dc[0] = -6;
  expectBlock(constant, Direction::kForward, dc, dc, "constant forward");
  expectBlock(dc, Direction::kInverse, constant, constant, "4v at DC inverse");

  // +0 stays +0 in every place (sameBits compares the sign too).
  const Block<float> zero{};
  expectBlock(zero, Direction::kForward, zero, zero, "zero forward");
  expectBlock(zero, Direction::kInverse, zero, zero, "zero inverse");

  // The two variants part in the first Hadamard step's sum.
  Block<float> in{};
  // With only these two places set, the first Hadamard step gives p[0] = 0.2 and p[15] = 0.1,
  // apart from rounding. The second step then spreads p[0] as 0.1 over places 0, 1, 4 and 5, so a
  // last-bit difference in the first sum shows up in all four.
  in[12] = 0.1f;
  in[15] = 0.3f;
  Block<float> fixed = in;
  // The step of 16 is 4 floats of 4 bytes.
  plain(fixed.data(), 16, 4, 4, Direction::kForward, DSum::kDifferenceFirst);
  // Starts from the fixed-size result and changes only the places where the variants part, so the
  // other eleven must be the same in both.
  Block<float> region = fixed;
  const float above = std::nextafter(0.1f, 1.0f);
  for (int i : {0, 1, 4, 5}) {
    EXPECT_EQ(fixed[i], 0.1f) << i;
    region[i] = above;
  }
  // The odd-odd rotation takes p[15] = 0.1 with its other inputs 0 and leaves 0.1 - 0.0140625 =
  // 0.0859375. The fixed-size variant lands one float above that.
  EXPECT_EQ(fixed[15], std::nextafter(0.0859375f, 1.0f));
  region[15] = 0.0859375f;
  expectBlock(in, Direction::kForward, region, fixed, "0.1 and 0.3");
}

// Runs each transform and then its opposite, in both orders, and demands the input back exactly.
// Values from the whole range make the sums wrap, so the inverse has to undo wrapped steps as
// well. The salt seeds the generator, which keeps a failure repeatable.
template <class T>
void roundTrips(uint64_t salt) {
  Rng rng(salt);
  constexpr int kSide = 64, kStep = kSide * sizeof(T);
  std::vector<T> area(kSide * kSide), back;
  for (int round = 0; round < 40; ++round) {
    // Even rounds draw evenly from the whole range; odd rounds favour the extremes and their
    // neighbours, where overflow is most likely.
    for (T& v : area) v = round % 2 ? extremeOrRandom<T>(rng) : static_cast<T>(rng.uniform(std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    for (const Direction first : {Direction::kForward, Direction::kInverse}) {
      const Direction then = first == Direction::kForward ? Direction::kInverse : Direction::kForward;
      back = area;
      ASSERT_EQ(Exports<T>::region[index(first)](back.data(), kStep, {kSide, kSide}), zyrStatusOk);
      // Guards against a function that does nothing, which would pass the round trip.
      ASSERT_NE(back, area);
      ASSERT_EQ(Exports<T>::region[index(then)](back.data(), kStep, {kSide, kSide}), zyrStatusOk);
      ASSERT_EQ(back, area) << "region, round " << round;
      // The fixed areas sit in the top left corner of the 64x64 area and use its step, so
      // comparing the whole area also shows that nothing outside them changed.
      for (int a = 0; a < 3; ++a) {
        back = area;
        ASSERT_EQ(Exports<T>::fixed[index(first)][a](back.data(), kStep), zyrStatusOk);
        ASSERT_EQ(Exports<T>::fixed[index(then)][a](back.data(), kStep), zyrStatusOk);
        ASSERT_EQ(back, area) << "area " << a << ", round " << round;
      }
    }
  }
}

TEST(PhotoCoreTransform, IntegerRoundTripsAreExactThroughOverflow) {
  roundTrips<int16_t>(1);
  roundTrips<int32_t>(2);
}

// Ours against the standard's text on random blocks: bit for bit for the
// integer types, within rounding for float (whose sums T.832 orders apart).
template <class T, class N>
void againstStandard(uint64_t salt, int64_t lo, int64_t hi) {
  // Covers both directions with fresh blocks in each round.
  Rng rng(salt);
  for (int round = 0; round < 2000; ++round) {
    for (const Direction dir : {Direction::kForward, Direction::kInverse}) {
      Block<T> ours;
      N ref[kPlaces];
      for (int i = 0; i < kPlaces; ++i) {
        // Only the chosen branch runs, so each element takes a single draw, though both branches
        // must compile for every T.
        ours[i] = std::is_same_v<T, float> ? static_cast<T>(rng.real(static_cast<double>(lo), static_cast<double>(hi)))
                                           : static_cast<T>(rng.uniform(lo, hi));
        ref[i] = N(ours[i]);
      }
      ASSERT_EQ(Exports<T>::region[index(dir)](ours.data(), 4 * sizeof(T), {4, 4}), zyrStatusOk);
      if (dir == Direction::kForward)
        zyr::test::t832::fwdCoreTransform4x4(ref);
      else
        zyr::test::t832::invCoreTransform4x4(ref);
      for (int i = 0; i < kPlaces; ++i) {
        // The branches are picked at compile time because Real and Wrap32 keep their number in v
        // while int16_t has no member. The float tolerance scales with the range: 1e-5 * 1000 =
        // 0.01.
        if constexpr (std::is_same_v<N, zyr::test::t832::Real>)
          ASSERT_NEAR(ours[i], ref[i].v, 1e-5 * static_cast<double>(hi)) << i << " round " << round;
        else if constexpr (std::is_same_v<N, zyr::test::t832::Wrap32>)
          ASSERT_EQ(ours[i], ref[i].v) << i << " round " << round;
        else
          ASSERT_EQ(ours[i], ref[i]) << i << " round " << round;
      }
    }
  }
}

// The full ranges test wrapping and the narrow ones test rounding without it. The limit of 70000
// lies beyond 16 bits, so a 32s kernel that narrowed its values would fail.
TEST(PhotoCoreTransform, MatchesTheTransformAsT832WritesIt) {
  againstStandard<int16_t, int16_t>(3, INT16_MIN, INT16_MAX);
  againstStandard<int16_t, int16_t>(4, -300, 300);
  againstStandard<int32_t, zyr::test::t832::Wrap32>(5, INT32_MIN, INT32_MAX);
  againstStandard<int32_t, zyr::test::t832::Wrap32>(6, -70000, 70000);
  againstStandard<float, zyr::test::t832::Real>(7, -1000, 1000);
}

// One call of a region function and the status it must return. Where several arguments are bad,
// want belongs to the check that comes first.
struct RegionCheck {
  bool null;
  int step;  // in elements; -1 marks step - 1 byte
  RegionSize size;
  zyrStatusCode want;
};

// In the order of the checks: pointer, size below 1, step, multiples of 4.
const RegionCheck kRegionChecks[] = {
    {true, 0, {0, 0}, zyrStatusNullPointer},  {true, 8, {8, 8}, zyrStatusNullPointer},
    {false, 8, {0, 8}, zyrStatusBadSize},     {false, 8, {8, -4}, zyrStatusBadSize},
    {false, 0, {0, 8}, zyrStatusBadSize},     {false, 5, {6, 8}, zyrStatusBadStep},
    {false, 6, {6, 8}, zyrStatusBadSize},     {false, 8, {8, 6}, zyrStatusBadSize},
    {false, -8, {8, 8}, zyrStatusBadStep},    {false, -1, {8, 8}, zyrStatusBadStep},
    {false, 8, {8, 8}, zyrStatusOk},
};

// Runs the table in both directions with a fresh guarded buffer for each call, so no call sees
// what an earlier one wrote.
template <class T>
void regionChecks() {
  for (const RegionCheck& c : kRegionChecks) {
    // A marker of -1 gives one byte less than a row of 8 elements, for int16_t 15 instead of 16.
    // Other values scale with the type.
    const int step = c.step == -1 ? 8 * static_cast<int>(sizeof(T)) - 1 : c.step * static_cast<int>(sizeof(T));
    for (const Direction dir : {Direction::kForward, Direction::kInverse}) {
      zyr::test::GuardedBuffer buf(8 * 8 * sizeof(T));
      EXPECT_EQ(Exports<T>::region[index(dir)](c.null ? nullptr : buf.as<T>(), step, c.size), c.want)
          << c.size.width << "x" << c.size.height << " step " << step;
      // A refused call must leave every byte as junk.
      if (c.want != zyrStatusOk) EXPECT_EQ(buf.bytes(), std::vector<uint8_t>(buf.size(), kJunk));
    }
  }
  // A width whose row bytes pass INT32_MAX fails on the step.
  T one[16] = {};
  // For int16_t the row takes 2 * 1073741827 = 2147483654 bytes, 7 more than INT32_MAX, so the
  // product must not be formed in 32 bits. The width is no multiple of 4 either, but the step is
  // checked first. The small array is enough because the call must fail before it touches data.
  EXPECT_EQ(Exports<T>::region[0](one, INT32_MAX, {INT32_MAX / 2 + 4, 4}), zyrStatusBadStep);
}

// A fixed area has no size argument, so only the pointer and the step can be refused. The pointer
// comes first: null with a step of -1 still reports the null pointer.
template <class T>
void fixedChecks() {
  for (int a = 0; a < 3; ++a) {
    const int rowBytes = kFixedAreas[a].width * static_cast<int>(sizeof(T));
    for (const Direction dir : {Direction::kForward, Direction::kInverse}) {
      const auto fn = Exports<T>::fixed[index(dir)][a];
      zyr::test::GuardedBuffer buf(static_cast<std::size_t>(rowBytes) * kFixedAreas[a].height);
      EXPECT_EQ(fn(nullptr, rowBytes), zyrStatusNullPointer);
      EXPECT_EQ(fn(nullptr, -1), zyrStatusNullPointer);
      // One byte short of a row is the largest step that must fail; the exact row length at the
      // end is the smallest that must pass.
      EXPECT_EQ(fn(buf.as<T>(), rowBytes - 1), zyrStatusBadStep);
      EXPECT_EQ(fn(buf.as<T>(), -rowBytes), zyrStatusBadStep);
      EXPECT_EQ(fn(buf.as<T>(), INT32_MIN), zyrStatusBadStep);
      // This has to come before the successful call, which overwrites the junk.
      EXPECT_EQ(buf.bytes(), std::vector<uint8_t>(buf.size(), kJunk));
      EXPECT_EQ(fn(buf.as<T>(), rowBytes), zyrStatusOk);
    }
  }
}

TEST(PhotoCoreTransform, ChecksInOrderWriteNothing) {
  regionChecks<int16_t>();
  regionChecks<int32_t>();
  regionChecks<float>();
  fixedChecks<int16_t>();
  fixedChecks<int32_t>();
  fixedChecks<float>();
}

}  // namespace
