// Flexbits without levels at every count and trim, both widths, through the
// fast writer and the plain one; and entries too large for their fields,
// which are cut to them so that no other field changes.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "coder_fixtures.h"
#include "frame/implementations.h"
#include "jpegxr/flexbits.h"

namespace zyr::test::jxr {
namespace {

// Codes random blocks as flexbits without levels for every pairing of flexBits and trimBits from 0
// to 15. Each block goes through the library's encoder and through the plain writer from the same
// stream state, and bytes, bit buffer and bit count must agree; a bit string assembled here is the
// independent expectation. That string is then decoded into zeroed blocks, where each coefficient
// but the first must return without its trimmed bits. The template argument selects the 16-bit or
// 32-bit functions. A last test gives the encoder entries wider than their fields.
template <class T>
void roundTripWithoutLevels() {
  Rng rng(sizeof(T));
  // Six bytes of padding make rows of 14 or 22 bytes. 22 is no multiple of 4, so 32-bit rows are
  // not all aligned, which is why values are copied with memcpy here.
  constexpr uint32_t kStep = 4 * sizeof(T) + 6;
  for (uint32_t flexBits = 0; flexBits <= 15; ++flexBits)
    for (uint32_t trimBits = 0; trimBits <= 15; ++trimBits) {
      // The largest magnitude whose trimmed value still fits the field: flexBits 3 and trimBits 2
      // give (8 << 2) - 1 = 31, and 31 >> 2 = 7 fills 3 bits. The cap keeps the value within T.
      const int64_t limit = std::min<int64_t>(sizeof(T) == 2 ? 32767 : INT32_MAX,
                                              ((int64_t{1} << flexBits) << trimBits) - 1);
      Writer w;
      Bits want;
      std::vector<std::vector<uint8_t>> blocks;
      for (int b = 0; b < 40; ++b) {
        std::vector<uint8_t> bytes(kStep * 4, 0xEE);
        for (uint32_t row = 0; row < 4; ++row)
          for (uint32_t col = 0; col < 4; ++col) {
            const int64_t m = rng.uniform(0, limit);
            const T v = static_cast<T>(rng.uniform(0, 1) ? -m : m);
            std::memcpy(bytes.data() + row * kStep + col * sizeof(T), &v, sizeof v);
          }
        blocks.push_back(bytes);
        const T* src = reinterpret_cast<const T*>(bytes.data());
        uint32_t flex[16] = {};
        // The plain writer on a copy of the stream state.
        std::vector<uint8_t> plainOut(64);
        uint8_t* pp = plainOut.data();
        // Bits still pending from earlier blocks are copied as well, so both writers start at the
        // same bit offset. Fifteen fields of at most 16 bits are 30 bytes, well within plainOut.
        uint32_t pb = w.bitBuf, pn = w.numBits;
        ASSERT_EQ((jpegxr::encodeFlexbits<jpegxr::PlainWriter>(src, kStep, flex, &pp, &pb, &pn, flexBits, trimBits, 0)),
                  zyrStatusOk);
        uint8_t* const start = w.p;
        zyrStatusCode st;
        if constexpr (sizeof(T) == 2)
          st = ::zyriFLCEncode4x4_JPEGXR_16s1u_C1R(src, kStep, flex, &w.p, &w.bitBuf, &w.numBits, flexBits, trimBits, 0);
        else
          st = ::zyriFLCEncode4x4_JPEGXR_32s1u_C1R(src, kStep, flex, &w.p, &w.bitBuf, &w.numBits, flexBits, trimBits, 0);
        ASSERT_EQ(st, zyrStatusOk);
        ASSERT_EQ(pp - plainOut.data(), w.p - start);
        ASSERT_EQ(0, std::memcmp(plainOut.data(), start, static_cast<std::size_t>(pp - plainOut.data())));
        ASSERT_EQ(pb, w.bitBuf);
        ASSERT_EQ(pn, w.numBits);
        for (const uint8_t i : jpegxr::kFlexOrder) {
          T c;
          std::memcpy(&c, bytes.data() + jpegxr::kIndexRow[i] * kStep + jpegxr::kIndexColumn[i] * sizeof(T), sizeof c);
          // The sign is written only if something is left after trimming; a coefficient trimmed to
          // 0 costs flexBits zero bits whatever its sign.
          const uint32_t v = jpegxr::magnitude(c) >> trimBits;
          if (v)
            append(want, v << 1 | (c < 0), flexBits + 1);
          else
            append(want, 0, flexBits);
        }
      }
      ASSERT_EQ(w.bits(), want) << flexBits << " " << trimBits;
      Reader r(want);
      for (const auto& bytes : blocks) {
        // A zero field leaves its coefficient unwritten, so the block has to start at zero for the
        // comparison below.
        std::vector<uint8_t> out(kStep * 4, 0);
        zyrStatusCode st;
        const int32_t scale = static_cast<int32_t>(1u << trimBits);
        if constexpr (sizeof(T) == 2)
          st = ::zyriFLCDecode4x4_JPEGXR_1u16s_C1IR(&r.p, &r.bitBuf, &r.numBits, reinterpret_cast<int16_t*>(out.data()),
                                                    kStep, flexBits, scale, 0);
        else
          st = ::zyriFLCDecode4x4_JPEGXR_1u32s_C1IR(&r.p, &r.bitBuf, &r.numBits, reinterpret_cast<int32_t*>(out.data()),
                                                    kStep, flexBits, scale, 0);
        ASSERT_EQ(st, zyrStatusOk);
        for (int i = 1; i < 16; ++i) {
          T c, d;
          const std::size_t at = jpegxr::kIndexRow[i] * kStep + jpegxr::kIndexColumn[i] * sizeof(T);
          std::memcpy(&c, bytes.data() + at, sizeof c);
          std::memcpy(&d, out.data() + at, sizeof d);
          // Trimmed bits are lost for good: 13 trimmed by 2 is coded as 3 and returns as 3 x 4 =
          // 12.
          const uint32_t kept = (jpegxr::magnitude(c) >> trimBits) << trimBits;
          ASSERT_EQ(d, static_cast<T>(c < 0 ? 0u - kept : kept)) << flexBits << " " << trimBits << " index " << i;
        }
        T dc;
        std::memcpy(&dc, out.data(), sizeof dc);
        ASSERT_EQ(dc, 0);  // never written
      }
    }
}

TEST(Flexbits, RoundTripWithoutLevelsAtEveryCount16) { roundTripWithoutLevels<int16_t>(); }
TEST(Flexbits, RoundTripWithoutLevelsAtEveryCount32) { roundTripWithoutLevels<int32_t>(); }

TEST(Flexbits, EntriesAreCutToTheirFields) {
  // flexBits 2: an entry whose value needs more bits writes only its low
  // bits, and the fields around it stand.
  uint32_t flex[16] = {};
  for (int i = 0; i < 16; ++i) flex[i] = 2 << 1;  // value 2 in 2 bits: "10"
  // 0xFFFFFFFE >> 1 is 31 one bits, of which the 2-bit field takes the lowest two.
  flex[1] = 0xFFFFFFFEu;                          // value 2^31 - 1, no sign: "11"
  flex[6] = 0xFFFFFFFFu;                          // with a sign: "111"
  int32_t block[16] = {};
  Writer w;
  ASSERT_EQ(::zyriFLCEncode4x4_JPEGXR_32s1u_C1R(block, 16, flex, &w.p, &w.bitBuf, &w.numBits, 2, 0, 1), zyrStatusOk);
  // Order 5, 1, 6, 10, ...
  EXPECT_EQ(w.bits(), "10" "11" "111" + std::string() + [] {
    std::string rest;
    // Fifteen fields are written; the three above leave twelve that hold the value 2.
    for (int k = 0; k < 12; ++k) rest += "10";
    return rest;
  }());
}

}  // namespace
}  // namespace zyr::test::jxr
