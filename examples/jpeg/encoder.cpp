// The encoder: frame and tables from the settings, then the scans.  Baseline
// files with the standard tables are made in one pass, MCU row by MCU row;
// optimal tables and progressive files need every block first.
#include <memory>
#include <new>

#include "blocks_from_pixels.h"
#include "codec.h"
#include "progressive_scans.h"
#include "scan_coding.h"
#include "standard_tables.h"
#include "step_timer.h"

namespace jpeg_example {

namespace {

// Builds the frame header's components: luma gets the sampling factors, and both chroma components
// stay at 1x1 and share quantisation table 1. Grey has one 1x1 component whatever the channel
// count of the image.
Frame frameFor(const Image& image, const EncodeSettings& s) {
  Frame f;
  f.progressive = s.progressive;
  f.width = image.width;
  f.height = image.height;
  if (s.sampling == Sampling::kGrey) {
    f.components = {Component{1, 1, 1, 0}};
    return f;
  }
  // 4:2:2 gives 2x1 and 4:2:0 gives 2x2, so a 4:2:0 MCU covers 16x16 pixels with four luma blocks
  // and one block of each chroma component.
  const int h = s.sampling == Sampling::k444 ? 1 : 2, v = s.sampling == Sampling::k420 ? 2 : 1;
  f.components = {Component{1, h, v, 0}, Component{2, 1, 1, 1}, Component{3, 1, 1, 1}};
  return f;
}

// The one sequential scan of a baseline file: all components interleaved.
Scan baselineScan(int components) {
  Scan s;
  for (int c = 0; c < components; ++c) {
    ScanComponent sc;
    sc.index = c;
    // Luma codes with table pair 0 and both chroma components with pair 1, the order in which
    // dcTables_ and acTables_ are filled.
    sc.dcTable = sc.acTable = c == 0 ? 0 : 1;
    s.components.push_back(sc);
  }
  return s;
}

// Encodes one image into one file. It keeps references to the image, settings and status, so these
// must outlive it.
class Encoder {
 public:
  Encoder(const Image& image, const EncodeSettings& settings, Status& status, StepTimes* times)
      : image_(image), settings_(settings), status_(status), clock_(times), frame_(frameFor(image, settings)),
        layout_(frame_) {}

  // Writes the segments in file order around the scans. After the swap the caller's old contents
  // are gone, even when a later step fails.
  bool run(std::vector<uint8_t>& file) {
    const int n = static_cast<int>(frame_.components.size());
    if (!quant_[0].build(kLuminanceQuantZigzag, settings_.quality, status_) ||
        (n > 1 && !quant_[1].build(kChrominanceQuantZigzag, settings_.quality, status_)))
      return false;
    // The file is written into the caller's buffer, so a codec that encodes
    // many images reuses memory it already has.
    out_.bytes().swap(file);
    // clear() drops the old bytes but keeps the capacity, which is what makes the reuse work.
    out_.bytes().clear();
    out_.soi();
    out_.app0Jfif();
    // A grey file writes table 0 alone; quant_[1] was not built for it.
    for (int t = 0; t < (n > 1 ? 2 : 1); ++t) out_.dqt(t, quant_[t].raw);
    out_.sof(frame_);
    if (settings_.restartInterval > 0) out_.dri(settings_.restartInterval);
    // Progressive wins over optimalTables when both are set; its scans get optimal tables anyway,
    // in codeScan.
    const bool ok = settings_.progressive                                         ? progressive()
                    : settings_.optimalTables                                    ? optimalBaseline()
                                                                                 : standardBaseline();
    if (!ok) return false;
    out_.eoi();
    file = std::move(out_.bytes());
    return true;
  }

 private:
  // One pointer per component, in frame order. They point into quant_, so they are valid only
  // while this object lives.
  std::vector<const QuantTables*> quantOfComponents() const {
    std::vector<const QuantTables*> q;
    for (const Component& c : frame_.components) q.push_back(&quant_[c.quantTable]);
    return q;
  }

  // Writes the DHT segments of the tables a scan uses and builds them for the
  // library's encoder.
  bool defineTables(const Scan& scan, ScanKind kind, std::vector<const EncodeTable*>& dc,
                    std::vector<const EncodeTable*>& ac) {
    const bool usesDc = kind == ScanKind::kSequential || kind == ScanKind::kDcFirst;
    const bool usesAc = kind == ScanKind::kSequential || kind == ScanKind::kAcFirst || kind == ScanKind::kAcRefine;
    // Indexed by class (0 DC, 1 AC) and table id. It stops a shared table from being written
    // twice: a three-component baseline scan makes four dht calls, not six, because the third
    // component finds pair 1 already done.
    bool written[2][2] = {};
    for (const ScanComponent& c : scan.components) {
      if (usesDc && !written[0][c.dcTable]) {
        out_.dht(0, c.dcTable, dcTables_[c.dcTable]);
        if (!dcCoders_[c.dcTable].build(dcTables_[c.dcTable], status_)) return false;
        written[0][c.dcTable] = true;
      }
      if (usesAc && !written[1][c.acTable]) {
        out_.dht(1, c.acTable, acTables_[c.acTable]);
        if (!acCoders_[c.acTable].build(acTables_[c.acTable], status_)) return false;
        written[1][c.acTable] = true;
      }
      // An entry is pushed even for a class the scan does not use, as null, so that dc and ac stay
      // parallel to scan.components.
      dc.push_back(usesDc ? &dcCoders_[c.dcTable] : nullptr);
      ac.push_back(usesAc ? &acCoders_[c.acTable] : nullptr);
    }
    return true;
  }

  // Optimal tables for a scan from the symbols it will code.
  bool optimalTablesFor(const Scan& scan, ScanKind kind, FrameBlocks& blocks) {
    // DC refinement sends raw bits without Huffman codes, so there is nothing to count;
    // defineTables likewise writes no table for it.
    if (kind == ScanKind::kDcRefine) return true;
    SymbolCounts counts;
    if (!countScan(layout_, scan, kind, blocks, counts, status_)) return false;
    // Overwrites the tables of the scan before, so defineTables has to write and build them again
    // before this scan is coded.
    for (int t = 0; t < 2; ++t)
      if (!optimalTable(counts.dc[t], dcTables_[t], status_) || !optimalTable(counts.ac[t], acTables_[t], status_))
        return false;
    return true;
  }

  // Writes the scan's SOS segment and codes its blocks (all of them here).
  bool codeScan(Scan& scan, ScanKind kind, FrameBlocks& blocks) {
    clock_.start();
    // Set before the symbols are counted, because a restart resets the DC prediction and thereby
    // changes which symbols occur. The counts must match what is coded, or a symbol could lack a
    // code.
    scan.restartInterval = settings_.restartInterval;
    if (kind != ScanKind::kSequential || settings_.optimalTables)
      if (!optimalTablesFor(scan, kind, blocks)) return false;
    std::vector<const EncodeTable*> dc, ac;
    if (!defineTables(scan, kind, dc, ac)) return false;
    out_.sos(frame_, scan);
    // Created after the DHT and SOS segments are written, since the coded data goes into the same
    // byte buffer behind them.
    ScanEncoder encoder(layout_, scan, kind, blocks, dc, ac, out_.bytes(), status_);
    for (int r = 0; r < encoder.mcuRows(); ++r)
      if (!encoder.codeMcuRow(r)) return false;
    const bool finished = encoder.finish();
    clock_.lap(&StepTimes::entropy);
    return finished;
  }

  // Transforms the whole frame before any coding, because each block is then read more than once:
  // for counting, for coding and, in progressive files, by several scans.
  bool allBlocks(FrameBlocks& blocks) {
    BlocksFromPixels front(image_, layout_, settings_.sampling, quantOfComponents(), status_, clock_);
    clock_.start();
    for (int r = 0; r < layout_.mcusHigh; ++r)
      if (!front.mcuRow(r, blocks)) return false;
    return true;
  }

  // One pass: each MCU row is converted into a band of planes, and each of
  // its MCUs transformed and coded in turn, its blocks staying in the
  // first-level cache.
  bool standardBaseline() {
    const int n = static_cast<int>(frame_.components.size());
    // Both pairs are set even for grey, but defineTables writes only those the scan refers to.
    dcTables_ = {luminanceDc(), chrominanceDc()};
    acTables_ = {luminanceAc(), chrominanceAc()};
    Scan scan = baselineScan(n);
    scan.restartInterval = settings_.restartInterval;
    std::vector<const EncodeTable*> dc, ac;
    if (!defineTables(scan, ScanKind::kSequential, dc, ac)) return false;
    out_.sos(frame_, scan);
    FrameBlocks blocks(layout_, false);
    BlocksFromPixels front(image_, layout_, settings_.sampling, quantOfComponents(), status_, clock_);
    ScanEncoder encoder(layout_, scan, ScanKind::kSequential, blocks, dc, ac, out_.bytes(), status_);
    clock_.start();
    for (int r = 0; r < layout_.mcusHigh; ++r) {
      // Runs for each MCU just before it is coded. The lap first books the time since the last
      // reading as coding, so that the transform in front.mcu is not charged to it.
      const auto make = [&](int m) {
        clock_.lap(&StepTimes::entropy);
        return front.mcu(m, r, blocks);
      };
      // The band of planes must be ready before the MCUs that read it; if converting it fails, no
      // MCU of the row is coded.
      if (!front.beginMcuRow(r) || !encoder.codeMcuRow(r, make)) return false;
      clock_.lap(&StepTimes::entropy);
    }
    const bool finished = encoder.finish();
    clock_.lap(&StepTimes::entropy);
    return finished;
  }

  bool optimalBaseline() {
    FrameBlocks blocks(layout_, true);
    if (!allBlocks(blocks)) return false;
    Scan scan = baselineScan(static_cast<int>(frame_.components.size()));
    return codeScan(scan, ScanKind::kSequential, blocks);
  }

  // The coefficients are computed once, and each scan of the script codes its own part of them
  // with tables made for that scan.
  bool progressive() {
    FrameBlocks blocks(layout_, true);
    if (!allBlocks(blocks)) return false;
    for (Scan& scan : progressiveScript(static_cast<int>(frame_.components.size())))
      if (!codeScan(scan, kindOf(scan, true), blocks)) return false;
    return true;
  }

  const Image& image_;
  const EncodeSettings& settings_;
  Status& status_;
  StepClock clock_;
  Frame frame_;
  // Built from frame_, so it must stay declared after it: members are initialised in order of
  // declaration.
  FrameLayout layout_;
  Writer out_;
  QuantTables quant_[2];
  std::array<HuffmanTable, 2> dcTables_, acTables_;  // by table id: 0 luma, 1 chroma
  // The pointers handed to ScanEncoder lead here, and the next defineTables call rebuilds these
  // entries, so a scan must be finished before the next one starts.
  EncodeTable dcCoders_[2], acCoders_[2];
};

}  // namespace

// Checks the arguments before the file buffer is touched, then turns a failed status or a failed
// allocation into an error text. Each failing return assigns the text and yields false through the
// comma operator.
bool encode(const Image& image, const EncodeSettings& settings, std::vector<uint8_t>& file, std::string& error,
            StepTimes* times) {
  // The frame header stores width and height in 16 bits each, hence 65535; the restart interval
  // has the same limit.
  if (image.width < 1 || image.height < 1 || image.width > 65535 || image.height > 65535)
    return error = "image size outside 1..65535", false;
  // An RGB image may be encoded as grey, but a one-channel image has no chroma to sample and is
  // accepted only with kGrey.
  if (image.channels != 3 && !(image.channels == 1 && settings.sampling == Sampling::kGrey))
    return error = "colour sampling needs an RGB image", false;
  if (settings.quality < 1 || settings.quality > 100) return error = "quality outside 1..100", false;
  if (settings.restartInterval < 0 || settings.restartInterval > 65535)
    return error = "restart interval outside 0..65535", false;
  Status status;
  try {
    Encoder encoder(image, settings, status, times);
    if (!encoder.run(file)) return error = status.message(), false;
  } catch (const std::bad_alloc&) {
    return error = "out of memory", false;
  }
  return true;
}

}  // namespace jpeg_example
