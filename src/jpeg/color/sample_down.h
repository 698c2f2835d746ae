// Chroma down-sampling by 2:1 box filters: row kernels and their plain forms.
#pragma once

#include <cstdint>

namespace zyr {

// n destination samples (n >= 1) from 2n source samples of one row:
// (a + b + 1) >> 1.
void ownzj_SampleDownH2V1_JPEG_8u_C1(const uint8_t* pSrc, uint8_t* pDst, uint32_t n);
// n destination samples from 2n samples of the row at pSrc and of the row
// srcStep bytes below it: (a + b + c + d + 3) >> 2.
void ownzj_SampleDownH2V2_JPEG_8u_C1(const uint8_t* pSrc, int srcStep, uint8_t* pDst, uint32_t n);
// floor(w / 2) samples with the rounding 0, 1, 0, 1, ... from the first.
void ownzj_SampleDownRowH2V1_Box_JPEG_8u_C1(const uint8_t* pSrc, int srcWidth, uint8_t* pDst);
// floor(w / 2) samples of two rows with the rounding 1, 2, 1, 2, ...
void ownzj_SampleDownRowH2V2_Box_JPEG_8u_C1(const uint8_t* pSrc1, const uint8_t* pSrc2, int srcWidth, uint8_t* pDst);

namespace scalar {

inline void sampleDownH2V1(const uint8_t* s, uint8_t* d, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i) d[i] = static_cast<uint8_t>((s[2 * i] + s[2 * i + 1] + 1) >> 1);
}
inline void sampleDownH2V2(const uint8_t* a, const uint8_t* b, uint8_t* d, uint32_t n) {
  for (uint32_t i = 0; i < n; ++i)
    d[i] = static_cast<uint8_t>((a[2 * i] + a[2 * i + 1] + b[2 * i] + b[2 * i + 1] + 3) >> 2);
}
inline void sampleDownRowH2V1Box(const uint8_t* s, int w, uint8_t* d) {
  for (int i = 0; i < w / 2; ++i) d[i] = static_cast<uint8_t>((s[2 * i] + s[2 * i + 1] + (i & 1)) >> 1);
}
inline void sampleDownRowH2V2Box(const uint8_t* a, const uint8_t* b, int w, uint8_t* d) {
  for (int i = 0; i < w / 2; ++i)
    d[i] = static_cast<uint8_t>((a[2 * i] + a[2 * i + 1] + b[2 * i] + b[2 * i + 1] + 1 + (i & 1)) >> 2);
}

}  // namespace scalar
}  // namespace zyr
