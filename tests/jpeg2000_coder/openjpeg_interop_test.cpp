// Interoperability with OpenJPEG, an independent decoder and encoder: our
// code-blocks, wrapped in a minimal codestream, decode with opj_decode to our
// samples for every mode flag and termination; and one-code-block images that
// OpenJPEG encodes with every mode decode with ours to OpenJPEG's samples.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "jpeg2000_coder/coder_support.h"
#include "support/j2k_codestream.h"
#include "support/openjpeg_memory.h"
#include "support/random.h"

namespace {

namespace cs = zyr::test::j2k;
using zyr::test::Block;
using zyr::test::Coded;
using zyr::test::Rng;

std::vector<int32_t> opjDecode(const cs::Bytes& codestream) { return zyr::test::opj::decodeComponent(codestream); }

// OpenJPEG's encode of signed samples as one code-block without
// decomposition, lossless, with the code-block style `style`.
cs::Bytes opjEncode(const std::vector<int32_t>& samples, int w, int h, int precision, int style) {
  opj_image_cmptparm_t cp{};
  cp.dx = cp.dy = 1;
  cp.w = static_cast<OPJ_UINT32>(w);
  cp.h = static_cast<OPJ_UINT32>(h);
  cp.prec = static_cast<OPJ_UINT32>(precision);
  // Signed samples get no DC level shift, so the values reach the coder as they are.
  cp.sgnd = 1;
  opj_image_t* image = opj_image_create(1, &cp, OPJ_CLRSPC_GRAY);
  // The image area runs from (0, 0) to (x1, y1). It has to match the component's w and h, which
  // opj_image_create used to size the data buffer.
  image->x1 = static_cast<OPJ_UINT32>(w);
  image->y1 = static_cast<OPJ_UINT32>(h);
  std::copy(samples.begin(), samples.end(), image->comps[0].data);
  opj_cparameters_t params;
  opj_set_default_encoder_parameters(&params);
  // One quality layer with rate 0 sets no byte limit, so no pass is dropped and the result stays
  // lossless.
  params.tcp_numlayers = 1;
  params.tcp_rates[0] = 0;
  params.cp_disto_alloc = 1;
  // One resolution means no wavelet split: the whole image is a single LL band, which is why the
  // test below decodes it as subband 0.
  params.numresolution = 1;
  params.cblockw_init = 1 << cs::exponentFor(w);
  params.cblockh_init = 1 << cs::exponentFor(h);
  params.mode = style;
  // The reversible path without a component transform involves no quantization, so the decoded
  // samples can be compared for equality.
  params.irreversible = 0;
  params.tcp_mct = 0;
  const cs::Bytes out = zyr::test::opj::encode(image, params);
  opj_image_destroy(image);
  return out;
}

// Turns sign-magnitude, with the sign in bit 31, into two's complement: 0x80000005 gives -5, and
// 0x80000000, a negative zero, gives 0.
int32_t toInt(int32_t smv) {
  const int32_t mag = smv & 0x7FFFFFFF;
  return smv < 0 ? -mag : mag;
}

// Magnitudes stay below 2^bits, so bits = 3 gives -7 to 7. Zeros are mixed in at 0, 40 or 80
// percent, on top of those the range itself yields.
std::vector<int32_t> randomSamples(Rng& rng, int w, int h, int bits) {
  std::vector<int32_t> v(static_cast<std::size_t>(w) * h);
  const int zeroPercent = static_cast<int>(rng.uniform(0, 2)) * 40;
  for (auto& x : v)
    x = rng.uniform(0, 99) < zeroPercent
            ? 0
            : static_cast<int32_t>(rng.uniform(-(int64_t{1} << bits) + 1, (int64_t{1} << bits) - 1));
  if (std::all_of(v.begin(), v.end(), [](int32_t x) { return x == 0; })) v[0] = 1;  // a block with passes
  return v;
}

struct Shape {
  int w, h;
};
// Both tests pick a shape by a running index modulo 7. As 7 shares no factor with the flag and
// termination counts, shapes do not lock onto one flag: flags 2 with termination 1 gives index 7
// and so 64x64 again.
constexpr Shape kShapes[] = {{64, 64}, {32, 16}, {7, 13}, {4, 1024}, {1024, 4}, {1, 1}, {61, 3}};

TEST(OpenJpegInterop, OurCodeBlocksDecodeWithOpenJpeg) {
  Rng rng(11);
  for (int flags = 0; flags < 32; ++flags)
    for (int termType = 0; termType < 3; ++termType) {
      const Shape sh = kShapes[(flags * 3 + termType) % std::size(kShapes)];
      const int bits = static_cast<int>(rng.uniform(1, 14));
      const std::vector<int32_t> values = randomSamples(rng, sh.w, sh.h, bits);
      Block b{sh.w, sh.h, {}};
      for (int32_t v : values) b.samples.push_back(zyr::test::sm(v));
      const Coded c = zyr::test::encode(b, {.termType = termType, .flags = flags});
      SCOPED_TRACE(testing::Message() << sh.w << "x" << sh.h << " flags " << flags << " term " << termType);
      // A signed sample of up to `bits` magnitude bits takes bits + 1 bits with its sign. Of the
      // three terminations, type 2 alone is passed on to the style.
      const cs::CodeBlock cb{sh.w,     sh.h,     bits + 1,         2,      cs::codeBlockStyle(flags, termType == 2),
                             c.sfBits, c.passes, c.segmentLengths, c.bytes};
      if (c.passes == 0) continue;
      const cs::Bytes stream = cs::writeCodestream(cb);
      // Reading our own stream back first separates a mistake in the codestream wrapper from a
      // mistake in the code-block bytes.
      const auto back = cs::readCodestream(stream);
      ASSERT_TRUE(back);
      ASSERT_EQ(back->segmentLengths, c.segmentLengths);
      std::vector<int32_t> want;
      for (int32_t v : b.samples) want.push_back(toInt(v));
      ASSERT_EQ(opjDecode(stream), want);
    }
}

TEST(OpenJpegInterop, OpenJpegCodeBlocksDecodeWithOurs) {
  Rng rng(12);
  for (int style = 0; style < 64; ++style) {
    const Shape sh = kShapes[style % std::size(kShapes)];
    const int precision = static_cast<int>(rng.uniform(2, 16));
    const std::vector<int32_t> values = randomSamples(rng, sh.w, sh.h, precision - 1);
    SCOPED_TRACE(testing::Message() << sh.w << "x" << sh.h << " style " << style);
    const cs::Bytes stream = opjEncode(values, sh.w, sh.h, precision, style);
    ASSERT_FALSE(stream.empty());
    const auto cb = cs::readCodestream(stream);
    ASSERT_TRUE(cb);
    ASSERT_EQ(cb->style, style);
    const std::vector<int32_t> theirs = opjDecode(stream);
    // OpenJPEG has to return its own input first, so that a mismatch further down points at our
    // decoder.
    ASSERT_EQ(theirs, values);
    int bufSize = 0;
    zyriDecodeGetBufSize_JPEG2K({sh.w, sh.h}, &bufSize);
    std::vector<uint8_t> scratch(bufSize);
    std::vector<int32_t> ours(values.size());
    // The appended zero keeps the vector non-empty, so data() points at a real byte even when the
    // block has no coded bytes. The segment lengths do not count it.
    cs::Bytes data = cb->data;
    data.push_back(0);
    // The termination check is asked for just when the style announces predictable termination,
    // since other terminations need not leave the pattern it looks for.
    const int decFlags = cs::modeFlags(style) | (style & cs::kStylePredictable ? ZYR_J2K_DEC_CHECK_TERMINATION : 0);
    ASSERT_EQ(zyriDecodeCodeBlock_JPEG2K_1u32s_C1R(data.data(), ours.data(), sh.w * 4, {sh.w, sh.h}, 0, cb->sfBits,
                                                   cb->passes, cb->segmentLengths.data(),
                                                   static_cast<int>(cb->segmentLengths.size()), decFlags, nullptr,
                                                   scratch.data()),
              zyrStatusOk);
    // Our decoder writes sign-magnitude, while OpenJPEG's samples are plain integers.
    for (auto& v : ours) v = toInt(v);
    ASSERT_EQ(ours, theirs);
  }
}

}  // namespace
