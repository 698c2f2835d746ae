// Known values: uniform MCUs through the exported functions, with the planes
// aligned (the vector kernels) and with the luma plane 2 bytes off (the
// scalar paths where there is one).  These pin the arithmetic itself, apart
// from the models of the other tests.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "cases.h"
#include "guarded_plane.h"
#include "support/guarded_buffer.h"

namespace zyr::test::mcu {
namespace {

// Pins exact output numbers for the exported one-MCU conversions in both directions. A table row
// names a function, a uniform input and a luma offset; the lookup helpers find the function's case
// by name and throw if there is none, which fails the test. uniformForward or uniformInverse then
// builds guarded buffers from the case's geometry, makes the call, and returns one sample per
// plane or one pixel after checking that the rest equal it. A separate test feeds patterned input,
// since a uniform MCU cannot show where a sample was placed.
const ForwardCase& forwardCase(const char* name) {
  for (const ForwardCase& c : kForwardCases)
    if (std::string(c.name) == name) return c;
  throw std::runtime_error(name);
}
const InverseCase& inverseCase(const char* name) {
  for (const InverseCase& c : kInverseCases)
    if (std::string(c.name) == name) return c;
  throw std::runtime_error(name);
}

// One pixel repeated over the MCU; returns Y, Cb, Cr (and K), each checked
// to be the same in every sample.
std::array<int, 4> uniformForward(const ForwardCase& c, std::vector<uint8_t> pixel, int lumaOffset) {
  // Rows are packed with no gap and hold a whole number of pixels, so one running index can repeat
  // the pixel over the entire buffer.
  const int rb = rowBytes(c.geo, c.pixels);
  GuardedImage src(rb, c.geo.height(), rb);
  for (int i = 0; i < static_cast<int>(src.size()); ++i) src.data()[i] = pixel[i % pixel.size()];
  // Held by pointer, so growing the vector never moves a plane whose address is already in p; the
  // vector keeps them alive until the values are read.
  std::vector<std::unique_ptr<GuardedPlane>> planes;
  int16_t* p[4] = {};
  for (int i = 0; i < c.planes(); ++i) {
    planes.push_back(std::make_unique<GuardedPlane>(planeSamples(c.geo, i), i == 0 ? lumaOffset : 0));
    p[i] = planes.back()->data();
  }
  // EXPECT_ and not ASSERT_, because a fatal assertion needs a function that returns void.
  EXPECT_EQ(c.exported(src.data(), rb, p), zyrStatusOk);
  // Starts at zero, so K of a three-plane function equals the 0 that a shorter want list gets by
  // default.
  std::array<int, 4> out = {};
  for (int i = 0; i < c.planes(); ++i) {
    const auto v = planes[i]->values();
    out[i] = v[0];
    for (int16_t x : v) EXPECT_EQ(x, v[0]) << c.name << " plane " << i;
  }
  return out;
}

// pixel lists the bytes as they lie in memory, so a BGR row starts with blue and a packed word
// with its low byte; want is Y, Cb, Cr, K.
struct ForwardValue {
  const char* name;
  std::vector<uint8_t> pixel;
  int lumaOffset;
  std::array<int, 4> want;
};

// Offset 2 changes the numbers only where a scalar path takes over. RGB {255, 255, 0} through 411
// gives luma (14516 * 255 - 2088960) >> 14 = 98 aligned and (58065 * 255 >> 16) - 128 = 97 at
// offset 2, while RGB 4:4:4 with blue 255 at offset 2 still has the rounded Cb 128. White in 555
// reaches only 248 per channel, hence luma 120 and not 127.
const ForwardValue kForwardValues[] = {
    // Kernel (aligned) against the Q16 scalar path (luma plane 2 bytes off).
    {"zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R", {0, 0, 1}, 0, {-128, 1, 0}},
    {"zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R", {0, 0, 1}, 2, {-128, 0, -1}},
    {"zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R", {2, 0, 0}, 0, {-127, 0, 1}},
    {"zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R", {2, 0, 0}, 2, {-128, -1, 1}},
    {"zyriBGRToYCbCr411LS_MCU_8u16s_C3P3R", {255, 0, 0}, 0, {-99, 128, -21}},
    {"zyriBGRToYCbCr411LS_MCU_8u16s_C3P3R", {255, 0, 0}, 2, {-99, 127, -21}},
    {"zyriRGBToYCbCr444LS_MCU_8u16s_C3P3R", {0, 0, 255}, 2, {-99, 128, -21}},
    {"zyriRGBToYCbCr422LS_MCU_8u16s_C3P3R", {255, 0, 0}, 2, {-52, -43, 128}},
    {"zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R", {255, 0, 0}, 2, {-52, -44, 127}},
    {"zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R", {0, 255, 255}, 0, {51, 43, -127}},
    {"zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R", {0, 255, 255}, 2, {50, 43, -128}},
    {"zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R", {255, 255, 0}, 0, {98, -127, 21}},
    {"zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R", {255, 255, 0}, 2, {97, -128, 20}},
    {"zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R", {255, 255, 255}, 2, {127, 0, 0}},
    {"zyriBGRToYCbCr444LS_MCU_8u16s_C3P3R", {77, 77, 77}, 0, {-51, 0, 0}},
    // Packed pixels: fields widened by a shift, bit 15 of 555 ignored.
    {"zyriBGR555ToYCbCr411LS_MCU_16u16s_C3P3R", {0xFF, 0x7F}, 0, {120, 0, 0}},
    {"zyriBGR555ToYCbCr444LS_MCU_16u16s_C3P3R", {0xFF, 0xFF}, 0, {120, 0, 0}},
    {"zyriBGR555ToYCbCr422LS_MCU_16u16s_C3P3R", {0x00, 0x80}, 0, {-128, 0, 0}},
    {"zyriBGR565ToYCbCr422LS_MCU_16u16s_C3P3R", {0xFF, 0xFF}, 0, {122, -1, -2}},
    {"zyriBGR555ToYCbCr444LS_MCU_16u16s_C3P3R", {0x00, 0x7C}, 0, {-54, -42, 124}},
    {"zyriBGR565ToYCbCr411LS_MCU_16u16s_C3P3R", {0x00, 0xF8}, 0, {-54, -42, 124}},
    {"zyriBGR565ToYCbCr444LS_MCU_16u16s_C3P3R", {0x1F, 0x00}, 0, {-100, 124, -20}},
    {"zyriBGR555ToYCbCr422LS_MCU_16u16s_C3P3R", {0xE0, 0x03}, 0, {18, -82, -104}},
    {"zyriBGR565ToYCbCr422LS_MCU_16u16s_C3P3R", {0xE0, 0x07}, 0, {20, -83, -106}},
    {"zyriBGR555ToYCbCr444LS_MCU_16u16s_C3P3R", {0x00, 0xF8}, 0, {-56, -40, 120}},
    // CMYK: inks inverted, black only shifted; 4:4:4 chroma rounds with 8133.
    {"zyriCMYKToYCCK444LS_MCU_8u16s_C4P4R", {0, 0, 0, 0}, 0, {127, 0, 0, -128}},
    {"zyriCMYKToYCCK411LS_MCU_8u16s_C4P4R", {255, 255, 255, 255}, 2, {-128, 0, 0, 127}},
    {"zyriCMYKToYCCK444LS_MCU_8u16s_C4P4R", {255, 255, 0, 0}, 0, {-99, 127, -21, -128}},
    {"zyriCMYKToYCCK422LS_MCU_8u16s_C4P4R", {255, 255, 0, 0}, 0, {-99, 128, -21, -128}},
    {"zyriCMYKToYCCK411LS_MCU_8u16s_C4P4R", {255, 255, 0, 0}, 2, {-99, 127, -21, -128}},
    {"zyriCMYKToYCCK444LS_MCU_8u16s_C4P4R", {0, 0, 255, 0}, 0, {98, -128, 21, -128}},
    {"zyriCMYKToYCCK422LS_MCU_8u16s_C4P4R", {0, 0, 255, 0}, 0, {98, -127, 21, -128}},
    {"zyriCMYKToYCCK422LS_MCU_8u16s_C4P4R", {0, 0, 255, 0}, 2, {97, -128, 20, -128}},
    {"zyriCMYKToYCCK444LS_MCU_8u16s_C4P4R", {0, 255, 255, 77}, 0, {-52, -43, 127, -51}},
    {"zyriCMYKToYCCK411LS_MCU_8u16s_C4P4R", {0, 255, 255, 77}, 0, {-52, -43, 128, -51}},
    {"zyriCMYKToYCCK411LS_MCU_8u16s_C4P4R", {0, 255, 255, 77}, 2, {-52, -44, 127, -51}},
};

TEST(KnownValues, PixelsToMcu) {
  for (const ForwardValue& v : kForwardValues) {
    EXPECT_EQ(uniformForward(forwardCase(v.name), v.pixel, v.lumaOffset), v.want) << v.name << " offset " << v.lumaOffset;
  }
}

TEST(KnownValues, PixelsToMcuNonUniform) {
  // Columns alternating black and pure blue: Y -128 and -100, Cb 62, Cr -10.
  for (const char* name : {"zyriBGR555ToYCbCr422LS_MCU_16u16s_C3P3R", "zyriBGR565ToYCbCr411LS_MCU_16u16s_C3P3R"}) {
    const ForwardCase& c = forwardCase(name);
    GuardedImage src(32, c.geo.height(), 32);
    // Each 4 bytes hold a black word and 0x001F, blue 31 widened to 248. Luma of the blue pixel is
    // (1868 * 248 - 2088960) >> 14 = -100. A chroma cell averages black and blue: in 4:2:2 Cb is
    // (8192 * 248 + 16384) >> 15 = 62 and Cr is (-1332 * 248 + 16384) >> 15 = -10; 4:2:0 doubles
    // both sum and divisor and gets the same.
    for (int i = 0; i < static_cast<int>(src.size()); i += 4) {
      src.data()[i] = src.data()[i + 1] = src.data()[i + 3] = 0;
      src.data()[i + 2] = 0x1F;
    }
    GuardedPlane y(planeSamples(c.geo, 0), 0), cb(64, 0), cr(64, 0);
    int16_t* p[3] = {y.data(), cb.data(), cr.data()};
    ASSERT_EQ(c.exported(src.data(), 32, p), zyrStatusOk);
    const auto yv = y.values();
    // Block rows are 8 samples long, so the parity of the sample index equals that of the pixel
    // column in every block.
    for (int i = 0; i < static_cast<int>(yv.size()); ++i) EXPECT_EQ(yv[i], i % 2 ? -100 : -128) << name;
    for (int16_t v : cb.values()) EXPECT_EQ(v, 62) << name;
    for (int16_t v : cr.values()) EXPECT_EQ(v, -10) << name;
  }
  // 4:2:2 chroma pairs: 128 and 129 give 0, 127 and 128 give -1.
  {
    const ForwardCase& c = forwardCase("zyriSampleDown422LS_MCU_8u16s_C3P3R");
    GuardedImage src(48, 8, 48);
    // Two pixels side by side. The first channel goes to luma unaveraged, 0 - 128 and 255 - 128;
    // the others are averaged across the pair. (127 + 128 - 256) >> 1 = -1 shows the floor, as a
    // division would give 0.
    const uint8_t pair[6] = {0, 128, 127, 255, 129, 128};
    for (int i = 0; i < 48 * 8; ++i) src.data()[i] = pair[i % 6];
    GuardedPlane y(128, 0), cb(64, 1), cr(64, 0);
    int16_t* p[3] = {y.data(), cb.data(), cr.data()};
    ASSERT_EQ(c.exported(src.data(), 48, p), zyrStatusOk);
    for (int16_t v : cb.values()) EXPECT_EQ(v, 0);
    for (int16_t v : cr.values()) EXPECT_EQ(v, -1);
    const auto yv = y.values();
    for (int i = 0; i < 128; ++i) EXPECT_EQ(yv[i], i % 2 ? 127 : -128);
  }
  // A two-channel row 0, 1, ..., 31.
  {
    // Rows are 40 bytes apart but only 32 are filled; the 8 between them keep the junk value, so a
    // function that ignored the step would give wrong samples.
    GuardedImage src(32, 8, 40);
    for (int r = 0; r < 8; ++r)
      for (int i = 0; i < 32; ++i) src.row(r)[i] = static_cast<uint8_t>(i);
    GuardedPlane y(128, 0), cb(64, 0), cr(64, 0);
    int16_t* p[3] = {y.data(), cb.data(), cr.data()};
    ASSERT_EQ(zyriSplit422LS_MCU_8u16s_C2P3R(src.data(), 40, p), zyrStatusOk);
    const auto yv = y.values(), cbv = cb.values(), crv = cr.values();
    for (int r = 0; r < 8; ++r)
      for (int k = 0; k < 8; ++k) {
        // Luma takes the even bytes, and its second block starts at pixel 8, byte 16. For k = 3
        // the four samples come from bytes 6, 22, 13 and 15: -122, -106, -115 and -113.
        EXPECT_EQ(yv[8 * r + k], 2 * k - 128);
        EXPECT_EQ(yv[64 + 8 * r + k], 16 + 2 * k - 128);
        EXPECT_EQ(cbv[8 * r + k], 4 * k + 1 - 128);
        EXPECT_EQ(crv[8 * r + k], 4 * k + 3 - 128);
      }
  }
}

// Uniform planes (Y, Cb, Cr, K) to the first pixel's bytes; every pixel is
// checked to be the same.
std::vector<uint8_t> uniformInverse(const InverseCase& c, std::array<int16_t, 4> v, int lumaOffset) {
  std::vector<std::unique_ptr<GuardedPlane>> planes;
  int16_t* p[4] = {};
  for (int i = 0; i < c.planes(); ++i) {
    planes.push_back(std::make_unique<GuardedPlane>(planeSamples(c.geo, i), i == 0 ? lumaOffset : 0));
    planes.back()->set(std::vector<int16_t>(planeSamples(c.geo, i), v[i]));
    p[i] = planes.back()->data();
  }
  const int rb = rowBytes(c.geo, c.pixels);
  const int bpp = c.pixels == Pixels::kTwoChannel ? 4 : bytesPerPixel(c.pixels);  // a pixel pair for Y0 Cb Y1 Cr
  GuardedImage dst(rb, c.geo.height(), rb);
  // The cast is needed because int16_t** does not convert implicitly to const int16_t**.
  EXPECT_EQ(c.exported(const_cast<const int16_t**>(p), dst.data(), rb), zyrStatusOk);
  // The buffer starts out as 0xA5, so a pixel left unwritten shows up against a first pixel of
  // another value.
  for (std::size_t i = 0; i < dst.size(); ++i) EXPECT_EQ(dst.data()[i], dst.data()[i % bpp]) << c.name;
  return std::vector<uint8_t>(dst.data(), dst.data() + bpp);
}

// planes may lie far outside the range of 8-bit data, because extremes tell saturating, wrapping
// and 32-bit arithmetic apart. want holds one pixel in memory order, or the four bytes of a pixel
// pair for the two-channel format.
struct InverseValue {
  const char* name;
  std::array<int16_t, 4> planes;
  int lumaOffset;
  std::vector<uint8_t> want;
};

// Small chroma separates the roundings: Cr -1 gives red 127 and green 129 in the kernels, but 126
// and 128 in the scalar path, where -91881 >> 16 = -2. Extremes separate the overflows: in 411, Y
// 32767 + 128 wraps negative and gives 0 when aligned, but stays 32895 and gives 255 at offset 2.
// Aligned Cr 32767 gives red 255 in 4:4:4, which saturates, and 0 in 4:2:2, which wraps. For CMYK,
// Cr -30 gives red 86 and so ink 255 - 86 = 169 in the kernel, 170 in the scalar path.
const InverseValue kInverseValues[] = {
    {"zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R", {0, 0, 0}, 0, {128, 128, 128}},
    {"zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R", {-128, 0, 0}, 2, {0, 0, 0}},
    {"zyriYCbCr422ToBGRLS_MCU_16s8u_P3C3R", {127, 0, 0}, 0, {255, 255, 255}},
    {"zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R", {0, 0, -1}, 0, {127, 129, 128}},
    {"zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R", {0, 0, -1}, 0, {127, 129, 128}},
    {"zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R", {0, 0, -1}, 2, {126, 128, 128}},
    {"zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R", {0, 52, -198}, 0, {0, 252, 220}},
    {"zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R", {0, 52, -198}, 0, {0, 251, 220}},
    {"zyriYCbCr444ToBGRLS_MCU_16s8u_P3C3R", {0, 52, -198}, 8, {220, 251, 0}},
    {"zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R", {32767, 0, 0}, 0, {0, 0, 0}},
    {"zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R", {32767, 0, 0}, 2, {255, 255, 255}},
    {"zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R", {0, 0, 32767}, 0, {255, 0, 128}},
    {"zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R", {0, 0, 32767}, 0, {0, 0, 128}},
    {"zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R", {0, 0, 32767}, 2, {0, 0, 128}},
    // Packed words, little-endian.
    {"zyriYCbCr444ToBGR555LS_MCU_16s16u_P3C3R", {0, 0, 0}, 0, {0x10, 0x42}},
    {"zyriYCbCr411ToBGR565LS_MCU_16s16u_P3C3R", {0, 0, 0}, 2, {0x10, 0x84}},
    {"zyriYCbCr422ToBGR555LS_MCU_16s16u_P3C3R", {127, 0, 0}, 0, {0xFF, 0x7F}},
    {"zyriYCbCr422ToBGR565LS_MCU_16s16u_P3C3R", {127, 0, 0}, 0, {0xFF, 0xFF}},
    {"zyriYCbCr411ToBGR555LS_MCU_16s16u_P3C3R", {0, 0, -1}, 2, {0x10, 0x3E}},
    {"zyriYCbCr444ToBGR565LS_MCU_16s16u_P3C3R", {0, 0, -1}, 8, {0x10, 0x7C}},
    {"zyriYCbCr444ToBGR555LS_MCU_16s16u_P3C3R", {-121, 0, 0}, 0, {0x00, 0x00}},
    {"zyriYCbCr444ToBGR565LS_MCU_16s16u_P3C3R", {-121, 0, 0}, 0, {0x20, 0x00}},
    {"zyriYCbCr422ToBGR555LS_MCU_16s16u_P3C3R", {-120, 0, 0}, 0, {0x21, 0x04}},
    {"zyriYCbCr422ToBGR565LS_MCU_16s16u_P3C3R", {-120, 0, 0}, 0, {0x41, 0x08}},
    {"zyriYCbCr411ToBGR565LS_MCU_16s16u_P3C3R", {4, 0, 0}, 0, {0x30, 0x84}},
    {"zyriYCbCr444ToBGR555LS_MCU_16s16u_P3C3R", {0, 0, 32767}, 0, {0x10, 0x7C}},
    {"zyriYCbCr444ToBGR565LS_MCU_16s16u_P3C3R", {0, 0, 32767}, 2, {0x10, 0xF8}},
    {"zyriYCbCr422ToBGR565LS_MCU_16s16u_P3C3R", {0, 0, 32767}, 0, {0x10, 0x00}},
    {"zyriYCbCr411ToBGR555LS_MCU_16s16u_P3C3R", {32767, 0, 0}, 0, {0x00, 0x00}},
    // CMYK.
    {"zyriYCCK444ToCMYKLS_MCU_16s8u_P4C4R", {0, 0, 0, 0}, 0, {127, 127, 127, 128}},
    {"zyriYCCK411ToCMYKLS_MCU_16s8u_P4C4R", {0, 0, 0, 0}, 2, {127, 127, 127, 128}},
    {"zyriYCCK422ToCMYKLS_MCU_16s8u_P4C4R", {127, 0, 0, -128}, 0, {0, 0, 0, 0}},
    {"zyriYCCK422ToCMYKLS_MCU_16s8u_P4C4R", {-128, 0, 0, 127}, 2, {255, 255, 255, 255}},
    {"zyriYCCK444ToCMYKLS_MCU_16s8u_P4C4R", {300, 0, 0, 128}, 0, {0, 0, 0, 255}},
    {"zyriYCCK444ToCMYKLS_MCU_16s8u_P4C4R", {0, -30, -30, -129}, 0, {169, 95, 180, 0}},
    {"zyriYCCK422ToCMYKLS_MCU_16s8u_P4C4R", {0, -30, -30, -129}, 2, {170, 96, 181, 0}},
    {"zyriYCCK444ToCMYKLS_MCU_16s8u_P4C4R", {0, 0, 32767, 0}, 0, {0, 255, 127, 128}},
    {"zyriYCCK411ToCMYKLS_MCU_16s8u_P4C4R", {0, 0, 32767, 0}, 0, {255, 255, 127, 128}},
    {"zyriYCCK411ToCMYKLS_MCU_16s8u_P4C4R", {0, 0, 0, 32640}, 0, {127, 127, 127, 0}},
    {"zyriYCCK411ToCMYKLS_MCU_16s8u_P4C4R", {0, 0, 0, 32640}, 2, {127, 127, 127, 255}},
    // Sampling up: s + 128 limited to a byte, no wrap.
    {"zyriSampleUp444LS_MCU_16s8u_P3C3R", {-129, 32767, -32768}, 0, {0, 255, 0}},
    {"zyriSampleUp422LS_MCU_16s8u_P3C3R", {-1, 127, 128}, 2, {127, 255, 255}},
    {"zyriSampleUp411LS_MCU_16s8u_P3C3R", {0, -128, 32767}, 0, {128, 0, 255}},
    {"zyriJoin422LS_MCU_16s8u_P3C2R", {-32768, -1, 127}, 0, {0, 127, 0, 255}},
    {"zyriJoin422LS_MCU_16s8u_P3C2R", {128, -129, 0}, 8, {255, 0, 255, 128}},
};

TEST(KnownValues, McuToPixels) {
  // Vector equality checks the length as well as the bytes, so want needs exactly as many entries
  // as uniformInverse returns: 2, 3 or 4 by format.
  for (const InverseValue& v : kInverseValues)
    EXPECT_EQ(uniformInverse(inverseCase(v.name), v.planes, v.lumaOffset), v.want)
        << v.name << " offset " << v.lumaOffset;
}

}  // namespace
}  // namespace zyr::test::mcu
