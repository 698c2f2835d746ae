// The decoder: parse the file, decode its scans into coefficient blocks, and
// turn the blocks into pixels.  A baseline file of one interleaved scan is
// decoded in one pass, MCU row by MCU row; other files keep every block until
// their last scan.
#include <deque>
#include <memory>
#include <new>

#include "codec.h"
#include "colour_space.h"
#include "pixels_from_blocks.h"
#include "scan_coding.h"
#include "step_timer.h"

namespace jpeg_example {

namespace {

// The largest image decoded: every block of a progressive file is kept, up to
// 6 bytes a pixel.
constexpr long long kMaxPixels = 1LL << 27;

// The samplings the library's one-MCU conversions serve: YCbCr with luma at
// 1x1, 2x1 or 2x2 and both chroma components at 1x1.
bool mcuConversionServes(const Frame& f, ColourSpace space) {
  if (space != ColourSpace::kYCbCr) return false;
  const Component& y = f.components[0];
  for (std::size_t c = 1; c < 3; ++c)
    if (f.components[c].h != 1 || f.components[c].v != 1) return false;
  return (y.h == 1 && y.v == 1) || (y.h == 2 && y.v == 1) || (y.h == 2 && y.v == 2);
}

class Decoder {
 public:
  Decoder(const std::vector<uint8_t>& file, const DecodeSettings& settings, Status& status, StepTimes* times)
      : file_(file), settings_(settings), status_(status), times_(times) {}

  bool run(Image& image) {
    std::string error;
    if (!parse(file_, parsed_, error)) return status_.fail(error);
    const Frame& frame = parsed_.frame;
    ColourSpace space;
    if (!colourSpaceOf(parsed_, space, error)) return status_.fail(error);
    if (static_cast<long long>(frame.width) * frame.height > kMaxPixels)
      return status_.fail("image too large for this example");
    layout_ = std::make_unique<FrameLayout>(frame);
    const bool mcuConversion = settings_.replicateChroma && mcuConversionServes(frame, space);
    std::vector<ComponentUpSampling> upSampling;
    if (!upSamplingOf(frame, *layout_, settings_.replicateChroma, upSampling, error)) return status_.fail(error);
    std::vector<const QuantTables*> quant;
    for (std::size_t c = 0; c < frame.components.size(); ++c) {
      if (!quant_[c].buildInverse(parsed_.quantTables[frame.components[c].quantTable], status_)) return false;
      quant.push_back(&quant_[c]);
    }
    StepClock clock(times_);
    PixelsFromBlocks back(*layout_, space, quant, std::move(upSampling), mcuConversion, image, status_, clock);
    // One pass for a single scan that holds every component: each MCU goes
    // from its entropy-coded bits to samples while its blocks are in the
    // first-level cache.
    const bool onePass = !frame.progressive && parsed_.scans.size() == 1 &&
                         parsed_.scans[0].components.size() == frame.components.size();
    FrameBlocks blocks(*layout_, !onePass);
    if (onePass) {
      std::unique_ptr<ScanDecoder> scan;
      if (!startScan(parsed_.scans[0], blocks, scan)) return false;
      clock.start();
      for (int r = 0; r < layout_->mcusHigh; ++r) {
        back.beginMcuRow(r);
        const auto reconstruct = [&](int m) {
          clock.lap(&StepTimes::entropy);
          return back.mcu(m, r, blocks);
        };
        if (!scan->decodeMcuRow(r, reconstruct) || !back.endMcuRow(r)) return false;
      }
      return true;
    }
    for (const Scan& s : parsed_.scans) {
      std::unique_ptr<ScanDecoder> scan;
      clock.start();
      if (!startScan(s, blocks, scan)) return false;
      for (int r = 0; r < scan->mcuRows(); ++r)
        if (!scan->decodeMcuRow(r)) return false;
      clock.lap(&StepTimes::entropy);
    }
    for (int r = 0; r < layout_->mcusHigh; ++r)
      if (!back.mcuRow(r, blocks)) return false;
    return true;
  }

 private:
  // Checks a scan's header against what its kind needs and builds its tables.
  bool startScan(const Scan& s, FrameBlocks& blocks, std::unique_ptr<ScanDecoder>& decoder) {
    const ScanKind kind = kindOf(s, parsed_.frame.progressive);
    const bool ac = kind == ScanKind::kAcFirst || kind == ScanKind::kAcRefine;
    if (s.components.empty() || (ac && s.components.size() != 1))
      return status_.fail("an AC scan must hold exactly one component");
    if (kind == ScanKind::kDcFirst || kind == ScanKind::kDcRefine) {
      if (s.se != 0) return status_.fail("a DC scan codes no AC coefficient");
    }
    int blocksPerMcu = 0;
    for (const ScanComponent& c : s.components) {
      const ComponentLayout& l = layout_->components[c.index];
      blocksPerMcu += s.components.size() > 1 ? l.h * l.v : 1;
    }
    if (blocksPerMcu > 10) return status_.fail("more than 10 blocks in an MCU");
    const bool usesDc = kind == ScanKind::kSequential || kind == ScanKind::kDcFirst;
    const bool usesAc = kind == ScanKind::kSequential || ac;
    std::vector<const DecodeTable*> dc, acTables;
    for (const ScanComponent& c : s.components) {
      dc.push_back(nullptr);
      acTables.push_back(nullptr);
      if (usesDc) {
        if (!s.tableDefined[0][c.dcTable]) return status_.fail("scan uses an undefined DC table");
        DecodeTable& t = tables_.emplace_back();
        if (!t.build(s.tables[0][c.dcTable], status_)) return false;
        dc.back() = &t;
      }
      if (usesAc) {
        if (!s.tableDefined[1][c.acTable]) return status_.fail("scan uses an undefined AC table");
        DecodeTable& t = tables_.emplace_back();
        if (!t.build(s.tables[1][c.acTable], status_)) return false;
        acTables.back() = &t;
      }
    }
    decoder = std::make_unique<ScanDecoder>(*layout_, s, kind, blocks, dc, acTables, file_, status_);
    return status_.ok();
  }

  const std::vector<uint8_t>& file_;
  const DecodeSettings& settings_;
  Status& status_;
  StepTimes* times_;
  ParsedFile parsed_;
  std::unique_ptr<FrameLayout> layout_;
  QuantTables quant_[kMaxComponents];
  std::deque<DecodeTable> tables_;  // stable addresses
};

}  // namespace

bool decode(const std::vector<uint8_t>& file, const DecodeSettings& settings, Image& image, std::string& error,
            StepTimes* times) {
  Status status;
  try {
    Decoder decoder(file, settings, status, times);
    if (!decoder.run(image)) return error = status.message(), false;
  } catch (const std::bad_alloc&) {
    return error = "out of memory", false;
  }
  return true;
}

}  // namespace jpeg_example
