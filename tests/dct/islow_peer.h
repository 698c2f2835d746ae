// libjpeg-turbo's exported integer DCTs (jpeg_fdct_islow, jpeg_idct_islow)
// as an independent reference and benchmark peer, with its own C quantiser
// (reciprocal multiplication, as in jcdctmgr.c).  The library is built with
// its vector extensions, so its DCTELEM and ISLOW_MULT_TYPE are 16-bit.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>

extern "C" {
#include <jpeglib.h>

void jpeg_fdct_islow(int16_t* data);
void jpeg_idct_islow(j_decompress_ptr cinfo, jpeg_component_info* compptr, JCOEFPTR coef_block,
                     JSAMPARRAY output_buf, JDIMENSION output_col);
}

namespace zyr::test {

// The forward DCT of libjpeg-turbo scales its outputs by 8, so it quantises
// by 8q; its reciprocal, rounding correction and shift per entry.
class IslowQuantiser {
 public:
  explicit IslowQuantiser(const uint16_t* quantisers) {
    for (int i = 0; i < 64; ++i) {
      const uint32_t divisor = 8u * quantisers[i];
      int b = 0;
      while ((2u << b) <= divisor) ++b;  // floor(log2(divisor))
      int r = 16 + b;
      uint32_t fq = (1u << r) / divisor, fr = (1u << r) % divisor;
      uint32_t c = divisor / 2;
      if (fr == 0) {
        fq >>= 1;
        --r;
      } else if (fr <= divisor / 2) {
        ++c;
      } else {
        ++fq;
      }
      recip_[i] = static_cast<uint16_t>(fq);
      corr_[i] = static_cast<uint16_t>(c);
      shift_[i] = r - 16;
    }
  }
  void quantise(const int16_t* workspace, int16_t* out) const {
    for (int i = 0; i < 64; ++i) {
      int32_t temp = workspace[i];
      const bool negative = temp < 0;
      if (negative) temp = -temp;
      const uint32_t product = static_cast<uint32_t>(temp + corr_[i]) * recip_[i];
      temp = static_cast<int32_t>(product >> (shift_[i] + 16));
      out[i] = static_cast<int16_t>(negative ? -temp : temp);
    }
  }

 private:
  std::array<uint16_t, 64> recip_{}, corr_{};
  std::array<int, 64> shift_{};
};

// What jpeg_idct_islow reads of a decompressor: the post-IDCT range-limit
// table and the component's dequantisation table.
class IslowInverse {
 public:
  explicit IslowInverse(const uint16_t* quantisers) {
    // sample_range_limit[x] = x limited to 0..255; the IDCT indexes it from
    // +128 with its result masked to 10 bits (wrapping negatives to 512..1023).
    uint8_t* limit = range_.data() + 256;
    for (int i = 0; i < 1024; ++i) {
      const int x = i < 512 ? i : i - 1024;
      limit[128 + i] = static_cast<uint8_t>(std::clamp(x + 128, 0, 255));
    }
    for (int i = 0; i < 128; ++i) limit[i] = static_cast<uint8_t>(i);
    cinfo_.sample_range_limit = limit;
    for (int i = 0; i < 64; ++i) table_[i] = static_cast<int16_t>(quantisers[i]);
    component_.dct_table = table_.data();
  }
  void inverse(const int16_t* coefficients, uint8_t* out, int step) {
    JSAMPROW rows[8];
    for (int y = 0; y < 8; ++y) rows[y] = out + static_cast<std::ptrdiff_t>(y) * step;
    jpeg_idct_islow(&cinfo_, &component_, const_cast<JCOEFPTR>(coefficients), rows, 0);
  }

 private:
  jpeg_decompress_struct cinfo_{};
  jpeg_component_info component_{};
  std::array<uint8_t, 1408> range_{};
  std::array<int16_t, 64> table_{};
};

}  // namespace zyr::test
