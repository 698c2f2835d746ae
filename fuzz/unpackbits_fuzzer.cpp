// Unpacks hostile PackBits data.  Input: two bytes of row length (1 to 4096),
// one byte of start position, then the packed source, which ends flush against
// the end of the input.  The row ends flush against a guard page.  A complete
// row must pack and unpack back to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "frame/implementations.h"
#include "fuzz_support.h"
#include "support/guarded_buffer.h"
#include "tiff/packbits.h"

using zyr::fuzz::require;

namespace {

constexpr std::size_t kHeaderBytes = 3;
constexpr int kMaxRowBytes = 4096;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < kHeaderBytes) return 0;
  const int dstLen = 1 + (data[0] | data[1] << 8) % kMaxRowBytes;
  const int start = data[2];
  const uint8_t* src = data + kHeaderBytes;
  const int srcLen = static_cast<int>(size - kHeaderBytes);

  zyr::test::GuardedBuffer row(static_cast<std::size_t>(dstLen));
  int pos = start;
  const zyrStatusCode status = zyr::zyriUnpackBitsRow_TIFF_8u_C1(src, &pos, srcLen, row.data(), dstLen);
  if (srcLen < 1) {
    require(status == zyrStatusBadSize && pos == start);
    return 0;
  }
  require(status == zyrStatusOk || status == zyrStatusRowOverflow);
  require(pos == start || (pos > start && pos <= srcLen));
  unsigned sum = 0;
  for (int i = 0; i < dstLen; ++i) sum += row.data()[i];
  volatile unsigned sink = sum;
  (void)sink;
  if (status != zyrStatusOk) return 0;

  const int room = dstLen + (dstLen + zyr::packbits::kMaxRunBytes - 1) / zyr::packbits::kMaxRunBytes;
  zyr::test::GuardedBuffer packed(static_cast<std::size_t>(room)), again(static_cast<std::size_t>(dstLen));
  int packedEnd = 0, readBack = 0;
  require(zyr::zyriPackBitsRow_TIFF_8u_C1(row.data(), dstLen, packed.data(), &packedEnd, room) == zyrStatusOk);
  require(zyr::zyriUnpackBitsRow_TIFF_8u_C1(packed.data(), &readBack, packedEnd, again.data(), dstLen) == zyrStatusOk);
  require(readBack == packedEnd && std::memcmp(again.data(), row.data(), static_cast<std::size_t>(dstLen)) == 0);
  return 0;
}
