// Split of 16-bit little-endian samples into a high-byte and a low-byte
// plane, and the join back: the vector kernels and their plain forms.
#pragma once

#include <cstdint>

namespace zyr {

// hi[i] = bits 15..8 and lo[i] = bits 7..0 of sample i, for count samples.
void ownzj_SplitRow_TIFF_16u8u_C1(const uint16_t* src, uint8_t* hi, uint8_t* lo, uint32_t count);
// Sample i = hi[i] << 8 | lo[i].
void ownzj_JoinRow_TIFF_8u16u_C1(const uint8_t* hi, const uint8_t* lo, uint16_t* dst, uint32_t count);

namespace scalar {
void splitRow(const uint16_t* src, uint8_t* hi, uint8_t* lo, uint32_t count);
void joinRow(const uint8_t* hi, const uint8_t* lo, uint16_t* dst, uint32_t count);
}  // namespace scalar

}  // namespace zyr
