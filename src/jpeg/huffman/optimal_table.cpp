// Optimal Huffman tables from symbol counts: T.81 Annex K.2, Figures K.1 to
// K.4, with code lengths limited to 16 bits and the all-ones code kept free.
#include <array>

#include "common/scalar.h"
#include "frame/checks.h"
#include "frame/implementations.h"

namespace zyr {
namespace {

constexpr int kSymbols = 256;
constexpr int kReserved = 256;       // the code point that keeps the all-ones code free
constexpr int kMaxLengthBeforeLimit = 32;
constexpr int kMaxLength = 16;

}  // namespace

zyrStatusCode zyriEncodeHuffmanRawTableInit_JPEG_8u(const uint32_t* pStatistics, uint8_t* pListBits,
                                                    uint8_t* pListVals) {
  if (const auto failure = check::pointers(pStatistics, pListBits, pListVals)) return failure;

  // Figure K.1.  Frequencies in 64 bits, so every merge happens whatever the
  // counts add up to (T.81's 10^9 bound on candidates would leave several
  // trees, and symbols without codes, once the counts pass it).
  std::array<uint64_t, kSymbols + 1> freq{};
  std::array<int, kSymbols + 1> codesize{};
  std::array<int, kSymbols + 1> others;
  others.fill(-1);
  for (int i = 0; i < kSymbols; ++i) freq[i] = loadAt<uint32_t>(pStatistics, i);
  freq[kReserved] = 1;

  for (;;) {
    // The smallest non-zero frequency, the highest index among equals.
    int c1 = -1, c2 = -1;
    for (int i = 0; i <= kSymbols; ++i)
      if (freq[i] && (c1 < 0 || freq[i] <= freq[c1])) c1 = i;
    for (int i = 0; i <= kSymbols; ++i)
      if (freq[i] && i != c1 && (c2 < 0 || freq[i] <= freq[c2])) c2 = i;
    if (c2 < 0) break;
    freq[c1] += freq[c2];
    freq[c2] = 0;
    for (++codesize[c1]; others[c1] >= 0;) ++codesize[c1 = others[c1]];
    others[c1] = c2;
    for (++codesize[c2]; others[c2] >= 0;) ++codesize[c2 = others[c2]];
  }

  // Figure K.2, with counts per length wider than a byte: 256 codes of one
  // length (the reserved point among them) must not wrap to none.
  std::array<int, kMaxLengthBeforeLimit + 1> bits{};
  for (int i = 0; i <= kSymbols; ++i) {
    if (!codesize[i]) continue;
    if (codesize[i] > kMaxLengthBeforeLimit) return zyrStatusBadHuffmanTable;
    ++bits[codesize[i]];
  }

  // Figure K.3: limit to 16 bits, then drop the reserved point from the
  // longest length in use.
  for (int i = kMaxLengthBeforeLimit; i > kMaxLength; --i) {
    while (bits[i] > 0) {
      int j = i - 2;
      while (bits[j] == 0) --j;
      bits[i] -= 2;
      bits[i - 1] += 1;
      bits[j + 1] += 2;
      bits[j] -= 1;
    }
  }
  int longest = kMaxLength;
  while (longest > 0 && bits[longest] == 0) --longest;
  if (longest > 0) --bits[longest];  // all counts 0: no codes at all

  for (int length = 1; length <= kMaxLength; ++length) pListBits[length - 1] = static_cast<uint8_t>(bits[length]);

  // Figure K.4, on the lengths before limiting.
  int p = 0;
  for (int length = 1; length <= kMaxLengthBeforeLimit; ++length)
    for (int v = 0; v < kSymbols; ++v)
      if (codesize[v] == length) pListVals[p++] = static_cast<uint8_t>(v);
  return zyrStatusOk;
}

}  // namespace zyr
