// PackBits row coding (TIFF 6.0, section 9): the packet limits, the packer's
// vector kernel and its plain rule-by-rule form.
#pragma once

#include <cstdint>

#include "zyrjp/types.h"

namespace zyr::packbits {

constexpr int32_t kMaxRunBytes = 128;      // bytes a literal or a replicate packet stands for
constexpr int32_t kMaxPacketBytes = 129;   // header and a literal of kMaxRunBytes
constexpr int32_t kNoOperationHeader = -128;  // a packet of no bytes

// Where a packer stands: the next source byte to code and the next byte of
// the room to write.
struct Cursor {
  int32_t in = 0;
  int32_t out = 0;
};

}  // namespace zyr::packbits

namespace zyr {

// Packs the srcLen bytes at src into the room bytes at dst, from `at` on.
// Returns 0 with `at` at the ends of source and packets, or -124 with
// at.out at the end of the last whole packet that fitted.  Nothing is written
// past dst + room; only the packets before at.out are written.
zyrStatusCode ownzj_PackBitsRow_TIFF_8u_C1(const uint8_t* src, int32_t srcLen, uint8_t* dst, int32_t room,
                                           packbits::Cursor& at);

namespace scalar {
// The same packets byte by byte, following the packetisation rules one by one.
zyrStatusCode packBitsRow(const uint8_t* src, int32_t srcLen, uint8_t* dst, int32_t room, packbits::Cursor& at);
// The unpacker's work on checked arguments (pos >= 0, both lengths >= 1),
// every packet checked and moved byte by byte.
zyrStatusCode unpackBitsRow(const uint8_t* src, int32_t& pos, int32_t srcLen, uint8_t* dst, int32_t dstLen);
}  // namespace scalar

}  // namespace zyr
