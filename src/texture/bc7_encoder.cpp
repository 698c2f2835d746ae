// The single-block BC7 encoder for a chosen mode: for each rotation and
// index selection of the mode, every partition is estimated cheaply (the
// principal axis of each subset, an unquantised palette), the best quarter
// (at least one) is encoded in full, and the block of least error is kept.
#include <cmath>
#include <cstring>
#include <utility>

#include "frame/checks.h"
#include "frame/implementations.h"
#include "texture/bc7_encoder.h"

namespace zyr {

namespace {

using texture::bc7::fitTexel;
using texture::bc7::kLargestError;
using texture::bc7::Palette;

constexpr int kTexels = 16;

// A float as a byte: 255 or more gives 255, 0 or less 0, else truncated.
uint8_t clampToByte(float v) {
  if (v >= 255.0f) return 255;
  if (v <= 0.0f) return 0;
  return static_cast<uint8_t>(v);
}

// The endpoints of one subset of n >= 3 members: the extreme projections of
// the members on the principal axis of their centred colours (all four
// channels, or R, G, B with alpha from the smallest and largest alpha).
void axisEndpoints(const uint8_t* const* members, int n, int channels, uint8_t (*out)[4]) {
  float sum[4] = {};
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < 4; ++c) sum[c] += static_cast<float>(members[i][c]);
  const float reciprocal = 1.0f / static_cast<float>(n);
  float mean[4];
  for (int c = 0; c < 4; ++c) mean[c] = sum[c] * reciprocal;

  constexpr int kMaxChannels = 4;
  float centred[kTexels][kMaxChannels], work[kTexels][kMaxChannels];
  for (int i = 0; i < n; ++i)
    for (int c = 0; c < channels; ++c) work[i][c] = centred[i][c] = static_cast<float>(members[i][c]) - mean[c];
  float values[kMaxChannels], vectors[kMaxChannels][kMaxChannels];
  ownzj_PrincipalAxis_32f(channels, n, &work[0][0], kMaxChannels, values, &vectors[0][0], kMaxChannels);
  const float* axis = vectors[0];

  double lowest = kLargestError, highest = -kLargestError;
  for (int i = 0; i < n; ++i) {
    float projection = 0;
    for (int c = 0; c < channels; ++c) projection += centred[i][c] * axis[c];
    lowest = std::fmin(lowest, static_cast<double>(projection));
    highest = std::fmax(highest, static_cast<double>(projection));
  }
  const float low = static_cast<float>(lowest), high = static_cast<float>(highest);
  for (int c = 0; c < channels; ++c) {
    out[0][c] = clampToByte(mean[c] + low * axis[c]);
    out[1][c] = clampToByte(mean[c] + high * axis[c]);
  }
  if (channels == 3) {
    uint8_t least = 255, most = 0;
    for (int i = 0; i < n; ++i) {
      least = std::min(least, members[i][3]);
      most = std::max(most, members[i][3]);
    }
    out[0][3] = least;
    out[1][3] = most;
  }
}

}  // namespace

double ownzj_EstimatePartition_BC7(int mode, const uint8_t (*block)[4], int partition, int indexSelection,
                                   BC7EndpointEstimate* endpoints) {
  const int subsets = texture::bc7::subsetsOf(mode);
  const uint32_t map = texture::bc7::subsetMap(mode, partition);
  const auto widths = texture::bc7::indexWidths(mode, indexSelection);
  Palette palette[texture::bc7::kMaxSubsets];
  for (int s = 0; s < subsets; ++s) {
    const uint8_t* members[kTexels];
    int n = 0;
    for (int t = 0; t < kTexels; ++t)
      if (texture::bc7::subsetOf(map, t) == s) members[n++] = block[t];
    uint8_t (*e)[4] = endpoints->endpoint[s];
    if (n == 2) {
      std::memcpy(e[0], members[0], 4);
      std::memcpy(e[1], members[1], 4);
    } else {
      axisEndpoints(members, n, widths.alpha ? 3 : 4, e);
    }
    // The palette of the 8-bit endpoints, without quantisation.
    texture::bc7::fillPalette(texture::bc7::texelWord(e[0]), texture::bc7::texelWord(e[1]), widths, &palette[s]);
  }
  int32_t error = 0;
  for (int t = 0; t < kTexels; ++t)
    error += fitTexel(texture::bc7::texelWord(block[t]), palette[texture::bc7::subsetOf(map, t)]).error;
  return error;
}

namespace {

// Rotation r exchanges alpha with R (1), G (2) or B (3) in every texel.
void rotate(uint8_t (*block)[4], int r) {
  if (r == 0) return;
  for (int t = 0; t < kTexels; ++t) std::swap(block[t][r - 1], block[t][3]);
}

}  // namespace

zyrStatusCode zyriTextureEncodeBlock4x4FromRGBA_BC7_8u_C4C1R(const uint8_t* pSrc, int srcStep, uint8_t* pDst,
                                                            int* pError, int mode) {
  if (const auto failure = check::inOrder(check::pointers(pSrc, pDst, pError),
                                          srcStep != 0 ? zyrStatusOk : zyrStatusBadStep,
                                          static_cast<uint32_t>(mode) <= 7 ? zyrStatusOk : zyrStatusBadMode))
    return failure;

  uint8_t block[kTexels][4];
  for (int r = 0; r < 4; ++r) std::memcpy(block[4 * r], pSrc + static_cast<std::ptrdiff_t>(r) * srcStep, 16);

  const auto counts = texture::bc7::countsOf(mode);
  double best = kLargestError;
  int32_t bestWritten = 0;  // the error of the block in pDst
  BC7EndpointEstimate estimate[texture::bc7::kPartitions];
  struct Candidate {
    double error;
    int partition;
  } candidates[texture::bc7::kPartitions];
  for (int r = 0; r < counts.rotations && best > 0; ++r) {
    for (int x = 0; x < counts.selections && best > 0; ++x) {
      rotate(block, r);
      for (int p = 0; p < counts.partitions; ++p)
        candidates[p] = {ownzj_EstimatePartition_BC7(mode, block, p, x, &estimate[p]), p};
      // The K smallest estimates to the front, in order; of equal ones the
      // earlier stays in front.
      for (int i = 0; i < counts.encoded && i + 1 < counts.partitions; ++i)
        for (int k = i + 1; k < counts.partitions; ++k)
          if (candidates[i].error > candidates[k].error) std::swap(candidates[i], candidates[k]);
      for (int j = 0; j < counts.encoded; ++j) {
        const int q = candidates[j].partition;
        uint8_t encoded[16];
        int32_t written = 0;
        const double err = ownzj_EncodePartition_BC7(mode, block, q, r, x, &estimate[q], encoded, &written);
        if (best > err) {
          best = err;
          bestWritten = written;
          std::memcpy(pDst, encoded, 16);
          if (!(err > 0)) break;
        }
      }
      rotate(block, r);
    }
  }
  // The error of the block written: the search ranks candidates before their
  // p-bit votes, which can move the endpoints of the block written away from
  // those measured.
  *pError = bestWritten;
  return zyrStatusOk;
}

}  // namespace zyr
