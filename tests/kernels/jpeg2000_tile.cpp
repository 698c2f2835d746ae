// The exported in-place tile transforms (their fast form from five samples a
// line) against the plain form, bit for bit: every width and height 1..40 at
// all four phases, random samples over the whole range and over a moderate
// one, odd pointers and steps, tile and scratch in guarded memory.
#include <gtest/gtest.h>

#include <vector>

#include "jpeg2000_transform/tile_support.h"
#include "registry.h"

namespace zyr::test {
namespace {

using kernels::enter;

constexpr int kMaxSide = 40;
constexpr int kPads[] = {0, 1, 2, 3, 6};  // bytes after each row: odd steps and odd row starts

template <class T>
void expectFastEqualsPlain(const TileFunction<T>& f, int64_t lo, int64_t hi, uint64_t salt) {
  Rng rng(salt);
  int failures = 0;
  for (int w = 1; w <= kMaxSide; ++w)
    for (int h = 1; h <= kMaxSide; ++h)
      for (int phase = 0; phase < 4; ++phase) {
        const TileRect t{phase & 1, phase >> 1 ? 7 : 2, w, h};
        const int pad = kPads[(w + h + phase) % 5];
        const int step = w * static_cast<int>(sizeof(T)) + pad;
        GuardedTile<T> tile(w, h, step, (w + h) % 3 == 0 ? Flush::kStart : Flush::kEnd);
        tile.fillRandom(rng, lo, hi);
        std::vector<uint8_t> expected = tile.bytes();
        const int size = querySize(f.inPlaceSize, t);
        ASSERT_GE(size, 0);
        std::vector<uint8_t> plainScratch(static_cast<std::size_t>(size) + 1);
        f.plain(reinterpret_cast<T*>(expected.data()), step, t, plainScratch.data());
        GuardedBuffer scratch(static_cast<std::size_t>(size));
        ASSERT_EQ(f.exported(tile.data(), step, &t, scratch.data()), zyrStatusOk);
        if (tile.bytes() != expected && ++failures <= 5) ADD_FAILURE() << f.name << " " << describe(t) << " pad " << pad;
      }
  EXPECT_EQ(failures, 0) << f.name;
}

void checkTileFastFormSixteenBitEqualsPlainForm() {
  uint64_t salt = 1;
  for (const auto& f : tileFunctions16()) {
    expectFastEqualsPlain(f, INT16_MIN, INT16_MAX, salt++);
    expectFastEqualsPlain(f, -300, 300, salt++);
  }
}

void checkTileFastFormThirtyTwoBitEqualsPlainForm() {
  uint64_t salt = 100;
  for (const auto& f : tileFunctions32()) {
    expectFastEqualsPlain(f, INT32_MIN, INT32_MAX, salt++);
    expectFastEqualsPlain(f, -70000, 70000, salt++);
  }
}

// Tiles tall and wide enough for several vectors and the row reordering's
// longer cycles.
template <class T>
void expectLargeTileEqualsPlain(const TileFunction<T>& f, const TileRect& t, int64_t range, Rng& rng) {
  const int step = t.width * static_cast<int>(sizeof(T)) + 1;
  GuardedTile<T> tile(t.width, t.height, step);
  tile.fillRandom(rng, -range, range);
  std::vector<uint8_t> expected = tile.bytes();
  std::vector<uint8_t> scratch(static_cast<std::size_t>(querySize(f.inPlaceSize, t)));
  f.plain(reinterpret_cast<T*>(expected.data()), step, t, scratch.data());
  ASSERT_EQ(f.exported(tile.data(), step, &t, scratch.data()), zyrStatusOk);
  EXPECT_TRUE(tile.bytes() == expected) << f.name << " " << describe(t);
}

void checkTileFastFormLargerTilesEqualPlainForm() {
  Rng rng(7);
  const TileRect tiles[] = {{0, 0, 133, 97}, {1, 1, 64, 257}, {1, 0, 301, 6}, {0, 1, 5, 300}};
  for (const TileRect& t : tiles) {
    for (const auto& f : tileFunctions16()) expectLargeTileEqualsPlain(f, t, 4000, rng);
    for (const auto& f : tileFunctions32()) expectLargeTileEqualsPlain(f, t, 1000000, rng);
  }
}

const bool kEntered = enter({"TileFastForm", "SixteenBitEqualsPlainForm", checkTileFastFormSixteenBitEqualsPlainForm, {}}) &&
                      enter({"TileFastForm", "ThirtyTwoBitEqualsPlainForm", checkTileFastFormThirtyTwoBitEqualsPlainForm, {}}) &&
                      enter({"TileFastForm", "LargerTilesEqualPlainForm", checkTileFastFormLargerTilesEqualPlainForm, {}});

}  // namespace
}  // namespace zyr::test
