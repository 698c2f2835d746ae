// The caller-owned objects of the library that a JPEG codec keeps: the
// quantisation tables of one component class and the Huffman tables and
// coder states.  The Huffman objects are opaque "sized objects": their size is
// asked of the library and they live in memory owned here.
#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "jfif.h"
#include "status.h"

namespace jpeg_example {

// One quantisation table in the three forms the library uses.
struct QuantTables {
  std::array<uint8_t, 64> raw{};  // zig-zag order, as an 8-bit DQT segment carries it
  alignas(16) std::array<uint16_t, 64> forward{};  // reciprocals for the forward DCT
  alignas(16) std::array<uint16_t, 64> inverse{};  // quantisers for the inverse DCT
  // Scales an Annex K table by the quality factor and builds both forms.
  bool build(const std::array<uint8_t, 64>& annexK, int quality, Status& status);
  // Builds the inverse form from a DQT segment's entries, 8-bit or 16-bit.
  bool buildInverse(const std::array<uint16_t, 64>& zigzag, Status& status);
};

// A library object of a size the library reports (GetBufSize), in memory
// owned here.  Object is DecodeHuffmanSpec, EncodeHuffmanSpec,
// DecodeHuffmanState or EncodeHuffmanState.
template <class Object>
class SizedObject {
 public:
  explicit SizedObject(int bytes) : memory_(new uint8_t[bytes > 0 ? bytes : 1]) {}
  Object* get() { return reinterpret_cast<Object*>(memory_.get()); }
  const Object* get() const { return reinterpret_cast<const Object*>(memory_.get()); }

 private:
  std::unique_ptr<uint8_t[]> memory_;
};

// A Huffman table built for encoding from its DHT form.
class EncodeTable : public SizedObject<EncodeHuffmanSpec> {
 public:
  EncodeTable();
  bool build(const HuffmanTable& table, Status& status);
};

// A Huffman table built for decoding from its DHT form.
class DecodeTable : public SizedObject<DecodeHuffmanSpec> {
 public:
  DecodeTable();
  bool build(const HuffmanTable& table, Status& status);
};

// The bit-stream state of one encoder (pending bits, end-of-band run).
class EncodeState : public SizedObject<EncodeHuffmanState> {
 public:
  EncodeState();
  bool reset(Status& status);
};

// The bit-stream state of one decoder.
class DecodeState : public SizedObject<DecodeHuffmanState> {
 public:
  DecodeState();
  bool reset(Status& status);
};

// The optimal table for the symbol counts of a table (T.81 K.2).
bool optimalTable(const std::array<uint32_t, 256>& counts, HuffmanTable& table, Status& status);

}  // namespace jpeg_example
