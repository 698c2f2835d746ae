// Symbol counts of baseline blocks, for optimal tables (T.81 K.2).
#include "common/scalar.h"
#include "frame/checks.h"
#include "frame/implementations.h"
#include "jpeg/huffman/huffman_tables.h"
#include "jpeg/huffman/zigzag_mask.h"

namespace zyr {
namespace {

// The largest categories counted: DC differences of up to 15 bits and AC
// values of up to 14 bits, enough for 12-bit samples (T.81 Tables F.1, F.2
// give 11 and 10 for 8-bit samples).
constexpr int kMaxCountedDcCategory = 15;
constexpr int kMaxCountedAcCategory = 14;

uint32_t magnitudeOf(int32_t v) { return static_cast<uint32_t>(v < 0 ? -v : v); }

}  // namespace

zyrStatusCode zyriGetHuffmanStatistics8x8_JPEG_16s_C1(const int16_t* pSrc, uint32_t* pDcStatistics,
                                                      uint32_t* pAcStatistics, int16_t* pLastDC) {
  if (const auto failure = check::pointers(pSrc, pDcStatistics, pAcStatistics, pLastDC)) return failure;
  const auto count = [](uint32_t* stats, uint32_t symbol, uint32_t n = 1) {
    storeAt<uint32_t>(stats, symbol, loadAt<uint32_t>(stats, symbol) + n);
  };
  alignas(16) uint8_t sizes[64];
  const uint64_t nonzero = huffman::zigzagCategories(pSrc, sizes);
  const int32_t dcValue = loadAt<int16_t>(pSrc, 0);
  const int32_t diff = dcValue - *pLastDC;
  *pLastDC = static_cast<int16_t>(dcValue);
  const int dcCategory = huffman::category(magnitudeOf(diff));
  if (dcCategory > kMaxCountedDcCategory) return zyrStatusBadHuffmanData;
  count(pDcStatistics, static_cast<uint32_t>(dcCategory));

  // The non-zero AC coefficients by bit scans of their mask.
  huffman::ZigzagScan scan(nonzero, 1);
  for (int at, run; scan.next(at, run);) {
    const int size = sizes[at];
    if (run >= huffman::kZeroRunLength) {
      count(pAcStatistics, huffman::kZeroRun16, static_cast<uint32_t>(run / huffman::kZeroRunLength));
      run %= huffman::kZeroRunLength;
    }
    if (size > kMaxCountedAcCategory) return zyrStatusBadHuffmanData;
    count(pAcStatistics, static_cast<uint32_t>(run * 16 + size));
  }
  if (scan.end() != 64) count(pAcStatistics, huffman::kEndOfBlock);  // the last coefficient is not at zig-zag 63
  return zyrStatusOk;
}

}  // namespace zyr
