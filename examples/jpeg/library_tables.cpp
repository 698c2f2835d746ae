/*
 * Prepares the quantisation tables, Huffman tables and coder states through library calls, whose
 * results go to the caller's Status. Object sizes are queried once at start-up and used by the
 * constructors, which only reserve memory. A build or reset must therefore succeed before the
 * object is used for coding.
 */
#include "library_tables.h"

namespace jpeg_example {

namespace {

// The size of a sized object, asked of the library once.
int sizeOf(zyrStatusCode (*query)(int*)) {
  int bytes = 0;
  return query(&bytes) == zyrStatusOk ? bytes : 0;
}

// Set during static initialisation, so no table or state object should be a static in another
// source file, where it might be constructed before these sizes are known.
const int kEncodeSpecBytes = sizeOf(zyriEncodeHuffmanSpecGetBufSize_JPEG_8u);
const int kDecodeSpecBytes = sizeOf(zyriDecodeHuffmanSpecGetBufSize_JPEG_8u);
const int kEncodeStateBytes = sizeOf(zyriEncodeHuffmanStateGetBufSize_JPEG_8u);
const int kDecodeStateBytes = sizeOf(zyriDecodeHuffmanStateGetBufSize_JPEG_8u);

}  // namespace

bool QuantTables::build(const std::array<uint8_t, 64>& annexK, int quality, Status& status) {
  // The first call scales this copy by quality, and both forms are then built from the scaled
  // values, so raw matches them when it is written as a DQT segment. The && chain stops at the
  // first failure.
  raw = annexK;
  return ZYR_CALL(status, zyriQuantFwdRawTableInit_JPEG_8u(raw.data(), quality)) &&
         ZYR_CALL(status, zyriQuantFwdTableInit_JPEG_8u16u(raw.data(), forward.data())) &&
         ZYR_CALL(status, zyriQuantInvTableInit_JPEG_8u16u(raw.data(), inverse.data()));
}

bool QuantTables::buildInverse(const std::array<uint16_t, 64>& zigzag, Status& status) {
  // The library reorders 8-bit entries; 16-bit ones go through it a byte at
  // a time and are joined after.
  std::array<uint8_t, 64> high{};
  for (int k = 0; k < 64; ++k) {
    // An entry of 0x0123 is split into 0x23 here and 0x01 in high. For 16-bit tables raw thus
    // keeps low bytes only.
    raw[k] = static_cast<uint8_t>(zigzag[k]);
    high[k] = static_cast<uint8_t>(zigzag[k] >> 8);
  }
  alignas(16) std::array<uint16_t, 64> highInverse{};
  if (!ZYR_CALL(status, zyriQuantInvTableInit_JPEG_8u16u(raw.data(), inverse.data())) ||
      !ZYR_CALL(status, zyriQuantInvTableInit_JPEG_8u16u(high.data(), highInverse.data())))
    return false;
  // Both passes reorder alike, so index i holds two halves of the same entry: 0x23 | 0x01 << 8 =
  // 0x0123. For 8-bit tables the high half adds nothing.
  for (int i = 0; i < 64; ++i) inverse[i] = static_cast<uint16_t>(inverse[i] | highInverse[i] << 8);
  return true;
}

EncodeTable::EncodeTable() : SizedObject(kEncodeSpecBytes) {}
// A table may define no codes at all (a DHT segment of 16 zero counts); the
// library still wants a value list to point at.
static const uint8_t kNoValues[1] = {0};

bool EncodeTable::build(const HuffmanTable& table, Status& status) {
  return ZYR_CALL(status, zyriEncodeHuffmanSpecInit_JPEG_8u(
                              table.bits.data(), table.values.empty() ? kNoValues : table.values.data(), get()));
}

DecodeTable::DecodeTable() : SizedObject(kDecodeSpecBytes) {}
bool DecodeTable::build(const HuffmanTable& table, Status& status) {
  return ZYR_CALL(status, zyriDecodeHuffmanSpecInit_JPEG_8u(
                              table.bits.data(), table.values.empty() ? kNoValues : table.values.data(), get()));
}

EncodeState::EncodeState() : SizedObject(kEncodeStateBytes) {}
bool EncodeState::reset(Status& status) { return ZYR_CALL(status, zyriEncodeHuffmanStateInit_JPEG_8u(get())); }

DecodeState::DecodeState() : SizedObject(kDecodeStateBytes) {}
bool DecodeState::reset(Status& status) { return ZYR_CALL(status, zyriDecodeHuffmanStateInit_JPEG_8u(get())); }

bool optimalTable(const std::array<uint32_t, 256>& counts, HuffmanTable& table, Status& status) {
  std::array<uint8_t, 256> values{};
  if (!ZYR_CALL(status, zyriEncodeHuffmanRawTableInit_JPEG_8u(counts.data(), table.bits.data(), values.data())))
    return false;
  // The counts tell how many of the 256 slots are in use: two codes of length 2 and three of
  // length 3 give n = 5. Trimming to n keeps the segment length in Writer::dht right.
  int n = 0;
  for (uint8_t b : table.bits) n += b;
  table.values.assign(values.begin(), values.begin() + n);
  return true;
}

}  // namespace jpeg_example
