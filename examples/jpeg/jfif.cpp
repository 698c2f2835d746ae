/*
 * Turns frame and table descriptions into JPEG marker segments, and turns a whole file back into
 * them. On the write side each call appends one segment to a single byte vector, so the caller's
 * call order is the file's order. On the read side parse moves one cursor from marker to marker,
 * keeping the Huffman tables and restart interval seen so far and copying them into each scan as
 * it begins. Entropy-coded bytes are not decoded here: the writer appends them as given, and the
 * parser records only where they begin and end.
 */
#include "jfif.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace jpeg_example {

// Starting from 1 keeps the result usable as a divisor even when the frame has no components.
int Frame::maxH() const {
  int m = 1;
  for (const Component& c : components) m = std::max(m, c.h);
  return m;
}
int Frame::maxV() const {
  int m = 1;
  for (const Component& c : components) m = std::max(m, c.v);
  return m;
}

void Writer::marker(uint8_t m) {
  bytes_.push_back(0xFF);
  bytes_.push_back(m);
}
// High byte first, as JPEG stores its numbers: 300 becomes 0x01 0x2C.
void Writer::u16(int v) {
  bytes_.push_back(static_cast<uint8_t>(v >> 8));
  bytes_.push_back(static_cast<uint8_t>(v));
}
void Writer::soi() { marker(kSOI); }
void Writer::eoi() { marker(kEOI); }
// Restart markers cycle through eight values, so n may be a running count: n = 8 gives kRST0
// again.
void Writer::rst(int n) { marker(static_cast<uint8_t>(kRST0 + (n & 7))); }

void Writer::app0Jfif() {
  marker(kAPP0);
  // The length counts its own two bytes but not the marker: 2 + 5 for the identifier + 9 below =
  // 16.
  u16(16);
  for (char c : {'J', 'F', 'I', 'F', '\0'}) bytes_.push_back(static_cast<uint8_t>(c));
  bytes_.insert(bytes_.end(), {1, 1, 0, 0, 1, 0, 1, 0, 0});  // version 1.1, aspect 1:1, no thumbnail
}

void Writer::dqt(int id, const std::array<uint8_t, 64>& zigzag) {
  marker(kDQT);
  u16(2 + 1 + 64);
  // The high four bits hold the precision, so an id of 0 to 3 leaves them 0.
  bytes_.push_back(static_cast<uint8_t>(id));  // 8-bit precision
  bytes_.insert(bytes_.end(), zigzag.begin(), zigzag.end());
}

void Writer::sof(const Frame& frame) {
  marker(frame.progressive ? kSOF2 : kSOF0);
  // Three components give 8 + 3 * 3 = 17: length 2, sample precision 1, height and width 4, count
  // 1, then three bytes for each component.
  u16(8 + 3 * static_cast<int>(frame.components.size()));
  bytes_.push_back(8);
  u16(frame.height);
  u16(frame.width);
  bytes_.push_back(static_cast<uint8_t>(frame.components.size()));
  for (const Component& c : frame.components) {
    bytes_.push_back(static_cast<uint8_t>(c.id));
    // Both factors share a byte, horizontal in the high half: 2x1 is written as 0x21.
    bytes_.push_back(static_cast<uint8_t>(c.h << 4 | c.v));
    bytes_.push_back(static_cast<uint8_t>(c.quantTable));
  }
}

void Writer::dht(int tableClass, int id, const HuffmanTable& table) {
  marker(kDHT);
  // Relies on values holding exactly as many entries as the counts in bits add up to, since a
  // reader finds the end of the table from those counts.
  u16(2 + 1 + 16 + static_cast<int>(table.values.size()));
  bytes_.push_back(static_cast<uint8_t>(tableClass << 4 | id));
  bytes_.insert(bytes_.end(), table.bits.begin(), table.bits.end());
  bytes_.insert(bytes_.end(), table.values.begin(), table.values.end());
}

void Writer::dri(int interval) {
  marker(kDRI);
  u16(4);
  u16(interval);
}

void Writer::sos(const Frame& frame, const Scan& scan) {
  marker(kSOS);
  u16(6 + 2 * static_cast<int>(scan.components.size()));
  bytes_.push_back(static_cast<uint8_t>(scan.components.size()));
  for (const ScanComponent& c : scan.components) {
    // The scan refers to components by position in the frame, while the file names them by id, so
    // frame must be the one passed to sof.
    bytes_.push_back(static_cast<uint8_t>(frame.components[c.index].id));
    bytes_.push_back(static_cast<uint8_t>(c.dcTable << 4 | c.acTable));
  }
  bytes_.push_back(static_cast<uint8_t>(scan.ss));
  bytes_.push_back(static_cast<uint8_t>(scan.se));
  bytes_.push_back(static_cast<uint8_t>(scan.ah << 4 | scan.al));
}

// Bytes are copied unchanged, so 0xFF bytes must already be stuffed. The data must not lie inside
// bytes_ itself, as the insertion may reallocate it.
void Writer::entropyCoded(const uint8_t* data, std::size_t size) { bytes_.insert(bytes_.end(), data, data + size); }

namespace {

// A cursor over the file. The read methods do no bounds check, so a caller must first establish
// with has, or from a checked segment length, that the bytes exist.
struct Reader {
  const std::vector<uint8_t>& f;
  std::size_t p = 0;
  bool has(std::size_t n) const { return p + n <= f.size(); }
  int u8() { return f[p++]; }
  int u16() {
    const int v = f[p] << 8 | f[p + 1];
    p += 2;
    return v;
  }
};

// The end of the entropy-coded data that starts at p: the first marker other
// than a stuffed 0xFF 0x00 or a restart marker.
// Only 0xFF bytes can begin one, so the search jumps from one to the next.
std::size_t entropyCodedEnd(const std::vector<uint8_t>& f, std::size_t p) {
  // A marker needs two bytes, so the last byte is left out of the search and f[p + 1] stays in
  // range. Without a marker the data runs to the end of the file.
  while (p + 1 < f.size()) {
    const void* ff = std::memchr(f.data() + p, 0xFF, f.size() - 1 - p);
    if (!ff) break;
    p = static_cast<std::size_t>(static_cast<const uint8_t*>(ff) - f.data());
    // For 0xFF 0xFF the search moves on by one byte, so that the second 0xFF can begin the marker:
    // in FF FF D9 the result is the position of the second FF.
    if (f[p + 1] != 0x00 && !(f[p + 1] >= kRST0 && f[p + 1] <= kRST0 + 7) && f[p + 1] != 0xFF) return p;
    ++p;
  }
  return f.size();
}

// What a frame marker the example does not decode is (T.81 Table B.1); null
// for the markers it passes over.
const char* unsupportedMarker(int m) {
  constexpr int kSOF3 = 0xC3, kSOF5 = 0xC5, kSOF7 = 0xC7, kJPG = 0xC8, kSOF9 = 0xC9, kSOF15 = 0xCF;
  if (m >= kSOF9 && m <= kSOF15) return "arithmetic coding: the library has no arithmetic decoder";  // DAC too
  if (m == kSOF3) return "lossless frame: the example decodes DCT frames only";
  if (m >= kSOF5 && m <= kSOF7) return "hierarchical frame: the example decodes one frame only";
  if (m == kJPG) return "reserved frame type";
  return nullptr;
}

}  // namespace

bool parse(const std::vector<uint8_t>& file, ParsedFile& out, std::string& error) {
  Reader r{file};
  // Clears results of an earlier call. After a failure out holds whatever was parsed up to that
  // point.
  out = {};
  // Tables outlive their segment: a later DHT replaces just the slots it names, and the other
  // slots stay in force for following scans.
  std::array<std::array<HuffmanTable, 4>, 2> tables;
  std::array<std::array<bool, 4>, 2> defined{};
  int restartInterval = 0;
  bool haveFrame = false;
  // The operands run left to right, so the size test guards both reads. Here and below the comma
  // operator stores the message and then returns false.
  if (!r.has(2) || r.u8() != 0xFF || r.u8() != kSOI) return error = "not a JPEG file", false;
  for (;;) {
    if (!r.has(2)) return error = "truncated file", false;
    if (r.u8() != 0xFF) return error = "marker expected", false;
    int m = r.u8();
    while (m == 0xFF && r.has(1)) m = r.u8();
    // Tested before the length is read because EOI has none. Bytes after it are ignored.
    if (m == kEOI) break;
    if (!r.has(2)) return error = "truncated segment", false;
    // Taken before the length is read, since the length includes its own two bytes: 67 leaves 65
    // bytes of content.
    const std::size_t begin = r.p;
    const int length = r.u16();
    if (length < 2 || !r.has(static_cast<std::size_t>(length - 2))) return error = "bad segment length", false;
    const std::size_t end = begin + static_cast<std::size_t>(length);
    switch (m) {
      case kDQT:
        // One segment may carry several tables: two 8-bit ones take 2 + 2 * 65 = 132 bytes.
        while (r.p < end) {
          const int pq = r.u8();
          const int precision = pq >> 4;  // 0: 8-bit entries, 1: 16-bit ones
          if (precision > 1 || (pq & 15) > 3 || r.p + 64 * (precision + 1) > end) return error = "bad DQT", false;
          for (int k = 0; k < 64; ++k) out.quantTables[pq & 15][k] = static_cast<uint16_t>(precision ? r.u16() : r.u8());
        }
        break;
      case kDHT:
        while (r.p < end) {
          const int tc = r.u8();
          if ((tc >> 4) > 1 || (tc & 15) > 3 || r.p + 16 > end) return error = "bad DHT", false;
          HuffmanTable t;
          int total = 0;
          for (auto& b : t.bits) total += b = static_cast<uint8_t>(r.u8());
          // Sixteen byte-sized counts can add up to 4080, so the total is checked against both the
          // 256 possible symbols and the segment's end before values are copied.
          if (total > 256 || r.p + static_cast<std::size_t>(total) > end) return error = "bad DHT", false;
          t.values.assign(file.begin() + static_cast<std::ptrdiff_t>(r.p), file.begin() + static_cast<std::ptrdiff_t>(r.p) + total);
          r.p += static_cast<std::size_t>(total);
          tables[tc >> 4][tc & 15] = t;
          defined[tc >> 4][tc & 15] = true;
        }
        break;
      case kDRI:
        if (length != 4) return error = "bad DRI", false;
        restartInterval = r.u16();
        break;
      case kAPP0:
        // "JFIF\0" and at least the version, units, densities and thumbnail size.
        if (length >= 2 + 14 && std::memcmp(file.data() + r.p, "JFIF", 5) == 0) out.jfif = true;
        break;
      case kAPP14:
        // "Adobe", version, two flag words, then the transform byte.
        if (length >= 2 + 12 && std::memcmp(file.data() + r.p, "Adobe", 5) == 0) out.adobeTransform = file[r.p + 11];
        break;
      case kSOF0:
      case kSOF1:
      case kSOF2: {
        if (length < 8) return error = "bad SOF", false;
        if (haveFrame) return error = "more than one frame", false;
        if (r.u8() != 8) return error = "only 8-bit samples", false;
        out.frame.progressive = m == kSOF2;
        out.frame.height = r.u16();
        out.frame.width = r.u16();
        const int n = r.u8();
        if (n < 1 || n > kMaxComponents) return error = std::to_string(n) + " components: at most 4 are decoded", false;
        // With the length matched to n, the reads in the loop cannot leave the segment.
        if (length != 8 + 3 * n) return error = "bad SOF", false;
        for (int i = 0; i < n; ++i) {
          Component c;
          c.id = r.u8();
          const int hv = r.u8();
          c.h = hv >> 4;
          c.v = hv & 15;
          c.quantTable = r.u8() & 3;
          if (c.h < 1 || c.h > kMaxSamplingFactor || c.v < 1 || c.v > kMaxSamplingFactor)
            return error = "sampling factors " + std::to_string(c.h) + "x" + std::to_string(c.v) + " outside 1 to 4",
                   false;
          out.frame.components.push_back(c);
        }
        if (out.frame.width < 1 || out.frame.height < 1) return error = "empty frame", false;
        haveFrame = true;
        break;
      }
      case kSOS: {
        if (!haveFrame) return error = "scan before frame", false;
        Scan s;
        if (length < 3) return error = "bad SOS", false;
        const int n = r.u8();
        if (n < 1 || n > 4 || length != 6 + 2 * n) return error = "bad SOS", false;
        for (int i = 0; i < n; ++i) {
          const int id = r.u8(), td = r.u8();
          ScanComponent sc;
          // Stays -1 if no frame component has this id.
          sc.index = -1;
          for (std::size_t c = 0; c < out.frame.components.size(); ++c)
            if (out.frame.components[c].id == id) sc.index = static_cast<int>(c);
          if (sc.index < 0) return error = "scan names an unknown component", false;
          for (const ScanComponent& earlier : s.components)
            if (earlier.index == sc.index) return error = "scan names a component twice", false;
          sc.dcTable = td >> 4 & 3;
          sc.acTable = td & 3;
          s.components.push_back(sc);
        }
        s.ss = r.u8();
        s.se = r.u8();
        const int a = r.u8();
        s.ah = a >> 4;
        s.al = a & 15;
        // Copies, not references: a DRI or DHT between scans must not alter the scans already
        // recorded.
        s.restartInterval = restartInterval;
        s.tables = tables;
        s.tableDefined = defined;
        s.dataBegin = end;
        s.dataEnd = entropyCodedEnd(file, end);
        out.scans.push_back(s);
        // Resumes at the marker after the coded data. The continue skips the assignment below the
        // switch, which would put the cursor back at the start of that data.
        r.p = s.dataEnd;
        continue;
      }
      default:
        if (const char* refused = unsupportedMarker(m)) return error = refused, false;
        break;  // APPn, COM and the like
    }
    // Moves past the whole segment however little of it was read, which is how the APPn and
    // ignored segments are skipped.
    r.p = end;
  }
  if (!haveFrame || out.scans.empty()) return error = "no frame or no scan", false;
  return true;
}

}  // namespace jpeg_example
