// What the vector and the plain forms of the photo core transform over an
// area share: the block shape, and the run-time choice of direction and first
// sum turned into template arguments.
#pragma once

#include "jpegxr/photo_core_lifting.h"

namespace zyr::pct {

constexpr int kBlockSide = 4;  // elements per block row and rows per block
constexpr int kBlockPlaces = kBlockSide * kBlockSide;

// Runs fn.operator()<kDir, kFirstSum>() for the choice made at run time.
template <class Fn>
void withChoice(Direction dir, DSum firstSum, Fn fn) {
  if (dir == Direction::kForward) {
    if (firstSum == DSum::kTermFirst)
      fn.template operator()<Direction::kForward, DSum::kTermFirst>();
    else
      fn.template operator()<Direction::kForward, DSum::kDifferenceFirst>();
  } else {
    if (firstSum == DSum::kTermFirst)
      fn.template operator()<Direction::kInverse, DSum::kTermFirst>();
    else
      fn.template operator()<Direction::kInverse, DSum::kDifferenceFirst>();
  }
}

}  // namespace zyr::pct
