// Lossless JPEG prediction rows (T.81 H.1) against their plain forms, every
// predictor, at widths around every vector length and at odd addresses.
#include <gtest/gtest.h>

#include <vector>

#include "buffers.h"
#include "jpeg/huffman/lossless_prediction.h"
#include "registry.h"
#include "support/random.h"

namespace zyr::kernels {
namespace {

const Grid kGrid{{1, 2, 3, 7, 8, 9, 15, 16, 17, 31, 33, 40, 63, 65, 100, 257}, span(0, 15)};

// One row form: kFirst rows take a start value, the others a predictor and
// the row above.
struct RowForm {
  const char* what;
  void (*fast)(const int16_t*, const int16_t*, int16_t*, int, int);
  void (*plain)(const int16_t*, const int16_t*, int16_t*, int, int);
  bool first;
};

// The first-row forms take the start value where the others take the
// predictor, and no row above.
template <void (*F)(const int16_t*, int16_t*, int, int16_t)>
void firstRow(const int16_t* src, const int16_t*, int16_t* dst, int width, int start) {
  F(src, dst, width, static_cast<int16_t>(start));
}

const RowForm kForms[] = {
    {"diff first row", firstRow<ownzj_DiffFirstRow_JPEG_16s_C1>, firstRow<scalar::diffFirstRow>, true},
    {"reconstruct first row", firstRow<ownzj_ReconstructFirstRow_JPEG_16s_C1>, firstRow<scalar::reconstructFirstRow>,
     true},
    {"diff", ownzj_DiffRow_JPEG_16s_C1, scalar::diffRow, false},
    {"reconstruct", ownzj_ReconstructRow_JPEG_16s_C1, scalar::reconstructRow, false},
};

void checkRows() {
  test::Rng rng(12);
  for (const int w : kGrid.widths) {
    for (const int offset : kGrid.offsets) {
      const auto x = rng.values<int16_t>(w, -32768, 32767), above = rng.values<int16_t>(w, -32768, 32767);
      GuardedInput<int16_t> src(x, offset), prev(above, (offset + 5) % 16);
      for (const RowForm& form : kForms) {
        for (int predictor = 1; predictor <= (form.first ? 1 : 7); ++predictor) {
          const int arg = form.first ? static_cast<int16_t>(rng.uniform(-32768, 32767)) : predictor;
          PaddedBuffer fast(2 * static_cast<size_t>(w), (offset + 3) % 16);
          std::vector<int16_t> plain(w);
          form.fast(src.data(), prev.data(), fast.as<int16_t>(), w, arg);
          form.plain(x.data(), above.data(), plain.data(), w, arg);
          ASSERT_EQ(fast.values<int16_t>(), plain) << form.what << ", argument " << arg << " width " << w;
          ASSERT_TRUE(fast.padIntact()) << form.what << " width " << w;
        }
      }
    }
  }
}

// Destination one element past the source: the plain form's order decides.
void checkOverlappingRows() {
  test::Rng rng(13);
  const int w = 50;
  const auto x = rng.values<int16_t>(w + 1, -2000, 2000), above = rng.values<int16_t>(w, -2000, 2000);
  for (int predictor = 1; predictor <= 7; ++predictor) {
    std::vector<int16_t> fast = x, plain = x;
    ownzj_ReconstructRow_JPEG_16s_C1(fast.data(), above.data(), fast.data() + 1, w, predictor);
    scalar::reconstructRow(plain.data(), above.data(), plain.data() + 1, w, predictor);
    EXPECT_EQ(fast, plain) << "predictor " << predictor;
  }
}

void benchRows(BenchTable& table) {
  constexpr int kWidth = 2048;
  test::Rng rng(14);
  const auto x = rng.values<int16_t>(kWidth, 0, 255), above = rng.values<int16_t>(kWidth, 0, 255);
  std::vector<int16_t> out(kWidth);
  for (const int predictor : {1, 4, 7}) {
    for (const RowForm& form : {kForms[2], kForms[3]}) {
      table.row(std::string(form.what) + " P" + std::to_string(predictor),
                [&] { form.fast(x.data(), above.data(), out.data(), kWidth, predictor); },
                [&] { form.plain(x.data(), above.data(), out.data(), kWidth, predictor); });
    }
  }
}

const bool kEntered = enter({"LosslessPrediction", "RowsMatchPlainForms", checkRows, benchRows}) &&
                      enter({"LosslessPrediction", "OverlappingRowsTakeThePlainForm", checkOverlappingRows, {}});

}  // namespace
}  // namespace zyr::kernels
