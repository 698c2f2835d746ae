/*
 * Encodes, counts and decodes the blocks of one scan through the library's Huffman calls. The
 * scan's kind selects the call, and ScanWalk supplies the blocks in the same order to all three,
 * so counts match what is later written and the decoder meets blocks as they were coded. DC
 * predictions, the byte position and the coder state carry over from block to block, so MCU rows
 * must be handled once each and in order. Encoding ends with finish().
 */
#include "scan_coding.h"

#include <algorithm>

namespace jpeg_example {

// The band start alone separates DC from AC, and ah separates a first scan from a refinement: ss =
// 1, ah = 2 gives kAcRefine.
ScanKind kindOf(const Scan& s, bool progressive) {
  if (!progressive) return ScanKind::kSequential;
  if (s.ss == 0) return s.ah == 0 ? ScanKind::kDcFirst : ScanKind::kDcRefine;
  return s.ah == 0 ? ScanKind::kAcFirst : ScanKind::kAcRefine;
}

ScanWalk::ScanWalk(const FrameLayout& layout, const Scan& scan)
    : interleaved_(scan.components.size() > 1), interval_(scan.restartInterval),
      components_(static_cast<int>(scan.components.size())) {
  for (int i = 0; i < components_; ++i) component_[i] = scan.components[i].index;
  if (interleaved_) {
    mcusWide_ = layout.mcusWide;
    mcuRows_ = layout.mcusHigh;
    // The decoder refuses MCUs of more blocks before it walks a scan; the
    // encoder makes none.
    for (int i = 0; i < components_; ++i) {
      // With h = v = 2 for the first component and 1 for two others, the entries are {0, 0}, {0,
      // 64}, {0, 128}, {0, 192}, {1, 0}, {2, 0} and blocksPerMcu_ ends at 6. The bound on
      // blocksPerMcu_ keeps the writes inside inMcu_.
      const ComponentLayout& l = layout.components[component_[i]];
      for (int b = 0; b < l.h * l.v && blocksPerMcu_ < kMaxBlocksInMcu; ++b) inMcu_[blocksPerMcu_++] = {i, b * 64};
    }
  } else {
    // A lone component is walked over its own block grid whatever its sampling factors, so one
    // restart interval counts single blocks here, not MCUs of the frame.
    const ComponentLayout& l = layout.components[component_[0]];
    mcusWide_ = l.blocksWide;
    mcuRows_ = l.blocksHigh;
    blocksPerMcu_ = 1;
  }
}

// ---- Encoding ----

ScanEncoder::ScanEncoder(const FrameLayout& layout, const Scan& scan, ScanKind kind, FrameBlocks& blocks,
                         std::vector<const EncodeTable*> dc, std::vector<const EncodeTable*> ac,
                         std::vector<uint8_t>& file, Status& status)
    : walk_(layout, scan), scan_(scan), kind_(kind), blocks_(blocks), dc_(std::move(dc)), ac_(std::move(ac)),
      file_(file), status_(status), pos_(static_cast<int>(file.size())) {
  // The index runs over dc_, so ac needs at least as many entries, null ones included. These raw
  // pointers serve the sequential path of codeMcuRow, which would otherwise look up both tables
  // for each block.
  for (std::size_t i = 0; i < dc_.size() && i < dcCoders_.size(); ++i) {
    dcCoders_[i] = dc_[i] ? dc_[i]->get() : nullptr;
    acCoders_[i] = ac_[i] ? ac_[i]->get() : nullptr;
  }
  state_.reset(status_);
}

bool ScanEncoder::grow(std::size_t bytes) {
  // With 4000 bytes held, a capacity of 4000, pos_ at 3900 and 1280 asked for, need is 5180 and
  // the file becomes 8000 bytes. Its size then runs ahead of what is written; pos_ marks the true
  // end until finish() trims it.
  const std::size_t need = static_cast<std::size_t>(pos_) + bytes;
  if (need > static_cast<std::size_t>(INT32_MAX)) return status_.fail("the file grows past 2 GB");
  // The memory the caller's vector already holds first (a codec that
  // encodes many images reuses it), then doubling.
  if (file_.size() < need) file_.resize(std::max({need, 2 * file_.size(), file_.capacity()}));
  return true;
}

// Codes block of scan component i (flush = 0), or ends the segment (flush = 1).
bool ScanEncoder::code(int i, int16_t* block, int flush) {
  // Fetched on each call, since a grow() between blocks may move the file's memory.
  uint8_t* dst = file_.data();
  const int len = static_cast<int>(file_.size());
  switch (kind_) {
    case ScanKind::kSequential:
      return ZYR_CALL(status_, zyriEncodeHuffman8x8_JPEG_16s1u_C1(block, dst, len, &pos_, &lastDc_[i], dc_[i]->get(),
                                                                  ac_[i]->get(), state_.get(), flush));
    case ScanKind::kDcFirst:
      return ZYR_CALL(status_, zyriEncodeHuffman8x8_DCFirst_JPEG_16s1u_C1(block, dst, len, &pos_, &lastDc_[i],
                                                                          scan_.al, dc_[i]->get(), state_.get(), flush));
    // Refinement of DC sends raw bits, so neither table is touched and both may be null.
    case ScanKind::kDcRefine:
      return ZYR_CALL(status_,
                      zyriEncodeHuffman8x8_DCRefine_JPEG_16s1u_C1(block, dst, len, &pos_, scan_.al, state_.get(), flush));
    case ScanKind::kAcFirst:
      return ZYR_CALL(status_, zyriEncodeHuffman8x8_ACFirst_JPEG_16s1u_C1(block, dst, len, &pos_, scan_.ss, scan_.se,
                                                                          scan_.al, ac_[i]->get(), state_.get(), flush));
    case ScanKind::kAcRefine:
      return ZYR_CALL(status_, zyriEncodeHuffman8x8_ACRefine_JPEG_16s1u_C1(block, dst, len, &pos_, scan_.ss, scan_.se,
                                                                           scan_.al, ac_[i]->get(), state_.get(), flush));
  }
  return false;
}

// The end of an entropy-coded segment: pending bits (and end-of-band run)
// out, the last byte completed with 1-bits, the state reset.  Any scan
// component's tables do, so component 0 stands in.
bool ScanEncoder::endSegment() {
  alignas(16) int16_t unused[64] = {};
  // The room reserved here also covers the two marker bytes that restart() writes without asking
  // again.
  return reserve(kBytesPerBlock) && code(0, unused, 1);
}

// Ends the interval with its restart marker.
bool ScanEncoder::restart() {
  if (!endSegment()) return false;
  file_[pos_++] = 0xFF;
  // The marker number cycles through 0 to 7: the ninth marker, with restarts_ at 8, is RST0 again.
  file_[pos_++] = static_cast<uint8_t>(kRST0 + (restarts_++ & 7));
  // DC values are coded as differences from the previous block, and a new interval predicts from
  // zero so that it decodes without the one before.
  std::fill(lastDc_.begin(), lastDc_.end(), int16_t{0});
  return true;
}

bool ScanEncoder::finish() {
  if (!endSegment()) return false;
  // Cuts off the room reserved but not used, so that whatever is appended next follows the segment
  // directly.
  file_.resize(static_cast<std::size_t>(pos_));
  return true;
}

// ---- Statistics ----

bool countScan(const FrameLayout& layout, const Scan& scan, ScanKind kind, FrameBlocks& blocks, SymbolCounts& counts,
               Status& status) {
  // Mirrors the encoder's walk without producing bytes. The counts are not cleared here, so the
  // caller passes them in the state it wants.
  ScanWalk walk(layout, scan);
  EncodeState state;
  std::vector<int16_t> lastDc(scan.components.size(), 0);
  if (!state.reset(status)) return false;
  alignas(16) int16_t unused[64] = {};
  // Ends a segment: an AC scan counts the pending end-of-band run.
  const auto endSegment = [&] {
    // A progressive AC scan has exactly one component, so the first one names the table.
    const int table = scan.components[0].acTable;
    if (kind == ScanKind::kAcFirst)
      return ZYR_CALL(status, zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(unused, counts.ac[table].data(), scan.ss,
                                                                              scan.se, scan.al, state.get(), 1));
    if (kind == ScanKind::kAcRefine)
      return ZYR_CALL(status, zyriGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(unused, counts.ac[table].data(), scan.ss,
                                                                               scan.se, scan.al, state.get(), 1));
    // The other kinds hold back no symbol between blocks, so there is nothing left to count.
    return true;
  };
  const auto block = [&](int i, const int16_t* b) {
    const ScanComponent& c = scan.components[i];
    switch (kind) {
      case ScanKind::kSequential:
        return ZYR_CALL(status, zyriGetHuffmanStatistics8x8_JPEG_16s_C1(b, counts.dc[c.dcTable].data(),
                                                                        counts.ac[c.acTable].data(), &lastDc[i]));
      case ScanKind::kDcFirst:
        return ZYR_CALL(status, zyriGetHuffmanStatistics8x8_DCFirst_JPEG_16s_C1(b, counts.dc[c.dcTable].data(),
                                                                                &lastDc[i], scan.al));
      case ScanKind::kDcRefine:
        return true;  // raw bits, no table
      case ScanKind::kAcFirst:
        return ZYR_CALL(status, zyriGetHuffmanStatistics8x8_ACFirst_JPEG_16s_C1(
                                    b, counts.ac[c.acTable].data(), scan.ss, scan.se, scan.al, state.get(), 0));
      case ScanKind::kAcRefine:
        return ZYR_CALL(status, zyriGetHuffmanStatistics8x8_ACRefine_JPEG_16s_C1(
                                    b, counts.ac[c.acTable].data(), scan.ss, scan.se, scan.al, state.get(), 0));
    }
    return false;
  };
  const auto restart = [&] {
    // Must happen at the same MCUs as in the encoder: the first DC difference after a restart is
    // taken from zero, and an end-of-band run is cut there, which changes the symbols.
    std::fill(lastDc.begin(), lastDc.end(), int16_t{0});
    return endSegment();
  };
  for (int r = 0; r < walk.mcuRows(); ++r)
    if (!walk.row([&](int m) { return walk.mcuBlocks(m, r, blocks, block); }, restart)) return false;
  // A run still pending after the last block is a symbol too; left uncounted, an optimal table
  // might have no code for it.
  return endSegment();
}

// ---- Decoding ----

ScanDecoder::ScanDecoder(const FrameLayout& layout, const Scan& scan, ScanKind kind, FrameBlocks& blocks,
                         std::vector<const DecodeTable*> dc, std::vector<const DecodeTable*> ac,
                         const std::vector<uint8_t>& file, Status& status)
    : walk_(layout, scan), scan_(scan), kind_(kind), blocks_(blocks), dc_(std::move(dc)), ac_(std::move(ac)),
      data_(file.data() + scan.dataBegin), length_(static_cast<int>(file.size() - scan.dataBegin)),
      status_(status) {
  // Positions are relative to scan.dataBegin, and data_ points into the caller's vector, which
  // must neither go away nor be resized while decoding.
  for (std::size_t i = 0; i < dc_.size() && i < dcCoders_.size(); ++i) {
    dcCoders_[i] = dc_[i] ? dc_[i]->get() : nullptr;
    acCoders_[i] = ac_[i] ? ac_[i]->get() : nullptr;
  }
  state_.reset(status_);
}

bool ScanDecoder::decode(int i, int16_t* block) {
  switch (kind_) {
    case ScanKind::kSequential:
      return ZYR_CALL(status_, zyriDecodeHuffman8x8_JPEG_1u16s_C1(data_, length_, &pos_, block, &lastDc_[i], &marker_,
                                                                  dc_[i]->get(), ac_[i]->get(), state_.get()));
    case ScanKind::kDcFirst:
      return ZYR_CALL(status_, zyriDecodeHuffman8x8_DCFirst_JPEG_1u16s_C1(data_, length_, &pos_, block, &lastDc_[i],
                                                                          &marker_, scan_.al, dc_[i]->get(),
                                                                          state_.get()));
    // A refinement scan adds one bit to values that earlier scans left in the block, so the block
    // store has to persist between scans.
    case ScanKind::kDcRefine:
      return ZYR_CALL(status_, zyriDecodeHuffman8x8_DCRefine_JPEG_1u16s_C1(data_, length_, &pos_, block, &marker_,
                                                                           scan_.al, state_.get()));
    case ScanKind::kAcFirst:
      return ZYR_CALL(status_, zyriDecodeHuffman8x8_ACFirst_JPEG_1u16s_C1(data_, length_, &pos_, block, &marker_,
                                                                          scan_.ss, scan_.se, scan_.al, ac_[i]->get(),
                                                                          state_.get()));
    case ScanKind::kAcRefine:
      return ZYR_CALL(status_, zyriDecodeHuffman8x8_ACRefine_JPEG_1u16s_C1(data_, length_, &pos_, block, &marker_,
                                                                           scan_.ss, scan_.se, scan_.al,
                                                                           ac_[i]->get(), state_.get()));
  }
  return false;
}

// Moves past the restart marker that ends an interval.  The decoder may have
// met it already (it is then in marker_, the position after it); otherwise
// the position stands before it, behind at most the 1-bits that complete the
// last byte.
bool ScanDecoder::restart() {
  // The search passes over FF 00, a stuffed data byte, and over the first FF of FF FF, which is
  // fill. From FF FF D3 it steps one byte, then takes D3 as the marker and leaves pos_ just behind
  // it.
  if (marker_ == 0) {
    while (pos_ + 1 < length_ && !(data_[pos_] == 0xFF && data_[pos_ + 1] != 0x00 && data_[pos_ + 1] != 0xFF)) ++pos_;
    if (pos_ + 1 >= length_) return status_.fail("missing restart marker");
    marker_ = data_[pos_ + 1];
    pos_ += 2;
  }
  // Another marker, such as an end of image, means the interval count and the data disagree, and
  // decoding stops.
  if (marker_ < kRST0 || marker_ > kRST0 + 7) return status_.fail("missing restart marker");
  // Left set, the old value would make the next restart() skip its search and accept a marker it
  // never read.
  marker_ = 0;
  std::fill(lastDc_.begin(), lastDc_.end(), int16_t{0});
  // Leftover bits and any end-of-band run belong to the finished interval and must not reach the
  // next one.
  return state_.reset(status_);
}

}  // namespace jpeg_example
