// libjpeg-turbo on the same work, for the demo's comparison and the
// interoperability test: its TurboJPEG API (tjCompress2, tjDecompress2), and
// its libjpeg API where TurboJPEG has no setting (restart intervals, optimal
// baseline tables).  Both use the accurate integer DCT (TJFLAG_ACCURATEDCT),
// the precision of the library's.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "codec.h"

namespace jpeg_example {

bool turboEncode(const Image& image, const EncodeSettings& settings, std::vector<uint8_t>& file, std::string& error);
bool turboDecode(const std::vector<uint8_t>& file, bool replicateChroma, Image& image, std::string& error);

// The two halves of libjpeg-turbo's coding, for a profile beside ours:
// colour conversion and sampling to planes (tjEncodeYUV3) and the coding of
// planes (tjCompressFromYUV); decoding to planes (tjDecompressToYUV2) and
// planes to pixels (tjDecodeYUV).  Times in seconds, best of `rounds`.
struct TurboSteps {
  double encodeColour = 0, encodeCoding = 0, decodeCoding = 0, decodeColour = 0;
};
bool turboSteps(const Image& image, const EncodeSettings& settings, const std::vector<uint8_t>& file, int rounds,
                TurboSteps& steps, std::string& error);

}  // namespace jpeg_example
