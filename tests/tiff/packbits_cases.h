// PackBits rows at the edges of the packetisation rules, with the packets
// they must give; shared by the row tests and the kernel registry.
#pragma once

#include <algorithm>
#include <vector>

#include "support/guarded_buffer.h"
#include "tiff/packbits_rows.h"

namespace zyr::test::packbits_cases {

using zyr::test::Bytes;
using zyr::test::distinct;
using zyr::test::run;
using zyr::test::operator+;

// Builds a table of rows and the exact packets expected for them, out of small helpers that encode
// one packet each and are joined with operator+. These marker values lie above those in
// distinct(n) for n up to 128, which run from 0x10 to 0x8F, so a marker placed after such a
// stretch does not form an accidental pair with it.
inline constexpr uint8_t kP = 0xE1, kQ = 0xE2, kR = 0xE3, kX = 0xF0, kY = 0xF1;

// Bytes flush against a guard page.
struct GuardedBytes : zyr::test::GuardedBuffer {
  // The buffer has exactly the size of the bytes, so the first read past them meets the guard.
  explicit GuardedBytes(const Bytes& bytes) : GuardedBuffer(bytes.size()) {
    std::copy(bytes.begin(), bytes.end(), data());
  }
};

// The header is the length minus one, so 128 bytes give 0x7F. Takes 1 to 128 bytes; an empty list
// would wrap to 0xFF, a replicate header.
inline Bytes literal(const Bytes& bytes) { return Bytes{static_cast<uint8_t>(bytes.size() - 1)} + bytes; }
// The header is 1 - count as a signed byte: 2 gives 0xFF and 128 gives 0x81. Keep count within 2
// to 128, as 1 would give a literal header and 129 the no-operation 0x80.
inline Bytes replicate(int count, uint8_t value) { return {static_cast<uint8_t>(1 - count), value}; }
// Half open: from is included, to is not.
inline Bytes slice(const Bytes& bytes, int from, int to) { return Bytes(bytes.begin() + from, bytes.begin() + to); }

struct PackCase {
  const char* what;
  Bytes row;
  Bytes packed;
};

// A pair inside a literal joins it when another byte follows in the row and the literal can hold
// the pair and that byte: 125 + 3 = 128 joins, 126 + 3 = 129 does not. Joining saves a header, as
// P Q Q R takes 5 bytes whole but 6 when split. A run of three ends the literal, except after 127
// bytes, where its first byte fills the literal to 128 and the other two replicate.
inline const PackCase kPackCases[] = {
    {"one byte", {kP}, {0x00, kP}},
    {"P P Q", {kP, kP, kQ}, replicate(2, kP) + literal({kQ})},
    {"P Q Q R keeps the pair", {kP, kQ, kQ, kR}, literal({kP, kQ, kQ, kR})},
    {"P Q Q: a pair ending the row", {kP, kQ, kQ}, literal({kP}) + replicate(2, kQ)},
    {"P Q Q Q: a run of three", {kP, kQ, kQ, kQ}, literal({kP}) + replicate(3, kQ)},
    {"pairs join one after another", {kP, kQ, kQ, kR, kR, kP}, literal({kP, kQ, kQ, kR, kR, kP})},
    {"a joined pair, then a run of three", {kP, kQ, kQ, kR, kR, kR}, literal({kP, kQ, kQ}) + replicate(3, kR)},
    {"125 then X X Y: the pair joins", distinct(125) + Bytes{kX, kX, kY}, literal(distinct(125) + Bytes{kX, kX, kY})},
    {"125 then X X Y Q: 128 bytes, then Q", distinct(125) + Bytes{kX, kX, kY, kQ},
     literal(distinct(125) + Bytes{kX, kX, kY}) + literal({kQ})},
    {"125 then X X: a pair ending the row", distinct(125) + Bytes{kX, kX}, literal(distinct(125)) + replicate(2, kX)},
    {"124 then X X Y Y Q: the second pair meets 126", distinct(124) + Bytes{kX, kX, kY, kY, kQ},
     literal(distinct(124) + Bytes{kX, kX}) + replicate(2, kY) + literal({kQ})},
    {"126 then X X Y", distinct(126) + Bytes{kX, kX, kY}, literal(distinct(126)) + replicate(2, kX) + literal({kY})},
    {"126 then X X X", distinct(126) + Bytes{kX, kX, kX}, literal(distinct(126)) + replicate(3, kX)},
    {"127 then X X X", distinct(127) + Bytes{kX, kX, kX},
     literal(distinct(127) + Bytes{kX}) + replicate(2, kX)},
    {"127 then X X", distinct(127) + Bytes{kX, kX}, literal(distinct(127) + Bytes{kX}) + literal({kX})},
    {"127 then X Y", distinct(127) + Bytes{kX, kY}, literal(distinct(127) + Bytes{kX}) + literal({kY})},
    {"literal of 128", distinct(128), literal(distinct(128))},
    {"literal of 129", distinct(129), literal(distinct(128)) + literal(slice(distinct(129), 128, 129))},
    {"literal of 256", distinct(256), literal(distinct(128)) + literal(slice(distinct(256), 128, 256))},
    {"run of 2", run(2, kP), replicate(2, kP)},
    {"run of 3", run(3, kP), replicate(3, kP)},
    {"run of 127", run(127, kP), replicate(127, kP)},
    {"run of 128", run(128, kP), replicate(128, kP)},
    {"run of 129", run(129, kP), replicate(128, kP) + literal({kP})},
    {"run of 130", run(130, kP), replicate(128, kP) + replicate(2, kP)},
    {"run of 256", run(256, kP), replicate(128, kP) + replicate(128, kP)},
    {"run of 1 between others", {kQ, kP, kR}, literal({kQ, kP, kR})},
    {"run of 129 before a literal", run(129, kP) + Bytes{kQ, kR}, replicate(128, kP) + literal({kP, kQ, kR})},
    {"run of 129 before a pair", run(129, kP) + Bytes{kQ, kQ, kR},
     replicate(128, kP) + literal({kP, kQ, kQ, kR})},
};

}  // namespace zyr::test::packbits_cases
