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
  // the first), then block(i, b) for each block b of the MCU, i indexing the
  // scan's components; stops at the first false.
  template <class Block, class Restart>
  bool row(int r, FrameBlocks& blocks, Block&& block, Restart&& restart) {
    for (int m = 0; m < mcusWide_; ++m, ++mcuIndex_) {
      if (interval_ > 0 && mcuIndex_ > 0 && mcuIndex_ % interval_ == 0 && !restart()) return false;
      if (!interleaved_) {
        if (!block(0, blocks.components[component_[0]].block(m, r))) return false;
        continue;
      }
      // The blocks of one MCU of a component follow one another in its store.
      for (int i = 0; i < components_; ++i) {
        int16_t* b = blocks.components[component_[i]].mcu(m, r);
        for (int k = 0; k < blocksOf_[i]; ++k, b += 64)
          if (!block(i, b)) return false;
      }
    }
    return true;
  }

 private:
  bool interleaved_ = false;
  int mcusWide_ = 0, mcuRows_ = 0, blocksPerMcu_ = 0, interval_ = 0;
  long mcuIndex_ = 0;
  int components_ = 0;
  std::array<int, 4> component_{}, blocksOf_{};  // frame component and blocks an MCU of each scan component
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
  bool codeMcuRow(int r);
  // Ends the last entropy-coded segment; the file then ends with it.
  bool finish();

 private:
  bool code(int i, int16_t* block, int flush);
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
  std::vector<int16_t> lastDc_;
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
  bool decodeMcuRow(int r);

 private:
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
  std::vector<int16_t> lastDc_;
  int pos_ = 0;
  int marker_ = 0;
};

}  // namespace jpeg_example
