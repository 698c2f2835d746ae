// Argument checks of every coder in their order, and the refusals of data
// that has no coded form: each failure returns its status and writes nothing
// (stream values, state, outputs).
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <functional>
#include <vector>

#include "coder_fixtures.h"
#include "frame/implementations.h"

namespace zyr::test::jxr {
namespace {

// Everything a call may touch, to see that a refused call touched nothing.
struct World {
  // The constructor runs Init and resets all three scans, so a case starts from a state the coders
  // accept and its refusal comes from the argument the case spoils.
  State st;
  uint8_t bytes[64] = {};
  // Both stream positions start at the same array. They point into this very object, so a byte
  // copy of a World still points into the World it was taken from.
  uint8_t* wp = bytes;
  const uint8_t* rp = bytes;
  // Four pending one bits at the top of the buffer, where the writers keep them: pendingMask(4) is
  // the same 0xF0000000.
  uint32_t buf = 0xF0000000u, nbits = 4;
  int16_t b16[16] = {};
  int32_t b32[16] = {};
  uint32_t flex[16] = {};
  // Sixteen entries, while one case announces 17 pairs: that count has to be refused before the
  // pairs are read.
  RunLevelPair pairs[16] = {};
  // Start values that no finished call would report: a pair count is not negative, and a block of
  // 16 coefficients cannot have 77 nonzero ones. A stray write therefore shows.
  int npairs = -5;
  uint32_t nonzero = 77;
  int size = -1;

};

// One refused call. It takes the World by reference, so it can first spoil a value there and then
// pass it to the coder, and the test inspects the same World afterwards.
struct CheckCase {
  const char* what;
  std::function<zyrStatusCode(World&)> call;
  zyrStatusCode expected;
};

// The lambda captures nothing, so an expression can use only w and constants. A case that needs a
// bad value first writes (w.nbits = kBig, call): the comma operator does the assignment, then
// yields the status of the call. The variadic parameter puts commas outside parentheses back into
// the expression, and (void)w avoids a warning in cases that do not use w.
#define CASE(what, expected, ...) CheckCase{what, [](World& w) { (void)w; return __VA_ARGS__; }, expected}

// One more than a 32-bit buffer can hold; 32 itself is still a valid count on entry.
const uint32_t kBig = 33;

// Some cases pass several bad arguments at once to pin down the order of the checks: the status
// tells which kind of check came first. With chroma 9 and modelBits 16, enc16 must return
// ValueOutOfRange; ParameterOutOfRange would mean that chroma was looked at too early. In the same
// way a null pointer next to 99 for a bit count must still give NullPointer. Reordering the checks
// in a coder breaks these cases.
std::vector<CheckCase> cases() {
  // The magnitude 2^30 + 2 is the smallest without a code. A level v is coded as d = v - 2 with
  // its top bit L, and the longest escape holds L - 22 in 3 bits. For 2^30 + 1, L is 29 and the
  // field is 7, which fits; for 2^30 + 2, L is 30 and it would be 8. INT32_MIN is tried separately
  // because its magnitude has no positive int32_t value.
  return {
      CASE("size: null", zyrStatusNullPointer, ::zyriVLCGetStateSize_JPEGXR(nullptr)),
      CASE("init: null", zyrStatusNullPointer, ::zyriVLCInit_JPEGXR(nullptr)),
      CASE("reset: null", zyrStatusNullPointer, ::zyriVLCScanReset_JPEGXR(nullptr, 9)),
      CASE("reset: scan 3", zyrStatusValueOutOfRange, ::zyriVLCScanReset_JPEGXR(&w.st.s, 3)),
      CASE("reset: scan -1", zyrStatusValueOutOfRange, ::zyriVLCScanReset_JPEGXR(&w.st.s, -1)),
      CASE("set: null", zyrStatusNullPointer, ::zyriVLCScanSet_JPEGXR(nullptr, 0)),
      CASE("set: scan 3", zyrStatusValueOutOfRange, ::zyriVLCScanSet_JPEGXR(&w.st.s, 3)),
      CASE("adapt: null", zyrStatusNullPointer, ::zyriVLCAdapt_JPEGXR(nullptr, 5)),
      CASE("adapt: mode 2", zyrStatusValueOutOfRange, ::zyriVLCAdapt_JPEGXR(&w.st.s, 2)),

      // High-pass encoders: pointers, count, trimBits, modelBits, chroma, magnitudes.
      CASE("enc16: null state", zyrStatusNullPointer,
           ::zyriVLCEncode4x4_JPEGXR_16s1u_C1R(w.b16, 8, 9, 99, &w.wp, &w.buf, &w.nbits, &w.nonzero, nullptr)),
      CASE("enc16: null stream pointer", zyrStatusNullPointer,
           [&] {
             // The address passed is valid but the position stored there is null, which is a
             // different check from a null argument. The inner lambda provides a variable to point
             // to and is called on the spot.
             uint8_t* none = nullptr;
             return ::zyriVLCEncode4x4_JPEGXR_16s1u_C1R(w.b16, 8, 0, 0, &none, &w.buf, &w.nbits, &w.nonzero, &w.st.s);
           }()),
      CASE("enc16: count 33", zyrStatusValueOutOfRange,
           (w.nbits = kBig, ::zyriVLCEncode4x4_JPEGXR_16s1u_C1R(w.b16, 8, 9, 99, &w.wp, &w.buf, &w.nbits, &w.nonzero,
                                                                 &w.st.s))),
      CASE("enc16: modelBits 16 before chroma", zyrStatusValueOutOfRange,
           ::zyriVLCEncode4x4_JPEGXR_16s1u_C1R(w.b16, 8, 9, 16, &w.wp, &w.buf, &w.nbits, &w.nonzero, &w.st.s)),
      CASE("enc16: chroma 2", zyrStatusParameterOutOfRange,
           ::zyriVLCEncode4x4_JPEGXR_16s1u_C1R(w.b16, 8, 2, 0, &w.wp, &w.buf, &w.nbits, &w.nonzero, &w.st.s)),
      CASE("enc16: chroma -1", zyrStatusParameterOutOfRange,
           ::zyriVLCEncode4x4_JPEGXR_16s1u_C1R(w.b16, 8, -1, 0, &w.wp, &w.buf, &w.nbits, &w.nonzero, &w.st.s)),
      CASE("enc32: INT32_MIN", zyrStatusValueOutOfRange,
           (w.b32[15] = INT32_MIN, ::zyriVLCEncode4x4_JPEGXR_32s1u_C1R(w.b32, 16, 0, 15, &w.wp, &w.buf, &w.nbits,
                                                                        &w.nonzero, &w.st.s))),
      CASE("enc32: level 2^30 + 2", zyrStatusValueOutOfRange,
           (w.b32[5] = (1 << 30) + 2, ::zyriVLCEncode4x4_JPEGXR_32s1u_C1R(w.b32, 16, 0, 0, &w.wp, &w.buf, &w.nbits,
                                                                           &w.nonzero, &w.st.s))),
      CASE("flex32: level -(2^30 + 2)", zyrStatusValueOutOfRange,
           (w.b32[5] = -(1 << 30) - 2,
            ::zyriVLCEncode4x4Flex_JPEGXR_32s1u_C1R(w.b32, 16, 0, 0, 0, w.flex, &w.wp, &w.buf, &w.nbits, &w.nonzero,
                                                    &w.st.s))),
      CASE("flex16: null flex", zyrStatusNullPointer,
           ::zyriVLCEncode4x4Flex_JPEGXR_16s1u_C1R(w.b16, 8, 0, 0, 0, nullptr, &w.wp, &w.buf, &w.nbits, &w.nonzero,
                                                   &w.st.s)),
      CASE("flex16: trimBits 16 before modelBits", zyrStatusValueOutOfRange,
           ::zyriVLCEncode4x4Flex_JPEGXR_16s1u_C1R(w.b16, 8, 7, 99, 16, w.flex, &w.wp, &w.buf, &w.nbits, &w.nonzero,
                                                   &w.st.s)),
      CASE("flex16: chroma 2", zyrStatusParameterOutOfRange,
           ::zyriVLCEncode4x4Flex_JPEGXR_16s1u_C1R(w.b16, 8, 2, 0, 0, w.flex, &w.wp, &w.buf, &w.nbits, &w.nonzero,
                                                   &w.st.s)),

      // High-pass decoders.
      CASE("dec16: null pNumNonzero", zyrStatusNullPointer,
           ::zyriVLCDecode4x4_JPEGXR_1u16s_C1R(&w.rp, &w.buf, &w.nbits, 1, w.b16, 8, 7, nullptr, &w.st.s)),
      CASE("dec32: null stream pointer", zyrStatusNullPointer,
           [&] {
             // The decoder's version of the null position: pointer to const, since the stream is
             // only read.
             const uint8_t* none = nullptr;
             return ::zyriVLCDecode4x4_JPEGXR_1u32s_C1R(&none, &w.buf, &w.nbits, 1, w.b32, 16, 0, &w.nonzero, &w.st.s);
           }()),
      CASE("dec32: count 33 before chroma", zyrStatusValueOutOfRange,
           (w.nbits = kBig,
            ::zyriVLCDecode4x4_JPEGXR_1u32s_C1R(&w.rp, &w.buf, &w.nbits, 1, w.b32, 16, 5, &w.nonzero, &w.st.s))),
      CASE("dec32: chroma 3", zyrStatusParameterOutOfRange,
           ::zyriVLCDecode4x4_JPEGXR_1u32s_C1R(&w.rp, &w.buf, &w.nbits, 1, w.b32, 16, 3, &w.nonzero, &w.st.s)),

      // Low-pass scan.
      CASE("scan: null pairs", zyrStatusNullPointer,
           ::zyriVLCScan4x4DC_JPEGXR_32s(w.b32, 99, w.flex, nullptr, &w.npairs, &w.st.s)),
      CASE("scan: trimBits 16", zyrStatusValueOutOfRange,
           ::zyriVLCScan4x4DC_JPEGXR_32s(w.b32, 16, w.flex, w.pairs, &w.npairs, &w.st.s)),
      CASE("scan: INT32_MIN", zyrStatusValueOutOfRange,
           (w.b32[3] = INT32_MIN, ::zyriVLCScan4x4DC_JPEGXR_32s(w.b32, 0, w.flex, w.pairs, &w.npairs, &w.st.s))),
      CASE("scan: level 2^30 + 2", zyrStatusValueOutOfRange,
           (w.b32[3] = (1 << 30) + 2, ::zyriVLCScan4x4DC_JPEGXR_32s(w.b32, 0, w.flex, w.pairs, &w.npairs, &w.st.s))),

      // Low-pass encoders: pointers, count, nPairs, chroma, pairs.
      CASE("dc420: null pairs", zyrStatusNullPointer,
           ::zyriVLCEncodeDC420_JPEGXR_32s1u(nullptr, 99, &w.wp, &w.buf, &w.nbits, &w.st.s)),
      CASE("dc420: 7 pairs", zyrStatusValueOutOfRange,
           ::zyriVLCEncodeDC420_JPEGXR_32s1u(w.pairs, 7, &w.wp, &w.buf, &w.nbits, &w.st.s)),
      CASE("dc420: -1 pairs", zyrStatusValueOutOfRange,
           ::zyriVLCEncodeDC420_JPEGXR_32s1u(w.pairs, -1, &w.wp, &w.buf, &w.nbits, &w.st.s)),
      CASE("dc422: 15 pairs", zyrStatusValueOutOfRange,
           ::zyriVLCEncodeDC422_JPEGXR_32s1u(w.pairs, 15, &w.wp, &w.buf, &w.nbits, &w.st.s)),
      CASE("dc444: 17 pairs before chroma", zyrStatusValueOutOfRange,
           ::zyriVLCEncodeDC444_JPEGXR_32s1u(w.pairs, 17, 5, &w.wp, &w.buf, &w.nbits, &w.st.s)),
      CASE("dc444: chroma 2", zyrStatusParameterOutOfRange,
           (w.pairs[0] = {0, 1}, ::zyriVLCEncodeDC444_JPEGXR_32s1u(w.pairs, 1, 2, &w.wp, &w.buf, &w.nbits, &w.st.s))),
      CASE("dc444: 16 pairs never describe a block", zyrStatusValueOutOfRange,
           ([&] {
              // Each pair is valid alone, with run 0 and level 1, so only their number is wrong. A
              // pair takes its run plus one location: 16 of them need 16, but a block has just
              // locations 1 to 15 to code.
              for (auto& p : w.pairs) p = {0, 1};
              return ::zyriVLCEncodeDC444_JPEGXR_32s1u(w.pairs, 16, 0, &w.wp, &w.buf, &w.nbits, &w.st.s);
            }())),
      CASE("dc420: a location past 15", zyrStatusValueOutOfRange,
           (w.pairs[0] = {6, 1}, ::zyriVLCEncodeDC420_JPEGXR_32s1u(w.pairs, 1, &w.wp, &w.buf, &w.nbits, &w.st.s))),
      CASE("dc422: a level 0", zyrStatusValueOutOfRange,
           (w.pairs[0] = {0, 1}, w.pairs[1] = {0, 0},
            ::zyriVLCEncodeDC422_JPEGXR_32s1u(w.pairs, 2, &w.wp, &w.buf, &w.nbits, &w.st.s))),
      CASE("dc422: a negative run", zyrStatusValueOutOfRange,
           (w.pairs[0] = {-1, 1}, ::zyriVLCEncodeDC422_JPEGXR_32s1u(w.pairs, 1, &w.wp, &w.buf, &w.nbits, &w.st.s))),
      CASE("dc444: magnitude 2^30 + 2", zyrStatusValueOutOfRange,
           (w.pairs[0] = {0, -(1 << 30) - 2},
            ::zyriVLCEncodeDC444_JPEGXR_32s1u(w.pairs, 1, 1, &w.wp, &w.buf, &w.nbits, &w.st.s))),
      CASE("dc444: INT32_MIN", zyrStatusValueOutOfRange,
           (w.pairs[0] = {0, INT32_MIN}, ::zyriVLCEncodeDC444_JPEGXR_32s1u(w.pairs, 1, 1, &w.wp, &w.buf, &w.nbits,
                                                                           &w.st.s))),

      // Low-pass decoders.
      CASE("d420: null pNumPairs", zyrStatusNullPointer,
           ::zyriVLCDecodeDC420_JPEGXR_1u32s(&w.rp, &w.buf, &w.nbits, w.b32, nullptr, &w.st.s)),
      CASE("d422: count 33", zyrStatusValueOutOfRange,
           (w.nbits = kBig, ::zyriVLCDecodeDC422_JPEGXR_1u32s(&w.rp, &w.buf, &w.nbits, w.b32, &w.npairs, &w.st.s))),
      CASE("d444: chroma 2", zyrStatusParameterOutOfRange,
           ::zyriVLCDecodeDC444_JPEGXR_1u32s(&w.rp, &w.buf, &w.nbits, w.b32, 2, &w.npairs, &w.st.s)),

      // Flexbits.
      CASE("flc enc: null source in the mode with levels", zyrStatusNullPointer,
           ::zyriFLCEncode4x4_JPEGXR_16s1u_C1R(nullptr, 8, w.flex, &w.wp, &w.buf, &w.nbits, 99, 99, 1)),
      CASE("flc enc: null flex in the mode without", zyrStatusNullPointer,
           ::zyriFLCEncode4x4_JPEGXR_32s1u_C1R(w.b32, 16, nullptr, &w.wp, &w.buf, &w.nbits, 99, 99, 0)),
      CASE("flc enc: flexBits 16", zyrStatusValueOutOfRange,
           ::zyriFLCEncode4x4_JPEGXR_32s1u_C1R(w.b32, 16, w.flex, &w.wp, &w.buf, &w.nbits, 16, 0, 0)),
      CASE("flc enc: trimBits 16", zyrStatusValueOutOfRange,
           ::zyriFLCEncode4x4_JPEGXR_32s1u_C1R(w.b32, 16, w.flex, &w.wp, &w.buf, &w.nbits, 0, 16, 0)),
      CASE("flc dec: null block", zyrStatusNullPointer,
           ::zyriFLCDecode4x4_JPEGXR_1u16s_C1IR(&w.rp, &w.buf, &w.nbits, nullptr, 8, 99, 1, 1)),
      CASE("flc dec: flexBits 16", zyrStatusValueOutOfRange,
           ::zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(&w.rp, &w.buf, &w.nbits, w.b32, 16, 16, 1, 1)),
  };
}

// The fixture is empty: the World is built in the test body, so what one case spoils cannot reach
// the next.
class Checks : public ::testing::TestWithParam<CheckCase> {};

TEST_P(Checks, FailWithTheirStatusAndWriteNothing) {
  World w;
  const CheckCase& c = GetParam();
  World reference;
  // A raw copy, taken before the call, also carries over the state's pointers and the tables that
  // Init leaves unset. The copied currentScan thus still points into w, not into reference. The
  // cast to void* marks the overwriting of a class object as intended.
  std::memcpy(static_cast<void*>(&reference), &w, sizeof w);
  const zyrStatusCode st = c.call(w);
  // The checks are EXPECTs, so one run shows every value a failed case changed. The text is needed
  // because the generated test names hold only an index.
  EXPECT_EQ(st, c.expected) << c.what;
  EXPECT_EQ(w.wp, w.bytes) << c.what;
  EXPECT_EQ(w.rp, w.bytes) << c.what;
  EXPECT_EQ(w.buf, 0xF0000000u) << c.what;
  EXPECT_EQ(w.npairs, -5) << c.what;
  EXPECT_EQ(w.nonzero, 77u) << c.what;
  EXPECT_EQ(w.size, -1) << c.what;
  // sameFields leaves out currentScan, so it is compared here as a raw pointer. sameState would
  // not do: it looks for the scan inside each state's own arrays, and the copy's pointer leads
  // into w.
  EXPECT_TRUE(sameFields(w.st.s, reference.st.s) && w.st.s.currentScan == reference.st.s.currentScan) << c.what;
  // Catches a unit stored in the stream even if the position was not advanced.
  EXPECT_EQ(0, std::memcmp(w.bytes, reference.bytes, sizeof w.bytes)) << c.what;
  EXPECT_EQ(0, std::memcmp(w.flex, reference.flex, sizeof w.flex)) << c.what;
}
// ValuesIn keeps its own copy of the list, so the temporary vector may go away. A new entry in
// cases() becomes a test of its own without further registration.
INSTANTIATE_TEST_SUITE_P(AllCoders, Checks, ::testing::ValuesIn(cases()));

}  // namespace
}  // namespace zyr::test::jxr
