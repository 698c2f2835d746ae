// The photo core transform of T.832 over an area, block by block in plain
// scalar code, for the vector kernel to be held against.
#include "common/rows.h"
#include "common/scalar.h"
#include "jpegxr/photo_core_area.h"
#include "jpegxr/photo_core_forms.h"
#include "jpegxr/photo_core_transform.h"

namespace zyr {
namespace {

using pct::Direction;
using pct::DSum;
using pct::kBlockPlaces;
using pct::kBlockSide;

// Runs the same pct::Lifting steps as the vector kernel, but with the Plain form of T, so each
// place is one value instead of one vector. Width and height must be multiples of kBlockSide: a
// remainder would still start a block and reach past the area.
template <Direction kDir, DSum kFirstSum, class T>
void plainArea(T* p, int step, int width, int height) {
  using Form = typename pct::FormsOf<T>::Plain;
  const Rows<T> rows(p, step);
  for (int y = 0; y < height; y += kBlockSide) {
    for (int x = 0; x < width; x += kBlockSide) {
      T v[kBlockPlaces];
      // All 16 places are gathered before any is stored, so writing in place cannot disturb the
      // block's own input. Row 2, column 1 lands in v[9].
      for (int r = 0; r < kBlockSide; ++r)
        for (int c = 0; c < kBlockSide; ++c) v[4 * r + c] = loadAt<T>(rows.row(y + r), x + c);
      pct::Lifting<Form>::template block<kDir, kFirstSum>(Form(), v);
      for (int r = 0; r < kBlockSide; ++r)
        for (int c = 0; c < kBlockSide; ++c) storeAt<T>(rows.row(y + r), x + c, v[4 * r + c]);
    }
  }
}

template <class T>
void plainArea(T* p, int step, int width, int height, Direction dir, DSum firstSum) {
  // Turns the run-time choices into template arguments; withChoice is found through the namespace
  // of its pct arguments.
  withChoice(dir, firstSum, [&]<Direction kDir, DSum kFirstSum>() { plainArea<kDir, kFirstSum>(p, step, width, height); });
}

}  // namespace

void scalar::pctArea(int16_t* pSrcDst, int step, int width, int height, Direction dir) {
  plainArea(pSrcDst, step, width, height, dir, DSum::kDifferenceFirst);
}
void scalar::pctArea(int32_t* pSrcDst, int step, int width, int height, Direction dir) {
  plainArea(pSrcDst, step, width, height, dir, DSum::kDifferenceFirst);
}
void scalar::pctArea(float* pSrcDst, int step, int width, int height, Direction dir, DSum firstSum) {
  plainArea(pSrcDst, step, width, height, dir, firstSum);
}

}  // namespace zyr
