// Packs any row into any room.  Input: two bytes of room (1 to 65536), then
// the row, which ends flush against the end of the input; the room ends flush
// against a guard page.  The vector packer must agree with the plain form of
// the rules, and a row that fits must unpack back to itself.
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

constexpr std::size_t kHeaderBytes = 2;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size <= kHeaderBytes) return 0;
  const int room = 1 + (data[0] | data[1] << 8);
  const uint8_t* row = data + kHeaderBytes;
  const int rowLen = static_cast<int>(size - kHeaderBytes);

  zyr::test::GuardedBuffer packed(static_cast<std::size_t>(room)), plain(static_cast<std::size_t>(room));
  int pos = 0;
  const zyrStatusCode status = zyr::zyriPackBitsRow_TIFF_8u_C1(row, rowLen, packed.data(), &pos, room);
  zyr::packbits::Cursor at;
  require(zyr::scalar::packBitsRow(row, rowLen, plain.data(), room, at) == status);
  require(at.out == pos && pos <= room);
  require(std::memcmp(packed.data(), plain.data(), static_cast<std::size_t>(pos)) == 0);
  if (status != zyrStatusOk) {
    require(status == zyrStatusRowOverflow);
    return 0;
  }
  for (int i = pos; i < room; ++i) require(packed.data()[i] == zyr::test::kJunk);
  require(pos <= rowLen + (rowLen + zyr::packbits::kMaxRunBytes - 1) / zyr::packbits::kMaxRunBytes);

  zyr::test::GuardedBuffer back(static_cast<std::size_t>(rowLen));
  int readBack = 0;
  require(zyr::zyriUnpackBitsRow_TIFF_8u_C1(packed.data(), &readBack, pos, back.data(), rowLen) == zyrStatusOk);
  require(readBack == pos && std::memcmp(back.data(), row, static_cast<std::size_t>(rowLen)) == 0);
  return 0;
}
