// PackBits rows against libtiff's PackBits codec, driven through
// TIFFWriteEncodedStrip and TIFFReadEncodedStrip on an in-memory TIFF, and
// against memcpy of the same row bytes, the bound.  Each case is one strip of
// 32 rows of 6804 bytes that stays in cache: rows of the photograph (RGB), a
// gray image of long runs, and noise (literals of 128 bytes throughout).
#include <benchmark/benchmark.h>

#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "support/image.h"
#include "support/random.h"
#include "tiff/memory_tiff.h"
#include "tiff/packbits_rows.h"
#include "zyrjp/zyrjp.h"

namespace {

using zyr::test::Bytes;
using zyr::test::MemoryTiff;

// photoRows also uses this as the stride of the photograph's pixels, so it holds only for a
// photograph 2268 pixels wide.
constexpr int kRowBytes = 2268 * 3;  // a row of the photograph
constexpr int kRows = 32;
// The strip takes rows 700 to 731, so the photograph needs at least 732 rows.
constexpr int kPhotoFirstRow = 700;  // through the middle of the flower

// The input, buffers and open libtiff handles of one case, set up once so that the timed loops do
// only the packing, unpacking or copying.
struct Strip {
  Bytes rows;    // kRows rows of kRowBytes
  Bytes packed;  // the rows packed here, one after another
  // The length of the stream within `packed`, whose size is the worst case and usually larger.
  int packedBytes = 0;
  MemoryTiff writer, reader;  // libtiff writing the rows; reading `packed`
  TIFF* writing = nullptr;
  TIFF* reading = nullptr;
  // Receives the unpacked rows, and the copy in copyBound.
  Bytes out;

  // `out` is sized from the member `rows`, since `r` has been moved from by then; this relies on
  // `rows` being declared first.
  explicit Strip(Bytes r) : rows(std::move(r)), out(rows.size()) {
    // Room for the worst case of every row. Noise grows when packed: a literal run holds at most
    // 128 bytes, so 6804 literal bytes need at least 54 header bytes more.
    packed.resize(static_cast<size_t>(kRows) * zyr::test::maxPackedBytes(kRowBytes));
    // packedBytes is the running write position: each row goes where the last one ended, with the
    // remaining room passed along, and the final value is the stream's length.
    for (int y = 0; y < kRows; ++y)
      zyriPackBitsRow_TIFF_8u_C1(row(y), kRowBytes, packed.data(), &packedBytes,
                                 static_cast<int>(packed.size()) - packedBytes);
    const MemoryTiff::Layout layout{kRowBytes, kRows, 1, kRows};
    writing = writer.create(layout);
    TIFF* raw = reader.create(layout);
    // A raw write stores our packed bytes without running libtiff's codec, so both unpackers read
    // the same stream.
    TIFFWriteRawStrip(raw, 0, packed.data(), packedBytes);
    // Closing writes out the TIFF directory, which must be there before the file is opened for
    // reading.
    TIFFClose(raw);
    reading = reader.openForReading();
  }
  const uint8_t* row(int y) const { return rows.data() + static_cast<size_t>(y) * kRowBytes; }
};

Bytes photoRows() {
  const auto& photo = zyr::test::photograph();
  // No photograph gives no rows, which strip() turns into a null pointer and the benchmarks into a
  // skip.
  if (photo.pixels.empty()) return {};
  const auto* first = photo.pixels.data() + static_cast<size_t>(kPhotoFirstRow) * kRowBytes;
  return Bytes(first, first + static_cast<size_t>(kRows) * kRowBytes);
}

// Builds the case on first use and shares it among all benchmarks of that name. The strips are
// never freed, so pointers to them and their libtiff handles stay valid to the end of the run. A
// name other than Photo or Runs gets noise.
Strip* strip(const std::string& name) {
  static std::map<std::string, Strip*> strips;
  auto& s = strips[name];
  if (!s) {
    Bytes rows;
    if (name == "Photo") {
      rows = photoRows();
    } else if (name == "Runs") {
      rows = zyr::test::longRunImage(kRowBytes, kRows);
    } else {
      rows = zyr::test::Rng(40).values<uint8_t>(static_cast<size_t>(kRows) * kRowBytes, 0, 255);
    }
    // The map entry stays null, so a later call tries again and again returns null.
    if (rows.empty()) return nullptr;
    s = new Strip(std::move(rows));
  }
  return s;
}

void packOurs(benchmark::State& state, const std::string& name) {
  Strip* s = strip(name);
  if (!s) return state.SkipWithError("no photograph");
  // The whole buffer, not packedBytes: the packer needs the worst-case room.
  const int room = static_cast<int>(s->packed.size());
  for (auto _ : state) {
    // Restarting at 0 writes the same rows over the stream the constructor made, so unpackOurs can
    // still read packedBytes bytes of it afterwards.
    int pos = 0;
    for (int y = 0; y < kRows; ++y) zyriPackBitsRow_TIFF_8u_C1(s->row(y), kRowBytes, s->packed.data(), &pos, room - pos);
    benchmark::DoNotOptimize(pos);
    benchmark::ClobberMemory();
  }
  // Counts unpacked bytes, 32 * 6804 = 217728 per iteration, here and in the other functions, so
  // rates compare directly whatever the compression ratio.
  state.SetBytesProcessed(state.iterations() * kRows * kRowBytes);
}

void packLibtiff(benchmark::State& state, const std::string& name) {
  Strip* s = strip(name);
  if (!s) return state.SkipWithError("no photograph");
  for (auto _ : state) {
    // Strip 0 is written again each iteration through a handle that stays open, so creating the
    // TIFF is not timed.
    benchmark::DoNotOptimize(
        TIFFWriteEncodedStrip(s->writing, 0, s->rows.data(), static_cast<tmsize_t>(s->rows.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kRows * kRowBytes);
}

void unpackOurs(benchmark::State& state, const std::string& name) {
  Strip* s = strip(name);
  if (!s) return state.SkipWithError("no photograph");
  for (auto _ : state) {
    int pos = 0;
    // The input ends at packedBytes, as the bytes after it are spare room. `pos` carries the read
    // position from row to row, because packed rows differ in length.
    for (int y = 0; y < kRows; ++y)
      zyriUnpackBitsRow_TIFF_8u_C1(s->packed.data(), &pos, s->packedBytes, s->out.data() + y * kRowBytes, kRowBytes);
    benchmark::DoNotOptimize(pos);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kRows * kRowBytes);
}

void unpackLibtiff(benchmark::State& state, const std::string& name) {
  Strip* s = strip(name);
  if (!s) return state.SkipWithError("no photograph");
  for (auto _ : state) {
    benchmark::DoNotOptimize(TIFFReadEncodedStrip(s->reading, 0, s->out.data(), static_cast<tmsize_t>(s->out.size())));
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kRows * kRowBytes);
}

// Copies the unpacked rows, so the same function serves as the bound for both packing and
// unpacking.
void copyBound(benchmark::State& state, const std::string& name) {
  Strip* s = strip(name);
  if (!s) return state.SkipWithError("no photograph");
  for (auto _ : state) {
    std::memcpy(s->out.data(), s->rows.data(), s->rows.size());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * kRows * kRowBytes);
}

// Ours and the peers of each case one after another, in one run.
const bool kRegistered = [] {
  // Each benchmark keeps its own copy of `name`, which goes out of scope at the end of the pass.
  for (const std::string name : {"Photo", "Runs", "Noise"}) {
    benchmark::RegisterBenchmark(("PackBits/Pack/" + name + "/ours").c_str(), packOurs, name);
    benchmark::RegisterBenchmark(("PackBits/Pack/" + name + "/peer:libtiff").c_str(), packLibtiff, name);
    benchmark::RegisterBenchmark(("PackBits/Pack/" + name + "/peer:memcpy").c_str(), copyBound, name);
    benchmark::RegisterBenchmark(("PackBits/Unpack/" + name + "/ours").c_str(), unpackOurs, name);
    benchmark::RegisterBenchmark(("PackBits/Unpack/" + name + "/peer:libtiff").c_str(), unpackLibtiff, name);
    benchmark::RegisterBenchmark(("PackBits/Unpack/" + name + "/peer:memcpy").c_str(), copyBound, name);
  }
  return true;
}();

}  // namespace
