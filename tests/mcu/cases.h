// The 38 one-MCU conversions as table rows: exported entry point, the
// implementation behind it, geometry, pixel format, which planes' alignment
// picks the path, and the arithmetic of each path.
#pragma once

#include <type_traits>

#include "frame/implementations.h"
#include "model.h"
#include "zyrjp/zyrjp.h"

namespace zyr::test::mcu {

using ForwardFn = zyrStatusCode (*)(const uint8_t*, int, int16_t**);
using InverseFn = zyrStatusCode (*)(const int16_t**, uint8_t*, int);

// Uniform signatures over the 8-bit and the 16-bit pixel functions.
template <auto F>
zyrStatusCode forwardCall(const uint8_t* p, int step, int16_t** planes) {
  // The branch is chosen at compile time from F's own signature. A uint8_t pointer does not
  // convert implicitly to a uint16_t pointer, so 16-bit functions fail the test and take the cast;
  // the discarded branch is never instantiated, which lets one template serve both kinds.
  if constexpr (std::is_invocable_v<decltype(F), const uint8_t*, int, int16_t**>) {
    return F(p, step, planes);
  } else {
    return F(reinterpret_cast<const uint16_t*>(p), step, planes);
  }
}
// Same selection as forwardCall, with the planes first and the pixels second. The step goes
// through unchanged, whatever the pixel type.
template <auto F>
zyrStatusCode inverseCall(const int16_t** planes, uint8_t* p, int step) {
  if constexpr (std::is_invocable_v<decltype(F), const int16_t**, uint8_t*, int>) {
    return F(planes, p, step);
  } else {
    return F(planes, reinterpret_cast<uint16_t*>(p), step);
  }
}

// The planes whose alignment decides: the other path runs when one of them
// is not at a multiple of 16 bytes.
enum class Gate { kNone, kLuma, kLumaAndBlack, kAll };

// Tells whether a misaligned plane of this index switches the path. Under kLumaAndBlack, planes 0
// and 3 do, while 1 and 2 may sit at any offset without changing it.
inline bool gated(Gate gate, int plane) {
  switch (gate) {
    case Gate::kNone: return false;
    case Gate::kLuma: return plane == 0;
    case Gate::kLumaAndBlack: return plane == 0 || plane == 3;
    case Gate::kAll: return true;
  }
  // Reached only by a value outside the enumerators; it gives every path a return value.
  return false;
}

// One row per pixels-to-planes function. The aligned member names the arithmetic expected when
// every gated plane is at a multiple of 16 bytes, unaligned the arithmetic otherwise; with
// Gate::kNone the two must be the same, since no plane can select the other path.
struct ForwardCase {
  const char* name;
  ForwardFn exported, direct;
  Geometry geo;
  Pixels pixels;
  Gate gate;
  Forward aligned, unaligned;
  int add444;
  // Two-channel pixels still use three planes. The argument checks skip rows whose null plane is
  // not below this count, so plane 3 is tried only on the CMYK functions.
  int planes() const { return pixels == Pixels::kCmyk ? 4 : 3; }
};

// The planes-to-pixels counterpart of ForwardCase, with the same meaning of gate, aligned and
// unaligned, but without an additive constant.
struct InverseCase {
  const char* name;
  InverseFn exported, direct;
  Geometry geo;
  Pixels pixels;
  Gate gate;
  Inverse aligned, unaligned;
  int planes() const { return pixels == Pixels::kCmyk ? 4 : 3; }
};

// Expands to the first three members of a row, so name, exported and direct must stay in that
// order at the head of both structs. The exported function is looked up in the global namespace
// and the direct one in zyr, under the same name.
#define ZYR_FORWARD(name) #name, forwardCall<::name>, forwardCall<zyr::name>
#define ZYR_INVERSE(name) #name, inverseCall<::name>, inverseCall<zyr::name>

// Functions with 411 in their names use k420, two by two, in both tables.
constexpr Geometry k444{1, 1}, k422{2, 1}, k420{2, 2};
// These aliases share a namespace with the inverse ones below, hence kQ16 here and kQ16Inv there.
constexpr auto kQ14 = Forward::kQ14, kQ16 = Forward::kQ16, kNoColourFwd = Forward::kNoColour;

// Rows are positional, so a new member in ForwardCase must be matched here. Every gated row pairs
// kQ14 with kQ16; among the three-plane functions only the 8-bit RGB and BGR 411 ones are gated,
// and only on luma. The last column is 8133 for CMYK, 8192 for the other colour conversions and 0
// where no colour arithmetic is done.
inline const ForwardCase kForwardCases[] = {
    {ZYR_FORWARD(zyriRGBToYCbCr444LS_MCU_8u16s_C3P3R), k444, Pixels::kRgb, Gate::kNone, kQ14, kQ14, 8192},
    {ZYR_FORWARD(zyriRGBToYCbCr422LS_MCU_8u16s_C3P3R), k422, Pixels::kRgb, Gate::kNone, kQ14, kQ14, 8192},
    {ZYR_FORWARD(zyriRGBToYCbCr411LS_MCU_8u16s_C3P3R), k420, Pixels::kRgb, Gate::kLuma, kQ14, kQ16, 8192},
    {ZYR_FORWARD(zyriBGRToYCbCr444LS_MCU_8u16s_C3P3R), k444, Pixels::kBgr, Gate::kNone, kQ14, kQ14, 8192},
    {ZYR_FORWARD(zyriBGRToYCbCr422LS_MCU_8u16s_C3P3R), k422, Pixels::kBgr, Gate::kNone, kQ14, kQ14, 8192},
    {ZYR_FORWARD(zyriBGRToYCbCr411LS_MCU_8u16s_C3P3R), k420, Pixels::kBgr, Gate::kLuma, kQ14, kQ16, 8192},
    {ZYR_FORWARD(zyriBGR555ToYCbCr444LS_MCU_16u16s_C3P3R), k444, Pixels::kBgr555, Gate::kNone, kQ14, kQ14, 8192},
    {ZYR_FORWARD(zyriBGR555ToYCbCr422LS_MCU_16u16s_C3P3R), k422, Pixels::kBgr555, Gate::kNone, kQ14, kQ14, 8192},
    {ZYR_FORWARD(zyriBGR555ToYCbCr411LS_MCU_16u16s_C3P3R), k420, Pixels::kBgr555, Gate::kNone, kQ14, kQ14, 8192},
    {ZYR_FORWARD(zyriBGR565ToYCbCr444LS_MCU_16u16s_C3P3R), k444, Pixels::kBgr565, Gate::kNone, kQ14, kQ14, 8192},
    {ZYR_FORWARD(zyriBGR565ToYCbCr422LS_MCU_16u16s_C3P3R), k422, Pixels::kBgr565, Gate::kNone, kQ14, kQ14, 8192},
    {ZYR_FORWARD(zyriBGR565ToYCbCr411LS_MCU_16u16s_C3P3R), k420, Pixels::kBgr565, Gate::kNone, kQ14, kQ14, 8192},
    {ZYR_FORWARD(zyriCMYKToYCCK444LS_MCU_8u16s_C4P4R), k444, Pixels::kCmyk, Gate::kAll, kQ14, kQ16, 8133},
    {ZYR_FORWARD(zyriCMYKToYCCK422LS_MCU_8u16s_C4P4R), k422, Pixels::kCmyk, Gate::kLumaAndBlack, kQ14, kQ16, 8133},
    {ZYR_FORWARD(zyriCMYKToYCCK411LS_MCU_8u16s_C4P4R), k420, Pixels::kCmyk, Gate::kLumaAndBlack, kQ14, kQ16, 8133},
    {ZYR_FORWARD(zyriSampleDown444LS_MCU_8u16s_C3P3R), k444, Pixels::kYcc, Gate::kNone, kNoColourFwd, kNoColourFwd, 0},
    {ZYR_FORWARD(zyriSampleDown422LS_MCU_8u16s_C3P3R), k422, Pixels::kYcc, Gate::kNone, kNoColourFwd, kNoColourFwd, 0},
    {ZYR_FORWARD(zyriSampleDown411LS_MCU_8u16s_C3P3R), k420, Pixels::kYcc, Gate::kNone, kNoColourFwd, kNoColourFwd, 0},
    {ZYR_FORWARD(zyriSplit422LS_MCU_8u16s_C2P3R), k422, Pixels::kTwoChannel, Gate::kNone, Forward::kSplit,
     Forward::kSplit, 0},
};

constexpr auto kPer = Inverse::kPerChannel, kSat = Inverse::kSaturated, kWrap = Inverse::kWrapped,
               kQ16Inv = Inverse::kQ16, kNoColourInv = Inverse::kNoColour;

// The 444 colour rows use kPer or kSat on the aligned path, the subsampled ones kWrap. Sampling
// and joining rows are gated on all planes yet name the same arithmetic twice: the path may
// change, the expected result model does not. The q6_ row is written out because its direct
// function has a different name from the exported one, which it shares with the row before it.
inline const InverseCase kInverseCases[] = {
    {ZYR_INVERSE(zyriYCbCr444ToRGBLS_MCU_16s8u_P3C3R), k444, Pixels::kRgb, Gate::kAll, kPer, kQ16Inv},
    {ZYR_INVERSE(zyriYCbCr422ToRGBLS_MCU_16s8u_P3C3R), k422, Pixels::kRgb, Gate::kAll, kWrap, kQ16Inv},
    {ZYR_INVERSE(zyriYCbCr411ToRGBLS_MCU_16s8u_P3C3R), k420, Pixels::kRgb, Gate::kAll, kWrap, kQ16Inv},
    {ZYR_INVERSE(zyriYCbCr444ToBGRLS_MCU_16s8u_P3C3R), k444, Pixels::kBgr, Gate::kAll, kPer, kQ16Inv},
    {ZYR_INVERSE(zyriYCbCr422ToBGRLS_MCU_16s8u_P3C3R), k422, Pixels::kBgr, Gate::kAll, kWrap, kQ16Inv},
    {ZYR_INVERSE(zyriYCbCr411ToBGRLS_MCU_16s8u_P3C3R), k420, Pixels::kBgr, Gate::kAll, kWrap, kQ16Inv},
    {ZYR_INVERSE(zyriYCbCr444ToBGR555LS_MCU_16s16u_P3C3R), k444, Pixels::kBgr555, Gate::kNone, kSat, kSat},
    {ZYR_INVERSE(zyriYCbCr422ToBGR555LS_MCU_16s16u_P3C3R), k422, Pixels::kBgr555, Gate::kNone, kWrap, kWrap},
    {ZYR_INVERSE(zyriYCbCr411ToBGR555LS_MCU_16s16u_P3C3R), k420, Pixels::kBgr555, Gate::kNone, kWrap, kWrap},
    {ZYR_INVERSE(zyriYCbCr444ToBGR565LS_MCU_16s16u_P3C3R), k444, Pixels::kBgr565, Gate::kNone, kSat, kSat},
    {ZYR_INVERSE(zyriYCbCr422ToBGR565LS_MCU_16s16u_P3C3R), k422, Pixels::kBgr565, Gate::kNone, kWrap, kWrap},
    {ZYR_INVERSE(zyriYCbCr411ToBGR565LS_MCU_16s16u_P3C3R), k420, Pixels::kBgr565, Gate::kNone, kWrap, kWrap},
    {ZYR_INVERSE(zyriYCCK444ToCMYKLS_MCU_16s8u_P4C4R), k444, Pixels::kCmyk, Gate::kAll, kSat, kQ16Inv},
    {ZYR_INVERSE(zyriYCCK422ToCMYKLS_MCU_16s8u_P4C4R), k422, Pixels::kCmyk, Gate::kAll, kWrap, kQ16Inv},
    {ZYR_INVERSE(zyriYCCK411ToCMYKLS_MCU_16s8u_P4C4R), k420, Pixels::kCmyk, Gate::kAll, kWrap, kQ16Inv},
    {ZYR_INVERSE(zyriSampleUp444LS_MCU_16s8u_P3C3R), k444, Pixels::kYcc, Gate::kAll, kNoColourInv, kNoColourInv},
    {ZYR_INVERSE(zyriSampleUp422LS_MCU_16s8u_P3C3R), k422, Pixels::kYcc, Gate::kAll, kNoColourInv, kNoColourInv},
    {"q6_zyriSampleUp422LS_MCU_16s8u_P3C3R", inverseCall<::zyriSampleUp422LS_MCU_16s8u_P3C3R>,
     inverseCall<zyr::q6_zyriSampleUp422LS_MCU_16s8u_P3C3R>, k422, Pixels::kYcc, Gate::kAll, kNoColourInv,
     kNoColourInv},
    {ZYR_INVERSE(zyriSampleUp411LS_MCU_16s8u_P3C3R), k420, Pixels::kYcc, Gate::kAll, kNoColourInv, kNoColourInv},
    {ZYR_INVERSE(zyriJoin422LS_MCU_16s8u_P3C2R), k422, Pixels::kTwoChannel, Gate::kAll, kNoColourInv,
     kNoColourInv},
};

#undef ZYR_FORWARD
#undef ZYR_INVERSE

// The two-channel format has a fixed row of 32 bytes, whatever the geometry; its rows in both
// tables are k422. The argument checks use this value as both row width and step, leaving no gap
// between rows.
inline int rowBytes(Geometry geo, Pixels px) {
  return px == Pixels::kTwoChannel ? 32 : geo.width() * bytesPerPixel(px);
}
// Planes 1 and 2 hold one block of 64 samples; planes 0 and 3 are both sized by the luma block
// count. With four luma blocks, planes 0 and 3 take 256 samples each, or 512 bytes of int16_t.
inline int planeSamples(Geometry geo, int plane) { return plane == 1 || plane == 2 ? 64 : 64 * geo.lumaBlocks(); }

}  // namespace zyr::test::mcu
