// The coding of one scan: its blocks visited in the order of T.81 A.2, with
// restart intervals, each block handed to the library's Huffman coder of the
// scan's kind.  The same walk serves the encoder, the symbol statistics for
// optimal tables, and the decoder.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "jfif.h"
#include "layout.h"
#include "library_tables.h"
#include "status.h"

namespace jpeg_example {

// What a scan codes (T.81 G.1.1.1): every coefficient of a sequential scan,
// or the DC or one AC band, first bits or one refinement bit, of a
// progressive one.
enum class ScanKind { kSequential, kDcFirst, kDcRefine, kAcFirst, kAcRefine };
ScanKind kindOf(const Scan& scan, bool progressive);

// The blocks of a scan in coding order.  An interleaved scan (several
// components) codes MCUs of the frame's grid; a scan of one component codes
// that component's blocks row by row, one block an MCU.
class ScanWalk {
 public:
  ScanWalk(const FrameLayout& layout, const Scan& scan);
  int mcuRows() const { return mcuRows_; }
  int blocksPerMcu() const { return blocksPerMcu_; }
  // Calls restart() before every MCU that begins a restart interval (all but
  // the first), then mcu(m) for each MCU m of the next MCU row; stops at the
  // first false.
  template <class Mcu, class Restart>
  bool row(Mcu&& mcu, Restart&& restart) {
    for (int m = 0; m < mcusWide_; ++m, ++mcuIndex_) {
      if (interval_ > 0 && mcuIndex_ > 0 && mcuIndex_ % interval_ == 0 && !restart()) return false;
      if (!mcu(m)) return false;
    }
    return true;
  }
  // Calls block(i, b) for each block b of MCU m of MCU row r in coding order,
  // i indexing the scan's components; stops at the first false.
  template <class Block>
  bool mcuBlocks(int m, int r, FrameBlocks& blocks, Block&& block) {
    if (!interleaved_) return block(0, blocks.components[component_[0]].block(m, r));
    int16_t* first[kMaxComponents];  // the MCU's first block of each scan component
    for (int i = 0; i < components_; ++i) first[i] = blocks.components[component_[i]].mcu(m, r);
    for (int k = 0; k < blocksPerMcu_; ++k)
      if (!block(inMcu_[k].component, first[inMcu_[k].component] + inMcu_[k].offset)) return false;
    return true;
  }

 private:
  // A block of an interleaved MCU: its scan component, and where it lies
  // among that component's blocks of the MCU, which follow one another in
  // its store.
  struct InMcu {
    int component = 0;
    int offset = 0;  // in values
  };
  static constexpr int kMaxBlocksInMcu = 10;  // T.81 B.2.3

  bool interleaved_ = false;
  int mcusWide_ = 0, mcuRows_ = 0, blocksPerMcu_ = 0, interval_ = 0;
  long mcuIndex_ = 0;
  int components_ = 0;
  std::array<int, kMaxComponents> component_{};  // the frame component of each scan component
  std::array<InMcu, kMaxBlocksInMcu> inMcu_{};
};

// Huffman-codes one scan into the file, after its SOS segment.
class ScanEncoder {
 public:
  // dc and ac hold the tables of each scan component (null where the scan
  // kind uses none).
  ScanEncoder(const FrameLayout& layout, const Scan& scan, ScanKind kind, FrameBlocks& blocks,
              std::vector<const EncodeTable*> dc, std::vector<const EncodeTable*> ac, std::vector<uint8_t>& file,
              Status& status);
  int mcuRows() const { return walk_.mcuRows(); }
  // Codes MCU row r, calling make(m) to make the blocks of MCU m just
  // before they are coded (one-pass coding) where one is given.
  template <class Make>
  bool codeMcuRow(int r, Make&& make) {
    if (kind_ != ScanKind::kSequential) return codeMcuRow(r, make, [&](int i, int16_t* b) { return code(i, b, 0); });
    // The baseline call, the one of nearly every file, with its tables
    // looked up once a scan.
    return codeMcuRow(r, make, [&](int i, int16_t* b) {
      return ZYR_CALL(status_, zyriEncodeHuffman8x8_JPEG_16s1u_C1(b, file_.data(), static_cast<int>(file_.size()), &pos_,
                                                                  &lastDc_[i], dcCoders_[i], acCoders_[i], state_.get(), 0));
    });
  }
  bool codeMcuRow(int r) { return codeMcuRow(r, [](int) { return true; }); }
  // Ends the last entropy-coded segment; the file then ends with it.
  bool finish();

 private:
  // Room kept free in the file before each block: the worst case of one
  // block (2048 bits, doubled by byte stuffing) with margin for the bytes the
  // coders may overwrite past their position, the bits an end-of-band run
  // holds back, and a restart marker.
  static constexpr std::size_t kBytesPerBlock = 1280;

  template <class Make, class Block>
  bool codeMcuRow(int r, Make& make, Block&& block) {
    const std::size_t room = kBytesPerBlock * walk_.blocksPerMcu();
    const auto mcu = [&](int m) { return make(m) && reserve(room) && walk_.mcuBlocks(m, r, blocks_, block); };
    return walk_.row(mcu, [&] { return restart(); }) && status_.ok();
  }
  bool code(int i, int16_t* block, int flush);
  bool restart();
  bool endSegment();
  // Keeps `bytes` free after the position; the file seldom grows (it doubles).
  bool reserve(std::size_t bytes) { return file_.size() - static_cast<std::size_t>(pos_) >= bytes || grow(bytes); }
  bool grow(std::size_t bytes);

  ScanWalk walk_;
  const Scan& scan_;
  ScanKind kind_;
  FrameBlocks& blocks_;
  std::vector<const EncodeTable*> dc_, ac_;
  std::array<const EncodeHuffmanSpec*, 4> dcCoders_{}, acCoders_{};  // the tables' library objects
  std::vector<uint8_t>& file_;
  Status& status_;
  EncodeState state_;
  std::array<int16_t, kMaxComponents> lastDc_{};
  int pos_ = 0;         // the next byte of file_ to write
  int restarts_ = 0;    // RST markers written
};

// Counts the symbols the encoder of a scan would write, by table id.
struct SymbolCounts {
  std::array<std::array<uint32_t, 256>, 4> dc{}, ac{};
};
bool countScan(const FrameLayout& layout, const Scan& scan, ScanKind kind, FrameBlocks& blocks, SymbolCounts& counts,
               Status& status);

// Decodes one scan from the entropy-coded data that follows its SOS segment.
class ScanDecoder {
 public:
  ScanDecoder(const FrameLayout& layout, const Scan& scan, ScanKind kind, FrameBlocks& blocks,
              std::vector<const DecodeTable*> dc, std::vector<const DecodeTable*> ac, const std::vector<uint8_t>& file,
              Status& status);
  int mcuRows() const { return walk_.mcuRows(); }
  // Decodes MCU row r, calling done(m) as soon as the blocks of MCU m are
  // decoded (one-pass decoding) where one is given.
  template <class Done>
  bool decodeMcuRow(int r, Done&& done) {
    if (kind_ != ScanKind::kSequential) return decodeMcuRow(r, done, [&](int i, int16_t* b) { return decode(i, b); });
    // The baseline call, with its tables looked up once a scan.
    return decodeMcuRow(r, done, [&](int i, int16_t* b) {
      return ZYR_CALL(status_, zyriDecodeHuffman8x8_JPEG_1u16s_C1(data_, length_, &pos_, b, &lastDc_[i], &marker_,
                                                                  dcCoders_[i], acCoders_[i], state_.get()));
    });
  }
  bool decodeMcuRow(int r) { return decodeMcuRow(r, [](int) { return true; }); }

 private:
  template <class Done, class Block>
  bool decodeMcuRow(int r, Done& done, Block&& block) {
    const auto mcu = [&](int m) { return walk_.mcuBlocks(m, r, blocks_, block) && done(m); };
    return walk_.row(mcu, [&] { return restart(); }) && status_.ok();
  }
  bool decode(int i, int16_t* block);
  bool restart();

  ScanWalk walk_;
  const Scan& scan_;
  ScanKind kind_;
  FrameBlocks& blocks_;
  std::vector<const DecodeTable*> dc_, ac_;
  std::array<const DecodeHuffmanSpec*, 4> dcCoders_{}, acCoders_{};  // the tables' library objects
  const uint8_t* data_;  // from the first byte after SOS to the end of the file
  int length_ = 0;
  Status& status_;
  DecodeState state_;
  std::array<int16_t, kMaxComponents> lastDc_{};
  int pos_ = 0;
  int marker_ = 0;
};

}  // namespace jpeg_example
