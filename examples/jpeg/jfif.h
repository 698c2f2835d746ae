// The file syntax of the example codec: the few JFIF / T.81 Annex B marker
// segments a baseline or progressive Huffman-coded file needs.  The library
// codes the entropy-coded data; this file only frames it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace jpeg_example {

// Markers of T.81 Table B.1.
enum Marker : uint8_t {
  kSOF0 = 0xC0, kSOF1 = 0xC1, kSOF2 = 0xC2, kDHT = 0xC4, kRST0 = 0xD0, kSOI = 0xD8, kEOI = 0xD9,
  kSOS = 0xDA, kDQT = 0xDB, kDRI = 0xDD, kAPP0 = 0xE0, kAPP14 = 0xEE,
};

// The largest sampling factor T.81 allows (A.1.1).
constexpr int kMaxSamplingFactor = 4;
// The most components a frame of this example may have: grey, three-component
// colour or four-component CMYK / YCCK.
constexpr int kMaxComponents = 4;

struct Component {
  int id = 0;
  int h = 1, v = 1;  // sampling factors
  int quantTable = 0;
};

struct Frame {
  bool progressive = false;
  int width = 0, height = 0;
  std::vector<Component> components;
  int maxH() const;
  int maxV() const;
};

// A Huffman table as a DHT segment carries it (T.81 B.2.4.2).
struct HuffmanTable {
  std::array<uint8_t, 16> bits{};  // number of codes of each length 1..16
  std::vector<uint8_t> values;
};

struct ScanComponent {
  int index = 0;  // into Frame::components
  int dcTable = 0, acTable = 0;
};

struct Scan {
  std::vector<ScanComponent> components;
  int ss = 0, se = 63, ah = 0, al = 0;
  std::size_t dataBegin = 0, dataEnd = 0;  // entropy-coded bytes, restart markers included
  int restartInterval = 0;                 // in MCUs, as defined when the scan started
  // The Huffman tables in force for this scan (class 0 = DC, 1 = AC; ids 0..3).
  std::array<std::array<HuffmanTable, 4>, 2> tables;
  std::array<std::array<bool, 4>, 2> tableDefined{};
};

struct ParsedFile {
  Frame frame;
  // The markers that tell the colour space of the components: a JFIF APP0
  // segment, and the colour transform of an Adobe APP14 segment (-1 when the
  // file has none: 0 no transform, 1 YCbCr, 2 YCCK).
  bool jfif = false;
  int adobeTransform = -1;
  // Zig-zag order, as in DQT; 8-bit tables, or 16-bit ones (T.81 B.2.4.1).
  std::array<std::array<uint16_t, 64>, 4> quantTables{};
  std::vector<Scan> scans;
};

// Parses a file; returns false with a message for anything it does not take
// (arithmetic coding, 12-bit samples, hierarchical or lossless frames, more
// than four components).
bool parse(const std::vector<uint8_t>& file, ParsedFile& out, std::string& error);

// Appends segments to a file being written.
class Writer {
 public:
  void soi();
  void app0Jfif();
  void dqt(int id, const std::array<uint8_t, 64>& zigzag);
  void sof(const Frame& frame);
  void dht(int tableClass, int id, const HuffmanTable& table);
  void dri(int interval);
  void sos(const Frame& frame, const Scan& scan);
  void entropyCoded(const uint8_t* data, std::size_t size);
  void rst(int n);
  void eoi();
  std::vector<uint8_t>& bytes() { return bytes_; }

 private:
  void marker(uint8_t m);
  void u16(int v);
  std::vector<uint8_t> bytes_;
};

}  // namespace jpeg_example
