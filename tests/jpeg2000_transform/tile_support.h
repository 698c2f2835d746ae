// Shared pieces of the tile transform tests: the eight in-place transforms
// with their plain forms and size queries, and tiles in guarded memory.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "jpeg2000/transform/tile_transforms.h"
#include "support/guarded_buffer.h"
#include "support/random.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test {

// Arguments are the samples, the row step in bytes, the tile and the scratch memory, whose size
// comes from the matching SizeQuery.
template <class T>
using InPlace = zyrStatusCode (*)(T*, int, const TileRect*, uint8_t*);
// Returns no status, so a caller cannot learn of bad arguments from it.
template <class T>
using Plain = void (*)(T*, int, const TileRect&, void*);
using SizeQuery = zyrStatusCode (*)(const TileRect*, int*);

// Pairs the exported transform with the plain form of the same transform, so that one loop can run
// a test over the whole table.
template <class T>
struct TileFunction {
  const char* name;
  InPlace<T> exported;
  Plain<T> plain;
  SizeQuery inPlaceSize;
  bool reversible;  // 5/3
  bool forward;
};

inline const std::vector<TileFunction<int16_t>>& tileFunctions16() {
  // Tests pick entries by index: 0 and 1 are the 5/3 forward and inverse, 2 and 3 the 9/7 pair, so
  // the order must stay. Both directions of a pair share one size query, which lets a round trip
  // reuse its scratch.
  static const std::vector<TileFunction<int16_t>> f = {
      {"Fwd_B53_16s", zyriWTFwd_B53_JPEG2K_16s_C1IR, j2k::scalar::forwardTileB53, zyriWTGetBufSize_B53_JPEG2K_16s_C1IR, true, true},
      {"Inv_B53_16s", zyriWTInv_B53_JPEG2K_16s_C1IR, j2k::scalar::inverseTileB53, zyriWTGetBufSize_B53_JPEG2K_16s_C1IR, true, false},
      {"Fwd_D97_16s", zyriWTFwd_D97_JPEG2K_16s_C1IR, j2k::scalar::forwardTileD97, zyriWTGetBufSize_D97_JPEG2K_16s_C1IR, false, true},
      {"Inv_D97_16s", zyriWTInv_D97_JPEG2K_16s_C1IR, j2k::scalar::inverseTileD97, zyriWTGetBufSize_D97_JPEG2K_16s_C1IR, false, false},
  };
  return f;
}

inline const std::vector<TileFunction<int32_t>>& tileFunctions32() {
  // Same order as the 16-bit table. The plain names repeat too; the type of the plain field
  // selects the version for int32_t.
  static const std::vector<TileFunction<int32_t>> f = {
      {"Fwd_B53_32s", zyriWTFwd_B53_JPEG2K_32s_C1IR, j2k::scalar::forwardTileB53, zyriWTGetBufSize_B53_JPEG2K_32s_C1IR, true, true},
      {"Inv_B53_32s", zyriWTInv_B53_JPEG2K_32s_C1IR, j2k::scalar::inverseTileB53, zyriWTGetBufSize_B53_JPEG2K_32s_C1IR, true, false},
      {"Fwd_D97_32s", zyriWTFwd_D97_JPEG2K_32s_C1IR, j2k::scalar::forwardTileD97, zyriWTGetBufSize_D97_JPEG2K_32s_C1IR, false, true},
      {"Inv_D97_32s", zyriWTInv_D97_JPEG2K_32s_C1IR, j2k::scalar::inverseTileD97, zyriWTGetBufSize_D97_JPEG2K_32s_C1IR, false, false},
  };
  return f;
}

inline std::string describe(const TileRect& t) {
  return std::to_string(t.width) + "x" + std::to_string(t.height) + " at (" + std::to_string(t.x) + ", " +
         std::to_string(t.y) + ")";
}

// A tile of T in guarded memory: height rows `step` bytes apart, the last row
// flush against the guard (or the first against the guard before it).
template <class T>
class GuardedTile {
 public:
  // The last row has no padding after it, so with kEnd an access just past its last sample meets
  // the guard. Three int16_t samples by two rows at step 9 take 9 + 6 = 15 bytes. The height must
  // be at least 1, as height - 1 is converted to an unsigned size.
  GuardedTile(int width, int height, int step, Flush flush = Flush::kEnd)
      : width_(width), height_(height), step_(step),
        buffer_(static_cast<std::size_t>(height - 1) * step + static_cast<std::size_t>(width) * sizeof(T), flush) {}
  // The pointer may be misaligned for T, since steps and sizes can be odd; get and set therefore
  // copy bytes instead of dereferencing a T*.
  T* data() { return reinterpret_cast<T*>(buffer_.data()); }
  int step() const { return step_; }
  T get(int x, int y) const { return loadUnaligned(buffer_.data() + offset(x, y)); }
  void set(int x, int y, T v) { std::memcpy(buffer_.data() + offset(x, y), &v, sizeof v); }
  std::vector<uint8_t> bytes() const { return buffer_.bytes(); }
  // Copies b.size() bytes unchecked, so b must be no longer than this buffer, as when it comes
  // from bytes() of a tile with the same shape and step.
  void assign(const std::vector<uint8_t>& b) { std::memcpy(buffer_.data(), b.data(), b.size()); }
  // Every sample uniform in [lo, hi]; the bytes between rows keep their junk.
  void fillRandom(Rng& rng, int64_t lo, int64_t hi) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) set(x, y, static_cast<T>(rng.uniform(lo, hi)));
  }

 private:
  std::size_t offset(int x, int y) const { return static_cast<std::size_t>(y) * step_ + x * sizeof(T); }
  static T loadUnaligned(const uint8_t* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
  }
  int width_, height_, step_;
  GuardedBuffer buffer_;
};

// Gives -1 on failure, and also if the query reports success without setting size. Zero is a valid
// answer, though the transforms still refuse a null scratch pointer then.
inline int querySize(SizeQuery query, const TileRect& t) {
  int size = -1;
  if (query(&t, &size) != zyrStatusOk) return -1;
  return size;
}

}  // namespace zyr::test
