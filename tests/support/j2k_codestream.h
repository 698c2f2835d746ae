// A minimal JPEG 2000 codestream (ITU-T T.800 Annex A) around code-blocks
// coded by the library, and the reverse: the one packet of a one-tile,
// one-component, one-layer codestream read back into its code-block's
// segments.  Enough for the interoperability tests: one tile, one component,
// LRCP, one layer, no precinct partition, no SOP or EPH markers, reversible
// 5/3 without quantisation.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace zyr::test::j2k {

using Bytes = std::vector<uint8_t>;

// COD code-block style bits (T.800 Table A.19).
inline constexpr int kStyleBypass = 0x01, kStyleReset = 0x02, kStyleTermAll = 0x04, kStyleCausal = 0x08,
                     kStylePredictable = 0x10, kStyleSegSymbol = 0x20;

// The library's mode flags (1 causal, 2 bypass, 4 every pass terminated,
// 8 reset, 16 segmentation symbol) as code-block style bits.
inline int codeBlockStyle(int flags, bool predictableTermination) {
  return (flags & 1 ? kStyleCausal : 0) | (flags & 2 ? kStyleBypass : 0) | (flags & 4 ? kStyleTermAll : 0) |
         (flags & 8 ? kStyleReset : 0) | (flags & 16 ? kStyleSegSymbol : 0) |
         (predictableTermination ? kStylePredictable : 0);
}
inline int modeFlags(int style) {
  return (style & kStyleCausal ? 1 : 0) | (style & kStyleBypass ? 2 : 0) | (style & kStyleTermAll ? 4 : 0) |
         (style & kStyleReset ? 8 : 0) | (style & kStyleSegSymbol ? 16 : 0);
}

// Passes in each codeword segment (T.800 D.4 and D.6).
inline std::vector<int> segmentPasses(int passes, int style) {
  if (style & kStyleTermAll) return std::vector<int>(passes, 1);
  if (!(style & kStyleBypass) || passes <= 10) return {passes};
  std::vector<int> out{10};
  for (int left = passes - 10; left > 0;) {
    const int raw = left < 2 ? left : 2;
    out.push_back(raw);
    left -= raw;
    if (left > 0) {
      out.push_back(1);
      --left;
    }
  }
  return out;
}

inline int floorLog2(int n) {
  int r = 0;
  while (n >>= 1) ++r;
  return r;
}
inline int bitLength(uint32_t v) {
  int r = 0;
  while (v) {
    ++r;
    v >>= 1;
  }
  return r;
}

// Packet header bits (T.800 B.10.1): a byte after 0xFF carries 7 bits.
class HeaderWriter {
 public:
  void put(uint32_t bit) {
    cur_ = cur_ << 1 | (bit & 1);
    if (++n_ == cap_) flushByte();
  }
  void put(uint32_t value, int bits) {
    for (int i = bits - 1; i >= 0; --i) put(value >> i);
  }
  Bytes finish() {
    if (n_) {
      cur_ <<= cap_ - n_;
      flushByte();
    }
    if (!out_.empty() && out_.back() == 0xFF) out_.push_back(0);  // a header never ends on 0xFF
    return out_;
  }

 private:
  void flushByte() {
    out_.push_back(static_cast<uint8_t>(cur_));
    cap_ = cur_ == 0xFF ? 7 : 8;
    cur_ = 0;
    n_ = 0;
  }
  Bytes out_;
  uint32_t cur_ = 0;
  int n_ = 0, cap_ = 8;
};

class HeaderReader {
 public:
  HeaderReader(const uint8_t* p, std::size_t n) : p_(p), n_(n) {}
  std::optional<uint32_t> get() {
    if (left_ == 0) {
      if (pos_ >= n_) return std::nullopt;
      const bool afterFF = pos_ > 0 && p_[pos_ - 1] == 0xFF;
      byte_ = p_[pos_++];
      left_ = afterFF ? 7 : 8;
    }
    return (byte_ >> --left_) & 1;
  }
  std::optional<uint32_t> get(int bits) {
    uint32_t v = 0;
    for (int i = 0; i < bits; ++i) {
      const auto b = get();
      if (!b) return std::nullopt;
      v = v << 1 | *b;
    }
    return v;
  }
  // Bytes of the header, once read: the body starts here.  A last byte 0xFF
  // is followed by the stuffed byte.
  std::size_t end() const { return pos_ < n_ && pos_ > 0 && p_[pos_ - 1] == 0xFF ? pos_ + 1 : pos_; }

 private:
  const uint8_t* p_;
  std::size_t n_, pos_ = 0;
  uint32_t byte_ = 0;
  int left_ = 0;
};

// The number of coding passes (T.800 Table B.4).
inline void putPassCount(HeaderWriter& w, int n) {
  if (n == 1) {
    w.put(0);
  } else if (n == 2) {
    w.put(2, 2);
  } else if (n <= 5) {
    w.put(0xC | (n - 3), 4);
  } else if (n <= 36) {
    w.put(0xF, 4);
    w.put(static_cast<uint32_t>(n - 6), 5);
  } else {
    w.put(0x1FF, 9);
    w.put(static_cast<uint32_t>(n - 37), 7);
  }
}

// A code-block's pass count, Lblock increment and segment lengths (T.800
// B.10.6, B.10.7): each length in Lblock + floor(log2(passes of the segment))
// bits, Lblock raised from 3 until every length fits.
inline void putPassesAndLengths(HeaderWriter& h, int passes, int style, const std::vector<int>& lengths) {
  putPassCount(h, passes);
  const std::vector<int> per = segmentPasses(passes, style);
  int lblock = 3;
  for (std::size_t i = 0; i < per.size(); ++i)
    while (bitLength(static_cast<uint32_t>(lengths[i])) > lblock + floorLog2(per[i])) ++lblock;
  for (int i = 3; i < lblock; ++i) h.put(1);
  h.put(0);
  for (std::size_t i = 0; i < per.size(); ++i) h.put(static_cast<uint32_t>(lengths[i]), lblock + floorLog2(per[i]));
}

struct CodeBlock {
  int width, height;  // also the image's and the nominal code-block's size (powers of two or less)
  int precision;      // signed samples of this many bits
  int guardBits;      // magnitude planes Mb = guardBits + precision - 1
  int style;          // code-block style
  int sfBits, passes;
  std::vector<int> segmentLengths;
  Bytes data;  // the segments back to back
};

inline void put16(Bytes& b, uint32_t v) {
  b.push_back(static_cast<uint8_t>(v >> 8));
  b.push_back(static_cast<uint8_t>(v));
}
inline void put32(Bytes& b, uint32_t v) {
  put16(b, v >> 16);
  put16(b, v & 0xFFFF);
}

inline int exponentFor(int side) {
  int e = 2;
  while ((1 << e) < side) ++e;
  return e;
}

// One code-block as the LL band of an image without decomposition.
inline Bytes writeCodestream(const CodeBlock& cb) {
  Bytes s;
  put16(s, 0xFF4F);  // SOC
  put16(s, 0xFF51);  // SIZ
  put16(s, 41);
  put16(s, 0);
  put32(s, static_cast<uint32_t>(cb.width));
  put32(s, static_cast<uint32_t>(cb.height));
  put32(s, 0);
  put32(s, 0);
  put32(s, static_cast<uint32_t>(cb.width));
  put32(s, static_cast<uint32_t>(cb.height));
  put32(s, 0);
  put32(s, 0);
  put16(s, 1);
  s.push_back(static_cast<uint8_t>(0x80 | (cb.precision - 1)));
  s.push_back(1);
  s.push_back(1);
  put16(s, 0xFF52);  // COD
  put16(s, 12);
  s.push_back(0);  // no precincts, SOP or EPH
  s.push_back(0);  // LRCP
  put16(s, 1);     // one layer
  s.push_back(0);  // no component transform
  s.push_back(0);  // no decomposition
  s.push_back(static_cast<uint8_t>(exponentFor(cb.width) - 2));
  s.push_back(static_cast<uint8_t>(exponentFor(cb.height) - 2));
  s.push_back(static_cast<uint8_t>(cb.style));
  s.push_back(1);    // 5/3 reversible
  put16(s, 0xFF5C);  // QCD: no quantisation, exponent = precision
  put16(s, 4);
  s.push_back(static_cast<uint8_t>(cb.guardBits << 5));
  s.push_back(static_cast<uint8_t>(cb.precision << 3));

  HeaderWriter h;
  const int planes = cb.guardBits + cb.precision - 1;
  h.put(1);                                               // non-empty packet
  h.put(1);                                               // inclusion tag tree: included in layer 0
  for (int i = 0; i < planes - cb.sfBits; ++i) h.put(0);  // zero bit-planes tag tree
  h.put(1);
  putPassesAndLengths(h, cb.passes, cb.style, cb.segmentLengths);
  const Bytes header = h.finish();

  const uint32_t tileBytes = 12 + 2 + static_cast<uint32_t>(header.size() + cb.data.size());
  put16(s, 0xFF90);  // SOT
  put16(s, 10);
  put16(s, 0);
  put32(s, tileBytes);
  s.push_back(0);
  s.push_back(1);
  put16(s, 0xFF93);  // SOD
  s.insert(s.end(), header.begin(), header.end());
  s.insert(s.end(), cb.data.begin(), cb.data.end());
  put16(s, 0xFFD9);  // EOC
  return s;
}

// Reads the code-block of a codestream as writeCodestream lays it out (and
// as a one-tile, one-layer, one-code-block encode of another codec does):
// the main header's SIZ, COD and QCD, then the one packet.
inline std::optional<CodeBlock> readCodestream(const Bytes& s) {
  CodeBlock cb{};
  std::size_t pos = 2;
  const auto u16 = [&](std::size_t at) { return static_cast<uint32_t>(s[at] << 8 | s[at + 1]); };
  const auto u32 = [&](std::size_t at) { return u16(at) << 16 | u16(at + 2); };
  if (s.size() < 4 || u16(0) != 0xFF4F) return std::nullopt;
  int decompositions = -1;
  for (;;) {
    if (pos + 4 > s.size()) return std::nullopt;
    const uint32_t marker = u16(pos), len = u16(pos + 2);
    if (marker == 0xFF93) {
      pos += 2;
      break;
    }
    const std::size_t body = pos + 4;
    if (marker == 0xFF51) {
      cb.width = static_cast<int>(u32(body + 2));
      cb.height = static_cast<int>(u32(body + 6));
      if (u16(body + 34) != 1) return std::nullopt;
      cb.precision = (s[body + 36] & 0x7F) + 1;
    } else if (marker == 0xFF52) {
      decompositions = s[body + 5];
      cb.style = s[body + 8];
    } else if (marker == 0xFF5C) {
      cb.guardBits = s[body] >> 5;
    }
    pos += 2 + len;
  }
  if (decompositions != 0) return std::nullopt;
  HeaderReader h(s.data() + pos, s.size() - pos);
  const auto bit = [&] { return h.get().value_or(0); };
  if (!bit() || !bit()) return std::nullopt;  // empty packet, or not included
  int zeroPlanes = 0;
  while (!bit()) ++zeroPlanes;
  int passes = 1;
  if (bit()) {
    passes = 2;
    if (bit()) {
      const uint32_t two = h.get(2).value_or(0);
      if (two != 3) {
        passes = 3 + static_cast<int>(two);
      } else {
        const uint32_t five = h.get(5).value_or(0);
        passes = five != 31 ? 6 + static_cast<int>(five) : 37 + static_cast<int>(h.get(7).value_or(0));
      }
    }
  }
  int lblock = 3;
  while (bit()) ++lblock;
  cb.passes = passes;
  cb.sfBits = cb.guardBits + cb.precision - 1 - zeroPlanes;
  std::size_t total = 0;
  for (int n : segmentPasses(passes, cb.style)) {
    cb.segmentLengths.push_back(static_cast<int>(h.get(lblock + floorLog2(n)).value_or(0)));
    total += static_cast<std::size_t>(cb.segmentLengths.back());
  }
  const std::size_t start = pos + h.end();
  if (start + total > s.size()) return std::nullopt;
  cb.data.assign(s.begin() + static_cast<std::ptrdiff_t>(start),
                 s.begin() + static_cast<std::ptrdiff_t>(start + total));
  return cb;
}

}  // namespace zyr::test::j2k

namespace zyr::test::j2k {

// A tag tree (T.800 B.10.2) over a grid of leaves, encoded as a packet
// header codes it: each node keeps what the decoder already knows.
class TagTree {
 public:
  TagTree(int w, int h) {
    for (;;) {
      levels_.push_back({w, h, std::vector<Node>(static_cast<std::size_t>(w) * h)});
      if (w == 1 && h == 1) break;
      w = (w + 1) / 2;
      h = (h + 1) / 2;
    }
  }
  void setValue(int x, int y, int v) {
    for (auto& l : levels_) {
      Node& n = l.nodes[static_cast<std::size_t>(y) * l.w + x];
      if (&l == &levels_.front() || v < n.value) n.value = v;
      x /= 2;
      y /= 2;
    }
  }
  // Codes leaf (x, y) against `threshold`.
  void encode(HeaderWriter& out, int x, int y, int threshold) {
    std::vector<Node*> path;
    for (auto& l : levels_) {
      path.push_back(&l.nodes[static_cast<std::size_t>(y) * l.w + x]);
      x /= 2;
      y /= 2;
    }
    int low = 0;
    for (auto it = path.rbegin(); it != path.rend(); ++it) {
      Node& n = **it;
      if (low > n.low)
        n.low = low;
      else
        low = n.low;
      while (low < threshold) {
        if (low >= n.value) {
          if (!n.known) {
            out.put(1);
            n.known = true;
          }
          break;
        }
        out.put(0);
        ++low;
      }
      n.low = low;
    }
  }

 private:
  struct Node {
    int value = 1 << 30, low = 0;
    bool known = false;
  };
  struct Level {
    int w, h;
    std::vector<Node> nodes;
  };
  std::vector<Level> levels_;
};

// One coded code-block of a whole image.
struct CodedBlock {
  int sfBits = 0, passes = 0;
  std::vector<int> segmentLengths;
  Bytes data;
};

// The bands of one component, resolution by resolution: resolution 0 holds
// the LL band, each later one HL, LH and HH; each band its code-blocks in
// raster order over a grid of gridW x gridH.
struct Band {
  int gridW, gridH;
  int magnitudePlanes;  // Mb = guard bits + exponent - 1
  std::vector<CodedBlock> blocks;
};
using Resolutions = std::vector<std::vector<Band>>;

struct Image {
  int width, height, components, precision;  // unsigned samples
  int levels, guardBits, codeBlockExponent;
  bool componentTransform;
  int style;
  std::vector<Resolutions> perComponent;
};

// Reversible exponents without quantisation: precision plus the band's gain
// (0 LL, 1 HL and LH, 2 HH).
inline int bandExponent(int precision, int resolution, int band) {
  return precision + (resolution == 0 ? 0 : band == 2 ? 2 : 1);
}

// A one-tile, one-layer, LRCP codestream of the whole image.
inline Bytes writeImageCodestream(const Image& im) {
  Bytes s;
  put16(s, 0xFF4F);
  put16(s, 0xFF51);
  put16(s, static_cast<uint32_t>(38 + 3 * im.components));
  put16(s, 0);
  for (uint32_t v : {static_cast<uint32_t>(im.width), static_cast<uint32_t>(im.height), 0u, 0u,
                     static_cast<uint32_t>(im.width), static_cast<uint32_t>(im.height), 0u, 0u})
    put32(s, v);
  put16(s, static_cast<uint32_t>(im.components));
  for (int c = 0; c < im.components; ++c) {
    s.push_back(static_cast<uint8_t>(im.precision - 1));
    s.push_back(1);
    s.push_back(1);
  }
  put16(s, 0xFF52);
  put16(s, 12);
  s.push_back(0);
  s.push_back(0);
  put16(s, 1);
  s.push_back(im.componentTransform ? 1 : 0);
  s.push_back(static_cast<uint8_t>(im.levels));
  s.push_back(static_cast<uint8_t>(im.codeBlockExponent - 2));
  s.push_back(static_cast<uint8_t>(im.codeBlockExponent - 2));
  s.push_back(static_cast<uint8_t>(im.style));
  s.push_back(1);
  put16(s, 0xFF5C);
  put16(s, static_cast<uint32_t>(3 + 1 + 3 * im.levels));
  s.push_back(static_cast<uint8_t>(im.guardBits << 5));
  s.push_back(static_cast<uint8_t>(bandExponent(im.precision, 0, 0) << 3));
  for (int r = 1; r <= im.levels; ++r)
    for (int b = 0; b < 3; ++b) s.push_back(static_cast<uint8_t>(bandExponent(im.precision, r, b) << 3));

  Bytes packets;
  for (int r = 0; r <= im.levels; ++r)
    for (int c = 0; c < im.components; ++c) {
      const std::vector<Band>& bands = im.perComponent[c][r];
      bool any = false;
      for (const Band& b : bands)
        for (const CodedBlock& cb : b.blocks) any |= cb.passes > 0;
      HeaderWriter h;
      Bytes body;
      if (!any) {
        h.put(0);
      } else {
        h.put(1);
        for (const Band& b : bands) {
          TagTree inclusion(b.gridW, b.gridH), zeros(b.gridW, b.gridH);
          for (int y = 0; y < b.gridH; ++y)
            for (int x = 0; x < b.gridW; ++x) {
              const CodedBlock& cb = b.blocks[static_cast<std::size_t>(y) * b.gridW + x];
              inclusion.setValue(x, y, cb.passes > 0 ? 0 : 1);
              zeros.setValue(x, y, b.magnitudePlanes - cb.sfBits);
            }
          for (int y = 0; y < b.gridH; ++y)
            for (int x = 0; x < b.gridW; ++x) {
              const CodedBlock& cb = b.blocks[static_cast<std::size_t>(y) * b.gridW + x];
              inclusion.encode(h, x, y, 1);
              if (cb.passes == 0) continue;
              zeros.encode(h, x, y, 1 << 20);
              putPassesAndLengths(h, cb.passes, im.style, cb.segmentLengths);
              body.insert(body.end(), cb.data.begin(), cb.data.end());
            }
        }
      }
      const Bytes header = h.finish();
      packets.insert(packets.end(), header.begin(), header.end());
      packets.insert(packets.end(), body.begin(), body.end());
    }
  put16(s, 0xFF90);
  put16(s, 10);
  put16(s, 0);
  put32(s, static_cast<uint32_t>(12 + 2 + packets.size()));
  s.push_back(0);
  s.push_back(1);
  put16(s, 0xFF93);
  s.insert(s.end(), packets.begin(), packets.end());
  put16(s, 0xFFD9);
  return s;
}

}  // namespace zyr::test::j2k
